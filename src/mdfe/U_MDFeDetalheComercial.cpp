// The commercial pages of the manifest editor: contractors, CIOT, insurance,
// toll vouchers and freight payments.
//
// Contractors and CIOT are typed in place; each posted or deleted row is
// written at once in a transaction of its own, behind the editor's write
// guard. Insurance and vouchers go through their dialogs, created once with
// the editor; a freight payment through a dialog made for each use.
#include "mdfe/U_MDFeDetalhe.h"

#include "framework/core/U_RotinasBD.h"
#include "mdfe/U_MDFeDetalheSeguro.h"
#include "mdfe/U_MDFeDetalheValePedagio.h"
#include "mdfe/U_PagamentoFreteMDFe_Detalhe.h"
#include "mdfe/core/ComercialMDFe.h"
#include "platform/TDataSetModel.h"
#include "platform/core/Exceptions.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ComercialMDFe;

namespace {

// One integer digit and two decimals are always shown, so 0.5 appears as 0.50 and an amount of
// zero as 0.00, not as a blank.
const QString kMoeda = QStringLiteral("#,##0.00");

// The page becomes the button's parent and so its owner; the layout only places it. Object name
// and caption are set here, the click is connected later in montaComercial.
QToolButton *botaoComercial(QWidget *pagina, QHBoxLayout *linha, const char *nome, const QString &texto)
{
    auto *b = new QToolButton(pagina);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    linha->addWidget(b);
    return b;
}

// A row of buttons under the page's grid.
QHBoxLayout *linhaBotoes(QWidget *pagina)
{
    // The row starts without a parent. Adding it to the page's QVBoxLayout gives it an owner and
    // puts it below what the page already holds, so the page needs that layout before its buttons
    // are made.
    auto *linha = new QHBoxLayout;
    if (auto *coluna = qobject_cast<QVBoxLayout *>(pagina->layout()))
        coluna->addLayout(linha);
    return linha;
}

// Looks the columns up with FindField, so a name the query does not select is skipped instead of
// raising an error. The format changes how the number is shown, not the stored value.
void formataMoeda(TDataSet &d, std::initializer_list<const char *> nomes)
{
    for (const char *nome : nomes) {
        if (TField *f = d.FindField(QString::fromLatin1(nome)))
            f->DisplayFormat = kMoeda;
    }
}

// The configured CNPJ or CPF mask on the named columns.
void mascara(TDataSet &d, std::initializer_list<const char *> nomes, const QString &mascara)
{
    for (const char *nome : nomes) {
        if (TField *f = d.FindField(QString::fromLatin1(nome)))
            f->EditMask = mascara;
    }
}

// Typed in place: the row is posted when the user leaves it, so that its
// checks see it whole.
void digitavel(TDBGrid *grade)
{
    grade->SetReadOnly(false);
    grade->Model()->PostEachCell = false;
}

} // namespace

