#pragma once
// "Layout Nota Fiscal": the print layouts of invoices on pre-printed forms
// (kaldo_fis.layout_nota_fiscal), each a report template drawn in the report
// designer over the fields the console prints from, and the two printer-form
// routines the console's printing uses. The list owns its editor.
#include "framework/C_DetailGrid5.h"
#include "framework/C_EntryGrid5.h"
#include "platform/core/ReportModel.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"

#include <memory>

class QGroupBox;
class QLabel;
class QToolButton;
class TDBEdit;
class TDataSource;
class TReportDesigner;

class TF_LayoutNotaFiscal : public TF_EntryGrid5
{
    Q_OBJECT

public:
    explicit TF_LayoutNotaFiscal(QWidget *owner = nullptr);

    TcxGridDBTableView *cxGrid1DBTableView1;
    TcxGridDBColumn *cxGrid1DBTableView1Codigo, *cxGrid1DBTableView1Descricao;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    virtual void MainTableAfterInsert();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

    // Registers a form of ax by ay centimetres and makes it the application
    // printer's paper; nothing on a machine without printers.
    void SetCustomForm(const QString &FormName, int ax, int ay);
    // Makes the form the application printer's stored form.
    void SetFormToPrinter(const QString &FormName);
};

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_LayoutNotaFiscalDetalhe(TF_LayoutNotaFiscal *owner);
    ~TF_LayoutNotaFiscalDetalhe() override;

    QLabel *DBText1;  // the code
    TDBEdit *DBEditDescricao;
    QGroupBox *GroupBox1;  // "Layout"
    QToolButton *B_AbrirArquivo;

    TQuery Q_NotaFiscal, Q_ItemNota, Q_Imprime_Comprovante_Retencao;
    TDataSource *DS_NotaFiscal, *DS_ItemNota, *DS_Imprime_Comprovante_Retencao;
    // The layout row by description (NOME); its post writes LAYOUT and commits.
    TQuery ppQ_Reports;
    TUpdateSQL UPD_ppQ_Reports;
    // The designer while it is open, and the report it designs.
    TReportDesigner *RB_Designer = nullptr;
    std::unique_ptr<TReport> CurrentReport;

    void FormShow() override;
    void FormClose(TCloseAction &action) override;
    void AtualizaQuerysReport();
    void DestroiFonteDados();
    void NewReport();
    void LoadReport();
    void DesignReport();
    // Whether the designer may close.
    bool DesignerClose();
    virtual void ppQ_ReportsAfterPost();
    virtual void B_AbrirArquivoClick();

private:
    TF_LayoutNotaFiscal *m_lista;
};

extern TF_LayoutNotaFiscalDetalhe *F_LayoutNotaFiscalDetalhe;
