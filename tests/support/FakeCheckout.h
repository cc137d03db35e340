#pragma once
// The fake card-payment checkout service over FakePeer. Routes (under the
// base address url()):
//   POST   oauth/token                      Basic user:password checked; 401 otherwise
//   POST   v1/links                         link create
//   PUT    v1/links/<id>                    link update
//   GET    v1/links/<id>                    link query
//   DELETE v1/links/<id>                    link delete
//   GET    v1/links/<id>/payments           payments made by the link
//   GET    v2/orders/<orderNumber>          the order's payment
//   PUT    v2/orders/<orderNumber>/capture  capture (optional ?amount=)
//   PUT    v2/orders/<orderNumber>/void     void (optional ?amount=)
// Every business route checks "Bearer <token>" against the tokens it
// issued (401 otherwise). Each route answers from its script of replies,
// then with a default reply. Faults come from the peer (FakePeer::fail on
// a path: status, non-JSON body, time-out, dropped connection) or from a
// scripted reply (404 with an empty body, say).
#include "support/FakePeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class FakeCheckout
{
public:
    enum class Rota {
        Token,
        CriarLink,
        AtualizarLink,
        ConsultarLink,
        ExcluirLink,
        PagamentosLink,
        ConsultarPedido,
        Capturar,
        Cancelar
    };

    explicit FakeCheckout(QString usuario = QStringLiteral("loja"), QString senha = QStringLiteral("segredo-checkout"));
    ~FakeCheckout();

    FakePeer &peer() { return m_peer; }
    // Base address to register as the API's url (ends in "/").
    QUrl url() const;
    // The registry's resource names and their paths (stored_procedure).
    static QList<QPair<QString, QString>> Recursos();

    // The next requests of the route get these replies, in order.
    void responde(Rota rota, int status, const QByteArray &corpo, const QByteArray &contentType = "application/json");
    // Seconds of validity of the tokens issued from now on.
    void setExpiraEm(int segundos);
    // A token the service takes without having issued it here (one a test
    // stores in the registry beforehand).
    void aceitaToken(const QString &token);
    // Tokens issued so far, in order.
    QStringList tokens() const;

    // What the route received, in order.
    QList<FakePeer::Request> requisicoes(Rota rota) const;
    // Every request, in order.
    QList<FakePeer::Request> requisicoes() const { return m_peer.requests(); }

private:
    struct Estado;
    FakePeer m_peer;
    std::shared_ptr<Estado> m_estado;
};
