// The console's load-list tab as the billing window opens it: the entry
// and its layouts, the list (remittance orders, re-deliveries, transshipped
// load lists), the trip check on scrolling, the ticks, the invoicing-date
// check before the send, the term of commitment, and the follow-ups the
// load-list operations call, in their order, run modally through the
// dialog service against the real schema and the fake manager.
#include "RomaneioFixtura.h"

#include "edoc/U_eDoc.h"
#include "printing/core/DocumentoModelo.h"
#include "edoc/core/SeguimentosNFe.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/ScriptedDialogs.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace RomaneioFixtura;

namespace {

// Stands in for the follow-up operations: each override leaves a token in one shared list and does
// none of the work, so a test can compare the whole sequence of calls at once. An id, an operation
// number or a list of notes follows a colon where the test needs the argument too.
class GravadorSeguimentos : public SeguimentosNFe
{
public:
    // Tokens in the order of the calls. The recorder is a member of the test class and outlives a
    // single test, so init() has to empty this list.
    QStringList chamadas;
    void revalidarPreAutorizacaoSupplierPay(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("revalidar"); }
    void consultarVendasCartao(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("consultarCartao"); }
    void enviarFaturamentoSupplierPay(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("faturamento"); }
    void solicitarBoletosSupplierPay(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("boletosSupplier"); }
    void capturarVendasCartao(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("capturarCartao"); }
    // The note's id is part of the token because this call comes once per note: resolving 6101 and
    // 6102 must leave "cancelarFat:6101" and "cancelarFat:6102".
    void cancelarFaturamentoSupplierPay(TF_eDoc &, qlonglong id) override
    {
        chamadas << QStringLiteral("cancelarFat:%1").arg(id);
    }
    void gerenciarBoletosNotas(TF_eDoc &, TQuery &, int operacao) override
    {
        chamadas << QStringLiteral("boletos:%1").arg(operacao);
    }
    void enviarXMLViagemMonitoramento(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("monitoramento"); }
    void enviarXMLSafeTrace(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("safeTrace"); }
    void integrarMonitoramentoViagem(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("integrar"); }
    // Records which notes the follow-up was handed as well as the call itself; with 6101 ticked
    // and 6102 not, the token is "transportadora:6101".
    void enviarEmailTransportadora(TF_eDoc &, TQuery &selecao) override
    {
        chamadas << QStringLiteral("transportadora:%1").arg(ids(selecao));
    }
    void enviarArquivoExpedicao(TF_eDoc &, TQuery &selecao) override
    {
        chamadas << QStringLiteral("expedicao:%1").arg(ids(selecao));
    }

    // Joins the selection's note ids with commas in query order, for example "6101,6103"; an empty
    // selection gives an empty string. The walk leaves the query at its end.
    static QString ids(TQuery &selecao)
    {
        QStringList lista;
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            lista << selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsString();
        return lista.join(QLatin1Char(','));
    }
};

// Takes the place of the document model while the term of commitment is printed, keeping the
// document id and the load lists passed to it.
class GravadorModelo : public DocumentoModelo
{
public:
    QList<QPair<double, QString>> impressos;
    void ImprimeDocumentoSemTela(double id, const TParams &params) override
    {
        // The parameters arrive const, so the lookup by name is done on a copy.
        TParams copia;
        copia.Assign(params);
        // A failed QCOMPARE returns from this method, so a call with a wrong number of parameters
        // is not added to the list of prints.
        QCOMPARE(copia.Count(), 1);
        impressos << qMakePair(id, copia.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).Value().toString());
    }
};

// Note ids in list order. The walk moves the live cursor of the query it is given; on the
// console's list that is real scrolling, which can run the trip check when it crosses into another
// load list.
QList<qlonglong> ids(TQuery &lista)
{
    QList<qlonglong> out;
    // Comes before First() so that a row still being edited is settled before the cursor leaves
    // it.
    lista.CheckBrowseMode();
    for (lista.First(); !lista.Eof(); lista.Next())
        out << lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
    return out;
}

// Ids of the rows whose SEL is 1, in list order, which lets a test use first() and last() as the
// bounds of a selection. It moves the cursor just as ids() does.
QList<qlonglong> marcados(TQuery &lista)
{
    QList<qlonglong> out;
    lista.CheckBrowseMode();
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (lista.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
            out << lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
    }
    return out;
}

