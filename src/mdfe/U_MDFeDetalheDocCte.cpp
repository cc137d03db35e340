/*
 * Links a document row to a CT-e in one of two ways, chosen by a check box: by its id when the box
 * is checked, by its access key when it is not. Both exits end in buscaInformacoesCTe, which has
 * DocumentosMDFe search for the CT-e and writes what it finds into the current row.
 * chkInformarCTeClick opens the edits of one way and locks those of the other, and FormShow runs
 * it again for the row on display. The editor also calls buscaInformacoesCTe from its own check
 * before a post, so that method cannot count on the dialog being visible.
 */
#include "mdfe/U_MDFeDetalheDocCte.h"

#include "framework/core/U_RotinasBD.h"
#include "mdfe/U_MDFeDetalheDocComum.h"
#include "mdfe/core/DocumentosMDFe.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace DocDialogo;

// Q_DocumentosBeforePost of the editor reaches buscaInformacoesCTe through this pointer and tests
// it for null first.
TF_MDFeDetalheDocCte *F_MDFeDetalheDocCte = nullptr;

TF_MDFeDetalheDocCte::TF_MDFeDetalheDocCte(QWidget *owner) : TF_MDFeDetalheDocBase(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheDocCte"));
    QWidget *c = Client();
    auto *grade = new QGridLayout(c);
    chkInformarCTe = NovaCaixaInformar(c, "chkInformarCTe");
    edtCTe = NovoEdit(c, "edtCTe", "ID_CTE");
    btnCTe = NovoBotao(c, "btnCTe");
    txtSerie = NovoTexto(c, "txtSerie", "SERIE");
    txtDataEmissao = NovoTexto(c, "txtDataEmissao", "DATA_EMISSAO");
    txtRazaoTomador = NovoTexto(c, "txtRazaoTomador", "TOMADOR_RAZAO_SOCIAL");
    edtChaveAcesso = NovoEdit(c, "edtChaveAcesso", "CHAVE_ACESSO", 44);
    NovaPesquisa(c, "Municipio", "MUNICIPIO_DESCARREGAMENTO_ID", "MUNICIPIO_DESCARREGAMENTO_NOM", edtMunicipio,
                 btnMunicipio, txtMunicipio);
    NovaPesquisa(c, "Destinatario", "DESTINATARIO_ID_ENTIDADE", "RAZAO_SOCIAL", edtDestinatario, btnDestinatario,
                 txtDestinatario);
    SetEditDados(edtCTe);

    // Grid row 0 belongs to the check box, so each label sits one row below its index:
    // m_rotulos[0] in row 1, m_rotulos[6] in row 7.
    for (int i = 0; i < 7; ++i)
        m_rotulos << new QLabel(c);
    grade->addWidget(chkInformarCTe, 0, 1, 1, 3);
    Linha(*grade, 1, m_rotulos[0], edtCTe, btnCTe);
    Linha(*grade, 2, m_rotulos[1], txtSerie);
    Linha(*grade, 3, m_rotulos[2], txtDataEmissao);
    Linha(*grade, 4, m_rotulos[3], txtRazaoTomador);
    Linha(*grade, 5, m_rotulos[4], edtChaveAcesso);
    Linha(*grade, 6, m_rotulos[5], edtMunicipio, btnMunicipio, txtMunicipio);
    Linha(*grade, 7, m_rotulos[6], edtDestinatario, btnDestinatario, txtDestinatario);

    // The box's own click handler wrote the field before this one runs.
    connect(chkInformarCTe, &QCheckBox::clicked, this, Guard([this] { chkInformarCTeClick(); }));
    // Leaving the box applies the locks again; the method only derives them from the box, so a
    // repeated run changes nothing.
    chkInformarCTe->OnExit = [this](QWidget &) { chkInformarCTeClick(); };
    LigaPesquisa(edtCTe, btnCTe, [this] { btnCTeClick(); }, [this] { edtCTeExit(); },
                 [this](int key) { edtCTeKeyDown(key); });
    edtChaveAcesso->OnExit = [this](QWidget &) { edtChaveAcessoExit(); };
    LigaPesquisa(edtMunicipio, btnMunicipio, [this] { btnMunicipioClick(); }, [this] { edtMunicipioExit(); },
                 [this](int key) { edtMunicipioKeyDown(key); });
    LigaPesquisa(edtDestinatario, btnDestinatario, [this] { btnDestinatarioClick(); }, [this] { edtDestinatarioExit(); },
                 [this](int key) { edtDestinatarioKeyDown(key); });
    retranslate();
}

void TF_MDFeDetalheDocCte::SetDataSource(TDataSource *source)
{
    chkInformarCTe->SetDataSource(source);
    for (TDBEdit *e : {edtCTe, txtSerie, txtDataEmissao, txtRazaoTomador, edtChaveAcesso, edtMunicipio, txtMunicipio,
                       edtDestinatario, txtDestinatario})
        e->SetDataSource(source);
}

void TF_MDFeDetalheDocCte::FormCreate()
{
    TF_MDFeDetalheDocBase::FormCreate();
    FirstTabField = chkInformarCTe;
}

