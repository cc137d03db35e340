/*
 * Forwards requests that reach a FakePeer listener to an upstream server and spoils the replies on
 * demand. Tests queue plans and actions per path; handle(), reached through the listener's
 * fallback, takes the path's first plan, runs the arrival action, forwards unless the fault
 * strikes before, runs the answer action and then applies the fault to the reply. m_mutex guards
 * plans, actions and saved requests, and is released before an action or the forwarding runs, so
 * an action may itself plan faults. Stopping destroys the listener but keeps its port and the
 * requests it saw.
 */
#include "support/RelayPeer.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QThread>

namespace {

const QByteArray kCookieRefused = "EXCEPTION|EspdManCookieException|Credenciais do Manager inválidas";

// Headers the relay's own client writes, or that the server side added.
bool passesOn(const QByteArray &name)
{
    // Kept in lower case because the lookup lowers the incoming name: "Content-Length" is held
    // back, and httplib writes its own for the copied body.
    static const QList<QByteArray> own = {"host", "content-length", "connection", "remote_addr", "remote_port",
                                          "local_addr", "local_port", "accept-encoding"};
    return !own.contains(name.toLower());
}

} // namespace

RelayPeer::RelayPeer(const QUrl &upstream, FakePeer::Tls tls) : m_upstream(upstream), m_tls(tls)
{
    // m_port is still 0 on this first start, so the port is read back from the peer; later starts
    // pass that number, which keeps url() valid across a stop.
    start();
    m_port = m_peer->port();
}

RelayPeer::~RelayPeer() = default;

QUrl RelayPeer::url() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                    .arg(m_tls == FakePeer::Tls::Https ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_port));
}

void RelayPeer::start()
{
    m_peer = std::make_unique<FakePeer>(m_tls, m_port);
    // A client holding a connection open would keep a stopping relay waiting.
    m_peer->setKeepAlive(false);
    m_peer->fallback([this](const FakePeer::Request &r) { return handle(r); });
}

void RelayPeer::fail(const QString &path, const Plan &plan)
{
    std::lock_guard lock(m_mutex);
    m_plans[path].append(plan);
}

void RelayPeer::fail(const QString &path, Fault fault, When when, int times)
{
    // status and cut keep their defaults, 500 and 0, so a Truncate planned this way leaves an
    // empty body; a partial one needs the Plan overload.
    Plan plan;
    plan.fault = fault;
    plan.when = when;
    plan.times = times;
    fail(path, plan);
}

QString RelayPeer::plan(const QString &base, const QString &row)
{
    if (row == QLatin1String("refused")) {
        refuseConnections();
        return {};
    }
    // With base "/ManagerAPIWeb/nfe/", the row "consulta cut after 20" plans Truncate, After, cut
    // 20 for "/ManagerAPIWeb/nfe/consulta", used once.
    const QStringList p = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() < 3)
        return {};
    static const QMap<QString, Fault> faults = {{QStringLiteral("500"), Fault::Status},
                                                {QStringLiteral("timeout"), Fault::Timeout},
                                                {QStringLiteral("drop"), Fault::Drop},
                                                {QStringLiteral("garble"), Fault::Garble},
                                                {QStringLiteral("cut"), Fault::Truncate},
                                                {QStringLiteral("cookie"), Fault::CookieRefused}};
    Plan plan;
    // An unknown word becomes Fault::None, and that plan still uses up one request to the path.
    plan.fault = faults.value(p.at(1), Fault::None);
    plan.when = p.at(2) == QLatin1String("before") ? When::Before : When::After;
    plan.cut = p.value(3).toInt();
    const QString path = base + p.at(0);
    fail(path, plan);
    return path;
}

void RelayPeer::clearFaults()
{
    // Only the plans go; actions set by onRequest() and onAnswer() stay in force.
    std::lock_guard lock(m_mutex);
    m_plans.clear();
}

void RelayPeer::onRequest(const QString &path, Action action)
{
    std::lock_guard lock(m_mutex);
    // Replaces the path's earlier action. Nothing counts it down, so it runs for each later
    // request; an empty Action turns it off.
    m_actions.insert(path, std::move(action));
}

void RelayPeer::onAnswer(const QString &path, Action action)
{
    std::lock_guard lock(m_mutex);
    m_answerActions.insert(path, std::move(action));
}

void RelayPeer::runOnAppThread(const Action &action, const FakePeer::Request &request)
{
    QObject *app = QCoreApplication::instance();
    // A blocking queued call to the current thread would deadlock, hence the direct call. From
    // another thread, the application's thread must be processing events or this waits; blocking
    // also keeps the captured references alive.
    if (QThread::currentThread() == app->thread())
        action(request);
    else
        QMetaObject::invokeMethod(app, [&] { action(request); }, Qt::BlockingQueuedConnection);
}

