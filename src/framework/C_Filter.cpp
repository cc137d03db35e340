/*
 * Builds a fixed-size dialog with two toolbar buttons whose clicks pass through Guard to virtual
 * handlers. Neither handler sets a modal result, so a descendant that must tell OK from Cancel
 * overrides one of them.
 */
#include "framework/C_Filter.h"

#include <QToolButton>

TFilter::TFilter(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    // Without KeyPreview the focused control takes Enter and FormKeyPress does not see it.
    KeyPreview = true;
    B_OK = ToolBar.AddButton(QStringLiteral("B_OK"), tr("&OK"), QString());
    B_Cancela = ToolBar.AddButton(QStringLiteral("B_Cancela"), tr("&Cancela"), QString());
    connect(B_OK, &QToolButton::clicked, this, Guard([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guard([this] { B_CancelaClick(); }));
}

void TFilter::FormKeyPress(QChar &key)
{
    MoveOnEnter(key, true);
}

void TFilter::B_OKClick()
{
    Close();
}

void TFilter::B_CancelaClick()
{
    Close();
}
