// Whole-process driver of the printed slips, the work of the peers'
// peer-pdf.js, checked, so that a run can be timed from outside:
//
//   cobranca_bench_pdf N OUT [STORED]
//                              N printed slips of bank 237 the way the slip run makes
//                              them: each title's own PDF (its bytes read back, as the
//                              storage reads them) drawn into the run's document,
//                              which becomes OUT; with STORED, each title's own PDF
//                              (the bytes the run stores) is kept in that folder as
//                              Tit<i>.pdf, for cobranca_bench_armazenados to merge
//
// A program of its own: the printed slips need Qt's font database, which
// the other drivers leave unloaded. A wrong typed line ends it with status 1.
#include "cobranca/core/cobLotePDF.h"
#include "cobranca/core/cobTitulo.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "cobranca_bench_pdf: %s\n", qPrintable(message));
    std::exit(1);
}

// The slips of the peer's multi-slip PDF: bank 237, agency 0101-5, account
// 0326446-0, portfolio 09, nosso número i, document 1000 + i, R$ 110,00 due
// on 2023-07-14 (the peer refuses later years), issued on 2023-06-01.
void fillSlip(TCobTitulo &t, int i)
{
    TCobContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(QStringLiteral("237"));
    conta.CodigoAgencia = QStringLiteral("0101");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("0326446");
    conta.DigitoConta = QStringLiteral("0");
    t.Cedente.Nome = QStringLiteral("Empresa Ficticia LTDA");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("43576788000191");
    t.Cedente.Endereco.Rua = QStringLiteral("Rua Pedro Lessa");
    t.Cedente.Endereco.Numero = QStringLiteral("15");
    t.Cedente.Endereco.Bairro = QStringLiteral("Centro");
    t.Cedente.Endereco.Cidade = QStringLiteral("Rio de Janeiro");
    t.Cedente.Endereco.Estado = QStringLiteral("RJ");
    t.Cedente.Endereco.CEP = QStringLiteral("20030030");
    t.Sacado.Nome = QStringLiteral("Jose Bonifacio de Andrada");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco = t.Cedente.Endereco;
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QString::number(i).rightJustified(11, u'0');
    t.NumeroDocumento = QString::number(1000 + i);
    t.EspecieDocumento = edDuplicataMercantil;
    static const QDateTime vencimento(QDate(2023, 7, 14), QTime(0, 0));
    static const QDateTime emissao(QDate(2023, 6, 1), QTime(0, 0));
    t.DataVencimento = vencimento;
    t.DataDocumento = emissao;
    t.DataProcessamento = emissao;
    t.ValorDocumento = Currency::FromCents(11000);
    t.Instrucoes = QStringList{QStringLiteral("Apos o vencimento mora dia R$ 1,59"),
                               QStringLiteral("Apos o vencimento, multa de 2%")};
}

void pdf(int n, const QString &out, const QString &armazenar)
{
    // Typed lines the peer prints for the same slips.
    const std::map<int, QString> esperadas{{1, QStringLiteral("23790.10107 90000.000001 01032.644609 2 94110000011000")},
                                           {3, QStringLiteral("23790.10107 90000.000001 03032.644605 9 94110000011000")}};
    QStringList arquivos;
    qint64 armazenados = 0;
    TCobLotePDF lote;
    for (int i = 1; i <= n; ++i) {
        TCobTitulo t;
        fillSlip(t, i);
        if (const auto e = esperadas.find(i); e != esperadas.end() && t.CodigoBarra().LinhaDigitavel() != e->second)
            die(QStringLiteral("slip %1: typed line %2").arg(i).arg(t.CodigoBarra().LinhaDigitavel()));
        QStringList mensagem;
        const QString arquivo = t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), mensagem,
                                           QStringLiteral("Tit%1.pdf").arg(i), lote);
        QFile armazenado(arquivo);
        if (!armazenado.open(QIODevice::ReadOnly))
            die(QStringLiteral("%1 not written").arg(arquivo));
        armazenados += armazenado.readAll().size();
        arquivos << arquivo;
    }
    const QString juntado = lote.Juntar(arquivos, QStringLiteral("Merge.pdf"));
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString guardado = armazenar.isEmpty() ? QString() : armazenar + QStringLiteral("/Tit%1.pdf").arg(i + 1);
        if (!guardado.isEmpty()) {
            QFile::remove(guardado);
            if (!QFile::rename(arquivos[i], guardado) && !(QFile::copy(arquivos[i], guardado) && QFile::remove(arquivos[i])))
                die(QStringLiteral("cannot write %1").arg(guardado));
        } else {
            QFile::remove(arquivos[i]);
        }
    }
    QFile::remove(out);
    if (!QFile::rename(juntado, out) && !(QFile::copy(juntado, out) && QFile::remove(juntado)))
        die(QStringLiteral("cannot write %1").arg(out));
    if (armazenados <= 0 || QFileInfo(out).size() <= 0)
        die(QStringLiteral("empty slips"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = argc == 3 || argc == 4 ? std::atoi(argv[1]) : 0;
    if (n <= 0)
        die(QStringLiteral("usage: N OUT [STORED]"));
    try {
        pdf(n, QString::fromLocal8Bit(argv[2]), argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const Exception &e) {
        die(e.Message());
    }
    return 0;
}