void RelayPeer::refuseConnections()
{
    if (!m_peer)
        return;
    // Copied first because the listener's own list goes with it. The lock comes only after the
    // reset: a request still in handle() may need m_mutex to finish.
    const QList<FakePeer::Request> seen = m_peer->requests();
    m_peer.reset();
    std::lock_guard lock(m_mutex);
    m_earlier += seen;
}

void RelayPeer::acceptConnections()
{
    if (!m_peer)
        start();
}

bool RelayPeer::accepting() const
{
    return m_peer != nullptr;
}

QList<FakePeer::Request> RelayPeer::requests() const
{
    QList<FakePeer::Request> all;
    {
        // The lock covers m_earlier but not m_peer, so this call must not overlap with
        // refuseConnections() or acceptConnections() on another thread.
        std::lock_guard lock(m_mutex);
        all = m_earlier;
    }
    if (m_peer)
        all += m_peer->requests();
    return all;
}

QList<FakePeer::Request> RelayPeer::requests(const QString &path) const
{
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : requests()) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

// Keeps the length and undoes itself when applied twice: '|' (0x7C) becomes '\' (0x5C), and 'A'
// becomes 'a'.
QByteArray RelayPeer::garble(const QByteArray &body)
{
    QByteArray out = body;
    for (char &c : out)
        c = char(c ^ 0x20);
    return out;
}

FakePeer::Reply RelayPeer::handle(const FakePeer::Request &request)
{
    Plan plan;
    Action action, afterAnswer;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_plans.find(request.path);
        if (it != m_plans.end() && !it->isEmpty()) {
            // The plan is copied before the countdown. With times 2 the first request leaves 1,
            // the second reaches 0 and removes the entry, and the third meets the next plan; a
            // count of zero or less is not counted down and stays first.
            plan = it->first();
            if (plan.times > 0 && --it->first().times == 0)
                it->removeFirst();
        }
        action = m_actions.value(request.path);
        afterAnswer = m_answerActions.value(request.path);
    }
    if (action)
        runOnAppThread(action, request);

    FakePeer::Reply reply;
    // For a fault that strikes before, both the forwarding and the answer action are skipped, and
    // the switch works on a default reply.
    if (plan.fault == Fault::None || plan.when == When::After) {
        reply = forward(request);
        if (afterAnswer)
            runOnAppThread(afterAnswer, request);
    }
    switch (plan.fault) {
    case Fault::None:
        break;
    case Fault::Status:
        reply.status = plan.status;
        reply.body = "falha simulada";
        break;
    case Fault::Timeout:
        reply.delivery = FakePeer::Failure::Timeout;
        break;
    case Fault::Drop:
        reply.delivery = FakePeer::Failure::Drop;
        break;
    case Fault::Garble:
        reply.status = 200;
        // Before forwarding there is no answer to spoil, so a fixed unreadable body stands in.
        reply.body = plan.when == When::After ? garble(reply.body) : QByteArray("\x01\x02<<corpo inválido>>");
        break;
    case Fault::Truncate:
        reply.status = 200;
        // With When::Before the body is still empty here, so the client gets status 200 and no
        // bytes whatever cut says.
        reply.body = reply.body.left(plan.cut);
        break;
    case Fault::CookieRefused:
        reply.status = 200;
        reply.body = kCookieRefused;
        break;
    }
    return reply;
}

FakePeer::Reply RelayPeer::forward(const FakePeer::Request &request) const
{
    // QUrl::port() gives -1 when the URL names no port, so the upstream URL must spell its port
    // out.
    httplib::Client client(m_upstream.host().toStdString(), m_upstream.port());
    client.set_keep_alive(false);
    client.set_read_timeout(60, 0);
    httplib::Request out;
    out.method = request.method.toStdString();
    out.path = request.target.toStdString();
    for (const auto &[name, value] : request.headers) {
        if (passesOn(name))
            out.set_header(name.toStdString(), value.toStdString());
    }
    out.body = request.body.toStdString();
    const httplib::Result result = client.send(out);
    FakePeer::Reply reply;
    if (!result) {
        // The peer behind gave nothing: so does the relay.
        reply.delivery = FakePeer::Failure::Drop;
        return reply;
    }
    // Status, body and content type are all that is carried back; the peer's other headers are
    // dropped.
    reply.status = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    const std::string type = result->get_header_value("Content-Type");
    if (!type.empty())
        reply.contentType = QByteArray::fromStdString(type);
    return reply;
}
