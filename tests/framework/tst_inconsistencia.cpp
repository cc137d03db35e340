// The "CTB_ONLINE" road of the error window: the session's accounting
// inconsistencies recorded, listed, printed and cleared, another session's
// rows untouched.
#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TQuery.h"
#include "platform/cxGridDBTableView.h"
#include "support/DbFixture.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// QString::arg replaces every occurrence of %1, so arg(2) yields key 'NF-2', document '2' and a
// text ending in "item 2". The company is always 1, the one that init() makes current.
const QString kPendente = QStringLiteral(
    "insert into kaldo_fis.inconsistencia_contabil_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) "
    "values (1, timestamp '2026-03-05 08:00:00', 'NF-%1', 'NFE', '%1', 'Conta contábil não encontrada para o item %1')");
}

// Every test gets a fresh database and error window from init(), so rows and trace entries never
// carry over to the next one.
class TestInconsistencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db so that it is destroyed first, the same order that cleanup() follows.
    std::unique_ptr<TF_Erro> window;
    // Lives as long as the test object; the printed files are removed with it.
    QTemporaryDir dir;

    // Without a second argument the count comes from the fixture's own session; with one, it shows
    // the rows as that other session sees them.
    int count(const QString &sql, QSqlDatabase on = QSqlDatabase()) { return db->scalar(sql, on).toInt(); }

private Q_SLOTS:
    // The order matters: the database comes up before anything uses it, and company 1 is inserted
    // before it is made the current one.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        window = std::make_unique<TF_Erro>();
        db->exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (1, 'Transportes Exemplo Ltda')"));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        // The clean-up leaves a trace, so a test sees that it ran.
        db->exec(QStringLiteral("create table kaldo.teste_limpeza (quando timestamp default clock_timestamp())"));
        // Replaces the clean-up function with one that empties the pending rows and adds one row
        // to teste_limpeza. PostgreSQL checks the body of an SQL function when it is created, so
        // the table has to exist already.
        db->exec(QStringLiteral("create or replace function kaldo_fis_pkg_inconsistencia_contabil.zera_inconsistencia() "
                                "returns void language sql as $$ delete from kaldo_fis.inconsistencia_contabil_pendente; "
                                "insert into kaldo.teste_limpeza default values; $$"));
    }
    // The window is released while its database is still there.
    void cleanup()
    {
        window.reset();
        db.reset();
    }

    // The marker is found in the middle of a longer database error text. With no rows recorded the
    // list is skipped, yet the clean-up must still run exactly once.
    void nothingRecordedOpensNoWindowAndCleansUp()
    {
        ScriptedDialogs dialogs;  // an unplanned window would fail the test
        window->Translate(EDatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE: lançamento não contabilizado")));
        QCOMPARE(count(QStringLiteral("select count(*) from kaldo.teste_limpeza")), 1);
        QCOMPARE(dialogs.shown().size(), 0);
    }

    void listShowsThisSessionsRowsPrintsThemAndClearsOnlyThem()
    {
        // A second connection is a second session. The clean-up deletes without a where clause, so
        // this session's rows can survive only if each session holds its own.
        QSqlDatabase other = db->newConnection();
        QSqlQuery q(other);
        QVERIFY(q.exec(kPendente.arg(900)));
        QVERIFY(q.exec(QStringLiteral("insert into kaldo_fis.inconsistencia_contabilizacao (codigo_empresa, chave) values (2, 'OUTRA')")));
        db->exec(kPendente.arg(1));
        db->exec(kPendente.arg(2));

        ScriptedDialogs dialogs;
        const QString file = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        dialogs.onPrinter = [file](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        };
        // Starts at a value no record count can have, so a plan that never ran cannot pass for a
        // result.
        int rows = -1;
        QString caption;
        dialogs.answerModal([&](QWidget &w) {
            // The plan receives a plain widget; the cast relies on the list being the window that
            // Translate opens here.
            auto &list = static_cast<TF_ProcessarContabilizacaoInconsistencia &>(w);
            caption = w.windowTitle();
            // Read inside the callback, because the list window no longer exists once Translate
            // has returned.
            rows = list.Q_Inconsistencia->RecordCount();
            list.B_Imprime->click();
            return int(mrOk);
        });
        // Answers the print dialog that the click in the plan above brings up, so it too must be
        // queued before Translate.
        dialogs.answerPrint(true);
        window->Translate(Exception(QStringLiteral("Erro CTB_ONLINE na nota")));
        QCOMPARE(caption, QStringLiteral("Inconsistências Contábeis"));
        QCOMPARE(rows, 2);
        QVERIFY(!F_ProcessarContabilizacaoInconsistencia);

        // The report's period runs from today to today, not over the rows' own date of 5 March.
        // Today comes from the database, so a different local clock does not matter.
        const QString today = DateToStr(db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime().date());
        const QString text = PdfPageTexts(file).join(QString());
        QVERIFY(text.contains(QStringLiteral("Relação Inconsistências Contabilização")));
        // The company was inserted in mixed case; the report prints it in capitals.
        QVERIFY(text.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA")));
        QVERIFY(text.contains(today + QStringLiteral(" a ") + today));
        // The full text as a memo, wrapped over lines.
        QVERIFY2(text.simplified().contains(QStringLiteral("Conta contábil não encontrada para o item 2")), qPrintable(text));

        QCOMPARE(count(QStringLiteral("select count(*) from kaldo_fis.inconsistencia_contabilizacao")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from kaldo_fis.inconsistencia_contabil_pendente")), 0);
        // Same queries through the other connection: its one row in each table must still be
        // there, while this session counts 0.
        QCOMPARE(count(QStringLiteral("select count(*) from kaldo_fis.inconsistencia_contabilizacao"), other), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from kaldo_fis.inconsistencia_contabil_pendente"), other), 1);
    }

    // The plan throws while the list is open. The exception has to leave Translate unswallowed,
    // and the clean-up and the reset of the window pointer must happen on the way out.
    void failureWhileShowingStillCleansUp()
    {
        db->exec(kPendente.arg(3));
        ScriptedDialogs dialogs;
        // The return type is spelled out because the body only throws, and it would otherwise be
        // deduced as void.
        dialogs.answerModal([](QWidget &) -> int { throw Exception(QStringLiteral("janela falhou")); });
        QVERIFY_THROWS_EXCEPTION(Exception, window->Translate(Exception(QStringLiteral("CTB_ONLINE"))));
        QCOMPARE(count(QStringLiteral("select count(*) from kaldo.teste_limpeza")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from kaldo_fis.inconsistencia_contabilizacao")), 0);
        QVERIFY(!F_ProcessarContabilizacaoInconsistencia);
    }
};

// Creates the application object that the windows and the PDF printing need.
QTEST_MAIN(TestInconsistencia)
#include "tst_inconsistencia.moc"
