// Qt's own texts in the session's language: the buttons of a real message
// box after DBSync with LANGUAGE 1, 2 and 3, and the box's title, which is
// the application's and never the host program's file name.
#include "host/U_Library.h"
#include "host/core/U_Datamodule_Library.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "support/DbFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

// Filled by responderNao before its click closes the box. The timer's lambda holds a reference to
// it, so it must outlive the box.
struct CaixaVista
{
    QString titulo;
    QStringList botoes;
};

// Answers the next message box of Qt's own dialog service with "No" and
// tells what it showed.
void responderNao(CaixaVista &vista)
{
    // The call returns at once; the timer fires later, inside the event loop that the modal box
    // runs.
    QTimer::singleShot(10, [&vista] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box up yet, it tries again 10 ms later. Each retry is a new timer, so
        // the calls do not pile up on the stack, and it goes on until a box appears.
        if (!caixa) {
            responderNao(vista);
            return;
        }
        vista.titulo = caixa->windowTitle();
        for (QAbstractButton *b : caixa->buttons())
            vista.botoes << b->text();
        // Clicking No ends the box's loop, so the waiting MessageDlg returns mrNo.
        caixa->button(QMessageBox::No)->click();
    });
}

} // namespace

class TestTextosQt : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init() { db = std::make_unique<DbFixture>(); }
    void cleanup()
    {
        LibExit();
        db.reset();
    }

    void qtsButtonsSpeakTheSessionsLanguage_data()
    {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QStringList>("botoes");
        QTest::newRow("Portuguese") << QStringLiteral("1")
                                    << QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("Cancelar")};
        QTest::newRow("Spanish") << QStringLiteral("2")
                                 << QStringList{QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("Cancelar")};
        QTest::newRow("English") << QStringLiteral("3")
                                 << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")};
        // An empty language writes no session row, and the result must match that of language 1.
        QTest::newRow("no language: Portuguese")
            << QString() << QStringList{QStringLiteral("&Sim"), QStringLiteral("&Não"), QStringLiteral("Cancelar")};
    }
    void qtsButtonsSpeakTheSessionsLanguage()
    {
        QFETCH(QString, idioma);
        QFETCH(QStringList, botoes);
        // The row has to be there before DBSync, which takes the language from it.
        if (!idioma.isEmpty())
            db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '%1', 1)")
                         .arg(idioma));
        QSqlDatabase host = db->host();
        DBSync(nullptr, &host, nullptr);
        QVERIFY(DataModule_Library->siLangDispatcher_Main.HasQtTranslator());

        CaixaVista vista;
        // Armed before MessageDlg, which blocks until the box is answered.
        responderNao(vista);
        QCOMPARE(MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), TMsgDlgType::mtConfirmation,
                            mbYes | mbNo | mbCancel),
                 mrNo);
        // The order of a box's buttons depends on the platform's style, so both lists are sorted
        // and only the texts count.
        QStringList vistos = vista.botoes;
        std::sort(vistos.begin(), vistos.end());
        std::sort(botoes.begin(), botoes.end());
        QCOMPARE(vistos, botoes);
        // The application's title, not the program's file name.
        QCOMPARE(vista.titulo, TApplication::Instance().Title());
        // The comparison above would also pass if the title had itself fallen back to the file
        // name; this rules that out.
        QVERIFY(vista.titulo != QCoreApplication::applicationName());
    }

    void leavingTheModuleTakesQtsTranslationsAway()
    {
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '1', 1)"));
        QSqlDatabase host = db->host();
        DBSync(nullptr, &host, nullptr);
        // Qt looks up its standard button texts in this context. When no translator knows a text,
        // translate returns the source, so "&Yes" after LibExit shows that the translator is gone.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
        // cleanup calls LibExit again, so a second call must do no harm.
        LibExit();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }
};

QTEST_MAIN(TestTextosQt)
#include "tst_textosqt.moc"
