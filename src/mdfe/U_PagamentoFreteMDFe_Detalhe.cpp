/*
 * Edits one freight-payment row of the manifest editor and, below it, its components and
 * instalments. The payment stays in the editor's dataset, reached through m_pagamento, while the
 * child rows belong to two queries owned here and are edited in dialogs of their own. Exit
 * handlers keep the row consistent: bank data and CNPJ_EPEF displace each other, and the payment
 * type decides whether instalments and an advance apply. SetDataSource must come before FormShow,
 * because the child queries take their key from the payment row. Closing is refused while
 * ComercialMDFe reports a problem.
 */
#include "mdfe/U_PagamentoFreteMDFe_Detalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_HabilitaControle.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/U_DetalhesComponentePagFrete.h"
#include "mdfe/U_DetalhesInfoPagPrazo.h"
#include "mdfe/core/ComercialMDFe.h"
#include "platform/Main_StyleRepository.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_PagamentoFreteMDFe_Detalhe *F_PagamentoFreteMDFe_Detalhe = nullptr;

namespace {

// The text is trimmed first, so a value made only of spaces counts as empty.
bool vazio(const QVariant &v)
{
    return VariantText::AsString(v).trimmed().isEmpty();
}

// Looks at the text on screen and not at the dataset field, which is what the exit handlers need
// to judge what the user has just left behind.
bool preenchido(const QLineEdit *edit)
{
    return !edit->text().trimmed().isEmpty();
}

// A disabled, hidden or NoFocus control is left alone, so callers can ask for the focus without
// testing first.
void focar(QWidget *w)
{
    if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

// Reopening fires BeforeOpen again, so a child query picks up the key of the current payment, and
// AfterOpen then refreshes the buttons of its tab.
void reabre(TQuery &q)
{
    q.Close();
    q.Open();
}

} // namespace

TF_PagamentoFreteMDFe_Detalhe::TF_PagamentoFreteMDFe_Detalhe(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_PagamentoFreteMDFe_Detalhe"));
    auto *coluna = new QVBoxLayout(Client());
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);

    auto edit = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto botao = [this](const char *nome) {
        auto *b = new QToolButton(Client());
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // These show names that belong to a code typed beside them. The exit handlers fill them, so
    // they are read-only and stay out of the tab order.
    auto texto = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFrame(false);
        return e;
    };

    DBEResponsavel = edit("DBEResponsavel", "ID_RESPONSAVEL_PAGAMENTO");
    B_Entidade = botao("B_Entidade");
    DBTEntidade = texto("DBTEntidade", "FANTASIA");

