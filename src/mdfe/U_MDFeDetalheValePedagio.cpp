/*
 * Builds the form for one toll-voucher row: the constructor creates the data-bound controls and
 * their labels, SetDataSource then connects them to the editor's dataset, and FormShow reruns the
 * two code-list queries each time the dialog appears. Labels live in m_rotulos in the order of the
 * controls, and retranslate fills them by position.
 */
#include "mdfe/U_MDFeDetalheValePedagio.h"

#include "framework/U_CaixaAlta.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>

TF_MDFeDetalheValePedagio *F_MDFeDetalheValePedagio = nullptr;

TF_MDFeDetalheValePedagio::TF_MDFeDetalheValePedagio(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheValePedagio"));
    auto *form = new QFormLayout(Client());
    // Only the field name is bound here. The dataset arrives later through SetDataSource, so the
    // controls have no row to show before that call.
    auto edit = [this](const char *nome, const char *campo) {
        auto *e = new TDBEdit(Client());
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataField(QString::fromLatin1(campo));
        CaixaAlta(e);
        return e;
    };
    edtCnpjFornecedor = edit("edtCnpjFornecedor", "VALE_PEDAGIO_FORNECEDOR_CNPJ");
    edtNumeroComprovante = edit("edtNumeroComprovante", "VALE_PEDAGIO_NUM_COMPROVANTE");
    edtCnpjResponsavelPagamento = edit("edtCnpjResponsavelPagamento", "VALE_PEDAGIO_RESPONSAVEL_CNPJ");
    DBEditValor = edit("DBEditValor", "VALOR");

    // The list shows code and description joined, so code 1 with description X reads "1 - X",
    // while the row stores only CODIGO.
    Q_ViewTipo.SQL.SetText(QStringLiteral(
        "select codigo, codigo || ' - ' || descricao descricao from kaldo_fis.v_tipo_vale_pedagio order by codigo"));
    Q_ViewCombinacaoVeicular.SQL.SetText(QStringLiteral(
        "select codigo, codigo || ' - ' || descricao descricao from kaldo_fis.v_combinacao_veicular order by codigo"));
    DS_ViewTipo.SetDataSet(&Q_ViewTipo);
    DS_ViewCombinacaoVeicular.SetDataSet(&Q_ViewCombinacaoVeicular);
    lcbTipo = new TDBLookupComboBox(Client());
    lcbTipo->setObjectName(QStringLiteral("lcbTipo"));
    lcbTipo->SetDataField(QStringLiteral("TIPO"));
    lcbTipo->SetListSource(&DS_ViewTipo, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    lcbCombinacaoVeicular = new TDBLookupComboBox(Client());
    lcbCombinacaoVeicular->setObjectName(QStringLiteral("lcbCombinacaoVeicular"));
    lcbCombinacaoVeicular->SetDataField(QStringLiteral("COMBINACAO_VEICULAR"));
    lcbCombinacaoVeicular->SetListSource(&DS_ViewCombinacaoVeicular, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));

    // This order must match the texts in retranslate, which are assigned by index.
    for (QWidget *w : std::initializer_list<QWidget *>{edtCnpjFornecedor, edtNumeroComprovante, edtCnpjResponsavelPagamento,
                                                       DBEditValor, lcbTipo, lcbCombinacaoVeicular}) {
        auto *rotulo = new QLabel(Client());
        m_rotulos << rotulo;
        form->addRow(rotulo, w);
    }
    retranslate();
}

void TF_MDFeDetalheValePedagio::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = edtCnpjFornecedor;
}

void TF_MDFeDetalheValePedagio::FormShow()
{
    TF_DetailGrid5::FormShow();
    // A disabled control cannot take the focus in Qt, hence the test.
    if (edtCnpjFornecedor->isEnabled())
        edtCnpjFornecedor->setFocus();
    // Close followed by Open runs each query again, so codes changed since the last showing
    // appear. The combo boxes are reloaded only once both queries are open.
    for (TQuery *q : {&Q_ViewTipo, &Q_ViewCombinacaoVeicular}) {
        q->Close();
        q->Open();
    }
    lcbTipo->ReloadList();
    lcbCombinacaoVeicular->ReloadList();
}

void TF_MDFeDetalheValePedagio::SetDataSource(TDataSource *source)
{
    for (TDBEdit *e : {edtCnpjFornecedor, edtNumeroComprovante, edtCnpjResponsavelPagamento, DBEditValor})
        e->SetDataSource(source);
    lcbTipo->SetDataSource(source);
    lcbCombinacaoVeicular->SetDataSource(source);
}

void TF_MDFeDetalheValePedagio::changeEvent(QEvent *event)
{
    // A language change at run time refreshes the captions, and the base class still receives the
    // event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_MDFeDetalheValePedagio::retranslate()
{
    SetCaption(tr("Detalhe MDFe Vale Pedágio"));
    const QStringList textos{tr("CNPJ Fornecedor"), tr("Número Comprovante"), tr("CNPJ Responsável Pagamento"),
                             tr("Valor"), tr("Tipo"), tr("Combinação Veicular")};
    // A label added in the constructor needs a text at the same position here, otherwise the index
    // runs past the end of the list.
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
