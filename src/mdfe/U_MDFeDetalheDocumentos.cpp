// The pages "Documentos" and "Totais" of the manifest editor: the carried
// documents per model, their row checks, the totals and the imports from
// load lists and trips.
#include "mdfe/U_MDFeDetalhe.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/U_MDFeDetalheDocCt.h"
#include "mdfe/U_MDFeDetalheDocCte.h"
#include "mdfe/U_MDFeDetalheDocNfe.h"
#include "mdfe/core/DocumentosMDFe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

using namespace DocumentosMDFe;

namespace {

// Used for the grid columns and for the footer sums alike, so both read the same: 1234.5 gets two
// decimals as a value and three as a weight.
const QString kFormatoValor = QStringLiteral("###,###,###,##0.00");
const QString kFormatoPeso = QStringLiteral("###,###,###,##0.000");

// In the order of the veiculos array of an import result: entry 0 there goes to VEICULO1_CODIGO,
// entry 3 to VEICULO4_CODIGO.
const char *const kVeiculos[4] = {"VEICULO1_CODIGO", "VEICULO2_CODIGO", "VEICULO3_CODIGO", "VEICULO4_CODIGO"};

// Tells whether a group number is unset, which may be stored as null or as 0.
bool zero(const QVariant &v)
{
    return VariantText::IsNull(v) || VariantText::AsFloat(v) == 0;
}

// Columns of the document grid and the tabs that show them ("CTe",
// "CT Papel", "NFe").
struct TColunaDocumento
{
    // The dataset field name, by which filtrarDocumentos later finds the grid column again.
    const char *campo;
    // Kept as source text and passed through tr() only when the column is added.
    const char *titulo;
    int largura;
    // Indexed by the tab number, so the order of the flags has to follow the order of the tabs.
    bool abas[3];
};

// ID_CTE and ID_NOTA_FISCAL share a title but no tab, so just one "Chave" column shows at a time.
// The marked context must stay TF_MDFeDetalhe, since the tr() of that class looks the titles up
// there.
const TColunaDocumento kColunas[] = {
    {"ID_CTE", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Chave"), 70, {true, false, false}},
    {"ID_NOTA_FISCAL", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Chave"), 70, {false, false, true}},
    {"ID_CTE_VIAGEM", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Viagem"), 70, {true, false, false}},
    {"SEQUENCIAL_ROMANEIO", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Romaneio"), 70, {false, false, true}},
    {"UF", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "UF"), 30, {true, true, true}},
    {"MUNICIPIO_DESCARREGAMENTO_NOM", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Cidade"), 160, {true, true, true}},
    {"CHAVE_ACESSO", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Chave de Acesso"), 300, {true, false, true}},
    {"SERIE", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Série"), 50, {false, true, false}},
    {"NUMERO_DOCUMENTO", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Documento"), 80, {true, true, true}},
    {"DATA_EMISSAO", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Data Emissão"), 90, {false, true, false}},
    {"VALOR_TOTAL_CARGA", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Valor"), 100, {true, true, true}},
    {"PESO_TOTAL_CARGA", QT_TRANSLATE_NOOP("TF_MDFeDetalhe", "Peso"), 100, {true, true, true}},
};

// The stored columns of a document row, in the order of the insert.
const char *const kColunasGravadas[] = {
    "id_mdfe", "modelo_tipo", "chave_acesso", "numero_documento", "serie", "data_emissao", "valor_total_carga",
    "peso_total_carga", "municipio_descarregamento_id", "municipio_descarregamento_cod",
    "municipio_descarregamento_nom", "municipio_carregamento_id", "municipio_carregamento_cod",
    "municipio_carregamento_nom", "emitente_pin_suframa", "emitente_id_entidade", "emitente_cnpj", "emitente_uf",
    "id_nota_fiscal", "id_cte", "sequencial_romaneio", "informar_cte_nfe", "destinatario_id_entidade",
    "sequencial_pedido", "id_cte_viagem_pedido"};

// The key is stored without the blanks the check allows around it, so the
// duplicate check and the later look-ups compare like with like.
QString valorGravado(const QString &coluna)
{
    // The bind name is the column in upper case: serie gives ":SERIE" and chave_acesso gives
    // "btrim(:CHAVE_ACESSO)".
    const QString bind = QLatin1Char(':') + coluna.toUpper();
    return coluna == QLatin1String("chave_acesso") ? QStringLiteral("btrim(%1)").arg(bind) : bind;
}

TMsgDlgType tipoDaRecusa(const TDocumentoRecusado &recusa)
{
    return recusa.tipo == TDocumentoRecusado::Tipo::Aviso ? TMsgDlgType::mtWarning : TMsgDlgType::mtError;
}

} // namespace

// Sets up the page once: SQL, dataset events, grid columns, footer, buttons and the three dialogs.
// The grid, the tab page and the buttons it connects must exist already. The sum labels must be
// made before the dataset first opens, because its AfterOpen writes to them.
void TF_MDFeDetalhe::montaDocumentos()
{
    // The left joins keep rows that have no CT-e, consignee or municipality. The joined columns
    // are for display: they are missing from kColunasGravadas and so are not written back.
    // modelo_tipo limits the result to the documents of one tab.
    Q_Documentos.SQL.SetText(QStringLiteral(
        "select d.*, c.tomador_razao_social, c.id_cte_viagem, e.nome razao_social, e.codigo_entidade, cid.uf\n"
        "  from kaldo_fis.mdfe_documento d\n"
        "  left join kaldo_fis.cte c on c.id_cte = d.id_cte\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = d.destinatario_id_entidade\n"
        "  left join kaldo_fin.cidade cid on cid.id_cidade = d.municipio_descarregamento_id\n"
        " where d.id_mdfe = :id_mdfe and d.modelo_tipo = :modelo_tipo\n"
        " order by d.id_mdfe_documento"));
    QStringList colunas, valores, atribuicoes;
    // One pass builds the insert lists and the update list, so column and value keep the same
    // position. A column added to kColunasGravadas reaches both statements.
    for (const char *c : kColunasGravadas) {
        const QString coluna = QString::fromLatin1(c);
        colunas << coluna;
        valores << valorGravado(coluna);
        // The manifest id is written on insert and left out of the update, so an edited row stays
        // with its manifest.
        if (coluna != QLatin1String("id_mdfe"))
            atribuicoes << coluna + QStringLiteral(" = ") + valorGravado(coluna);
    }
    Upd_Documentos.InsertSQL.SetText(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe_documento, ")
                                     + colunas.join(QStringLiteral(", "))
                                     + QStringLiteral(")\nvalues (:ID_MDFE_DOCUMENTO, ")
                                     + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The OLD_ bind holds the key as it was read, so the statement finds the stored row.
    Upd_Documentos.ModifySQL.SetText(QStringLiteral("update kaldo_fis.mdfe_documento set ")
                                     + atribuicoes.join(QStringLiteral(",\n  "))
                                     + QStringLiteral("\n where id_mdfe_documento = :OLD_ID_MDFE_DOCUMENTO"));
    Upd_Documentos.DeleteSQL.SetText(
        QStringLiteral("delete from kaldo_fis.mdfe_documento where id_mdfe_documento = :OLD_ID_MDFE_DOCUMENTO"));
    Q_Totais.SQL.SetText(SqlTotais());

    Q_Documentos.AfterInsert = [this](TDataSet &) { Q_DocumentosAfterInsert(); };
    Q_Documentos.BeforePost = [this](TDataSet &) { Q_DocumentosBeforePost(); };
    // The formats are set on each opening, and FindField lets a missing column pass without an
    // error. The sums follow, so a change of tab refreshes the footer too.
    Q_Documentos.AfterOpen = [this](TDataSet &d) {
        if (TField *f = d.FindField(QStringLiteral("VALOR_TOTAL_CARGA")))
            f->DisplayFormat = kFormatoValor;
        if (TField *f = d.FindField(QStringLiteral("PESO_TOTAL_CARGA")))
            f->DisplayFormat = kFormatoPeso;
        somaDocumentos();
    };
    Q_Documentos.AfterPost = [this](TDataSet &) { somaDocumentos(); };
    Q_Documentos.AfterDelete = [this](TDataSet &) { somaDocumentos(); };

    for (const TColunaDocumento &c : kColunas)
        grdDocumentos->AddColumn(QString::fromLatin1(c.campo), tr(c.titulo), c.largura);

    // The footer: the sums of the rows shown, under the value and weight.
    auto *layout = qobject_cast<QBoxLayout *>(tabDocumentos->layout());
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    lblSomaValorDocumentos = new QLabel(tabDocumentos);
    lblSomaValorDocumentos->setObjectName(QStringLiteral("lblSomaValorDocumentos"));
    lblSomaPesoDocumentos = new QLabel(tabDocumentos);
    lblSomaPesoDocumentos->setObjectName(QStringLiteral("lblSomaPesoDocumentos"));
    for (auto [titulo, soma] : {std::pair{tr("Valor Total"), lblSomaValorDocumentos},
                                std::pair{tr("Peso Total"), lblSomaPesoDocumentos}}) {
        auto *legenda = new QLabel(titulo + QLatin1Char(':'), tabDocumentos);
        legenda->setObjectName(soma->objectName() + QStringLiteral("Titulo"));
        legenda->setBuddy(soma);
        rodape->addWidget(legenda);
        rodape->addWidget(soma);
        rodape->addSpacing(12);
    }
    // Without a box layout the position is -1 and the footer is not placed. Otherwise it goes
    // right below the grid, which leaves the buttons' row as the last item for the search further
    // down.
    const int posicaoGrade = layout ? layout->indexOf(grdDocumentos) : -1;
    if (layout)
        layout->insertLayout(posicaoGrade + 1, rodape);

    btnIncluirRomaneioViagem = new QToolButton(tabDocumentos);
    btnIncluirRomaneioViagem->setObjectName(QStringLiteral("btnIncluirRomaneioViagem"));
    btnIncluirRomaneioViagem->setText(tr("Incluir Viagem"));
    btnIncluirRomaneioViagem->setToolTip(tr("Incluir Viagem"));
    // The buttons' row is the page's last.
    QBoxLayout *botoes = layout ? qobject_cast<QBoxLayout *>(layout->itemAt(layout->count() - 1)->layout()) : nullptr;
    // Goes right after the delete button. If the last item is no box layout, the button exists but
    // is in no row.
    if (botoes)
        botoes->insertWidget(botoes->indexOf(btnExcluirDocumento) + 1, btnIncluirRomaneioViagem);

    connect(btnInserirDocumento, &QToolButton::clicked, this, Guard([this] { btnInserirDocClick(); }));
    connect(btnAlterarDocumento, &QToolButton::clicked, this, Guard([this] { btnAlterarDocClick(); }));
    connect(btnExcluirDocumento, &QToolButton::clicked, this, Guard([this] { btnExcluirDocClick(); }));
    connect(btnIncluirRomaneioViagem, &QToolButton::clicked, this, Guard([this] { btnIncluirRomaneioViagemClick(); }));
    // A double click has no regard for the state of the edit button, which is why
    // btnAlterarDocClick tests it again.
    grdDocumentos->OnDblClick = [this] { Guarded([this] { btnAlterarDocClick(); }); };

    // The dialogs live until liberaDialogosDocumentos and share one data source, so whichever is
    // opened shows the current row of Q_Documentos.
    F_MDFeDetalheDocCte = TForm::Create<TF_MDFeDetalheDocCte>();
    F_MDFeDetalheDocCte->SetDataSource(ds_Documentos);
    F_MDFeDetalheDocCt = TForm::Create<TF_MDFeDetalheDocCt>();
    F_MDFeDetalheDocCt->SetDataSource(ds_Documentos);
    F_MDFeDetalheDocNfe = TForm::Create<TF_MDFeDetalheDocNfe>();
    F_MDFeDetalheDocNfe->SetDataSource(ds_Documentos);

    // Last, since it needs the columns, the import button and the dataset events set up above.
    filtrarDocumentos(0);
}

// Each global is set to null before its dialog is freed, so code that runs during the release and
// tests the pointer does not reach a dying form. A null pointer is skipped, so a second call has
// no effect.
void TF_MDFeDetalhe::liberaDialogosDocumentos()
{
    auto libera = [](auto *&dialogo) {
        if (auto *d = dialogo) {
            dialogo = nullptr;
            d->Free();
        }
    };
    libera(F_MDFeDetalheDocCte);
    libera(F_MDFeDetalheDocCt);
    libera(F_MDFeDetalheDocNfe);
}

// Tabs and grid -------------------------------------------------------------------

void TF_MDFeDetalhe::filtrarDocumentos(int aba)
{
    // A tab number outside 0 to 2, such as the -1 of a tab bar without a current tab, hides all
    // these columns.
    for (const TColunaDocumento &c : kColunas) {
        if (TGridColumn *coluna = grdDocumentos->ColumnByFieldName(QString::fromLatin1(c.campo)))
            coluna->SetVisible(aba >= 0 && aba < 3 && c.abas[aba]);
    }
    const bool notas = ModeloTipoDaAba(aba) == NFe;
    // Imports exist for two models: load lists on the NF-e tab and trips on the CT-e tab. On the
    // paper CT tab the button is hidden.
    btnIncluirRomaneioViagem->setHidden(ModeloTipoDaAba(aba) != CTe && !notas);
    btnIncluirRomaneioViagem->setText(notas ? tr("Incluir Romaneio") : tr("Incluir Viagem"));
    btnIncluirRomaneioViagem->setToolTip(btnIncluirRomaneioViagem->text());
    // With no manifest open, just the columns and the button change and no query runs.
    if (!MainTable || !MainTable->Active())
        return;
    // The dataset is closed before the parameter changes, so that reopening runs the query for the
    // new tab instead of keeping the old rows.
    Q_Documentos.Close();
    Q_Documentos.ParamByName(QStringLiteral("modelo_tipo")).SetAsInteger(ModeloTipoDaAba(aba));
    reabre(Q_Documentos);
}

// Adds up the rows by index with ValueAt instead of moving the cursor, so the selected row stays
// selected. A closed dataset gives zero sums.
void TF_MDFeDetalhe::somaDocumentos()
{
    double valorTotal = 0;
    double pesoTotal = 0;
    if (Q_Documentos.Active()) {
        const int valor = Q_Documentos.FieldByName(QStringLiteral("VALOR_TOTAL_CARGA")).Index();
        const int peso = Q_Documentos.FieldByName(QStringLiteral("PESO_TOTAL_CARGA")).Index();
        for (int i = 0; i < Q_Documentos.RecordCount(); ++i) {
            valorTotal += VariantText::AsFloat(Q_Documentos.ValueAt(i, valor));
            pesoTotal += VariantText::AsFloat(Q_Documentos.ValueAt(i, peso));
        }
    }
    lblSomaValorDocumentos->setText(FormatFloat(kFormatoValor, valorTotal));
    lblSomaPesoDocumentos->setText(FormatFloat(kFormatoPeso, pesoTotal));
}

// Row buttons ---------------------------------------------------------------------

TF_DetailGrid5 *TF_MDFeDetalhe::dialogoDocumento(int modeloTipo) const
{
    // Returns null for a model without a dialog, and also after the dialogs were released; callers
    // test for it.
    switch (modeloTipo) {
    case CTe:
        return F_MDFeDetalheDocCte;
    case CTPapel:
        return F_MDFeDetalheDocCt;
    case NFe:
        return F_MDFeDetalheDocNfe;
    default:
        return nullptr;
    }
}

void TF_MDFeDetalhe::btnInserirDocClick()
{
    if (!btnInserirDocumento->isEnabled())
        return;
    verificaGravacao();
    // The header goes first, because Q_DocumentosAfterInsert copies its ID_MDFE into the new row.
    gravaCabecalhoAntes();
    const int aba = tbcDocumentos->currentIndex();
    const int modelo = ModeloTipoDaAba(aba);
    TF_DetailGrid5 *dialogo = dialogoDocumento(modelo);
    if (!dialogo)
        return;
    dialogo->NovoRegistro(Q_Documentos);
    // Also after a cancelled dialog: the manifest's CT-e may bring what the
    // header still lacks.
    if (modelo == CTe && MainTable->Editing())
        importarDadosCTe();
    // Rereads the rows so that the joined columns, such as UF, come from the database for the new
    // document.
    filtrarDocumentos(aba);
}

// Serves both the button and the double click on the grid. Nothing happens without a row, and the
// rows are reread afterwards even if the dialog was cancelled.
void TF_MDFeDetalhe::btnAlterarDocClick()
{
    if (!btnAlterarDocumento->isEnabled() || !Q_Documentos.Active() || Q_Documentos.IsEmpty())
        return;
    verificaGravacao();
    const int aba = tbcDocumentos->currentIndex();
    TF_DetailGrid5 *dialogo = dialogoDocumento(ModeloTipoDaAba(aba));
    if (!dialogo)
        return;
    dialogo->AlteraRegistro(Q_Documentos);
    filtrarDocumentos(aba);
}

void TF_MDFeDetalhe::btnExcluirDocClick()
{
    if (!btnAlterarDocumento->isEnabled() || !Q_Documentos.Active() || Q_Documentos.IsEmpty())
        return;
    verificaGravacao();
    // Both values are copied out now, as the row they come from is gone once the removal has run.
    // A load list number of 15 removes that whole list; if it is null or 0, the trip order is
    // tried; if both are unset, just this row is deleted.
    const QVariant romaneio = Q_Documentos.FieldValues(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    const QVariant pedido = Q_Documentos.FieldValues(QStringLiteral("ID_CTE_VIAGEM_PEDIDO"));
    if (!zero(romaneio)) {
        excluirDocumentosRomaneio(romaneio);
        return;
    }
    if (!zero(pedido)) {
        excluirDocumentosViagem(pedido);
        return;
    }
    if (TF_DetailGrid5 *dialogo = dialogoDocumento(ModeloTipoDaAba(tbcDocumentos->currentIndex())))
        dialogo->ExcluiRegistro(Q_Documentos, true);
}

// Row defaults and checks ------------------------------------------------------------

void TF_MDFeDetalhe::Q_DocumentosAfterInsert()
{
    // Fills a fresh row before the dialog shows it. Value and weight start at 0, and the box for a
    // linked document starts unchecked.
    auto campoDoc = [this](const char *nome) -> TField & { return Q_Documentos.FieldByName(QString::fromLatin1(nome)); };
    campoDoc("ID_MDFE_DOCUMENTO").SetValue(ProximoSequencial(QStringLiteral("kaldo_fis.sq_mdfe_documento")));
    campoDoc("ID_MDFE").SetValue(valor(QStringLiteral("ID_MDFE")));
    campoDoc("INFORMAR_CTE_NFE").SetValue(0);
    campoDoc("VALOR_TOTAL_CARGA").SetValue(0);
    campoDoc("PESO_TOTAL_CARGA").SetValue(0);
    // The same value filtrarDocumentos passes to the query, so the row shows up on this tab after
    // the reload.
    campoDoc("MODELO_TIPO").SetValue(ModeloTipoDaAba(tbcDocumentos->currentIndex()));
    // Repeats the municipality of the last checked row. Just the id is set here; the dialogs run
    // their municipality exit handler in FormShow.
    if (ultimoMunicipio != 0)
        campoDoc("MUNICIPIO_DESCARREGAMENTO_ID").SetValue(ultimoMunicipio);
}

// Gathers the row into a TDocumento, has it checked and stops the post if it is refused. A refusal
// arrives as an exception, is shown with its own kind of message and ends in Abort, so the row is
// not written.
void TF_MDFeDetalhe::Q_DocumentosBeforePost()
{
    auto v = [this](const char *nome) { return Q_Documentos.FieldValues(QString::fromLatin1(nome)); };
    const bool novo = Q_Documentos.State() == TDataSetState::dsInsert;
    TDocumento d;
    d.idMdfe = VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE")));
    // Taken from the tab, not from the MODELO_TIPO field.
    d.modeloTipo = ModeloTipoDaAba(tbcDocumentos->currentIndex());
    d.municipioDescarregamentoId = v("MUNICIPIO_DESCARREGAMENTO_ID");
    d.chaveAcesso = v("CHAVE_ACESSO");
    d.informarCteNfe = v("INFORMAR_CTE_NFE");
    d.idCte = v("ID_CTE");
    d.idNotaFiscal = v("ID_NOTA_FISCAL");
    d.valorTotalCarga = v("VALOR_TOTAL_CARGA");
    d.serie = v("SERIE");
    d.dataEmissao = v("DATA_EMISSAO");
    d.numeroDocumento = v("NUMERO_DOCUMENTO");
    d.emitenteCnpj = v("EMITENTE_CNPJ");
    d.destinatarioIdEntidade = v("DESTINATARIO_ID_ENTIDADE");
    try {
        VerificarDocumento(d, novo);
        // An edited row whose CT-e changed is filled again from the new one, so number, value and
        // the like do not stay those of the old. New rows skip this.
        if (!novo && F_MDFeDetalheDocCte) {
            const TField &cte = Q_Documentos.FieldByName(QStringLiteral("ID_CTE"));
            // The second test tells null from 0, which a comparison of the integers alone could
            // miss.
            if (VariantText::AsLargeInt(cte.Value()) != VariantText::AsLargeInt(cte.OldValue())
                || cte.IsNull() != VariantText::IsNull(cte.OldValue()))
                F_MDFeDetalheDocCte->buscaInformacoesCTe(cte.AsFloat(), QString());
        }
        // Remembered after the document check but before the consignee check, so a row refused for
        // its consignee still sets the default for the next one.
        ultimoMunicipio = VariantText::AsFloat(v("MUNICIPIO_DESCARREGAMENTO_ID"));
        VerificarDestinatario(v("DESTINATARIO_ID_ENTIDADE"));
    } catch (const TDocumentoRecusado &recusa) {
        mensagem(recusa.texto, tipoDaRecusa(recusa));
        Abort();
    }
}

// Totals ------------------------------------------------------------------------

void TF_MDFeDetalhe::mostraTotais()
{
    // A released or read-only manifest keeps the totals it has.
    if (!MainTable || !MainTable->Active() || !podeGravar())
        return;
    // Read anew on each display. The four counts replace those in the header, while value and
    // weight go through TotalAoMostrar, which weighs the header's present figure against the sum.
    reabre(Q_Totais);
    auto total = [this](const char *nome) { return Q_Totais.FieldValues(QString::fromLatin1(nome)); };
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_CTE"), total("QUANTIDADE_CTE"));
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_CT"), total("QUANTIDADE_CT"));
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_NFE"), total("QUANTIDADE_NFE"));
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_NF"), total("QUANTIDADE_NF"));
    defineCampo(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP"),
                TotalAoMostrar(valor(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")),
                               VariantText::AsFloat(total("VALOR_TOTAL_CARGA"))));
    defineCampo(QStringLiteral("TOTAL_PESO_BRUTO_CARGA"),
                TotalAoMostrar(valor(QStringLiteral("TOTAL_PESO_BRUTO_CARGA")),
                               VariantText::AsFloat(total("PESO_TOTAL_CARGA"))));
}

// Rereads documents, drivers, seals and totals, and puts the sums into the header. Unlike
// mostraTotais it overwrites value and weight without asking TotalAoMostrar.
void TF_MDFeDetalhe::atualizarTotais()
{
    verificaGravacao();
    filtrarDocumentos(tbcDocumentos->currentIndex());
    reabre(Q_Motorista);
    reabre(Q_Lacre);
    reabre(Q_Totais);
    auto total = [this](const char *nome) { return Q_Totais.FieldValues(QString::fromLatin1(nome)); };
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_CTE"), total("QUANTIDADE_CTE"));
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_CT"), total("QUANTIDADE_CT"));
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_NFE"), total("QUANTIDADE_NFE"));
    defineCampo(QStringLiteral("TOTAL_QUANTIDADE_NF"), total("QUANTIDADE_NF"));
    defineCampo(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP"), total("VALOR_TOTAL_CARGA"));
    defineCampo(QStringLiteral("TOTAL_PESO_BRUTO_CARGA"), total("PESO_TOTAL_CARGA"));
    // Stores the header at once when it is being edited; Altera follows so that editing can go on.
    // Fields set before a call to atualizarTotais are therefore stored with the totals.
    if (MainTable->Editing()) {
        Grava();
        Altera();
    }
}

// Import from load lists and trips --------------------------------------------------

void TF_MDFeDetalhe::btnIncluirRomaneioViagemClick()
{
    // The model is tested again although the button is hidden on the paper CT tab. Without the
    // search form nothing is started.
    const int tipo = ModeloTipoDaAba(tbcDocumentos->currentIndex());
    if (!btnIncluirRomaneioViagem->isEnabled() || (tipo != CTe && tipo != NFe) || !F_PesquisaGlobal5)
        return;
    verificaGravacao();
    gravaCabecalhoAntes(true);
    if (grdDocumentos->isVisible())
        grdDocumentos->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(tipo == NFe ? SqlRomaneiosLivres() : SqlViagensLivres(), 1, 2, 3, pgWordSearch, QString());
    // Null means nothing was chosen, and the manifest gets no new rows.
    if (!VariantText::IsNull(escolhido))
        incluirRomaneioViagem(escolhido);
}

// Imports one load list on the NF-e tab or one trip on the CT-e tab, then brings the header up to
// date. The result may be partial: rows can have been added even though a refusal is reported.
void TF_MDFeDetalhe::incluirRomaneioViagem(const QVariant &codigo)
{
    verificaGravacao();
    const bool romaneio = ModeloTipoDaAba(tbcDocumentos->currentIndex()) == NFe;
    const qlonglong id = VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE")));
    const QVariant tracao = valor(QStringLiteral("VEICULO1_CODIGO"));
    TResultadoImportacao r;
    try {
        r = romaneio ? IncluirRomaneio(podeGravar(), id, codigo, tracao) : IncluirViagem(podeGravar(), id, codigo, tracao);
    } catch (const EAbort &) {
        // An abort is passed on as it is, without the refresh that other failures get.
        throw;
    } catch (...) {
        // A database failure midway: the rows written so far stay, and the
        // header shows them.
        Guarded([this] { atualizarTotais(); });
        // Passes on the original failure, so the caller learns of it after the refresh.
        throw;
    }
    // The traction vehicle goes in without touching veiculoOld: the next
    // traction exit treats it as a change.
    for (int k = 0; k < 4; ++k) {
        // A null entry keeps the vehicle the header has: a result of 12 followed by three nulls
        // changes VEICULO1_CODIGO and nothing else.
        if (!VariantText::IsNull(r.veiculos[size_t(k)]))
            defineCampo(QString::fromLatin1(kVeiculos[k]), r.veiculos[size_t(k)]);
    }
    if (!VariantText::IsNull(r.ultimoMunicipio))
        ultimoMunicipio = VariantText::AsFloat(r.ultimoMunicipio);
    if (r.recusa)
        mensagem(r.recusa->texto, tipoDaRecusa(*r.recusa));
    // Has to follow the vehicle fields, because it stores the header with them. It also runs after
    // a refusal, as part of the rows may be in.
    atualizarTotais();
    if (r.completo())
        MessageDlg(romaneio ? tr("Romaneio Incluído com Sucesso.") : tr("Viagem Incluída com Sucesso."),
                   TMsgDlgType::mtInformation, mbOK);
}

// Group removals -----------------------------------------------------------------

void TF_MDFeDetalhe::aposExclusaoGrupo()
{
    // Comes first, since it reloads Q_Documentos; only then does IsEmpty below speak of the rows
    // left after the removal.
    atualizarTotais();
    // The dataset holds the current tab alone, so "empty" means no documents of that model.
    // LimparTracao decides from this, the origin and the vehicle whether the traction vehicle goes
    // too.
    if (LimparTracao(Q_Documentos.IsEmpty(), valor(QStringLiteral("ORIGEM")), valor(QStringLiteral("VEICULO1_CODIGO")))) {
        defineCampo(QStringLiteral("VEICULO1_CODIGO"), QVariant());
        // Runs the exit handler as if the user had emptied the field by hand.
        edtVeiculoExit();
    }
}

// Shared course of both group removals: ask, remove through the callback, refresh. The callback
// returns how many documents it removed, and any answer but yes leaves the rows alone.
void TF_MDFeDetalhe::excluirDocumentosGrupo(const QString &pergunta, const std::function<int()> &excluir)
{
    verificaGravacao();
    if (MessageDlg(pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    int excluidos = 0;
    try {
        excluidos = excluir();
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        // After a failure the page is refreshed to show what is left, and then the failure is
        // passed on.
        Guarded([this] { aposExclusaoGrupo(); });
        throw;
    }
    aposExclusaoGrupo();
    // No success message when the callback found nothing to remove.
    if (excluidos > 0)
        MessageDlg(tr("Documentos do Romaneio Excluídos com Sucesso."), TMsgDlgType::mtInformation, mbOK);
}

void TF_MDFeDetalhe::excluirDocumentosRomaneio(const QVariant &romaneio)
{
    // The callback holds the number by reference, which works because excluirDocumentosGrupo calls
    // it before it returns.
    excluirDocumentosGrupo(
        tr("Esse Documento foi adicionado através de um romaneio, ao excluir esse registro serão excluídos os "
           "demais documentos que estão no mesmo romaneio. Deseja continuar?"),
        [this, &romaneio] {
            return ExcluirDocumentosRomaneio(podeGravar(), VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))),
                                             romaneio);
        });
}

void TF_MDFeDetalhe::excluirDocumentosViagem(const QVariant &idCteViagemPedido)
{
    excluirDocumentosGrupo(
        tr("Esse Documento foi adicionado através de uma Viagem, ao excluir esse registro serão excluídos os "
           "demais documentos que estão na mesma Viagem. Deseja continuar?"),
        [this, &idCteViagemPedido] {
            // The manifest id is read when the callback runs, after the user has confirmed, and
            // limits the removal to this manifest.
            return ExcluirDocumentosViagem(podeGravar(), VariantText::AsLargeInt(valor(QStringLiteral("ID_MDFE"))),
                                           idCteViagemPedido);
        });
}
