/*
 * Links a document row to an NF-e, by id when the check box is checked and by access key when it
 * is not, or leaves its values to be typed. A pair of radio buttons picks outgoing or incoming
 * notes, which sets the condition both for the search list and for the look-up on leaving the id.
 * Both ways end in buscaInformacoesNFe, which fills the row from the note found. The consignee is
 * typed as an entity code, so its exit handler has to translate the code into the entity id that
 * the row stores. FormShow sets the locks anew for each row shown.
 */
#include "mdfe/U_MDFeDetalheDocNfe.h"

#include "framework/core/U_RotinasBD.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/U_MDFeDetalheDocComum.h"
#include "mdfe/core/DocumentosMDFe.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

using namespace DocDialogo;

TF_MDFeDetalheDocNfe *F_MDFeDetalheDocNfe = nullptr;

TF_MDFeDetalheDocNfe::TF_MDFeDetalheDocNfe(QWidget *owner) : TF_MDFeDetalheDocBase(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheDocNfe"));
    QWidget *c = Client();
    auto *grade = new QGridLayout(c);
    chkInformarNFe = NovaCaixaInformar(c, "chkInformarNFe");
    edtNFe = NovoEdit(c, "edtNFe", "ID_NOTA_FISCAL");
    btnNFe = NovoBotao(c, "btnNFe");
    rdgTipoNF = new QGroupBox(c);
    rdgTipoNF->setObjectName(QStringLiteral("rdgTipoNF"));
    rdgTipoNFSaida = new QRadioButton(rdgTipoNF);
    rdgTipoNFEntrada = new QRadioButton(rdgTipoNF);
    rdgTipoNFItens = new QButtonGroup(rdgTipoNF);
    // The group ids equal the item numbers that TipoNF returns and SetTipoNF takes: 0 outgoing, 1
    // incoming.
    rdgTipoNFItens->addButton(rdgTipoNFSaida, 0);
    rdgTipoNFItens->addButton(rdgTipoNFEntrada, 1);
    auto *tipos = new QHBoxLayout(rdgTipoNF);
    tipos->addWidget(rdgTipoNFSaida);
    tipos->addWidget(rdgTipoNFEntrada);
    // Gives the pair a definite choice from the start, matching the 0 that TipoNF returns.
    rdgTipoNFSaida->setChecked(true);
    txtSerie = NovoTexto(c, "txtSerie", "SERIE");
    // A series is digits only (the layout's serie is a number).
    txtSerie->SetSomenteDigitos(true);
    txtDataEmissao = NovoTexto(c, "txtDataEmissao", "DATA_EMISSAO");
    txtRazaoTomador = NovoTexto(c, "txtRazaoTomador", "TOMADOR_RAZAO_SOCIAL");
    edtChaveAcesso = NovoEdit(c, "edtChaveAcesso", "CHAVE_ACESSO", 44);
    NovaPesquisa(c, "MunicipioDescarregamento", "MUNICIPIO_DESCARREGAMENTO_ID", "MUNICIPIO_DESCARREGAMENTO_NOM",
                 edtMunicipioDescarregamento, btnMunicipioDescarregamento, txtMunicipioDescarregamento);
    NovaPesquisa(c, "MunicipioCarregamento", "MUNICIPIO_CARREGAMENTO_ID", "MUNICIPIO_CARREGAMENTO_NOM",
                 edtMunicipioCarregamento, btnMunicipioCarregamento, txtMunicipioCarregamento);
    edtValorTotal = NovoEdit(c, "edtValorTotal", "VALOR_TOTAL_CARGA");
    edtPesoBruto = NovoEdit(c, "edtPesoBruto", "PESO_TOTAL_CARGA");
    // The edit is bound to CODIGO_ENTIDADE, while the dialogs for CT-e and paper CT bind
    // DESTINATARIO_ID_ENTIDADE. DESTINATARIO_ID_ENTIDADE is therefore not written by typing but by
    // edtDestinatarioExit.
    NovaPesquisa(c, "Destinatario", "CODIGO_ENTIDADE", "RAZAO_SOCIAL", edtDestinatario, btnDestinatario,
                 txtDestinatario);
    SetEditDados(edtNFe);

    // Grid row 2 takes m_rotuloTipo, which stays out of this list so that the indexes keep
    // matching the texts in retranslate. So m_rotulos[0] is in row 1, m_rotulos[1] in row 3 and
    // m_rotulos[9] in row 11.
    for (int i = 0; i < 10; ++i)
        m_rotulos << new QLabel(c);
    m_rotuloTipo = new QLabel(c);
    grade->addWidget(chkInformarNFe, 0, 1, 1, 3);
    Linha(*grade, 1, m_rotulos[0], edtNFe, btnNFe);
    Linha(*grade, 2, m_rotuloTipo, rdgTipoNF);
    Linha(*grade, 3, m_rotulos[1], txtSerie);
    Linha(*grade, 4, m_rotulos[2], txtDataEmissao);
    Linha(*grade, 5, m_rotulos[3], txtRazaoTomador);
    Linha(*grade, 6, m_rotulos[4], edtChaveAcesso);
    Linha(*grade, 7, m_rotulos[5], edtMunicipioDescarregamento, btnMunicipioDescarregamento,
          txtMunicipioDescarregamento);
    Linha(*grade, 8, m_rotulos[6], edtMunicipioCarregamento, btnMunicipioCarregamento, txtMunicipioCarregamento);
    Linha(*grade, 9, m_rotulos[7], edtValorTotal);
    Linha(*grade, 10, m_rotulos[8], edtPesoBruto);
    Linha(*grade, 11, m_rotulos[9], edtDestinatario, btnDestinatario, txtDestinatario);

    // The box's own click handler wrote the field before this one runs.
    connect(chkInformarNFe, &QCheckBox::clicked, this, Guard([this] { chkInformarNFeClick(); }));
    chkInformarNFe->OnExit = [this](QWidget &) { chkInformarNFeClick(); };
    LigaPesquisa(edtNFe, btnNFe, [this] { btnNFeClick(); }, [this] { edtNFeExit(); },
                 [this](int key) { edtNFeKeyDown(key); });
    edtChaveAcesso->OnExit = [this](QWidget &) { edtChaveAcessoExit(); };
    LigaPesquisa(edtMunicipioDescarregamento, btnMunicipioDescarregamento,
                 [this] { btnMunicipioDescarregamentoClick(); }, [this] { edtMunicipioDescarregamentoExit(); },
                 [this](int key) { edtMunicipioDescarregamentoKeyDown(key); });
    LigaPesquisa(edtMunicipioCarregamento, btnMunicipioCarregamento, [this] { btnMunicipioCarregamentoClick(); },
                 [this] { edtMunicipioCarregamentoExit(); },
                 [this](int key) { edtMunicipioCarregamentoKeyDown(key); });
    LigaPesquisa(edtDestinatario, btnDestinatario, [this] { btnDestinatarioClick(); }, [this] { edtDestinatarioExit(); },
                 [this](int key) { edtDestinatarioKeyDown(key); });
    retranslate();
}