// Runs in a fixed order: grid columns and buttons, dataset events, click connections, then the two
// lasting dialogs. The pages, grids and data sources must exist before it. The datasets should be
// opened after it, because masks, key filling and button states hang on the events set here. A
// second call would add the columns, buttons and dialogs again.
void TF_MDFeDetalhe::montaComercial()
{
    grdContratante->AddColumn(QStringLiteral("CNPJ_CONTRATANTE"), tr("CNPJ"), 130);
    grdContratante->AddColumn(QStringLiteral("CPF_CONTRATANTE"), tr("CPF"), 110);
    grdContratante->AddColumn(QStringLiteral("ID_ESTRANGEIRO"), tr("ID Estrangeiro"), 110);
    grdContratante->AddColumn(QStringLiteral("NOME_CONTRATANTE"), tr("Nome"), 250);
    grdContratante->AddColumn(QStringLiteral("NUMERO_CONTRATO"), tr("Nº Contrato"), 110);
    grdContratante->AddColumn(QStringLiteral("VALOR_GLOBAL_CONTRATO"), tr("Valor Global Contrato"), 140);
    digitavel(grdContratante);
    auto *botoesContratante = linhaBotoes(tabContratante);
    btnIncluiContratante = botaoComercial(tabContratante, botoesContratante, "btnIncluiContratante", tr("Inclui"));
    btnExcluiContratante = botaoComercial(tabContratante, botoesContratante, "btnExcluiContratante", tr("Exclui"));
    botoesContratante->addStretch();

    grdCiot->AddColumn(QStringLiteral("CNPJ_RESPONSAVEL_CIOT"), tr("CNPJ Responsável CIOT"), 160);
    grdCiot->AddColumn(QStringLiteral("REGISTRO_CIOT"), tr("Registro CIOT"), 130);
    digitavel(grdCiot);
    auto *botoesCiot = linhaBotoes(tabCIOT);
    btnIncluiCiot = botaoComercial(tabCIOT, botoesCiot, "btnIncluiCiot", tr("Inclui"));
    btnExcluiCiot = botaoComercial(tabCIOT, botoesCiot, "btnExcluiCiot", tr("Exclui"));
    botoesCiot->addStretch();

    grdSeguro->AddColumn(QStringLiteral("DESCRICAO_RESPONSAVEL"), tr("Responsável"), 140);
    grdSeguro->AddColumn(QStringLiteral("CNPJ_RESPONSAVEL"), tr("CNPJ Responsável"), 130);
    grdSeguro->AddColumn(QStringLiteral("NOME_SEGURADORA"), tr("Nome Seguradora"), 200);
    grdSeguro->AddColumn(QStringLiteral("CNPJ_SEGURADORA"), tr("CNPJ Seguradora"), 130);
    grdSeguro->AddColumn(QStringLiteral("NUMERO_APOLICE"), tr("Número Apólice"), 130);
    auto *botoesSeguro = linhaBotoes(tabSeguro);
    btnIncluiSeguro = botaoComercial(tabSeguro, botoesSeguro, "btnIncluiSeguro", tr("Inclui"));
    btnAlteraSeguro = botaoComercial(tabSeguro, botoesSeguro, "btnAlteraSeguro", tr("Altera"));
    btnExcluiSeguro = botaoComercial(tabSeguro, botoesSeguro, "btnExcluiSeguro", tr("Exclui"));
    botoesSeguro->addStretch();

    // This grid gets columns but no button row: its three buttons are connected further down
    // without being created here, so they must exist before this method runs.
    grdValePedagio->AddColumn(QStringLiteral("VALE_PEDAGIO_FORNECEDOR_CNPJ"), tr("CNPJ Fornecedor"), 130);
    grdValePedagio->AddColumn(QStringLiteral("VALE_PEDAGIO_NUM_COMPROVANTE"), tr("Número Comprovante"), 140);
    grdValePedagio->AddColumn(QStringLiteral("VALE_PEDAGIO_RESPONSAVEL_CNPJ"), tr("CNPJ Responsável pelo Pagamento"), 200);
    grdValePedagio->AddColumn(QStringLiteral("VALOR"), tr("Valor"), 100);

    grdPagamentoFrete->AddColumn(QStringLiteral("FANTASIA"), tr("Responsável Pagamento"), 220);
    grdPagamentoFrete->AddColumn(QStringLiteral("DESC_PAGAMENTO"), tr("Tipo Pagamento"), 140);
    grdPagamentoFrete->AddColumn(QStringLiteral("VALOR_TOTAL_FRETE"), tr("Valor Frete"), 110);
    auto *botoesPagamento = linhaBotoes(tabPagamentoFrete);
    B_AddPagFrete = botaoComercial(tabPagamentoFrete, botoesPagamento, "B_AddPagFrete", tr("Inclui"));
    B_ModPagFrete = botaoComercial(tabPagamentoFrete, botoesPagamento, "B_ModPagFrete", tr("Altera"));
    B_ExcluiPagFrete = botaoComercial(tabPagamentoFrete, botoesPagamento, "B_ExcluiPagFrete", tr("Exclui"));
    botoesPagamento->addStretch();

    // Field settings are applied after each opening, so a reopened dataset gets them again. The
    // handler captures the window and not the mask text, so MASK_CNPJ and MASK_CPF are read as
    // they stand at that moment.
    Q_Contratante.AfterOpen = [this](TDataSet &d) {
        formataMoeda(d, {"VALOR_GLOBAL_CONTRATO"});
        // The row's check names this value when it is past its column.
        d.FieldByName(QStringLiteral("VALOR_GLOBAL_CONTRATO")).ChecksColumnLimit = false;
        mascara(d, {"CNPJ_CONTRATANTE"}, MASK_CNPJ);
        mascara(d, {"CPF_CONTRATANTE"}, MASK_CPF);
    };
    Q_MDfeCiot.AfterOpen = [this](TDataSet &d) { mascara(d, {"CNPJ_RESPONSAVEL_CIOT"}, MASK_CNPJ); };
    Q_mdfe_seguro.AfterOpen = [this](TDataSet &d) { mascara(d, {"CNPJ_RESPONSAVEL", "CNPJ_SEGURADORA"}, MASK_CNPJ); };
    // A typed contractor passes through these events in turn: the insert fills the keys,
    // BeforePost checks the row and stores the header, and AfterPost writes the row to the
    // database. Deleting goes straight to the same write through AfterDelete.
    Q_Contratante.AfterInsert = [this](TDataSet &) { Q_ContratanteAfterInsert(); };
    Q_Contratante.BeforePost = [this](TDataSet &) { Q_ContratanteBeforePost(); };
    Q_Contratante.AfterPost = [this](TDataSet &) { gravaLinhaImediata(Q_Contratante); };
    Q_Contratante.AfterDelete = [this](TDataSet &) { gravaLinhaImediata(Q_Contratante); };
    // Cancel comes before Abort so that the row leaves edit state; with Abort alone the dataset
    // would stay in edit on a row that may not be written.
    Q_Contratante.AfterEdit = [this](TDataSet &d) {
        if (!podeGravar()) {
            d.Cancel();
            Abort();
        }
    };
    Q_MDfeCiot.AfterInsert = [this](TDataSet &) { Q_MDfeCiotAfterInsert(); };
    // Write permission is checked before the header is stored, so a read-only or released manifest
    // is left untouched. The CIOT values themselves are not checked in this handler.
    Q_MDfeCiot.BeforePost = [this](TDataSet &) {
        verificaGravacao();
        gravaCabecalhoAntes(true);
    };
    Q_MDfeCiot.AfterPost = [this](TDataSet &) { gravaLinhaImediata(Q_MDfeCiot); };
    Q_MDfeCiot.AfterDelete = [this](TDataSet &) { gravaLinhaImediata(Q_MDfeCiot); };
    // A stored CIOT row has no update statement: only new rows are typed.
    Q_MDfeCiot.AfterEdit = [](TDataSet &d) {
        d.Cancel();
        Abort();
    };
    // Insurance has no AfterPost or AfterDelete write here, unlike contractors and CIOT: its rows
    // are edited through the dialog created below.
    Q_mdfe_seguro.AfterInsert = [this](TDataSet &) { Q_mdfe_seguroAfterInsert(); };
    Q_mdfe_seguro.BeforePost = [this](TDataSet &) { Q_mdfe_seguroBeforePost(); };
    Q_ValePedagio.AfterOpen = [this](TDataSet &d) {
        formataMoeda(d, {"VALOR"});
        mascara(d, {"VALE_PEDAGIO_FORNECEDOR_CNPJ", "VALE_PEDAGIO_RESPONSAVEL_CNPJ"}, MASK_CNPJ);
    };
    Q_ValePedagio.AfterInsert = [this](TDataSet &) { Q_ValePedagioAfterInsert(); };
    // These events call habilitaBotoesPagamento after opening, which uses the three payment
    // buttons; they are created above, so the first opening finds them.
    Q_PagamentoFrete.BeforeOpen = [this](TDataSet &) { Q_PagamentoFreteBeforeOpen(); };
    Q_PagamentoFrete.AfterOpen = [this](TDataSet &) { Q_PagamentoFreteAfterOpen(); };
    Q_PagamentoFrete.AfterInsert = [this](TDataSet &) { Q_PagamentoFreteAfterInsert(); };
    Q_PagamentoFrete.BeforePost = [this](TDataSet &) { Q_PagamentoFreteBeforePost(); };
    Q_PagamentoFrete.BeforeDelete = [this](TDataSet &) { Q_PagamentoFreteBeforeDelete(); };

    connect(btnIncluiContratante, &QToolButton::clicked, this, Guard([this] { btnIncluiContratanteClick(); }));
    connect(btnExcluiContratante, &QToolButton::clicked, this, Guard([this] { btnExcluiContratanteClick(); }));
    connect(btnIncluiCiot, &QToolButton::clicked, this, Guard([this] { btnIncluiCiotClick(); }));
    connect(btnExcluiCiot, &QToolButton::clicked, this, Guard([this] { btnExcluiCiotClick(); }));
    connect(btnIncluiSeguro, &QToolButton::clicked, this, Guard([this] { btnIncluiSeguroClick(); }));
    connect(btnAlteraSeguro, &QToolButton::clicked, this, Guard([this] { btnAlteraSeguroClick(); }));
    connect(btnExcluiSeguro, &QToolButton::clicked, this, Guard([this] { btnExcluiSeguroClick(); }));
    connect(btnInserirValePedagio, &QToolButton::clicked, this, Guard([this] { btnInserirValePedagioClick(); }));
    connect(btnAlterarValePedagio, &QToolButton::clicked, this, Guard([this] { btnAlterarValePedagioClick(); }));
    connect(btnExcluirValePedagio, &QToolButton::clicked, this, Guard([this] { btnExcluirValePedagioClick(); }));
    grdValePedagio->OnDblClick = [this] { Guarded([this] { btnAlterarValePedagioClick(); }); };
    connect(B_AddPagFrete, &QToolButton::clicked, this, Guard([this] { B_AddPagFreteClick(); }));
    connect(B_ModPagFrete, &QToolButton::clicked, this, Guard([this] { B_ModPagFreteClick(); }));
    connect(B_ExcluiPagFrete, &QToolButton::clicked, this, Guard([this] { B_ExcluiPagFreteClick(); }));
    grdPagamentoFrete->OnDblClick = [this] { Guarded([this] { B_ModPagFreteClick(); }); };

    // Both dialogs work on the editor's own datasets through the shared data sources, so what they
    // insert or change is the row the grid shows.
    F_MDFeDetalheValePedagio = TForm::Create<TF_MDFeDetalheValePedagio>();
    F_MDFeDetalheValePedagio->SetDataSource(ds_ValePedagio);
    F_MDFeDetalheSeguro = TForm::Create<TF_MDFeDetalheSeguro>();
    F_MDFeDetalheSeguro->SetDataSource(DS_mdfe_seguro);
    // The dialog keeps a callback that holds this window's pointer, so it must not outlive the
    // editor; liberaComercial ends it when the window is destroyed.
    F_MDFeDetalheSeguro->GuardaGravacao = [this] { verificaGravacao(); };
}

