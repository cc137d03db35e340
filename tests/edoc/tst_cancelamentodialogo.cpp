// The cancellation dialog in load-list billing, over invoices whose orders
// were loaded with a bar-code reader: its modes, the withdrawal's closed
// reception, the re-billing's destination checks, the box transfers and
// their undo through the transfer window's factory (a recording double,
// and once the real window moving real boxes), the confirmation's checks,
// the list of documents with its cells, buttons and Enter key, and what
// each invoice's cancellation receives. Real schema, fake manager.
#include "NFeCancelamentoFixtura.h"

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "edoc/core/TransferenciaExpedicao.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>

using namespace NFeCancelamentoFixtura;

namespace {

// The dialog over the console's selection of the given invoices, shown as
// the console shows it, with the load-list tab present or not.
struct Dialogo
{
    // The destructor's body runs before the members are destroyed, so the dialog is freed while
    // the console that owns its queries and form still exists.
    Console c;
    TF_eDocCancelamento *d = nullptr;

    // Sets up what the dialog reads when it opens: the selection in list 1, the sales parameters
    // and the load-list tab. Database changes meant to influence the mode must therefore be made
    // before a Dialogo is constructed.
    Dialogo(const QList<qlonglong> &ids, bool romaneio = true)
    {
        // List 1 feeds the selection query, so ids from an earlier selection are removed first and
        // the query is opened only once the new ones are in.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        c->Q_NFeSelecionada.Open();
        c->Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        c->Q_ParametrosVendas.Open();
        c->SetTabVisible(c->TabSheetRomaneio, romaneio);
        // The dialog reports its result through globals. They are reset here so that a
        // confirmation from an earlier test cannot be taken for one of this dialog.
        JustificativaCancelamento.clear();
        CancelamentoConfirmado = false;
        d = TForm::Create<TF_eDocCancelamento>(c.form);
        F_eDocCancelamento = d;
        d->show();
        // Typing into a list cell finds its editor through the application's focus widget, which
        // needs this window to be the active one.
        QApplication::setActiveWindow(d);
        // QVERIFY returns from the function it stands in when it fails. The lambda limits that to
        // itself; the failure is still recorded.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(d)); }();
    }
    ~Dialogo()
    {
        // Cleared before the dialog is freed, so that the global never points at a destroyed
        // window.
        F_eDocCancelamento = nullptr;
        d->Free();
    }
    TF_eDocCancelamento *operator->() const { return d; }

    // Rows the list shows, by document number.
    QStringList linhas() const
    {
        QStringList numeros;
        // The selection query has rows in the other modes as well, so a hidden panel is reported
        // as an empty list without looking at them.
        if (!d->pnlDocumentosItensLeitor->isVisible())
            return numeros;
        const TQuery &q = c->Q_NFeSelecionada;
        // Values are read by row index, which leaves the query's current record where the test put
        // it. Rows the grid hides are skipped.
        for (int row = 0; row < d->cxGridDocumentosItensLeitor->model()->rowCount(); ++row) {
            if (!d->cxGridDocumentosItensLeitor->isRowHidden(row))
                numeros << q.ValueAt(row, q.FieldByName(QStringLiteral("numero_documento")).Index()).toString();
        }
        return numeros;
    }

    // Runs the dialog's own checks through its confirm button. Where a refusal is expected, the
    // test must queue an answer for the message first, as it is shown during the click.
    void confirmar(const QString &justificativa = kJustificativa)
    {
        d->MemoJustificativaCancelamento->setPlainText(justificativa);
        d->SpeedButton3->click();
    }

    // Types into a list cell and presses Enter there.
    void digitarNaLista(TGridColumn *coluna, const QString &texto)
    {
        TcxGridDBTableView *grade = d->cxGridDocumentosItensLeitor;
        // The row comes from the query's current record, counted from 0, and not from a parameter.
        // Tests choose the row by moving the query, or rely on Enter having moved it.
        const QModelIndex celula = grade->model()->index(c->Q_NFeSelecionada.RecNo(), coluna->Index());
        grade->setFocus();
        grade->setCurrentIndex(celula);
        grade->edit(celula);
        // Opening the cell for editing moves the focus to its line edit, which is how the editor
        // is reached here.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(texto);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void clicarNaLista(int row, TGridColumn *coluna)
    {
        TcxGridDBTableView *grade = d->cxGridDocumentosItensLeitor;
        const QRect botao = grade->ButtonRect(row, coluna);
        // An empty rectangle means that the cell shows no button; clicking its centre would then
        // hit some other place without notice.
        QVERIFY(!botao.isEmpty());
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, botao.center());
    }
};

} // namespace

