/*
 * Runs a print command with a time limit, feeds it bytes on standard input and collects its exit
 * code and output. EnviaTrabalhoBruto builds on it to send raw jobs through lp.
 */
#include "platform/core/SpoolerCups.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QProcess>

namespace {
constexpr int kTempoLimiteMs = 30000;
}

TComandoSpooler ExecutaComandoSpooler(const QString &programa, const QStringList &argumentos,
                                      const QByteArray &entrada)
{
    TComandoSpooler r;
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    processo.start();
    if (!processo.waitForStarted(kTempoLimiteMs))
        return r;
    if (!entrada.isEmpty())
        processo.write(entrada);
    // Closing the channel gives the program its end of input; lp would otherwise wait for more
    // data until the time-out.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(kTempoLimiteMs)) {
        processo.kill();
        // Waits for the killed process to end before the QProcess is destroyed. iniciou stays
        // false, so a time-out reads as a failure.
        processo.waitForFinished(kTempoLimiteMs);
        return r;
    }
    r.iniciou = processo.exitStatus() == QProcess::NormalExit;
    r.codigo = processo.exitCode();
    r.saida = processo.readAllStandardOutput();
    return r;
}

void EnviaTrabalhoBruto(const QString &fila, const QByteArray &dados)
{
    // No file name follows "--", so lp takes the job from standard input.
    const TComandoSpooler r = ExecutaComandoSpooler(
        QStringLiteral("lp"), {QStringLiteral("-d"), fila, QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("--")},
        dados);
    if (!r.iniciou || r.codigo != 0)
        throw Exception(QCoreApplication::translate("SpoolerCups", "Falha ao imprimir na impressora ") + fila);
}