// The global pointer is cleared before Free, so code that runs while the dialog is being destroyed
// finds null instead of a half-destroyed form. The null tests make a second call harmless.
void TF_MDFeDetalhe::liberaComercial()
{
    if (F_MDFeDetalheValePedagio) {
        auto *d = F_MDFeDetalheValePedagio;
        F_MDFeDetalheValePedagio = nullptr;
        d->Free();
    }
    if (F_MDFeDetalheSeguro) {
        auto *d = F_MDFeDetalheSeguro;
        F_MDFeDetalheSeguro = nullptr;
        d->Free();
    }
}

// Does nothing while the insurance dialog does not exist, which is the case before montaComercial
// and after liberaComercial.
void TF_MDFeDetalhe::ligaCabecalhoComercial()
{
    if (F_MDFeDetalheSeguro)
        F_MDFeDetalheSeguro->SetCabecalho(MainTable);
}

// Check queries -------------------------------------------------------------------

bool TF_MDFeDetalhe::q_validaCiot(const QVariant &registro_ciot) const
{
    return ExisteCiot(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))), registro_ciot);
}

std::optional<qlonglong> TF_MDFeDetalhe::Q_ValidaSeguro(const QVariant &NUMERO_APOLICE) const
{
    return SeguroDaApolice(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))), NUMERO_APOLICE);
}

