// The text helpers, the digest, the scrambler, the report SQL blocks and the
// JSON-text helpers, with the module's pt-BR formats.
#include "framework/core/U_FMXUtils.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TQuery.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <optional>

namespace {

// Sets an environment variable for one scope and restores it after.
class ScopedEnv
{
public:
    // Takes nullopt to mean that the variable is removed for the scope. Only the name's pointer is
    // kept, so the name must outlive the object, as a string literal does.
    ScopedEnv(const char *name, const std::optional<QByteArray> &value) : m_name(name)
    {
        // qgetenv gives an empty array both for an unset and for an empty variable. Asking first
        // keeps the two apart, so that the destructor can restore either.
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Runs on every way out of the scope, including the early return of a failed check and an
    // exception.
    ~ScopedEnv()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    // Empty when the variable was not set before, in which case the destructor removes it.
    std::optional<QByteArray> m_old;
};

} // namespace

// Checks functions that need no database, mostly through tables of input and expected text. The
// scrambler tests read KALDO_CODIFICATEXTO from the environment and do not set a default, so
// whoever starts the tests has to provide it.
class TestTexto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. The format settings are shared by the whole process, so a
    // test that changes them has to put them back.
    void initTestCase()
    {
        // Without a settings file the scrambler's key comes from the environment only.
        qputenv("KALDO_SETTINGS_FILE", "/nonexistent");
        FormatSettings() = TFormatSettings();
    }

