// The console's conference reports: drafts the manager cannot render,
// previewed from the toolbar (or printed stamped) and read back from the
// preview's pages and the printer's PDF.
#include "EdocConsoleFixtura.h"

#include "edoc/core/ConferenciaEdoc.h"
#include "edoc/core/ConferenciaRelatorios.h"
#include "framework/U_Preview.h"
#include "platform/ReportViewer.h"
#include "platform/core/FormatSettings.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace EdocConsole;

namespace {

// Gives the text of each log line whose first run of text is red, which is how the tests recognise
// an error line. Comparing the whole list, rather than searching it, also catches extra error
// lines.
QStringList vermelhas(const TF_eDoc &c)
{
    QStringList out;
    for (QTextBlock b = c.RichProgresso->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Only the first fragment decides: the loop breaks after one pass, so a line that
            // turns red later on does not count, and an empty block, having no fragments, is
            // skipped.
            if (it.fragment().charFormat().foreground().color() == QColor(Qt::red))
                out << b.text();
            break;
        }
    return out;
}

// Builds a real PNG in memory, 20 by 10 pixels in one colour, so the logo test has bytes that
// decode as an image without needing a file on disk.
QByteArray png()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Every test and every data row gets its own Fixtura from init(), so ids such as note 1 can be
// reused freely. Most tests follow one order: insert rows, select them in the console, queue the
// answers to the windows expected, run the action, then check the page texts gathered in previews.
class TestConferencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    // Working folder handed to PreviewPageTexts. It belongs to the test object, not to the
    // fixture, so it stays in place across all the tests of a run.
    QTemporaryDir pasta;
    QList<QStringList> previews;  // the pages of each preview shown, in order

    void executar(const std::function<void(TF_eDoc &)> &acao) { executarNoConsole(*f, acao); }

    // The next preview window: its pages are kept as text, then it closes.
    void planejarPreview()
    {
        // Must be queued before the action that opens the window, once per window expected. The
        // cast is unchecked, so the next modal window has to be a TF_Preview. Pages are read
        // inside the handler because the window closes as soon as it returns mrOk.
        f->dialogs.answerModal([this](QWidget &w) {
            previews << PreviewPageTexts(*static_cast<TF_Preview &>(w).ppViewer1, pasta.path());
            return int(mrOk);
        });
    }

