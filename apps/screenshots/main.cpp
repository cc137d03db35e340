// Takes the screenshots of docs/screenshots: the host's road of the module
// (as scripts/run takes it) walked by a user who photographs the manifest
// list, each page of the editor and the console. Run by
// scripts/screenshots under a virtual screen; it writes PNG files into the
// folder given with --saida.
#include "HostRun.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class Fotografo : public QObject
{
public:
    Fotografo(const QString &saida, bool &falhou) : m_saida(saida), m_falhou(falhou)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { passo(); });
        m_timer.start(100);
        m_relogio.start();
    }

private:
    void foto(QWidget *janela, const QString &nome)
    {
        QCoreApplication::processEvents();
        const QRect g = janela->frameGeometry();
        const QPixmap imagem = janela->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height());
        const QString arquivo = QDir(m_saida).filePath(nome + QStringLiteral(".png"));
        if (!imagem.save(arquivo)) {
            std::fprintf(stderr, "não gravou %s\n", qPrintable(arquivo));
            m_falhou = true;
        } else {
            std::printf("%s\n", qPrintable(arquivo));
        }
    }

    // The window waits a moment on screen before it is photographed.
    bool assentou(QWidget *janela)
    {
        if (janela != m_ultima) {
            m_ultima = janela;
            m_desde.start();
        }
        return m_desde.elapsed() > 600;
    }

    void passo()
    {
        using namespace WindowDriver;
        if (QMessageBox *box = MessageBox()) {
            std::fprintf(stderr, "caixa: %s\n", qPrintable(box->text()));
            QMetaObject::invokeMethod(box, [box] {
                QAbstractButton *b = box->defaultButton();
                if (!b)
                    b = box->buttons().value(0);
                if (b)
                    b->click();
            }, Qt::QueuedConnection);
            return;
        }
        if (m_relogio.elapsed() > 120000) {
            std::fprintf(stderr, "parado no passo %d\n", m_passo);
            std::_Exit(3);
        }
        QWidget *lista = Window(QStringLiteral("F_MDFe"));
        QWidget *editor = Window(QStringLiteral("F_MDFeDetalhe"));
        QWidget *console = Window(QStringLiteral("F_eDoc"));
        auto *grade = lista ? lista->findChild<QTableView *>(QStringLiteral("grdMDFeDBTableView1")) : nullptr;
        switch (m_passo) {
        case 0:
            if (!grade || grade->model()->rowCount() == 0 || !assentou(lista))
                return;
            foto(lista, QStringLiteral("lista"));
            SelectRow(grade, QStringLiteral("Situação"), QStringLiteral("Aberto"));
            if (Click(lista, QStringLiteral("B_Altera")))
                ++m_passo;
            return;
        case 1: {
            if (!editor || !assentou(editor))
                return;
            auto *paginas = editor->findChild<QTabWidget *>(QStringLiteral("pgcMDFe"));
            for (int i = 0; paginas && i < paginas->count(); ++i) {
                paginas->setCurrentIndex(i);
                for (int n = 0; n < 5; ++n)
                    QCoreApplication::processEvents();
                foto(editor, QStringLiteral("editor-%1-%2").arg(i + 1).arg(paginas->widget(i)->objectName()));
            }
            if (paginas)
                paginas->setCurrentIndex(0);
            if (Click(editor, QStringLiteral("B_Sair")))
                ++m_passo;
            return;
        }
        case 2:
            // The list reads its rows again after the editor: ticks wait
            // until it settled.
            if (editor || !grade || !assentou(lista))
                return;
            if (TickRows(grade, QStringLiteral("Situação"), QStringLiteral("Emitido"), 3) == 0) {
                std::fprintf(stderr, "nenhum manifesto emitido marcado\n");
                m_falhou = true;
            }
            if (Click(lista, QStringLiteral("B_eDoc")))
                ++m_passo;
            return;
        case 3:
            if (!console || !assentou(console))
                return;
            foto(console, QStringLiteral("console"));
            if (Click(console, QStringLiteral("B_Sair")))
                ++m_passo;
            return;
        case 4:
            if (!console && lista && Click(lista, QStringLiteral("B_Sair")))
                ++m_passo;
            return;
        default:
            return;
        }
    }

    QString m_saida;
    QTimer m_timer;
    QElapsedTimer m_relogio;
    QElapsedTimer m_desde;
    QWidget *m_ultima = nullptr;
    int m_passo = 0;
    bool &m_falhou;
};

} // namespace

int main(int argc, char **argv)
{
    bool falhou = false;
    const int status = RunSuiteHost(argc, argv, QStringLiteral(KALDO_MODULE_PATH),
                                    [&falhou](QApplication &, QStringList &argumentos) -> std::unique_ptr<QObject> {
        // --saida is this tool's own; the host reads the rest.
        QString saida = QStringLiteral("docs/screenshots");
        const int i = int(argumentos.indexOf(QStringLiteral("--saida")));
        if (i > 0 && i + 1 < argumentos.size()) {
            saida = argumentos.at(i + 1);
            argumentos.remove(i, 2);
        }
        QDir().mkpath(saida);
        return std::make_unique<Fotografo>(saida, falhou);
    });
    return status != 0 ? status : falhou ? 2 : 0;
}
