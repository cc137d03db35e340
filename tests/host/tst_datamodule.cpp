// The shared data module: the host's parameters, the real connect's role,
// language and company set-up, the grid translation file and the language
// dispatcher.
#include "host/core/U_Datamodule_Library.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Exercises the shared data module on a fixture database, both made anew for each test. A test
// either lends the fixture's open connection to Database1 with AdoptHandle, or goes through
// connectWithCompany, which fills Params and opens the database for real. After a real connect the
// session is read back through scalarOnDataBase, while db->scalar asks the fixture's side. The
// grid translation tests use a temporary folder and no connection.
class TestDataModule : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db so that it is destroyed first: it may still hold the connection that db
    // lent it.
    std::unique_ptr<TDataModule_Library> dm;

    // A null company leaves the parameter out, while an empty one adds "DEFAULT COMPANY=" with
    // nothing after it; the data rows test both. Params are complete before Open, which reads
    // them.
    void connectWithCompany(const QString &company)
    {
        dm->Database1.Params = QStringList{QStringLiteral("SERVER NAME=") + db->serverUri(),
                                           QStringLiteral("USER NAME=") + db->userName()};
        if (!company.isNull())
            dm->Database1.Params << QStringLiteral("DEFAULT COMPANY=") + company;
        dm->Database1.Open();
    }

    // Runs on the database by its name, "Data_Base", so it sees the role and settings that Open
    // gave that session. It takes the first column of the first row, so it needs a connected
    // Database1 and a query that returns a row.
    QVariant scalarOnDataBase(const QString &sql)
    {
        TQuery q(QStringLiteral("Data_Base"));
        q.SQL.Add(sql);
        q.Open();
        return q.Fields(0).Value();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        dm = std::make_unique<TDataModule_Library>();
    }
    void cleanup()
    {
        // The module goes before the fixture whose connection it may have adopted.
        dm.reset();
        db.reset();
    }

    void sessionParametersAreReadInOrderAndDeleted()
    {
        // The rows go in out of order, and n_value gives the order expected back: PASSWORD (1),
        // USER NAME (2), LANGUAGE (3), DEFAULT COMPANY (4). The marker is dropped wherever it
        // stands, so '*BDE*LANG*BDE*UAGE' reads as LANGUAGE, and a null value leaves nothing after
        // the equals sign. The last row has no marker: it must be neither returned nor deleted.
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values "
                                "('*BDE*USER NAME', 'KALDO', 2), ('*BDE*PASSWORD', 'segredo', 1), "
                                "('*BDE*LANG*BDE*UAGE', '2', 3), ('*BDE*DEFAULT COMPANY', null, 4), "
                                "('LANGUAGE', '3', 0)"));
        dm->Database1.AdoptHandle(db->host());
        QCOMPARE(LeParametrosSessao(),
                 QStringLiteral("PASSWORD=segredo\nUSER NAME=KALDO\nLANGUAGE=2\nDEFAULT COMPANY=\n"));
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(name, ',') from kaldo.kaldo_session")).toString(),
                 QStringLiteral("LANGUAGE"));
        // The first read consumed the marked rows, so a second one finds nothing.
        QCOMPARE(LeParametrosSessao(), QString());
    }

    void sessionParametersOfAnotherConnectionAreNotSeen()
    {
        // The row is written by a second connection. The first must not see it, and the count of 1
        // taken on the second shows that it was neither lost nor deleted by the read.
        QSqlDatabase other = db->newConnection();
        QSqlQuery(other).exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values ('*BDE*USER NAME', 'OUTRO', 1)"));
        dm->Database1.AdoptHandle(db->host());
        QCOMPARE(LeParametrosSessao(), QString());
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.kaldo_session"), other).toInt(), 1);
    }

    void realConnectEnablesTheRoleAndSetsTheCompany_data()
    {
        QTest::addColumn<QString>("company");  // null: no parameter
        QTest::addColumn<double>("expected");
        QTest::newRow("company 7") << QStringLiteral("7") << 7.0;
        // Whatever does not give a company number falls back to company 1: empty, text or no
        // parameter at all.
        QTest::newRow("empty") << QStringLiteral("") << 1.0;
        QTest::newRow("not a number") << QStringLiteral("sete") << 1.0;
        QTest::newRow("missing") << QString() << 1.0;
    }

    void realConnectEnablesTheRoleAndSetsTheCompany()
    {
        QFETCH(QString, company);
        QFETCH(double, expected);
        connectWithCompany(company);
        QVERIFY(dm->Database1.Connected());
        QCOMPARE(scalarOnDataBase(QStringLiteral("select kaldo_pkg_kaldo.get_empresa() from dual")).toDouble(), expected);
        // current_user follows the role in force, so it tells whether the role was really switched
        // on after the login.
        QCOMPARE(scalarOnDataBase(QStringLiteral("select current_user from dual")).toString(), QStringLiteral("kaldo_user"));
        QCOMPARE(scalarOnDataBase(QStringLiteral("select current_setting('DateStyle') from dual")).toString(),
                 QStringLiteral("ISO, DMY"));
        dm->Database1.Close();
    }

    void wrongRolePasswordRaisesLeavesNoConnectionAndIsNeverShown()
    {
        // A distinctive text, so that finding it in a message or log can only mean the password
        // leaked there.
        const QByteArray wrong = "errada-7f3a9c-nao-mostrar";
        ScopedSetting password(QStringLiteral("SenhaRoleBanco"), wrong);
        // Taken before the attempt: the failed connect must also unregister any connection name it
        // added, not just close it.
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        // Both captures start before the connect, so that they cover everything it writes.
        MessageLog messages;
        ServerLog serverLog;
        QString shown;
        QString sqlState;
        try {
            connectWithCompany(QStringLiteral("7"));
            QFAIL("the connect should have failed");
        } catch (const EDatabaseError &e) {
            // The three texts an exception can be shown by are joined, so one search covers them
            // all.
            shown = e.Message() + QLatin1Char('\n') + e.FullText() + QLatin1Char('\n') + QString::fromUtf8(e.what());
            sqlState = e.SqlState();
        }
        // 28P01 is PostgreSQL's code for an invalid password.
        QCOMPARE(sqlState, QStringLiteral("28P01"));
        QVERIFY(shown.contains(QStringLiteral("Senha da role KALDO_USER inválida")));
        QVERIFY(!dm->Database1.Connected());
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
        QVERIFY(!shown.contains(QString::fromLatin1(wrong)));
        QVERIFY(!messages.text().contains(QString::fromLatin1(wrong)));
        const QString logged = serverLog.written();
        // An empty log is accepted. One with text must mention this failure, which shows that the
        // search for the password below looks at the right entries.
        QVERIFY(logged.isEmpty() || logged.contains(QStringLiteral("28P01")) || logged.contains(QStringLiteral("KALDO_USER")));
        QVERIFY(!logged.contains(QString::fromLatin1(wrong)));
    }

    void missingRolePasswordSettingRaises()
    {
        ScopedSetting password(QStringLiteral("SenhaRoleBanco"), QByteArray{});
        QVERIFY_THROWS_EXCEPTION(Exception, connectWithCompany(QStringLiteral("1")));
        QVERIFY(!dm->Database1.Connected());
    }

    void setEmpresaSetsTheSessionCompany()
    {
        dm->Database1.AdoptHandle(db->host());
        // 12 differs from the fallback company 1, so a call without effect would show. It is read
        // back on the adopted connection, since the company belongs to the session.
        dm->SetEmpresa(12);
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_kaldo.get_empresa()")).toDouble(), 12.0);
        // An adopted handle is no connect: the role stays the host's.
        QVERIFY(db->scalar(QStringLiteral("select current_user")).toString() != QLatin1String("kaldo_user"));
    }

    void gridTranslationFileIsLoadedWhenPresent()
    {
        QTemporaryDir folder;
        QFile file(QDir(folder.path()).filePath(QStringLiteral("traducaodevexpress.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The line starting with a semicolon is a comment, and a key before the first section
        // belongs to no language, so it must not be found later. Each section name becomes a
        // language, in the order of the file.
        file.write("; textos da grade\n"
                   "ignorada=antes de qualquer idioma\n"
                   "[Português (Brasil)]\n"
                   "GridGroupByBox=Arraste um cabeçalho de coluna aqui para agrupar\n"
                   "GridNoDataInfo=<Sem dados>\n"
                   "\n"
                   "[Español]\n"
                   "GridNoDataInfo=<Sin datos>\n");
        // Closing flushes the buffered text to disk before the loader opens the file by its
        // folder.
        file.close();
        dm->CarregaTraducaoGrade(folder.path());
        QVERIFY(dm->cxLocalizer.Active());
        // Languages count from 1, so 1 is "Português (Brasil)" and 2 is "Español".
        QCOMPARE(dm->cxLocalizer.LanguageIndex(), 1);
        QCOMPARE(dm->cxLocalizer.Languages(), (QStringList{QStringLiteral("Português (Brasil)"), QStringLiteral("Español")}));
        QCOMPARE(dm->cxLocalizer.Translate(QStringLiteral("GridNoDataInfo"), QStringLiteral("<No data to display>")),
                 QStringLiteral("<Sem dados>"));
        QCOMPARE(dm->cxLocalizer.Translate(QStringLiteral("ignorada"), QStringLiteral("x")), QStringLiteral("x"));
        // Español has no GridGroupByBox, so the caller's default comes back and not the text of
        // the first language.
        dm->cxLocalizer.SetLanguageIndex(2);
        QCOMPARE(dm->cxLocalizer.Translate(QStringLiteral("GridGroupByBox"), QStringLiteral("Drag here")), QStringLiteral("Drag here"));
    }

    void missingGridTranslationFileChangesNothing()
    {
        QTemporaryDir folder;
        // The folder is empty: a missing file raises nothing, and Translate gives back the default
        // it was handed.
        dm->CarregaTraducaoGrade(folder.path());
        QVERIFY(!dm->cxLocalizer.Active());
        QVERIFY(dm->cxLocalizer.Languages().isEmpty());
        QCOMPARE(dm->cxLocalizer.Translate(QStringLiteral("GridNoDataInfo"), QStringLiteral("<No data>")), QStringLiteral("<No data>"));
    }

    void freeingTheDataModuleRemovesItsTranslatorAndKeepsTheHostConnection()
    {
        dm->Database1.AdoptHandle(db->host());
        dm->siLangDispatcher_Main.SetActiveLanguage(TsiLangDispatcher::English);
        QVERIFY(dm->siLangDispatcher_Main.HasTranslator());
        QCOMPARE(dm->siLangDispatcher_Main.ActiveLanguageName(), QStringLiteral("English"));
        // A known text serves as the probe: "E&xit" while the translator is installed, the source
        // text once it is gone.
        QCOMPARE(QCoreApplication::translate("TF_MDFe", "&Sair"), QStringLiteral("E&xit"));
        // Destroying the module must take its translator off the application, which outlives it,
        // but must not close the connection it only borrowed from the host.
        dm.reset();
        QCOMPARE(QCoreApplication::translate("TF_MDFe", "&Sair"), QStringLiteral("&Sair"));
        QVERIFY(db->host().isOpen());
    }
};

// Gives the tests an application object, on which translators are installed and looked up.
QTEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
