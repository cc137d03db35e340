// The bank-slip column mapping: the five lists as the module builds them,
// their lookup, their life from load to LibExit, and the value rules of the
// registration and print builders over real columns of PostgreSQL.
#include "boleto/core/UDeDadosParaJSON.h"
#include "platform/core/GlobaisModulo.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QtTest>

#include <memory>

namespace {

// Keeps list order and any duplicates, so the result can serve to check positions, uniqueness and
// the member order of a built record.
QStringList chavesApi(const TListaDeDadosParaJSON &lista)
{
    QStringList chaves;
    for (int i = 0; i < lista.Count(); ++i)
        chaves << lista.Entrada(i).NomeColunaAPI();
    return chaves;
}

// When the builder yields no member at all, a marker is returned that cannot be JSON text. This
// keeps that case apart from a member holding null or an empty string.
QString valor(const TDeDadosParaJSON &entrada, const TDataSet &dados, TConstrutorJSON construtor)
{
    const std::optional<TJson> v = ValorDeDadosParaJSON(entrada, dados, construtor);
    return v ? JsonSerializado(*v) : QStringLiteral("<sem membro>");
}

} // namespace

// QFETCH and addColumn carry the enum through QVariant. The macro must stand outside any namespace
// and before the first use of the type in a test table.
Q_DECLARE_METATYPE(TJSONTipoCampo)

