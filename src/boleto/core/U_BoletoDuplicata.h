#pragma once
// The trade bills (duplicatas) of the output notes under key 8 of
// KALDO.CLAUSULA_IN: the query Q_Duplicata ("/*PRG# 9070*/") with one row
// per receivable title of the notes, either related to the note itself
// (the title's value) or to the note's order (the note's total), of the
// companies the user may work in, ordered by payer, invoice and due date;
// and the report ppRpDuplicata, one A4 page per row with the bill twice
// ("1ª Via" above, "2ª Via" 140.2 mm lower).
#include "platform/core/ReportModel.h"
#include "platform/core/TQuery.h"

#include <QString>

// The text of Q_Duplicata.
QString SqlDuplicata();

class TDuplicata
{
public:
    TDuplicata();
    TDuplicata(const TDuplicata &) = delete;
    TDuplicata &operator=(const TDuplicata &) = delete;

    // Opened by the caller, without parameters.
    TQuery Q_Duplicata;
    // Over Q_Duplicata through the pipeline "ppBDEPpDuplicata"; device
    // "Screen" unless the caller sets another.
    TReport ppRpDuplicata;

    // The band's height and the second copy's distance below the first, mm.
    static constexpr double AlturaBanda = 278.871;
    static constexpr double DistanciaSegundaVia = 140.2;

private:
    void montaVia(TReportBand &banda, int via);
};
