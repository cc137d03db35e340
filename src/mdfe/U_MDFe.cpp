#include "mdfe/U_MDFe.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

TF_MDFe *F_MDFe = nullptr;

TF_MDFe::TF_MDFe(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_MDFe"));
    // Shown by itself, the window is freed when the user closes it; a modal
    // run is freed by its caller, which watches it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    layout->addWidget(B_Sair);
    layout->addStretch();
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
    retranslate();
}

TF_MDFe::~TF_MDFe()
{
    if (F_MDFe == this)
        F_MDFe = nullptr;
}

void TF_MDFe::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TF_MDFe::retranslate()
{
    setWindowTitle(tr("Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    B_Sair->setText(tr("&Sair"));
}
