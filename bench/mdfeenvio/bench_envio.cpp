// The batch send of 10, 50 and 200 full manifests (every group of the
// block filled) to the fake manager on loopback. Prints per manifest the
// time, the database transactions and the statements prepared on the
// server; the transactions and statements must stay constant and the time
// within 1.5x of the smallest batch.
#include <QStringList>

#include "MDFeEnvioFixtura.h"

#include "edoc/core/MDFeEnvio.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "support/FakeManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace MDFeEnvioFixtura;

namespace {

// The figure is cumulative for the whole database, so a cost is the difference between two calls.
// Commits and rollbacks are added so that a transaction that failed counts as well.
qlonglong transacoes(DbFixture &db)
{
    // PostgreSQL holds back a session's counters for a short while to save work. This asks for
    // them to be written out at once, so that the select below sees what this session has just
    // finished.
    db.scalar(QStringLiteral("select pg_stat_force_next_flush()"));
    return db.scalar(QStringLiteral("select xact_commit + xact_rollback from pg_stat_database where datname = current_database()"))
        .toLongLong();
}

// The return in enviar fills this by position, so the order of the fields matters.
struct Medida
{
    double msPorManifesto;
    double transacoesPorManifesto;
    // A total for the batch, not a share per manifest: it shows whether statements are prepared
    // once and reused.
    int preparados;
};

// Builds a new fixture for each size, prepares everything the send needs, and measures
// enviarLoteMDFe alone.
Medida enviar(int quantidade)
{
    auto db = bancoEnvio();
    FakeManager manager;
    // Must run before parametros is opened below, since the settings for the client are taken from
    // that row.
    db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager.port()));
    LimpaClausulaIn(1);
    for (int i = 1; i <= quantidade; ++i) {
        manifestoCompleto(*db, 1000 + i);
        // List 1 is what the selection below filters on. It was emptied first, so a batch of 10
        // selects just the ids 1001 to 1010.
        InsereClausulaIn(1, 1000 + i);
    }
    ManagerClient client;
    TQuery parametros;
    parametros.SQL.SetText(SqlParametrosEdoc());
    parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
    parametros.Open();
    const ManagerSettings settings = ManagerSettingsDe(parametros);
    client.configurar(settings);
    // The second callback configures the client again with the CNPJ it is given. It holds client
    // and settings by reference, so both must outlive envio.
    TEnvioMDFe envio(client, [](const QString &, const QColor &) {}, [&](const QVariant &cnpj) { client.configurar(settings, cnpj); });
    envio.formaEmissao = formaEmissaoMDFe(0);
    envio.parametrosTX2.enviaHashRespTecnico = true;
    TQuery selecao;
    selecao.SQL.Add(QStringLiteral("select id_mdfe, numero_mdfe, chave_acesso from kaldo_fis.mdfe"
                                   " where id_mdfe in (select numero from kaldo.clausula_in where chave = 1) order by id_mdfe"));
    selecao.Open();

    // Read after the selection is open and outside the timer: neither the setup nor the statistics
    // queries weigh on the time.
    const qlonglong antes = transacoes(*db);
    QElapsedTimer timer;
    timer.start();
    envio.enviarLoteMDFe(selecao);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qlonglong depois = transacoes(*db);
    const int autorizados =
        db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where situacao_mdfe = 'A'")).toInt();
    if (autorizados != quantidade)
        std::printf("  only %d of %d authorised!\n", autorizados, quantidade);
    // The two statistics reads are transactions of their own.
    return {ms / quantidade, double(depois - antes - 2) / quantidade, envio.PrepareCount()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    qputenv("KALDO_CODIGOCSRT", "CSRT-DO-BENCH");
    double base = 0;
    for (int n : {10, 50, 200}) {
        const Medida m = enviar(n);
        // Zero marks the first pass, so the batch of 10 becomes the base: 12 ms after a base of 10
        // ms prints x1.20.
        if (base == 0)
            base = m.msPorManifesto;
        std::printf("%4d manifests  %8.2f ms/manifest (x%.2f)  %6.2f transactions/manifest  %3d statements prepared\n", n,
                    m.msPorManifesto, m.msPorManifesto / base, m.transacoesPorManifesto, m.preparados);
    }
    return 0;
}
