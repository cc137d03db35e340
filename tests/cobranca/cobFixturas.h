/*
 * Fills batches and titles with fixed sample data, so that a remittance written from them can be
 * compared with a stored file, and adds small helpers for failures, dates and data files. A batch
 * takes two calls: lote gives it the file name, number and date, and one of the remessa functions
 * picks the layout and adds the titles. Those functions take the issuer from cedente and one of
 * three payers from sacado. Amounts and dates are literals or derived from literals, not read from
 * the clock, so a change to one can change the expected bytes.
 */
#pragma once
// Batches behind the golden remittance files in data/ (see data/NOTES.md).
#include "cobranca/core/cobCobranca.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

namespace fixturas {

// The message an action fails with, or "<no failure>".
inline QString falha(const std::function<void()> &acao)
{
    // Exception and its subclasses become text; another exception type passes through to the
    // caller. An action that succeeds gives the marker below, so a comparison with an expected
    // message fails with a readable difference.
    try {
        acao();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no failure>");
}

// Midnight of the day, with the parts in the order year, month, day; an impossible day gives an
// invalid QDateTime.
inline QDateTime dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

inline QString dados(const QString &arquivo)
{
    // With the variable unset, the name is looked up in the working directory.
    return QDir(qEnvironmentVariable("KALDO_TEST_DATA")).filePath(arquivo);
}

inline QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives the same empty array as a file without bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills the issuer in place. Just the bank code depends on the caller, so different banks get the
// same agency 1234-5 and account 12345-6.
inline void cedente(TCobTitulo &t, const QString &banco)
{
    TCobCedente &c = t.Cedente;
    c.Nome = QStringLiteral("Transportes Kaldo Ltda");
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = QStringLiteral("12345678000190");
    c.CodigoCedente = QStringLiteral("123456");
    c.DigitoCodigoCedente = QStringLiteral("7");
    c.ContaBancaria.Banco.SetCodigo(banco);
    c.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    c.ContaBancaria.DigitoAgencia = QStringLiteral("5");
    c.ContaBancaria.NumeroConta = QStringLiteral("12345");
    c.ContaBancaria.DigitoConta = QStringLiteral("6");
}

// Payer 1 is a person with a full address, payer 2 a company with a five-digit CEP and no
// complement. Any other number gives payer 3, with a three-digit document and no address. Fields
// not assigned here keep what the object held, so pass a fresh one.
inline void sacado(TCobPessoa &s, int qual)
{
    TCobEndereco &e = s.Endereco;
    if (qual == 1) {
        s.TipoInscricao = tiPessoaFisica;
        s.NumeroCPFCGC = "12345678901";
        s.Nome = QStringLiteral("José da Conceição");
        e.Rua = "Rua das Flores";
        e.Numero = "100";
        e.Complemento = "Sala 2";
        e.Bairro = QStringLiteral("Centro Histórico");
        e.CEP = "12345678";
        e.Cidade = QStringLiteral("São Paulo");
        e.Estado = "SP";
    } else if (qual == 2) {
        s.TipoInscricao = tiPessoaJuridica;
        s.NumeroCPFCGC = "98765432000155";
        s.Nome = QStringLiteral("Frigorífico Boi Gordo S/A");
        e.Rua = "Av. Brasil";
        e.Numero = "2000";
        e.Bairro = "Industrial";
        e.CEP = "87654";
        e.Cidade = "Campo Grande";
        e.Estado = "MS";
    } else {
        s.TipoInscricao = tiOutro;
        s.NumeroCPFCGC = "123";
        s.Nome = "Cliente sem cadastro";
    }
}

// The number, date and time are fixed so that they come out the same on each run. The layout is
// left to the remessa functions.
inline void lote(TCobranca &c, const QString &arquivo)
{
    c.NomeArquivo = arquivo;
    c.NumeroArquivo = 17;
    c.DataArquivo = QDateTime(QDate(2026, 3, 10), QTime(14, 25, 36));
    c.TipoMovimento = tmRemessa;
}

// Three titles: registration kinds 01/02/03, R1 "01", "09", "47", R2 rows
// that join two kinds and the default, discount date set and not set.
inline void remessaCnab400(TCobranca &c, const QString &banco)
{
    c.LayoutArquivo = laCNAB400;
    TCobTitulo t1, t2, t3;
    for (TCobTitulo *t : {&t1, &t2, &t3}) {
        cedente(*t, banco);
        t->Carteira = "109";
    }
    t1.NossoNumero = "1";
    t1.SeuNumero = "SN-0001";
    t1.NumeroDocumento = "NF 1001/1";
    t1.DataVencimento = dia(2026, 4, 10);
    t1.DataDocumento = dia(2026, 3, 10);
    t1.ValorDocumento = Currency::FromCents(123456);
    t1.EspecieDocumento = edDuplicataMercantialIndicacao;
    t1.AceiteDocumento = adSim;
    t1.ValorMoraJuros = Currency::FromCents(41);
    t1.DataDesconto = dia(2026, 4, 5);
    t1.ValorDesconto = Currency::FromCents(1200);
    sacado(t1.Sacado, 1);

    t2.NossoNumero = "22";
    t2.SeuNumero = "SN-0002";
    t2.NumeroDocumento = "NF 1002";
    t2.DataVencimento = dia(2026, 5, 15);
    t2.DataDocumento = dia(2026, 3, 10);
    t2.ValorDocumento = Currency::FromCents(500000);
    t2.TipoOcorrencia = toRemessaProtestar;
    t2.EspecieDocumento = edNotaPromissoriaRural;
    t2.ValorIOF = Currency::FromCents(123);
    t2.ValorAbatimento = Currency::FromCents(5000);
    sacado(t2.Sacado, 2);

    t3.NossoNumero = "333";
    // SeuNumero, NumeroDocumento and DataDocumento stay unset here, so this title also covers
    // fields left at their defaults.
    t3.DataVencimento = dia(2026, 6, 1);
    // The raw value counts ten-thousandths: 12350 is 123.5 cents, which becomes 124.
    t3.ValorDocumento = Currency::FromRaw(12350); // 1,235: half a cent rounds away from zero
    t3.TipoOcorrencia = toRemessaDispensarJuros;
    t3.EspecieDocumento = edWarrant;
    sacado(t3.Sacado, 3);

    // Titles join the batch after their fields are filled; if the list holds copies, assignments
    // made after Add would be lost.
    for (TCobTitulo *t : {&t1, &t2, &t3})
        c.Titulos.Add(*t);
}

// Four titles over every row of C3, both "31" rows of C1, interest and
// discount with and without date, protest after and on the due date, and
// write-off 30 and 999 days after it.
inline void remessaCaixa240(TCobranca &c)
{
    c.LayoutArquivo = laCNAB240;
    TCobTitulo t[4];
    for (TCobTitulo &x : t) {
        cedente(x, "104");
        x.DataDocumento = dia(2026, 3, 10);
    }
    t[0].NossoNumero = "12345678901";
    t[0].SeuNumero = "SN-0001";
    t[0].EmissaoBoleto = ebBancoEmite;
    t[0].EspecieDocumento = edCheque;
    t[0].AceiteDocumento = adSim;
    t[0].DataVencimento = dia(2026, 4, 10);
    t[0].ValorDocumento = Currency::FromCents(123456);
    t[0].ValorMoraJuros = Currency::FromCents(41);
    t[0].DataMoraJuros = dia(2026, 4, 11);
    t[0].ValorDesconto = Currency::FromCents(1200);
    t[0].DataDesconto = dia(2026, 4, 5);
    // Ten days after the due date of 10 April; the write-off on the next line falls 30 days after
    // it.
    t[0].DataProtesto = dia(2026, 4, 20);
    t[0].DataBaixa = dia(2026, 5, 10);
    sacado(t[0].Sacado, 1);

    t[1].NossoNumero = "2";
    t[1].SeuNumero = "SN-0002";
    t[1].TipoOcorrencia = toRemessaDispensarJuros;
    t[1].EspecieDocumento = edWarrant;
    t[1].DataVencimento = dia(2026, 5, 15);
    t[1].ValorDocumento = Currency::FromCents(500000);
    // Interest without DataMoraJuros, the counterpart of t[0], which has both.
    t[1].ValorMoraJuros = Currency::FromCents(100);
    t[1].ValorIOF = Currency::FromCents(123);
    t[1].ValorAbatimento = Currency::FromCents(5000);
    // Zero days after the due date. The copy needs DataVencimento to be assigned first.
    t[1].DataProtesto = t[1].DataVencimento;
    sacado(t[1].Sacado, 2);

    t[2].NossoNumero = "3";
    t[2].SeuNumero = "3";
    t[2].TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
    t[2].EmissaoBoleto = ebBancoNaoReemite;
    t[2].EspecieDocumento = edParcelaConsorcio;
    t[2].DataVencimento = dia(2026, 6, 1);
    t[2].ValorDocumento = Currency::FromCents(1000);
    t[2].ValorDesconto = Currency::FromCents(750);
    // This protest date lies 31 days before the due date, so a day count from one to the other is
    // negative.
    t[2].DataProtesto = dia(2026, 5, 1);
    // 1 June 2026 plus 999 days is 24 February 2029; 999 is the largest count that fits in three
    // digits.
    t[2].DataBaixa = t[2].DataVencimento.addDays(999);
    sacado(t[2].Sacado, 3);

    t[3].NossoNumero = "4";
    t[3].SeuNumero = "4";
    t[3].TipoOcorrencia = toRemessaBaixar;
    t[3].EmissaoBoleto = ebBancoReemite;
    t[3].DataVencimento = dia(2026, 6, 1);
    t[3].ValorDocumento = Currency::FromCents(2000);
    sacado(t[3].Sacado, 3);

    for (TCobTitulo &x : t)
        c.Titulos.Add(x);
}

// Two titles; the first carries instruction lines of 22 and 24 characters,
// and occurrence, kind and acceptance that the layout overrides.
inline void remessaCaixa400(TCobranca &c)
{
    c.LayoutArquivo = laCNAB400;
    TCobTitulo t1, t2;
    for (TCobTitulo *t : {&t1, &t2}) {
        cedente(*t, "104");
        t->Carteira = "1";
        t->DataDocumento = dia(2026, 3, 10);
    }
    t1.NossoNumero = "12345678";
    t1.SeuNumero = "SN-0001";
    // Both blanks before APOS count: they bring the second line to 24 characters, against 22 for
    // the first.
    t1.Instrucoes = QStringList{"NAO RECEBER APOS 30 DI", "COBRAR MULTA DE 2%  APOS"};
    t1.DataVencimento = dia(2026, 4, 10);
    t1.ValorDocumento = Currency::FromCents(123456);
    t1.TipoOcorrencia = toRemessaProtestar;
    t1.EspecieDocumento = edCheque;
    t1.AceiteDocumento = adSim;
    t1.ValorMoraJuros = Currency::FromCents(41);
    sacado(t1.Sacado, 1);

    // Occurrence, kind, acceptance, interest and instructions keep their defaults here, in
    // contrast to t1.
    t2.NossoNumero = "9";
    t2.SeuNumero = "SN-0002";
    t2.DataVencimento = dia(2026, 5, 15);
    t2.ValorDocumento = Currency::FromCents(500000);
    sacado(t2.Sacado, 2);

    c.Titulos.Add(t1);
    c.Titulos.Add(t2);
}

} // namespace fixturas
