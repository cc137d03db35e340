// The console's CT-e and trip tabs, driven as a user would against the real
// schema and the fake manager: the entries and their lists, the tick that
// hands the selection over and sets the toolbar, the manifests of a trip,
// the CT-e modes, the service status and the mode change, the selection
// checks of send and resolve, a send through the toolbar with its
// endorsement pass, and the trip's observations.
#include "CTeFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/AverbacaoSeguroCTe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/TDataSource.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerImpressao.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

using namespace CTeFixtura;

namespace {

// Records each endorsement pass with the CT-e of its selection.
class GravadorAverbacao final : public AverbacaoSeguroCTe
{
public:
    // Holds one inner list per pass, so a test can check both how many passes ran and what each
    // covered: {{3001, 3002}} is one pass over two CT-e, while {{3001}, {3002}} would be two
    // passes.
    QList<QList<qlonglong>> chamadas;
    void averbarSeguroCTe(TF_eDoc &, TQuery &selecao) override
    {
        QList<qlonglong> ids;
        // The walk leaves the selection at its end. An empty selection still adds an empty list
        // below, so an empty chamadas means that no pass was started at all.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            ids << selecao.FieldByName(QStringLiteral("id_cte")).AsLargeInt();
        chamadas << ids;
    }
};

// Ticks or unticks a grid row as a click on its box does.
void marcar(TcxGridDBTableView *grade, TQuery &lista, qlonglong id, bool marcado)
{
    // The tick column is found by field name, so a change in the column order does not break the
    // tests. The row number, though, serves both the dataset and the grid model, so the grid must
    // show its rows in dataset order.
    const int colSel = grade->ColumnByFieldName(QStringLiteral("SEL"))->Index();
    for (int linha = 0; linha < lista.RecordCount(); ++linha) {
        if (lista.ValueAt(linha, lista.FieldByName(QStringLiteral("ID_CTE")).Index()).toLongLong() == id) {
            // Goes through the model's check-state role, the path a click on the box takes, so the
            // console reacts as it would to a user. A failing QVERIFY leaves this helper but not
            // the calling test, which runs on with the failure already recorded.
            QVERIFY(grade->model()->setData(grade->model()->index(linha, colSel), marcado ? Qt::Checked : Qt::Unchecked,
                                            Qt::CheckStateRole));
            // Stops at the first match, so if a CT-e were listed twice just its first row would
            // change.
            return;
        }
    }
    // An id that is not in the list fails the test, so a mistyped id cannot pass for a tick that
    // had no effect.
    QFAIL("row not found");
}

// Returns the ticked ids in list order, read from the dataset and not from the grid. It moves the
// cursor to the end of the list, so a test that then reads the current row must call First()
// again.
QList<qlonglong> marcados(TQuery &lista)
{
    QList<qlonglong> ids;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (lista.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
            ids << lista.FieldByName(QStringLiteral("ID_CTE")).AsLargeInt();
    }
    return ids;
}

// Reads the ids handed over under key 1, straight from the database. They come sorted by number,
// so the expected lists are written in ascending order whatever the order of the ticks.
QList<qlonglong> chave1(DbFixture &db)
{
    QList<qlonglong> ids;
    QSqlQuery q(db.host());
    q.exec(QStringLiteral("select numero from kaldo.clausula_in where chave = 1 order by numero"));
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

} // namespace

// Each test gets its own database, fake manager and scripted dialogs from init(), and cleanup()
// drops them again. Most checks run inside a callback while the console is open; what must hold in
// the database is checked once it has closed.
class TestCTeTabs : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared before the two fakes that are built on a reference to it, so that destruction in
    // reverse order removes them first. cleanup() keeps the same order by hand.
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<FakeManagerImpressao> impressao;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // This recorder lives as long as the test object, not just for one test, so init() has to
    // empty its list.
    GravadorAverbacao averbacao;
    // The handler that was installed before the test, as returned by Install(); cleanup() puts it
    // back so the recorder does not stay active between tests.
    AverbacaoSeguroCTe *averbacaoAnterior = nullptr;

    // Reads the stored status from the database, not from the console's list, so it shows what was
    // really written.
    QString situacao(qlonglong id) { return colunaCTe(*db, id, QStringLiteral("situacao")).toString(); }

