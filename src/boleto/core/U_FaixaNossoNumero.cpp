/*
 * Compares the last number used with the end of the range held by the account and words a warning
 * when the range has run out or is about to. TConsultaFaixaNossoNumero reads the row,
 * AvisoFaixaNossoNumero decides on it without touching the database, and the text goes to the
 * caller's function. One query object can serve many titles, since each check closes it again.
 */
#include "boleto/core/U_FaixaNossoNumero.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

#include <exception>

namespace {

const QChar CR(13);

// Both warnings share this body; inicio and x make up the first line. The number shown as current
// is the next one to be given out, not the last one used.
QString textoAviso(const QString &inicio, const QString &x, double proximo, const TFaixaNossoNumero &f)
{
    return inicio + x + CR + QCoreApplication::translate("U_FaixaNossoNumero", "Nosso-Número: ") + CR + QCoreApplication::translate("U_FaixaNossoNumero", " Atual  -> ")
           + FloatToStr(proximo) + CR + QCoreApplication::translate("U_FaixaNossoNumero", " Limite -> ") + VariantText::AsString(f.NossoNumeroFim) + CR
           + CR + QCoreApplication::translate("U_FaixaNossoNumero", "Entre em contato com o Banco ") + f.NomeBanco
           + QCoreApplication::translate("U_FaixaNossoNumero", ", para obter uma nova faixa.");
}

}  // namespace

// With a range end of 1000 and a margin of 50: last number 949 gives nothing, 950 gives the
// running-out text if FlagMensagem is 1, 999 gives the ended text with Excedida still false
// because number 1000 is left, and 1000 sets Excedida as well. FlagMensagem does not silence the
// ended text.
TAvisoFaixa AvisoFaixaNossoNumero(const TFaixaNossoNumero &f)
{
    TAvisoFaixa aviso;
    if (VariantText::IsNull(f.NossoNumeroFim))
        return aviso;
    const double fim = VariantText::AsFloat(f.NossoNumeroFim);
    const double proximo = f.NumeroBoleto + 1;
    const bool porBanco = f.TipoNumeracaoBoleto == QLatin1String("B");
    const QString conta = QCoreApplication::translate("U_FaixaNossoNumero", "da conta corrente ") + f.NomeConta;
    if (fim <= proximo) {
        aviso.Excedida = fim < proximo;
        aviso.Texto = textoAviso(QCoreApplication::translate("U_FaixaNossoNumero", "A faixa de nosso-número "),
                                 porBanco ? QCoreApplication::translate("U_FaixaNossoNumero", "acabou!") : conta + QCoreApplication::translate("U_FaixaNossoNumero", " acabou!"), proximo, f);
    } else if (fim <= f.NumeroBoleto + f.QuantidadeRestaMsg && f.FlagMensagem == 1) {
        aviso.Texto = textoAviso(QCoreApplication::translate("U_FaixaNossoNumero", "A faixa de nosso-número atual "),
                                 porBanco ? QCoreApplication::translate("U_FaixaNossoNumero", "está acabando!!") : conta + QCoreApplication::translate("U_FaixaNossoNumero", " está acabando!!"),
                                 proximo, f);
    }
    return aviso;
}

// The last number comes from the bank or from the account according to the numbering type, a Null
// type counting as "B"; the range end is the account's in both cases.
TConsultaFaixaNossoNumero::TConsultaFaixaNossoNumero()
{
    m_q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 4405*/ COALESCE(B.TIPO_NUMERACAO_BOLETO, 'B') AS TIPO_NUMERACAO_BOLETO,\n"
        "       CASE WHEN COALESCE(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN COALESCE(B.NUMERO_BOLETO, 0)\n"
        "            ELSE COALESCE(CC.NUMERO_BOLETO, 0) END AS NUMERO_BOLETO,\n"
        "       B.NOME AS NOME_BANCO,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO || '(' || CC.NOME || ')' AS NOME_CONTA,\n"
        "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM, CC.QUANTIDADE_RESTA_MSG\n"
        "  FROM KALDO_FIN.BANCO B, KALDO_FIN.AGENCIA A, KALDO_FIN.CONTA_CORRENTE CC\n"
        " WHERE A.CODIGO_BANCO = B.CODIGO_BANCO\n"
        "   AND CC.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA\n"
        "   AND B.CODIGO_BANCO = :CODIGO_BANCO\n"
        "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA"));
}

bool TConsultaFaixaNossoNumero::Verificar(const QVariant &banco, const QVariant &conta,
                                          const std::function<void(const QString &)> &exibir)
{
    try {
        TQuery &q = m_q;
        // Closed before the parameters change, so the query runs anew for each title.
        q.Close();
        q.ParamByName(QStringLiteral("CODIGO_BANCO")).SetValue(banco);
        q.ParamByName(QStringLiteral("SEQ_NUMERO_CONTA")).SetValue(conta);
        q.Open();
        if (q.Eof()) {
            q.Close();
            return false;
        }
        TFaixaNossoNumero f;
        f.TipoNumeracaoBoleto = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO")).AsString();
        f.NumeroBoleto = q.FieldByName(QStringLiteral("NUMERO_BOLETO")).AsFloat();
        f.NomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString();
        f.NomeConta = q.FieldByName(QStringLiteral("NOME_CONTA")).AsString();
        // Kept as a variant because Null means no range; read as a number it could not be told
        // from a real end.
        f.NossoNumeroFim = q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM")).Value();
        f.FlagMensagem = q.FieldByName(QStringLiteral("FLAG_MENSAGEM")).AsInteger();
        f.QuantidadeRestaMsg = q.FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG")).AsFloat();
        // The row is copied by now, so the query is already closed while exibir runs.
        q.Close();
        const TAvisoFaixa aviso = AvisoFaixaNossoNumero(f);
        if (!aviso.Texto.isEmpty() && exibir)
            exibir(aviso.Texto);
        return aviso.Excedida;
    } catch (...) {
        // Closing here leaves the object ready for the next title after a failure.
        m_q.Close();
        return false;
    }
}

// Builds the query for this one check; a run over many titles should keep its own
// TConsultaFaixaNossoNumero.
bool VerificaFaixaNossoNumero(const QVariant &banco, const QVariant &conta,
                              const std::function<void(const QString &)> &exibir)
{
    return TConsultaFaixaNossoNumero().Verificar(banco, conta, exibir);
}
