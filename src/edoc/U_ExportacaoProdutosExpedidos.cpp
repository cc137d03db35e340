/*
 * Shows two orders side by side and moves expedition boxes between them. Leaving an order edit
 * looks the order up and keeps its type. Leaving an item edit then checks the item and opens that
 * side's box list, and the open lists decide which move buttons work. A move collects the selected
 * rows, hands them to the Transferencia object and reloads both lists. The same window also serves
 * the cancellation dialog, which fills in the orders and runs these handlers from code, with or
 * without showing the window. Order must therefore come before item, and item before move, on
 * either path.
 */
#include "edoc/U_ExportacaoProdutosExpedidos.h"

#include "edoc/core/TransferenciaExpedicao.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBCtrls.h"
#include "platform/NumEdit.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the factory class at the end when it creates a window, and cleared again by that window's
// destructor.
TF_ExportacaoProdutosExpedidos *F_ExportacaoProdutosExpedidos = nullptr;

namespace {

constexpr int TeclaF3 = 114;  // VK_F3
// Zero-based position among the AddColumn calls in the constructor, so inserting or moving a grid
// column means changing this too.
constexpr int ColunaSeqItemLote = 6;  // "Seq Item Lote", the seventh column

// No filter chosen.
QString todos()
{
    return QCoreApplication::translate("TF_ExportacaoProdutosExpedidos", "<Todos>");
}

// An empty or blank edit converts to 0, which the rest of the window reads as "no item chosen,
// take the whole order". The validator allows at most ten digits, which a double holds exactly.
double codigoProduto(const TEdit *edit)
{
    return edit->text().trimmed().toDouble();
}

// Rounding to an integer first keeps the text made of digits. QString::number on the double itself
// would turn 1234567 into "1.23457e+06", which is not a usable code in this edit.
void defineCodigo(TEdit *edit, double codigo)
{
    edit->setText(QString::number(qRound64(codigo)));
}

QToolButton *botao(QWidget *parent, const QString &nome, const QString &texto, const QString &dica = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// Accepts null, and skips controls that are hidden or disabled. That matters when the cancellation
// dialog runs the handlers without the window on screen.
void foca(QWidget *controle)
{
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus();
}

} // namespace

// One side of the window: its edits, labels, list and state.
struct TF_ExportacaoProdutosExpedidos::Lado
{
    // Tells shared code which rules apply: the composition check is for the origin, the
    // equal-orders check for the destination.
    bool destino;
    TNumEdit *pedido;
    QToolButton *pesquisaPedido;
    QLabel *cliente;
    TEdit *item;
    QToolButton *pesquisaItem;
    QLabel *descricaoItem;
    TQuery *lista;
    TcxGridDBTableView *grade;
    // Last order number accepted on this side. This and the next two fields point at members of
    // the window, so writing through a const Lado changes the window's own state.
    double *pedidoAntigo;
    // Type of the order found, which later tells the transfer whether that side is local or
    // remote.
    QString *link;
    // Sequence of the chosen order item, or 0 when the whole order is listed. A move passes the
    // target side's value as the item that receives the boxes.
    double *seqItem;
};

TF_ExportacaoProdutosExpedidos::Lado TF_ExportacaoProdutosExpedidos::origem()
{
    // The values are matched to the fields of Lado by position, so a change in field order must be
    // repeated here and in destino(). The widget pointers are copied, so call it after the
    // constructor has built both sides.
    return {false, nedtPedOrigem, btnPsqPedOrigem, lblClienteOrigem, Edt_ItemOrigem, b_item_origem, lblItemOrigem,
            &Q_Origem, cxGridOrigem, &pedidoOrigemAntigo, &link_PedidoOrigem, &nSeqItemPedidoOrigem};
}

TF_ExportacaoProdutosExpedidos::Lado TF_ExportacaoProdutosExpedidos::destino()
{
    return {true, nedtPedDestino, btnPsqPedDestino, lblClienteDestino, Edt_ItemDestino, b_item_destino, lblItemDestino,
            &Q_Destino, cxGridDestino, &pedidoDestinoAntigo, &link_PedidoDestino, &nSeqItemPedidoDestino};
}

// Construction ------------------------------------------------------------------

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget *owner)
    : TF_Single_Form(owner), Transferencia(std::make_unique<TTransferenciaCaixas>())
{
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    SetCaption(tr("Exportação de Produtos Expedidos"));
    setWindowState(Qt::WindowMaximized);
    // These two queries are not opened in this code. They hold the local and the remote box SQL as
    // models, and abreCaixas copies one of them into the list being opened.
    Q_Pedido_Normal.SQL.SetText(TransferenciaCaixas::SqlCaixasPedido(TransferenciaCaixas::Local));
    Q_Pedido_DBLink.DatabaseName = BancoMaster::Alias;
    Q_Pedido_DBLink.SQL.SetText(TransferenciaCaixas::SqlCaixasPedido(TransferenciaCaixas::Remoto));
    DS_Origem.SetDataSet(&Q_Origem);
    DS_Destino.SetDataSet(&Q_Destino);
    DS_Origem.AutoEdit = false;
    DS_Destino.AutoEdit = false;

    auto *principal = new QHBoxLayout(Client());
    // Builds one side completely and then stores its widgets in the matching members. Object names
    // come from the same suffix, so both sides stay identical except for their captions, data
    // source and member pointers.
    auto montaLado = [this, principal](bool ehDestino) {
        auto *grupo = new QGroupBox(ehDestino ? tr(" Destino ") : tr(" Origem "), Client());
        grupo->setObjectName(ehDestino ? QStringLiteral("grpDestino") : QStringLiteral("grpOrigem"));
        auto *layout = new QVBoxLayout(grupo);
        auto *painel = new QFrame(grupo);
        painel->setObjectName(ehDestino ? QStringLiteral("pnlDestino") : QStringLiteral("pnlOrigem"));
        auto *campos = new QGridLayout(painel);
        campos->setContentsMargins(2, 2, 2, 2);
        const QString sufixo = ehDestino ? QStringLiteral("Destino") : QStringLiteral("Origem");

        auto *pedido = new TNumEdit(painel);
        pedido->setObjectName(QStringLiteral("nedtPed") + sufixo);
        pedido->SetDecimals(0);
        pedido->SetShowSeparator(false);
        pedido->SetValue(0);
        auto *pesquisaPedido = botao(painel, QStringLiteral("btnPsqPed") + sufixo, QStringLiteral("..."));
        auto *cliente = new QLabel(QStringLiteral("-"), painel);
        cliente->setObjectName(QStringLiteral("lblCliente") + sufixo);

        auto *item = new TEdit(painel);
        item->setObjectName(QStringLiteral("Edt_Item") + sufixo);
        // Allows an empty text, which codigoProduto reads as 0.
        item->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), item));
        item->setText(QStringLiteral("0"));
        auto *pesquisaItem = botao(painel, ehDestino ? QStringLiteral("b_item_destino") : QStringLiteral("b_item_origem"),
                                   QStringLiteral("..."));
        auto *descricao = new QLabel(todos(), painel);
        descricao->setObjectName(QStringLiteral("lblItem") + sufixo);

        campos->addWidget(new QLabel(tr("Pedido"), painel), 0, 0);
        campos->addWidget(pedido, 0, 1);
        campos->addWidget(pesquisaPedido, 0, 2);
        campos->addWidget(cliente, 0, 3);
        campos->addWidget(new QLabel(tr("Item"), painel), 1, 0);
        campos->addWidget(item, 1, 1);
        campos->addWidget(pesquisaItem, 1, 2);
        campos->addWidget(descricao, 1, 3);
        campos->setColumnStretch(3, 1);

        auto *grade = new TcxGridDBTableView(grupo);
        grade->setObjectName(QStringLiteral("cxGrid") + sufixo);
        grade->SetReadOnly(true);
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Extended selection lets the user mark several boxes with CTRL or SHIFT. Whole-row
        // selection is needed as well, because transferirCaixas asks for the selected rows and Qt
        // reports only rows that are selected across their full width.
        grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grade->SetDataSource(ehDestino ? &DS_Destino : &DS_Origem);
        grade->AddColumn(QStringLiteral("NUMERO_CAIXA"), tr("Número Caixa"), 90);
        grade->AddColumn(QStringLiteral("PRODUTO"), tr("Produto"), 220);
        grade->AddColumn(QStringLiteral("DATA_PRODUCAO"), tr("Data Produção"), 80);
        grade->AddColumn(QStringLiteral("PESO"), tr("Peso"), 70);
        grade->AddColumn(QStringLiteral("QUANTIDADE"), tr("Qtde"), 50);
        grade->AddColumn(QStringLiteral("CODIGO_SIF"), tr("SIF"), 50);
        // This must stay at index 6, the value of ColunaSeqItemLote.
        grade->AddColumn(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), tr("Seq Item Lote"), 80);

        layout->addWidget(painel);
        layout->addWidget(grade, 1);
        principal->addWidget(grupo, 1);
        if (ehDestino) {
            grpDestino = grupo;
            pnlDestino = painel;
            nedtPedDestino = pedido;
            btnPsqPedDestino = pesquisaPedido;
            lblClienteDestino = cliente;
            Edt_ItemDestino = item;
            b_item_destino = pesquisaItem;
            lblItemDestino = descricao;
            cxGridDestino = grade;
        } else {
            grpOrigem = grupo;
            pnlOrigem = painel;
            nedtPedOrigem = pedido;
            btnPsqPedOrigem = pesquisaPedido;
            lblClienteOrigem = cliente;
            Edt_ItemOrigem = item;
            b_item_origem = pesquisaItem;
            lblItemOrigem = descricao;
            cxGridOrigem = grade;
        }
    };
    // The horizontal layout places widgets in the order they are added: origin, then the button
    // panel, then the destination built by the second call.
    montaLado(false);

    pnlBotoes = new QFrame(Client());
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *botoes = new QVBoxLayout(pnlBotoes);
    botoes->addStretch();
    btnOrigemDestino = botao(pnlBotoes, QStringLiteral("btnOrigemDestino"), QStringLiteral(">"),
                             tr("Insere o registro selecionado"));
    btnOrigemDestinoTodos = botao(pnlBotoes, QStringLiteral("btnOrigemDestinoTodos"), QStringLiteral(">>"),
                                  tr("Insere todos registros"));
    btnDestinoOrigem = botao(pnlBotoes, QStringLiteral("btnDestinoOrigem"), QStringLiteral("<"),
                             tr("Retorna o registro selecionado"));
    btnDestinoOrigemTodos = botao(pnlBotoes, QStringLiteral("btnDestinoOrigemTodos"), QStringLiteral("<<"),
                                  tr("Retorna todos registros"));
    for (QToolButton *b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos}) {
        b->setMinimumWidth(40);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    principal->addWidget(pnlBotoes);
    montaLado(true);

    // Connected after both sides exist, since the handlers reach the widgets through origem() and
    // destino().
    nedtPedOrigem->OnExit = [this](QWidget &) { nedtPedOrigemExit(); };
    nedtPedDestino->OnExit = [this](QWidget &) { nedtPedDestinoExit(); };
    Edt_ItemOrigem->OnExit = [this](QWidget &) { Edt_ItemOrigemExit(); };
    Edt_ItemDestino->OnExit = [this](QWidget &) { Edt_ItemDestinoExit(); };
    // The click handlers can end in an Abort from recusa, and Qt does not support exceptions
    // leaving a slot, so each one is wrapped in Guard.
    connect(btnPsqPedOrigem, &QToolButton::clicked, this, Guard([this] { btnPsqPedOrigemClick(); }));
    connect(btnPsqPedDestino, &QToolButton::clicked, this, Guard([this] { btnPsqPedDestinoClick(); }));
    connect(b_item_origem, &QToolButton::clicked, this, Guard([this] { b_item_origemClick(); }));
    connect(b_item_destino, &QToolButton::clicked, this, Guard([this] { b_item_destinoClick(); }));
    connect(btnOrigemDestino, &QToolButton::clicked, this, Guard([this] { btnOrigemDestinoClick(); }));
    connect(btnOrigemDestinoTodos, &QToolButton::clicked, this, Guard([this] { btnOrigemDestinoTodosClick(); }));
    connect(btnDestinoOrigem, &QToolButton::clicked, this, Guard([this] { btnDestinoOrigemClick(); }));
    connect(btnDestinoOrigemTodos, &QToolButton::clicked, this, Guard([this] { btnDestinoOrigemTodosClick(); }));
    // The filter catches F3 in these four edits, see eventFilter.
    for (QWidget *edit : {static_cast<QWidget *>(nedtPedOrigem), static_cast<QWidget *>(nedtPedDestino),
                          static_cast<QWidget *>(Edt_ItemOrigem), static_cast<QWidget *>(Edt_ItemDestino)})
        edit->installEventFilter(this);
    // Opening a list or moving its cursor re-evaluates the move buttons, so code that reopens a
    // list need not do it separately.
    Q_Origem.AfterOpen = [this](TDataSet &) { Q_OrigemAfterOpen(); };
    Q_Destino.AfterOpen = [this](TDataSet &) { Q_DestinoAfterOpen(); };
    Q_Origem.AfterScroll = [this](TDataSet &) { Q_OrigemAfterScroll(); };
    Q_Destino.AfterScroll = [this](TDataSet &) { Q_DestinoAfterScroll(); };
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos()
{
    // The grids let their sources go before the lists close.
    cxGridOrigem->SetDataSource(nullptr);
    cxGridDestino->SetDataSource(nullptr);
    Q_Origem.Close();
    Q_Destino.Close();
    // Another window may have taken over the global pointer in the meantime, so it is cleared only
    // if it still refers to this one.
    if (F_ExportacaoProdutosExpedidos == this)
        F_ExportacaoProdutosExpedidos = nullptr;
}

void TF_ExportacaoProdutosExpedidos::FormCreate()
{
    TF_Single_Form::FormCreate();
    executandoCancelamentoNFe = false;
    vFinalizadaTransferencia = false;
    vSimilarComposicao = true;
    nTodos = 0;
}

bool TF_ExportacaoProdutosExpedidos::eventFilter(QObject *watched, QEvent *event)
{
    // Translates F3 from the four edits into the key code the KeyDown handlers expect and consumes
    // the event. Other keys, and F3 from another watched object, go on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        int tecla = TeclaF3;
        if (watched == nedtPedOrigem)
            Guarded([&] { nedtPedOrigemKeyDown(tecla); });
        else if (watched == nedtPedDestino)
            Guarded([&] { nedtPedDestinoKeyDown(tecla); });
        else if (watched == Edt_ItemOrigem)
            Guarded([&] { Edt_ItemOrigemKeyDown(tecla); });
        else if (watched == Edt_ItemDestino)
            Guarded([&] { Edt_ItemDestinoKeyDown(tecla); });
        else
            return TF_Single_Form::eventFilter(watched, event);
        return true;
    }
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemKeyDown(int &key)
{
    // Going through click() keeps F3 in line with the button: a disabled QToolButton ignores
    // click(), so the search stays closed where FormShow has disabled it. The other three KeyDown
    // handlers work the same way.
    if (key == TeclaF3)
        btnPsqPedOrigem->click();
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoKeyDown(int &key)
{
    if (key == TeclaF3)
        btnPsqPedDestino->click();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemKeyDown(int &key)
{
    if (key == TeclaF3)
        b_item_origem->click();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoKeyDown(int &key)
{
    if (key == TeclaF3)
        b_item_destino->click();
}

void TF_ExportacaoProdutosExpedidos::recusa(const QString &texto, QWidget *foco)
{
    // The focus moves before the message so the user returns to the control at fault. Abort then
    // raises an exception, and callers depend on this not returning: buscaPedido and escolheItem
    // dereference their optional result right after the refusal branch.
    foca(foco);
    MessageDlg(texto, TMsgDlgType::mtError, mbOK);
    Abort();
}

// Orders ------------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::buscaPedido(const Lado &lado)
{
    // Looks up the typed order, shows its customer and keeps its type. The number is stored in
    // pedidoAntigo as the last step, so a refused number does not count as accepted and is looked
    // up again at the next exit.
    const double pedido = lado.pedido->Value();
    // Leaving the edit without a change must not close a list that is already open.
    if (pedido == *lado.pedidoAntigo)
        return;
    if (pedido == 0) {
        lado.cliente->setText(QStringLiteral("-"));
    } else {
        // The old boxes and type go before the search, so a failed lookup cannot leave the
        // previous order's list beside the new number.
        lado.lista->Close();
        lado.link->clear();
        // The last argument is true for the origin during a cancellation and false in every other
        // case.
        const std::optional<TPedidoEncontrado> achado =
            Transferencia->buscaPedido(pedido, lado.destino, !lado.destino && executandoCancelamentoNFe);
        if (!achado) {
            lado.cliente->clear();
            recusa(lado.destino ? tr("Pedido Inexistente, Cancelado ou já Faturado!") : tr("Pedido Inexistente ou já Faturado!"),
                   lado.pedido);
        }
        lado.cliente->setText(achado->razaoSocial);
        *lado.link = achado->tipo;
    }
    // Reached with 0 as well. With origin 1500 and destination 1500 the lookup succeeds and the
    // name is shown, but the order is refused here and pedidoAntigo keeps its earlier value.
    if (lado.destino && pedido == nedtPedOrigem->Value())
        recusa(tr("Pedido de Origem e Destino iguais, verifique!"), lado.pedido);
    *lado.pedidoAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit()
{
    if (m_emSaida)
        return;
    // One flag serves all four exit handlers. Moving the focus or showing a message inside a
    // handler can make another edit lose focus, and that nested exit returns at once. The rollback
    // restores the flag even when recusa leaves by exception.
    QScopedValueRollback<bool> emSaida(m_emSaida, true);
    buscaPedido(origem());
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit()
{
    if (m_emSaida)
        return;
    QScopedValueRollback<bool> emSaida(m_emSaida, true);
    const Lado lado = destino();
    // The equal orders are refused also when the number did not change
    // (both edits 0 included).
    if (lado.pedido->Value() == *lado.pedidoAntigo) {
        // Example: destination 1500 was accepted, then the origin is changed to 1500. The origin
        // side makes no such comparison, so the clash is caught here when the destination edit is
        // left again.
        if (lado.pedido->Value() == nedtPedOrigem->Value())
            recusa(tr("Pedido de Origem e Destino iguais, verifique!"), lado.pedido);
        return;
    }
    buscaPedido(lado);
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick()
{
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        TransferenciaCaixas::SqlPesquisaPedidoOrigem(executandoCancelamentoNFe), 1, 1, 4, pgWordSearch);
    // Null means nothing was picked, and the current order stays as it is.
    if (VariantText::IsNull(escolhido))
        return;
    // Setting the value from code is not an exit from the edit, so the handler is called by hand
    // to run the lookup.
    nedtPedOrigem->SetValue(VariantText::AsFloat(escolhido));
    nedtPedOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick()
{
    const QVariant escolhido =
        F_PesquisaGlobal2->Open(TransferenciaCaixas::SqlPesquisaPedidoDestino(), 1, 1, 4, pgWordSearch);
    if (VariantText::IsNull(escolhido))
        return;
    nedtPedDestino->SetValue(VariantText::AsFloat(escolhido));
    nedtPedDestinoExit();
}

// Items and box lists -----------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::escolheItem(const Lado &lado)
{
    // Checks the item typed for this side, records its sequence and opens the box list. Without an
    // order it returns quietly, so the user can tab through an empty window without messages.
    const double pedido = lado.pedido->Value();
    if (pedido == 0)
        return;
    const double codigo = codigoProduto(lado.item);
    // Also called with code 0, because the result supplies the order type that abreCaixas needs to
    // choose between local and remote.
    const std::optional<TItemEncontrado> achado = Transferencia->buscaItem(pedido, codigo, lado.destino);
    if (!achado) {
        lado.descricaoItem->clear();
        recusa(tr("Item Pedido inexistente!"), lado.item);
    }
    // A specific item skips the composition check below. That is how boxes of composite or similar
    // orders can still be moved, one item at a time.
    if (codigo != 0) {
        lado.descricaoItem->setText(achado->descricao);
        *lado.seqItem = achado->sequencialItemPedido;
    } else {
        if (!lado.destino) {
            // Listing the whole origin order is accepted only when its composition is Simples. The
            // flag set here is read later by FormShow and FormClose, and it is stored before the
            // refusals so that it holds even when they abort.
            const TComposicaoPedido composicao = Transferencia->composicaoOuSimilar(pedido, achado->tipo);
            vSimilarComposicao = composicao != TComposicaoPedido::Simples;
            if (composicao == TComposicaoPedido::Composta) {
                lado.descricaoItem->clear();
                recusa(tr("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"),
                       lado.item);
            }
            if (composicao == TComposicaoPedido::Similar) {
                lado.descricaoItem->clear();
                recusa(tr("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"),
                       lado.item);
            }
        }
        lado.descricaoItem->setText(todos());
        *lado.seqItem = 0;
    }
    // Reached only after the checks pass, so a refused item leaves the list as it was.
    abreCaixas(*lado.lista, achado->tipo, pedido, codigo);
    // Carries the user on to the other side. The exit this causes in the item edit is swallowed by
    // m_emSaida, which is still set.
    if (!lado.destino)
        foca(nedtPedDestino);
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit()
{
    if (m_emSaida)
        return;
    QScopedValueRollback<bool> emSaida(m_emSaida, true);
    escolheItem(origem());
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit()
{
    if (m_emSaida)
        return;
    QScopedValueRollback<bool> emSaida(m_emSaida, true);
    escolheItem(destino());
}

void TF_ExportacaoProdutosExpedidos::pesquisaItem(const Lado &lado)
{
    // The search is limited to the items of this side's order. The choice then goes through the
    // exit handler rather than straight to escolheItem, so the re-entry flag is set as for a typed
    // code.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        TransferenciaCaixas::SqlPesquisaItens(qRound64(lado.pedido->Value())), 1, 1, 4, pgWordSearch);
    if (VariantText::IsNull(escolhido))
        return;
    defineCodigo(lado.item, VariantText::AsFloat(escolhido));
    if (lado.destino)
        Edt_ItemDestinoExit();
    else
        Edt_ItemOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::b_item_origemClick()
{
    pesquisaItem(origem());
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick()
{
    pesquisaItem(destino());
}

void TF_ExportacaoProdutosExpedidos::abreCaixas(TQuery &lista, const QString &tipo, double pedido, double codigo)
{
    // Opens a side's boxes for one order and item, with code 0 standing for no particular item.
    // The list must be closed before its database and SQL are replaced.
    lista.Close();
    const bool remoto = tipo == TransferenciaCaixas::Remoto;
    // Called before a remote list is opened; local lists do not need it.
    if (remoto)
        Transferencia->Master();
    const TQuery &modelo = remoto ? Q_Pedido_DBLink : Q_Pedido_Normal;
    // The SQL is replaced only when the list changes between local and remote or is used for the
    // first time. Parameters are filled in afterwards because they belong to the SQL text.
    if (lista.DatabaseName != modelo.DatabaseName || lista.SQL.Text() != modelo.SQL.Text()) {
        lista.DatabaseName = modelo.DatabaseName;
        lista.AssignSQL(modelo);
    }
    lista.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(qRound64(pedido));
    lista.ParamByName(QStringLiteral("codigo_produto")).SetAsLargeInt(qRound64(codigo));
    lista.Open();
}

void TF_ExportacaoProdutosExpedidos::reabre(TQuery &lista)
{
    // A list that has not yet been through abreCaixas has no SQL and cannot be opened. This
    // happens in FormShow, where the automatic move runs before the destination list is first
    // loaded.
    if (lista.SQL.Count() == 0)
        return;
    lista.Close();
    lista.Open();
}

void TF_ExportacaoProdutosExpedidos::formataPeso(TQuery &lista)
{
    // Shows weights with one decimal and a leading zero. A list without a PESO field is left
    // alone.
    if (TField *peso = lista.FindField(QStringLiteral("PESO")))
        peso->DisplayFormat = QStringLiteral("##,###,##0.0");
}

void TF_ExportacaoProdutosExpedidos::Q_OrigemAfterOpen()
{
    formataPeso(Q_Origem);
    habilitaBotoes();
}

void TF_ExportacaoProdutosExpedidos::Q_DestinoAfterOpen()
{
    formataPeso(Q_Destino);
    habilitaBotoes();
}

void TF_ExportacaoProdutosExpedidos::Q_OrigemAfterScroll()
{
    habilitaBotoes();
}

void TF_ExportacaoProdutosExpedidos::Q_DestinoAfterScroll()
{
    habilitaBotoes();
}

void TF_ExportacaoProdutosExpedidos::habilitaBotoes()
{
    // A move needs both lists open and boxes on the side it leaves; the receiving side may be
    // empty. With three boxes in the origin and an open, empty destination, ">" and ">>" are
    // enabled while "<" and "<<" are not.
    const bool origemAberta = Q_Origem.Active();
    const bool destinoAberta = Q_Destino.Active();
    const bool paraDestino = origemAberta && !Q_Origem.IsEmpty() && destinoAberta;
    const bool paraOrigem = destinoAberta && !Q_Destino.IsEmpty() && origemAberta;
    btnOrigemDestino->setEnabled(paraDestino);
    btnOrigemDestinoTodos->setEnabled(paraDestino);
    btnDestinoOrigem->setEnabled(paraOrigem);
    btnDestinoOrigemTodos->setEnabled(paraOrigem);
}

// Moves -------------------------------------------------------------------------

bool TF_ExportacaoProdutosExpedidos::perguntaTransferencia(const QString &pergunta)
{
    return Application_MessageBox(pergunta, tr(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick()
{
    // nTodos records the kind of move: 0 for selected boxes, 1 for all to the destination, 2 for
    // all back to the origin. It is set before the question, so it changes even if the user
    // answers No.
    nTodos = 0;
    if (!perguntaTransferencia(tr("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?")))
        return;
    // The item passed is that of the receiving side, here the destination; the two return buttons
    // pass the origin's item instead.
    transferirCaixas(origem(), destino(), nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick()
{
    nTodos = 1;
    // During a cancellation FormShow calls this handler itself, so no question is asked. The
    // button for selected boxes asks in both modes.
    if (!executandoCancelamentoNFe
        && !perguntaTransferencia(tr("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")))
        return;
    transferirCaixas(origem(), destino(), nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, true);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick()
{
    nTodos = 0;
    if (!perguntaTransferencia(tr("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?")))
        return;
    transferirCaixas(destino(), origem(), nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, false);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick()
{
    nTodos = 2;
    // Same exception as for "all to the destination": the undo calls this from code.
    if (!executandoCancelamentoNFe
        && !perguntaTransferencia(tr("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")))
        return;
    transferirCaixas(destino(), origem(), nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, true);
}

void TF_ExportacaoProdutosExpedidos::transferirCaixas(const Lado &fonte, const Lado &alvo, double itemAlvo,
                                                      const QString &modoFonte, const QString &modoAlvo, bool todos)
{
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    TQuery &lista = *fonte.lista;
    if (!lista.Active() || lista.IsEmpty()) {
        // The undo has nothing to move back: done.
        if (vDesfazerTransferenciaPedido)
            return;
        recusa(tr("Nenhum Registro encontrado para transferir !"));
    }
    // Reads the two edits, not fonte and alvo, so it applies in both directions. Origin item 10
    // with destination 0 is refused, while origin 0 with destination 10 passes.
    if (codigoProduto(Edt_ItemOrigem) != 0 && codigoProduto(Edt_ItemDestino) == 0)
        recusa(tr("Selecione o item de destino!"));
    if (todos) {
        // The rows must be fetched before selectAll, which can mark only rows the grid already
        // has.
        lista.FetchAll();
        fonte.grade->selectAll();
    }
    const QModelIndexList selecionadas = fonte.grade->selectionModel()->selectedRows(ColunaSeqItemLote);
    if (selecionadas.isEmpty())
        recusa(tr("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    if (fonte.pedido->Value() == 0)
        recusa(tr("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (alvo.pedido->Value() == 0)
        recusa(tr("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    // A cancellation works on orders that may already be invoiced, so this check is left out
    // there.
    if (!executandoCancelamentoNFe && Transferencia->pedidoFaturado(fonte.pedido->Value()))
        recusa(tr("Não é permitido exportar caixas de Pedidos já Faturados!"));

    // Each selected row is found again in the list by its box key (the
    // seventh column), through one map of the list's rows.
    const int colunaId = lista.FieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE")).Index();
    const int colunaItem = lista.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Index();
    const int colunaProdutoExpedido = lista.FieldByName(QStringLiteral("PRODUTO_EXPEDIDO")).Index();
    const int colunaProduto = lista.FieldByName(QStringLiteral("PRODUTO")).Index();
    const int colunaNumero = lista.FieldByName(QStringLiteral("NUMERO_CAIXA")).Index();
    QHash<qlonglong, int> linhaDoId;
    linhaDoId.reserve(lista.FetchedCount());
    for (int linha = 0; linha < lista.FetchedCount(); ++linha)
        linhaDoId.insert(VariantText::AsLargeInt(lista.ValueAt(linha, colunaId)), linha);
    QVector<TCaixaTransferencia> caixas;
    caixas.reserve(selecionadas.size());
    QModelIndexList ordenadas = selecionadas;
    // Qt does not promise an order for selected rows. Sorting by row sends the boxes in the order
    // the user sees them.
    std::sort(ordenadas.begin(), ordenadas.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &indice : std::as_const(ordenadas)) {
        // The grid's row number is used directly as the list's row number, so the two must keep
        // the same order.
        const qlonglong id = VariantText::AsLargeInt(lista.ValueAt(indice.row(), colunaId));
        const auto linha = linhaDoId.constFind(id);
        if (linha == linhaDoId.constEnd())
            continue;
        caixas.append({id, VariantText::AsLargeInt(lista.ValueAt(*linha, colunaItem)),
                       VariantText::AsLargeInt(lista.ValueAt(*linha, colunaProdutoExpedido)),
                       VariantText::AsString(lista.ValueAt(*linha, colunaProduto)),
                       lista.Fields(colunaNumero).DisplayTextOf(lista.ValueAt(*linha, colunaNumero))});
    }

    TResultadoTransferencia resultado;
    try {
        // The boxes were copied into caixas beforehand, so the transfer does not depend on the
        // lists, which are closed and reopened afterwards.
        resultado = Transferencia->transferirCaixas(caixas, {fonte.pedido->Value(), modoFonte},
                                                    {alvo.pedido->Value(), modoAlvo}, itemAlvo,
                                                    executandoCancelamentoNFe);
    } catch (...) {
        // After a failure the lists are reloaded too, so the grids show what the database now
        // holds. The exception then continues to the caller.
        reabre(Q_Origem);
        reabre(Q_Destino);
        throw;
    }
    reabre(Q_Origem);
    reabre(Q_Destino);
    // The messages come after the reload, so the user reads them with the new lists already in
    // place. Both can appear for the same move.
    if (!resultado.relatorio.isEmpty())
        MessageDlg(resultado.relatorio, TMsgDlgType::mtInformation, mbOK);
    if (!resultado.alteradas.isEmpty())
        MessageDlg(resultado.alteradas, TMsgDlgType::mtWarning, mbOK);
}

bool TF_ExportacaoProdutosExpedidos::excluiControleEtiquetaRetorno(const QString &numeroCaixa, double origemPedido,
                                                                   double destinoPedido)
{
    return Transferencia->excluiControleEtiquetaRetorno(numeroCaixa, origemPedido, destinoPedido);
}

// Show, close and the cancellation dialog's operations ---------------------------

void TF_ExportacaoProdutosExpedidos::FormShow()
{
    TF_Single_Form::FormShow();
    // The buttons start disabled and are enabled again by habilitaBotoes once lists are open.
    for (QToolButton *b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    if (!executandoCancelamentoNFe)
        return;
    // The cancellation path fills the edits from code, so the lookups are run here. The origin
    // goes first because the destination is compared with it. An order that was filled in is then
    // locked.
    nedtPedOrigemExit();
    if (nedtPedOrigem->Value() != 0)
        nedtPedOrigem->setEnabled(false);
    nedtPedDestinoExit();
    if (nedtPedDestino->Value() != 0)
        nedtPedDestino->setEnabled(false);
    // The undo needs just the order lookups above and carries on by itself in
    // DesfazerTransferenciaPedidoOrigemDestino.
    if (vDesfazerTransferenciaPedido)
        return;
    // A simple origin is moved automatically: open its boxes, send them all, then open the
    // destination so that it shows the boxes that have just arrived.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit();
        btnOrigemDestinoTodos->setEnabled(true);
        if (Q_Origem.Active() && !Q_Origem.IsEmpty())
            btnOrigemDestinoTodosClick();
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestinoExit();
    }
    // Composite or similar origins are moved item by item by the user.
    for (QWidget *controle :
         {static_cast<QWidget *>(nedtPedOrigem), static_cast<QWidget *>(nedtPedDestino),
          static_cast<QWidget *>(Edt_ItemOrigem), static_cast<QWidget *>(Edt_ItemDestino),
          static_cast<QWidget *>(pnlOrigem), static_cast<QWidget *>(pnlDestino), static_cast<QWidget *>(pnlBotoes),
          static_cast<QWidget *>(btnDestinoOrigemTodos), static_cast<QWidget *>(btnDestinoOrigem),
          static_cast<QWidget *>(btnOrigemDestinoTodos), static_cast<QWidget *>(b_item_origem),
          static_cast<QWidget *>(b_item_destino)})
        controle->setEnabled(vSimilarComposicao);
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose(TCloseAction &action)
{
    // Works out whether the origin order has been emptied, which the cancellation dialog reads
    // afterwards. Outside a cancellation, or without an origin order, the answer stays false.
    vFinalizadaTransferencia = false;
    const double pedido = nedtPedOrigem->Value();
    if (!executandoCancelamentoNFe || pedido <= 0)
        return;
    // If no lookup stored a type, the order is taken as local.
    const QString tipo = link_PedidoOrigem.isEmpty() ? TransferenciaCaixas::Local : link_PedidoOrigem;
    if (vSimilarComposicao) {
        const QList<double> codigos = Transferencia->codigosProdutoItens(pedido, tipo);
        // Opens the list of every item in turn and reports true only if none has boxes. With items
        // 10 and 20 and one box left under 20, the result is false. An order that returns no item
        // codes also gives false.
        bool vazias = !codigos.isEmpty();
        for (double codigo : codigos) {
            defineCodigo(Edt_ItemOrigem, codigo);
            Edt_ItemOrigemExit();
            if (Q_Origem.Active() && !Q_Origem.IsEmpty())
                vazias = false;
        }
        vFinalizadaTransferencia = vazias;
        return;
    }
    // A simple order can be checked with one query, without an item.
    abreCaixas(Q_Origem, tipo, pedido, 0);
    vFinalizadaTransferencia = Q_Origem.IsEmpty();
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino)
{
    // Both orders are required; otherwise nothing is changed and the window does not open.
    if (AOrigem == 0 || ADestino == 0)
        return;
    // The flags and edits must be ready before ShowModal, because FormShow acts on them as soon as
    // the window appears.
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    defineCodigo(Edt_ItemOrigem, 0);
    defineCodigo(Edt_ItemDestino, 0);
    vSimilarComposicao = Transferencia->composicaoOuSimilar(AOrigem, TransferenciaCaixas::Local)
                         != TComposicaoPedido::Simples;
    // During an undo the window stays hidden and the caller runs FormShow itself.
    if (!vDesfazerTransferenciaPedido)
        ShowModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino)
{
    // Without both orders there is nothing to undo, which counts as success.
    if (AOrigem == 0 || ADestino == 0)
        return true;
    // Must be set before SetarPedidoOrigemDestino, which would otherwise open the window. It also
    // makes FormShow stop after the order lookups and lets transferirCaixas accept an empty list
    // without an error.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // A previous showing may have left these edits disabled.
    for (QWidget *edit : {static_cast<QWidget *>(nedtPedOrigem), static_cast<QWidget *>(nedtPedDestino),
                          static_cast<QWidget *>(Edt_ItemOrigem), static_cast<QWidget *>(Edt_ItemDestino)})
        edit->setEnabled(true);
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    defineCodigo(Edt_ItemOrigem, 0);
    defineCodigo(Edt_ItemDestino, 0);
    FormShow();
    // Composite or similar orders are not moved back automatically. The undo succeeds only if the
    // destination holds no more boxes; otherwise the user is told and false stops the
    // cancellation.
    if (vSimilarComposicao) {
        if (Transferencia->pedidoPossuiCaixas(ADestino)) {
            MessageDlg(tr("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                          "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                          "Expedição\" de todos os Pedidos de Destino"),
                       TMsgDlgType::mtError, mbOK);
            return false;
        }
        return true;
    }
    // Both lists are opened for the whole order, then everything in the destination returns to the
    // origin without a question. A refusal or error on the way leaves by exception, so true is
    // returned only when the move ended normally.
    Edt_ItemOrigemExit();
    Edt_ItemDestinoExit();
    btnDestinoOrigemTodos->setEnabled(true);
    btnDestinoOrigemTodosClick();
    return true;
}

// The cancellation dialog's factory ------------------------------------------------

namespace {

// Adapts the window to the interface used by the cancellation dialog. It keeps the window from
// construction to destruction, so vFinalizadaTransferencia can still be read after the window has
// closed.
class TTransferenciaExpedicaoJanela final : public TTransferenciaExpedicao
{
public:
    explicit TTransferenciaExpedicaoJanela(QObject *owner)
        : m_janela(TForm::Create<TF_ExportacaoProdutosExpedidos>(qobject_cast<QWidget *>(owner)))
    {
        F_ExportacaoProdutosExpedidos = m_janela;
    }
    ~TTransferenciaExpedicaoJanela() override { m_janela->Free(); }
    void SetarPedidoOrigemDestino(double AOrigem, double ADestino) override
    {
        m_janela->SetarPedidoOrigemDestino(AOrigem, ADestino);
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) override
    {
        return m_janela->DesfazerTransferenciaPedidoOrigemDestino(AOrigem, ADestino);
    }
    bool vFinalizadaTransferencia() const override { return m_janela->vFinalizadaTransferencia; }

private:
    TF_ExportacaoProdutosExpedidos *m_janela;
};

} // namespace

void InstalaTransferenciaExpedicao()
{
    // Registers how to build the window without building it. The constant below calls this while
    // the module's globals are initialised, when a QApplication may not exist yet, so no widget
    // may be created outside the lambda.
    DefineFabricaTransferenciaExpedicao([](QObject *owner) -> std::unique_ptr<TTransferenciaExpedicao> {
        return std::make_unique<TTransferenciaExpedicaoJanela>(owner);
    });
}

namespace {
// The cancellation dialog finds the window as soon as the module is loaded.
const bool transferenciaInstalada = (InstalaTransferenciaExpedicao(), true);
} // namespace
