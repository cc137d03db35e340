#include "mdfe/U_MDFeDetalheDocCt.h"

#include "mdfe/U_MDFeDetalheDocComum.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace DocDialogo;

TF_MDFeDetalheDocCt *F_MDFeDetalheDocCt = nullptr;

TF_MDFeDetalheDocCt::TF_MDFeDetalheDocCt(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheDocCt"));
    QWidget *c = Client();
    auto *grade = new QGridLayout(c);
    edtMunicipio = NovoEdit(c, "edtMunicipio", "MUNICIPIO_DESCARREGAMENTO_ID");
    btnMunicipio = NovoBotao(c, "btnMunicipio");
    txtMunicipio = NovoTexto(c, "txtMunicipio", "MUNICIPIO_DESCARREGAMENTO_NOM");
    edtNumero = NovoEdit(c, "edtNumero", "NUMERO_DOCUMENTO", 20);
    edtSerie = NovoEdit(c, "edtSerie", "SERIE", 3);
    edtDataEmissao = new TDBDateEdit(c);
    edtDataEmissao->setObjectName(QStringLiteral("edtDataEmissao"));
    edtDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    edtValorTotal = NovoEdit(c, "edtValorTotal", "VALOR_TOTAL_CARGA");
    edtPesoBruto = NovoEdit(c, "edtPesoBruto", "PESO_TOTAL_CARGA");
    edtDestinatario = NovoEdit(c, "edtDestinatario", "DESTINATARIO_ID_ENTIDADE");
    btnDestinatario = NovoBotao(c, "btnDestinatario");
    txtDestinatario = NovoTexto(c, "txtDestinatario", "RAZAO_SOCIAL");

    for (int i = 0; i < 7; ++i)
        m_rotulos << new QLabel(c);
    Linha(*grade, 0, m_rotulos[0], edtMunicipio, btnMunicipio, txtMunicipio);
    Linha(*grade, 1, m_rotulos[1], edtNumero);
    Linha(*grade, 2, m_rotulos[2], edtSerie);
    Linha(*grade, 3, m_rotulos[3], edtDataEmissao);
    Linha(*grade, 4, m_rotulos[4], edtValorTotal);
    Linha(*grade, 5, m_rotulos[5], edtPesoBruto);
    Linha(*grade, 6, m_rotulos[6], edtDestinatario, btnDestinatario, txtDestinatario);

    connect(btnMunicipio, &QToolButton::clicked, this, Guard([this] { btnMunicipioClick(); }));
    connect(btnDestinatario, &QToolButton::clicked, this, Guard([this] { btnDestinatarioClick(); }));
    edtMunicipio->OnExit = [this](QWidget &) { edtMunicipioExit(); };
    edtDestinatario->OnExit = [this](QWidget &) { edtDestinatarioExit(); };
    edtMunicipio->installEventFilter(this);
    edtDestinatario->installEventFilter(this);
    retranslate();
}

void TF_MDFeDetalheDocCt::SetDataSource(TDataSource *source)
{
    for (TDBEdit *e : {edtMunicipio, txtMunicipio, edtNumero, edtSerie, edtValorTotal, edtPesoBruto, edtDestinatario,
                       txtDestinatario})
        e->SetDataSource(source);
    edtDataEmissao->SetDataSource(source);
}

TDataSet *TF_MDFeDetalheDocCt::dataSet() const
{
    return DataSetDe(edtMunicipio);
}

void TF_MDFeDetalheDocCt::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = edtMunicipio;
}

void TF_MDFeDetalheDocCt::FormShow()
{
    TF_DetailGrid5::FormShow();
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
    if (TDataSet *dados = dataSet(); dados && dados->Editing())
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
    if (TDataSet *dados = dataSet(); dados && dados->Editing())
        DestinatarioPorIdExit(*dados, edtDestinatario);
}

void TF_MDFeDetalheDocCt::edtDestinatarioKeyDown(int key)
{
    DocDialogo::ApertaF3(key, btnDestinatario);
}

bool TF_MDFeDetalheDocCt::eventFilter(QObject *watched, QEvent *event)
{
    if (const int key = CodigoTecla(event)) {
        std::function<void()> handler;
        if (watched == edtMunicipio)
            handler = [this, key] { edtMunicipioKeyDown(key); };
        else if (watched == edtDestinatario)
            handler = [this, key] { edtDestinatarioKeyDown(key); };
        if (handler) {
            Guarded(handler);
            if (EhF3(key))
                return true;
        }
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_MDFeDetalheDocCt::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_MDFeDetalheDocCt::retranslate()
{
    SetCaption(tr("Detalhes CT Papel Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    const QStringList textos{tr("Município"), tr("Número"), tr("Série"), tr("Data Emissão"),
                             tr("Valor Total Mercadoria"), tr("Peso Bruto"), tr("Destinatário")};
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
