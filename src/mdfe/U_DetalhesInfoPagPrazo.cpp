/*
 * Edits the due date and amount of an instalment through two controls bound to the same data
 * source. The constructor builds them, SetDataSource attaches them to the record, and the labels
 * are worded separately so that they follow a language change.
 */
#include "mdfe/U_DetalhesInfoPagPrazo.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>

TF_DetalhesInfoPagPrazo *F_DetalhesInfoPagPrazo = nullptr;

TF_DetalhesInfoPagPrazo::TF_DetalhesInfoPagPrazo(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_DetalhesInfoPagPrazo"));
    auto *form = new QFormLayout(Client());
    DBDE_Vencimento = new TcxDBDateEdit(Client());
    DBDE_Vencimento->setObjectName(QStringLiteral("DBDE_Vencimento"));
    DBDE_Vencimento->SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    DBEValorContrato = new TDBEdit(Client());
    DBEValorContrato->setObjectName(QStringLiteral("DBEValorContrato"));
    DBEValorContrato->SetDataField(QStringLiteral("VALOR_CONTRATO"));
    // Created without text; the retranslate call ending the constructor words them, so it must
    // come after both exist.
    m_vencimento = new QLabel(Client());
    m_valor = new QLabel(Client());
    form->addRow(m_vencimento, DBDE_Vencimento);
    form->addRow(m_valor, DBEValorContrato);
    retranslate();
}

void TF_DetalhesInfoPagPrazo::SetDataSource(TDataSource *source)
{
    DBDE_Vencimento->SetDataSource(source);
    DBEValorContrato->SetDataSource(source);
}

// Rewords the window on a language change, then hands each event on to the base, which still needs
// to see it.
void TF_DetalhesInfoPagPrazo::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_DetalhesInfoPagPrazo::retranslate()
{
    SetCaption(tr("Detalhes Informações do Pagamento a Prazo"));
    m_vencimento->setText(tr("Vencimento"));
    m_valor->setText(tr("Valor Parcela"));
}
