/*
 * Compares each request's path with five route templates and answers from the matching route's
 * queue, or with its default reply once the queue is empty. A single fallback handler serves them
 * all, because templates with a placeholder are not fixed paths. The handler and responde share
 * the queues under Roteiro's mutex, while requisicoes filters the peer's log with the same
 * patterns.
 */
#include "support/FakeRoteirizador.h"

#include <QMap>
#include <QRegularExpression>
#include <mutex>

namespace {

QRegularExpression padrao(const QString &rota)
{
    // Each ":name" segment matches one path segment; the rest literally.
    QStringList partes;
    for (const QString &parte : rota.split(QLatin1Char('/')))
        partes.append(parte.startsWith(QLatin1Char(':')) ? QStringLiteral("[^/]+") : QRegularExpression::escape(parte));
    const QString expressao = partes.join(QLatin1Char('/'));
    // The anchors make the whole path count: "/pathfind/rota/:idRoute/liberar" accepts
    // "/pathfind/rota/42/liberar" but nothing before, after or deeper.
    return QRegularExpression(QStringLiteral("^") + expressao + QStringLiteral("$"));
}

const QList<QString> &rotas()
{
    static const QList<QString> todas{FakeRoteirizador::kLogin, FakeRoteirizador::kConfirmar,
                                      FakeRoteirizador::kLiberar, FakeRoteirizador::kConsultar,
                                      FakeRoteirizador::kTokenEntregas};
    return todas;
}

FakePeer::Reply padraoDe(const QString &rota)
{
    const QByteArray json = "application/json";
    if (rota == FakeRoteirizador::kLogin)
        return {200, "{\"token\":\"" + FakeRoteirizador::kTokenRotas + "\",\"expiresIn\":7200}", json};
    if (rota == FakeRoteirizador::kTokenEntregas)
        return {200, "{\"access_token\":\"" + FakeRoteirizador::kTokenEntregasValor
                         + "\",\"token_type\":\"bearer\",\"expires_in\":7199}", json};
    if (rota == FakeRoteirizador::kConfirmar)
        return {200, "{\"message\":\"Carregamento confirmado\"}", json};
    if (rota == FakeRoteirizador::kLiberar)
        return {202, "{\"message\":\"Liberação solicitada\"}", json};
    // What is left is kConsultar: by default a release counts as "DONE" at the first consult.
    return {200, "{\"status\":\"DONE\"}", json};
}

} // namespace

struct FakeRoteirizador::Roteiro
{
    std::mutex mutex;
    // Keyed by the route template, not by the concrete path, so responde must be given one of the
    // class's route constants; replies queued under other text are not reached.
    QMap<QString, QList<FakePeer::Reply>> respostas;
};

FakeRoteirizador::FakeRoteirizador() : m_roteiro(std::make_shared<Roteiro>())
{
    m_peer.fallback([roteiro = m_roteiro](const FakePeer::Request &r) {
        for (const QString &rota : rotas()) {
            // Only the path decides the route; the request's method is not looked at.
            if (!padrao(rota).match(r.path).hasMatch())
                continue;
            std::lock_guard lock(roteiro->mutex);
            QList<FakePeer::Reply> &fila = roteiro->respostas[rota];
            return fila.isEmpty() ? padraoDe(rota) : fila.takeFirst();
        }
        return FakePeer::Reply{404, "not found"};
    });
}

FakeRoteirizador::~FakeRoteirizador() = default;

void FakeRoteirizador::responde(const QString &rota, int status, const QByteArray &corpo,
                                const QByteArray &contentType)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas[rota].append({status, corpo, contentType});
}

QList<FakePeer::Request> FakeRoteirizador::requisicoes(const QString &rota) const
{
    const QRegularExpression expressao = padrao(rota);
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : m_peer.requests()) {
        if (expressao.match(r.path).hasMatch())
            out.append(r);
    }
    return out;
}
