/*
 * Supplies a toolbar strip, a placeholder caption and a virtual handler that closes the window.
 */
#include "framework/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("F_Global_Form"));
    SetCaption(tr("<Inserir um Título>"));
}

void TF_Global_Form::B_SairClick()
{
    Close();
}
