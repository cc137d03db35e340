// Takes the screenshots of docs/screenshots: the host's road of the module
// (as scripts/run takes it) walked by a user who photographs the manifest
// list, each page of the editor and the console, and then, through the
// console's demo launcher, the console on each entry's tab and the windows
// behind its buttons, the point of sale's coupon screen, and the windows
// no entry opens (the slip window, the invoice layouts and their designer,
// the document models). Run by scripts/screenshots under a virtual screen;
// it writes PNG files into the folder given with --saida, and fails when a
// window it photographs is not wholly inside the screen's available area
// (its window manager's frame included).
#include "AbreEntrada.h"
#include "HostRun.h"
#include "JanelasDemo.h"
#include "RotinasPlantaDemo.h"
#include "host/U_Library.h"
#include "host/exports/ServicosModulo.h"
#include "support/WindowDriver.h"

#include "platform/DBCtrls.h"
#include "printing/U_ImprimeDocumento.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The console's buttons whose windows are photographed, in the order of
// the toolbar and the tabs' own panels; a button hidden on a tab is left out.
const char *const kBotoesComJanela[] = {"btnInutiliza",          "btnDocumentos",           "BtnCertificados",
                                        "btnComprovante",        "BtnMonitoramento",        "btnTermoCompromisso",
                                        "btnObservacaoRomaneio", "btnObservacaoOrdemCompra", "btnObservacaoViagem",
                                        "btnDocumentosImpressao", "btnComprovanteImpressao"};

// The list's situation column, titled in the session's language (its
// values are the database's).
QString situacao()
{
    return QCoreApplication::translate("TF_MDFe", "Situação");
}

// The buttons that end a window, by object name or caption.
const char *const kSaidas[] = {"B_Sair", "btnSair", "BtnSair", "btnFechar", "B_Cancela", "btnCancelar"};

class Fotografo : public QObject
{
public:
    Fotografo(const QString &saida, bool &falhou) : m_saida(saida), m_falhou(falhou)
    {
        montaPassos();
        connect(&m_timer, &QTimer::timeout, this, [this] { passo(); });
        m_timer.start(100);
        m_relogio.start();
    }

private:
    struct Passo
    {
        QString descricao;
        // Done (true) or waiting for its window (false).
        std::function<bool()> faz;
    };

