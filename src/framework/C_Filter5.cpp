/*
 * Builds an OK/Cancel dialog that reports the choice through its modal result. Each click passes
 * through Guard to a virtual handler, which clears the active control before it sets mrOk or
 * mrCancel.
 */
#include "framework/C_Filter5.h"

#include <QToolButton>

TFilter5::TFilter5(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("Filter5"));
    KeyPreview = true;
    SpeedButton2 = ToolBar.AddButton(QStringLiteral("SpeedButton2"), tr("&OK"), QString());
    SpeedButton1 = ToolBar.AddButton(QStringLiteral("SpeedButton1"), tr("&Cancela"), QString());
    connect(SpeedButton2, &QToolButton::clicked, this, Guard([this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guard([this] { SpeedButton1Click(); }));
}

void TFilter5::FormKeyPress(QChar &key)
{
    // A focus that cannot move is left where it is.
    try {
        MoveOnEnter(key, false, true);
    } catch (const std::exception &) {
    }
}

void TFilter5::SpeedButton2Click()
{
    SetActiveControl(nullptr);
    SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click()
{
    // Cancel also writes a pending edit, so the caller must go by mrCancel and not by unchanged
    // fields.
    SetActiveControl(nullptr);
    SetModalResult(mrCancel);
}
