/*
 * Routes text output either to a queue as raw ESC/P bytes or to the printer service as a drawn
 * report. ImpressoraTexto makes that choice for documents; ImprimeRelatorioTexto does not ask it,
 * so its caller must already have chosen a text queue.
 */
#include "platform/ImpressoraTexto.h"

#include "platform/core/PrinterService.h"
#include "platform/core/Settings.h"
#include "platform/core/SpoolerCups.h"
#include "platform/core/TextoImpressao.h"

bool ImpressoraTexto(const QString &fila)
{
    if (fila.trimmed().isEmpty())
        return false;
    const std::optional<QString> lista = Settings::Value(QStringLiteral("IMPRESSORAS_TEXTO"));
    if (!lista)
        return false;
    // Spaces around the names and letter case are ignored: "LX; Matricial" matches the queue
    // "matricial". The senders trim the queue name for the same reason.
    for (const QString &nome : lista->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (nome.trimmed().compare(fila.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ImprimeRelatorioTexto(TReport &relatorio, const QString &fila)
{
    const TDocumentoTexto texto = TextoDoRelatorio(relatorio, FormatoTextoDaPagina(relatorio));
    EnviaTrabalhoBruto(fila.trimmed(), EscPDocumento(texto));
}

void ImprimeDocumentoTexto(const TDocumentoTexto &documento, const QString &impressora)
{
    // The default printer is resolved first, so that it too can be recognised as a text printer.
    const QString fila = impressora.isEmpty() ? PrinterService::Instance().DefaultPrinter() : impressora;
    if (ImpressoraTexto(fila)) {
        EnviaTrabalhoBruto(fila.trimmed(), EscPDocumento(documento));
        return;
    }
    TReport relatorio;
    relatorio.Name = QStringLiteral("Texto");
    MontaRelatorioTexto(documento, relatorio);
    PrinterService::Instance().PrintReport(relatorio, impressora);
}
