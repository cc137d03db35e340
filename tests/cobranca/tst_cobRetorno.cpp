// Return files: the batch's detection, and the readers of banks 341/653
// and 104 against hand-written returns and their broken twins.
#include "cobFixturas.h"
#include "cobranca/core/cobArquivoTexto.h"
#include "cobranca/core/cobBancoClasse.h"
#include "cobranca/core/cobCaixaCnab240.h"
#include "cobranca/core/cobCaixaCnab400.h"
#include "cobranca/core/cobConversao.h"
#include "cobranca/core/cobRegistro.h"

#include <QtTest>

using namespace fixturas;

namespace {

// The strings come back as a fresh list, so a test can overwrite columns in its own copy and leave
// the sample file as it was.
QStringList golden(const QString &nome)
{
    return CobLerLinhas(dados(nome));
}

// Finds the bank's factory by the class name built from its code, as in "TCobBanco" + "341",
// creates the bank object and hands it the lines. This goes around TCobranca::LerRetorno, so
// neither the batch's line count nor its layout detection runs. What a test sees through here is
// the bank reader's own behaviour, for instance that it accepts two lines where the batch refuses
// them.
bool lerComBanco(const char *codigo, TCobranca &c, const QStringList &linhas)
{
    return CobLocalizarClasse(QString(QStringLiteral("TCobBanco") + QLatin1String(codigo)))()->LerRetorno(c, linhas);
}

} // namespace

class TestCobRetorno : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this slot by its name before every test function and before each data row, so it
    // must stay a private slot called init.
    void init();

    void testMissingFile();
    void testTwoLinesClearTitles();
    void testFirstLineDecidesLayout_data();
    void testFirstLineDecidesLayout();
    void testReachesBank341();
    void testBankWithoutLayoutAnswersFalse();
    void testEncodings_data();
    void testEncodings();
    void testLineBreaks();

    void testCnab400Itau();
    void testCnab400OccurrenceTable_data();
    void testCnab400OccurrenceTable();
    void testCnab400HeaderChecks();
    void testCnab400HeaderAndTrailerOnly();
    void testShortRecordNamesTheLine();
    void testNonNumericAmountNamesTheLine();
    void testCnab400WriteOffWithoutCreditDate();
    void testBlankDateIsNoDate_data();
    void testBlankDateIsNoDate();
    void testRecordNumbers_data();
    void testRecordNumbers();

    void testCaixa240();
    void testCaixa240HeaderChecks_data();
    void testCaixa240HeaderChecks();
    void testCaixa240BadDateKeepsEarlierTitles();
    void testCaixa400();
    void testCaixaLengthMessages();
    void testShortFilesNameWhatIsMissing_data();
    void testShortFilesNameWhatIsMissing();
    void testEveryRecordHasItsLayoutsLength_data();
    void testEveryRecordHasItsLayoutsLength();
    void testAccentsWithoutMark_data();
    void testAccentsWithoutMark();
    void testLaterWindows1252LineDecidesEarlierLines_data();
    void testLaterWindows1252LineDecidesEarlierLines();

private:
    // The default name means that a second call in the same test replaces the first file. A test
    // that needs two files at once must pass a name.
    QString copia(const QStringList &linhas, const QString &nome = QStringLiteral("retorno.ret"));
    // Owns the scratch folder of the running test. Assigning a new one in init destroys the old
    // QTemporaryDir, which deletes its folder with the files in it.
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void TestCobRetorno::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
}

// Writes the lines under the scratch folder and returns the full path. The batch's messages quote
// NomeArquivo as given, so tests build the expected text from this path.
QString TestCobRetorno::copia(const QStringList &linhas, const QString &nome)
{
    const QString caminho = m_pasta->filePath(nome);
    CobGravarLinhas(caminho, linhas);
    return caminho;
}

