// The route import at volume: 10 and 50 routes of 20 and 40 orders each,
// against the fake delivery service. The statements an order costs (three
// checks, two writes, one log row) are the same at every size, and each
// route's rows are written by one transaction of their own (one commit per
// route: the load list, its routing return, its order rows and the orders'
// links share one xmin, and no two routes share one). Exits non-zero when a
// rule breaks.
#include "EntregasFixtura.h"

#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace EntregasFixtura;

namespace {

struct Importacao
{
    int rotas = 0;
    int pedidos = 0;
    qint64 instrucoes = 0;
    int romaneios = 0;
    int transacoes = 0;
    int transacoesMisturadas = 0;
    double ms = 0;
};

Importacao importa(int rotas, int pedidosPorRota)
{
    DbFixture db;
    RegistroFixtura::bancoHost(db);
    FakeRoteirizador roteirizador;
    MonitoramentoFixtura::registra(db, roteirizador.url());
    FakeEntregas fake;
    registra(db, fake.url());
    db.exec(QStringLiteral("update kaldo_mat.integracao_recurso set ponteiro_integracao = '05/03/2026 14:30:00'"
                           " where id_integracao_api = 43 and nome_recurso = 'obterRotas';"
                           "insert into kaldo_ven.pedido (sequencial_pedido, codigo_empresa, situacao)"
                           " select 900000 + g, 3, 'A' from generate_series(1, %1) g;")
                .arg(rotas * pedidosPorRota));
    QByteArray lista;
    for (int r = 0; r < rotas; ++r) {
        lista += (r ? "," : "") + QByteArray("{\"id\":\"B-") + QByteArray::number(r)
                 + "\",\"veiculo\":{\"Placa\":\"ENT-2B22\"},\"distanciaAjustadaemMetros\":15000}";
        QByteArray itens;
        for (int p = 0; p < pedidosPorRota; ++p)
            itens += (p ? "," : "") + QByteArray("{\"pedido\":{\"numero\":")
                     + QByteArray::number(900001 + r * pedidosPorRota + p) + ",\"ordemCarregamento\":" + QByteArray::number(p + 1)
                     + "}}";
        fake.lista(FakeEntregas::kItensRota, itens);
    }
    fake.lista(FakeEntregas::kRotas, lista);

    TMonitoramentoViagens m;
    m.vCodigoEmpresa = kEmpresa;
    m.FormShow();
    QElapsedTimer timer;
    timer.start();
    const qint64 antes = StatementCount::Executed();
    m.ExecutaBotao(TMonitoramentoViagens::TOperacao::RoteirizadorRetorno, QStringLiteral("Processa Retorno"),
                   TRegraMensagem::Nenhuma, CorLog::Preto);
    Importacao i;
    i.instrucoes = StatementCount::Executed() - antes;
    i.ms = double(timer.nsecsElapsed()) / 1e6;
    i.rotas = rotas;
    i.pedidos = rotas * pedidosPorRota;
    // The transaction of every row a route wrote.
    const QString porRota = QStringLiteral(
        "select r.sequencial_romaneio, r.xmin::text x from kaldo_ven.romaneio r where r.id_integracao_ravex like 'B-%'"
        " union all select r.sequencial_romaneio, t.xmin::text from kaldo_ven.retorno_roteirizador t"
        "   join kaldo_ven.romaneio r on r.id_retorno_roteirizador = t.id_retorno_roteirizador"
        " union all select r.sequencial_romaneio, o.xmin::text from kaldo_ven.retorno_roteirizador_pedido o"
        "   join kaldo_ven.romaneio r on r.id_retorno_roteirizador = o.id_retorno_roteirizador"
        " union all select p.sequencial_romaneio, p.xmin::text from kaldo_ven.pedido p where p.sequencial_pedido > 900000");
    i.romaneios = db.scalar(QStringLiteral("select count(*) from kaldo_ven.romaneio where id_integracao_ravex like 'B-%'")).toInt();
    i.transacoes = db.scalar(QStringLiteral("select count(distinct x) from (") + porRota + QStringLiteral(") t")).toInt();
    i.transacoesMisturadas = db.scalar(QStringLiteral("select count(*) from (select sequencial_romaneio from (") + porRota
                                       + QStringLiteral(") t group by sequencial_romaneio having count(distinct x) > 1) m"))
                                 .toInt();
    return i;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    const Importacao a = importa(10, 20);
    const Importacao b = importa(10, 40);
    const Importacao c = importa(50, 20);
    const Importacao d = importa(50, 40);
    bool ok = true;
    for (const Importacao *i : {&a, &b, &c, &d}) {
        std::printf("%d routes, %d orders: %lld statements, %d load lists, %d transactions (%d mixed), %.0f ms\n", i->rotas,
                    i->pedidos, i->instrucoes, i->romaneios, i->transacoes, i->transacoesMisturadas, i->ms);
        ok = ok && i->romaneios == i->rotas && i->transacoes == i->rotas && i->transacoesMisturadas == 0;
    }
    // Twenty more orders per route cost the same at 10 and at 50 routes.
    const double porPedido10 = double(b.instrucoes - a.instrucoes) / (b.pedidos - a.pedidos);
    const double porPedido50 = double(d.instrucoes - c.instrucoes) / (d.pedidos - c.pedidos);
    std::printf("statements per order: %.2f at 10 routes, %.2f at 50 routes\n", porPedido10, porPedido50);
    ok = ok && porPedido10 == porPedido50 && porPedido10 <= 10;
    std::printf("%s\n", ok ? "OK" : "FAILED");
    return ok ? 0 : 1;
}
