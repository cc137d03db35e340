#pragma once
// The base of the module's report windows: "Visualiza" and "Imprime" run the
// descendant's handlers through a wrapper that ignores a second click while
// the first still runs; exports of a query to a spreadsheet and of a report
// to PDF.
#include "platform/Forms.h"

#include <functional>

class QToolButton;
class TDataSet;
class TReport;

// The guard both print bases put around their two buttons.
class TBotaoGuardado
{
public:
    // Takes the focus off the window's control (its exit handler runs), then
    // runs the handler unless another guarded click is still running.
    void Executa(TForm &form, const std::function<void()> &handler);
    // The bases' FormCreate: lets the window paint, gives each child event the
    // base's own handler when the descendant set none, and wires both buttons
    // through the guard. The events are read at click time, so a descendant
    // may still replace them later.
    void Liga(TForm &form, QToolButton *visualiza, QToolButton *imprime,
              std::function<void()> &eventoVisualiza, std::function<void()> &eventoImprime,
              std::function<void()> visualizaPadrao, std::function<void()> imprimePadrao);
    bool BotaoClicado = false;
};

class TF_Print_Form5 : public TForm
{
    Q_OBJECT

public:
    explicit TF_Print_Form5(QWidget *owner = nullptr);

    TToolBarStrip ToolBar;
    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Exportar;
    QToolButton *B_Envia;
    QToolButton *B_Sair;
    // The handlers the descendant bound; FormCreate takes the virtual
    // B_VisualizaClick / B_ImprimeClick when none was set.
    std::function<void()> EventoVisualizaFilho;
    std::function<void()> EventoImprimeFilho;
    bool &BotaoClicado = m_guarda.BotaoClicado;

    void FormCreate() override;
    void FormShow() override {}
    void FormKeyPress(QChar &key) override;
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_ConfiguraClick();
    virtual void B_SairClick();
    virtual void ToolButton6Click();

    // Shows the report in a new preview window.
    void Preview(QObject *sender, TReport &report);
    // The "Exportar" dialog for this data and report.
    void exportar_relatorio(TDataSet &Q_Registro, TReport &ppRelatorio, int NumeroTotalColunas);
    void exportar_excel2(TDataSet &Q_Registro, const QString &caminho);
    void exportar_pdf(TReport &ppRelatorio, const QString &caminho);
    void exportar_excel(TDataSet &Q_Registro, const QString &caminho, int NumeroTotalColunas);

private:
    TBotaoGuardado m_guarda;
};

// Opens a spreadsheet file in the desktop's program; tells the user when
// none could take it.
void AbrePlanilha(const QString &arquivo);

extern TF_Print_Form5 *F_Print_Form5;
