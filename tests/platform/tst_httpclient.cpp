// The HTTP helper against a fake peer on loopback.
#include "platform/core/CodePage.h"
#include "platform/core/HttpClient.h"
#include "support/FakePeer.h"
#include "support/ScopedSetting.h"
#include "support/TestCa.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// Every run of at least n characters of each form the secret may take in a
// trace: none of them may show.
QStringList fragments(const QString &secret)
{
    // The secret as it is, then percent-encoded as in a URL or a form body, with its quotes
    // escaped as in JSON, and with HTML entities as in XML. These are the forms the requests of
    // namedSecretsLeaveNoPartInTheTrace() put it in.
    QStringList forms{secret, QString::fromLatin1(QUrl::toPercentEncoding(secret)),
                      QString(secret).replace(QLatin1Char('"'), QLatin1String("\\\"")), secret.toHtmlEscaped()};
    QStringList out;
    for (const QString &form : forms) {
        // Three characters are enough for the plain secret. The encoded forms need four, because a
        // run of three can be a lone escape such as %26, which says nothing about the secret. A
        // form that encoding left unchanged equals the secret and gets three as well.
        const int n = form == secret ? 3 : 4;
        // A window of n characters slides over the form: a plain secret of 7 characters gives 5
        // runs of three. A form shorter than n gives none.
        for (int i = 0; i + n <= form.size(); ++i)
            out << form.mid(i, n);
    }
    // The forms share the stretches that encoding leaves alone, so the same run can turn up more
    // than once.
    out.removeDuplicates();
    return out;
}

} // namespace

