/*
 * Reads a layout from the embedded resources as UTF-8 XML and loads it into a report; an unknown
 * name raises before the report is touched.
 */
#include "printing/core/LayoutsImpressao.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ReportModel.h"

#include <QCoreApplication>
#include <QFile>

void CarregaLayoutImpressao(TReport &report, const QString &nome)
{
    QFile arquivo(QStringLiteral(":/printing/%1.xml").arg(nome));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(
            QCoreApplication::translate("LayoutsImpressao", "Layout de impressão %1 não encontrado").arg(nome));
    report.LoadFromXml(QString::fromUtf8(arquivo.readAll()));
}
