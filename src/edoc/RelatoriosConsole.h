#pragma once
// What the console's own report layouts share: bands and elements found by
// name, the company logo filled once, and the two ways a layout leaves the
// console (a preview window owned by it, the default printer without a
// dialog), both with the toolbar off while they run.
#include <QString>
#include <QVariant>

class TF_eDoc;
class TQuery;
class TReport;
class TReportBand;
class TReportElement;

// The query closed, its parameter set and opened again.
void ReabreConsulta(TQuery &q, const QString &parametro, const QVariant &valor);
// Reopened; true when it has rows.
bool TemLinhas(TQuery &q);

// Raise when the layout lacks the band or element.
TReportBand &BandaLayout(TReport &layout, const QString &nome);
TReportElement &ElementoLayout(TReport &layout, const QString &nome);

// Fills a layout's logo once: only a visible image whose tag is still 0; a
// logo that does not load leaves the image empty and the report goes on.
// Returns true when the image was filled now.
bool PreencheLogotipo(TF_eDoc &console, TReport &layout, const QString &imagem);

// The layout on the screen in a TF_Preview owned by the console; the window
// is released and the toolbar enabled again however the preview ends.
void MostraRelatorioConsole(TF_eDoc &console, TReport &layout);
// The layout on the default printer (PrinterService), no print dialog.
void ImprimeRelatorioConsole(TF_eDoc &console, TReport &layout);
