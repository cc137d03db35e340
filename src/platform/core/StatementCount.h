#pragma once
// How many statements the queries of the process have executed so far, for
// benchmarks that check how many statements an operation sends.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace StatementCount {
qint64 Executed();
// How many statements the queries of the process have prepared on the
// server so far, for benchmarks that check that nothing is prepared per row.
qint64 Prepared();

// Told the database alias and the text of every statement a query executes,
// for tests that check on which connection an operation's statements run.
// An empty observer stops the telling.
using Observer = std::function<void(const QString &alias, const QString &statement)>;
void SetObserver(Observer observer);
} // namespace StatementCount