    // Code and description are joined for display, while TIPO_PAGAMENTO receives only the code.
    // The rest of this dialog relies on code 0 for cash and code 1 for term.
    Q_TipoPagamento.SQL.SetText(QStringLiteral(
        "select codigo, codigo || ' - ' || descricao descricao from kaldo_fis.v_tipo_pagamento_frete order by codigo"));
    DS_TipoPagamento.SetDataSet(&Q_TipoPagamento);
    DBLK_TipoPagamento = new TDBLookupComboBox(Client());
    DBLK_TipoPagamento->setObjectName(QStringLiteral("DBLK_TipoPagamento"));
    DBLK_TipoPagamento->SetDataField(QStringLiteral("TIPO_PAGAMENTO"));
    DBLK_TipoPagamento->SetListSource(&DS_TipoPagamento, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));

    DBEValorFrete = edit("DBEValorFrete", "VALOR_TOTAL_FRETE");
    DBECNPJ = edit("DBECNPJ", "CNPJ_EPEF");
    DBEBanco = edit("DBEBanco", "CODIGO_BANCO");
    B_Banco = botao("B_Banco");
    DBT_Banco = texto("DBT_Banco", "NOME_BANCO");
    DBEAgencia = edit("DBEAgencia", "AGENCIA");
    DBEDigito = edit("DBEDigito", "DIGITO_AGENCIA");
    DBEChavePix = edit("DBEChavePix", "CHAVE_PIX");
    DBEChavePix->setMaxLength(60);
    DBEValorContrato = edit("DBEValorContrato", "VALOR_CONTRATO");
    DBEVALORADIANTAMENTO = edit("DBEVALORADIANTAMENTO", "VALOR_ADIANTAMENTO");

    DBCHK_TranspAltoDesempenho = new TDBCheckBox(Client());
    DBCHK_TranspAltoDesempenho->setObjectName(QStringLiteral("DBCHK_TranspAltoDesempenho"));
    DBCHK_TranspAltoDesempenho->SetDataField(QStringLiteral("TRANSPORTE_ALTO_DESEMPENHO"));
    DBCkB_AntecipaAdiantamento = new TDBCheckBox(Client());
    DBCkB_AntecipaAdiantamento->setObjectName(QStringLiteral("DBCkB_AntecipaAdiantamento"));
    DBCkB_AntecipaAdiantamento->SetDataField(QStringLiteral("PERMITE_ANTECIPAR_ADIANTAMENTO"));
    // Stays disabled until habilitarAntecipacaoAdiantamento finds an advance greater than zero.
    DBCkB_AntecipaAdiantamento->setEnabled(false);
    for (TDBCheckBox *c : {DBCHK_TranspAltoDesempenho, DBCkB_AntecipaAdiantamento}) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }

    // The three choices are constants selected from dual, so this list depends on no table.
    // ANTECIPACAO_PARCELA stores 0, 1 or 2.
    QR_AntecipacaoParcela.SQL.SetText(QStringLiteral(
        "select 0 codigo, 'Não permite antecipar ' descricao from dual union all\n"
        "select 1, 'Permite antecipar as parcelas' from dual union all\n"
        "select 2, 'Permite antecipar as parcelas mediante confirmação' from dual"));
    DS_AntecipacaoParcela.SetDataSet(&QR_AntecipacaoParcela);
    DBLookupComboBox1 = new TDBLookupComboBox(Client());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetDataField(QStringLiteral("ANTECIPACAO_PARCELA"));
    DBLookupComboBox1->SetListSource(&DS_AntecipacaoParcela, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));

    // Each row: caption, then the control with its lookup button and name.
    const QList<QList<QWidget *>> linhas{
        {DBEResponsavel, B_Entidade, DBTEntidade}, {DBLK_TipoPagamento}, {DBEValorFrete}, {DBECNPJ},
        {DBEBanco, B_Banco, DBT_Banco}, {DBEAgencia}, {DBEDigito}, {DBEChavePix}, {DBEValorContrato},
        {DBEVALORADIANTAMENTO}, {DBLookupComboBox1}};
    int linha = 0;
    for (const auto &controles : linhas) {
        // Labels are collected in row order, and retranslate assigns their texts by index, so a
        // row added above needs its text at the same position there.
        auto *rotulo = new QLabel(Client());
        m_rotulos << rotulo;
        grade->addWidget(rotulo, linha, 0);
        auto *caixa = new QHBoxLayout;
        // The first control and the lookup button get stretch 0 and a name field gets 1. In the
        // bank row this gives 0, 0 and 1, so the name takes the spare width.
        for (QWidget *w : controles)
            caixa->addWidget(w, w == controles.first() ? 0 : (qobject_cast<QToolButton *>(w) ? 0 : 1));
        grade->addLayout(caixa, linha, 1);
        ++linha;
    }
    grade->addWidget(DBCHK_TranspAltoDesempenho, linha++, 1);
    grade->addWidget(DBCkB_AntecipaAdiantamento, linha++, 1);

    // The inner joins limit the list to components whose payment is already stored and whose type
    // exists in the view. DESCRITIVO comes from the join and is not a column that the update
    // statements write.
    Q_ComponentesPagFrete.SQL.SetText(QStringLiteral(
        "select c.id_mdfe_componentes_pag, c.id_mdfe_pagamento_frete, c.tipo_componente, c.valor_componente,\n"
        "       c.descricao, c.valor_contrato, c.transp_alto_desempenho,\n"
        "       t.codigo || ' - ' || t.descricao descritivo\n"
        "  from kaldo_fis.mdfe_componentes_pag_frete c\n"
        "  join kaldo_fis.mdfe_pagamento_frete p on p.id_mdfe_pagamento_frete = c.id_mdfe_pagamento_frete\n"
        "  join kaldo_fis.v_tipo_componente_frete t on t.codigo = c.tipo_componente\n"
        " where c.id_mdfe_pagamento_frete = :id_pagamento_frete"));
    // With cached updates a posted row waits in memory until ApplyUpdates runs the matching
    // statement of the update object.
    Q_ComponentesPagFrete.CachedUpdates = true;
    Q_ComponentesPagFrete.UpdateObject = &Upd_ComponentesPagFrete;
    Upd_ComponentesPagFrete.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_componentes_pag_frete\n"
        "  (id_mdfe_componentes_pag, id_mdfe_pagamento_frete, tipo_componente, valor_componente, descricao,\n"
        "   valor_contrato, transp_alto_desempenho)\n"
        "values (:id_mdfe_componentes_pag, :id_mdfe_pagamento_frete, :tipo_componente, :valor_componente, :descricao,\n"
        "        :valor_contrato, :transp_alto_desempenho)"));
    // The row is found by its key as it was read, through the old_ parameter. Neither the key nor
    // the link to the payment is changed by an update.
    Upd_ComponentesPagFrete.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_componentes_pag_frete\n"
        "   set tipo_componente = :tipo_componente, valor_componente = :valor_componente, descricao = :descricao,\n"
        "       valor_contrato = :valor_contrato, transp_alto_desempenho = :transp_alto_desempenho\n"
        " where id_mdfe_componentes_pag = :old_id_mdfe_componentes_pag"));
    Upd_ComponentesPagFrete.DeleteSQL.SetText(QStringLiteral(
        "delete from kaldo_fis.mdfe_componentes_pag_frete where id_mdfe_componentes_pag = :old_id_mdfe_componentes_pag"));
    DS_ComponentesPagFrete.SetDataSet(&Q_ComponentesPagFrete);

    // As with the components, the join lists nothing for a payment that is not yet in the
    // database.
    Q_InformacoesPagPrazo.SQL.SetText(QStringLiteral(
        "select z.id_mdfe_pagamento_prazo, z.id_mdfe_pagamento_frete, z.data_vencimento, z.valor_contrato\n"
        "  from kaldo_fis.mdfe_pagamento_prazo z\n"
        "  join kaldo_fis.mdfe_pagamento_frete p on p.id_mdfe_pagamento_frete = z.id_mdfe_pagamento_frete\n"
        " where z.id_mdfe_pagamento_frete = :id_mdfe_pagamento_frete"));
    Q_InformacoesPagPrazo.CachedUpdates = true;
    Q_InformacoesPagPrazo.UpdateObject = &Upd_InformacoesPagPrazo;
    Upd_InformacoesPagPrazo.InsertSQL.SetText(QStringLiteral(
        "insert into kaldo_fis.mdfe_pagamento_prazo\n"
        "  (id_mdfe_pagamento_prazo, id_mdfe_pagamento_frete, data_vencimento, valor_contrato)\n"
        "values (:id_mdfe_pagamento_prazo, :id_mdfe_pagamento_frete, :data_vencimento, :valor_contrato)"));
    Upd_InformacoesPagPrazo.ModifySQL.SetText(QStringLiteral(
        "update kaldo_fis.mdfe_pagamento_prazo set data_vencimento = :data_vencimento, valor_contrato = :valor_contrato\n"
        " where id_mdfe_pagamento_prazo = :old_id_mdfe_pagamento_prazo"));
    Upd_InformacoesPagPrazo.DeleteSQL.SetText(QStringLiteral(
        "delete from kaldo_fis.mdfe_pagamento_prazo where id_mdfe_pagamento_prazo = :old_id_mdfe_pagamento_prazo"));
    DS_InformacoesPagPrazo.SetDataSet(&Q_InformacoesPagPrazo);

    PGC_Informacoes = new QTabWidget(Client());
    PGC_Informacoes->setObjectName(QStringLiteral("PGC_Informacoes"));
    coluna->addWidget(PGC_Informacoes, 1);
    // Creates one tab with its grid and its add, modify and delete buttons, and hands them back
    // through the reference parameters, which are members of the dialog. Titles and button texts
    // stay empty until retranslate runs.
    auto pagina = [this](const char *nome, TcxGridDBTableView *&grid, const char *nomeGrid, TDataSource *fonte,
                         QToolButton *&add, const char *nomeAdd, QToolButton *&mod, const char *nomeMod,
                         QToolButton *&exc, const char *nomeExc) {
        auto *p = new QWidget(PGC_Informacoes);
        p->setObjectName(QString::fromLatin1(nome));
        auto *caixa = new QVBoxLayout(p);
        grid = new TcxGridDBTableView(p);
        grid->setObjectName(QString::fromLatin1(nomeGrid));
        grid->SetDataSource(fonte);
        grid->SetReadOnly(true);
        caixa->addWidget(grid, 1);
        auto *botoes = new QHBoxLayout;
        auto cria = [p, botoes](QToolButton *&b, const char *n) {
            b = new QToolButton(p);
            b->setObjectName(QString::fromLatin1(n));
            botoes->addWidget(b);
        };
        cria(add, nomeAdd);
        cria(mod, nomeMod);
        cria(exc, nomeExc);
        botoes->addStretch();
        caixa->addLayout(botoes);
        PGC_Informacoes->addTab(p, QString());
        return p;
    };
    // The components page has to be added first, because retranslate addresses the tabs as 0 and
    // 1.
    TBS_Componentes = pagina("TBS_Componentes", CXG_ComponentesDBTV, "CXG_ComponentesDBTV", &DS_ComponentesPagFrete,
                             B_AddCompPag, "B_AddCompPag", B_ModPagFrete, "B_ModPagFrete", B_ExcluiPagFrete,
                             "B_ExcluiPagFrete");
    TBS_PagamentoPrazo = pagina("TBS_PagamentoPrazo", CXG_PagamentoDBTV, "CXG_PagamentoDBTV", &DS_InformacoesPagPrazo,
                                B_AddInfoPrazo, "B_AddInfoPrazo", B_ModPagPrazo, "B_ModPagPrazo", B_ExcluiPagPrazo,
                                "B_ExcluiPagPrazo");
    // The columns get no caption here. Their order within each grid matters, since retranslate
    // names them by column index.
    CXG_ComponentesDBTV->AddColumn(QStringLiteral("DESCRITIVO"), QString(), 300);
    CXG_ComponentesDBTV->AddColumn(QStringLiteral("VALOR_COMPONENTE"), QString(), 120);
    CXG_PagamentoDBTV->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QString(), 140);
    CXG_PagamentoDBTV->AddColumn(QStringLiteral("VALOR_CONTRATO"), QString(), 120);
    PGC_Informacoes->setCurrentIndex(0);

    // Adapts a handler without arguments to OnExit, whose widget argument is dropped because each
    // handler already knows its control.
    const auto sai = [](TEditControl *e, std::function<void()> handler) {
        e->OnExit = [handler = std::move(handler)](QWidget &) { handler(); };
    };
    sai(DBEResponsavel, [this] { DBEResponsavelExit(); });
    sai(DBEBanco, [this] { DBEBancoExit(); });
    sai(DBEAgencia, [this] { DBEAgenciaExit(); });
    sai(DBEDigito, [this] { DBEDigitoExit(); });
    sai(DBECNPJ, [this] { DBECNPJExit(); });
    sai(DBEVALORADIANTAMENTO, [this] { DBEVALORADIANTAMENTOExit(); });
    // The type handler runs on leaving the list and, through the next connection, as soon as an
    // item is picked. It must therefore bear repetition: after a first run with type 0, either the
    // instalments are gone or the type is back at 1.
    sai(DBLK_TipoPagamento, [this] { DBLK_TipoPagamentoCloseUp(); });
    connect(DBLK_TipoPagamento, qOverload<int>(&QComboBox::activated), this, Guard([this] { DBLK_TipoPagamentoCloseUp(); }));
    const QList<std::pair<QToolButton *, void (TF_PagamentoFreteMDFe_Detalhe::*)()>> cliques{
        {B_Entidade, &TF_PagamentoFreteMDFe_Detalhe::B_EntidadeClick},
        {B_Banco, &TF_PagamentoFreteMDFe_Detalhe::B_BancoClick},
        {B_AddCompPag, &TF_PagamentoFreteMDFe_Detalhe::B_AddCompPagClick},
        {B_ModPagFrete, &TF_PagamentoFreteMDFe_Detalhe::B_ModPagFreteClick},
        {B_ExcluiPagFrete, &TF_PagamentoFreteMDFe_Detalhe::B_ExcluiPagFreteClick},
        {B_AddInfoPrazo, &TF_PagamentoFreteMDFe_Detalhe::B_AddInfoPrazoClick},
        {B_ModPagPrazo, &TF_PagamentoFreteMDFe_Detalhe::B_ModPagPrazoClick},
        {B_ExcluiPagPrazo, &TF_PagamentoFreteMDFe_Detalhe::B_ExcluiPagPrazoClick}};
    // The init-capture copies the member pointer into the lambda, because a structured binding
    // could not be captured directly before C++20.
    for (const auto &[botao, handler] : cliques)
        connect(botao, &QToolButton::clicked, this, Guard([this, handler = handler] { (this->*handler)(); }));
    CXG_ComponentesDBTV->OnDblClick = [this] { Guarded([this] { CXG_ComponentesDBTVCellDblClick(); }); };
    CXG_PagamentoDBTV->OnDblClick = [this] { Guarded([this] { CXG_PagamentoDBTVCellDblClick(); }); };

    // These hooks must be in place before the first open. They also act on rows edited in the
    // child dialogs, since those work on the same datasets: BeforeOpen supplies the key,
    // AfterInsert the defaults, and BeforePost can refuse the row.
    Q_ComponentesPagFrete.BeforeOpen = [this](TDataSet &) { Q_ComponentesPagFreteBeforeOpen(); };
    Q_ComponentesPagFrete.AfterOpen = [this](TDataSet &) { Q_ComponentesPagFreteAfterOpen(); };
    Q_ComponentesPagFrete.AfterInsert = [this](TDataSet &) { Q_ComponentesPagFreteAfterInsert(); };
    Q_ComponentesPagFrete.BeforePost = [this](TDataSet &) { Q_ComponentesPagFreteBeforePost(); };
    Q_InformacoesPagPrazo.BeforeOpen = [this](TDataSet &) { Q_InformacoesPagPrazoBeforeOpen(); };
    Q_InformacoesPagPrazo.AfterOpen = [this](TDataSet &) { Q_InformacoesPagPrazoAfterOpen(); };
    Q_InformacoesPagPrazo.AfterInsert = [this](TDataSet &) { Q_InformacoesPagPrazoAfterInsert(); };
    Q_InformacoesPagPrazo.BeforePost = [this](TDataSet &) { Q_InformacoesPagPrazoBeforePost(); };
    // Comes last because it needs the labels, tabs and grid columns to exist.
    retranslate();
}

