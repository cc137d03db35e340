#pragma once
// The printed report base of the lists: A4 portrait in 1/96 inch, a title
// band with the title label, the company logo and a line, and a page footer
// with the system's name, the print date and time and the page number.
#include "platform/core/ReportModel.h"

#include <QCoreApplication>

class TF_Relatorio_Default5
{
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Default5)

public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5 &) = delete;
    TF_Relatorio_Default5 &operator=(const TF_Relatorio_Default5 &) = delete;

    TReport Report;
    TReportBand *TitleBand1;
    TReportElement *QRLabel1;  // the title
    TReportElement *QRImage1;  // the company logo
    TReportElement *QRShape1;
    TReportBand *PageFooterBand1;
    TReportElement *QRLabel2;  // " KALDO - Sistemas Corporativos"
    TReportElement *QRLabel3;  // "Emissão:"
    TReportElement *QRSysData1;
    TReportElement *QRLabel4;  // "Página:"
    TReportElement *QRSysData2;

    // Before the report and before the title band: the logo, loaded once.
    void CarregaLogotipo();
    bool LogotipoCarregado = false;
};
