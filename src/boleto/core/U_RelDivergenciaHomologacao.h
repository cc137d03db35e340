#pragma once
// The divergence report of the homologation check: the differences this
// database session's latest check recorded, ordered by field name, with
// the company, bank, agency, account and species in the page header, the
// field, old and new value per line, and the user, print time and page
// count in the footer. Letter paper, 6.35 mm margins.
#include "platform/core/ReportModel.h"
#include "platform/core/TQuery.h"

class TRelatorioDivergenciaHomologacao
{
public:
    TRelatorioDivergenciaHomologacao();
    TRelatorioDivergenciaHomologacao(const TRelatorioDivergenciaHomologacao &) = delete;
    TRelatorioDivergenciaHomologacao &operator=(const TRelatorioDivergenciaHomologacao &) = delete;

    TQuery Q_Divergencia;
    TReport ppRelatorio;
    TReportElement *ppImagemLogotipo;
    TReportElement *ppLabelTitulo;
    TReportElement *ppLabelUsuario;  // the footer's user

    // Opens the query and sets the title, the footer's user and the screen
    // as output: the report is then ready for the preview or a file.
    void Prepara();
    // The company logo, loaded once per report when the image is visible;
    // a logo that cannot be read leaves the image empty.
    void CarregaLogotipo();

private:
    bool m_logotipoCarregado = false;
};
