/*
 * Builds a single window whose B_Sair button and Sair1 menu item share one closing path. Escape
 * triggers Sair1, which clicks B_Sair, whose signal reaches the virtual B_SairClick under Guard.
 */
#include "framework/C_Form.h"
#include "framework/C_Menus.h"

#include <QMenu>
#include <QToolButton>

TF_Single_Form::TF_Single_Form(QWidget *owner) : TF_Global_Form(owner)
{
    setObjectName(QStringLiteral("F_Single_Form"));
    KeyPreview = true;
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Cerra la pantalla"));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));
    PopupMenu3 = AttachContextMenu(*this, QStringLiteral("PopupMenu3"));
    Sair1 = AddMenuItem(*this, *PopupMenu3, QStringLiteral("Sair1"), tr("&Salir"), Qt::Key_Escape,
                        [this] { Sair1Click(); });
}

void TF_Single_Form::FormCreate()
{
    // Pending events are handled here, so other handlers may run before FormCreate returns.
    TApplication::ProcessMessages();
}

void TF_Single_Form::FormKeyPress(QChar &key)
{
    MoveOnEnter(key, false);
}

void TF_Single_Form::B_SairClick()
{
    TF_Global_Form::B_SairClick();
}

void TF_Single_Form::Sair1Click()
{
    // click() does nothing on a disabled button, so disabling B_Sair blocks Escape too.
    B_Sair->click();
}
