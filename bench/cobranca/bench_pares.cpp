// Whole-process drivers of the slip engine, each doing a fixed amount of
// work and checking every result, so that a run can be timed from outside
// and set beside another program doing the same work:
//
//   cobranca_bench_pares typed N VECTORS   typed line from each bar code, N times in turn
//   cobranca_bench_pares slip N VECTORS    a title filled from each vector's fields, its
//                                          bar code and typed line, N times in turn
//   cobranca_bench_pares cnab FILE K       FILE (a bank 341 CNAB 400 return) read K times
//   cobranca_bench_pares rem N K           a bank 341 CNAB 400 remittance of N titles
//                                          (titles built, file written), K times
//
// VECTORS is a JSON file {"vectors": [{bank, due_date, value_cents,
// nosso_numero, agreement: {agencia, carteira, codigo_cedente},
// expected: {barcode, typed_line_formatted}}]} of banks 237 and 033.
// A wrong result, a lost record or a wrong line ends the run with status 1.
#include "cobranca/core/cobCobranca.h"
#include "cobranca/core/cobTitulo.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "cobranca_bench_pares: %s\n", qPrintable(message));
    std::exit(1);
}

struct Vector
{
    QString bank, agencia, carteira, cedente, nosso, barcode, typed;
    QDateTime due;
    qint64 cents = 0;
};

std::vector<Vector> readVectors(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read %1").arg(path));
    std::vector<Vector> out;
    for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value(u"vectors").toArray()) {
        const QJsonObject v = value.toObject();
        const QJsonObject agreement = v.value(u"agreement").toObject();
        const QJsonObject expected = v.value(u"expected").toObject();
        Vector x;
        x.bank = v.value(u"bank").toString();
        x.agencia = agreement.value(u"agencia").toString();
        x.carteira = agreement.value(u"carteira").toString();
        x.cedente = agreement.value(u"codigo_cedente").toString();
        x.nosso = v.value(u"nosso_numero").toString();
        x.barcode = expected.value(u"barcode").toString();
        x.typed = expected.value(u"typed_line_formatted").toString();
        x.due = QDateTime(QDate::fromString(v.value(u"due_date").toString(), Qt::ISODate), QTime(0, 0));
        x.cents = qint64(v.value(u"value_cents").toDouble());
        out.push_back(x);
    }
    if (out.empty())
        die(QStringLiteral("no vectors in %1").arg(path));
    return out;
}

// The slip fields as an account of bank 237 (agency, portfolio, account)
// or 033 (beneficiary code, portfolio) holds them.
void fillTitle(TCobTitulo &t, const Vector &v)
{
    TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(v.bank);
    t.Cedente.NumeroCPFCGC = QStringLiteral("18727053000174");
    t.Cedente.Nome = QStringLiteral("X");
    t.NumeroDocumento = QStringLiteral("1");
    t.NossoNumero = v.nosso;
    t.Carteira = v.carteira;
    t.DataDocumento = v.due;
    t.DataVencimento = v.due;
    t.ValorDocumento = Currency::FromCents(v.cents);
    if (v.bank == u"237") {
        conta.CodigoAgencia = v.agencia;
        conta.NumeroConta = v.cedente;
    } else {
        t.Cedente.CodigoCedente = v.cedente;
    }
}

void typed(int n, const QString &vectorsPath)
{
    const std::vector<Vector> vectors = readVectors(vectorsPath);
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        const Vector &v = vectors[size_t(i) % vectors.size()];
        if (TCobCodBar(v.barcode).LinhaDigitavel() != v.typed)
            ++bad;
    }
    if (bad)
        die(QStringLiteral("%1 wrong typed lines").arg(bad));
}

void slip(int n, const QString &vectorsPath)
{
    const std::vector<Vector> vectors = readVectors(vectorsPath);
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        const Vector &v = vectors[size_t(i) % vectors.size()];
        TCobTitulo t;
        fillTitle(t, v);
        const TCobCodBar code = t.CodigoBarra();
        if (code.Codigo != v.barcode || code.LinhaDigitavel() != v.typed)
            ++bad;
    }
    if (bad)
        die(QStringLiteral("%1 wrong slips").arg(bad));
}

