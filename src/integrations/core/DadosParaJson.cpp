#include "integrations/core/DadosParaJson.h"

#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

#include <cmath>

namespace {

TJson numero(double valor)
{
    // Whole values inside the exact range of a double travel as integers.
    if (std::isfinite(valor) && std::trunc(valor) == valor && std::fabs(valor) < 9007199254740992.0)
        return TJson(qint64(valor));
    return TJson(valor);
}

QString dinheiro(double valor)
{
    QString texto = QString::number(valor, 'f', 4);
    for (int i = 0; i < 2 && texto.endsWith(QLatin1Char('0')); ++i)
        texto.chop(1);
    return texto;
}

} // namespace

TJson CampoParaJson(const TField &campo)
{
    const QVariant valor = campo.Value();
    if (VariantText::IsNull(valor))
        return nullptr;
    switch (campo.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return TJson(valor.toLongLong());
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return numero(valor.toDouble());
    case TFieldType::ftCurrency:
        return JsonTexto(dinheiro(valor.toDouble()));
    case TFieldType::ftDate:
        return JsonTexto(valor.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case TFieldType::ftDateTime:
        return JsonTexto(valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case TFieldType::ftTime:
        return JsonTexto(valor.toTime().toString(QStringLiteral("HH:mm:ss")));
    case TFieldType::ftBoolean:
        return TJson(valor.toBool());
    default:
        return JsonTexto(valor.toString());
    }
}

TJson RegistroParaJson(const TDataSet &dados)
{
    TJson objeto = TJson::object();
    for (int i = 0; i < dados.FieldCount(); ++i)
        objeto[dados.Fields(i).FieldName().toStdString()] = CampoParaJson(dados.Fields(i));
    return objeto;
}
