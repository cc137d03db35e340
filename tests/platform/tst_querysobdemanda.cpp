// A query read on demand against a real PostgreSQL: windows re-executed on
// the shared connection, the count and the locate asked of the server, and
// the rest of the dataset (cached updates, other statements in between)
// working as with a query read whole.
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"
#include "support/DbFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

constexpr int Linhas = 1000;
constexpr int Janela = 50;

void abreSobDemanda(TQuery &q, const QString &sql = QStringLiteral("select id, nome from t_linha where id > :minimo order by id"))
{
    q.SQL.SetText(sql);
    q.SetFetchOnDemand(Janela, QStringLiteral("ID"));
    if (q.Params.Count() > 0)
        q.ParamByName(QStringLiteral("minimo")).SetAsInteger(0);
    q.Open();
}

// The statements that store t_linha's changes, attached to the query.
void ligaGravacao(TQuery &q, TUpdateSQL &update, bool cached)
{
    update.ModifySQL.Add(QStringLiteral("update t_linha set nome = :NOME where id = :OLD_ID"));
    update.InsertSQL.Add(QStringLiteral("insert into t_linha (id, nome) values (:ID, :NOME)"));
    update.DeleteSQL.Add(QStringLiteral("delete from t_linha where id = :OLD_ID"));
    q.CachedUpdates = cached;
    q.UpdateObject = &update;
}

int lidas(const TDataSet &ds)
{
    int n = 0;
    for (int i = 0; i < ds.FetchedCount(); ++i)
        n += ds.RowFetched(i) ? 1 : 0;
    return n;
}

QList<qlonglong> ids(const TDataSet &ds)
{
    QList<qlonglong> lista;
    for (int i = 0; i < ds.FetchedCount(); ++i)
        lista << ds.ValueAt(i, 0).toLongLong();
    return lista;
}

} // namespace

