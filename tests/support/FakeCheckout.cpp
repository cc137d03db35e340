/*
 * Plays a payment checkout service: each request that reaches the peer's fallback is matched to a
 * route by method and path, checked for its credentials, then answered from the route's queue of
 * replies or, when that is empty, with a default. The default token reply issues a token that the
 * other routes accept from then on. Queues, tokens and credentials live in one state behind a
 * mutex, shared by the object and the handler. The request log belongs to the peer and is sorted
 * into routes again when a test asks for it.
 */
#include "support/FakeCheckout.h"

#include <QMap>
#include <QRegularExpression>
#include <mutex>
#include <optional>

namespace {

// The route patterns spell out this prefix again, so the two must change together.
const QString kBase = QStringLiteral("/api/public/");

struct Padrao
{
    FakeCheckout::Rota rota;
    QByteArray metodo;
    QRegularExpression caminho;
};

// Both ends of each pattern are anchored and an id is one non-empty segment, so no request fits
// two entries and their order is free: v1/links/abc/payments can't pass for a link query.
const QList<Padrao> &padroes()
{
    static const QList<Padrao> lista = {
        {FakeCheckout::Rota::Token, "POST", QRegularExpression(QStringLiteral("^/api/public/oauth/token$"))},
        {FakeCheckout::Rota::CriarLink, "POST", QRegularExpression(QStringLiteral("^/api/public/v1/links$"))},
        {FakeCheckout::Rota::PagamentosLink, "GET", QRegularExpression(QStringLiteral("^/api/public/v1/links/[^/]+/payments$"))},
        {FakeCheckout::Rota::AtualizarLink, "PUT", QRegularExpression(QStringLiteral("^/api/public/v1/links/[^/]+$"))},
        {FakeCheckout::Rota::ConsultarLink, "GET", QRegularExpression(QStringLiteral("^/api/public/v1/links/[^/]+$"))},
        {FakeCheckout::Rota::ExcluirLink, "DELETE", QRegularExpression(QStringLiteral("^/api/public/v1/links/[^/]+$"))},
        {FakeCheckout::Rota::Capturar, "PUT", QRegularExpression(QStringLiteral("^/api/public/v2/orders/[^/]+/capture$"))},
        {FakeCheckout::Rota::Cancelar, "PUT", QRegularExpression(QStringLiteral("^/api/public/v2/orders/[^/]+/void$"))},
        {FakeCheckout::Rota::ConsultarPedido, "GET", QRegularExpression(QStringLiteral("^/api/public/v2/orders/[^/]+$"))},
    };
    return lista;
}

// Method and path must both fit; a POST to v1/links/abc has no route and ends in a 404 before its
// credentials are looked at.
std::optional<FakeCheckout::Rota> rotaDe(const FakePeer::Request &r)
{
    for (const Padrao &p : padroes()) {
        if (p.metodo == r.method && p.caminho.match(r.path).hasMatch())
            return p.rota;
    }
    return std::nullopt;
}

FakePeer::Reply json(int status, const QByteArray &corpo)
{
    return FakePeer::Reply{status, corpo, "application/json; charset=utf-8"};
}

FakePeer::Reply padrao(FakeCheckout::Rota rota, const FakePeer::Request &r)
{
    // The leading slash makes field 0 empty, so in /api/public/v1/links/abc field 5 is "abc". A
    // create has no such field, and its reply falls back to "lnk-1" below.
    const QString id = r.path.section(QLatin1Char('/'), 5, 5);
    switch (rota) {
    case FakeCheckout::Rota::CriarLink:
    case FakeCheckout::Rota::AtualizarLink:
    case FakeCheckout::Rota::ConsultarLink:
        return json(rota == FakeCheckout::Rota::CriarLink ? 201 : 200,
                    QStringLiteral("{\"id\":\"%1\",\"shortUrl\":\"https://pag.example/%1\",\"price\":1000,"
                                   "\"expirationDate\":\"2030-01-02T03:04:05\"}")
                        .arg(id.isEmpty() ? QStringLiteral("lnk-1") : id)
                        .toUtf8());
    case FakeCheckout::Rota::ExcluirLink:
        return json(204, {});
    // The replies for payments and orders are fixed: they name lnk-1 and ord-1 whatever id the
    // address carries.
    case FakeCheckout::Rota::PagamentosLink:
        return json(200, "{\"$id\":\"1\",\"productId\":\"lnk-1\",\"orders\":[{\"orderNumber\":\"ord-1\","
                         "\"payment\":{\"status\":\"Authorized\",\"price\":1000,\"createdDate\":\"2030-01-01T10:00:00\"}}]}");
    case FakeCheckout::Rota::ConsultarPedido:
        return json(200, "{\"orderNumber\":\"ord-1\",\"cart\":{\"items\":[{\"unitPrice\":1000}]},"
                         "\"payment\":{\"status\":\"Paid\",\"createdDate\":\"2030-01-01T10:00:00\","
                         "\"finishedDate\":\"2030-01-01T10:05:00\",\"brand\":\"Visa\",\"authorizationCode\":\"AUT1\"}}");
    case FakeCheckout::Rota::Capturar:
        return json(200, "{\"status\":2}");
    case FakeCheckout::Rota::Cancelar:
        return json(200, "{\"status\":5}");
    // The handler issues tokens itself and never gets here with this route; the case only
    // completes the switch.
    case FakeCheckout::Rota::Token:
        break;
    }
    return json(404, {});
}

} // namespace

