/*
 * Reopens report queries, looks up parts of a layout, fills its logo and sends it to the screen or
 * the printer. Callers prepare the layout in place first, since the two output functions only set
 * its device type and pass it on, holding a toolbar guard until they return.
 */
#include "edoc/RelatoriosConsole.h"

#include "edoc/U_eDoc.h"
#include "framework/U_Preview.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrinterService.h"

#include <QBuffer>

void ReabreConsulta(TQuery &q, const QString &parametro, const QVariant &valor)
{
    q.Close();
    q.ParamByName(parametro).SetValue(valor);
    q.Open();
}

bool TemLinhas(TQuery &q)
{
    // Closing first makes the query run again with the parameters it already holds; it stays open
    // for the caller to read.
    q.Close();
    q.Open();
    return !q.IsEmpty();
}

TReportBand &BandaLayout(TReport &layout, const QString &nome)
{
    TReportBand *b = layout.FindBandByName(nome);
    if (!b)
        throw Exception(QStringLiteral("Layout %1 sem a banda %2").arg(layout.Name, nome));
    return *b;
}

TReportElement &ElementoLayout(TReport &layout, const QString &nome)
{
    TReportElement *e = layout.FindElement(nome);
    if (!e)
        throw Exception(QStringLiteral("Layout %1 sem o elemento %2").arg(layout.Name, nome));
    return *e;
}

bool PreencheLogotipo(TF_eDoc &console, TReport &layout, const QString &imagem)
{
    TReportElement *e = layout.FindElement(imagem);
    if (!e || !e->Visible || e->Tag != 0)
        return false;
    // Marked before loading, so an absent or failed logo is not tried again on this layout; those
    // cases return true as well.
    e->Tag = 1;
    try {
        const QImage logo = console.logotipoEmpresa ? console.logotipoEmpresa() : QImage();
        if (logo.isNull())
            return true;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (logo.save(&buffer, "PNG"))
            e->Picture = png;
    } catch (const Exception &) {
        // The logo stays empty.
    }
    return true;
}

void MostraRelatorioConsole(TF_eDoc &console, TReport &layout)
{
    ToolbarDesabilitada toolbar(console);
    layout.DeviceType = QStringLiteral("Screen");
    // The window is destroyed at the end of this statement, before the toolbar guard declared
    // above it.
    TJanelaTemporaria<TF_Preview>(nullptr, &console)->Execute(layout);
}

void ImprimeRelatorioConsole(TF_eDoc &console, TReport &layout)
{
    ToolbarDesabilitada toolbar(console);
    layout.DeviceType = QStringLiteral("Printer");
    PrinterService::Instance().PrintReport(layout, QString());
}
