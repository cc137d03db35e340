// The registry's shared vocabulary, without a database: the trip window's
// code 999, the error object, the address rule, the stamps, the module's
// number text, the row-to-JSON conversion and the member search.
#include "integrations/core/DadosParaJson.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/TDataSet.h"

#include <QTest>

// Pins the exact results of the shared integration helpers, mostly through data tables whose rows
// are the specification. Inputs are plain values or an in-memory row, so the tests share no state
// and may run in any order; the one process-wide setting changed, the default locale, is put back.
// Text results are compared whole, which also fixes member order, separators and number formats
// that the other end of an integration would see.
class TestIntegracaoRegistro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tripWindowKnows999ButNot10061_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("monitoramento");
        // The same code is read by two vocabularies: 999 has a text only for the trip window,
        // while 10061 in the next row has one only for the registry.
        QTest::newRow("999") << 999 << "ERRO DESCONHECIDO" << "Integração Pendente (Falha)";
        QTest::newRow("10061") << 10061 << "Conexão Recusada (Servidor não está online)" << "ERRO DESCONHECIDO";
        QTest::newRow("201") << 201 << "Integração Concluida" << "Integração Concluida";
        QTest::newRow("415") << 415 << "ERRO DESCONHECIDO" << "ERRO DESCONHECIDO";
    }

    void tripWindowKnows999ButNot10061()
    {
        QFETCH(int, status);
        QFETCH(QString, registro);
        QFETCH(QString, monitoramento);
        QCOMPARE(SituacaoIntegracao(status, TEscritorLogIntegracao::Registro).situacao, registro);
        const TSituacaoIntegracao viagem = SituacaoIntegracao(status, TEscritorLogIntegracao::Monitoramento);
        QCOMPARE(viagem.situacao, monitoramento);
        // Of the four codes, 201 alone needs no further resolving and gives 0; the failure 999 and
        // the two unknown to this window give 1.
        QCOMPARE(viagem.resolveIntegracao, status == 201 ? 0 : 1);
    }

    void errorObjectHasItsThreeStringMembersInOrder()
    {
        // Compared as text and not as parsed JSON, so the order of the members and the absence of
        // blanks count. The code is a string, not a number.
        QCOMPARE(RetornaErroJson(QStringLiteral("URL API não informado.")),
                 QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"URL API não informado.\"}"));
        // The quotes and the line feed must come out escaped, or the message would break the
        // object that carries it.
        QCOMPARE(RetornaErroJson(QStringLiteral("a \"b\"\nc")),
                 QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"a \\\"b\\\"\\nc\"}"));
    }

    void baseAddressLosesOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("base");
        QTest::newRow("one") << "http://h/api/" << "http://h/api";
        QTest::newRow("two") << "http://h/api//" << "http://h/api/";
        QTest::newRow("none") << "http://h/api" << "http://h/api";
        QTest::newRow("empty") << "" << "";
    }

    void baseAddressLosesOneTrailingSlash()
    {
        QFETCH(QString, url);
        QFETCH(QString, base);
        QCOMPARE(EnderecoBaseIntegracao(url), base);
    }

    void blankUrlCountsAsNull()
    {
        QVERIFY(!UrlIntegracaoInformada(QVariant()));
        // Blanks and tabs alone are no address, the same as a null column.
        QVERIFY(!UrlIntegracaoInformada(QStringLiteral(" \t")));
        QVERIFY(UrlIntegracaoInformada(QStringLiteral("http://h")));
    }

    void stampIgnoresTheLocale()
    {
        const QLocale anterior;
        // US English would put the month first and use a 12-hour clock. With 5 December as the
        // moment, a swapped day and month would show as 12/05.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime momento(QDate(2024, 12, 5), QTime(7, 8, 9));
        QCOMPARE(CarimboIntegracao(momento), QStringLiteral("05/12/2024 07:08:09"));
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(anterior);
    }

    void moduleNumberText_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("decimal") << 12.5 << "12,5";
        // 0.1 has no exact binary form; the text is the shortest that reads back as the same
        // double, not its long expansion.
        QTest::newRow("shortest") << 0.1 << "0,1";
        QTest::newRow("no grouping") << 1234567.25 << "1234567,25";
        // 1e20 is beyond a 64-bit integer, whose limit is about 9.2e18, and still has to be
        // written in full digits without an exponent.
        QTest::newRow("large whole") << 1e20 << "100000000000000000000";
        QTest::newRow("negative") << -3.75 << "-3,75";
        // The sign of a negative zero is dropped, so "-0" never appears.
        QTest::newRow("negative zero") << -0.0 << "0";
    }

    void moduleNumberText()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(TextoNumeroModulo(valor), texto);
    }

    void rowToJsonByColumnKind()
    {
        TMemDataSet linha;
        linha.FieldDefsAdd(QStringLiteral("texto"), TFieldType::ftString);
        linha.FieldDefsAdd(QStringLiteral("inteiro"), TFieldType::ftLargeint);
        linha.FieldDefsAdd(QStringLiteral("decimal"), TFieldType::ftFloat);
        linha.FieldDefsAdd(QStringLiteral("inteiro_decimal"), TFieldType::ftFloat);
        linha.FieldDefsAdd(QStringLiteral("nulo"), TFieldType::ftFloat);
        linha.FieldDefsAdd(QStringLiteral("data"), TFieldType::ftDate);
        linha.FieldDefsAdd(QStringLiteral("momento"), TFieldType::ftDateTime);
        linha.FieldDefsAdd(QStringLiteral("hora"), TFieldType::ftTime);
        linha.FieldDefsAdd(QStringLiteral("valor"), TFieldType::ftCurrency);
        linha.Open();
        // The values follow the order of the FieldDefsAdd calls. 9007199254740993 is 2^53 + 1,
        // which a double cannot hold, so a detour through floating point would end in 992. 0.1 +
        // 0.2 needs 17 digits to survive unchanged.
        linha.AppendRecord({QStringLiteral("ação \"x\""), qlonglong(9007199254740993LL), 0.1 + 0.2, 3.0, QVariant(),
                            QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(8, 30, 1)), QTime(23, 59, 58), 12.5});
        // The column kind decides the form: a float of 3.0 loses its decimals, a currency becomes
        // a string with two decimals and a point, and a null float stays null instead of turning
        // into 0.
        QCOMPARE(QString::fromStdString(RegistroParaJson(linha).dump()),
                 QStringLiteral("{\"texto\":\"ação \\\"x\\\"\",\"inteiro\":9007199254740993,\"decimal\":0.30000000000000004,"
                                "\"inteiro_decimal\":3,\"nulo\":null,\"data\":\"2024-03-05\",\"momento\":\"2024-03-05 08:30:01\","
                                "\"hora\":\"23:59:58\",\"valor\":\"12.50\"}"));
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inteiro");
        QTest::newRow("digits") << "300" << true;
        QTest::newRow("signed") << "-7" << true;
        QTest::newRow("decimal") << "3.0" << false;
        // A leading blank is refused here, although many number parsers skip it.
        QTest::newRow("blank") << " 3" << false;
        QTest::newRow("empty") << "" << false;
        // 9223372036854775808 is 2^63, one more than the largest signed 64-bit integer, so
        // overflow gives no value instead of a wrapped one.
        QTest::newRow("too long") << "9223372036854775808" << false;
    }

    void wholeNumbers()
    {
        QFETCH(QString, texto);
        QFETCH(bool, inteiro);
        QCOMPARE(NumeroInteiro(texto).has_value(), inteiro);
    }

    void memberSearch_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        // The search goes into a nested value before it looks at later members, so the inner "7"
        // wins over the outer "9". Names match without regard to case.
        QTest::newRow("inside an array first") << "{\"data\":[{\"id\":\"7\"}],\"id\":\"9\"}" << "ID" << "7";
        // The inner object's empty "id" ends the search of that object, so "x" is not considered.
        // Being empty, it does not count as found, and the outer search goes on to 5.
        QTest::newRow("empty inner match ends only the inner search")
            << "{\"a\":{\"id\":\"\",\"x\":\"1\"},\"id\":5}" << "id" << "5";
        // An array that holds no object as its first element ends the whole search, even though a
        // matching member follows. In the row with the array after the match, the result is
        // already found.
        QTest::newRow("empty array fails") << "{\"a\":[],\"id\":\"1\"}" << "id" << "";
        QTest::newRow("array of a text fails") << "{\"a\":[\"s\"],\"id\":\"1\"}" << "id" << "";
        QTest::newRow("array of null fails") << "{\"a\":[null],\"id\":\"1\"}" << "id" << "";
        QTest::newRow("array after the match") << "{\"id\":\"1\",\"a\":[]}" << "id" << "1";
        QTest::newRow("blanks around the name") << "{\" codigo \":\"X1\"}" << "codigo" << "X1";
        // Only the names inside the JSON are trimmed; a blank in the requested name makes it match
        // nothing.
        QTest::newRow("name not trimmed on the asking side") << "{\"codigo\":\"X1\"}" << " codigo" << "";
        QTest::newRow("whole number") << "{\"codigo\":12}" << "codigo" << "12";
        // Decimals come back with a comma, as in the module's number text, whatever the JSON
        // spelling.
        QTest::newRow("decimal number") << "{\"codigo\":12.5}" << "codigo" << "12,5";
        QTest::newRow("exponent") << "{\"codigo\":1.5e3}" << "codigo" << "1500";
        QTest::newRow("negative") << "{\"codigo\":-2}" << "codigo" << "-2";
        QTest::newRow("true") << "{\"ok\":true}" << "OK" << "true";
        QTest::newRow("false") << "{\"ok\":false}" << "ok" << "false";
        QTest::newRow("null") << "{\"ok\":null}" << "ok" << "null";
        QTest::newRow("escapes resolved") << "{\"m\":\"a\\\"b\\u00e3\"}" << "m" << "a\"bã";
        QTest::newRow("non-ASCII becomes ?") << "{\"mensagem\":\"não é\"}" << "mensagem" << "n?o ?";
        QTest::newRow("non-ASCII name never matches") << "{\"situação\":\"x\"}" << "situação" << "";
        // The whole name must match: "id2" is not taken for "id", and the later "ID" comes too
        // late.
        QTest::newRow("first match wins") << "{\"id\":\"1\",\"id2\":\"2\",\"ID\":\"3\"}" << "id" << "1";
        QTest::newRow("nested object first") << "{\"a\":{\"b\":{\"id\":\"deep\"}},\"id\":\"top\"}" << "id" << "deep";
        QTest::newRow("missing") << "{\"a\":1}" << "id" << "";
        // The root must be an object; an array there yields nothing, even with a matching member
        // inside.
        QTest::newRow("root array") << "[{\"id\":\"1\"}]" << "id" << "";
        QTest::newRow("plain text") << "erro 500" << "id" << "";
        QTest::newRow("empty text") << "" << "id" << "";
        // Text that does not parse gives an empty result, not the members read before the break.
        QTest::newRow("truncated JSON") << "{\"id\":\"1\"" << "id" << "";
    }

    void memberSearch()
    {
        QFETCH(QString, json);
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        // Not found, unparsable and truly empty all give the same empty text, so a caller cannot
        // tell them apart by the result.
        QCOMPARE(getCamposJsonString(json, nome), valor);
    }
};

QTEST_GUILESS_MAIN(TestIntegracaoRegistro)
#include "tst_integracaoregistro.moc"