bool TF_MDFeDetalhe::Q_ValidaAverbacao(qlonglong id_mdfe_seguro, const QVariant &NUMERO_AVERBACAO) const
{
    // Searches by the insurance row passed in; the other three checks take ID_MDFE from the
    // current header instead.
    return ExisteAverbacao(id_mdfe_seguro, NUMERO_AVERBACAO);
}

bool TF_MDFeDetalhe::q_validaContratante(const QVariant &cnpj, const QVariant &cpf, const QVariant &id_estrangeiro) const
{
    return ExisteContratante(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))), cnpj, cpf, id_estrangeiro);
}

// Rows typed in place -----------------------------------------------------------------

void TF_MDFeDetalhe::gravaLinhaImediata(TQuery &query)
{
    // With nothing pending there is nothing to store, so no transaction is started.
    if (!query.UpdatesPending())
        return;
    try {
        gravaImediato(query);
    } catch (...) {
        // The failed change is dropped before the reload; left pending, it would be sent again
        // with the next row written. The reload then shows what the database holds, and the
        // rethrow lets the caller see the original error.
        query.CancelUpdates();
        reabre(query);
        throw;
    }
}

void TF_MDFeDetalhe::mostraPaginaContratante()
{
    // Brought forward as the user would see them, without the page-change
    // handlers (which would post the row being refused).
    const QScopedValueRollback<bool> mostrando(m_mostrando, true);
    // Two levels of tabs are switched, because the contractor page sits inside the transport page.
    // m_mostrando returns to its former value when the method ends.
    pgcMDFe->setCurrentWidget(tabTransporte);
    pgcTransporte->setCurrentWidget(tabContratante);
}