// Resolved on each call, so a dataset exchanged behind the data source is picked up. The result is
// null without a source or when its dataset is not a TQuery, and callers have to test for that.
TQuery *TF_PagamentoFreteMDFe_Detalhe::pagamento() const
{
    return m_pagamento ? dynamic_cast<TQuery *>(m_pagamento->DataSet()) : nullptr;
}

// A missing dataset, a closed one and an unknown field all give an empty variant, so callers treat
// these cases like a field without a value.
QVariant TF_PagamentoFreteMDFe_Detalhe::valor(const char *campo) const
{
    TQuery *p = pagamento();
    if (!p || !p->Active())
        return {};
    const TField *f = p->FindField(QString::fromLatin1(campo));
    return f ? f->Value() : QVariant();
}

// The caller decides what a missing value means. For TIPO_PAGAMENTO it is -1, because 0 is a real
// type, while for amounts it is 0.
double TF_PagamentoFreteMDFe_Detalhe::numero(const char *campo, double seNulo) const
{
    const QVariant v = valor(campo);
    return VariantText::IsNull(v) ? seNulo : VariantText::AsFloat(v);
}

// Writes only while the payment is being edited and otherwise does nothing. This lets FormShow
// call the exit handlers on a row that is merely displayed without changing it.
void TF_PagamentoFreteMDFe_Detalhe::defineCampo(const char *campo, const QVariant &valor)
{
    TQuery *p = pagamento();
    if (p && p->Editing())
        p->FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

void TF_PagamentoFreteMDFe_Detalhe::habilitar(TDBEdit *edit, bool on)
{
    edit->setEnabled(on);
    // The background follows the state, so a field that is switched off also looks like it.
    edit->SetColor(on ? clWindow : clMenu);
}

void TF_PagamentoFreteMDFe_Detalhe::mostrarTipo()
{
    // Type 1 is term. A payment without a type reads as -1 and is shown like a cash one, with
    // neither instalments nor an advance to enter.
    const bool prazo = numero("TIPO_PAGAMENTO", -1) == 1;
    // The tab is hidden and not removed, so it keeps index 1 for retranslate.
    PGC_Informacoes->setTabVisible(PGC_Informacoes->indexOf(TBS_PagamentoPrazo), prazo);
    HabilitaCampo(DBEVALORADIANTAMENTO, prazo);
}

// Shared by the branch and digit fields. If one of them is left filled while a CNPJ is present,
// the CNPJ is cleared. The CNPJ field opens again only when bank, branch and digit are all blank:
// with branch 1234 and no bank it stays disabled.
void TF_PagamentoFreteMDFe_Detalhe::agenciaOuDigitoSaiu(TDBEdit *edit)
{
    TQuery *p = pagamento();
    if (!p || !p->Active())
        return;
    if (p->Editing() && preenchido(edit) && preenchido(DBECNPJ))
        defineCampo("CNPJ_EPEF", QVariant());
    habilitarCNPJIPEF(!preenchido(DBEBanco) && !preenchido(DBEAgencia) && !preenchido(DBEDigito));
}

// Returns true only when a value was chosen and written, which tells the caller to run the exit
// handler of that field.
bool TF_PagamentoFreteMDFe_Detalhe::pesquisa(const QString &sql, const QString &campo)
{
    TQuery *p = pagamento();
    if (!F_PesquisaGlobal5 || !p || !p->Active())
        return false;
    // Sorted by the first column, the table's key.
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QStringLiteral("Código"));
    if (VariantText::IsNull(escolhido))
        return false;
    // Edit mode begins only after a choice has been made, so a cancelled search leaves the payment
    // row untouched.
    if (!p->Editing())
        p->Edit();
    p->FieldByName(campo).SetValue(escolhido);
    return true;
}