    // Opens the console on the CT-e tab for the given ids and runs the steps while the window is
    // open; closing it with mrOk lets gerenciarCTe() return. A failed check inside the steps
    // leaves just the callback, so the window still closes and the lines after this call still
    // run.
    void naAbaCTe(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        // Key 15 carries the CT-e to manage and key 14 the trips. It is emptied first so that ids
        // from an earlier call do not show up in the list.
        LimpaClausulaIn(15);
        for (qlonglong id : ids)
            InsereClausulaIn(15, id);
        ConsoleEdoc c;
        // The answer has to be queued before gerenciarCTe() is called, because that call does not
        // return until the window is closed. Capturing by reference works since the steps run
        // before this function ends.
        dialogs->answerModal([&](QWidget &w) {
            // The cast is unchecked: it relies on the console form being the window that takes
            // this queued answer.
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        c.form->gerenciarCTe();
    }

    // Works like naAbaCTe, but the ids are trips, handed over under key 14, and the CT-e are found
    // through the orders of those trips.
    void naAbaViagem(const QList<qlonglong> &viagens, const std::function<void(TF_eDoc &)> &passos)
    {
        LimpaClausulaIn(14);
        for (qlonglong id : viagens)
            InsereClausulaIn(14, id);
        ConsoleEdoc c;
        dialogs->answerModal([&](QWidget &w) {
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        c.form->gerenciarViagem();
    }

    // Two trips: 501 with CT-e 3101 (by its order) and 3102 (listed
    // directly), 502 with 3103; a released manifest carries 501's order.
    void viagens()
    {
        // The link to the trip sits on the CT-e itself here: 3101 names order 601, whose own
        // id_cte stays null below. 3102 and 3103 are the opposite case, named by orders 602 and
        // 603.
        cteCompleto(*db, 3101, QStringLiteral("3.00"), QStringLiteral("id_cte_viagem_pedido = 601"));
        cteCompleto(*db, 3102, QStringLiteral("3.00"));
        cteCompleto(*db, 3103, QStringLiteral("3.00"));
        // Orders 601 and 602 belong to trip 501 and 603 to trip 502, so opening both trips gives
        // three rows, two of them sharing a trip.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente) values (501, 10), (502, 10);"
            "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values"
            " (601, 501, null), (602, 501, 3102), (603, 502, 3103);"));
        MdfeCadastros::manifesto(*db, 701);
        // Document 7011 ties manifest 701 to order 601, and so to trip 501. Trip 502 has no
        // manifest, which the test of the hidden manifest tab depends on.
        db->exec(QStringLiteral(
            "update kaldo_fis.mdfe set situacao_fechamento = 'F' where id_mdfe = 701;"
            "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_cte, id_cte_viagem_pedido)"
            " values (7011, 701, 1, 3101, 601)"));
    }

private Q_SLOTS:
    // Set once, ahead of the first init(), and left in place for the whole process.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-33"); }

    // The order matters: the database must exist before its parameters are updated, and the
    // manager must be there before the fakes built on it and before its port can be stored.
    void init()
    {
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        impressao = std::make_unique<FakeManagerImpressao>(*manager);
        dialogs = std::make_unique<ScriptedDialogs>();
        // Storing the fake's port sends the console's requests to it. The upsert allows FS-DA for
        // company 1 whether or not the fixture has already created that row; a test that needs it
        // forbidden sets the value back to 0.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1';"
                                "insert into kaldo_ven.parametros (codigo_empresa, permite_contigencia_fsda) values (1, 1)"
                                " on conflict (codigo_empresa) do update set permite_contigencia_fsda = 1")
                     .arg(manager->port()));
        averbacao.chamadas.clear();
        averbacaoAnterior = AverbacaoSeguroCTe::Install(&averbacao);
    }

    // Qt Test calls this after a failed test as well, so the earlier handler is restored then too.
    // The two dependent fakes are dropped before the manager they refer to, and the database goes
    // last.
    void cleanup()
    {
        AverbacaoSeguroCTe::Install(averbacaoAnterior);
        dialogs.reset();
        impressao.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    void nothingToManageShowsNoWindow()
    {
        // The one CT-e handed over is still open (fechado = 0), so the list comes out empty and
        // the console answers with a message instead of its window.
        cte(*db, 3001, QStringLiteral("3.00"), QStringLiteral("fechado = 0"));
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 3001);
        {
            // The inner block destroys this console before the second one is created for the trip
            // case.
            ConsoleEdoc c;
            dialogs->answerMessage();
            c.form->gerenciarCTe();
        }
        LimpaClausulaIn(14);
        // No trip 999 exists, so the trip list is empty as well.
        InsereClausulaIn(14, 999);
        {
            ConsoleEdoc c;
            dialogs->answerMessage();
            c.form->gerenciarViagem();
        }
        // The two texts differ: the CT-e message has the word "(Próprio)" and the trip message
        // does not. The order of the list is the order in which they were shown.
        QCOMPARE(dialogs->texts(), (QStringList{QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
                                                QStringLiteral("Nenhum documento eletrônico a ser gerenciado")}));
        // No answer is left over, so both messages really took the one queued for them.
        QCOMPARE(dialogs->pendingPlans(), 0);
    }