void TF_MDFeDetalheDocNfe::SetDataSource(TDataSource *source)
{
    chkInformarNFe->SetDataSource(source);
    for (TDBEdit *e : {edtNFe, txtSerie, txtDataEmissao, txtRazaoTomador, edtChaveAcesso, edtMunicipioDescarregamento,
                       txtMunicipioDescarregamento, edtMunicipioCarregamento, txtMunicipioCarregamento, edtValorTotal,
                       edtPesoBruto, edtDestinatario, txtDestinatario})
        e->SetDataSource(source);
}

int TF_MDFeDetalheDocNfe::TipoNF() const
{
    return rdgTipoNFEntrada->isChecked() ? 1 : 0;
}

void TF_MDFeDetalheDocNfe::SetTipoNF(int item)
{
    (item == 1 ? rdgTipoNFEntrada : rdgTipoNFSaida)->setChecked(true);
}

void TF_MDFeDetalheDocNfe::FormCreate()
{
    TF_MDFeDetalheDocBase::FormCreate();
    FirstTabField = chkInformarNFe;
}

// The locks are set before the focus is placed. Of the two municipalities only the unloading one
// is run through its exit handler, since it is the one Q_DocumentosAfterInsert may preset by id
// alone.
void TF_MDFeDetalheDocNfe::FormShow()
{
    TF_MDFeDetalheDocBase::FormShow();
    // The dialog is created once; the locks follow the row shown now.
    chkInformarNFeClick();
    edtMunicipioDescarregamentoExit();
    if (chkInformarNFe->isEnabled())
        chkInformarNFe->setFocus();
}

