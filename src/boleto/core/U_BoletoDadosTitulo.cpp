/*
 * Turns the values of one title's row into the texts printed on its slip, without touching the
 * database or keeping state between calls. Bank rules pick the portfolio, beneficiary code and
 * printed bank code; the Substituir functions each take the observation template and return it
 * with their own placeholders filled, so they are chained, output to input.
 * LinhasMetodoFaturamento adds fixed lines by billing method, and LinhasInstrucaoBoleto finally
 * cuts the text or the line list to the eight lines that are stored.
 */
#include "boleto/core/U_BoletoDadosTitulo.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/FormatSettings.h"

#include <cmath>

namespace {

// Both masks give two decimals; the leading comma of kMascaraMilhar adds thousands separators, so
// 1234.5 has none with kMascaraValor and one with kMascaraMilhar.
const QString kMascaraValor = QStringLiteral("####0.00");
const QString kMascaraMilhar = QStringLiteral(",0.00");
const int kLinhasInstrucao = 8;
const int kLarguraLinha = 70;

// Bank codes arrive as floating numbers, so they are compared with a tiny tolerance; 237.4 rounds
// to 237 but still does not match it.
bool ehBanco(double codigoBanco, int banco)
{
    return std::lround(codigoBanco) == banco && std::fabs(codigoBanco - banco) < 1e-9;
}

// The code as a zero-filled number; a text that is no whole number stays.
QString comMascara(const QString &codigo, int digitos)
{
    const QString texto = codigo.trimmed();
    bool ok = false;
    texto.toULongLong(&ok);
    // Letters, signs like "-" inside the code, an empty text or a number too large for 64 bits all
    // end here and are returned trimmed, without padding.
    if (!ok)
        return texto;
    // Existing zeros are dropped before padding so the width depends on the number alone:
    // "0012345" with 9 digits becomes "12345", then "000012345". A number longer than digitos is
    // not cut.
    QString numero = texto;
    while (numero.size() > 1 && numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    return numero.rightJustified(digitos, QLatin1Char('0'));
}

QString dataOuVazio(const QVariant &data)
{
    if (data.isNull() || !data.isValid())
        return {};
    const QDate d = data.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

// Stored zeros are removed first and then filled to 14, so "000123" and "123" give the same text.
// The digit loop stops at one character, which keeps a lone "0" as a number to pad.
QString FormataCNPJAvalista(const QString &texto)
{
    QString digitos = SomenteNumeros(texto);
    if (digitos.isEmpty())
        return QStringLiteral("000000000000000");
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos.rightJustified(14, QLatin1Char('0'));
}

QString CodigoBancoBoleto(double codigoBanco)
{
    if (ehBanco(codigoBanco, 107) || ehBanco(codigoBanco, 741))
        return QStringLiteral("237");
    return FloatToStr(codigoBanco);
}

// Without a print portfolio the bank decides, and the species' code is the last resort. With one,
// bank 741 still prints "19" and bank 399 still prints CSB or CNR when TipoCobrancaCarteira is 0
// and CobrancaRegistrada is 0 or 1. For example, bank 399 with a print portfolio and
// CobrancaRegistrada 2 prints that portfolio, while without one it prints CNR.
QString CarteiraBoleto(const TCarteiraBoletoEntrada &e)
{
    const QString registrada = e.CobrancaRegistrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    if (e.CarteiraImpressao.isNull() || !e.CarteiraImpressao.isValid()) {
        if (ehBanco(e.CodigoBanco, 453))
            return QStringLiteral("CS-46");
        if (ehBanco(e.CodigoBanco, 422) && e.MetodoFaturamento == QLatin1String("METODO_H"))
            return QStringLiteral("02");
        if (ehBanco(e.CodigoBanco, 399))
            return registrada;
        if (ehBanco(e.CodigoBanco, 741))
            return QStringLiteral("19");
        return e.Carteira;
    }
    if (ehBanco(e.CodigoBanco, 741))
        return QStringLiteral("19");
    if (ehBanco(e.CodigoBanco, 399) && e.TipoCobrancaCarteira == 0
        && (e.CobrancaRegistrada == 1 || e.CobrancaRegistrada == 0))
        return registrada;
    return e.CarteiraImpressao.toString();
}

// Bank 707 takes code, digit and agreement from the Daycoval fields; bank 224 takes only the
// agreement from there. Bank 33 pads to 7 while the code has at most 7 characters, so "12345"
// gives "0012345" but "12345678" gives "012345678".
TCodigoCedenteBoleto CodigoCedenteBoleto(const TCodigoCedenteEntrada &e)
{
    TCodigoCedenteBoleto r;
    r.DigitoCodigoCedente = e.DigitoCedente;
    r.CodigoConvenio = e.CodigoEmpresaBanco;
    if (ehBanco(e.CodigoBanco, 707)) {
        r.CodigoCedente = comMascara(e.CodigoCedenteDaycoval, 9);
        r.DigitoCodigoCedente = e.DigitoCedenteDaycoval;
        r.CodigoConvenio = e.OperacaoDaycoval;
    } else if (ehBanco(e.CodigoBanco, 224)) {
        r.CodigoCedente = comMascara(e.CodigoCedente, 9);
        r.CodigoConvenio = e.OperacaoDaycoval;
    } else if (ehBanco(e.CodigoBanco, 33) && e.CodigoCedente.size() <= 7) {
        r.CodigoCedente = comMascara(e.CodigoCedente, 7);
    } else {
        r.CodigoCedente = comMascara(e.CodigoCedente, 9);
    }
    // The length is measured on the code as it came, not on the padded result: "1234567" of bank
    // 104 is printed as "001234567" and still sets the flag.
    r.Cedente7posicoes = ehBanco(e.CodigoBanco, 104) && e.CodigoCedente.size() == 7;
    return r;
}

TContrato453 Contrato453(const QString &identificacao)
{
    // Positions count from 0 and the first four characters are skipped: "ABCD4612345678" gives
    // "46", "1234567" and "8". A shorter text gives shorter or empty pieces.
    return {identificacao.mid(4, 2), identificacao.mid(6, 7), identificacao.mid(13, 1)};
}

// With gerar 1 the placeholder stands for a whole sentence, which disappears when there is no
// rebate or opcaoValor is not 0. Otherwise the template brings its own words and only the amount
// is put in, even when it is zero.
QString SubstituirValorAbatimento(const QString &modelo, double descontoAbatimento, int gerar, int opcaoValor)
{
    QString valor;
    if (gerar != 1)
        valor = FormatFloat(kMascaraMilhar, descontoAbatimento);
    else if (descontoAbatimento > 0 && opcaoValor == 0)
        valor = QStringLiteral(" Conceder Abatimento de R$") + FormatFloat(kMascaraMilhar, descontoAbatimento)
                + QStringLiteral(" sobre o Valor do Título");
    return SubstituiTexto(modelo, QStringLiteral("<valor abatimento>"), valor);
}

// The placeholder here has an underscore; the one with a space belongs to SubstituirMulta, so a
// template may use either spelling.
QString SubstituirValorMultaTitulo(const QString &modelo, double valorMulta)
{
    return SubstituiTexto(modelo, QStringLiteral("<valor_multa>"), FormatFloat(kMascaraValor, valorMulta));
}

// Works as SubstituirValorAbatimento does: gerar 1 writes the full protest sentence or nothing for
// zero days, other values write just the number of days.
QString SubstituirDiasProtesto(const QString &modelo, double diasProtesto, int gerar)
{
    QString valor;
    if (gerar != 1)
        valor = FloatToStr(diasProtesto);
    else if (diasProtesto > 0)
        valor = QStringLiteral("Sujeito a Protesto após ") + FloatToStr(diasProtesto)
                + QStringLiteral(" dias do Vencimento");
    return SubstituiTexto(modelo, QStringLiteral("<dias protesto>"), valor);
}

QString SubstituirMulta(const QString &modelo, double valorMulta, double multa)
{
    QString texto = SubstituiTexto(modelo, QStringLiteral("<valor multa>"), FormatFloat(kMascaraValor, valorMulta));
    // Both of these take the percentage. Replacing the short one first cannot damage the longer
    // one, because its opening bracket is part of the search text.
    texto = SubstituiTexto(texto, QStringLiteral("<multa>"), FormatFloat(kMascaraValor, multa));
    return SubstituiTexto(texto, QStringLiteral("<percentual multa>"), FormatFloat(kMascaraValor, multa));
}

QString SubstituirMoraDiaria(const QString &modelo, double moraDiaria, double percentualMoraDiaria)
{
    const QString texto =
        SubstituiTexto(modelo, QStringLiteral("<valor mora diaria>"), FormatFloat(kMascaraValor, moraDiaria));
    return SubstituiTexto(texto, QStringLiteral("<percentual mora diaria>"),
                          FormatFloat(kMascaraValor, percentualMoraDiaria));
}

QString SubstituirDesconto(const QString &modelo, double valorDesconto, double desconto)
{
    const QString texto =
        SubstituiTexto(modelo, QStringLiteral("<valor desconto>"), FormatFloat(kMascaraValor, valorDesconto));
    return SubstituiTexto(texto, QStringLiteral("<percentual desconto>"), FormatFloat(kMascaraValor, desconto));
}

QString SubstituirDataDesconto(const QString &modelo, const QVariant &dataDesconto)
{
    return SubstituiTexto(modelo, QStringLiteral("<data desconto>"), dataOuVazio(dataDesconto));
}

QString SubstituirDataProtesto(const QString &modelo, const QVariant &dataProtesto)
{
    QString valor;
    // A null date blanks the placeholder, whereas a text that does not parse returns the template
    // untouched through the early return.
    if (!dataProtesto.isNull() && dataProtesto.isValid()) {
        const QDate data = QDate::fromString(dataProtesto.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            return modelo;
        valor = data.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return SubstituiTexto(modelo, QStringLiteral("<data protesto>"), valor);
}

// The result has exactly eight entries whichever source is used, so callers can address each line
// without checking the size.
QStringList LinhasInstrucaoBoleto(const QString &observacao, const QStringList &instrucoes)
{
    QStringList linhas;
    if (!observacao.trimmed().isEmpty()) {
        QString texto = observacao;
        // Line breaks go before the split, so a sentence typed over two lines is stored as one; no
        // space takes the place of the break.
        texto.remove(QLatin1Char('\r'));
        texto.remove(QLatin1Char('\n'));
        for (int i = 0; i < kLinhasInstrucao; ++i) {
            const int ponto = texto.indexOf(QLatin1Char('.'));
            // Once no period is left, the remaining slots are filled with empty strings to reach
            // eight.
            if (ponto < 0) {
                linhas << QString();
                continue;
            }
            linhas << texto.left(ponto + 1).trimmed().left(kLarguraLinha);
            texto = RemoveTrecho(texto, 1, ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < kLinhasInstrucao; ++i)
        linhas << (i < instrucoes.size() ? instrucoes.at(i).left(kLarguraLinha) : QString());
    return linhas;
}

TLinhasMetodo LinhasMetodoFaturamento(const TLinhasMetodoEntrada &e)
{
    TLinhasMetodo r;
    const QString branco = QStringLiteral("  ");
    // OpcaoValor 2 asks for the amount already updated with interest and fine, so the line
    // announcing a later fine is left out and the two closing lines at the end take over.
    const bool comJuros = e.OpcaoValor != 2;
    const QString cobrarMulta = QStringLiteral("Apos o vencimento cobrar ") + FloatToStr(e.Multa) + QLatin1Char('%');
    if (e.MetodoFaturamento == QLatin1String("METODO_B") && ehBanco(e.EmpresaLocal, 1)) {
        r.Linhas << branco
                 << (e.Valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                   : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                 << branco << QStringLiteral("C.N.P.J./CEDENTE - ") + e.CgcCedente << branco;
        if (!e.TemModelo)
            r.Linhas << branco << branco;
        r.Linhas << QStringLiteral("(") + e.CodigoClienteRepresentante + QStringLiteral(") (NF: ")
                        + FloatToStr(e.NotaSaida) + QStringLiteral(")");
    } else if (e.MetodoFaturamento == QLatin1String("METODO_E") && !e.TemModelo) {
        if (ehBanco(e.CodigoBanco, 453)) {
            r.EspecieFatura = true;
            if (comJuros)
                r.Linhas << cobrarMulta;
            r.Linhas << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (e.BancoCorrespondente != QLatin1String("320")) {
            r.EspecieFatura = true;
            if (!ehBanco(e.CodigoBanco, 1)) {
                if (comJuros)
                    r.Linhas << cobrarMulta;
                r.Linhas << QStringLiteral("***Ordem de pagamento nao quita o boleto***")
                         << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (e.MetodoFaturamento == QLatin1String("METODO_H") && ehBanco(e.CodigoBanco, 107)) {
        r.EspecieFatura = true;
        if (comJuros)
            r.Linhas << QStringLiteral("Após o vencimento cobrar R$") + FormatFloat(kMascaraMilhar, e.Valor * e.Multa)
                            + QStringLiteral(" diários, referentes a mora.");
        r.Linhas << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    if (e.OpcaoValor == 2)
        r.Linhas << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
                 << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    return r;
}
