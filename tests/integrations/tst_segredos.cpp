// Secrets of the integrations: the registry's password and the Basic value
// reach no trace line, log row or result; a failing token write leaves the
// token in no server log line and no error text.
#include "RegistroFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/Webhooks.API.Reclassificacao.h"
#include "platform/core/Exceptions.h"
#include "support/FakeWebhook.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QLoggingCategory>
#include <QTest>

using namespace RegistroFixtura;

namespace {

// The pieces of a password that must not show anywhere: the password in
// every form a trace may hold, and its parts between the characters that
// end a generic mask.
QStringList pedacos(const QString &senha)
{
    // The percent-encoded form catches a password placed in a URL: a&b would show there as a%26b.
    QStringList out{senha, QString::fromLatin1(QUrl::toPercentEncoding(senha))};
    // A mask that stops at one of these characters would hide the head and leave the tail, so the
    // parts are searched on their own: the longer test password gives alfa7, bravo8, charlie9 and
    // "delta0 <x>".
    for (const QString &parte : senha.split(QRegularExpression(QStringLiteral("[&;\"]")), Qt::SkipEmptyParts)) {
        // Parts of one or two characters would match ordinary text. For the short password a, b, c
        // and d are dropped, leaving its whole and encoded forms.
        if (parte.size() >= 3)
            out << parte;
    }
    return out;
}

} // namespace

