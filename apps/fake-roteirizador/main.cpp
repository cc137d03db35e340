// The demo routing and load-release service: the tests' fake on
// 127.0.0.1, on a port of its own choice (the delivery service's token
// route included). It writes that port to the file
// given with --porta-arquivo (or to standard output), prints one line per
// request it answers, and serves until it is stopped.
#include "support/FakeRoteirizador.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption portaArquivo(QStringLiteral("porta-arquivo"),
                                          QStringLiteral("File that receives the port."), QStringLiteral("file"));
    parser.addOption(portaArquivo);
    parser.process(app);

    FakeRoteirizador servico;
    const QByteArray porta = QByteArray::number(servico.peer().port()) + '\n';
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
        const auto requisicoes = servico.peer().requests();
        for (; vistos < requisicoes.size(); ++vistos) {
            const FakePeer::Request &r = requisicoes[vistos];
            QTextStream(stderr) << "fake-roteirizador: " << r.method << ' ' << r.path << ' ' << r.body.size() << " bytes\n";
        }
    });
    relatorio.start(500);

    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
