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
};

QTEST_GUILESS_MAIN(TestTX2Writer)
#include "tst_tx2writer.moc"