class TestQuerySobDemanda : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        db->exec(QStringLiteral("create table t_linha (id bigint primary key, nome text not null)"));
        db->exec(QStringLiteral("insert into t_linha select g * 10, 'linha ' || g from generate_series(1, %1) g").arg(Linhas));
    }
    void cleanup() { db.reset(); }

    void opensWithOneWindowAndReadsOnAsRowsAreReached()
    {
        TQuery q;
        abreSobDemanda(q);
        QCOMPARE(q.ExecCount(), 1);
        QCOMPARE(q.FetchedCount(), Janela);
        QVERIFY(q.CanFetchMore());
        QCOMPARE(q.ExecCount(), 1);  // asking whether more wait counts nothing
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsInteger(), 10);

        QCOMPARE(q.ValueAt(Janela + 5, 0).toLongLong(), qlonglong(Janela + 6) * 10);
        QCOMPARE(q.ExecCount(), 2);
        QCOMPARE(q.FetchedCount(), 2 * Janela);

        // To the end in windows that grow, so the statements grow slowly.
        while (q.CanFetchMore())
            q.FetchMore(256);
        QCOMPARE(q.FetchedCount(), Linhas);
        QVERIFY2(q.ExecCount() <= 8, qPrintable(QString::number(q.ExecCount())));
        const QList<qlonglong> lidos = ids(q);
        for (int i = 0; i < Linhas; ++i)
            QCOMPARE(lidos[i], qlonglong(i + 1) * 10);
        QCOMPARE(q.RecordCount(), Linhas);
        q.Next();
        QVERIFY(!q.Eof());
        q.Last();
        QCOMPARE(q.RecNo(), Linhas - 1);
    }

    void theCountIsAskedOnceAndReadsNoRow()
    {
        TQuery q;
        abreSobDemanda(q);
        QCOMPARE(q.RecordCount(), Linhas);
        QCOMPARE(q.RecordCount(), Linhas);
        QCOMPARE(q.ExecCount(), 2);
        QCOMPARE(q.FetchedCount(), Janela);
        // A reopen asks again: the list may have changed.
        db->exec(QStringLiteral("delete from t_linha where id <= 100"));
        q.Close();
        q.Open();
        QCOMPARE(q.RecordCount(), Linhas - 10);
    }

    void theCountIgnoresOrdersInsideTheStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("esperado");
        QTest::newRow("window function") << QStringLiteral(
            "select id, row_number() over (order by id desc) nome from t_linha order by id") << Linhas;
        QTest::newRow("order in a literal") << QStringLiteral(
            "select id, 'order by nome' nome from t_linha where nome <> 'order by' order by 2, id") << Linhas;
        QTest::newRow("sub-select ordered") << QStringLiteral(
            "select id, nome from t_linha where id in (select id from t_linha order by id limit 7) order by id desc") << 7;
        QTest::newRow("no order") << QStringLiteral("select id, nome from t_linha where id <= 3000") << 300;
    }
    void theCountIgnoresOrdersInsideTheStatement()
    {
        QFETCH(QString, sql);
        QFETCH(int, esperado);
        TQuery q;
        abreSobDemanda(q, sql);
        QCOMPARE(q.RecordCount(), esperado);
        q.FetchAll();
        QCOMPARE(q.FetchedCount(), esperado);
    }

    void theRestComesInOneStatement()
    {
        TQuery q;
        abreSobDemanda(q);
        q.ValueAt(Janela + 1, 0);
        const int antes = q.ExecCount();
        q.FetchAll();
        QCOMPARE(q.ExecCount(), antes + 1);
        QCOMPARE(q.FetchedCount(), Linhas);
        QCOMPARE(q.RecordCount(), Linhas);
        QCOMPARE(q.ExecCount(), antes + 1);  // the count is known now
        QCOMPARE(ids(q).last(), qlonglong(Linhas) * 10);
    }

    void locateAsksTheServerForThePlaceOfARowNotRead_data()
    {
        QTest::addColumn<qlonglong>("id");
        QTest::addColumn<int>("linha");        // -1: not there
        // Statements the locate sends: the position, then one window read on,
        // or the keys of a window far down and its rows.
        QTest::addColumn<int>("comandos");
        QTest::addColumn<int>("lidas");        // rows read once it is done
        QTest::newRow("in the first window") << qlonglong(300) << 29 << 0 << Janela;
        QTest::newRow("just past it: read on") << qlonglong(1200) << 119 << 2 << 145;
        QTest::newRow("further down: a window of its own") << qlonglong(7000) << 699 << 3 << 2 * Janela;
        QTest::newRow("the last") << qlonglong(Linhas * 10) << Linhas - 1 << 3 << Janela + Janela / 2 + 1;
        QTest::newRow("not in the list") << qlonglong(15) << -1 << 1 << Janela;
    }
    void locateAsksTheServerForThePlaceOfARowNotRead()
    {
        QFETCH(qlonglong, id);
        QFETCH(int, linha);
        QFETCH(int, comandos);
        QFETCH(int, lidas);
        TQuery q;
        abreSobDemanda(q);
        q.SetRecNo(3);
        const int antes = q.ExecCount();
        QCOMPARE(q.Locate(QStringLiteral("ID"), QVariant(double(id))), linha >= 0);
        QCOMPARE(q.ExecCount() - antes, comandos);
        QCOMPARE(q.RecNo(), linha >= 0 ? linha : 3);
        QCOMPARE(::lidas(q), lidas);
        if (linha < 0)
            return;
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsLargeInt(), id);
        // The rows around it that are held came in the same window, each in its place.
        for (int i = qMax(0, linha - Janela / 4); i <= qMin(q.FetchedCount() - 1, linha + Janela / 4); ++i) {
            QVERIFY(q.RowFetched(i));
            QCOMPARE(q.ValueAt(i, 0).toLongLong(), qlonglong(i + 1) * 10);
        }
        QCOMPARE(q.ExecCount() - antes, comandos);
        QCOMPARE(q.RecordCount(), Linhas);
    }

    void rowsALocatePassesOverAreReadInAWindowWhenReached()
    {
        TQuery q;
        abreSobDemanda(q);
        QVERIFY(q.Locate(QStringLiteral("ID"), Linhas * 10));
        QCOMPARE(q.FetchedCount(), Linhas);  // every place is held, most unread
        QVERIFY(!q.RowFetched(Janela));
        QVERIFY(!q.CanFetchMore());

        // A row in between costs one window around it (its keys, then its
        // rows), whatever is asked of it.
        int antes = q.ExecCount();
        QCOMPARE(q.ValueAt(500, 1).toString(), QStringLiteral("linha 501"));
        QCOMPARE(q.ExecCount(), antes + 2);
        for (int i = 500 - Janela / 2; i < 500 + Janela / 2; ++i)
            QCOMPARE(q.ValueAt(i, 0).toLongLong(), qlonglong(i + 1) * 10);
        QCOMPARE(q.ExecCount(), antes + 2);

        // Moving back from the located row reads the window before it.
        const int primeiraDaJanela = Linhas - 1 - Janela / 2;
        q.SetRecNo(primeiraDaJanela);
        antes = q.ExecCount();
        q.Prior();
        QCOMPARE(q.RecNo(), primeiraDaJanela - 1);
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsLargeInt(), qlonglong(primeiraDaJanela) * 10);
        QCOMPARE(q.ExecCount(), antes + 2);

        // A locate of a row left unread reads its window only.
        antes = q.ExecCount();
        QVERIFY(q.Locate(QStringLiteral("ID"), 2000));
        QCOMPARE(q.RecNo(), 199);
        QCOMPARE(q.ExecCount(), antes + 3);

        // The rest, however scattered, in one statement, each row in its place.
        antes = q.ExecCount();
        q.FetchAll();
        QCOMPARE(q.ExecCount(), antes + 1);
        QCOMPARE(lidas(q), Linhas);
        const QList<qlonglong> lidos = ids(q);
        for (int i = 0; i < Linhas; ++i)
            QCOMPARE(lidos[i], qlonglong(i + 1) * 10);
    }

    void aFarLocateBeforeTheEndLeavesTheRestToRead()
    {
        TQuery q;
        abreSobDemanda(q);
        QVERIFY(q.Locate(QStringLiteral("ID"), 5000));
        QVERIFY(q.CanFetchMore());
        QCOMPARE(q.RecordCount(), Linhas);
        // The grid asks for more at the end of what is held: read on from there.
        const int held = q.FetchedCount();
        q.FetchMore(10);
        QVERIFY(q.FetchedCount() >= held + 10);
        QVERIFY(q.RowFetched(held));
        QCOMPARE(q.ValueAt(held, 0).toLongLong(), qlonglong(held + 1) * 10);
        q.FetchAll();
        QCOMPARE(q.FetchedCount(), Linhas);
        QCOMPARE(ids(q), [] {
            QList<qlonglong> todos;
            for (int i = 1; i <= Linhas; ++i)
                todos << qlonglong(i) * 10;
            return todos;
        }());
    }

    void aWindowFarDownIsReadByItsKeysOfAnyType()
    {
        // Text keys that need quoting inside an array literal.
        db->exec(QStringLiteral("create table t_texto (k text primary key, ordem int not null)"));
        db->exec(QStringLiteral("insert into t_texto select 'chave, \"' || g || '\" {x} \\', g from generate_series(1, %1) g").arg(Linhas));
        TQuery q;
        q.SQL.SetText(QStringLiteral("select k, ordem from t_texto order by ordem"));
        q.SetFetchOnDemand(Janela, QStringLiteral("K"));
        q.Open();
        const QString ultima = QStringLiteral("chave, \"%1\" {x} \\").arg(Linhas);
        QVERIFY(q.Locate(QStringLiteral("K"), ultima));
        QCOMPARE(q.RecNo(), Linhas - 1);
        QCOMPARE(q.FieldByName(QStringLiteral("ordem")).AsInteger(), Linhas);
        QCOMPARE(q.ValueAt(600, 0).toString(), QStringLiteral("chave, \"601\" {x} \\"));
        for (int i = 600 - Janela / 2; i < 600 + Janela / 2; ++i)
            QCOMPARE(q.ValueAt(i, 1).toInt(), i + 1);
    }

    void rowsWithANullKeyAreNeitherDroppedNorLostFarDown()
    {
        // No key finds a row whose key is null: its window is read by
        // position, and rows with null keys are never taken for repeats.
        db->exec(QStringLiteral("create table t_chave (k bigint, ordem int not null)"));
        db->exec(QStringLiteral("insert into t_chave select case when g in (3, 7, 601) then null else g end, g"
                                "  from generate_series(1, %1) g").arg(Linhas));
        TQuery q;
        q.SQL.SetText(QStringLiteral("select k, ordem from t_chave order by ordem"));
        q.SetFetchOnDemand(Janela, QStringLiteral("K"));
        q.Open();
        QCOMPARE(q.ValueAt(6, 1).toInt(), 7);
        QVERIFY(q.Locate(QStringLiteral("K"), Linhas));
        QCOMPARE(q.RecNo(), Linhas - 1);
        for (int i = 599; i <= 601; ++i)
            QCOMPARE(q.ValueAt(i, 1).toInt(), i + 1);
        QVERIFY(q.ValueAt(600, 0).isNull());
        q.FetchAll();
        QCOMPARE(q.FetchedCount(), Linhas);
        QCOMPARE(q.ValueAt(Linhas - 1, 1).toInt(), Linhas);
    }

    void aKeyOfAnyLengthOrNamedTwiceStillFindsItsWindow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QVariant>("ultima");
        // char(n) is "character" to SQL, which casts to one character.
        QTest::newRow("char(6)") << QStringLiteral("select lpad(id::text, 6, '0')::char(6) as c, nome from t_linha order by id")
                                 << QStringLiteral("C") << QVariant(QStringLiteral("010000"));
        // A percent sign and a digit in the statement's own text.
        QTest::newRow("percent and digit") << QStringLiteral("select id, nome from t_linha where nome not like '%1%x' order by id")
                                           << QStringLiteral("ID") << QVariant(qlonglong(Linhas * 10));
        // The key's name stands twice: read by position instead.
        QTest::newRow("name twice") << QStringLiteral("select a.id, a.nome, b.id from t_linha a join t_linha b on b.id = a.id order by a.id")
                                    << QStringLiteral("ID") << QVariant(qlonglong(Linhas * 10));
    }
    void aKeyOfAnyLengthOrNamedTwiceStillFindsItsWindow()
    {
        QFETCH(QString, sql);
        QFETCH(QString, chave);
        QFETCH(QVariant, ultima);
        TQuery q;
        q.SQL.SetText(sql);
        q.SetFetchOnDemand(Janela, chave);
        q.Open();
        QVERIFY(q.Locate(chave, ultima));
        QCOMPARE(q.RecNo(), Linhas - 1);
        QCOMPARE(q.ValueAt(600, 1).toString(), QStringLiteral("linha 601"));
        QCOMPARE(q.RecordCount(), Linhas);
    }

    void aLocateByAnotherColumnFindsTheFirstRowEvenUnread()
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("select id, case when id in (6000, 9900) then 'x' else nome end nome from t_linha order by id"));
        q.SetFetchOnDemand(Janela, QStringLiteral("ID"));
        q.Open();
        QVERIFY(q.Locate(QStringLiteral("ID"), Linhas * 10));  // row 989 is read, row 599 is not
        QVERIFY(q.RowFetched(989));
        QVERIFY(!q.RowFetched(599));
        QVERIFY(q.Locate(QStringLiteral("NOME"), QStringLiteral("x")));
        QCOMPARE(q.RecNo(), 599);
    }

    void storedDeletesAndInsertsKeepTheUnreadPlacesInStep()
    {
        TQuery q;
        TUpdateSQL update;
        ligaGravacao(q, update, false);
        abreSobDemanda(q);
        QVERIFY(q.Locate(QStringLiteral("ID"), Linhas * 10));
        // Deleted at once, and through the cache.
        q.SetRecNo(10);
        q.Delete();
        q.CachedUpdates = true;
        q.SetRecNo(20);
        q.Delete();
        // An insert that sorts among the rows still on the server.
        q.SetRecNo(5);
        q.Insert();
        q.FieldByName(QStringLiteral("id")).SetAsInteger(5005);
        q.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("nova"));
        q.Post();
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        q.ApplyUpdates();
        base.Commit();
        q.CommitUpdates();
        QCOMPARE(q.RecordCount(), Linhas - 1);
        q.FetchAll();
        const QList<qlonglong> lidos = ids(q);
        QCOMPARE(lidos.size(), Linhas - 1);
        QCOMPARE(QSet<qlonglong>(lidos.begin(), lidos.end()).size(), Linhas - 1);
        QVERIFY(!lidos.contains(110));
        QVERIFY(!lidos.contains(220));
        QCOMPARE(lidos.count(5005), 1);
        QVERIFY(lidos.contains(5010));
    }

    void anUnreadRowIsReadBeforeItIsEdited()
    {
        TQuery q;
        TUpdateSQL update;
        ligaGravacao(q, update, true);
        abreSobDemanda(q);
        QVERIFY(q.Locate(QStringLiteral("ID"), Linhas * 10));
        q.SetRecNo(300);
        q.Edit();
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsLargeInt(), qlonglong(3010));
        q.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("editada"));
        q.Post();
        q.FetchAll();
        QCOMPARE(q.ValueAt(300, 1).toString(), QStringLiteral("editada"));
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        q.ApplyUpdates();
        base.Commit();
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_linha where id = 3010")).toString(), QStringLiteral("editada"));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_linha where nome = 'editada'")).toInt(), 1);
    }

    void otherStatementsRunWhileTheListIsOpen()
    {
        TQuery q;
        abreSobDemanda(q);
        TQuery outra;
        outra.SQL.SetText(QStringLiteral("update t_linha set nome = 'mudou' where id = :id"));
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        outra.ParamByName(QStringLiteral("id")).SetAsInteger(990);
        outra.ExecSQL();
        QCOMPARE(outra.RowsAffected(), 1);
        // The next window reads inside the same transaction and sees its change.
        QCOMPARE(q.ValueAt(98, 1).toString(), QStringLiteral("mudou"));
        base.Commit();
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_linha where id = 990")).toString(), QStringLiteral("mudou"));
        q.FetchAll();
        QCOMPARE(q.FetchedCount(), Linhas);
    }

    void aRowOthersInsertBetweenWindowsShowsOnce()
    {
        TQuery q;
        abreSobDemanda(q);
        QSqlDatabase outra = db->newConnection();
        QSqlQuery insere(outra);
        // Sorts before every row read: the later windows start one row early.
        QVERIFY2(insere.exec(QStringLiteral("insert into t_linha values (1, 'primeira')")), qPrintable(insere.lastError().text()));
        q.FetchAll();
        const QList<qlonglong> lidos = ids(q);
        QCOMPARE(lidos.size(), Linhas);
        QCOMPARE(QSet<qlonglong>(lidos.begin(), lidos.end()).size(), Linhas);
        QCOMPARE(lidos.first(), qlonglong(10));
    }

    void cachedChangesSurviveTheWindowsThatFollow()
    {
        TQuery q;
        TUpdateSQL update;
        ligaGravacao(q, update, true);
        abreSobDemanda(q);
        q.SetRecNo(2);
        q.Edit();
        q.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("editada"));
        q.Post();
        q.Insert();
        q.FieldByName(QStringLiteral("id")).SetAsInteger(5);
        q.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("nova"));
        q.Post();
        q.FetchAll();
        QCOMPARE(q.FetchedCount(), Linhas + 1);
        QCOMPARE(q.RecordCount(), Linhas + 1);
        QCOMPARE(q.ValueAt(3, 1).toString(), QStringLiteral("editada"));
        QVERIFY(q.Locate(QStringLiteral("id"), 5));
        QCOMPARE(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("nova"));
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        q.ApplyUpdates();
        base.Commit();
        q.CommitUpdates();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_linha")).toInt(), Linhas + 1);
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_linha where id = 30")).toString(), QStringLiteral("editada"));
    }

    // Orders with ties in a number, a text and a null column, as a title
    // click writes them: the windows read them with the key appended, so a
    // walk row by row reaches every row once, in the order asked.
    void everyRowOnceUnderAnOrderWithTies_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<int>("coluna");  // the column the order is checked on
        QTest::addColumn<bool>("descendente");
        QTest::newRow("number") << QStringLiteral("ORDER BY \"grupo\"") << 1 << false;
        QTest::newRow("text, descending") << QStringLiteral("ORDER BY \"rotulo\" DESC") << 2 << true;
        QTest::newRow("nulls") << QStringLiteral("ORDER BY \"talvez\" ASC") << 3 << false;
        QTest::newRow("expression, line comment") << QStringLiteral("order by grupo % 3 -- by thirds") << -1 << false;
        QTest::newRow("no order at all") << QString() << -1 << false;
        QTest::newRow("already ending in the key") << QStringLiteral("order by grupo, t.ID") << 1 << false;
    }
    void everyRowOnceUnderAnOrderWithTies()
    {
        QFETCH(QString, ordem);
        QFETCH(int, coluna);
        QFETCH(bool, descendente);
        constexpr int total = 5000;
        db->exec(QStringLiteral("create table t_empate (id bigint primary key, grupo int, rotulo text, talvez int)"));
        db->exec(QStringLiteral("insert into t_empate select g, g % 7, 'rótulo ' || (g % 5),"
                                " case when g % 3 = 0 then g % 4 end from generate_series(1, %1) g")
                     .arg(total));
        TQuery q;
        q.SQL.SetLines({QStringLiteral("select t.id, t.grupo, t.rotulo, t.talvez from t_empate t"), ordem});
        q.SetFetchOnDemand(200, QStringLiteral("ID"));
        q.Open();
        QCOMPARE(q.RecordCount(), total);
        QSet<qlonglong> vistos;
        QVariant anterior;
        for (int i = 0; i < q.RecordCount(); ++i) {
            vistos.insert(q.ValueAt(i, 0).toLongLong());
            if (coluna < 0)
                continue;
            const QVariant atual = q.ValueAt(i, coluna);
            if (i > 0 && !anterior.isNull() && !atual.isNull()) {
                const int comparado = QVariant::compare(anterior, atual) == QPartialOrdering::Greater ? 1
                                    : QVariant::compare(anterior, atual) == QPartialOrdering::Less  ? -1
                                                                                                    : 0;
                QVERIFY2(descendente ? comparado >= 0 : comparado <= 0, qPrintable(QString::number(i)));
            }
            // Nulls sort last ascending: none is followed by a value.
            if (i > 0 && anterior.isNull())
                QVERIFY2(atual.isNull(), qPrintable(QString::number(i)));
            anterior = atual;
        }
        QCOMPARE(vistos.size(), total);
        QCOMPARE(q.FetchedCount(), total);
        QVERIFY(!q.CanFetchMore());
    }

    void aQueryReadWholeStaysAsItWas()
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("select id, nome from t_linha order by id"));
        q.Open();
        QCOMPARE(q.ExecCount(), 1);
        QCOMPARE(q.RecordCount(), Linhas);
        QVERIFY(q.Locate(QStringLiteral("ID"), 5000));
        QCOMPARE(q.RecNo(), 499);
        q.FetchAll();
        QCOMPARE(q.ExecCount(), 1);
        QCOMPARE(q.FetchedCount(), Linhas);
    }

    void untypedBindsPastTheNinthAreCastInTheirOwnPlace()
    {
        // The server cannot type "x is null" binds: the retry casts each one,
        // and $1 must not take $10's place.
        QString sql = QStringLiteral("select count(*) from t_linha where id = :p1");
        for (int i = 2; i <= 11; ++i)
            sql += QStringLiteral(" and :p%1 is not null").arg(i);
        TQuery q;
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("p1")).SetAsInteger(10);
        for (int i = 2; i <= 11; ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetAsInteger(i);
        q.Open();
        QCOMPARE(q.Fields(0).AsInteger(), 1);
    }

    // The rest of a list read with a few columns only, as a selection reads
    // its ticks: one statement, every row there for moves, edits and posts
    // of those columns without another, and any other column read with the
    // row's unread neighbours when first used, keeping what was changed.
    void theRestReadInPartHoldsItsColumnsAndReadsTheOthersWhenUsed_data()
    {
        QTest::addColumn<bool>("lugares");  // the grid held a place for every row first
        QTest::newRow("after the first window") << false;
        QTest::newRow("over held places") << true;
    }
    void theRestReadInPartHoldsItsColumnsAndReadsTheOthersWhenUsed()
    {
        QFETCH(bool, lugares);
        TQuery q;
        abreSobDemanda(q, QStringLiteral("select id, nome, upper(nome) as grande from t_linha where id > :minimo order by id"));
        q.CachedUpdates = true;
        if (lugares)
            q.HoldAllPlaces();
        const int antes = q.ExecCount();
        q.FetchAllOf({QStringLiteral("NOME")});
        QCOMPARE(q.ExecCount() - antes, 1);
        QCOMPARE(q.FetchedCount(), Linhas);
        QCOMPARE(q.RecordCount(), Linhas);
        QVERIFY(!q.CanFetchMore());
        QVERIFY(q.RowFetched(0));
        QVERIFY(!q.RowFetched(Linhas - 1));
        QVERIFY(q.ValueHeld(Linhas - 1, 0));  // the key comes with them
        QVERIFY(q.ValueHeld(Linhas - 1, 1));
        QVERIFY(!q.ValueHeld(Linhas - 1, 2));
        TField &nome = q.FieldByName(QStringLiteral("nome"));
        for (int i = 0; i < Linhas; ++i) {
            q.SetRecNo(i);
            QCOMPARE(q.FieldByName(QStringLiteral("id")).AsInteger(), (i + 1) * 10);
            q.Edit();
            nome.SetAsString(nome.AsString() + QStringLiteral(" marcada"));
            q.Post();
        }
        QCOMPARE(q.ExecCount() - antes, 1);
        QCOMPARE(lidas(q), Janela);
        QVERIFY(q.Locate(QStringLiteral("id"), 9000));  // among the keys held
        QCOMPARE(q.RecNo(), 899);
        QCOMPARE(q.ExecCount() - antes, 1);

        // Another column of a row far down: one window around it (its keys,
        // then its rows), the changed names kept, the old ones still known.
        QCOMPARE(q.ValueAt(700, 2).toString(), QStringLiteral("LINHA 701"));
        QCOMPARE(q.ExecCount() - antes, 3);
        QCOMPARE(lidas(q), 2 * Janela);
        QVERIFY(q.RowFetched(700));
        QCOMPARE(q.ValueAt(700, 1).toString(), QStringLiteral("linha 701 marcada"));
        q.SetRecNo(700);
        QCOMPARE(q.FieldByName(QStringLiteral("nome")).OldValue().toString(), QStringLiteral("linha 701"));
        QCOMPARE(q.ValueAt(Linhas - 1, 1).toString(), QStringLiteral("linha 1000 marcada"));
        QCOMPARE(q.ExecCount() - antes, 3);

        q.CancelUpdates();
        QCOMPARE(q.ValueAt(700, 1).toString(), QStringLiteral("linha 701"));
        QCOMPARE(q.ValueAt(Linhas - 1, 1).toString(), QStringLiteral("linha 1000"));
        // The rest whole in one statement.
        q.FetchAll();
        QCOMPARE(q.ExecCount() - antes, 4);
        QCOMPARE(lidas(q), Linhas);
        for (int i = 0; i < Linhas; ++i)
            QCOMPARE(q.ValueAt(i, 2).toString(), QStringLiteral("LINHA %1").arg(i + 1));
    }

    // A client-side filter over rows read in part: a column the rows do not
    // hold is read for the filter, so it lets through what a whole read would.
    void aFilterOnAColumnNotHeldSeesTheRowsValues()
    {
        TQuery q;
        abreSobDemanda(q, QStringLiteral("select id, nome, upper(nome) as grande from t_linha where id > :minimo order by id"));
        q.FetchAllOf({QStringLiteral("id")});
        QVERIFY(!q.ValueHeld(Linhas - 1, 2));
        q.SetFilter(QStringLiteral("grande = 'LINHA 1000'"));
        q.SetFiltered(true);
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsInteger(), Linhas * 10);
        QVERIFY(q.Locate(QStringLiteral("grande"), QStringLiteral("LINHA 1000")));
        QVERIFY(!q.Locate(QStringLiteral("grande"), QStringLiteral("LINHA 999")));
    }

    // An edit of a row read in part that uses another column reads the
    // row whole then, and posting and applying store the whole row.
    void anEditOfARowReadInPartReadsItWholeWhenItNeedsAnotherColumn()
    {
        TQuery q;
        TUpdateSQL update;
        ligaGravacao(q, update, true);
        abreSobDemanda(q, QStringLiteral("select id, nome, upper(nome) as grande from t_linha where id > :minimo order by id"));
        q.FetchAllOf({QStringLiteral("id")});
        const int antes = q.ExecCount();
        q.SetRecNo(500);
        q.Edit();
        QCOMPARE(q.ExecCount(), antes);
        QCOMPARE(q.FieldByName(QStringLiteral("grande")).AsString(), QStringLiteral("LINHA 501"));
        QCOMPARE(q.ExecCount() - antes, 2);
        q.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("editada"));
        q.Post();
        // A changed row read in part is read whole before it is stored.
        q.SetRecNo(900);
        q.Edit();
        q.FieldByName(QStringLiteral("id")).SetAsInteger(90001);
        q.Post();
        QVERIFY(!q.RowFetched(900));
        q.SetRecNo(950);
        q.Delete();
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        q.ApplyUpdates();
        base.Commit();
        q.CommitUpdates();
        QCOMPARE(db->scalar(QStringLiteral("select nome from t_linha where id = 5010")).toString(), QStringLiteral("editada"));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from t_linha where id = 9510")).toInt(), 0);
        QCOMPARE(q.ValueAt(900, 1).toString(), QStringLiteral("linha 901"));
        QCOMPARE(q.ValueAt(900, 0).toLongLong(), 90001LL);
    }

    // Controls disabled hear of no move, edit or changed row; enabling
    // tells them once; rows still come and go as they happen.
    void disabledControlsHearOnceWhenEnabled()
    {
        struct Ouvinte : TDataObserver
        {
            QList<TDataEvent> eventos;
            int ultima = -1;
            void DataEvent(TDataEvent e, int, int last) override
            {
                // A post still asks the controls for their pending text.
                if (e == TDataEvent::UpdateRecord)
                    return;
                eventos << e;
                if (e == TDataEvent::RowChanged)
                    ultima = last;
            }
            void DataSetDestroyed() override {}
        } ouvinte;
        TQuery q;
        abreSobDemanda(q);
        q.AddObserver(&ouvinte);
        q.DisableControls();
        q.DisableControls();
        for (int i = 0; i < 3; ++i) {
            q.SetRecNo(i);
            q.Edit();
            q.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("x"));
            q.Post();
        }
        q.FetchMore(10);
        QCOMPARE(ouvinte.eventos, (QList<TDataEvent>{TDataEvent::BeginInsertRows, TDataEvent::EndInsertRows}));
        q.EnableControls();
        QCOMPARE(ouvinte.eventos.size(), 2);
        q.EnableControls();
        QCOMPARE(ouvinte.eventos.mid(2), (QList<TDataEvent>{TDataEvent::StateChanged, TDataEvent::RowChanged, TDataEvent::Scrolled}));
        QCOMPARE(ouvinte.ultima, q.FetchedCount() - 1);
        q.RemoveObserver(&ouvinte);
    }
};

QTEST_GUILESS_MAIN(TestQuerySobDemanda)
#include "tst_querysobdemanda.moc"
