#pragma once
// The OK/Cancel dialog with modal results: both buttons first take the
// focus off the active control, so a pending edit writes its field.
#include "platform/Forms.h"

class QToolButton;

class TFilter5 : public TForm
{
    Q_OBJECT

public:
    explicit TFilter5(QWidget *owner = nullptr);
    TToolBarStrip ToolBar;
    QToolButton *SpeedButton2;  // OK
    QToolButton *SpeedButton1;  // Cancel

    void FormKeyPress(QChar &key) override;
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
};
