// Undoing the invoicing on the console: the selection check of both buttons,
// the load-list notes (webhook, order undo, retained ICMS-ST control rows,
// one transaction per row) and the trip CT-e, against the stand-ins of the
// suite's packages and a recording webhook.
#include "CTeFixtura.h"
#include "RomaneioConsoleFixtura.h"

#include "platform/cxGridDBTableView.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/FakeServicosViagem.h"

#include <QToolButton>

using namespace RomaneioConsole;

namespace {

// Load list 800: notes 1 to 3 in D of orders 901 to 903 (exit notes 100001
// to 100003); ICMS-ST control rows: note 1 and note 3 used units of entry
// note 70 / material 1002 (item quantity 100), as did exit note 100009 of
// another load list (row 19, 30 units used).
void romaneioFaturado(DbFixture &db)
{
    // The load list goes in first, then each note with its order 900 + id, so note 2 belongs to
    // order 902. The tests rely on this fixed pairing when they expect calls such as 800/902.
    romaneio(db, 800);
    for (qlonglong id : {1, 2, 3}) {
        nota(db, id, 800, QStringLiteral("I"), QStringLiteral("sequencial_pedido = %1").arg(900 + id));
        // The order rows carry the load list too. contaCorrenteEntrada later hangs its order item
        // on one of them.
        db.exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio) values (%1, 800)")
                    .arg(900 + id));
    }
    // All three control rows share one entry note and material, so undoing one note changes what
    // the others have left. Row 19 belongs to an exit note outside the load list, and its 50
    // available units stay as inserted in every expectation of this class.
    db.exec(QStringLiteral(
        "insert into kaldo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade)"
        " values (1, 70, 1002, 100);"
        "insert into kaldo_ven.controle_icmsst_retido (id_controle_icmsst_retido, sequencial_nota_entrada, codigo_material,"
        " sequencial_nota_saida, unidades_utilizadas, unidades_disponiveis) values"
        " (11, 70, 1002, 100001, 20, 80), (13, 70, 1002, 100003, 10, 70), (19, 70, 1002, 100009, 30, 50);"));
}

// The load list's entry current account: an item with shipped boxes whose
// account's product has a material with an EFD item type.
void contaCorrenteEntrada(DbFixture &db, qlonglong pedido = 901)
{
    // The shared parents tolerate being inserted twice, while the item and its box row are new for
    // each order. Both take the order number times ten as their key, so order 901 gets item 9010.
    db.exec(QStringLiteral(
                "insert into kaldo_fis.tipo_item_efd (id_tipo_item_efd) values (1) on conflict do nothing;"
                "insert into kaldo_mat.material (codigo_material, id_tipo_item_efd) values (500, 1) on conflict do nothing;"
                "insert into kaldo_ven.produto (sequencial_produto, codigo_material) values (1, 500) on conflict do nothing;"
                "insert into kaldo_ven.conta_corrente_produto (seq_conta_corrente, sequencial_produto) values (77, 1)"
                " on conflict do nothing;"
                "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                " seq_conta_corrente_entrada) values (%1, %2, 1, 77);"
                "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) values (%1, %1);")
                .arg(pedido * 10)
                .arg(pedido));
}

// Configures the webhook resource the undo looks up. The path of the resource sits in the
// stored_procedure column. Without these rows the undo still runs but posts nothing, which
// webhookOnlyWithAccountAndResource checks.
void registroWebhook(DbFixture &db)
{
    db.exec(QStringLiteral("insert into kaldo_mat.integracao_api (id_integracao_api, nome, url) values"
                           " (1, 'BrovalinWebhooks', 'http://127.0.0.1:1');"
                           "insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
                           " stored_procedure) values (1, 'Reclassificacao', 10, 'webhooks/reclassificacao')"));
}

