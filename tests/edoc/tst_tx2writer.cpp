// TX2 field lines from tag queries, and the batch text.
#include "edoc/core/TX2Writer.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

class TestTX2Writer : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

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
        db->dataBase();
    }
    void cleanup() { db.reset(); }

    void fieldLines_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("lines");
        QTest::newRow("names upper-cased, key skipped")
            << "select '35' as cUF_5, '1' as tpAmb_6, 0 as chave /* campo chave sempre na ultima posicao */ from dual"
            << "CUF_5=35\r\nTPAMB_6=1\r\n";
        QTest::newRow("only the key column") << "select 0 as chave from dual" << "";
        QTest::newRow("null writes nothing") << "select null::text as a_1, 'x' as b_2, 0 as k from dual" << "B_2=x\r\n";
        QTest::newRow("blanks write the name") << "select '   ' as xObs_1, 0 as k from dual" << "XOBS_1=\r\n";
        QTest::newRow("lines joined") << "select E'  Linha um \\r\\n  linha dois  ' as infCpl_1, 0 as k from dual"
                                      << "INFCPL_1=Linha um linha dois\r\n";
        QTest::newRow("numbers as the query writes them")
            << "select to_char(1234.5, 'fm999999990.00') as vCarga_1, 0 as k from dual" << "VCARGA_1=1234.50\r\n";
    }

    void fieldLines()
    {
        QFETCH(QString, select);
        QFETCH(QString, lines);
        QCOMPARE(linesOf(select), lines);
    }

    void namesAsReportedWhenTheBuilderAsks()
    {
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
        QCOMPARE(a.Count(), 2);
    }

    void lineFoundByNameAndRemoved_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("semALinha");
        const QString tudo = QStringLiteral("INCLUIR\r\nINDPRES_B25B=9\r\nINDINTERMED_B25C=1\r\nX=a=b\r\nSALVAR\r\n");
        QTest::newRow("case ignored") << "indIntermed_B25c" << 2 << "1"
                                      << "INCLUIR\r\nINDPRES_B25B=9\r\nX=a=b\r\nSALVAR\r\n";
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
        linhas.AddText(QStringLiteral("SALVAR\r\n"));
        QCOMPARE(linhas.IndexOfName(nome), indice);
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
        linhas.Delete(5);
        QCOMPARE(linhas.Count(), 1);
        QCOMPARE(linhas.ValueFromIndex(1), QString());
    }
};

QTEST_GUILESS_MAIN(TestTX2Writer)
#include "tst_tx2writer.moc"
