/*
 * Runs an HTTP or HTTPS server on loopback in its own thread and turns each request into a Request
 * for the test's handlers. Every method's catch-all route leads to Impl::handle, which logs the
 * request, picks a handler, applies a planned failure and otherwise sends the handler's Reply.
 * Routes, log and planned failures are guarded by one mutex, which is released before a handler
 * runs. The constructor returns once the server loop runs, and the destructor frees held answers
 * before it joins the thread. An optional relay stands in front of the server for GET bodies and
 * long targets.
 */
#include "support/FakePeer.h"
#include "support/CorpoGetProxy.h"
#include "support/TestCa.h"

#include <httplib.h>

#include <QTcpServer>

#include <QMap>
#include <condition_variable>
#include <mutex>
#include <thread>

struct FakePeer::Impl
{
    std::unique_ptr<httplib::Server> server;
    bool https = false;
    std::thread thread;
    int port = 0;
    std::unique_ptr<CorpoGetProxy> proxy;

    // Guards stopping, log, routes, fallback and failures. It is not recursive, so it must not be
    // held while a handler or deliverFailure runs.
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    QList<Request> log;
    QList<std::tuple<QByteArray, QString, Handler>> routes;
    Handler fallback;
    struct Planned { Failure failure; int times; int status; };
    QMap<QString, Planned> failures;

    void handle(const httplib::Request &req, httplib::Response &res, const std::vector<httplib::MultipartFormData> &parts = {})
    {
        Request r;
        r.method = QByteArray::fromStdString(req.method);
        QByteArray target = QByteArray::fromStdString(req.target);
        r.body = QByteArray::fromStdString(req.body);
        // A target too long for the library, which the relay put before the body.
        if (proxy && req.has_header(CorpoGetProxy::kCabecalhoAlvo.constData())) {
            // The header gives the target's length in bytes: with 9000 and a body of 9050 bytes,
            // the first 9000 are the target and the last 50 the real body. The true method comes
            // in a header as well.
            const qsizetype tamanho = std::stoll(req.get_header_value(CorpoGetProxy::kCabecalhoAlvo.constData()));
            target = r.body.left(tamanho);
            r.body.remove(0, tamanho);
            r.method = QByteArray::fromStdString(req.get_header_value(CorpoGetProxy::kCabecalhoMetodo.constData()));
        }
        r.target = target;
        const int q = target.indexOf('?');
        r.path = percentDecode(q < 0 ? target : target.left(q));
        if (q >= 0) {
            // The query is split before it is decoded, so an escaped "&" or "=" stays inside its
            // value: "a=1%262&b" gives a = "1&2" and b empty. A "+" is kept as it is.
            for (const QByteArray &pair : target.mid(q + 1).split('&')) {
                if (pair.isEmpty())
                    continue;
                const int eq = pair.indexOf('=');
                r.query.append({percentDecode(eq < 0 ? pair : pair.left(eq)), eq < 0 ? QString() : percentDecode(pair.mid(eq + 1))});
            }
        }
        for (const auto &h : req.headers) {
            const QByteArray nome = QByteArray::fromStdString(h.first);
            // A GET the relay brought in as a POST to have its body read.
            if (proxy && nome.compare(CorpoGetProxy::kCabecalhoGet, Qt::CaseInsensitive) == 0) {
                r.method = "GET";
                continue;
            }
            // The relay's own headers are hidden, so a handler sees only what the client sent.
            if (proxy && (nome.compare(CorpoGetProxy::kCabecalhoAlvo, Qt::CaseInsensitive) == 0
                          || nome.compare(CorpoGetProxy::kCabecalhoMetodo, Qt::CaseInsensitive) == 0))
                continue;
            r.headers.append({nome, QByteArray::fromStdString(h.second)});
        }
        for (const auto &part : parts)
            r.parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                            QByteArray::fromStdString(part.content_type), QByteArray::fromStdString(part.content)});

        Handler handler;
        Planned failure{Failure::None, 0, 0};
        {
            std::lock_guard lock(mutex);
            // Logged before any failure is applied, so requests that fail on purpose appear in the
            // log too.
            log.append(r);
            for (const auto &[method, path, h] : routes) {
                if ((method == "*" || method == r.method) && path == r.path) {
                    handler = h;
                    break;
                }
            }
            if (!handler)
                handler = fallback;
            auto it = failures.find(r.path);
            // A positive count goes down by one per request and the plan is spent at 0: with 2,
            // two requests fail and the third is answered. A negative count is never changed, so
            // it fails them all.
            if (it != failures.end() && it->times != 0) {
                failure = *it;
                if (it->times > 0)
                    --it->times;
            }
        }
        // A planned failure comes before the handler, which then does not run and changes nothing.
        // The check after the handler serves the opposite case, where the work is done and only
        // the answer is lost.
        if (deliverFailure(failure.failure, failure.status, res))
            return;
        if (!handler) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        const Reply reply = handler(r);
        if (deliverFailure(reply.delivery, reply.status, res))
            return;
        res.status = reply.status;
        for (const auto &[nome, valor] : reply.headers)
            res.set_header(nome.toStdString(), valor.toStdString());
        res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }

    // Answers res the way the failure says; false for Failure::None.
    bool deliverFailure(Failure failure, int status, httplib::Response &res)
    {
        switch (failure) {
        case Failure::Status:
            res.status = status;
            res.set_content("falha simulada", "text/plain");
            return true;
        case Failure::BadBody:
            // The status says success, so the client can only notice the failure by reading the
            // body.
            res.status = 200;
            res.set_content("\x01\x02<<corpo inválido>>", "text/plain");
            return true;
        case Failure::Timeout: {
            // Holds the answer until the fixture ends; the client's time-out decides.
            std::unique_lock lock(mutex);
            // The condition is tested before waiting, so a request that gets here after stopping
            // was set returns at once.
            released.wait(lock, [this] { return stopping; });
            res.status = 503;
            return true;
        }
        case Failure::Drop:
            // Announces 1024 bytes but gives up on the first call for them, which makes the
            // library close the connection with the body undelivered.
            res.set_content_provider(1024, "text/plain", [](size_t, size_t, httplib::DataSink &) { return false; });
            return true;
        case Failure::None:
            break;
        }
        return false;
    }
};

