// The entry points as the host calls them: DBSync adopting the host's
// connection and its parameters, Ex_F_MDFe with its clock check, LibExit.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Erro.h"
#include "host/U_Library.h"
#include "host/core/ConfereRelogio.h"
#include "host/core/U_Datamodule_Library.h"
#include "mdfe/U_MDFe.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/GlobaisModulo.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The SQL text in setClocks spells out this same instant, so the two must change together or the
// clock offsets no longer hold.
const QDateTime serverTime(QDate(2026, 1, 10), QTime(12, 0, 0));
// Serves both as the expected box text and as the key passed to translate in context U_Library, so
// a changed letter breaks the lookup as well as the comparison.
const char *const clockWarning = "Data/hora do servidor é muito diferente do computador local.";

// Counts by object name because F_MDFe is a single pointer and cannot show that two lists are
// alive. Hidden windows count too.
int liveManifestLists()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += w->objectName() == QLatin1String("F_MDFe") ? 1 : 0;
    return count;
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // A copied QSqlDatabase refers to the same connection, so handing over the address of a local
    // still gives the module the fixture's own connection.
    void syncWithHost()
    {
        QSqlDatabase host = db->host();
        DBSync(nullptr, &host, nullptr);
    }

    // The order goes into n_value, which lets a test insert rows in one sequence and expect them
    // in another. Texts are pasted between quotes as they are, so they must hold no apostrophe.
    void insertParameter(const QString &name, const QString &value, int order)
    {
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values ('%1', '%2', %3)")
                     .arg(name, value).arg(order));
    }

    // The server's clock stands still at serverTime; the local one is
    // offsetMs behind it.
    void setClocks(qint64 offsetMs)
    {
        // The replaced function returns timestamp(0), which keeps no fraction of a second. Offsets
        // of a single millisecond therefore have to go on the local clock.
        db->exec(QStringLiteral("create or replace function kaldo.sysdate() returns timestamp(0) language sql volatile "
                                "as $$ select timestamp '2026-01-10 12:00:00' $$"));
        // A positive offset puts the server ahead: three hours and one millisecond gives a local
        // time of 08:59:59.999 against the server's 12:00:00.
        const QDateTime local = serverTime.addMSecs(-offsetMs);
        // Captured by value, because the function is called long after this method has returned.
        DefineRelogioLocal([local] { return local; });
    }

