// The suite host's own steps: its options, the connection parameters it
// writes for the module and the company it sets, read back through DBSync.
#include "HostSession.h"
#include "host/U_Library.h"
#include "host/core/U_Datamodule_Library.h"
#include "support/DbFixture.h"

#include <QTest>
#include <QTimeZone>
#include <memory>
#include <stdexcept>

// Covers the host in two halves: parsing of arguments and connection URIs, which works on strings
// alone, and the steps that need a database. For the latter, a parsed URI and the options become
// session parameters, these and the company are written on the host's connection, and DBSync then
// lets the module pick them up. Every test gets a fresh DbFixture, so rows written by one are not
// seen by the next.
class TestSuiteHost : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init() { db = std::make_unique<DbFixture>(); }
    void cleanup()
    {
        // LibExit runs while the fixture's connection still exists, because DBSync was handed that
        // connection. It also runs after the parsing tests, where the module was never started.
        LibExit();
        db.reset();
    }

    void optionsHaveDefaults()
    {
        // The first element stands for the program name, as in argv, so this list holds no
        // options. The second parameter becomes the URI when no option names one.
        const HostOptions options = ParseHostOptions({QStringLiteral("suite-host")}, QStringLiteral("postgresql:///kaldo"));
        QCOMPARE(options.databaseUri, QStringLiteral("postgresql:///kaldo"));
        QCOMPARE(options.language, 1);
        QCOMPARE(options.company, QStringLiteral("1"));
        QVERIFY(options.modal);
    }

    void optionsChooseLanguageCompanyAndNonModalUse()
    {
        // The value may follow as the next argument or after an equals sign; one option is given
        // each way.
        const HostOptions options = ParseHostOptions({QStringLiteral("suite-host"), QStringLiteral("--idioma"), QStringLiteral("2"),
                                                      QStringLiteral("--empresa=7"), QStringLiteral("--nao-modal")},
                                                     QStringLiteral("postgresql:///kaldo"));
        QCOMPARE(options.language, 2);
        QCOMPARE(options.company, QStringLiteral("7"));
        QVERIFY(!options.modal);
    }

    void badOptionsAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The real switch with its words swapped, so a near miss must not be taken for it.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("suite-host"), QStringLiteral("--modal-nao")};
        QTest::newRow("language not a number") << QStringList{QStringLiteral("suite-host"), QStringLiteral("--idioma=es")};
        QTest::newRow("stray argument") << QStringList{QStringLiteral("suite-host"), QStringLiteral("kaldo")};
    }

    void badOptionsAreRefused()
    {
        QFETCH(QStringList, arguments);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ParseHostOptions(arguments, QStringLiteral("postgresql:///kaldo")));
    }

    void serverNameCarriesNoCredentials()
    {
        // The password's %40 must decode to @. The part before the path names no host, so host and
        // port come from the query.
        const HostConnection c = ParseConnectionUri(QStringLiteral("postgresql://kaldo:s%40gredo@/base?host=/run/pg&port=5433"));
        QCOMPARE(c.userName, QStringLiteral("kaldo"));
        QCOMPARE(c.password, QStringLiteral("s@gredo"));
        QCOMPARE(c.host, QStringLiteral("/run/pg"));
        QCOMPARE(c.port, 5433);
        QCOMPARE(c.database, QStringLiteral("base"));
        // Looking for the tail of the password catches both its encoded and its decoded form.
        QVERIFY(!c.serverName.contains(QStringLiteral("gredo")));
        QVERIFY(!c.serverName.contains(QStringLiteral("kaldo@")));
        // The server name is itself a URI: parsed again, it must still lead to the same host, port
        // and database without the credentials.
        const HostConnection again = ParseConnectionUri(c.serverName);
        QCOMPARE(again.host, c.host);
        QCOMPARE(again.port, c.port);
        QCOMPARE(again.database, c.database);
    }

    void aUriOfAnotherKindIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ParseConnectionUri(QStringLiteral("mysql://localhost/kaldo")));
    }

    void theModuleReadsWhatTheHostWrote_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("params");
        // %1 and %2 stand for the server and user names, known only once the fixture runs. A null
        // password must give no PASSWORD line at all, not an empty one.
        QTest::newRow("without password") << QString()
            << QStringList{QStringLiteral("SERVER NAME=%1"), QStringLiteral("USER NAME=%2"), QStringLiteral("LANGUAGE=2"),
                           QStringLiteral("DEFAULT COMPANY=7")};
        QTest::newRow("with password") << QStringLiteral("segredo")
            << QStringList{QStringLiteral("SERVER NAME=%1"), QStringLiteral("USER NAME=%2"), QStringLiteral("PASSWORD=segredo"),
                           QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=7")};
    }

    void theModuleReadsWhatTheHostWrote()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, params);
        HostConnection connection = ParseConnectionUri(db->serverUri());
        connection.userName = db->userName();
        connection.password = password;
        HostOptions options;
        options.language = 2;
        options.company = QStringLiteral("7");
        // Both writes come before DBSync, which is where the module reads them.
        WriteSessionParameters(db->host(), SessionParameters(connection, options));
        SetCompany(db->host(), options.company);

        QSqlDatabase host = db->host();
        DBSync(nullptr, &host, nullptr);
        for (QString &line : params)
            line.replace(QStringLiteral("%1"), connection.serverName).replace(QStringLiteral("%2"), connection.userName);
        // The lists are compared element by element, so the order of the lines counts too.
        QCOMPARE(DataModule_Library->Database1.Params, params);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 2);
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_kaldo.get_empresa()")).toDouble(), 7.0);
        // No parameter row, the password's included, may remain once DBSync has run.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session")).toInt(), 0);
    }

    void theHostConnectionRunsInTheClientTimeZone()
    {
        HostConnection connection = ParseConnectionUri(db->serverUri());
        connection.userName = db->userName();
        QSqlDatabase own = OpenHostConnection(connection, QStringLiteral("suite_host_test"));
        QCOMPARE(db->scalar(QStringLiteral("select current_setting('TimeZone')"), own).toString(),
                 QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        own.close();
        // The handle must let go of the connection before removeDatabase, or Qt warns that it is
        // still in use.
        own = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("suite_host_test"));
    }
};

QTEST_MAIN(TestSuiteHost)
#include "tst_suitehost.moc"
