// The delivery-monitoring send of one load list at volume: 10 deliveries,
// 20 invoices and 200 items, then 30, 60 and 600, against the fake
// delivery service answering each request after 2 ms. The send makes the
// requests the operation counts (the trip's lookup and send, a lookup and a
// send per delivery, one per invoice and per item), the statements per
// request stay the same at both sizes, and the trip is read a fixed number
// of times, never per item. Exits non-zero when a rule breaks.
#include "EntregasFixtura.h"

#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace EntregasFixtura;

namespace {

struct Envio
{
    int requisicoes = 0;
    int esperadas = 0;
    qint64 instrucoes = 0;
    int leiturasViagem = 0;
    double ms = 0;
};

Envio envia(int entregas, int notasPorEntrega, int itensPorNota)
{
    DbFixture db;
    RegistroFixtura::bancoHost(db);
    FakeRoteirizador roteirizador;
    MonitoramentoFixtura::registra(db, roteirizador.url());
    FakeEntregas fake;
    fake.defineAtraso(2);
    registra(db, fake.url());
    const int notas = entregas * notasPorEntrega;
    db.exec(QStringLiteral(
                "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa) values (800, 3);"
                "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,"
                " ordem_carregamento) select 80000 + g, 800, 3, 71, g from generate_series(1, %1) g;"
                "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie, peso_bruto, peso_liquido,"
                " valor_total_nota, quantidade_volumes, chave_acesso)"
                " select 810000 + g, 'A', g, '1', 10.5, 10, 100, 1, 'KB' || g from generate_series(1, %2) g;"
                "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido)"
                " select 810000 + g, 800, 80001 + (g - 1) / %3 from generate_series(1, %2) g;"
                "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, codigo_produto, descricao,"
                " unidade_medida, quantidade, valor_unitario, peso_bruto, peso_liquido)"
                " select 820000 + g, 810001 + (g - 1) / %4, 7301, '501', 'Picanha', 'KG', 1, 10, 1, 1"
                " from generate_series(1, %5) g;")
                .arg(entregas)
                .arg(notas)
                .arg(notasPorEntrega)
                .arg(itensPorNota)
                .arg(notas * itensPorNota));

    TMonitoramentoViagens m;
    m.vCodigoEmpresa = kEmpresa;
    m.vSequencialRomaneio = 800;
    m.FormShow();
    QElapsedTimer timer;
    timer.start();
    const qint64 antes = StatementCount::Executed();
    m.ExecutaBotao(TMonitoramentoViagens::TOperacao::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
    Envio e;
    e.instrucoes = StatementCount::Executed() - antes;
    e.ms = double(timer.nsecsElapsed()) / 1e6;
    e.requisicoes = int(fake.recursosChamados().size());
    e.esperadas = 2 + 2 * entregas + notas + notas * itensPorNota;
    e.leiturasViagem = m.Q_ViagemFaturada.ExecCount();
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    const Envio pequeno = envia(10, 2, 10);
    const Envio grande = envia(30, 2, 10);
    bool ok = true;
    for (const Envio *e : {&pequeno, &grande}) {
        const double porRequisicao = double(e->instrucoes) / e->requisicoes;
        std::printf("%d requests (%d expected), %lld statements (%.2f per request), trip read %d times, %.0f ms\n",
                    e->requisicoes, e->esperadas, e->instrucoes, porRequisicao, e->leiturasViagem, e->ms);
        ok = ok && e->requisicoes == e->esperadas && e->leiturasViagem == pequeno.leiturasViagem;
    }
    const double razao = (double(grande.instrucoes) / grande.requisicoes) / (double(pequeno.instrucoes) / pequeno.requisicoes);
    ok = ok && razao > 0.95 && razao < 1.05;
    std::printf("statements per request, large over small: %.3f\n%s\n", razao, ok ? "OK" : "FAILED");
    return ok ? 0 : 1;
}
