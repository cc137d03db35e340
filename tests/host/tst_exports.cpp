// The module's shared library exports exactly its three entry points.
#include "support/BuildPaths.h"
#include "support/HelperProcess.h"

#include <QProcess>
#include <QTest>

class TestExports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void definedDynamicSymbolsAreTheThreeEntryPoints()
    {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QString::fromUtf8(kKaldoModuleFile)});
        QVERIFY(WaitForHelper(nm, QStringLiteral("nm")));
        QStringList symbols;
        const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            // "<address> <type> <name>", the name possibly with "@version".
            // A lower-case type is a local binding, no export, except the
            // weak and unique kinds, which other objects can bind to.
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() != 3 || parts[1].size() != 1)
                continue;
            const QChar type = parts[1].at(0);
            if (type.isUpper() || QStringLiteral("wvu").contains(type))
                symbols << parts[2].section(QLatin1Char('@'), 0, 0);
        }
        symbols.sort();
        QCOMPARE(symbols, (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_MDFe"), QStringLiteral("LibExit")}));
    }
};

QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"
