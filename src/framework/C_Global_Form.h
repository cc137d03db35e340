#pragma once
// The older plain base: the toolbar strip and a closing handler.
#include "platform/Forms.h"

class TF_Global_Form : public TForm
{
    Q_OBJECT

public:
    explicit TF_Global_Form(QWidget *owner = nullptr);
    TToolBarStrip ToolBar;
    virtual void B_SairClick();
};
