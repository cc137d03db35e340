// The trip insertion at volume: places x CT-e per place x invoices per CT-e
// added to the trip-risk load list 600, then InserirViagem against the
// fake. The statements it executes must grow with the places and the CT-e
// only (one CT-e query per place, one invoice query per CT-e), never with
// the invoices; the time is reported. Exits non-zero when the rule breaks.
#include "TrafegusFixtura.h"

#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

struct TMedida
{
    qint64 instrucoes;
    double ms;
    int bytes;
};

TMedida insere(int lugares, int ctes, int notas)
{
    DbFixture db;
    RegistroFixtura::bancoHost(db);
    FakeRoteirizador roteirizador;
    MonitoramentoFixtura::registra(db, roteirizador.url());
    const ScopedSetting codigo(QStringLiteral("MonitoramentoViagemCodigoAplicacao"), TrafegusFixtura::kCodigoAplicacao);
    FakeTrafegus risco(QStringLiteral("risco"), MonitoramentoFixtura::kSenhaRisco, TrafegusFixtura::kCodigoAplicacao);
    TrafegusFixtura::registra(db, risco.url());
    // Place p: client 20000 + p loaded p-th; its CT-e c covers order
    // 100000 + 10p + c, whose invoices are 1000000 + 100p + 10c + i.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.cliente (codigo_cliente, nome_fantazia, endereco, numero, bairro, cep, id_cidade, uf,"
        " latitude, longitude)"
        " select 20000 + p, 'CLIENTE ' || p, 'RUA ' || p, p::text, 'BAIRRO', '78000-000', 10, 'MT', '-15.1', '-56.1'"
        "   from generate_series(1, %1) p;"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,"
        " ordem_carregamento)"
        " select 100000 + 10 * p + c, 600, 2, 20000 + p, 10 + p"
        "   from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, valor_total)"
        " select 1000000 + 100 * p + 10 * c + i, 100 * p + 10 * c + i, 10.5"
        "   from generate_series(1, %1) p, generate_series(1, %2) c, generate_series(1, %3) i;"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, codigo_empresa, uf,"
        " uf_dest, valor_total)"
        " select 1000000 + 100 * p + 10 * c + i, 600, 100000 + 10 * p + c, 2, 'MT', 'MT', 10.5"
        "   from generate_series(1, %1) p, generate_series(1, %2) c, generate_series(1, %3) i;"
        "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte, sequencial_pedido)"
        " select 100000 + 10 * p + c, 1, 500000 + 10 * p + c, 100000 + 10 * p + c"
        "   from generate_series(1, %1) p, generate_series(1, %2) c;"
        "insert into kaldo_fis.cte (id_cte, numero_documento, situacao, valor_prestacao_servico_total)"
        " select 500000 + 10 * p + c, 500000 + 10 * p + c, 'A', 99.9"
        "   from generate_series(1, %1) p, generate_series(1, %2) c;"
        "analyze;").arg(lugares).arg(ctes).arg(notas));

    TMonitoramentoViagens m;
    m.vCodigoEmpresa = 2;
    m.vSequencialRomaneio = 600;
    m.FormShow();
    m.Autenticacao(MonitoramentoFixtura::kApiRisco, QStringLiteral("Authenticate"));
    QElapsedTimer timer;
    timer.start();
    const qint64 antes = StatementCount::Executed();
    m.InserirViagem(MonitoramentoFixtura::kApiRisco, QStringLiteral("InserirViagem"));
    const qint64 instrucoes = StatementCount::Executed() - antes;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return {instrucoes, ms, int(risco.requisicoes(FakeTrafegus::Rota::InsereViagem).first().body.size())};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    const TMedida grande = insere(50, 4, 5);
    const TMedida poucasNotas = insere(50, 4, 1);
    const TMedida metade = insere(25, 4, 5);
    std::printf("InserirViagem 50 places x 4 CT-e x 5 invoices: %lld statements, %.1f ms, body %d bytes\n",
                grande.instrucoes, grande.ms, grande.bytes);
    std::printf("InserirViagem 50 places x 4 CT-e x 1 invoice:  %lld statements, %.1f ms\n", poucasNotas.instrucoes,
                poucasNotas.ms);
    std::printf("InserirViagem 25 places x 4 CT-e x 5 invoices: %lld statements, %.1f ms\n", metade.instrucoes, metade.ms);
    // The load list's fixture places (two of them, three CT-e) stay in both.
    const bool ok = grande.instrucoes == poucasNotas.instrucoes
                    && grande.instrucoes - metade.instrucoes == 25 * (1 + 4);
    std::printf("%s\n", ok ? "OK" : "FAILED");
    return ok ? 0 : 1;
}
