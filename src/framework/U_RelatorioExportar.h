#pragma once
// The "Exportar" dialog: saves a report's data as a spreadsheet or the
// report itself as PDF.
#include "framework/C_Consult_Form5.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSet;
class TReport;

class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT

public:
    explicit TF_RelatorioExportar(QWidget *owner = nullptr);

    QLabel *Label1;  // "Caminho"
    QLineEdit *caminho;
    QPushButton *b_arquivo;
    QLabel *Label2;  // "Formato"
    QComboBox *cxComboFormaExportar;

    TDataSet *Q_Registro = nullptr;
    TReport *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void b_arquivoClick();
    void B_LocalizaClick() override;
};

extern TF_RelatorioExportar *F_RelatorioExportar;
