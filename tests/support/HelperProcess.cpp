/*
 * Waits for a helper process in two steps, start and end, each with the full time limit, and turns
 * any bad outcome into a test failure.
 */
#include "support/HelperProcess.h"

#include <QProcess>
#include <QTest>

int HelperTimeoutMs()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KALDO_TEST_HELPER_TIMEOUT", &ok);
    // An unset, non-numeric, zero or negative value falls back to 240 seconds.
    return (ok && seconds > 0 ? seconds : 240) * 1000;
}

bool WaitForHelper(QProcess &process, const QString &what)
{
    QString reason;
    if (!process.waitForStarted(HelperTimeoutMs())) {
        reason = QStringLiteral("não iniciou: ") + process.errorString();
    } else if (!process.waitForFinished(HelperTimeoutMs())) {
        reason = QStringLiteral("não terminou em %1 s").arg(HelperTimeoutMs() / 1000);
        process.kill();
        // Lets the killed process end before its error output is read.
        process.waitForFinished(5000);
    } else if (process.exitStatus() != QProcess::NormalExit) {
        reason = QStringLiteral("terminou por sinal");
    } else if (process.exitCode() != 0) {
        reason = QStringLiteral("saiu com %1").arg(process.exitCode());
    } else {
        return true;
    }
    const QString erros = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // qFail only records the failure; the caller must still leave on false.
    QTest::qFail(qPrintable(what + QStringLiteral(": ") + reason + (erros.isEmpty() ? QString() : QLatin1Char('\n') + erros)),
                 __FILE__, __LINE__);
    return false;
}
