// The console's NF-e and purchase-order tabs as the host's modules open
// them: the entries and their layouts, the destined-note view, the
// purchase-order ticks and checks, the follow-ups around a send, and the
// EPEC contingency dialog, run modally through the dialog service against
// the real schema and the fake manager.
#include "NFeFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/core/SeguimentosNFe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerImpressao.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QSignalBlocker>
#include <QToolButton>

using namespace NFeFixtura;

namespace {

// Records the follow-ups in the order the console calls them; the
// revalidation fails when asked.
class GravadorSeguimentos : public SeguimentosNFe
{
public:
    // Lives as long as the test object, across all tests, so init has to clear it.
    QStringList chamadas;
    bool revalidacaoFalha = false;

    // The call is recorded before the exception is thrown, so a refused revalidation still appears
    // in the list and the test can tell that nothing followed it.
    void revalidarPreAutorizacaoSupplierPay(TF_eDoc &, TQuery &) override
    {
        chamadas << QStringLiteral("revalidar");
        if (revalidacaoFalha)
            throw Exception(QStringLiteral("Pré-autorização recusada"));
    }
    void consultarVendasCartao(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("consultarCartao"); }
    void enviarFaturamentoSupplierPay(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("faturamento"); }
    void solicitarBoletosSupplierPay(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("boletosSupplier"); }
    void capturarVendasCartao(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("capturarCartao"); }
    void cancelarFaturamentoSupplierPay(TF_eDoc &, qlonglong) override { chamadas << QStringLiteral("cancelarFat"); }
    void gerenciarBoletosNotas(TF_eDoc &, TQuery &, int operacao) override
    {
        // The operation is part of the entry, so a call with another operation shows up as a
        // difference: operation 0 is kept as "boletos:0".
        chamadas << QStringLiteral("boletos:%1").arg(operacao);
    }
    void enviarXMLViagemMonitoramento(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("monitoramento"); }
    void enviarXMLSafeTrace(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("safeTrace"); }
    void integrarMonitoramentoViagem(TF_eDoc &, TQuery &) override { chamadas << QStringLiteral("integrar"); }
};

// Returns the ticked invoices in the order of the list. It leaves the cursor at the end, so a
// caller that needs a current row must move there again.
QList<qlonglong> marcados(TQuery &lista)
{
    QList<qlonglong> ids;
    // A tick still being edited is settled first, so that the walk reads it and does not start in
    // the middle of an edit.
    lista.CheckBrowseMode();
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (lista.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
            ids << lista.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsLargeInt();
    }
    return ids;
}

// Ticks or clears one invoice through the dataset, as an edit in the grid would, and stops on its
// row. An id that is not listed changes nothing and raises nothing, so a mistyped id shows up only
// in a later check.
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

// Every test opens a real console through its public entries and acts on it from a callback that
// runs inside the modal loop. Requests go to a fake manager whose port is stored in the schema,
// the boxes and nested dialogs are answered from a queue filled beforehand, and the follow-ups are
// recorded instead of carried out. All but the recorder are rebuilt for each data row; the
// recorder is installed in init and taken out in cleanup.
class TestNFeConsole : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // The two helpers below are built on this object, so it has to be created before them and
    // destroyed after them.
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<FakeManagerImpressao> impressao;
    std::unique_ptr<ScriptedDialogs> dialogs;
    GravadorSeguimentos seguimentos;
    // What was installed before this test, kept so that cleanup can put it back; the installed
    // follow-ups are shared by the whole process.
    SeguimentosNFe *seguimentosAnteriores = nullptr;

    // Reads the stored row and not the console's dataset, so it shows what was really written.
    QString situacao(qlonglong id) { return coluna(*db, id, QStringLiteral("situacao")).toString(); }

    void utilizaNFe(int valor)
    {
        db->exec(QStringLiteral("update kaldo_ven.parametros set utiliza_nfe = %1 where codigo_empresa = 1").arg(valor));
    }

