// The delivery receipts of 250 and 500 invoices of 30 items each (three
// sheets per invoice), written to a PDF as the printer streams its pages.
// Prints the time per sheet, the statements the per-sheet and per-invoice
// queries prepared and executed (one preparation each, one execution per
// sheet or per invoice footer, none per item) and the peak memory, which
// stays flat when pages are streamed and not kept.
#include "edoc/U_eDoc.h"
#include "edoc/core/Comprovantes.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/MdfeCadastros.h"
#include "platform/core/ReportRender.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Linux reports ru_maxrss in KiB, as a high-water mark of the whole process: it never falls, so a
// later reading also covers everything run before it.
long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// A query with its prepare and execute counts as they stood before the report ran; subtracting
// these from the later counts leaves the report's own share.
struct Contagem
{
    TQuery *q;
    int preparos = 0, execucoes = 0;
};

// Replaces the rows of the previous size with invoices numbered 1 to quantidade, so each round
// starts from the same state.
void notas(DbFixture &db, int quantidade)
{
    // Items go before their invoices and links before their titles, so no row is left pointing at
    // a deleted one.
    db.exec(QStringLiteral("delete from kaldo_nfe.item_nota; delete from kaldo_mat.nota_saida;"
                           " delete from kaldo_fin.relacionamento_titulo_receber; delete from kaldo_fin.titulo_receber;"
                           " delete from kaldo_nfe.nota_fiscal"));
    // Keys are computed from the invoice number: item 5 of invoice 2 is 205, and the titles of
    // invoice 12 are 121 and 122, due 30 and 60 days after 2027-01-10. This stays unique while
    // items are below 100 and titles below 10. The single arg fills every %1, and the closing
    // analyze gives the planner statistics for the new row counts.
    db.exec(QStringLiteral(
                "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento,"
                " situacao, forma_emissao, data_emissao, id_entidade_dest, valor_total)"
                " select g, 1, 'NFe', '1', g, 'A', 1, timestamp '2026-12-01 08:00', 20, 3000 from generate_series(1, %1) g;"
                "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida)"
                " select g, 1, g from generate_series(1, %1) g;"
                "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao,"
                " unidade_comercial, quantidade, quantidade_volume, valor_unitario_comercial)"
                " select n * 100 + i, n, 'P' || i, 'Produto ' || i, 'KG', i, 1, 10"
                "   from generate_series(1, %1) n, generate_series(1, 30) i;"
                "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)"
                " select n * 10 + k, n || '/' || k, date '2027-01-10' + 30 * k, 1500"
                "   from generate_series(1, %1) n, generate_series(1, 2) k;"
                "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                " select n * 10 + k, n from generate_series(1, %1) n, generate_series(1, 2) k;"
                "analyze kaldo_nfe.nota_fiscal; analyze kaldo_nfe.item_nota; analyze kaldo_mat.nota_saida;"
                " analyze kaldo_fin.titulo_receber; analyze kaldo_fin.relacionamento_titulo_receber")
                .arg(quantidade));
    LimpaClausulaIn(1);
    LimpaClausulaIn(13);
    // The numbers listed under key 1 are the same 1 to quantidade used as invoice ids.
    db.exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) select 1, g from generate_series(1, %1) g").arg(quantidade));
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, whose constructor loads the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    auto db = MdfeCadastros::banco();
    QTemporaryDir pasta;
    std::printf("%9s %7s %13s %16s %16s %16s %12s\n", "invoices", "sheets", "ms per sheet", "items prep/exec",
                "titles prep/exec", "totals prep/exec", "peak KiB");
    // The sizes ascend because the peak cannot fall: growth in the second row is memory the larger
    // run needed.
    for (int quantidade : {250, 500}) {
        notas(*db, quantidade);
        TF_eDoc *c = TForm::Create<TF_eDoc>();
        c->Q_ComprovanteQuebra.ParamByName(QStringLiteral("linhas")).SetValue(kItensFolhaComprovante);
        c->Q_ComprovanteQuebra.Open();
        Contagem contagens[] = {{&c->Q_Comprovante}, {&c->Q_ComprovanteTitulos}, {&c->Q_ComprovanteTotal}};
        // Baselines are taken after the form is built and the break query opened, so only work
        // done while rendering is counted.
        for (Contagem &k : contagens)
            k = {k.q, k.q->PrepareCount(), k.q->ExecCount()};
        QElapsedTimer t;
        t.start();
        RenderReportToPdf(c->ppComprovante, pasta.filePath(QStringLiteral("comprovantes%1.pdf").arg(quantidade)));
        // Read after rendering, as the divisor of the elapsed time: 1.5 s over 750 sheets gives
        // 2.00 ms.
        const int folhas = c->ppComprovante.PageCount;
        const double ms = double(t.nsecsElapsed()) / 1e6 / folhas;
        std::printf("%9d %7d %13.2f", quantidade, folhas, ms);
        // Seven digits, a slash and eight more fill the 16 columns of each heading.
        for (const Contagem &k : contagens)
            std::printf(" %7d/%-8d", k.q->PrepareCount() - k.preparos, k.q->ExecCount() - k.execucoes);
        std::printf(" %12ld\n", picoMemoriaKb());
        c->Free();
    }
    return 0;
}
