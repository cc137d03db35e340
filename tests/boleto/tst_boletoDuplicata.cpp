// The trade bills of the notes under key 8, rendered to PDF and read back:
// a page per title with both copies, the note's titles with their own value
// and the order's titles with the note's total (in figures and in words),
// no page for a company the user may not work in, pages by payer, invoice
// and due date; the amount in words and the printed CNPJ over tables of
// cases. The PDF stays in the build tree for review by eye.
#include "BoletoRunFixtura.h"
#include "JanelaBoletoFixtura.h"

#include "boleto/core/U_BoletoDuplicata.h"
#include "platform/core/ReportRender.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using namespace BoletoRunFixtura;
using namespace JanelaBoletoFixtura;

namespace {

// A logo with a frame and the company's name, to see on the pages.
QByteArray logotipoComNome()
{
    // The blank logo is decoded from PNG bytes so that it can be painted on. On its 240 by 100
    // area the frame starts at 6,6 and measures 228 by 88, which leaves 6 pixels free on each side
    // (6 + 228 + 6 = 240).
    QImage imagem = QImage::fromData(logotipoPng(240, 100, Qt::white));
    QPainter p(&imagem);
    p.setPen(QPen(Qt::darkBlue, 6));
    p.drawRect(6, 6, 228, 88);
    p.drawText(imagem.rect(), Qt::AlignCenter, QStringLiteral("EMPRESA TESTE"));
    // Painting has to be finished before the image is encoded. The buffer writes straight into
    // png, so the bytes are complete once save returns and nothing has to be copied out of it.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return png;
}

} // namespace

// Each test gets its own database fixture, built in init and released in cleanup, so the rows one
// test changes never reach the next. The tests look at the bills from three sides: the text of the
// rendered pages, the layout object without any data, and the SQL functions that put amounts into
// words and format the CNPJ.
class TestBoletoDuplicata : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // The value is pasted into the statement as a bare SQL literal and not converted to a double
    // first, so 0.01 or 3.999 reaches the database with exactly the digits written in the table.
    // For the same reason it takes plain number text and nothing else.
    QString palavras(const QString &valor)
    {
        return db->scalar(QStringLiteral("select kaldo.extenso(%1)").arg(valor)).toString();
    }

