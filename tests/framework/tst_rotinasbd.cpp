// The framework's database routines against a real PostgreSQL with the
// shipped schema.
#include "framework/U_RotinasBDAvisos.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QBuffer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <limits>
#include <memory>

// Seeds rows through the fixture's own connection, calls a routine and compares its return value,
// its exception or the rows it leaves behind. The routines take no connection argument, so the
// fixture must be up before the first call, and it is built and torn down around every test
// function and every data row. Tests with a _data partner run once per row, fetching columns by
// name. Routines that talk to the user run under scripted dialogs, whose answers have to be queued
// before the call.
Q_DECLARE_METATYPE(QVariant)

class TestRotinasBD : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Counts the rows of all keys, as the fixture's own connection sees them. Rows another session
    // has put in the table do not show up here.
    int clausulaRows() { return db->scalar(QStringLiteral("select count(*) from kaldo.clausula_in")).toInt(); }

    // Builds a real encoded image, so that the logo tests can recognise it by its size after the
    // round trip through the database.
    static QByteArray pngBytes(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // QImage leaves its pixels uninitialised, so they are filled to give the same bytes on
        // each run.
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A buffer has no file name to take the format from, so the format must be named. The
        // buffer writes straight into bytes, which is complete once save returns.
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Stores the bytes as the logo of company 1 and makes that company the current one. A failing
    // QVERIFY2 returns from this helper alone: the company is then not set, but the calling test
    // goes on.
    void storeLogo(const QByteArray &bytes)
    {
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social, logotipo) values (1, 'x', :l)"));
        q.bindValue(QStringLiteral(":l"), bytes);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
    }

