// The stock-reclassification post at volume and the supersede update of the
// webhook log writer over a large log. Prints, per size, the time and the
// statements the post executed (they must not grow with the items), and the
// plan and time of the supersede update over 100 000 log rows (it must use
// the pending-rows index). Exits non-zero when either rule breaks.
#include "RegistroFixtura.h"

#include "integrations/core/Webhooks.API.Conn.h"
#include "integrations/core/Webhooks.API.Reclassificacao.h"
#include "platform/core/StatementCount.h"
#include "support/FakeWebhook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

using namespace RegistroFixtura;

namespace {

// postar() fills this by position in its return braces, so the order of the fields must match that
// list.
struct Medida
{
    double ms;
    qint64 instrucoes;
    // Counted from the body the fake webhook received, not from the rows seeded, so a lost or
    // merged item shows up here.
    int itensEnviados;
};

// A load list whose orders carry `itens` items, each with one batch of a
// product of its own, so every item row stays a row of the message.
void romaneio(DbFixture &db, int itens)
{
    // One arg() call replaces every %1. With 10 items, products 1 to 11 exist: item g takes
    // product 1 + g, so 2 to 11, and product 1 serves only account entry 900. mod(g, 10) deals the
    // items over the ten orders of load list 300: item 9 goes to order 10, item 10 to order 1.
    db.exec(QStringLiteral(
        "insert into kaldo_fis.tipo_item_efd (id_tipo_item_efd) values (1);"
        "insert into kaldo_mat.material (codigo_material, id_tipo_item_efd) values (500, 1);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, codigo_material) values (1, 1000, 500);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto)"
        "  select 1 + g, 1000 + g from generate_series(1, %1) g;"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao)"
        "  select g, 300, 1, timestamp '2024-03-01 08:00:00' + g * interval '1 minute' from generate_series(1, 10) g;"
        "insert into kaldo_ven.conta_corrente_produto (seq_conta_corrente, sequencial_produto) values (900, 1);"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
        "  seq_conta_corrente_entrada) select g, 1 + mod(g, 10), 1 + g, 900 from generate_series(1, %1) g;"
        "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto,"
        "  codigo_almoxarifado, peso) select g, g, 1 + g, 2, 10.5 from generate_series(1, %1) g;"
        "analyze;").arg(itens));
}

// Builds its own database fixture for each size, because romaneio() inserts fixed keys (material
// 500, account entry 900) that a second seeding of the same tables would repeat.
Medida postar(int itens)
{
    DbFixture db;
    bancoHost(db);
    FakeWebhook webhook;
    registraWebhook(db, webhook.url(), webhook.recurso());
    romaneio(db, itens);
    TReclassificacao reclassificacao;
    // Read after the seeding and after the constructor of the class under test, so the difference
    // taken below holds the statements of the post alone.
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    const QString resultado = reclassificacao.Post_Reclassificacao(QStringLiteral("300"), QStringLiteral("I"),
                                                                  QStringLiteral("FAT"), QStringLiteral("N"));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qint64 instrucoes = StatementCount::Executed() - antes;
    // A result other than OK is only printed; the figures are still returned, and main() judges
    // the statements and the items.
    if (resultado != QLatin1String("OK"))
        std::printf("  post failed: %s\n", qPrintable(resultado));
    // With no request received, value(0) gives a default one, and the false argument makes a
    // failed parse return a discarded value instead of throwing. Either way the item count is 0,
    // which equals none of the sizes, so main() fails the run.
    const TJson corpo = TJson::parse(webhook.requisicoes().value(0).body.toStdString(), nullptr, false);
    const int enviados = corpo.is_object() ? int(corpo["dados"]["itens"].size()) : 0;
    return {ms, instrucoes, enviados};
}

bool supersede()
{
    DbFixture db;
    bancoHost(db);
    registraWebhook(db, QUrl(QStringLiteral("http://127.0.0.1:1")), QStringLiteral("webhooks/reclassificacao"));
    // Of the 100 000 rows a third goes to resource 11, each of the 20 000 keys gets five rows, and
    // every fifth row (20 000) has resolve_integracao at 1. setval makes the next id 100001, the
    // one the explained update uses; the analyze gives the planner statistics for its choice of
    // index.
    db.exec(QStringLiteral(
        "insert into kaldo_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador,"
        "  chave, situacao, resolve_integracao)"
        "  select g, case when g % 3 = 0 then 11 else 10 end, timestamp '2024-01-01' + g * interval '1 second',"
        "         case when g % 2 = 0 then 'INCLUSÃO' else 'ALTERAÇÃO' end, (g % 20000)::text,"
        "         'Integração Pendente (Servidor)', case when g % 5 = 0 then 1 else 0 end"
        "    from generate_series(1, 100000) g;"
        "select setval('kaldo_mat.sq_integracao_log', 100000);"
        "analyze kaldo_mat.integracao_log;"));
    QSqlQuery plano(db.host());
    // A plain explain plans the update without running it, so the log is unchanged when the timed
    // call below starts.
    plano.exec(QStringLiteral(
        "explain update kaldo_mat.integracao_log set id_resolve_integracao = 100001, resolve_integracao = 0"
        " where id_integracao_recurso = 10 and chave = '12345' and identificador = 'INCLUSÃO'"
        "   and resolve_integracao = 1 and id_integracao_log < 100001"));
    // Explain returns one row per plan line; they are joined so that the index name is found at
    // whatever depth of the plan it stands.
    QString texto;
    while (plano.next())
        texto += plano.value(0).toString() + QLatin1Char('\n');
    std::printf("supersede plan over 100 000 rows:\n%s", qPrintable(texto));

    TConexao conexao;
    QElapsedTimer timer;
    timer.start();
    conexao.GravarLogIntegracao(QStringLiteral("BrovalinWebhooks"), QStringLiteral("webhooks/reclassificacao"), QString(),
                                QString(), QStringLiteral("{}"), QStringLiteral("{}"), QStringLiteral("12345"), 200,
                                QStringLiteral("I"));
    std::printf("one logged call over 100 000 rows: %.2f ms\n", double(timer.nsecsElapsed()) / 1e6);
    // The verdict rests on the plan text alone, the time being only printed. Renaming the index
    // means changing this name and the message in main().
    return texto.contains(QLatin1String("integracao_log_pendente_ix"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    bool ok = true;
    // -1 means no size measured yet. The run with 10 items sets the reference, and those with 100
    // and 1000 must execute exactly as many statements.
    qint64 primeiras = -1;
    for (int n : {10, 100, 1000}) {
        const Medida m = postar(n);
        if (primeiras < 0)
            primeiras = m.instrucoes;
        ok = ok && m.instrucoes == primeiras && m.itensEnviados == n;
        std::printf("%5d item rows  %8.2f ms  %3lld statements  %5d items sent\n", n, m.ms, (long long)m.instrucoes,
                    m.itensEnviados);
    }
    // Called whatever ok holds by now, so its plan and time are printed even after a failed size.
    if (!supersede()) {
        std::printf("the supersede update does not use integracao_log_pendente_ix\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
