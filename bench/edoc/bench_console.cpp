// Select all, invert and the hand-over under key 1 on 1 000 and 10 000
// released manifests, and 1 000 and 10 000 progress-log lines. Prints
// milliseconds per run and the growth against the smaller size, which
// stays near 10 when the work is linear.
#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/MdfeCadastros.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Milliseconds of each step for the whole run, not per manifest.
struct Tempos
{
    double reabrir, selecionar, inverter, entregar, log;
};

// Runs the step once and returns its wall time in milliseconds, with fractions, as the smaller
// size may need less than one.
template<class Fn>
double medir(Fn fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return double(t.nsecsElapsed()) / 1e6;
}

// The steps build on each other: the selection left by one is the input of the next, so they
// cannot be reordered freely.
Tempos rodada(DbFixture &db, int manifestos)
{
    // Ids start at 1 in both rounds, so the manifests of the previous round are removed first.
    db.exec(QStringLiteral("delete from kaldo_fis.mdfe"));
    db.exec(QStringLiteral(
                "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
                " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao)"
                " select g, 1, 'M', 'D', 'F', 10, '58', '1', g, timestamp '2026-11-05 10:30:00', 1"
                "   from generate_series(1, %1) g")
                .arg(manifestos));
    // Key 16 is filled with the id of every manifest before the form's query is opened.
    LimpaClausulaIn(16);
    db.exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) select 16, g from generate_series(1, %1) g")
                .arg(manifestos));
    TF_eDoc *c = TForm::Create<TF_eDoc>();
    F_eDoc = c;
    // This first opening is not timed; the measured one below is a reopening.
    c->Q_MDFe.Open();
    c->resize(1000, 700);
    Tempos t{};
    t.reabrir = medir([&] {
        c->Q_MDFe.Close();
        c->Q_MDFe.Open();
        // Fetches on until no row is left, so that the steps after it work on the full list and
        // not just on the first batch.
        while (c->Q_MDFe.CanFetchMore())
            c->Q_MDFe.FetchMore(1000);
    });
    t.selecionar = medir([&] { c->marcarTodosMDFe(1); });
    t.inverter = medir([&] { c->inverterSelecaoMDFe(); });
    // Everything was ticked before the timed invert, which therefore left nothing ticked. This
    // second, untimed invert ticks all rows again, so that the hand-over has every manifest to
    // deliver.
    c->inverterSelecaoMDFe();
    t.entregar = medir([&] { c->selecionarMDFe(); });
    // A hand-over that falls short would make its time meaningless, so it is reported; the run
    // still goes on and the exit status stays 0.
    const int entregues = db.scalar(QStringLiteral("select count(*) from kaldo.clausula_in where chave = 1")).toInt();
    if (entregues != manifestos)
        std::printf("  handed over %d of %d!\n", entregues, manifestos);
    // Every third line is red, starting with the first: 334 of 1 000.
    t.log = medir([&] {
        for (int i = 0; i < manifestos; ++i)
            c->exibirLog(QStringLiteral("MDFe %1 adicionado ao lote.").arg(i), i % 3 == 0 ? clRed : clBlack);
    });
    c->Free();
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    auto db = MdfeCadastros::banco();
    // The rounds run one after the other on the same database, each replacing the manifests with
    // its own.
    const Tempos pequeno = rodada(*db, 1000);
    const Tempos grande = rodada(*db, 10000);
    const struct { const char *nome; double a, b; } linhas[] = {
        {"reopen and fetch", pequeno.reabrir, grande.reabrir},
        {"select all", pequeno.selecionar, grande.selecionar},
        {"invert", pequeno.inverter, grande.inverter},
        {"hand-over (key 1)", pequeno.entregar, grande.entregar},
        {"progress log lines", pequeno.log, grande.log},
    };
    std::printf("%-20s %12s %12s %8s\n", "", "1 000 ms", "10 000 ms", "growth");
    // Growth is the larger time over the smaller, so 4 ms and 40 ms print 10.0. A smaller time of
    // zero prints 0.0 instead of dividing by it.
    for (const auto &l : linhas)
        std::printf("%-20s %12.1f %12.1f %8.1f\n", l.nome, l.a, l.b, l.a > 0 ? l.b / l.a : 0.0);
    return 0;
}
