#pragma once
// A query on a named database (alias "Data_Base" by default): SQL lines with
// named binds, opened for rows or executed. The prepared statement is kept
// while the SQL stays the same, so reopening with other values costs no
// new PREPARE.
#include "platform/core/SqlParams.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TStrings.h"

#include <QSqlQuery>
#include <optional>

class TDatabase;

class TQuery : public TDataSet
{
public:
    explicit TQuery(QString databaseName = QStringLiteral("Data_Base"));
    ~TQuery() override;

    QString DatabaseName;
    TStrings SQL;
    TParams Params;
    TParam &ParamByName(const QString &name) { return Params.ParamByName(name); }

    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }
    TDatabase &Database() const;
    // The statement as sent to the server, for traces (values not included).
    QString ExecutedSql() const { return m_positional.text; }
    // Statements prepared on the server so far (the cost of a changed SQL).
    int PrepareCount() const { return m_prepares; }
    // Another query's SQL lines with its parameters' types and values.
    void AssignSQL(const TQuery &source);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool FetchUpTo(int index) const override;
    int KnownRowCount() const override;
    QString DatabaseAlias() const override { return DatabaseName; }

private:
    void sqlChanged();
    void dropStatement();
    QSqlQuery &prepared(bool withCasts);
    void run(bool expectRows);

    PositionalSql m_positional;
    mutable std::optional<QSqlQuery> m_query;
    QString m_preparedFor;
    TDatabase *m_registeredOn = nullptr;
    int m_rowsAffected = 0;
    int m_size = 0;
    mutable int m_fetched = 0;  // rows read from the driver's result
    int m_prepares = 0;
};
