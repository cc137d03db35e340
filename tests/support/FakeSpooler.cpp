/*
 * Installs one shell script under both command names in a temporary directory and puts that
 * directory first on PATH, so a process started by command name runs the script. The script and
 * the class share only files there: the script counts its calls and writes numbered files for
 * each, failWith leaves the exit code the script reads back, and calls() rebuilds the records from
 * disk each time it is asked.
 */
#include "support/FakeSpooler.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// One call: its number from the counter file, the arguments one per line,
// standard input kept; the exit code from "<program>.exit" unless a
// "<program>.when" text is given that no argument holds.
const char kScript[] = R"(#!/bin/sh
d='%1'
p=$(basename "$0")
n=$(cat "$d/counter" 2>/dev/null || echo 0)
n=$((n + 1))
echo "$n" > "$d/counter"
printf '%s\n' "$p" > "$d/call$n.program"
: > "$d/call$n.args"
for a in "$@"; do printf '%s\n' "$a" >> "$d/call$n.args"; done
cat > "$d/call$n.input"
code=0
if [ -f "$d/$p.exit" ]; then
  code=$(cat "$d/$p.exit")
  if [ -f "$d/$p.when" ]; then
    w=$(cat "$d/$p.when")
    grep -qF -- "$w" "$d/call$n.args" || code=0
  fi
fi
exit "$code"
)";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

FakeSpooler::FakeSpooler() : m_savedPath(qgetenv("PATH"))
{
    QVERIFY(m_dir.isValid());
    for (const char *program : {"lp", "lpoptions"}) {
        QFile f(m_dir.filePath(QString::fromLatin1(program)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // arg() fills only the %1 of the script; the %s of its printf lines is no place marker and
        // stays.
        f.write(QString::fromLatin1(kScript).arg(m_dir.path()).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The old PATH stays behind the directory because the script itself needs cat, basename and
    // grep.
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_savedPath);
}

FakeSpooler::~FakeSpooler()
{
    qputenv("PATH", m_savedPath);
}

void FakeSpooler::failWith(const QString &program, int exitCode, const QString &whenArgument)
{
    QFile f(m_dir.filePath(program + QStringLiteral(".exit")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(exitCode));
    // Without this, a limit set by an earlier call would go on restricting the new exit code.
    QFile::remove(m_dir.filePath(program + QStringLiteral(".when")));
    if (!whenArgument.isEmpty()) {
        QFile w(m_dir.filePath(program + QStringLiteral(".when")));
        QVERIFY(w.open(QIODevice::WriteOnly));
        w.write(whenArgument.toUtf8());
    }
}

QList<FakeSpooler::Call> FakeSpooler::calls() const
{
    QList<Call> list;
    const int n = readAll(m_dir.filePath(QStringLiteral("counter"))).trimmed().toInt();
    for (int i = 1; i <= n; ++i) {
        const QString base = m_dir.filePath(QStringLiteral("call%1").arg(i));
        Call c;
        c.program = QString::fromUtf8(readAll(base + QStringLiteral(".program"))).trimmed();
        const QString args = QString::fromUtf8(readAll(base + QStringLiteral(".args")));
        c.arguments = args.split(QLatin1Char('\n'));
        // Each argument was written with a closing newline, so the split leaves one empty piece at
        // the end, also for a call without arguments.
        if (!c.arguments.isEmpty() && c.arguments.last().isEmpty())
            c.arguments.removeLast();
        c.input = readAll(base + QStringLiteral(".input"));
        list << c;
    }
    return list;
}

QList<FakeSpooler::Call> FakeSpooler::calls(const QString &program) const
{
    QList<Call> list;
    for (const Call &c : calls()) {
        if (c.program == program)
            list << c;
    }
    return list;
}