// With the box checked, the note's id and type are open and key, unloading municipality, value and
// weight are locked. Unchecked, it is the other way round.
void TF_MDFeDetalheDocNfe::chkInformarNFeClick()
{
    const bool informar = chkInformarNFe->isChecked();
    Abre(edtNFe, btnNFe, informar);
    rdgTipoNF->setEnabled(informar);
    // The type is bound to no field of the row, so it starts from outgoing whenever this runs: on
    // a click, on leaving the box and when the dialog is shown.
    SetTipoNF(0);
    Abre(edtChaveAcesso, nullptr, !informar);
    Abre(edtMunicipioDescarregamento, btnMunicipioDescarregamento, !informar);
    // Open in both cases, because buscaInformacoesNFe resets this municipality when it links a
    // note.
    Abre(edtMunicipioCarregamento, btnMunicipioCarregamento, true);
    Abre(edtValorTotal, nullptr, !informar);
    Abre(edtPesoBruto, nullptr, !informar);
}

void TF_MDFeDetalheDocNfe::btnNFeClick()
{
    if (!Aberto(edtNFe))
        return;
    // The item number and tipo_documento run opposite ways: item 1, incoming, selects
    // tipo_documento 0 with no condition on situacao, while item 0, outgoing, selects
    // tipo_documento 1 and demands situacao 'A'.
    const QString filtro = TipoNF() == 1 ? QStringLiteral("n.tipo_documento = 0")
                                         : QStringLiteral("n.situacao = 'A' and n.tipo_documento = 1");
    Pesquisa(QStringLiteral("select n.id_nota_fiscal \"Código\", n.numero_documento \"Número\",\n"
                            "       n.nome_dest \"Destinatário\", n.sequencial_nota \"Sequêncial Nota\"\n"
                            "  from kaldo_nfe.nota_fiscal n\n"
                            " where %1\n"
                            " order by n.id_nota_fiscal").arg(filtro),
             edtNFe);
}

// Does nothing on a blank id or when no dataset comes from emEdicao(). Otherwise it looks up the
// series under the chosen type, hands it to DefineSerie together with the refusal text, and then
// fills the row by id.
void TF_MDFeDetalheDocNfe::edtNFeExit()
{
    TDataSet *dados = emEdicao();
    if (!dados || edtNFe->text().trimmed().isEmpty())
        return;
    const QVariant id = dados->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
    // The same conditions as in btnNFeClick. They must stay equal, or a note picked from the list
    // could be refused here.
    const QString criterio = TipoNF() == 1 ? QStringLiteral("N.TIPO_DOCUMENTO = 0 ")
                                           : QStringLiteral("N.SITUACAO = 'A' AND N.TIPO_DOCUMENTO = 1 ");
    const QVariant serie = BuscaCampo(QStringLiteral("KALDO_NFE.NOTA_FISCAL N"), QStringLiteral("N.SERIE"),
                                      QStringLiteral("N.ID_NOTA_FISCAL"), criterio, id);
    DefineSerie(*dados, edtNFe, serie, tr("NFe inválida ou não cadastrada."));
    // The type condition ends here: the search that fills the row gets just the id.
    buscaInformacoesNFe(VariantText::AsFloat(id), QString());
}

void TF_MDFeDetalheDocNfe::edtNFeKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnNFe);
}

void TF_MDFeDetalheDocNfe::edtChaveAcessoExit()
{
    if (const QString chave = chaveDigitada(); !chave.isEmpty())
        buscaInformacoesNFe(0, chave);
}

// Both arguments may narrow the search, but the callers in this dialog use one at a time: an id
// with an empty key, or 0 with a key. Without an active dataset or a result, it returns before any
// field is written.
void TF_MDFeDetalheDocNfe::buscaInformacoesNFe(double nfe, const QString &chave)
{
    TDataSet *dados = dataSet();
    if (!dados || !dados->Active())
        return;
    const std::optional<DocumentosMDFe::TInformacoes> i = DocumentosMDFe::BuscaInformacoesNFe(
        nfe, chave, dados->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value(),
        dados->FieldByName(QStringLiteral("CHAVE_ACESSO")).Value());
    if (!i)
        return;
    // The loading municipality belonged to the previous note, so its id, code and name are emptied
    // together. This waits until a note is found, so a failed search keeps what was typed, and it
    // precedes PreencheInformacoes so that it cannot wipe anything written there.
    Preenche(*dados, {{"ID_NOTA_FISCAL", i->idNotaFiscal},
                      {"MUNICIPIO_CARREGAMENTO_ID", QVariant()},
                      {"MUNICIPIO_CARREGAMENTO_COD", QVariant()},
                      {"MUNICIPIO_CARREGAMENTO_NOM", QVariant()}});
    PreencheInformacoes(*dados, *i);
}

