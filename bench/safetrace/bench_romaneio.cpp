// The traceability export at volume: a load list of 20 orders, each of up
// to 500 boxes from a production table of its own whose deboning weighed a
// quarter of an animal. Prints the build time of one order at 100, 250 and
// 500 boxes (it must grow linearly: the time per box stays within a factor
// of two), the statements a build sends (the same count and the same origin
// statement text whatever the boxes), then the whole run of 20 orders of 500
// boxes with the per-order cost of the second connection and the sender
// library (one load, call and unload). Exits non-zero when the statements
// grow with the boxes or the time per box more than doubles.
#include "SafeTraceFixtura.h"

#include "integrations/core/DadosSafeTrace.h"
#include "integrations/core/IntegracaoSafeTrace.h"
#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace SafeTraceFixtura;

namespace {

constexpr int kPedidos = 20;
constexpr int kCaixas = 500;

// Orders 1..20 of load list 600, order p's box c (1-based) is batch
// p * 1000 + c of production table p * 1000 + c.
void volume(DbFixture &db)
{
    RegistroFixtura::bancoHost(db);
    parametros(db);
    cadastros(db);
    db.exec(QStringLiteral(
        "insert into kaldo_pcp.familia (id_familia, descricao) values (1, 'Traseiro');"
        "insert into kaldo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (1, 'Mediana');"
        "insert into kaldo_ven.entidade (id_entidade, nome, cpf_cnpj) values (71, 'João da Silva', '123.456.789-09');"
        "insert into kaldo_pec.propriedade_rural (id_propriedade_rural, descricao, cnpj_propriedade, id_entidade, cep)"
        " values (51, 'Fazenda Boa Vista', '33.444.555/0001-66', 71, '79200000');"
        "insert into kaldo_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural) values (41, 51);"
        "insert into kaldo_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado)"
        " values (31, '2024-04-28 05:30:00', 31, 41);"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa) values (600, 1);"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, codigo_empresa)"
        " select p, 600, 20, 1 from generate_series(1, %1) p;"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_nota_saida, sequencial_romaneio, sequencial_pedido,"
        " nota_saida, situacao) select p, p, 600, p, 9000 + p, 'I' from generate_series(1, %1) p;"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
        " select p, p, 100 from generate_series(1, %1) p;"
        "insert into kaldo_pcp.tabela_pcp (id_tabela_pcp, id_familia)"
        " select p * 1000 + c, 1 from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp)"
        " select p * 1000 + c, p * 1000 + c from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, numero_caixa, codigo_sif, data_producao,"
        " data_abate) select p * 1000 + c, p * 1000 + c, p * 1000 + c, '1234', '2024-05-02 10:00:00', '2024-04-30'"
        " from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, codigo_sif)"
        " select 100000000 + p * 1000 + c, 100000000 + p * 1000 + c, '1234'"
        " from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, data_movimento,"
        " id_registro_abate) select p * 1000 + c, p * 1000 + c, 100000000 + p * 1000 + c, '2024-05-01 08:00:00',"
        " p * 1000 + c from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda)"
        " select p * 1000 + c, 100000000 + p * 1000 + c, p * 1000 + c, '1'"
        " from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate, sexo, numero_dentes,"
        " id_qualidade_carcaca, codigo_empresa) select p * 1000 + c, 31, c, 'M', 4, 1, 1"
        " from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, peso1, peso2)"
        " select p * 1000 + c, p * 1000 + c, 130.25, 128.5 from generate_series(1, %1) p, generate_series(1, %2) c;")
                .arg(kPedidos)
                .arg(kCaixas));
}

// Order 1 keeps its first `caixas` boxes.
void caixasDoPrimeiro(DbFixture &db, int caixas)
{
    db.exec(QStringLiteral("delete from kaldo_ven.item_pedido_lote where sequencial_item_pedido = 1;"
                           "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote,"
                           " peso) select 1000 + c, 1, 1000 + c, 12.5 from generate_series(1, %1) c;"
                           "analyze")
                .arg(caixas));
}

struct Medida
{
    double ms = 0;
    qint64 instrucoes = 0;
    QString origem;
    size_t caixas = 0;
};

Medida gera(DbFixture &db, int caixas)
{
    caixasDoPrimeiro(db, caixas);
    Medida m;
    StatementCount::SetObserver([&m](const QString &, const QString &texto) {
        if (texto.contains(QLatin1String("from (select distinct * from (")))
            m.origem = texto;
    });
    // One warm-up build, so the first size does not pay the plans' caches.
    DadosSafeTrace::GerarDadosRomaneio(1, 600);
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    const auto r = DadosSafeTrace::GerarDadosRomaneio(1, 600);
    m.ms = double(timer.nsecsElapsed()) / 1e6;
    m.instrucoes = StatementCount::Executed() - antes;
    StatementCount::SetObserver({});
    m.caixas = r->pedidos.Itens().at(0)->caixas.Itens().size();
    const size_t entradas = r->pedidos.Itens().at(0)->entradas.Itens().size();
    std::printf("%4d boxes  %9.2f ms  %.3f ms per box  %lld statements  %zu origins\n", caixas, m.ms, m.ms / caixas,
                (long long)m.instrucoes, entradas);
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
    DbFixture db;
    volume(db);
    const Medida cem = gera(db, 100);
    const Medida meio = gera(db, 250);
    const Medida cheio = gera(db, kCaixas);
    bool ok = cem.caixas == 100 && cheio.caixas == size_t(kCaixas);
    if (cem.instrucoes != cheio.instrucoes || cem.origem != cheio.origem || meio.origem != cheio.origem) {
        std::printf("the statements grew with the boxes\n");
        ok = false;
    }
    if (cheio.ms / kCaixas > 2 * (cem.ms / 100)) {
        std::printf("the time per box more than doubled from 100 to 500 boxes\n");
        ok = false;
    }

    // The whole load list: every order with 500 boxes.
    db.exec(QStringLiteral("delete from kaldo_ven.item_pedido_lote;"
                           "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote,"
                           " peso) select p * 1000 + c, p, p * 1000 + c, 12.5 from generate_series(1, %1) p,"
                           " generate_series(1, %2) c;"
                           "analyze")
                .arg(kPedidos)
                .arg(kCaixas));
    BibliotecaFalsa biblioteca;
    biblioteca.usar(QByteArray(KALDO_FAKE_SAFETRACE_BIBLIOTECA));
    TIntegracaoSafeTrace servico;
    QElapsedTimer timer;
    timer.start();
    QString xml;
    servico.IntegrarSafeTrace(xml, 1, 1, 600);
    const double totalMs = double(timer.nsecsElapsed()) / 1e6;
    // The second connection and the library once per order, on the stored documents.
    timer.restart();
    for (int p = 1; p <= kPedidos; ++p)
        TIntegracaoSafeTrace::EnviaXMLSafeTrace(kUrl, QStringLiteral("u"), QStringLiteral("s"), 600, p);
    const double envioMs = double(timer.nsecsElapsed()) / 1e6 / kPedidos;
    const int chamadas = int(biblioteca.chamadas().size());
    std::printf("%d orders x %d boxes: %.2f ms in all (build, store, send, mark); per order %.2f ms for the"
                " connection, the stored document and one library call (%d calls)\n",
                kPedidos, kCaixas, totalMs, envioMs, chamadas);
    ok = ok && chamadas == 2 * kPedidos;
    return ok ? 0 : 1;
}
