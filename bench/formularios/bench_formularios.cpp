// Invoices on pre-printed forms: runs of 10 and 50 invoices of two items
// printed from their category's layout on a PDF-backed printer; the time per
// invoice (template load, pipelines, first render, status) stays the same
// whatever the run's length, and one report with its two data sources is
// alive at the end. Then the text engine: 64 x 160 pages written and turned
// into ESC/P, per page.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocValidaNumeroNota.h"
#include "framework/core/U_RotinasBD.h"
#include "mdfe/MdfeCadastros.h"
#include "platform/DBCtrls.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TextoImpressao.h"
#include "support/FakePrinters.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <cstdio>

namespace {

// The layout is stored in the database under id 1100 and reaches the invoices through category
// 1100, so printing has to find it the way it would for a real category. For each run length,
// rodada replaces the invoices, selects them, prints them through a new console and reports the
// time per invoice and the data sources left. The two pipeline names in the XML tie the detail
// band to the invoice and the sub-report to its items. The text engine part at the end of main
// uses neither the layout nor the invoices.
const char kLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="2" name="FACTURA" units="mm" dataPipeline="RBpp_NotaFiscal">
  <page paper="Custom" width="180" height="180" orientation="portrait"
        marginLeft="5" marginTop="5" marginRight="5" marginBottom="5"/>
  <band kind="detail" name="ppDetailBand1" height="60">
    <element kind="dbText" name="Numero" left="0" top="0" width="40" height="6" field="numero_documento"/>
    <element kind="dbText" name="Total" left="50" top="0" width="40" height="6" field="valor_total_formatado"/>
    <element kind="subReport" name="Itens" left="0" top="10" width="160" height="6" pipeline="RBpp_ItemNota">
      <band kind="detail" name="ItensDetalhe" height="6">
        <element kind="dbText" name="Descricao" left="0" top="0" width="120" height="6" field="descricao_linha"/>
      </band>
    </element>
  </band>
</report>)";

// Returns the milliseconds per invoice and sets vivos to the number of data sources found before
// the console is freed. Needs the layout and category 1100 to be in place already.
double rodada(DbFixture &db, ScriptedDialogs &dialogs, int notas, int &vivos)
{
    // Clearing both tables lets each run reuse ids from 1. Item ids are n * 10 + i, so invoice 1
    // gets 11 and 12 and invoice 2 gets 21 and 22, with no clash while an invoice has fewer than
    // ten items. The single arg call fills both places of %1.
    db.exec(QStringLiteral("delete from kaldo_nfe.item_nota; delete from kaldo_nfe.nota_fiscal;"
                           "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, numero_documento,"
                           " situacao, tipo_documento, categoria, data_emissao, forma_pagamento, valor_total)"
                           " select g, 1, '1', 1000 + g, 'D', 1, 1100, timestamp '2026-12-01 08:00', 0, 100 * g"
                           "   from generate_series(1, %1) g;"
                           "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, descricao, unidade_medida,"
                           " quantidade, peso_liquido, valor_total, aliquota_icms, valor_icms)"
                           " select n * 10 + i, n, 'Produto ' || i, 'KG', 10 * i, 10 * i, 50, 10, 5"
                           "   from generate_series(1, %1) n, generate_series(1, 2) i")
                .arg(notas));
    TF_eDoc *c = TForm::Create<TF_eDoc>();
    F_eDoc = c;
    // Without this the selection of the run before would stay under key 1 and its invoices would
    // be inserted a second time.
    LimpaClausulaIn(1);
    for (int i = 1; i <= notas; ++i)
        InsereClausulaIn(1, i);
    c->Q_NFeSelecionada.Close();
    c->Q_NFeSelecionada.Open();
    // Set up before printing, because the modal dialog blocks the print call until it is answered.
    // The cast is unchecked, so the dialog shown must be the number validation. 1001 is the number
    // of the first invoice, 1000 + g with g = 1.
    dialogs.answerModal([](QWidget &w) {
        auto &d = static_cast<TF_eDocValidaNumeroNota &>(w);
        d.Edit1->setText(QStringLiteral("1001"));
        d.SpeedButton2->click();
        return d.ModalResult();
    });
    QElapsedTimer t;
    t.start();
    c->imprimirNotasFormulario(c->Q_NFeSelecionada);
    const double ms = double(t.nsecsElapsed()) / 1e6 / notas;
    // Counted while the console still owns its children. One live report gives 2, one source of
    // each name; a report kept per invoice would give 20 after ten invoices.
    vivos = int(c->findChildren<TDataSource *>(QStringLiteral("DS_NotaFiscal")).size()
                + c->findChildren<TDataSource *>(QStringLiteral("DS_ItemNota")).size());
    c->Free();
    // The global must not outlive the console it points to; the next run sets it again.
    F_eDoc = nullptr;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    FakePrinters printers({QStringLiteral("Matricial")});
    auto db = MdfeCadastros::banco();
    // Dollar quoting carries the XML into the statement without escaping its quotes. An existing
    // category is left as it is.
    db->exec(QStringLiteral("insert into kaldo_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout)"
                            " values (1100, 'FACTURA', $x$%1$x$);"
                            "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao,"
                            " id_layout_nota_fiscal) values (1100, 'Venta', 1100) on conflict do nothing")
                 .arg(QString::fromUtf8(kLayout)));
    std::printf("%8s %16s %22s\n", "invoices", "ms per invoice", "data sources alive");
    for (int notas : {10, 50}) {
        int vivos = 0;
        const double ms = rodada(*db, dialogs, notas, vivos);
        std::printf("%8d %16.2f %22d\n", notas, ms, vivos);
    }

    TFormatoTexto f;
    f.Linhas = 64;
    f.Colunas = 160;
    f.CaracteresPorPolegada = 17;
    const int paginas = 200;
    QElapsedTimer t;
    t.start();
    qsizetype bytes = 0;
    for (int p = 0; p < paginas; ++p) {
        TDocumentoTexto doc(f);
        for (int l = 1; l <= f.Linhas; ++l)
            doc.Escreve(l, 1, QString(f.Colunas, QLatin1Char('A' + l % 26)), l % 2 ? TFonteTexto::normal : TFonteTexto::comp17);
        // Building the page and converting it both fall inside the timer; the summed size is
        // averaged over the 200 pages below.
        bytes += EscPDocumento(doc).size();
    }
    std::printf("text page %dx%d: %.3f ms per page (%lld bytes)\n", f.Linhas, f.Colunas,
                double(t.nsecsElapsed()) / 1e6 / paginas, static_cast<long long>(bytes / paginas));
    return 0;
}