void cnab(const QString &path, int k)
{
    const qint64 lines = QFile(path).size() / 402;
    if (lines < 3)
        die(QStringLiteral("%1 holds no return").arg(path));
    qint64 total = 0;
    for (int i = 0; i < k; ++i) {
        TCobranca batch;
        batch.NomeArquivo = path;
        if (!batch.LerRetorno())
            die(QStringLiteral("%1 not read").arg(path));
        total += batch.Titulos.Count();
    }
    if (total != k * (lines - 2))
        die(QStringLiteral("read %1 titles, expected %2").arg(total).arg(k * (lines - 2)));
}

// The titles of the remittance: beneficiary agency 3978, account 40415-4
// of bank 341, portfolio 109; title i has nosso número i, its document
// number, a due date from 2025-02-20 on a 28-day cycle and its own value.
// One title is filled per record and the batch keeps a copy of each, as a
// caller filling titles from its rows does.
void fillBatch(TCobranca &batch, int n)
{
    // The 28 due dates made once: a local date-time built or moved asks the
    // time zone each time (with TZ unset, the zone file).
    std::vector<QDateTime> dues;
    for (int d = 0; d < 28; ++d)
        dues.emplace_back(QDate(2025, 2, 20).addDays(d), QTime(0, 0));
    const QDateTime issued(QDate(2025, 2, 1), QTime(0, 0));
    batch.DataArquivo = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
    TCobTitulo t;
    t.Cedente.Nome = QStringLiteral("EMPRESA SINTETICA LTDA");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("18727053000174");
    TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(QStringLiteral("341"));
    conta.CodigoAgencia = QStringLiteral("3978");
    conta.NumeroConta = QStringLiteral("40415");
    conta.DigitoConta = QStringLiteral("4");
    t.Carteira = QStringLiteral("109");
    t.DataDocumento = issued;
    t.EspecieDocumento = edDuplicataMercantil;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco.Rua = QStringLiteral("RUA SINTETICA");
    t.Sacado.Endereco.Numero = QStringLiteral("1");
    t.Sacado.Endereco.CEP = QStringLiteral("20030030");
    for (int i = 1; i <= n; ++i) {
        t.NossoNumero = QString::number(i);
        t.SeuNumero = u"PED" + QString::number(i).rightJustified(10, u'0');
        t.NumeroDocumento = QString::number(i);
        t.DataVencimento = dues[size_t(i % 28)];
        t.ValorDocumento = Currency::FromCents(1000 + (qint64(i) * 7919) % 499001);
        t.Sacado.Nome = u"PAGADOR SINTETICO " + QString::number(i);
        batch.Titulos.Add(t);
    }
}

void checkRemittance(const QString &path, int n)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("remittance %1 not written").arg(path));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != qsizetype(n + 2) * 402)
        die(QStringLiteral("remittance of %1 bytes for %2 titles").arg(bytes.size()).arg(n));
    for (qsizetype at = 400; at < bytes.size(); at += 402)
        if (bytes[at] != '\r' || bytes[at + 1] != '\n')
            die(QStringLiteral("line %1 is not 400 columns").arg(at / 402 + 1));
}

void rem(int n, int k)
{
    QTemporaryDir dir;
    for (int i = 0; i < k; ++i) {
        TCobranca batch;
        batch.NomeArquivo = dir.filePath(QStringLiteral("remessa.rem"));
        fillBatch(batch, n);
        if (!batch.GerarRemessa())
            die(QStringLiteral("remittance refused"));
        checkRemittance(batch.NomeArquivo, n);
    }
}

int number(const char *text)
{
    const int value = std::atoi(text);
    if (value <= 0)
        die(QStringLiteral("'%1' is not a count").arg(text));
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    try {
        if (argc == 4 && mode == u"typed")
            typed(number(argv[2]), QString::fromLocal8Bit(argv[3]));
        else if (argc == 4 && mode == u"slip")
            slip(number(argv[2]), QString::fromLocal8Bit(argv[3]));
        else if (argc == 4 && mode == u"cnab")
            cnab(QString::fromLocal8Bit(argv[2]), number(argv[3]));
        else if (argc == 4 && mode == u"rem")
            rem(number(argv[2]), number(argv[3]));
        else
            die(QStringLiteral("usage: typed N VECTORS | slip N VECTORS | cnab FILE K | rem N K"));
    } catch (const Exception &e) {
        die(e.Message());
    }
    return 0;
}