void TestCobRetorno::testMissingFile()
{
    TCobranca c;
    // The scratch folder was just created empty, so this path cannot exist.
    c.NomeArquivo = m_pasta->filePath("nada.ret");
    QCOMPARE(falha([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + " não foi localizado");
}

void TestCobRetorno::testTwoLinesClearTitles()
{
    // Two lines hold no detail: the batch says so instead of answering False.
    TCobranca c;
    // A title left over from before the read. The count of 0 below shows that the list is cleared
    // even when the file is then refused.
    c.Titulos.Add(TCobTitulo());
    const QStringList l = golden("cnab400_341_retorno.ret");
    c.NomeArquivo = copia({l.first(), l.last()});
    // Set on purpose to a layout the lines don't have. It is still laCNAB240 afterwards, so the
    // two-line refusal comes before the first line gets to decide the layout.
    c.LayoutArquivo = laCNAB240;
    QCOMPARE(falha([&] { c.LerRetorno(); }),
             "O arquivo " + c.NomeArquivo + " tem só duas linhas: faltam os registros de detalhe entre o header e o trailer");
    QCOMPARE(c.Titulos.Count(), 0);
    QCOMPARE(c.LayoutArquivo, laCNAB240);
}

void TestCobRetorno::testFirstLineDecidesLayout_data()
{
    QTest::addColumn<QString>("primeira");
    QTest::addColumn<QString>("sufixo");
    QTest::addColumn<int>("layout");
    // A line of 240 blanks with bank 104 and a '1' at index 142, which is position 143 of the
    // record. Its length alone settles the layout, and the character at 143 then tells that it is
    // no return.
    QString cnab240(240, ' ');
    cnab240.replace(0, 3, "104");
    cnab240[142] = '1';
    QTest::newRow("240 not a return") << cnab240 << " não é um arquivo de retorno de cobrança com layout CNAB240" << int(laCNAB240);
    QTest::newRow("400 not a return") << QString(400, 'X') << " não é um arquivo de retorno de cobrança com layout CNAB400" << int(laCNAB400);
    // One character short of 400 matches neither length, so the message names both layouts and the
    // layout ends as laOutro.
    QTest::newRow("399 characters") << QString(399, ' ') << " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"
                                    << int(laOutro);
}

void TestCobRetorno::testFirstLineDecidesLayout()
{
    QFETCH(QString, primeira);
    QFETCH(QString, sufixo);
    QFETCH(int, layout);
    TCobranca c;
    // Two filler lines take the file past the two-line refusal. Their length of one character is
    // never reported, because the first line is judged before any later one. For CNAB240 it is
    // also judged before the complaint about a file of only three lines.
    c.NomeArquivo = copia({primeira, "x", "y"});
    QCOMPARE(falha([&] { c.LerRetorno(); }), c.NomeArquivo + sufixo);
    // The layout found is stored before the refusal is raised, so a caller can read it even after
    // a failure.
    QCOMPARE(int(c.LayoutArquivo), layout);
    QCOMPARE(c.Titulos.Count(), 0);
}

void TestCobRetorno::testReachesBank341()
{
    TCobranca c;
    c.NomeArquivo = copia(golden("cnab400_341_retorno.ret"));
    // Starts from the wrong layout, so laCNAB400 below can only come from the file's first line.
    c.LayoutArquivo = laCNAB240;
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.LayoutArquivo, laCNAB400);
    QCOMPARE(c.TipoMovimento, tmRetorno);
    QCOMPARE(c.Titulos.Count(), 8);
    QCOMPARE(c.Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
}

// Three outcomes for a bank code the batch can't serve: 237 answers False with no error, 001
// raises a message that carries the bank's name, and 999, which is not a known bank, raises a
// general one. Callers must handle both the False and the exception.
void TestCobRetorno::testBankWithoutLayoutAnswersFalse()
{
    QStringList l = golden("cnab400_341_retorno.ret");
    // Index 76 is position 77: the header carries the bank code in positions 77 to 79, and the
    // batch picks the reader from it.
    l[0].replace(76, 3, "237");
    TCobranca c;
    c.NomeArquivo = copia(l);
    QVERIFY(!c.LerRetorno());
    QCOMPARE(c.Titulos.Count(), 0);
    l[0].replace(76, 3, "001");
    c.NomeArquivo = copia(l);
    QCOMPARE(falha([&] { c.LerRetorno(); }),
             QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"));
    l[0].replace(76, 3, "999");
    c.NomeArquivo = copia(l);
    QCOMPARE(falha([&] { c.LerRetorno(); }),
             QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
}

void TestCobRetorno::testEncodings_data()
{
    QTest::addColumn<QByteArray>("bom");
    QTest::addColumn<QString>("codec");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") << "UTF-8";
    QTest::newRow("UTF-16LE with mark") << QByteArray("\xFF\xFE") << "UTF-16LE";
    QTest::newRow("UTF-16BE with mark") << QByteArray("\xFE\xFF") << "UTF-16BE";
}

void TestCobRetorno::testEncodings()
{
    QFETCH(QByteArray, bom);
    QFETCH(QString, codec);
    QStringList l = golden("cnab400_341_retorno.ret");
    // Eight characters replace eight, so the record keeps its 400 characters. In UTF-8 the three
    // accents make it 403 bytes, which is why lengths have to be measured after decoding.
    l[1].replace(324, 8, QStringLiteral("JOSÉ ÇÃO"));
    // QStringEncoder writes no byte-order mark by default, so the mark comes from the bom column
    // and appears once.
    QStringEncoder encoder(qPrintable(codec));
    QFile f(m_pasta->filePath("bom.ret"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bom + QByteArray(encoder.encode(l.join("\r\n") + "\r\n")));
    // Closing flushes the buffered bytes to disk before LerRetorno opens the same path.
    f.close();
    TCobranca c;
    c.NomeArquivo = f.fileName();
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.Titulos[0].Sacado.Nome.left(8), QStringLiteral("JOSÉ ÇÃO"));
}

void TestCobRetorno::testLineBreaks()
{
    // CRLF, LF and a lone CR each end one line, and the break at the end of the text adds no empty
    // line after "d".
    QCOMPARE(CobDividirLinhas("a\r\nb\nc\rd\r\n"), (QStringList{"a", "b", "c", "d"}));
    // An empty line in the middle is kept. Dropping it would shift the line numbers quoted in the
    // error messages.
    QCOMPARE(CobDividirLinhas("a\n\nb"), (QStringList{"a", "", "b"}));
    // Windows-1252 reads one character per byte, so record lengths hold.
    QCOMPARE(CobDeWindows1252(QByteArray("\xC9\x80\x81", 3)), QString::fromUtf16(u"É€\u0081"));
    // A character with no Windows-1252 byte, here the omega, turns into one question mark, so the
    // columns after it stay in place.
    QCOMPARE(CobParaWindows1252(QString::fromUtf16(u"É€ΩA")), QByteArray("\xC9\x80?A"));
}

// Checks one title field by field, then uses the later titles for the special cases: blank kind,
// no credit date, the century of two-digit years and the kinds of the beneficiary's registration.
void TestCobRetorno::testCnab400Itau()
{
    TCobranca c;
    c.NomeArquivo = dados("cnab400_341_retorno.ret");
    QVERIFY(c.LerRetorno());
    // The header's year has two digits, and 69 reads as 2069. The end of this test writes 150370
    // and gets 1970, so the century turns between 69 and 70.
    QCOMPARE(c.DataArquivo, dia(2069, 3, 15));
    QCOMPARE(c.NumeroArquivo, 42);
    QCOMPARE(c.Titulos.Count(), 8); // the line starting "4" is skipped
    const TCobTitulo &t = c.Titulos[0];
    QCOMPARE(t.Cedente.Nome, QStringLiteral("TRANSPORTES KALDO LTDA"));
    QCOMPARE(t.Cedente.TipoInscricao, tiPessoaJuridica);
    QCOMPARE(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000190"));
    QCOMPARE(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    QCOMPARE(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("12345"));
    QCOMPARE(t.Cedente.CodigoCedente, QStringLiteral("12345"));
    QCOMPARE(t.Cedente.DigitoCodigoCedente, QStringLiteral("6"));
    QCOMPARE(t.NossoNumero, QStringLiteral("00000101"));
    QCOMPARE(t.Carteira, QStringLiteral("109"));
    QCOMPARE(t.SeuNumero.trimmed(), QStringLiteral("SEU 101"));
    QCOMPARE(t.TipoOcorrencia, toRetornoLiquidado);
    QCOMPARE(t.EspecieDocumento, edDuplicataMercantil);
    // Amounts are compared in whole cents, so 10000 stands for 100.00 and no rounding can blur the
    // result.
    QCOMPARE(t.ValorDocumento, Currency::FromCents(10000));
    QCOMPARE(t.ValorDespesaCobranca, Currency::FromCents(150));
    QCOMPARE(t.ValorMoraJuros, Currency::FromCents(10));
    QCOMPARE(t.ValorOutrosCreditos, Currency::FromCents(25));
    QCOMPARE(t.DataCredito, dia(1970, 3, 16));
    QCOMPARE(t.Sacado.TipoInscricao, tiOutro);
    QCOMPARE(t.Sacado.Nome.trimmed(), QStringLiteral("PAGADOR 101"));
    const TCobTitulo &t2 = c.Titulos[1];
    QCOMPARE(t2.EspecieDocumento, edOutros);       // blank kind
    QVERIFY(t2.DataCredito.isNull());              // zeros: no credit
    QCOMPARE(t2.ValorAbatimento, Currency::FromCents(300));
    // Years 69 and 99 in the credit dates fall on either side of the same turn: 2069 here and 1999
    // two lines further down.
    QCOMPARE(c.Titulos[2].DataCredito, dia(2069, 1, 1));
    QCOMPARE(c.Titulos[2].Cedente.TipoInscricao, tiPessoaFisica);
    QCOMPARE(c.Titulos[3].DataCredito, dia(1999, 12, 31));
    QCOMPARE(c.Titulos[3].Cedente.TipoInscricao, tiOutro);

    QStringList l = golden("cnab400_341_retorno.ret");
    // Index 94 is position 95, where the six digits of the file date begin as day, month and year.
    l[0].replace(94, 6, "150370");
    QVERIFY(lerComBanco("341", c, l));
    QCOMPARE(c.DataArquivo, dia(1970, 3, 15));
}

void TestCobRetorno::testCnab400OccurrenceTable_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("ocorrencia");
    // Several codes may share one result: 06 and 08 both mean settled. The rows giving
    // toRetornoOutrasOcorrencias hold down codes without a kind of their own that sit between
    // mapped ones, such as 10 between 09 and 11, or 31 between 30 and 32. A code added to the
    // reader's mapping needs its row changed here.
    const std::pair<const char *, TTipoOcorrencia> casos[] = {
        {"00", toRetornoOutrasOcorrencias}, {"02", toRetornoRegistroConfirmado}, {"03", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado}, {"08", toRetornoLiquidado}, {"09", toRetornoBaixado}, {"10", toRetornoOutrasOcorrencias},
        {"11", toRetornoTituloEmSer}, {"12", toRetornoAbatimentoConcedido}, {"13", toRetornoAbatimentoCancelado},
        {"14", toRetornoVencimentoAlterado}, {"16", toRetornoComandoRecusado}, {"17", toRetornoComandoRecusado},
        {"19", toRetornoRecebimentoInstrucaoProtestar}, {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio}, {"25", toRetornoOutrasOcorrencias}, {"26", toRetornoDebitoTarifas},
        {"30", toRetornoDebitoTarifas}, {"31", toRetornoOutrasOcorrencias}, {"32", toRetornoProtestado},
        {"33", toRetornoDebitoTarifas}, {"34", toRetornoDespesasProtesto}, {"35", toRetornoDespesasSustacaoProtesto},
        {"36", toRetornoDebitoTarifas}, {"44", toRetornoDebitoTarifas}, {"45", toRetornoDespesasProtesto},
        {"46", toRetornoDespesasSustacaoProtesto}, {"47", toRetornoOutrasOcorrencias}, {"48", toRetornoDebitoTarifas},
        {"50", toRetornoOutrasOcorrencias}, {"51", toRetornoDebitoTarifas}, {"56", toRetornoDebitoTarifas},
        {"57", toRetornoOutrasOcorrencias}, {"99", toRetornoOutrasOcorrencias},
    };
    // The row is named after the code, so a failing run shows which code went wrong.
    for (const auto &[codigo, ocorrencia] : casos)
        QTest::newRow(codigo) << codigo << int(ocorrencia);
}

void TestCobRetorno::testCnab400OccurrenceTable()
{
    QFETCH(QString, codigo);
    QFETCH(int, ocorrencia);
    QStringList l = golden("cnab400_341_retorno.ret");
    l[1].replace(108, 2, codigo);
    // Banks 341 and 653 must give the same answer for each code, so a change in the mapping for
    // one of them shows up here.
    for (const char *banco : {"341", "653"}) {
        QStringList linhas = l;
        // The header must name the bank whose reader is called, otherwise the reader refuses the
        // lines before it reaches the occurrence code.
        linhas[0].replace(76, 3, banco);
        TCobranca c;
        QVERIFY(lerComBanco(banco, c, linhas));
        QCOMPARE(int(c.Titulos[0].TipoOcorrencia), ocorrencia);
    }
}

void TestCobRetorno::testCnab400HeaderChecks()
{
    QStringList l = golden("cnab400_341_retorno.ret");
    TCobranca c;
    // Only a name for the message to quote. The lines are passed in directly and no such file is
    // opened.
    c.NomeArquivo = "itau.ret";
    // The sample's header says 341, so the reader of 653 refuses it and names itself as the bank
    // it expected.
    QCOMPARE(falha([&] { lerComBanco("653", c, l); }),
             QStringLiteral("Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"));
    // Overwrites positions 3 to 9 of the header, which is enough for the reader to refuse the file
    // although the bank code still matches.
    l[0].replace(2, 7, "REMESSA");
    QCOMPARE(falha([&] { lerComBanco("341", c, l); }), QStringLiteral("itau.ret não é um arquivo de retorno de cobrança"));
    // An empty list has to be caught before the header is looked at, since there is no first line
    // to index.
    QCOMPARE(falha([&] { lerComBanco("341", c, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

void TestCobRetorno::testCnab400HeaderAndTrailerOnly()
{
    const QStringList l = golden("cnab400_341_retorno.ret");
    TCobranca c;
    c.Titulos.Add(TCobTitulo());
    // The bank reader takes a header and a trailer as a valid return with no titles and answers
    // True, clearing the old title. Refusing such a file is the batch's rule, checked in
    // testTwoLinesClearTitles.
    QVERIFY(lerComBanco("341", c, {l.first(), l.last()}));
    QCOMPARE(c.Titulos.Count(), 0);
}

void TestCobRetorno::testShortRecordNamesTheLine()
{
    TCobranca c;
    c.NomeArquivo = dados("cnab400_341_retorno_curto.ret");
    QCOMPARE(falha([&] { c.LerRetorno(); }), QStringLiteral("Registro inválido na linha 4: tamanho 200"));
    QCOMPARE(c.Titulos.Count(), 2);
}

void TestCobRetorno::testNonNumericAmountNamesTheLine()
{
    TCobranca c;
    c.NomeArquivo = dados("cnab400_341_retorno_valor.ret");
    // Catches ECobConvertError by type, so an exception of another class would fail the test even
    // if its text matched.
    try {
        c.LerRetorno();
        QFAIL("the amount was read");
    } catch (const ECobConvertError &e) {
        // Positions in messages count from 1 and include both ends: 153 to 165 is the 13
        // characters of the amount, quoted exactly as they stand in the record.
        QCOMPARE(e.Message(), QStringLiteral("'00000000ABC00' não é um valor válido na linha 3, posições 153 a 165"));
    }
    QCOMPARE(c.Titulos.Count(), 1);
}

// A write-off that credited nothing leaves its credit date blank: the file
// reads to its last title; a date partly there is still refused.
void TestCobRetorno::testCnab400WriteOffWithoutCreditDate()
{
    TCobranca c;
    c.NomeArquivo = dados("cnab400_341_retorno_baixa.ret");
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.Titulos.Count(), 4);
    QCOMPARE(c.Titulos[0].DataCredito, dia(1970, 3, 16));
    QCOMPARE(c.Titulos[1].TipoOcorrencia, toRetornoBaixado);
    QVERIFY(c.Titulos[1].DataCredito.isNull());
    QCOMPARE(c.Titulos[2].TipoOcorrencia, toRetornoRegistroConfirmado);
    QVERIFY(c.Titulos[2].DataCredito.isNull());
    QCOMPARE(c.Titulos[3].NossoNumero, QStringLiteral("00000104"));
    QCOMPARE(c.Titulos[3].DataCredito, dia(1999, 12, 31));
    // The report prints a credit date line just for titles that have one: the first and the last
    // of the four.
    const QStringList relatorio = c.Relatorio();
    QCOMPARE(relatorio.filter(QStringLiteral("Data crédito     : ")).size(), 2);

    TCobranca quebrado;
    quebrado.NomeArquivo = dados("cnab400_341_retorno_baixa_data.ret");
    QCOMPARE(falha([&] { quebrado.LerRetorno(); }),
             QStringLiteral("'3 0326' não é um valor válido na linha 3, posições 296 a 301"));
    QCOMPARE(quebrado.Titulos.Count(), 1);
}

void TestCobRetorno::testBlankDateIsNoDate_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<int>("linha");  // 0-based
    // Counted from 1, as in the error messages, unlike the line column, so the test subtracts one
    // before it replaces text.
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("texto");
    // Index of the title to look at; -1 stands for the header, where DataArquivo is checked
    // instead.
    QTest::addColumn<int>("titulo");
    QTest::addColumn<QString>("campo");
    // The message expected, or an empty text when the file must read to its end.
    QTest::addColumn<QString>("falha");
    const QString f341 = QStringLiteral("cnab400_341_retorno.ret"), f400 = QStringLiteral("caixa400_retorno.ret"),
                  f240 = QStringLiteral("caixa240_retorno.ret");
    QTest::newRow("341 credit date blank") << f341 << "341" << 1 << 296 << "      " << 0 << "DataCredito" << "";
    QTest::newRow("341 credit date half blank") << f341 << "341" << 1 << 296 << "16    " << 0 << "DataCredito"
                                                << "'16    ' não é um valor válido na linha 2, posições 296 a 301";
    QTest::newRow("341 header date blank") << f341 << "341" << 0 << 95 << "      " << -1 << "DataArquivo" << "";
    QTest::newRow("104 CNAB 400 credit date blank") << f400 << "104" << 1 << 294 << "      " << 0 << "DataCredito" << "";
    // The third character is a capital letter O and not a zero, easy to miss by eye but refused
    // all the same.
    QTest::newRow("104 CNAB 400 credit date with a letter")
        << f400 << "104" << 1 << 294 << "02O270" << 0 << "DataCredito"
        << "'02O270' não é um valor válido na linha 2, posições 294 a 299";
    // CNAB240 dates have eight characters against six in CNAB400. The credit date sits in segment
    // U, on line index 3, and the due date in segment T, on line index 2.
    QTest::newRow("104 CNAB 240 credit date blank") << f240 << "104" << 3 << 146 << "        " << 0 << "DataCredito" << "";
    QTest::newRow("104 CNAB 240 due date blank") << f240 << "104" << 2 << 74 << "        " << 0 << "DataVencimento" << "";
    QTest::newRow("104 CNAB 240 due date half blank")
        << f240 << "104" << 2 << 74 << "1004    " << 0 << "DataVencimento"
        << "'1004    ' não é um valor válido na linha 3, posições 74 a 81";
}

// The shared date reader of every layout: blanks are no date, as zeros are.
void TestCobRetorno::testBlankDateIsNoDate()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, banco);
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(QString, texto);
    QFETCH(int, titulo);
    QFETCH(QString, campo);
    // This local hides the function of the same name, which is why the call below is written
    // fixturas::falha.
    QFETCH(QString, falha);
    QStringList l = golden(arquivo);
    // The text is as long as the field it covers, so the record keeps its length and the date is
    // the only thing that can fail.
    l[linha].replace(posicao - 1, texto.size(), texto);
    TCobranca c;
    // Kept in a named variable so that the pointer from constData stays valid for both calls
    // below.
    const QByteArray codigo = banco.toLatin1();
    if (!falha.isEmpty()) {
        QCOMPARE(fixturas::falha([&] { lerComBanco(codigo.constData(), c, l); }), falha);
        return;
    }
    QVERIFY(lerComBanco(codigo.constData(), c, l));
    // The blank date is in the header or the first title, so a second title shows that the reader
    // carried on after it.
    QVERIFY(c.Titulos.Count() > 1);
    if (titulo < 0) {
        QVERIFY(c.DataArquivo.isNull());
        return;
    }
    const TCobTitulo &t = c.Titulos[titulo];
    // Rows for titles name either DataCredito or DataVencimento. A new field name in the table
    // would fall through to DataVencimento unless this line is extended.
    QVERIFY(campo == u"DataCredito" ? t.DataCredito.isNull() : t.DataVencimento.isNull());
}

void TestCobRetorno::testRecordNumbers_data()
{
    // A number field of a record: digits alone, or digits between blanks;
    // anything else, nothing, or more than 18 digits is refused.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qlonglong>("valor");
    QTest::newRow("one digit") << "7" << true << 7LL;
    QTest::newRow("three") << "042" << true << 42LL;
    QTest::newRow("four") << "9031" << true << 9031LL;
    QTest::newRow("five") << "12345" << true << 12345LL;
    QTest::newRow("amount of 13") << "0000000012345" << true << 12345LL;
    QTest::newRow("every digit") << "1234567890123" << true << 1234567890123LL;
    QTest::newRow("nines") << "9999999999999" << true << 9999999999999LL;
    QTest::newRow("sixteen") << "9876543210987654" << true << 9876543210987654LL;
    // The value would still fit in 64 bits, so it is the limit of 18 digits that refuses it and
    // not an overflow.
    QTest::newRow("nineteen") << "1234567890123456789" << false << 0LL;
    QTest::newRow("blanks around") << "  1234  " << true << 1234LL;
    QTest::newRow("blank inside") << "12 34" << false << 0LL;
    QTest::newRow("letters") << "00000000ABC00" << false << 0LL;
    // The slash comes right before '0' in ASCII and the colon right after '9', so these two rows
    // catch a range test that is off by one at either end.
    QTest::newRow("slash before zero") << "000/" << false << 0LL;
    QTest::newRow("colon after nine") << "0000:000" << false << 0LL;
    // The question mark is 0x3F and shares its high four bits with the digits 0x30 to 0x39, so a
    // check of those bits alone would let it through.
    QTest::newRow("question mark") << "0?00" << false << 0LL;
    // The bad character is the fourth of eight, and in the next row the ninth, after eight good
    // digits. Both places are easy to miss for a reader that takes several characters at a time.
    QTest::newRow("last of a block") << "123A5678" << false << 0LL;
    QTest::newRow("in the tail") << "12345678-" << false << 0LL;
    QTest::newRow("Arabic-Indic zero") << QStringLiteral("00\u06600") << false << 0LL;
    QTest::newRow("full-width digits") << QStringLiteral("\uFF10\uFF11\uFF12\uFF13") << false << 0LL;
    // U+1030 and, in the next row, U+0130 both have 0x30 as their low byte. Code that narrowed
    // characters to bytes before checking would take them for '0'.
    QTest::newRow("high byte of a digit") << QStringLiteral("0\u10300") << false << 0LL;
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130000") << false << 0LL;
    // A number made of blanks is an error, whereas a date made of blanks is simply no date.
    QTest::newRow("blanks only") << "    " << false << 0LL;
}

void TestCobRetorno::testRecordNumbers()
{
    QFETCH(QString, campo);
    QFETCH(bool, valido);
    QFETCH(qlonglong, valor);
    // The X on each side makes a read that goes one character too far fail. For "042" the line is
    // "X042X" and the field runs from position 2 to position 4, which is what fim works out to.
    const QString linha = u'X' + campo + u'X';
    const TCobRegistroEntrada registro(linha, 1);
    const int fim = int(campo.size()) + 1;
    if (!valido) {
        QVERIFY_THROWS_EXCEPTION(ECobConvertError, registro.Centavos(2, fim));
        return;
    }
    QCOMPARE(registro.Centavos(2, fim).Cents(), valor);
    // Inteiro returns an int, so it is compared only up to 2147483647. 12345 is checked both ways,
    // 1234567890123 as cents alone.
    if (valor <= std::numeric_limits<int>::max())
        QCOMPARE(registro.Inteiro(2, fim), int(valor));
}

// The sample has 12 lines: file header, batch header, eight segments and two trailers. A segment T
// opens a title and the U after it, if there is one, completes it, so eight segments give four
// titles.
void TestCobRetorno::testCaixa240()
{
    TCobranca c;
    c.NomeArquivo = dados("caixa240_retorno.ret");
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.LayoutArquivo, laCNAB240);
    QCOMPARE(c.NumeroArquivo, 42);
    QCOMPARE(c.DataArquivo, dia(2026, 3, 5));
    // T+U, T alone, T+U, an unknown segment passed over, T+U.
    QCOMPARE(c.Titulos.Count(), 4);
    const TCobTitulo &t1 = c.Titulos[0];
    QCOMPARE(t1.Cedente.Nome, QStringLiteral("TRANSPORTES KALDO LTDA"));
    QCOMPARE(t1.Cedente.CodigoCedente, QStringLiteral("0000000000123456"));
    QCOMPARE(t1.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    QCOMPARE(t1.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    QCOMPARE(t1.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
    QCOMPARE(t1.TipoOcorrencia, toRetornoLiquidado);
    QCOMPARE(t1.NossoNumero, QStringLiteral("0000000001"));
    QCOMPARE(t1.DataVencimento, dia(2026, 4, 10));
    QCOMPARE(t1.ValorDocumento, Currency::FromCents(10000));
    QCOMPARE(t1.ValorDespesaCobranca, Currency::FromCents(250));
    QCOMPARE(t1.MotivoRejeicaoComando.trimmed(), QStringLiteral("A1"));
    QCOMPARE(t1.Sacado.TipoInscricao, tiPessoaFisica);
    QCOMPARE(t1.Sacado.Nome, QStringLiteral("PAGADOR 1"));
    // From here to the credit date the values come from segment U, while those above come from
    // segment T or the headers.
    QCOMPARE(t1.ValorMoraJuros, Currency::FromCents(50));
    QCOMPARE(t1.ValorDesconto, Currency::FromCents(100));
    QCOMPARE(t1.ValorAbatimento, Currency::FromCents(200));
    QCOMPARE(t1.ValorIOF, Currency::FromCents(25));
    QCOMPARE(t1.ValorOutrasDespesas, Currency::FromCents(100));
    QCOMPARE(t1.ValorOutrosCreditos, Currency::FromCents(300));
    QCOMPARE(t1.DataCredito, dia(2026, 4, 11));

    // A segment T without its U carries none of the previous title's U fields.
    const TCobTitulo &t2 = c.Titulos[1];
    QCOMPARE(t2.TipoOcorrencia, toRetornoRegistroRecusado);
    QCOMPARE(t2.Sacado.TipoInscricao, tiPessoaJuridica);
    QVERIFY(t2.ValorMoraJuros.IsZero());
    QVERIFY(t2.ValorOutrosCreditos.IsZero());
    QVERIFY(t2.DataCredito.isNull());

    QCOMPARE(c.Titulos[2].TipoOcorrencia, toRetornoDadosAlterados);
    QCOMPARE(c.Titulos[2].Sacado.TipoInscricao, tiOutro);
    // This title does have its segment U, so a missing credit date doesn't mean that the U was
    // missing.
    QVERIFY(c.Titulos[2].DataCredito.isNull());
    QCOMPARE(c.Titulos[3].TipoOcorrencia, toRetornoOutrasOcorrencias);
    // The segment U that follows the unknown segment and the last T still lands on the last title,
    // so skipping a segment doesn't upset the pairing.
    QCOMPARE(c.Titulos[3].ValorMoraJuros, Currency::FromCents(999));
}

void TestCobRetorno::testCaixa240HeaderChecks_data()
{
    QTest::addColumn<int>("linha");
    // Counted from 0 here, unlike in testBlankDateIsNoDate_data: 142 is position 143 of the
    // record.
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("not a return") << 0 << 142 << "1" << "caixa.ret não é um arquivo de retorno de cobrança com layout CNAB240";
    QTest::newRow("other bank") << 0 << 0 << "341" << "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal";
    QTest::newRow("not a header") << 0 << 7 << "1"
                                  << "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240";
    // The batch header is the second line, and its positions 9 to 11 must read T01 for a
    // collection return.
    QTest::newRow("not T01") << 1 << 8 << "R01" << "Este não é um lote de retorno de cobrança";
    // Position 143 is checked first, then the bank, then the record type.
    QTest::newRow("all wrong, 143 first") << 0 << 0 << QString("34110000").leftJustified(143, ' ') + "1"
                                          << "caixa.ret não é um arquivo de retorno de cobrança com layout CNAB240";
    QTest::newRow("bank before record type") << 0 << 0 << "34110000"
                                             << "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal";
}

void TestCobRetorno::testCaixa240HeaderChecks()
{
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QStringList l = golden("caixa240_retorno.ret");
    l[linha].replace(posicao, texto.size(), texto);
    TCobranca c;
    c.NomeArquivo = "caixa.ret";
    QCOMPARE(falha([&] { lerComBanco("104", c, l); }), mensagem);
}

void TestCobRetorno::testCaixa240BadDateKeepsEarlierTitles()
{
    TCobranca c;
    c.NomeArquivo = dados("caixa240_retorno_data.ret");
    QVERIFY_THROWS_EXCEPTION(ECobConvertError, c.LerRetorno());
    QCOMPARE(c.Titulos.Count(), 0);

    const QStringList l = golden("caixa240_retorno_data.ret");
    QString texto = falha([&] { lerComBanco("104", c, l); });
    // 31 February has eight good digits and is still refused, so the date is checked against the
    // calendar and not just for digits.
    QCOMPARE(texto, QStringLiteral("'31022026' não é um valor válido na linha 4, posições 146 a 153"));
    QStringList seguinte = golden("caixa240_retorno.ret");
    seguinte[6].truncate(100); // the U of the third title, cut short
    QCOMPARE(falha([&] { lerComBanco("104", c, seguinte); }), QStringLiteral("Registro inválido na linha 7: tamanho 100"));
    QCOMPARE(c.Titulos.Count(), 2);
}

void TestCobRetorno::testCaixa400()
{
    TCobranca c;
    c.NomeArquivo = dados("caixa400_retorno.ret");
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.DataArquivo, dia(1970, 1, 1));
    QCOMPARE(c.NumeroArquivo, 42);
    QCOMPARE(c.Titulos.Count(), 6);
    const TCobTitulo &t = c.Titulos[0];
    QCOMPARE(t.TipoOcorrencia, toRetornoLiquidado);
    // The three-digit code is kept as text next to the occurrence worked out for the title. A code
    // without a kind of its own, such as 999 below, can therefore still be shown to the user.
    QCOMPARE(t.MotivoRejeicaoComando, QStringLiteral("021"));
    QCOMPARE(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00000012345"));
    QCOMPARE(t.NossoNumero, QStringLiteral("0000000001"));
    QCOMPARE(t.Carteira, QStringLiteral("01"));
    QCOMPARE(t.DataCredito, dia(1970, 2, 2));
    QCOMPARE(t.ValorDocumento, Currency::FromCents(10000));
    QCOMPARE(c.Titulos[1].TipoOcorrencia, toRetornoOutrasOcorrencias);  // 999
    QCOMPARE(c.Titulos[1].MotivoRejeicaoComando, QStringLiteral("999"));
    QCOMPARE(c.Titulos[2].TipoOcorrencia, toRetornoDadosAlterados);     // 006
    QCOMPARE(c.Titulos[3].TipoOcorrencia, toRetornoDadosAlterados);     // 030
    QCOMPARE(c.Titulos[4].TipoOcorrencia, toRetornoBaixaOuLiquidacaoEstornada);
    QCOMPARE(c.Titulos[5].TipoOcorrencia, toRetornoOutrasOcorrencias);  // 000
    QCOMPARE(c.Titulos[5].DataCredito, dia(2069, 1, 1));
}

// The same wrong length gets a different message at each level. The bank class chooses between the
// layouts by length and reports only the size it found, while the reader of one layout also names
// the size it needs.
void TestCobRetorno::testCaixaLengthMessages()
{
    TCobranca c;
    QCOMPARE(falha([&] { lerComBanco("104", c, {QString(241, ' ')}); }), QStringLiteral("Tamanho de registro inválido: 241"));
    QCOMPARE(c.LayoutArquivo, laOutro);
    QCOMPARE(falha([&] { lerComBanco("104", c, {}); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    QCOMPARE(falha([&] { CobRetornoCaixa240(c, {QString(241, ' ')}); }),
             QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 241 bytes"));
    QCOMPARE(falha([&] { CobRetornoCaixa400(c, {QString(399, ' ')}); }),
             QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    QCOMPARE(c.LayoutArquivo, laOutro);
}

void TestCobRetorno::testShortFilesNameWhatIsMissing_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("sufixo");
    const QStringList l400 = golden("cnab400_341_retorno.ret");
    const QStringList l240 = golden("caixa240_retorno.ret");
    QTest::newRow("empty") << QStringList() << " está vazio: faltam o header, os registros de detalhe e o trailer";
    QTest::newRow("header only") << QStringList{l400.first()} << " tem uma linha só: faltam os registros de detalhe e o trailer";
    // Indexes 10 and 11 are the batch trailer and the file trailer, so this is a complete CNAB240
    // frame with no segment in it.
    QTest::newRow("CNAB240, headers and trailers")
        << QStringList{l240[0], l240[1], l240[10], l240[11]}
        << " tem só 4 linhas: faltam os segmentos do lote entre os headers e os trailers do layout CNAB240";
    // CNAB240 has two headers and two trailers, so three lines, enough to pass the two-line check,
    // still can't hold a segment.
    QTest::newRow("CNAB240, three lines")
        << QStringList{l240[0], l240[1], l240[11]}
        << " tem só 3 linhas: faltam os segmentos do lote entre os headers e os trailers do layout CNAB240";
}

void TestCobRetorno::testShortFilesNameWhatIsMissing()
{
    QFETCH(QStringList, linhas);
    QFETCH(QString, sufixo);
    TCobranca c;
    // As with two lines, a file too short to read must not leave the titles of an earlier read
    // behind.
    c.Titulos.Add(TCobTitulo());
    c.NomeArquivo = copia(linhas);
    QCOMPARE(falha([&] { c.LerRetorno(); }), "O arquivo " + c.NomeArquivo + sufixo);
    QCOMPARE(c.Titulos.Count(), 0);
}

// A record one character long or short fails at its own line before any
// field of it is read, so no title takes shifted values.
void TestCobRetorno::testEveryRecordHasItsLayoutsLength_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("linha");     // 0-based line changed
    QTest::addColumn<int>("posicao");   // where a character goes in; -1 takes the last one away
    QTest::addColumn<int>("titulos");   // read before the bad line
    QTest::newRow("CNAB240 segment T, one more") << "caixa240_retorno.ret" << 2 << 150 << 0;
    QTest::newRow("CNAB240 segment U, one less") << "caixa240_retorno.ret" << 3 << -1 << 0;
    QTest::newRow("CNAB240 batch header") << "caixa240_retorno.ret" << 1 << 20 << 0;
    // Line index 8 comes after three complete titles, which stay in the list when the fourth one's
    // segment T is refused.
    QTest::newRow("CNAB240 later segment T") << "caixa240_retorno.ret" << 8 << 10 << 3;
    QTest::newRow("Caixa CNAB400 detail") << "caixa400_retorno.ret" << 2 << 100 << 1;
    QTest::newRow("341 CNAB400 detail, one less") << "cnab400_341_retorno.ret" << 1 << -1 << 0;
}

void TestCobRetorno::testEveryRecordHasItsLayoutsLength()
{
    QFETCH(QString, arquivo);
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(int, titulos);
    QStringList l = golden(arquivo);
    // Measured before the change, because the message must give the length after it: 241 or 239
    // for CNAB240, 401 or 399 for CNAB400.
    const int tamanho = int(l[linha].size());
    if (posicao < 0)
        l[linha].chop(1);
    else
        l[linha].insert(posicao, u'0');
    TCobranca c;
    c.NomeArquivo = copia(l);
    QCOMPARE(falha([&] { c.LerRetorno(); }), QStringLiteral("Registro inválido na linha %1: tamanho %2")
                                                 .arg(linha + 1)
                                                 .arg(posicao < 0 ? tamanho - 1 : tamanho + 1));
    QCOMPARE(c.Titulos.Count(), titulos);
}

// Names with accents in a file without a byte-order mark, in UTF-8 or in
// Windows-1252: each accent is one character, so the fields after it hold.
void TestCobRetorno::testAccentsWithoutMark_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("UTF-8") << true;
    QTest::newRow("Windows-1252") << false;
}

void TestCobRetorno::testAccentsWithoutMark()
{
    QFETCH(bool, utf8);
    QStringList l = golden("caixa240_retorno.ret");
    // Thirteen characters replace thirteen. With its three accents the line is 240 bytes in
    // Windows-1252 and 243 in UTF-8, but 240 characters once either is decoded correctly.
    l[2].replace(148, 13, QStringLiteral("JOSÉ CONCEIÇÃ"));
    const QString texto = l.join("\r\n") + "\r\n";
    QFile f(m_pasta->filePath("acentos.ret"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // toUtf8 adds no byte-order mark, so the reader has to tell the encodings apart by the bytes
    // alone.
    f.write(utf8 ? texto.toUtf8() : CobParaWindows1252(texto));
    f.close();
    TCobranca c;
    c.NomeArquivo = f.fileName();
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.Titulos.Count(), 4);
    const TCobTitulo &t = c.Titulos[0];
    QVERIFY2(t.Sacado.Nome.startsWith(QStringLiteral("JOSÉ CONCEIÇÃ")), qPrintable(t.Sacado.Nome));
    // These two fields come after the name in segment T, so they would be wrong if an accent had
    // counted as two characters.
    QCOMPARE(t.ValorDespesaCobranca, Currency::FromCents(250));
    QCOMPARE(t.MotivoRejeicaoComando.trimmed(), QStringLiteral("A1"));
    // Bytes that are not UTF-8 stay Windows-1252, one character each.
    QCOMPARE(CobDecodificarRetorno(QByteArray("A\xC9" "B\xC3", 4)), QString::fromUtf16(u"AÉBÃ"));
    QCOMPARE(CobDecodificarRetorno(QByteArray("A\xC3\x89" "B", 4)), QString::fromUtf16(u"AÉB"));
}

// A payer's name in UTF-8 on an early detail and a byte that is no UTF-8
// on a later one: the file is Windows-1252 throughout, as when it is decoded
// whole, so the early name is two characters wide there. Taking the UTF-8
// name as one character shifts its record: one character short (it fails as
// UTF-8 and reads as Windows-1252) or of its length (it reads as UTF-8 and
// fails one character long as Windows-1252).
void TestCobRetorno::testLaterWindows1252LineDecidesEarlierLines_data()
{
    QTest::addColumn<bool>("encurtado");
    QTest::newRow("short as UTF-8, read") << true;
    QTest::newRow("of its length as UTF-8, failing") << false;
}

void TestCobRetorno::testLaterWindows1252LineDecidesEarlierLines()
{
    QFETCH(bool, encurtado);
    QStringList l = golden("cnab400_341_retorno.ret");
    QByteArray bytes;
    for (int i = 0; i < l.size(); ++i) {
        // Works on bytes, one per character, so index 324 is the same column in the byte array as
        // in the text.
        QByteArray linha = CobParaWindows1252(l[i]);
        // The UTF-8 name takes two bytes. Put over two, the line stays at 400 bytes and would be
        // 399 characters as UTF-8; put over one, it grows to 401 bytes and would be 400
        // characters.
        if (i == 1)
            linha.replace(324, encurtado ? 2 : 1, QByteArray("\xC3\x89")); // É in UTF-8
        // The line just before the trailer gets a lone 0xC9. The reader meets it only after the
        // early names, yet it decides how those are to be decoded.
        if (i == l.size() - 2)
            linha[324] = '\xC9'; // É in Windows-1252
        bytes += linha + "\r\n";
    }
    QFile f(m_pasta->filePath("misturado.ret"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    TCobranca c;
    c.NomeArquivo = f.fileName();
    if (!encurtado) {
        QCOMPARE(falha([&] { c.LerRetorno(); }), QStringLiteral("Registro inválido na linha 2: tamanho 401"));
        QCOMPARE(c.Titulos.Count(), 0);
        return;
    }
    QVERIFY(c.LerRetorno());
    QCOMPARE(c.Titulos.Count(), 8);
    // The bytes C3 89 are the two Windows-1252 characters Ã and ‰, so the early name shows both
    // instead of one É.
    QVERIFY2(c.Titulos[0].Sacado.Nome.startsWith(QString::fromUtf16(u"Ã‰")), qPrintable(c.Titulos[0].Sacado.Nome));
    // Reading the file by its path must give the same lines as decoding all its bytes at once and
    // then splitting them.
    QCOMPARE(CobLerLinhas(f.fileName()), CobDividirLinhas(CobDecodificarRetorno(bytes)));
}

// Starts the tests with a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestCobRetorno)
#include "tst_cobRetorno.moc"
