#pragma once
// A query on a named database (alias "Data_Base" by default): SQL lines with
// named binds, opened for rows or executed. The prepared statement is kept
// while the SQL stays the same, so reopening with other values costs no
// new PREPARE.
//
// Read on demand (opt-in, SetFetchOnDemand): the statement is run again for
// each window of rows (LIMIT/OFFSET appended to it), so only the rows reached
// are held and no pending result ties up the shared connection between
// windows. The count is asked of the server only when RecordCount needs it.
// A locate asks the server for the row's position and reads one window
// around it; the rows it passes over keep their places unread, and each is
// read with its neighbours in one window when it is reached.
#include "platform/core/SqlParams.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TStrings.h"

#include <QSet>
#include <QSqlQuery>
#include <memory>
#include <optional>

class TComandoBinario;
class TDatabase;
class TDataSource;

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
    // An ExecSQL with bytes prepares at its second run (TComandoBinario).
    int PrepareCount() const { return m_prepares; }
    // Another query's SQL lines with its parameters' types and values.
    void AssignSQL(const TQuery &source);

    // The master link (the suite's DataSource property of a query): a
    // parameter with no value of its own takes, at each open, the value of
    // the field of the same name (without regard to case) on the master's
    // current row. Reopening after the master scrolls is the caller's.
    void SetMasterSource(TDataSource *master) { m_master = master; }
    TDataSource *MasterSource() const { return m_master; }

    // Reads rows in windows of at least windowRows (0: the whole result at
    // open, the default). A row whose keyField value was read before is
    // dropped, so rows that others insert between two windows do not show
    // twice. The statement must be a plain SELECT with no LIMIT of its own.
    // The windows read it with keyField appended to its ORDER BY (or as its
    // order, when it has none) unless the order already ends in it, so they
    // follow one total order whatever the order's ties.
    void SetFetchOnDemand(int windowRows, const QString &keyField = {});
    bool FetchOnDemand() const { return m_window > 0; }
    bool ReadsOnDemand() const override { return m_window > 0; }
    // Statements executed since this query was created (opens, windows,
    // counts, positions): what a window costs the server.
    int ExecCount() const { return m_execs; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool FetchUpTo(int index) const override;
    int KnownRowCount() const override;
    bool HasRowsToFetch() const override;
    void FetchNext(int count) const override;
    void FetchRemaining() const override;
    // On demand: unread places for the rows after the windows read, up to
    // the count; the result is then held whole, its rows read as reached.
    void PlaceRemaining() const override;
    // On demand: the rest in one statement that names only those columns;
    // the rows come in part and are read whole when reached for another.
    void FetchRemainingOf(const QVector<int> &columns) const override;
    void ReadWhole(int row) const override;
    int FindRow(int column, const QVariant &value) const override;
    QString DatabaseAlias() const override { return DatabaseName; }
    void SourceChanged(TUpdateKind kind, const TRecord &record) override;

private:
    // A parameter's value as bound, the master's field standing in for a missing one.
    QVariant bindValueOf(int index) const;
    TDataSource *m_master = nullptr;

    struct Statement
    {
        std::optional<QSqlQuery> query;
        QString preparedFor;
    };
    void sqlChanged();
    void dropStatement();
    void dropStatement(Statement &statement) const;
    QSqlQuery &prepared(Statement &statement, const QString &text, bool withCasts) const;
    // Registers the query with the database it runs on, forgetting what was
    // prepared on another.
    void registerOn(TDatabase &db) const;
    // Runs text with the parameters, then the extra values at the next positions.
    QSqlQuery &execute(Statement &statement, const QString &text, const QVariantList &extra = {}) const;
    void run(bool expectRows);
    // Forgets what was read of the result: nothing is held, nothing is known.
    void forgetRead() const;
    void defineFields(const QSqlQuery &query);
    QVector<QVariant> readRow(const QSqlQuery &query) const;
    // On demand: reads the next rows from the server, at least count (-1: all).
    // far: the window starts far down, where reading by key costs less.
    void fetchWindow(int count, bool far = false) const;
    QVector<QVector<QVariant>> rowsAt(qlonglong offset, qlonglong limit, bool far) const;
    QVector<QVector<QVariant>> rowsByKeys(qlonglong offset, qlonglong limit) const;
    // Makes the held rows reach the row at sourceRow of the result.
    void reach(int sourceRow) const;
    // Runs the window statement over limit rows (-1: all) from offset.
    QSqlQuery &windowAt(qlonglong offset, qlonglong limit) const;
    // Reads the unread rows around row, in one window.
    void readAround(int row) const;
    // Reads every row not read yet, the unread ones and the rest, in one statement.
    void readAllUnread() const;
    // Fills an unread row with values (null ones when the source lost it).
    void fill(TRecord &record, QVector<QVariant> values) const;
    // Whether a key is new to the rows read, noting it.
    bool noteKey(const QVector<QVariant> &values) const;
    bool noteKeyValue(const QVariant &key) const;
    // Where the first row whose column holds value stands in the result; -1 when none does.
    int positionOf(int column, const QVariant &value) const;
    // The held row standing unread at sourceRow; -1 when none does.
    int unreadRowAt(int sourceRow) const;
    int serverCount() const;
    QString statementWithoutOrder() const;
    // The alias of the statement where another wraps it, and one of its columns there.
    QString aliased() const;
    QString columnOf(int column) const;

    PositionalSql m_positional;
    QString m_ordered;  // the statement as the windows read it: its order ends in the key
    mutable Statement m_principal; // the statement itself, read whole
    mutable Statement m_janela;    // a window of rows read on demand
    mutable Statement m_contagem;  // the count of the whole result
    mutable Statement m_posicao;   // the position of a value in the result
    mutable Statement m_chaves;    // the keys of a window far down
    mutable Statement m_porChaves; // the rows of those keys
    mutable Statement m_emParte;   // the rest of the result, some columns only
    std::unique_ptr<TComandoBinario> m_binario;  // ExecSQL with bytes
    int m_window = 0;
    QString m_keyField;
    mutable int m_keyColumn = -1;
    mutable QSet<QString> m_keys;
    mutable int m_fromServer = 0;  // rows the windows have passed, dropped and unread ones included
    mutable int m_run = 0;         // rows read in a row since the last jump, for the windows' growth
    mutable int m_unread = 0;      // held rows not read yet
    mutable bool m_complete = true;
    mutable std::optional<int> m_total;
    mutable int m_execs = 0;
    mutable QVector<QVector<QVariant>> m_pendentes;  // the first window, until the open ends
    TDatabase *m_registeredOn = nullptr;
    int m_rowsAffected = 0;
    int m_size = 0;
    mutable int m_fetched = 0;  // rows read from the driver's result
    int m_prepares = 0;
};
