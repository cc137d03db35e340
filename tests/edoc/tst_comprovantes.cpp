// Delivery receipts and stub lists of the selected invoices: the receipt
// button's refusals and dialog, sheets of thirteen items, the receipt
// sentence, the traceability page and the stub list's bar codes, printed on
// a PDF-backed printer and read back.
#include "EdocConsoleFixtura.h"

#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/core/Comprovantes.h"
#include "framework/U_Preview.h"
#include "platform/ReportViewer.h"
#include "support/FakePrinters.h"
#include "support/LeitorCode128.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QPdfDocument>
#include <QToolButton>

using namespace EdocConsole;

namespace {

constexpr qlonglong Cliente = 60;

QString chaveNota(int id)
{
    return QStringLiteral("352612123456780001955500100%1%2").arg(9000 + id, 9, 10, QLatin1Char('0')).arg(id, 8, 10, QLatin1Char('0'));
}

} // namespace

class TestComprovantes : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;

    void executar(const std::function<void(TF_eDoc &)> &acao) { executarNoConsole(*f, acao); }

    // An invoice of the customer with its order (category 71, or 72 without
    // fiscal validity), load list, items of 2 kg at `unitario` and titles.
    void nota(int id, int itens, const QString &situacao = QStringLiteral("A"), int forma = 1, int categoria = 71,
              double unitario = 10, int titulos = 2, int romaneio = 900, const QString &especie = QStringLiteral("NFe"),
              int empresa = 1)
    {
        f->db->exec(QStringLiteral(
                        "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa,"
                        " sequencial_categoria_pedido, sequencial_romaneio, codigo_cliente) values (800 + %1, 5000 + %1, %9, %5, %7, 60);"
                        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, especie, numero_documento,"
                        " situacao, forma_emissao, id_entidade_dest, data_emissao, data_criacao, valor_total, chave_acesso, origem)"
                        " values (%1, %9, '1', '%8', 9000 + %1, '%2', %3, 60, date '2026-12-01' + mod(%1, 3),"
                        " timestamp '2026-12-01 08:00' + interval '%1 minutes', %4 * 2 * %6, '%10', 'A');"
                        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
                        " sequencial_nota_saida) values (%1, %7, 800 + %1, 600 + %1);"
                        "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao,"
                        " unidade_comercial, quantidade, quantidade_volume, valor_unitario_comercial)"
                        " select %1 * 100 + k, %1, 'P' || lpad(k::text, 2, '0'), 'Item ' || lpad(k::text, 2, '0'), 'KG', 2, 1, %4"
                        "   from generate_series(1, %6) k;"
                        "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)"
                        " select 7000 + %1 * 10 + k, 'T%1-' || k, date '2027-01-05' + k, 100 * k from generate_series(1, %11) k;"
                        "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                        " select 7000 + %1 * 10 + k, 600 + %1 from generate_series(1, %11) k")
                        .arg(id)
                        .arg(situacao)
                        .arg(forma)
                        .arg(unitario)
                        .arg(categoria)
                        .arg(itens)
                        .arg(romaneio)
                        .arg(especie)
                        .arg(empresa)
                        .arg(chaveNota(id))
                        .arg(titulos));
    }

    // The invoices under key 1 and in the console's selection, as the
    // load-list tab leaves them.
    static void selecionar(TF_eDoc &w, const QList<qlonglong> &ids)
    {
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        w.Q_NFeSelecionada.Close();
        w.Q_NFeSelecionada.Open();
    }

    // The receipts dialog answered: boxes and preview flag, closed with OK.
    void dialogo(bool comprovante, bool canhotos, bool visualiza)
    {
        f->dialogs.answerModal([=](QWidget &janela) {
            auto &d = static_cast<TF_eDoc_Impressao_Comprovantes &>(janela);
            d.cbxComprovanteEntrega->setChecked(comprovante);
            d.cbxRelacaoCanhotos->setChecked(canhotos);
            (visualiza ? d.B_Visualiza : d.B_Imprime)->click();
            return ModalResultOf(d);
        });
    }

    QList<int> chave13()
    {
        QList<int> out;
        QSqlQuery q(f->db->host());
        q.exec(QStringLiteral("select numero from kaldo.clausula_in where chave = 13 order by numero"));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<Fixtura>();
        f->db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, fantasia,"
            " endereco, numero, bairro, cep, fone, celular, id_cidade, uf) values"
            " (60, 600, 'Mercado Central Ltda', '33444555000109', 'J', 'Central', 'Rua do Comércio', '77', 'Centro',"
            "  '13015-000', '1933334444', '19999990000', 1, 'SP');"
            "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_doc_sem_validade_fiscal)"
            " values (71, 'Venda', 0), (72, 'Remessa sem validade', 1);"
            "insert into kaldo_ven.romaneio (sequencial_romaneio, placa_veiculo, codigo_empresa) values"
            " (900, 'ROM1A23', 1), (901, 'ROM2B34', 1)"));
    }
    void cleanup() { f.reset(); }

    void folhasDeTrezeItens()
    {
        FakePrinters impressoras;
        nota(1, 27);
        executar([&](TF_eDoc &w) {
            selecionar(w, {1});
            QStringList folhas;
            w.ppComprovante.FindBandByName(QStringLiteral("ppTitleBand4"))->AfterPrint = [&](TReportBand &b) {
                folhas << b.FindElement(QStringLiteral("ppLabelFolha"))->Text + QLatin1Char('/')
                              + b.FindElement(QStringLiteral("ppLabelFolhaFinal"))->Text;
            };
            w.imprimeComprovante(kItensFolhaComprovante, false);
            QCOMPARE(folhas, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
            QCOMPARE(impressoras.jobs().size(), 1);
            const QString arquivo = impressoras.jobs()[0].file;
            const QStringList paginas = PdfPageTexts(arquivo);
            QCOMPARE(paginas.size(), 3);
            QVERIFY(paginas[0].contains(QStringLiteral("Item 01")) && paginas[0].contains(QStringLiteral("Item 13")));
            QVERIFY(!paginas[0].contains(QStringLiteral("Item 14")));
            QVERIFY(paginas[1].contains(QStringLiteral("Item 14")) && paginas[1].contains(QStringLiteral("Item 26")));
            QVERIFY(paginas[2].contains(QStringLiteral("Item 27")) && !paginas[2].contains(QStringLiteral("Item 26")));
            for (int i = 0; i < 2; ++i) {
                QVERIFY(paginas[i].contains(QStringLiteral("...............")));
                QVERIFY(!paginas[i].contains(QStringLiteral("Itens")));
            }
            QVERIFY(!paginas[2].contains(QStringLiteral("...............")));
            QVERIFY(paginas[2].contains(QStringLiteral("Itens")) && paginas[2].contains(QStringLiteral("27")));
            QVERIFY(paginas[2].contains(QStringLiteral("540,00")));  // 27 × 2 kg × 10
            QCOMPARE(paginas[0].count(QStringLiteral("1a. Via")), 1);
            QVERIFY(!paginas[1].contains(QStringLiteral("1a. Via")) && paginas[1].contains(QStringLiteral("2a. Via")));
            QVERIFY(paginas[2].contains(QStringLiteral("2a. Via")));
            QVERIFY(paginas[0].contains(QStringLiteral("T1-1")) && paginas[0].contains(QStringLiteral("T1-2")));
            // Items and footer keep one height: what follows starts at one place.
            const QList<double> topos = PdfTextTops(arquivo, QStringLiteral("Recebemos de"));
            QCOMPARE(topos.size(), 3);
            QVERIFY(topos[0] > 0);
            QCOMPARE(qRound(topos[1] * 10), qRound(topos[0] * 10));
            QCOMPARE(qRound(topos[2] * 10), qRound(topos[0] * 10));
        });
    }

    void trezeItensUmaFolha()
    {
        FakePrinters impressoras;
        nota(2, 13);
        nota(3, 1, QStringLiteral("A"), 1, 71, 10, 0);
        executar([&](TF_eDoc &w) {
            selecionar(w, {2, 3});
            QStringList folhas;
            w.ppComprovante.FindBandByName(QStringLiteral("ppTitleBand4"))->AfterPrint = [&](TReportBand &b) {
                folhas << b.FindElement(QStringLiteral("ppLabelFolha"))->Text + QLatin1Char('/')
                              + b.FindElement(QStringLiteral("ppLabelFolhaFinal"))->Text;
            };
            w.imprimeComprovante(kItensFolhaComprovante, false);
            QCOMPARE(folhas, (QStringList{QStringLiteral("1/1"), QStringLiteral("1/1")}));
            const QString arquivo = impressoras.jobs()[0].file;
            const QStringList paginas = PdfPageTexts(arquivo);
            QCOMPARE(paginas.size(), 2);
            QVERIFY(paginas[0].contains(QStringLiteral("1a. Via")) && paginas[1].contains(QStringLiteral("2a. Via")));
            QVERIFY(paginas[0].contains(QStringLiteral("Itens")) && !paginas[0].contains(QStringLiteral("...............")));
            // A full sheet and a one-item sheet without titles: the totals
            // start at one height.
            const QList<double> topos = PdfTextTops(arquivo, QStringLiteral("Itens"));
            QCOMPARE(qRound(topos[1] * 10), qRound(topos[0] * 10));
        });
    }

    void dadosRecibo_data()
    {
        QTest::addColumn<double>("unitario");  // one item of 2 kg
        QTest::addColumn<QString>("valor");
        QTest::newRow("abaixo de 1") << 0.25 << "R$ 0,50";
        QTest::newRow("milhar") << 617.25 << "R$ 1.234,50";
        QTest::newRow("milhão") << 500000.0 << "R$ 1.000.000,00";
    }

    void dadosRecibo()
    {
        QFETCH(double, unitario);
        QFETCH(QString, valor);
        nota(4, 1, QStringLiteral("A"), 1, 71, unitario);
        executar([&](TF_eDoc &w) {
            w.Q_ComprovanteTotal.Close();
            w.Q_ComprovanteTotal.ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(4);
            w.Q_ComprovanteTotal.Open();
            QCOMPARE(w.Q_ComprovanteTotal.FieldByName(QStringLiteral("dados_recibo")).AsString(),
                     QStringLiteral("Recebemos de Mercado Central Ltda (33.444.555/0001-09) a importância de ") + valor);
        });
    }

    void recusa_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("categoria");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("autorizada") << "A" << 1 << 71 << false;
        QTest::newRow("cancelada") << "C" << 1 << 71 << false;
        QTest::newRow("digitação normal") << "D" << 1 << 71 << true;
        QTest::newRow("processamento normal") << "P" << 1 << 71 << true;
        QTest::newRow("denegada normal") << "G" << 1 << 71 << true;
        QTest::newRow("digitação em contingência") << "D" << 5 << 71 << false;
        QTest::newRow("digitação sem validade fiscal") << "D" << 1 << 72 << false;
    }

    void recusa()
    {
        QFETCH(QString, situacao);
        QFETCH(int, forma);
        QFETCH(int, categoria);
        QFETCH(bool, recusada);
        QCOMPARE(ComprovanteRecusado(situacao, forma, categoria == 72 ? 1 : 0), recusada);
        FakePrinters impressoras;
        nota(5, 1);
        nota(6, 2, situacao, forma, categoria);
        executar([&](TF_eDoc &w) {
            selecionar(w, {5, 6});
            if (recusada)
                f->dialogs.answerMessage(mrOk);
            else
                dialogo(true, false, false);
            w.btnComprovanteClick();
            if (recusada) {
                QCOMPARE(f->dialogs.last()->text,
                         QStringLiteral("Os Documentos 9006 não serão impressos pois não se encontram Autorizados,"
                                        " Cancelados ou Denegados!"));
                QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
                QVERIFY(impressoras.jobs().isEmpty());
            } else {
                QCOMPARE(impressoras.jobs().size(), 1);
                QCOMPARE(PdfPageTexts(impressoras.jobs()[0].file).size(), 2);
            }
        });
    }

    void duasRecusadasJuntas()
    {
        FakePrinters impressoras;
        nota(7, 1, QStringLiteral("D"));
        nota(8, 1);
        nota(9, 1, QStringLiteral("P"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {7, 8, 9});
            f->dialogs.answerMessage(mrOk);
            w.btnComprovanteClick();
            QCOMPARE(f->dialogs.texts().mid(1), QStringList{QStringLiteral("Os Documentos 9007, 9009 não serão impressos pois"
                                                                    " não se encontram Autorizados, Cancelados ou Denegados!")});
            QVERIFY(impressoras.jobs().isEmpty());
        });
    }

    void selecaoVazia()
    {
        executar([&](TF_eDoc &w) {
            selecionar(w, {});
            f->dialogs.answerMessage(mrOk);
            w.btnComprovanteClick();
            QCOMPARE(f->dialogs.last()->text, QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"));
        });
    }

    void ambasAsCaixas()
    {
        FakePrinters impressoras;
        nota(10, 2);
        nota(11, 1, QStringLiteral("A"), 1, 71, 10, 1, 901);
        executar([&](TF_eDoc &w) {
            selecionar(w, {10, 11});
            QList<int> pedidosNaRastreabilidade;
            const auto antes = w.ppComprovante.FindBandByName(QStringLiteral("ppSummaryBand5"))->BeforePrint;
            w.ppComprovante.FindBandByName(QStringLiteral("ppSummaryBand5"))->BeforePrint = [&](TReportBand &b) {
                pedidosNaRastreabilidade = chave13();
                antes(b);
            };
            dialogo(true, true, false);
            w.btnComprovanteClick();
            QCOMPARE(pedidosNaRastreabilidade, (QList<int>{810, 811}));
            QCOMPARE(impressoras.jobs().size(), 2);
            QCOMPARE(impressoras.jobs()[0].document, QStringLiteral("ppComprovante"));
            QCOMPARE(impressoras.jobs()[1].document, QStringLiteral("ppCanhotos"));
            QCOMPARE(chave13(), (QList<int>{10, 11}));
            QVERIFY(w.findChildren<TF_eDoc_Impressao_Comprovantes *>().isEmpty());
        });
    }

    void dialogoSemOpcaoAvisaEFicaAberto()
    {
        nota(12, 1);
        executar([&](TF_eDoc &w) {
            selecionar(w, {12});
            bool abertoDepoisDoAviso = false;
            bool visualiza = false;
            QString titulo;
            bool marcadas = false;
            f->dialogs.answerModal([&](QWidget &janela) {
                auto &d = static_cast<TF_eDoc_Impressao_Comprovantes &>(janela);
                titulo = d.windowTitle();
                marcadas = d.cbxComprovanteEntrega->isChecked() && d.cbxRelacaoCanhotos->isChecked();
                d.cbxComprovanteEntrega->setChecked(false);
                d.cbxRelacaoCanhotos->setChecked(false);
                d.B_Imprime->click();
                abertoDepoisDoAviso = d.isVisible() && ModalResultOf(d) == mrCancel;
                d.cbxRelacaoCanhotos->setChecked(true);
                d.B_Visualiza->click();
                visualiza = d.vVisualiza;
                return ModalResultOf(d);
            });
            f->dialogs.answerMessage(mrOk);  // the warning of the dialog left without an option
            QStringList previews;
            f->dialogs.answerModal([&](QWidget &janela) {
                previews << QString::number(static_cast<TF_Preview &>(janela).ppViewer1->Pages().size());
                return int(mrOk);
            });
            w.btnComprovanteClick();
            QCOMPARE(titulo, QStringLiteral("Impressão Comprovantes"));
            QVERIFY(marcadas);
            QVERIFY(abertoDepoisDoAviso);
            QVERIFY(visualiza);
            QVERIFY(f->dialogs.texts().contains(QStringLiteral("Não foi selecionado uma opção para impressão!")));
            QCOMPARE(previews, QStringList{QStringLiteral("1")});
            QCOMPARE(f->dialogs.pendingPlans(), 0);
        });
    }

    void rastreabilidade_data()
    {
        QTest::addColumn<int>("chave");      // company's traceability switch
        QTest::addColumn<bool>("abate");     // slaughter rows on the batches
        QTest::addColumn<int>("recibo");     // IMPRIME_RECIBO_PGTO_ENTREGA
        QTest::addColumn<int>("paginas");
        QTest::addColumn<bool>("reciboNaUltima");
        QTest::newRow("sem chave") << 0 << true << 1 << 1 << true;
        QTest::newRow("chave sem abate") << 1 << false << 1 << 1 << true;
        QTest::newRow("chave sem abate, sem recibo") << 1 << false << 0 << 1 << false;
        QTest::newRow("chave e abate") << 1 << true << 1 << 2 << false;
    }

    void rastreabilidade()
    {
        QFETCH(int, chave);
        QFETCH(bool, abate);
        QFETCH(int, recibo);
        QFETCH(int, paginas);
        QFETCH(bool, reciboNaUltima);
        FakePrinters impressoras;
        nota(13, 1);
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set imp_rastreab_comprov_entrega = %1,"
                                   " imprime_recibo_pgto_entrega = %2 where codigo_empresa = 1;"
                                   "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao)"
                                   " values (4001, 4001, 'Traseiro Bovino');"
                                   "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
                                   " values (8131, 813, 4001);"
                                   "insert into kaldo_pec.registro_abate (id_registro_abate, especie, sequencia_abate, data_abate)"
                                   " values (1, 'BOVINO', 4321, date '2026-11-28');"
                                   "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
                                   " sequencial_produto, quantidade, peso, valor_unitario, id_registro_abate)"
                                   " values (1, 8131, 4001, 1, 120.5, 20, %3)")
                        .arg(chave)
                        .arg(recibo)
                        .arg(abate ? QStringLiteral("1") : QStringLiteral("null")));
        executar([&](TF_eDoc &w) {
            selecionar(w, {13});
            LimpaClausulaIn(13);
            w.imprimeComprovante(kItensFolhaComprovante, false);
            const QStringList texto = PdfPageTexts(impressoras.jobs()[0].file);
            QCOMPARE(texto.size(), paginas);
            QCOMPARE(texto.last().contains(QStringLiteral("RECIBO DE PAGAMENTO")), reciboNaUltima);
            if (paginas == 2) {
                QVERIFY(texto[0].contains(QStringLiteral("RECIBO DE PAGAMENTO")));
                QVERIFY(texto[1].contains(QStringLiteral("RASTREABILIDADE")) && texto[1].contains(QStringLiteral("4321")));
                QVERIFY(texto[1].contains(QStringLiteral("2.410,00")) && texto[1].contains(QStringLiteral("28/11/2026")));
            } else {
                QVERIFY(!texto.join(QString()).contains(QStringLiteral("RASTREABILIDADE")));
            }
        });
    }

    void relacaoDeCanhotos()
    {
        FakePrinters impressoras;
        nota(20, 1, QStringLiteral("A"), 1, 71, 10, 0, 901);
        nota(21, 1, QStringLiteral("A"), 1, 71, 10, 0, 900);
        nota(22, 1, QStringLiteral("A"), 1, 71, 10, 0, 900);
        nota(23, 1, QStringLiteral("A"), 1, 71, 10, 0, 900, QStringLiteral("NFSe"));
        nota(24, 1, QStringLiteral("A"), 1, 71, 10, 0, 900, QStringLiteral("NFe"), 2);
        f->db->exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf)"
                                   " values (2, 'Outra Empresa', '98.765.432/0001-98', 'SP');"
                                   "update kaldo.usuario_empresa set codigo_empresa = 1 where username = upper(session_user)"));
        executar([&](TF_eDoc &w) {
            selecionar(w, {20, 21, 22, 23, 24});
            dialogo(false, true, false);
            w.btnComprovanteClick();
            QCOMPARE(impressoras.jobs().size(), 1);
            const QString arquivo = impressoras.jobs()[0].file;
            const QString texto = PdfPageTexts(arquivo).join(QString());
            QVERIFY(texto.contains(QStringLiteral("No. 9021")) && texto.contains(QStringLiteral("SÉRIE : 1")));
            QVERIFY(!texto.contains(QStringLiteral("No. 9023")) && !texto.contains(QStringLiteral("No. 9024")));
            // Load list 900 before 901; within it the earlier day first.
            QVERIFY(texto.indexOf(QStringLiteral("No. 9021")) < texto.indexOf(QStringLiteral("No. 9022")));
            QVERIFY(texto.indexOf(QStringLiteral("No. 9022")) < texto.indexOf(QStringLiteral("No. 9020")));
            QVERIFY(texto.contains(QStringLiteral("20,00")) && texto.contains(QStringLiteral("ROM1A23")));
            QPdfDocument pdf;
            QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
            const QSizeF pontos = pdf.pagePointSize(0);
            const QImage pagina = pdf.render(0, (pontos * 300 / 72).toSize());
            if (qEnvironmentVariableIsSet("KALDO_DUMP"))
                pagina.save(QStringLiteral("/tmp/canhotos.png"));
            QCOMPARE(LerCodigos128(pagina), (QStringList{chaveNota(21), chaveNota(22), chaveNota(20)}));
        });
    }
};

QTEST_MAIN(TestComprovantes)
#include "tst_comprovantes.moc"
