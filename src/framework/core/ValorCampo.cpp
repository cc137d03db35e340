/*
 * Turns typed criteria into checked values. A NUL raises an exception naming the field, while the
 * number and date readings return an empty optional, leaving the caller to decide whether that is
 * an error. Nothing here keeps state.
 */
#include "framework/core/ValorCampo.h"
#include "platform/core/FormatSettings.h"

#include <QCoreApplication>
#include <cmath>

EValorInvalidoCampo::EValorInvalidoCampo(const QString &campo, Motivo motivo) : Exception(texto(campo, motivo)) {}

QString EValorInvalidoCampo::texto(const QString &campo, Motivo motivo)
{
    switch (motivo) {
    case Motivo::Nulo:
        return QCoreApplication::translate("ValorCampo", "Valor inválido para o campo %1: o caractere nulo não é aceito.")
            .arg(campo);
    case Motivo::Numero:
        return QCoreApplication::translate("ValorCampo", "Valor inválido para o campo %1: informe um número.").arg(campo);
    case Motivo::Data:
        // The date text is returned after the switch, so every path out of the function yields a
        // message.
        break;
    }
    return QCoreApplication::translate("ValorCampo", "Valor inválido para o campo %1: informe uma data no formato DD/MM/AAAA.")
        .arg(campo);
}

void ExigeSemNulo(const QString &texto, const QString &campo)
{
    if (texto.contains(QChar(0)))
        throw EValorInvalidoCampo(campo, EValorInvalidoCampo::Motivo::Nulo);
}

std::optional<double> NumeroDoTexto(const QString &texto)
{
    double numero = 0;
    // Infinity and NaN are refused even when the parse accepts them.
    if (!TryStrToFloat(texto, numero) || !std::isfinite(numero))
        return std::nullopt;
    return numero;
}

std::optional<QDate> DataDoTexto(const QString &texto)
{
    QDate data;
    if (!TryStrToDate(texto, data))
        return std::nullopt;
    return data;
}

QString PadraoLike(const QString &texto)
{
    // The server's LIKE escapes with the backslash; doubled, it is itself.
    QString padrao = texto;
    // C:\x becomes C:\\x; a second pass would double the backslashes again, so apply this once per
    // text.
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return padrao;
}