void TF_MDFeDetalhe::Q_ContratanteAfterInsert()
{
    // Uses podeGravar and not verificaGravacao because the new row has to be cancelled before the
    // abort. The test also covers inserts that do not come from the button, and it comes first so
    // that a refused insert uses up no sequence number.
    if (!podeGravar()) {
        Q_Contratante.Cancel();
        Abort();
    }
    Q_Contratante.FieldByName(QStringLiteral("ID_MDFE_CONTRATANTE"))
        .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_contratante")));
    Q_Contratante.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
}

void TF_MDFeDetalhe::Q_ContratanteBeforePost()
{
    verificaGravacao();
    auto campoContratante = [this](const char *nome) { return Q_Contratante.FieldValues(QString::fromLatin1(nome)); };
    // Values are matched by position, so this order must follow the members of TContratante.
    const TContratante contratante{campoContratante("NOME_CONTRATANTE"), campoContratante("CNPJ_CONTRATANTE"),
                                   campoContratante("CPF_CONTRATANTE"),  campoContratante("ID_ESTRANGEIRO"),
                                   campoContratante("NUMERO_CONTRATO"),  campoContratante("VALOR_GLOBAL_CONTRATO")};
    // Abort stops the post, so the refused row stays in the grid with what was typed. The header
    // is stored further down, after this check, so a refused contractor does not cause a header to
    // be saved.
    if (const std::optional<TRecusa> recusa = ValidarContratante(contratante)) {
        if (recusa->mostraContratante)
            mostraPaginaContratante();
        mensagem(recusa->texto, TMsgDlgType::mtError);
        Abort();
    }
    // The row refers to the header: a header being inserted is stored first.
    gravaCabecalhoAntes(true);
}

void TF_MDFeDetalhe::Q_MDfeCiotAfterInsert()
{
    // Same rule as for contractors: leave insert state first, then abort, and draw the sequence
    // number after both.
    if (!podeGravar()) {
        Q_MDfeCiot.Cancel();
        Abort();
    }
    Q_MDfeCiot.FieldByName(QStringLiteral("ID_MDFE_CIOT")).SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_ciot")));
    Q_MDfeCiot.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
}

void TF_MDFeDetalhe::btnIncluiContratanteClick()
{
    verificaGravacao();
    // Storing the header before Append means the ID_MDFE copied by the insert handler belongs to a
    // stored manifest. The argument true limits this to a header being inserted; one merely being
    // edited is not saved.
    gravaCabecalhoAntes(true);
    if (grdContratante->isVisible())
        grdContratante->setFocus();
    Q_Contratante.Append();
}

