/*
 * Builds the seven request fields of an invoice number voiding and splits the manager's accepted
 * answer into protocol and message.
 */
#include "edoc/core/InutilizacaoNFe.h"

ManagerFields CamposInutilizacaoNFe(const QString &grupo, const QString &cnpj, const QString &ano,
                                    const TFaixaInutilizacao &faixa)
{
    return {{QStringLiteral("Grupo"), grupo},
            {QStringLiteral("CNPJ"), cnpj},
            {QStringLiteral("Ano"), ano},
            {QStringLiteral("Serie"), faixa.serie},
            {QStringLiteral("NFIni"), faixa.numeroInicial},
            {QStringLiteral("NFFin"), faixa.numeroFinal},
            {QStringLiteral("Justificativa"), faixa.motivo}};
}

TRetornoInutilizacao LerRetornoInutilizacaoNFe(const QString &retorno)
{
    QString texto = retorno.trimmed();
    texto.replace(QLatin1Char('|'), QLatin1Char(' '));
    texto.replace(QLatin1Char(';'), QLatin1Char(' '));
    TRetornoInutilizacao r;
    // With "|" and ";" already blank, "123|102,Homologada" reads "123 102,Homologada": protocol
    // "123", message "Homologada". Without a blank the whole text is the protocol.
    const qsizetype branco = texto.indexOf(QLatin1Char(' '));
    r.protocolo = branco < 0 ? texto : texto.left(branco);
    const QString resto = branco < 0 ? QString() : texto.mid(branco + 1);
    const qsizetype virgula = resto.indexOf(QLatin1Char(','));
    r.mensagem = virgula < 0 ? resto : resto.mid(virgula + 1);
    return r;
}

QString AnoInutilizacao(const QString &doisDigitos)
{
    // toInt gives 0 for empty or non-numeric text, so such a year comes back as "0".
    return QString::number(doisDigitos.trimmed().toInt());
}