class TestDeDadosParaJSON : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Leaves the query open on its first row, where the caller reads its values. The query is
    // passed in by reference because it must outlive this call.
    void abre(TQuery &q, const QString &sql)
    {
        q.SQL.SetText(sql);
        q.Open();
        QVERIFY(!q.Eof());
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
    }
    void cleanup() { db.reset(); }

    void camposBoletoNaOrdemDaLista()
    {
        QVERIFY(CamposBoleto);
        QCOMPARE(CamposBoleto->Count(), 58);
        const QStringList chaves = chavesApi(*CamposBoleto);
        QCOMPARE(chaves.first(), QStringLiteral("TituloLocalPagamento"));
        QCOMPARE(chaves.at(22), QStringLiteral("TituloValor"));
        QCOMPARE(chaves.at(25), QStringLiteral("TituloCodDesconto"));
        // Positions are zero-based: the second discount fills 28 to 30 and the interest 31 to 33.
        QCOMPARE(chaves.mid(28, 6), (QStringList{"TituloCodDesconto2", "TituloDataDesconto2", "TituloValorDescontoTaxa2",
                                                 "TituloCodigoJuros", "TituloDataJuros", "TituloValorJuros"}));
        QCOMPARE(chaves.at(38), QStringLiteral("TituloPrazoProtesto"));
        QCOMPARE(chaves.mid(39, 1), QStringList{"TituloCodBaixaDevolucao"});
        QCOMPARE(chaves.last(), QStringLiteral("TituloTipoCobranca"));
        // A set drops repeats, so 58 here means that no JSON key occurs twice; a repeated one
        // would overwrite a member of the record.
        QCOMPARE(QSet<QString>(chaves.begin(), chaves.end()).size(), 58);
        for (int i = 0; i < CamposBoleto->Count(); ++i) {
            const TDeDadosParaJSON &e = CamposBoleto->Entrada(i);
            QCOMPARE(e.TipoDoCampoJSON(), i == 22 ? tpMoney : tpString);
            // A column list keys its entries by column; entries without one share the empty key.
            QCOMPARE(CamposBoleto->Chave(i), e.NomeColunaDataSet());
        }
        // This column name has mixed case, so a query must quote its alias to keep the spelling.
        QCOMPARE(CamposBoleto->Entrada(13).NomeColunaDataSet(), QStringLiteral("SacadoEnderecoPais"));
        // An entry without column takes the default of its type in every record, here an empty
        // text.
        QVERIFY(CamposBoleto->Entrada(25).NomeColunaDataSet().isEmpty());
        QCOMPARE(CamposBoleto->Entrada(38).NomeColunaDataSet(), QStringLiteral("DIAS_PROTESTO"));
    }

    void listasDoServico()
    {
        QCOMPARE(CamposImpressao->Count(), 1);
        QCOMPARE(CamposImpressao->Entrada(0).NomeColunaDataSet(), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
        QCOMPARE(CamposImpressao->Entrada(0).NomeColunaAPI(), QStringLiteral("TipoImpressao"));
        QCOMPARE(CamposImpressao->Entrada(0).TipoDoCampoJSON(), tpInteger);
        QCOMPARE(CamposCedente->Count(), 11);
        QCOMPARE(CamposConta->Count(), 10);
        QCOMPARE(CamposConvenio->Count(), 15);
        // The service's own records are keyed by their JSON keys and fed by no column.
        for (const TListaDeDadosParaJSON *lista : {CamposCedente, CamposConta, CamposConvenio}) {
            for (int i = 0; i < lista->Count(); ++i) {
                QCOMPARE(lista->Chave(i), lista->Entrada(i).NomeColunaAPI());
                QVERIFY(lista->Entrada(i).NomeColunaDataSet().isEmpty());
            }
        }
        // These lists are looked up by JSON key. Upper and lower case are mixed on purpose in some
        // of the names, as the lookup ignores case.
        QCOMPARE(CamposCedente->Localiza(QStringLiteral("cedenteemail"))->TipoDoCampoJSON(), tpString);
        QCOMPARE(CamposConta->Localiza(QStringLiteral("ContaValidacaoAtiva"))->TipoDoCampoJSON(), tpBoolean);
        QCOMPARE(CamposConta->Localiza(QStringLiteral("ContaCodigoEmpresa"))->TipoDoCampoJSON(), tpString);
        QCOMPARE(CamposConvenio->Localiza(QStringLiteral("CONTA"))->TipoDoCampoJSON(), tpInteger);
        // Only case is ignored, so the name has to be spelled exactly as the list has it.
        QCOMPARE(CamposConvenio->Localiza(QStringLiteral("ConvenioDensidaDeRemessa"))->TipoDoCampoJSON(), tpInteger);
        QCOMPARE(CamposConvenio->Localiza(QStringLiteral("ConvenioNossoNumeroBanco"))->TipoDoCampoJSON(), tpBoolean);
        QCOMPARE(CamposConvenio->Localiza(QStringLiteral("ConvenioNumeroRemessa"))->TipoDoCampoJSON(), tpString);
    }

    void localizaSemDiferencaDeCaixa()
    {
        // CamposBoleto is keyed by column: "valor" finds the entry whose JSON key is TituloValor.
        const TDeDadosParaJSON *valor = CamposBoleto->Localiza(QStringLiteral("valor"));
        QVERIFY(valor);
        QCOMPARE(valor->NomeColunaAPI(), QStringLiteral("TituloValor"));
        QCOMPARE(CamposBoleto->Localiza(QStringLiteral("sacadotelefone"))->NomeColunaAPI(), QStringLiteral("SacadoTelefone"));
        // The JSON key itself is no key of this list, and a failed lookup returns a null pointer.
        QVERIFY(!CamposBoleto->Localiza(QStringLiteral("TituloValor")));
    }

    void listasVivemDaCargaAoLibExit()
    {
        // Libera must null all five pointers, not just delete the lists. Cria then has to follow
        // within this test, because the other tests read the same globals.
        GlobaisModulo::Libera();
        QVERIFY(!CamposBoleto && !CamposImpressao && !CamposCedente && !CamposConta && !CamposConvenio);
        GlobaisModulo::Cria();
        QVERIFY(CamposBoleto && CamposImpressao && CamposCedente && CamposConta && CamposConvenio);
        QCOMPARE(CamposBoleto->Count(), 58);
    }

    // Each row gives a type, the SQL of a column and the serialised JSON expected from the
    // registration and the print builder. Quotes inside the expected text are part of the JSON:
    // "\"3\"" is a string and "3" a number.
    void valores_data()
    {
        QTest::addColumn<TJSONTipoCampo>("tipo");
        QTest::addColumn<QString>("coluna");  // SQL of the column C; empty: the row has none
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("impressao");
        // Must equal the marker that valor() returns for a missing member.
        const QString sem = QStringLiteral("<sem membro>");
        // Texts; only the registration builder turns "Á" into "A".
        QTest::newRow("texto") << tpString << "'Ávila São José'::text" << "\"Avila São José\"" << "\"Ávila São José\"";
        // As text, a decimal gets a comma in both builders and no thousands separator.
        QTest::newRow("texto de decimal") << tpString << "1234.5::numeric" << "\"1234,5\"" << "\"1234,5\"";
        QTest::newRow("texto de data") << tpString << "date '2027-01-05'" << "\"05/01/2027\"" << "\"05/01/2027\"";
        // A null text column becomes an empty string, whereas null dates further down stay null.
        QTest::newRow("texto nulo") << tpString << "null::text" << "\"\"" << "\"\"";
        QTest::newRow("texto sem coluna") << tpString << "" << "\"\"" << "\"\"";
        // Numbers by the column's kind: numeric and float8 decimals, integer types whole.
        QTest::newRow("numérico de numeric") << tpNumeric << "12.5::numeric" << "\"12,5\"" << "12.5";
        QTest::newRow("numérico de float8") << tpNumeric << "0.25::float8" << "\"0,25\"" << "0.25";
        // The column's kind decides and not the value: 3 from a numeric column is still a string
        // in the registration, while 7 from an integer column below is a number.
        QTest::newRow("numérico decimal inteiro") << tpNumeric << "3::numeric" << "\"3\"" << "3";
        QTest::newRow("numérico de integer") << tpNumeric << "7::integer" << "7" << "7";
        // Nine thousand million does not fit in 32 bits, so this row fails if the value passes
        // through an int.
        QTest::newRow("numérico de bigint") << tpNumeric << "9000000000::bigint" << "9000000000" << "9000000000";
        // A text column under tpNumeric gives no member at all, but a missing column in the next
        // row gives the default 0.
        QTest::newRow("numérico de texto") << tpNumeric << "'7'::text" << sem << sem;
        QTest::newRow("numérico sem coluna") << tpNumeric << "" << "0" << "0";
        QTest::newRow("inteiro de integer") << tpInteger << "2::smallint" << "2" << "2";
        QTest::newRow("inteiro de decimal") << tpInteger << "4::numeric" << "4" << "4";
        // Unlike tpNumeric, tpInteger does convert a text column.
        QTest::newRow("inteiro de texto") << tpInteger << "'42'::text" << "42" << "42";
        QTest::newRow("inteiro sem coluna") << tpInteger << "" << "0" << "0";
        QTest::newRow("lógico") << tpBoolean << "true" << "true" << "true";
        QTest::newRow("lógico nulo") << tpBoolean << "null::boolean" << "false" << "false";
        QTest::newRow("lógico sem coluna") << tpBoolean << "" << "false" << "false";
        // Dates: blank is null; the two builders write the time apart.
        QTest::newRow("data") << tpDate << "date '2027-01-05'" << "\"05-01-2027\"" << "\"05-01-2027\"";
        QTest::newRow("data de texto") << tpDate << "'05/01/2027'::text" << "\"05-01-2027\"" << "\"05-01-2027\"";
        QTest::newRow("data em branco") << tpDate << "'  '::text" << "null" << "null";
        QTest::newRow("data nula") << tpDate << "null::date" << "null" << "null";
        QTest::newRow("data sem coluna") << tpDate << "" << "null" << "null";
        // The builders differ only before the milliseconds: a point in the registration, a colon
        // in the print.
        QTest::newRow("data e hora") << tpDateTime << "timestamp(3) '2027-01-05 13:04:05.123'"
                                     << "\"05-01-2027T13:04:05.123\"" << "\"05-01-2027T13:04:05:123\"";
        QTest::newRow("data e hora nula") << tpDateTime << "null::timestamp" << "null" << "null";
        QTest::newRow("data e hora sem coluna") << tpDateTime << "" << "null" << "null";
        // Money: the registration builder's text of a decimal column, with Brazilian separators.
        QTest::newRow("dinheiro") << tpMoney << "1234.5::numeric" << "\"1.234,50\"" << sem;
        // Rounded to two places, with a point at each group of three digits.
        QTest::newRow("dinheiro de float8") << tpMoney << "1234567.891::float8" << "\"1.234.567,89\"" << sem;
        // Only decimal columns count as money; an integer one gives no member although it holds a
        // number.
        QTest::newRow("dinheiro de integer") << tpMoney << "12::integer" << sem << sem;
        QTest::newRow("dinheiro de texto") << tpMoney << "'12'::text" << sem << sem;
        // The default is the number 0, not a formatted text such as "0,00".
        QTest::newRow("dinheiro sem coluna") << tpMoney << "" << "0" << sem;
    }

    void valores()
    {
        QFETCH(TJSONTipoCampo, tipo);
        QFETCH(QString, coluna);
        QFETCH(QString, registro);
        QFETCH(QString, impressao);
        TQuery q;
        // For a row without column the query still returns a row, but its only column is called
        // outra, so the search for C finds nothing.
        abre(q, coluna.isEmpty() ? QStringLiteral("select 1 as outra") : QStringLiteral("select %1 as c").arg(coluna));
        const TDeDadosParaJSON entrada(QStringLiteral("C"), QStringLiteral("k"), tipo);
        QCOMPARE(valor(entrada, q, TConstrutorJSON::Registro), registro);
        QCOMPARE(valor(entrada, q, TConstrutorJSON::Impressao), impressao);
        // An entry without column takes the default whatever the row holds.
        if (coluna.isEmpty()) {
            // An empty column name must give the same default as a name the row lacks.
            const TDeDadosParaJSON semColuna(QString(), QStringLiteral("k"), tipo);
            QCOMPARE(valor(semColuna, q, TConstrutorJSON::Registro), registro);
        }
    }

    void registroDoTituloPelaLista()
    {
        TQuery q;
        // PostgreSQL folds unquoted aliases to lower case, so only SacadoEnderecoPais needs
        // quotes. The row feeds four entries of the list and leaves the rest to their defaults.
        abre(q, QStringLiteral("select 1234.5::numeric as valor, 'Ágata Ávila'::text as nome_cliente,"
                               " date '2027-01-05' as data_vencimento, 'Brasil' as \"SacadoEnderecoPais\""));
        TJson registro = TJson::object();
        AdicionaMembrosJSON(registro, *CamposBoleto, q, TConstrutorJSON::Registro);
        // Every entry gives a member, including those whose column is absent from the row.
        QCOMPARE(int(registro.size()), 58);
        QStringList chaves;
        for (const auto &[chave, v] : registro.items())
            chaves << JsonQString(chave);
        // Holds only while the JSON object keeps insertion order; one that sorted its keys would
        // fail here.
        QCOMPARE(chaves, chavesApi(*CamposBoleto));
        QCOMPARE(JsonQString(registro["TituloValor"].get<std::string>()), QStringLiteral("1.234,50"));
        QCOMPARE(JsonQString(registro["SacadoNome"].get<std::string>()), QStringLiteral("Agata Avila"));
        // The column is a date but the entry is tpString, hence slashes and not the dashes of
        // tpDate.
        QCOMPARE(JsonQString(registro["TituloDataVencimento"].get<std::string>()), QStringLiteral("05/01/2027"));
        QCOMPARE(JsonQString(registro["SacadoEnderecoPais"].get<std::string>()), QStringLiteral("Brasil"));
        // Columns the row lacks and entries without column are empty texts.
        QCOMPARE(registro["SacadoTelefone"], TJson(""));
        QCOMPARE(registro["TituloCodDesconto"], TJson(""));
        QCOMPARE(registro["TituloTipoCobranca"], TJson(""));
    }
};

QTEST_GUILESS_MAIN(TestDeDadosParaJSON)
#include "tst_deDadosParaJSON.moc"