    // The path that changes the mode is also the one that asks for the certificate's expiry, so
    // requests are told apart by the name of their first query item. A request without a query
    // gives an empty pair and is not counted.
    int consultasCertificado() const
    {
        int n = 0;
        for (const auto &r : manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/modo")))
            n += r.query.value(0).first == QLatin1String("GETVENCIMENTOCERTIFICADO") ? 1 : 0;
        return n;
    }

    // Runs gerenciarNFe on a new console; passos act inside the modal run.
    TNFe naAbaNFe(qlonglong id, const std::function<void(TF_eDoc &)> &passos, const QString &identificador = {})
    {
        ConsoleEdoc c;
        c.form->vIdentificador = identificador;
        // Queued before gerenciarNFe, which does not return until the window closes. The cast
        // takes for granted that the next modal window is the console, so a plan left over from an
        // earlier step would be fatal here.
        dialogs->answerModal([&](QWidget &w) {
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        // The console is destroyed on return; widgets and datasets can be read in passos and no
        // later.
        return c.form->gerenciarNFe(int(id));
    }

    // Purchase order 90: settlement 1 closed with entry notes 7001 and 7003
    // (D, tipo 0) and the return note 7004 (P, tipo 1); 7002 authorised.
    void ordemCompra()
    {
        copiaNota(*db, 7001, 201, QStringLiteral("sequencial_nota = 1, tipo_documento = 0"));
        copiaNota(*db, 7002, 202, QStringLiteral("sequencial_nota = 2, tipo_documento = 0, situacao = 'A'"));
        copiaNota(*db, 7003, 203, QStringLiteral("sequencial_nota = 3, tipo_documento = 0"));
        copiaNota(*db, 7004, 204, QStringLiteral("sequencial_nota = 4, tipo_documento = 1, situacao = 'P'"));
        // The settlement refers to notes by sequencial_nota, not by id: 4 is the return note 7004,
        // while 1, 2 and 3 are the entry notes 7001, 7002 and 7003.
        db->exec(QStringLiteral(
            "insert into kaldo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, seq_nota_saida_devolucao)"
            " values (1, 90, 1, 4);"
            "insert into kaldo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo) values"
            " (1, 1, 'F'), (1, 2, 'P'), (1, 3, 'P')"));
    }

    void naOrdemCompra(const std::function<void(TF_eDoc &)> &passos)
    {
        ConsoleEdoc c;
        dialogs->answerModal([&](QWidget &w) {
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        // Opens by the purchase order's number; the console itself finds the notes through the
        // settlement.
        c.form->gerenciarOrdemCompra(90);
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-29"); }

    void init()
    {
        db = banco();
        notaCompleta(*db);
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::NFe());
        impressao = std::make_unique<FakeManagerImpressao>(*manager);
        dialogs = std::make_unique<ScriptedDialogs>();
        // Leads the console to the fake; it has to be stored before a window opens.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
        utilizaNFe(1);
        seguimentos.chamadas.clear();
        seguimentos.revalidacaoFalha = false;
        // Install hands back the previous follow-ups, which cleanup needs.
        seguimentosAnteriores = SeguimentosNFe::Install(&seguimentos);
    }

    void cleanup()
    {
        // Put back first, so that nothing keeps calling this test's recorder; then the parts go in
        // the reverse of the order in which init built them.
        SeguimentosNFe::Install(seguimentosAnteriores);
        dialogs.reset();
        impressao.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    // The same hidden invoice is tried twice, and the country code in the configuration is the
    // single thing changed in between.
    void aHiddenInvoiceOpensOnlyUnder5860()
    {
        copiaNota(*db, 5140, 140, QStringLiteral("visualizar = 0"));
        {
            ConsoleEdoc c;
            // Just a box is planned and no window: if the console opened here, there would be no
            // plan to run it. That is also why naAbaNFe is not used.
            dialogs->answerMessage();
            const TNFe nfe = c.form->gerenciarNFe(5140);
            // An id of 0 in the result tells the caller that no invoice was managed.
            QCOMPARE(nfe.id_nota, qlonglong(0));
        }
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
        // The box was really shown and answered; an unused plan would otherwise be taken by the
        // second half.
        QCOMPARE(dialogs->pendingPlans(), 0);

        db->exec(QStringLiteral("delete from kaldo.config_kaldo; insert into kaldo.config_kaldo (codigo_pais_empresa)"
                                " values (5860)"));
        bool aberto = false;
        // The callback runs only if the window opens, so the flag is the proof.
        naAbaNFe(5140, [&](TF_eDoc &) { aberto = true; });
        QVERIFY(aberto);
    }

    void layoutFollowsHowTheCompanyPrints_data()
    {
        QTest::addColumn<int>("utiliza");
        QTest::newRow("electronic documents") << 1;
        QTest::newRow("paper forms") << 0;
    }

    void layoutFollowsHowTheCompanyPrints()
    {
        QFETCH(int, utiliza);
        utilizaNFe(utiliza);
        // Stored as cancelled with protocol and time, so the cancellation group has something to
        // show in both layouts.
        copiaNota(*db, 5141, 141, QStringLiteral("situacao = 'C', numero_protocolo_cancelamento = '9900',"
                                                 " data_cancelamento = timestamp '2026-11-06 09:00:00'"));
        // Taken while the window is open, because the console no longer exists when the heights
        // are compared.
        int altura = 0;
        const TNFe nfe = naAbaNFe(5141, [&](TF_eDoc &c) {
            altura = c.height();
            QVERIFY(c.TabVisible(c.TabSheetNFe) && c.ActivePage() == c.TabSheetNFe);
            for (QWidget *aba : {c.TabSheetMDFe, c.TabSheetCTe, c.TabSheetNFSe, c.TabSheetRomaneio,
                                 c.TabSheetOrdemCompra, c.TabSheetViagem, c.TabSheetDFe})
                QVERIFY(!c.TabVisible(aba));
            QVERIFY(!c.GroupCancelamento->isHidden());
            // Protocol and time are joined in one label: 9900 and 2026-11-06 09:00 give "9900 -
            // 06/11/2026 09:00:00".
            QCOMPARE(c.lblProtocoloCancelamento->text(), QStringLiteral("9900 - 06/11/2026 09:00:00"));
            QCOMPARE(c.DBText4->text(), chaveNota(141));
            QCOMPARE(c.Q_NFe.FieldByName(QStringLiteral("VALOR_TOTAL")).DisplayFormat, QStringLiteral("#,0.00"));
            // The manager panel and the printing panel exclude each other: electronic documents
            // show the first and paper forms the second. isHidden reads the widget's own flag,
            // whatever its parents do.
            QCOMPARE(c.Panel1->isHidden(), utiliza != 1);
            QCOMPARE(c.Pnl_Impressao->isHidden(), utiliza == 1);
            QCOMPARE(c.PnlCertificado->isHidden(), utiliza != 1);
            if (utiliza != 1)
                QVERIFY(!c.btnFormulario->isEnabled());
            // The status the window wrote is the one returned.
            db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'A' where id_nota_fiscal = 5141"));
        });
        // Paper forms: 607 less the manager panel's laid-out height.
        if (utiliza == 1)
            QCOMPARE(altura, 605);
        else
            QVERIFY2(altura > 500 && altura < 607, qPrintable(QString::number(altura)));
        // One question about the certificate for the whole opening, and none at all for a company
        // that prints on paper.
        QCOMPARE(consultasCertificado(), utiliza == 1 ? 1 : 0);
        QCOMPARE(nfe.id_nota, qlonglong(5141));
        QCOMPARE(nfe.situacao, QStringLiteral("A"));
        // The description must match the status read at the end: the window opened on a cancelled
        // invoice and returns "Autorizada".
        QCOMPARE(nfe.descricao_situacao, QStringLiteral("Autorizada"));
    }

    // What the tab shows of an invoice, from its first showing: the total
    // in the money format, the recipient, the authorisation's protocol.
    void theTabShowsTheInvoiceAsItStands()
    {
        copiaNota(*db, 5142, 142, QStringLiteral("situacao = 'A', nome_dest = 'Atacado Serra Azul Ltda',"
                                                 " numero_protocolo = '142260000005142',"
                                                 " data_autorizacao = timestamp '2026-11-05 10:32:00'"));
        naAbaNFe(5142, [&](TF_eDoc &c) {
            // The total goes through the grouped two-decimal format with Brazilian separators, so
            // 1210 reads "1.210,00".
            QCOMPARE(c.lblValorNFe->text(), QStringLiteral("1.210,00"));
            QCOMPARE(c.lblDestinatarioNFe->text(), QStringLiteral("Atacado Serra Azul Ltda"));
            QCOMPARE(c.lblProtocolo->text(), QStringLiteral("142260000005142 - 05/11/2026 10:32:00"));
            QCOMPARE(c.lblSituacaoNFe->text(), QStringLiteral("Autorizada"));
        });
    }

    void theDestinedNoteViewOnlyPrints()
    {
        // The note is stored among the entry notes with 6500 as its id_nota_fiscal; that id,
        // together with the identifier passed below, leads to this view.
        db->exec(QStringLiteral(
            "insert into kaldo_mat.nota_entrada (id_nota_entrada, id_nota_fiscal, codigo_empresa, especie, serie,"
            " nota_entrada, chave_acesso_nfe, importada, situacao, id_entidade) values"
            " (1, 6500, 1, 'nfe', '1', 77, '42261155444333000122550010000000771000000770', 1, 'F', 20)"));
        // Set inside the callback and checked at the end: without it, a window that never opened
        // would skip every check and still pass.
        bool visto = false;
        const TNFe nfe = naAbaNFe(
            6500,
            [&](TF_eDoc &c) {
                visto = true;
                QVERIFY(c.TabVisible(c.TabSheetDFe) && !c.TabVisible(c.TabSheetNFe));
                QCOMPARE(c.PageControl1->tabText(c.PageControl1->indexOf(c.TabSheetDFe)), QStringLiteral(" NFe "));
                QCOMPARE(c.LblDanfeDacte->text(), QStringLiteral("DANFE"));
                QVERIFY(!c.comboModo->isEnabled());
                QVERIFY(c.GroupBoxEdoc->isHidden());
                // The list type is spelled out because the widgets are of different classes and
                // the loop needs a common pointer type.
                for (QWidget *b : std::initializer_list<QWidget *>{c.btnEnvia, c.btnResolve, c.btnCancela, c.btnInutiliza,
                                                                   c.btnReenvia, c.BtnCertificados, c.Pnl_Impressao})
                    QVERIFY(b->isHidden());
                for (QWidget *b : std::initializer_list<QWidget *>{c.btnPreview, c.btnImprime, c.btnExporta})
                    QVERIFY(!b->isHidden());
                QCOMPARE(c.Q_NotasDestinadas.FieldByName(QStringLiteral("nome")).AsString(),
                         QStringLiteral("Comercial Paraná Ltda"));
                QCOMPARE(c.Q_NotasDestinadas.FieldByName(QStringLiteral("modo")).AsString(),
                         QStringLiteral("Importação DFe"));
            },
            QStringLiteral("Ex_F_Nota_Entrada_Novo"));
        QVERIFY(visto);
        QCOMPARE(nfe.id_nota, qlonglong(6500));
        QCOMPARE(nfe.situacao, QStringLiteral("F"));
        // Status F comes from the entry note's own row and is described as closed, not in the
        // terms of an issued invoice.
        QCOMPARE(nfe.descricao_situacao, QStringLiteral("Fechada"));
    }

    // Walks one open window through the ticks, the send check and the observation checks. Each
    // part starts by clearing the ticks, since they carry over from one to the next.
    void purchaseOrderTicksAndChecks()
    {
        ordemCompra();
        bool visto = false;
        naOrdemCompra([&](TF_eDoc &c) {
            visto = true;
            QVERIFY(c.TabVisible(c.TabSheetOrdemCompra) && !c.TabVisible(c.TabSheetNFe));
            QVERIFY(!c.cxGridDBTVOrdemCompra->ColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"))->Visible());
            QVERIFY(!c.Panel4->isHidden());
            QCOMPARE(c.gridAtiva(), c.cxGridDBTVOrdemCompra);
            // On opening, everything but the authorised 7002 is ticked: the notes in D and the one
            // in P.
            QCOMPARE(marcados(c.Q_OrdemCompra), (QList<qlonglong>{7001, 7003, 7004}));
            c.b_InverterSelecao->click();
            // Inverting works row by row and also ticks the authorised note, which the opening had
            // left out. A second click must bring back the first set exactly.
            QCOMPARE(marcados(c.Q_OrdemCompra), QList<qlonglong>{7002});
            c.b_InverterSelecao->click();
            QCOMPARE(marcados(c.Q_OrdemCompra), (QList<qlonglong>{7001, 7003, 7004}));
            c.b_DesmarcarTodos->click();
            QVERIFY(marcados(c.Q_OrdemCompra).isEmpty());

            // An entry note and a return note together: the box, nothing sent.
            marcar(c.Q_OrdemCompra, 7001, 1);
            marcar(c.Q_OrdemCompra, 7004, 1);
            // With 7004 in D like 7001, its status is no reason to refuse, and the box can come
            // only from mixing the two kinds of note.
            db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = 7004"));
            dialogs->answerMessage();
            c.btnEnvia->click();
            QCOMPARE(dialogs->last()->text,
                     QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"));
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
            QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).isEmpty());
            // Both still in D: the refusal comes before any note is marked as being sent.
            QCOMPARE(situacao(7001), QStringLiteral("D"));
            QCOMPARE(situacao(7004), QStringLiteral("D"));

            // Observations: a note outside data entry, not cancelled, is refused.
            c.b_DesmarcarTodos->click();
            marcar(c.Q_OrdemCompra, 7002, 1);
            // 7003 is in D and would be accepted alone; 7002, in A, is enough to refuse them
            // together.
            marcar(c.Q_OrdemCompra, 7003, 1);
            dialogs->answerMessage();
            c.btnObservacaoOrdemCompra->click();
            QCOMPARE(dialogs->last()->text,
                     QStringLiteral("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
            c.b_DesmarcarTodos->click();
            dialogs->answerMessage();
            c.btnObservacaoOrdemCompra->click();
            QCOMPARE(dialogs->last()->text, QStringLiteral("Selecione uma nota para prosseguir!"));
            // A single note in D passes both checks, so this time the observation window opens.
            marcar(c.Q_OrdemCompra, 7003, 1);
            QString janela;
            dialogs->answerModal([&](QWidget &w) {
                // The window is recognised by its object name and cancelled, so no observation is
                // changed.
                janela = w.objectName();
                return int(mrCancel);
            });
            c.btnObservacaoOrdemCompra->click();
            QCOMPARE(janela, QStringLiteral("F_eDocObservacao"));
        });
        QVERIFY(visto);
        // Every planned answer was used, which means each box and window expected above did
        // appear.
        QCOMPARE(dialogs->pendingPlans(), 0);
    }

    void automaticNumberingIsARedLineAndNothingLeavesD()
    {
        copiaNota(*db, 5150, 150);
        // Set on the fake before the window opens, so the console meets it at the first send.
        manager->setNumeroAutomatico(QStringLiteral("1"));
        naAbaNFe(5150, [&](TF_eDoc &c) {
            c.btnEnvia->click();
            // Matched as the console spells it. No box is planned, so the refusal must be a line
            // in the log and nothing more.
            QVERIFY2(c.RichProgresso->toPlainText().contains(QStringLiteral("O ducumento NF-e está com numeração")),
                     qPrintable(c.RichProgresso->toPlainText()));
        });
        QCOMPARE(situacao(5150), QStringLiteral("D"));
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).isEmpty());
    }

    void followUpsAroundASendWithTheLoadListTab_data()
    {
        QTest::addColumn<bool>("revalidacaoFalha");
        QTest::newRow("revalidation passes") << false;
        QTest::newRow("revalidation fails") << true;
    }

    // The revalidation comes before the send and can stop it: when it throws, its text goes to the
    // log, the other follow-ups do not run, nothing is posted and the invoice stays in D.
    void followUpsAroundASendWithTheLoadListTab()
    {
        QFETCH(bool, revalidacaoFalha);
        copiaNota(*db, 5160, 160);
        seguimentos.revalidacaoFalha = revalidacaoFalha;
        naAbaNFe(5160, [&](TF_eDoc &c) {
            // The load-list tab is visible but not active: the send starts from the NF-e tab, and
            // the list expected below belongs to this combination.
            c.SetTabVisible(c.TabSheetRomaneio, true);
            c.SetActivePage(c.TabSheetNFe);
            c.btnEnvia->click();
            if (revalidacaoFalha)
                QVERIFY(c.RichProgresso->toPlainText().contains(QStringLiteral("Pré-autorização recusada")));
        });
        if (revalidacaoFalha) {
            QCOMPARE(seguimentos.chamadas, QStringList{QStringLiteral("revalidar")});
            QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/envia")).isEmpty());
            QCOMPARE(situacao(5160), QStringLiteral("D"));
        } else {
            // The full sequence for an accepted send. The comparison fixes the order and also
            // shows that the two XML follow-ups and the billing cancellation are not called.
            QCOMPARE(seguimentos.chamadas,
                     (QStringList{"revalidar", "consultarCartao", "faturamento", "boletosSupplier", "capturarCartao",
                                  "boletos:0", "integrar"}));
            QCOMPARE(situacao(5160), QStringLiteral("A"));
        }
    }

    void theServiceStatusFillsTheLabels()
    {
        copiaNota(*db, 5170, 170);
        naAbaNFe(5170, [&](TF_eDoc &c) {
            // Set with the window already open, so it is the explicit query below that reads it.
            // The labels drop the leading code and the closing semicolon: "107 Servico em
            // Operacao;" becomes "Servico em Operacao".
            manager->setStatus(QStringLiteral("[Servico]\r\nAMBIENTE=Homologação;|MODOATUAL=EPEC|SCAN=108 Servico SCAN"
                                              " Paralisado|NORMAL=107 Servico em Operacao;|[Estatística]|Tempo=1\r\n"));
            manager->peer().clearLog();
            // Button and timer are switched on by hand, so that the query may run and its
            // switching both off can be seen.
            c.btnAtualizaStatus->setEnabled(true);
            c.TimerAtualizaStatus->start();
            c.consultarStatusServicoNFe();
            QCOMPARE(c.lblAmbiente->text(), QStringLiteral("Homologação"));
            QCOMPARE(c.lblScan->text(), QStringLiteral("Servico SCAN Paralisado"));
            QCOMPARE(c.lblSefaz->text(), QStringLiteral("Servico em Operacao"));
            // MODOATUAL=EPEC selects entry 3 of the combo, and a contingency mode brings up the
            // group for its reason.
            QCOMPARE(c.comboModo->currentIndex(), 3);
            QVERIFY(!c.GroupBoxMotivoContingencia->isHidden());
            QVERIFY(!c.TimerAtualizaStatus->isActive());
            QVERIFY(!c.btnAtualizaStatus->isEnabled());
            // In EPEC the status asks nothing.
            manager->peer().clearLog();
            // Enabled again, so that the disabled button is not what holds the query back; the
            // mode is.
            c.btnAtualizaStatus->setEnabled(true);
            c.consultarStatusServicoNFe();
            QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/status")).isEmpty());
        });
    }

    void changingTheMode()
    {
        copiaNota(*db, 5171, 171);
        naAbaNFe(5171, [&](TF_eDoc &c) {
            // Read from the combo, so the expected box and request follow whatever the entry says.
            const QString svc = c.comboModo->itemText(2);
            // Clears what the opening asked, so that the first request on record is the change of
            // mode.
            manager->peer().clearLog();
            c.btnAtualizaStatus->setEnabled(true);
            {
                // The combo is moved without its signal, which would otherwise start a change of
                // its own. The braces end the blocking before the facade is called by hand.
                const QSignalBlocker semEvento(c.comboModo);
                c.comboModo->setCurrentIndex(2);
            }
            dialogs->answerMessage();
            // The argument is the entry selected before the change, the one to return to if the
            // manager refuses.
            c.alterarModoFacade(0);
            QCOMPARE(dialogs->last()->text, QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + svc
                                                + QStringLiteral("\rInforme o Motivo da Contingência."));
            // The request carries the entry's text without its hyphens.
            QCOMPARE(QString::fromUtf8(manager->peer().requests().value(0).target),
                     QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + QString(svc).remove(QLatin1Char('-')));
            QVERIFY(!c.GroupBoxMotivoContingencia->isHidden());

            // A refused change puts combo and reason group back: while
            // "Atualiza" waits the status query does nothing, so the combo
            // must not keep the refused mode.
            manager->peer().route("GET", QStringLiteral("/ManagerAPIWeb/nfe/modo"), [](const FakePeer::Request &) {
                return FakePeer::Reply{200, "EXCEPTION|EspdManModoException|Modo recusado"};
            });
            manager->peer().clearLog();
            c.btnAtualizaStatus->setEnabled(false);
            {
                const QSignalBlocker semEvento(c.comboModo);
                c.comboModo->setCurrentIndex(0);
            }
            dialogs->answerMessage();
            c.alterarModoFacade(2);
            // The box ends with the class and the text of the manager's answer, joined by a blank.
            QCOMPARE(dialogs->last()->text, QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no "
                                                           "campo Progresso!\rEspdManModoException Modo recusado"));
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
            // The combo moved from 2 to 0, and the refusal takes it back to 2.
            QCOMPARE(c.comboModo->currentIndex(), 2);
            QVERIFY(!c.GroupBoxMotivoContingencia->isHidden());
            QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/status")).isEmpty());

            // With "Atualiza" free the status then shows the manager's state.
            c.btnAtualizaStatus->setEnabled(true);
            {
                const QSignalBlocker semEvento(c.comboModo);
                c.comboModo->setCurrentIndex(3);
            }
            dialogs->answerMessage();
            c.alterarModoFacade(2);
            QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/status")).size(), 1);
            // First put back to 2, the combo is then set by the status answer, which leaves it at
            // 0: the manager's state wins over the restored entry.
            QCOMPARE(c.comboModo->currentIndex(), 0);
        });
    }

    // Runs the EPEC dialog on top of the open console: the ticks, a resolve with nothing ticked, a
    // real resolve, and the list read again afterwards. The order matters, as each step works on
    // the rows and counters left by the one before.
    void theEpecDialogResolvesWhatIsTicked()
    {
        // Two invoices answered in EPEC and pending, one of another company.
        copiaNota(*db, 8001, 301, QStringLiteral("situacao = 'P', forma_emissao = 4, origem = 'F'"));
        copiaNota(*db, 8002, 302, QStringLiteral("situacao = 'P', forma_emissao = 4, origem = 'F', codigo_empresa = 2"));
        copiaNota(*db, 8003, 303, QStringLiteral("situacao = 'P', forma_emissao = 4, origem = 'F'"));
        // One item for each of the sale notes behind 8001 and 8002, so regenerating the two ticked
        // invoices makes two item calls.
        db->exec(QStringLiteral("insert into kaldo_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida)"
                                " values (93, 85001), (94, 85002)"));
        // All three are authorised at the manager while the database still has them in P, so the
        // consult alone can settle them.
        for (qlonglong numero : {301, 302, 303}) {
            FakeManager::Documento d;
            d.chave = chaveNota(numero);
            d.situacao = QStringLiteral("AUTORIZADA");
            d.cstat = QStringLiteral("100");
            d.motivo = QStringLiteral("Autorizado o uso da NF-e");
            d.protocolo = QStringLiteral("14226000%1").arg(numero);
            d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
            d.numero = QString::number(numero);
            d.serie = QStringLiteral("1");
            d.xml = QStringLiteral("<nfeProc>%1</nfeProc>").arg(d.chave);
            manager->store(d);
        }
        bool visto = false;
        naAbaNFe(8001, [&](TF_eDoc &c) {
            const auto passos = [&](TF_eDocContingenciaEPEC &e) {
                visto = true;
                QCOMPARE(e.Q_Nota.RecordCount(), 3);
                // The counter reads resolved over listed. Before the resolve, the pending invoices
                // all count as errors and none as authorised.
                QCOMPARE(e.lblTransmQTD->text(), QStringLiteral("0 / 3"));
                QCOMPARE(e.lblErrosQTD->text(), QStringLiteral("3"));
                QCOMPARE(e.lblAutorizadosQTD->text(), QStringLiteral("0"));
                QCOMPARE(marcados(e.Q_Nota), (QList<qlonglong>{8001, 8002, 8003}));
                e.b_InverterSelecao->click();
                QVERIFY(marcados(e.Q_Nota).isEmpty());
                marcar(e.Q_Nota, 8002, 1);
                e.b_InverterSelecao->click();
                // Two inversions in a row must give back the same single tick.
                e.b_InverterSelecao->click();
                QCOMPARE(marcados(e.Q_Nota), QList<qlonglong>{8002});

                // Nothing ticked: the resolve's own warning, no request.
                e.b_DesmarcarTodos->click();
                // With no tick the button answers with a warning box, which needs its own plan.
                dialogs->answerMessage();
                e.B_Grava->click();
                QCOMPARE(dialogs->last()->text, QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
                QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/consulta")).isEmpty());

                marcar(e.Q_Nota, 8001, 1);
                marcar(e.Q_Nota, 8002, 1);
                e.b_Resolver->click();
                // The package's call record, in the order of the calls: the two ticked invoices
                // are regenerated through their sale notes, and 8003 is not.
                QCOMPARE(db->scalar(QStringLiteral("select string_agg(id_nota_fiscal || ':' || argumentos, ',' order by ordem)"
                                                   " from kaldo_nfe_pkg_nota_fiscal.chamada where rotina = 'gerar_nfe'"))
                             .toString(),
                         QStringLiteral("85001:F|1,85002:F|1"));
                QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_nfe_pkg_nota_fiscal.chamada"
                                                   " where rotina = 'gerar_item_nfe'"))
                             .toInt(),
                         2);
                // Back at 0 when the resolve ends; a mode left on would affect later work on this
                // connection.
                QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
                // The resolve walks every listed row; the ticked ones were regenerated.
                QCOMPARE(situacao(8001), QStringLiteral("A"));
                QCOMPARE(situacao(8002), QStringLiteral("A"));
                // Not ticked, and resolved all the same: the ticks choose what is regenerated, not
                // what is consulted.
                QCOMPARE(situacao(8003), QStringLiteral("A"));
                const QString log = e.RichProgressoEPEC->toPlainText();
                // The closing line must be the last one, so nothing may be logged after it.
                QVERIFY2(log.endsWith(QStringLiteral("Processo Concluído")), qPrintable(log));
                QVERIFY(log.contains(QStringLiteral("Consultando NFe ...")));
                QCOMPARE(e.lblTransmQTD->text(), QStringLiteral("3 / 3"));
                // Both buttons are free again, so the dialog can be used for another run.
                QVERIFY(e.B_Grava->isEnabled() && e.b_Resolver->isEnabled());

                // The ticked invoices stay listed once authorised; the other one leaves.
                e.b_localiza->click();
                QCOMPARE(e.Q_Nota.RecordCount(), 2);
                QCOMPARE(e.lblAutorizadosQTD->text(), QStringLiteral("2"));
                QCOMPARE(e.lblErrosQTD->text(), QStringLiteral("0"));
                QCOMPARE(e.lblTransmQTD->text(), QStringLiteral("2 / 2"));  // never past the total
            };
            // Queued from within the console's own callback, as this dialog opens on top of it;
            // passos must be declared outside so that the plan can refer to it.
            dialogs->answerModal([&](QWidget &w) {
                passos(static_cast<TF_eDocContingenciaEPEC &>(w));
                return int(mrOk);
            });
            // The handler is called directly and returns when the dialog has closed, so its checks
            // are done by then.
            c.btnContingenciaClick();
        });
        QVERIFY(visto);
        QCOMPARE(dialogs->pendingPlans(), 0);
    }
};

QTEST_MAIN(TestNFeConsole)
#include "tst_nfeconsole.moc"