private Q_SLOTS:
    // QtTest calls this before each test function and again before each row of a data-driven one,
    // so the amount-in-words rows also start from a new fixture.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        carregaCadastros(*db);
        QSqlQuery q(db->host());
        // The logo is binary, so it goes in as a bound parameter. It has a statement of its own
        // because PostgreSQL prepares one command at a time, while the script below holds many.
        QVERIFY(q.prepare(QStringLiteral("update kaldo_fis.empresa set logotipo = ? where codigo_empresa = 1")));
        q.addBindValue(logotipoComNome());
        QVERIFY(q.exec());
        // The order of these statements matters. The updates of cliente and nota_saida have no
        // where clause, so they must run before ALFA and note 4000 are inserted; run later, they
        // would move ALFA to JOINVILLE and replace 1234.50 with 500.25. ALFA's two titles are
        // worth 617.25 each, together the note's 1234.50, so a page showing the title's value can
        // be told from one showing the note's. The last two statements leave the session user with
        // company 1 alone, which is what shuts out title 000106 of company 2.
        db->exec(QStringLiteral(
            "update kaldo_fis.empresa set uf = 'SC', fone = '(47) 3433-0000', inscricao_estadual = '251.443.890'"
            " where codigo_empresa = 1;"
            "update kaldo_fin.cliente set cidade = 'JOINVILLE', uf = 'SC', inscricao_estadual = 'ISENTO';"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values (701, 701, 'ALFA');"
            "insert into kaldo_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc, tipo_pessoa, endereco,"
            " numero, cidade, uf, cep) values (701, 501, 'ALFA COMERCIO LTDA', '11444777000161', 'J', 'RUA C', '5',"
            " 'BLUMENAU', 'SC', '89010000');"
            "update kaldo_mat.nota_saida set codigo_cliente = 500, valor_total = 500.25;"
            // Note 4000 of ALFA, whose two titles hang on its order 77.
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, nota_saida,"
            " situacao, codigo_cliente, sequencial_pedido, valor_total) values (0, 0, 93, 4000, 'I', 501, 77, 1234.50);"
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local,"
            " codigo_cliente, numero_titulo, data_emissao, data_vencimento, valor, desconto, data_desconto,"
            " codigo_banco, id_especie_cobranca) values"
            " (4, 1, 1, 501, '000104', date '2026-12-02', date '2027-02-10', 617.25, 2, date '2027-02-01', 237, 1),"
            " (5, 1, 1, 501, '000105', date '2026-12-02', date '2027-01-10', 617.25, 0, null, 237, 1);"
            "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)"
            " values (4, 77), (5, 77);"
            // A title of another company on note 3000.
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (2, 'FILIAL SEM PERMISSAO');"
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local,"
            " codigo_cliente, numero_titulo, data_emissao, data_vencimento, valor, codigo_banco, id_especie_cobranca)"
            " values (6, 2, 2, 500, '000106', date '2026-12-01', date '2027-01-20', 80, 237, 1);"
            "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
            " values (6, 91);"
            "delete from kaldo.usuario_empresa;"
            "insert into kaldo.usuario_empresa (username, codigo_empresa) values (upper(session_user), 1);"));
    }
    void cleanup() { db.reset(); }

    void testUmaPaginaPorTituloNaOrdem()
    {
        // The keys are the notes' sequential numbers, not the printed ones: 91 is note 3000 and 93
        // is note 4000. They must be in place before the query is opened.
        chave(8, {91, 93});
        Janela j;
        QVERIFY(j.form->Q_Duplicata.SQL.Text().contains(QLatin1String("/*PRG# 9070*/")));
        QCOMPARE(j.form->ppRpDuplicata.DeviceType, QStringLiteral("Screen"));
        j.form->Q_Duplicata.Open();
        // The build directory macro expands to a string literal and joins the file name at compile
        // time. The file is not removed afterwards.
        const QString arquivo = QStringLiteral(QT_TESTCASE_BUILDDIR "/boleto_duplicatas.pdf");
        RenderReportToPdf(j.form->ppRpDuplicata, arquivo);

        const QStringList paginas = PdfPageTexts(arquivo);
        // Note 93 yields two titles through order 77 and note 91 yields title 000101, which makes
        // three pages. Title 000106 also hangs on note 91, but belongs to company 2 and must not
        // add a fourth.
        QCOMPARE(paginas.size(), 3);
        // ALFA before CLIENTE PAGADOR; ALFA's titles by due date (000105 due first).
        const QStringList ordem{QStringLiteral("000105"), QStringLiteral("000104"), QStringLiteral("000101")};
        for (int i = 0; i < 3; ++i) {
            const QString &p = paginas.at(i);
            QVERIFY2(p.contains(ordem.at(i)), qPrintable(p.left(600)));
            QCOMPARE(p.count(QStringLiteral("1ª Via")), 1);
            QCOMPARE(p.count(QStringLiteral("2ª Via")), 1);
            QCOMPARE(p.count(QStringLiteral("D U P L I C A T A")), 2);
            QVERIFY(p.contains(QStringLiteral("EMPRESA TESTE")));
            // The company's CNPJ is expected as bare digits here, while the payer's further down
            // is expected with its punctuation.
            QVERIFY(p.contains(QStringLiteral("Insc. CNPJ: 11222333000181")));
            QVERIFY(p.contains(QStringLiteral("Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL")));
            QVERIFY(!p.contains(QStringLiteral("FILIAL SEM PERMISSAO")));
            QVERIFY(!p.contains(QStringLiteral("000106")));
        }
        // The order's titles carry the note's total, in figures and in words.
        for (int i : {0, 1}) {
            QVERIFY(paginas.at(i).contains(QStringLiteral("ALFA COMERCIO LTDA")));
            QVERIFY(paginas.at(i).contains(QStringLiteral("11.444.777/0001-61")));
            QCOMPARE(paginas.at(i).count(QStringLiteral("1.234,50")), 4);  // invoice and bill, twice
            // The title's own 617.25 must not show anywhere on the page, which proves that the
            // note's total replaced it and was not just added beside it.
            QVERIFY(!paginas.at(i).contains(QStringLiteral("617,25")));
            QCOMPARE(paginas.at(i).count(QStringLiteral(
                         "**mil duzentos e trinta e quatro reais e cinquenta centavos**")), 2);
        }
        // The note's own title carries its own value; the invoice its total.
        const QString &terceira = paginas.at(2);
        QVERIFY(terceira.contains(QStringLiteral("CLIENTE PAGADOR LTDA")));
        // Two of each amount means one per copy: 150.25 is the title's value and 500.25 the note's
        // total. On ALFA's pages both places show the same figure, hence the four there.
        QCOMPARE(terceira.count(QStringLiteral("150,25")), 2);
        QCOMPARE(terceira.count(QStringLiteral("500,25")), 2);
        QCOMPARE(terceira.count(QStringLiteral("**cento e cinquenta reais e vinte e cinco centavos**")), 2);
        QVERIFY(terceira.contains(QStringLiteral("05/01/2027")));
        // The discount line of title 000104.
        QVERIFY2(paginas.at(1).contains(QStringLiteral("01/02/2027")), qPrintable(paginas.at(1)));
    }

    void testGeometriaDaFolha()
    {
        // The data module is built directly and its query stays closed, because the layout can be
        // checked without any rows.
        TDuplicata d;
        const TReport &r = d.ppRpDuplicata;
        QCOMPARE(r.Page.PaperName, QStringLiteral("A4"));
        for (double margem : {r.Page.MarginLeft, r.Page.MarginTop, r.Page.MarginRight, r.Page.MarginBottom})
            QCOMPARE(margem, 6.35);
        QCOMPARE(r.BandCount(), 1);
        QCOMPARE(r.Band(0).Kind, TBandKind::Detail);
        // One detail band holds both copies. The lowest element in the table below sits at 130.4,
        // so its twin in the second copy is at 130.4 + 140.2 = 270.6, still inside the band's
        // 278.871.
        QCOMPARE(r.Band(0).Height, 278.871);
        QVERIFY(r.MainPipeline() == &d.Q_Duplicata);
        const QList<std::tuple<QString, double, double>> posicoes{
            {QStringLiteral("imgLogotipo"), 2.1, 3.2},     {QStringLiteral("txtEmpresa"), 61.4, 3.4},
            {QStringLiteral("txtCnpjInscEmpresa"), 61.4, 19.6}, {QStringLiteral("txtDataEmissao"), 96.3, 27.0},
            {QStringLiteral("lblInstituicao"), 136.3, 34.1}, {QStringLiteral("txtDataVencimento"), 92.1, 45.8},
            {QStringLiteral("txtDataDesconto"), 83.6, 53.7}, {QStringLiteral("txtInscricao"), 135.0, 78.8},
            {QStringLiteral("txtValorExtenso"), 36.5, 85.2}, {QStringLiteral("txtMensagem"), 1.6, 97.1},
            {QStringLiteral("txtEmitente"), 2.1, 118.8},    {QStringLiteral("lblVia"), 190.2, 130.4},
        };
        // Elements come in pairs whose names differ by the final 1 or 2. The second copy must keep
        // the same left position and lie exactly 140.2 lower, so moving one element of a pair
        // without the other fails here.
        for (const auto &[nome, left, top] : posicoes) {
            const TReportElement *primeira = r.FindElement(nome + u'1');
            const TReportElement *segunda = r.FindElement(nome + u'2');
            QVERIFY2(primeira && segunda, qPrintable(nome));
            QCOMPARE(primeira->Left, left);
            QCOMPARE(primeira->Top, top);
            QCOMPARE(segunda->Left, left);
            // Subtracting decimal positions held as doubles need not give 140.2 to the last bit,
            // so the distance is compared with a small tolerance.
            QVERIFY(qAbs(segunda->Top - top - 140.2) < 1e-9);
        }
        QCOMPARE(r.FindElement(QStringLiteral("txtValorDuplicata1"))->DisplayFormat, QStringLiteral("#,0.00;-#,0.00"));
    }

    void testExtenso_data()
    {
        // The amount is kept as text because it is spliced into the SQL as written; a double
        // column would lose control over digits such as those of 3.999.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("um centavo") << "0.01" << "um centavo";
        QTest::newRow("só centavos") << "0.50" << "cinquenta centavos";
        QTest::newRow("um real") << "1" << "um real";
        QTest::newRow("um real e um centavo") << "1.01" << "um real e um centavo";
        QTest::newRow("dois") << "2" << "dois reais";
        QTest::newRow("dez") << "10" << "dez reais";
        QTest::newRow("onze") << "11" << "onze reais";
        QTest::newRow("quatorze") << "14" << "quatorze reais";
        QTest::newRow("dezenove") << "19" << "dezenove reais";
        QTest::newRow("vinte e um") << "21" << "vinte e um reais";
        // Exactly 100 is "cem", but 101 to 199 start with "cento".
        QTest::newRow("cem") << "100" << "cem reais";
        QTest::newRow("cento e um") << "101" << "cento e um reais";
        QTest::newRow("cento e dezessete") << "117" << "cento e dezessete reais";
        QTest::newRow("novecentos e noventa e nove") << "999.99"
                                                     << "novecentos e noventa e nove reais e noventa e nove centavos";
        QTest::newRow("mil") << "1000" << "mil reais";
        // The rows from here show when "e" follows the thousands: 1001 and 1100 take it because
        // the last group is below 100 or a round hundred, while 1234 does not, since its 234
        // already has an "e" of its own.
        QTest::newRow("mil e um") << "1001" << "mil e um reais";
        QTest::newRow("mil e cem") << "1100" << "mil e cem reais";
        QTest::newRow("milhar composto") << "1234.56"
                                         << "mil duzentos e trinta e quatro reais e cinquenta e seis centavos";
        QTest::newRow("dois mil") << "2000" << "dois mil reais";
        QTest::newRow("quinze mil e trezentos") << "15300" << "quinze mil e trezentos reais";
        // "de" comes before "reais" when nothing but zeros follows the millions or billions. Cents
        // do not change that, as the next row shows, but 2500000 ends in "mil" and so drops it.
        QTest::newRow("um milhão") << "1000000" << "um milhão de reais";
        QTest::newRow("um milhão e um centavo") << "1000000.01" << "um milhão de reais e um centavo";
        QTest::newRow("milhões e milhares") << "2500000" << "dois milhões e quinhentos mil reais";
        QTest::newRow("milhão completo") << "1234567.89"
                                         << "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete "
                                            "reais e oitenta e nove centavos";
        QTest::newRow("bilhão") << "3000000000" << "três bilhões de reais";
        // The amount is rounded to cents before it is put into words: 3.999 becomes 4.00, so no
        // cents are named.
        QTest::newRow("arredonda") << "3.999" << "quatro reais";
        QTest::newRow("zero") << "0" << "zero reais";
        QTest::newRow("negativo") << "-5" << "menos cinco reais";
    }
    void testExtenso()
    {
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        QCOMPARE(palavras(valor), texto);
    }

    void testExtensoNuloEFormataCnpj()
    {
        // A null amount stays null, unlike zero, which has words of its own.
        QVERIFY(db->scalar(QStringLiteral("select kaldo.extenso(null)")).isNull());
        // The four inputs cover 14 digits, which get the CNPJ mask, text that already carries it
        // and must come back unchanged, 11 digits, which get the CPF mask, and text that is no
        // number at all, such as ISENTO, which passes through.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo.formata_cnpj('99888777000166')")).toString(),
                 QStringLiteral("99.888.777/0001-66"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo.formata_cnpj('99.888.777/0001-66')")).toString(),
                 QStringLiteral("99.888.777/0001-66"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo.formata_cnpj('12345678909')")).toString(),
                 QStringLiteral("123.456.789-09"));
        QCOMPARE(db->scalar(QStringLiteral("select kaldo.formata_cnpj('ISENTO')")).toString(), QStringLiteral("ISENTO"));
        QVERIFY(db->scalar(QStringLiteral("select kaldo.formata_cnpj(null)")).isNull());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the test to link.
QTEST_MAIN(TestBoletoDuplicata)
#include "tst_boletoDuplicata.moc"
