#pragma once
// The nosso-número range test of a collection account: how far the account's
// (or bank's) numbering has come towards the end of the range the bank
// handed out, and the warning text to show. Never blocks a slip.
#include "platform/core/TQuery.h"

#include <QString>
#include <QVariant>

#include <functional>

// One row of the range query.
struct TFaixaNossoNumero
{
    QString TipoNumeracaoBoleto = QStringLiteral("B");  // "B" per bank, "C" per account
    double NumeroBoleto = 0;                            // the last number used
    QString NomeBanco;
    QString NomeConta;                                  // number-digit(name)
    QVariant NossoNumeroFim;                            // Null: the account has no range
    int FlagMensagem = 0;
    double QuantidadeRestaMsg = 0;
};

struct TAvisoFaixa
{
    bool Excedida = false;  // the next number lies beyond the range's end
    QString Texto;          // empty: nothing to show
};

// The warning due for a range (the texts use character 13 between lines).
TAvisoFaixa AvisoFaixaNossoNumero(const TFaixaNossoNumero &faixa);

// Reads the range of account conta of bank banco ("/*PRG# 4405*/") on the
// application's database, hands a due warning to exibir and returns true
// when the range is exceeded. Every failure, the query's and exibir's, is
// swallowed and gives false.
bool VerificaFaixaNossoNumero(const QVariant &banco, const QVariant &conta,
                              const std::function<void(const QString &)> &exibir);

// The same test with its statement prepared once, for every title of a run.
class TConsultaFaixaNossoNumero
{
public:
    TConsultaFaixaNossoNumero();
    bool Verificar(const QVariant &banco, const QVariant &conta, const std::function<void(const QString &)> &exibir);

private:
    TQuery m_q;
};
