/*
 * Binds a single edit to LACRE and leaves showing, saving and closing to the base grid dialog. The
 * edit has no row to show until SetDataSource is called.
 */
#include "mdfe/U_MDFeDetalheLacre.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>

TF_MDFeDetalheLacre *F_MDFeDetalheLacre = nullptr;

TF_MDFeDetalheLacre::TF_MDFeDetalheLacre(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_MDFeDetalheLacre"));
    auto *form = new QFormLayout(Client());
    DBEdit1 = new TDBEdit(Client());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataField(QStringLiteral("LACRE"));
    m_rotulo = new QLabel(Client());
    form->addRow(m_rotulo, DBEdit1);
    // The label is created without text, so this first call supplies it; changeEvent runs it again
    // when the language changes.
    retranslate();
}

void TF_MDFeDetalheLacre::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = DBEdit1;
}

void TF_MDFeDetalheLacre::SetDataSource(TDataSource *source)
{
    DBEdit1->SetDataSource(source);
}

void TF_MDFeDetalheLacre::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_DetailGrid5::changeEvent(event);
}

void TF_MDFeDetalheLacre::retranslate()
{
    SetCaption(tr("Detalhe MDFe Lacre"));
    m_rotulo->setText(tr("Lacre"));
}
