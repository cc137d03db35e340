// The suite host's whole road as scripts/run takes it, in a process of its
// own and ten times in a row: start on the demo database, the manifest
// list, the console with a manifest's preview, back, exit. Each process
// must end normally with status 0: the host unloads the module only after
// the module's windows and objects are gone, so nothing calls into the
// unloaded code afterwards.
#include "HostRun.h"
#include "support/BuildPaths.h"
#include "support/DbFixture.h"
#include "support/DemoDatabase.h"
#include "support/FakeManager.h"
#include "support/FakeManagerImpressao.h"
#include "support/HelperProcess.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kRoteiro = "KALDO_HOST_ROTEIRO";
constexpr int kVoltas = 10;

// The user of the child process: a step each time the window it waits for
// shows; a message box is answered with its default button and written to
// the standard error, so a failing run tells what it saw.
class Usuario : public QObject
{
public:
    Usuario()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { passo(); });
        m_timer.start(50);
        m_relogio.start();
    }

private:
    void passo()
    {
        using namespace WindowDriver;
        if (QMessageBox *box = MessageBox()) {
            std::fprintf(stderr, "caixa no passo %d: %s\n", m_passo, qPrintable(box->text()));
            QMetaObject::invokeMethod(box, [box] {
                QAbstractButton *b = box->defaultButton();
                if (!b)
                    b = box->buttons().value(0);
                if (b)
                    b->click();
            }, Qt::QueuedConnection);
            return;
        }
        if (m_relogio.elapsed() > 45000) {
            std::fprintf(stderr, "roteiro parado no passo %d\n", m_passo);
            std::_Exit(3);
        }
        QWidget *lista = Window(QStringLiteral("F_MDFe"));
        QWidget *console = Window(QStringLiteral("F_eDoc"));
        QWidget *pdf = Window(QStringLiteral("F_PdfViewer"));
        switch (m_passo) {
        case 0: {
            auto *grade = lista ? lista->findChild<QTableView *>(QStringLiteral("grdMDFeDBTableView1")) : nullptr;
            if (!grade || grade->model()->rowCount() == 0)
                return;
            if (TickRows(grade, QStringLiteral("Situação"), QStringLiteral("Emitido"), 2) == 0) {
                std::fprintf(stderr, "nenhum manifesto emitido na lista\n");
                std::_Exit(4);
            }
            if (Click(lista, QStringLiteral("B_eDoc")))
                ++m_passo;
            return;
        }
        case 1:
            if (console && Click(console, QStringLiteral("btnPreview")))
                ++m_passo;
            return;
        case 2:
            if (pdf && Click(pdf, QStringLiteral("B_Sair")))
                ++m_passo;
            return;
        case 3:
            if (!pdf && console && Click(console, QStringLiteral("B_Sair")))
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

    QTimer m_timer;
    QElapsedTimer m_relogio;
    int m_passo = 0;
};

int roteiro(int argc, char **argv)
{
    // A call into unloaded code, when the application or what the module
    // left goes, ends the process with a signal.
    return RunSuiteHost(argc, argv, QString::fromUtf8(kKaldoModuleFile),
                        [](QApplication &, QStringList &) { return std::make_unique<Usuario>(); });
}

} // namespace

class TestHostShutdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHostEndsCleanlyAfterTheConsoleAndThePreview()
    {
        DbFixture db;
        CarregaDemo(db);
        FakeManager manager;
        FakeManagerImpressao impressao(manager);
        db.exec(QStringLiteral("update kaldo_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = '%1'"
                               " where edoc_grupo is not null")
                    .arg(manager.port()));
        QUrl uri(db.serverUri());
        uri.setUserName(db.userName());

        for (int volta = 1; volta <= kVoltas; ++volta) {
            QProcess host;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kRoteiro), QStringLiteral("1"));
            env.insert(QStringLiteral("KALDO_DB"), uri.toString());
            host.setProcessEnvironment(env);
            host.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(host.waitForStarted(HelperTimeoutMs()));
            QVERIFY2(host.waitForFinished(HelperTimeoutMs()), qPrintable(QStringLiteral("volta %1 não terminou").arg(volta)));
            const QString erros = QString::fromLocal8Bit(host.readAllStandardError());
            QVERIFY2(host.exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("volta %1 terminou por sinal\n%2").arg(volta).arg(erros)));
            QVERIFY2(host.exitCode() == 0,
                     qPrintable(QStringLiteral("volta %1 saiu com %2\n%3").arg(volta).arg(host.exitCode()).arg(erros)));
        }
        // Every run reached the preview: the manager served the DAMDFE each time.
        QVERIFY(impressao.pdfRequests().size() >= kVoltas);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kRoteiro))
        return roteiro(argc, argv);
    QApplication app(argc, argv);
    TestHostShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostshutdown.moc"