    void theCTeTabListsTheClosedCTe()
    {
        cte(*db, 3001, QStringLiteral("3.00"));
        cte(*db, 3002, QStringLiteral("3.00"), QStringLiteral("situacao = 'P', forma_emissao = 5"));
        cte(*db, 3003, QStringLiteral("3.00"), QStringLiteral("situacao = 'A', numero_protocolo = '135',"
                                                              " data_autorizacao = timestamp '2026-11-05 11:00:00'"));
        cte(*db, 3004, QStringLiteral("3.00"), QStringLiteral("id_categoria_cte = 2"));
        cte(*db, 3005, QStringLiteral("3.00"), QStringLiteral("fechado = 0"));
        db->exec(QStringLiteral("update kaldo_fis.cte_seguro set situacao_averbacao = 'P'"));
        // Set inside the callback and checked afterwards. If the window never opened, none of the
        // checks in the callback would run and the test would otherwise pass.
        bool visto = false;
        naAbaCTe({3001, 3002, 3003, 3004, 3005}, [&](TF_eDoc &c) {
            visto = true;
            // Five CT-e are handed over and four listed: 3005 is not closed and drops out.
            QCOMPARE(c.Q_Cte.RecordCount(), 4);
            // Being listed does not mean being ticked. 3001 in typing and 3002 in processing start
            // ticked; 3003, already authorised, and 3004, of category 2, are listed without a
            // tick.
            QCOMPARE(marcados(c.Q_Cte), (QList<qlonglong>{3001, 3002}));
            QVERIFY(c.TabVisible(c.TabSheetCTe) && c.ActivePage() == c.TabSheetCTe);
            for (QWidget *aba : {c.TabSheetMDFe, c.TabSheetNFe, c.TabSheetNFSe, c.TabSheetRomaneio, c.TabSheetOrdemCompra,
                                 c.TabSheetViagem})
                QVERIFY(!c.TabVisible(aba));
            QCOMPARE(c.LblDanfeDacte->text(), QStringLiteral("DACTE"));
            QVERIFY(!c.btnComprovante->isVisible() && !c.btnTermoCompromisso->isVisible());
            // Needed because marcados() left the cursor at the end. The three rows read from here
            // are 3001, 3002 and 3003 in turn.
            c.Q_Cte.First();
            QCOMPARE(c.Q_Cte.FieldByName(QStringLiteral("situacao_nota")).AsString(), QStringLiteral("Em Digitação"));
            c.Q_Cte.Next();
            // 3002 was stored with forma_emissao = 5, which the list shows as the word FS-DA.
            QCOMPARE(c.Q_Cte.FieldByName(QStringLiteral("modo")).AsString(), QStringLiteral("FS-DA"));
            c.Q_Cte.Next();
            // The column joins the protocol number and the authorisation time, with the day first,
            // into one text.
            QCOMPARE(c.Q_Cte.FieldByName(QStringLiteral("protocolo")).AsString(), QStringLiteral("135 - 05/11/2026 11:00:00"));
            QCOMPARE(c.Q_Cte.FieldByName(QStringLiteral("descricao_tipo_cte")).AsString(), QStringLiteral("Normal"));
            QCOMPARE(c.Q_Cte.FieldByName(QStringLiteral("CNPJ")).AsString(), QStringLiteral("12.345.678/0001-95"));
            QCOMPARE(c.Q_Cte.FieldByName(QStringLiteral("VALOR_PREST_SERVICO_TOTAL")).DisplayFormat, QStringLiteral("#,0.00"));
            QCOMPARE(c.cxGridDBTCTeAvulso->ColumnByFieldName(QStringLiteral("SITUACAO_NOTA"))->Caption(), QStringLiteral("Situação"));
        });
        QVERIFY(visto);
        // Opening the tab already contacts the manager. The first request to the mode address asks
        // for the certificate's expiry, and the question is the name of its first query item, not
        // a value.
        const auto vencimento = manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/modo"));
        QVERIFY(!vencimento.isEmpty());
        QCOMPARE(vencimento.first().query.first().first, QStringLiteral("GETVENCIMENTOCERTIFICADO"));
        // The cookie is compared as a whole, so a change in the order or the separators of its
        // parts fails here.
        QCOMPARE(vencimento.first().header("Cookie"),
                 QByteArray("ManagerAPIWeb=cnpj=12.345.678/0001-95&grupo=G1&usuario=admin&senha=segredo;"));
    }

