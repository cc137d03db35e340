#pragma once
// The fake stock-reclassification webhook over FakePeer: takes any method on
// its path, records method, path, headers and body (the peer's log), and
// answers from a script of replies, then with its default
// {"status":"OK","message":"Reclassificação recebida"}. Failures come from
// the peer (error status, bad body, time-out, dropped connection) or from a
// scripted reply (403 with an empty body, a text that is no JSON); a refused
// port is FakePeer::RefusedUrl(). The body's "Content-Encoding: UTF-8" is
// passed through undecoded.
#include "support/FakePeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class FakeWebhook
{
public:
    explicit FakeWebhook(FakePeer::Tls tls = FakePeer::Tls::None,
                         const QString &caminho = QStringLiteral("/webhooks/reclassificacao"));
    ~FakeWebhook();

    FakePeer &peer() { return m_peer; }
    // The base address to register as the API's url.
    QUrl url() const { return m_peer.url(); }
    // The resource path to register as stored_procedure (without the
    // leading "/", which the client puts between base and path).
    QString recurso() const { return m_caminho.mid(1); }
    const QString &caminho() const { return m_caminho; }

    // The next requests get these replies, in order.
    void responde(int status, const QByteArray &corpo, const QByteArray &contentType = "application/json");
    // The next request fails this way.
    void falha(FakePeer::Failure falha, int status = 500);

    QList<FakePeer::Request> requisicoes() const { return m_peer.requests(m_caminho); }

private:
    struct Roteiro;
    FakePeer m_peer;
    QString m_caminho;
    std::shared_ptr<Roteiro> m_roteiro;
};
