#pragma once
// The single window of the suite: a closing button B_Sair, the context menu
// PopupMenu3 with Sair1 on Esc, and the Enter key moving between controls
// (a grid moves to its next column, a memo keeps the key).
#include "framework/C_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget *owner = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    void FormCreate() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_SairClick();
    virtual void Sair1Click();
};
