// The HTTP helper against a fake peer on loopback.
#include "platform/core/CodePage.h"
#include "platform/core/HttpClient.h"
#include "support/FakePeer.h"

#include <QTest>

class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getSendsRawHeadersAndReadsTheAnswer()
    {
        FakePeer peer;
        peer.route("GET", QStringLiteral("/api/status"), [](const FakePeer::Request &) {
            return FakePeer::Reply{200, "STATUS|OK", "text/plain; charset=utf-8"};
        });
        HttpClient http;
        QUrl url = peer.url();
        url.setPath(QStringLiteral("/api/status"));
        url.setQuery(QStringLiteral("Grupo=G%201%26x&CNPJ=123"));
        const HttpResponse r = http.get(url, {{"Cookie", "edoc_usuario=u; edoc_senha=s"}});
        QVERIFY(r.ok());
        QCOMPARE(r.text(), QStringLiteral("STATUS|OK"));
        const auto requests = peer.requests(QStringLiteral("/api/status"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].header("Cookie"), QByteArray("edoc_usuario=u; edoc_senha=s"));
        QCOMPARE(requests[0].query.size(), 2);
        QCOMPARE(requests[0].query[0], qMakePair(QStringLiteral("Grupo"), QStringLiteral("G 1&x")));
    }

    void postCarriesTheBody()
    {
        FakePeer peer;
        peer.route("POST", QStringLiteral("/envia"), [](const FakePeer::Request &r) {
            return FakePeer::Reply{200, "recebido " + QByteArray::number(r.body.size())};
        });
        HttpClient http;
        const HttpResponse r = http.post(QUrl(peer.url().toString() + QStringLiteral("/envia")), "arquivo=abc",
                                         "application/x-www-form-urlencoded");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.body, QByteArray("recebido 11"));
        QCOMPARE(peer.requests().first().body, QByteArray("arquivo=abc"));
    }

    void failuresOnDemand_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<int>("status");
        QTest::newRow("error status") << int(FakePeer::Failure::Status) << false << 500;
        QTest::newRow("time-out") << int(FakePeer::Failure::Timeout) << true << 0;
        QTest::newRow("dropped connection") << int(FakePeer::Failure::Drop) << false << -1;
    }

    void failuresOnDemand()
    {
        QFETCH(int, failure);
        QFETCH(bool, timedOut);
        QFETCH(int, status);
        FakePeer peer;
        peer.route("GET", QStringLiteral("/x"), [](const FakePeer::Request &) { return FakePeer::Reply{200, "ok"}; });
        peer.fail(QStringLiteral("/x"), FakePeer::Failure(failure));
        HttpClient http;
        HttpRequest req;
        req.url = QUrl(peer.url().toString() + QStringLiteral("/x"));
        req.timeoutMs = 300;
        const HttpResponse r = http.send(req);
        QVERIFY(!r.ok());
        QCOMPARE(r.timedOut, timedOut);
        if (status >= 0)
            QCOMPARE(r.status, status);
        else
            QVERIFY(!r.ok());
        // The failure was for one request only.
        QVERIFY(http.send(req).ok());
    }

    void onlyHttpAddressesAreFollowed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("followed");
        QTest::newRow("http") << "http://127.0.0.1:1/a.pdf" << true;
        QTest::newRow("https") << "https://host/a.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://host/a.pdf" << false;
        QTest::newRow("no host") << "http:///a" << false;
    }

    void onlyHttpAddressesAreFollowed()
    {
        QFETCH(QString, address);
        QFETCH(bool, followed);
        QCOMPARE(HttpClient::IsHttpUrl(QUrl(address)), followed);
        if (!followed) {
            HttpClient http;
            QVERIFY(!http.get(QUrl(address)).error.isEmpty());
        }
    }

    void traceMasksSecrets()
    {
        FakePeer peer;
        peer.route("*", QStringLiteral("/t"), [](const FakePeer::Request &) {
            return FakePeer::Reply{200, "{\"access_token\": \"abc123\"}"};
        });
        HttpClient http;
        QStringList lines;
        http.trace = [&](const QString &line) { lines << line; };
        http.post(QUrl(peer.url().toString() + QStringLiteral("/t?senha=s3gr3d0")), "{\"password\":\"p@ss\",\"user\":\"u\"}",
                  "application/json", {{"Cookie", "edoc_usuario=ana; edoc_senha=Zx!9"}, {"Authorization", "Bearer tkn"}});
        const QString all = lines.join(QLatin1Char('\n'));
        for (const char *secret : {"s3gr3d0", "p@ss", "Zx!9", "Bearer tkn", "abc123"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
        QVERIFY(all.contains(QLatin1String("edoc_usuario=ana")));
        QVERIFY(all.contains(QLatin1String("edoc_senha=********")));
    }

    void repliesDecodeByCharsetElseUtf8ElseWindows1252()
    {
        const QByteArray cp1252("Situa\xe7\xe3o \x80");
        QCOMPARE(FromWindows1252(cp1252), QStringLiteral("Situação €"));
        QCOMPARE(ToWindows1252(QStringLiteral("Situação €")), cp1252);
        QCOMPARE(DecodeReply(cp1252, "text/plain"), QStringLiteral("Situação €"));
        QCOMPARE(DecodeReply(QStringLiteral("Situação").toUtf8(), "text/plain"), QStringLiteral("Situação"));
        QCOMPARE(DecodeReply(cp1252, "text/plain; charset=windows-1252"), QStringLiteral("Situação €"));
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
