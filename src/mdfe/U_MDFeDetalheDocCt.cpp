/*
 * Ties a set of edits to the fields of one document row and lets the user search for the
 * municipality and the consignee. The constructor makes the edits with their field names, places
 * them in a grid and routes button, exit and key events to the virtual handlers. SetDataSource
 * then connects the edits to a dataset, which has to happen before the dialog is shown on a row.
 * The exit handlers do nothing unless emEdicao() yields a dataset, and the search buttons do
 * nothing unless Aberto() accepts the edit.
 */
#include "mdfe/U_MDFeDetalheDocCt.h"

#include "mdfe/U_MDFeDetalheDocComum.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace DocDialogo;

// Set by montaDocumentos of the editor and put back to null by liberaDialogosDocumentos.
TF_MDFeDetalheDocCt *F_MDFeDetalheDocCt = nullptr;

TF_MDFeDetalheDocCt::TF_MDFeDetalheDocCt(QWidget *owner) : TF_MDFeDetalheDocBase(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheDocCt"));
    QWidget *c = Client();
    auto *grade = new QGridLayout(c);
    NovaPesquisa(c, "Municipio", "MUNICIPIO_DESCARREGAMENTO_ID", "MUNICIPIO_DESCARREGAMENTO_NOM", edtMunicipio,
                 btnMunicipio, txtMunicipio);
    edtNumero = NovoEdit(c, "edtNumero", "NUMERO_DOCUMENTO", 20);
    edtSerie = NovoEdit(c, "edtSerie", "SERIE", 3);
    // A series is digits only (the layout's serie is a number).
    edtSerie->SetSomenteDigitos(true);
    edtDataEmissao = new TDBDateEdit(c);
    edtDataEmissao->setObjectName(QStringLiteral("edtDataEmissao"));
    edtDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    edtValorTotal = NovoEdit(c, "edtValorTotal", "VALOR_TOTAL_CARGA");
    edtPesoBruto = NovoEdit(c, "edtPesoBruto", "PESO_TOTAL_CARGA");
    NovaPesquisa(c, "Destinatario", "DESTINATARIO_ID_ENTIDADE", "RAZAO_SOCIAL", edtDestinatario, btnDestinatario,
                 txtDestinatario);
    SetEditDados(edtMunicipio);

    // Here the index of a label is also its grid row and its place in the texts of retranslate, so
    // a new row changes all three.
    for (int i = 0; i < 7; ++i)
        m_rotulos << new QLabel(c);
    Linha(*grade, 0, m_rotulos[0], edtMunicipio, btnMunicipio, txtMunicipio);
    Linha(*grade, 1, m_rotulos[1], edtNumero);
    Linha(*grade, 2, m_rotulos[2], edtSerie);
    Linha(*grade, 3, m_rotulos[3], edtDataEmissao);
    Linha(*grade, 4, m_rotulos[4], edtValorTotal);
    Linha(*grade, 5, m_rotulos[5], edtPesoBruto);
    Linha(*grade, 6, m_rotulos[6], edtDestinatario, btnDestinatario, txtDestinatario);

    LigaPesquisa(edtMunicipio, btnMunicipio, [this] { btnMunicipioClick(); }, [this] { edtMunicipioExit(); },
                 [this](int key) { edtMunicipioKeyDown(key); });
    LigaPesquisa(edtDestinatario, btnDestinatario, [this] { btnDestinatarioClick(); }, [this] { edtDestinatarioExit(); },
                 [this](int key) { edtDestinatarioKeyDown(key); });
    retranslate();
}

// The date edit is a TDBDateEdit, not a TDBEdit, so it cannot join the list and is connected on
// its own.
void TF_MDFeDetalheDocCt::SetDataSource(TDataSource *source)
{
    for (TDBEdit *e : {edtMunicipio, txtMunicipio, edtNumero, edtSerie, edtValorTotal, edtPesoBruto, edtDestinatario,
                       txtDestinatario})
        e->SetDataSource(source);
    edtDataEmissao->SetDataSource(source);
}

void TF_MDFeDetalheDocCt::FormCreate()
{
    TF_MDFeDetalheDocBase::FormCreate();
    FirstTabField = edtMunicipio;
}

void TF_MDFeDetalheDocCt::FormShow()
{
    TF_MDFeDetalheDocBase::FormShow();
    // A new row may arrive with only a municipality id, preset by Q_DocumentosAfterInsert; running
    // the exit handler treats it like a typed one.
    edtMunicipioExit();
    if (edtMunicipio->isEnabled())
        edtMunicipio->setFocus();
}

void TF_MDFeDetalheDocCt::btnMunicipioClick()
{
    if (Aberto(edtMunicipio))
        Pesquisa(SqlMunicipios(), edtMunicipio);
}

void TF_MDFeDetalheDocCt::edtMunicipioExit()
{
    if (TDataSet *dados = emEdicao())
        MunicipioExit(*dados, Descarregamento(), true);
}

void TF_MDFeDetalheDocCt::edtMunicipioKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnMunicipio);
}

void TF_MDFeDetalheDocCt::btnDestinatarioClick()
{
    if (Aberto(edtDestinatario))
        PesquisaDestinatarioPorId(edtDestinatario);
}

void TF_MDFeDetalheDocCt::edtDestinatarioExit()
{
    if (TDataSet *dados = emEdicao())
        DestinatarioPorIdExit(*dados, edtDestinatario);
}

void TF_MDFeDetalheDocCt::edtDestinatarioKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnDestinatario);
}

void TF_MDFeDetalheDocCt::retranslate()
{
    SetCaption(tr("Detalhes CT Papel Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    const QStringList textos{tr("Município"), tr("Número"), tr("Série"), tr("Data Emissão"),
                             tr("Valor Total Mercadoria"), tr("Peso Bruto"), tr("Destinatário")};
    // The loop counts labels, not texts: a label without a text at the same position would read
    // past the end of the list.
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
