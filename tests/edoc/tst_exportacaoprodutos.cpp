// The box transfer window over a local database and its master: the order
// and item look-ups with their refusals, the button states, moves refused
// before anything is written, a move of selected boxes to the master, the
// automatic transfer and its undo for the cancellation dialog, and the
// factory through which the dialog reaches the window.
#include "TransferenciaCaixasFixtura.h"

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "edoc/core/TransferenciaExpedicao.h"
#include "framework/C_PesquisaGlobal2.h"
#include "platform/DBCtrls.h"
#include "platform/NumEdit.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"
#include "support/ScriptedDialogs.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace TransferenciaCaixasTeste;

namespace {

// These texts are compared whole with what the scripted dialogs were given, so a changed accent or
// space in the window's wording fails the tests that use them.
const QString kComposto =
    QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!");
const QString kSimilar =
    QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!");
// Asked by the button that moves the selected boxes only. The button for all boxes asks a
// different question, written out in naoConfirmadaNadaMuda().
const QString kPergunta =
    QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?");

// Owns one window for the length of a test. As a local of the test it is freed before cleanup()
// takes down the dialogs and the databases the window reads. It must not be copied, since both
// copies would free the same pointer.
struct Janela
{
    TF_ExportacaoProdutosExpedidos *w = TForm::Create<TF_ExportacaoProdutosExpedidos>();
    ~Janela() { w->Free(); }
    TF_ExportacaoProdutosExpedidos *operator->() const { return w; }
};

// A handler as the window's event guard runs it: false when it refused.
bool roda(const std::function<void()> &handler)
{
    return Guarded(handler);
}

// Keeps the message boxes in the order they were shown and leaves out every other kind of dialog.
// That is why a test that opens a modal window can still require this list to be empty.
QStringList mensagens(const ScriptedDialogs &d)
{
    QStringList m;
    for (const auto &s : d.shown()) {
        if (s.kind == ScriptedDialogs::Kind::Message)
            m << s.text;
    }
    return m;
}

// Setting a value from code moves no focus, so each exit handler is called by hand. The origin
// goes first because leaving the destination compares the two numbers. A failed QVERIFY here
// leaves only this helper: the failure is recorded, but the calling test goes on.
void pedidos(TF_ExportacaoProdutosExpedidos &w, double origem, double destino)
{
    w.nedtPedOrigem->SetValue(origem);
    QVERIFY(roda([&] { w.nedtPedOrigemExit(); }));
    w.nedtPedDestino->SetValue(destino);
    QVERIFY(roda([&] { w.nedtPedDestinoExit(); }));
}

void itens(TF_ExportacaoProdutosExpedidos &w, const QString &origem, const QString &destino)
{
    w.Edt_ItemOrigem->setText(origem);
    QVERIFY(roda([&] { w.Edt_ItemOrigemExit(); }));
    w.Edt_ItemDestino->setText(destino);
    QVERIFY(roda([&] { w.Edt_ItemDestinoExit(); }));
}

// Ctrl+click on each row (the rows reached first, as the view reads them when they show).
void selecionaLinhas(TcxGridDBTableView *grade, const QList<int> &linhas)
{
    grade->DataController.DataSet()->FetchAll();
    // Select without Clear adds to what is already selected, and Rows widens the cell in column 0
    // to its whole row. With {0, 2} the first and third rows end up selected and the second stays
    // out.
    for (int linha : linhas)
        grade->selectionModel()->select(grade->model()->index(linha, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The order of the result is one box, all boxes towards the destination, then one box, all boxes
// towards the origin. Expected lists in the tests must be written in that same order.
QList<bool> estadoBotoes(const TF_ExportacaoProdutosExpedidos &w)
{
    return {w.btnOrigemDestino->isEnabled(), w.btnOrigemDestinoTodos->isEnabled(), w.btnDestinoOrigem->isEnabled(),
            w.btnDestinoOrigemTodos->isEnabled()};
}

} // namespace

// Every test starts from new databases and an empty dialog script, built in init() and dropped in
// cleanup(), so no test may count on rows or answers left by another.
class TestExportacaoProdutos : public QObject
{
    Q_OBJECT

    std::unique_ptr<Bancos> b;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Texts of the exceptions that reached the application's handler. cleanup() fails the test
    // unless the list is empty, so an error that no assertion looked at is not lost.
    QStringList erros;

    // Both accessors dereference the object made in init(), so they are valid only between init()
    // and cleanup().
    DbFixture &local() { return *b->local; }
    DbFixture &master() { return *b->master; }

    // Order 1 (file and picanha, one box each) and order 2 with the same items, both local.
    void doisPedidosLocais(const QString &situacaoOrigem = QStringLiteral("A"))
    {
        // Numbers follow the order: items 101 and 102 belong to order 1, items 201 and 202 to
        // order 2, with the same product 100 apart. The undo tests rely on that distance when they
        // shift boxes with "+ 100". Passing "F" makes the origin an invoiced order. The last
        // arguments of order 2 give it another customer, whose name pesquisaPorF3() reads back.
        Bancos::pedido(local(), 1, situacaoOrigem);
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::item(local(), 102, 1, Picanha);
        Bancos::caixa(local(), 1001, 101, FileMignon, QStringLiteral("1001"));
        Bancos::caixa(local(), 1002, 102, Picanha, QStringLiteral("1002"));
        Bancos::pedido(local(), 2, QStringLiteral("A"), 1, 2);
        Bancos::item(local(), 201, 2, FileMignon);
        Bancos::item(local(), 202, 2, Picanha);
    }

private Q_SLOTS:
    void init()
    {
        b = std::make_unique<Bancos>();
        dialogs = std::make_unique<ScriptedDialogs>();
        erros.clear();
        TApplication::Instance().SetOnException([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
    }

    void cleanup()
    {
        // The handler holds a pointer to this object, so it is removed first: the check below may
        // leave the function early, and nothing raised after this point should be added to the
        // list.
        TApplication::Instance().SetOnException({});
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        // Taken down in the reverse order of init(), the dialogs before the databases.
        dialogs.reset();
        b.reset();
    }

    void estadoInicial()
    {
        Janela j;
        QCOMPARE(j->windowTitle(), QStringLiteral("Exportação de Produtos Expedidos"));
        QVERIFY(j->windowState() & Qt::WindowMaximized);
        j->show();
        QCOMPARE(estadoBotoes(*j.w), (QList<bool>{false, false, false, false}));
        QCOMPARE(j->lblClienteOrigem->text(), QStringLiteral("-"));
        QCOMPARE(j->lblItemDestino->text(), QStringLiteral("<Todos>"));
        // The flag starts true, so an order counts as having composed or similar products until
        // leaving the item edit has shown otherwise. itemComposto() sees it turn false only for
        // the order of simple products.
        QCOMPARE(j->vSimilarComposicao, true);
        // Columns are addressed by position, so inserting one before the seventh breaks this
        // check.
        QCOMPARE(j->cxGridOrigem->Column(6)->Caption(), QStringLiteral("Seq Item Lote"));
        QCOMPARE(j->cxGridOrigem->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // Status F is the case to watch: as origin it is refused by hand and accepted during a
    // cancellation, but as destination it is refused even then. An empty status means that order 5
    // is not created at all, which must give the same text as an invoiced origin.
    void pedidoRecusado_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("destino");
        QTest::addColumn<bool>("cancelamento");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        QTest::newRow("origem faturada à mão") << "F" << false << false << "Pedido Inexistente ou já Faturado!";
        QTest::newRow("origem faturada no cancelamento") << "F" << false << true << "";
        QTest::newRow("origem inexistente") << "" << false << false << "Pedido Inexistente ou já Faturado!";
        QTest::newRow("destino cancelado") << "C" << true << false << "Pedido Inexistente, Cancelado ou já Faturado!";
        QTest::newRow("destino faturado no cancelamento") << "F" << true << true
                                                          << "Pedido Inexistente, Cancelado ou já Faturado!";
    }

    // One body serves both sides: the flag picks the edit, the label and the handler, and the
    // expected text decides whether the order should have been accepted.
    void pedidoRecusado()
    {
        QFETCH(QString, situacao);
        QFETCH(bool, destino);
        QFETCH(bool, cancelamento);
        QFETCH(QString, mensagem);
        if (!situacao.isEmpty())
            Bancos::pedido(local(), 5, situacao);
        Janela j;
        j->executandoCancelamentoNFe = cancelamento;
        TNumEdit *edit = destino ? j->nedtPedDestino : j->nedtPedOrigem;
        QLabel *cliente = destino ? j->lblClienteDestino : j->lblClienteOrigem;
        edit->SetValue(5);
        // The answer is queued before the handler runs, because the box opens inside it. Accepted
        // rows queue nothing, as no box is expected.
        if (!mensagem.isEmpty())
            dialogs->answerMessage(mrOk);
        const bool aceito = roda([&] { destino ? j->nedtPedDestinoExit() : j->nedtPedOrigemExit(); });
        QCOMPARE(aceito, mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            // The only accepted row is an origin, so this branch names the origin's fields
            // directly. An accepted destination row would need its own checks here.
            QCOMPARE(cliente->text(), QStringLiteral("FRIGORIFICO UM LTDA"));
            QCOMPARE(j->link_PedidoOrigem, QStringLiteral("LOCAL"));
            QCOMPARE(j->pedidoOrigemAntigo, 5.0);
            return;
        }
        QCOMPARE(mensagens(*dialogs), QStringList{mensagem});
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QCOMPARE(cliente->text(), QString());
        // The remembered number stays 0 after a refusal, whereas an accepted order 5 leaves 5.0. A
        // refused number must not pass later for one already checked.
        QCOMPARE(destino ? j->pedidoDestinoAntigo : j->pedidoOrigemAntigo, 0.0);
    }

    // Two empty edits both count as zero and are therefore equal, so the comparison comes before
    // any look-up. In the second half order 1 exists and is accepted as origin, which leaves
    // equality as the reason for refusing it as destination.
    void pedidosIguais()
    {
        Janela j;
        // Both edits empty: leaving the destination reports the equal orders.
        dialogs->answerMessage(mrOk);
        QVERIFY(!roda([&] { j->nedtPedDestinoExit(); }));
        QCOMPARE(mensagens(*dialogs), QStringList{QStringLiteral("Pedido de Origem e Destino iguais, verifique!")});
        // A number seen before on the other side is refused too.
        Bancos::pedido(local(), 1);
        j->nedtPedOrigem->SetValue(1);
        QVERIFY(roda([&] { j->nedtPedOrigemExit(); }));
        j->nedtPedDestino->SetValue(1);
        dialogs->answerMessage(mrOk);
        QVERIFY(!roda([&] { j->nedtPedDestinoExit(); }));
        QCOMPARE(j->pedidoDestinoAntigo, 0.0);
    }

    // Order 8 exists only on the master, so finding it there turns the destination's link to
    // "REMOTO" and makes its list read from the "MASTER" database. Order 1 is found locally.
    void pedidoRemotoComSif()
    {
        Bancos::pedido(local(), 1);
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::pedido(master(), 8, QStringLiteral("A"), 1, 2);
        Bancos::item(master(), 801, 8, FileMignon);
        Bancos::caixa(master(), 8001, 801, FileMignon, QStringLiteral("8001"));
        Bancos::caixa(master(), 8002, 801, FileMignon, QStringLiteral("8002"));
        // Only box 8001 gets a SIF row. The count of 2 further down therefore shows that box 8002
        // is listed without one, and the code 0877 is read from the list's current record, that of
        // 8001.
        Bancos::sif(master(), 1, QStringLiteral("8001"), QStringLiteral("0877"));
        Janela j;
        j->show();
        pedidos(*j.w, 1, 8);
        QCOMPARE(j->link_PedidoDestino, QStringLiteral("REMOTO"));
        QCOMPARE(j->lblClienteDestino->text(), QStringLiteral("MERCADO DOIS SA"));
        itens(*j.w, QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(j->Q_Destino.RecordCount(), 2);
        QCOMPARE(j->Q_Destino.DatabaseName, QStringLiteral("MASTER"));
        QCOMPARE(j->Q_Destino.FieldByName(QStringLiteral("tipo")).AsString(), QStringLiteral("REMOTO"));
        QCOMPARE(j->Q_Destino.FieldByName(QStringLiteral("codigo_sif")).AsString(), QStringLiteral("0877"));
        QCOMPARE(j->Q_Destino.FieldByName(QStringLiteral("peso")).DisplayFormat, QStringLiteral("##,###,##0.0"));
        QCOMPARE(j->lblItemDestino->text(), QStringLiteral("<Todos>"));
    }

    // The kit stands second in its row on purpose: a check that looked only at the first item
    // would see a simple product and let the order through.
    void itemComposto_data()
    {
        QTest::addColumn<QList<qlonglong>>("produtos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("primeiro simples, depois composto") << QList<qlonglong>{FileMignon, Kit} << kComposto;
        QTest::newRow("similar") << QList<qlonglong>{Picanha, Similar} << kSimilar;
        QTest::newRow("simples") << QList<qlonglong>{FileMignon, Picanha} << QString();
    }

    void itemComposto()
    {
        QFETCH(QList<qlonglong>, produtos);
        QFETCH(QString, mensagem);
        Bancos::pedido(local(), 1);
        for (int i = 0; i < produtos.size(); ++i)
            Bancos::item(local(), 101 + i, 1, produtos[i]);
        Janela j;
        j->nedtPedOrigem->SetValue(1);
        QVERIFY(roda([&] { j->nedtPedOrigemExit(); }));
        if (!mensagem.isEmpty())
            dialogs->answerMessage(mrOk);
        j->Edt_ItemOrigem->setText(QStringLiteral("0"));
        // Leaving the edit with "0" asks for the whole order, which is refused when one item is a
        // kit or a similar product. The refusal must also leave the list closed and the label
        // empty, so that nothing can be moved from it.
        QCOMPARE(roda([&] { j->Edt_ItemOrigemExit(); }), mensagem.isEmpty());
        QCOMPARE(j->vSimilarComposicao, !mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            QCOMPARE(j->lblItemOrigem->text(), QStringLiteral("<Todos>"));
            QVERIFY(j->Q_Origem.Active());
            return;
        }
        QCOMPARE(mensagens(*dialogs), QStringList{mensagem});
        QCOMPARE(j->lblItemOrigem->text(), QString());
        QVERIFY(!j->Q_Origem.Active());
        // One product at a time is accepted.
        j->Edt_ItemOrigem->setText(QStringLiteral("110"));
        // Of the refused rows only the "similar" one has picanha, the product with code 110, so
        // the kit row ends without this last check.
        if (produtos.contains(Picanha)) {
            QVERIFY(roda([&] { j->Edt_ItemOrigemExit(); }));
            QCOMPARE(j->lblItemOrigem->text(), QStringLiteral("PICANHA"));
        }
    }

    // No button works until both lists are open. After that each pair follows the list it takes
    // boxes from: with 2 boxes on the origin and 0 on the destination the first two are enabled
    // and the last two are not.
    void estadoDosBotoes_data()
    {
        QTest::addColumn<int>("caixasOrigem");   // -1: list not open
        QTest::addColumn<int>("caixasDestino");
        QTest::addColumn<QList<bool>>("esperado");  // >, >>, <, <<
        QTest::newRow("nenhuma lista") << -1 << -1 << QList<bool>{false, false, false, false};
        QTest::newRow("só a origem") << 2 << -1 << QList<bool>{false, false, false, false};
        QTest::newRow("destino vazio") << 2 << 0 << QList<bool>{true, true, false, false};
        QTest::newRow("as duas com caixas") << 2 << 1 << QList<bool>{true, true, true, true};
        QTest::newRow("origem vazia") << 0 << 1 << QList<bool>{false, false, true, true};
    }

    void estadoDosBotoes()
    {
        QFETCH(int, caixasOrigem);
        QFETCH(int, caixasDestino);
        QFETCH(QList<bool>, esperado);
        Bancos::pedido(local(), 1);
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::pedido(local(), 2);
        Bancos::item(local(), 201, 2, FileMignon);
        // A count of -1 becomes 0 here, so it creates no box. The difference between -1 and 0 is
        // made below, where -1 also skips the exit handler and the list is never opened.
        for (int i = 0; i < qMax(caixasOrigem, 0); ++i)
            Bancos::caixa(local(), 1001 + i, 101, FileMignon, QString::number(1001 + i));
        for (int i = 0; i < qMax(caixasDestino, 0); ++i)
            Bancos::caixa(local(), 2001 + i, 201, FileMignon, QString::number(2001 + i));
        Janela j;
        j->show();
        pedidos(*j.w, 1, 2);
        if (caixasOrigem >= 0) {
            j->Edt_ItemOrigem->setText(QStringLiteral("0"));
            QVERIFY(roda([&] { j->Edt_ItemOrigemExit(); }));
        }
        if (caixasDestino >= 0) {
            j->Edt_ItemDestino->setText(QStringLiteral("0"));
            QVERIFY(roda([&] { j->Edt_ItemDestinoExit(); }));
        }
        QCOMPARE(estadoBotoes(*j.w), esperado);
    }

    // In these cases the user has already answered yes to the question, so the refusal comes after
    // the confirmation and has to come before the first write.
    void transferenciaRecusada_data()
    {
        QTest::addColumn<QString>("itemOrigem");
        QTest::addColumn<QString>("itemDestino");
        QTest::addColumn<bool>("seleciona");
        QTest::addColumn<bool>("faturaDepois");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("nada selecionado")
            << "0" << "0" << false << false
            << "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
        // An origin narrowed to one product, "100", needs a destination item as well. "0" on the
        // destination is accepted only when the origin also covers the whole order.
        QTest::newRow("item de origem sem item de destino")
            << "100" << "0" << true << false << "Selecione o item de destino!";
        QTest::newRow("origem faturada à mão")
            << "0" << "0" << true << true << "Não é permitido exportar caixas de Pedidos já Faturados!";
    }

    void transferenciaRecusada()
    {
        QFETCH(QString, itemOrigem);
        QFETCH(QString, itemDestino);
        QFETCH(bool, seleciona);
        QFETCH(bool, faturaDepois);
        QFETCH(QString, mensagem);
        doisPedidosLocais();
        Bancos::pedido(master(), 9);
        Janela j;
        j->show();
        pedidos(*j.w, 1, 2);
        itens(*j.w, itemOrigem, itemDestino);
        // The list's current row shows selected; the user took it off.
        j->cxGridOrigem->clearSelection();
        if (seleciona)
            selecionaLinhas(j->cxGridOrigem, {0});
        // Order 1 was still open when the window read it and becomes invoiced behind its back. The
        // refusal can only come from reading the status again at the moment of the transfer.
        if (faturaDepois)
            local().exec(QStringLiteral("update kaldo_ven.pedido set situacao = 'F' where sequencial_pedido = 1"));
        // The snapshots are taken after the update above, so the test's own change belongs to the
        // baseline and any difference later comes from the button.
        const QString antesLocal = Bancos::retrato(local());
        const QString antesMaster = Bancos::retrato(master());
        // Answers are used in the order the boxes appear: yes to the question, then OK to the
        // refusal.
        dialogs->answerMessage(mrYes).answerMessage(mrOk);
        j->btnOrigemDestino->click();
        QCOMPARE(mensagens(*dialogs), (QStringList{kPergunta, mensagem}));
        QCOMPARE(dialogs->shown().first().caption, QStringLiteral(".:: Confirmação ::."));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QCOMPARE(Bancos::retrato(local()), antesLocal);
        QCOMPARE(Bancos::retrato(master()), antesMaster);
    }

    // Answering no must leave the database as it was, even though the button has already done its
    // preparations.
    void naoConfirmadaNadaMuda()
    {
        doisPedidosLocais();
        Janela j;
        j->show();
        pedidos(*j.w, 1, 2);
        itens(*j.w, QStringLiteral("0"), QStringLiteral("0"));
        const QString antes = Bancos::retrato(local());
        dialogs->answerMessage(mrNo);
        j->btnOrigemDestinoTodos->click();
        // The mark for "all boxes" is set by the click and is still 1 after the answer no.
        QCOMPARE(j->nTodos, 1.0);
        QCOMPARE(mensagens(*dialogs),
                 QStringList{QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido"
                                            " origem/destino ?")});
        QCOMPARE(Bancos::retrato(local()), antes);
    }

    // Order 2 exists only on the master, so moving a box means removing it from one database and
    // adding it to the other. Both sides are checked.
    void selecionadasParaOMaster()
    {
        Bancos::pedido(local(), 1);
        Bancos::item(local(), 101, 1, FileMignon);
        for (int i = 0; i < 3; ++i)
            Bancos::caixa(local(), 1001 + i, 101, FileMignon, QString::number(1001 + i));
        Bancos::pedido(master(), 2);
        Bancos::item(master(), 201, 2, FileMignon);
        Janela j;
        j->show();
        pedidos(*j.w, 1, 2);
        itens(*j.w, QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(j->link_PedidoDestino, QStringLiteral("REMOTO"));
        // Rows 0 and 2 are boxes 1001 and 1003. Box 1002, between them, must stay on the local
        // order, which shows that the move follows the selection and not a range.
        selecionaLinhas(j->cxGridOrigem, {0, 2});
        dialogs->answerMessage(mrYes);
        j->btnOrigemDestino->click();
        QCOMPARE(mensagens(*dialogs), QStringList{kPergunta});
        QCOMPARE(local().scalar(QStringLiteral("select string_agg(numero_caixa::text, ',') from kaldo_ven.item_pedido_lote"))
                     .toString(),
                 QStringLiteral("1002"));
        QCOMPARE(master().scalar(QStringLiteral("select string_agg(numero_caixa::text, ',' order by 1)"
                                                " from kaldo_ven.item_pedido_lote where liberado = 1"))
                     .toString(),
                 QStringLiteral("1001,1003"));
        // Two boxes left the local database and two control rows remain there, one for each.
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_etiqueta")).toInt(), 2);
        // Both lists were read again.
        QCOMPARE(j->Q_Origem.RecordCount(), 1);
        QCOMPARE(j->Q_Destino.RecordCount(), 2);
        // One box is left on the origin and two are on the destination, so both directions are
        // possible again.
        QCOMPARE(estadoBotoes(*j.w), (QList<bool>{true, true, true, true}));
    }

    // The lists show both boxes on order 1; another session then puts box
    // 1002 on order 3. ">>" moves 1001 only, warns where 1002 is now and
    // reads both lists again.
    void caixaMovidaPorOutraSessaoFicaOndeEsta()
    {
        doisPedidosLocais();
        Bancos::pedido(local(), 3);
        Bancos::item(local(), 302, 3, Picanha);
        Janela j;
        j->show();
        pedidos(*j.w, 1, 2);
        itens(*j.w, QStringLiteral("0"), QStringLiteral("0"));
        QCOMPARE(j->Q_Origem.RecordCount(), 2);
        // A connection of its own plays the other session. Its update is done before the click,
        // while the window still lists two boxes, so only a new check at the time of the move can
        // notice it.
        QSqlDatabase outra = local().newConnection();
        QSqlQuery q(outra);
        QVERIFY(q.exec(QStringLiteral("update kaldo_ven.item_pedido_lote set sequencial_item_pedido = 302"
                                      " where id_item_pedido_lote = 1002")));
        dialogs->answerMessage(mrYes).answerMessage();
        j->btnOrigemDestinoTodos->click();
        QCOMPARE(mensagens(*dialogs).size(), 2);
        QCOMPARE(mensagens(*dialogs).last(),
                 QStringLiteral("As caixas abaixo foram movidas por outro usuário depois que a lista foi lida e não foram"
                                " transferidas; elas ficaram onde estão:\nCaixa 1002: está agora no item 302 do pedido 3"));
        QCOMPARE(dialogs->shown().last().type, TMsgDlgType::mtWarning);
        // Each pair reads box@item: 1001 went to item 201 as asked, and 1002 is still on item 302,
        // where the other session put it.
        QCOMPARE(local().scalar(QStringLiteral("select string_agg(id_item_pedido_lote || '@' || sequencial_item_pedido, ','"
                                               " order by id_item_pedido_lote) from kaldo_ven.item_pedido_lote"))
                     .toString(),
                 QStringLiteral("1001@201,1002@302"));
        // Box 1002 is in neither list after the new read, as it now belongs to order 3: the origin
        // has none and the destination has only 1001.
        QCOMPARE(j->Q_Origem.RecordCount(), 0);
        QCOMPARE(j->Q_Destino.RecordCount(), 1);
    }

    // The automatic path moves the boxes first and then shows the window modally. The invoiced
    // origin is accepted because the call itself switches the window to cancellation mode.
    void automaticaComOrigemFaturada()
    {
        doisPedidosLocais(QStringLiteral("F"));
        Janela j;
        bool mostrou = false;
        // The checks sit in an inner function without a result because a failing QCOMPARE does a
        // bare return, which this function, returning int, cannot hold. It also means that the
        // exit button is still clicked after a failure, so the modal window closes.
        dialogs->answerModal([&](QWidget &w) {
            auto &janela = static_cast<TF_ExportacaoProdutosExpedidos &>(w);
            mostrou = true;
            // Every box went at once; the user only sees the result.
            [&] {
                QCOMPARE(janela.Q_Origem.RecordCount(), 0);
                QCOMPARE(janela.Q_Destino.RecordCount(), 2);
                QVERIFY(!janela.nedtPedOrigem->isEnabled());
                QVERIFY(!janela.btnPsqPedOrigem->isEnabled());
                QVERIFY(!janela.btnOrigemDestinoTodos->isEnabled());
            }();
            janela.B_Sair->click();
            return int(mrOk);
        });
        j->SetarPedidoOrigemDestino(1, 2);
        // Without this a window that never opened would pass, since the checks above would simply
        // not have run.
        QVERIFY(mostrou);
        QVERIFY(mensagens(*dialogs).isEmpty());
        QVERIFY(j->executandoCancelamentoNFe);
        QVERIFY(j->vFinalizadaTransferencia);
        QCOMPARE(local().scalar(QStringLiteral("select string_agg(sequencial_item_pedido::text, ',' order by 1)"
                                               " from kaldo_ven.item_pedido_lote"))
                     .toString(),
                 QStringLiteral("201,202"));
        // The origin's totals are not recomputed while a cancellation moves its boxes.
        QCOMPARE(Bancos::chamadas(local(), QStringLiteral("atualiza_item_pedido")), (QStringList{"201", "202"}));
    }

    // The kit on the origin stops the automatic move, so the window opens for the user to go item
    // by item: the item edit and the buttons work, while the search for another destination order
    // is off.
    void automaticaCompostaFicaComOUsuario()
    {
        Bancos::pedido(local(), 1, QStringLiteral("F"));
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::item(local(), 102, 1, Kit);
        Bancos::caixa(local(), 1001, 101, FileMignon, QStringLiteral("1001"));
        Bancos::pedido(local(), 2);
        Bancos::item(local(), 201, 2, FileMignon);
        Janela j;
        dialogs->answerModal([&](QWidget &w) {
            auto &janela = static_cast<TF_ExportacaoProdutosExpedidos &>(w);
            [&] {
                QVERIFY(janela.vSimilarComposicao);
                QVERIFY(!janela.Q_Origem.Active());
                QVERIFY(janela.Edt_ItemOrigem->isEnabled());
                QVERIFY(janela.pnlBotoes->isEnabled());
                QVERIFY(!janela.btnPsqPedDestino->isEnabled());
            }();
            janela.B_Sair->click();
            return int(mrOk);
        });
        j->SetarPedidoOrigemDestino(1, 2);
        // Item 100 still holds its box.
        QVERIFY(!j->vFinalizadaTransferencia);
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.item_pedido_lote"
                                               " where sequencial_item_pedido = 101")).toInt(),
                 1);
    }

    // The undo runs without showing the window and without any message, and may be repeated: the
    // second call finds nothing on the destination and still answers true, as does a call with
    // origin order 0.
    void desfazMoveDeVolta()
    {
        doisPedidosLocais(QStringLiteral("F"));
        // Puts the boxes where a transfer would have left them: 101 becomes 201 and 102 becomes
        // 202.
        local().exec(QStringLiteral("update kaldo_ven.item_pedido_lote set sequencial_item_pedido = sequencial_item_pedido + 100"));
        Janela j;
        QVERIFY(j->DesfazerTransferenciaPedidoOrigemDestino(1, 2));
        QVERIFY(mensagens(*dialogs).isEmpty());
        QCOMPARE(local().scalar(QStringLiteral("select string_agg(sequencial_item_pedido::text, ',' order by 1)"
                                               " from kaldo_ven.item_pedido_lote"))
                     .toString(),
                 QStringLiteral("101,102"));
        QVERIFY(!j->isVisible());
        // Nothing left to move back: done without a word.
        QVERIFY(j->DesfazerTransferenciaPedidoOrigemDestino(1, 2));
        QVERIFY(mensagens(*dialogs).isEmpty());
        QVERIFY(j->DesfazerTransferenciaPedidoOrigemDestino(0, 2));
    }

    // Both orders hold a kit and the box lies on the destination's item 201. The undo cannot match
    // whole orders with kits, so it answers false with one message and leaves the box where it is.
    void desfazCompostoComCaixasNoDestino()
    {
        Bancos::pedido(local(), 1, QStringLiteral("F"));
        Bancos::item(local(), 101, 1, Kit);
        Bancos::pedido(local(), 2);
        Bancos::item(local(), 201, 2, Kit);
        Bancos::caixa(local(), 2001, 201, FileMignon, QStringLiteral("2001"));
        Janela j;
        dialogs->answerMessage(mrOk);
        QVERIFY(!j->DesfazerTransferenciaPedidoOrigemDestino(1, 2));
        QCOMPARE(mensagens(*dialogs),
                 QStringList{QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição"
                                            " pra serem transferidos para o Pedido de Destino! Por favor, clique novamente"
                                            " em \"Transferência Expedição\" de todos os Pedidos de Destino")});
        QCOMPARE(local().scalar(QStringLiteral("select sequencial_item_pedido from kaldo_ven.item_pedido_lote")).toInt(), 201);
        // Without boxes on the destination the undo has nothing to do.
        local().exec(QStringLiteral("delete from kaldo_ven.item_pedido_lote"));
        // A second window, so that nothing the refusal left behind in the first one takes part in
        // this check.
        Janela outra;
        QVERIFY(outra->DesfazerTransferenciaPedidoOrigemDestino(1, 2));
    }

    void pesquisaPorF3()
    {
        doisPedidosLocais();
        Bancos::pedido(local(), 3, QStringLiteral("F"));
        // The search window is reached through this global, so it has to exist before F3 is
        // pressed. The test deletes it and sets the pointer back to null afterwards.
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
        Janela j;
        j->show();
        QStringList listados;
        dialogs->answerModal([&](QWidget &w) {
            auto &p = static_cast<TF_PesquisaGlobal2 &>(w);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                listados << p.Query->Fields(0).AsString();
            // The loop above leaves the query at its end, so the cursor is put on order 2 before
            // OK takes the current record as the choice.
            p.Query->Locate(QStringLiteral("Pedido"), 2);
            p.B_OK->click();
            return int(mrOk);
        });
        // The search runs modally inside this key press, so the lines after it already see the
        // chosen order.
        QTest::keyClick(j->nedtPedOrigem, Qt::Key_F3);
        delete F_PesquisaGlobal2;
        F_PesquisaGlobal2 = nullptr;
        listados.sort();
        // Order 3 is invoiced and must not be offered. The list was sorted before, since the order
        // of the search result is not what is tested.
        QCOMPARE(listados, (QStringList{"1", "2"}));
        QCOMPARE(j->nedtPedOrigem->Value(), 2.0);
        QCOMPARE(j->lblClienteOrigem->text(), QStringLiteral("MERCADO DOIS SA"));
    }

    void fabricaDoDialogo()
    {
        doisPedidosLocais(QStringLiteral("F"));
        local().exec(QStringLiteral("update kaldo_ven.item_pedido_lote set sequencial_item_pedido = sequencial_item_pedido + 100"));
        // Clears the factory and keeps the earlier one, so that the window obtained below can only
        // come from InstalaTransferenciaExpedicao(). The earlier one is put back at the end of the
        // test.
        const TFabricaTransferenciaExpedicao anterior = DefineFabricaTransferenciaExpedicao(nullptr);
        InstalaTransferenciaExpedicao();
        QWidget dono;
        {
            // The inner block bounds the life of the transfer object. While it lives the global
            // points to a window whose parent is the given widget, and once it is destroyed the
            // global must be null again.
            std::unique_ptr<TTransferenciaExpedicao> t = CriaTransferenciaExpedicao(&dono);
            QVERIFY(t);
            QVERIFY(F_ExportacaoProdutosExpedidos);
            QCOMPARE(F_ExportacaoProdutosExpedidos->parentWidget(), &dono);
            QVERIFY(t->DesfazerTransferenciaPedidoOrigemDestino(1, 2));
            // An undo moves boxes back but does not count as a finished transfer.
            QVERIFY(!t->vFinalizadaTransferencia());
        }
        QVERIFY(!F_ExportacaoProdutosExpedidos);
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.item_pedido_lote"
                                               " where sequencial_item_pedido in (101, 102)")).toInt(),
                 2);
        {
            // With the recorder in place the same factory call gives an object that only notes its
            // calls and answers with the value set here. No window opens and no box moves.
            TGravadorTransferenciaExpedicao gravador;
            gravador.finalizada = true;
            auto t = CriaTransferenciaExpedicao(&dono);
            t->SetarPedidoOrigemDestino(1, 2);
            QVERIFY(t->vFinalizadaTransferencia());
            // Released by hand before the checks, because the recorder counts the release as well.
            t.reset();
            QCOMPARE(gravador.chamadas.size(), 1);
            QCOMPARE(gravador.chamadas[0].operacao, QStringLiteral("SetarPedidoOrigemDestino"));
            QCOMPARE(gravador.liberados, 1);
        }
        DefineFabricaTransferenciaExpedicao(anterior);
    }
};

// Widgets need the application object this macro creates, and the included moc file is needed
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestExportacaoProdutos)
#include "tst_exportacaoprodutos.moc"
