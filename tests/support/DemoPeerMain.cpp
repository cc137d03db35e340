#include "support/DemoPeerMain.h"
#include "support/TestCa.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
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
    const QCommandLineOption caArquivo(QStringLiteral("ca-arquivo"),
                                       QStringLiteral("File that receives the CA certificate of an https fake."),
                                       QStringLiteral("file"));
    parser.addOption(caArquivo);
    parser.process(app);

    if (parser.isSet(caArquivo)) {
        QFile ca(TestCa::CaFilePath());
        QSaveFile copia(parser.value(caArquivo));
        if (!ca.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly) || copia.write(ca.readAll()) < 0
            || !copia.commit())
            return 1;
    }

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
