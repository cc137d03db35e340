#pragma once
// The printer service of tests: a printer list of the test's choosing whose
// printers write each print job to a PDF file the test reads back.
// Installed for its lifetime.
#include "platform/core/PrinterService.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

class FakePrinters final : public PrinterService
{
public:
    struct Job
    {
        QString printer;  // the printer it went to (the default's name for an empty one)
        QString document; // the report's name, the print job's title
        QString file;     // the PDF the printer wrote
    };

    // The first printer is the default unless another is named.
    explicit FakePrinters(QStringList printers = {QStringLiteral("Fila Padrão")}, QString defaultPrinter = {});
    ~FakePrinters() override;

    QStringList PrinterNames() override;
    QString DefaultPrinter() override { return m_default; }
    void PrintReport(TReport &report, const QString &printerName) override;

    const QList<Job> &jobs() const { return m_jobs; }
    // How often the printer list was asked for.
    int listQueries() const { return m_listQueries; }

private:
    QStringList m_printers;
    QString m_default;
    QList<Job> m_jobs;
    int m_listQueries = 0;
    QTemporaryDir m_folder;
    PrinterService *m_previous = nullptr;
};