void TF_MDFeDetalhe::btnExcluiContratanteClick()
{
    verificaGravacao();
    gravaCabecalhoAntes(true);
    // The closed or empty test comes after the header is stored, so pressing the button on an
    // empty list still saves a header being inserted.
    if (!Q_Contratante.Active() || Q_Contratante.IsEmpty())
        return;
    Q_Contratante.Delete();
}

void TF_MDFeDetalhe::btnIncluiCiotClick()
{
    verificaGravacao();
    gravaCabecalhoAntes(true);
    if (grdCiot->isVisible())
        grdCiot->setFocus();
    Q_MDfeCiot.Append();
}

void TF_MDFeDetalhe::btnExcluiCiotClick()
{
    verificaGravacao();
    gravaCabecalhoAntes(true);
    if (!Q_MDfeCiot.Active() || Q_MDfeCiot.IsEmpty())
        return;
    // AfterDelete writes the removal to the database at once, and this method asks for no
    // confirmation first.
    Q_MDfeCiot.Delete();
}

// Post runs Q_ContratanteBeforePost, so a refused row leaves this method by an abort and the
// caller's page change does not simply carry on.
void TF_MDFeDetalhe::postaContratanteAlterado()
{
    // A new row still being typed is left as it is.
    if (Q_Contratante.Active() && Q_Contratante.State() == TDataSetState::dsEdit)
        Q_Contratante.Post();
}

bool TF_MDFeDetalhe::contratoContratanteCompleto()
{
    // Read-only, nothing could be corrected: the window closes.
    if (m_somenteLeitura || !Q_Contratante.Active() || Q_Contratante.IsEmpty())
        return true;
    // Looks at the current contractor row, not at the whole list. A contract number typed without
    // a global value is refused, while both empty or both filled pass.
    const std::optional<TRecusa> recusa = ValidarContratoContratante(
        Q_Contratante.FieldValues(QStringLiteral("NUMERO_CONTRATO")),
        Q_Contratante.FieldValues(QStringLiteral("VALOR_GLOBAL_CONTRATO")));
    if (!recusa)
        return true;
    mensagem(recusa->texto, TMsgDlgType::mtError);
    mostraPaginaContratante();
    // Puts the header back into edit state so the user can go on correcting; a header already
    // being edited or inserted is left alone.
    if (MainTable && MainTable->Active() && !MainTable->Editing())
        MainTable->Edit();
    return false;
}

// Insurance and toll vouchers -------------------------------------------------------------

void TF_MDFeDetalhe::Q_mdfe_seguroAfterInsert()
{
    // No permission test is needed for inserts from the button, since editaSeguro calls
    // verificaGravacao before the dialog opens.
    Q_mdfe_seguro.FieldByName(QStringLiteral("ID_MDFE_SEGURO"))
        .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_seguro")));
    Q_mdfe_seguro.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
}

void TF_MDFeDetalhe::Q_mdfe_seguroBeforePost()
{
    // Keeps the description shown in the grid in step with the responsible party's code. A code
    // without a description leaves the column as it was.
    if (const std::optional<QString> descricao =
            DescricaoResponsavel(Q_mdfe_seguro.FieldValues(QStringLiteral("RESPONSAVEL_SEGURO")))) {
        if (TField *f = Q_mdfe_seguro.FindField(QStringLiteral("DESCRICAO_RESPONSAVEL")))
            f->SetValue(*descricao);
    }
}

void TF_MDFeDetalhe::Q_ValePedagioAfterInsert()
{
    Q_ValePedagio.FieldByName(QStringLiteral("ID_MDFE_VALE_PEDAGIO"))
        .SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.SQ_MDFE_VALE_PEDAGIO")));
    Q_ValePedagio.FieldByName(QStringLiteral("ID_MDFE")).SetValue(valor(QStringLiteral("ID_MDFE")));
}

void TF_MDFeDetalhe::aplicaAcaoFilho(TF_DetailGrid5 &dialogo, TQuery &query, AcaoFilho acao)
{
    switch (acao) {
    case AcaoFilho::Inclui:
        dialogo.NovoRegistro(query);
        break;
    case AcaoFilho::Altera:
        dialogo.AlteraRegistro(query);
        break;
    case AcaoFilho::Exclui:
        dialogo.ExcluiRegistro(query, true);
        break;
    }
}