// Components and instalments are written at once, by this dialog or by
// their own: none of them while the editor may not write.
void TF_PagamentoFreteMDFe_Detalhe::passaGuarda()
{
    // The guard refuses by raising, which ends the calling handler before it writes, so there is
    // no result to test. Without a guard the write goes ahead.
    if (GuardaGravacao)
        GuardaGravacao();
}

// A child row needs its payment stored: the row is saved in a transaction
// of its own and edited on.
void TF_PagamentoFreteMDFe_Detalhe::gravarPagamentoAntes()
{
    TQuery *p = pagamento();
    if (!p || !p->Editing())
        return;
    ExecutaOnExit();
    // MainTable is pointed at the payment before Grava. Afterwards the row goes back into edit
    // mode, since defineCampo ignores writes outside it and the user is still working on the
    // payment.
    MainTable = p;
    Grava();
    p->Edit();
}

// Each instalment goes in a transaction of its own, which carries nothing
// else: the payment row itself stays pending in the editor's cache. When a
// deletion fails, the list shows what is stored and the type stays term,
// so no instalment is left behind a cash payment.
void TF_PagamentoFreteMDFe_Detalhe::excluirParcelas()
{
    TDatabase &db = Q_InformacoesPagPrazo.Database();
    try {
        Q_InformacoesPagPrazo.First();
        // No Next is needed: deleting the current row shrinks the dataset until it is empty. With
        // three instalments this makes three transactions, and if the second fails the first
        // deletion stands and two rows remain.
        while (!Q_InformacoesPagPrazo.IsEmpty()) {
            Q_InformacoesPagPrazo.Delete();
            TTransaction transacao(db);
            Q_InformacoesPagPrazo.ApplyUpdates();
            transacao.Commit();
            // The cached deletion is discarded only after the database commit, so until then
            // CancelUpdates in the handler below can still undo it.
            Q_InformacoesPagPrazo.CommitUpdates();
        }
    } catch (...) {
        Guarded([this] {
            // The pending deletion is dropped before the query is reopened, so the list is read
            // from what the database holds.
            Q_InformacoesPagPrazo.CancelUpdates();
            reabre(Q_InformacoesPagPrazo);
        });
        defineCampo("TIPO_PAGAMENTO", 1);
        mostrarTipo();
        // Passed on after the repair, so the caller skips its remaining steps, among them setting
        // the advance to zero.
        throw;
    }
    // Deleting rows does not fire AfterOpen, so it is called directly to disable the modify and
    // delete buttons of the empty list.
    Q_InformacoesPagPrazoAfterOpen();
}

