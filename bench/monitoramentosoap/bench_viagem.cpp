// The trip of the SOAP export at volume: a load list of N deliveries (one
// client each) of 5 invoices with 20 items, every item with a batch. Prints,
// per size, the time and the statements CarregaViagem executed per invoice
// (they must stay the same), then the time of the envelope and of the copy
// of the largest trip, each written in one pass. Exits non-zero when the
// statements per invoice grow or the trip misses rows.
#include "RegistroFixtura.h"

#include "integrations/core/MonitoramentoViagemSoap.h"
#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace RegistroFixtura;
using namespace SiviraFullWebService;

namespace {

// Both sizes feed the inserts and the expected totals in carrega, so the two stay in step when one
// is changed.
constexpr int kNotas = 5;
constexpr int kItens = 20;

// In the SQL, %1 is the deliveries, %2 the invoices per delivery and %3 the items per invoice.
// Integer division groups the rows: with 5 invoices per delivery, order 7 gets client 1 + 6 / 5 =
// 2. With 20 items, item 45 falls on invoice 1 + 44 / 20 = 3 and product 1 + 44 % 20 = 5.
void romaneio(DbFixture &db, int entregas)
{
    // Order g and invoice g share a number, as do sale item, order item, batch link and batch g,
    // so the rows pair one to one. The closing analyze gives the planner statistics for the tables
    // just filled; without them it could choose plans that distort the time.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge) values (1, 'Maringá', 4115200);"
        "insert into kaldo_fin.cep (cep, codigo_cidade) values ('87000000', 1);"
        "insert into kaldo_fis.empresa (codigo_empresa, cgc, cep) values (1, '11222333000181', '87000000');"
        "insert into kaldo_fin.regiao_venda (codigo_regiao_venda, nome) values (30, 'Norte');"
        "insert into kaldo_ven.parametros (codigo_empresa, tipo_monitoramento) values (1, 'F');"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_regiao_venda) values (100, 1, 30);"
        "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cgc, cep)"
        "  select g, 'Cliente ' || g, lpad(g::text, 14, '0'), '87000000' from generate_series(1, %1) g;"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao)"
        "  select g, 1000 + g, 'Produto ' || g from generate_series(1, %3) g;"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, ordem_carregamento,"
        "  data_entrega) select g, 100, 1 + (g - 1) / %2, 1 + (g - 1) / %2, timestamp '2024-05-01 08:00:00'"
        "  from generate_series(1, %1 * %2) g;"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_nota_saida, sequencial_romaneio, sequencial_pedido,"
        "  nota_saida, serie, situacao, valor_total, peso_bruto, peso_liquido)"
        "  select g, g, 100, g, g, '1', 'I', 100.5, 10.25, 10 from generate_series(1, %1 * %2) g;"
        "insert into kaldo_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
        "  quantidade, valor_unitario, peso)"
        "  select g, 1 + (g - 1) / %3, 1 + (g - 1) % %3, 2, 3.5, 1.25 from generate_series(1, %1 * %2 * %3) g;"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso)"
        "  select g, 1 + (g - 1) / %3, 1 + (g - 1) % %3, 1.25 from generate_series(1, %1 * %2 * %3) g;"
        "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, quantidade)"
        "  select g, g, g, 1.25, 1 from generate_series(1, %1 * %2 * %3) g;"
        "insert into kaldo_pcp.lote_entrada (id_lote_entrada, data_producao, data_validade, tara_total)"
        "  select g, timestamp '2024-04-01', timestamp '2030-01-01', 0.1 from generate_series(1, %1 * %2 * %3) g;"
        "analyze;")
                .arg(entregas)
                .arg(kNotas)
                .arg(kItens));
}

// Filled step by step in carrega, hence the defaults: completa stays false until the rows have
// been counted.
struct Medida
{
    double ms = 0;
    // Statements executed by CarregaViagem divided by the invoices, including the share of those
    // that run once per trip or per delivery.
    double porNota = 0;
    bool completa = false;
    double envelopeMs = 0;
    double copiaMs = 0;
};

// Loads one trip from a new database, checks that it is whole, then times the two ways of writing
// it from the same object in memory.
Medida carrega(int entregas)
{
    DbFixture db;
    bancoHost(db);
    romaneio(db, entregas);
    Viagem viagem;
    // Taken after the fixture is filled, so its inserts are not counted.
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    TMonitoramentoViagemSoap::CarregaViagem(viagem, 100);
    Medida m;
    m.ms = double(timer.nsecsElapsed()) / 1e6;
    m.porNota = double(StatementCount::Executed() - antes) / (entregas * kNotas);
    // Counted by walking the loaded objects rather than by a query, so that a row lost while
    // loading shows up.
    int itens = 0;
    for (const Entrega *e : EntradasSoap<Entrega>(viagem.Entregas))
        for (const NotaFiscal *n : EntradasSoap<NotaFiscal>(e->NotasFiscais))
            itens += int(EntradasSoap<Item>(n->Itens).size());
    // For 50 deliveries this asks for 50 entries and 50 * 5 * 20 = 5000 items. It checks the
    // counts, not the contents.
    m.completa = EntradasSoap<Entrega>(viagem.Entregas).size() == size_t(entregas) && itens == entregas * kNotas * kItens;

    timer.restart();
    TEnvelopeSoap envelope;
    EscreveRemotableSoap(envelope.corpo(), QStringLiteral("urn:x"), QStringLiteral("Viagem"), viagem);
    // The text is taken before the clock is read, so building it belongs to the envelope's time.
    const qsizetype tamanho = envelope.texto().size();
    m.envelopeMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    // The timer was restarted, so this covers the copy alone; it is written from viagem again, not
    // from the envelope's text.
    const QString copia = MontaXmlSoap(viagem, QStringLiteral("login"), TServico::ImportarViagem, TFormaXml::Envio,
                                       QStringLiteral("urn:x"));
    m.copiaMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%3d deliveries  %5d items  %9.2f ms  %.2f statements per invoice  envelope %lld chars %.2f ms"
                "  copy %lld chars %.2f ms\n",
                entregas, itens, m.ms, m.porNota, (long long)tamanho, m.envelopeMs, (long long)copia.size(), m.copiaMs);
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
    const Medida pequena = carrega(5);
    const Medida grande = carrega(50);
    // Two statements per trip and one per delivery spread over its invoices:
    // what is left per invoice must be the one items statement.
    const double fixoPequena = pequena.porNota - (2.0 + 5) / (5 * kNotas);
    // With 5 deliveries the fixed part is 7 statements over 25 invoices, 0.28 each; with 50 it is
    // 52 over 250, 0.208. Raw figures of 1.28 and 1.208 therefore both leave 1.
    const double fixoGrande = grande.porNota - (2.0 + 50) / (50 * kNotas);
    // The remainders come from divisions that do not round alike, so an exact comparison could
    // fail on equal counts. qFuzzyCompare is relative and suits values near 1, not near zero.
    const bool ok = pequena.completa && grande.completa && qFuzzyCompare(fixoPequena, fixoGrande);
    if (!ok)
        std::printf("the statements per invoice grew with the trip, or the trip misses rows\n");
    return ok ? 0 : 1;
}
