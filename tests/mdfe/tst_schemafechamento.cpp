// Release and return of a manifest in the database: the access key with
// its check digit, the snapshots at release, the places of loading, the
// refusals and the row lock.
#include "MdfeCadastros.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace MdfeCadastros;

namespace {

// The public modulo-11 rule of the access key, written apart from the
// database's so that both must agree.
int digitoModulo11(const QString &digitos)
{
    // Weights run from the rightmost digit to the left as 2, 3 and so on up to 9, then start again
    // at 2. For "123" the sum is 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is 5 and the digit is
    // 11 - 5 = 6.
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

// Tests of the database function that toggles a manifest between typing (A) and released (F). A
// test stores a manifest with manifesto(), calls the function through fecharReabrir() and reads
// the row back with coluna(); locais() counts the places of loading that were written. Qt runs
// init() and cleanup() around each test and each data row, so no row depends on what an earlier
// one stored.
class TestSchemaFechamento : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Toggles the manifest and returns its new letter, F after a release and A after a return to
    // typing. The work is done by a function inside a select, so opening the query is what changes
    // the data. A refusal by the database comes out of Open() as EDatabaseError, which the refusal
    // tests catch. The identifier passes through int, so test identifiers must fit in one.
    QString fecharReabrir(qlonglong id)
    {
        TQuery q;
        q.SQL.Add(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(:p_id_mdfe) as situacao from dual"));
        q.ParamByName(QStringLiteral("p_id_mdfe")).SetAsInteger(int(id));
        q.Open();
        return q.FieldByName(QStringLiteral("situacao")).AsString();
    }

    // A released manifest has at least one of these rows; a returned or refused one is expected to
    // have none.
    int locais(qlonglong id)
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_local_carregamento where id_mdfe = %1").arg(id)).toInt();
    }

private Q_SLOTS:
    void init() { db = banco(); }
    void cleanup() { db.reset(); }

    void releaseWritesTheAccessKey_data()
    {
        // The rows vary the padding of the key. The first pads all three numeric fields, the
        // second fills series and number to their full width of 3 and 9 digits and uses the other
        // form of issue, and the third fills the eight digits taken from the identifier while
        // series "0" becomes "000".
        QTest::addColumn<qlonglong>("id");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("forma");
        QTest::newRow("normal") << qlonglong(7) << "1" << 1 << 1;
        QTest::newRow("contingency, long series") << qlonglong(4321) << "123" << 987654321 << 2;
        QTest::newRow("eight-digit code") << qlonglong(87654321) << "0" << 45 << 1;
    }
    void releaseWritesTheAccessKey()
    {
        QFETCH(qlonglong, id);
        QFETCH(QString, serie);
        QFETCH(int, numero);
        QFETCH(int, forma);
        // The last argument is a piece of SQL with column assignments, so the values go in as text
        // and the series needs its own quotes.
        manifesto(*db, id, QStringLiteral("serie = '%1', numero_mdfe = %2, forma_emissao = %3").arg(serie).arg(numero).arg(forma));

        QCOMPARE(fecharReabrir(id), QStringLiteral("F"));

        QCOMPARE(coluna(*db, id, QStringLiteral("situacao_fechamento")).toString(), QStringLiteral("F"));
        const QString chave = coluna(*db, id, QStringLiteral("chave_acesso")).toString();
        // The length comes first because the checks below cut the key by position. The parts are 2
        // + 4 + 14 + 2 + 3 + 9 + 1 + 8 + 1 = 44 digits.
        QCOMPARE(chave.size(), 44);
        QVERIFY2(chave.contains(QRegularExpression(QStringLiteral("^[0-9]{44}$"))), qPrintable(chave));
        QCOMPARE(chave.mid(0, 2), QStringLiteral("35"));                          // issuer's state
        QCOMPARE(chave.mid(2, 4), QStringLiteral("2611"));                        // year and month of issue
        QCOMPARE(chave.mid(6, 14), QStringLiteral("12345678000195"));             // issuer CNPJ
        QCOMPARE(chave.mid(20, 2), QStringLiteral("58"));                         // model
        QCOMPARE(chave.mid(22, 3), serie.rightJustified(3, QLatin1Char('0')));    // series
        // Number 45 must stand as 000000045, while 987654321 fills the field without padding.
        QCOMPARE(chave.mid(25, 9), QString::number(numero).rightJustified(9, QLatin1Char('0')));
        QCOMPARE(chave.mid(34, 1), QString::number(forma));
        QCOMPARE(chave.mid(35, 8), QString::number(id).rightJustified(8, QLatin1Char('0')));  // as the console writes cMDF
        // The digit covers the 43 digits before it. It is worked out here from the key that came
        // back and must match both the last character and the separate digit column.
        const int digito = digitoModulo11(chave.left(43));
        QCOMPARE(chave.mid(43, 1), QString::number(digito));
        QCOMPARE(coluna(*db, id, QStringLiteral("chave_acesso_digito")).toInt(), digito);
    }

    void releaseTakesTheRegistersALastTime()
    {
        manifesto(*db, 1);
        // The registers change after the manifest is stored, so the new values can reach its
        // columns only through the release. The release must also strip the punctuation:
        // 13.020-200 is expected as 13020200. Equipment 502 is the one whose plate and tare land
        // in the veiculo2 columns.
        db->exec(QStringLiteral("update kaldo_ven.entidade set inscricao_estadual = '999.888.777.666', cep = '13.020-200'"
                                " where id_entidade = 10;"
                                "update kaldo_fro.equipamento set numero_placa = 'REL1A11', tara = 9000 where codigo_equipamento = 502"));
        fecharReabrir(1);
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_inscricao_estadual")).toString(), QStringLiteral("999888777666"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("emitente_cep")).toString(), QStringLiteral("13020200"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("veiculo2_placa")).toString(), QStringLiteral("REL1A11"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("veiculo2_tara")).toDouble(), 9000.0);
    }

    void secondCallReturnsToTyping()
    {
        manifesto(*db, 1);
        QCOMPARE(fecharReabrir(1), QStringLiteral("F"));
        // No document was added, yet one place is expected, because the release falls back to
        // another source for the city.
        QCOMPARE(locais(1), 1);
        QCOMPARE(fecharReabrir(1), QStringLiteral("A"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), QStringLiteral("A"));
        // The return to typing leaves the status at D, which is what lets the third call release
        // the manifest again.
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_mdfe")).toString(), QStringLiteral("D"));
        QCOMPARE(locais(1), 0);
        QCOMPARE(fecharReabrir(1), QStringLiteral("F"));  // and released again
    }

    void noStatusCountsAsTyping()
    {
        // A null status compares as neither equal nor different in SQL, so the function must treat
        // it as typing explicitly or the release would depend on how its condition is written.
        manifesto(*db, 1, QStringLiteral("situacao_mdfe = null"));
        QCOMPARE(fecharReabrir(1), QStringLiteral("F"));
    }

    void refusedOutsideTyping_data()
    {
        // The last row keeps the manifest open for closing purposes but authorised. It shows that
        // the status alone is enough for a refusal, whatever situacao_fechamento holds.
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("fechamento");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("processing") << "P" << "F" << "Em Processamento";
        QTest::newRow("authorised") << "A" << "F" << "Autorizado";
        QTest::newRow("denied") << "G" << "F" << "Denegado";
        QTest::newRow("cancelled") << "C" << "F" << "Cancelado";
        QTest::newRow("closed") << "E" << "F" << "Encerrado";
        QTest::newRow("authorised but open") << "A" << "A" << "Autorizado";
    }
    void refusedOutsideTyping()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, fechamento);
        QFETCH(QString, legenda);
        // The key starts with a marker text, so a refusal that came after the key was written
        // would show below.
        manifesto(*db, 1, QStringLiteral("situacao_mdfe = '%1', situacao_fechamento = '%2', chave_acesso = 'antiga'")
                              .arg(situacao, fechamento));
        // QFAIL returns from the test when the call does not throw, so the checks after the block
        // run only after a refusal.
        try {
            fecharReabrir(1);
            QFAIL("released outside typing");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.Message().contains(legenda), qPrintable(e.Message()));
            // The message has to name both the present status, so that the user knows why, and the
            // typing status that the operation needs.
            QVERIFY2(e.Message().contains(QStringLiteral("digitação")), qPrintable(e.Message()));
        }
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_mdfe")).toString(), situacao);
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), fechamento);
        QCOMPARE(coluna(*db, 1, QStringLiteral("chave_acesso")).toString(), QStringLiteral("antiga"));
        QCOMPARE(locais(1), 0);
    }

    void refusedWithoutKeyData_data()
    {
        // Each row empties one column that the key is built from. A missing issuer is expected to
        // be reported as a missing CNPJ, since that is the part of the key it would supply.
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no number") << "numero_mdfe = null" << "não possui número";
        QTest::newRow("no issuer") << "emitente_id_entidade = null" << "não possui CNPJ";
        QTest::newRow("no issue date") << "data_emissao = null" << "data de emissão";
    }
    void refusedWithoutKeyData()
    {
        QFETCH(QString, falta);
        QFETCH(QString, mensagem);
        manifesto(*db, 1, falta);
        // The first call proves that the release throws, the second reads the text of the message.
        // The second is refused like the first because a refusal leaves the manifest as it was.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, fecharReabrir(1));
        try {
            fecharReabrir(1);
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.Message().contains(mensagem), qPrintable(e.Message()));
        }
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), QStringLiteral("A"));
        // The key stays null, so no partly built key is left behind.
        QVERIFY(coluna(*db, 1, QStringLiteral("chave_acesso")).isNull());
        QCOMPARE(locais(1), 0);
    }

    void refusedWhenIssuerHasNoCnpj()
    {
        // Here the issuer exists but its CNPJ is an empty text, a different case from the null
        // issuer above. It must be refused too, or the key would come out short.
        db->exec(QStringLiteral("update kaldo_ven.entidade set cpf_cnpj = '' where id_entidade = 10"));
        manifesto(*db, 1);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, fecharReabrir(1));
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), QStringLiteral("A"));
    }

    void unknownManifestIsRefused()
    {
        // No manifest is stored, so the function has to raise an error instead of returning an
        // empty situation.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, fecharReabrir(404));
    }

    // Places of loading: the documents' own, else the loading postal
    // code's city, else the issuer's city.
    void placesOfLoading_data()
    {
        // The first row repeats one city and adds a document without a city, and expects two
        // places; its postal code must then play no part. The second has only a document without a
        // city, so postal code 80010000 decides, here written without a hyphen. The third has no
        // documents and a postal code that yields no city, so the issuer's Campinas remains.
        QTest::addColumn<QString>("documentos");
        QTest::addColumn<QString>("cepInicial");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("from the documents, once each")
            << "(3, 4106902, 'CURITIBA'), (3, 4106902, 'CURITIBA'), (4, 3550308, 'SAO PAULO'), (1, null, null)"
            << "13010-000" << QStringList{"4106902 CURITIBA", "3550308 SAO PAULO"};
        QTest::newRow("postal code's city") << "(1, null, null)" << "80010000" << QStringList{"4106902 Curitiba"};
        QTest::newRow("issuer's city") << "" << "99999-999" << QStringList{"3509502 Campinas"};
    }
    void placesOfLoading()
    {
        QFETCH(QString, documentos);
        QFETCH(QString, cepInicial);
        QFETCH(QStringList, esperado);
        manifesto(*db, 1, QStringLiteral("cep_inicial = '%1'").arg(cepInicial));
        // A leftover place is stored beforehand. It is missing from the expected lists, so the
        // release must replace the old rows and not add to them.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_local_carregamento values (1, 1, 'stale')"));
        // An empty list would leave "values" with nothing after it, which is a syntax error. In
        // the select, column1 to column3 are the names PostgreSQL gives to the columns of a values
        // list. The cast through text is there for a column holding only nulls, which PostgreSQL
        // takes as text and would not store in a numeric column by itself.
        if (!documentos.isEmpty())
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, municipio_carregamento_cod,"
                                    " municipio_carregamento_nom) select 1, t.column1, t.column2::text::numeric, t.column3::text"
                                    " from (values %1) as t").arg(documentos));
        fecharReabrir(1);
        QCOMPARE(db->column(QStringLiteral("select municipio_codigo || ' ' || municipio_nome"
                                           " from kaldo_fis.mdfe_local_carregamento where id_mdfe = 1 order by municipio_nome")),
                 esperado);
    }

    void rowIsLockedWhileReleasing()
    {
        manifesto(*db, 1);
        QSqlDatabase outra = db->newConnection();
        QSqlQuery o(outra);
        // The row lock lasts until its transaction ends, so the release on the second connection
        // is left uncommitted while the fixture's connection tries the same row.
        QVERIFY(o.exec(QStringLiteral("begin")));
        QVERIFY(o.exec(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(1)")));
        // Both connections are driven by this one thread. Without a time limit the second call
        // would wait forever for a commit that comes further down.
        db->exec(QStringLiteral("set lock_timeout = '200ms'"));
        try {
            fecharReabrir(1);
            QFAIL("the row was not locked");
        } catch (const EDatabaseError &e) {
            // 55P03 is PostgreSQL's code for a lock that could not be had in time, which tells
            // this failure from a refusal by the function.
            QCOMPARE(e.SqlState(), QStringLiteral("55P03"));
        }
        QVERIFY(o.exec(QStringLiteral("commit")));
        // The first release is committed by now, so the same call finds the manifest released and
        // returns it to typing.
        QCOMPARE(fecharReabrir(1), QStringLiteral("A"));
    }
};

QTEST_MAIN(TestSchemaFechamento)
#include "tst_schemafechamento.moc"