// Checks the HTTP helper from both ends. Most tests start their own FakePeer, tell it which method
// and path to answer, send through an HttpClient, and then look both at the response returned and
// at the requests the peer recorded. The rules that need no connection, such as short bodies and
// redirections, are called directly with responses built by hand. No state is kept in the class,
// so the tests do not depend on their order.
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
        // The value holds an encoded blank and an encoded ampersand. If the client decoded the
        // query before sending it, %26 would split the value, and the peer would see three items
        // instead of two.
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
            // The length comes from what the peer received: "arquivo=abc" is 11 bytes, hence
            // "recebido 11" below.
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
        // The HTTP status expected after the failure: 0 when no answer came in time, and -1 where
        // the test does not look at the status.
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
        // Set on top of the route, so the first request meets the failure and the second one
        // reaches the normal answer.
        peer.fail(QStringLiteral("/x"), FakePeer::Failure(failure));
        HttpClient http;
        HttpRequest req;
        req.url = QUrl(peer.url().toString() + QStringLiteral("/x"));
        // Short, so that the time-out row ends quickly.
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

    void anErrorStatusIsAnAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("400") << 400;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void anErrorStatusIsAnAnswer()
    {
        QFETCH(int, status);
        FakePeer peer;
        peer.route("POST", QStringLiteral("/x"), [status](const FakePeer::Request &) {
            return FakePeer::Reply{status, "{\"success\":false}", "application/json"};
        });
        HttpClient http;
        const HttpResponse r = http.post(QUrl(peer.url().toString() + QStringLiteral("/x")), "{}", "application/json");
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, QByteArray("{\"success\":false}"));
        // Whether a status means trouble is left to the caller: the status and the body are handed
        // over, and the error text stays empty because the exchange itself worked.
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    }

    void onlyHttpAddressesAreFollowed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("followed");
        // Only the address is judged for the accepted rows; nothing is sent to it, so no server
        // has to listen there.
        QTest::newRow("http") << "http://127.0.0.1:1/a.pdf" << true;
        QTest::newRow("https") << "https://host/a.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://host/a.pdf" << false;
        // The scheme alone is not enough: an address without a host is turned down too.
        QTest::newRow("no host") << "http:///a" << false;
    }

    void onlyHttpAddressesAreFollowed()
    {
        QFETCH(QString, address);
        QFETCH(bool, followed);
        QCOMPARE(HttpClient::IsHttpUrl(QUrl(address)), followed);
        if (!followed) {
            HttpClient http;
            // A refused address comes back as a response with an error text, so callers handle it
            // like any other failed request.
            QVERIFY(!http.get(QUrl(address)).error.isEmpty());
        }
    }

    void traceMasksSecrets()
    {
        FakePeer peer;
        // The answer carries a token of its own, because the trace is expected to mask what comes
        // back as well as what goes out.
        peer.route("*", QStringLiteral("/t"), [](const FakePeer::Request &) {
            return FakePeer::Reply{200, "{\"access_token\": \"abc123\"}"};
        });
        HttpClient http;
        QStringList lines;
        http.trace = [&](const QString &line) { lines << line; };
        // One request with a secret in each place: the query, the JSON body, a cookie, the
        // Authorization header and a header of its own. http.secrets is left empty, so the masking
        // here has to go by the names of the fields.
        http.post(QUrl(peer.url().toString() + QStringLiteral("/t?senha=s3gr3d0")), "{\"password\":\"p@ss\",\"user\":\"u\"}",
                  "application/json", {{"Cookie", "edoc_usuario=ana; edoc_senha=Zx!9"}, {"Authorization", "Bearer tkn"},
                                       {"token-sh", "sh&t0k;en 9"}, {"cnpj-sh", "11222333000181"}});
        const QString all = lines.join(QLatin1Char('\n'));
        // "t0k" is the middle of the value sh&t0k;en 9. It would show if the masking took the
        // ampersand or the semicolon for the end of that value.
        for (const char *secret : {"s3gr3d0", "p@ss", "Zx!9", "Bearer tkn", "abc123", "t0k"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
        // The mask must stay narrow: within the same Cookie header the user remains readable while
        // the password does not, and the cnpj-sh header passes unchanged. The trace is of little
        // use if these disappear.
        QVERIFY(all.contains(QLatin1String("edoc_usuario=ana")));
        QVERIFY(all.contains(QLatin1String("edoc_senha=********")));
        QVERIFY(all.contains(QLatin1String("token-sh: ********")));
        QVERIFY(all.contains(QLatin1String("cnpj-sh: 11222333000181")));
    }

    void basicGoesWithTheFirstRequest()
    {
        FakePeer peer;
        peer.route("GET", QStringLiteral("/p"), [](const FakePeer::Request &r) {
            // Answers 401 to a request without credentials. A client that waited for that
            // challenge would need two requests, and the count below allows one.
            return r.header("Authorization").isEmpty() ? FakePeer::Reply{401, "no"} : FakePeer::Reply{200, "ok"};
        });
        HttpClient http;
        HttpRequest req;
        req.url = QUrl(peer.url().toString() + QStringLiteral("/p"));
        // The user name has a letter outside ASCII and the password has a colon. The expected
        // header is the Base64 of the UTF-8 bytes of user, colon and password; a reader splits at
        // the first colon, so the one in the password does no harm.
        req.setBasicAuth(QStringLiteral("usuário"), QStringLiteral("p:w"));
        QVERIFY(http.send(req).ok());
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.requests().first().header("Authorization"), "Basic " + QStringLiteral("usuário:p:w").toUtf8().toBase64());
        // Set on the same request, so the bearer token has to replace the Basic header.
        req.setBearer(QStringLiteral("tkn-1"));
        QVERIFY(http.send(req).ok());
        QCOMPARE(peer.requests().last().header("Authorization"), QByteArray("Bearer tkn-1"));
    }

    void multipartBodyCarriesEachPart()
    {
        FakePeer peer;
        peer.route("POST", QStringLiteral("/m"), [](const FakePeer::Request &) { return FakePeer::Reply{200, "ok"}; });
        HttpRequest req;
        req.method = "POST";
        req.url = QUrl(peer.url().toString() + QStringLiteral("/m"));
        // The content has a line break, a zero byte, a control character and UTF-8 text, so a part
        // that was cut at the zero or converted as text would not compare equal. The zero is added
        // as its own QByteArray because a string literal would end there.
        const QByteArray pdf = QByteArray("%PDF-1.4\r\n") + QByteArray(1, '\0') + QStringLiteral("\u0001binário").toUtf8();
        req.setMultipart({{"lote", "7", {}, {}}, {"arquivo", pdf, QStringLiteral("boleto \"1\".pdf"), "application/pdf"}});
        HttpClient http;
        QVERIFY(http.send(req).ok());
        // A real multipart parser (the fake's server) reads what was sent.
        const FakePeer::Request got = peer.requests().first();
        // The part after this prefix is not compared, since the boundary may differ from one
        // request to the next.
        QVERIFY(got.header("Content-Type").startsWith("multipart/form-data; boundary=kaldo-"));
        QCOMPARE(got.parts.size(), 2);
        QCOMPARE(got.parts[0].name, QStringLiteral("lote"));
        // The first part was given neither a file name nor a type, so the parser must see it as a
        // plain field.
        QVERIFY(got.parts[0].fileName.isEmpty());
        QCOMPARE(got.parts[0].content, QByteArray("7"));
        QCOMPARE(got.parts[1].name, QStringLiteral("arquivo"));
        // The quotes inside the name are sent as %22. A bare quote would end the quoted filename
        // parameter in the part's header.
        QCOMPARE(got.parts[1].fileName, QStringLiteral("boleto %221%22.pdf"));
        QCOMPARE(got.parts[1].contentType, QByteArray("application/pdf"));
        QCOMPARE(got.parts[1].content, pdf);
    }

    void networkErrorKinds_data()
    {
        // The word selects the set-up in the test below. For the status rows, the digits after
        // "status" are also the code the peer answers with.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("kind");
        QTest::newRow("refused") << "refused" << int(HttpErrorKind::Refused);
        QTest::newRow("time-out") << "timeout" << int(HttpErrorKind::Timeout);
        QTest::newRow("dropped") << "drop" << int(HttpErrorKind::Dropped);
        QTest::newRow("error status is an answer") << "status503" << int(HttpErrorKind::None);
        // Qt reports a 400 as a protocol error ("invalid operation"); it is an answer all the same.
        QTest::newRow("400 is an answer too") << "status400" << int(HttpErrorKind::None);
        // A 401 must come back as an answer even though this request sent no credentials.
        QTest::newRow("401 is an answer too") << "status401" << int(HttpErrorKind::None);
        QTest::newRow("not an http address") << "invalid" << int(HttpErrorKind::Invalid);
    }

    void networkErrorKinds()
    {
        QFETCH(QString, caso);
        QFETCH(int, kind);
        FakePeer peer;
        peer.route("GET", QStringLiteral("/k"), [](const FakePeer::Request &) { return FakePeer::Reply{200, "ok"}; });
        HttpRequest req;
        // The address of the working route. The refused and the invalid case replace it, while the
        // others keep it and change how the peer behaves.
        req.url = QUrl(peer.url().toString() + QStringLiteral("/k"));
        req.timeoutMs = 300;
        if (caso == QLatin1String("refused"))
            req.url = QUrl(FakePeer::RefusedUrl().toString() + QStringLiteral("/k"));
        else if (caso == QLatin1String("timeout"))
            peer.fail(QStringLiteral("/k"), FakePeer::Failure::Timeout);
        else if (caso == QLatin1String("drop"))
            peer.fail(QStringLiteral("/k"), FakePeer::Failure::Drop);
        else if (caso.startsWith(QLatin1String("status")))
            peer.fail(QStringLiteral("/k"), FakePeer::Failure::Status, 1, caso.mid(6).toInt());
        else
            req.url = QUrl(QStringLiteral("file:///etc/hostname"));
        HttpClient http;
        const HttpResponse r = http.send(req);
        QCOMPARE(int(r.errorKind), kind);
        // The text and the kind have to agree: a text is present exactly when the kind is
        // something other than None.
        QCOMPARE(r.error.isEmpty(), kind == int(HttpErrorKind::None));
        if (caso.startsWith(QLatin1String("status"))) {
            // mid(6) skips the six letters of "status", so "status503" gives 503.
            QCOMPARE(r.status, caso.mid(6).toInt());
            QCOMPARE(r.body, QByteArray("falha simulada"));
        }
    }

    // A body shorter than its own Content-Length is a dropped connection,
    // whatever Qt said of the reply; the answers that carry no body, a
    // coded body and a length that is no number are taken as they came.
    void aBodyCutShortOfItsLengthIsADroppedConnection_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        // Each entry is split at its first colon by the test below, and the rest is kept as it
        // stands, blanks included.
        QTest::addColumn<QByteArrayList>("headers"); // "Name: value"
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<bool>("cut");
        // The common case: ten bytes announced. With it, a row comes out as cut when its body has
        // fewer than ten bytes, unless the method or the status says that no body follows.
        const QByteArrayList ten{"Content-Length: 10"};
        QTest::newRow("as long as announced") << QByteArray("GET") << 200 << ten << 10 << false;
        QTest::newRow("one byte short") << QByteArray("GET") << 200 << ten << 9 << true;
        QTest::newRow("nothing of it") << QByteArray("GET") << 200 << ten << 0 << true;
        // Only a shortage counts. One byte more than announced is not a cut.
        QTest::newRow("longer than announced") << QByteArray("GET") << 200 << ten << 11 << false;
        QTest::newRow("a POST's answer") << QByteArray("POST") << 200 << ten << 9 << true;
        // Being an error status does not excuse the body: 3 bytes of 10 are a cut under a 500 as
        // well.
        QTest::newRow("an error status's body") << QByteArray("POST") << 500 << ten << 3 << true;
        QTest::newRow("no length announced") << QByteArray("GET") << 200 << QByteArrayList{} << 0 << false;
        QTest::newRow("a length of nothing") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length: 0"} << 0 << false;
        // No number can be read here, so there is nothing to measure the body against and it is
        // taken as whole. The same goes for the empty and the negative length below.
        QTest::newRow("a length that is no number") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length: dez"} << 0
                                                    << false;
        QTest::newRow("an empty length") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length:"} << 0 << false;
        QTest::newRow("a negative length") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length: -1"} << 0 << false;
        // The blanks around the number must be dropped before it is read. It then means 10, and 9
        // bytes are too few.
        QTest::newRow("blanks around the length") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length:  10 "} << 9
                                                  << true;
        QTest::newRow("the header's name in small letters")
            << QByteArray("GET") << 200 << QByteArrayList{"content-length: 10"} << 9 << true;
        // Answers without a body.
        QTest::newRow("a HEAD") << QByteArray("HEAD") << 200 << ten << 0 << false;
        // 204 and 304 never carry a body, so a length announced with them describes something that
        // is not sent.
        QTest::newRow("a 204") << QByteArray("GET") << 204 << ten << 0 << false;
        QTest::newRow("a 304") << QByteArray("GET") << 304 << ten << 0 << false;
        // The neighbours on both sides of 204 and 304. They show that the exemption covers exactly
        // those two codes and not a range around them.
        for (int status : {203, 205, 303, 305})
            QTest::addRow("a %d", status) << QByteArray("GET") << status << ten << 0 << true;
        // A coded body: its length counts the bytes before decoding.
        QTest::newRow("gzip") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length: 10", "Content-Encoding: gzip"} << 4
                              << false;
        // The coding is recognised whatever its capitals and the blanks around it.
        QTest::newRow("gzip, written otherwise") << QByteArray("GET") << 200
                                                 << QByteArrayList{"Content-Length: 10", "Content-Encoding:  GZIP "} << 4 << false;
        // identity means that nothing was coded, so the length does count the bytes in hand, and 4
        // of 10 are a cut.
        QTest::newRow("identity") << QByteArray("GET") << 200
                                  << QByteArrayList{"Content-Length: 10", "Content-Encoding: identity"} << 4 << true;
        QTest::newRow("identity, written otherwise")
            << QByteArray("GET") << 200 << QByteArrayList{"Content-Length: 10", "content-encoding: Identity "} << 4 << true;
        // A header without a value names no coding and is handled like identity.
        QTest::newRow("an empty coding") << QByteArray("GET") << 200 << QByteArrayList{"Content-Length: 10", "Content-Encoding:"}
                                         << 4 << true;
    }

    void aBodyCutShortOfItsLengthIsADroppedConnection()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(QByteArrayList, headers);
        QFETCH(int, bodySize);
        QFETCH(bool, cut);
        // The response is put together by hand, which allows combinations of status, headers and
        // body size that a real server or Qt would not let through.
        HttpResponse r;
        r.status = status;
        // Everything after the first colon becomes the value, so "Content-Length: 10" arrives as "
        // 10" with its leading blank, and BodyCutShort() has to cope with that.
        for (const QByteArray &h : headers)
            r.headers.append({h.left(h.indexOf(':')), h.mid(h.indexOf(':') + 1)});
        r.body = QByteArray(bodySize, 'x');
        QCOMPARE(HttpClient::BodyCutShort(method, r), cut);
    }

    // Over the wire: a plain body as long as announced and a compressed one
    // (Qt takes its length away when decoding) are whole; a connection
    // closed after the head is not.
    void aWholeBodyIsWholeOverTheWire_data()
    {
        // Left empty, the header is not set at all. Qt then asks for compression by itself and
        // decodes the answer, which it does not do once the caller has set the header.
        QTest::addColumn<QByteArray>("encoding"); // the Accept-Encoding sent
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << QByteArray("identity") << false << int(HttpErrorKind::None);
        QTest::newRow("compressed") << QByteArray() << false << int(HttpErrorKind::None);
        QTest::newRow("closed after the head") << QByteArray("identity") << true << int(HttpErrorKind::Dropped);
    }

    void aWholeBodyIsWholeOverTheWire()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(bool, drop);
        QFETCH(int, kind);
        FakePeer peer;
        // 200 bytes of a repeating text, which is the length the plain case expects to read back
        // in Content-Length.
        const QByteArray body = QByteArray("0123456789").repeated(20);
        peer.route("GET", QStringLiteral("/h"), [body](const FakePeer::Request &) { return FakePeer::Reply{200, body}; });
        if (drop)
            peer.fail(QStringLiteral("/h"), FakePeer::Failure::Drop);
        HttpRequest req;
        req.url = QUrl(peer.url().toString() + QStringLiteral("/h"));
        // Longer than in the failure tests, because here an answer is expected and only a dropped
        // connection may end the request.
        req.timeoutMs = 2000;
        if (!encoding.isEmpty())
            req.setHeader("Accept-Encoding", encoding);
        HttpClient http;
        const HttpResponse r = http.send(req);
        QCOMPARE(int(r.errorKind), kind);
        QCOMPARE(r.error.isEmpty(), !drop);
        if (!drop) {
            QCOMPARE(r.status, 200);
            QCOMPARE(r.body, body);
            // The compressed answer is expected without a length, since the number announced would
            // count the coded bytes and not the 200 in the body.
            QCOMPARE(r.header("Content-Length"), encoding.isEmpty() ? QByteArray() : QByteArray("200"));
        }
    }

    void httpsIsVerifiedAgainstTheStoreAndTheConfiguredCa()
    {
        // One HTTPS peer serves three attempts that differ only in the configured CA: none, an
        // empty file, and the CA of the tests. Each attempt makes its own HttpClient.
        FakePeer peer(FakePeer::Tls::Https);
        peer.route("GET", QStringLiteral("/s"), [](const FakePeer::Request &) { return FakePeer::Reply{200, "seguro"}; });
        const QUrl url(peer.url().toString() + QStringLiteral("/s"));
        {
            HttpClient http;
            const HttpResponse r = http.get(url);
            QCOMPARE(int(r.errorKind), int(HttpErrorKind::Tls));
            // The certificate is refused during the handshake, so the request, with whatever
            // credentials it might carry, never leaves the client.
            QVERIFY(peer.requests().isEmpty());
        }
        {
            QTemporaryDir dir;
            const QString empty = dir.filePath(QStringLiteral("vazio.pem"));
            // Opening for writing creates the file, and the temporary QFile closes it at the end
            // of the statement. It exists but holds no certificate.
            QFile(empty).open(QIODevice::WriteOnly);
            ScopedSetting ca(QStringLiteral("HttpCaFile"), empty.toLocal8Bit());
            HttpClient http;
            const HttpResponse r = http.get(url);
            // A configured file without certificates is an error of its own, told apart from a
            // failed verification. The client does not fall back to the system store, and the
            // message names the file.
            QCOMPARE(int(r.errorKind), int(HttpErrorKind::Invalid));
            QVERIFY(r.error.contains(empty));
            QVERIFY(peer.requests().isEmpty());
        }
        ScopedSetting ca(QStringLiteral("HttpCaFile"), TestCa::CaFilePath().toLocal8Bit());
        HttpClient http;
        const HttpResponse r = http.get(url);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.body, QByteArray("seguro"));
        // The peer still counts a single request, so neither of the two failed attempts got
        // through.
        QCOMPARE(peer.requests().size(), 1);
    }

    void namedSecretsLeaveNoPartInTheTrace_data()
    {
        QTest::addColumn<QString>("secret");
        // Characters that end a value in a query, in a Cookie header or in a JSON string. Masking
        // that stopped at one of them would leave the rest of the secret in the trace.
        QTest::newRow("ampersand, semicolon, quote") << QStringLiteral("a&b;c\"d");
        QTest::newRow("blank, plus, angle brackets, slash") << QStringLiteral("x y+z<w>/v'u");
        // The text %41 is part of the secret and is encoded as %2541. Decoding it once too often
        // would turn it into A, and the secret would no longer be recognised.
        QTest::newRow("non-ASCII, percent") << QStringLiteral("sẽnhã%41");
    }

    void namedSecretsLeaveNoPartInTheTrace()
    {
        QFETCH(QString, secret);
        FakePeer peer;
        // The peer echoes the body, so the answer's trace holds the secret too.
        peer.route("*", QStringLiteral("/t"), [](const FakePeer::Request &r) { return FakePeer::Reply{200, r.body}; });
        HttpClient http;
        QStringList lines;
        http.trace = [&](const QString &line) { lines << line; };
        // Here the client is told the secret itself, so it can be found wherever it appears and
        // not only after a known field name.
        http.secrets << secret;

        const QUrl base(peer.url().toString() + QStringLiteral("/t"));
        QUrl query = base;
        QUrlQuery items;
        // The query is built in two ways: through QUrlQuery, which leaves some characters as they
        // are, and below by percent-encoding the whole value. The same secret is thus spelt
        // differently in the two traces.
        items.addQueryItem(QStringLiteral("senha"), secret);
        items.addQueryItem(QStringLiteral("outro"), QStringLiteral("visivel"));
        query.setQuery(items);
        QUrl encoded = base;
        encoded.setQuery(QStringLiteral("password=") + QString::fromLatin1(QUrl::toPercentEncoding(secret)) +
                         QStringLiteral("&outro=visivel"));
        QString jsonValue = secret;
        // The backslashes are doubled first. Done the other way round, the backslash put before
        // each quote would be doubled too, and the JSON string would end early.
        jsonValue.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));

        HttpRequest basic;
        basic.url = base;
        basic.setBasicAuth(QStringLiteral("u"), secret);
        http.send(basic);
        http.get(query);
        http.get(encoded);
        http.post(base, "login=u&senha=" + QUrl::toPercentEncoding(secret) + "&outro=visivel",
                  "application/x-www-form-urlencoded");
        http.post(base, ("{\"chave\":\"" + jsonValue + "\",\"outro\":\"visivel\"}").toUtf8(), "application/json");
        http.post(base, ("<login><chave>" + secret.toHtmlEscaped() + "</chave><outro>visivel</outro></login>").toUtf8(),
                  "text/xml");
        // One request with Basic, two GETs and three POSTs. The count makes sure that each form
        // was really sent, as a request that failed early would leave nothing to find.
        QCOMPARE(peer.requests().size(), 6);
        const QString all = lines.join(QLatin1Char('\n'));
        // The harmless value is in five requests, and the peer echoes the three posted bodies,
        // which makes 8. The masking must therefore leave the fields next to the secret alone, and
        // the answers must have been traced.
        QVERIFY(all.count(QLatin1String("visivel")) >= 8);
        for (const QString &fragment : fragments(secret))
            QVERIFY2(!all.contains(fragment), qPrintable(fragment + QStringLiteral(" in:\n") + all));
    }

    void redirectionsAreTheCallersAndKeepCredentialsHome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("target");   // empty: not followed
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("credentials");
        QTest::newRow("same host, 307 keeps the POST") << 307 << "/b" << "http://h:81/b" << QByteArray("POST") << true;
        QTest::newRow("302 after POST becomes GET") << 302 << "http://h:81/c" << "http://h:81/c" << QByteArray("GET") << true;
        QTest::newRow("303") << 303 << "/d" << "http://h:81/d" << QByteArray("GET") << true;
        QTest::newRow("another host drops credentials") << 308 << "https://outro/e" << "https://outro/e" << QByteArray("POST")
                                                        << false;
        // The same host on port 82 instead of 81 counts as another place, so the credentials stay
        // behind.
        QTest::newRow("another port drops credentials") << 301 << "http://h:82/f" << "http://h:82/f" << QByteArray("GET")
                                                        << false;
        // An address that is not HTTP gives no next request at all, the same result as a missing
        // location or a status that is no redirection.
        QTest::newRow("file address not followed") << 302 << "file:///etc/passwd" << "" << QByteArray() << false;
        QTest::newRow("no location") << 302 << "" << "" << QByteArray() << false;
        QTest::newRow("not a redirection") << 200 << "/g" << "" << QByteArray() << false;
    }

    void redirectionsAreTheCallersAndKeepCredentialsHome()
    {
        QFETCH(int, status);
        QFETCH(QString, location);
        QFETCH(QString, target);
        QFETCH(QByteArray, method);
        QFETCH(bool, credentials);
        // A POST with a body, a cookie and Basic credentials, so that each thing a redirection may
        // keep or drop is there to be checked.
        HttpRequest req;
        req.method = "POST";
        req.url = QUrl(QStringLiteral("http://h:81/a"));
        req.body = "x=1";
        req.setHeader("Content-Type", "application/x-www-form-urlencoded");
        req.setHeader("Cookie", "sessao=1");
        req.setBasicAuth(QStringLiteral("u"), QStringLiteral("p"));
        HttpResponse r;
        r.status = status;
        // An empty location in the table stands for an answer without the header, not for a header
        // with an empty value.
        if (!location.isEmpty())
            r.headers.append({"Location", location.toUtf8()});
        const std::optional<HttpRequest> next = HttpClient::Redirect(req, r);
        QCOMPARE(next.has_value(), !target.isEmpty());
        // Nothing more to compare: the check above has already confirmed that this row expects no
        // redirection.
        if (!next)
            return;
        QCOMPARE(next->url.toString(), target);
        QCOMPARE(next->method, method);
        // The body goes together with the method: it is gone when the request became a GET, and
        // kept when it is still a POST.
        QCOMPARE(next->body.isEmpty(), method == "GET");
        QCOMPARE(!next->header("Authorization").isEmpty(), credentials);
        // The cookie follows the same rule as the Authorization header, since either of them can
        // identify the user.
        QCOMPARE(!next->header("Cookie").isEmpty(), credentials);
    }

    void repliesDecodeByCharsetElseUtf8ElseWindows1252()
    {
        // The bytes E7 and E3 are ç and ã in Windows-1252, and 80 is the euro sign, which ISO
        // 8859-1 does not have. E7 followed by E3 is not valid UTF-8, so without a charset
        // DecodeReply() must fall back to Windows-1252.
        const QByteArray cp1252("Situa\xe7\xe3o \x80");
        QCOMPARE(FromWindows1252(cp1252), QStringLiteral("Situação €"));
        QCOMPARE(ToWindows1252(QStringLiteral("Situação €")), cp1252);
        QCOMPARE(DecodeReply(cp1252, "text/plain"), QStringLiteral("Situação €"));
        // The same word as valid UTF-8, again without a charset: UTF-8 is tried first, otherwise
        // each accented letter would come out as two characters.
        QCOMPARE(DecodeReply(QStringLiteral("Situação").toUtf8(), "text/plain"), QStringLiteral("Situação"));
        QCOMPARE(DecodeReply(cp1252, "text/plain; charset=windows-1252"), QStringLiteral("Situação €"));
    }
};

// Runs with an event loop but without a graphical application, which is all the network code
// needs.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