// The load-list tab over key 14, Q_Romaneio a stand-in with the columns the
// undo reads; the orders in reentregas are re-deliveries.
void abrirRomaneio(TF_eDoc &c, const QList<qlonglong> &reentregas = {})
{
    // The leading 0 keeps the SQL list valid when there are no re-deliveries: no orders give "in
    // (0)", order 903 gives "in (0,903)".
    QStringList re{QStringLiteral("0")};
    for (qlonglong p : reentregas)
        re << QString::number(p);
    // The key must be filled before the list is opened, because the query below picks its load
    // lists from clausula_in under key 14.
    chave(14, {800});
    c.SetTabVisible(c.TabSheetRomaneio, true);
    {
        // The tab's own set-up (the manager's settings) is not under test.
        const QSignalBlocker semTroca(c.PageControl1);
        // The blocker lives only in this block, so the page control signals again by the time the
        // list opens.
        c.SetActivePage(c.TabSheetRomaneio);
    }
    // Ordering by document number fixes the row order, on which the tests depend when they hide
    // row 1 or let the second webhook call fail. SEL starts at 0, so nothing is ticked until
    // marcar runs. The re-delivery count is the same on every row.
    abrirLista(c, QStringLiteral(
                      "select 0 sel, n.id_nota_fiscal, n.situacao, n.codigo_empresa, ns.sequencial_romaneio,"
                      " ns.sequencial_pedido, ns.sequencial_nota_saida,"
                      " case when ns.sequencial_pedido in (%1) then 'Sim' else 'Não' end reentrega,"
                      " %2 qtde_reentrega"
                      " from kaldo_mat.nota_saida ns join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = ns.id_nota_fiscal"
                      " where ns.sequencial_romaneio in (select k.numero from kaldo.clausula_in k where k.chave = 14)"
                      " order by n.numero_documento")
                      .arg(re.join(QLatin1Char(',')))
                      .arg(reentregas.size()));
}

// Writes SEL on every row, not only on the given ones, so a second call replaces the earlier
// selection instead of adding to it. The cursor is left at the end of the list.
void marcar(TQuery &lista, const QList<qlonglong> &ids, const QString &campo = QStringLiteral("ID_NOTA_FISCAL"))
{
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const bool marcado = ids.contains(lista.FieldByName(campo).AsLargeInt());
        lista.Edit();
        lista.FieldByName(QStringLiteral("SEL")).SetValue(marcado ? 1 : 0);
        lista.Post();
    }
}

// Reads the ticks back in list order, which is why callers compare against an ordered list. It
// also moves the cursor to the end. The trip tests pass ID_CTE as the key field.
QList<qlonglong> marcados(TQuery &lista, const QString &campo = QStringLiteral("ID_NOTA_FISCAL"))
{
    QList<qlonglong> ids;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (lista.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
            ids << lista.FieldByName(campo).AsLargeInt();
    }
    return ids;
}

