#pragma once
// Base of the fake outside services: an HTTP server on 127.0.0.1 (port 0)
// in a thread of its own, with per-route answers, a log of what it received
// and failures on demand (error status, bad body, time-out, dropped
// connection). In https mode it serves a certificate of the test CA
// (TestCa), which no trust store holds: a client trusts it only with the
// CA file configured.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class FakePeer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;  // path and query as they arrived, still encoded
        QString path;
        QList<QPair<QString, QString>> query;  // decoded, in the order sent
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;       // empty for a multipart/form-data body, which arrives in parts
        struct Part
        {
            QString name;
            QString fileName;
            QByteArray contentType;
            QByteArray content;
        };
        QList<Part> parts;     // a multipart/form-data body as the server's parser read it
        QByteArray header(const QByteArray &name) const;
        QString queryValue(const QString &name) const;
    };

    enum class Failure { None, Status, BadBody, Timeout, Drop };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        // How a handler's answer is delivered: Drop closes the connection
        // without it, Timeout holds it until the peer ends (a handler that
        // acted first and then loses its answer).
        Failure delivery = Failure::None;
        // Extra headers of the answer (a redirection's Location).
        QList<QPair<QByteArray, QByteArray>> headers = {};
    };

    using Handler = std::function<Reply(const Request &)>;

    enum class Tls { None, Https };
    // Read: a GET's body reaches the handler whole, also on a kept-alive
    // connection, and so does a target longer than the library's 8 KB
    // (plain http only; the server library itself reads neither, see
    // CorpoGetProxy). Unread: the library's own way.
    enum class GetBodies { Unread, Read };

    // port 0: any free port; another port: that one (a peer started again
    // where an earlier one listened).
    explicit FakePeer(Tls tls = Tls::None, int port = 0, GetBodies getBodies = GetBodies::Unread);
    explicit FakePeer(GetBodies getBodies) : FakePeer(Tls::None, 0, getBodies) {}
    explicit FakePeer(int port) : FakePeer(Tls::None, port) {}
    ~FakePeer();
    FakePeer(const FakePeer &) = delete;
    FakePeer &operator=(const FakePeer &) = delete;

    // "http://127.0.0.1:<port>" (https in https mode).
    QUrl url() const;
    int port() const;
    // An address on loopback where nothing listens: connections are refused.
    static QUrl RefusedUrl();

    // A handler for method + path ("*" method for any); unrouted paths get 404.
    void route(const QByteArray &method, const QString &path, Handler handler);
    // The handler of every request no route takes (instead of 404).
    void fallback(Handler handler);
    // Off: every connection serves one request and closes, so a client
    // keeps nothing open that would hold the peer's end.
    void setKeepAlive(bool on);
    // The next `times` requests to path fail this way (times < 0: all of them).
    void fail(const QString &path, Failure failure, int times = 1, int status = 500);

    // Connections clients opened so far, with GetBodies::Read; -1 otherwise.
    int connections() const;

    QList<Request> requests() const;
    QList<Request> requests(const QString &path) const;
    void clearLog();

    // Decodes "%XX" escapes (and, when asked, "+" as a blank).
    static QString percentDecode(const QByteArray &text, bool plusIsBlank = false);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