void TF_MDFeDetalhe::editaSeguro(QWidget *botao, AcaoFilho acao)
{
    // The row tests come before the permission check and the header save, so altering or deleting
    // with an empty list changes nothing.
    if (!botao->isEnabled() || !F_MDFeDetalheSeguro
        || (acao != AcaoFilho::Inclui && (!Q_mdfe_seguro.Active() || Q_mdfe_seguro.IsEmpty())))
        return;
    verificaGravacao();
    gravaCabecalhoAntes(true);
    // Handed over again just before use, so the dialog works on the header dataset the editor has
    // now, whatever it was given earlier.
    F_MDFeDetalheSeguro->SetCabecalho(MainTable);
    aplicaAcaoFilho(*F_MDFeDetalheSeguro, Q_mdfe_seguro, acao);
    // After an insert or change the list is read again from the database; after a delete it is
    // left as the dialog leaves it.
    if (acao != AcaoFilho::Exclui)
        reabre(Q_mdfe_seguro);
}

void TF_MDFeDetalhe::btnIncluiSeguroClick()
{
    editaSeguro(btnIncluiSeguro, AcaoFilho::Inclui);
}

void TF_MDFeDetalhe::btnAlteraSeguroClick()
{
    editaSeguro(btnAlteraSeguro, AcaoFilho::Altera);
}

void TF_MDFeDetalhe::btnExcluiSeguroClick()
{
    editaSeguro(btnExcluiSeguro, AcaoFilho::Exclui);
}

void TF_MDFeDetalhe::btnInserirValePedagioClick()
{
    editaFilho(btnInserirValePedagio, F_MDFeDetalheValePedagio, Q_ValePedagio, AcaoFilho::Inclui);
}

void TF_MDFeDetalhe::btnAlterarValePedagioClick()
{
    editaFilho(btnAlterarValePedagio, F_MDFeDetalheValePedagio, Q_ValePedagio, AcaoFilho::Altera);
}

void TF_MDFeDetalhe::btnExcluirValePedagioClick()
{
    editaFilho(btnExcluirValePedagio, F_MDFeDetalheValePedagio, Q_ValePedagio, AcaoFilho::Exclui);
}

// Freight payments ----------------------------------------------------------------------

void TF_MDFeDetalhe::habilitaBotoesPagamento()
{
    // Active is tested before IsEmpty so that a closed dataset counts as having no rows.
    const TBotoesPagamento botoes = BotoesPagamento(valor(QStringLiteral("SITUACAO_FECHAMENTO")), m_somenteLeitura,
                                                    Q_PagamentoFrete.Active() && !Q_PagamentoFrete.IsEmpty());
    B_AddPagFrete->setEnabled(botoes.incluir);
    B_ModPagFrete->setEnabled(botoes.alterar);
    B_ExcluiPagFrete->setEnabled(botoes.excluir);
}

void TF_MDFeDetalhe::Q_PagamentoFreteBeforeOpen()
{
    // The parameter is set at each opening, so a plain reopen follows the header to another
    // manifest.
    Q_PagamentoFrete.ParamByName(QStringLiteral("ID_MDFE"))
        .SetAsLargeInt(VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))));
}

