#pragma once
// The fake trip-monitoring services over FakePeer: the routing and
// load-release service (JSON login, loading confirmation, release request
// and release consult, the route id in the path) and the login routes of
// the two other layouts (the delivery service's multipart password grant,
// its fields recorded in order; the trip-risk service logs in with Basic on
// every call and has no login route). Each route answers from its script,
// then with its default; failures come from the peer (error status, bad
// body, time-out, dropped connection) on a concrete path.
#include "support/FakePeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class FakeRoteirizador
{
public:
    // Resource paths as registered (stored_procedure, after the API's url);
    // ":idRoute" is the routing service's placeholder.
    static inline const QString kLogin = QStringLiteral("/pathfind/login");
    static inline const QString kConfirmar = QStringLiteral("/pathfind/carregamento");
    static inline const QString kLiberar = QStringLiteral("/pathfind/rota/:idRoute/liberar");
    static inline const QString kConsultar = QStringLiteral("/pathfind/rota/:idRoute/liberacao");
    static inline const QString kTokenEntregas = QStringLiteral("/ravex/oauth/token");

    // Default tokens of the two logins.
    static inline const QByteArray kTokenRotas = "tok-rotas-1";
    static inline const QByteArray kTokenEntregasValor = "tok-entregas-1";

    FakeRoteirizador();
    ~FakeRoteirizador();

    FakePeer &peer() { return m_peer; }
    QUrl url() const { return m_peer.url(); }

    // The next request of the route (a path above, placeholders matching
    // one segment) gets this reply; several queue in order.
    void responde(const QString &rota, int status, const QByteArray &corpo,
                  const QByteArray &contentType = "application/json");
    // The requests that reached the route, in order.
    QList<FakePeer::Request> requisicoes(const QString &rota) const;

private:
    struct Roteiro;
    FakePeer m_peer;
    std::shared_ptr<Roteiro> m_roteiro;
};
