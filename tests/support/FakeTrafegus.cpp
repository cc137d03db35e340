/*
 * Plays the trip-risk service behind the peer's fallback handler: rotaDe turns method and path
 * into a route and a value, and Estado::atende checks the credentials, then takes a scripted
 * reply, then works out an answer from the entities it knows. The table in entidades() drives both
 * steps, so paths, body members and routes of an entity are kept in one place. The handler and the
 * test's calls share Estado, whose mutex each of them takes before touching it.
 */
#include "support/FakeTrafegus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <mutex>
#include <optional>

namespace {

using Rota = FakeTrafegus::Rota;

// An entity of the service: its path, the wrapping member of its send, the
// member that names it there and the member its code comes back in.
struct TEntidade
{
    QString caminho;
    const char *envoltorio;
    const char *chave;
    const char *membroCodigo;
    // An entity without an update repeats its search route in atualizacao, as the last row of the
    // table does.
    Rota busca, envio, atualizacao;
};

const QList<TEntidade> &entidades()
{
    static const QList<TEntidade> todas{
        {FakeTrafegus::kVeiculo, "veiculo", "placa", "codigo_veiculo", Rota::BuscaVeiculo, Rota::EnviaVeiculo,
         Rota::AtualizaVeiculo},
        {FakeTrafegus::kMotorista, "motorista", "cpf_motorista", "codigo_motorista", Rota::BuscaMotorista,
         Rota::EnviaMotorista, Rota::AtualizaMotorista},
        {FakeTrafegus::kAjudante, "ajudante", "cpf_ajudante", "codigo_embarcador", Rota::BuscaAjudante,
         Rota::EnviaAjudante, Rota::AtualizaAjudante},
        {FakeTrafegus::kTransportador, "transportador", "documento_transportador", "codigo_transportador",
         Rota::BuscaTransportador, Rota::EnviaTransportador, Rota::BuscaTransportador},
    };
    return todas;
}

const QRegularExpression &statusViagem()
{
    static const QRegularExpression padrao(QStringLiteral("^/trafegus/viagens/([^/]*)/status$"));
    return padrao;
}

// The route a request takes, and the plate, document or trip it names.
std::optional<QPair<Rota, QString>> rotaDe(const FakePeer::Request &r)
{
    if (r.method == "POST" && r.path == FakeTrafegus::kViagem)
        return QPair{Rota::InsereViagem, QString()};
    const auto status = statusViagem().match(r.path);
    if (r.method == "PUT" && status.hasMatch())
        return QPair{Rota::StatusViagem, status.captured(1)};
    for (const TEntidade &e : entidades()) {
        // The table's paths end in "/", which the send lacks: "/trafegus/veiculos/" is compared as
        // "/trafegus/veiculos".
        if (r.method == "POST" && r.path == e.caminho.chopped(1))
            return QPair{e.envio, QString()};
        if (!r.path.startsWith(e.caminho))
            continue;
        const QString valor = r.path.mid(e.caminho.size());
        if (r.method == "GET")
            return QPair{e.busca, valor};
        // Equal routes mean there is no update, so such a PUT finds no route and gets the 404.
        if (r.method == "PUT" && e.atualizacao != e.busca)
            return QPair{e.atualizacao, valor};
    }
    return std::nullopt;
}

QByteArray json(const QJsonObject &objeto)
{
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact);
}

FakePeer::Reply resposta(int status, const QJsonObject &objeto)
{
    return {status, json(objeto), "application/json; charset=utf-8"};
}

FakePeer::Reply erro(int status, const QString &mensagem)
{
    return resposta(status, QJsonObject{{QStringLiteral("error"), QJsonArray{mensagem}}});
}

} // namespace

struct FakeTrafegus::Estado
{
    std::mutex mutex;
    QByteArray autorizacao;
    QByteArray codigoAplicacao;
    QMap<int, QList<FakePeer::Reply>> roteiro;
    // Sends, searches and updates of an entity share the map under its search route, so a plate
    // that was sent is found by the next search.
    QMap<int, QMap<QString, QString>> conhecidos;  // by search route: plate or document → code
    int proximoCodigo = 1001;
    int proximaViagem = 5001;

