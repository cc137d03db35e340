/*
 * Turns dataset fields into JSON values: RegistroParaJson walks the current row's columns and
 * CampoParaJson picks each value's form by field type, testing for null first.
 */
#include "integrations/core/DadosParaJson.h"

#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

namespace {

QString dinheiro(double valor)
{
    QString texto = QString::number(valor, 'f', 4);
    // Drops at most two trailing zeros, so two decimals remain: 12.5 goes from 12.5000 to 12.50,
    // 12.345 from 12.3450 to 12.345, and 12.3456 stays.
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
    if (IsIntegerType(campo.DataType()))
        return TJson(valor.toLongLong());
    // Tested ahead of the float check, so money keeps its text form even if IsFloatType covers
    // currency too.
    if (campo.DataType() == TFieldType::ftCurrency)
        return JsonTexto(dinheiro(valor.toDouble()));
    if (IsFloatType(campo.DataType()))
        return JsonNumero(valor.toDouble());
    switch (campo.DataType()) {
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
