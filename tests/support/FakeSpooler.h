#pragma once
// The print spooler's commands of tests: "lp" and "lpoptions" stand-ins put
// first on PATH for the fake's lifetime. Each call is recorded with its
// arguments and what it read on its standard input; a command can be made to
// fail with an exit code of the test's choosing.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FakeSpooler
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        QByteArray input;
    };

    FakeSpooler();
    ~FakeSpooler();
    FakeSpooler(const FakeSpooler &) = delete;
    FakeSpooler &operator=(const FakeSpooler &) = delete;

    // The exit code of every later call of the program ("lp", "lpoptions");
    // a second argument limits it to calls whose arguments contain that text.
    void failWith(const QString &program, int exitCode, const QString &whenArgument = {});
    QList<Call> calls() const;
    QList<Call> calls(const QString &program) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_savedPath;
};