    void aTickSetsTheToolbar()
    {
        // 3001 a paper CT, 3002 an electronic CT-e, 3003 a CT of a category
        // issued outside the system.
        cte(*db, 3001, QStringLiteral("3.00"), QStringLiteral("especie = 'CT'"));
        cte(*db, 3002, QStringLiteral("3.00"));
        cte(*db, 3003, QStringLiteral("3.00"), QStringLiteral("especie = 'CT', id_categoria_cte = 3"));
        naAbaCTe({3001, 3002, 3003}, [&](TF_eDoc &c) {
            // Collects the names in the fixed order of this list, not in the order the buttons
            // became enabled, so the expected lists must follow it. A size of 8 means that the
            // whole toolbar is enabled.
            const auto habilitados = [&c] {
                QStringList out;
                for (QToolButton *b : {c.btnEnvia, c.btnResolve, c.btnCancela, c.btnImprime, c.btnPreview, c.btnReenvia,
                                       c.btnExporta, c.btnInutiliza})
                    if (b->isEnabled())
                        out << b->objectName();
                return out;
            };
            // Unticks the rows one by one so that the test starts from an empty selection,
            // whatever ticks the list opened with.
            for (qlonglong id : {3001, 3002, 3003})
                marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, id, false);
            QVERIFY(habilitados().isEmpty());
            QVERIFY(chave1(*db).isEmpty());

            marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, 3001, true);
            QCOMPARE(chave1(*db), QList<qlonglong>{3001});
            QCOMPARE(habilitados(), (QStringList{QStringLiteral("btnImprime"), QStringLiteral("btnPreview")}));

            // The buttons follow the union of the ticked rows: 3001 alone allows two, and adding
            // one electronic CT-e enables all eight although the paper CT is still ticked.
            marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, 3002, true);
            QCOMPARE(chave1(*db), (QList<qlonglong>{3001, 3002}));
            QCOMPARE(habilitados().size(), 8);