// Runs one operation in a child dialog of type T. The global pointer of that dialog is valid only
// during this call, and the caller chooses the operation (insert, change or delete) through the
// function passed in.
template<class T>
void TF_PagamentoFreteMDFe_Detalhe::abrirFilho(T *&global, TDataSource &fonte,
                                               const std::function<void(TF_DetailGrid5 &)> &operacao)
{
    global = TForm::Create<T>(this);
    // Frees the dialog and clears its global pointer on every way out, including an exception from
    // the operation. Holding a reference to the pointer lets the destructor see its current value.
    struct Libera
    {
        T *&dialogo;
        ~Libera()
        {
            if (dialogo)
                dialogo->Free();
            dialogo = nullptr;
        }
    } libera{global};
    global->SetDataSource(&fonte);
    operacao(*global);
    // Reached only when the operation did not raise. Reading the rows again fills joined columns
    // such as DESCRITIVO, which an insert does not supply, and AfterOpen sets the buttons. The
    // dialog is still alive here and is freed on return.
    if (auto *q = dynamic_cast<TQuery *>(fonte.DataSet()))
        reabre(*q);
}

void TF_PagamentoFreteMDFe_Detalhe::SetDataSource(TDataSource *pagamento)
{
    m_pagamento = pagamento;
    for (TDBEdit *e : {DBEResponsavel, DBTEntidade, DBEValorFrete, DBECNPJ, DBEBanco, DBT_Banco, DBEAgencia, DBEDigito,
                       DBEChavePix, DBEValorContrato, DBEVALORADIANTAMENTO})
        e->SetDataSource(pagamento);
    DBLK_TipoPagamento->SetDataSource(pagamento);
    DBLookupComboBox1->SetDataSource(pagamento);
    DBCHK_TranspAltoDesempenho->SetDataSource(pagamento);
    DBCkB_AntecipaAdiantamento->SetDataSource(pagamento);
    // The parameter hides the method of the same name, so this-> is needed to call it.
    MainTable = this->pagamento();
}

void TF_PagamentoFreteMDFe_Detalhe::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // Gives null if no data source has been set yet. SetDataSource assigns MainTable again, so the
    // two calls may come in either order.
    MainTable = pagamento();
    PGC_Informacoes->setCurrentIndex(0);
}

void TF_PagamentoFreteMDFe_Detalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_TipoPagamento.Close();
    Q_TipoPagamento.Open();
    DBLK_TipoPagamento->ReloadList();
    // Looks up the name for a code already in the row. A blank code is not looked up and gives no
    // message.
    if (!DBEResponsavel->text().trimmed().isEmpty())
        DBEResponsavelExit();
    QR_AntecipacaoParcela.Close();
    QR_AntecipacaoParcela.Open();
    DBLookupComboBox1->ReloadList();
    // Both lists must be open before the type handler below, which checks whether there are
    // instalments.
    reabre(Q_ComponentesPagFrete);
    reabre(Q_InformacoesPagPrazo);
    DBLK_TipoPagamentoCloseUp();
    // The bank fields are set from the stored value before DBECNPJExit runs. With an empty CNPJ
    // they are then already enabled, so that handler sees no change from disabled to enabled and
    // does not pull the focus to the bank when the dialog opens.
    habilitarDadosBancarios(vazio(valor("CNPJ_EPEF")));
    DBECNPJExit();
    habilitarCNPJIPEF(vazio(valor("CODIGO_BANCO")));
    habilitarAntecipacaoAdiantamento(VariantText::AsFloat(valor("VALOR_ADIANTAMENTO")) > 0);
}

void TF_PagamentoFreteMDFe_Detalhe::FormClose(TCloseAction &action)
{
    TQuery *p = pagamento();
    if (p && p->Active()) {
        if (p->Editing())
            ExecutaOnExit();
        // A missing type is passed as -1 and missing amounts as 0. A returned text is the reason
        // for refusing to close, and no text means the dialog may close.
        const auto recusa = ComercialMDFe::ValidarFechamentoPagamento(
            idPagamento(), numero("TIPO_PAGAMENTO", -1), numero("VALOR_CONTRATO", 0), numero("VALOR_ADIANTAMENTO", 0));
        if (recusa) {
            MessageDlg(*recusa, TMsgDlgType::mtError, mbOK);
            // The row goes back into edit mode so the user can correct it. caNone keeps the dialog
            // open, and Abort leaves before the base class handles the close.
            if (!p->Editing())
                p->Edit();
            action = TCloseAction::caNone;
            Abort();
        }
    }
    TF_DetailGrid5::FormClose(action);
}

void TF_PagamentoFreteMDFe_Detalhe::B_AddCompPagClick()
{
    // The order matters: the guard may refuse before anything is written, then the payment is
    // stored, and only then is a component created that refers to its key.
    passaGuarda();
    gravarPagamentoAntes();
    abrirFilho<TF_DetalhesComponentePagFrete>(F_DetalhesComponentePagFrete, DS_ComponentesPagFrete,
                                              [this](TF_DetailGrid5 &f) { f.NovoRegistro(Q_ComponentesPagFrete); });
}

void TF_PagamentoFreteMDFe_Detalhe::B_AddInfoPrazoClick()
{
    passaGuarda();
    // An instalment carries the key of its payment, and its list joins to the stored payment, so
    // the payment has to be saved first.
    gravarPagamentoAntes();
    abrirFilho<TF_DetalhesInfoPagPrazo>(F_DetalhesInfoPagPrazo, DS_InformacoesPagPrazo,
                                        [this](TF_DetailGrid5 &f) { f.NovoRegistro(Q_InformacoesPagPrazo); });
}

void TF_PagamentoFreteMDFe_Detalhe::B_BancoClick()
{
    if (!B_Banco->isEnabled())
        return;
    // Setting the field from code does not leave the control, so the exit handler is called by
    // hand. It fetches the bank name and settles the bank against the CNPJ. A cancelled search
    // skips it.
    if (pesquisa(QStringLiteral("select codigo_banco \"Código\", nome \"Nome\" from kaldo_fin.banco"),
                 QStringLiteral("CODIGO_BANCO")))
        DBEBancoExit();
}

