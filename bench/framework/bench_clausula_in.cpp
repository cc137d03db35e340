// The selection hand-over at growing sizes (1 000 to 10 000 values, each
// inserted by InsereClausulaIn in autocommit mode, then the receiving
// sub-select over 10 000 entities), and the small routines called
// repeatedly. Prints milliseconds, microseconds per call, the growth
// against the smallest size, and how many statements the session holds
// prepared (it must not grow with the number of calls).
#include "framework/core/U_RotinasBD.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// The benchmark relates every size to the first one: handOver refills one selection key and times
// the inserts apart from the query that reads them, and main divides the sum by the number of
// values. smallRoutine then times callables that take no arguments. The prepared count comes from
// pg_prepared_statements, which lists only the session that asks, so it is meaningful only for
// calls made on the fixture's own session.
int preparedStatements(DbFixture &db)
{
    return db.scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt();
}

struct Timing
{
    double insertMs;
    double receiveMs;
};

// Takes at most 10,000 values, since main seeds entities 1 to 10000 and a higher value would match
// none.
Timing handOver(DbFixture &db, int values)
{
    // Sizes run one after another on the same key; leftovers from 1,000 values would be inserted
    // again by the next run.
    LimpaClausulaIn(16);
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= values; ++i)
        InsereClausulaIn(16, i);
    const double insertMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    // An entity counts once however often its id is in the selection, so the result equals values
    // only when each id arrived.
    const int received = db.scalar(QStringLiteral(
        "select count(*) from kaldo_ven.entidade where id_entidade in "
        "(select numero from kaldo.clausula_in where chave = 16)")).toInt();
    const double receiveMs = double(timer.nsecsElapsed()) / 1e6;
    // A mismatch is only printed; the timings are still returned.
    if (received != values)
        std::printf("  received %d of %d values!\n", received, values);
    return {insertMs, receiveMs};
}

template<class Fn>
void smallRoutine(const char *name, int calls, Fn fn)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        fn();
    std::printf("%-28s %6d calls  %8.1f us/call\n", name, calls, double(timer.nsecsElapsed()) / 1e3 / calls);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (see scripts/test)\n");
        return 0;
    }
    DbFixture db;
    db.dataBase();
    db.exec(QStringLiteral("insert into kaldo_ven.entidade (id_entidade, nome) "
                           "select g, 'E' || g from generate_series(1, 10000) g"));
    db.exec(QStringLiteral("analyze kaldo_ven.entidade"));

    std::printf("InsereClausulaIn + receiving query\n");
    // Zero means not set yet. If 1,000 values take 500 ms the baseline is 0.5 ms per value, and
    // 10,000 values in 6,000 ms then print x1.20.
    double baseline = 0;
    for (int values : {1000, 2000, 5000, 10000}) {
        const Timing t = handOver(db, values);
        const double ms = t.insertMs + t.receiveMs;
        if (baseline == 0)
            baseline = ms / values;
        std::printf("  %6d values  insert %8.1f ms  receive %6.1f ms  %6.1f us/value  growth x%.2f per value"
                    "  prepared %d\n",
                    values, t.insertMs, t.receiveMs, ms * 1000 / values, ms / values / baseline, preparedStatements(db));
    }

    db.exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa')"));
    smallRoutine("EmpresaAtual", 2000, [] { EmpresaAtual(); });
    smallRoutine("UsuarioBanco", 2000, [] { UsuarioBanco(); });
    smallRoutine("NomeEmpresa", 2000, [] { NomeEmpresa(1); });
    // Entity 77 is one of the seeded rows, so the lookup finds a name.
    smallRoutine("BuscaCampo", 2000, [] {
        BuscaCampo(QStringLiteral("kaldo_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"),
                   QString(), 77);
    });
    std::printf("prepared statements at the end: %d\n", preparedStatements(db));
    return 0;
}
