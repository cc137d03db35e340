// Rewriting the filter and sort sections of a list query.
#include "framework/core/SecoesSQL.h"

#include <QTest>

// Builds a list query as lines of text, lets the routines cut or replace its filter and sort
// sections, and compares what is left. A marker line opens each section, and the filter stands
// before the sort. The routines change the list they are given, so each test starts from a new
// copy.
class TestSecoesSQL : public QObject
{
    Q_OBJECT

    static QStringList lista()
    {
        return {QStringLiteral("/*PRG# 9070*/ select *"), QStringLiteral("  from kaldo_fis.mdfe m"),
                QStringLiteral(" where m.codigo_empresa = :empresa"), kMarcadorWhere, QStringLiteral("WHERE "),
                QStringLiteral("  \"numero_mdfe\" = :f1"), kMarcadorOrderBy, QStringLiteral("ORDER BY \"numero_mdfe\"")};
    }

private Q_SLOTS:
    void sortSectionIsCutAtTheLastMarker()
    {
        QStringList sql = lista();
        const QStringList ordem = CortaSecaoOrdem(sql);
        QCOMPARE(ordem, (QStringList{kMarcadorOrderBy, QStringLiteral("ORDER BY \"numero_mdfe\"")}));
        QCOMPARE(sql.size(), 6);
        // Without a marker nothing is cut and the result is empty.
        QStringList semMarcador{QStringLiteral("select 1")};
        QVERIFY(CortaSecaoOrdem(semMarcador).isEmpty());
        QCOMPARE(semMarcador.size(), 1);
    }

    void filterSectionIsDropped()
    {
        QStringList sql = lista();
        CortaSecaoOrdem(sql);
        CortaSecaoFiltro(sql);
        QCOMPARE(sql, lista().mid(0, 3));
    }

    void titleClickReplacesOnlyTheSort()
    {
        QStringList sql = lista();
        DefineOrdem(sql, QStringLiteral("ORDER BY \"data_emissao\" DESC"));
        QCOMPARE(sql.mid(0, 6), lista().mid(0, 6));
        QCOMPARE(sql.mid(6), (QStringList{kMarcadorOrderBy, QStringLiteral("ORDER BY \"data_emissao\" DESC")}));
    }

    void titleClickPutsTheWhereMarkerBack()
    {
        QStringList sql = lista();
        CortaSecaoOrdem(sql);
        CortaSecaoFiltro(sql);  // a filter without criteria
        DefineOrdem(sql, QStringLiteral("ORDER BY \"id_mdfe\""));
        // The empty filter section is restored ahead of the sort, so a later filter still finds
        // its place.
        QCOMPARE(sql.mid(3), (QStringList{kMarcadorWhere, kMarcadorOrderBy, QStringLiteral("ORDER BY \"id_mdfe\"")}));
    }

    void lastMarkerWins()
    {
        // The marker at index 1 belongs to the inner query. Cutting there would leave an unclosed
        // bracket; cutting at 4 keeps four lines.
        QStringList sql{QStringLiteral("select * from (select 1 x"), kMarcadorOrderBy, QStringLiteral(") a"), kMarcadorWhere,
                        kMarcadorOrderBy, QStringLiteral("ORDER BY 1")};
        QCOMPARE(UltimaLinhaMarcador(sql, kMarcadorOrderBy), 4);
        CortaSecaoOrdem(sql);
        QCOMPARE(sql.size(), 4);
    }

    void identifiersAreQuoted()
    {
        QCOMPARE(IdentificadorSQL(QStringLiteral("numero_mdfe")), QStringLiteral("\"numero_mdfe\""));
        // A quote inside the name is doubled, or it would end the identifier early.
        QCOMPARE(IdentificadorSQL(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    }
};

QTEST_GUILESS_MAIN(TestSecoesSQL)
#include "tst_secoessql.moc"