private Q_SLOTS:
    void init() { db = std::make_unique<DbFixture>(); }
    void cleanup()
    {
        // Runs before the fixture goes, since the module is still working on the fixture's
        // connection. Tests that already called LibExit reach it a second time, which must do
        // nothing.
        LibExit();
        // An empty function drops the scripted clock, so the next test does not inherit it.
        DefineRelogioLocal({});
        db.reset();
    }

    void startCodeCreatesTheGlobalsAndLibExitFreesThem()
    {
        syncWithHost();
        QVERIFY(F_PesquisaGlobal5 && F_PesquisaGlobal2 && F_PesquisaGlobal && F_Erro && DataModule_Library);
        QCOMPARE(FormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
        QVERIFY(DataModule_Library->Database1.IsAdopted());
        LibExit();
        QVERIFY(!F_PesquisaGlobal5 && !F_PesquisaGlobal2 && !F_PesquisaGlobal && !F_Erro && !DataModule_Library);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        // The connection belongs to the host: LibExit lets go of it but must not close it.
        QVERIFY(db->host().isOpen());
    }

    void unitGlobalsLiveFromLoadToLibExitAndComeBackOnTheNextStart()
    {
        // A unit's global registered at load is built at once, freed by
        // LibExit and built again by the next start.
        static QStringList steps;
        // The list is static because the registration outlasts this function: LibExit in cleanup
        // still runs the second lambda after the test has returned.
        steps.clear();
        GlobaisModulo::Registra([] { steps << QStringLiteral("built"); }, [] { steps << QStringLiteral("freed"); });
        QCOMPARE(steps, QStringList{"built"});
        syncWithHost();
        // The global was already built on registration, so this start must not build it twice.
        QCOMPARE(steps, QStringList{"built"});
        LibExit();
        QCOMPARE(steps, (QStringList{"built", "freed"}));
        LibExit();
        QCOMPARE(steps, (QStringList{"built", "freed"}));
        syncWithHost();
        QCOMPARE(steps, (QStringList{"built", "freed", "built"}));
    }

    // Rows are picked by a name that begins with the prefix, ordered by n_value and turned into
    // NAME=value entries.
    void dbSyncTakesTheHostParametersInOrderAndDeletesThem()
    {
        // Inserted ahead of the row numbered 1, so reading in insertion order would fail the
        // comparison below.
        insertParameter(QStringLiteral("*BDE*USER NAME"), QStringLiteral("KALDO"), 2);
        insertParameter(QStringLiteral("*BDE*PASSWORD"), QStringLiteral("segredo"), 1);
        // The prefix stands here twice and both go: the entry expected is plain SERVER NAME.
        insertParameter(QStringLiteral("*BDE**BDE*SERVER NAME"), QStringLiteral("postgresql:///kaldo"), 3);
        insertParameter(QStringLiteral("OUTRO"), QStringLiteral("fica"), 0);
        // The prefix in the middle of a name does not make it a host parameter, so this row must
        // survive.
        insertParameter(QStringLiteral("X*BDE*Y"), QStringLiteral("fica"), 4);
        syncWithHost();
        QCOMPARE(DataModule_Library->Database1.Params,
                 (QStringList{QStringLiteral("PASSWORD=segredo"), QStringLiteral("USER NAME=KALDO"),
                              QStringLiteral("SERVER NAME=postgresql:///kaldo")}));
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(name, ',' order by name) from kaldo.kaldo_session")).toString(),
                 QStringLiteral("OUTRO,X*BDE*Y"));

        // A second call reads again: the rows are gone, so nothing is left.
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(3);
        syncWithHost();
        QVERIFY(DataModule_Library->Database1.Params.isEmpty());
        // With no language row left, the sync goes back to 1 instead of keeping the 3 set just
        // before.
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
        QVERIFY(DataModule_Library->Database1.IsAdopted());
    }

    void languageParameterSelectsTheActiveLanguage_data()
    {
        QTest::addColumn<QString>("value");  // a null value writes no row
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("warning");
        const QString pt = QString::fromUtf8(clockWarning);
        const QString es = QStringLiteral("La fecha/hora del servidor es muy diferente de la del ordenador local.");
        const QString en = QStringLiteral("The server's date/time is very different from the local computer's.");
        QTest::newRow("absent") << QString() << 1 << pt;
        // An empty string is not a null one, so this case does write a row, unlike the one above.
        QTest::newRow("empty") << QStringLiteral("") << 1 << pt;
        QTest::newRow("not a number") << QStringLiteral("abc") << 1 << pt;
        QTest::newRow("Portuguese") << QStringLiteral("1") << 1 << pt;
        QTest::newRow("Spanish") << QStringLiteral("2") << 2 << es;
        QTest::newRow("English") << QStringLiteral("3") << 3 << en;
        QTest::newRow("no such language") << QStringLiteral("4") << 1 << pt;
    }

    // Checks the dispatcher's number and also a real translation, which shows that the
    // application's texts follow the parameter.
    void languageParameterSelectsTheActiveLanguage()
    {
        QFETCH(QString, value);
        QFETCH(int, language);
        QFETCH(QString, warning);
        if (!value.isNull())
            insertParameter(QStringLiteral("*BDE*LANGUAGE"), value, 1);
        syncWithHost();
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), language);
        QCOMPARE(QCoreApplication::translate("U_Library", clockWarning), warning);
        LibExit();
        // translate gives back its source text once no translator answers, so this shows that
        // LibExit took the module's translator away.
        QCOMPARE(QCoreApplication::translate("U_Library", clockWarning), QString::fromUtf8(clockWarning));
    }

    void dbSyncWithoutAnOpenHandleRaises()
    {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DBSync(nullptr, nullptr, nullptr));
        // A default-constructed QSqlDatabase names no connection and is not open, which covers a
        // pointer that is valid but useless.
        QSqlDatabase closed;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DBSync(nullptr, &closed, nullptr));
    }

    void afterDbSyncTheErrorWindowShowsWhatReachesTheEventLoop()
    {
        syncWithHost();
        ScriptedDialogs dialogs;
        QString shownBy;
        // The answer is queued before the throw, because the error window is modal and Guarded
        // would not return until it closes.
        dialogs.answerModal([&](QWidget &window) {
            shownBy = window.objectName();
            return int(mrOk);
        });
        // Guarded returns false when the call inside it threw; the exception ends there, after the
        // window has shown it.
        QVERIFY(!Guarded([] { throw Exception(QStringLiteral("Problemas ao gravar o MDFe")); }));
        QCOMPARE(shownBy, QStringLiteral("F_Erro"));
        QCOMPARE(F_Erro->MensagemTecnica(), QStringLiteral("Problemas ao gravar o MDFe"));
    }

    void modalListOpensOnlyWhenTheClocksAgree_data()
    {
        QTest::addColumn<qint64>("serverAheadMs");
        QTest::addColumn<bool>("opens");
        // Written out as 10,800,000 ms and not taken from DiferencaMaximaRelogiosMs, so a change
        // to that constant makes these rows fail.
        const qint64 limit = 3LL * 60 * 60 * 1000;
        QTest::newRow("same time") << qint64(0) << true;
        QTest::newRow("server three hours ahead") << limit << true;
        QTest::newRow("server three hours behind") << -limit << true;
        QTest::newRow("one millisecond more ahead") << limit + 1 << false;
        QTest::newRow("one millisecond more behind") << -limit - 1 << false;
        QTest::newRow("a few seconds more ahead") << limit + 5000 << false;
        // Eight times three hours is the full day.
        QTest::newRow("a day behind") << -limit * 8 << false;
    }

    void modalListOpensOnlyWhenTheClocksAgree()
    {
        QFETCH(qint64, serverAheadMs);
        QFETCH(bool, opens);
        syncWithHost();
        setClocks(serverAheadMs);
        ScriptedDialogs dialogs;
        bool ran = false;
        if (opens) {
            dialogs.answerModal([&](QWidget &window) {
                ran = true;
                // QCOMPARE and QVERIFY leave the enclosing function with a bare return, which a
                // lambda returning int cannot do. The inner void lambda takes that return, and the
                // window still gets its answer after a failed check.
                [&] {
                    QCOMPARE(window.objectName(), QStringLiteral("F_MDFe"));
                    QCOMPARE(static_cast<QWidget *>(F_MDFe), &window);
                    QVERIFY(window.isVisible());
                }();
                return int(mrOk);
            });
        } else {
            // When the clocks disagree a message box comes up instead of the list, so a different
            // kind of answer is queued.
            dialogs.answerMessage(mrOk);
        }
        Ex_F_MDFe(nullptr, true);
        QCOMPARE(ran, opens);
        if (!opens) {
            QCOMPARE(dialogs.shown().size(), 1);
            QCOMPARE(dialogs.last()->type, TMsgDlgType::mtWarning);
            QCOMPARE(dialogs.last()->buttons, TMsgDlgButtons(mbOK));
            QCOMPARE(dialogs.last()->text, QString::fromUtf8(clockWarning));
        }
        // Holds on both paths: the list is freed once its modal run ends, and after the warning
        // there is none.
        QVERIFY(!F_MDFe);
        QCOMPARE(liveManifestLists(), 0);
    }

    void closingTheModalListWithSairFreesIt()
    {
        syncWithHost();
        setClocks(0);
        ScriptedDialogs dialogs;
        dialogs.answerModal([](QWidget &window) {
            auto *sair = window.findChild<QToolButton *>(QStringLiteral("B_Sair"));
            if (sair)
                QTest::mouseClick(sair, Qt::LeftButton);
            return int(mrCancel);
        });
        Ex_F_MDFe(nullptr, true);
        QVERIFY(!F_MDFe);
        QCOMPARE(liveManifestLists(), 0);
        // Runs deletions that closing the window may have left queued. The count was already zero
        // before this, so a second deletion of the same list would come to light here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(liveManifestLists(), 0);
    }

    void nonModalListOpensWhateverTheClocksSay()
    {
        syncWithHost();
        // A day apart is far beyond the limit that stops the modal list.
        setClocks(-24LL * 60 * 60 * 1000);
        ScriptedDialogs dialogs;
        Ex_F_MDFe(nullptr, false);
        QVERIFY(F_MDFe);
        QVERIFY(F_MDFe->isVisible());
        QVERIFY(dialogs.shown().isEmpty());
        // A second one beside it; LibExit frees both.
        Ex_F_MDFe(nullptr, false);
        QCOMPARE(liveManifestLists(), 2);
        LibExit();
        QVERIFY(!F_MDFe);
        QCOMPARE(liveManifestLists(), 0);
    }

    void aFailingServerClockPropagatesInBothModes_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal") << true;
        QTest::newRow("non-modal") << false;
    }

    // The non-modal call ignores how far apart the clocks are, yet it still reads the server's
    // clock, so a failure there has to come through in both modes.
    void aFailingServerClockPropagatesInBothModes()
    {
        QFETCH(bool, modal);
        syncWithHost();
        db->exec(QStringLiteral("create or replace function kaldo.sysdate() returns timestamp(0) language plpgsql volatile "
                                "as $$ begin raise exception 'relógio indisponível'; end $$"));
        ScriptedDialogs dialogs;
        QString message;
        try {
            Ex_F_MDFe(nullptr, modal);
        } catch (const EDatabaseError &e) {
            message = e.Message();
        }
        // The text must be the bare one raised in the function, with nothing added by the driver.
        // An empty message would mean that nothing was thrown.
        QCOMPARE(message, QStringLiteral("relógio indisponível"));
        QVERIFY(!F_MDFe);
        QCOMPARE(liveManifestLists(), 0);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void clockComparisonInWholeMilliseconds_data()
    {
        QTest::addColumn<qint64>("serverAheadMs");
        QTest::addColumn<bool>("agree");
        QTest::newRow("exactly three hours") << DiferencaMaximaRelogiosMs << true;
        QTest::newRow("exactly three hours behind") << -DiferencaMaximaRelogiosMs << true;
        QTest::newRow("one millisecond over") << DiferencaMaximaRelogiosMs + 1 << false;
        QTest::newRow("one millisecond over behind") << -DiferencaMaximaRelogiosMs - 1 << false;
    }

    // Tests the comparison alone, without the module's start or a window. From 08:30:00.250, a
    // server at 11:30:00.250 agrees and one at 11:30:00.251 does not.
    void clockComparisonInWholeMilliseconds()
    {
        QFETCH(qint64, serverAheadMs);
        QFETCH(bool, agree);
        const QDateTime local(QDate(2026, 7, 1), QTime(8, 30, 0, 250));
        QCOMPARE(RelogiosConferem(local.addMSecs(serverAheadMs), local), agree);
    }
};

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
