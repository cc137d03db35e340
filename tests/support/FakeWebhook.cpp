/*
 * Answers one webhook path from a queue that responde fills and the peer's handler empties, one
 * reply per request, with a fixed success reply once the queue is empty.
 */
#include "support/FakeWebhook.h"

#include <mutex>

struct FakeWebhook::Roteiro
{
    std::mutex mutex;
    QList<FakePeer::Reply> respostas;
};

FakeWebhook::FakeWebhook(FakePeer::Tls tls, const QString &caminho)
    : m_peer(tls), m_caminho(caminho), m_roteiro(std::make_shared<Roteiro>())
{
    // The handler holds its own share of the script, so the queue and its mutex live as long as it
    // does.
    m_peer.route("*", m_caminho, [roteiro = m_roteiro](const FakePeer::Request &) {
        std::lock_guard lock(roteiro->mutex);
        if (!roteiro->respostas.isEmpty())
            return roteiro->respostas.takeFirst();
        return FakePeer::Reply{200, QStringLiteral("{\"status\":\"OK\",\"message\":\"Reclassificação recebida\"}").toUtf8(),
                               "application/json; charset=utf-8"};
    });
}

FakeWebhook::~FakeWebhook() = default;

void FakeWebhook::responde(int status, const QByteArray &corpo, const QByteArray &contentType)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas.append({status, corpo, contentType});
}

void FakeWebhook::falha(FakePeer::Failure falha, int status)
{
    m_peer.fail(m_caminho, falha, 1, status);
}