void TF_MDFeDetalheDocNfe::btnMunicipioDescarregamentoClick()
{
    if (Aberto(edtMunicipioDescarregamento))
        Pesquisa(SqlMunicipios(), edtMunicipioDescarregamento);
}

void TF_MDFeDetalheDocNfe::edtMunicipioDescarregamentoExit()
{
    if (TDataSet *dados = emEdicao())
        MunicipioExit(*dados, Descarregamento(), true);
}

void TF_MDFeDetalheDocNfe::edtMunicipioDescarregamentoKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnMunicipioDescarregamento);
}

void TF_MDFeDetalheDocNfe::btnMunicipioCarregamentoClick()
{
    if (Aberto(edtMunicipioCarregamento))
        Pesquisa(SqlMunicipios(), edtMunicipioCarregamento);
}

void TF_MDFeDetalheDocNfe::edtMunicipioCarregamentoExit()
{
    if (TDataSet *dados = emEdicao())
        MunicipioExit(*dados, Carregamento(), false);
}

void TF_MDFeDetalheDocNfe::edtMunicipioCarregamentoKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnMunicipioCarregamento);
}

void TF_MDFeDetalheDocNfe::btnDestinatarioClick()
{
    if (Aberto(edtDestinatario))
        Pesquisa(SqlDestinatarios(), edtDestinatario);
}

// Turns the typed entity code into the id and name of the consignee. For instance, if code 120
// belongs to the entity with id 57, CODIGO_ENTIDADE holds 120 and DESTINATARIO_ID_ENTIDADE gets
// 57.
void TF_MDFeDetalheDocNfe::edtDestinatarioExit()
{
    TDataSet *dados = emEdicao();
    if (!dados)
        return;
    TField &id = dados->FieldByName(QStringLiteral("DESTINATARIO_ID_ENTIDADE"));
    Editar(*dados);
    // Id and name are cleared before anything is looked up. A blank code thus leaves the row
    // without consignee, and a wrong code cannot keep the id of the previous one.
    id.Clear();
    dados->FieldByName(QStringLiteral("RAZAO_SOCIAL")).Clear();
    if (edtDestinatario->text().trimmed().isEmpty())
        return;
    const QVariant codigo = dados->FieldByName(QStringLiteral("CODIGO_ENTIDADE")).Value();
    // The name goes through the main MDF-e form and is skipped when that form does not exist; the
    // id below is found either way.
    if (F_MDFe)
        F_MDFe->DBEditOnExit(QStringLiteral("KALDO_VEN.ENTIDADE"), QStringLiteral("NOME"),
                             QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo,
                             &dados->FieldByName(QStringLiteral("RAZAO_SOCIAL")), QString());
    id.SetValue(BuscaCampo(QStringLiteral("KALDO_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                           QStringLiteral("CODIGO_ENTIDADE"), QString(), codigo));
    // Null and 0 both count as not found. An entity that exists but is not active takes the path
    // of DestinatarioInativo and never gets the message for an unknown code.
    if (!id.IsNull() && id.AsFloat() != 0) {
        if (EntidadeAtiva(id.AsFloat()) != 1)
            DestinatarioInativo(edtDestinatario);
        return;
    }
    MessageDlg(tr("Destinatário inválido ou não cadastrado."), TMsgDlgType::mtWarning, mbOK);
    // Turns an id of 0 into null before the focus returns to the edit. Abort comes last because it
    // leaves the method by an exception.
    id.Clear();
    Foca(edtDestinatario);
    Abort();
}

void TF_MDFeDetalheDocNfe::edtDestinatarioKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnDestinatario);
}

void TF_MDFeDetalheDocNfe::retranslate()
{
    SetCaption(tr("Detalhes NFe Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    chkInformarNFe->setText(tr("Informar Nota Fiscal"));
    // The group box carries its own title, so the label beside it stays blank.
    m_rotuloTipo->setText(QString());
    rdgTipoNF->setTitle(tr("Tipo Doc."));
    rdgTipoNFSaida->setText(tr("NFe Saída"));
    rdgTipoNFEntrada->setText(tr("NFe Entrada"));
    const QStringList textos{tr("NFe"), tr("Série"), tr("Data Emissão"), tr("Nome Destinatário"), tr("Chave Acesso"),
                             tr("Município Descarregamento"), tr("Município Carregamento"),
                             tr("Valor Total Mercadoria"), tr("Peso Bruto"), tr("Destinatário")};
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
