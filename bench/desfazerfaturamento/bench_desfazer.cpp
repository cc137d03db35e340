// The undo of the invoicing of the ticked notes of one load list and the
// trip follow-ups (SOAP send, traceability export, trip-window hand-over)
// over many load lists, at 25, 50 and 100 rows. Prints per size the time,
// the statements executed, the distinct statement texts and the webhook
// posts; exits non-zero when the statements per row are not constant, when
// a larger run uses other statements than a smaller one, or when a row is
// posted other than once.
#include "RomaneioConsoleFixtura.h"

#include "platform/core/StatementCount.h"
#include "support/FakeServicosViagem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <cstdio>

using namespace RomaneioConsole;

namespace {

struct Medida
{
    double ms = 0;
    qint64 instrucoes = 0;
    int textos = 0;
    int posts = 0;
};

template<class Fn>
Medida medir(Fn fn)
{
    QSet<QString> textos;
    StatementCount::SetObserver([&](const QString &, const QString &sql) { textos.insert(sql); });
    Medida m;
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer t;
    t.start();
    fn();
    m.ms = double(t.nsecsElapsed()) / 1e6;
    m.instrucoes = StatementCount::Executed() - antes;
    StatementCount::SetObserver(nullptr);
    m.textos = int(textos.size());
    return m;
}

// Load list 800 with `notas` notes in D, each of its own order with an ICMS-ST
// control row over an entry note of its own shared with a note of another
// load list,
// the load list's entry current account and the webhook registered.
Medida desfazer(int notas)
{
    auto db = banco();
    ScriptedDialogs dialogs;
    romaneio(*db, 800);
    db->exec(QStringLiteral(
                 "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, serie, situacao)"
                 "  select g, 1, g, '1', 'D' from generate_series(1, %1) g;"
                 "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida,"
                 "  sequencial_pedido, situacao) select g, 800, 100000 + g, 900 + g, 'G' from generate_series(1, %1) g;"
                 "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio)"
                 "  select 900 + g, 800 from generate_series(1, %1) g;"
                 "insert into kaldo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
                 "  quantidade) select g, 1000 + g, 1002, 100 from generate_series(1, %1) g;"
                 "insert into kaldo_ven.controle_icmsst_retido (id_controle_icmsst_retido, sequencial_nota_entrada,"
                 "  codigo_material, sequencial_nota_saida, unidades_utilizadas, unidades_disponiveis)"
                 "  select g, 1000 + g, 1002, 100000 + g, 10, 0 from generate_series(1, %1) g"
                 "  union all select 500000 + g, 1000 + g, 1002, 999999, 10, 0 from generate_series(1, %1) g;"
                 "insert into kaldo_fis.tipo_item_efd (id_tipo_item_efd) values (1);"
                 "insert into kaldo_mat.material (codigo_material, id_tipo_item_efd) values (500, 1);"
                 "insert into kaldo_ven.produto (sequencial_produto, codigo_material) values (1, 500);"
                 "insert into kaldo_ven.conta_corrente_produto (seq_conta_corrente, sequencial_produto) values (77, 1);"
                 "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                 "  seq_conta_corrente_entrada) values (9011, 901, 1, 77);"
                 "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) values (1, 9011);"
                 "insert into kaldo_mat.integracao_api (id_integracao_api, nome, url)"
                 "  values (1, 'BrovalinWebhooks', 'http://127.0.0.1:1');"
                 "insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
                 "  stored_procedure) values (1, 'Reclassificacao', 10, 'webhooks/reclassificacao');"
                 "analyze;")
                 .arg(notas));
    chave(14, {800});
    FakeReclassificacao webhook;
    Console c;
    c->SetTabVisible(c->TabSheetRomaneio, true);
    c->SetActivePage(c->TabSheetRomaneio);
    abrirLista(*c.form, QStringLiteral(
                            "select 1 sel, n.id_nota_fiscal, n.situacao, n.codigo_empresa, ns.sequencial_romaneio,"
                            " ns.sequencial_pedido, ns.sequencial_nota_saida, 'Não' reentrega, 0 qtde_reentrega"
                            " from kaldo_mat.nota_saida ns join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = ns.id_nota_fiscal"
                            " where ns.sequencial_romaneio = 800 order by n.numero_documento"));
    dialogs.answerMessage(mrYes).answerMessage();
    Medida m = medir([&] { c->btnDesfazerClick(); });
    m.posts = int(webhook.chamadas.size());
    return m;
}

