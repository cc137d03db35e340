// The DANFE conference report of 250 and 500 draft notes of 30 items each,
// written to a PDF as the stamped print streams its pages. Prints the time
// per note, the statements the per-note queries prepared and executed (one
// preparation each, one execution per note, none per item) and the peak
// memory, which stays flat when pages are streamed and not kept.
#include "edoc/U_eDoc.h"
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

// On Linux ru_maxrss is the highest resident size the process has reached so far, in KiB, and it
// never falls again. A later, smaller run would still show the peak of an earlier one, so the
// sizes have to be run in ascending order.
long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Figures of one size. The four prep and exec counts are differences taken around the rendering,
// not the totals of the queries.
struct Rodada
{
    double msPorNota;
    int paginas, preparosItens, execucoesItens, preparosFaturas, execucoesFaturas;
    long memoriaKb;
};

Rodada rodada(DbFixture &db, int notas, const QString &pdf)
{
    // Both rounds share one database and number their notes from 1, so the rows of the previous
    // round go first, the items and instalments before the notes they point to.
    db.exec(QStringLiteral("delete from kaldo_nfe.item_nota; delete from kaldo_nfe.nota_fiscal_duplicata;"
                           " delete from kaldo_nfe.nota_fiscal"));
    // Ids are built from the note number and need no sequence: note 2 gets items 201 to 230 and
    // note 3 starts at 301, so up to 99 items per note would fit. Instalments use a factor of 10,
    // giving 21 and 22 for note 2, due 2027-02-09 and 2027-03-11, and their two values of 1500 add
    // up to the note's 3000. The single arg call fills every %1.
    db.exec(QStringLiteral(
                "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, numero_documento, situacao,"
                " forma_emissao, data_emissao, id_entidade_dest, natureza_operacao, forma_pagamento, valor_total)"
                " select g, 1, '1', g, 'D', 1, timestamp '2026-12-01 08:00', 20, 'VENDA', 1, 3000"
                "   from generate_series(1, %1) g;"
                "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao,"
                " unidade_comercial, quantidade_comercial, valor_unitario_comercial, valor_total)"
                " select n * 100 + i, n, 'P' || i, 'Produto ' || i, 'KG', i, 100, 100 * i"
                "   from generate_series(1, %1) n, generate_series(1, 30) i;"
                "insert into kaldo_nfe.nota_fiscal_duplicata (id_nota_fiscal_duplicata, id_nota_fiscal, numero,"
                " data_vencimento, valor)"
                " select n * 10 + k, n, n || '/' || k, date '2027-01-10' + 30 * k, 1500"
                "   from generate_series(1, %1) n, generate_series(1, 2) k;"
                "analyze kaldo_nfe.nota_fiscal; analyze kaldo_nfe.item_nota; analyze kaldo_nfe.nota_fiscal_duplicata")
                .arg(notas));
    // Key 5 gets the ids of all notes of this round, written by one insert instead of one call per
    // note.
    LimpaClausulaIn(5);
    db.exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) select 5, g from generate_series(1, %1) g").arg(notas));
    TF_eDoc *c = TForm::Create<TF_eDoc>();
    c->Q_DanfeConferencia.Open();
    // The counts are read after the main query is open, so that whatever ran up to here stays out
    // of the differences below.
    const int preparosItens = c->Q_DanfeConferenciaItem.PrepareCount();
    const int execucoesItens = c->Q_DanfeConferenciaItem.ExecCount();
    const int preparosFaturas = c->Q_DanfeConferenciaFatura.PrepareCount();
    const int execucoesFaturas = c->Q_DanfeConferenciaFatura.ExecCount();
    // Creating the form and opening the main query are not timed, only the rendering to the PDF.
    QElapsedTimer t;
    t.start();
    RenderReportToPdf(c->Relatorio, pdf);
    // Braced initialisers are evaluated from left to right, so the clock is read before anything
    // else. The nanoseconds become milliseconds and are then shared over the notes: 500 000 000 ns
    // for 250 notes give 2 ms per note.
    Rodada r{double(t.nsecsElapsed()) / 1e6 / notas,
             c->Relatorio.PageCount,
             c->Q_DanfeConferenciaItem.PrepareCount() - preparosItens,
             c->Q_DanfeConferenciaItem.ExecCount() - execucoesItens,
             c->Q_DanfeConferenciaFatura.PrepareCount() - preparosFaturas,
             c->Q_DanfeConferenciaFatura.ExecCount() - execucoesFaturas,
             picoMemoriaKb()};
    // The queries and the report belong to the form, so it can go only once their counters and the
    // page count have been copied into the result.
    c->Free();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must be set before
    // it; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    auto db = MdfeCadastros::banco();
    db->exec(QStringLiteral("update kaldo_ven.parametros set emitente_id_entidade = 10 where codigo_empresa = 1"));
    // The directory and the PDFs in it are removed when main returns.
    QTemporaryDir pasta;
    std::printf("%6s %12s %7s %18s %18s %12s\n", "notes", "ms per note", "pages", "items prep/exec", "instal. prep/exec",
                "peak KiB");
    for (int notas : {250, 500}) {
        const Rodada r = rodada(*db, notas, pasta.filePath(QStringLiteral("danfe%1.pdf").arg(notas)));
        std::printf("%6d %12.2f %7d %8d/%-9d %8d/%-9d %12ld\n", notas, r.msPorNota, r.paginas, r.preparosItens,
                    r.execucoesItens, r.preparosFaturas, r.execucoesFaturas, r.memoriaKb);
    }
    return 0;
}