    // The number of blanks added is the width minus the length of the untrimmed text, and the text
    // is trimmed afterwards. A text with outer blanks therefore ends up shorter than the width.
    void alinhaDireita_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "12" << 6 << "    12";
        // The input is 4 long, so 6 - 4 = 2 blanks go before the trimmed 12, and the result has 4
        // characters, not 6.
        QTest::newRow("blanks count before trimming") << "  12" << 6 << "  12";
        QTest::newRow("trailing blanks too") << "12  " << 6 << "  12";
        QTest::newRow("as long as the width") << "123456" << 6 << "123456";
        // A text that is too long is returned whole and not cut to the width.
        QTest::newRow("longer than the width") << "1234567" << 6 << "1234567";
        QTest::newRow("empty") << "" << 3 << "   ";
    }

    void alinhaDireita()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(AlinhaDireita(text, width), expected);
    }

    // The digits are kept and filled with zeros on the left up to 15 places: the 14 digits of a
    // CNPJ get one zero, the 11 of a CPF get four. A text without digits gives 15 zeros, not an
    // empty result.
    void formataDocumento15_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("masked CNPJ") << "11.222.333/0001-81" << "011222333000181";
        QTest::newRow("no digits") << "abc" << "000000000000000";
        QTest::newRow("empty") << "" << "000000000000000";
        QTest::newRow("leading zeros read as a number") << "000123" << "000000000000123";
        QTest::newRow("masked CPF") << "123.456.789-09" << "000012345678909";
    }

    void formataDocumento15()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormataDocumento15(text), expected);
    }

    // The first column names the routine to call, so that several small text functions can share
    // one table.
    void textReplacements_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SomenteNumeros") << "SomenteNumeros" << "(11) 9.8765-4321 x" << "11987654321";
        QTest::newRow("SubstituiCaractere") << "SubstituiCaractere" << "a;b;c" << "a|b|c";
        QTest::newRow("SubstituiTexto every occurrence") << "SubstituiTexto" << "aXYbXYc" << "a-b-c";
        // The search goes on after each replaced piece: XY and XY are taken and the last X stays.
        QTest::newRow("SubstituiTexto no overlap") << "SubstituiTexto" << "XYXYX" << "--X";
        QTest::newRow("SubstituiTexto case-sensitive") << "SubstituiTexto" << "xyXY" << "xy-";
        QTest::newRow("NomeArquivoValido slash and colon") << "NomeArquivoValido" << "Nota 1/2: final" << "Nota 1-2- final";
        QTest::newRow("NomeArquivoValido all nine") << "NomeArquivoValido" << "\"*/:<>?\\|ok" << "---------ok";
        QTest::newRow("JuntaLinhas") << "JuntaLinhas" << "  um \r\n dois\nTRÊS  " << "um dois TRÊS";
        // The empty line between the two is kept as an empty piece, so joining leaves two blanks.
        QTest::newRow("JuntaLinhas with an empty line") << "JuntaLinhas" << "um\n\ndois" << "um  dois";
        // A lone carriage return ends a line as well, and one at the very end adds no blank.
        QTest::newRow("JuntaLinhas CR only") << "JuntaLinhas" << "um\rdois\r" << "um dois";
        QTest::newRow("ReplaceCommaText") << "ReplaceCommaText" << "\"a\",\"b\"" << "a,b";
        QTest::newRow("RemoveAcento accents") << "RemoveAcento" << "Ação Índio çÃÕü" << "Acao Indio cAOu";
        // Characters without a plain letter to stand for them become question marks, so the length
        // stays the same.
        QTest::newRow("RemoveAcento no equivalent") << "RemoveAcento" << "5€ ß" << "5? ?";
        // Each character gives two hex digits: A is 41, the line feed 0A with its leading zero,
        // and é the single byte E9.
        QTest::newRow("StringToHex") << "StringToHex" << "A\né" << "410AE9";
    }

    void textReplacements()
    {
        QFETCH(QString, routine);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Stays empty if a row names an unknown routine. Since no row expects an empty text, a
        // misspelt name fails instead of passing unnoticed.
        QString actual;
        if (routine == QLatin1String("SomenteNumeros"))
            actual = SomenteNumeros(text);
        else if (routine == QLatin1String("SubstituiCaractere"))
            actual = SubstituiCaractere(text, QLatin1Char(';'), QLatin1Char('|'));
        else if (routine == QLatin1String("SubstituiTexto"))
            actual = SubstituiTexto(text, QStringLiteral("XY"), QStringLiteral("-"));
        else if (routine == QLatin1String("NomeArquivoValido"))
            actual = NomeArquivoValido(text);
        else if (routine == QLatin1String("JuntaLinhas"))
            actual = JuntaLinhas(text);
        else if (routine == QLatin1String("ReplaceCommaText"))
            actual = TFMXUtils::ReplaceCommaText(text);
        else if (routine == QLatin1String("RemoveAcento"))
            actual = TFMXUtils::RemoveAcento(text);
        else if (routine == QLatin1String("StringToHex"))
            actual = TFMXUtils::StringToHex(text);
        QCOMPARE(actual, expected);
    }

    // An empty search text matches at every position, so it needs its own rule: the text comes
    // back unchanged.
    void substituiTextoWithEmptySearchChangesNothing()
    {
        QCOMPARE(SubstituiTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    }

    // Positions count from 1. Position 2 with count 3 takes b, c and d out of abcdef. A count that
    // reaches too far stops at the end, and a position outside 1 to 6 removes nothing.
    void removeTrecho_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << 2 << 3 << "aef";
        QTest::newRow("first") << 1 << 1 << "bcdef";
        QTest::newRow("count past the end") << 5 << 10 << "abcd";
        QTest::newRow("count 0") << 2 << 0 << "abcdef";
        QTest::newRow("position 0") << 0 << 2 << "abcdef";
        QTest::newRow("position past the end") << 7 << 1 << "abcdef";
    }

    void removeTrecho()
    {
        QFETCH(int, position);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(RemoveTrecho(QStringLiteral("abcdef"), position, count), expected);
    }

    // Line breaks are taken out before the text is split, so they never separate pieces. Each
    // character of the second column is a delimiter of its own.
    void divideTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiters");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one delimiter") << "a;b;c" << ";" << QStringList{"a", "b", "c"};
        QTest::newRow("line breaks removed first") << "ab\r\nc;d\ne\rf" << ";" << QStringList{"abc", "def"};
        QTest::newRow("several delimiters") << "a;b|c" << ";|" << QStringList{"a", "b", "c"};
        // Two delimiters in a row and one at the end each produce an empty piece, so pieces keep
        // their positions.
        QTest::newRow("empty pieces kept") << "a;;b;" << ";" << QStringList{"a", "", "b", ""};
        QTest::newRow("no delimiter") << "abc" << ";" << QStringList{"abc"};
        // An empty text gives an empty list, not a list with one empty piece.
        QTest::newRow("empty") << "" << ";" << QStringList{};
        QTest::newRow("line breaks only") << "\r\n" << ";" << QStringList{};
    }

    void divideTexto()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiters);
        QFETCH(QStringList, expected);
        QCOMPARE(DivideTexto(text, delimiters), expected);
    }

    // The test passes -1 as the default, so that value marks texts which are not a number as a
    // whole.
    void textoParaValor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("thousands and decimals") << "1.234,56" << 1234.56;
        QTest::newRow("millions") << "1.234.567,8" << 1234567.8;
        QTest::newRow("decimal comma") << "0,5" << 0.5;
        QTest::newRow("negative") << "-12,25" << -12.25;
        // The point is dropped as a thousands separator even with one digit after it, so 1.5 reads
        // as 15.
        QTest::newRow("point is a thousands point") << "1.5" << 15.0;
        QTest::newRow("blanks around") << " 7,0 " << 7.0;
        QTest::newRow("letters") << "abc" << -1.0;
        QTest::newRow("number then letters") << "12a" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("two commas") << "1,2,3" << -1.0;
    }

    void textoParaValor()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(TextoParaValor(text, -1.0), expected);
    }

    // The conversion depends on the comma being the decimal separator. With other settings it
    // gives the default, even for a text that would be valid under them.
    void textoParaValorWithoutDecimalCommaGivesTheDefault()
    {
        TFormatSettings saved = FormatSettings();
        FormatSettings().DecimalSeparator = QLatin1Char('.');
        FormatSettings().ThousandSeparator = QLatin1Char(',');
        const double value = TextoParaValor(QStringLiteral("1234.5"), 9.0);
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the changed settings to later tests.
        FormatSettings() = saved;
        QCOMPARE(value, 9.0);
    }

    // Each part of the date has a different value, apart from none being zero, so swapped output
    // arguments would show up.
    void dateParts()
    {
        quint16 y, mo, d, h, mi, s, ms;
        DecodificaDataHora(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 7, 89)), y, mo, d, h, mi, s, ms);
        QCOMPARE(QList<quint16>({y, mo, d, h, mi, s, ms}), QList<quint16>({2024, 12, 31, 23, 5, 7, 89}));
        QCOMPARE(NomeMes(1), QStringLiteral("Janeiro"));
        QCOMPARE(NomeMes(3), QStringLiteral("Março"));
        QCOMPARE(NomeMes(12), QStringLiteral("Dezembro"));
        // Months outside 1 to 12 give an empty name and no error.
        QCOMPARE(NomeMes(0), QString());
        QCOMPARE(NomeMes(13), QString());
        // The two choices have different types, and the chosen one must keep its own.
        QCOMPARE(IIf(true, 1, QStringLiteral("b")), QVariant(1));
        QCOMPARE(IIf(false, 1, QStringLiteral("b")), QVariant(QStringLiteral("b")));
    }

    // A question or refusal names its documents: all of them up to ten, the
    // count and the first ten beyond; no list, the text alone.
    void textoComDocumentos_data()
    {
        QTest::addColumn<int>("quantos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("none") << 0 << QStringLiteral("Deseja?");
        QTest::newRow("one") << 1 << QStringLiteral("Deseja?\r\rMDFe(s): 1");
        QTest::newRow("ten") << 10 << QStringLiteral("Deseja?\r\rMDFe(s): 1, 2, 3, 4, 5, 6, 7, 8, 9, 10");
        // Beyond ten the text starts with the total and ends with the number left out, 12 - 10 =
        // 2.
        QTest::newRow("twelve") << 12 << QStringLiteral("Deseja?\r\r12 MDFe(s): 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e mais 2");
    }
    void textoComDocumentos()
    {
        QFETCH(int, quantos);
        QFETCH(QString, esperado);
        QStringList numeros;
        for (int i = 1; i <= quantos; ++i)
            numeros << QString::number(i);
        QCOMPARE(TextoComDocumentos(QStringLiteral("Deseja?"), QStringLiteral("MDFe(s)"), numeros), esperado);
    }

    // The text is encoded as UTF-8 and each byte outside the kept set becomes a percent sign and
    // two capital hex digits. A blank becomes a plus sign, so a real plus has to be encoded, as
    // %2B.
    void encodeUrlParam_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank, ampersand, c-cedilla") << "a &ç" << "a+%26%C3%A7";
        QTest::newRow("kept as they are") << "Az09!$'()*-.@_" << "Az09!$'()*-.@_";
        QTest::newRow("tilde is encoded") << "~" << "%7E";
        QTest::newRow("reserved") << "a=b&c/d?e#f+g%" << "a%3Db%26c%2Fd%3Fe%23f%2Bg%25";
        QTest::newRow("line break") << "a\r\nb" << "a%0D%0Ab";
        // QString holds this character as two code units. They must be combined before encoding to
        // give one sequence of four bytes.
        QTest::newRow("beyond the BMP") << QString::fromUtf8("\xF0\x9F\x98\x80") << "%F0%9F%98%80";
        QTest::newRow("empty") << "" << "";
    }

    void encodeUrlParam()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(EncodeUrlParam(text), expected);
    }

    void sha1_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << "" << "da39a3ee5e6b4b0d3255bfef95601890afd80709";
        QTest::newRow("abc") << "abc" << "a9993e364706816aba3e25717850c26c9cd0d89d";
        // The text is 56 bytes long. With the end mark and the 8-byte length it needs 65, one more
        // than a block holds, so the padding runs into a second block.
        QTest::newRow("two blocks") << "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"
                                    << "84983e441c3bd26ebaae4aa1f95129e5e54670f1";
        QTest::newRow("fox") << "The quick brown fox jumps over the lazy dog"
                             << "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12";
        // The digest is taken over the single byte E9. Hashing é as its two UTF-8 bytes would give
        // a different result.
        QTest::newRow("one byte per character") << "é" << "1599e9fa41ec68c80230491902786bee889f5bcb";
    }

    // The digest is 20 raw bytes, and the separate hex step turns it into 40 lower-case digits.
    void sha1()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        const QByteArray digest = CalculaSHA1(text);
        QCOMPARE(digest.size(), 20);
        QCOMPARE(SHA1Hexadecimal(digest), hex);
    }

    void codificaTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("digits") << "1234567" << "";
        QTest::newRow("with a caller key") << "Conta 0001-9" << "banco";
        QTest::newRow("accented") << "Ação" << "";
        QTest::newRow("empty text") << "" << "";
    }

    // Encodes the same text twice, as the two results may differ, and requires both to decode to
    // the original.
    void codificaTexto()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        const QString first = CodificaTexto(QStringLiteral("E"), text, key);
        const QString second = CodificaTexto(QStringLiteral("E"), text, key);
        static const QRegularExpression upperHex(QStringLiteral("^([0-9A-F]{2})+$"));
        QVERIFY2(upperHex.match(first).hasMatch(), qPrintable(first));
        // One leading byte plus the UTF-8 bytes of the text, at two digits each. Ação has 6 bytes,
        // so the result is 2 + 12 = 14 characters long, and an empty text still gives 2.
        QCOMPARE(first.size(), 2 + 2 * text.toUtf8().size());
        QCOMPARE(CodificaTexto(QStringLiteral("D"), first, key), text);
        QCOMPARE(CodificaTexto(QStringLiteral("D"), second, key), text);
        // An empty text decodes to an empty text under any key, so the checks with a wrong key
        // would say nothing about it.
        if (!text.isEmpty()) {
            QCOMPARE(CodificaTexto(QStringLiteral("D"), first, key + QStringLiteral("x")) == text, false);
            // From here to the end of the block the setting is different while the caller's key
            // stays the same. Decoding must fail, which shows that the setting is part of the key
            // and is not remembered from the earlier calls.
            ScopedEnv other("KALDO_CODIFICATEXTO", QByteArray("outra-chave"));
            QCOMPARE(CodificaTexto(QStringLiteral("D"), first, key) == text, false);
        }
    }

    // Two calls may draw the same first byte by chance, so twenty results are collected and only a
    // single repeated value for all of them fails.
    void codificaTextoVariesWithTheRandomFirstByte()
    {
        QSet<QString> results;
        for (int i = 0; i < 20; ++i)
            results.insert(CodificaTexto(QStringLiteral("E"), QStringLiteral("mesmo texto"), QString()));
        QVERIFY(results.size() > 1);
    }

    // The mode letters are case-sensitive. An unknown mode, a text that is not hexadecimal and an
    // odd number of digits all give an empty text and no exception, so a caller has to check for
    // that.
    void codificaTextoOtherModes()
    {
        QCOMPARE(CodificaTexto(QStringLiteral("X"), QStringLiteral("abc"), QString()), QString());
        QCOMPARE(CodificaTexto(QStringLiteral("e"), QStringLiteral("abc"), QString()), QString());
        QCOMPARE(CodificaTexto(QStringLiteral("D"), QStringLiteral("não é hexadecimal"), QString()), QString());
        QCOMPARE(CodificaTexto(QStringLiteral("D"), QStringLiteral("ABC"), QString()), QString());
    }

    // A key from the caller does not replace the setting: without it the call fails, and the
    // message names the routine.
    void codificaTextoNeedsTheSetting()
    {
        ScopedEnv unset("KALDO_CODIFICATEXTO", std::nullopt);
        try {
            CodificaTexto(QStringLiteral("E"), QStringLiteral("abc"), QStringLiteral("chave"));
            QFAIL("no exception");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("CodificaTexto")), qPrintable(e.Message()));
        }
    }

    // An active block stands between two closed comments, so its SQL runs. An inactive one is a
    // single comment from its first marker to its last. Its colons are doubled as well, so that :a
    // is no longer taken for a parameter while the block is off.
    void alternaBlocosSQL_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<bool>("activate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("deactivate")
            << "select 1 /*C-00(I)*/ and a = :a /*C-00(F)*/ from dual" << QStringList{"C-00"} << false
            << "select 1 /*C-00(R) and a = ::a C-00(R)*/ from dual";
        QTest::newRow("activate")
            << "select 1 /*C-00(R) and a = ::a C-00(R)*/ from dual" << QStringList{"C-00"} << true
            << "select 1 /*C-00(I)*/ and a = :a /*C-00(F)*/ from dual";
        QTest::newRow("already active stays")
            << "x /*C-00(I)*/ :a /*C-00(F)*/" << QStringList{"C-00"} << true << "x /*C-00(I)*/ :a /*C-00(F)*/";
        QTest::newRow("already inactive stays")
            << "x /*C-00(R) ::a C-00(R)*/" << QStringList{"C-00"} << false << "x /*C-00(R) ::a C-00(R)*/";
        QTest::newRow("every occurrence")
            << "/*B(I)*/:a/*B(F)*/ and /*B(I)*/:b/*B(F)*/" << QStringList{"B"} << false
            << "/*B(R)::aB(R)*/ and /*B(R)::bB(R)*/";
        QTest::newRow("only the named blocks")
            << "/*A(I)*/:a/*A(F)*/ /*B(I)*/:b/*B(F)*/" << QStringList{"B"} << false
            << "/*A(I)*/:a/*A(F)*/ /*B(R)::bB(R)*/";
        // The name must match up to its bracket. Otherwise C-0 would also switch the block C-00.
        QTest::newRow("a name that is a prefix of another")
            << "/*C-0(I)*/:a/*C-0(F)*/ /*C-00(I)*/:b/*C-00(F)*/" << QStringList{"C-0"} << false
            << "/*C-0(R)::aC-0(R)*/ /*C-00(I)*/:b/*C-00(F)*/";
        QTest::newRow("several names") << "/*A(R)::aA(R)*/ /*B(R)::bB(R)*/" << QStringList{"A", "B"} << true
                                       << "/*A(I)*/:a/*A(F)*/ /*B(I)*/:b/*B(F)*/";
        QTest::newRow("over lines")
            << "select\n/*C(I)*/\nand x = :x\n/*C(F)*/\n" << QStringList{"C"} << false
            << "select\n/*C(R)\nand x = ::x\nC(R)*/\n";
        // Without the closing marker there is no telling where the block ends, so the text stays
        // as it is.
        QTest::newRow("unclosed block left alone") << "/*C(I)*/ :x" << QStringList{"C"} << false << "/*C(I)*/ :x";
    }

    void alternaBlocosSQL()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, blocks);
        QFETCH(bool, activate);
        QFETCH(QString, expected);
        QCOMPARE(AlternaBlocosSQLTexto(sql, blocks, activate), expected);
        // Switching to a state the block is already in must change nothing. A second pass that
        // doubled the colons again would fail here.
        QCOMPARE(AlternaBlocosSQLTexto(expected, blocks, activate), expected);
    }

    // The query has casts both outside and inside the block. Their double colons must come back
    // exactly as they were after switching off and on, and must not be counted as parameters.
    void alternaBlocosSQLRoundTripsAQuery()
    {
        const QString original = QStringLiteral("select x::numeric\n  from t\n where 1 = 1\n/*F(I)*/\n   and a = :a\n"
                                                "   and b::text = :b\n/*F(F)*/\n");
        TQuery q;
        q.SQL.SetText(original);
        QCOMPARE(q.Params.Count(), 2);
        AlternaBlocosSQL(q, {QStringLiteral("F")}, false);
        // Both parameters stand inside the block, so switching it off leaves none to be bound.
        QCOMPARE(q.Params.Count(), 0);
        AlternaBlocosSQL(q, {QStringLiteral("F")}, true);
        QCOMPARE(q.SQL.Text(), original);
        QCOMPARE(q.Params.Count(), 2);
    }

    // The first pair of digits is the high byte of an escape and is dropped; each later pair gives
    // one character. So 0141 gives only A, from 41.
    void hexToString_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four digits of an escape") << "00E9" << "é";
        QTest::newRow("high byte dropped") << "0141" << "A";
        QTest::newRow("several pairs") << "00414243" << "ABC";
    }

    void hexToString()
    {
        QFETCH(QString, hex);
        QFETCH(QString, expected);
        QCOMPARE(TFMXUtils::HexToString(hex), expected);
    }

    // After the dropped first pair there are 150 characters, of which the first 100 are kept.
    void hexToStringKeepsAHundred()
    {
        const QString hex = QStringLiteral("00") + QStringLiteral("41").repeated(150);
        QCOMPARE(TFMXUtils::HexToString(hex), QString(100, QLatin1Char('A')));
    }

    void replaceHexToString_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Latin-1") << "Jo\\u00e3o \\u00C9" << "João É";
        QTest::newRow("above U+00FF") << "\\u20AC 10" << "€ 10";
        // The two escapes are the halves of one character and must end up next to each other, in
        // order, to form it.
        QTest::newRow("surrogate pair") << "ok \\uD83D\\uDE00" << QString::fromUtf8("ok \xF0\x9F\x98\x80");
        QTest::newRow("every occurrence") << "\\u0041\\u0041-\\u0042" << "AA-B";
        // The first replacement gives a backslash, which forms a new escape with the u0041 behind
        // it. The search must start again and find that one too, giving A.
        QTest::newRow("until none is left") << "\\u005Cu0041" << "A";
        QTest::newRow("nothing to replace") << "plain \\n text" << "plain \\n text";
    }

    void replaceHexToString()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(TFMXUtils::ReplaceHexToString(json), expected);
    }

    void replaceHexToStringRefusesNonHex_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("letters") << "a\\uZZZZ";
        // Many number parsers accept a leading plus sign, so the four characters have to be
        // checked as hex digits and not merely converted.
        QTest::newRow("sign") << "a\\u+123";
        QTest::newRow("too short") << "a\\u12";
    }

    void replaceHexToStringRefusesNonHex()
    {
        QFETCH(QString, json);
        // The whole text is refused when one escape is malformed; no partly replaced text is
        // returned.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TFMXUtils::ReplaceHexToString(json));
    }
};

QTEST_MAIN(TestTexto)
#include "tst_texto.moc"
