/*
 * Publishes the ports of fakes already listening and keeps the process in its event loop until
 * SIGTERM or SIGINT. The form for a single peer wraps it in a list and calls the other. The files
 * are written before the loop starts, and a failure to write one returns 1 without entering it.
 */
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
    return ExecutaServicoDemo(app, nome, QList<FakePeer *>{&peer});
}

int ExecutaServicoDemo(QCoreApplication &app, const char *nome, const QList<FakePeer *> &peers)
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

    // Written before the ports, so a script that waits for the port file finds the certificate in
    // place.
    if (parser.isSet(caArquivo)) {
        QFile ca(TestCa::CaFilePath());
        QSaveFile copia(parser.value(caArquivo));
        if (!ca.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly) || copia.write(ca.readAll()) < 0
            || !copia.commit())
            return 1;
    }

    QByteArray portas;
    // One port a line in the order of peers, which is how a reader tells them apart.
    for (const FakePeer *peer : peers)
        portas += QByteArray::number(peer->port()) + '\n';
    if (parser.isSet(portaArquivo)) {
        // The file takes its final name at commit, so a reader never sees it half written.
        QSaveFile arquivo(parser.value(portaArquivo));
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(portas) != portas.size() || !arquivo.commit())
            return 1;
    } else {
        QTextStream(stdout) << portas << Qt::flush;
    }

    // What arrived, for whoever watches the demo.
    QList<qsizetype> vistos(peers.size(), 0);
    QTimer relatorio;
    QObject::connect(&relatorio, &QTimer::timeout, [&] {
        for (qsizetype i = 0; i < peers.size(); ++i) {
            const auto requisicoes = peers[i]->requests();
            // With 3 requests reported and 5 held, this prints the fourth and fifth; vistos[i]
            // keeps the place for the next tick.
            for (; vistos[i] < requisicoes.size(); ++vistos[i]) {
                const FakePeer::Request &r = requisicoes[vistos[i]];
                QTextStream(stderr) << nome << ": " << r.method << ' ' << r.path << ' ' << r.body.size() << " bytes\n";
            }
        }
    });
    relatorio.start(500);

    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