            // Unticking must take 3002 out of key 1 again, leaving 3001 and 3003. The category of
            // 3003 adds the cancel button to the two that a paper CT allows.
            marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, 3002, false);
            marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, 3003, true);
            QCOMPARE(chave1(*db), (QList<qlonglong>{3001, 3003}));
            QCOMPARE(habilitados(), (QStringList{QStringLiteral("btnCancela"), QStringLiteral("btnImprime"),
                                                 QStringLiteral("btnPreview")}));
            // Ticks never reach the database.
            QCOMPARE(situacao(3002), QStringLiteral("D"));
        });
    }

    void selectionButtonsFindRowsById()
    {
        cte(*db, 3001, QStringLiteral("3.00"));
        // The document number of 3002 equals the id of 3001, so a lookup by number instead of id
        // would tick the wrong row.
        cte(*db, 3002, QStringLiteral("3.00"), QStringLiteral("serie = '2', numero_documento = 3001"));
        naAbaCTe({3001, 3002}, [&](TF_eDoc &c) {
            c.b_DesmarcarTodos->click();
            QVERIFY(marcados(c.Q_Cte).isEmpty());
            marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, 3002, true);
            // With just 3002 ticked, inverting has to leave exactly 3001, which shows that both
            // directions work.
            c.b_InverterSelecao->click();
            QCOMPARE(marcados(c.Q_Cte), QList<qlonglong>{3001});
            c.b_SelecionarTodos->click();
            QCOMPARE(marcados(c.Q_Cte), (QList<qlonglong>{3001, 3002}));
            QCOMPARE(c.selecionarCTe().RecordCount(), 2);
        });
    }

    void aTripShowsItsManifestsOnce()
    {
        viagens();
        naAbaViagem({501, 502}, [&](TF_eDoc &c) {
            QVERIFY(c.TabVisible(c.TabSheetViagem));
            QVERIFY(!c.TabVisible(c.TabSheetCTe));
            // The trip tab counts as a CT-e tab here, even though the CT-e tab itself is hidden.
            QVERIFY(c.abaCTeAtiva());
            QCOMPARE(c.Q_Viagem.RecordCount(), 3);
            QVERIFY(c.TabVisible(c.TabSheetMDFe));
            // Trip 501 has two rows in the list, yet its manifest 701 appears once.
            QCOMPARE(c.Q_MDFe.RecordCount(), 1);
            QCOMPARE(c.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), 701);

            // Rows of the same trip do not ask for its manifests again.
            c.Q_Viagem.First();
            // The count is taken after First(), because opening the list and moving to its first
            // row may already have run the query. The checks below compare against this base and
            // not against zero.
            const int consultas = c.Q_VerificaFatVia_MDFe.ExecCount();
            c.Q_Viagem.Next();
            QCOMPARE(c.Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger(), 501);
            QCOMPARE(c.Q_VerificaFatVia_MDFe.ExecCount(), consultas);
            c.Q_Viagem.Next();
            QCOMPARE(c.Q_Viagem.FieldByName(QStringLiteral("ID_CTE_VIAGEM")).AsInteger(), 502);
            QCOMPARE(c.Q_VerificaFatVia_MDFe.ExecCount(), consultas + 1);
            // The third row is the last, so this step runs into the end of the list and must not
            // ask again for trip 502.
            c.Q_Viagem.Next();
            QCOMPARE(c.Q_VerificaFatVia_MDFe.ExecCount(), consultas + 1);
        });
    }

    void aTripWithoutManifestsKeepsTheManifestTabHidden()
    {
        viagens();
        naAbaViagem({502}, [&](TF_eDoc &c) {
            QCOMPARE(c.Q_Viagem.RecordCount(), 1);
            QVERIFY(!c.TabVisible(c.TabSheetMDFe));
        });
    }

    void contingencyModeOfTheManager_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("ambiente");
        QTest::addColumn<bool>("contingencia");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("FS-DA in homologation") << "FSDA" << "2" << true << "Homologação";
        QTest::newRow("FS-DA in production") << "FSDA" << "1" << true << "Produção";
        // The label stays empty because the test compares the environment just in contingency.
        QTest::newRow("normal") << "NORMAL" << "2" << false << "";
    }

    void contingencyModeOfTheManager()
    {
        QFETCH(QString, modo);
        QFETCH(QString, ambiente);
        QFETCH(bool, contingencia);
        QFETCH(QString, rotulo);
        cte(*db, 3001, QStringLiteral("3.00"));
        // The fake's mode and environment are set before the console opens, since the test expects
        // the form to show them without a click.
        manager->setModoOperacao(modo);
        manager->setAmbiente(ambiente);
        naAbaCTe({3001}, [&](TF_eDoc &c) {
            QCOMPARE(c.vContingenciaCTe, contingencia);
            QCOMPARE(c.comboModo->count(), 4);
            QCOMPARE(c.comboModo->currentText(), contingencia ? QStringLiteral("FS-DA") : QStringLiteral("Normal"));
            QCOMPARE(c.GroupBoxMotivoContingencia->isVisible(), contingencia);
            if (contingencia)
                QCOMPARE(c.lblAmbiente->text(), rotulo);
            QCOMPARE(c.retornaModoCTe(), contingencia ? QStringLiteral("CONTINGENCIA") : QStringLiteral("NORMAL"));
            QVERIFY(!c.pnlStatusComunicacaoManager->isVisible());
        });
    }

    void theModeListOfCTe()
    {
        cte(*db, 3001, QStringLiteral("3.00"));
        // Overrides the permission that init() granted, and does so before the console opens.
        db->exec(QStringLiteral("update kaldo_ven.parametros set permite_contigencia_fsda = 0"));
        naAbaCTe({3001}, [&](TF_eDoc &c) {
            QCOMPARE(c.comboModo->itemText(0), QStringLiteral("Normal"));
            QCOMPARE(c.comboModo->itemText(1), QStringLiteral("FS-DA (Desabilitado)"));
            QCOMPARE(c.comboModo->itemText(2), QStringLiteral("SVC-RS"));
            QCOMPARE(c.comboModo->itemText(3), QStringLiteral("SVC-SP"));
            // The disabled entry can be picked, but the combo falls back to index 0 at once.
            c.comboModo->setCurrentIndex(1);
            QCOMPARE(c.comboModo->currentIndex(), 0);
            c.comboModo->setCurrentIndex(3);
            QCOMPARE(c.formaEmissaoCTe().codigo, 8);
            QCOMPARE(c.formaEmissaoCTe().descricao, QStringLiteral("SVC-SP"));
        });
    }

    void theServiceStatusFillsTheLabels()
    {
        cte(*db, 3001, QStringLiteral("3.00"));
        naAbaCTe({3001}, [&](TF_eDoc &c) {
            // Starts from a mode other than Normal, so the check after the query can tell an
            // untouched combo from one that was reset.
            c.comboModo->setCurrentIndex(2);
            // The reply is a list of parts split by "|". The label drops the ";" after the
            // environment, and the service texts lose their number: "108 Servico SCAN Paralisado"
            // becomes "Servico SCAN Paralisado".
            manager->setStatus(QStringLiteral("[Servico]|AMBIENTE=Homologação;|MODOATUAL=NORMAL|[Sefaz]|"
                                              "SCAN=108 Servico SCAN Paralisado|NORMAL=107 Servico em Operacao|[Estatística]"));
            // A query leaves the button disabled, as checked below, so the test enables it by hand
            // before each click.
            c.btnAtualizaStatus->setEnabled(true);
            c.btnAtualizaStatus->click();
            QCOMPARE(c.lblAmbiente->text(), QStringLiteral("Homologação"));
            QCOMPARE(c.lblScan->text(), QStringLiteral("Servico SCAN Paralisado"));
            QCOMPARE(c.lblSefaz->text(), QStringLiteral("Servico em Operacao"));
            QCOMPARE(c.comboModo->currentIndex(), 2);  // "NORMAL" in capitals is no mode word
            QVERIFY(!c.btnAtualizaStatus->isEnabled());
            QVERIFY(c.RichProgresso->toPlainText().isEmpty());

            // The same fields without the section headings and without the ";" must be read as
            // well. FSDA in capitals is a mode word, so the combo moves to index 1 and the box for
            // the reason appears.
            manager->setStatus(QStringLiteral("AMBIENTE=Produção|MODOATUAL=FSDA|SCAN=108 x|NORMAL=107 Em operação|[Estatística]"));
            c.btnAtualizaStatus->setEnabled(true);
            c.btnAtualizaStatus->click();
            QCOMPARE(c.comboModo->currentIndex(), 1);
            QVERIFY(c.GroupBoxMotivoContingencia->isVisible());
            // The log was not cleared in this test, so two requests for two clicks also shows that
            // opening the tab asks for no status.
            QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/status")).size(), 2);

            // A manager without the SCAN service: no SCAN text, the SEFAZ one whole.
            manager->setStatus(QStringLiteral("[Servico]|AMBIENTE=Homologação;|MODOATUAL=Normal|[Sefaz]|"
                                              "NORMAL=107 Servico em Operacao|[Estatística]"));
            c.btnAtualizaStatus->setEnabled(true);
            c.btnAtualizaStatus->click();
            // The previous reply carried a SCAN text, so the empty label shows that the old one
            // was cleared.
            QCOMPARE(c.lblScan->text(), QString());
            QCOMPARE(c.lblSefaz->text(), QStringLiteral("Servico em Operacao"));
            QCOMPARE(c.comboModo->currentIndex(), 0);
        });
    }

    void changingTheMode()
    {
        cte(*db, 3001, QStringLiteral("3.00"));
        naAbaCTe({3001}, [&](TF_eDoc &c) {
            // Drops the requests made while the console opened, so that the first logged path
            // belongs to the mode change.
            manager->peer().clearLog();
            c.btnAtualizaStatus->setEnabled(true);
            {
                // Moves the combo without firing its event; the change then runs once, through the
                // direct call below. The block ends before that call, so signals are live again.
                const QSignalBlocker semEvento(c.comboModo);
                c.comboModo->setCurrentIndex(3);
            }
            dialogs->answerMessage();
            // The argument is the index to return to if the change is refused: 0 here, as the
            // combo stood at Normal before the move to 3.
            c.alterarModoFacade(0);
            QCOMPARE(dialogs->last()->text, QStringLiteral("Modo de Emissão alterado com sucesso para SVC-SP"));
            QStringList caminhos;
            for (const FakePeer::Request &r : manager->peer().requests())
                caminhos << QString::fromUtf8(r.target);
            // value() gives an empty string when there are too few requests, so a missing one
            // fails the comparison instead of stopping the program. The mode SVC-SP travels as
            // SVCSP, and the status query follows it.
            QCOMPARE(caminhos.value(0), QStringLiteral("/ManagerAPIWeb/cte/modo?Modo=SVCSP"));
            QCOMPARE(caminhos.value(1), QStringLiteral("/ManagerAPIWeb/cte/status"));
            QVERIFY(!c.GroupBoxMotivoContingencia->isVisible());

            // FS-DA asks for the reason and queries no status.
            manager->peer().clearLog();
            c.btnAtualizaStatus->setEnabled(true);
            {
                const QSignalBlocker semEvento(c.comboModo);
                c.comboModo->setCurrentIndex(1);
            }
            dialogs->answerMessage();
            c.alterarModoFacade(3);
            QCOMPARE(dialogs->last()->text, QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\r"
                                                           "Informe o Motivo da Contingência."));
            QCOMPARE(manager->peer().requests().size(), 1);
            QVERIFY(c.GroupBoxMotivoContingencia->isVisible());

            // A refused change shows its box and puts the combo back.
            manager->peer().route("GET", QStringLiteral("/ManagerAPIWeb/cte/modo"), [](const FakePeer::Request &) {
                // The refusal comes with HTTP status 200; it is the leading EXCEPTION in the body
                // that marks it. The message box shows the other two parts joined by a space.
                return FakePeer::Reply{200, "EXCEPTION|EspdManModoException|Modo recusado"};
            });
            {
                const QSignalBlocker semEvento(c.comboModo);
                c.comboModo->setCurrentIndex(2);
            }
            dialogs->answerMessage();
            c.alterarModoFacade(1);
            QCOMPARE(dialogs->last()->text, QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no "
                                                           "campo Progresso!\rEspdManModoException Modo recusado"));
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
            // The combo stood at 2 for the refused mode and returns to 1, the index passed to the
            // call.
            QCOMPARE(c.comboModo->currentIndex(), 1);
        });
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("aviso");
        // The fixed part of the message; each row below adds the CT-e that stand in the way, with
        // their status. The line breaks are bare \r characters and must match exactly.
        const QString enviar = QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\r"
                                              "Utilize o botão resolver caso tenha CTe em Processamento.");
        const QString resolver = QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\r"
                                                "Utilize o botão enviar caso tenha CTe em Digitação.");
        QTest::newRow("empty selection") << QString() << "desmarcar" << "Atenção! Selecione um CTe para prosseguir! ";
        // 3001 stays in typing and 3002 is in processing, so one selection serves both cases: send
        // complains about 3002 and resolve about 3001.
        QTest::newRow("typing and processing, send") << "update kaldo_fis.cte set situacao = 'P' where id_cte = 3002"
                                                     << "enviar" << enviar + "\r\rCTe(s): 3002 (Processamento)";
        QTest::newRow("typing and processing, resolve") << "update kaldo_fis.cte set situacao = 'P' where id_cte = 3002"
                                                        << "resolver" << resolver + "\r\rCTe(s): 3001 (Digitação)";
        QTest::newRow("FS-DA without a reason") << QString() << "contingencia"
                                                << "Atenção! Informe o motivo da Contingência para prosseguir! ";
        // The chain runs from CT-e 3002 to trip order 601, on to sales order 88001 and to invoice
        // 96001, whose status is 'P'. The message names the invoice by its document number, 4001,
        // not by its id.
        QTest::newRow("trip-order invoice not authorised")
            << "update kaldo_fis.cte set id_cte_viagem_pedido = 601 where id_cte = 3002;"
               "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente) values (501, 10);"
               "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, sequencial_pedido)"
               " values (601, 501, 88001);"
               "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, situacao) values (96001, 4001, 'P');"
               "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido)"
               " values (96001, 97001, 88001)"
            << "faturamento"
            << "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \rCTe 3002 - NFe 4001";
    }

    void refusals()
    {
        QFETCH(QString, sql);
        QFETCH(QString, passo);
        QFETCH(QString, aviso);
        cteCompleto(*db, 3001, QStringLiteral("3.00"));
        cteCompleto(*db, 3002, QStringLiteral("3.00"));
        // Runs before the console opens, so the list is read with these changes in it.
        if (!sql.isEmpty())
            db->exec(sql);
        // Some rows put 3002 in processing, so its status must be compared with the one before the
        // click and not with a constant.
        const QString antes = situacao(3002);
        naAbaCTe({3001, 3002}, [&](TF_eDoc &c) {
            if (passo == QLatin1String("desmarcar"))
                c.b_DesmarcarTodos->click();
            if (passo == QLatin1String("contingencia"))
                c.comboModo->setCurrentIndex(1);
            if (passo == QLatin1String("faturamento")) {
                // Gives the query a single fixed row naming trip 501 and opens it, so that the
                // send finds a trip whose invoices it has to check.
                c.Q_VerificaFat_NFe_CTe.SQL.SetText(QStringLiteral("select 501 id_cte_viagem"));
                c.Q_VerificaFat_NFe_CTe.Open();
            }
            if (passo == QLatin1String("resolver")) {
                c.b_SelecionarTodos->click();
                dialogs->answerMessage();
                c.btnResolve->click();
            } else {
                // The other steps all end in a click on send; "enviar" needs no preparation of its
                // own.
                dialogs->answerMessage();
                c.btnEnvia->click();
            }
        });
        // The message may be one of several, so it is searched for among all texts shown; on
        // failure they are printed, split by "|".
        QVERIFY2(dialogs->texts().contains(aviso), qPrintable(dialogs->texts().join(QLatin1Char('|'))));
        QCOMPARE(situacao(3001), QStringLiteral("D"));
        QCOMPARE(situacao(3002), antes);
        // A refusal has to come before the first request: nothing is sent or resolved, no
        // endorsement pass starts and both statuses stay as they were.
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/envia")).isEmpty());
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/resolve")).isEmpty());
        QVERIFY(averbacao.chamadas.isEmpty());
    }

    void automaticNumberingIsARedLine()
    {
        cteCompleto(*db, 3001, QStringLiteral("3.00"));
        manager->setNumeroAutomatico(QStringLiteral("1"));
        naAbaCTe({3001}, [&](TF_eDoc &c) {
            // No answer is queued for a message box, as the refusal is expected as a line in the
            // progress field. The CT-e stays ticked and in typing.
            c.btnEnvia->click();
            QVERIFY(c.RichProgresso->toPlainText().contains(QStringLiteral("O ducumento CT-e está com numeração")));
            QCOMPARE(marcados(c.Q_Cte), QList<qlonglong>{3001});
        });
        QCOMPARE(situacao(3001), QStringLiteral("D"));
        QVERIFY(averbacao.chamadas.isEmpty());
    }

    void sendThroughTheToolbar()
    {
        cteCompleto(*db, 3001, QStringLiteral("3.00"));
        cteCompleto(*db, 3002, QStringLiteral("3.00"));
        naAbaCTe({3001, 3002}, [&](TF_eDoc &c) {
            c.btnEnvia->click();
            QVERIFY(c.btnEnvia->isEnabled());
            QVERIFY(c.RichProgresso->toPlainText().contains(QStringLiteral("CTe: 3002 : Resultado: 100  Autorizado o uso do CT-e")));
        });
        QCOMPARE(situacao(3001), QStringLiteral("A"));
        QCOMPARE(situacao(3002), QStringLiteral("A"));
        // Both CT-e go through one endorsement pass after the send, not one pass each.
        QCOMPARE(averbacao.chamadas, (QList<QList<qlonglong>>{{3001, 3002}}));
    }

    void aDroppedPostReticksTheCTe()
    {
        cteCompleto(*db, 3001, QStringLiteral("3.00"));
        cteCompleto(*db, 3002, QStringLiteral("3.00"));
        // The connection is dropped on the send, so the console gets no answer and cannot know
        // whether the manager took the document.
        manager->peer().fail(QStringLiteral("/ManagerAPIWeb/cte/envia"), FakePeer::Failure::Drop);
        naAbaCTe({3001, 3002}, [&](TF_eDoc &c) {
            marcar(c.cxGridDBTCTeAvulso, c.Q_Cte, 3001, false);
            c.btnEnvia->click();
            // The list is read again and the CT-e sent is ticked.
            QVERIFY(marcados(c.Q_Cte).contains(3002));
            QVERIFY(!c.RichProgresso->toPlainText().isEmpty());
        });
        // 3001 was unticked and is untouched. 3002 stays in processing, the status that resolve
        // accepts, and is not endorsed because no authorisation came back.
        QCOMPARE(situacao(3001), QStringLiteral("D"));
        QCOMPARE(situacao(3002), QStringLiteral("P"));
        QVERIFY(averbacao.chamadas.isEmpty());
    }

    void resolveThroughTheToolbar()
    {
        // The CT-e is in processing here while the manager holds a document with the same key as
        // registered. Resolve has to bring the two together, which ends in status 'A'.
        cte(*db, 3001, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        FakeManager::Documento d;
        d.chave = chave(3001);
        d.situacao = QStringLiteral("REGISTRADA");
        d.numero = QStringLiteral("3001");
        manager->store(d);
        naAbaCTe({3001}, [&](TF_eDoc &c) {
            // Resolve is refused outside the Normal mode, and the check below shows that the
            // refusal comes before any request.
            c.comboModo->setCurrentIndex(2);
            dialogs->answerMessage();
            c.btnResolve->click();
            QCOMPARE(dialogs->last()->text, QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
            QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/resolve")).isEmpty());
            c.comboModo->setCurrentIndex(0);
            c.btnResolve->click();
        });
        QCOMPARE(situacao(3001), QStringLiteral("A"));
        // Two clicks but one request: the first was stopped by the mode check. A resolved CT-e
        // gets its endorsement pass just as a sent one does.
        QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/resolve")).size(), 1);
        QCOMPARE(averbacao.chamadas, (QList<QList<qlonglong>>{{3001}}));
    }

    void sendOnTheTripTab()
    {
        viagens();
        naAbaViagem({501}, [&](TF_eDoc &c) {
            // Both ways of linking a CT-e to a trip lead to a ticked row: 3101 through its order
            // and 3102 named by the order.
            QCOMPARE(marcados(c.Q_Viagem), (QList<qlonglong>{3101, 3102}));
            marcar(c.cxGridDBTViagem, c.Q_Viagem, 3102, false);
            c.btnEnvia->click();
        });
        QCOMPARE(situacao(3101), QStringLiteral("A"));
        QCOMPARE(situacao(3102), QStringLiteral("D"));
        QCOMPARE(averbacao.chamadas, (QList<QList<qlonglong>>{{3101}}));
    }

    void tripObservations()
    {
        viagens();
        // Makes 3102 authorised while 3101 stays in typing, so ticking both gives the mixed
        // selection that must be refused.
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'A' where id_cte = 3102"));
        naAbaViagem({501}, [&](TF_eDoc &c) {
            c.b_DesmarcarTodos->click();
            dialogs->answerMessage();
            c.btnObservacaoViagem->click();
            QCOMPARE(dialogs->last()->text, QStringLiteral("Selecione um conhecimento para prosseguir!"));
            marcar(c.cxGridDBTViagem, c.Q_Viagem, 3101, true);
            marcar(c.cxGridDBTViagem, c.Q_Viagem, 3102, true);
            dialogs->answerMessage();
            c.btnObservacaoViagem->click();
            QCOMPARE(dialogs->last()->text,
                     QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
            marcar(c.cxGridDBTViagem, c.Q_Viagem, 3102, false);
            // This answers the observations window, which opens on top of the console while the
            // console's own modal answer is still running.
            dialogs->answerModal([](QWidget &) { return int(mrOk); });
            c.btnObservacaoViagem->click();
            QCOMPARE(dialogs->last()->kind, ScriptedDialogs::Kind::Modal);
            // The query keeps its row after the window has closed, so it shows which CT-e the
            // observations were opened for: 3101, the one still ticked.
            QCOMPARE(c.Q_Observacoes.FieldByName(QStringLiteral("tipo")).AsString(), QStringLiteral("ct"));
            QCOMPARE(c.Q_Observacoes.FieldByName(QStringLiteral("id")).AsInteger(), 3101);
        });
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestCTeTabs)
#include "tst_ctetabs.moc"