// Each test function and data row gets its own database from init, so the registry rows and the
// trigger one test adds do not reach the next.
class TestSegredos : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        bancoHost(*db);
        documentos(*db);
        // The rule turns the category's messages on at each level, debug included; a muted trace
        // would hold no password whatever the code wrote.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.*=true"));
    }
    void cleanup()
    {
        // Filter rules are process-wide and would otherwise outlive the test that set them.
        QLoggingCategory::setFilterRules(QString());
        db.reset();
    }

    void registryPasswordAndBasicValueShowNowhere_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("caso");
        // Two passwords by three outcomes give six rows; the success, error and refusal paths each
        // write their own messages, so each is searched.
        for (const QString &senha : {QStringLiteral("a&b;c\"d"), QStringLiteral("alfa7&bravo8;charlie9\"delta0 <x>")}) {
            for (const char *caso : {"ok", "erro", "recusa"})
                QTest::newRow(qPrintable(senha + QLatin1Char(' ') + QLatin1String(caso))) << senha << QString::fromLatin1(caso);
        }
    }

    void registryPasswordAndBasicValueShowNowhere()
    {
        QFETCH(QString, senha);
        QFETCH(QString, caso);
        FakeWebhook webhook;
        // In the refusal case the registered address is not the fake webhook's, so the call fails
        // before any peer sees a request.
        registraWebhook(*db, caso == QLatin1String("recusa") ? FakePeer::RefusedUrl() : webhook.url(), webhook.recurso(),
                        QStringLiteral("BrovalinWebhooks"), senha);
        if (caso == QLatin1String("erro"))
            webhook.responde(500, "Erro ao gravar");
        MessageLog mensagens;
        const QString resultado = TReclassificacao().Post_Reclassificacao(QStringLiteral("300"), QStringLiteral("I"),
                                                                          QStringLiteral("FAT"), QStringLiteral("N"));
        // With a refused connection there is no request to inspect; first() on the empty list
        // would be invalid.
        if (caso != QLatin1String("recusa")) {
            QCOMPARE(webhook.requisicoes().size(), 1);
            // The peer got the real credentials.
            QCOMPARE(webhook.requisicoes().first().header("Authorization"),
                     "Basic " + (QStringLiteral("kaldo:") + senha).toUtf8().toBase64());
        }
        // Guards against an empty pass: the searches below prove nothing on a trace without lines.
        // The log rows get the same check.
        QVERIFY(!mensagens.lines().isEmpty());
        QString linhas;
        for (const LinhaLog &l : linhasLog(*db))
            linhas += l.identificador + l.chave + l.situacao + l.envio + l.retorno + l.mensagem;
        QVERIFY(!linhas.isEmpty());
        // Base64 hides the password from the plain searches, so the encoded user and password pair
        // is looked for as a value of its own.
        const QString basico = QString::fromLatin1((QStringLiteral("kaldo:") + senha).toUtf8().toBase64());
        for (const QString &texto : {mensagens.text(), linhas, resultado}) {
            QVERIFY2(!texto.contains(basico), qPrintable(texto));
            for (const QString &pedaco : pedacos(senha))
                QVERIFY2(!texto.contains(pedaco), qPrintable(pedaco + QStringLiteral(" in ") + texto));
        }
    }

    void tokenWriteStoresTokenAndValidity()
    {
        registraCheckout(*db);
        // The 678 milliseconds tell cutting from rounding: a validity rounded to whole seconds
        // would read 03:04:06 below.
        const QDateTime validade(QDate(2030, 1, 2), QTime(3, 4, 5, 678));
        GravarTokenIntegracao(db->dataBase(), kApiCheckout, QStringLiteral("tok-1"), validade);
        // In SQL a null operand makes the whole concatenation null, so a missing token or validity
        // fails the comparison too.
        QCOMPARE(db->scalar(QStringLiteral("select token || ' ' || to_char(validade_token, 'YYYY-MM-DD HH24:MI:SS')"
                                           " from kaldo_mat.integracao_api where id_integracao_api = 7")).toString(),
                 QStringLiteral("tok-1 2030-01-02 03:04:05"));
        // Without a validity argument the token changes and the stored date must stay 2030-01-02.
        GravarTokenIntegracao(db->dataBase(), kApiCheckout, QStringLiteral("tok-2"));
        QCOMPARE(db->scalar(QStringLiteral("select token || ' ' || to_char(validade_token, 'YYYY-MM-DD')"
                                           " from kaldo_mat.integracao_api where id_integracao_api = 7")).toString(),
                 QStringLiteral("tok-2 2030-01-02"));
    }

    void failingTokenWriteLeavesTheTokenInNoServerLogOrErrorText()
    {
        registraCheckout(*db);
        // The trigger fires on an update that names the token column and aborts it. Its message
        // leaves the token out, so a token found later came from the statement, its parameters or
        // the error handling.
        db->exec(QStringLiteral(
            "create function kaldo_mat.recusa_token() returns trigger language plpgsql as $$"
            " begin raise exception 'gravação de token recusada'; end $$;"
            "create trigger recusa_token before update of token on kaldo_mat.integracao_api"
            " for each row execute function kaldo_mat.recusa_token();"));
        const QString token = QStringLiteral("eyJ-token-secreto-8d1f");
        ServerLog servidor;
        // An unreadable server log must fail here, or the search for the token would have nothing
        // to look at.
        QVERIFY(servidor.readable());
        QString erro;
        try {
            GravarTokenIntegracao(db->dataBase(), kApiCheckout, token, QDateTime::currentDateTime());
            QFAIL("the token write passed the trigger");
        } catch (const EDatabaseError &e) {
            // The three texts an exception offers are joined, so one search covers whichever of
            // them a caller might log.
            erro = e.Message() + QLatin1Char('\n') + e.FullText() + QLatin1Char('\n') + QString::fromUtf8(e.what());
        }
        // Shows that the trigger caused the failure; an earlier error, such as a lost connection,
        // would not test the token's path.
        QVERIFY(erro.contains(QStringLiteral("gravação de token recusada")));
        const QString logado = servidor.written();
        // The server logged the failing statement, without the value.
        QVERIFY2(logado.contains(QStringLiteral("gravação de token recusada")), qPrintable(logado));
        for (const QString &texto : {erro, logado})
            QVERIFY2(!texto.contains(token), qPrintable(texto));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class lives in a source file.
QTEST_GUILESS_MAIN(TestSegredos)
#include "tst_segredos.moc"
