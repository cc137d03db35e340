// The slip window's direct printing against the real database, slip engine
// and printer service (printers that write each job to a PDF): three titles
// of two notes printed in note order without a stored slip, their numbers
// allocated, an unapproved title printed too, the selection text by the
// console's tabs, the first-row checks whatever the supplier code, and the
// build steps where direct printing differs from the slip run.
#include "BoletoRunFixtura.h"
#include "JanelaBoletoFixtura.h"

#include "boleto/core/U_BoletoImpressaoDireta.h"
#include "cobranca/cobSaidaBoletoJanelas.h"
#include "platform/core/Exceptions.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"

#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace BoletoRunFixtura;
using namespace JanelaBoletoFixtura;

namespace {

// What a build step left in the slip, by name.
QString leitura(const TCobTitulo &c, const QString &campo)
{
    // Each branch turns one part of the slip into a single text, so that a data row of
    // testDiferencasDaMontagem can name the part as a string and compare it with QCOMPARE.
    if (campo == u"Cedente.Nome")
        return c.Cedente.Nome;
    // The parts are joined by slashes even when empty, and "/7" is added when the seven-position
    // flag is set. Code 001234567 with digit 8 and no agreement reads "001234567/8/", and
    // "001234567/8//7" with the flag.
    if (campo == u"CodigoCedente")
        return c.Cedente.CodigoCedente + u'/' + c.Cedente.DigitoCodigoCedente + u'/' + c.Cedente.CodigoConvenio
               + (c.Cedente.Cedente7posicoes ? u"/7" : u"");
    // Instruction lines are joined by bars, so blank lines still count in the comparison. The
    // invoice kind is added as a suffix: a slip with no lines and that kind reads " [fatura]".
    if (campo == u"Instrucoes")
        return c.Instrucoes.join(u'|') + (c.EspecieDocumento == edFatura ? u" [fatura]" : u"");
    if (campo == u"ImprimeComprovanteEntrega")
        return c.ImprimeComprovanteEntrega == aSim ? QStringLiteral("sim") : QStringLiteral("não");
    // An unknown field name gives a text that no data row expects, so a mistyped name fails the
    // comparison.
    return QStringLiteral("?");
}

} // namespace

