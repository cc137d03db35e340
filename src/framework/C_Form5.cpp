/*
 * Builds a single window that closes through one path: Escape or the menu triggers Sair1,
 * Sair1Click clicks B_Sair, and its signal calls the virtual B_SairClick under Guard.
 */
#include "framework/C_Form5.h"
#include "framework/C_Menus.h"

#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget *owner) : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // setWindowFlags replaces the whole set, including the base's fixed-size hint; maximize is not
    // among the flags listed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    KeyPreview = true;
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));
    PopupMenu3 = AttachContextMenu(*this, QStringLiteral("PopupMenu3"));
    Sair1 = AddMenuItem(*this, *PopupMenu3, QStringLiteral("Sair1"), tr("&Sair"), Qt::Key_Escape,
                        [this] { Sair1Click(); });
}

void TF_Single_Form5::FormCreate()
{
    TApplication::ProcessMessages();
}

void TF_Single_Form5::FormKeyPress(QChar &key)
{
    MoveOnEnter(key, true);
}

void TF_Single_Form5::B_SairClick()
{
    Close();
}

void TF_Single_Form5::Sair1Click()
{
    // Going through the button means a disabled B_Sair also stops Escape.
    B_Sair->click();
}
