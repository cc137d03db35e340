#pragma once
// The older single window, with Spanish texts: B_Sair, PopupMenu3 with
// Sair1 on Esc; Enter moves on from every control but a grid.
#include "framework/C_Global_Form.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form : public TF_Global_Form
{
    Q_OBJECT

public:
    explicit TF_Single_Form(QWidget *owner = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    void FormCreate() override;
    void FormKeyPress(QChar &key) override;
    void B_SairClick() override;
    virtual void Sair1Click();
};
