// The manager client against a fake manager on loopback: settings, cookie,
// the two body forms and the EXCEPTION convention.
#include "edoc/core/ManagerClient.h"
#include "platform/core/Exceptions.h"
#include "support/FakePeer.h"

#include <QTest>

namespace {

// Gives a complete, valid set of settings aimed at the peer's own port, so a test changes only the
// field it is about.
ManagerSettings settingsFor(const FakePeer &peer)
{
    ManagerSettings s;
    s.edoc_host = QStringLiteral("127.0.0.1");
    s.edoc_porta = peer.port();
    s.edoc_grupo = QStringLiteral("G1");
    s.edoc_usuario = QStringLiteral("admin");
    // The password holds "&" and ";", the same characters that separate the parts of the cookie
    // line, so the cookie test shows what the client does with them.
    s.edoc_senha = QStringLiteral("S&nh@;x");
    s.edoc_delimitador = QStringLiteral("|");
    s.cnpj = QStringLiteral("11222333000181");
    return s;
}

// Status 200 whatever the body says: an EXCEPTION text goes out through here too, which keeps a
// refusal written in the body apart from an HTTP error.
FakePeer::Reply ok(const QByteArray &body)
{
    return {200, body, "text/plain; charset=utf-8"};
}

} // namespace

// No fixture is kept between tests: each one that talks to a manager builds its own peer and
// client, so the request counts start from zero.
class TestManagerClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemeOfTheManagerAddress_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        QTest::newRow("no scheme: plain http") << "manager.local" << "http://manager.local:8090";
        QTest::newRow("https kept") << "https://manager.local" << "https://manager.local:8090";
        QTest::newRow("https in capitals, trailing slash") << "HTTPS://manager.local/" << "https://manager.local:8090";
        QTest::newRow("http written") << "http://manager.local" << "http://manager.local:8090";
    }

    // Only the composed address is compared and no request is made, so the host names need not
    // resolve. The peer serves just to fill in the other settings, and its port is replaced by
    // 8090.
    void schemeOfTheManagerAddress()
    {
        QFETCH(QString, host);
        QFETCH(QString, url);
        FakePeer peer;
        ManagerSettings s = settingsFor(peer);
        s.edoc_host = host;
        s.edoc_porta = 8090;
        ManagerClient client;
        client.configurar(s);
        QCOMPARE(client.ServerURL(), url);
    }

    void httpsNeverFallsBackToPlainText()
    {
        // A plain peer behind an https address: the TLS handshake fails, so
        // nothing, the cookie least of all, reaches it as a request.
        FakePeer peer;
        // The route would answer OK, so a client that retried over plain http would return
        // normally and fail the exception check below, as well as leave a request in the peer's
        // list.
        peer.route("*", QStringLiteral("/ManagerAPIWeb/mdfe/status"), [](const FakePeer::Request &) { return ok("OK"); });
        ManagerSettings s = settingsFor(peer);
        s.edoc_host = QStringLiteral("https://127.0.0.1");
        ManagerClient client;
        client.timeoutMs = 3000;
        client.configurar(s);
        QVERIFY_THROWS_EXCEPTION(EManagerSemResposta, client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status")));
        QVERIFY(peer.requests().isEmpty());
    }

    void unansweredRequestsAreToldApart_data()
    {
        QTest::addColumn<int>("falha");
        QTest::newRow("status 500") << int(FakePeer::Failure::Status);
        QTest::newRow("dropped connection") << int(FakePeer::Failure::Drop);
        QTest::newRow("time-out") << int(FakePeer::Failure::Timeout);
    }

    void unansweredRequestsAreToldApart()
    {
        QFETCH(int, falha);
        FakePeer peer;
        peer.route("*", QStringLiteral("/ManagerAPIWeb/mdfe/status"),
                   [](const FakePeer::Request &) { return ok("EXCEPTION|EspdManCookieException|Credenciais inválidas"); });
        ManagerClient client;
        // Bounds the wait in the time-out row; the other two rows fail without waiting for it.
        client.timeoutMs = 500;
        client.configurar(settingsFor(peer));
        // The failure is expected to cover one request only: the same get is repeated below and
        // must then receive the route's answer.
        peer.fail(QStringLiteral("/ManagerAPIWeb/mdfe/status"), FakePeer::Failure(falha));
        QVERIFY_THROWS_EXCEPTION(EManagerSemResposta, client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status")));
        // An answer, even the refused cookie's, is the manager's word.
        const QString resposta = client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
        QVERIFY(ManagerClient::credencialRecusada(resposta));
        // The class name decides, not the prefix or the word "Cookie" alone: another exception
        // class is not a refused credential, nor is an OK text that mentions the cookie.
        QVERIFY(!ManagerClient::credencialRecusada(QStringLiteral("EXCEPTION|EspdManMDFeNotFoundException|x")));
        QVERIFY(!ManagerClient::credencialRecusada(QStringLiteral("OK|Cookie aceito")));
    }

    // The number is the position of the setting in the array of field pointers used by the test,
    // so the rows and that array must keep the same order.
    void missingSettingRaisesItsMessage_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("host") << 0 << "Atenção! Host não configurado!";
        QTest::newRow("porta") << 1 << "Atenção! Porta não configurada!";
        QTest::newRow("grupo") << 2 << "Atenção! Grupo não configurado!";
        QTest::newRow("usuario") << 3 << "Atenção! Usuario não configurado!";
        QTest::newRow("senha") << 4 << "Atenção! Senha não configurada!";
        QTest::newRow("delimitador") << 5 << "Atenção! Delimitador não configurado!";
    }

    void missingSettingRaisesItsMessage()
    {
        QFETCH(int, missing);
        QFETCH(QString, message);
        FakePeer peer;
        ManagerClient client;
        // A valid load comes first, so the failed one that follows has earlier settings that could
        // wrongly stay in use.
        client.configurar(settingsFor(peer));
        ManagerSettings s = settingsFor(peer);
        // Row 2, "grupo", picks &s.edoc_grupo, which is then set to a null QVariant: that is how a
        // missing setting is represented here.
        QVariant *fields[] = {&s.edoc_host, &s.edoc_porta, &s.edoc_grupo, &s.edoc_usuario, &s.edoc_senha, &s.edoc_delimitador};
        *fields[missing] = QVariant();
        try {
            client.configurar(s);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        // Until a load succeeds nothing goes to the previous company's manager.
        QVERIFY_THROWS_EXCEPTION(Exception, client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status")));
        QVERIFY(peer.requests().isEmpty());
        client.configurar(settingsFor(peer));
        QVERIFY(client.configurado());
    }

    void everyRequestCarriesOneCookieLine()
    {
        FakePeer peer;
        peer.route("*", QStringLiteral("/ManagerAPIWeb/mdfe/status"), [](const FakePeer::Request &) { return ok("OK"); });
        ManagerClient client;
        // The second argument takes the place of the CNPJ in the settings: the cookie must carry
        // 99888777000166, not 11222333000181.
        client.configurar(settingsFor(peer), QStringLiteral("99888777000166"));
        QCOMPARE(client.ServerURL(), QStringLiteral("http://127.0.0.1:%1").arg(peer.port()));
        client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
        client.postCampos(QStringLiteral("/ManagerAPIWeb/mdfe/status"), {{QStringLiteral("a"), QStringLiteral("1")}}, true);
        const auto requests = peer.requests();
        QCOMPARE(requests.size(), 2);
        // The whole header is compared, for the GET and the POST alike. The password appears
        // unescaped, and the last ";" closes the line rather than belonging to the value
        // "S&nh@;x".
        for (const auto &r : requests)
            QCOMPARE(r.header("Cookie"), QByteArray("ManagerAPIWeb=cnpj=99888777000166&grupo=G1&usuario=admin&senha=S&nh@;x;"));
        // A Null CNPJ is the company's own.
        client.configurar(settingsFor(peer));
        client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
        QVERIFY(peer.requests().last().header("Cookie").startsWith("ManagerAPIWeb=cnpj=11222333000181&"));
    }

    void fieldFormEncodesValuesAndSkipsEmptyOnes()
    {
        FakePeer peer;
        peer.route("POST", QStringLiteral("/ManagerAPIWeb/mdfe/envia"), [](const FakePeer::Request &) { return ok("1|2"); });
        ManagerClient client;
        client.configurar(settingsFor(peer));
        const QString reply = client.postCampos(QStringLiteral("/ManagerAPIWeb/mdfe/envia"),
                                                {{QStringLiteral("arquivo"), QStringLiteral("Formato=tx2\r\nA=1 & b")},
                                                 {QStringLiteral("vazio"), QString()},
                                                 {QStringLiteral("Grupo"), QStringLiteral("G 1&x")}},
                                                true);
        QCOMPARE(reply, QStringLiteral("1|2"));
        const QByteArray body = peer.requests().first().body;
        QVERIFY2(!body.contains("vazio"), body.constData());
        // Two parts prove that the "&" inside the values was encoded. Left raw, "A=1 & b" and "G
        // 1&x" would each be cut in two and the split would give four.
        const QList<QByteArray> parts = body.split('&');
        QCOMPARE(parts.size(), 2);
        // mid(8) skips "arquivo=", seven letters and the equals sign; mid(6) below does the same
        // for "Grupo=".
        QCOMPARE(FakePeer::percentDecode(parts[0].mid(8), true), QStringLiteral("Formato=tx2\r\nA=1 & b"));
        QCOMPARE(FakePeer::percentDecode(parts[1].mid(6), true), QStringLiteral("G 1&x"));
    }

    void encodedListRefusesLineBreaksInValues()
    {
        FakePeer peer;
        peer.route("POST", QStringLiteral("/ManagerAPIWeb/mdfe/email"), [](const FakePeer::Request &) { return ok("OK"); });
        ManagerClient client;
        client.configurar(settingsFor(peer));
        client.postListaCodificada(QStringLiteral("/ManagerAPIWeb/mdfe/email"),
                                   {{QStringLiteral("EmailDestinatario"), QStringLiteral("a@b.com")},
                                    {QStringLiteral("Texto"), QStringLiteral("Olá, segue")}});
        const QString decoded = FakePeer::percentDecode(peer.requests().first().body, true);
        QCOMPARE(decoded, QStringLiteral("EmailDestinatario=a@b.com\r\nTexto=Olá, segue\r\n"));
        try {
            client.postListaCodificada(QStringLiteral("/ManagerAPIWeb/mdfe/email"),
                                       {{QStringLiteral("EmailDestinatario"), QStringLiteral("a@b.com\r\nEmailCCo=x@y.com")}});
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("O campo EmailDestinatario contém quebra de linha e não pode ser enviado ao Manager eDoc!"));
        }
        // Still the one request of the first call: the refusal comes before anything is sent.
        QCOMPARE(peer.requests().size(), 1);
    }

    void transportFailuresAndHttpErrorsRaise_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("500") << int(FakePeer::Failure::Status);
        QTest::newRow("dropped") << int(FakePeer::Failure::Drop);
        QTest::newRow("time-out") << int(FakePeer::Failure::Timeout);
    }

    // Besides raising, a failed request must not reveal the password, either in the exception's
    // message or in the trace lines.
    void transportFailuresAndHttpErrorsRaise()
    {
        QFETCH(int, failure);
        FakePeer peer;
        peer.route("*", QStringLiteral("/ManagerAPIWeb/mdfe/status"), [](const FakePeer::Request &) { return ok("OK"); });
        peer.fail(QStringLiteral("/ManagerAPIWeb/mdfe/status"), FakePeer::Failure(failure));
        ManagerClient client;
        client.timeoutMs = 300;
        client.configurar(settingsFor(peer));
        QStringList trace;
        client.trace = [&](const QString &line) { trace << line; };
        try {
            client.get(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
            QFAIL("no exception");
        } catch (const Exception &e) {
            // Searches for the part before the ";", so a password cut at that separator would be
            // noticed too.
            QVERIFY(!e.Message().contains(QLatin1String("S&nh@")));
        }
        QVERIFY(!trace.join(QLatin1Char('\n')).contains(QLatin1String("S&nh@")));
    }

    // The prefix is dropped and only the separator after the class name becomes a space; later
    // ones belong to the text. So "erro|NomeException|texto|mais" gives "NomeException
    // texto|mais".
    void exceptionReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("three fields") << "EXCEPTION|EspdManMDFeException|Chave inválida" << "EspdManMDFeException Chave inválida";
        QTest::newRow("lower case") << "erro|NomeException|texto|mais" << "NomeException texto|mais";
    }

    // The replies are handed straight to the client, with no request. The raising form and the one
    // that returns a bool must agree on the same text, both for an exception and for an ordinary
    // reply.
    void exceptionReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        FakePeer peer;
        ManagerClient client;
        client.configurar(settingsFor(peer));
        try {
            client.validaException(reply);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(ManagerClient::validaExceptionSemRetornarExcecao(reply));
        // An ordinary reply must pass silently; an exception here is outside the try and would
        // fail the test.
        client.validaException(QStringLiteral("AUTORIZADA|123"));
        QVERIFY(!ManagerClient::validaExceptionSemRetornarExcecao(QStringLiteral("AUTORIZADA|123")));
    }

    // Only a to z change: "ê" stays as it is, where QString::toUpper() would turn it into "Ê".
    void upperAsciiLeavesAccentsAlone()
    {
        QCOMPARE(UpperAscii(QStringLiteral("contingência normal")), QStringLiteral("CONTINGêNCIA NORMAL"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestManagerClient)
#include "tst_managerclient.moc"
