/*
 * Sets up a fixed-size window with a toolbar strip and a placeholder caption.
 */
#include "framework/C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetCaption(tr("<Inserir um Título>"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
}
