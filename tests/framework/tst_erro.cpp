// The error window: translation through the database's error package, the
// copy of both texts, closing by keyboard and button, and the road from the
// event guard.
#include "framework/U_Erro.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// What the user saw while the window was open.
struct Seen
{
    QString title;
    QString text;
    // Starts false like the checks need it: if the planned closure never ran, QVERIFY on this
    // field would fail.
    bool frameless = false;
    QString clipboard;
    // Starts true so that a window whose plan never ran is not mistaken for one that closed.
    bool visibleAfterClose = true;
};

// Builds the clipboard text the tests expect: a header and the shown text, one empty line, then a
// header and the technical text. An empty shown text keeps its header, so "" and "Falha qualquer"
// still give both sections.
QString sectionsOf(const QString &shown, const QString &technical)
{
    return QStringLiteral("****** Mensagem Exibida ******\n") + shown
           + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + technical;
}

} // namespace

// Each test runs against its own DbFixture and TF_Erro. The pattern is to queue answers in a
// ScriptedDialogs, call Translate, which plays the queued answer while the window is open, and
// then compare what Seen recorded with what the window still holds after closing.
class TestErro : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<TF_Erro> window;

    // Plans one showing of the window: read it, copy, close with Enter.
    void planCopyAndEnter(ScriptedDialogs &dialogs, Seen &seen)
    {
        // The closure runs later, inside Translate, and writes through a reference, so the
        // caller's Seen must still be alive by then.
        dialogs.answerModal([&seen](QWidget &w) {
            auto &erro = static_cast<TF_Erro &>(w);
            seen.title = w.windowTitle();
            seen.frameless = w.windowFlags().testFlag(Qt::FramelessWindowHint);
            seen.text = w.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
            // Copying comes before the Enter key, so the clipboard is read while the window is
            // still open.
            w.findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
            seen.clipboard = QGuiApplication::clipboard()->text();
            // Qt matches a window's shortcuts only while that window is active. Return is sent to
            // the memo, and closing depends on the shortcut that Fechar1 carries for that key.
            QApplication::setActiveWindow(&w);
            QTest::keyClick(erro.Memo1, Qt::Key_Return);
            seen.visibleAfterClose = w.isVisible();
            return ModalResultOf(w);
        });
    }

    // Provokes a real server error by inserting the key 1 twice, the second time through a bound
    // parameter. The constraint is named explicitly so that a test can look for that name in the
    // technical text.
    EDatabaseError uniqueViolation()
    {
        db->exec(QStringLiteral("create table kaldo.teste_unico (codigo integer constraint teste_unico_pk primary key)"));
        db->exec(QStringLiteral("insert into kaldo.teste_unico values (1)"));
        TQuery q;
        q.SQL.Add(QStringLiteral("insert into kaldo.teste_unico values (:codigo)"));
        q.ParamByName(QStringLiteral("codigo")).SetAsInteger(1);
        try {
            q.ExecSQL();
        } catch (const EDatabaseError &e) {
            // Returned by value, because the caught object ends with the handler.
            return e;
        }
        // Reached only if the insert raised nothing. The caller checks the SQLSTATE before it
        // opens any window.
        return EDatabaseError(QStringLiteral("no error"));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        // Called for its effect; the reference it returns is not needed here.
        db->dataBase();
        window = std::make_unique<TF_Erro>();
    }
    void cleanup()
    {
        // Reverse of the order in init(), so the window never outlives the database.
        window.reset();
        db.reset();
    }

    void constraintViolationShowsThePackagesText()
    {
        const EDatabaseError error = uniqueViolation();
        // 23505 is PostgreSQL's SQLSTATE for a unique violation.
        QCOMPARE(error.SqlState(), QStringLiteral("23505"));
        ScriptedDialogs dialogs;
        Seen seen;
        planCopyAndEnter(dialogs, seen);
        window->Translate(error);

        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->windowName, QStringLiteral("F_Erro"));
        QCOMPARE(seen.title, QStringLiteral("Mensagem"));
        QVERIFY(seen.frameless);
        QCOMPARE(seen.text, QStringLiteral("Registro já cadastrado! Por favor, verifique!"));
        // The constraint name belongs to the technical text, while the memo shows the package's
        // sentence without it.
        QVERIFY2(window->MensagemTecnica().contains(QStringLiteral("teste_unico_pk")), qPrintable(window->MensagemTecnica()));
        QCOMPARE(seen.clipboard, sectionsOf(seen.text, window->MensagemTecnica()));
        QVERIFY(!seen.visibleAfterClose);
        QCOMPARE(ModalResultOf(*window), int(mrOk));
    }

    void emptyAnswerStillCopiesBothSections()
    {
        // The replacement answers every message with an empty string. That counts as an answer:
        // the memo stays empty instead of falling back to the raw message, unlike when the package
        // cannot be asked.
        db->exec(QStringLiteral("create or replace function kaldo_pkg_erro.mensagem_erro(p_mensagem text) returns text "
                                "language sql as $$ select ''::text $$"));
        ScriptedDialogs dialogs;
        Seen seen;
        planCopyAndEnter(dialogs, seen);
        window->Translate(Exception(QStringLiteral("Falha qualquer")));
        QCOMPARE(seen.text, QString());
        QCOMPARE(seen.clipboard, sectionsOf(QString(), QStringLiteral("Falha qualquer")));
        QVERIFY(!seen.visibleAfterClose);
    }

    void untranslatableMessageIsShownAsRaised_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("package missing") << "package missing";
        QTest::newRow("failed transaction") << "failed transaction";
        QTest::newRow("no connection") << "no connection";
    }

    void untranslatableMessageIsShownAsRaised()
    {
        QFETCH(QString, situation);
        TDatabase &d = db->dataBase();
        if (situation == QLatin1String("package missing")) {
            db->exec(QStringLiteral("drop function kaldo_pkg_erro.mensagem_erro(text)"));
        } else if (situation == QLatin1String("failed transaction")) {
            // The savepoint must precede the failing division: once a statement fails, PostgreSQL
            // refuses further queries until a rollback, and this is the point to return to.
            d.StartTransaction();
            d.ExecDirect(QStringLiteral("savepoint antes"));
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, d.ExecDirect(QStringLiteral("select 1/0")));
            QVERIFY(d.InFailedTransaction());
        } else {
            d.Close();
        }
        // Looks like a message the package could translate and arrives as a plain
        // std::runtime_error, so an unchanged text shows that no translation took place.
        const QString raw = QStringLiteral("duplicate key value violates unique constraint \"x\"");
        ScriptedDialogs dialogs;
        Seen seen;
        planCopyAndEnter(dialogs, seen);
        window->Translate(std::runtime_error(raw.toStdString()));
        QCOMPARE(seen.text, raw);
        if (situation == QLatin1String("failed transaction")) {
            // Nothing was sent: the transaction can still be rescued by its owner.
            d.ExecDirect(QStringLiteral("rollback to savepoint antes"));
            QVERIFY(!d.InFailedTransaction());
            d.Rollback();
        }
    }

    // The dropped function makes the lookup fail inside the caller's transaction. PostgreSQL would
    // normally leave that transaction aborted, so the checks require it to be open, not failed and
    // still able to commit.
    void translationInsideAnOpenTransactionLeavesItUsable()
    {
        TDatabase &d = db->dataBase();
        db->exec(QStringLiteral("drop function kaldo_pkg_erro.mensagem_erro(text)"));
        d.StartTransaction();
        ScriptedDialogs dialogs;
        Seen seen;
        planCopyAndEnter(dialogs, seen);
        window->Translate(Exception(QStringLiteral("Saldo insuficiente")));
        QCOMPARE(seen.text, QStringLiteral("Saldo insuficiente"));
        QVERIFY(d.InTransaction());
        QVERIFY(!d.InFailedTransaction());
        d.Commit();
    }

    void okButtonClosesAndTheLastMessageIsKept()
    {
        ScriptedDialogs dialogs;
        // Answers are used in order, one for each Translate: this one leaves the window untouched,
        // the next clicks the button.
        dialogs.answerModal([](QWidget &w) { return ModalResultOf(w); });
        dialogs.answerModal([](QWidget &w) {
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
            // A window still visible after the click reports mrNone instead of a closing result.
            return w.isVisible() ? int(mrNone) : ModalResultOf(w);
        });
        window->Translate(Exception(QStringLiteral("Primeira")));
        window->Translate(Exception(QStringLiteral("Segunda mensagem")));
        QCOMPARE(ModalResultOf(*window), int(mrOk));
        QCOMPARE(window->MensagemTecnica(), QStringLiteral("Segunda mensagem"));
        // The same window serves both calls, so the second message must replace the first and not
        // be added to it.
        QCOMPARE(window->Memo1->toPlainText(), QStringLiteral("Segunda mensagem"));
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("SpeedButton1"))->text(), QStringLiteral("&OK"));
        QCOMPARE(window->Fechar1->text(), QStringLiteral("Fechar"));
        QVERIFY(window->Fechar1->shortcuts().contains(QKeySequence(Qt::Key_Return)));
        QCOMPARE(window->Copiarinformaestcnicas1->text(), QStringLiteral("Copiar informações técnicas"));
    }

    void exceptionOfAHandlerReachesTheWindow()
    {
        // Borrowed pointer; the unique_ptr keeps ownership.
        F_Erro = window.get();
        TApplication::Instance().SetOnException([](const std::exception &e) { F_Erro->Translate(e); });
        ScriptedDialogs dialogs;
        Seen seen;
        planCopyAndEnter(dialogs, seen);
        const bool ok = Guarded([] { throw Exception(QStringLiteral("deadlock detected")); });
        // The handler and F_Erro are application-wide and are reset before any check. A failing
        // QVERIFY returns at once and would otherwise leave both pointing at a window that
        // cleanup() destroys.
        TApplication::Instance().SetOnException(nullptr);
        F_Erro = nullptr;
        QVERIFY(!ok);
        QCOMPARE(seen.text, QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente!"));
    }
};

QTEST_MAIN(TestErro)
#include "tst_erro.moc"
