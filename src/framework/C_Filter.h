#pragma once
// The OK/Cancel dialog base: both buttons just close, the caller reads the
// dialog's fields afterwards.
#include "platform/Forms.h"

class QToolButton;

class TFilter : public TForm
{
    Q_OBJECT

public:
    explicit TFilter(QWidget *owner = nullptr);
    TToolBarStrip ToolBar;
    QToolButton *B_OK;
    QToolButton *B_Cancela;

    void FormKeyPress(QChar &key) override;
    virtual void B_OKClick();
    virtual void B_CancelaClick();
};