    // A note of the demo issuer to entity 20; instalments as (number, value).
    void nota(int id, const QString &situacao, const QList<QPair<QString, double>> &parcelas = {})
    {
        // Everything derives from the id: note 1 becomes number 7001, created at 08:01, with item
        // 10 described as "Produto da nota 7001". Tests search the pages for these numbers, and
        // the NFS-e test updates item 10 directly, so the scheme must stay. The single item, 2 ×
        // 150, equals the note's total of 300.
        f->db->exec(QStringLiteral(
                        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, numero_documento, situacao,"
                        " forma_emissao, data_criacao, data_emissao, id_entidade_dest, natureza_operacao, forma_pagamento,"
                        " tipo_documento, valor_total, valor_produtos, modalidade_frete, informacoes_complementares)"
                        " values (%1, 1, '1', %2, '%3', 1, timestamp '2026-12-01 08:00' + interval '%1 minutes',"
                        " timestamp '2026-12-01 08:00', 20, 'VENDA DE MERCADORIA', 1, 1, 300, 300, 0, 'Nota %2 de teste');"
                        "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao,"
                        " unidade_comercial, quantidade_comercial, valor_unitario_comercial, valor_total)"
                        " values (%1 * 10, %1, 'P%1', 'Produto da nota %2', 'KG', 2, 150, 300)")
                        .arg(id)
                        .arg(7000 + id)
                        .arg(situacao));
        // Position of the instalment, used both for its id and for its due date. For note 1 the
        // ids are 100, 101, 102 and the dates 10, 11 and 12 January 2027, so a date on the page
        // tells which instalment was printed. Beyond 100 instalments the ids would run into those
        // of the next note.
        int k = 0;
        for (const auto &[numero, valor] : parcelas) {
            f->db->exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal_duplicata (id_nota_fiscal_duplicata, id_nota_fiscal,"
                                       " numero, data_vencimento, valor) values (%1, %2, '%3', date '2027-01-10' + %4, %5)")
                            .arg(id * 100 + k)
                            .arg(id)
                            .arg(numero)
                            .arg(k)
                            .arg(valor));
            ++k;
        }
    }

    // Notes under key 1 on the NF-e tab, as the tab's selection leaves them.
    void selecionar(TF_eDoc &w, const QList<qlonglong> &ids)
    {
        // previewFacade() and imprimeFacade() take no argument saying which kind of document is
        // meant, so the tab is made visible and active before either is called.
        w.SetTabVisible(w.TabSheetNFe, true);
        w.SetActivePage(w.TabSheetNFe);
        // The id lists are reached through free functions, not through the window, and key 1
        // serves the NF-e, CT-e and NFS-e selections alike. Clearing it first keeps ids of an
        // earlier selection out of this one.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        // Closed and opened again so that the query runs with the ids just inserted; an already
        // open result would still show the earlier selection.
        w.Q_NFeSelecionada.Close();
        w.Q_NFeSelecionada.Open();
    }

    // A service note selected on the NFS-e tab and waiting under key 5, as
    // the tab's selection and the manager stage leave it.
    void notaServicoPendente(TF_eDoc &w, qlonglong id)
    {
        // Two lists are filled with the same id: key 1 before the selection query is reopened, and
        // key 5 for the pending note. No tab is activated, since the tests call previewNFSe()
        // directly instead of going through the toolbar.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, id);
        w.Q_NFSeSelecionada.Close();
        w.Q_NFSeSelecionada.Open();
        LimpaClausulaIn(5);
        InsereClausulaIn(5, id);
    }

    // The NF-e preview of the notes: one window, its pages.
    QStringList previewDasNotas(TF_eDoc &w, const QList<qlonglong> &ids, int paginasEsperadas)
    {
        // Selection first, then the queued answer, then the action. Because exactly one entry is
        // expected in previews, this can be used once per test; a test that opens several windows
        // has to do these steps itself.
        selecionar(w, ids);
        planejarPreview();
        w.previewFacade();
        if (previews.size() != 1) {
            // qFail is called directly because QVERIFY and QCOMPARE leave with a bare return,
            // which does not compile in a function returning a list. It records the failure but
            // does not stop the caller, so callers compare the page count again before they index
            // into the list.
            QTest::qFail("no single preview", __FILE__, __LINE__);
            return {};
        }
        const QStringList paginas = previews.first();
        if (paginas.size() != paginasEsperadas)
            QTest::qFail(qPrintable(QStringLiteral("%1 pages").arg(paginas.size())), __FILE__, __LINE__);
        return paginas;
    }

