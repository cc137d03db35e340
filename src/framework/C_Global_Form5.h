#pragma once
// The plain base of the single windows: the toolbar strip and the caption
// each descendant replaces; fixed border, centred on the screen.
#include "platform/Forms.h"

class TF_Global_Form5 : public TForm
{
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget *owner = nullptr);
    TToolBarStrip ToolBar;
};