void TF_PagamentoFreteMDFe_Detalhe::B_EntidadeClick()
{
    if (!B_Entidade->isEnabled())
        return;
    // As with the bank, a chosen code goes through the exit handler, which checks it and fills in
    // FANTASIA.
    if (pesquisa(QStringLiteral("select id_entidade \"Código\", nome \"Nome\", fantasia \"Nome Fantasia\"\n"
                                "  from kaldo_ven.entidade"),
                 QStringLiteral("ID_RESPONSAVEL_PAGAMENTO")))
        DBEResponsavelExit();
}

void TF_PagamentoFreteMDFe_Detalhe::B_ExcluiPagFreteClick()
{
    passaGuarda();
    // The payment is not saved first, unlike when adding: a listed component already belongs to a
    // stored payment, since the query joins to it.
    if (Q_ComponentesPagFrete.IsEmpty())
        return;
    abrirFilho<TF_DetalhesComponentePagFrete>(F_DetalhesComponentePagFrete, DS_ComponentesPagFrete,
                                              [this](TF_DetailGrid5 &f) { f.ExcluiRegistro(Q_ComponentesPagFrete, true); });
}

void TF_PagamentoFreteMDFe_Detalhe::B_ExcluiPagPrazoClick()
{
    passaGuarda();
    // The test follows the guard, so a refused write is reported even when the list is empty.
    if (Q_InformacoesPagPrazo.IsEmpty())
        return;
    abrirFilho<TF_DetalhesInfoPagPrazo>(F_DetalhesInfoPagPrazo, DS_InformacoesPagPrazo,
                                        [this](TF_DetailGrid5 &f) { f.ExcluiRegistro(Q_InformacoesPagPrazo, true); });
}

void TF_PagamentoFreteMDFe_Detalhe::B_ModPagFreteClick()
{
    passaGuarda();
    if (Q_ComponentesPagFrete.IsEmpty())
        return;
    abrirFilho<TF_DetalhesComponentePagFrete>(F_DetalhesComponentePagFrete, DS_ComponentesPagFrete,
                                              [this](TF_DetailGrid5 &f) { f.AlteraRegistro(Q_ComponentesPagFrete); });
}

void TF_PagamentoFreteMDFe_Detalhe::B_ModPagPrazoClick()
{
    passaGuarda();
    if (Q_InformacoesPagPrazo.IsEmpty())
        return;
    abrirFilho<TF_DetalhesInfoPagPrazo>(F_DetalhesInfoPagPrazo, DS_InformacoesPagPrazo,
                                        [this](TF_DetailGrid5 &f) { f.AlteraRegistro(Q_InformacoesPagPrazo); });
}

void TF_PagamentoFreteMDFe_Detalhe::CXG_ComponentesDBTVCellDblClick()
{
    // A double click obeys the state of the button, which is disabled while the list has no rows.
    if (B_ModPagFrete->isEnabled())
        B_ModPagFreteClick();
}

void TF_PagamentoFreteMDFe_Detalhe::CXG_PagamentoDBTVCellDblClick()
{
    if (B_ModPagPrazo->isEnabled())
        B_ModPagPrazoClick();
}

void TF_PagamentoFreteMDFe_Detalhe::DBEAgenciaExit()
{
    agenciaOuDigitoSaiu(DBEAgencia);
}

void TF_PagamentoFreteMDFe_Detalhe::DBEBancoExit()
{
    TQuery *p = pagamento();
    if (!p || !p->Active())
        return;
    if (preenchido(DBEBanco)) {
        // The code is looked up by the field's value, and a null answer is taken as an unknown
        // bank.
        const QVariant nome = BuscaCampo(QStringLiteral("KALDO_FIN.BANCO"), QStringLiteral("NOME"),
                                         QStringLiteral("CODIGO_BANCO"), QString(), p->FieldValues(QStringLiteral("CODIGO_BANCO")));
        if (VariantText::IsNull(nome)) {
            MessageDlg(tr("Banco não encontrado. Por favor, verifique!"), TMsgDlgType::mtError, mbOK);
            focar(DBEBanco);
            defineCampo("CODIGO_BANCO", QVariant());
            defineCampo("NOME_BANCO", QVariant());
            // Leaves before the CNPJ is touched, so a mistyped bank code does not wipe a CNPJ
            // already entered.
            Abort();
        }
        defineCampo("NOME_BANCO", nome);
    } else {
        defineCampo("NOME_BANCO", QVariant());
    }
    // The bank displaces the CNPJ: leaving a valid bank code while a CNPJ is present clears the
    // CNPJ, and the field is then disabled.
    if (p->Editing() && preenchido(DBEBanco) && preenchido(DBECNPJ))
        defineCampo("CNPJ_EPEF", QVariant());
    habilitarCNPJIPEF(!preenchido(DBEBanco));
}