// Reads the package's call log as "load list/order" entries in call order, with the order number
// settling equal times. The log is a table, so a call whose transaction was rolled back leaves no
// entry: the list shows the undos that lasted, not the attempts.
QStringList chamadasPacote(DbFixture &db)
{
    // With no calls the aggregate is null. The coalesce turns it into an empty text, and skipping
    // empty parts then yields an empty list rather than a list with one empty entry.
    return db.scalar(QStringLiteral("select coalesce(string_agg(seq_romaneio || '/' || sequencial_pedido, ','"
                                    " order by momento, sequencial_pedido), '')"
                                    " from kaldo_ven_pkg_nota_saida.desfazer_faturamento_chamada"))
        .toString()
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Gives the remaining control rows as "id:available units" in id order, for example "13:60,19:50".
// A deleted row is simply absent, so one comparison covers both the deletions and the recalculated
// balances.
QString controles(DbFixture &db)
{
    return db.scalar(QStringLiteral("select string_agg(id_controle_icmsst_retido || ':' || unidades_disponiveis::int, ','"
                                    " order by id_controle_icmsst_retido) from kaldo_ven.controle_icmsst_retido"))
        .toString();
}

// Lists the logged CT-e calls as "routine(trip,CT-e)". They are sorted by CT-e and not by time, so
// the result says nothing about the order of the calls. The separator is a semicolon because each
// entry contains a comma itself.
QStringList chamadasCTe(DbFixture &db)
{
    return db.scalar(QStringLiteral("select coalesce(string_agg(rotina || '(' || p_id_viagem || ',' || p_id_cte || ')', ';'"
                                    " order by p_id_cte), '') from kaldo_fis_pkg_cte.desfaturar_cte_chamada"))
        .toString()
        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

const QString kPergunta = QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
// The question with the notes it names.
QString perguntaDe(const QString &numeros)
{
    return kPergunta + QStringLiteral("\r\rNFe(s): ") + numeros;
}
// Asked in addition to the main question when the list holds a re-delivery that is not ticked.
// Answering no ends the undo before any package call.
const QString kPerguntaReentrega =
    QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?");
const QString kConcluido = QStringLiteral("Processamento Concluído!");

} // namespace

// Covers the notes button and the selection check. Each test gets its own database and dialog
// script: answers are queued before the click, and the texts shown are compared afterwards. The
// helpers above read the outcome from the database.
class TstDesfazerFaturamento : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Runs the undo, returning the failure's text (empty when it ended well).
    QString desfazer(TF_eDoc &c)
    {
        // The abort has its own marker, so a test can tell a silent stop from a failure that
        // carries a message. Everything else is reduced to its text, which the tests compare
        // exactly.
        try {
            c.btnDesfazerClick();
        } catch (const EAbort &) {
            return QStringLiteral("<abort>");
        } catch (const std::exception &e) {
            return MessageOf(e);
        }
        return QString();
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs this before every test and every data row, so ticks, control rows and
        // package logs never carry over from one row to the next.
        db = banco();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // The dialog script goes before the database, the reverse of the order in which init made
        // them.
        dialogs.reset();
        db.reset();
    }

    // Tab x status x excuse.
    void selectionCheck_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("linhas");  // rows of the selection, SQL
        QTest::addColumn<QString>("aviso");   // empty: accepted
        // A query that returns no row but still has its column, so the empty selection is an open
        // dataset and not an unopened one.
        const QString vazia = QStringLiteral("select 'D' situacao where false");
        // One acceptable and one refused row. The expected warning names 7 and leaves out 6, so
        // only the offending documents are listed.
        const QString p = QStringLiteral("select 'D' situacao, 6 numero_documento union all select 'P' situacao, 7 numero_documento");
        const QString notas = QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!\r\rNFe(s): ");
        const QString ctes = QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!\r\rCTe(s): ");
        QTest::newRow("empty, notes") << "nota" << vazia << "Selecione uma nota para prosseguir!";
        QTest::newRow("empty, CT-e tab") << "cte" << vazia << "Selecione um CTe para prosseguir!";
        QTest::newRow("empty, trip tab") << "viagem" << vazia << "Selecione um CTe para prosseguir!";
        QTest::newRow("empty, MDF-e tab") << "mdfe" << vazia << "Selecione um MDFe para processeguir!";
        // An accepted selection needs no document number, so this row leaves the column out.
        QTest::newRow("all D") << "nota" << "select 'D' situacao union all select 'D' situacao" << "";
        QTest::newRow("P, notes") << "nota" << p << notas + "7 (Processamento)";
        QTest::newRow("P, trip tab") << "viagem" << p << ctes + "7 (Processamento)";
        QTest::newRow("P, MDF-e tab") << "mdfe" << p
                                      << "Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!\r\rMDFe(s): 7 (Processamento)";
        // Both refusals must appear in one warning, in selection order, each with the wording of
        // its own status.
        QTest::newRow("two refused, each named")
            << "nota" << "select 'P' situacao, 8 numero_documento union all select 'C' situacao, 9 numero_documento"
            << notas + "8 (Processamento), 9 (Cancelada)";
        // An authorised note passes when its exit note has an invoiced order. selectionCheck gives
        // note 1 order 901 and note 2 order 0, and creates no note 99, so the next two rows are
        // refused.
        QTest::newRow("A with an invoiced order") << "nota" << "select 'A' situacao, 1 id_nota_fiscal" << "";
        QTest::newRow("A, order 0") << "nota" << "select 'A' situacao, 2 id_nota_fiscal, 2 numero_documento"
                                    << notas + "2 (Autorizada)";
        QTest::newRow("A, no exit note") << "nota" << "select 'A' situacao, 99 id_nota_fiscal, 99 numero_documento"
                                         << notas + "99 (Autorizada)";
        // The flag for a CT-e of another issuer is what lets an authorised one through; with 0 the
        // same status is refused.
        QTest::newRow("A, CT-e of another issuer") << "cte" << "select 'A' situacao, 1 cte_importado_terceiro" << "";
        QTest::newRow("A, own CT-e") << "cte" << "select 'A' situacao, 0 cte_importado_terceiro, 5 numero_documento"
                                     << ctes + "5 (Autorizada)";
        QTest::newRow("A, re-delivery") << "nota" << "select 'A' situacao, 'Sim' reentrega" << "";
        QTest::newRow("A, no re-delivery") << "nota" << "select 'A' situacao, 'Não' reentrega, 4 numero_documento"
                                           << notas + "4 (Autorizada)";
    }

    void selectionCheck()
    {
        QFETCH(QString, aba);
        QFETCH(QString, linhas);
        QFETCH(QString, aviso);
        // These two notes serve the rows in status A that name id 1, 2 or 99; the other rows do
        // not refer to them.
        romaneio(*db, 800);
        nota(*db, 1, 800, QStringLiteral("I"), QStringLiteral("sequencial_pedido_faturado = 901"));
        nota(*db, 2, 800, QStringLiteral("I"), QStringLiteral("sequencial_pedido_faturado = 0"));
        Console c;
        // Any name other than the three tested here, in practice "nota", falls through to the
        // load-list tab.
        QWidget *tab = aba == QLatin1String("cte")      ? c->TabSheetCTe
                       : aba == QLatin1String("viagem") ? c->TabSheetViagem
                       : aba == QLatin1String("mdfe")   ? c->TabSheetMDFe
                                                        : c->TabSheetRomaneio;
        c->SetTabVisible(tab, true);
        {
            const QSignalBlocker semTroca(c->PageControl1);
            // The active tab decides the wording of the warning: the same rows yield an NFe, CTe
            // or MDFe text depending on this page.
            c->SetActivePage(tab);
        }
        TQuery selecao;
        selecao.SQL.SetText(linhas);
        selecao.Open();
        // An answer is queued only where a warning is expected, as the accepted rows must show no
        // dialog at all.
        if (!aviso.isEmpty())
            dialogs->answerMessage();
        bool abortou = false;
        try {
            c->verificaSelecaoFaturamento(selecao);
        } catch (const EAbort &) {
            abortou = true;
        }
        // The check has to abort exactly when it warns. A warning without the abort would let the
        // caller go on with the undo.
        QCOMPARE(abortou, !aviso.isEmpty());
        QCOMPARE(dialogs->texts(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    }

    // Three ticked notes of one load list, one a re-delivery: the webhook
    // three times, the orders undone, the used ICMS-ST units given back and
    // the control rows of the two plain notes deleted.
    void undoTheTickedNotes()
    {
        romaneioFaturado(*db);
        // Gives note 2 a control row as well, so that two successive undos recalculate the same
        // entry note.
        db->exec(QStringLiteral("insert into kaldo_ven.controle_icmsst_retido (id_controle_icmsst_retido,"
                                " sequencial_nota_entrada, codigo_material, sequencial_nota_saida, unidades_utilizadas,"
                                " unidades_disponiveis) values (12, 70, 1002, 100002, 5, 65)"));
        // Only order 901 gets an entry account, yet all three notes are posted below: the
        // condition looks at the load list and not at the single note.
        contaCorrenteEntrada(*db);
        registroWebhook(*db);
        FakeReclassificacao webhook;
        Console c;
        abrirRomaneio(*c.form, {903});
        marcar(c->Q_Romaneio, {1, 2, 3});
        // The first answer confirms the undo and the second closes the final message. The only
        // re-delivery, 903, is ticked, so no further question comes.
        dialogs->answerMessage(mrYes).answerMessage();
        QCOMPARE(desfazer(*c.form), QString());
        QCOMPARE(dialogs->texts(), (QStringList{perguntaDe(QStringLiteral("1, 2, 3")), kConcluido}));
        // The post names the load list and not the note, so the three calls are identical.
        const QStringList post{"800", "D", "FAT", "N"};
        QCOMPARE(webhook.chamadas, (QList<QStringList>{post, post, post}));
        QCOMPARE(chamadasPacote(*db), (QStringList{"800/901", "800/902", "800/903"}));
        // Note 1's undo gives the first other user of its entry note (row 12)
        // 100 - 5 - 10 - 30; note 2's then row 13 100 - 10 - 30; note 3 is a
        // re-delivery and keeps its row.
        QCOMPARE(controles(*db), QStringLiteral("13:60,19:50"));
        // The undo must leave the user's ticks and the toolbar as they were before the click.
        QCOMPARE(marcados(c->Q_Romaneio), (QList<qlonglong>{1, 2, 3}));
        QVERIFY(c->btnEnvia->isEnabled());
    }

    // The answer column matters only where the question is expected; the other rows carry a 0 that
    // is never used. In the last two rows order 902 is a re-delivery left unticked while 903 is
    // ticked, which is what triggers the question.
    void onlyTickedRowsAndRedeliveryQuestion_data()
    {
        QTest::addColumn<QList<qlonglong>>("reentregas");  // re-delivery orders of the list
        QTest::addColumn<QList<qlonglong>>("ticados");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("pacote");
        QTest::newRow("no re-delivery") << QList<qlonglong>{} << QList<qlonglong>{2} << false << 0
                                        << QStringList{"800/902"};
        QTest::newRow("all re-deliveries ticked") << QList<qlonglong>{902, 903} << QList<qlonglong>{2, 3} << false << 0
                                                  << QStringList{"800/902", "800/903"};
        QTest::newRow("one re-delivery left, yes") << QList<qlonglong>{902, 903} << QList<qlonglong>{1, 3} << true
                                                   << int(mrYes) << QStringList{"800/901", "800/903"};
        QTest::newRow("one re-delivery left, no") << QList<qlonglong>{902, 903} << QList<qlonglong>{1, 3} << true
                                                  << int(mrNo) << QStringList{};
    }

    void onlyTickedRowsAndRedeliveryQuestion()
    {
        QFETCH(QList<qlonglong>, reentregas);
        QFETCH(QList<qlonglong>, ticados);
        QFETCH(bool, pergunta);
        QFETCH(int, resposta);
        QFETCH(QStringList, pacote);
        // Neither an entry account nor the webhook resource is set up here, so the undo posts
        // nothing and the test needs no recording webhook.
        romaneioFaturado(*db);
        Console c;
        abrirRomaneio(*c.form, reentregas);
        marcar(c->Q_Romaneio, ticados);
        // Up to three answers are queued: the confirmation, the reply to the re-delivery question
        // if it is expected, and the final message if the undo goes through. A refusal leaves out
        // the last one.
        dialogs->answerMessage(mrYes);
        if (pergunta)
            dialogs->answerMessage(TModalResult(resposta));
        if (!pergunta || resposta == mrYes)
            dialogs->answerMessage();
        QCOMPARE(desfazer(*c.form), QString());
        // No answer may be left over, which shows that every expected dialog really appeared.
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(dialogs->texts().contains(kPerguntaReentrega), pergunta);
        QCOMPARE(chamadasPacote(*db), pacote);
    }

    // A ticked note the grid's filter hides is neither named nor undone.
    void aTickedNoteTheFilterHidesIsLeftAlone()
    {
        romaneioFaturado(*db);
        Console c;
        abrirRomaneio(*c.form);
        marcar(c->Q_Romaneio, {1, 2, 3});
        // Row indexes start at 0, so this hides note 2. Its SEL stays 1, which makes the filter
        // the only reason for it to be skipped.
        c->DBTVRomaneio->setRowHidden(1, true);
        dialogs->answerMessage(mrYes).answerMessage();
        QCOMPARE(desfazer(*c.form), QString());
        QCOMPARE(dialogs->texts(), (QStringList{perguntaDe(QStringLiteral("1, 3")), kConcluido}));
        QCOMPARE(chamadasPacote(*db), (QStringList{"800/901", "800/903"}));
    }

    void noStops()
    {
        romaneioFaturado(*db);
        // The account and the resource are both present, so a silent webhook can only come from
        // the answer no.
        contaCorrenteEntrada(*db);
        registroWebhook(*db);
        FakeReclassificacao webhook;
        Console c;
        abrirRomaneio(*c.form);
        marcar(c->Q_Romaneio, {1});
        dialogs->answerMessage(mrNo);
        QCOMPARE(desfazer(*c.form), QString());
        QCOMPARE(dialogs->texts(), QStringList{perguntaDe(QStringLiteral("1"))});
        QVERIFY(webhook.chamadas.isEmpty());
        QVERIFY(chamadasPacote(*db).isEmpty());
        // These are the balances as romaneioFaturado inserted them: nothing was recalculated or
        // deleted.
        QCOMPARE(controles(*db), QStringLiteral("11:80,13:70,19:50"));
    }

    void webhookOnlyWithAccountAndResource_data()
    {
        QTest::addColumn<bool>("conta");
        QTest::addColumn<bool>("registro");
        QTest::addColumn<bool>("postado");
        QTest::newRow("both") << true << true << true;
        QTest::newRow("no entry current account") << false << true << false;
        QTest::newRow("resource not configured") << true << false << false;
    }

    void webhookOnlyWithAccountAndResource()
    {
        QFETCH(bool, conta);
        QFETCH(bool, registro);
        QFETCH(bool, postado);
        romaneioFaturado(*db);
        // The account belongs to order 902 while the ticked note is of order 901, so the post has
        // to come from a search over the whole load list.
        if (conta)
            contaCorrenteEntrada(*db, 902);  // any order of the load list
        if (registro)
            registroWebhook(*db);
        FakeReclassificacao webhook;
        Console c;
        abrirRomaneio(*c.form);
        marcar(c->Q_Romaneio, {1});
        dialogs->answerMessage(mrYes).answerMessage();
        QCOMPARE(desfazer(*c.form), QString());
        // The webhook depends on the configuration, but the order is undone in all three cases.
        QCOMPARE(webhook.chamadas.size(), postado ? 1 : 0);
        QCOMPARE(chamadasPacote(*db), QStringList{"800/901"});
    }

    // The second row's webhook answers with an error: that row is rolled
    // back before its package call, the first stays undone, the ticks and
    // the toolbar come back.
    void webhookErrorRollsTheRowBack_data()
    {
        // The "raise:" prefix makes the recording webhook fail instead of answering. The expected
        // text drops the prefix and is worded like the one for a bad answer, so both paths must
        // end in the same message.
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("answer") << "ERRO X" << "Erro ao comunicar com o WebHooks \rERRO X";
        QTest::newRow("failure") << "raise:conexão recusada" << "Erro ao comunicar com o WebHooks \rconexão recusada";
    }

    void webhookErrorRollsTheRowBack()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, erro);
        romaneioFaturado(*db);
        contaCorrenteEntrada(*db);
        registroWebhook(*db);
        FakeReclassificacao webhook;
        // The answers are used in call order: the first note gets OK and the second gets the error
        // under test.
        webhook.respostas = {QStringLiteral("OK"), resposta};
        Console c;
        abrirRomaneio(*c.form);
        marcar(c->Q_Romaneio, {1, 2, 3});
        // Only the confirmation is queued, because a failed run must not show the final message.
        dialogs->answerMessage(mrYes);
        QCOMPARE(desfazer(*c.form), erro);
        // Two calls for three ticked notes: the loop stops at the error and never reaches the
        // third.
        QCOMPARE(webhook.chamadas.size(), 2);
        QCOMPARE(chamadasPacote(*db), QStringList{"800/901"});
        // Note 1 stays undone: row 11 is gone and row 13 holds 100 - 10 - 30 = 60. Note 2 has no
        // control row in this test.
        QCOMPARE(controles(*db), QStringLiteral("13:60,19:50"));
        QCOMPARE(marcados(c->Q_Romaneio), (QList<qlonglong>{1, 2, 3}));
        QVERIFY(c->btnEnvia->isEnabled());
        QCOMPARE(dialogs->texts(), QStringList{perguntaDe(QStringLiteral("1, 2, 3"))});
        // A transaction left open here would swallow the next action on the same connection.
        QVERIFY(!c->Q_Romaneio.Database().InTransaction());
    }

    // A failing control-row delete takes the row's order undo and
    // recalculation back with it.
    void deleteFailureRollsBackTheWholeRow()
    {
        romaneioFaturado(*db);
        // The trigger refuses only the control row of exit note 100001, so the failure comes at
        // the delete, after the order undo and the recalculation have already run.
        db->exec(QStringLiteral(
            "create function kaldo_ven.recusa_exclusao_teste() returns trigger language plpgsql as $$"
            " begin raise exception 'controle bloqueado'; end $$;"
            "create trigger recusa_exclusao before delete on kaldo_ven.controle_icmsst_retido"
            " for each row when (old.sequencial_nota_saida = 100001) execute function kaldo_ven.recusa_exclusao_teste();"));
        Console c;
        abrirRomaneio(*c.form);
        marcar(c->Q_Romaneio, {1});
        dialogs->answerMessage(mrYes);
        QCOMPARE(desfazer(*c.form), QStringLiteral("controle bloqueado"));
        QVERIFY(chamadasPacote(*db).isEmpty());
        // Row 13 back at 70 is the telling value: had the recalculation survived, it would read
        // 60.
        QCOMPARE(controles(*db), QStringLiteral("11:80,13:70,19:50"));
        QVERIFY(!c->Q_Romaneio.Database().InTransaction());
        QVERIFY(c->btnEnvia->isEnabled());
    }

    void packageFailureRollsBack()
    {
        romaneioFaturado(*db);
        // Makes the suite's package refuse order 902, so the first ticked note succeeds and the
        // second fails inside the package call.
        db->exec(QStringLiteral("insert into kaldo_ven_pkg_nota_saida.desfazer_faturamento_falha values (902)"));
        Console c;
        abrirRomaneio(*c.form);
        marcar(c->Q_Romaneio, {1, 2});
        dialogs->answerMessage(mrYes);
        QCOMPARE(desfazer(*c.form), QStringLiteral("Não foi possível desfazer o faturamento do pedido 902"));
        QCOMPARE(chamadasPacote(*db), QStringList{"800/901"});
        // The 60 comes from note 1, which was committed in its own transaction before the failure.
        QCOMPARE(controles(*db), QStringLiteral("13:60,19:50"));
    }
};

