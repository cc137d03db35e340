#pragma once
// How many statements the queries of the process have executed so far, for
// benchmarks that check how many statements an operation sends.
#include <QtGlobal>

namespace StatementCount {
qint64 Executed();
} // namespace StatementCount