    void foto(QWidget *janela, const QString &nome)
    {
        QCoreApplication::processEvents();
        const QRect g = janela->frameGeometry();
        if (!janela->screen()->availableGeometry().contains(g)) {
            std::fprintf(stderr, "%s fora da tela: %d,%d %dx%d\n", qPrintable(nome), g.x(), g.y(), g.width(), g.height());
            m_falhou = true;
        }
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

    static QWidget *janela(const char *nome) { return WindowDriver::Window(QString::fromLatin1(nome)); }

    // A shown top-level window that is none of the known ones.
    static QWidget *outraJanela(const QSet<QString> &conhecidas)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->isWindow() && !qobject_cast<QMessageBox *>(w) && !conhecidas.contains(w->objectName())
                && !w->objectName().isEmpty())
                return w;
        }
        return nullptr;
    }

    static void fecha(QWidget *w)
    {
        for (const char *nome : kSaidas) {
            if (auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(nome)); b && b->isVisible() && b->isEnabled()) {
                QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
                return;
            }
        }
        if (auto *d = qobject_cast<QDialog *>(w))
            QMetaObject::invokeMethod(d, &QDialog::reject, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    }

    void acrescenta(const QString &descricao, std::function<bool()> faz) { m_passos.push_back({descricao, std::move(faz)}); }

    void montaManifestos()
    {
        using namespace WindowDriver;
        const auto grade = [] {
            QWidget *lista = janela("F_MDFe");
            return lista ? lista->findChild<QTableView *>(QStringLiteral("grdMDFeDBTableView1")) : nullptr;
        };
        acrescenta(QStringLiteral("lista"), [this, grade] {
            QWidget *lista = janela("F_MDFe");
            QTableView *g = grade();
            if (!g || g->model()->rowCount() == 0 || !assentou(lista))
                return false;
            foto(lista, QStringLiteral("lista"));
            SelectRow(g, situacao(), QStringLiteral("Aberto"));
            return Click(lista, QStringLiteral("B_Altera"));
        });
        acrescenta(QStringLiteral("editor"), [this] {
            QWidget *editor = janela("F_MDFeDetalhe");
            if (!editor || !assentou(editor))
                return false;
            auto *paginas = editor->findChild<QTabWidget *>(QStringLiteral("pgcMDFe"));
            for (int i = 0; paginas && i < paginas->count(); ++i) {
                paginas->setCurrentIndex(i);
                for (int n = 0; n < 5; ++n)
                    QCoreApplication::processEvents();
                foto(editor, QStringLiteral("editor-%1-%2").arg(i + 1).arg(paginas->widget(i)->objectName()));
            }
            if (paginas)
                paginas->setCurrentIndex(0);
            return Click(editor, QStringLiteral("B_Sair"));
        });
        acrescenta(QStringLiteral("lista de novo"), [this, grade] {
            // The list reads its rows again after the editor: ticks wait
            // until it settled.
            QWidget *lista = janela("F_MDFe");
            if (janela("F_MDFeDetalhe") || !grade() || !assentou(lista))
                return false;
            if (TickRows(grade(), situacao(), QStringLiteral("Emitido"), 3) == 0) {
                std::fprintf(stderr, "nenhum manifesto emitido marcado\n");
                m_falhou = true;
            }
            return Click(lista, QStringLiteral("B_eDoc"));
        });
        acrescenta(QStringLiteral("console"), [this] {
            QWidget *console = janela("F_eDoc");
            if (!console || !assentou(console))
                return false;
            foto(console, QStringLiteral("console"));
            return Click(console, QStringLiteral("B_Sair"));
        });
        acrescenta(QStringLiteral("fim da lista"), [] {
            QWidget *lista = janela("F_MDFe");
            return !janela("F_eDoc") && lista && Click(lista, QStringLiteral("B_Sair"));
        });
    }

    // The calling module's window, the console on the entry's tab, the
    // window behind each of its buttons, and out again.
    void montaEntrada(const DescricaoEntrada &d)
    {
        using namespace WindowDriver;
        const QString nome = d.nome;
        acrescenta(nome, [this, d] {
            QWidget *escolha = janela("F_EscolhaDocumentosDemo");
            if (!escolha || !assentou(escolha))
                return false;
            // Several documents at once: those of the first row's company,
            // as a clerk of that company chooses them.
            if (auto *g = escolha->findChild<QTableView *>(QStringLiteral("grdDocumentos")); g && d.varios) {
                const int coluna = Column(g, QStringLiteral("Empresa"));
                QAbstractItemModel *m = g->model();
                g->clearSelection();
                for (int linha = 0; linha < m->rowCount(); ++linha) {
                    if (coluna < 0 || m->index(linha, coluna).data() == m->index(0, coluna).data())
                        g->selectionModel()->select(m->index(linha, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
                }
            }
            return Click(escolha, QStringLiteral("btnAbrir"));
        });
        acrescenta(nome + QStringLiteral(": console"), [this, nome] {
            QWidget *console = janela("F_eDoc");
            if (!console || !assentou(console))
                return false;
            foto(console, QStringLiteral("console-") + nome);
            // The subcontracted CT-e ticked too, so "Documentos" offers
            // each of its papers.
            if (nome == QLatin1String("cte"))
                TickRows(console->findChild<QTableView *>(QStringLiteral("cxGridDBTCTeAvulso")),
                         QCoreApplication::translate("TF_eDoc", "Documento"),
                         QStringLiteral("41001"), 1);
            m_botoes.clear();
            for (const char *b : kBotoesComJanela) {
                auto *botao = console->findChild<QAbstractButton *>(QString::fromLatin1(b));
                if (botao && botao->isVisible() && botao->isEnabled())
                    m_botoes << botao->objectName();
            }
            return true;
        });
        for (int i = 0; i < int(std::size(kBotoesComJanela)); ++i) {
            acrescenta(nome + QStringLiteral(": botão ") + QString::number(i), [this, nome, i] {
                if (i >= m_botoes.size())
                    return true;
                QWidget *console = janela("F_eDoc");
                if (!m_clicou) {
                    m_clicou = Click(console, m_botoes.at(i));
                    m_esperaJanela.start();
                    return !m_clicou;
                }
                const QSet<QString> conhecidas{QStringLiteral("F_eDoc"), QStringLiteral("F_EscolhaDocumentosDemo")};
                QWidget *outra = outraJanela(conhecidas);
                if (!outra) {
                    // A button that only writes its log or a message box
                    // opens no window; the walk goes on.
                    if (m_esperaJanela.elapsed() < 4000)
                        return false;
                    m_clicou = false;
                    return true;
                }
                if (!assentou(outra))
                    return false;
                QString botao = m_botoes.at(i);
                botao.remove(0, 3);
                foto(outra, nome + QLatin1Char('-') + botao.toLower());
                fecha(outra);
                m_clicou = false;
                m_fechando = outra->objectName();
                return true;
            });
            acrescenta(nome + QStringLiteral(": fecha ") + QString::number(i), [this] {
                if (m_fechando.isEmpty())
                    return true;
                if (WindowDriver::Window(m_fechando))
                    return false;
                m_fechando.clear();
                return true;
            });
        }
        acrescenta(nome + QStringLiteral(": sai"), [] {
            QWidget *console = janela("F_eDoc");
            return console && Click(console, QStringLiteral("B_Sair"));
        });
        acrescenta(nome + QStringLiteral(": fim"), [] {
            QWidget *escolha = janela("F_EscolhaDocumentosDemo");
            return !janela("F_eDoc") && escolha && Click(escolha, QStringLiteral("btnSair"));
        });
    }

    void montaPontoDeVenda()
    {
        acrescenta(QStringLiteral("cupom"), [this] {
            QWidget *pdv = janela("F_PontoDeVendaDemo");
            if (!pdv || !assentou(pdv))
                return false;
            foto(pdv, QStringLiteral("cupom"));
            return WindowDriver::Click(pdv, QStringLiteral("btnSair"));
        });
    }

    // A window that waits, photographed, then `depois` on it (a click that
    // opens the next one or closes it); true when done.
    void fotografaJanela(const char *nome, const QString &arquivo, std::function<bool(QWidget *)> depois)
    {
        acrescenta(arquivo, [this, nome, arquivo, depois] {
            QWidget *w = janela(nome);
            if (!w || !assentou(w))
                return false;
            foto(w, arquivo);
            return depois(w);
        });
    }

    // The windows of the launcher's --janela, in its order.
    void montaJanelas()
    {
        using namespace WindowDriver;
        fotografaJanela("F_EscolhaDocumentosDemo", QStringLiteral("boletos-escolha"),
                        [](QWidget *w) { return Click(w, QStringLiteral("btnAbrir")); });
        fotografaJanela("F_eDocImpressaoBoleto", QStringLiteral("boletos"),
                        [](QWidget *w) { return Click(w, QStringLiteral("B_Sair")); });
        acrescenta(QStringLiteral("boletos: fim"), [] {
            QWidget *escolha = janela("F_EscolhaDocumentosDemo");
            return !janela("F_eDocImpressaoBoleto") && escolha && Click(escolha, QStringLiteral("btnSair"));
        });
        fotografaJanela("F_LayoutNotaFiscal", QStringLiteral("layouts"),
                        [](QWidget *w) { return Click(w, QStringLiteral("B_Altera")); });
        fotografaJanela("F_LayoutNotaFiscalDetalhe", QStringLiteral("layouts-detalhe"),
                        [](QWidget *w) { return Click(w, QStringLiteral("B_AbrirArquivo")); });
        fotografaJanela("RB_Designer", QStringLiteral("layouts-designer"), [](QWidget *w) {
            fecha(w);
            return true;
        });
        acrescenta(QStringLiteral("layouts: fecha o detalhe"), [] {
            QWidget *detalhe = janela("F_LayoutNotaFiscalDetalhe");
            if (janela("RB_Designer") || !detalhe)
                return false;
            fecha(detalhe);
            return true;
        });
        acrescenta(QStringLiteral("layouts: fim"), [] {
            QWidget *lista = janela("F_LayoutNotaFiscal");
            return !janela("F_LayoutNotaFiscalDetalhe") && lista && Click(lista, QStringLiteral("B_Sair"));
        });
        // The models' window on the CT-e report, whose parameters it shows.
        acrescenta(QStringLiteral("modelos"), [this] {
            auto *modelos = qobject_cast<TF_ImprimeDocumento *>(janela("F_ImprimeDocumento"));
            if (!modelos || !assentou(modelos))
                return false;
            if (modelos->edtDocumento->text().isEmpty()) {
                modelos->edtDocumento->setText(QStringLiteral("106001"));
                modelos->edtDocumentoExit(nullptr);
                m_ultima = nullptr;
                return false;
            }
            foto(modelos, QStringLiteral("modelos"));
            return Click(modelos, QStringLiteral("B_Sair"));
        });
    }

    void montaPassos()
    {
        montaManifestos();
        for (const DescricaoEntrada &d : EntradasConsole()) {
            if (d.entrada == EntradaConsole::Cupom)
                montaPontoDeVenda();
            else
                montaEntrada(d);
        }
        montaJanelas();
    }

    void passo()
    {
        if (QMessageBox *box = WindowDriver::MessageBox()) {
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
        if (m_relogio.elapsed() > 600000) {
            std::fprintf(stderr, "parado no passo \"%s\"\n",
                         m_atual < m_passos.size() ? qPrintable(m_passos[m_atual].descricao) : "fim");
            std::_Exit(3);
        }
        if (m_atual < m_passos.size() && m_passos[m_atual].faz())
            ++m_atual;
    }

    QString m_saida;
    QTimer m_timer;
    QElapsedTimer m_relogio;
    QElapsedTimer m_desde;
    QElapsedTimer m_esperaJanela;
    QWidget *m_ultima = nullptr;
    std::vector<Passo> m_passos;
    size_t m_atual = 0;
    QStringList m_botoes;
    bool m_clicou = false;
    QString m_fechando;
    bool &m_falhou;
};

} // namespace

int main(int argc, char **argv)
{
    // What the module's library installs when it loads, and the demo's
    // plant routines as the launcher registers them.
    InstalaServicosModulo();
    InstalaRotinasPlantaDemo();
    bool falhou = false;
    const HostCompanion companion = [&falhou](QApplication &, QStringList &argumentos) -> std::unique_ptr<QObject> {
        // --saida is this tool's own; the host reads the rest.
        QString saida = QStringLiteral("docs/screenshots");
        const int i = int(argumentos.indexOf(QStringLiteral("--saida")));
        if (i > 0 && i + 1 < argumentos.size()) {
            saida = argumentos.at(i + 1);
            argumentos.remove(i, 2);
        }
        QDir().mkpath(saida);
        return std::make_unique<Fotografo>(saida, falhou);
    };
    // The manifest list as the host opens it, then each of the console's
    // other entries as the suite's modules open them, then the launcher's
    // other windows.
    const HostOpening abre = [](const HostExports &exports, bool) {
        exports.exMdfe(nullptr, true);
        for (const DescricaoEntrada &d : EntradasConsole())
            AbreEntradaDemo(d.entrada);
        for (const DescricaoJanela &d : JanelasDemo())
            AbreJanelaDemo(d.janela);
    };
    const int status = RunSuiteHostLinked(argc, argv, HostExports{&DBSync, &Ex_F_MDFe, &LibExit}, companion, abre);
    return status != 0 ? status : falhou ? 2 : 0;
}