// Drives the slip window's direct printing button and checks three outputs: the jobs at the fake
// printers, the boxes shown, and what is left in the database. The fixture fields are rebuilt
// around each test function and each data row, so number allocation starts over each time.
// Windows, fake printers and scripted dialogs are locals of the tests and are gone before cleanup
// drops the database.
class TestBoletoImpressaoDireta : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Records files the program opens or prints through the shell. Direct printing should leave
    // both lists empty, because its jobs go to the printer service instead.
    ShellGravador shell;

    // Counts stored slips over the whole table, so a slip stored for a title outside the selection
    // would show up as well.
    int linhasBoleto() { return db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber_boleto")).toInt(); }

    // The PDF text of each print job, in order.
    static QStringList textosDosTrabalhos(const FakePrinters &impressoras)
    {
        // The pages of one job are joined into one text, so the list size is the number of jobs
        // and not of pages.
        QStringList textos;
        for (const FakePrinters::Job &job : impressoras.jobs())
            textos << PdfPageTexts(job.file).join(u'\n');
        return textos;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a row's
    // database changes do not reach the next row.
    void init()
    {
        db = bancoDoRun(QStringLiteral("V"));
        shell.instalar();
        limpaPasta();
        InstalaSaidaBoleto();
    }
    // Qt Test also runs this after a failed check, so the shell recorder is taken out even when a
    // test returns early.
    void cleanup()
    {
        shell.desinstalar();
        limpaPasta();
        db.reset();
    }

    void testTresTitulosNaOrdemDasNotasSemArmazenar()
    {
        // Title 1 of note 3000, titles 2 and 3 of note 1000; title 3 is not approved.
        db->exec(QStringLiteral("update kaldo_fin.titulo_receber set situacao_aprovacao = 'P'"
                                " where sequencial_titulo_receber = 3;"
                                "update kaldo_fin.titulo_receber set numero_titulo = 'DOC' || sequencial_titulo_receber"));
        // Key 91 selects the single title of note 3000 and 92 the two titles of note 1000. They
        // are given with the higher note first, so the printed order has to come from the query
        // and not from the keys.
        chave(9, {91, 92});
        FakePrinters impressoras;
        ScriptedDialogs dialogos;
        Janela j;
        // The button is found hidden once the window has been shown (see
        // testFormShowZeraMarcaDeProtesto), so the test makes it visible before pressing it.
        j.form->ToolBar.SetButtonVisible(j.form->B_ImpressaoLaser, true);
        j.form->B_ImpressaoLaser->click();

        // The click runs its handler before returning, so the jobs can be read at once, one per
        // title.
        const QStringList textos = textosDosTrabalhos(impressoras);
        QCOMPARE(textos.size(), 3);
        QVERIFY(dialogos.shown().isEmpty());
        // Note 1000 (titles DOC2 and DOC3) before note 3000 (DOC1).
        QVERIFY2(textos.at(2).contains(QStringLiteral("DOC1")), qPrintable(textos.at(2).left(300)));
        // The query orders by note alone, which leaves the order of DOC2 and DOC3 within note 1000
        // open. The checks therefore accept either of the first two jobs for them and fix just the
        // place of DOC1.
        for (int i : {0, 1})
            QVERIFY(!textos.at(i).contains(QStringLiteral("DOC1")));
        QVERIFY(textos.at(0).contains(QStringLiteral("DOC2")) || textos.at(1).contains(QStringLiteral("DOC2")));
        QVERIFY(textos.at(0).contains(QStringLiteral("DOC3")) || textos.at(1).contains(QStringLiteral("DOC3")));
        for (const QString &t : textos)
            QVERIFY(t.contains(QStringLiteral("CLIENTE PAGADOR LTDA")));

        // Nothing stored, nothing merged or opened; the three numbers stay allocated.
        QCOMPARE(linhasBoleto(), 0);
        QVERIFY(slipsDaPasta().isEmpty());
        QVERIFY(shell.abertos.isEmpty() && shell.impressos.isEmpty());
        // Sorting by the number itself keeps the check independent of which title got which one.
        // string_agg skips nulls, so a title left without a number would shorten the list.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(numero_titulo_banco, ',' order by numero_titulo_banco)"
                                           " from kaldo_fin.titulo_receber")).toString(),
                 QStringLiteral("101,102,103"));
        // The typed line is not written back to the titles, although their numbers are.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber"
                                           " where linha_digitavel_boleto is not null")).toInt(), 0);
    }

    // The single-slip text is expected whenever the NF-e tab is visible, even on a console that is
    // made but not shown. The NFS-e tab alone does not select it, unlike in the slip run tested in
    // tst_boletoJanela.cpp.
    void testTextoPelaAbaDaConsole_data()
    {
        QTest::addColumn<int>("console");  // 0 none, 1 made (not shown)
        QTest::addColumn<bool>("abaNFe");
        QTest::addColumn<bool>("abaNFSe");
        QTest::addColumn<bool>("avulsa");
        QTest::newRow("sem console") << 0 << false << false << false;
        QTest::newRow("aba NF-e") << 1 << true << false << true;
        QTest::newRow("abas NF-e e NFS-e") << 1 << true << true << true;
        QTest::newRow("só a aba NFS-e") << 1 << false << true << false;
    }
    void testTextoPelaAbaDaConsole()
    {
        QFETCH(int, console);
        QFETCH(bool, abaNFe);
        QFETCH(bool, abaNFSe);
        QFETCH(bool, avulsa);
        // Declared before the window so that the console is still alive when the handler looks at
        // its tabs, and is destroyed after the window.
        std::unique_ptr<Console> c;
        if (console > 0) {
            c = std::make_unique<Console>();
            c->form->SetTabVisible(c->form->TabSheetNFe, abaNFe);
            c->form->SetTabVisible(c->form->TabSheetNFSe, abaNFSe);
        }
        chave(9, {91});
        FakePrinters impressoras;
        Janela j;
        j.form->B_ImpressaoLaserClick();
        QCOMPARE(impressoras.jobs().size(), 1);
        const TGeracaoBoleto &g = j.g();
        // Expected text is built from the window's own base queries with the same function, then
        // both sides are trimmed so that line breaks at the ends do not matter.
        QCOMPARE(j.g().Q_Impressao_Boleto_Laser.SQL.Text().trimmed(),
                 SqlImpressaoBoletoDireta(avulsa ? g.sql_boleto_avulso : g.sql_boleto_laser).trimmed());
        // This ending is what puts the jobs in note order.
        QVERIFY(j.g().Q_Impressao_Boleto_Laser.SQL.Text().trimmed().endsWith(QLatin1String("ORDER BY t.nota_saida")));
    }

    void testChecagensDaPrimeiraLinhaComCodigoDeFornecedor_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("texto");
        // The empty preparation makes the test skip both the database change and the key list, so
        // the selection has no rows.
        QTest::newRow("sem títulos") << QString() << "Não há boletos a serem impressos!";
        // The message names the note of the first row; key 91 leads to note 3000.
        QTest::newRow("sem banco") << "update kaldo_fin.titulo_receber set codigo_banco = null"
                                   << "O título referente a nota 3000 não esta relacionado a nenhum banco!";
        // Here the title still has its bank, but the bank loses its default account, so the check
        // falls through to the last of the messages.
        QTest::newRow("sem conta") << "update kaldo_fin.banco set sequencial_conta_corrente = null"
                                   << "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste "
                                      "banco!";
    }
    void testChecagensDaPrimeiraLinhaComCodigoDeFornecedor()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, texto);
        // All titles get a supplier code first, to show that having one does not bypass the
        // checks.
        db->exec(QStringLiteral("update kaldo_fin.titulo_receber set supplier_codigo_autorizacao = 'FORN-1'"));
        if (!preparo.isEmpty()) {
            db->exec(preparo);
            chave(9, {91});
        }
        FakePrinters impressoras;
        ScriptedDialogs dialogos;
        // The answer is queued before the handler runs, since the error box waits for it inside
        // the call.
        dialogos.answerMessage(mrOk);
        Janela j;
        // The handler is called directly rather than through the button, because Qt does not
        // support exceptions that leave a slot through signal delivery. EAbort ends the action
        // silently after the box has given the reason.
        QVERIFY_THROWS_EXCEPTION(EAbort, j.form->B_ImpressaoLaserClick());
        QCOMPARE(dialogos.texts(), QStringList{texto});
        QCOMPARE(dialogos.shown().first().type, TMsgDlgType::mtError);
        QVERIFY(impressoras.jobs().isEmpty());
        // The checks come before number allocation, so a refused print uses up no number.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fin.titulo_receber"
                                           " where numero_titulo_banco is not null")).toInt(), 0);
    }

    // The slip run and direct printing over the same selection: what each
    // leaves in the last title's slip.
    void testDiferencasDaMontagem_data()
    {
        // Columns are the SQL that prepares the case, the field name passed to leitura, and the
        // texts expected from the slip run and from direct printing.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("geracao");
        QTest::addColumn<QString>("direta");
        // For this bank the run replaces the company name with the account's beneficiary name,
        // while direct printing keeps the company's.
        QTest::newRow("604: beneficiário") << trocaBanco(604)
                                               + "update kaldo_fin.conta_corrente set nome_beneficiario = 'FIDC XYZ'"
                                           << "Cedente.Nome" << "FIDC XYZ" << "COBRANCA TESTE";
        // The run cuts the code 001234567 to its last seven digits, 1234567; direct printing keeps
        // all nine.
        QTest::newRow("33: sete dígitos") << trocaBanco(33) << "CodigoCedente" << "1234567/8/" << "001234567/8/";
        // Code and digit are the same on both sides. The run also sets the seven-position flag,
        // which leitura shows as the final "/7".
        QTest::newRow("104: sete posições") << trocaBanco(104) << "CodigoCedente" << "001234567/8//7"
                                            << "001234567/8/";
        // The run has eight lines and direct printing six: the protest line and one of the blank
        // lines are left out.
        QTest::newRow("METODO_B sem protesto")
            << "insert into kaldo.config_kaldo (calculo_faturamento) values ('METODO_B')" << "Instrucoes"
            << "  |PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO|  |C.N.P.J./CEDENTE - 11222333000181|  |  |  |"
               "(500/) (NF: 3000)"
            << "  |C.N.P.J./CEDENTE - 11222333000181|  |  |  |(500/) (NF: 3000)";
        // For this bank the run leaves the instructions empty, while direct printing writes its
        // three lines. Both mark the slip as an invoice.
        QTest::newRow("METODO_E banco 1")
            << trocaBanco(1) + "insert into kaldo.config_kaldo (calculo_faturamento) values ('METODO_E')"
            << "Instrucoes" << " [fatura]"
            << "Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|"
               "***Ordem de pagamento nao quita o boleto*** [fatura]";
        // Both write the same three lines, but the run puts the payment order notice before the
        // protest line. Direct printing uses the same order as for bank 1.
        QTest::newRow("METODO_E banco 237")
            << "insert into kaldo.config_kaldo (calculo_faturamento) values ('METODO_E')" << "Instrucoes"
            << "Apos o vencimento cobrar 2%|***Ordem de pagamento nao quita o boleto***|"
               "Sujeito a protesto apos 03 dias do vencimento [fatura]"
            << "Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|"
               "***Ordem de pagamento nao quita o boleto*** [fatura]";
        // Title 1 (the last, of note 3000) belongs to company 2, which prints the delivery receipt.
        QTest::newRow("parâmetros financeiros por título")
            << "insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (2, 'FILIAL');"
               "insert into kaldo_fin.parametros (codigo_empresa, imprime_comprovante_entrega) values (1, 0), (2, 1);"
               "update kaldo_fin.titulo_receber set codigo_empresa = 2 where sequencial_titulo_receber = 1"
            << "ImprimeComprovanteEntrega" << "não" << "sim";
    }
    // In the row on financial parameters the last title belongs to company 2, which prints the
    // receipt. Direct printing follows that title's company and gives "sim", while the run still
    // gives "não", the setting of company 1.
    void testDiferencasDaMontagem()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, campo);
        QFETCH(QString, geracao);
        QFETCH(QString, direta);
        db->exec(preparo);
        // That row needs titles of two companies, so it selects both notes, which makes three
        // jobs. The other rows print the single title of note 3000.
        const bool doisTitulos = campo == u"ImprimeComprovanteEntrega";
        chave(9, doisTitulos ? QList<double>{91, 92} : QList<double>{91});
        FakePrinters impressoras;

        // The run and the print use separate windows, so the second slip is not filled in over the
        // first one's fields.
        Janela run;
        QVERIFY(run.form->GerarBoleto(QStringLiteral("A"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(),
                                      false, false, false));
        // cobBoleto still holds the last title built, which is the one the expected texts
        // describe.
        QCOMPARE(leitura(run.g().cobBoleto(), campo), geracao);

        Janela impressao;
        impressao.form->B_ImpressaoLaserClick();
        // The run sends nothing to these printers, so the count comes from direct printing alone:
        // 3 jobs for both notes, 1 otherwise.
        QCOMPARE(impressoras.jobs().size(), doisTitulos ? 3 : 1);
        QCOMPARE(leitura(impressao.g().cobBoleto(), campo), direta);
    }

    void testFormShowZeraMarcaDeProtesto()
    {
        Janela j;
        // A value other than zero is set first, so the zero read after show proves a reset.
        j.g().ObservacaoDiasProtesto = 1;
        ScriptedDialogs dialogos;
        j.form->show();
        QCOMPARE(j.g().ObservacaoDiasProtesto, 0);
        QVERIFY(!j.form->ToolBar.ButtonVisible(j.form->B_ImpressaoLaser));
        QCOMPARE(j.form->B_ImpressaoLaser->text(), QStringLiteral("&Impressão"));
        j.form->B_Sair->click();
        QVERIFY(!j.form->isVisible());
    }
};

// The tests create real windows, so the main function has to make a full QApplication.
QTEST_MAIN(TestBoletoImpressaoDireta)
#include "tst_boletoImpressaoDireta.moc"