void TF_PagamentoFreteMDFe_Detalhe::DBECNPJExit()
{
    TQuery *p = pagamento();
    if (!p || !p->Active())
        return;
    // The reverse of the bank rule. A CNPJ clears bank code, bank name, branch and digit together,
    // so no part of an account remains beside it.
    if (p->Editing() && preenchido(DBECNPJ)
        && (preenchido(DBEBanco) || preenchido(DBEAgencia) || preenchido(DBEDigito))) {
        for (const char *campo : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
            defineCampo(campo, QVariant());
    }
    // The earlier state is kept because the focus moves to the bank only when the fields change
    // from disabled to enabled, as when the user has just erased the CNPJ. If they were open
    // already, the user's own focus is respected.
    const bool antes = DBEBanco->isEnabled();
    habilitarDadosBancarios(!preenchido(DBECNPJ));
    if (!antes && DBEBanco->isEnabled())
        focar(DBEBanco);
}

void TF_PagamentoFreteMDFe_Detalhe::DBEDigitoExit()
{
    agenciaOuDigitoSaiu(DBEDigito);
}

void TF_PagamentoFreteMDFe_Detalhe::DBEResponsavelExit()
{
    TQuery *p = pagamento();
    if (!p || !p->Active() || !preenchido(DBEResponsavel))
        return;
    const QVariant fantasia = BuscaCampo(QStringLiteral("KALDO_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                         QStringLiteral("ID_ENTIDADE"), QString(),
                                         p->FieldValues(QStringLiteral("ID_RESPONSAVEL_PAGAMENTO")));
    if (!VariantText::IsNull(fantasia)) {
        defineCampo("FANTASIA", fantasia);
        return;
    }
    // An unknown code is reported and cleared, but without Abort as in the bank handler, so
    // FormShow, which also calls this, can carry on opening the dialog.
    MessageDlg(tr("Entidade não encontrada. Por favor, verifique!"), TMsgDlgType::mtError, mbOK);
    focar(DBEResponsavel);
    defineCampo("ID_RESPONSAVEL_PAGAMENTO", QVariant());
    defineCampo("FANTASIA", QVariant());
}

void TF_PagamentoFreteMDFe_Detalhe::DBEVALORADIANTAMENTOExit()
{
    // The focus moves only when the box becomes available. Raising the advance from 0 to 150
    // enables it and focuses it, while changing 150 to 200 leaves the focus alone.
    const bool antes = DBCkB_AntecipaAdiantamento->isEnabled();
    habilitarAntecipacaoAdiantamento(numero("VALOR_ADIANTAMENTO", 0) > 0);
    if (!antes && DBCkB_AntecipaAdiantamento->isEnabled())
        focar(DBCkB_AntecipaAdiantamento);
}

void TF_PagamentoFreteMDFe_Detalhe::DBLK_TipoPagamentoCloseUp()
{
    TQuery *p = pagamento();
    if (!p || !p->Active())
        return;
    mostrarTipo();
    // Type 0 is cash, and its clean-up touches only a row being edited. A row merely displayed
    // skips to the last step, which sets the advance permission.
    if (numero("TIPO_PAGAMENTO", -1) == 0 && p->Editing()) {
        if (!Q_InformacoesPagPrazo.IsEmpty()) {
            // Instalments go at once: without the right to write now the
            // type stays term and nothing is deleted.
            try {
                passaGuarda();
            } catch (...) {
                defineCampo("TIPO_PAGAMENTO", 1);
                mostrarTipo();
                // Raised again after the type is restored, so the user learns why the change was
                // refused.
                throw;
            }
            if (MessageDlg(tr("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se "
                              "Continuar Será Apagada."),
                           TMsgDlgType::mtConfirmation, mbYes | mbNo)
                == mrYes) {
                // If a deletion fails here, the type has already been put back to 1 and the
                // exception leaves this method.
                excluirParcelas();
            } else {
                defineCampo("TIPO_PAGAMENTO", 1);
                mostrarTipo();
            }
        }
        // The type is read again because a refused confirmation has set it back to 1, and then the
        // advance must survive. A confirmed change with an advance of 500 sets it to 0.
        if (numero("TIPO_PAGAMENTO", -1) == 0 && numero("VALOR_ADIANTAMENTO", 0) > 0)
            defineCampo("VALOR_ADIANTAMENTO", 0);
    }
    // Uses the advance as it stands after the steps above, so a payment switched to cash also
    // loses the permission to anticipate it.
    habilitarAntecipacaoAdiantamento(numero("VALOR_ADIANTAMENTO", 0) > 0);
}

void TF_PagamentoFreteMDFe_Detalhe::Q_ComponentesPagFreteAfterInsert()
{
    // The key is drawn from the sequence on insert and not on save, so an abandoned row leaves a
    // gap in the numbering.
    Q_ComponentesPagFrete.FieldByName(QStringLiteral("ID_MDFE_COMPONENTES_PAG"))
        .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.SQ_MDFE_COMPONENTES_PAG_FRETE")));
    // The link to the payment is copied from the row in the editor and not entered by the user, so
    // that row must already have its key.
    Q_ComponentesPagFrete.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).SetValue(valor("ID_MDFE_PAGAMENTO_FRETE"));
    Q_ComponentesPagFrete.FieldByName(QStringLiteral("TRANSP_ALTO_DESEMPENHO")).SetValue(0);
}

void TF_PagamentoFreteMDFe_Detalhe::Q_ComponentesPagFreteAfterOpen()
{
    // Affects display only: two decimals with thousands separators, while the stored value keeps
    // its precision.
    for (const char *campo : {"VALOR_COMPONENTE", "VALOR_CONTRATO"})
        Q_ComponentesPagFrete.FieldByName(QString::fromLatin1(campo)).DisplayFormat = QStringLiteral(",0.00");
    // Runs after each open, so the buttons follow the list: with no rows there is nothing to
    // modify or delete.
    const bool linhas = !Q_ComponentesPagFrete.IsEmpty();
    B_ModPagFrete->setEnabled(linhas);
    B_ExcluiPagFrete->setEnabled(linhas);
}

void TF_PagamentoFreteMDFe_Detalhe::Q_ComponentesPagFreteBeforeOpen()
{
    // The key is read at each open, so reopening is enough to follow another payment.
    Q_ComponentesPagFrete.ParamByName(QStringLiteral("id_pagamento_frete"))
        .SetAsLargeInt(VariantText::AsLargeInt(valor("ID_MDFE_PAGAMENTO_FRETE")));
}

void TF_PagamentoFreteMDFe_Detalhe::Q_ComponentesPagFreteBeforePost()
{
    if (const auto recusa = ComercialMDFe::ValidarComponente(
            Q_ComponentesPagFrete.FieldValues(QStringLiteral("TIPO_COMPONENTE")),
            Q_ComponentesPagFrete.FieldValues(QStringLiteral("VALOR_COMPONENTE")),
            Q_ComponentesPagFrete.FieldValues(QStringLiteral("DESCRICAO")))) {
        MessageDlg(*recusa, TMsgDlgType::mtError, mbOK);
        // Abort in BeforePost stops the post silently, after the message already shown, and leaves
        // the component in edit mode for correction.
        Abort();
    }
}

void TF_PagamentoFreteMDFe_Detalhe::Q_InformacoesPagPrazoAfterInsert()
{
    // Only the two keys are set here. The due date and the amount are left to the user and are
    // checked in BeforePost.
    Q_InformacoesPagPrazo.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_PRAZO"))
        .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.SQ_MDFE_PAGAMENTO_PRAZO")));
    Q_InformacoesPagPrazo.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).SetValue(valor("ID_MDFE_PAGAMENTO_FRETE"));
}

