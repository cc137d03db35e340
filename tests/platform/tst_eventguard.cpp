// The event guard and the scripted dialog service.
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

// The tests share one application object. A ScriptedDialogs answers dialogs for as long as it
// lives, from plans queued beforehand, and records what was shown; it is created locally in each
// test that needs it.
class TestEventGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test. The handlers capture local variables by reference, so one left in
    // place would write to variables that no longer exist.
    void cleanup() { TApplication::Instance().SetOnException({}); }

    void abortEndsSilently()
    {
        ScriptedDialogs dialogs;
        int handled = 0;
        TApplication::Instance().SetOnException([&](const std::exception &) { ++handled; });
        // Guarded() returns false because the body threw, yet Abort() reaches neither the handler
        // nor a dialog.
        QVERIFY(!Guarded([] { Abort(); }));
        QCOMPARE(handled, 0);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void otherExceptionsReachTheApplicationHandler()
    {
        QString seen;
        // The text is copied inside the handler because what() belongs to the exception, which
        // does not outlive the call.
        TApplication::Instance().SetOnException([&](const std::exception &e) { seen = QString::fromUtf8(e.what()); });
        QVERIFY(!Guarded([] { throw Exception(QStringLiteral("Problemas ao Fechar MDFe!")); }));
        QCOMPARE(seen, QStringLiteral("Problemas ao Fechar MDFe!"));
    }

    void withoutHandlerTheMessageIsShownAsError()
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessage(mrOk);
        // With no handler set, the text goes to an error box. A plain std::runtime_error is
        // treated like the platform's own Exception.
        Guarded([] { throw std::runtime_error("falhou"); });
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtError);
        QCOMPARE(dialogs.last()->text, QStringLiteral("falhou"));
    }

    void guardedSlotsNeverThrowIntoTheEventLoop()
    {
        QPushButton button;
        int handled = 0;
        TApplication::Instance().SetOnException([&](const std::exception &) { ++handled; });
        // Guard() wraps the callable for a later call, where Guarded() runs it at once. The
        // wrapping matters because Qt does not support exceptions leaving a slot.
        QObject::connect(&button, &QPushButton::clicked, Guard([] { throw Exception(QStringLiteral("x")); }));
        // click() emits directly, so the handler has already counted by the next line.
        button.click();
        QCOMPARE(handled, 1);
    }

    void plannedAnswersAndRecordedTexts()
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessage(mrNo).answerInput(QStringLiteral("abc"));
        QCOMPARE(MessageDlg(QStringLiteral("Confirma?"), TMsgDlgType::mtConfirmation, mbYes | mbNo), mrNo);
        QCOMPARE(InputBox(QStringLiteral("t"), QStringLiteral("p"), QString()).value(), QStringLiteral("abc"));
        QCOMPARE(dialogs.texts().first(), QStringLiteral("Confirma?"));
        QCOMPARE(dialogs.pendingPlans(), 0);
    }

    // A box with a check box: the plan gives the button and the state the
    // box is left in; a plan without a state keeps the initial one.
    void checkBoxStateComesBack()
    {
        ScriptedDialogs dialogs;
        // The first plan unticks the box, the second gives no state. Both rounds start ticked, so
        // it ends unticked after mrYes and still ticked after mrNo.
        dialogs.answerMessage(mrYes, false).answerMessage(mrNo);
        for (const TModalResult esperado : {mrYes, mrNo}) {
            MessageRequest r;
            r.text = QStringLiteral("Reimprimir?");
            r.buttons = mbYes | mbNo;
            r.checkBox = MessageCheckBox{QStringLiteral("Rascunho"), 8, 100, 300, true};
            // The final state is written back into the request, while the recorded copy keeps the
            // state at the time of showing.
            QCOMPARE(DialogService::Instance().Message(r), esperado);
            QCOMPARE(r.checkBox->checked, esperado == mrNo);
            QVERIFY(dialogs.last()->checkBox);
            QCOMPARE(dialogs.last()->checkBox->caption, QStringLiteral("Rascunho"));
            QVERIFY(dialogs.last()->checkBox->checked);  // as it was shown
        }
    }

    void windowsMessageBoxFlagsMapToTheService()
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessage(mrYes);
        // MB_DEFBUTTON2 picks the second button of the Yes/No pair, hence No, and the service's
        // mrYes is turned back into IDYES.
        QCOMPARE(Application_MessageBox(QStringLiteral("Sair?"), QStringLiteral("Atenção"),
                                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), int(IDYES));
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtConfirmation);
        QCOMPARE(dialogs.last()->buttons, mbYes | mbNo);
        QCOMPARE(dialogs.last()->defaultButton, int(mbNo));
    }

    void anUnplannedDialogIsAFailure()
    {
        ScriptedDialogs dialogs;
        // Lets the test look at unplanned dialogs itself instead of failing on the first one.
        dialogs.setFailOnUnplanned(false);
        // Without a plan the answer is mrCancel, even though the box offers only OK.
        QCOMPARE(MessageDlg(QStringLiteral("inesperado"), TMsgDlgType::mtWarning, mbOK), mrCancel);
        QCOMPARE(dialogs.unplanned().size(), 1);
        QVERIFY(dialogs.unplanned().first().contains(QLatin1String("inesperado")));
        // A plan of the wrong kind does not help: an input answer cannot serve a message box, so
        // this counts as the second unplanned dialog.
        dialogs.answerInput(QStringLiteral("x"));
        QCOMPARE(MessageDlg(QStringLiteral("tipo errado"), TMsgDlgType::mtWarning, mbOK), mrCancel);
        QCOMPARE(dialogs.unplanned().size(), 2);
    }

    void modalRunsAreDrivenByTheTest()
    {
        ScriptedDialogs dialogs;
        QWidget window;
        window.setObjectName(QStringLiteral("F_Teste"));
        dialogs.answerModal([](QWidget &w) {
            // QVERIFY returns without a value, which a lambda returning int does not allow, so it
            // sits in an inner one. A failed check leaves just that inner lambda.
            [&] { QVERIFY(w.isVisible()); }();
            return int(mrOk);
        });
        QCOMPARE(DialogService::Instance().ExecModal(window), int(mrOk));
        QCOMPARE(dialogs.last()->windowName, QStringLiteral("F_Teste"));
    }
};

QTEST_MAIN(TestEventGuard)
#include "tst_eventguard.moc"
