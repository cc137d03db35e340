#pragma once
// The statements that store a dataset's cached changes: insert, modify and
// delete SQL with ":FIELD" for a row's new value and ":OLD_FIELD" for the
// value it had when read, so a row whose key was edited is still found.
// Each statement is prepared once and reused for every row.
#include "platform/core/TDataSet.h"
#include "platform/core/TQuery.h"

class TUpdateSQL
{
public:
    TUpdateSQL() = default;
    TUpdateSQL(const TUpdateSQL &) = delete;
    TUpdateSQL &operator=(const TUpdateSQL &) = delete;

private:
    TQuery m_modify;
    TQuery m_insert;
    TQuery m_delete;

public:
    TStrings &ModifySQL = m_modify.SQL;
    TStrings &InsertSQL = m_insert.SQL;
    TStrings &DeleteSQL = m_delete.SQL;

    TQuery &Query(TUpdateKind kind);
    // Runs the statement of this kind for one row of the dataset, on the
    // dataset's database. A modify or delete that reaches no row fails: the
    // row changed under us or its old values no longer find it.
    void Apply(TUpdateKind kind, const TDataSet &dataSet, const TRecord &record, const QString &databaseName);
};
