#include "support/DemoPeerMain.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>

int ExecutaServicoDemo(QCoreApplication &app, const char *nome, FakePeer &peer)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portaArquivo(QStringLiteral("porta-arquivo"),
                                          QStringLiteral("File that receives the port."), QStringLiteral("file"));
    parser.addOption(portaArquivo);
    parser.process(app);

    const QByteArray porta = QByteArray::number(peer.port()) + '\n';
    if (parser.isSet(portaArquivo)) {
        QSaveFile arquivo(parser.value(portaArquivo));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(porta) != porta.size() || !arquivo.commit())
            return 1;
    } else {
        QTextStream(stdout) << porta << Qt::flush;
    }

    // What arrived, for whoever watches the demo.
    qsizetype vistos = 0;
    QTimer relatorio;
    QObject::connect(&relatorio, &QTimer::timeout, [&] {
        const auto requisicoes = peer.requests();
        for (; vistos < requisicoes.size(); ++vistos) {
            const FakePeer::Request &r = requisicoes[vistos];
            QTextStream(stderr) << nome << ": " << r.method << ' ' << r.path << ' ' << r.body.size() << " bytes\n";
        }
    });
    relatorio.start(500);

    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