// The trip CT-e: trips 501 (CT-e 3102) and 502 (CT-e 3103) and a lone CT-e
// 3101 of trip 501's order.
class TstDesfazerFaturamentoCTe : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Opens a console on trips 501 and 502 and runs the steps inside it. The console exists only
    // while the modal is up, so steps must copy out what the test wants to check later. A failing
    // QCOMPARE within the steps leaves just the steps, not the test.
    void naViagem(const std::function<void(TF_eDoc &)> &passos)
    {
        chave(14, {501, 502});
        // The two CT-es are created before the trip orders that refer to them.
        CTeFixtura::cteCompleto(*db, 3102, QStringLiteral("3.00"));
        CTeFixtura::cteCompleto(*db, 3103, QStringLiteral("3.00"));
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente) values (501, 10), (502, 10);"
            "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values"
            " (602, 501, 3102), (603, 502, 3103);"));
        RomaneioConsole::Console c;
        // The plan is queued before the modal opens, because the call below returns only once it
        // has closed. The cast holds only as long as the first modal shown is the console itself.
        dialogs->answerModal([&](QWidget &w) {
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        c->gerenciarViagem();
    }

    // The same reduction to text as in the notes class, but for the CT-e button.
    QString desfazer(TF_eDoc &c)
    {
        try {
            c.btnDesfazerFaturamentoCTeClick();
        } catch (const EAbort &) {
            return QStringLiteral("<abort>");
        } catch (const std::exception &e) {
            return MessageOf(e);
        }
        return QString();
    }

private Q_SLOTS:
    void init()
    {
        db = CTeFixtura::bancoCTe();
        // The manager has to exist before the update below, which stores its port in the
        // parameters.
        manager = std::make_unique<FakeManager>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The permission is given to the database's session user in upper case. The upsert covers
        // a user row that already exists.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1';"
                                "insert into kaldo_rh.funcionario (username, cte_permitir_faturar)"
                                " values (upper(session_user), 1) on conflict (username) do update"
                                " set cte_permitir_faturar = 1")
                     .arg(manager->port()));
    }

    void cleanup()
    {
        dialogs.reset();
        manager.reset();
        db.reset();
    }

    void userWithoutPermissionIsStopped()
    {
        // Takes back the permission that init has just granted.
        db->exec(QStringLiteral("update kaldo_rh.funcionario set cte_permitir_faturar = 0"));
        QString erro;
        naViagem([&](TF_eDoc &c) {
            // Message answers are queued from within the steps, so they come after the modal's own
            // plan.
            dialogs->answerMessage();
            erro = desfazer(c);
        });
        QCOMPARE(erro, QStringLiteral("<abort>"));
        QVERIFY2(dialogs->texts().last().startsWith(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe")),
                 qPrintable(dialogs->texts().join(QLatin1Char('|'))));
        QVERIFY(chamadasCTe(*db).isEmpty());
    }

    // On a trip console every ticked CT-e goes with its own trip.
    void tripConsoleUndoesEachCTeWithItsTrip()
    {
        QList<qlonglong> remarcados;
        naViagem([&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes).answerMessage();
            QCOMPARE(desfazer(c), QString());
            // Read while the console is still open, as its list goes away with the modal. The test
            // ticks nothing itself.
            remarcados = marcados(c.Q_Viagem, QStringLiteral("ID_CTE"));
        });
        // Each CT-e is paired with the trip it belongs to, not with the first trip of the list.
        QCOMPARE(chamadasCTe(*db), (QStringList{"DESFATURAR_CTE(501,3102)", "DESFATURAR_CTE(502,3103)"}));
        QVERIFY2(dialogs->texts().contains(
                     QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?\r\rCTe(s): 3102, 3103")),
                 qPrintable(dialogs->texts().join(QLatin1Char('|'))));
        QVERIFY(dialogs->texts().contains(kConcluido));
        QCOMPARE(remarcados, (QList<qlonglong>{3102, 3103}));
    }

    // On a load-list console with CT-e trip orders the ticked CT-e of the
    // trip list go to the load-list undo, though the first document query
    // is the load list.
    void loadListConsoleUndoesTheTripCTe()
    {
        naViagem([&](TF_eDoc &c) {
            abrirLista(c, QStringLiteral("select 1 codigo_empresa, 0 sel, 1 id_nota_fiscal, 0 sequencial_romaneio"));
            // A row in this query marks the load list as having CT-e trip orders.
            c.Q_VerificaFat_NFe_CTe.SQL.SetText(QStringLiteral("select 501 id_cte_viagem"));
            c.Q_VerificaFat_NFe_CTe.Open();
            // Confirms the set-up: the main query is the load list, so the undo cannot simply take
            // its rows from there.
            QCOMPARE(c.queryPrincipal(), &c.Q_Romaneio);
            c.SetActivePage(c.TabSheetViagem);
            dialogs->answerMessage(mrYes).answerMessage();
            QCOMPARE(desfazer(c), QString());
        });
        // The load-list routine is called instead of the trip one, and with 0 in place of a trip
        // number.
        QCOMPARE(chamadasCTe(*db),
                 (QStringList{"DESFATURAR_CTE_ROMANEIO(0,3102)", "DESFATURAR_CTE_ROMANEIO(0,3103)"}));
    }

    void failureStopsAndRestores()
    {
        db->exec(QStringLiteral("insert into kaldo_fis_pkg_cte.desfaturar_cte_falha values (3103)"));
        bool habilitado = false;
        naViagem([&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            QCOMPARE(desfazer(c), QStringLiteral("Não foi possível desfazer o faturamento do CTe 3103"));
            // The button's state is copied here and checked after the modal has closed.
            habilitado = c.btnEnvia->isEnabled();
        });
        // The first CT-e stays undone although the second one failed.
        QCOMPARE(chamadasCTe(*db), QStringList{"DESFATURAR_CTE(501,3102)"});
        QVERIFY(habilitado);
    }
};

int main(int argc, char **argv)
{
    // The consoles are widgets, so the application object must exist before either test class
    // runs.
    QApplication app(argc, argv);
    int status = 0;
    {
        TstDesfazerFaturamento t;
        // qExec returns the number of failures. Joining the results keeps the exit code non-zero
        // if either class fails, and the second class runs even when the first one did not pass.
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TstDesfazerFaturamentoCTe t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_desfazerfaturamento.moc"