private Q_SLOTS:
    // Runs before each test function and, for data-driven tests, before each row. The database
    // object is requested here for its effect, since the tests call the routines without handing
    // them a connection.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
    }
    // QTest calls this after a failed test too, so a failure does not hand its rows or session
    // settings on to the next test through the fixture.
    void cleanup() { db.reset(); }

    // Each row gives a value, the one column expected to receive it, and that column's content as
    // the query in the test prints it. The rows differ mainly in the type held by the QVariant,
    // because that type decides the column.
    void insereClausulaInStoresEachKindInItsColumn_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");

        QTest::newRow("int") << QVariant(1234) << "numero" << "1234";
        // A whole double must be stored without a decimal part, giving the same text as the int
        // 1234.
        QTest::newRow("double 1234.0") << QVariant(1234.0) << "numero" << "1234";
        QTest::newRow("double with decimals") << QVariant(1234.5) << "numero" << "1234.5";
        QTest::newRow("float") << QVariant(2.5f) << "numero" << "2.5";
        // fromValue keeps the type short. A plain QVariant(-7) would hold an int and only repeat
        // the first row.
        QTest::newRow("short") << QVariant::fromValue<short>(-7) << "numero" << "-7";
        // An unsigned char counts as a number here, not as a character.
        QTest::newRow("byte") << QVariant::fromValue<uchar>(200) << "numero" << "200";
        // 4000000000 is above 2147483647, so passing it through a signed 32-bit integer would
        // change it.
        QTest::newRow("unsigned") << QVariant::fromValue<uint>(4000000000u) << "numero" << "4000000000";
        // This is 2^53 + 1, the first whole number a double cannot hold. Passed through a double
        // it would arrive as 9007199254740992.
        QTest::newRow("qlonglong beyond int") << QVariant(qlonglong(9007199254740993LL)) << "numero"
                                              << "9007199254740993";
        // 2^64 - 1 is about twice the largest bigint, so the value must reach the column as a
        // numeric and not through a signed 64-bit integer.
        QTest::newRow("qulonglong beyond bigint")
            << QVariant(std::numeric_limits<qulonglong>::max()) << "numero" << "18446744073709551615";
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "data" << "2024-02-29 00:00:00";
        // The time of day is cut off, not rounded: two seconds before midnight still gives 1
        // March.
        QTest::newRow("date-time keeps its date") << QVariant(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 58)))
                                                  << "data" << "2024-03-01 00:00:00";
        // The text holds a semicolon and SQL words, which must be stored as plain characters, and
        // accents, which must survive the encoding.
        QTest::newRow("text") << QVariant(QStringLiteral("ação; drop table x")) << "caracter"
                              << "ação; drop table x";
        QTest::newRow("character") << QVariant(QChar(u'Ç')) << "caracter" << "Ç";
    }

    // Stores one value under key 16 and reads the whole table back, so a wrong column, a second
    // filled column or an extra row would each fail.
    void insereClausulaInStoresEachKindInItsColumn()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        InsereClausulaIn(16, value);
        QSqlQuery q(db->host());
        // The database does the formatting, so all kinds can be compared as text without depending
        // on how the driver maps numeric or timestamp.
        QVERIFY(q.exec(QStringLiteral("select chave, numero::text, to_char(data, 'YYYY-MM-DD HH24:MI:SS'), caracter "
                                      "from kaldo.clausula_in")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 16);
        // The index follows the select list above: 0 is the key, 1 numero, 2 data and 3 caracter.
        const int index = column == QLatin1String("numero") ? 1 : column == QLatin1String("data") ? 2 : 3;
        // Exactly one value column may be filled. For a date the index is 2, so columns 1 and 3
        // must be null and column 2 must not.
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(q.value(c).isNull(), c != index);
        QCOMPARE(q.value(index).toString(), stored);
        QVERIFY(!q.next());
    }

    // Values that must be refused, though several would convert easily: true to 1, the bytes to
    // 12, a null integer to 0. Such a conversion would put a wrong criterion in the table without
    // notice.
    void insereClausulaInRefusesOtherKinds_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty") << QVariant();
        // A typed null still carries its type, so looking at the type alone would take it for a
        // valid int.
        QTest::newRow("null integer") << QVariant(QMetaType::fromType<int>());
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("boolean") << QVariant(true);
        QTest::newRow("time") << QVariant(QTime(10, 0));
        QTest::newRow("bytes") << QVariant(QByteArray("12"));
        QTest::newRow("list") << QVariant(QStringList{QStringLiteral("1")});
    }

    void insereClausulaInRefusesOtherKinds()
    {
        QFETCH(QVariant, value);
        try {
            InsereClausulaIn(16, value);
            // QFAIL returns from the test function and throws nothing, so the handler below does
            // not see it.
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Tipo de dado inválido!"));
        }
        // The refusal must come without a row being left behind.
        QCOMPARE(clausulaRows(), 0);
    }

    // Plays the receiving query: a list goes into the table under a key, and the query picks it up
    // with a subselect. The same key is used in two sessions to show that neither reading nor
    // clearing crosses from one to the other.
    void receiverSeesOnlyItsKeyAndItsSession()
    {
        // Six entities are created but only 1 to 5 are ever listed, so a receiver that ignored its
        // list would also return 6.
        db->exec(QStringLiteral("insert into kaldo_ven.entidade (id_entidade, nome) "
                                "select g, 'E' || g from generate_series(1, 6) g"));
        QSqlDatabase other = db->newConnection();
        QSqlQuery foreign(other);
        // The second session uses key 1 as well, with a value the first one does not list. If the
        // sessions shared rows, the first receiver would give 1,2,3,5.
        QVERIFY(foreign.exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) values (1, 5)")));

        LimpaClausulaIn(1);
        // The three values of key 1 come as int, qlonglong and double, and all must match the same
        // id column.
        InsereClausulaIn(1, 1);
        InsereClausulaIn(1, qlonglong(2));
        InsereClausulaIn(1, 3.0);
        InsereClausulaIn(2, 4);
        // The ids are ordered inside string_agg, so the result is one predictable string whatever
        // order the rows are read in.
        const QString receiver = QStringLiteral(
            "select string_agg(id_entidade::text, ',' order by id_entidade) from kaldo_ven.entidade "
            "where id_entidade in (select numero from kaldo.clausula_in where chave = %1)");
        QCOMPARE(db->scalar(receiver.arg(1)).toString(), QStringLiteral("1,2,3"));
        QCOMPARE(db->scalar(receiver.arg(2)).toString(), QStringLiteral("4"));
        QCOMPARE(db->scalar(receiver.arg(1), other).toString(), QStringLiteral("5"));

        LimpaClausulaIn(1);
        // string_agg over no rows gives null, not an empty string, hence isNull.
        QVERIFY(db->scalar(receiver.arg(1)).isNull());
        QCOMPARE(db->scalar(receiver.arg(2)).toString(), QStringLiteral("4"));
        QCOMPARE(db->scalar(receiver.arg(1), other).toString(), QStringLiteral("5"));
    }

    // The insert must run on the connection that holds the open transaction. Done on any other
    // one, it would survive the rollback and the count would be 1.
    void clausulaInFollowsTheConnectionsTransaction()
    {
        TDatabase &d = db->dataBase();
        d.StartTransaction();
        InsereClausulaIn(7, 10);
        d.Rollback();
        QCOMPARE(clausulaRows(), 0);
    }

    // Closing and adopting the same handle again must not leave the routines tied to anything they
    // kept from before. The expected count is 2, so the row written before Close has to be there
    // as well.
    void routinesWorkAgainAfterTheHandleIsAdoptedAnew()
    {
        TDatabase &d = db->dataBase();
        InsereClausulaIn(3, 1);
        d.Close();
        d.AdoptHandle(db->host());
        InsereClausulaIn(3, 2);
        QCOMPARE(clausulaRows(), 2);
    }

    // PostgreSQL lists the prepared statements of the current session in pg_prepared_statements.
    // The first call of each routine may add to that list; the 29 further rounds must not, or a
    // long session would pile up statements.
    void statementsArePreparedOncePerConnection()
    {
        const QString prepared = QStringLiteral("select count(*) from pg_prepared_statements");
        InsereClausulaIn(1, 1);
        UsuarioBanco();
        // Taken after both routines have run once, so whatever they prepare on first use is
        // already in the count.
        const int afterFirst = db->scalar(prepared).toInt();
        for (int i = 2; i <= 30; ++i) {
            InsereClausulaIn(1, i);
            UsuarioBanco();
        }
        QCOMPARE(db->scalar(prepared).toInt(), afterFirst);
        QCOMPARE(clausulaRows(), 30);
    }

    // The value comes back as a double. The second call gives the name in capitals with blanks
    // around it and must still draw from the same sequence, which is why it returns 42 and not an
    // error.
    void proximoSequencialGivesConsecutiveValues()
    {
        db->exec(QStringLiteral("create sequence kaldo.sq_teste start 41"));
        QCOMPARE(ProximoSequencial(QStringLiteral("kaldo.sq_teste")), 41.0);
        QCOMPARE(ProximoSequencial(QStringLiteral("  KALDO.SQ_TESTE  ")), 42.0);
        QCOMPARE(ProximoSequencial(QStringLiteral("kaldo.sq_teste")), 43.0);
    }

    // The message must show the name without its outer blanks but otherwise unchanged, including
    // quotes and semicolons.
    void proximoSequencialFailsWithTheTrimmedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << " kaldo.sq_nenhuma " << "Sequence kaldo.sq_nenhuma não existe!";
        // The relation exists but is no sequence, and gets the same message as a missing one.
        QTest::newRow("a table") << "kaldo.parameters" << "Sequence kaldo.parameters não existe!";
        QTest::newRow("carrying SQL") << "kaldo.sq_a; delete from kaldo_ven.entidade"
                                      << "Sequence kaldo.sq_a; delete from kaldo_ven.entidade não existe!";
        // The name closes a quote and a bracket before its second statement. It must still be
        // handled as one unknown name.
        QTest::newRow("function call") << "kaldo.sq_a')) from dual; delete from kaldo_ven.entidade; --"
                                       << "Sequence kaldo.sq_a')) from dual; delete from kaldo_ven.entidade; -- não existe!";
        // Three blanks are trimmed to nothing, so two blanks stand side by side in the message.
        QTest::newRow("empty") << "   " << "Sequence  não existe!";
    }

    void proximoSequencialFailsWithTheTrimmedName()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The sequence really exists, so the names that begin with kaldo.sq_a fail because of what
        // follows it.
        db->exec(QStringLiteral("create sequence kaldo.sq_a"));
        db->exec(QStringLiteral("insert into kaldo_ven.entidade (id_entidade, nome) values (1, 'fica')"));
        try {
            ProximoSequencial(name);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        // The entity must still be there, which shows that no statement inside a name was run.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_ven.entidade")).toInt(), 1);
        // The first value, 1, shows that the failed call neither advanced the sequence nor left
        // the connection unusable.
        QCOMPARE(ProximoSequencial(QStringLiteral("kaldo.sq_a")), 1.0);
    }

    // Null stands for two cases, a table without a row and a column without a value, so callers
    // cannot tell them apart. A column that does not exist is an error instead. Column names are
    // accepted in either case.
    void configSistemaReadsTheRowOrNull()
    {
        QVERIFY(ConfigSistema(QStringLiteral("CODIGO_PAIS_EMPRESA")).isNull());
        db->exec(QStringLiteral("insert into kaldo.config_kaldo (codigo_pais_empresa, mascara_cnpj) "
                                "values (1058, '99.999.999/9999-99')"));
        QCOMPARE(ConfigSistema(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt(), 1058);
        QCOMPARE(ConfigSistema(QStringLiteral("mascara_cnpj")).toString(), QStringLiteral("99.999.999/9999-99"));
        QVERIFY(ConfigSistema(QStringLiteral("calculo_mora")).isNull());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ConfigSistema(QStringLiteral("coluna_nenhuma")));
    }

    // An empty criterio adds no condition. An unset QVariant as the expected value means that
    // nothing may be found.
    void buscaCampo_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("expected");
        // The key column holds whole numbers, so a key arriving as 2.0 must still find entity 2.
        QTest::newRow("key as double") << "" << QVariant(2.0) << QVariant(QStringLiteral("Dois"));
        QTest::newRow("key as qlonglong") << "" << QVariant(qlonglong(2)) << QVariant(QStringLiteral("Dois"));
        QTest::newRow("key as int") << "" << QVariant(3) << QVariant(QStringLiteral("Três"));
        QTest::newRow("criterion met") << "ativa = 1" << QVariant(2) << QVariant(QStringLiteral("Dois"));
        // Entity 3 exists but is seeded with ativa 0, so key and criterion have to hold together.
        QTest::newRow("key matches, criterion not") << "ativa = 1" << QVariant(3) << QVariant();
        QTest::newRow("no row") << "" << QVariant(9) << QVariant();
        QTest::newRow("null key") << "" << QVariant() << QVariant();
    }

    void buscaCampo()
    {
        QFETCH(QString, criterio);
        QFETCH(QVariant, valor);
        QFETCH(QVariant, expected);
        db->exec(QStringLiteral("insert into kaldo_ven.entidade (id_entidade, nome, ativa) values (2, 'Dois', 1), "
                                "(3, 'Três', 0)"));
        // The arguments are the table, the column to return, the key column, the extra condition
        // and the key value. The column names are in capitals although the columns were created in
        // lower case.
        const QVariant found = BuscaCampo(QStringLiteral("kaldo_ven.entidade"), QStringLiteral("NOME"),
                                          QStringLiteral("ID_ENTIDADE"), criterio, valor);
        // Nullness is compared first and the content as text, because the type inside the returned
        // QVariant may differ from the one in the data row.
        QCOMPARE(found.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(found.toString(), expected.toString());
    }

    // Goes through the answers before any company exists and again after one is set. Zero and
    // negative codes mean all companies, while an unknown positive code gives an empty name.
    void companyAndInstallation()
    {
        QCOMPARE(EmpresaAtual().toInt(), 0);
        QCOMPARE(NomeBaseDados(), QString());
        QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(-1), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(1), QString());
        QCOMPARE(RamoAtividadeEmpresa(1), QString());

        db->exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social, ramo_atividade) "
                                "values (1, 'Frigorífico Exemplo Ltda', 'FRIG')"));
        // Of the two names the expected one is not the first inserted but the one that sorts
        // first, and it comes back in capitals.
        db->exec(QStringLiteral("insert into kaldo.parameters (name) values ('zeta'), ('Matriz Sul')"));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        QCOMPARE(EmpresaAtual().toInt(), 1);
        QCOMPARE(NomeBaseDados(), QStringLiteral("MATRIZ SUL"));
        // The accented letter has to be raised too, í to Í.
        QCOMPARE(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"));
        QCOMPARE(RamoAtividadeEmpresa(1.0), QStringLiteral("FRIG"));
    }

    // SET ROLE changes current_user but leaves session_user alone, so the answer must stay the
    // login name even while another role is active.
    void usuarioBancoIsTheLoginUserInCapitals()
    {
        const QString login = db->userName().toUpper();
        QCOMPARE(UsuarioBanco(), login);
        db->exec(QStringLiteral("set role kaldo_user"));
        QCOMPARE(UsuarioBanco(), login);
        db->exec(QStringLiteral("reset role"));
    }

    // The logo follows the current company. After switching to company 2, which has no row, the
    // image of company 1 must not be returned again.
    void logotipoEmpresaReadsTheCurrentCompanysLogo()
    {
        QVERIFY(LogotipoEmpresa().isNull());
        storeLogo(pngBytes(30, 20));
        const QImage logo = LogotipoEmpresa();
        QCOMPARE(logo.size(), QSize(30, 20));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(2)"));
        QVERIFY(LogotipoEmpresa().isNull());
    }

    // Undecodable bytes give a null image, the same answer as having no logo, and no exception
    // reaches the caller.
    void logotipoEmpresaGivesNothingForBytesThatAreNoImage()
    {
        storeLogo(QByteArray("isto não é uma imagem"));
        QVERIFY(LogotipoEmpresa().isNull());
    }

    // In PostgreSQL a failed statement blocks its transaction, and later statements are refused
    // until a rollback. The logo read must therefore contain its own failure. It may not do so by
    // rolling back everything: the row written before it must still be committed, making 2 rows
    // and not 1.
    void failingLogoReadLeavesTheTransactionUsable()
    {
        storeLogo(pngBytes(4, 4));
        TDatabase &d = db->dataBase();
        d.StartTransaction();
        InsereClausulaIn(5, 1);
        // A company that is no number makes the package's getter fail.
        db->exec(QStringLiteral("select set_config('kaldo_pkg_kaldo.empresa', 'abc', false)"));
        QVERIFY(LogotipoEmpresa().isNull());
        QVERIFY(!d.InFailedTransaction());
        InsereClausulaIn(5, 2);
        d.Commit();
        QCOMPARE(clausulaRows(), 2);
    }

    // A known database error is replaced by a text for the user, and an unknown one passes through
    // unchanged.
    void traduzMensagem()
    {
        QCOMPARE(TraduzMensagem(QStringLiteral("duplicate key value violates unique constraint \"pk\"")),
                 QStringLiteral("Registro já cadastrado! Por favor, verifique!"));
        QCOMPARE(TraduzMensagem(QStringLiteral("Saldo insuficiente")), QStringLiteral("Saldo insuficiente"));
        // This entry translates to blanks only. The original message must come back, as the user
        // would otherwise see an empty one.
        db->exec(QStringLiteral("insert into kaldo_pkg_erro.traducao values (1, '%EM BRANCO%', '   ')"));
        QCOMPARE(TraduzMensagem(QStringLiteral("em branco")), QStringLiteral("em branco"));
    }

    // A missing entity gives 0, just like an inactive one, so the result does not tell whether the
    // entity exists.
    void entidadeAtiva()
    {
        db->exec(QStringLiteral("insert into kaldo_ven.entidade (id_entidade, nome, ativa) values (1, 'a', 1), (2, 'b', 0)"));
        QCOMPARE(EntidadeAtiva(1), 1);
        QCOMPARE(EntidadeAtiva(2), 0);
        QCOMPARE(EntidadeAtiva(3), 0);
    }

    // The check digits come from weighted sums modulo 11. For 112223330001 the first sum is 102,
    // remainder 3, digit 11 - 3 = 8; with that 8 appended the second sum is 120, remainder 10,
    // digit 1, hence 81.
    void cnpjValido_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("valid");
        QTest::newRow("masked") << "11.222.333/0001-81" << true;
        QTest::newRow("digits only") << "11222333000181" << true;
        QTest::newRow("wrong first digit") << "11.222.333/0001-71" << false;
        QTest::newRow("wrong second digit") << "11.222.333/0001-80" << false;
        // A letter counts as its character code minus 48, so A is 17. The sums are 459 and 424,
        // with remainders 8 and 6, which gives the digits 3 and 5.
        QTest::newRow("alphanumeric") << "12.ABC.345/01DE-35" << true;
        QTest::newRow("alphanumeric lower case") << "12abc34501de35" << true;
        QTest::newRow("alphanumeric wrong digit") << "12.ABC.345/01DE-36" << false;
        QTest::newRow("empty mask") << "99.999.999/9999-99" << false;
        // Zeros satisfy the arithmetic, since a sum of 0 gives check digits 0 and 0, so this
        // number has to be refused by a rule of its own.
        QTest::newRow("all zeros") << "00.000.000/0000-00" << false;
        QTest::newRow("too short") << "11.222.333/0001-8" << false;
        QTest::newRow("letter in check digits") << "11.222.333/0001-8A" << false;
        QTest::newRow("empty") << "" << false;
    }

    void cnpjValido()
    {
        QFETCH(QString, cnpj);
        QFETCH(bool, valid);
        QCOMPARE(CNPJValido(cnpj), valid);
    }

    // The database function is replaced by one that answers S to everything. The repeated ones,
    // whose check digits would be 8 and not 1, are then accepted, which shows that the function is
    // being asked; the mask of nines must be refused even so.
    void emptyMaskIsRefusedWhateverTheFunctionAnswers()
    {
        db->exec(QStringLiteral("create or replace function kaldo_mat.cnpj(p_cnpj text) returns text "
                                "language sql as $$ select 'S'::text $$"));
        QVERIFY(CNPJValido(QStringLiteral("11.111.111/1111-11")));
        QVERIFY(!CNPJValido(QStringLiteral("99.999.999/9999-99")));
    }

    // The API may be named by a part of its name, the resource only in full, and neither depends
    // on case. An API without a usable url counts as not configured.
    void recursoIntegracaoConfigurado_data()
    {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<bool>("configured");
        QTest::newRow("exact") << "Monitoramento Viagem" << "viagem/insere" << true;
        QTest::newRow("api part, other case") << "monitoramento" << "VIAGEM/INSERE" << true;
        QTest::newRow("resource is no part match") << "monitoramento" << "viagem" << false;
        QTest::newRow("unknown api") << "checkout" << "viagem/insere" << false;
        // As a LIKE wildcard the percent sign would match Monitoramento Viagem. It must be taken
        // literally, so nothing is found.
        QTest::newRow("percent is a letter") << "monitor%viagem" << "viagem/insere" << false;
        QTest::newRow("empty url") << "Roteirizador" << "rota/importa" << false;
        // This url consists of blanks only, which must count the same as an empty one.
        QTest::newRow("blank url") << "Rastreio" << "pedido" << false;
    }

    void recursoIntegracaoConfigurado()
    {
        QFETCH(QString, api);
        QFETCH(QString, recurso);
        QFETCH(bool, configured);
        db->exec(QStringLiteral(
            "insert into kaldo_mat.integracao_api (id_integracao_api, nome, url) values "
            "(1, 'Monitoramento Viagem', 'https://monitor.example'), (2, 'Roteirizador', ''), (3, 'Rastreio', '  ')"));
        // Each resource belongs to the API with the same number, so the two rows without a url
        // fail because of the url and not because the resource is missing.
        db->exec(QStringLiteral("insert into kaldo_mat.integracao_recurso values (1, 'Viagem/Insere'), "
                                "(2, 'rota/importa'), (3, 'pedido')"));
        QCOMPARE(RecursoIntegracaoConfigurado(api, recurso), configured);
    }

    // An approval row whose flag is null still counts as approved. Without a row the answer is
    // false, and the second argument decides whether the user is told.
    void boletoHomologado()
    {
        db->exec(QStringLiteral("insert into kaldo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, "
                                "versao_patch, homologado) values (3, 10, '1.0', null)"));
        ScriptedDialogs dialogs;
        QVERIFY(BoletoHomologado(QStringLiteral("1234-5"), true, 10, 3));
        QVERIFY(!BoletoHomologado(QStringLiteral("1234-5"), false, 11, 3));
        QVERIFY(dialogs.shown().isEmpty());

        // The answer is queued before the call because the routine waits for the dialog to close.
        // The earlier calls must show none, so they run without a queued answer.
        dialogs.answerMessage(mrOk);
        QVERIFY(!BoletoHomologado(QStringLiteral("1234-5"), true, 11, 3));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->caption, QStringLiteral(".:: Advertência ::."));
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtWarning);
        // The charge type is padded to five digits, 3 to 00003. The two blanks after it belong to
        // the text.
        QCOMPARE(dialogs.last()->text,
                 QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, espécie de "
                                "cobrança 00003  e não será possível a emissão do boleto, por favor, contacte o "
                                "administrador do sistema!"));
    }

    // The row column is the SQL text of the switch. Empty means that no employee is inserted,
    // which is refused, while an employee whose switch is null is allowed.
    void verificaPermissaoFaturarCTe_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("no employee row") << "" << false;
        QTest::newRow("switch 0") << "0" << false;
        QTest::newRow("switch 1") << "1" << true;
        QTest::newRow("switch unset") << "null" << true;
    }

    void verificaPermissaoFaturarCTe()
    {
        QFETCH(QString, row);
        QFETCH(bool, allowed);
        // The value is put into the statement unquoted, so that null becomes SQL null. The user
        // name is stored in capitals, the form in which UsuarioBanco reports it.
        if (!row.isEmpty())
            db->exec(QStringLiteral("insert into kaldo_rh.funcionario (username, cte_permitir_faturar) "
                                    "values (upper(session_user), %1)").arg(row));
        ScriptedDialogs dialogs;
        if (allowed) {
            VerificaPermissaoFaturarCTe();
            QVERIFY(dialogs.shown().isEmpty());
            return;
        }
        dialogs.answerMessage(mrOk);
        // A refusal is first shown and then raised as EAbort, which stops the caller's action. A
        // caller therefore needs no return value to check.
        QVERIFY_THROWS_EXCEPTION(EAbort, VerificaPermissaoFaturarCTe());
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtWarning);
        QCOMPARE(dialogs.last()->text,
                 QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                                "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"));
    }

    void temPermissaoGrants()
    {
        QVERIFY(TemPermissao(QStringLiteral("print"), QStringLiteral("F_Qualquer")));
    }
};

// The class is defined in this source file and not in a header, so its moc output has to be
// included after it.
QTEST_MAIN(TestRotinasBD)
#include "tst_rotinasbd.moc"
