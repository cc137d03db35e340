#pragma once
// The QtTest classes of one test folder are linked into one program; each
// file's QTEST_MAIN (or QTEST_GUILESS_MAIN) registers its class under the
// file's name instead of defining main, and the program runs the class its
// first argument names (`edoc_tests tst_nfeenvio -v2`), one class a process
// as before. Force-included ahead of every test file of such a program.
#include <QtTest/qtest.h>
// QtTest declares QCOMPARE's qfloat16 overload with the type incomplete; a
// comparison of ordered JSON values then asks whether JSON converts to it.
#include <QtCore/qfloat16.h>

namespace TestesAgrupados {

using Principal = int (*)(int argc, char *argv[]);

// Registers the test of a source file (its __FILE__), by the file's base name.
bool registrar(const char *arquivo, Principal principal);

} // namespace TestesAgrupados

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                  \
    namespace {                                                                                              \
    int principal_##TestObject(int argc, char *argv[])                                                       \
    {                                                                                                        \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                  \
        __VA_ARGS__                                                                                          \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }                                                                                                        \
    const bool registrado_##TestObject = TestesAgrupados::registrar(__FILE__, principal_##TestObject);     \
    }
