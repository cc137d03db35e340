#pragma once
// The older print base: "Visualiza" and "Imprime" guarded as in
// TF_Print_Form5, a context menu of the three buttons, and the two buttons
// enabled by the user's print right when the window shows.
#include "framework/C_Print_Form5.h"

class QMenu;
class QAction;

class TF_Print_Form : public TForm
{
    Q_OBJECT

public:
    explicit TF_Print_Form(QWidget *owner = nullptr);

    TToolBarStrip ToolBar;
    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Visualiza1;
    QAction *Imprime1;
    QAction *Sair1;
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool &BotaoClicado = m_guarda.BotaoClicado;

    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar &key) override;
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_ConfiguraClick();
    virtual void B_SairClick();

private:
    TBotaoGuardado m_guarda;
};
