// The integration modules' own database connections: where their values
// come from, what runs after connecting, and that none is left open.
#include "RegistroFixtura.h"

#include "framework/core/U_Global_Library.h"
#include "integrations/core/BrovalinCheckout.API.Conn.h"
#include "integrations/core/Webhooks.API.Conn.h"
#include "integrations/core/Webhooks.API.Reclassificacao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"
#include "support/FakeWebhook.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QTest>

using namespace RegistroFixtura;

namespace {

// Reads three values from the session behind the connection, in the order callers index them: 0
// the role in effect, 1 the login, 2 the date style. In PostgreSQL a SET ROLE changes current_user
// but leaves session_user, so 0 and 1 together show whether the role step ran after login.
QStringList sessao(TDatabase &banco)
{
    TQuery q(banco.DatabaseName());
    q.SQL.Add(QStringLiteral("select current_user, session_user, current_setting('DateStyle') from dual"));
    q.Open();
    return {q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
}

} // namespace

class TestConexoes : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // Sessions of the test database other than the host's own.
    int outrasSessoes()
    {
        // The count itself runs on the host's connection, so its own backend is excluded by pid;
        // zero means that nobody else is connected to this test's database.
        return db->scalar(QStringLiteral("select count(*) from pg_stat_activity"
                                         " where datname = current_database() and pid <> pg_backend_pid()"))
            .toInt();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and cleanup() after it, even when a check
    // failed, so the session counts below start from a fresh database.
    void init()
    {
        db = std::make_unique<DbFixture>();
        bancoHost(*db);
    }
    void cleanup() { db.reset(); }

    void webhookConnectsAtCreationWithTheRoleStepOnly()
    {
        const QString dateStyleHost = db->scalar(QStringLiteral("select current_setting('DateStyle')")).toString();
        // A precondition of the check on lida[2]: if the server already defaulted to ISO, DMY, an
        // unwanted language step would go unnoticed.
        QVERIFY(dateStyleHost != QLatin1String("ISO, DMY"));
        TConexao conexao;
        QVERIFY(conexao.Conexao.Connected());
        QVERIFY(!conexao.Conexao.IsAdopted());
        const QStringList lida = sessao(conexao.Conexao);
        QCOMPARE(lida[0], QStringLiteral("kaldo_user"));
        QCOMPARE(lida[1], db->userName());
        // No language set-up: the server's own DateStyle.
        QCOMPARE(lida[2], dateStyleHost);
        QCOMPARE(conexao.Conexao.ParamValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
        // The host's connection is left as it was.
        QVERIFY(db->scalar(QStringLiteral("select current_user")).toString() != QLatin1String("kaldo_user"));
    }

    void checkoutConnectsOnFirstUseWithRoleThenLanguage()
    {
        // Unlike the webhook connection, constructing this one opens nothing; the call to
        // Conexao() connects. A caller that goes straight to FDConnection before that finds it
        // closed.
        TBrovalinCheckoutConn checkout;
        QVERIFY(!checkout.FDConnection.Connected());
        const QStringList lida = sessao(checkout.Conexao());
        QCOMPARE(lida[0], QStringLiteral("kaldo_user"));
        QCOMPARE(lida[2], QStringLiteral("ISO, DMY"));
        checkout.Fechar();
        QVERIFY(!checkout.FDConnection.Connected());
    }

    void checkoutTakesTheHostsValuesOverItsOwn()
    {
        TBrovalinCheckoutConn checkout;
        // Both values are unusable on purpose. If they won over the host's, connecting would fail
        // or session_user would be "ninguem" instead of the fixture's user.
        checkout.FDConnection.Params = QStringList{QStringLiteral("SERVER NAME=postgresql:///nao_existe"),
                                                   QStringLiteral("USER NAME=ninguem")};
        QCOMPARE(sessao(checkout.Conexao())[1], db->userName());
    }

    void checkoutWithoutTheHostComponentCannotConnect()
    {
        TBrovalinCheckoutConn checkout;
        // The host component must be gone before Conexao() is called, because connecting is put
        // off until then. Global_Library is not set here, so that fallback offers nothing either.
        db.reset();  // no "Data_Base" any more
        try {
            checkout.Conexao();
            QFAIL("connected without the host's component");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Não foi possível conectar ao banco de dados."));
        }
        db = std::make_unique<DbFixture>();
    }

    void checkoutFallsBackToTheGlobalLibrary()
    {
        // Another database, reached only through the global library's values.
        auto outro = std::make_unique<DbFixture>();
        // Dropping the host fixture takes its component away, which leaves the global library as
        // the source of connection values.
        db.reset();
        TGlobal_Library global;
        global.DBXConnection = {outro->serverUri(), outro->userName(), QString()};
        Global_Library = &global;
        // Clears the global pointer on every way out, including the early return of a failed
        // QCOMPARE. It is declared after global, so it is destroyed first and the pointer does not
        // outlive the object.
        struct Restaura
        {
            ~Restaura() { Global_Library = nullptr; }
        } restaura;
        TBrovalinCheckoutConn checkout;
        QCOMPARE(sessao(checkout.Conexao())[0], QStringLiteral("kaldo_user"));
        // The checkout's session only; one the set-up closed may linger a moment.
        QTRY_COMPARE_WITH_TIMEOUT(outro->scalar(QStringLiteral("select count(*) from pg_stat_activity"
                                                               " where datname = current_database()"
                                                               " and pid <> pg_backend_pid()")).toInt(),
                                  1, 10000);
        checkout.Fechar();
        db = std::move(outro);
    }

    void noConnectionIsLeftOpenAfterAPost()
    {
        FakeWebhook webhook;
        registraWebhook(*db, webhook.url(), webhook.recurso());
        documentos(*db);
        // Taken before either module runs, so the later comparison shows a Qt connection name that
        // was added and not removed.
        const QStringList nomes = QSqlDatabase::connectionNames();
        QCOMPARE(outrasSessoes(), 0);
        {
            TReclassificacao reclassificacao;
            QCOMPARE(reclassificacao.Post_Reclassificacao(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT"),
                                                          QStringLiteral("N")),
                     QStringLiteral("OK"));
        }
        {
            // No Fechar() here: leaving the block has to close the session through the destructor
            // alone.
            TBrovalinCheckoutConn checkout;
            checkout.Conexao();
        }
        QCOMPARE(QSqlDatabase::connectionNames(), nomes);
        // The server ends a closed session's backend a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(outrasSessoes(), 0, 10000);
    }

    void wrongRolePasswordFailsAndShowsNowhere()
    {
        FakeWebhook webhook;
        registraWebhook(*db, webhook.url(), webhook.recurso());
        documentos(*db);
        const QByteArray errada = "senha-role-errada-51c9";
        ScopedSetting senha(QStringLiteral("SenhaRoleBanco"), errada);
        // Turns on the modules' log categories, so that whatever they write reaches the capture;
        // with them off, the search for the password could pass for lack of text. The rules are
        // cleared again further down.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.*=true"));
        MessageLog mensagens;
        ServerLog servidor;
        QString mostrado;
        try {
            TReclassificacao reclassificacao;
            reclassificacao.Post_Reclassificacao(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT"),
                                                 QStringLiteral("N"));
            QFAIL("the webhook module connected with a wrong role password");
        } catch (const EDatabaseError &e) {
            // 28P01 is PostgreSQL's SQLSTATE for an invalid password, which tells this failure
            // apart from an unreachable server or a missing role.
            QCOMPARE(e.SqlState(), QStringLiteral("28P01"));
            mostrado = e.Message() + e.FullText() + QString::fromUtf8(e.what());
        }
        TBrovalinCheckoutConn checkout;
        // This call is outside the try block: the log writer has to swallow its own connection
        // failure, since an exception from here would fail the test. The zero from contaLog()
        // below shows that no row was written either.
        checkout.GravarLogIntegracao(QString::number(kApiCheckout), QStringLiteral("CriarLinkPagamento"), QString(),
                                     QStringLiteral("{}"), QStringLiteral("{}"), QStringLiteral("1"), 200, QStringLiteral("I"));
        QVERIFY(!checkout.FDConnection.Connected());
        QLoggingCategory::setFilterRules(QString());

        QVERIFY(webhook.peer().requests().isEmpty());
        QCOMPARE(contaLog(*db), 0);
        // Proves that the error text was really collected; an empty string would pass the password
        // search that follows.
        QVERIFY(mostrado.contains(QStringLiteral("Senha da role KALDO_USER inválida")));
        // Searches the exception's texts, the application's messages and the server's log, the
        // three places where the wrong password could surface.
        for (const QString &texto : {mostrado, mensagens.text(), servidor.written()})
            QVERIFY(!texto.contains(QString::fromLatin1(errada)));
        QTRY_COMPARE_WITH_TIMEOUT(outrasSessoes(), 0, 10000);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include that follows is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConexoes)
#include "tst_conexoes.moc"
