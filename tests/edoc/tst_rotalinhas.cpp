// What the road reads off the manager's answers before anything is stored:
// a number of the manager is ASCII digits only, and a consult line is read
// only when it is whole (every field asked, a document's XML that came
// closed, no EXCEPTION). Each kind's own consult rides on these; its
// end-to-end rows are in the kind's tests of faults.
#include "edoc/core/NFCeEnvio.h"
#include "edoc/core/RotaDocumento.h"

#include <QTest>

// Runs four readers of the manager's answers over tables of literal text, with no form, database
// or service behind them. Each check is a pair: the _data method fills a table and Qt Test runs
// the method of the same name once per row. The count of delimiters checked in the second pair is
// what the third pair hands to the line reader as its minimum, while the coupon's reader takes no
// count, so its rows fix that number themselves. No state passes from one row to the next.
class TestRotaLinhas : public QObject
{
    Q_OBJECT

private slots:
    void aNumberOfTheManagerIsDigitsOnly_data()
    {
        // The columns are matched to each row's values by order and type, and QFETCH finds them
        // again by name, so renaming or retyping one means changing the rows and the fetch with
        // it.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("numero");
        QTest::newRow("a protocol") << "135260000012345" << true;
        QTest::newRow("one digit") << "7" << true;
        QTest::newRow("every digit") << "0123456789" << true;
        // Blanks and line ends around the digits are accepted, while the row with a blank between
        // digits is refused, so trimming may touch the ends and nothing else.
        QTest::newRow("blanks around it") << "  135 \r\n" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "  \t" << false;
        QTest::newRow("a letter inside") << "1352a0" << false;
        QTest::newRow("a letter after") << "1352x" << false;
        QTest::newRow("a letter before") << "x1352" << false;
        QTest::newRow("a blank inside") << "13 52" << false;
        QTest::newRow("a sign") << "-135" << false;
        QTest::newRow("a decimal point") << "135.0" << false;
        QTest::newRow("the delimiter") << "135|" << false;
        // The control characters follow valid digits and are not whitespace, so a trim leaves them
        // in place and the number must be refused.
        QTest::newRow("a spoilt byte") << QString::fromLatin1("13\x15\x12") << false;
        // Digits of other scripts are no protocol of the manager's.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0663\u0665") << false;
        // QChar::isDigit answers true for these and for the Arabic-Indic ones, so a check built on
        // it would let them through; the range has to be '0' to '9'.
        QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF13\uFF15") << false;
        // This character has a digit value of 2 in Unicode without being a decimal digit, which
        // catches a check made through QChar::digitValue.
        QTest::newRow("a superscript two") << QString::fromUtf8("13\u00B2") << false;
        // The colon is 0x3A, one above '9', and the slash of the next row is 0x2F, one below '0';
        // together they catch a range comparison that is off by one at either end.
        QTest::newRow("the character after nine") << "13:" << false;
        QTest::newRow("the character before zero") << "13/" << false;
    }

    void aNumberOfTheManagerIsDigitsOnly()
    {
        QFETCH(QString, campo);
        QFETCH(bool, numero);
        QCOMPARE(numeroDoManager(campo), numero);
    }