void TF_PagamentoFreteMDFe_Detalhe::Q_InformacoesPagPrazoAfterOpen()
{
    Q_InformacoesPagPrazo.FieldByName(QStringLiteral("VALOR_CONTRATO")).DisplayFormat = QStringLiteral(",0.00");
    // Also called by excluirParcelas after it has emptied the list, so this must work without a
    // fresh open.
    const bool linhas = !Q_InformacoesPagPrazo.IsEmpty();
    B_ModPagPrazo->setEnabled(linhas);
    B_ExcluiPagPrazo->setEnabled(linhas);
}

void TF_PagamentoFreteMDFe_Detalhe::Q_InformacoesPagPrazoBeforeOpen()
{
    Q_InformacoesPagPrazo.ParamByName(QStringLiteral("id_mdfe_pagamento_frete"))
        .SetAsLargeInt(VariantText::AsLargeInt(valor("ID_MDFE_PAGAMENTO_FRETE")));
}

void TF_PagamentoFreteMDFe_Detalhe::Q_InformacoesPagPrazoBeforePost()
{
    const TField &vencimento = Q_InformacoesPagPrazo.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    // The check gets the due date both as entered and as read, and the key of the instalment
    // itself along with that of the payment. A returned text refuses the post.
    const auto recusa = ComercialMDFe::ValidarParcela(
        idPagamento(), Q_InformacoesPagPrazo.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_PRAZO")).AsFloat(),
        vencimento.Value(), vencimento.OldValue(), Q_InformacoesPagPrazo.FieldValues(QStringLiteral("VALOR_CONTRATO")));
    if (recusa) {
        MessageDlg(*recusa, TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

void TF_PagamentoFreteMDFe_Detalhe::changeEvent(QEvent *event)
{
    // The captions are rebuilt when the application language changes while the dialog exists.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

// Only the exit handlers and FormShow decide the state. This method changes the field's
// availability and not its content.
void TF_PagamentoFreteMDFe_Detalhe::habilitarCNPJIPEF(bool on)
{
    habilitar(DBECNPJ, on);
}

void TF_PagamentoFreteMDFe_Detalhe::habilitarDadosBancarios(bool on)
{
    habilitar(DBEBanco, on);
    habilitar(DBEAgencia, on);
    habilitar(DBEDigito, on);
    // The lookup button follows the fields, so a search cannot fill a bank code while the CNPJ
    // rules it out.
    B_Banco->setEnabled(on);
}

void TF_PagamentoFreteMDFe_Detalhe::habilitarAntecipacaoAdiantamento(bool on)
{
    DBCkB_AntecipaAdiantamento->setEnabled(on);
    // Enabling the box never ticks it. When it is disabled, an existing tick has to be withdrawn
    // as well, so no permission remains without an advance.
    if (on || !DBCkB_AntecipaAdiantamento->isChecked())
        return;
    DBCkB_AntecipaAdiantamento->setChecked(false);
    TQuery *p = pagamento();
    // The field is set to 0 only in edit mode. On a row merely displayed just the box on screen is
    // cleared.
    if (p && p->Editing())
        defineCampo("PERMITE_ANTECIPAR_ADIANTAMENTO", 0);
}

// This and the next three methods pass straight through to ComercialMDFe, so a change to these
// rules belongs there and not in the dialog.
bool TF_PagamentoFreteMDFe_Detalhe::possuiParcelas(double idPagamento, double tipoPagamento)
{
    return ComercialMDFe::PossuiParcelas(idPagamento, tipoPagamento);
}

bool TF_PagamentoFreteMDFe_Detalhe::validarValorComponentes(double idPagamento, double valorContrato)
{
    return ComercialMDFe::ValidarValorComponentes(idPagamento, valorContrato);
}

bool TF_PagamentoFreteMDFe_Detalhe::validarValorParcelas(double idPagamento, double tipoPagamento, double valorContrato, double valorAdiantamento)
{
    return ComercialMDFe::ValidarValorParcelas(idPagamento, tipoPagamento, valorContrato, valorAdiantamento);
}

bool TF_PagamentoFreteMDFe_Detalhe::validarVencimentoParcela(double idPagamento, double idParcela, const QDateTime &vencimento)
{
    return ComercialMDFe::ValidarVencimentoParcela(idPagamento, idParcela, vencimento);
}

void TF_PagamentoFreteMDFe_Detalhe::retranslate()
{
    SetCaption(tr("Detalhes Pagamento de Frete"));
    const QStringList textos{tr("Responsável Pagamento"), tr("Tipo do Pagamento"), tr("Valor Total do Frete"),
                             tr("CNPJ da IPEF"), tr("Banco"), tr("Agencia"), tr("Digito"), tr("Chave PIX"),
                             tr("Valor Contrato"), tr("Valor Adiantamento"), tr("Antecipação Parcela")};
    // The eleven texts follow the rows built in the constructor. A row added there without a text
    // here would index past the end of the list.
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
    DBCHK_TranspAltoDesempenho->setText(tr("Operação de Transporte de Alto Desempenho"));
    DBCkB_AntecipaAdiantamento->setText(tr("Permite antecipar o Adiantamento"));
    // Tabs are addressed by position, which holds even while the instalments tab is hidden.
    PGC_Informacoes->setTabText(0, tr("Componentes do Pagamento do Frete"));
    PGC_Informacoes->setTabText(1, tr("Informações do Pagamento a Prazo"));
    // Column numbers follow the AddColumn calls in the constructor, so reordering those would swap
    // the captions.
    CXG_ComponentesDBTV->Column(0)->SetCaption(tr("Tipo"));
    CXG_ComponentesDBTV->Column(1)->SetCaption(tr("Valor"));
    CXG_PagamentoDBTV->Column(0)->SetCaption(tr("Data Vencimento"));
    CXG_PagamentoDBTV->Column(1)->SetCaption(tr("Valor Parcela"));
    for (QToolButton *b : {B_AddCompPag, B_AddInfoPrazo})
        b->setText(tr("Adiciona"));
    for (QToolButton *b : {B_ModPagFrete, B_ModPagPrazo})
        b->setText(tr("Modifica"));
    for (QToolButton *b : {B_ExcluiPagFrete, B_ExcluiPagPrazo})
        b->setText(tr("Exclui"));
}
