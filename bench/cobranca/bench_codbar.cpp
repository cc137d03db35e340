// Bar code plus typed line for a fixed set of titles, one per supported
// bank, with a fixed clock; prints the median rate of repeated runs. Then
// the printed slip: 1000 slips of the same inputs, each to its own PDF file
// (GerarPDF), the median slips/s of repeated runs and the resident memory
// before and after them (forms are freed per slip, fonts and logos are made
// once, so it stays flat).
//
// Inputs: agency 1234-5, post 07, account 7654321-8, beneficiary 123456-7,
// agreement 1234567, company code 87654321, portfolio 17, nosso número
// 1..N, value 1 234,56, due 2026-03-15, clock 2026-06-01 10:00.
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobTitulo.h"
#include "cobTituloPadrao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QDateTime fixedClock() { return QDateTime(QDate(2026, 6, 1), QTime(10, 0)); }

std::vector<std::unique_ptr<TCobTitulo>> titles()
{
    std::vector<std::unique_ptr<TCobTitulo>> list;
    for (const QString &className : CobClassesRegistradas()) {
        auto t = std::make_unique<TCobTitulo>();
        preencherTituloPadrao(*t, className.mid(9));
        t->NossoNumero = QString::number(list.size() + 1);
        t->ValorDocumento = Currency::FromCents(123456);
        list.push_back(std::move(t));
    }
    return list;
}

// Resident memory in KiB.
long residentKib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * 4;
}

// One run of `count` slips over the titles in turn, each to its own file;
// the files are removed after the run.
double slipRun(const std::vector<std::unique_ptr<TCobTitulo>> &set, int count, qint64 &bytes)
{
    QStringList files;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        TCobTitulo &t = *set[size_t(i) % set.size()];
        // Its own nosso número per slip, so every file has its own name.
        t.NossoNumero = QString::number(i + 1);
        QStringList instructions;
        files << t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), instructions);
    }
    const double rate = count / (timer.nsecsElapsed() / 1e9);
    for (const QString &f : files) {
        bytes += QFileInfo(f).size();
        QFile::remove(f);
    }
    return rate;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CobDefinirRelogio(fixedClock);
    const auto set = titles();
    constexpr int rounds = 2000;
    constexpr int runs = 7;
    std::vector<double> rates;
    qsizetype checksum = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int r = 0; r < rounds; ++r)
            for (const auto &t : set)
                checksum += t->CodigoBarra().LinhaDigitavel().size();
        rates.push_back(double(rounds * set.size()) / (timer.nsecsElapsed() / 1e9));
    }
    std::sort(rates.begin(), rates.end());
    std::printf("bar code + typed line: %.0f codes/s (median of %d runs, %zu banks, checksum %lld)\n",
                rates[runs / 2], runs, set.size(), static_cast<long long>(checksum));

    constexpr int slips = 1000;
    constexpr int slipRuns = 5;
    qint64 bytes = 0;
    slipRun(set, 50, bytes); // fonts and logos made before the timing
    const long before = residentKib();
    std::vector<double> slipRates;
    std::vector<long> resident;
    for (int run = 0; run < slipRuns; ++run) {
        bytes = 0;
        slipRates.push_back(slipRun(set, slips, bytes));
        resident.push_back(residentKib());
    }
    std::sort(slipRates.begin(), slipRates.end());
    std::printf("slips to PDF: %.1f slips/s (median of %d runs of %d slips, %lld bytes per slip)\n",
                slipRates[slipRuns / 2], slipRuns, slips, static_cast<long long>(bytes / slips));
    std::printf("resident memory: %ld KiB before, after each run:", before);
    for (long r : resident)
        std::printf(" %ld", r);
    std::printf(" KiB\n");
    return 0;
}
