// The manifest list window's selection buttons over 25 000, 50 000 and
// 100 000 typing manifests of one issuer, every one passing the header
// checks, listed with the period box unticked, clicked as a user clicks them: "Selecionar Todos" (re-read, tick
// every row with the checks on each post), "Inverter Seleção" twice (untick
// all, tick all again) and "Desmarcar Todos". Prints, per click, the time a
// row (CPU time of the process and wall time, since the machine may be
// shared), the process's peak memory during the click and the statements
// the click sent (the list's own and all of them), and checks the ticks of
// every row after each click (exit 1 on a wrong one). Needs the test
// database cluster (KALDO_TEST_PG*), as the tests do.
#include "ListaMDFeCadastros.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "platform/TDataSetModel.h"
#include "platform/core/StatementCount.h"
#include "support/MemoriaProcesso.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <cstdio>
#include <ctime>

using namespace ListaMDFeCadastros;

namespace {

double cpuSegundos()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void preenche(DbFixture &db, int total)
{
    db.exec(QStringLiteral("truncate kaldo_fis.mdfe cascade"));
    db.exec(QStringLiteral(
        "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
        " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao,"
        " veiculo1_codigo, veiculo2_codigo, veiculo3_codigo, cep_inicial, cep_final, id_classificacao_fiscal,"
        " tipo_carga, sq_produto_predominante, produto_predominante, emitente_razao_social,"
        " total_valor_mercadoria_transp, total_peso_bruto_carga)"
        " select g, 1, 'M', 'D', 'A', 10, '58', '1', g, current_date - (g % 400) + time '09:00', 1, 501, 502, 503,"
        "        '13010-000', '80010-000', 1, 5, 50, 'Arroz em casca', 'Kaldo Transportes Ltda', g % 1000, g % 700"
        "   from generate_series(1, %1) g;"
        "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, numero_documento)"
        " select g, 2, (g + 1000)::text from generate_series(1, %1) g;"
        "analyze;").arg(total));
}

// How many rows hold a tick, and whether every row holds the one expected.
bool conferem(TQuery &m, int esperado)
{
    const int selecao = m.FieldByName(QStringLiteral("SELECAO")).Index();
    const int linhas = m.RecordCount();
    for (int i = 0; i < linhas; ++i) {
        if (VariantText::AsInteger(m.ValueAt(i, selecao)) != esperado)
            return false;
    }
    return true;
}

struct Medida
{
    double cpu = 0;
    double parede = 0;
    long pico = 0;
    int daLista = 0;
    qint64 todas = 0;
};

Medida mede(TF_MDFe &janela, QToolButton *botao)
{
    TQuery &m = janela.MainTable;
    MemoriaProcesso::ZeraPico();
    const int antesLista = m.ExecCount();
    const qint64 antes = StatementCount::Executed();
    const double cpu = cpuSegundos();
    QElapsedTimer t;
    t.start();
    botao->click();
    Medida r;
    r.parede = double(t.nsecsElapsed()) / 1e9;
    r.cpu = cpuSegundos() - cpu;
    r.pico = MemoriaProcesso::PicoKb();
    r.daLista = m.ExecCount() - antesLista;
    r.todas = StatementCount::Executed() - antes;
    // What the grid paints afterwards (the rows on screen) is not the click's.
    QCoreApplication::processEvents();
    return r;
}

bool run(DbFixture &db, int total)
{
    preenche(db, total);
    TF_MDFe *janela = TForm::Create<TF_MDFe>();
    F_MDFe = janela;
    janela->resize(1000, 600);
    janela->show();
    QCoreApplication::processEvents();
    // Their issue dates span 400 days: the list shows all of them with the
    // period off, as a user who wants them all unticks it.
    janela->ckbPeriodo->click();
    TQuery &m = janela->MainTable;
    bool certo = true;
    struct Passo
    {
        const char *nome;
        QToolButton *botao;
        int esperado;
    };
    const Passo passos[] = {{"select all", janela->b_SelecionarTodos, 1},
                            {"invert", janela->b_InverterSelecao, 0},
                            {"invert", janela->b_InverterSelecao, 1},
                            {"untick all", janela->b_DesmarcarTodos, 0}};
    for (const Passo &passo : passos) {
        const Medida r = mede(*janela, passo.botao);
        const int linhas = m.RecordCount();
        const bool confere = linhas == total && conferem(m, passo.esperado);
        certo = certo && confere;
        std::printf("%7d manifests  %-10s %8.1f ms cpu (%6.2f us/row), %8.1f ms wall (%6.2f us/row),"
                    " peak %7ld kB, statements: list %d, all %lld%s\n",
                    total, passo.nome, r.cpu * 1e3, r.cpu * 1e6 / qMax(1, linhas), r.parede * 1e3,
                    r.parede * 1e6 / qMax(1, linhas), r.pico, r.daLista, static_cast<long long>(r.todas),
                    confere ? "" : "  WRONG TICKS");
        std::fflush(stdout);
    }
    janela->Free();
    F_MDFe = nullptr;
    return certo;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::fprintf(stderr, "KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test does)\n");
        return 1;
    }
    auto db = bancoDaLista();
    db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
    ScriptedDialogs dialogs;
    bool certo = true;
    const QStringList pedidos = app.arguments().mid(1);
    QList<int> totais{25000, 50000, 100000};
    if (!pedidos.isEmpty()) {
        totais.clear();
        for (const QString &p : pedidos)
            totais << p.toInt();
    }
    for (int total : std::as_const(totais))
        certo = run(*db, total) && certo;
    if (!dialogs.texts().isEmpty())
        std::printf("messages shown: %s\n", qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
    return certo && dialogs.texts().isEmpty() ? 0 : 1;
}
