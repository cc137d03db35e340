/*
 * Builds a small report window whose view and print buttons run through the guard m_guarda. The
 * constructor only creates the controls; FormCreate connects those two buttons, so an override has
 * to call it or their clicks do nothing. FormShow then enables them by the user's right.
 */
#include "framework/C_Print_Form.h"

#include "framework/C_Menus.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/ReportPrint.h"

#include <QMenu>
#include <QToolButton>

TF_Print_Form::TF_Print_Form(QWidget *owner) : TForm(owner), ToolBar(*this)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    SetCaption(tr("Relatorio"));
    KeyPreview = true;
    B_Visualiza = ToolBar.AddButton(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibe o relatório no vídeo"));
    B_Imprime = ToolBar.AddButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprime o relatório"));
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fecha a tela"));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { B_SairClick(); }));
    // The menu's items have no handlers of their own in this base.
    PopupMenu1 = AttachContextMenu(*this, QStringLiteral("PopupMenu1"));
    Visualiza1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Visualiza1"), tr("&Visualiza"), {}, [] {});
    Imprime1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Imprime1"), tr("&Imprime"), {}, [] {});
    Sair1 = AddMenuItem(*this, *PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"), {}, [] {});
}

void TF_Print_Form::FormCreate()
{
    // A handler already stored in EventoVisualizaFilho or EventoImprimeFilho is kept; otherwise
    // the click goes to the virtual method, which is empty here and meant for overriding.
    m_guarda.Liga(*this, B_Visualiza, B_Imprime, EventoVisualizaFilho, EventoImprimeFilho,
                  [this] { B_VisualizaClick(); }, [this] { B_ImprimeClick(); });
}

void TF_Print_Form::FormShow()
{
    // The right is looked up under the object name, so a descendant that renames itself is checked
    // under its own name.
    B_Visualiza->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
    B_Imprime->setEnabled(TemPermissao(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::FormKeyPress(QChar &key) { MoveOnEnter(key, false); }

void TF_Print_Form::B_ConfiguraClick() { DialogService::Instance().PrinterSetup(ReportPrinter()); }

void TF_Print_Form::B_SairClick() { Close(); }