FakePeer::FakePeer(Tls tls, int port, GetBodies getBodies) : d(std::make_unique<Impl>())
{
    d->https = tls == Tls::Https;
    if (d->https)
        d->server = std::make_unique<httplib::SSLServer>(TestCa::ServerCertificate(), TestCa::ServerKey());
    else
        d->server = std::make_unique<httplib::Server>();
    httplib::Server &server = *d->server;
    server.set_keep_alive_max_count(100);
    // An answer's head and body are separate writes: without this a kept-alive
    // client waits for its own delayed acknowledgement on every request.
    server.set_tcp_nodelay(true);
    server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); });
    // POST bodies are read here: the library refuses form bodies above 8 KB
    // (a manifest batch) before a plain handler would see them.
    server.Post(".*", [this](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        // The request arrives const and without its body, so a copy is filled for handle.
        httplib::Request withBody = req;
        if (req.is_multipart_form_data()) {
            // Parts keep the order sent (the map's order is by name).
            std::vector<httplib::MultipartFormData> parts;
            // The first callback opens a part and the second appends to the latest one, since a
            // part's content may come in several pieces.
            reader(
                [&](const httplib::MultipartFormData &header) {
                    parts.push_back(header);
                    return true;
                },
                [&](const char *data, size_t length) {
                    parts.back().content.append(data, length);
                    return true;
                });
            d->handle(withBody, res, parts);
            return;
        }
        reader([&](const char *data, size_t length) {
            withBody.body.append(data, length);
            return true;
        });
        d->handle(withBody, res);
    });
    server.Put(".*", [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); });
    server.Patch(".*", [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); });
    server.Delete(".*", [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); });
    // With the relay, clients connect to the port asked for, which the relay takes, while the
    // server itself listens on any free port behind it. Https is left out, as the relay serves
    // plain http only.
    const bool relay = getBodies == GetBodies::Read && !d->https;
    // A fixed port that cannot be bound leaves -1, which port() reports. The wait for the server
    // loop below is then skipped, as it would never end.
    if (port > 0 && !relay)
        d->port = server.bind_to_port("127.0.0.1", port) ? port : -1;
    else
        d->port = server.bind_to_any_port("127.0.0.1");
    if (relay && d->port > 0) {
        d->proxy = std::make_unique<CorpoGetProxy>(port, d->port);
        d->port = d->proxy->porta();
    }
    // bind_to_any_port already listens: requests queue until the loop accepts them.
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    // stop() only ends a loop that is already running.
    while (d->port > 0 && !d->server->is_running())
        std::this_thread::yield();
}