// Once the handler is installed, these fields are touched only under the mutex.
struct FakeCheckout::Estado
{
    mutable std::mutex mutex;
    QString usuario;
    QString senha;
    int expiraEm = 1200;
    QStringList tokens;
    // Kept apart from the issued tokens, so that tokens() doesn't report them and they don't
    // advance the token number.
    QStringList aceitos;
    QMap<Rota, QList<FakePeer::Reply>> roteiro;
};

FakeCheckout::FakeCheckout(QString usuario, QString senha)
    : m_peer(FakePeer::GetBodies::Read), m_estado(std::make_shared<Estado>())
{
    // Written without the lock, so this has to come before the handler is installed.
    m_estado->usuario = std::move(usuario);
    m_estado->senha = std::move(senha);
    // The handler owns a share of the state instead of using this: m_estado is destroyed before
    // m_peer, and the state must outlast it while the peer still holds the handler.
    m_peer.fallback([estado = m_estado](const FakePeer::Request &r) -> FakePeer::Reply {
        const std::optional<Rota> rota = rotaDe(r);
        if (!rota)
            return json(404, {});
        std::lock_guard lock(estado->mutex);
        const QByteArray autorizacao = r.header("Authorization");
        if (*rota == Rota::Token) {
            const QByteArray esperado =
                "Basic " + (estado->usuario + QLatin1Char(':') + estado->senha).toUtf8().toBase64();
            if (autorizacao != esperado)
                return json(401, "{\"error\":\"invalid_client\"}");
        } else {
            // "Bearer " has 7 characters. The prefix itself is tested on the next line, before the
            // token is searched for.
            const QString token = QString::fromUtf8(autorizacao.mid(7));
            if (!autorizacao.startsWith("Bearer ") || !(estado->tokens.contains(token) || estado->aceitos.contains(token)))
                return json(401, "{\"message\":\"Authorization has been denied for this request.\"}");
        }
        // Credentials come first, so a 401 uses up no scripted reply. A scripted token reply
        // returns from here without recording a token: one it carries is refused unless
        // aceitaToken was told of it.
        QList<FakePeer::Reply> &fila = estado->roteiro[*rota];
        if (!fila.isEmpty())
            return fila.takeFirst();
        if (*rota == Rota::Token) {
            // The number counts from 1, and the state's address in base 36 keeps the tokens of two
            // living fakes apart.
            const QString token = QStringLiteral("tok-%1-%2").arg(estado->tokens.size() + 1).arg(quintptr(estado.get()), 0, 36);
            estado->tokens << token;
            // The validity is only announced; an issued token goes on being accepted after that
            // time.
            return json(201, QStringLiteral("{\"access_token\":\"%1\",\"token_type\":\"bearer\",\"expires_in\":%2}")
                                 .arg(token)
                                 .arg(estado->expiraEm)
                                 .toUtf8());
        }
        return padrao(*rota, r);
    });
}

FakeCheckout::~FakeCheckout() = default;

QUrl FakeCheckout::url() const
{
    QUrl base = m_peer.url();
    base.setPath(kBase);
    return base;
}

// The paths have no leading slash because url() ends in one. Several names share a path: the
// method and what the call appends (id, /payments, /capture) tell their routes apart.
QList<QPair<QString, QString>> FakeCheckout::Recursos()
{
    return {
        {QStringLiteral("Token"), QStringLiteral("oauth/token")},
        {QStringLiteral("CriarLinkPagamento"), QStringLiteral("v1/links")},
        {QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("v1/links")},
        {QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("v1/links")},
        {QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("v1/links")},
        {QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("v1/links")},
        {QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("v2/orders")},
        {QStringLiteral("CapturarTransacao"), QStringLiteral("v2/orders")},
        {QStringLiteral("CancelarTransacao"), QStringLiteral("v2/orders")},
    };
}

void FakeCheckout::responde(Rota rota, int status, const QByteArray &corpo, const QByteArray &contentType)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->roteiro[rota].append({status, corpo, contentType});
}

// Applies to default token replies only; a scripted one carries its own text.
void FakeCheckout::setExpiraEm(int segundos)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->expiraEm = segundos;
}

void FakeCheckout::aceitaToken(const QString &token)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->aceitos << token;
}

QStringList FakeCheckout::tokens() const
{
    std::lock_guard lock(m_estado->mutex);
    return m_estado->tokens;
}

QList<FakePeer::Request> FakeCheckout::requisicoes(Rota rota) const
{
    QList<FakePeer::Request> lista;
    for (const FakePeer::Request &r : m_peer.requests()) {
        // Requests refused with 401 are listed too, since only method and path count. One without
        // a route gives an empty optional, which equals no route.
        if (rotaDe(r) == rota)
            lista << r;
    }
    return lista;
}
