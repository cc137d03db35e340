// Whole-process driver of the print of stored slips: the slips an earlier
// run stored, each its own PDF with its own fonts and logos, merged into one
// file the way the slip run prints them (UnePDFs' merge), so that a run can
// be timed from outside against cobranca_bench_pdf, which draws the same
// slips into one document:
//
//   cobranca_bench_armazenados N STORED OUT   merges STORED/Tit1.pdf .. Tit<N>.pdf
//                                             (written by cobranca_bench_pdf N OUT STORED)
//                                             into OUT
//
// The merged file is read back: a page count other than the slips' ends it
// with status 1.
#include "platform/core/Exceptions.h"
#include "platform/core/PdfMerge.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <qpdf/QPDF.hh>

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "cobranca_bench_armazenados: %s\n", qPrintable(message));
    std::exit(1);
}

// The page count of the file's page tree (its pages are not read, so the
// check adds nothing to the merge's peak).
int paginas(const QString &arquivo)
{
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(arquivo).constData());
    return int(pdf.getRoot().getKey("/Pages").getKey("/Count").getIntValueAsInt());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc == 4 ? std::atoi(argv[1]) : 0;
    if (n <= 0)
        die(QStringLiteral("usage: N STORED OUT"));
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    const QString saida = QString::fromLocal8Bit(argv[3]);
    QStringList armazenados;
    for (int i = 1; i <= n; ++i)
        armazenados << pasta + QStringLiteral("/Tit%1.pdf").arg(i);
    try {
        const int porBoleto = paginas(armazenados.first());
        MergePdfFiles(armazenados, saida);
        if (paginas(saida) != porBoleto * n)
            die(QStringLiteral("%1 holds %2 pages, expected %3").arg(saida).arg(paginas(saida)).arg(porBoleto * n));
    } catch (const Exception &e) {
        die(e.Message());
    } catch (const std::exception &e) {
        die(QString::fromUtf8(e.what()));
    }
    return QFileInfo(saida).size() > 0 ? 0 : 1;
}
