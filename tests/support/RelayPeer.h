#pragma once
// A relay between the module and a fake peer, on FakePeer: every request is
// passed on to the peer behind it and its answer handed back, unless the
// test planned a fault for the request's path. A fault strikes before the
// request is passed on (the peer never sees it) or after (the peer acted
// and its answer is lost, spoilt or late). The relay can also stop
// listening, so connections are refused, and listen again on its port; and
// it can run a test's action (a second user at work) when a request
// arrives, before passing it on.
#include "support/FakePeer.h"

#include <QList>
#include <QMap>
#include <QUrl>
#include <functional>
#include <memory>
#include <mutex>

class RelayPeer
{
public:
    enum class Fault {
        None,
        Status,       // an HTTP error status (500 unless told)
        Timeout,      // the answer is held until the relay ends; the client's time-out decides
        Drop,         // the connection closes without an answer
        Garble,       // the answer's bytes spoilt (every byte XOR 0x20: no delimiter, no key left)
        Truncate,     // the answer cut after `cut` bytes
        CookieRefused // the manager's refusal of the credential cookie
    };
    enum class When { Before, After };

    struct Plan
    {
        Fault fault = Fault::None;
        When when = When::After;
        int times = 1;       // < 0: every request to the path
        int status = 500;    // Fault::Status
        int cut = 0;         // Fault::Truncate
    };

    // Listens in plain http, or in https with a certificate of the test CA
    // (a client that holds the password in its body talks only https); the
    // peer behind is reached in plain http either way.
    explicit RelayPeer(const QUrl &upstream, FakePeer::Tls tls = FakePeer::Tls::None);
    ~RelayPeer();
    RelayPeer(const RelayPeer &) = delete;
    RelayPeer &operator=(const RelayPeer &) = delete;

    int port() const { return m_port; }
    QUrl url() const;

    // Plans for a path are used in the order given.
    void fail(const QString &path, const Plan &plan);
    void fail(const QString &path, Fault fault, When when = When::After, int times = 1);
    void clearFaults();
    // A fault written as a table row writes it: "" none; "refused" stops
    // listening; else "<route> <500|timeout|drop|garble|cut|cookie>
    // <before|after> [cut bytes]", the route under base
    // ("/ManagerAPIWeb/nfe/" + "consulta"). Returns the path planned (empty
    // for none and for "refused").
    QString plan(const QString &base, const QString &row);

    // Runs on the application's thread when a request for path arrives,
    // before it is passed on; the client waits for its answer meanwhile, so
    // the action falls between two steps of the operation under test.
    using Action = std::function<void(const FakePeer::Request &)>;
    void onRequest(const QString &path, Action action);
    // Runs on the application's thread once the peer behind answered a
    // request for path, before its answer is handed back: the action falls
    // between the peer's work and the client reading it (what the client
    // learns was true when the peer answered).
    void onAnswer(const QString &path, Action action);

    // Stops listening (new connections are refused; held answers are let
    // go) and listens on the same port again.
    void refuseConnections();
    void acceptConnections();
    bool accepting() const;

    // What the client sent to the relay, refused connections aside.
    QList<FakePeer::Request> requests() const;
    QList<FakePeer::Request> requests(const QString &path) const;

    // The answer the relay gives under a fault, from the peer's answer.
    static QByteArray garble(const QByteArray &body);

private:
    FakePeer::Reply handle(const FakePeer::Request &request);
    static void runOnAppThread(const Action &action, const FakePeer::Request &request);
    FakePeer::Reply forward(const FakePeer::Request &request) const;
    void start();

    QUrl m_upstream;
    FakePeer::Tls m_tls;
    int m_port = 0;
    std::unique_ptr<FakePeer> m_peer;
    mutable std::mutex m_mutex;
    QMap<QString, QList<Plan>> m_plans;
    QMap<QString, Action> m_actions, m_answerActions;
    QList<FakePeer::Request> m_earlier;  // requests of the listeners stopped before
};