void TF_MDFeDetalhe::Q_PagamentoFreteAfterOpen()
{
    formataMoeda(Q_PagamentoFrete, {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"});
    // Every reload passes here, so the buttons follow the row count: once the last payment is
    // gone, the next reload evaluates them for an empty list.
    habilitaBotoesPagamento();
}

void TF_MDFeDetalhe::Q_PagamentoFreteAfterInsert()
{
    auto define = [this](const char *nome, const QVariant &v) {
        Q_PagamentoFrete.FieldByName(QString::fromLatin1(nome)).SetValue(v);
    };
    define("ID_MDFE_PAGAMENTO_FRETE", ProximoSequencial(QStringLiteral("kaldo_fis.SQ_MDFE_PAGAMENTO_FRETE")));
    define("ID_MDFE", valor(QStringLiteral("ID_MDFE")));
    // The payer starts as the manifest's issuer and can be changed before posting.
    define("ID_RESPONSAVEL_PAGAMENTO", valor(QStringLiteral("EMITENTE_ID_ENTIDADE")));
    // These start at zero instead of null. VALOR_TOTAL_FRETE is left out, so it stays empty until
    // someone enters it.
    for (const char *nome : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                             "PERMITE_ANTECIPAR_ADIANTAMENTO", "ANTECIPACAO_PARCELA"})
        define(nome, 0);
}

void TF_MDFeDetalhe::Q_PagamentoFreteBeforePost()
{
    auto campoPagamento = [this](const char *nome) { return Q_PagamentoFrete.FieldValues(QString::fromLatin1(nome)); };
    // Positional again: keep this order equal to the members of TPagamentoFrete.
    const TPagamentoFrete pagamento{campoPagamento("ID_RESPONSAVEL_PAGAMENTO"), campoPagamento("TIPO_PAGAMENTO"),
                                    campoPagamento("VALOR_TOTAL_FRETE"),        campoPagamento("CODIGO_BANCO"),
                                    campoPagamento("AGENCIA"),                  campoPagamento("CNPJ_EPEF"),
                                    campoPagamento("CHAVE_PIX"),                campoPagamento("VALOR_CONTRATO")};
    if (const std::optional<TRecusa> recusa = ValidarPagamentoFrete(pagamento)) {
        mensagem(recusa->texto, TMsgDlgType::mtError);
        Abort();
    }
}

void TF_MDFeDetalhe::Q_PagamentoFreteBeforeDelete()
{
    // Details go before the payment they belong to. The id must be read now, while the row being
    // deleted is still the current one.
    excluirDetalhesPagamentoFrete(Q_PagamentoFrete.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).AsLargeInt());
}

void TF_MDFeDetalhe::excluirDetalhesPagamentoFrete(qlonglong idPagamentoFrete)
{
    ExcluirDetalhesPagamentoFrete(idPagamentoFrete);
}

void TF_MDFeDetalhe::editaPagamento(QWidget *botao, AcaoFilho acao)
{
    if (!botao->isEnabled() || (acao != AcaoFilho::Inclui && (!Q_PagamentoFrete.Active() || Q_PagamentoFrete.IsEmpty())))
        return;
    verificaGravacao();
    // Called without true, so a header being edited is saved as well as one being inserted.
    // Altering or deleting skips this, as an existing payment already belongs to a stored
    // manifest.
    if (acao == AcaoFilho::Inclui)
        gravaCabecalhoAntes();
    auto *dialogo = TForm::Create<TF_PagamentoFreteMDFe_Detalhe>(this);
    dialogo->SetDataSource(ds_PagamentoFrete);
    dialogo->GuardaGravacao = [this] { verificaGravacao(); };
    F_PagamentoFreteMDFe_Detalhe = dialogo;
    // Runs on every way out, including an abort from the dialog, so the form is freed once. The
    // global is cleared only if it still points to this dialog, which leaves a newer one in place.
    const auto libera = qScopeGuard([dialogo] {
        if (F_PagamentoFreteMDFe_Detalhe == dialogo)
            F_PagamentoFreteMDFe_Detalhe = nullptr;
        dialogo->Free();
    });
    aplicaAcaoFilho(*dialogo, Q_PagamentoFrete, acao);
    // Reloads after deletes too, unlike editaSeguro, and through AfterOpen brings the buttons up
    // to date. The dialog is freed after this, when the scope ends.
    reabre(Q_PagamentoFrete);
}

void TF_MDFeDetalhe::B_AddPagFreteClick()
{
    editaPagamento(B_AddPagFrete, AcaoFilho::Inclui);
}

void TF_MDFeDetalhe::B_ModPagFreteClick()
{
    // A double click on the grid also lands here, and it works even when the button is disabled;
    // the isEnabled test in editaPagamento is what stops it.
    editaPagamento(B_ModPagFrete, AcaoFilho::Altera);
}

void TF_MDFeDetalhe::B_ExcluiPagFreteClick()
{
    editaPagamento(B_ExcluiPagFrete, AcaoFilho::Exclui);
}