    // The delimiters a whole line has, from the fields a consult asks.
    void delimitersOfAWholeLineFollowTheFieldsAsked_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<bool>("xmlNoFim");
        QTest::addColumn<int>("delimitadores");
        QTest::newRow("one field") << "chave" << false << 0;
        // Fields are separated, not ended, in this count: two names need one delimiter between
        // them, and one name needs none.
        QTest::newRow("two fields") << "nprotenvio,chave" << false << 1;
        QTest::newRow("the CT-e by key")
            << "nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,numero,serie"
            << false << 10;
        // Thirteen names would give 12 delimiters. With the XML last and left out of the count, 12
        // names remain and the answer is 11, so a line that came without its XML still counts as
        // whole.
        QTest::newRow("the CT-e batch, its XML left out")
            << "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,"
               "nprotcanc,xmlcteautorizado"
            << true << 11;
        QTest::newRow("the same fields when the XML is not the last")
            << "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,"
               "nprotcanc,xmlcteautorizado"
            << false << 12;
        // The list has 15 commas but 15 names once the empty one between two commas is dropped, so
        // the count is 14. Counting commas alone would ask for one delimiter too many.
        QTest::newRow("the manifest's, an empty field name between")
            << "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,,"
               "dtencerramento,nprotenc,nlote"
            << false << 14;
        QTest::newRow("nothing asked") << "" << false << 0;
        // With its one field left out nothing remains to count, and the result stays at 0 instead
        // of going to -1. The empty list above has the same floor.
        QTest::newRow("only the XML asked") << "xmldestinatario" << true << 0;
    }

    void delimitersOfAWholeLineFollowTheFieldsAsked()
    {
        QFETCH(QString, campos);
        QFETCH(bool, xmlNoFim);
        QFETCH(int, delimitadores);
        QCOMPARE(delimitadoresDaConsulta(campos, xmlNoFim), delimitadores);
    }

    void aConsultLineIsReadOnlyWhenWhole_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<int>("delimitadores");
        QTest::addColumn<bool>("legivel");
        // This line carries 11 delimiters: eleven fields, the empty one after the e-mail included,
        // each followed by its own. The counts in the rows below are chosen around that 11.
        const QString campos = QStringLiteral("1352|%1|100|Autorizado|AUTORIZADA|1|a@b.c||15/03/2026 10:20:30|16|1|")
                                   .arg(QString(44, QLatin1Char('3')));
        QTest::newRow("every field, each ended") << campos << "|" << 11 << true;
        // The count is a minimum, so 11 delimiters satisfy a request for 10; the row after it asks
        // for 12 and is refused.
        QTest::newRow("one more than asked") << campos << "|" << 10 << true;
        QTest::newRow("one short") << campos << "|" << 12 << false;
        QTest::newRow("the last field unended") << campos.chopped(1) << "|" << 10 << true;
        // The cut falls in the ninth field, after 8 delimiters, so a request for 10 fails.
        QTest::newRow("cut inside a field") << campos.left(campos.indexOf(QLatin1String("10:20"))) << "|" << 10 << false;
        QTest::newRow("nothing asked, nothing came") << "" << "|" << 0 << true;
        // Even with a count of 0, which every line would meet, an empty delimiter makes the line
        // unreadable. The coupon's reader differs here and falls back to a default.
        QTest::newRow("no delimiter configured") << campos << "" << 0 << false;
        QTest::newRow("the company's delimiter") << QString(campos).replace(QLatin1Char('|'), QLatin1String(";;")) << ";;"
                                                 << 11 << true;
        QTest::newRow("another delimiter's line") << campos << ";;" << 11 << false;
        // The four semicolons are two delimiters side by side. QString::count would also find the
        // overlapping match in the middle and report 3, so the count has to step over each whole
        // delimiter.
        QTest::newRow("the company's delimiter around an empty field") << "a;;;;b" << ";;" << 3 << false;
        QTest::newRow("the company's delimiter, every one counted") << "a;;;;b" << ";;" << 2 << true;
        // The line has 13 delimiters, more than the 11 asked, so the word itself has to refuse it
        // and not a shortage of fields.
        QTest::newRow("an EXCEPTION") << "EXCEPTION|EspdManException|a|b|c|d|e|f|g|h|i|j|k|" << "|" << 11 << false;
        // The word comes after all the fields and in small letters, so the search covers the whole
        // line and ignores case.
        QTest::newRow("an exception in small letters")
            << campos + QStringLiteral("exception") << "|" << 11 << false;
        QTest::newRow("spoilt") << QStringLiteral("\x11\x13\x15\\\x11\x13\x15\\") << "|" << 1 << false;
        // The document's XML after the fields asked.
        const QString xml = QStringLiteral("<cteProc versao=\"3.00\"><CTe><infCte Id=\"CTe1\"/></CTe></cteProc>");
        QTest::newRow("XML whole") << campos + QStringLiteral("[XMLCTE]=") + xml + QLatin1Char('|') << "|" << 11 << true;
        // Thirty characters end just after the inner "<i", with the outer element and its child
        // both open. All 11 delimiters are there, so the missing end tag is what refuses the line.
        QTest::newRow("XML cut") << campos + QStringLiteral("[XMLCTE]=") + xml.left(30) << "|" << 11 << false;
        QTest::newRow("XML cut inside its end tag") << campos + xml.chopped(3) << "|" << 11 << false;
        QTest::newRow("XML cut inside its first tag") << campos + QStringLiteral("<ctePr") << "|" << 11 << false;
        // A closed inner element does not count: the end tag looked for is that of the first
        // element, here cteProc.
        QTest::newRow("XML cut after a closed inner element")
            << campos + QStringLiteral("<cteProc><CTe></CTe>") << "|" << 11 << false;
        // The end tag begins with the right name but goes on with an X, so comparing the first
        // letters is not enough; the name must end there.
        QTest::newRow("XML closed by another element's end tag")
            << campos + QStringLiteral("<cteProc><x></cteProcX>") << "|" << 11 << false;
        QTest::newRow("XML of one empty element") << campos + QStringLiteral("<cteProc chave=\"1\"/>|") << "|" << 11 << true;
        QTest::newRow("XML of one element, no attribute") << campos + QStringLiteral("<nfeProc/>") << "|" << 11 << true;
        QTest::newRow("XML after its declaration")
            << campos + QStringLiteral("<?xml version=\"1.0\"?><nfeProc><NFe/></nfeProc>") << "|" << 11 << true;
        QTest::newRow("XML cut inside its declaration") << campos + QStringLiteral("<?xml version=") << "|" << 11 << false;
        QTest::newRow("XML cut after its declaration")
            << campos + QStringLiteral("<?xml version=\"1.0\"?><nfeProc><NFe/>") << "|" << 11 << false;
        // The wrapper is not an element, so the reader has to go on to the nfeProc inside it; the
        // cut version in the next row is refused for that element's missing end tag.
        QTest::newRow("XML in character data")
            << campos + QStringLiteral("<![CDATA[<nfeProc><NFe/></nfeProc>]]>") << "|" << 11 << true;
        QTest::newRow("XML in character data, cut")
            << campos + QStringLiteral("<![CDATA[<nfeProc><NFe/>") << "|" << 11 << false;
        QTest::newRow("a less-than sign of text") << campos + QStringLiteral("1 < 2") << "|" << 11 << true;
        // The first "<" opens no element because a digit follows it. The search must carry on from
        // there, or the unclosed nfeProc behind it would pass unseen.
        QTest::newRow("a less-than sign before the XML")
            << campos + QStringLiteral("<1<nfeProc><NFe/>") << "|" << 11 << false;
        QTest::newRow("a less-than sign just before the XML")
            << campos + QStringLiteral("<<nfeProc><NFe/>") << "|" << 11 << false;
        QTest::newRow("a less-than sign before a digit") << campos + QStringLiteral("<1 x") << "|" << 11 << true;
        // Nothing follows the sign, so the reader must not look at the character after it without
        // checking the length.
        QTest::newRow("a less-than sign at the end") << campos + QStringLiteral("a<") << "|" << 11 << true;
        QTest::newRow("an element name that starts with _") << campos + QStringLiteral("<_a>x") << "|" << 11 << false;
        QTest::newRow("an element name that ends at a blank")
            << campos + QStringLiteral("<nfeProc versao=\"4.00\"></nfeProc>") << "|" << 11 << true;
        // A longer name's end tag comes first and must be passed over, since the right one still
        // follows.
        QTest::newRow("an element name that ends at the tag's end")
            << campos + QStringLiteral("<nfeProc></nfeProcs></nfeProc>") << "|" << 11 << true;
        // A "<" among the fields asked (a reason's text) is no XML.
        QTest::newRow("a tag in the reason") << QString(campos).replace(QLatin1String("Autorizado"), QLatin1String("<b>"))
                                             << "|" << 11 << true;
    }

    void aConsultLineIsReadOnlyWhenWhole()
    {
        QFETCH(QString, linha);
        QFETCH(QString, delimitador);
        QFETCH(int, delimitadores);
        QFETCH(bool, legivel);
        QCOMPARE(consultaLegivel(linha, delimitador, delimitadores), legivel);
    }

    // The coupon's consult: its fields, the XML last and optional, or the
    // manager's word that it holds no such coupon.
    void aCouponsConsultLineIsReadOnlyWhenWhole_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("delimitador");
        QTest::addColumn<bool>("legivel");
        // Eleven delimiters again, but here the last one opens a twelfth field that is empty. The
        // rows that add another delimiter put the XML behind that field.
        const QString campos = QStringLiteral("1422|%1|100|Autorizado|AUTORIZADA|Sim|a@b.c||16/12/2026 10:31:02|1234|1|")
                                   .arg(QString(44, QLatin1Char('4')));
        const QString xml = QStringLiteral("<![CDATA[<nfeProc versao=\"4.00\"><NFe/></nfeProc>]]>");
        QTest::newRow("whole") << campos + QLatin1Char('|') + xml << "|" << true;
        QTest::newRow("whole, ended") << campos + QLatin1Char('|') + xml + QLatin1Char('|') << "|" << true;
        QTest::newRow("without the XML") << campos + QLatin1Char('|') << "|" << true;
        QTest::newRow("without the XML, unended") << campos << "|" << true;
        // An empty delimiter is read as "|" here, so the same line passes as in the row before it.
        QTest::newRow("no delimiter configured: the manager's") << campos << "" << true;
        QTest::newRow("the company's delimiter") << QString(campos).replace(QLatin1Char('|'), QLatin1String(";;")) << ";;"
                                                 << true;
        // The cut keeps the last "1" and drops the delimiter after it, leaving 10 of 11. That one
        // delimiter separates this row from the accepted unended one.
        QTest::newRow("cut before the last field") << campos.left(campos.lastIndexOf(QLatin1String("|1|")) + 2) << "|"
                                                   << false;
        // Nine characters open the character data and the other 21 end inside the first tag's
        // attribute, so the element has no closing ">" at all.
        QTest::newRow("cut inside the XML") << campos + QLatin1Char('|') + xml.left(30) << "|" << false;
        QTest::newRow("EXCEPTION") << "EXCEPTION|EspdManException|Falha ao consultar o documento|" << "|" << false;
        QTest::newRow("nothing") << "" << "|" << false;
        QTest::newRow("none held") << "Nenhum registro encontrado" << "|" << true;
        QTest::newRow("none held, in small letters") << "nenhum registro encontrado" << "|" << true;
        QTest::newRow("none held, its own line breaks and tab") << "Nenhum\r\nregistro\tencontrado\r\n" << "|" << true;
        // The hex escape stops at the "r", which is no hex digit, so exactly one control character
        // stands where the blank would be. Line breaks and tabs are accepted in the row above,
        // this one is not.
        QTest::newRow("none held, spoilt") << QStringLiteral("Nenhum\x01registro") << "|" << false;
        QTest::newRow("none held, the last control character")
            << QStringLiteral("Nenhum\x1Fregistro") << "|" << false;
        QTest::newRow("another word") << "Registro inexistente" << "|" << false;
    }

    void aCouponsConsultLineIsReadOnlyWhenWhole()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, delimitador);
        QFETCH(bool, legivel);
        QCOMPARE(ConsultaCupomLegivel(resposta, delimitador), legivel);
    }
};

// No widget is used, so the program runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestRotaLinhas)
#include "tst_rotalinhas.moc"