// init gives each test, and each data row, a fresh Ambiente with its own database content, and the
// helpers below add invoices, destination orders and receptions to it. A test then opens a Dialogo
// directly, or goes through the console's cancel button when it also needs the cancellation that
// follows.
class TestCancelamentoDialogo : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> a;

    QStringList mensagens() const { return a->mensagens(); }

    // An authorised invoice whose order (situacao F, load list 800) has an
    // item loaded with the reader (or by hand).
    void nota(qlonglong id, qlonglong numero, qlonglong pedido, bool leitor = true)
    {
        // Ids are derived so that tests can name them in SQL: order 1001 gets item 1001 * 10 + 1 =
        // 10011. Mode L marks the item as loaded with the reader and M as loaded by hand, the
        // difference that decides the dialog's mode.
        a->autorizada(id, numero);
        a->notaDoPedido(id, pedido);
        a->db->exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, situacao, codigo_empresa,"
                                   " sequencial_romaneio, codigo_cliente, data_emissao)"
                                   " values (%1, %1, 'F', 1, 800, 5, timestamp '2026-11-01 08:00:00');"
                                   "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
                                   " sequencial_produto, modo_embarque) values (%1 * 10 + 1, %1, 602, '%2')")
                        .arg(pedido)
                        .arg(leitor ? QStringLiteral("L") : QStringLiteral("M")));
    }

    // An approved order on a load list of its own, with an item of the
    // product the invoices carry.
    void destino(qlonglong pedido, int expedido = 0)
    {
        // Order 2001 gets load list 2001 + 100000 = 102001 and item 20011, the ids used in the SQL
        // of the check rows. Product 602 is the one that the orders made by nota carry, and the
        // load list counts as not expedited by default.
        a->db->exec(QStringLiteral("insert into kaldo_ven.romaneio (sequencial_romaneio, expedido) values (%1 + 100000, %2);"
                                   "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, situacao, codigo_empresa,"
                                   " sequencial_romaneio, codigo_cliente, data_emissao)"
                                   " values (%1, %1, 'A', 1, %1 + 100000, 5, timestamp '2026-11-02 08:00:00');"
                                   "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
                                   " sequencial_produto, modo_embarque) values (%1 * 10 + 1, %1, 602, 'L')")
                        .arg(pedido)
                        .arg(expedido));
    }

    // A closed return reception of the invoice's outgoing note.
    void recepcao(qlonglong id, qlonglong nota, const QString &extra = {})
    {
        // The reception refers to the outgoing note, not to the invoice: 77000 + 7201 gives note
        // 84201. Its one item gets id * 10, so reception 501 has item 5010.
        a->db->exec(QStringLiteral("insert into kaldo_ven.recepcao_produto (id_recepcao_produto, tipo_recepcao, data_recepcao,"
                                   " data_encerramento, codigo_empresa, sequencial_nota_saida)"
                                   " values (%1, 'N', timestamp '2026-11-10 09:00:00', timestamp '2026-11-10 17:00:00', 1,"
                                   " 77000 + %2);"
                                   "insert into kaldo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto)"
                                   " values (%1 * 10, %1)")
                        .arg(id)
                        .arg(nota));
        // extra is pasted as raw SQL between set and where, so it may be an assignment or may end
        // the update and begin another statement, which then receives the where clause.
        if (!extra.isEmpty())
            a->db->exec(QStringLiteral("update kaldo_ven.recepcao_produto set %1 where id_recepcao_produto = %2").arg(extra).arg(id));
    }

    // Has to run before the dialog opens, since the sales parameters are read in the Dialogo
    // constructor.
    void parametros(int exige, int automatica = 0)
    {
        a->db->exec(QStringLiteral("update kaldo_ven.parametros set exige_recepcao_cancelamento = %1,"
                                   " realiza_recepcao_auto = %2 where codigo_empresa = 1")
                        .arg(exige)
                        .arg(automatica));
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-30"); }
    void init()
    {
        a = std::make_unique<Ambiente>();
        // The seeded orders are for client 5, so the existing client of entity 20 is given that
        // code and a name.
        a->db->exec(QStringLiteral("update kaldo_fin.cliente set codigo_cliente = 5, razao_social = 'COMERCIAL PARANA LTDA'"
                                   " where id_entidade = 20"));
        // The reception rule is switched on for all tests; one that needs it off calls parametros
        // again.
        parametros(1);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    }
    // The look-up window holds a query, so it is deleted while the Ambiente with its database is
    // still there.
    void cleanup()
    {
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        a.reset();
    }

    // The mode depends on the load-list tab and on the number of reader-loaded invoices, not on
    // the size of the selection: none gives the plain dialog, one gives the single boxes and two
    // give the list.
    void theModes_data()
    {
        QTest::addColumn<bool>("romaneio");
        QTest::addColumn<QList<qlonglong>>("ids");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("linhas");
        // Invoice 7201 is loaded with the reader, yet without the tab the dialog stays plain.
        QTest::newRow("no load-list tab") << false << QList<qlonglong>{7201} << "simples" << QStringList{};
        QTest::newRow("no reader-loaded order") << true << QList<qlonglong>{7203} << "simples" << QStringList{};
        QTest::newRow("one reader-loaded invoice") << true << QList<qlonglong>{7201, 7203} << "documento"
                                                   << QStringList{};
        // Three invoices are selected, but 403 was loaded by hand and does not appear in the list.
        QTest::newRow("two reader-loaded invoices") << true << QList<qlonglong>{7201, 7202, 7203} << "lista"
                                                    << QStringList{"401", "402"};
    }

    void theModes()
    {
        QFETCH(bool, romaneio);
        QFETCH(QList<qlonglong>, ids);
        QFETCH(QString, modo);
        QFETCH(QStringList, linhas);
        nota(7201, 401, 1001);
        nota(7202, 402, 1002);
        nota(7203, 403, 1003, false);
        Dialogo d(ids, romaneio);
        const bool documento = modo == QLatin1String("documento");
        QCOMPARE(d->pnlMotivoCancelamento->isVisible(), modo != QLatin1String("simples"));
        QCOMPARE(d->pnlRecepcaoFisica->isVisible(), documento);
        QCOMPARE(d->pnlPedidoDestino->isVisible(), documento);
        QCOMPARE(d->edtRecepcaoFisica->isEnabled(), documento);
        QCOMPARE(d->pnlDocumentosItensLeitor->isVisible(), modo == QLatin1String("lista"));
        QCOMPARE(d->vVariosDocumentosComLeitor, modo == QLatin1String("lista"));
        QCOMPARE(d.linhas(), linhas);
        // Hidden in all modes at first, because the dialog opens on withdrawal and the transfer
        // belongs to re-billing.
        QVERIFY(!d->btnTransferirExpedicao->isVisible());
        // Only the reader-loaded invoices while the dialog is open; all of
        // them again for the console once it is confirmed.
        QCOMPARE(d.c->Q_NFeSelecionada.RecordCount(), int(ids.contains(7201)) + int(ids.contains(7202)));
        // Outside the plain mode a withdrawal needs a reception, and none was entered. The
        // confirmation is then refused with one message, which needs its answer in advance.
        if (modo != QLatin1String("simples"))
            a->dialogs.answerMessage();
        d.confirmar();
        QCOMPARE(CancelamentoConfirmado, modo == QLatin1String("simples"));
        QCOMPARE(mensagens().size(), modo == QLatin1String("simples") ? 0 : 1);
        // The full selection has to be back for the console. With 7203 alone the query goes from 0
        // records to 1, with all three invoices from 2 to 3.
        if (CancelamentoConfirmado)
            QCOMPARE(d.c->Q_NFeSelecionada.RecordCount(), ids.size());
    }

    void theWithdrawalsReception_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("aceita");
        // The helper's reception meets every condition; each further row breaks a single one.
        QTest::newRow("closed, of the note") << "" << true;
        QTest::newRow("still open") << "data_encerramento = null" << false;
        QTest::newRow("another company") << "codigo_empresa = 2" << false;
        QTest::newRow("another note") << "sequencial_nota_saida = 1" << false;
        QTest::newRow("not a return") << "tipo_recepcao = 'X'" << false;
        // The assignment changes nothing. It only completes the update so that the delete can
        // follow, and the helper's where clause then limits the delete to the items of this
        // reception.
        QTest::newRow("without items") << "id_recepcao_produto = id_recepcao_produto; delete from kaldo_ven.item_recepcao_produto"
                                       << false;
    }

    void theWithdrawalsReception()
    {
        QFETCH(QString, extra);
        QFETCH(bool, aceita);
        nota(7201, 401, 1001);
        recepcao(501, 7201, extra);
        Dialogo d({7201});
        if (!aceita)
            a->dialogs.answerMessage();
        d->edtRecepcaoFisica->setText(QStringLiteral("501"));
        // Setting the text moves no focus, so leaving the box is played by calling its exit
        // handler directly.
        Guarded([&] { d->edtRecepcaoFisicaExit(); });
        // Whichever condition fails, the user gets the same text, so the rows differ in their data
        // alone.
        QCOMPARE(mensagens(), aceita ? QStringList{}
                                     : QStringList{QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física "
                                                                  "informada não foi Encerrado! Por favor, verifique!")});
        if (!aceita)
            return;
        d.confirmar();
        QVERIFY(CancelamentoConfirmado);
        // D stands for the withdrawal and the reception travels with it. The destination stays 0,
        // since a cancellation carries one or the other.
        QCOMPARE(MotivoCancelamento, QStringLiteral("D"));
        QCOMPARE(RecepcaoFisicaCancelamento, 501);
        QCOMPARE(PedidoDestinoCancelamento, 0);
    }

    // First the confirmation with an empty box, then the look-up that fills it. Of the invoice's
    // three receptions 503 is still open and must not be offered.
    void theReceptionsLookupAndTheEmptyBox()
    {
        nota(7201, 401, 1001);
        recepcao(501, 7201);
        recepcao(502, 7201);
        recepcao(503, 7201, QStringLiteral("data_encerramento = null"));
        Dialogo d({7201});
        a->dialogs.answerMessage();
        d.confirmar();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório "
                                                         "informar uma Recepção Física encerrada e a mesma se encontra sem "
                                                         "preenchimento! Por favor, verifique!")});
        QVERIFY(!CancelamentoConfirmado);
        QStringList listadas;
        // The callback runs while the look-up window is modal, so it has to be queued before the
        // key press. It notes the rows offered and goes back to the first, because accepting the
        // window takes the current row.
        a->dialogs.answerModal([&](QWidget &w) {
            auto &p = static_cast<TF_PesquisaGlobal5 &>(w);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                listadas << p.Query->Fields(0).AsString();
            p.Query->First();
            return int(mrOk);
        });
        // F3 in the box clicks its look-up.
        QTest::keyClick(d->edtRecepcaoFisica, Qt::Key_F3);
        // The higher id comes first, hence 502 ends up in the box.
        QCOMPARE(listadas, (QStringList{"502", "501"}));
        QCOMPARE(d->edtRecepcaoFisica->text(), QStringLiteral("502"));
    }

    void theDestinationsChecks_data()
    {
        // preparo is SQL run after the seeding, pedido is what the user types, aviso is the
        // expected message and caixa is what the box holds afterwards. Depending on the check the
        // box keeps its text or is emptied.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("caixa");
        QTest::newRow("valid") << "" << "2001" << "" << "2001";
        QTest::newRow("not approved")
            << "update kaldo_ven.pedido set situacao = 'F' where sequencial_pedido = 2001" << "2001"
            << "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
               "situação de Aprovado! Por favor, verifique!"
            << "2001";
        // The box belongs to order 2009, which shares load list 102001 with the destination. The
        // next row puts the box on the destination's own item 20011 instead and gets another
        // message.
        QTest::newRow("load list expedited with other orders' boxes")
            << "update kaldo_ven.romaneio set expedido = 1 where sequencial_romaneio = 102001;"
               "insert into kaldo_ven.pedido (sequencial_pedido, situacao, codigo_empresa, sequencial_romaneio)"
               " values (2009, 'A', 1, 102001);"
               "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
               " values (20091, 2009, 602);"
               "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) values (1, 20091)"
            << "2001" << "Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!"
            << "";
        QTest::newRow("expedited with its own boxes")
            << "update kaldo_ven.romaneio set expedido = 1 where sequencial_romaneio = 102001;"
               "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) values (1, 20011)"
            << "2001" << "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!"
            << "";
        // More a warning than a refusal: the number stays in the box and the user is told to
        // transfer by hand. This text ends in a space and the two composition rows have it without
        // one; the comparison is exact.
        QTest::newRow("similar products")
            << "insert into kaldo_ven.grupo_produto (sequencial_produto, produto_substituido) values (601, 602)" << "2001"
            << "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
               "transferência de produtos Expedidos manualmente! "
            << "2001";
        // The composite product is on item 20019, after the ordinary 20011, so this row fails if
        // only the first item is examined.
        QTest::newRow("a later composite item")
            << "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
               " values (20019, 2001, 601); update kaldo_ven.produto set romaneio_composicao = 1 where sequencial_produto = 601"
            << "2001"
            << "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
               "transferência de produtos Expedidos manualmente!"
            << "2001";
        // The material may already exist in the seeded data, so the insert turns into an update on
        // conflict.
        QTest::newRow("a virtual composition")
            << "insert into kaldo_mat.material (codigo_material, composicao_virtual) values (1002, 1)"
               " on conflict (codigo_material) do update set composicao_virtual = 1"
            << "2001"
            << "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
               "transferência de produtos Expedidos manualmente!"
            << "2001";
        // Order 1001 is first made approved and put on a load list, so that it satisfies the other
        // checks and being the invoice's own order is the one reason left to refuse it.
        QTest::newRow("the invoice's own order")
            << "update kaldo_ven.pedido set situacao = 'A', sequencial_romaneio = 102001 where sequencial_pedido = 1001"
            << "1001" << "O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! " << "";
        // Here the load list is not marked as expedited, but the destination already has a box of
        // its own. That alone is enough to refuse it and clear the box.
        QTest::newRow("boxes on a load list not yet left")
            << "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) values (1, 20011)"
            << "2001" << "Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"
            << "";
    }

    void theDestinationsChecks()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, pedido);
        QFETCH(QString, aviso);
        QFETCH(QString, caixa);
        nota(7201, 401, 1001);
        destino(2001);
        if (!preparo.isEmpty())
            a->db->exec(preparo);
        Dialogo d({7201});
        // Choosing re-billing swaps the enabled box from reception to destination and brings up
        // the transfer button with its done mark.
        d->rbNovoFaturamento->click();
        QVERIFY(d->edtPedidoDestino->isEnabled());
        QVERIFY(!d->edtRecepcaoFisica->isEnabled());
        QVERIFY(d->btnTransferirExpedicao->isVisible());
        QVERIFY(d->pnlRealizouTransferencia->isVisible());
        if (!aviso.isEmpty())
            a->dialogs.answerMessage();
        d->edtPedidoDestino->setText(pedido);
        Guarded([&] { d->edtPedidoDestinoExit(); });
        QCOMPARE(mensagens(), aviso.isEmpty() ? QStringList{} : QStringList{aviso});
        // Refused: the box kept, cleared, or back to the destination before.
        QCOMPARE(d->edtPedidoDestino->text(), caixa);
        // oldPedido takes the number only when no message came. It stays 0 even in the rows where
        // the refused number is still shown in the box, so the text alone does not tell whether a
        // destination was accepted.
        QCOMPARE(d->oldPedido, aviso.isEmpty() ? 2001.0 : 0.0);
    }

    void theTransferAndTheConfirmation()
    {
        nota(7201, 401, 1001);
        destino(2001);
        // Declared before the dialog and so destroyed after it, which lets it still record calls
        // made while the dialog closes.
        TGravadorTransferenciaExpedicao gravador;
        gravador.finalizada = false;
        Dialogo d({7201});
        d->rbNovoFaturamento->click();
        // First attempt without a destination: the empty box is refused before the state of the
        // transfer matters.
        a->dialogs.answerMessage();
        d.confirmar();
        QCOMPARE(mensagens().last(), QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar "
                                                    "uma Pedido de Destino e o mesmo se encontra sem preenchimento! Por "
                                                    "favor, verifique!"));
        d->edtPedidoDestino->setText(QStringLiteral("2001"));
        Guarded([&] { d->edtPedidoDestinoExit(); });
        // Boxes left behind: not done, and the confirmation refuses.
        a->dialogs.answerMessage();
        d->btnTransferirExpedicao->click();
        QCOMPARE(mensagens().last(), QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da "
                                                    "expedição pra serem transferidos para o Pedido de Destino! Por favor, "
                                                    "clique novamente em \"Transferência Expedição\""));
        QVERIFY(!d->chkRealizouTransferencia->isChecked());
        // The confirmation repeats the check by itself and has its own text, so an unfinished
        // transfer cannot be passed over by ignoring the first message.
        a->dialogs.answerMessage();
        d.confirmar();
        QCOMPARE(mensagens().last(), QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram "
                                                    "itens da expedição pra serem transferidos para o Pedido de Destino! "
                                                    "Por favor, clique novamente em \"Transferência Expedição."));
        QVERIFY(!CancelamentoConfirmado);
        // The same button may be pressed again after an incomplete transfer. The second run
        // finishes, sets the done mark and opens the way for the confirmation.
        gravador.finalizada = true;
        a->dialogs.answerMessage();
        d->btnTransferirExpedicao->click();
        QCOMPARE(mensagens().last(), QStringLiteral("Transferência Concluída"));
        QVERIFY(d->chkRealizouTransferencia->isChecked());
        // Two clicks make two transfer calls, both from the invoice's order 1001 to the
        // destination 2001. Neither confirmation attempt adds one.
        QCOMPARE(gravador.chamadas.size(), 2);
        for (const auto &chamada : gravador.chamadas) {
            QCOMPARE(chamada.operacao, QStringLiteral("SetarPedidoOrigemDestino"));
            QCOMPARE(chamada.origem, 1001.0);
            QCOMPARE(chamada.destino, 2001.0);
        }
        // Every transfer window that was created has also been released, the one of the incomplete
        // run included.
        QCOMPARE(gravador.liberados, gravador.criados);
        QCOMPARE(gravador.ultimoDono, static_cast<QObject *>(d.d));
        d.confirmar();
        QVERIFY(CancelamentoConfirmado);
        // N stands for re-billing. It carries the destination and leaves the reception at 0, the
        // reverse of the withdrawal.
        QCOMPARE(MotivoCancelamento, QStringLiteral("N"));
        QCOMPARE(PedidoDestinoCancelamento, 2001);
        QCOMPARE(RecepcaoFisicaCancelamento, 0);
        // Confirmed: nothing is undone on the way out.
        QCOMPARE(gravador.chamadas.size(), 2);
    }

    void backToWithdrawalUndoesTheTransfer_data()
    {
        QTest::addColumn<bool>("desfeita");
        QTest::newRow("undone") << true;
        QTest::newRow("undo fails") << false;
    }

    void backToWithdrawalUndoesTheTransfer()
    {
        QFETCH(bool, desfeita);
        nota(7201, 401, 1001);
        destino(2001);
        TGravadorTransferenciaExpedicao gravador;
        Dialogo d({7201});
        d->rbNovoFaturamento->click();
        d->edtPedidoDestino->setText(QStringLiteral("2001"));
        Guarded([&] { d->edtPedidoDestinoExit(); });
        a->dialogs.answerMessage();
        d->btnTransferirExpedicao->click();
        // Set after the transfer and before the click below, so it decides the result of the undo
        // that the click starts.
        gravador.desfeita = desfeita;
        d->rbDesistenciaVenda->click();
        QCOMPARE(gravador.chamadas.size(), 2);
        QCOMPARE(gravador.chamadas[1].operacao, QStringLiteral("DesfazerTransferenciaPedidoOrigemDestino"));
        QCOMPARE(gravador.chamadas[1].origem, 1001.0);
        QCOMPARE(gravador.chamadas[1].destino, 2001.0);
        // A failed undo leaves the dialog as it was: re-billing still chosen, destination 2001
        // kept and the transfer still marked as done. Otherwise the boxes would be on the other
        // order while the dialog shows a withdrawal.
        QCOMPARE(d->rbNovoFaturamento->isChecked(), !desfeita);
        QCOMPARE(d->edtPedidoDestino->text(), desfeita ? QString() : QStringLiteral("2001"));
        QCOMPARE(d->edtRecepcaoFisica->isEnabled(), desfeita);
        QCOMPARE(d->chkRealizouTransferencia->isChecked(), !desfeita);
        // Leaving asks for no further undo once it was done.
        gravador.desfeita = true;
        d->B_Sair->click();
        QVERIFY(!d->isVisible());
        // After a successful undo there are two calls, the transfer and its undo, and leaving adds
        // none. After a failed one the transfer still stands, so leaving tries again and makes the
        // third call.
        QCOMPARE(gravador.chamadas.size(), desfeita ? 2 : 3);
        QVERIFY(!CancelamentoConfirmado);
    }

    void aCloseWhoseUndoFailsKeepsTheDialog()
    {
        nota(7201, 401, 1001);
        destino(2001);
        TGravadorTransferenciaExpedicao gravador;
        Dialogo d({7201});
        d->rbNovoFaturamento->click();
        d->edtPedidoDestino->setText(QStringLiteral("2001"));
        a->dialogs.answerMessage();
        d->btnTransferirExpedicao->click();
        gravador.desfeita = false;
        // Closing with a transfer in place undoes it first. As the undo fails, the close is
        // refused, or the boxes would stay moved without a cancellation.
        d->close();
        QVERIFY(d->isVisible());
        // A destination changed after the transfer undoes it first; a failing
        // undo brings the transferred one back into the box.
        d->edtPedidoDestino->setText(QStringLiteral("2002"));
        Guarded([&] { d->edtPedidoDestinoExit(); });
        QCOMPARE(d->edtPedidoDestino->text(), QStringLiteral("2001"));
        gravador.desfeita = true;
        d->close();
        QVERIFY(!d->isVisible());
        // The transfer, the failed undo on closing, the failed undo on changing the destination
        // and the one that succeeds on the last close make four.
        QCOMPARE(gravador.chamadas.size(), 4);
        QCOMPARE(gravador.chamadas.last().operacao, QStringLiteral("DesfazerTransferenciaPedidoOrigemDestino"));
    }

    // Walks one dialog in list mode from withdrawal to a confirmed re-billing. The steps build on
    // each other, since the query's current row, the typed destinations and the recorded calls
    // carry over from one to the next.
    void theListsCellsAndButtons()
    {
        nota(7201, 401, 1001);
        nota(7202, 402, 1002);
        nota(7203, 403, 1003, false);
        recepcao(501, 7201);
        recepcao(502, 7202, QStringLiteral("data_encerramento = null"));
        destino(2001);
        destino(2002);
        TGravadorTransferenciaExpedicao gravador;
        Dialogo d({7201, 7202, 7203});
        QCOMPARE(d.linhas(), (QStringList{"401", "402"}));
        QVERIFY(d->colRecepcaoFisica->Visible());
        QVERIFY(!d->colPedidoDestino->Visible());
        // Withdrawal: every row needs a closed reception, named by its document.
        a->dialogs.answerMessage();
        d.confirmar();
        QVERIFY(mensagens().last().contains(QStringLiteral("Recepção Física encerrada para Documento Nº 401,\r e a mesma")));
        // The row's look-up button writes the chosen reception into its row.
        a->dialogs.answerModal([](QWidget &) { return int(mrOk); });
        d.clicarNaLista(0, d->colRecepcaoFisica);
        QCOMPARE(d.c->Q_NFeSelecionada.FieldByName(QStringLiteral("id_recepcao_produto")).AsInteger(), 501);
        // A reception typed into the next row is checked at once; Enter
        // moves down the column.
        QCOMPARE(d.c->Q_NFeSelecionada.RecNo(), 0);
        // The button click left the query on the first row, and typing goes to the current row, so
        // it is moved to document 402 by hand.
        d.c->Q_NFeSelecionada.Next();
        a->dialogs.answerMessage();
        d.digitarNaLista(d->colRecepcaoFisica, QStringLiteral("502"));
        QCOMPARE(mensagens().last(), QStringLiteral("Documento Nº 402, não será possível cancelar a Nota porque a Recepção "
                                                    "Física informada não foi Encerrado! Por favor, verifique!"));
        // Re-billing: destinations per row, each row's transfer by its button.
        d->rbNovoFaturamento->click();
        QVERIFY(d->colPedidoDestino->Visible());
        QVERIFY(d->colBotaoTransferencia->Visible());
        QVERIFY(!d->btnTransferirExpedicao->isVisible());
        d.c->Q_NFeSelecionada.First();
        d.digitarNaLista(d->colPedidoDestino, QStringLiteral("2001"));
        // Enter has moved the query and the grid cell together: row 1, still in the destination
        // column. The next number can therefore be typed without moving anything.
        QCOMPARE(d.c->Q_NFeSelecionada.FieldByName(QStringLiteral("numero_documento")).AsInteger(), 402);
        QCOMPARE(d->cxGridDocumentosItensLeitor->currentIndex().row(), 1);
        QCOMPARE(d->cxGridDocumentosItensLeitor->currentIndex().column(), d->colPedidoDestino->Index());
        d.digitarNaLista(d->colPedidoDestino, QStringLiteral("2002"));
        a->dialogs.answerMessage();
        // Both rows have a destination but neither has been transferred, so the confirmation is
        // refused.
        d.confirmar();
        QCOMPARE(mensagens().last(), QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram "
                                                    "itens da expedição pra serem transferidos para o Pedido de Destino! "
                                                    "Por favor, clique novamente em \"Transferência Expedição."));
        a->dialogs.answerMessage();
        d.clicarNaLista(0, d->colBotaoTransferencia);
        a->dialogs.answerMessage();
        d.clicarNaLista(1, d->colBotaoTransferencia);
        // The last two messages are compared, because the earlier refusals of this test are still
        // in the record.
        QCOMPARE(mensagens().mid(mensagens().size() - 2),
                 (QStringList{QStringLiteral("Transferência Concluída"), QStringLiteral("Transferência Concluída")}));
        QCOMPARE(gravador.chamadas.size(), 2);
        QCOMPARE(gravador.chamadas[0].origem, 1001.0);
        QCOMPARE(gravador.chamadas[0].destino, 2001.0);
        QCOMPARE(gravador.chamadas[1].origem, 1002.0);
        QCOMPARE(gravador.chamadas[1].destino, 2002.0);
        // Another destination for a transferred row undoes that row's transfer.
        d.c->Q_NFeSelecionada.First();
        // The undo is made to fail, so the row must keep its old destination.
        gravador.desfeita = false;
        d.digitarNaLista(d->colPedidoDestino, QStringLiteral("2002"));
        QCOMPARE(gravador.chamadas.last().operacao, QStringLiteral("DesfazerTransferenciaPedidoOrigemDestino"));
        // The undo names the destination the boxes were moved to, 2001, and not the 2002 just
        // typed.
        QCOMPARE(gravador.chamadas.last().destino, 2001.0);
        d.c->Q_NFeSelecionada.First();
        QCOMPARE(d.c->Q_NFeSelecionada.FieldByName(QStringLiteral("sequencial_pedido_destino")).AsInteger(), 2001);
        // Both transfers still stand after the failed undo, so the confirmation now passes.
        // Document 403, kept out of the list, is back in the selection afterwards.
        d.confirmar();
        QVERIFY(CancelamentoConfirmado);
        QVERIFY(d->vVariosDocumentosComLeitor);
        QCOMPARE(d.c->Q_NFeSelecionada.RecordCount(), 3);
    }

    void eachInvoiceTakesItsOwnReceptionOrDestination_data()
    {
        QTest::addColumn<bool>("novoFaturamento");
        QTest::addColumn<int>("exige");
        QTest::newRow("withdrawal") << false << 1;
        QTest::newRow("re-billing") << true << 1;
        // Without the reception rule the list shows for re-billing only:
        // still the list's own destinations.
        QTest::newRow("re-billing, no reception rule") << true << 0;
    }

    // Goes through the console's cancel button to the end, to see that each invoice's cancellation
    // is called with the values of its own row and not with those of the first or last one.
    void eachInvoiceTakesItsOwnReceptionOrDestination()
    {
        QFETCH(bool, novoFaturamento);
        QFETCH(int, exige);
        parametros(exige);
        nota(7201, 401, 1001);
        nota(7202, 402, 1002);
        recepcao(501, 7201);
        recepcao(502, 7202);
        destino(2001);
        destino(2002);
        TGravadorTransferenciaExpedicao gravador;
        a->naOrdemCompra({7201, 7202}, [&](TF_eDoc &c) {
            c.SetTabVisible(c.TabSheetRomaneio, true);
            a->dialogs.answerMessage(mrYes);
            // Queued now and run later, when the click on the cancel button opens the dialog after
            // the confirmation message has been answered with yes.
            a->dialogs.answerModal([&](QWidget &w) {
                auto &d = static_cast<TF_eDocCancelamento &>(w);
                TQuery &notas = c.Q_NFeSelecionada;
                if (novoFaturamento)
                    d.rbNovoFaturamento->click();
                for (notas.First(); !notas.Eof(); notas.Next()) {
                    // Document 401 gives 1 and 402 gives 2, so the rows receive receptions 501 and
                    // 502, or destinations 2001 and 2002. Different values per row are what would
                    // expose a mix-up.
                    const int n = notas.FieldByName(QStringLiteral("numero_documento")).AsInteger() - 400;
                    // The values are written straight into the query, past the checks of the
                    // list's cells, as these have their own test.
                    notas.Edit();
                    notas.FieldByName(novoFaturamento ? QStringLiteral("sequencial_pedido_destino")
                                                      : QStringLiteral("id_recepcao_produto"))
                        .SetValue((novoFaturamento ? 2000 : 500) + n);
                    // Marks the row's transfer as finished. Without it the confirmation would
                    // refuse the re-billing because of remaining boxes.
                    if (novoFaturamento)
                        notas.FieldByName(QStringLiteral("finalizada_tranferencia_pedido")).SetValue(1);
                    notas.Post();
                }
                d.MemoJustificativaCancelamento->setPlainText(kJustificativa);
                d.SpeedButton3->click();
                return int(mrOk);
            });
            c.btnCancela->click();
        });
        for (qlonglong id : {7201, 7202}) {
            const int n = int(id - 7200);
            const QStringList chamadas = a->chamadasCancelamento(id);
            QCOMPARE(chamadas.size(), 1);
            // The recorded call is split at its bars: position 3 is the reason, 4 the reception
            // and 5 the destination. The one that does not apply must arrive as null, not as 0.
            const QStringList argumentos = chamadas.first().split(QLatin1Char('|'));
            QCOMPARE(argumentos.value(3), novoFaturamento ? QStringLiteral("N") : QStringLiteral("D"));
            QCOMPARE(argumentos.value(4), novoFaturamento ? QStringLiteral("<null>") : QString::number(500 + n));
            QCOMPARE(argumentos.value(5), novoFaturamento ? QString::number(2000 + n) : QStringLiteral("<null>"));
            QCOMPARE(a->situacao(id), QStringLiteral("C"));
        }
    }

    void aRebillingMovesTheRealBoxes()
    {
        nota(7201, 401, 1001);
        destino(2001);
        // Both boxes start on item 10011, the item of the invoice's order 1001.
        a->db->exec(QStringLiteral(
            "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso,"
            " quantidade, sequencial_produto, data_producao)"
            " values (30001, 10011, 700001, 18.5, 1, 602, timestamp '2026-10-30 06:00:00'),"
            " (30002, 10011, 700002, 19.25, 1, 602, timestamp '2026-10-30 06:05:00')"));
        // The factory in place is kept and the real window installed instead. It is put back after
        // the cancellation, since the setting is global and would otherwise reach the tests that
        // follow.
        const TFabricaTransferenciaExpedicao anterior = DefineFabricaTransferenciaExpedicao(nullptr);
        InstalaTransferenciaExpedicao();
        a->naAbaNFe(7201, [&](TF_eDoc &c) {
            c.SetTabVisible(c.TabSheetRomaneio, true);
            a->dialogs.answerMessage(mrYes);
            a->dialogs.answerModal([&](QWidget &w) {
                auto &d = static_cast<TF_eDocCancelamento &>(w);
                d.rbNovoFaturamento->click();
                d.edtPedidoDestino->setText(QStringLiteral("2001"));
                Guarded([&] { d.edtPedidoDestinoExit(); });
                // The transfer window moves every box at once; the user closes it.
                a->dialogs.answerModal([](QWidget &janela) {
                    static_cast<TF_ExportacaoProdutosExpedidos &>(janela).B_Sair->click();
                    return int(mrOk);
                });
                a->dialogs.answerMessage();
                d.btnTransferirExpedicao->click();
                // The callback returns an int, so the bare return inside QVERIFY needs a lambda of
                // its own. A failure here also does not keep the factory from being restored.
                [&] { QVERIFY(d.chkRealizouTransferencia->isChecked()); }();
                d.MemoJustificativaCancelamento->setPlainText(kJustificativa);
                d.SpeedButton3->click();
                return int(mrOk);
            });
            c.btnCancela->click();
        });
        DefineFabricaTransferenciaExpedicao(anterior);
        // The whole list is compared: one question from the console, one notice from the transfer
        // and nothing else in between.
        QCOMPARE(mensagens(), (QStringList{QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?\r\rNFe(s): 401"),
                                           QStringLiteral("Transferência Concluída")}));
        // Both boxes are now on item 20011 of the destination order. They were moved rather than
        // copied, as the table still holds two rows.
        QCOMPARE(a->db->scalar(QStringLiteral("select string_agg(sequencial_item_pedido::text, ',' order by id_item_pedido_lote)"
                                              " from kaldo_ven.item_pedido_lote"))
                     .toString(),
                 QStringLiteral("20011,20011"));
        // One control row per box records the move from 1001 to 2001.
        QCOMPARE(a->db->scalar(QStringLiteral("select count(*) from kaldo_ven.controle_etiqueta"
                                              " where sequencial_pedido_origem = 1001 and sequencial_pedido_destino = 2001"))
                     .toInt(),
                 2);
        const QStringList argumentos = a->chamadasCancelamento(7201).value(0).split(QLatin1Char('|'));
        QCOMPARE(argumentos.value(3), QStringLiteral("N"));
        QCOMPARE(argumentos.value(5), QStringLiteral("2001"));
        QCOMPARE(a->situacao(7201), QStringLiteral("C"));
    }
};

QTEST_MAIN(TestCancelamentoDialogo)
#include "tst_cancelamentodialogo.moc"
