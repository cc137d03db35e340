// The checkout's request layer and its access token, against fakes on
// loopback: methods and bodies by letter, the request's path and query,
// the failure table, the expired-link reply, and when a token is renewed.
#include "CheckoutFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/BrovalinCheckout.API.Conn.h"
#include "integrations/core/Cielo.API.Checkout.h"
#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/Exceptions.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QLoggingCategory>
#include <QTest>

using namespace CheckoutFixtura;

namespace {

// RequestJson takes the API id as text, so the number is converted once here; the token tests
// convert kApi themselves.
const QString kApiTexto = QString::number(kApi);

// The key "b" goes in before "a" and the value holds non-ASCII letters, so a client that sorted
// the keys or escaped the text would fail the exact body comparisons below.
TJson corpoExemplo()
{
    TJson corpo = TJson::object();
    corpo["b"] = "2";
    corpo["a"] = "ção";
    return corpo;
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every case starts
// with a new database and counts such as "one log row" are exact. The request tests talk to the
// member peer after registraPeer; the token tests build their own FakeCheckout and register its
// url instead, leaving the member peer idle.
class TestCheckoutRequisicao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db, so it would also be destroyed first, the same order cleanup uses.
    std::unique_ptr<FakePeer> peer;

    // The peer's base as the API url, the resource "CriarLinkPagamento" at
    // "v1/links" (logged calls), every request answered 200 "{}" unless
    // scripted.
    void registraPeer()
    {
        // The url ends in a slash and the resource path has no leading one; together they must
        // give "/api/v1/links". The row is stored under the literal id 7 while the calls pass
        // kApi, so the two have to agree. User and password become the Basic credentials, and the
        // token becomes the Bearer one.
        RegistroFixtura::executa(*db,
                                 QStringLiteral("insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, usuario,"
                                                " senha, token) values (7, 'Checkout Cielo', ?, 'loja', 'segredo-checkout',"
                                                " 'tok-guardado')"),
                                 {QString(peer->url().toString() + QStringLiteral("/api/"))});
        db->exec(QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso,"
                                " id_integracao_recurso, stored_procedure) values (7, 'CriarLinkPagamento', 71, 'v1/links')"));
    }

    // Makes one call on a client of its own, so nothing carries over from an earlier call. It
    // returns "OK" or the error object. status and retorno are the caller's variables: their
    // starting values matter, because a call that gets no reply leaves status as it was.
    QString chama(const QString &letra, const QString &parametro, int &status, QString &retorno,
                  TAutenticacao autenticacao = TAutenticacao::BASIC, bool verifica = false, bool vigente = false,
                  const TJson &corpo = corpoExemplo())
    {
        TBrovalinCheckoutConn conexao;
        return conexao.RequestJson(kApiTexto, letra, QStringLiteral("v1/links"), QStringLiteral("CriarLinkPagamento"),
                                   kIdPedido, corpo, parametro, status, retorno, letra, autenticacao, verifica, vigente);
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        RegistroFixtura::bancoHost(*db);
        // The "G" row sends a GET with a body and compares it, so the peer has to read bodies on
        // GET as well.
        peer = std::make_unique<FakePeer>(FakePeer::GetBodies::Read);
        // This default reply holds until a test calls fallback again with its own, as the status
        // tests do, or scripts a route for the path.
        peer->fallback([](const FakePeer::Request &) { return FakePeer::Reply{200, "{}", "application/json"}; });
    }
    void cleanup()
    {
        // The peer goes before the database, the reverse of their creation in init.
        peer.reset();
        db.reset();
    }