FakePeer::~FakePeer()
{
    {
        std::lock_guard lock(d->mutex);
        // Set under the lock so that a held Timeout cannot miss the wake-up between testing the
        // condition and going to sleep. Those requests must be released before the join, which
        // would otherwise wait for them forever.
        d->stopping = true;
    }
    d->released.notify_all();
    d->proxy.reset();
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
}

QUrl FakePeer::url() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(d->https ? QStringLiteral("https") : QStringLiteral("http")).arg(d->port));
}

QUrl FakePeer::RefusedUrl()
{
    // A port just given up by a listener of our own; another listener
    // taking it within the test is unlikely enough.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

int FakePeer::port() const
{
    return d->port;
}

// The newest route goes first and the search stops at the first match, so registering a method and
// path again overrides the earlier handler. That also holds for a "*" route added after a specific
// one.
void FakePeer::route(const QByteArray &method, const QString &path, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->routes.prepend({method, path, std::move(handler)});
}

void FakePeer::fallback(Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->fallback = std::move(handler);
}

void FakePeer::setKeepAlive(bool on)
{
    d->server->set_keep_alive_max_count(on ? 100 : 1);
}

// Replaces the plan the path had, so times = 0 cancels it. The path is compared decoded and
// without its query, whatever the method, and status matters only for Failure::Status.
void FakePeer::fail(const QString &path, Failure failure, int times, int status)
{
    std::lock_guard lock(d->mutex);
    d->failures.insert(path, {failure, times, status});
}

int FakePeer::connections() const
{
    return d->proxy ? d->proxy->conexoes() : -1;
}

QList<FakePeer::Request> FakePeer::requests() const
{
    // The caller gets a copy, which later requests do not change.
    std::lock_guard lock(d->mutex);
    return d->log;
}

QList<FakePeer::Request> FakePeer::requests(const QString &path) const
{
    QList<Request> out;
    // Reads through the overload above, which does the locking; taking the mutex here as well
    // would deadlock.
    for (const Request &r : requests()) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

void FakePeer::clearLog()
{
    std::lock_guard lock(d->mutex);
    d->log.clear();
}

QString FakePeer::percentDecode(const QByteArray &text, bool plusIsBlank)
{
    QByteArray t = text;
    // Done before the escapes are decoded, so an escaped plus survives: "a+b%2Bc" gives "a b+c".
    if (plusIsBlank)
        t.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(t));
}

QByteArray FakePeer::Request::header(const QByteArray &name) const
{
    // Names match in any case and the first match wins. A missing header and an empty one both
    // give an empty result.
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QString FakePeer::Request::queryValue(const QString &name) const
{
    // Unlike header names, these are case-sensitive. For a repeated name this gives the first
    // value; the others are still in query.
    for (const auto &p : query) {
        if (p.first == name)
            return p.second;
    }
    return {};
}
