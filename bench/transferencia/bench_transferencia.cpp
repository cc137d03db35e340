// Moves every box of an order of 100 and of 1 000 boxes, local to local and
// local to the master, three rounds each (the boxes are moved back between
// rounds, unmeasured). Reports the best time, the statements sent per box
// and the statements prepared on each server; passes when a box costs the
// same statements at both sizes, nothing is prepared per box, and 1 000
// boxes take at most 12 times what 100 take.
#include "edoc/core/BancoMaster.h"
#include "edoc/core/TransferenciaCaixas.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using TransferenciaCaixas::Local;
using TransferenciaCaixas::Remoto;

namespace {

// Each size runs this many measured rounds; the best time is kept, so one slow round does not
// decide the result.
constexpr int kRodadas = 3;

// What is kept of one direction at one size. The time is the minimum over the rounds, while the
// three counts are overwritten by each measured round and so describe the last one.
struct Medida
{
    // Starts far above a real time so that the first measured round wins the std::min.
    double ms = 1e100;
    qint64 comandos = 0;
    int preparadosLocal = 0;
    int preparadosMaster = 0;
};

// Reads the boxes that the order holds now, from the master's alias when tipo is Remoto and from
// the local database otherwise.
QVector<TCaixaTransferencia> caixas(TTransferenciaCaixas &t, qlonglong pedido, const QString &tipo)
{
    TQuery q(tipo == Remoto ? BancoMaster::Alias : QStringLiteral("Data_Base"));
    q.SQL.SetText(TransferenciaCaixas::SqlCaixasPedido(tipo));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(pedido);
    q.ParamByName(QStringLiteral("codigo_produto")).SetAsLargeInt(0);
    q.Open();
    QVector<TCaixaTransferencia> lista;
    // The braces fill TCaixaTransferencia by position, so the order of these four columns must
    // follow the order of its fields.
    for (; !q.Eof(); q.Next())
        lista.append({q.FieldByName(QStringLiteral("id_item_pedido_lote")).AsLargeInt(),
                      q.FieldByName(QStringLiteral("sequencial_item_pedido")).AsLargeInt(),
                      q.FieldByName(QStringLiteral("produto_expedido")).AsLargeInt(),
                      q.FieldByName(QStringLiteral("produto")).AsString()});
    q.Close();
    return lista;
}

// Counts the prepared statements of one server. pg_prepared_statements lists those of the current
// session, so the figure says something about a transfer when both go through the same connection.
int preparados(const QString &banco)
{
    TQuery q(banco);
    q.SQL.SetText(QStringLiteral("select count(*) from pg_prepared_statements"));
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    return n - 1;  // this query itself
}

// Transfers all boxes of one order to another and, when medida is given, records the cost. With a
// null medida the boxes move just the same.
void move(TTransferenciaCaixas &t, qlonglong de, const QString &tipoDe, qlonglong para, const QString &tipoPara,
          Medida *medida)
{
    // The list is read again before each move and outside the measured stretch, so neither its
    // time nor its statements count.
    const auto lista = caixas(t, de, tipoDe);
    const int antesLocal = preparados(QStringLiteral("Data_Base"));
    const int antesMaster = preparados(BancoMaster::Alias);
    // Taken after the two counts of prepared statements, because those send queries of their own.
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer relogio;
    relogio.start();
    t.transferirCaixas(lista, {double(de), tipoDe}, {double(para), tipoPara}, 0, false);
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    if (!medida)
        return;
    // Read before preparados() is called again below, otherwise its queries would be charged to
    // the boxes.
    medida->comandos = StatementCount::Executed() - antes;
    medida->ms = std::min(medida->ms, ms);
    medida->preparadosLocal = preparados(QStringLiteral("Data_Base")) - antesLocal;
    medida->preparadosMaster = preparados(BancoMaster::Alias) - antesMaster;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DbFixture local;
    DbFixture master;
    local.dataBase();
    // The second fixture plays the master. Its address and user are put in the environment before
    // t.Master() and before the first query on the master's alias.
    qputenv("KALDO_BANCOMASTERSERVIDOR", master.serverUri().toUtf8());
    qputenv("KALDO_BANCOMASTERUSUARIO", master.userName().toUtf8());
    // Both databases get the same client, category and product, since the orders and items
    // inserted below refer to these keys on either side.
    for (DbFixture *db : {&local, &master})
        db->exec(QStringLiteral(
            "insert into kaldo_fin.cliente (codigo_cliente, razao_social) values (1, 'CLIENTE');"
            "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, gera_consistencia_entrada) values (1, 1);"
            "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao) values (10, 100, 'FILE');"));
    // Orders 1 and 2 (local) and 3 (master) per size; size n uses keys n*10 + …
    const int tamanhos[] = {100, 1000};
    for (int n : tamanhos) {
        // Size 100 uses orders 1001, 1002 and 1003, size 1000 uses 10001, 10002 and 10003, so the
        // two sizes share no rows. Each order has one item with the same key as the order.
        const qlonglong base = n * 10;
        for (int k = 1; k <= 2; ++k)
            local.exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, codigo_cliente, situacao,"
                                      " sequencial_categoria_pedido) values (%1, 1, 'A', 1);"
                                      "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
                                      " sequencial_produto) values (%1, %1, 10)")
                           .arg(base + k));
        // The third order exists on the master alone and starts without boxes.
        master.exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, codigo_cliente, situacao,"
                                   " sequencial_categoria_pedido) values (%1, 1, 'A', 1);"
                                   "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
                                   " sequencial_produto) values (%1, %1, 10)")
                        .arg(base + 3));
        // All boxes start in the first order. Here %1 is the size and %2 the order: size 100 gives
        // boxes 10000001 to 10000100 in order 1001, size 1000 gives 100000001 to 100001000 in
        // order 10001. Each box also gets its consistency row.
        local.exec(QStringLiteral("insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
                                  " numero_caixa, sequencial_produto, peso, quantidade)"
                                  " select %1 * 100000 + g, %2, %1 * 100000 + g, 10, 12.5, 1 from generate_series(1, %1) g;"
                                  "insert into kaldo_ven.consistencia_item_recepcao (id_consistencia_item_recepcao,"
                                  " sequencial_pedido, numero_caixa) select %1 * 100000 + g, %2, %1 * 100000 + g"
                                  " from generate_series(1, %1) g")
                       .arg(n)
                       .arg(base + 1));
    }
    // Refreshes the planner's statistics after the bulk inserts, so that the timings do not depend
    // on plans made for empty tables.
    local.exec(QStringLiteral("analyze"));
    master.exec(QStringLiteral("analyze"));

    TTransferenciaCaixas t;
    t.Master();
    // Index 0 holds size 100 and index 1 size 1000, as in tamanhos.
    Medida ll[2], lr[2];
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        // The boxes go from order 1 to 2, to 3 on the master, back to 2 and back to 1. Each round
        // therefore starts from the same state; leaving out a step back would give the next round
        // an empty list.
        for (int i = 0; i < 2; ++i) {
            const qlonglong base = tamanhos[i] * 10;
            move(t, base + 1, Local, base + 2, Local, &ll[i]);
            move(t, base + 2, Local, base + 3, Remoto, &lr[i]);
            move(t, base + 3, Remoto, base + 2, Local, nullptr);
            move(t, base + 2, Local, base + 1, Local, nullptr);
        }
    }

    bool ok = true;
    auto relata = [&](const char *nome, const Medida (&m)[2]) {
        // Splits the statements into a part per box and a fixed part from the two sizes. With 712
        // statements for 100 boxes and 7012 for 1000, 6300 / 900 gives 7 per box, and 712 - 700
        // leaves 12 fixed.
        const double porCaixa = double(m[1].comandos - m[0].comandos) / (tamanhos[1] - tamanhos[0]);
        const qint64 fixos = m[0].comandos - qint64(porCaixa * tamanhos[0]);
        // A share that is not a whole number means the cost per box changes with the size: 7013
        // instead of 7012 would give 7.001 and fail.
        const bool linear = porCaixa == double(qint64(porCaixa)) && m[1].comandos == fixos + qint64(porCaixa) * tamanhos[1];
        const bool semPreparo = m[1].preparadosLocal == m[0].preparadosLocal && m[1].preparadosMaster == m[0].preparadosMaster;
        // Ten times the boxes should take about ten times as long; the limit of 12 leaves a fifth
        // for noise.
        const double razao = m[1].ms / m[0].ms;
        for (int i = 0; i < 2; ++i)
            std::printf("%-16s %5d boxes: best %9.2f ms, %6lld statements, prepared local %d master %d\n", nome,
                        tamanhos[i], m[i].ms, static_cast<long long>(m[i].comandos), m[i].preparadosLocal,
                        m[i].preparadosMaster);
        std::printf("%-16s %.0f statements per box + %lld; prepared once: %s; 1000/100: %.2fx (limit 12)\n", nome,
                    porCaixa, static_cast<long long>(fixos), semPreparo ? "yes" : "NO", razao);
        // Accumulates instead of returning, so both directions are printed even when the first one
        // fails.
        ok = ok && linear && semPreparo && razao <= 12;
    };
    relata("LOCAL -> LOCAL", ll);
    relata("LOCAL -> REMOTO", lr);
    return ok ? 0 : 1;
}