// `romaneios` load lists of a monitoring carrier, each with one approved
// note of a traceability client, handed to all three follow-ups.
Medida seguimentos(int romaneios)
{
    auto db = banco();
    db->exec(QStringLiteral(
                 "insert into kaldo_fin.cliente (id_entidade, codigo_cliente, ativo_safe_trace) values (51, 501, 1);"
                 "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora,"
                 "  transbordo_carga, status_monitoramento) select 800 + g, 1, 300, 0, 'P' from generate_series(1, %1) g;"
                 "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, serie, situacao)"
                 "  select g, 1, g, '1', 'A' from generate_series(1, %1) g;"
                 "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, situacao,"
                 "  codigo_cliente) select g, 800 + g, 100000 + g, 'I', 501 from generate_series(1, %1) g;"
                 "insert into kaldo.clausula_in (chave, numero) select 1, g from generate_series(1, %1) g;"
                 "insert into kaldo.clausula_in (chave, numero) select 14, 800 + g from generate_series(1, %1) g;"
                 "analyze;")
                 .arg(romaneios));
    FakeViagemSoap soap;
    FakeSafeTrace safeTrace;
    FakeJanelasViagem janelas;
    Console c;
    abrirLista(*c.form);
    Medida m = medir([&] {
        c->enviarXMLViagemMonitoramento();
        c->enviarXMLSafeTrace();
    });
    // A company hands its trips to one service: the window's turn starts
    // from load lists not yet handed over.
    db->exec(QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = 'P'"));
    const Medida janela = medir([&] { c->integrarMonitoramentoViagem(); });
    m.ms += janela.ms;
    m.instrucoes += janela.instrucoes;
    m.textos += janela.textos;
    m.posts = int(soap.chamadas.size());
    if (safeTrace.chamadas.size() != romaneios || janelas.janelas->size() != romaneios)
        m.posts = -1;
    return m;
}

bool relata(const char *nome, const Medida (&m)[3], const int (&n)[3])
{
    std::printf("%s\n%8s %10s %12s %8s %8s\n", nome, "rows", "ms", "statements", "texts", "posts");
    for (int i = 0; i < 3; ++i)
        std::printf("%8d %10.1f %12lld %8d %8d\n", n[i], m[i].ms, static_cast<long long>(m[i].instrucoes), m[i].textos,
                    m[i].posts);
    const qint64 porLinha1 = (m[1].instrucoes - m[0].instrucoes) / (n[1] - n[0]);
    const qint64 porLinha2 = (m[2].instrucoes - m[1].instrucoes) / (n[2] - n[1]);
    bool ok = porLinha1 == porLinha2 && (m[1].instrucoes - m[0].instrucoes) % (n[1] - n[0]) == 0
              && (m[2].instrucoes - m[1].instrucoes) % (n[2] - n[1]) == 0;
    ok = ok && m[0].textos == m[2].textos;
    for (int i = 0; i < 3; ++i)
        ok = ok && m[i].posts == n[i];
    std::printf("statements per row %lld / %lld, growth of time 25 -> 100: %.1f (linear: 4)%s\n\n",
                static_cast<long long>(porLinha1), static_cast<long long>(porLinha2),
                m[0].ms > 0 ? m[2].ms / m[0].ms : 0.0, ok ? "" : "  FAILED");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n[3] = {25, 50, 100};
    const Medida d[3] = {desfazer(n[0]), desfazer(n[1]), desfazer(n[2])};
    const Medida s[3] = {seguimentos(n[0]), seguimentos(n[1]), seguimentos(n[2])};
    const bool ok = relata("undo of the ticked notes of one load list", d, n)
                    & relata("trip follow-ups over load lists", s, n);
    return ok ? 0 : 1;
}
