#pragma once
// Helper programs that tests start (python3, nm, the host itself): how long
// a test waits for one, and a wait that fails the running test with a
// message instead of handing back a result that is not there. A loaded
// 2-core machine runs them many times slower than an idle one; the
// environment variable KALDO_TEST_HELPER_TIMEOUT (seconds) changes the
// default of 240 seconds.
#include <QString>

class QProcess;

int HelperTimeoutMs();
// True when the process ended by itself with status 0. Otherwise (not
// started, time-out, signal, other status) it is killed if still running
// and the running test fails with `what`, the reason and the process's
// standard error.
bool WaitForHelper(QProcess &process, const QString &what);
