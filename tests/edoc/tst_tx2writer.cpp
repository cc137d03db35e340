// TX2 field lines from tag queries, and the batch text.
#include "edoc/core/TX2Writer.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

// Checks how query rows and typed values become TX2 text. A row goes through adicionarCamposTX2
// into a TTX2Lines, which holds Name=value lines ended by CR LF, and TTX2Lote joins such blocks
// under one format line. Typed values pass through valorTX2, destinatariosTX2 or subcamposTX2,
// where a line break or a separator inside a value turns into a blank so that it cannot begin a
// new line, recipient or pair. The remaining tests find and remove lines by name. The fixture in
// db is rebuilt around every data row, because linesOf runs real SQL.
class TestTX2Writer : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Runs the select and returns the text its current row produces. The query is handed no
    // connection here, so it depends on init() having called dataBase() first.
    QString linesOf(const QString &select, TNomesTX2 nomes = TNomesTX2::Maiusculas)
    {
        TQuery q;
        q.SQL.Add(select);
        q.Open();
        TTX2Lines lines;
        adicionarCamposTX2(lines, q, nomes);
        return lines.Text();
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        // Called for its effect; the returned database is not needed here.
        db->dataBase();
    }
    void cleanup() { db.reset(); }

    // Every select ends with a key column that must not appear in the text. It is skipped by
    // position, not by name: it is called chave in some rows and k in others.
    void fieldLines_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("lines");
        QTest::newRow("names upper-cased, key skipped")
            << "select '35' as cUF_5, '1' as tpAmb_6, 0 as chave /* campo chave sempre na ultima posicao */ from dual"
            << "CUF_5=35\r\nTPAMB_6=1\r\n";
        QTest::newRow("only the key column") << "select 0 as chave from dual" << "";
        // A null drops the whole line, while the blank value in the next row still writes its name
        // with nothing after the '='.
        QTest::newRow("null writes nothing") << "select null::text as a_1, 'x' as b_2, 0 as k from dual" << "B_2=x\r\n";
        QTest::newRow("blanks write the name") << "select '   ' as xObs_1, 0 as k from dual" << "XOBS_1=\r\n";
        // The backslashes are doubled for C++, and the E'' literal makes PostgreSQL turn them into
        // a real CR LF. Both lines are trimmed and then joined with one blank.
        QTest::newRow("lines joined") << "select E'  Linha um \\r\\n  linha dois  ' as infCpl_1, 0 as k from dual"
                                      << "INFCPL_1=Linha um linha dois\r\n";
        // The format belongs to the SQL: to_char turns 1234.5 into the text 1234.50, and the
        // writer passes it on without touching the decimals.
        QTest::newRow("numbers as the query writes them")
            << "select to_char(1234.5, 'fm999999990.00') as vCarga_1, 0 as k from dual" << "VCARGA_1=1234.50\r\n";
    }

    void fieldLines()
    {
        QFETCH(QString, select);
        QFETCH(QString, lines);
        QCOMPARE(linesOf(select), lines);
    }

    // The one routine every typed value of a block goes through.
    void typedValuesNeverStartALineOrARecipient_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("separadores");
        // The blanks mode travels through the table as an int, and the test casts it back to
        // TBrancosTX2.
        QTest::addColumn<int>("brancos");
        QTest::addColumn<QString>("linha");
        const int aparados = int(TBrancosTX2::Aparados);
        const int comoGravados = int(TBrancosTX2::ComoGravados);
        QTest::newRow("clean") << "Impressora Fiscal 01" << "" << aparados << "Impressora Fiscal 01";
        // CR LF counts as one break and gives one blank, not two. What follows stays on the same
        // line, so a command word typed into a value is not read as a command.
        QTest::newRow("CR LF") << "a@b.com\r\nSALVARRPS" << "" << aparados << "a@b.com SALVARRPS";
        QTest::newRow("LF") << "a@b.com\nINCLUIRFATURA" << "" << aparados << "a@b.com INCLUIRFATURA";
        QTest::newRow("lone CR") << "a@b.com\rSALVAR" << "" << aparados << "a@b.com SALVAR";
        QTest::newRow("lines trimmed, blanks at the ends") << "  um  \r\n  dois  " << "" << aparados << "um dois";
        // The separators are a set of characters, not one string: with ",;" a comma and a
        // semicolon are both replaced.
        QTest::newRow("separator as a blank") << "a@b.com,c@d.com;e@f.com" << ",;" << aparados
                                              << "a@b.com c@d.com e@f.com";
        QTest::newRow("separator at an end") << ";a@b.com," << ",;" << aparados << "a@b.com";
        QTest::newRow("separator of the pairs") << "Rua 1|Observacao=x" << "|" << aparados << "Rua 1 Observacao=x";
        // Blanks of other scripts at the ends go too, as they always did.
        QTest::newRow("no-break blanks at the ends") << QString::fromUtf8("\u00A0x y\u00A0") << "" << aparados << "x y";
        QTest::newRow("no-break blanks at the ends, a separator given")
            << QString::fromUtf8("\u00A0x,y\u00A0") << "," << aparados << "x y";
        QTest::newRow("separators not given stay") << "a,b|c=d" << "" << aparados << "a,b|c=d";
        // The comma becomes a blank at the end of the first line and is trimmed before the join,
        // so a single blank remains between x and y.
        QTest::newRow("line break and separator") << "x,\r\ny" << "," << aparados << "x y";
        // ComoGravados keeps the blanks at the ends as long as the value holds no line break.
        QTest::newRow("as stored: blanks kept") << "2.00 " << "" << comoGravados << "2.00 ";
        // With a break in it the value is trimmed even in this mode: the blank before 3.00 and the
        // one at the end both go.
        QTest::newRow("as stored: a line break joins") << " 3.00\r\nsalvarenviCTe " << "" << comoGravados
                                                       << "3.00 salvarenviCTe";
        QTest::newRow("as stored: a lone LF joins") << "3.00 \nx" << "" << comoGravados << "3.00 x";
        QTest::newRow("as stored: a lone CR joins") << "3.00 \rx" << "" << comoGravados << "3.00 x";
        QTest::newRow("as stored: separators as blanks") << " a;b " << ";" << comoGravados << " a b ";
        QTest::newRow("as stored: separators and a line break") << " a;\nb " << ";" << comoGravados << "a b";
    }

    void typedValuesNeverStartALineOrARecipient()
    {
        QFETCH(QString, valor);
        QFETCH(QString, separadores);
        QFETCH(int, brancos);
        QFETCH(QString, linha);
        QCOMPARE(valorTX2(valor, separadores, TBrancosTX2(brancos)), linha);
        TTX2Lines linhas;
        linhas.AddField(QStringLiteral("Campo"), valor, separadores);
        // AddField is given no blanks mode and trims, so its text can be compared for the Aparados
        // rows alone. The count below holds for both modes: one value gives one line.
        if (TBrancosTX2(brancos) == TBrancosTX2::Aparados)
            QCOMPARE(linhas.Text(), QStringLiteral("Campo=") + linha + QStringLiteral("\r\n"));
        QCOMPARE(linhas.Count(), 1);
    }

    void recipientsAndPairsOnlyAtTheirSeparators_data()
    {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("pares");
        QTest::newRow("none") << QStringList{} << "" << "";
        QTest::newRow("one") << QStringList{"a@b.com"} << "a@b.com" << "N0=a@b.com";
        QTest::newRow("two") << QStringList{"a@b.com", " c@d.com "} << "a@b.com;c@d.com" << "N0=a@b.com|N1=c@d.com";
        // The same values feed both functions. The recipient list is joined with ';' yet also
        // blanks a comma inside a value, while the pairs leave it alone because their delimiter is
        // '|'.
        QTest::newRow("a comma in one") << QStringList{"a@b.com,x@y.com", "c@d.com"} << "a@b.com x@y.com;c@d.com"
                                        << "N0=a@b.com,x@y.com|N1=c@d.com";
        QTest::newRow("a semicolon in one") << QStringList{"a@b.com;x@y.com"} << "a@b.com x@y.com"
                                            << "N0=a@b.com;x@y.com";
        QTest::newRow("a line break in one") << QStringList{"a@b.com\r\nSALVAR", "c"} << "a@b.com SALVAR;c"
                                             << "N0=a@b.com SALVAR|N1=c";
        // Here it is the other way round: '|' is harmless among recipients, but in the pairs it
        // would begin a second one, Obs=2.
        QTest::newRow("the pairs' delimiter in one") << QStringList{"Rua 1|Obs=2"} << "Rua 1|Obs=2" << "N0=Rua 1 Obs=2";
        // An empty value keeps its place, so the later ones do not move up: b is still N2.
        QTest::newRow("an empty one kept") << QStringList{"a", "", "b"} << "a;;b" << "N0=a|N1=|N2=b";
    }

    void recipientsAndPairsOnlyAtTheirSeparators()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, lista);
        QFETCH(QString, pares);
        QCOMPARE(destinatariosTX2(valores, QLatin1Char(';')), lista);
        QList<QPair<QString, QString>> campos;
        for (int i = 0; i < valores.size(); ++i)
            campos.append({QStringLiteral("N%1").arg(i), valores.at(i)});
        QCOMPARE(subcamposTX2(campos, QLatin1Char('|')), pares);
    }

    void namesAsReportedWhenTheBuilderAsks()
    {
        // The quoted alias keeps its case in PostgreSQL, and ComoInformados writes the name as the
        // query reports it. The default mode would give CUF_5.
        QCOMPARE(linesOf(QStringLiteral("select '35' as \"cUF_5\", 0 as k from dual"), TNomesTX2::ComoInformados),
                 QStringLiteral("cUF_5=35\r\n"));
    }

    void batchPutsBlocksAfterTheFormatLine()
    {
        TTX2Lines a, b;
        a.Add(QStringLiteral("INCLUIRenviMDFe"));
        a.Add(QStringLiteral("SALVARenviMDFe"));
        b.Add(QStringLiteral("INCLUIRenviMDFe"));
        TTX2Lote lote;
        lote.AddBlock(a);
        lote.AddBlock(b);
        QCOMPARE(lote.Text(), QStringLiteral("Formato=tx2\r\nINCLUIRenviMDFe\r\nSALVARenviMDFe\r\nINCLUIRenviMDFe\r\n"));
        // Adding a block to the batch leaves the block itself as it was.
        QCOMPARE(a.Count(), 2);
    }

    void lineFoundByNameAndRemoved_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("semALinha");
        // The full text, expected again in the rows where the name is not found and nothing is
        // removed.
        const QString tudo = QStringLiteral("INCLUIR\r\nINDPRES_B25B=9\r\nINDINTERMED_B25C=1\r\nX=a=b\r\nSALVAR\r\n");
        QTest::newRow("case ignored") << "indIntermed_B25c" << 2 << "1"
                                      << "INCLUIR\r\nINDPRES_B25B=9\r\nX=a=b\r\nSALVAR\r\n";
        // The name ends at the first '=', so X=a=b has the value a=b.
        QTest::newRow("value holding '='") << "x" << 3 << "a=b"
                                           << "INCLUIR\r\nINDPRES_B25B=9\r\nINDINTERMED_B25C=1\r\nSALVAR\r\n";
        QTest::newRow("a name's beginning is not the name") << "INDPRES" << -1 << "" << tudo;
        QTest::newRow("a line without '='") << "INCLUIR" << -1 << "" << tudo;
    }

    void lineFoundByNameAndRemoved()
    {
        QFETCH(QString, nome);
        QFETCH(int, indice);
        QFETCH(QString, valor);
        QFETCH(QString, semALinha);
        TTX2Lines linhas;
        for (const char *l : {"INCLUIR", "INDPRES_B25B=9", "INDINTERMED_B25C=1", "X=a=b"})
            linhas.Add(QLatin1String(l));
        // The fifth line comes through AddText. Its closing CR LF must not count as a further
        // empty line, as the count of 5 below shows.
        linhas.AddText(QStringLiteral("SALVAR\r\n"));
        QCOMPARE(linhas.IndexOfName(nome), indice);
        // For a name not found the index is -1: ValueFromIndex then gives an empty string, and
        // Delete changes nothing.
        QCOMPARE(linhas.ValueFromIndex(indice), valor);
        linhas.Delete(indice);
        QCOMPARE(linhas.Text(), semALinha);
        QCOMPARE(linhas.Count(), indice < 0 ? 5 : 4);
        // Appending goes on after a removal.
        linhas.Add(QStringLiteral("FIM"));
        QVERIFY(linhas.Text().endsWith(QStringLiteral("SALVAR\r\nFIM\r\n")));
    }

    void lastLineRemoved()
    {
        TTX2Lines linhas;
        linhas.Add(QStringLiteral("A=1"));
        linhas.Add(QStringLiteral("B=2"));
        linhas.Delete(1);
        QCOMPARE(linhas.Text(), QStringLiteral("A=1\r\n"));
        // An index past the end is ignored, as -1 is in the test above.
        linhas.Delete(5);
        QCOMPARE(linhas.Count(), 1);
        QCOMPARE(linhas.ValueFromIndex(1), QString());
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTX2Writer)
#include "tst_tx2writer.moc"
