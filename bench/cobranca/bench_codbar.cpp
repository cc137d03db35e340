// Bar code plus typed line for a fixed set of titles, one per supported
// bank, with a fixed clock; prints the median rate of repeated runs.
//
// Inputs: agency 1234-5, post 07, account 7654321-8, beneficiary 123456-7,
// agreement 1234567, company code 87654321, portfolio 17, nosso número
// 1..N, value 1 234,56, due 2026-03-15, clock 2026-06-01 10:00.
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobData.h"
#include "cobranca/core/cobTitulo.h"
#include "cobTituloPadrao.h"

#include <QElapsedTimer>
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

} // namespace

int main()
{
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
    return 0;
}
