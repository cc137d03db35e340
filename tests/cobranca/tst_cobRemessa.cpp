// Remittance files: the batch, the banks' refusals and the layouts against
// their golden files.
#include "cobFixturas.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobBancos.h"
#include "cobranca/core/cobCobranca.h"

#include <QtTest>

using namespace fixturas;

namespace {

// Latin-1 maps one byte to one character, so an index into a line is a column of the file: mid(n -
// 1, len) reads position n. Splitting on CRLF leaves an empty piece after the last record, which
// SkipEmptyParts drops; it would also hide a blank record in the middle. Records ended by a lone
// LF would stay glued together and fail the counts.
QStringList linhas(const QString &caminho)
{
    return QString::fromLatin1(conteudo(caminho)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A bank that exists but cannot generate: it tells apart the refusal for a missing class from the
// one for a missing operation.
class TCobBancoSemArquivos : public TCobBancoClasse
{
protected:
    // Answering for GetNomeBanco alone makes GerarRemessa count as not published, which is what
    // the batch must notice before any file is written.
    bool PublicaOperacao(TCobOperacao operacao) const override { return operacao == TCobOperacao::GetNomeBanco; }
};

} // namespace

// Most tests follow one path: a fixture fills the batch, lote or NomeArquivo points it at a
// temporary folder, one detail is changed, then GerarRemessa runs and the file or the refusal is
// compared. Changes come after the fixture so that it cannot overwrite them. Failures are also
// checked for leaving no file behind.
class TestCobRemessa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void initTestCase();
    void cleanupTestCase();

    void testEmptyBatch();
    void testMovementKind_data();
    void testMovementKind();
    void testBankWithoutClassOrOperation();
    void testBanksWithoutLayout_data();
    void testBanksWithoutLayout();

    void testGolden_data();
    void testGolden();
    void testFailedBatchKeepsOldFile();

    void testCnab400SequenceAndHeader();
    void testCnab400RefusesCommand_data();
    void testCnab400RefusesCommand();
    void testCnab400RefusesOtherBank();

    void testCaixa240TwoTitles();
    void testCaixa240TestMode();
    void testCaixa240InterestAndProtest();
    void testCaixa240RefusesCommands_data();
    void testCaixa240RefusesCommands();
    void testCaixa240RefusesTermsThatDoNotFit_data();
    void testCaixa240RefusesTermsThatDoNotFit();
    void testCaixa240OtherLayout();
    void testRefusesValuesThatDoNotFit_data();
    void testRefusesValuesThatDoNotFit();
    void testWidestValuesAreWrittenWhole_data();
    void testWidestValuesAreWrittenWhole();

    void testCaixa400FixedFields();

private:
    // Builds a path in the current folder without creating anything. It needs init to have run,
    // since m_pasta is null until then.
    QString arquivo(const QString &nome) const { return m_pasta->filePath(nome); }
    // Replaced by init before each test; destroying the previous QTemporaryDir deletes its folder
    // with the files in it.
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void TestCobRemessa::initTestCase()
{
    // Classes are found by name, "TCobBanco" followed by the three-digit code, so this one serves
    // bank 996. What is registered is a factory, and each call gives a new object owned by the
    // caller.
    CobRegistrarClasse("TCobBanco996", [] { return std::unique_ptr<TCobBancoClasse>(new TCobBancoSemArquivos); });
}

void TestCobRemessa::cleanupTestCase()
{
    // The registry lives outside this object, so the entry made in initTestCase is taken out by
    // hand.
    CobRemoverClasse("TCobBanco996");
}

// Qt Test calls this before each test function and again for each data row, so a file written by
// one row cannot satisfy or spoil the check of the next. If the folder cannot be created, the
// QVERIFY fails and the test itself is not run.
void TestCobRemessa::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
}

void TestCobRemessa::testEmptyBatch()
{
    TCobranca c;
    c.NomeArquivo = arquivo("vazio.rem");
    // falha runs the call and hands back the text of its refusal, or an empty string when there is
    // none; the tests compare that text whole.
    QCOMPARE(falha([&] { c.GerarRemessa(); }),
             QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

// Generating turns any other kind into a plain remittance and keeps a remittance test as it is. A
// return test does not become a remittance test: its test mark is lost.
void TestCobRemessa::testMovementKind_data()
{
    QTest::addColumn<int>("antes");
    QTest::addColumn<int>("depois");
    QTest::newRow("return test becomes remittance") << int(tmRetornoTeste) << int(tmRemessa);
    QTest::newRow("return becomes remittance") << int(tmRetorno) << int(tmRemessa);
    QTest::newRow("other becomes remittance") << int(tmOutro) << int(tmRemessa);
    QTest::newRow("remittance test stays") << int(tmRemessaTeste) << int(tmRemessaTeste);
}

void TestCobRemessa::testMovementKind()
{
    QFETCH(int, antes);
    QFETCH(int, depois);
    TCobranca c;
    remessaCnab400(c, "341");
    c.NomeArquivo = arquivo("mov.rem");
    // Set after the fixture, so the kind of the row is the one GerarRemessa finds. The change is
    // visible in the batch itself afterwards, not just in the file.
    c.TipoMovimento = TTipoMovimento(antes);
    QVERIFY(c.GerarRemessa());
    QCOMPARE(int(c.TipoMovimento), depois);
}

void TestCobRemessa::testBankWithoutClassOrOperation()
{
    TCobranca c;
    remessaCnab400(c, "341");
    c.NomeArquivo = arquivo("x.rem");
    // Changing the first title is enough, because the batch takes its bank from it. No class is
    // registered for 995, so the lookup itself fails.
    c.Titulos[0].Cedente.ContaBancaria.Banco.SetCodigo("995");
    QCOMPARE(falha([&] { c.GerarRemessa(); }),
             QStringLiteral("Processamento de arquivos remessa / retorno para o banco 995 não está disponível"));
    // Bank 996 does have a class, from initTestCase, but it does not publish the operation:
    // another refusal with another text.
    c.Titulos[0].Cedente.ContaBancaria.Banco.SetCodigo("996");
    QCOMPARE(falha([&] { c.GerarRemessa(); }), QStringLiteral("A geração de arquivo remessa para o banco 996 não está disponível"));
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

// The "remessa" column carries three cases: a refusal text, an empty string for banks that answer
// False, and the word "layout" for those that do write a file.
void TestCobRemessa::testBanksWithoutLayout_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("remessa");
    QTest::addColumn<QString>("retorno");
    const QString semRemessa = "Geração de arquivo remessa não está disponível para o banco %1 - %2";
    const QString semRetorno = "Processamento de arquivo retorno não está disponível para o banco %1 - %2";
    // Two banks, 347 and 604, refuse a return file with a text that speaks of a remittance. The
    // expected text follows what they answer, so the three templates are kept apart.
    const QString retornoComoRemessa = "Processamento de arquivo remessa não está disponível para o banco %1 - %2";
    // "codigo" selects the bank and "nomeado" is the code its message shows. They differ in one
    // row: bank 275 answers with 356.
    const auto recusa = [&](const char *codigo, const char *nomeado, const QString &nome, const QString &retorno) {
        QTest::newRow(codigo) << codigo << semRemessa.arg(nomeado, nome) << retorno.arg(nomeado, nome);
    };
    recusa("001", "001", "Banco do Brasil SA", semRetorno);
    recusa("004", "004", "BANCO DO NORDESTE", semRetorno);
    recusa("021", "021", "BANESTES", semRetorno);
    recusa("033", "033", "Santander", semRetorno);
    // The leading space belongs to the name this bank reports, so the message has two spaces after
    // the hyphen.
    recusa("212", "212", " Banco Original S/A", semRetorno);
    recusa("246", "246", "ABC do Brasil", semRetorno);
    recusa("275", "356", "Banco Real S.A.", semRetorno);
    recusa("347", "347", "SUDAMERIS", retornoComoRemessa);
    recusa("356", "356", "Banco Real ABN AMRO", semRetorno);
    recusa("399", "399", "HSBC", semRetorno);
    recusa("409", "409", "UNIBANCO", semRetorno);
    recusa("422", "422", "Banco Safra", semRetorno);
    recusa("453", "453", "BANCO RURAL", semRetorno);
    recusa("479", "479", "Bank Boston", semRetorno);
    recusa("604", "604", "BANCO INDUSTRIAL DO BRASIL", retornoComoRemessa);
    recusa("643", "643", "Banco Pine S/A", semRetorno);
    recusa("745", "745", "CITIBANK", semRetorno);
    // No texts here: empty columns send these banks to the branch that expects False.
    for (const char *codigo : {"094", "224", "237", "329", "457", "707", "748", "756"})
        QTest::newRow(codigo) << codigo << QString() << QString();
    // These banks have a layout. Their files are compared in testGolden; here it is enough that
    // one is written.
    for (const char *codigo : {"104", "341", "653"})
        QTest::newRow(codigo) << codigo << QStringLiteral("layout") << QString();
}

// Every bank without a layout of its own: the refusals name their code and
// name; the others answer False and write nothing, nor read anything.
void TestCobRemessa::testBanksWithoutLayout()
{
    QFETCH(QString, codigo);
    QFETCH(QString, remessa);
    QFETCH(QString, retorno);
    TCobranca c;
    // Bank 104's CNAB 400 holds two-digit portfolios: its own batch.
    if (codigo == "104")
        remessaCaixa400(c);
    else
        remessaCnab400(c, codigo);
    c.NomeArquivo = arquivo("banco.rem");
    // The bank is created straight from its factory so that LerRetorno can be called on it
    // directly, without a return file on disk.
    const auto banco = CobLocalizarClasse(QString("TCobBanco" + codigo))();
    // Three lines that belong to no layout. The banks tested with them must give up before trying
    // to parse anything.
    QStringList linhasRetorno{"a", "b", "c"};
    if (remessa == "layout") {
        QVERIFY(c.GerarRemessa());
        QVERIFY(QFile::exists(c.NomeArquivo));
    } else if (remessa.isEmpty()) {
        QVERIFY(!c.GerarRemessa());
        QVERIFY(!QFile::exists(c.NomeArquivo));
        QVERIFY(!banco->LerRetorno(c, linhasRetorno));
        // The three titles of the fixture are still there: a reading that was declined neither
        // adds nor clears titles.
        QCOMPARE(c.Titulos.Count(), 3);
    } else {
        QCOMPARE(falha([&] { c.GerarRemessa(); }), remessa);
        QVERIFY(!QFile::exists(c.NomeArquivo));
        QCOMPARE(falha([&] { banco->LerRetorno(c, linhasRetorno); }), retorno);
    }
}

void TestCobRemessa::testGolden_data()
{
    // The file name does double duty: it finds the reference file and tells testGolden which
    // fixture to build, so a new file must keep one of these prefixes or extend the choice there.
    QTest::addColumn<QString>("golden");
    QTest::newRow("341 CNAB 400") << "cnab400_341_remessa.rem";
    QTest::newRow("653 CNAB 400") << "cnab400_653_remessa.rem";
    QTest::newRow("104 CNAB 240") << "caixa240_remessa.rem";
    QTest::newRow("104 CNAB 400") << "caixa400_remessa.rem";
}

void TestCobRemessa::testGolden()
{
    QFETCH(QString, golden);
    TCobranca c;
    // The prefix "cnab400_" has 8 characters, so mid(8, 3) of "cnab400_341_remessa.rem" is "341",
    // the bank code the fixture wants.
    if (golden.startsWith("cnab400_"))
        remessaCnab400(c, golden.mid(8, 3));
    else if (golden.startsWith("caixa240"))
        remessaCaixa240(c);
    else
        remessaCaixa400(c);
    // The output goes to the temporary folder under the same name, while dados gives the path of
    // the reference, so a run does not overwrite its own reference.
    lote(c, arquivo(golden));
    QVERIFY(c.GerarRemessa());
    const QByteArray escrito = conteudo(c.NomeArquivo);
    const QByteArray esperado = conteudo(dados(golden));
    // Without this, an empty reference and an empty output would compare equal and the test would
    // pass having checked nothing.
    QVERIFY(!esperado.isEmpty());
    // Prints the differing lines before the QCOMPARE below ends the test. Lines beyond the shorter
    // file are not listed, so a difference in length alone shows up in the QCOMPARE and not here.
    if (escrito != esperado) {
        const QList<QByteArray> a = escrito.split('\n'), b = esperado.split('\n');
        for (int i = 0; i < qMin(a.size(), b.size()); ++i)
            if (a[i] != b[i])
                qWarning("line %d\n got %s\nwant %s", i + 1, a[i].constData(), b[i].constData());
    }
    QCOMPARE(escrito, esperado);
}

void TestCobRemessa::testFailedBatchKeepsOldFile()
{
    TCobranca c;
    remessaCnab400(c, "341");
    lote(c, arquivo("antigo.rem"));
    QFile antigo(c.NomeArquivo);
    QVERIFY(antigo.open(QIODevice::WriteOnly));
    antigo.write("conteudo anterior\r\n");
    // Closed before generating, so that the old content is on disk and no handle is held on the
    // file the batch may replace.
    antigo.close();
    // The bad command is in the last title, so the failure comes after two good ones. A writer
    // that opened the file first and wrote title by title would already have destroyed the old
    // content.
    c.Titulos[2].TipoOcorrencia = toRemessaConcederDesconto;
    QVERIFY(!falha([&] { c.GerarRemessa(); }).isEmpty());
    QCOMPARE(conteudo(c.NomeArquivo), QByteArray("conteudo anterior\r\n"));
    // The listing also catches leftovers: a temporary or partial file under another name would
    // appear here.
    QCOMPARE(QDir(m_pasta->path()).entryList(QDir::Files), QStringList{"antigo.rem"});
}

void TestCobRemessa::testCnab400SequenceAndHeader()
{
    TCobranca c;
    remessaCnab400(c, "653");
    lote(c, arquivo("653.rem"));
    // A title without a discount date must still fill the field: the last check of this test
    // expects six zeros at positions 174 to 179.
    c.Titulos[0].DataDesconto = QDateTime();
    QVERIFY(c.GerarRemessa());
    const QStringList l = linhas(c.NomeArquivo);
    // Header, three titles and trailer.
    QCOMPARE(l.size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(l[i].size(), 400);
        // The last six columns number the records from 1, header and trailer included: index 0
        // ends in 000001 and the trailer in 000005.
        QCOMPARE(l[i].right(6), QString("%1").arg(i + 1, 6, 10, QChar('0')));
    }
    // The bank's name fills 15 columns, positions 80 to 94, padded on the right with a blank.
    QCOMPARE(l[0].mid(79, 15), QStringLiteral("BANCO INDUSVAL "));
    QCOMPARE(l[1].mid(173, 6), QStringLiteral("000000"));
}

void TestCobRemessa::testCnab400RefusesCommand_data()
{
    QTest::addColumn<int>("ocorrencia");
    // Remittance commands this layout refuses, plus one occurrence that belongs to return files
    // and so is no command at all. Rows are named after the numeric value of the enum.
    for (TTipoOcorrencia o : {toRemessaDebitarEmConta, toRemessaConcederDesconto, toRemessaCancelarDesconto,
                              toRemessaAlterarNomeEnderecoSacado, toRemessaOutrasOcorrencias, toRetornoLiquidado})
        QTest::newRow(qPrintable(QString::number(o))) << int(o);
}

void TestCobRemessa::testCnab400RefusesCommand()
{
    QFETCH(int, ocorrencia);
    TCobranca c;
    remessaCnab400(c, "341");
    lote(c, arquivo("r1.rem"));
    // The second title is the bad one, so the message must identify it by its own numbers, 22 and
    // SN-0002, and not by those of the first title.
    c.Titulos[1].TipoOcorrencia = TTipoOcorrencia(ocorrencia);
    QCOMPARE(falha([&] { c.GerarRemessa(); }),
             QStringLiteral("Ocorrência inválida em remessa - Nosso número: 22 / Seu número: SN-0002"));
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

void TestCobRemessa::testCnab400RefusesOtherBank()
{
    TCobranca c;
    remessaCnab400(c, "341");
    lote(c, arquivo("outro.rem"));
    // The batch belongs to the bank of its first title. A later title of another bank is refused,
    // even though 653 has a CNAB 400 layout too.
    c.Titulos[2].Cedente.ContaBancaria.Banco.SetCodigo("653");
    QCOMPARE(falha([&] { c.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A."));
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

void TestCobRemessa::testCaixa240TwoTitles()
{
    TCobranca c;
    remessaCaixa240(c);
    lote(c, arquivo("dois.rem"));
    // Removed from the end backwards: taking out index 2 first would shift the last title down and
    // leave index 3 out of range.
    c.Titulos.Remove(&c.Titulos[3]);
    c.Titulos.Remove(&c.Titulos[2]);
    QVERIFY(c.GerarRemessa());
    const QStringList l = linhas(c.NomeArquivo);
    // Each title takes two records, segments P and Q. Two titles give 4, plus header and trailer
    // of the file and of the lot inside it: 8.
    QCOMPARE(l.size(), 8);
    // Positions 9 to 13 number the segments and position 14 holds the letter. The count runs on
    // through the titles instead of restarting at each one.
    QCOMPARE(l[2].mid(8, 6), QStringLiteral("00001P"));
    QCOMPARE(l[3].mid(8, 6), QStringLiteral("00002Q"));
    QCOMPARE(l[4].mid(8, 6), QStringLiteral("00003P"));
    QCOMPARE(l[5].mid(8, 6), QStringLiteral("00004Q"));
    // The lot's trailer counts its own records: 4 segments plus the lot's header and trailer, 6.
    QCOMPARE(l[6].mid(17, 6), QStringLiteral("000006"));
    // The file's trailer counts all the records, itself included: 8.
    QCOMPARE(l[7].mid(23, 6), QStringLiteral("000008"));
    for (const QString &linha : l)
        QCOMPARE(linha.size(), 240);
    // Blank in a real remittance; testCaixa240TestMode checks the same 20 columns when the batch
    // is a test.
    QCOMPARE(l[0].mid(191, 20), QString(20, ' '));
}

void TestCobRemessa::testCaixa240TestMode()
{
    TCobranca c;
    remessaCaixa240(c);
    lote(c, arquivo("teste.rem"));
    // Set after the fixture and lote so that neither replaces it. This kind survives GerarRemessa,
    // as testMovementKind shows, and so reaches the header.
    c.TipoMovimento = tmRemessaTeste;
    QVERIFY(c.GerarRemessa());
    const QString cabecalho = linhas(c.NomeArquivo).first();
    // The mark has 13 characters and is padded to the 20 columns of the field.
    QCOMPARE(cabecalho.mid(191, 20), QStringLiteral("REMESSA-TESTE       "));
}

void TestCobRemessa::testCaixa240InterestAndProtest()
{
    TCobranca c;
    remessaCaixa240(c);
    lote(c, arquivo("juros.rem"));
    QVERIFY(c.GerarRemessa());
    const QStringList l = linhas(c.NomeArquivo);
    const QString p1 = l[2], p2 = l[4], p3 = l[6];
    // The 24 columns from position 118 are a code, a date of 8 digits and an amount of 15. With no
    // interest the code is 4 and the rest is zeros.
    QCOMPARE(p3.mid(117, 24), "4" + QString(23, '0'));                        // no interest
    // Code 1, a date of zeros and 100 cents, that is 1,00: a missing date does not suppress the
    // interest.
    QCOMPARE(p2.mid(117, 24), "100000000" + QString("000000000000100"));        // interest without date
    QCOMPARE(p1.mid(117, 9), QStringLiteral("111042026"));                      // interest from its date
    // Position 221 is the code and 222 to 223 the days, counted from the due date: code 1 with 10.
    QCOMPARE(p1.mid(220, 3), QStringLiteral("110"));                            // protest 10 days after due
    // Zero days is not written as code 1 with 00: the code changes to 3.
    QCOMPARE(p2.mid(220, 3), QStringLiteral("300"));                            // protest on the due date
    // Code 1 at position 224 and 999 days in the three columns after it, the last term that fits.
    // One day more is refused in testCaixa240RefusesTermsThatDoNotFit.
    QCOMPARE(p3.mid(223, 4), QStringLiteral("1999"));                           // write-off at the widest term
    QCOMPARE(p2.mid(15, 2), QStringLiteral("31"));
    QCOMPARE(p3.mid(15, 2), QStringLiteral("31"));
    QCOMPARE(l[5].mid(15, 2), QStringLiteral("31"));                            // segment Q repeats it
}

void TestCobRemessa::testCaixa240RefusesCommands_data()
{
    QTest::addColumn<int>("ocorrencia");
    // This list is not the one of CNAB 400: granting or cancelling a discount and changing the
    // payer's name and address are refused there but are not in this list.
    for (TTipoOcorrencia o : {toRemessaDebitarEmConta, toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias,
                              toRetornoRegistroConfirmado, toRetornoOutrasOcorrencias})
        QTest::newRow(qPrintable(QString::number(o))) << int(o);
}

void TestCobRemessa::testCaixa240RefusesCommands()
{
    QFETCH(int, ocorrencia);
    TCobranca c;
    remessaCaixa240(c);
    lote(c, arquivo("c1.rem"));
    c.Titulos[1].TipoOcorrencia = TTipoOcorrencia(ocorrencia);
    QCOMPARE(falha([&] { c.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 2 / Seu número: SN-0002"));
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

void TestCobRemessa::testCaixa240RefusesTermsThatDoNotFit_data()
{
    QTest::addColumn<int>("diasProtesto");
    QTest::addColumn<int>("diasBaixa");
    QTest::addColumn<QString>("esperado");
    // Both limits come from the width of the field: two columns for protest hold up to 99 days,
    // three for write-off up to 999. Written with a digit cut, 100 or 105 days would turn into
    // another, valid-looking term.
    const QString texto = QStringLiteral("Campo %1 fora do limite em remessa: %2 não cabe nas posições %3 - "
                                         "Nosso número: 12345678901 / Seu número: SN-0001");
    QTest::newRow("protest 100 days") << 100 << 0 << texto.arg("prazo de protesto", "100", "222 a 223");
    QTest::newRow("protest 105 days") << 105 << 0 << texto.arg("prazo de protesto", "105", "222 a 223");
    QTest::newRow("write-off 1000 days") << 0 << 1000 << texto.arg("prazo de baixa", "1000", "225 a 227");
}

void TestCobRemessa::testCaixa240RefusesTermsThatDoNotFit()
{
    QFETCH(int, diasProtesto);
    QFETCH(int, diasBaixa);
    QFETCH(QString, esperado);
    TCobranca c;
    remessaCaixa240(c);
    lote(c, arquivo("prazo.rem"));
    TCobTitulo &t = c.Titulos[0];
    // Terms are the distance from the due date, so the dates are derived from it. A 0 in the row
    // clears the date, which leaves a single field able to cause the refusal.
    t.DataProtesto = diasProtesto ? t.DataVencimento.addDays(diasProtesto) : QDateTime();
    t.DataBaixa = diasBaixa ? t.DataVencimento.addDays(diasBaixa) : QDateTime();
    QCOMPARE(falha([&] { c.GerarRemessa(); }), esperado);
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

namespace {

// The batch of a layout: "341", "653", "104/400" or "104/240".
void remessaDoLeiaute(TCobranca &c, const QString &leiaute)
{
    // Bank 104 has two layouts and therefore needs the suffix. Any other text is passed on as the
    // bank code of the CNAB 400 fixture.
    if (leiaute == u"104/240")
        remessaCaixa240(c);
    else if (leiaute == u"104/400")
        remessaCaixa400(c);
    else
        remessaCnab400(c, leiaute);
}

// One field of a title set to a value ("ValorDocumento" in cents, a date as yyyy-MM-dd, the rest as text).
void altera(TCobTitulo &t, const QString &campo, const QString &valor)
{
    // Read as 64 bits because the rows go up to 1000000000000000 cents. Text that is not a number
    // gives 0 without complaint, so a typing error in a row would test zero. An unknown field name
    // ends in the QFAIL below, which marks the test as failed but returns from this helper alone,
    // not from the test.
    const auto centavos = [&] { return Currency::FromCents(valor.toLongLong()); };
    if (campo == u"ValorDocumento")
        t.ValorDocumento = centavos();
    else if (campo == u"ValorAbatimento")
        t.ValorAbatimento = centavos();
    else if (campo == u"ValorIOF")
        t.ValorIOF = centavos();
    else if (campo == u"ValorMoraJuros")
        t.ValorMoraJuros = centavos();
    else if (campo == u"DataVencimento")
        t.DataVencimento = QDateTime(QDate::fromString(valor, Qt::ISODate), QTime(0, 0));
    else if (campo == u"NossoNumero")
        t.NossoNumero = valor;
    else if (campo == u"Carteira")
        t.Carteira = valor;
    else if (campo == u"CEP")
        t.Sacado.Endereco.CEP = valor;
    else if (campo == u"Agencia")
        t.Cedente.ContaBancaria.CodigoAgencia = valor;
    else
        QFAIL(qPrintable(campo));
}

} // namespace

void TestCobRemessa::testRefusesValuesThatDoNotFit_data()
{
    QTest::addColumn<QString>("leiaute");
    // Index of the title that is changed. It is 1 in the rows about a title, so that the message
    // has to name the right one, and 0 in the header row, because the header takes its agency from
    // the first title.
    QTest::addColumn<int>("titulo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // The limits in %3 are 1-based positions, both ends included: "127 a 139" is 13 columns. The
    // title in %4 is left out for header fields, which have a text of their own in the last row.
    const QString texto = QStringLiteral("Campo %1 fora do limite em remessa: %2 não cabe nas posições %3 - %4");
    // Used for bank 653 as well, since both banks come from the same CNAB 400 fixture.
    const QString t341 = QStringLiteral("Nosso número: 22 / Seu número: SN-0002");
    const QString caixa400 = QStringLiteral("Nosso número: 9 / Seu número: SN-0002");
    const QString caixa240 = QStringLiteral("Nosso número: 2 / Seu número: SN-0002");
    // An amount one cent past its field.
    QTest::newRow("341 face value") << "341" << 1 << "ValorDocumento" << "10000000000000"
                                    << texto.arg("valor do documento", "100.000.000.000,00", "127 a 139", t341);
    QTest::newRow("653 face value") << "653" << 1 << "ValorDocumento" << "10000000000000"
                                    << texto.arg("valor do documento", "100.000.000.000,00", "127 a 139", t341);
    QTest::newRow("653 rebate") << "653" << 1 << "ValorAbatimento" << "10000000000000"
                                << texto.arg("valor do abatimento", "100.000.000.000,00", "206 a 218", t341);
    QTest::newRow("104 CNAB 400 face value") << "104/400" << 1 << "ValorDocumento" << "10000000000000"
                                             << texto.arg("valor do documento", "100.000.000.000,00", "127 a 139", caixa400);
    // CNAB 240 gives amounts 15 columns, so the first value that does not fit is 100 times larger
    // than in CNAB 400.
    QTest::newRow("104 CNAB 240 face value")
        << "104/240" << 1 << "ValorDocumento" << "1000000000000000"
        << texto.arg("valor do documento", "10.000.000.000.000,00", "86 a 100", caixa240);
    QTest::newRow("104 CNAB 240 IOF") << "104/240" << 1 << "ValorIOF" << "1000000000000000"
                                      << texto.arg("valor do IOF", "10.000.000.000.000,00", "166 a 180", caixa240);
    QTest::newRow("104 CNAB 240 interest") << "104/240" << 1 << "ValorMoraJuros" << "1000000000000000"
                                           << texto.arg("valor de mora/juros", "10.000.000.000.000,00", "127 a 141", caixa240);
    // No sign in a field of digits.
    QTest::newRow("341 negative interest") << "341" << 1 << "ValorMoraJuros" << "-1"
                                           << texto.arg("valor de mora/juros", "-0,01", "161 a 173", t341);
    // Numbers whose leading digits would be cut.
    QTest::newRow("341 nosso número of 9 digits")
        << "341" << 1 << "NossoNumero" << "123456789"
        << texto.arg("nosso número", "123456789", "63 a 70", "Nosso número: 123456789 / Seu número: SN-0002");
    // The field has 11 columns, positions 47 to 57. The changed number also appears in the part
    // that names the title, which is why this row does not use the shared text.
    QTest::newRow("104 CNAB 240 nosso número of 17 digits")
        << "104/240" << 1 << "NossoNumero" << "14000000000000002"
        << texto.arg("nosso número", "14000000000000002", "47 a 57",
                     "Nosso número: 14000000000000002 / Seu número: SN-0002");
    // Two columns for the portfolio: 109 would be cut to another code.
    QTest::newRow("104 CNAB 400 portfolio 109") << "104/400" << 1 << "Carteira" << "109"
                                                << texto.arg("carteira", "109", "107 a 108", caixa400);
    QTest::newRow("653 postal code of 9 digits") << "653" << 1 << "CEP" << "892011000"
                                                 << texto.arg("CEP do sacado", "892011000", "327 a 334", t341);
    // Two digits of a year read back as 1970 to 2069.
    QTest::newRow("341 due in 2070") << "341" << 1 << "DataVencimento" << "2070-01-10"
                                     << texto.arg("data de vencimento", "10/01/2070", "121 a 126", t341);
    // Written with two digits, 1969 would be 69 and be read as 2069, a century late.
    QTest::newRow("104 CNAB 400 due in 1969") << "104/400" << 1 << "DataVencimento" << "1969-12-31"
                                              << texto.arg("data de vencimento", "31/12/1969", "121 a 126", caixa400);
    // The header's fields name no title.
    QTest::newRow("341 header agency of 5 digits")
        << "341" << 0 << "Agencia" << "12345"
        << QStringLiteral("Campo agência fora do limite em remessa: 12345 não cabe nas posições 27 a 30 do header ou "
                          "trailer do arquivo");
}

// A value its field cannot hold stops the remittance naming the title and
// the field, and no file is written.
void TestCobRemessa::testRefusesValuesThatDoNotFit()
{
    QFETCH(QString, leiaute);
    QFETCH(int, titulo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    TCobranca c;
    remessaDoLeiaute(c, leiaute);
    lote(c, arquivo("limite.rem"));
    // The change comes last, so exactly one field of an otherwise good batch is out of range and
    // the refusal can be traced to it.
    altera(c.Titulos[titulo], campo, valor);
    QCOMPARE(falha([&] { c.GerarRemessa(); }), esperado);
    QVERIFY(!QFile::exists(c.NomeArquivo));
}

void TestCobRemessa::testWidestValuesAreWrittenWhole_data()
{
    QTest::addColumn<QString>("leiaute");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    // Counted from 1, like "posicao".
    QTest::addColumn<int>("linha"); // the second title's record (its segment P)
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("escrito");
    const QString nove13(13, u'9'), nove15(15, u'9');
    QTest::newRow("341 face value") << "341" << "ValorDocumento" << nove13 << 3 << 127 << nove13;
    QTest::newRow("653 rebate") << "653" << "ValorAbatimento" << nove13 << 3 << 206 << nove13;
    QTest::newRow("104 CNAB 400 face value") << "104/400" << "ValorDocumento" << nove13 << 3 << 127 << nove13;
    QTest::newRow("104 CNAB 240 face value") << "104/240" << "ValorDocumento" << nove15 << 5 << 86 << nove15;
    // Ten digits in a field of 8. The two that are cut are zeros, so the number keeps its value
    // and is accepted, unlike the 9 digits of 123456789.
    QTest::newRow("341 leading zeros of the nosso número") << "341" << "NossoNumero" << "0012345678" << 3 << 63
                                                           << "12345678";
    // The last and, in the next row, the first day of the hundred years that two digits can tell
    // apart.
    QTest::newRow("341 due in 2069") << "341" << "DataVencimento" << "2069-12-31" << 3 << 121 << "311269";
    QTest::newRow("341 due in 1970") << "341" << "DataVencimento" << "1970-01-01" << 3 << 121 << "010170";
}

// The widest value of a field, and a number whose cut digits are leading
// zeros, are written whole.
void TestCobRemessa::testWidestValuesAreWrittenWhole()
{
    QFETCH(QString, leiaute);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(QString, escrito);
    TCobranca c;
    remessaDoLeiaute(c, leiaute);
    lote(c, arquivo("largo.rem"));
    altera(c.Titulos[1], campo, valor);
    QVERIFY(c.GerarRemessa());
    // The table counts lines and positions from 1 as layouts do, and Qt from 0, hence both
    // subtractions. The width read is that of the expected text.
    QCOMPARE(linhas(c.NomeArquivo).at(linha - 1).mid(posicao - 1, escrito.size()), escrito);
}

void TestCobRemessa::testCaixa240OtherLayout()
{
    TCobranca c;
    remessaCaixa240(c);
    lote(c, arquivo("outro.rem"));
    // A layout the bank does not have is answered with False and no message, unlike the refusals
    // that name a field or a title.
    c.LayoutArquivo = laOutro;
    QVERIFY(!c.GerarRemessa());
    QVERIFY(!QFile::exists(c.NomeArquivo));
    // Bank 104's own check, which the batch's empty-batch check hides.
    QStringList remessa;
    c.Titulos.Clear();
    // Set back to a valid layout so that the empty list is the reason for the refusal, and not the
    // layout rejected above.
    c.LayoutArquivo = laCNAB240;
    // Called on the bank itself, because TCobranca::GerarRemessa stops earlier with its own,
    // longer text for an empty batch.
    QCOMPARE(falha([&] { CobLocalizarClasse(u"TCobBanco104")()->GerarRemessa(c, remessa); }),
             QStringLiteral("Não há títulos para gerar remessa"));
}

void TestCobRemessa::testCaixa400FixedFields()
{
    TCobranca c;
    remessaCaixa400(c);
    lote(c, arquivo("fixos.rem"));
    QVERIFY(c.GerarRemessa());
    const QStringList l = linhas(c.NomeArquivo);
    // Header, two titles and trailer, one record for each title in this layout.
    QCOMPARE(l.size(), 4);
    QCOMPARE(l[1].right(6), QStringLiteral("000002"));
    QCOMPARE(l[2].right(6), QStringLiteral("000003"));
    QCOMPARE(l[3].right(6), QStringLiteral("000004"));
    // Positions 77 to 106, exactly 30 columns. The two blanks before the last word are part of the
    // text, so trimming or collapsing spaces would break it.
    QCOMPARE(l[1].mid(76, 30), QStringLiteral("NAO RECEBER APOS 30 DI  COBRAR"));
    QCOMPARE(l[1].mid(108, 2), QStringLiteral("01"));
    QCOMPARE(l[1].mid(147, 3), QStringLiteral("09N"));
    // Positions 161 to 218 must be digits even with nothing to say, so they hold zeros and not
    // blanks.
    QCOMPARE(l[1].mid(160, 58), QString(58, '0'));
    // The same batch is used again with its second title moved to another bank. The file of the
    // first run is still there, so this time just the message is compared.
    c.Titulos[1].Cedente.ContaBancaria.Banco.SetCodigo("341");
    QCOMPARE(falha([&] { c.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
}

QTEST_GUILESS_MAIN(TestCobRemessa)
#include "tst_cobRemessa.moc"
