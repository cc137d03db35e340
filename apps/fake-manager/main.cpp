// The demo e-document manager: the tests' fake manager on 127.0.0.1, on a
// port of its own choice. It writes that port to the file given with
// --porta-arquivo (or to standard output) and serves until it is stopped.
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/FakeManagerImpressao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <csignal>

int main(int argc, char **argv)
{
    // The PDFs it serves are drawn with QPdfWriter, which needs a GUI
    // application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portaArquivo(QStringLiteral("porta-arquivo"),
                                          QStringLiteral("File that receives the port."), QStringLiteral("file"));
    parser.addOption(portaArquivo);
    parser.process(app);

    FakeManager manager;
    // A DAMDFE for each manifest the demo manager authorised.
    FakeManagerImpressao impressao(manager);
    impressao.setSomenteDoArmazem(true);
    // Cancellation, closure, driver, e-mail and XML of the manifests it knows.
    FakeManagerEventos eventos(manager);
    // The CT-e send, batch consult, resolve and discard: it authorises them.
    FakeManagerEnvio cte(manager, FakeManagerEnvio::CTe());
    const QByteArray porta = QByteArray::number(manager.port()) + '\n';
    if (parser.isSet(portaArquivo)) {
        QSaveFile arquivo(parser.value(portaArquivo));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(porta) != porta.size() || !arquivo.commit())
            return 1;
    } else {
        QTextStream(stdout) << porta;
    }
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