    // The last row uses a letter with no meaning of its own: "X" must end up as PATCH, just like
    // "P", which makes PATCH the default case.
    void lettersChooseTheMethodAndEveryVerbCarriesItsBody_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QByteArray>("metodo");
        QTest::newRow("I") << "I" << QByteArray("POST");
        QTest::newRow("U") << "U" << QByteArray("PUT");
        QTest::newRow("G") << "G" << QByteArray("GET");
        QTest::newRow("D") << "D" << QByteArray("DELETE");
        QTest::newRow("P") << "P" << QByteArray("PATCH");
        QTest::newRow("other letter") << "X" << QByteArray("PATCH");
    }
    // Uses one client for all three calls instead of chama, which would build a new one each time
    // and so could not show that the connection is reused.
    void lettersChooseTheMethodAndEveryVerbCarriesItsBody()
    {
        QFETCH(QString, letra);
        QFETCH(QByteArray, metodo);
        registraPeer();
        TBrovalinCheckoutConn conexao;
        // Three calls in a row on one client: the peer keeps the connection.
        for (int i = 0; i < 3; ++i) {
            int status = 0;
            QString retorno;
            QCOMPARE(conexao.RequestJson(kApiTexto, letra, QStringLiteral("v1/links"),
                                         QStringLiteral("CriarLinkPagamento"), kIdPedido, corpoExemplo(), QString(),
                                         status, retorno, letra, TAutenticacao::BASIC),
                     QStringLiteral("OK"));
            QCOMPARE(status, 200);
            QCOMPARE(retorno, QStringLiteral("{}"));
        }
        const QList<FakePeer::Request> recebidas = peer->requests();
        QCOMPARE(recebidas.size(), 3);
        // Three requests over one connection: a client that opened a socket per call would give 3
        // here.
        QCOMPARE(peer->connections(), 1);
        for (const FakePeer::Request &r : recebidas) {
            QCOMPARE(r.method, metodo);
            QCOMPARE(r.path, QStringLiteral("/api/v1/links"));
            QCOMPARE(QString::fromUtf8(r.body), QStringLiteral("{\"b\":\"2\",\"a\":\"ção\"}"));
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            // The expected header is built from usuario and senha of the registered row, joined by
            // a colon and base64-encoded.
            QCOMPARE(r.header("Authorization"), "Basic " + QByteArray("loja:segredo-checkout").toBase64());
        }
    }

    // The token column is sent as it stands. Request 0 must be the call itself: if RequestJson
    // asked for a new token first, that request would come first, and the comparison would fail.
    void bearerCarriesTheStoredToken()
    {
        registraPeer();
        int status = 0;
        QString retorno;
        QCOMPARE(chama(QStringLiteral("I"), QString(), status, retorno, TAutenticacao::OAUTH2), QStringLiteral("OK"));
        QCOMPARE(peer->requests().at(0).header("Authorization"), QByteArray("Bearer tok-guardado"));
    }

    // An empty parameter must add no trailing slash. In the "amount" row,
    // "ord-9/capture?amount=12000" splits at the question mark: the path ends at "capture", while
    // the target keeps "?amount=12000". Encoding the mark as part of the path would change both.
    void parameterFollowsASlashAndItsAmountIsTheQuery_data()
    {
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QByteArray>("alvo");
        QTest::newRow("none") << QString() << "/api/v1/links" << QByteArray("/api/v1/links");
        QTest::newRow("id") << "lnk-1" << "/api/v1/links/lnk-1" << QByteArray("/api/v1/links/lnk-1");
        QTest::newRow("sub path") << "lnk-1/payments" << "/api/v1/links/lnk-1/payments"
                                  << QByteArray("/api/v1/links/lnk-1/payments");
        QTest::newRow("amount") << "ord-9/capture?amount=12000" << "/api/v1/links/ord-9/capture"
                                << QByteArray("/api/v1/links/ord-9/capture?amount=12000");
    }
    void parameterFollowsASlashAndItsAmountIsTheQuery()
    {
        QFETCH(QString, parametro);
        QFETCH(QString, caminho);
        QFETCH(QByteArray, alvo);
        registraPeer();
        int status = 0;
        QString retorno;
        QCOMPARE(chama(QStringLiteral("U"), parametro, status, retorno), QStringLiteral("OK"));
        // path is compared without the query and target with it, so the two columns together show
        // where the split falls.
        const FakePeer::Request r = peer->requests().at(0);
        QCOMPARE(r.path, caminho);
        QCOMPARE(r.target, alvo);
    }

    // The failure is found before anything is sent, yet it looks like a server error to the
    // caller: status goes from 0 to 500, and the same error object is returned, put in retorno and
    // logged.
    void apiWithoutUrlAnswersTheErrorObjectAndLogsPending()
    {
        registraPeer();
        // No where clause is needed, as registraPeer stores a single API row.
        db->exec(QStringLiteral("update kaldo_mat.integracao_api set url = null"));
        int status = 0;
        QString retorno;
        // The expected value comes from the same helper that names the error object, so this test
        // pins the message and not the object's layout.
        const QString erro = RetornaErroJson(QStringLiteral("URL API não informado."));
        QCOMPARE(chama(QStringLiteral("I"), QString(), status, retorno), erro);
        QCOMPARE(status, 500);
        QCOMPARE(retorno, erro);
        QVERIFY(peer->requests().isEmpty());
        const QList<LinhaLog> log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].situacao, QStringLiteral("Integração Pendente (Servidor)"));
        QCOMPARE(log[0].retorno, erro);
    }

    // From 300 up to 414 the log blames the client, from 500 on the server. The 302 reply carries
    // no Location header, so there is nowhere to go and it ends as an error, unlike the 307 in
    // redirectionsAreFollowedWithTheirBody.
    void errorStatusesFailWithTheReply_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("situacao");
        for (int codigo : {300, 302, 400, 401, 404, 414})
            QTest::addRow("%d", codigo) << codigo << QStringLiteral("Integração Pendente (Cliente)");
        for (int codigo : {500, 503, 511})
            QTest::addRow("%d", codigo) << codigo << QStringLiteral("Integração Pendente (Servidor)");
    }
    void errorStatusesFailWithTheReply()
    {
        QFETCH(int, codigo);
        QFETCH(QString, situacao);
        registraPeer();
        peer->fallback([codigo](const FakePeer::Request &) {
            return FakePeer::Reply{codigo, "{\"message\":\"recusado\"}", "application/json"};
        });
        // No HTTP reply can carry -7, so finding the peer's code afterwards proves that the call
        // wrote it.
        int status = -7;
        QString retorno;
        // The reply's body is put as text after "Erro ao executar ", even though it is JSON
        // itself.
        const QString esperado = RetornaErroJson(QStringLiteral("Erro ao executar {\"message\":\"recusado\"}"));
        QCOMPARE(chama(QStringLiteral("I"), QString(), status, retorno), esperado);
        QCOMPARE(status, codigo);
        const QList<LinhaLog> log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].situacao, situacao);
        QCOMPARE(log[0].retorno, esperado);
    }

    // A dropped connection or a time-out leaves it open whether the service acted on the request,
    // so those messages ask the user to check before repeating. A refused connection sent nothing,
    // and its message says so without that warning. The -1 is no Failure value; it marks the
    // refused case for the test body.
    void noReplyKeepsTheCallersStatus_data()
    {
        QTest::addColumn<int>("falha");
        QTest::addColumn<QString>("mensagem");  // after "Erro ao executar "
        const QString talvez = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira antes de repetir.");
        QTest::newRow("dropped") << int(FakePeer::Failure::Drop)
                                 << "A conexão caiu antes da resposta para o envio" + talvez;
        QTest::newRow("time-out") << int(FakePeer::Failure::Timeout)
                                  << "O serviço não respondeu a tempo para o envio" + talvez;
        QTest::newRow("refused") << -1 << "O serviço recusou a conexão para o envio; nada foi enviado.";
    }
    void noReplyKeepsTheCallersStatus()
    {
        QFETCH(int, falha);
        QFETCH(QString, mensagem);
        // Set before the call so that the time-out row ends soon.
        ScopedSetting tempo(QStringLiteral("HttpTimeout"), "1");
        registraPeer();
        // A refusal cannot be scripted on a peer that is listening, so this row points the stored
        // url at an address that refuses connections.
        if (falha < 0)
            db->exec(QStringLiteral("update kaldo_mat.integracao_api set url = '%1'").arg(FakePeer::RefusedUrl().toString()));
        else
            peer->fail(QStringLiteral("/api/v1/links"), FakePeer::Failure(falha), -1);
        // 299 lies in the success range on purpose: the call must report the failure even though
        // the status it leaves untouched looks like a success.
        int status = 299;
        QString retorno;
        QCOMPARE(chama(QStringLiteral("I"), QString(), status, retorno),
                 RetornaErroJson(QStringLiteral("Erro ao executar ") + mensagem));
        QCOMPARE(status, 299);
        QVERIFY(retorno.isEmpty());
    }

    // The made-up reply needs three things at once: the rule switched on, a link no longer valid
    // and a 404 with an empty body. The first row meets them all, and each of the others breaks
    // one. Even a body of "{}" counts as a body.
    void expiredLinkReplyStandsForAnEmpty404_data()
    {
        QTest::addColumn<bool>("verifica");
        QTest::addColumn<bool>("vigente");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("substitui");
        QTest::newRow("no longer valid") << true << false << QByteArray() << true;
        QTest::newRow("still valid") << true << true << QByteArray() << false;
        QTest::newRow("rule off") << false << false << QByteArray() << false;
        QTest::newRow("404 with a body") << true << false << QByteArray("{}") << false;
    }
    void expiredLinkReplyStandsForAnEmpty404()
    {
        QFETCH(bool, verifica);
        QFETCH(bool, vigente);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, substitui);
        registraPeer();
        peer->fallback([corpo](const FakePeer::Request &) { return FakePeer::Reply{404, corpo, "application/json"}; });
        int status = 0;
        QString retorno;
        // Taken before the call, as the lower bound for the createdDate checked at the end.
        const QDateTime antes = QDateTime::currentDateTime();
        const QString resultado = chama(QStringLiteral("D"), QStringLiteral("lnk-1/payments"), status, retorno,
                                        TAutenticacao::BASIC, verifica, vigente, TJson::object());
        QCOMPARE(status, 404);
        // The log row keeps the client-error state in all four cases, including the one where the
        // caller is told "OK".
        QCOMPARE(linhasLog(*db).at(0).situacao, QStringLiteral("Integração Pendente (Cliente)"));
        if (!substitui) {
            // An empty refusal is told in words.
            const QString mensagem = corpo.isEmpty() ? QStringLiteral("O serviço respondeu HTTP 404 para o envio.")
                                                     : QString::fromUtf8(corpo);
            // For the "{}" row this expects "Erro ao executar {}"; for an empty body, the sentence
            // naming the 404 takes its place.
            QCOMPARE(resultado, RetornaErroJson(QStringLiteral("Erro ao executar ") + mensagem));
            return;
        }
        QCOMPARE(resultado, QStringLiteral("OK"));
        // The caller receives the made-up reply, but the log's retorno stays empty, as the service
        // sent no body.
        QCOMPARE(linhasLog(*db).at(0).retorno, QString());
        const TJson lido = TJson::parse(retorno.toStdString());
        QStringList membros;
        for (const auto &m : lido.items())
            membros << QString::fromStdString(m.key());
        // The list comparison checks the order of the members as well as their names. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(membros, (QStringList{"$id", "productId", "createdDate", "orders"}));
        const TJson &pagamento = lido["orders"][0]["payment"];
        QCOMPARE(QString::fromStdString(pagamento["status"].get<std::string>()), QStringLiteral("EXPIRED"));
        // The price is read as a string: a JSON number 0 would make get<std::string> throw.
        QCOMPARE(QString::fromStdString(pagamento["price"].get<std::string>()), QStringLiteral("0"));
        const QString agora = QString::fromStdString(lido["createdDate"].get<std::string>());
        // The length follows from the format: 23 characters down to the milliseconds, such as
        // "2024-01-02T03:04:05.678", plus the Z.
        QVERIFY2(agora.endsWith(QLatin1Char('Z')) && agora.size() == 24, qPrintable(agora));
        // With the Z cut off, fromString gives a local time, which is what the two currentDateTime
        // bounds are. The lower bound gives way by one millisecond.
        const QDateTime lidoLocal = QDateTime::fromString(agora.chopped(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        QVERIFY(lidoLocal >= antes.addMSecs(-1) && lidoLocal <= QDateTime::currentDateTime());
    }

    // A 307 asks for the same method and body at the new address. Only PUT is routed to the
    // "movido" reply, so a client that switched to GET would get the fallback's "{}" instead. The
    // credentials must be on the second request too.
    void redirectionsAreFollowedWithTheirBody()
    {
        registraPeer();
        const QByteArray destino = (peer->url().toString() + QStringLiteral("/api/v2/links")).toUtf8();
        peer->route("PUT", QStringLiteral("/api/v1/links"), [destino](const FakePeer::Request &) {
            FakePeer::Reply r{307, {}, "text/plain"};
            r.headers.append({"Location", destino});
            return r;
        });
        peer->route("PUT", QStringLiteral("/api/v2/links"), [](const FakePeer::Request &) {
            return FakePeer::Reply{200, "{\"movido\":\"sim\"}", "application/json"};
        });
        int status = 0;
        QString retorno;
        QCOMPARE(chama(QStringLiteral("U"), QString(), status, retorno), QStringLiteral("OK"));
        QCOMPARE(status, 200);
        QCOMPARE(retorno, QStringLiteral("{\"movido\":\"sim\"}"));
        // Asking by path leaves out the first request, the one that was redirected.
        const QList<FakePeer::Request> segundo = peer->requests(QStringLiteral("/api/v2/links"));
        QCOMPARE(segundo.size(), 1);
        QCOMPARE(QString::fromUtf8(segundo[0].body), QStringLiteral("{\"b\":\"2\",\"a\":\"ção\"}"));
        QCOMPARE(segundo[0].header("Authorization"), "Basic " + QByteArray("loja:segredo-checkout").toBase64());
    }

    // --- token ---

    void tokenRenewalFollowsTheValidity_data()
    {
        // This column holds an SQL expression, not a value: the database works it out when the
        // update runs. An empty one stands for null.
        QTest::addColumn<QString>("validade");
        QTest::addColumn<bool>("renova");
        QTest::newRow("null") << QString() << true;
        QTest::newRow("past") << QStringLiteral("localtimestamp(0) - interval '1 second'") << true;
        // One minute ahead still counts as valid, so a renewal margin of a minute or more would
        // break this row.
        QTest::newRow("ahead") << QStringLiteral("localtimestamp(0) + interval '1 minute'") << false;
    }
    void tokenRenewalFollowsTheValidity()
    {
        QFETCH(QString, validade);
        QFETCH(bool, renova);
        FakeCheckout fake;
        registraApi(*db, fake.url());
        // The expression is spliced into the statement because a bound parameter would arrive as
        // plain text and not be evaluated.
        db->exec(QStringLiteral("update kaldo_mat.integracao_api set token = 'tok-velho', validade_token = %1")
                     .arg(validade.isEmpty() ? QStringLiteral("null") : validade));
        TBrovalinCheckoutConn conexao;
        const QDateTime antes = QDateTime::currentDateTime();
        TCieloCheckout::AtualizarToken(kIdPedido, QString::number(kApi), conexao);
        const QList<FakePeer::Request> pedidos = fake.requisicoes(FakeCheckout::Rota::Token);
        QCOMPARE(pedidos.size(), renova ? 1 : 0);
        const QString token = db->scalar(QStringLiteral("select token from kaldo_mat.integracao_api")).toString();
        if (!renova) {
            QCOMPARE(token, QStringLiteral("tok-velho"));
            return;
        }
        QCOMPARE(pedidos[0].body, QByteArray("{}"));
        QCOMPARE(pedidos[0].header("Authorization"), "Basic " + QByteArray("loja:segredo-checkout").toBase64());
        // value(0) gives an empty string if the fake issued no token, so a missing token shows as
        // a failed comparison and not as an index out of range.
        QCOMPARE(token, fake.tokens().value(0));
        const QDateTime valida = db->scalar(QStringLiteral("select validade_token from kaldo_mat.integracao_api")).toDateTime();
        // The new validity is 1200 seconds from the renewal, stored in whole seconds, hence the
        // one second of slack. A start at 10:00:00.700 may be stored as 10:20:00, which still
        // passes the lower bound of 10:19:59.700.
        QVERIFY(valida >= antes.addSecs(1200 - 1) && valida <= QDateTime::currentDateTime().addSecs(1200));
        // Renewing a token writes no log row, whereas the calls through the registered link
        // resource do.
        QCOMPARE(RegistroFixtura::contaLog(*db), 0);
    }

    // Covers the edge between the "past" and "ahead" rows: a validity that ends in the current
    // second no longer counts. If the clock ticks over before the call, the validity is simply
    // past and the renewal is still expected, so the result does not hang on timing.
    void tokenEqualToNowIsRenewed()
    {
        FakeCheckout fake;
        registraApi(*db, fake.url());
        // The stored validity is whole seconds: the current second has begun.
        const QDateTime agora = QDateTime::currentDateTime();
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_mat.integracao_api set token = 'tok-velho',"
                                                     " validade_token = ?"),
                                 {agora.addMSecs(-agora.time().msec())});
        TBrovalinCheckoutConn conexao;
        TCieloCheckout::AtualizarToken(kIdPedido, QString::number(kApi), conexao);
        QCOMPARE(fake.requisicoes(FakeCheckout::Rota::Token).size(), 1);
    }

    // Four different causes must all end in the same exception message, with nothing stored.
    void tokenRefusedFailsTheRenewal_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("401") << 0;
        QTest::newRow("no token resource") << 1;
        QTest::newRow("not json") << 2;
        QTest::newRow("expires_in not a number") << 3;
    }
    void tokenRefusedFailsTheRenewal()
    {
        QFETCH(int, caso);
        // In case 0 the fake expects a password other than the registered one, so it refuses the
        // Basic credentials.
        FakeCheckout fake(QStringLiteral("loja"), caso == 0 ? QStringLiteral("outra") : QStringLiteral("segredo-checkout"));
        // In case 1 "Token" is passed as a resource to leave out, so the client finds no path to
        // ask for a token.
        registraApi(*db, fake.url(), caso == 1 ? QStringList{QStringLiteral("Token")} : QStringList{});
        if (caso == 2)
            fake.responde(FakeCheckout::Rota::Token, 200, "<html>", "text/html");
        // This reply is valid JSON with a readable access_token; only expires_in is unusable.
        if (caso == 3)
            fake.responde(FakeCheckout::Rota::Token, 200, "{\"access_token\":\"t\",\"token_type\":\"bearer\",\"expires_in\":\"x\"}");
        TBrovalinCheckoutConn conexao;
        try {
            TCieloCheckout::AtualizarToken(kIdPedido, QString::number(kApi), conexao);
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Falha ao gerar novo token."));
        }
        // Matters most for case 3: a token whose validity cannot be worked out must not be stored
        // on its own.
        QVERIFY(db->scalar(QStringLiteral("select token from kaldo_mat.integracao_api")).isNull());
        QCOMPARE(RegistroFixtura::contaLog(*db), 0);
    }

    void secretsAppearInNoRowTraceOrServerLog_data()
    {
        QTest::addColumn<bool>("gravacaoFalha");
        QTest::newRow("token stored") << false;
        QTest::newRow("token write fails") << true;
    }
    // Gathers everything the calls leave behind in texto (trace messages, the exception, log rows
    // and the database server's log) and then searches it for the token and the password. Text
    // from a new output has to be added to texto before the two final checks.
    void secretsAppearInNoRowTraceOrServerLog()
    {
        QFETCH(bool, gravacaoFalha);
        FakeCheckout fake;
        registraApi(*db, fake.url());
        if (gravacaoFalha) {
            // The trigger fires when an update sets the token column and makes the statement fail.
            // That is the case where a database error could quote the new token in the exception
            // or in the server's log. It is created after registraApi so that only the renewal
            // meets it.
            db->exec(QStringLiteral(
                "create function kaldo_mat.recusa_token() returns trigger language plpgsql as $$"
                " begin raise exception 'gravação de token recusada'; end $$;"
                "create trigger recusa_token before update of token on kaldo_mat.integracao_api"
                " for each row execute function kaldo_mat.recusa_token();"));
        }
        // Turns the integration traces on, so that there is text to search; the empty rules
        // further down undo this for the tests that follow.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.*=true"));
        ServerLog servidor;
        QString texto;
        {
            MessageLog mensagens;
            TBrovalinCheckoutConn conexao;
            try {
                TCieloCheckout::AtualizarToken(kIdPedido, QString::number(kApi), conexao);
                // Reached only if the renewal did not throw, which is wrong for the row with the
                // trigger; the catch block checks the opposite.
                QVERIFY(!gravacaoFalha);
                int status = 0;
                QString retorno;
                // Sends the token just stored as a Bearer header, so it also passes through the
                // request layer's trace.
                conexao.RequestJson(QString::number(kApi), QStringLiteral("I"), QStringLiteral("v1/links"),
                                    QStringLiteral("CriarLinkPagamento"), kIdPedido, TJson::object(), QString(), status,
                                    retorno, QStringLiteral("I"), TAutenticacao::OAUTH2);
                QCOMPARE(fake.requisicoes(FakeCheckout::Rota::CriarLink).size(), 1);
            } catch (const Exception &e) {
                QVERIFY(gravacaoFalha);
                texto += e.Message();
            }
            texto += mensagens.text();
        }
        QLoggingCategory::setFilterRules(QString());
        // Proves that the trace was captured: with an empty texto the two checks for absence would
        // pass without having looked at anything.
        QVERIFY(texto.contains(QStringLiteral("oauth/token")));
        const QString token = fake.tokens().value(0);
        // A token is expected in both rows, since the failing one breaks only when storing it. An
        // empty string is contained in every text, so without this line a missing token would show
        // up as a leak.
        QVERIFY(!token.isEmpty());
        for (const LinhaLog &l : linhasLog(*db))
            texto += l.envio + l.retorno + l.mensagem;
        texto += servidor.written();
        QVERIFY2(!texto.contains(token), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("segredo-checkout")), qPrintable(texto));
    }
};

// Runs the tests under a QCoreApplication, with no display needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCheckoutRequisicao)
#include "tst_checkoutrequisicao.moc"