    FakePeer::Reply atende(Rota rota, const QString &valor, const FakePeer::Request &r)
    {
        // The credentials come before the script: a refused request leaves the queued replies for
        // the next accepted one.
        if (r.header("Authorization") != autorizacao)
            return erro(401, QStringLiteral("Acesso não autorizado"));
        if (r.header("X-App-Trafegus") != codigoAplicacao)
            return erro(403, QStringLiteral("Aplicação não autorizada"));
        QList<FakePeer::Reply> &fila = roteiro[int(rota)];
        if (!fila.isEmpty())
            return fila.takeFirst();
        if (rota == Rota::InsereViagem)
            return resposta(200, {{QStringLiteral("cod_viagem"), QString::number(proximaViagem++)}});
        if (rota == Rota::StatusViagem)
            return resposta(201, {{QStringLiteral("mensagem"), QStringLiteral("Status da viagem %1 alterado").arg(valor)}});
        for (const TEntidade &e : entidades()) {
            QMap<QString, QString> &registro = conhecidos[int(e.busca)];
            // This has to precede the update test, since for an entity without an update both
            // compare equal.
            if (rota == e.busca) {
                if (!registro.contains(valor))
                    return resposta(200, {{QStringLiteral("mensagem"), QStringLiteral("Registro não encontrado")}});
                return resposta(200, {{QStringLiteral("codigo"), registro.value(valor)}});
            }
            if (rota == e.atualizacao) {
                // The default is computed even when the value is known, so every update uses up a
                // number: with 1001 next, updating a known plate returns its stored code and the
                // next new entity gets 1002. An unknown value gets a code but is not added to the
                // register.
                const QString codigo = registro.value(valor, QString::number(proximoCodigo++));
                return resposta(200, {{QStringLiteral("codigo"), codigo}, {QStringLiteral("codigo_embarcador"), codigo}});
            }
            if (rota == e.envio) {
                // A body that is no JSON or lacks the wrapping array ends as an empty chave, and
                // so in the "não informado" error.
                const QJsonArray lista = QJsonDocument::fromJson(r.body).object().value(QLatin1String(e.envoltorio)).toArray();
                const QString chave = lista.first().toObject().value(QLatin1String(e.chave)).toString();
                // Both refusals of a send carry status 200; only the "error" member tells them
                // from a success.
                if (chave.isEmpty())
                    return erro(200, QStringLiteral("Campo %1 não informado").arg(QLatin1String(e.chave)));
                if (registro.contains(chave))
                    return erro(200, QStringLiteral("Registro %1 já cadastrado").arg(chave));
                const QString codigo = QString::number(proximoCodigo++);
                registro.insert(chave, codigo);
                return resposta(200, {{QLatin1String(e.membroCodigo), codigo}});
            }
        }
        return {404, "not found"};
    }
};

FakeTrafegus::FakeTrafegus(const QString &usuario, const QString &senha, const QByteArray &codigoAplicacao)
    : m_estado(std::make_shared<Estado>())
{
    m_estado->autorizacao = "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64();
    m_estado->codigoAplicacao = codigoAplicacao;
    // The handler holds a share of the state instead of the object's address, so the state lives
    // as long as the handler does.
    m_peer.fallback([estado = m_estado](const FakePeer::Request &r) {
        const auto rota = rotaDe(r);
        if (!rota)
            return FakePeer::Reply{404, "not found"};
        std::lock_guard lock(estado->mutex);
        return estado->atende(rota->first, rota->second, r);
    });
}

FakeTrafegus::~FakeTrafegus() = default;

void FakeTrafegus::responde(Rota rota, int status, const QByteArray &corpo, const QByteArray &contentType)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->roteiro[int(rota)].append({status, corpo, contentType});
}

void FakeTrafegus::conhece(Rota busca, const QString &chave, const QString &codigo)
{
    std::lock_guard lock(m_estado->mutex);
    m_estado->conhecidos[int(busca)].insert(chave, codigo);
}

// Sorts the peer's log with the same rotaDe that served the requests, so no second record is kept;
// requests that fit no route are left out.
QList<FakePeer::Request> FakeTrafegus::requisicoes(Rota rota) const
{
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : m_peer.requests()) {
        const auto tomada = rotaDe(r);
        if (tomada && tomada->first == rota)
            out.append(r);
    }
    return out;
}
