// The host's whole life of the module, on the built shared library: load,
// DBSync, a non-modal manifest list, LibExit, unload, and once more. Nothing
// of the module may be left behind: no window, no translator, no mapping.
#include "support/BuildPaths.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTest>
#include <QWidget>
#include <memory>

namespace {

using DBSyncFn = void (*)(void *, QSqlDatabase *, void *);
using ExFn = void (*)(void *, bool);
using ExitFn = void (*)();

const char *const clockWarning = "Data/hora do servidor é muito diferente do computador local.";

// Symbolic links are resolved because the process map lists real paths, and moduleIsMapped
// searches it for this exact text.
QString moduleFile()
{
    return QFileInfo(QString::fromUtf8(kKaldoModuleFile)).canonicalFilePath();
}

bool moduleIsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    // An unreadable map counts as mapped, so the checks fail instead of passing without having
    // looked.
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    return QString::fromLocal8Bit(maps.readAll()).contains(moduleFile());
}

// The test resolves only the three exports, so it finds the module's windows through the
// QApplication that both share.
QWidget *topLevel(const QString &objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName)
            return w;
    }
    return nullptr;
}

} // namespace

class TestLibraryCycle : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Two of the three rows carry the prefix and must be consumed; OUTRO must stay.
    void writeParameters(const QString &language)
    {
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values "
                                "('*BDE*USER NAME', 'KALDO', 1), ('*BDE*LANGUAGE', '%1', 2), ('OUTRO', 'x', 3)")
                     .arg(language));
    }

    // The pointers are good only while the library is loaded, and QLibrary's destructor does not
    // unload it, so exitAndUnload has to be called.
    struct Module
    {
        QLibrary library{moduleFile()};
        DBSyncFn dbSync = nullptr;
        ExFn exMdfe = nullptr;
        ExitFn libExit = nullptr;
    };

    // A failed check returns from this helper alone, so callers must test currentTestFailed before
    // they use the pointers.
    void load(Module &module)
    {
        QVERIFY2(module.library.load(), qPrintable(module.library.errorString()));
        module.dbSync = reinterpret_cast<DBSyncFn>(module.library.resolve("DBSync"));
        module.exMdfe = reinterpret_cast<ExFn>(module.library.resolve("Ex_F_MDFe"));
        module.libExit = reinterpret_cast<ExitFn>(module.library.resolve("LibExit"));
        QVERIFY(module.dbSync && module.exMdfe && module.libExit);
    }

    // LibExit has to come first: windows or a translator left alive would call into code that
    // unload has removed.
    void exitAndUnload(Module &module)
    {
        module.libExit();
        QVERIFY(QApplication::allWidgets().isEmpty());
        QCOMPARE(QCoreApplication::translate("U_Library", clockWarning), QString::fromUtf8(clockWarning));
        QVERIFY(module.library.unload());
        // unload can report success while the system keeps the file mapped, so the process map is
        // checked as well.
        QVERIFY2(!moduleIsMapped(), "the module is still mapped after unload");
    }

    void runCycle()
    {
        writeParameters(QStringLiteral("2"));
        Module module;
        load(module);
        if (QTest::currentTestFailed())
            return;
        // The host has its application already: the start code ran at load.
        QVERIFY(topLevel(QStringLiteral("F_Erro")));
        QVERIFY(topLevel(QStringLiteral("F_PesquisaGlobal5")));

        QSqlDatabase host = db->host();
        module.dbSync(nullptr, &host, nullptr);
        // Asterisks are plain characters in LIKE; only the percent sign matches freely.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session where name like '*BDE*%'")).toInt(), 0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session")).toInt(), 1);
        // Called from the test's own program, so the Spanish text shows that the module's
        // translator serves the whole application.
        QCOMPARE(QCoreApplication::translate("U_Library", clockWarning),
                 QStringLiteral("La fecha/hora del servidor es muy diferente de la del ordenador local."));

        module.exMdfe(nullptr, false);
        QWidget *list = topLevel(QStringLiteral("F_MDFe"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(list->windowTitle(), QStringLiteral("Manifiesto Electrónico de Documentos Fiscales - MDFe"));

        // The list is left open on purpose, so LibExit is what has to free it.
        exitAndUnload(module);
        QVERIFY(host.isOpen());
        // Removes the OUTRO row; otherwise the second cycle would count two rows left where it
        // expects one.
        db->exec(QStringLiteral("delete from kaldo.kaldo_session"));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        QVERIFY(!moduleIsMapped());
    }
    void cleanup() { db.reset(); }

    // The second round fails if the first left state behind that hinders a new load or start.
    void loadUseExitUnloadTwice()
    {
        runCycle();
        if (QTest::currentTestFailed())
            return;
        runCycle();
    }

    void anExportThatThrowsReachesTheHostAndTheModuleStillUnloads()
    {
        Module module;
        load(module);
        if (QTest::currentTestFailed())
            return;
        QString message;
        try {
            module.dbSync(nullptr, nullptr, nullptr);
        } catch (const std::exception &e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("Conexão do programa principal inválida ou fechada"));
        exitAndUnload(module);
    }
};

QTEST_MAIN(TestLibraryCycle)
#include "tst_librarycycle.moc"