void TF_MDFeDetalheDocCte::FormShow()
{
    TF_MDFeDetalheDocBase::FormShow();
    // The dialog is created once; the locks follow the row shown now.
    chkInformarCTeClick();
    edtMunicipioExit();
    if (chkInformarCTe->isEnabled())
        chkInformarCTe->setFocus();
}

// Checked: the id edit and its button open, while key and municipality lock. Unchecked: the
// reverse. The key has no search button, hence the nullptr. The consignee is not touched in either
// case.
void TF_MDFeDetalheDocCte::chkInformarCTeClick()
{
    const bool informar = chkInformarCTe->isChecked();
    Abre(edtCTe, btnCTe, informar);
    Abre(edtChaveAcesso, nullptr, !informar);
    Abre(edtMunicipio, btnMunicipio, !informar);
}

void TF_MDFeDetalheDocCte::btnCTeClick()
{
    if (!Aberto(edtCTe))
        return;
    // Lists only CT-es with situacao 'A', the condition edtCTeExit looks up with. Change both
    // together, or a picked CT-e could fail the look-up.
    Pesquisa(QStringLiteral("select c.id_cte \"Código\", c.numero_documento \"Número\",\n"
                            "       c.emitente_razao_social \"Emintente\"\n"
                            "  from kaldo_fis.cte c\n"
                            " where c.situacao = 'A'\n"
                            " order by c.id_cte"),
             edtCTe);
}

// The text of the edit only tells whether something was typed; the id itself is read from the
// ID_CTE field, so the typed value must have reached the field by then.
void TF_MDFeDetalheDocCte::edtCTeExit()
{
    TDataSet *dados = emEdicao();
    if (!dados || edtCTe->text().trimmed().isEmpty())
        return;
    const QVariant id = dados->FieldByName(QStringLiteral("ID_CTE")).Value();
    const QVariant serie = BuscaCampo(QStringLiteral("KALDO_FIS.CTE C"), QStringLiteral("C.SERIE"),
                                      QStringLiteral("C.ID_CTE"), QStringLiteral("C.SITUACAO = 'A'"), id);
    DefineSerie(*dados, edtCTe, serie, tr("CTe inválido ou não cadastrado."));
    // An empty key makes this a search by id alone; edtChaveAcessoExit does the opposite with id 0
    // and the key.
    buscaInformacoesCTe(VariantText::AsFloat(id), QString());
}

void TF_MDFeDetalheDocCte::edtCTeKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnCTe);
}

void TF_MDFeDetalheDocCte::edtChaveAcessoExit()
{
    if (const QString chave = chaveDigitada(); !chave.isEmpty())
        buscaInformacoesCTe(0, chave);
}

void TF_MDFeDetalheDocCte::buscaInformacoesCTe(double cte, const QString &chave)
{
    // Asks for an active dataset only, not for emEdicao() as the exit handlers do, because the
    // editor calls this too.
    TDataSet *dados = dataSet();
    if (!dados || !dados->Active())
        return;
    // The id and key now in the row go along so that the search can tell a CT-e the row already
    // holds from a new one.
    const std::optional<DocumentosMDFe::TInformacoes> i = DocumentosMDFe::BuscaInformacoesCTe(
        cte, chave, dados->FieldByName(QStringLiteral("ID_CTE")).Value(),
        dados->FieldByName(QStringLiteral("CHAVE_ACESSO")).Value());
    if (!i)
        return;
    // The id comes from the CT-e found, not from the argument: after a search by key the argument
    // is 0, and the row still gets its link.
    Preenche(*dados, {{"ID_CTE", i->idCte}});
    PreencheInformacoes(*dados, *i);
}

void TF_MDFeDetalheDocCte::btnMunicipioClick()
{
    if (Aberto(edtMunicipio))
        Pesquisa(SqlMunicipios(), edtMunicipio);
}

void TF_MDFeDetalheDocCte::edtMunicipioExit()
{
    if (TDataSet *dados = emEdicao())
        MunicipioExit(*dados, Descarregamento(), true);
}

void TF_MDFeDetalheDocCte::edtMunicipioKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnMunicipio);
}

void TF_MDFeDetalheDocCte::btnDestinatarioClick()
{
    if (Aberto(edtDestinatario))
        PesquisaDestinatarioPorId(edtDestinatario);
}

void TF_MDFeDetalheDocCte::edtDestinatarioExit()
{
    if (TDataSet *dados = emEdicao())
        DestinatarioPorIdExit(*dados, edtDestinatario);
}

void TF_MDFeDetalheDocCte::edtDestinatarioKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnDestinatario);
}

void TF_MDFeDetalheDocCte::retranslate()
{
    SetCaption(tr("Detalhes CTe Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    chkInformarCTe->setText(tr("Informar Conhecimento de Transporte"));
    const QStringList textos{tr("CTe"), tr("Série"), tr("Data Emissão"), tr("Tomador"),
                             tr("Chave Acesso"), tr("Município"), tr("Destinatário")};
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