private Q_SLOTS:
    void init()
    {
        // A new Fixtura alone is not enough: previews belongs to the test object and would
        // otherwise carry windows over from the test before, upsetting every check on its size.
        f = std::make_unique<Fixtura>();
        previews.clear();
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set emitente_id_entidade = 10 where codigo_empresa = 1"));
    }
    void cleanup() { f.reset(); }

    void danfeDeDuasNotasNumaJanela()
    {
        // The middle instalment has value zero and is expected to be left out, while its
        // neighbours still print. The second note has no instalments at all.
        nota(1, "D", {{"PARC-A", 150}, {"PARC-Z", 0}, {"PARC-C", 150}});
        nota(2, "D");
        executar([&](TF_eDoc &w) {
            const QStringList paginas = previewDasNotas(w, {1, 2}, 2);
            QCOMPARE(paginas.size(), 2);
            // Both notes are drafts, so each page needs all three watermark words. The additional
            // data block must occur exactly once on each page.
            for (const QString &p : paginas) {
                for (const char *palavra : {"Documento", "para", "Conferência"})
                    QVERIFY2(p.contains(QString::fromUtf8(palavra)), palavra);
                QCOMPARE(p.count(QStringLiteral("DADOS ADICIONAIS")), 1);
            }
            QVERIFY(paginas[0].contains(QStringLiteral("7001")) && paginas[1].contains(QStringLiteral("7002")));
            QVERIFY(paginas[0].contains(QStringLiteral("PARC-A")) && paginas[0].contains(QStringLiteral("PARC-C")));
            QVERIFY(!paginas[0].contains(QStringLiteral("PARC-Z")));
            // 11/01/2027 is the due date of the zero instalment, so its absence shows that the
            // whole entry is gone and not just its number.
            QVERIFY(paginas[0].contains(QStringLiteral("10/01/2027")) && !paginas[0].contains(QStringLiteral("11/01/2027")));
            QVERIFY(paginas[0].contains(QStringLiteral("PAGAMENTO A PRAZO")));
            QVERIFY(paginas[1].contains(QStringLiteral("Produto da nota 7002")));
            // The preview window must be gone from the console once it closes, and the toolbar
            // button usable again. The tests for failure and refusal check the button too, since
            // those paths leave the action early.
            QVERIFY(w.findChildren<TF_Preview *>().isEmpty());
            QVERIFY(w.btnPreview->isEnabled());
        });
    }

    void falhaAoGerarLiberaJanelaEToolbar()
    {
        nota(1, "D");
        executar([&](TF_eDoc &w) {
            selecionar(w, {1});
            // Points one report element at a field the query does not have, which makes generation
            // fail before anything is shown. No preview answer is queued, because no window may
            // open.
            w.Relatorio.FindElement(QStringLiteral("ppDBTextNomeDest"))->DataField = QStringLiteral("NAO_EXISTE");
            w.previewFacade();
            QVERIFY(previews.isEmpty());
            QVERIFY(w.findChildren<TF_Preview *>().isEmpty());
            QVERIFY(w.btnPreview->isEnabled());
            // The failure reaches the user as exactly one red log line, naming the missing field.
            QCOMPARE(vermelhas(w), QStringList{QStringLiteral("Relatório: campo NAO_EXISTE não encontrado")});
        });
    }

    void ultimaCanceladaSemTarjaRecusa()
    {
        nota(1, "D");
        nota(2, "C");
        executar([&](TF_eDoc &w) {
            // The cancelled note comes last and the parameter nfe_tarja_cancelada is not set here.
            // One such note refuses the whole preview: the draft selected with it is not shown
            // either.
            selecionar(w, {1, 2});
            f->dialogs.answerMessage(mrOk);
            w.previewFacade();
            QCOMPARE(f->dialogs.last()->text,
                     QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
            QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
            QVERIFY(previews.isEmpty());
            // The box says why; no silent abort's text on the log.
            QCOMPARE(vermelhas(w), QStringList{});
            QVERIFY(w.btnPreview->isEnabled());
        });
    }

    // Each note's pages carry the words of its own status.
    void comTarjaCadaNotaComSuasPalavras()
    {
        nota(1, "D");
        nota(2, "C");
        // With this parameter set to 1, the pair of notes refused in the test above is rendered in
        // one window, a page for each.
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set nfe_tarja_cancelada = 1"));
        executar([&](TF_eDoc &w) {
            const QStringList paginas = previewDasNotas(w, {1, 2}, 2);
            QCOMPARE(paginas.size(), 2);
            QVERIFY(paginas[0].contains(QStringLiteral("7001")) && paginas[0].contains(QStringLiteral("Conferência")));
            // Checked in both directions, because the two notes share a window: words set for one
            // note must not stay in force for the next.
            QVERIFY(!paginas[0].contains(QStringLiteral("Cancelado")));
            QVERIFY(paginas[1].contains(QStringLiteral("7002")) && paginas[1].contains(QStringLiteral("Cancelado")));
            QVERIFY(paginas[1].contains(QStringLiteral("Documento")) && !paginas[1].contains(QStringLiteral("Conferência")));
        });
    }

    void impressaoCarimbadaSemDialogo()
    {
        // Stands in for the system's printers. The first queue named is the one expected to
        // receive the job, and no printer dialog is answered in this test.
        FakePrinters impressoras({QStringLiteral("Fila Padrão"), QStringLiteral("Outra")});
        nota(1, "D");
        nota(2, "C");
        nota(3, "C");
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set nfe_tarja_cancelada = 1"));
        executar([&](TF_eDoc &w) {
            // One draft and two cancelled notes. Only the cancelled ones are printed, together in
            // a single job, and the draft is left out with a warning; so the PDF has two pages,
            // 7002 then 7003.
            selecionar(w, {1, 2, 3});
            f->dialogs.answerMessage(mrOk);  // the end-of-batch warning for the draft
            w.imprimeFacade();
            QCOMPARE(impressoras.jobs().size(), 1);
            QCOMPARE(impressoras.jobs()[0].printer, QStringLiteral("Fila Padrão"));
            const QStringList paginas = PdfPageTexts(impressoras.jobs()[0].file);
            QCOMPARE(paginas.size(), 2);
            for (const QString &p : paginas) {
                QVERIFY(p.contains(QStringLiteral("Documento")) && p.contains(QStringLiteral("Cancelado")));
                QVERIFY(!p.contains(QStringLiteral("7001")) && !p.contains(QStringLiteral("Conferência")));
            }
            QVERIFY(paginas[0].contains(QStringLiteral("7002")) && paginas[1].contains(QStringLiteral("7003")));
            QVERIFY(w.btnImprime->isEnabled());
        });
    }

    // Each row formats the same quantity, 1234.5678, and varies only what decides the number of
    // decimals: the note's origin, the triple and the company parameter. The last row varies the
    // item's return type instead.
    void mascaraQuantidade_data()
    {
        QTest::addColumn<QString>("origem");  // "-" for null
        QTest::addColumn<QString>("triplo");  // emitente, tipo_documento, finalidade; "-" for null
        QTest::addColumn<QString>("casas");   // "-" for null
        QTest::addColumn<QString>("devolucao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("F, 0 decimals") << "F" << "1,1,1" << "0" << "-" << "1.235";
        QTest::newRow("A, 1 decimal") << "A" << "1,1,1" << "1" << "-" << "1.234,6";
        QTest::newRow("F, 2") << "F" << "1,1,1" << "2" << "-" << "1.234,57";
        QTest::newRow("F, 3") << "F" << "1,1,1" << "3" << "-" << "1.234,568";
        QTest::newRow("F, 4") << "F" << "1,1,1" << "4" << "-" << "1.234,5678";
        QTest::newRow("F, 5") << "F" << "1,1,1" << "5" << "-" << "1.234,56780";
        // Six gives the same text as five, so five decimals is the most that is shown.
        QTest::newRow("F, 6") << "F" << "1,1,1" << "6" << "-" << "1.234,56780";
        QTest::newRow("F, null is 4") << "F" << "1,1,1" << "-" << "-" << "1.234,5678";
        // Origin M does not follow the parameter by itself, but the triple 0,0,4 makes it do so:
        // with 0 decimals, 1234.5678 becomes 1.235. The row "other origin" differs only in its
        // last number, 1, and keeps four decimals despite the same parameter.
        QTest::newRow("0,0,4 triple") << "M" << "0,0,4" << "0" << "-" << "1.235";
        QTest::newRow("nulls read as 0,0 with 4") << "M" << "-,-,4" << "2" << "-" << "1.234,57";
        QTest::newRow("other origin") << "M" << "0,0,1" << "0" << "-" << "1.234,5678";
        QTest::newRow("null origin") << "-" << "1,1,1" << "0" << "-" << "1.234,5678";
        // Return type V overrides the quantity itself: the text is zero although the item holds
        // 1234.5678.
        QTest::newRow("returned as value") << "F" << "1,1,1" << "2" << "V" << "0,00";
    }
    void mascaraQuantidade()
    {
        QFETCH(QString, origem);
        QFETCH(QString, triplo);
        QFETCH(QString, casas);
        QFETCH(QString, devolucao);
        QFETCH(QString, texto);
        // Turns a cell of the data table into SQL: "-" becomes an unquoted null, text is put in
        // quotes, and numbers go in bare. Passing true is therefore needed for text columns such
        // as origem and tipo_devolucao.
        const auto sql = [](const QString &v, bool texto = false) {
            return v == QLatin1String("-") ? QStringLiteral("null") : texto ? QLatin1Char('\'') + v + QLatin1Char('\'') : v;
        };
        const QStringList t = triplo.split(QLatin1Char(','));
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set casa_decimal_quantidade_nfe = %1").arg(sql(casas)));
        f->db->exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, origem, emitente,"
                                   " tipo_documento, finalidade) values (1, 1, 'D', %1, %2, %3, %4);"
                                   "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, quantidade_comercial,"
                                   " tipo_devolucao) values (1, 1, 1234.5678, %5)")
                        .arg(sql(origem, true), sql(t[0]), sql(t[1]), sql(t[2]), sql(devolucao, true)));
        Console c;
        // Opens the item query by hand and calls the element's handler directly, so the mask is
        // tested without rendering a page or opening a window.
        c->Q_DanfeConferenciaItem.ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(1);
        c->Q_DanfeConferenciaItem.Open();
        TReportElement *quantidade = c->Relatorio.FindElement(QStringLiteral("ppDBTextQuantidade"));
        // Starts with a text no row expects, so a handler that leaves its argument alone fails the
        // comparison.
        QString escrito = QStringLiteral("não mudou");
        quantidade->OnGetText(*quantidade, escrito);
        QCOMPARE(escrito, texto);
    }

    void nfseRetencoesEIbpt()
    {
        nota(1, "D");
        // Turns the note into a service note with two lines, 100.33 and 200.33. They add up to
        // 300.66 while the note's own total stays 300, so the page shows which base a figure uses:
        // the IBPT text is 17.59% of 300, or 52,77, where 300.66 would give 52,89.
        f->db->exec(QStringLiteral(
            "update kaldo_nfe.item_nota set id_item_nota_servico = 1, base_pis = 300, aliquota_pis = 0.65,"
            " base_cofins = 300, aliquota_cofins = 3, valor_total = 100.33 where id_item_nota = 10;"
            "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, descricao, valor_total, id_item_nota_servico)"
            " values (11, 1, 'Serviço dois', 200.33, 2);"
            "insert into kaldo_mat.item_nota_servico (id_item_nota_servico, aliquota_iss, valor_iss, aliquota_inss,"
            " aliquota_irrf, aliquota_csll) values (1, 2.5, 2.51, 11, 1.5, 1), (2, 5, 10.02, 11, 1.5, 1);"
            "update kaldo_fis.empresa set inscricao_municipal = '5544', email_financeiro = 'fin@kaldo.test'"));
        executar([&](TF_eDoc &w) {
            notaServicoPendente(w, 1);
            planejarPreview();
            ConferenciaEdoc::Instance().previewNFSe(w);
            QCOMPARE(previews.size(), 1);
            const QString texto = previews.first().join(QLatin1Char('\n'));
            QVERIFY2(texto.contains(QStringLiteral("52,77 (17,59%) Fonte IBPT")), qPrintable(texto));
            // The line amounts are added unrounded: 33.0726 gives 33,07, whereas rounding each
            // line first would give 33,08. In the same way CSLL is 3.0066, shown as 3,01, and not
            // 1,00 + 2,00.
            QVERIFY(texto.contains(QStringLiteral("33,07")));  // INSS: 11.04 + 22.04 (11.0363 + 22.0363)
            QVERIFY(texto.contains(QStringLiteral("4,51")));   // IRRF: 1.50495 + 3.00495, rounded once
            QVERIFY(texto.contains(QStringLiteral("3,01")));   // CSLL: 1.0033 + 2.0033
            QVERIFY(texto.contains(QStringLiteral("1,95")));   // PIS: 300 × 0.65 %
            QVERIFY(texto.contains(QStringLiteral("9,00")));   // COFINS: 300 × 3 %
            // The lines have ISS rates of 2.5 and 5, and only 5 may appear. The second condition
            // is needed because "2,5%" itself contains "5%".
            QVERIFY(texto.contains(QStringLiteral("5%")) && !texto.contains(QStringLiteral("2,5%")));
            // Sum of the ISS values stored on the two lines, 2.51 + 10.02.
            QVERIFY(texto.contains(QStringLiteral("12,53")));  // ISS
            QVERIFY(texto.contains(QStringLiteral("trezentos reais")));
            QVERIFY(texto.contains(QStringLiteral("Incrição Municipal: 5544")));
            QVERIFY(texto.contains(QStringLiteral("Email: fin@kaldo.test")));
        });
    }

    void nfseCanceladaSemTarjaRecusa()
    {
        nota(1, "C");
        executar([&](TF_eDoc &w) {
            notaServicoPendente(w, 1);
            f->dialogs.answerMessage(mrOk);
            // Called directly, the refusal reaches the caller as EAbort after the message box. The
            // toolbar route shows the same message, but there previewFacade() returns normally.
            QVERIFY_THROWS_EXCEPTION(EAbort, ConferenciaEdoc::Instance().previewNFSe(w));
            QCOMPARE(f->dialogs.last()->text,
                     QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
            QVERIFY(previews.isEmpty());
        });
    }

    void dacteConferencia()
    {
        const QString chave = QStringLiteral("35261298765432000198550010000004561000004567");
        // CT-e 1 and 2 belong to the category with documento_manual 0, and CT-e 3 to the one with
        // 1, which is what splits them into two previews. CT-e 1 carries the awkward rows: one
        // document with a key and one without, a cargo line of zero quantity, and two vehicles
        // alike in all but their id. CT-e 2 has its own cargo and insurance, to show any mixing
        // between pages.
        f->db->exec(QStringLiteral(
            "insert into kaldo_fis.categoria_cte (id_categoria_cte, documento_manual) values (1, 0), (2, 1);"
            "insert into kaldo_mat.material (codigo_material, descricao) values (1, 'FRETE PESO'), (2, 'PEDÁGIO');"
            "insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, numero_documento, situacao, forma_emissao,"
            " id_categoria_cte, tomador_papel, remetente_razao_social, destinatario_razao_social, tipo_cte, tipo_servico,"
            " forma_pagamento, valor_prestacao_servico_total, valor_prestacao_serv_receber, valor_total_carga,"
            " icms_cst, icms_base_calculo, icms_aliquota, icms_aliquota_reducao, icms_valor, ctesub_valor_documento,"
            " id_cidade_ini_prestacao, id_cidade_fim_prestacao) values"
            " (1, 1, '1', 501, 'D', 1, 1, 0, 'Remetente Um', 'Destino Um', 0, 1, 1, 1000, 1000, 54321.5,"
            "  '00', 1234.5, 12, 0, 148.14, 0, 1, 2),"
            " (2, 1, '1', 502, 'D', 1, 1, 3, 'Remetente Dois', 'Destino Dois', 0, 0, 0, 800, 800, 100, '00', 800, 12, 0, 96, 0, 1, 2),"
            " (3, 1, '1', 503, 'D', 1, 2, 0, 'Remetente Manual', 'Destino Manual', 0, 0, 0, 10, 10, 10, '40', 0, 0, 0, 0, 0, 1, 2);"
            "insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso, serie, numero_documento,"
            " retirada_cnpj) values (1, 1, null, '1', '123', '11222333000181'), (2, 1, '%1', '2', '456', '99888777000166');"
            "insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade, tipo_medida) values"
            " (1, 1, '01', 2000, 'PESO BRUTO'), (2, 1, '02', 0, 'VOLUME'), (3, 1, '03', 7, 'UNIDADE'),"
            " (4, 2, '02', 4, 'VOLUME');"
            "insert into kaldo_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material, valor_componente)"
            " values (1, 1, 1, 900), (2, 1, 2, 100);"
            "insert into kaldo_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, tipo_rodado, uf, proprietario_rntrc) values"
            " (1, 1, 'AAA0001', '00', 'SP', '11111111'), (2, 1, 'BBB0002', '03', 'PR', '22222222'),"
            " (3, 1, 'BBB0002', '03', 'PR', '22222222');"
            "insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, responsavel_seguro, nome_seguradora) values"
            " (1, 1, 4, 'Seguradora Um'), (2, 2, 0, 'Seguradora Dois');")
                        .arg(chave));
        executar([&](TF_eDoc &w) {
            w.SetTabVisible(w.TabSheetCTe, true);
            w.SetActivePage(w.TabSheetCTe);
            LimpaClausulaIn(1);
            for (int id : {1, 2, 3})
                InsereClausulaIn(1, id);
            w.Q_CTeSelecionado.Close();
            w.Q_CTeSelecionado.Open();
            // Two answers for one action: the first window holds the two ordinary CT-e and the
            // second the manual one.
            planejarPreview();
            planejarPreview();
            w.previewFacade();
            QCOMPARE(previews.size(), 2);
            const QStringList dacte = previews[0];
            QCOMPARE(dacte.size(), 2);
            QVERIFY(dacte[0].contains(QStringLiteral("DACTE")) && dacte[0].contains(QStringLiteral("1/1")));
            // The page text counts on through the window, one page per CT-e here, so the second
            // reads 1/2. The manual window starts again at 1/1.
            QVERIFY(dacte[1].contains(QStringLiteral("1/2")));
            const QString um = dacte[0];
            QVERIFY(um.contains(QStringLiteral("CHAVE: ") + chave + QStringLiteral(" NF 000000456")));
            QVERIFY(um.contains(QStringLiteral("1/123")) && um.contains(QStringLiteral("11.222.333/0001-81")));
            // A document that has an access key is printed as that key with its number; its
            // series, number and pickup CNPJ appear only when there is no key, as for 1/123.
            QVERIFY(!um.contains(QStringLiteral("2/456")) && !um.contains(QStringLiteral("99.888.777/0001-66")));
            QVERIFY(um.contains(QStringLiteral("NFe")));
            // 1000 / (2000 / 1000) for "01"; the "02" line without quantity adds nothing.
            QVERIFY(um.contains(QStringLiteral("TARIFA")) && um.contains(QStringLiteral("500,00")));
            QVERIFY(um.contains(QStringLiteral("FRETE PESO")) && um.contains(QStringLiteral("900,00")));
            for (const char *valor : {"1.234,50", "12,00", "148,14", "54.321,50", "1.000,00"})
                QVERIFY2(um.contains(QString::fromUtf8(valor)), valor);
            // The tractor must be listed before the trailer. indexOf gives -1 for a missing word,
            // so the check on tracao also proves that both are present.
            const qsizetype tracao = um.indexOf(QStringLiteral("Tração"));
            const qsizetype reboque = um.indexOf(QStringLiteral("Reboque"));
            QVERIFY(tracao >= 0 && reboque > tracao);
            QVERIFY(um.contains(QStringLiteral("Cavalo Mecânico")) && um.contains(QStringLiteral("Não Aplicável")));
            QCOMPARE(um.count(QStringLiteral("BBB0002")), 1);  // distinct
            QVERIFY(um.contains(QStringLiteral("Seguradora Um")) && um.contains(QStringLiteral("Emitente do CT-e")));
            QVERIFY(!um.contains(QStringLiteral("Seguradora Dois")));
            QVERIFY(um.contains(QStringLiteral("PESO BRUTO")) && um.contains(QStringLiteral("2000,0000")));
            // The second CT-e reads its own insurance and cargo.
            QVERIFY(dacte[1].contains(QStringLiteral("Seguradora Dois")) && !dacte[1].contains(QStringLiteral("Seguradora Um")));
            // The tariff here is 800 / 4 = 200,00. Unit "02" divides by the quantity as it stands,
            // while "01" on the first page divides it by 1000 beforehand.
            QVERIFY(dacte[1].contains(QStringLiteral("4,0000")) && dacte[1].contains(QStringLiteral("200,00")));
            QVERIFY(dacte[1].contains(QStringLiteral("Destinatário")));

            // Every field in the list must have the money format on the query itself. The count
            // below makes a field dropped from the list fail, which this loop alone would not
            // notice.
            for (const QString &campo : CamposValorDacte())
                QCOMPARE(w.Q_DacteConferencia.FieldByName(campo).DisplayFormat, QStringLiteral("#,0.00"));
            QCOMPARE(CamposValorDacte().size(), 8);

            QCOMPARE(previews[1].size(), 1);
            QVERIFY(previews[1][0].contains(QStringLiteral("CONHECIMENTO DE TRANSPORTE")));
            QVERIFY(previews[1][0].contains(QStringLiteral("1/1")) && previews[1][0].contains(QStringLiteral("Remetente Manual")));
            QVERIFY(w.btnPreview->isEnabled());
        });
    }

    void logotipoUmaVezPorLayout_data()
    {
        QTest::addColumn<bool>("imagem");
        QTest::newRow("image") << true;
        QTest::newRow("no image") << false;
    }
    void logotipoUmaVezPorLayout()
    {
        // The second row stores bytes that are not an image, so it covers a logo that is present
        // but cannot be decoded.
        QFETCH(bool, imagem);
        {
            TQuery q;
            q.SQL.SetText(QStringLiteral("update kaldo_fis.empresa set logotipo = :logo where codigo_empresa = 1"));
            q.ParamByName(QStringLiteral("logo")).SetValue(imagem ? png() : QByteArray("isto não é uma imagem"));
            q.ExecSQL();
        }
        f->db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        nota(1, "D");
        f->db->exec(QStringLiteral("insert into kaldo_fis.categoria_cte (id_categoria_cte, documento_manual) values (1, 0);"
                                   "insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, numero_documento, situacao,"
                                   " forma_emissao, id_categoria_cte) values (1, 1, '1', 9, 'D', 1, 1)"));
        executar([&](TF_eDoc &w) {
            int chamadas = 0;
            // Replaces the console's logo source with one that counts each request and then passes
            // on the result of LogotipoEmpresa(), so the pictures still come from the stored
            // bytes.
            w.logotipoEmpresa = [&chamadas] {
                ++chamadas;
                return LogotipoEmpresa();
            };
            // Two rounds of one NF-e and one CT-e preview make four windows, yet the logo is asked
            // for only twice. This holds for the undecodable logo as well: an empty result is not
            // fetched again.
            for (int vez = 0; vez < 2; ++vez) {
                selecionar(w, {1});
                planejarPreview();
                w.previewFacade();
                w.SetTabVisible(w.TabSheetCTe, true);
                w.SetActivePage(w.TabSheetCTe);
                LimpaClausulaIn(1);
                InsereClausulaIn(1, 1);
                w.Q_CTeSelecionado.Close();
                w.Q_CTeSelecionado.Open();
                planejarPreview();
                w.previewFacade();
                // Hides the CT-e tab again so that the next round starts from the NF-e tab, as the
                // first one did.
                w.SetTabVisible(w.TabSheetCTe, false);
            }
            QCOMPARE(previews.size(), 4);
            // The DANFE's logo and the DACTE's: each filled once.
            QCOMPARE(chamadas, 2);
            QCOMPARE(w.Relatorio.FindElement(QStringLiteral("ppImageLogo"))->Picture.isEmpty(), !imagem);
            QCOMPARE(w.DacteConferencia.FindElement(QStringLiteral("ppImageLogoDacte"))->Picture.isEmpty(), !imagem);
        });
    }

    void textosDasRegras()
    {
        // The rate is applied and then rounded to cents: 12345.67 × 0.1759 = 2171.603, shown as
        // 2.171,60.
        QCOMPARE(TextoTributosAproximados(300), QStringLiteral("52,77 (17,59%) Fonte IBPT"));
        QCOMPARE(TextoTributosAproximados(12345.67), QStringLiteral("2.171,60 (17,59%) Fonte IBPT"));
        QCOMPARE(TextoPaginaDacte(3), QStringLiteral("1/3"));
        // The list has three entries in both cases; for a cancelled document the middle one is a
        // single space and not an empty string.
        QCOMPARE(PalavrasMarcaDagua(true), (QStringList{"Documento", " ", "Cancelado"}));
        QCOMPARE(PalavrasMarcaDagua(false), (QStringList{"Documento", "para", "Conferência"}));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included at the
// end, after the class is complete.
QTEST_MAIN(TestConferencia)
#include "tst_conferencia.moc"
