// Return reading and remittance writing at volume. Prints lines/s of the
// returns of bank 104 (CNAB 240 and 400) and bank 341 (CNAB 400) at 10 000
// and 100 000 lines with the ratio of time per line, which is to stay within
// 1.1 (a line costs the same however many came before it: exit status 1
// otherwise), and the time of 1 000-, 10 000- and 30 000-title remittances
// and of their reports.
//
// Inputs are generated: beneficiary 12345678000190 at agency 1234, account
// 12345-6 of bank 104 (CNAB 240 and 400) or 341 (CNAB 400); one title per
// T+U pair or per detail, nosso número = its index, value 100,00.
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobCobranca.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

QString fill(QString line, int size) { return line.leftJustified(size, u' '); }

QString at(QString line, int position, const QString &text)
{
    line.replace(position - 1, text.size(), text);
    return line;
}

QStringList return240(int lines)
{
    QString header = fill({}, 240);
    header = at(at(at(at(header, 1, "10400000"), 143, "2"), 73, "TRANSPORTES KALDO LTDA"), 53, "012345000000012345");
    QString batch = at(at(at(fill({}, 240), 1, "10400011"), 9, "T01"), 184, "0000004205032026");
    QStringList out{header, batch};
    const QString zeros15(15, u'0');
    for (int i = 0; out.size() < lines - 2; ++i) {
        QString t = at(at(at(fill({}, 240), 1, "10400013"), 14, "T 06"), 47, QString::number(i).rightJustified(10, u'0'));
        t = at(at(at(at(t, 74, "10042026"), 82, "000000000010000"), 133, "1"), 199, zeros15);
        QString u = at(at(fill({}, 240), 1, "10400013"), 14, "U 06");
        for (int p : {18, 33, 48, 63, 108, 123})
            u = at(u, p, zeros15);
        u = at(u, 146, "11042026");
        out << t << u;
    }
    out << at(fill({}, 240), 1, "10400015") << at(fill({}, 240), 1, "10499999");
    return out;
}

QStringList return400(int lines, const QString &bank)
{
    QString header = at(at(at(fill({}, 400), 1, "02RETORNO01COBRANCA"), 77, bank), 95, "050326");
    header = at(at(header, 109, "00042"), 390, "00042");
    QStringList out{header};
    const QString zeros13(13, u'0');
    for (int i = 0; out.size() < lines - 1; ++i) {
        QString d = at(at(fill({}, 400), 1, "102"), 63, QString::number(i).rightJustified(10, u'0'));
        d = at(at(d, 80, "021"), 109, "06");
        for (int p : {153, 176, 215, 228, 241, 267, 280})
            d = at(d, p, zeros13);
        d = at(at(d, 294, "000000"), 296, "000000");
        out << d;
    }
    out << at(fill({}, 400), 1, "9");
    return out;
}

template <class F>
double medianSeconds(F &&work, int runs = 7)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double readSeconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    TCobranca batch;
    batch.NomeArquivo = path;
    batch.LerRetorno();
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The two sizes read in turn, a pair per round after a warm-up pair, so a
// drift of the machine's speed touches both alike; the ratio is the median
// of the rounds' ratios.
bool reportReturn(const char *label, const QTemporaryDir &dir, const QStringList &small, const QStringList &large)
{
    const QString smallPath = dir.filePath("small.ret"), largePath = dir.filePath("large.ret");
    CobGravarLinhas(smallPath, small);
    CobGravarLinhas(largePath, large);
    const double nSmall = double(small.size()), nLarge = double(large.size());
    readSeconds(smallPath);
    readSeconds(largePath);
    std::vector<double> perSmall, perLarge, ratios;
    for (int round = 0; round < 11; ++round) {
        perSmall.push_back(readSeconds(smallPath) / nSmall);
        perLarge.push_back(readSeconds(largePath) / nLarge);
        ratios.push_back(perLarge.back() / perSmall.back());
    }
    const double ratio = median(ratios);
    std::printf("%s: %.0f lines %.0f lines/s, %.0f lines %.0f lines/s, time per line x%.2f (limit 1.1)\n", label, nSmall,
                1 / median(perSmall), nLarge, 1 / median(perLarge), ratio);
    return ratio <= 1.1;
}

void fillBatch(TCobranca &batch, int titles)
{
    TCobTitulo t;
    t.Cedente.Nome = "Transportes Kaldo Ltda";
    t.Cedente.NumeroCPFCGC = "12345678000190";
    t.Cedente.ContaBancaria.Banco.SetCodigo("104");
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.ContaBancaria.DigitoConta = "6";
    t.DataVencimento = QDateTime(QDate(2026, 4, 10), QTime(0, 0));
    t.ValorDocumento = Currency::FromCents(10000);
    t.Sacado.Nome = "Pagador";
    for (int i = 0; i < titles; ++i) {
        t.NossoNumero = QString::number(i + 1);
        batch.Titulos.Add(t);
    }
}

void reportRemittance(const QTemporaryDir &dir, int titles)
{
    TCobranca batch;
    batch.LayoutArquivo = laCNAB240;
    batch.NomeArquivo = dir.filePath("remessa.rem");
    fillBatch(batch, titles);
    const double write = medianSeconds([&] { batch.GerarRemessa(); });
    const double report = medianSeconds([&] { batch.Relatorio(); });
    std::printf("remittance of %d titles: %.1f ms (%.2f us/title); report %.1f ms (%.2f us/title)\n", titles, write * 1e3,
                write * 1e6 / titles, report * 1e3, report * 1e6 / titles);
}

} // namespace

int main()
{
    // Each size is read several times in this one process: the pages a
    // read's titles took stay with the process for the next read, as they
    // stay with a program that reads one file, instead of going back to the
    // system at each release and being taken again (which costs the larger
    // file more than its share and would be measured as the reader's).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QTemporaryDir dir;
    bool flat = reportReturn("CNAB 240 return (104)", dir, return240(10000), return240(100000));
    flat = reportReturn("CNAB 400 return (341)", dir, return400(10000, "341"), return400(100000, "341")) && flat;
    flat = reportReturn("CNAB 400 return (104)", dir, return400(10000, "104"), return400(100000, "104")) && flat;
    reportRemittance(dir, 1000);
    reportRemittance(dir, 10000);
    reportRemittance(dir, 30000);
    return flat ? 0 : 1;
}
