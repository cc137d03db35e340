// The card capture at volume: CapturarTransacao for 1, 50 and 200 orders
// against the loopback fake checkout. Prints, per size, the total time, the
// time per order and the statements per capture; the statements must be the
// same for every capture but the first (which renews the token), and the
// time must stay roughly linear in the orders. Exits non-zero when the
// statement rule breaks.
#include "CheckoutFixtura.h"

#include "integrations/core/Cielo.API.Checkout.h"
#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace CheckoutFixtura;

namespace {

struct Medida
{
    double ms = 0;
    qint64 primeira = 0;
    qint64 minimo = -1;
    qint64 maximo = -1;
    int falhas = 0;
};

// n orders like 5001, each with a link, an amount sent and a lower invoice.
void pedidos(DbFixture &db, int n)
{
    pedido(db);
    db.exec(QStringLiteral(
        "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, situacao, cartao_situacao, data_emissao,"
        "  id_especie_cobranca, codigo_condicao_pagamento, id_link, order_number_link)"
        "  select 6000 + g, 6000 + g, 'E', 'P', timestamp '2030-01-10 09:00:00', 70, 3, 'lnk-' || g, 'ord-' || g"
        "    from generate_series(1, %1) g;"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,"
        "  tipo_unidade, quantidade, quantidade_peso, valor_unitario)"
        "  select 60000 + g, 6000 + g, 801, 1, 'K', 2, 2.1, 50 from generate_series(1, %1) g;"
        "insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao,"
        "  data, data_evento, vigencia_autorizacao, valor, status)"
        "  select nextval('kaldo_ven.sq_historico_transacao_cartao'), 6000 + g, 'A', kaldo.sysdate(), kaldo.sysdate(),"
        "         kaldo.sysdate() + interval '10 days', 150, 1 from generate_series(1, %1) g;"
        "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, valor) select 70000 + g, 120 from generate_series(1, %1) g;"
        "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)"
        "  select 70000 + g, 6000 + g from generate_series(1, %1) g;"
        "analyze;").arg(n));
}

Medida capturar(int n)
{
    DbFixture db;
    RegistroFixtura::bancoHost(db);
    FakeCheckout fake;
    registraApi(db, fake.url());
    pedidos(db, n);
    Medida m;
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= n; ++i) {
        const qint64 antes = StatementCount::Executed();
        QString retorno;
        if (TCieloCheckout().CapturarTransacao(QString::number(6000 + i), retorno) != QLatin1String("OK"))
            ++m.falhas;
        const qint64 feitas = StatementCount::Executed() - antes;
        if (i == 1) {
            m.primeira = feitas;
            continue;
        }
        m.minimo = m.minimo < 0 ? feitas : qMin(m.minimo, feitas);
        m.maximo = qMax(m.maximo, feitas);
    }
    m.ms = double(timer.nsecsElapsed()) / 1e6;
    return m;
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
    qint64 porCaptura = -1;
    for (int n : {1, 50, 200}) {
        const Medida m = capturar(n);
        std::printf("%4d orders  %9.2f ms  %6.2f ms/order  first %lld statements, others %lld-%lld  %d failed\n", n,
                    m.ms, m.ms / n, (long long)m.primeira, (long long)m.minimo, (long long)m.maximo, m.falhas);
        ok = ok && m.falhas == 0 && m.minimo == m.maximo;
        if (m.minimo >= 0) {
            ok = ok && (porCaptura < 0 || porCaptura == m.minimo);
            porCaptura = m.minimo;
        }
    }
    return ok ? 0 : 1;
}