// Sets SEL on the first row with this id through Edit and Post, the way a dataset needs it, and
// stops there. An id that is not in the list changes nothing and raises no failure, so the caller
// must pass one that is listed.
void marcar(TQuery &lista, qlonglong id, int valor)
{
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt() == id) {
            lista.Edit();
            lista.FieldByName(QStringLiteral("SEL")).SetValue(valor);
            lista.Post();
            return;
        }
    }
}

} // namespace

// Each test seeds load lists and notes, writes their numbers under key 14, opens the console
// through naAbaRomaneio() and acts while the window is modal. The results are then read from the
// database, the fake manager's requests, the message boxes and the recorder. The fixtures are
// built anew for each test by init(); the recorder alone is reused.
class TestRomaneioConsole : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    // Built on top of *manager, so it has to be released before it.
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<ScriptedDialogs> dialogs;
    GravadorSeguimentos seguimentos;
    // What was installed before the recorder; cleanup() puts it back.
    SeguimentosNFe *seguimentosAnteriores = nullptr;

    // The message boxes shown, without the modal windows.
    QList<ScriptedDialogs::Shown> mensagens() const
    {
        // Keeps the order of showing, so value(0) is the first message box even though the
        // console's own window was shown before it.
        QList<ScriptedDialogs::Shown> out;
        for (const ScriptedDialogs::Shown &d : dialogs->shown()) {
            if (d.kind == ScriptedDialogs::Kind::Message)
                out << d;
        }
        return out;
    }
    // Compared as a whole list, this checks the number of boxes along with their texts.
    QStringList textos() const
    {
        QStringList out;
        for (const ScriptedDialogs::Shown &d : mensagens())
            out << d.text;
        return out;
    }

    // Read from the database and not from the console's list, so it tells what was really stored.
    QString situacao(qlonglong id) { return coluna(*db, id, QStringLiteral("situacao")).toString(); }

    // The rows under key 14 name the load lists to open. The tests expect them to be there while
    // the window is up and gone once gerenciarRomaneio() has returned.
    int linhasChave14() { return db->scalar(QStringLiteral("select count(*) from kaldo.clausula_in where chave = 14")).toInt(); }

    // Runs gerenciarRomaneio on a new console; passos act inside the modal run.
    bool naAbaRomaneio(const std::function<void(TF_eDoc &)> &passos, const std::function<void(TF_eDoc &)> &antes = {})
    {
        ConsoleEdoc c;
        // Runs before the tab opens, for form fields that must already be set by then, such as the
        // invoicing date and its parameter.
        if (antes)
            antes(*c.form);
        // Set from inside the modal plan, so a false result means the window was not shown at all.
        bool aberto = false;
        // The plan captures locals of this call by reference. If the window is not shown, the plan
        // stays queued after the return and must be dropped with dialogs->clear(), as the
        // empty-key test does.
        dialogs->answerModal([&](QWidget &w) {
            aberto = true;
            // A QVERIFY or QCOMPARE that fails inside passos returns from that lambda alone: the
            // window still closes with mrOk and the test goes on to the checks after it.
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        c.form->gerenciarRomaneio();
        return aberto;
    }

    // Load list 8101: notes 6101 and 6102 (order 9101), 6103 of the
    // remittance order 9103; load list 8102: note 6206 (order 9201).
    void doisRomaneios()
    {
        romaneio(*db, 8101);
        romaneio(*db, 8102);
        notaRomaneio(*db, 6101, 611, 8101, 9101);
        notaRomaneio(*db, 6102, 612, 8101, 9101);
        pedidoRomaneio(*db, 9103, 8101);
        // The note's own order is 9102, but its remittance order is 9103, the one tied to the load
        // list. The list must therefore reach it through 9103 and show that number as its order.
        notaRomaneio(*db, 6103, 613, 8101, 9102, QString(), QStringLiteral("sq_pedido_remessa_conta_ordem = 9103"));
        notaRomaneio(*db, 6206, 626, 8102, 9201);
        chave14(*db, {8101, 8102});
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the variable is in place for each console the tests
    // build.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-29"); }

    // The order matters: the database comes first because the settings are written to it, and the
    // manager must exist before its port can be stored.
    void init()
    {
        db = banco();
        notaCompleta(*db);
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::NFe());
        dialogs = std::make_unique<ScriptedDialogs>();
        // The port is known only once the fake manager exists. Electronic documents are switched
        // on here as the default; the layout test overrides that for paper forms.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1';"
                                "update kaldo_ven.parametros set utiliza_nfe = 1 where codigo_empresa = 1")
                     .arg(manager->port()));
        seguimentos.chamadas.clear();
        // Install returns the object it replaces, which is kept for cleanup().
        seguimentosAnteriores = SeguimentosNFe::Install(&seguimentos);
    }

    // Undoes init() in reverse. Qt Test also calls it after a failed test, so the previous
    // follow-ups are put back in that case too.
    void cleanup()
    {
        SeguimentosNFe::Install(seguimentosAnteriores);
        dialogs.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    // Load list 8109 exists but has no notes, so there is nothing to show. The key must still be
    // cleared, or its row would be left for the next opening.
    void anEmptyKeyShowsNoWindowAndIsCleared()
    {
        romaneio(*db, 8109);
        chave14(*db, {8109});
        QVERIFY(!naAbaRomaneio([](TF_eDoc &) {}));
        QCOMPARE(linhasChave14(), 0);
        QVERIFY(dialogs->shown().isEmpty());
        QCOMPARE(dialogs->pendingPlans(), 1);  // the console's own window, never shown
        // Drops the unused plan, which still refers to locals of the finished naAbaRomaneio()
        // call.
        dialogs->clear();
    }

    void layoutFollowsHowTheCompanyPrints_data()
    {
        QTest::addColumn<int>("utiliza");
        QTest::newRow("electronic documents") << 1;
        QTest::newRow("paper forms") << 0;
    }

    // Opens the same two load lists under both settings and compares the panels, the height, the
    // life of the key rows and the requests to the manager.
    void layoutFollowsHowTheCompanyPrints()
    {
        QFETCH(int, utiliza);
        db->exec(QStringLiteral("update kaldo_ven.parametros set utiliza_nfe = %1 where codigo_empresa = 1").arg(utiliza));
        doisRomaneios();
        int altura = 0;
        // Starts at -1, which no count can give, so the check for 2 further down also shows that
        // the steps ran.
        int chaveDurante = -1;
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            // Height and key count are taken inside the modal run, because the console is
            // destroyed when naAbaRomaneio() returns.
            altura = c.height();
            chaveDurante = linhasChave14();
            QVERIFY(c.TabVisible(c.TabSheetRomaneio) && c.ActivePage() == c.TabSheetRomaneio);
            for (QWidget *aba : {c.TabSheetMDFe, c.TabSheetCTe, c.TabSheetNFSe, c.TabSheetOrdemCompra, c.TabSheetViagem,
                                 c.TabSheetNFe, c.TabSheetDFe})
                QVERIFY(!c.TabVisible(aba));
            QVERIFY(!c.btnExportaRomaneioExcel->isHidden());
            QVERIFY(!c.btnComprovante->isHidden());
            QVERIFY(!c.Panel4->isHidden());
            // The two settings swap panels: electronic documents show Panel1 and PnlCertificado
            // and hide Pnl_Impressao, paper forms do the opposite.
            QCOMPARE(c.Panel1->isHidden(), utiliza != 1);
            QCOMPARE(c.Pnl_Impressao->isHidden(), utiliza == 1);
            QCOMPARE(c.PnlCertificado->isHidden(), utiliza != 1);
            if (utiliza != 1)
                QVERIFY(!c.btnFormulario->isEnabled());
            QCOMPARE(c.Q_Romaneio.FieldByName(QStringLiteral("VALOR_TOTAL")).DisplayFormat, QStringLiteral("#,0.00"));
            QCOMPARE(c.Q_Romaneio.FieldByName(QStringLiteral("PESO_BRUTO")).DisplayFormat, QStringLiteral("#,0.000"));
        }));
        QCOMPARE(chaveDurante, 2);
        QCOMPARE(linhasChave14(), 0);
        // The height is exact for electronic documents; for paper forms it is only held between
        // 500 and 607, both excluded.
        if (utiliza == 1)
            QCOMPARE(altura, 600);
        else
            QVERIFY2(altura > 500 && altura < 607, qPrintable(QString::number(altura)));
        // The manager is configured (and the certificate read) only for electronic documents.
        int certificado = 0;
        // Requests to this address are told apart by the name of their first query item, so just
        // the certificate ones are counted: exactly one per opening with electronic documents,
        // none with paper forms.
        for (const auto &r : manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/modo")))
            certificado += r.query.value(0).first == QLatin1String("GETVENCIMENTOCERTIFICADO") ? 1 : 0;
        QCOMPARE(certificado, utiliza == 1 ? 1 : 0);
    }

    void theListPicksOrdersReDeliveriesAndMasters()
    {
        doisRomaneios();
        // Re-deliveries of load list 8101: 9104 with its closed control row,
        // 9105 with an open one.
        notaRomaneio(*db, 6104, 614, 8101, 9104);
        notaRomaneio(*db, 6105, 615, 8101, 9105);
        // Order 9105 has a closed control row too, but for load list 8102; that must not bring its
        // note into 8101. The key rows written by doisRomaneios() are replaced by 8101 and 8103,
        // so 8102 is reached only as the master of 8103.
        db->exec(QStringLiteral(
            "update kaldo_ven.pedido set reentrega = 1 where sequencial_pedido in (9104, 9105);"
            "insert into kaldo_ven.controle_pedido_entregas (id_controle_pedido_entregas, sequencial_pedido,"
            " sequencial_romaneio_reentrega, situacao) values (1, 9104, 8101, 'F'), (2, 9105, 8101, 'A'),"
            " (3, 9105, 8102, 'F');"
            // 8103 transships the goods of 8102: its list is its master's.
            "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, transbordo_carga,"
            " sequencial_romaneio_mestre) values (8103, 1, 1, 8102);"
            "delete from kaldo.clausula_in where chave = 14;"
            "insert into kaldo.clausula_in (chave, numero) values (14, 8101), (14, 8103);"
            "update kaldo_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = 6102"));
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            TQuery &q = c.Q_Romaneio;
            // 6101 and 6102 come through order 9101, 6103 through remittance order 9103, 6104
            // through its closed re-delivery and 6206 through the master 8102. 6105 stays out
            // because its re-delivery for 8101 is still open.
            QCOMPARE(ids(q), (QList<qlonglong>{6101, 6102, 6103, 6104, 6206}));
            // 6102 is listed but opens without a tick, because its situation was set to 'A' above.
            QCOMPARE(marcados(q), (QList<qlonglong>{6101, 6103, 6104, 6206}));
            QMap<qlonglong, QString> pedidos, reentregas;
            for (q.First(); !q.Eof(); q.Next()) {
                const qlonglong id = q.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
                pedidos[id] = q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString();
                reentregas[id] = q.FieldByName(QStringLiteral("REENTREGA")).AsString();
                QCOMPARE(q.FieldByName(QStringLiteral("QTDE_REENTREGA")).AsInteger(), 1);
            }
            QCOMPARE(pedidos.value(6103), QStringLiteral("9103"));
            QCOMPARE(pedidos.value(6101), QStringLiteral("9101"));
            QCOMPARE(reentregas.value(6104), QStringLiteral("Sim"));
            QCOMPARE(reentregas.value(6101), QStringLiteral("Não"));
        }));
    }

    // The check belongs to a change of load list, not to each move of the cursor. The test moves
    // within a load list, across to the other and back, and watches whether the trip tab appears.
    void scrollingToAnotherLoadListRunsTheTripCheck()
    {
        doisRomaneios();
        // A closed CT-e of trip 71 carries order 9201 of load list 8102.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao) values (71, 10, now());"
            "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, sequencial_pedido)"
            " values (701, 71, 9201);"
            "insert into kaldo_fis.cte (id_cte, serie, numero_documento, situacao, codigo_empresa, especie,"
            " emitente_id_entidade, fechado, id_cte_viagem_pedido, forma_emissao) values"
            " (7001, '1', 70, 'D', 1, 'CTE', 10, 1, 701, 1)"));
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            QCOMPARE(c.v_sequencial_romaneio_selecionado, 8101);
            QVERIFY(!c.TabVisible(c.TabSheetViagem));
            // Active and empty together show that the check did run on opening and found no trip
            // for 8101.
            QVERIFY(c.Q_VerificaFat_NFe_CTe.Active() && c.Q_VerificaFat_NFe_CTe.IsEmpty());
            TQuery &q = c.Q_Romaneio;
            q.First();
            q.Next();  // the same load list: no check
            QVERIFY(!c.TabVisible(c.TabSheetViagem));
            // The last row is note 6206 of 8102. Crossing over must run the check, which finds
            // trip 71 through order 9201.
            q.Last();  // 8102
            QCOMPARE(c.v_sequencial_romaneio_selecionado, 8102);
            QVERIFY(c.TabVisible(c.TabSheetViagem));
            QCOMPARE(c.v_id_viagem_romaneio, 71);
            QCOMPARE(c.v_sequencial_romaneio_viagem, 8102);
            QVERIFY(!c.Q_VerificaFat_NFe_CTe.IsEmpty());
            QCOMPARE(c.Q_Viagem.RecordCount(), 1);
            QCOMPARE(c.Q_Viagem.FieldByName(QStringLiteral("ID_CTE")).AsInteger(), 7001);
            // Within 8102 nothing is checked again.
            c.SetTabVisible(c.TabSheetViagem, false);
            q.Last();
            QVERIFY(!c.TabVisible(c.TabSheetViagem));
            // Back on 8101 the remembered load list changes, so the next move to 8102 counts as a
            // new one and brings the tab back.
            q.First();
            QCOMPARE(c.v_sequencial_romaneio_selecionado, 8101);
            q.Last();
            QVERIFY(c.TabVisible(c.TabSheetViagem));
        }));
    }

    // The rows stand on both sides of the limit: 50 notes are ticked without asking, 51 bring the
    // question, and its answer decides between 50 and 51 ticks.
    void selectingAllAsksOverFiftyRows_data()
    {
        QTest::addColumn<int>("notas");
        QTest::addColumn<int>("resposta");  // 0: no question
        QTest::addColumn<int>("marcadas");
        QTest::newRow("50 rows: no question") << 50 << 0 << 50;
        QTest::newRow("51 rows, yes: the first 50") << 51 << int(mrYes) << 50;
        QTest::newRow("51 rows, no: all") << 51 << int(mrNo) << 51;
    }

    void selectingAllAsksOverFiftyRows()
    {
        QFETCH(int, notas);
        QFETCH(int, resposta);
        QFETCH(int, marcadas);
        romaneio(*db, 8101);
        pedidoRomaneio(*db, 9101, 8101);
        chave14(*db, {8101});
        // Ids run from 20001 to 20000 + notas, with even ones in situation 'A' and odd ones in
        // 'D', so the ticks must ignore the situation. QString::arg has no escape for a percent
        // sign, hence the doubled one that replace() turns into SQL's modulo after the numbers are
        // in.
        db->exec(QStringLiteral(
                     "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento,"
                     " situacao, forma_emissao, data_emissao, data_saida, id_entidade_dest, valor_total)"
                     " select 20000 + g, 1, 'NFE', '1', g, case when g %% 2 = 0 then 'A' else 'D' end, 1,"
                     " timestamp '2026-11-05 10:00:00', timestamp '2026-11-05 11:00:00', 20, 100"
                     " from generate_series(1, %1) g;"
                     "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
                     " sequencial_nota_saida) select 20000 + g, 8101, 9101, 20000 + g from generate_series(1, %1) g")
                     .arg(notas)
                     .replace(QStringLiteral("%%"), QStringLiteral("%")));
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            // The answer has to be queued before the click, since the question is asked while the
            // click is being handled.
            if (resposta)
                dialogs->answerMessage(TModalResult(resposta));
            // Starts from no ticks, so that the count after the next button owes nothing to the
            // ticks made on opening.
            c.b_DesmarcarTodos->click();
            QVERIFY(marcados(c.Q_Romaneio).isEmpty());
            c.b_SelecionarTodos->click();
            const QList<qlonglong> m = marcados(c.Q_Romaneio);
            QCOMPARE(int(m.size()), marcadas);
            QCOMPARE(m.first(), qlonglong(20001));
            // Together with the count and the first id, this shows an unbroken run from the top:
            // for 50 ticks the last id is 20050.
            QCOMPARE(m.last(), qlonglong(20000 + marcadas));
            c.b_InverterSelecao->click();
            // Inverting leaves the complement: 51 - 50 = 1 row after "yes", and 0 in the other two
            // cases.
            QCOMPARE(int(marcados(c.Q_Romaneio).size()), notas - marcadas);
        }));
        // No plan left over means that the queued answer was used, so the question really was
        // asked.
        QCOMPARE(dialogs->pendingPlans(), 0);
        if (resposta) {
            const ScriptedDialogs::Shown pergunta = mensagens().value(0);
            QCOMPARE(pergunta.text, QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"));
            QCOMPARE(pergunta.caption, QStringLiteral("Atenção"));
        }
    }

    // The screen's invoicing date is 05/11/2026 throughout. The first four rows fail on the
    // control row's situation, the next two have it open and fail on the exit date, and the last
    // three let the send through.
    void theInvoicingDateCheck_data()
    {
        QTest::addColumn<QString>("controle");  // the control row's SITUACAO; "-" none
        QTest::addColumn<QString>("saida");     // exit date of the ticked note
        QTest::addColumn<int>("forma");         // its emission mode
        QTest::addColumn<int>("parametro");     // vParametroDataFaturamento
        QTest::addColumn<QString>("mensagem");  // empty: the send goes
        const QString aberta = QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
        QTest::newRow("no control row") << "-" << "2026-11-05" << 1 << 1 << aberta;
        QTest::newRow("empty situation") << "" << "2026-11-05" << 1 << 1 << aberta;
        QTest::newRow("not opened") << "P" << "2026-11-05" << 1 << 1 << aberta;
        QTest::newRow("closed") << "F" << "2026-11-05" << 1 << 1
                                << "Operação não permitida! A Data de Faturamento escolhida está Fechada! ";
        QTest::newRow("earlier exit") << "A" << "2026-11-04" << 1 << 1
                                      << "Operação não permitida! A nota selecionada não pertence a mesma data de "
                                         "faturamento escolhida na tela principal! (Data Saída Nota: 04/11/2026 Data de "
                                         "Faturamento: 05/11/2026)";
        QTest::newRow("later exit") << "A" << "2026-11-06" << 1 << 1
                                    << "A Data Movimento 06/11/2026 maior que a Data do Faturamento 05/11/2026";
        QTest::newRow("same day") << "A" << "2026-11-05" << 1 << 1 << "";
        // The control row is closed, yet the send goes: a note whose emission mode is 6 is left
        // out of the check.
        QTest::newRow("other mode is not checked") << "F" << "2026-11-05" << 6 << 1 << "";
        // Both the closed day and the earlier exit would stop this note; with the parameter at 0
        // neither is looked at.
        QTest::newRow("check off") << "F" << "2026-11-04" << 1 << 0 << "";
    }

    void theInvoicingDateCheck()
    {
        QFETCH(QString, controle);
        QFETCH(QString, saida);
        QFETCH(int, forma);
        QFETCH(int, parametro);
        QFETCH(QString, mensagem);
        romaneio(*db, 8101);
        // The exit carries a time, 16:30. The same-day case must still pass, so the comparison has
        // to go by the date alone.
        notaRomaneio(*db, 6101, 611, 8101, 9101,
                     QStringLiteral("data_saida = timestamp '%1 16:30:00', forma_emissao = %2").arg(saida).arg(forma));
        chave14(*db, {8101});
        // A dash leaves the table without a row, while an empty string inserts a row whose
        // situation is null; both must give the "not opened" message.
        if (controle != QLatin1String("-"))
            db->exec(QStringLiteral("insert into kaldo_fis.controle_data_faturamento (data_faturamento, codigo_empresa,"
                                    " situacao) values (date '2026-11-05', 1, %1)")
                         .arg(controle.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(controle)));
        QVERIFY(naAbaRomaneio(
            [&](TF_eDoc &c) {
                // Queued only when a message is due, so the check for no pending plans fails if
                // the box does not come.
                if (!mensagem.isEmpty())
                    dialogs->answerMessage();
                if (forma != 1) {
                    // The mode on the screen decides the send; the row's mode only the check.
                    db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set forma_emissao = 1"));
                }
                c.btnEnvia->click();
                // The button must be usable again after a refusal as well as after a send.
                QVERIFY(c.btnEnvia->isEnabled());
            },
            [&](TF_eDoc &c) {
                // These fields are set before the tab opens; the check reads the company's control
                // row for this date.
                c.vParametroDataFaturamento = parametro;
                c.vDataFaturamento = QStringLiteral("05/11/2026");
                c.vCodigoEmpresa = 1;
            }));
        QCOMPARE(dialogs->pendingPlans(), 0);
        const bool enviou = !manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).isEmpty();
        if (mensagem.isEmpty()) {
            QVERIFY(enviou);
            QCOMPARE(situacao(6101), QStringLiteral("A"));
        } else {
            // Comparing the whole list also proves that the refusal shows one box and no second
            // one.
            QCOMPARE(textos(), QStringList{mensagem});
            QCOMPARE(mensagens().value(0).type, TMsgDlgType::mtError);
            QVERIFY(!enviou);
            QCOMPARE(situacao(6101), QStringLiteral("D"));
            // The refusal comes before the first follow-up, so the recorder must be empty along
            // with the manager's requests.
            QVERIFY(seguimentos.chamadas.isEmpty());
        }
    }

    // Uses a note in situation 'P' and a closed day. Both buttons must stop at the same message,
    // with nothing sent to the manager and the situation unchanged.
    void theCheckRunsBeforeResolveAndCancel()
    {
        romaneio(*db, 8101);
        notaRomaneio(*db, 6101, 611, 8101, 9101, QStringLiteral("situacao = 'P'"));
        chave14(*db, {8101});
        const QString fechada = QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
        db->exec(QStringLiteral("insert into kaldo_fis.controle_data_faturamento (data_faturamento, codigo_empresa,"
                                " situacao) values (date '2026-11-05', 1, 'F')"));
        QVERIFY(naAbaRomaneio(
            [&](TF_eDoc &c) {
                // One answer for each button, since each runs the check for itself.
                dialogs->answerMessage().answerMessage();
                c.btnResolve->click();
                c.btnCancela->click();
            },
            [](TF_eDoc &c) {
                c.vParametroDataFaturamento = 1;
                c.vDataFaturamento = QStringLiteral("05/11/2026");
                c.vCodigoEmpresa = 1;
            }));
        QCOMPARE(textos(), (QStringList{fechada, fechada}));
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/resolve")).isEmpty());
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/consulta")).isEmpty());
        QCOMPARE(situacao(6101), QStringLiteral("P"));
    }

    // The first click finds no document configured and warns; the second, after the parameter is
    // set, prints through the recording model.
    void theTermOfCommitment()
    {
        doisRomaneios();
        GravadorModelo modelo;
        DocumentoModelo *anterior = DocumentoModelo::Install(&modelo);
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            dialogs->answerMessage();
            c.btnTermoCompromisso->click();
            QVERIFY(modelo.impressos.isEmpty());
            db->exec(QStringLiteral("update kaldo_ven.parametros set id_documento_termo_compromisso = 55"));
            // The console holds the parameters in an open query. Closing it makes the second click
            // read them again and see document 55.
            c.Q_ParametrosVendas.Close();
            // 8102's note first, then 8101's: the load lists in the notes' order, once each.
            marcar(c.Q_Romaneio, 6102, 0);
            c.btnTermoCompromisso->click();
        }));
        // modelo is local to this test, so the previous model must be back in place before it goes
        // out of scope.
        DocumentoModelo::Install(anterior);
        QCOMPARE(textos(),
                 QStringList{QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos "
                                            "Parâmetros Comerciais aba Faturamento. Verifique!")});
        // Both load lists go into a single print, not one print each.
        QCOMPARE(modelo.impressos.size(), 1);
        QCOMPARE(modelo.impressos.first().first, 55.0);
        // 6101 and 6103 are both ticked for 8101, yet the number appears once; the numbers are
        // separated by CR LF in one parameter.
        QCOMPARE(modelo.impressos.first().second, QStringLiteral("8101\r\n8102"));
    }

    // The document-model window loads with the module: a configured model it
    // cannot find gets the window's own warning.
    void theTermOfCommitmentWithAModelNotFound()
    {
        doisRomaneios();
        db->exec(QStringLiteral("update kaldo_ven.parametros set id_documento_termo_compromisso = 55"));
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            dialogs->answerMessage();
            c.btnTermoCompromisso->click();
        }));
        // The count is checked first because first() on an empty list is undefined.
        QCOMPARE(mensagens().size(), 1);
        QCOMPARE(textos().first(), QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
        QCOMPARE(mensagens().value(0).type, TMsgDlgType::mtWarning);
    }

    // Sends one of two notes and compares the full order of the follow-ups. The list is exact, so
    // an extra call, such as the monitoring or SafeTrace XML, would fail it as surely as a missing
    // one.
    void followUpsOfTheSendWithTheLoadListTab()
    {
        romaneio(*db, 8101);
        notaRomaneio(*db, 6101, 611, 8101, 9101);
        notaRomaneio(*db, 6102, 612, 8101, 9101);
        chave14(*db, {8101});
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
            // With 6102 unticked, the ids in the last two tokens show that the follow-ups get the
            // ticked notes and not the whole list.
            marcar(c.Q_Romaneio, 6102, 0);
            c.btnEnvia->click();
        }));
        QCOMPARE(seguimentos.chamadas,
                 (QStringList{"revalidar", "consultarCartao", "faturamento", "boletosSupplier", "capturarCartao",
                              "boletos:0", "integrar", "transportadora:6101", "expedicao:6101"}));
        QCOMPARE(situacao(6101), QStringLiteral("A"));
        QCOMPARE(situacao(6102), QStringLiteral("D"));
    }

    void followUpsOfTheEmailResend_data()
    {
        QTest::addColumn<bool>("abaRomaneio");
        QTest::newRow("load-list tab") << true;
        QTest::newRow("NF-e tab") << false;
    }

    // The same resend from two tabs: only the load-list tab hands the note on to the carrier and
    // dispatch follow-ups.
    void followUpsOfTheEmailResend()
    {
        QFETCH(bool, abaRomaneio);
        romaneio(*db, 8101);
        notaRomaneio(*db, 6101, 611, 8101, 9101, QStringLiteral("situacao = 'A'"));
        chave14(*db, {8101});
        // The user declines the manager's e-mail; the load list's follow-ups still run.
        if (abaRomaneio) {
            QVERIFY(naAbaRomaneio([&](TF_eDoc &c) {
                dialogs->answerMessage(mrNo);
                // An authorized note opens without a tick, so it has to be ticked by hand before
                // the resend.
                marcar(c.Q_Romaneio, 6101, 1);
                c.btnReenvia->click();
            }));
            QCOMPARE(seguimentos.chamadas, (QStringList{"transportadora:6101", "expedicao:6101"}));
        } else {
            // naAbaRomaneio() would open the load-list tab, so this case builds its own console
            // and opens the single note with gerenciarNFe().
            ConsoleEdoc c;
            dialogs->answerModal([&](QWidget &) {
                // Queued inside the modal run, because the question comes up while the console's
                // window is still open.
                dialogs->answerMessage(mrNo);
                c.form->btnReenvia->click();
                return int(mrOk);
            });
            c.form->gerenciarNFe(6101);
            QVERIFY(seguimentos.chamadas.isEmpty());
        }
        // The question names the document number, 611, and not the note's id, 6101.
        QCOMPARE(textos().first(), QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?\r\rNFe(s): 611"));
        QCOMPARE(dialogs->pendingPlans(), 0);
    }

    // Both notes are pending here and authorized at the manager, so resolving must bring them to
    // 'A' and then run its own, shorter set of follow-ups.
    void followUpsOfTheResolve()
    {
        romaneio(*db, 8101);
        notaRomaneio(*db, 6101, 611, 8101, 9101, QStringLiteral("situacao = 'P'"));
        notaRomaneio(*db, 6102, 612, 8101, 9101, QStringLiteral("situacao = 'P'"));
        chave14(*db, {8101});
        // Stores an authorized document for each note under the key that chaveNota() gives, so the
        // resolve has an answer to find; for 611 the protocol becomes 14226000000611.
        for (qlonglong numero : {611, 612}) {
            FakeManager::Documento d;
            d.chave = chaveNota(numero);
            d.protocolo = QStringLiteral("14226000000%1").arg(numero);
            d.cstat = QStringLiteral("100");
            d.situacao = QStringLiteral("AUTORIZADA");
            d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
            d.numero = QString::number(numero);
            d.serie = QStringLiteral("1");
            d.xml = QStringLiteral("<nfeProc>%1</nfeProc>").arg(d.chave);
            manager->store(d);
        }
        QVERIFY(naAbaRomaneio([&](TF_eDoc &c) { c.btnResolve->click(); }));
        // The first three follow-ups run once for the whole batch and the invoicing cancellation
        // once per note. The carrier and dispatch calls seen after a send must not appear.
        QCOMPARE(seguimentos.chamadas, (QStringList{"faturamento", "boletosSupplier", "capturarCartao",
                                                    "cancelarFat:6101", "cancelarFat:6102"}));
        QCOMPARE(situacao(6101), QStringLiteral("A"));
        QCOMPARE(situacao(6102), QStringLiteral("A"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so moc's output has to be included below it.
QTEST_MAIN(TestRomaneioConsole)
#include "tst_romaneioconsole.moc"
