/*
 * Writes one row change to the database: picks the statement for its kind, fills the parameters
 * from the row by field name, runs it, and checks how many rows a modify or delete reached.
 */
#include "platform/core/TUpdateSQL.h"
#include "platform/core/Exceptions.h"

TQuery &TUpdateSQL::Query(TUpdateKind kind)
{
    switch (kind) {
    case TUpdateKind::ukInsert:
        return m_insert;
    case TUpdateKind::ukDelete:
        return m_delete;
    case TUpdateKind::ukModify:
        break;
    }
    return m_modify;
}

void TUpdateSQL::Apply(TUpdateKind kind, const TDataSet &dataSet, const TRecord &record, const QString &databaseName)
{
    TQuery &query = Query(kind);
    if (query.SQL.Count() == 0)
        throw EDatabaseError(QStringLiteral("Comando de atualização não definido para este dataset"));
    if (!databaseName.isEmpty())
        query.DatabaseName = databaseName;
    for (TParam &param : query.Params) {
        const bool old = param.Name().startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const TField &field = dataSet.FieldByName(old ? param.Name().mid(4) : param.Name());
        QVariant value = record.values.value(field.Index());
        // An inserted row has no earlier values, so its OLD_ parameters go as null.
        if (old)
            value = record.status == TUpdateStatus::usInserted ? QVariant() : record.stored().value(field.Index());
        // The field's type is preferred because a null value cannot tell its own.
        param.SetDataType(field.DataType() == TFieldType::ftUnknown ? FieldTypeOf(value) : field.DataType());
        param.SetValue(value);
    }
    query.ExecSQL();
    // More than one row fails as well as none, and the statement has already run by then.
    if (kind != TUpdateKind::ukInsert && query.RowsAffected() != 1)
        throw EDatabaseError(QStringLiteral("Falha ao gravar: o registro não foi encontrado ou foi alterado por outro usuário"));
}
