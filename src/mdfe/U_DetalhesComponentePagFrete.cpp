/*
 * Edits a freight component through three controls bound to one data source: type, value and
 * description. The constructor builds the controls and labels, SetDataSource binds them to the
 * record, and FormShow loads the list of types. Choosing a type then decides whether the
 * description can be typed or is cleared.
 */
#include "mdfe/U_DetalhesComponentePagFrete.h"

#include "platform/EventGuard.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>

TF_DetalhesComponentePagFrete *F_DetalhesComponentePagFrete = nullptr;

TF_DetalhesComponentePagFrete::TF_DetalhesComponentePagFrete(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_DetalhesComponentePagFrete"));
    auto *form = new QFormLayout(Client());
    // Only the text is set here; FormShow opens the query. The list's "descricao" is code and name
    // joined, as in "99 - name", and is not the record's own DESCRICAO field.
    Q_TipoComponente.SQL.SetText(QStringLiteral(
        "select codigo, codigo || ' - ' || descricao descricao from kaldo_fis.v_tipo_componente_frete order by codigo"));
    DS_TipoComponente.SetDataSet(&Q_TipoComponente);
    DBLK_Tipo = new TDBLookupComboBox(Client());
    DBLK_Tipo->setObjectName(QStringLiteral("DBLK_Tipo"));
    DBLK_Tipo->SetDataField(QStringLiteral("TIPO_COMPONENTE"));
    DBLK_Tipo->SetListSource(&DS_TipoComponente, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    DBEValorComponente = new TDBEdit(Client());
    DBEValorComponente->setObjectName(QStringLiteral("DBEValorComponente"));
    DBEValorComponente->SetDataField(QStringLiteral("VALOR_COMPONENTE"));
    DBEDescricao = new TDBEdit(Client());
    DBEDescricao->setObjectName(QStringLiteral("DBEDescricao"));
    DBEDescricao->SetDataField(QStringLiteral("DESCRICAO"));
    DBEDescricao->setMaxLength(60);
    DBEDescricao->setEnabled(false);
    // The order here fixes the order of m_rotulos, which retranslate matches with its texts by
    // position.
    for (QWidget *w : std::initializer_list<QWidget *>{DBLK_Tipo, DBEValorComponente, DBEDescricao}) {
        auto *rotulo = new QLabel(Client());
        m_rotulos << rotulo;
        form->addRow(rotulo, w);
    }
    // Qt sends "activated" when the user picks an entry, so setting the index from code does not
    // trigger the clearing of the description.
    connect(DBLK_Tipo, qOverload<int>(&QComboBox::activated), this, Guard([this] { DBLK_TipoCloseUp(); }));
    retranslate();
}

// The source is also kept in m_source, since DBLK_TipoCloseUp needs its dataset to clear the
// description.
void TF_DetalhesComponentePagFrete::SetDataSource(TDataSource *source)
{
    m_source = source;
    DBLK_Tipo->SetDataSource(source);
    DBEValorComponente->SetDataSource(source);
    DBEDescricao->SetDataSource(source);
}

void TF_DetalhesComponentePagFrete::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Closing first forces the statement to run again, so each showing picks up changed types.
    // ReloadList comes last because it needs the open result.
    Q_TipoComponente.Close();
    Q_TipoComponente.Open();
    DBLK_Tipo->ReloadList();
}

// An empty or non-numeric key converts to 0 and is treated like any type other than 99. The stored
// description is cleared only while the dataset is being edited, so a missing source or a record
// in browse state is left alone.
void TF_DetalhesComponentePagFrete::DBLK_TipoCloseUp()
{
    const bool descricao = DBLK_Tipo->KeyValue().toInt() == 99;
    DBEDescricao->setEnabled(descricao);
    TDataSet *ds = m_source ? m_source->DataSet() : nullptr;
    if (!descricao && ds && ds->Editing())
        ds->FieldByName(QStringLiteral("DESCRICAO")).Clear();
}

void TF_DetalhesComponentePagFrete::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_DetalhesComponentePagFrete::retranslate()
{
    SetCaption(tr("Detalhes Componentes do Pagamento do Frete"));
    // One text per label, in row order: a fourth row without a fourth text here would index past
    // the end of the list.
    const QStringList textos{tr("Tipo"), tr("Valor Componente"), tr("Descrição")};
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
