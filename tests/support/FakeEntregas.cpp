/*
 * Plays a delivery-monitoring service: the peer's fallback finds the first route pattern that
 * fits, checks the bearer token and, for the routes query, the date window, and then answers from
 * the route's script, from the trips and deliveries it remembers, or with a default, in that
 * order. Scripts, new ids and memory sit in one Roteiro shared with the handler and guarded by its
 * mutex. Tests fill it through the setters and read the traffic back from the peer's log, matched
 * with the same patterns.
 */
#include "support/FakeEntregas.h"

#include "platform/core/JsonOrdenado.h"

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

QStringList FakeEntregas::segmentos(const FakePeer::Request &r)
{
    // Splits the address as sent and decodes afterwards, so an encoded slash (%2F) in an
    // identifier stays inside its segment. The leading slash gives an empty segment 0:
    // "/ravex/produto?x=1" becomes "", "ravex", "produto".
    const qsizetype consulta = r.target.indexOf('?');
    QStringList out;
    for (const QByteArray &parte : (consulta < 0 ? r.target : r.target.left(consulta)).split('/'))
        out.append(FakePeer::percentDecode(parte));
    return out;
}

namespace {

// ":name" stands for any one segment, empty included.
bool casa(const QString &rota, const FakePeer::Request &r)
{
    const QStringList padrao = rota.split(QLatin1Char('/'));
    const QStringList caminho = FakeEntregas::segmentos(r);
    // "/ravex/veiculo/:id" takes "/ravex/veiculo/7" and "/ravex/veiculo/", but not
    // "/ravex/veiculo", which is one segment short.
    if (padrao.size() != caminho.size())
        return false;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        if (!padrao[i].startsWith(QLatin1Char(':')) && padrao[i] != caminho[i])
            return false;
    }
    return true;
}

// A route is served only if it is listed here. The order counts because the first fit answers and
// the HTTP method isn't looked at: /ravex/viagem-faturada/identificador/cancelar fits both the
// trip lookup and the cancellation, and the lookup wins.
const QList<QString> &rotas()
{
    using F = FakeEntregas;
    static const QList<QString> todas{
        F::kToken, F::kLocalizarViagem, F::kEnviarViagem, F::kLocalizarEntrega, F::kEnviarEntrega, F::kEnviarNota,
        F::kEnviarItemNota, F::kCancelarViagem, F::kGrupoReferencia, F::kPontoReferencia, F::kAlterarPontoReferencia,
        F::kProduto, F::kPedido, F::kItemPedido, F::kTipoVeiculo, F::kTransportadora, F::kVeiculo, F::kAlterarVeiculo,
        F::kEstado, F::kCidade, F::kRotas, F::kItensRota, F::kCancelarRota, F::kCancelarPedido};
    return todas;
}

// The routes of a one-day window: both ends ISO with milliseconds and "Z".
bool janelaValida(const FakePeer::Request &r)
{
    const QString formato = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'");
    const QDateTime inicio = QDateTime::fromString(r.queryValue(QStringLiteral("pDataInicial")), formato);
    const QDateTime fim = QDateTime::fromString(r.queryValue(QStringLiteral("pDataFinal")), formato);
    // From 2030-01-01T00:00:00.000Z to 2030-01-02T00:00:00.000Z passes; an end at 23:59:59.999 of
    // the first day does not.
    return inicio.isValid() && fim.isValid() && inicio.date().addDays(1) == fim.date() && inicio.time() == fim.time();
}

// The lookups that find nothing by default.
bool consulta(const QString &rota)
{
    return rota == FakeEntregas::kLocalizarViagem || rota == FakeEntregas::kLocalizarEntrega
           || rota == FakeEntregas::kTransportadora;
}

} // namespace

// The member functions take no lock: the caller holds the mutex, which can't be locked twice by
// one thread.
struct FakeEntregas::Roteiro
{
    std::mutex mutex;
    QMap<QString, QList<FakePeer::Reply>> respostas;
    // Raised before use, so the first id given is 9001.
    int proximoId = 9000;
    bool sucessoTexto = false;
    // Atomic because the handler reads it before taking the mutex.
    std::atomic<int> atrasoMs{0};

    // What the service holds when it remembers: the trips by identifier
    // and the deliveries by trip and reference point, each as the JSON
    // value of the id it gave.
    bool lembra = false;
    QMap<QString, QByteArray> viagens;
    QMap<QPair<QString, QString>, QByteArray> entregas;

    QByteArray sucesso() const { return sucessoTexto ? "\"true\"" : "true"; }

    // A lookup of a trip or delivery the service holds: found, with its id.
    std::optional<FakePeer::Reply> localizado(const QString &rota, const FakePeer::Request &r) const
    {
        if (!lembra)
            return std::nullopt;
        // Counting the empty segment 0, a trip lookup has the identifier in segment 4; a delivery
        // lookup has the trip in 3 and the reference point in 5.
        const QStringList seg = FakeEntregas::segmentos(r);
        std::optional<QByteArray> id;
        QByteArray chave;
        if (rota == FakeEntregas::kLocalizarViagem && viagens.contains(seg.value(4))) {
            id = viagens.value(seg.value(4));
            // dump() adds the quotes and escapes, so any identifier gives valid JSON.
            chave = "\"identificador\":" + QByteArray::fromStdString(TJson(seg.value(4).toStdString()).dump());
        } else if (rota == FakeEntregas::kLocalizarEntrega && entregas.contains({seg.value(3), seg.value(5)})) {
            id = entregas.value({seg.value(3), seg.value(5)});
            chave = "\"pontoReferenciaId\":" + QByteArray::fromStdString(TJson(seg.value(5).toStdString()).dump());
        }
        if (!id)
            return std::nullopt;
        // The id goes in as the JSON text it was stored as: a number stays a number and a string
        // keeps its quotes.
        return FakePeer::Reply{200, "{\"success\":" + sucesso() + ",\"data\":{\"id\":" + *id + "," + chave + "}}",
                               "application/json"};
    }

    // An accepted trip or delivery send, remembered under its key.
    void registra(const QString &rota, const FakePeer::Request &r, const FakePeer::Reply &resposta)
    {
        // Only sends answered with 200 count, so a scripted error leaves nothing to be found
        // later.
        if (!lembra || resposta.status != 200 || (rota != FakeEntregas::kEnviarViagem && rota != FakeEntregas::kEnviarEntrega))
            return;
        // With exceptions off, a body that isn't JSON gives a discarded value, which the object
        // test below turns away.
        const TJson enviado = TJson::parse(r.body.toStdString(), nullptr, false);
        const TJson aceito = TJson::parse(resposta.body.toStdString(), nullptr, false);
        if (!enviado.is_object() || !aceito.is_object() || !aceito.contains("data"))
            return;
        const QByteArray id = QByteArray::fromStdString(aceito.at("data").dump());
        // A field that is missing or isn't a string gives an empty key.
        const auto texto = [&](const char *nome) {
            return enviado.contains(nome) && enviado.at(nome).is_string()
                       ? QString::fromStdString(enviado.at(nome).get<std::string>())
                       : QString();
        };
        // The trip's key comes from the body; the delivery's joins the trip id in the address with
        // the body's reference point. If a trip got 9001, a delivery sent to
        // /ravex/viagem-faturada/9001/entrega is found under 9001 and its point. Sending the same
        // key again replaces the id.
        if (rota == FakeEntregas::kEnviarViagem)
            viagens.insert(texto("identificador"), id);
        else
            entregas.insert({FakeEntregas::segmentos(r).value(3), texto("pontoReferenciaId")}, id);
    }

    FakePeer::Reply padraoDe(const QString &rota)
    {
        const QByteArray json = "application/json";
        if (rota == FakeEntregas::kToken)
            return {200, "{\"access_token\":\"" + FakeEntregas::kTokenValor + "\",\"token_type\":\"bearer\"}", json};
        if (consulta(rota))
            return {404, "{\"success\":false,\"message\":\"Registro não encontrado\"}", json};
        // Token and lookup replies have returned by now and use no id. The rest do even when they
        // don't show it: a send gets 9001, a cancellation uses 9002, and the next send gets 9003.
        const QByteArray id = QByteArray::number(++proximoId);
        if (rota == FakeEntregas::kEstado || rota == FakeEntregas::kCidade)
            return {200, "{\"success\":" + sucesso() + ",\"id\":" + id + "}", json};
        if (rota == FakeEntregas::kCancelarViagem)
            return {200, "{\"success\":" + sucesso() + "}", json};
        if (rota == FakeEntregas::kRotas || rota == FakeEntregas::kItensRota)
            return {200, "{\"success\":" + sucesso() + ",\"data\":[]}", json};
        // registra reads the id back from "data", so a send's default must keep that field.
        return {200, "{\"success\":" + sucesso() + ",\"data\":" + id + ",\"id\":" + id + "}", json};
    }
};

QList<FakeEntregas::Recurso> FakeEntregas::recursos()
{
    // Where a call appends its value to the address, the registry holds
    // the address up to it.
    const auto semValor = [](const QString &rota) { return rota.left(rota.lastIndexOf(QLatin1Char('/')) + 1); };
    // "/ravex/veiculo/:id" is held as "/ravex/veiculo/", ready for the value. Addresses with a
    // value in the middle keep their ":name" marks, and the one for obterRotas ends in "?" so that
    // the query can follow.
    return {{QStringLiteral("Authenticate"), kToken},
            {QStringLiteral("localizarViagemFaturadaIdentificador"), semValor(kLocalizarViagem)},
            {QStringLiteral("enviarViagemFaturada"), kEnviarViagem},
            {QStringLiteral("localizarEntrega"), kLocalizarEntrega},
            {QStringLiteral("enviarEntregas"), kEnviarEntrega},
            {QStringLiteral("enviarNotasFiscais"), kEnviarNota},
            {QStringLiteral("enviarItensNotasFiscais"), kEnviarItemNota},
            {QStringLiteral("cancelarViagemFaturada"), kCancelarViagem},
            {QStringLiteral("enviarGrupoReferencia"), kGrupoReferencia},
            {QStringLiteral("enviarPontoReferencia"), kPontoReferencia},
            {QStringLiteral("AlterarPontoReferencia"), semValor(kAlterarPontoReferencia)},
            {QStringLiteral("enviarProdutos"), kProduto},
            {QStringLiteral("enviarPedido"), kPedido},
            {QStringLiteral("enviarItensPedido"), kItemPedido},
            {QStringLiteral("enviarTipoVeiculo"), kTipoVeiculo},
            {QStringLiteral("localizarTransportadora"), semValor(kTransportadora)},
            {QStringLiteral("enviarVeiculo"), kVeiculo},
            {QStringLiteral("alterarVeiculo"), semValor(kAlterarVeiculo)},
            {QStringLiteral("obterEstado"), kEstado},
            {QStringLiteral("obterCidade"), kCidade},
            {QStringLiteral("obterRotas"), kRotas + QLatin1Char('?')},
            {QStringLiteral("obterItensRota"), kItensRota},
            {QStringLiteral("cancelarRota"), kCancelarRota},
            {QStringLiteral("cancelarPedido"), kCancelarPedido}};
}

FakeEntregas::FakeEntregas() : m_roteiro(std::make_shared<Roteiro>())
{
    // Holds its own share of the state, as m_roteiro is destroyed before the peer that keeps this
    // handler.
    m_peer.fallback([roteiro = m_roteiro](const FakePeer::Request &r) {
        for (const QString &rota : rotas()) {
            if (!casa(rota, r))
                continue;
            // The 401 and 400 replies leave before the wait and the queue, so a refused request
            // uses up no scripted reply.
            if (rota != kToken && r.header("Authorization") != "Bearer " + kTokenValor)
                return FakePeer::Reply{401, "{\"success\":false,\"message\":\"Unauthorized\"}", "application/json"};
            if (rota == kRotas && !janelaValida(r))
                return FakePeer::Reply{400, "{\"success\":false,\"message\":\"Período inválido\"}", "application/json"};
            // Sleeps before locking, so that a slow answer doesn't block the setters meanwhile.
            if (roteiro->atrasoMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(roteiro->atrasoMs));
            std::lock_guard lock(roteiro->mutex);
            QList<FakePeer::Reply> &fila = roteiro->respostas[rota];
            // Memory is asked only when the script is empty; a scripted 404 therefore hides a trip
            // the service holds.
            if (fila.isEmpty()) {
                if (const auto achado = roteiro->localizado(rota, r))
                    return *achado;
            }
            const FakePeer::Reply resposta = fila.isEmpty() ? roteiro->padraoDe(rota) : fila.takeFirst();
            // Scripted replies are remembered too: after aceita(kEnviarViagem, "77") the trip sent
            // is found with id 77.
            roteiro->registra(rota, r, resposta);
            return resposta;
        }
        return FakePeer::Reply{404, "not found"};
    });
}

FakeEntregas::~FakeEntregas() = default;

void FakeEntregas::responde(const QString &rota, int status, const QByteArray &corpo, const QByteArray &contentType)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas[rota].append({status, corpo, contentType});
}

// The data is pasted in as JSON, so a text value must bring its own quotes. "success" takes its
// form now, when the reply is queued, not when it is sent.
void FakeEntregas::aceita(const QString &rota, const QByteArray &data)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas[rota].append(
        {200, "{\"success\":" + m_roteiro->sucesso() + ",\"data\":" + data + ",\"id\":" + data + "}", "application/json"});
}

// Empty elements give an empty list, "data":[].
void FakeEntregas::lista(const QString &rota, const QByteArray &elementos)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas[rota].append(
        {200, "{\"success\":" + m_roteiro->sucesso() + ",\"data\":[" + elementos + "]}", "application/json"});
}

// Sends accepted before this call aren't remembered.
void FakeEntregas::lembraRegistros()
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->lembra = true;
}

void FakeEntregas::defineAtraso(int ms)
{
    m_roteiro->atrasoMs = ms;
}

// Replies already queued by aceita or lista keep the form they were built with.
void FakeEntregas::sucessoComoTexto(bool texto)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->sucessoTexto = texto;
}

QList<FakePeer::Request> FakeEntregas::requisicoes(const QString &rota) const
{
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : m_peer.requests()) {
        // Tests this one pattern, with no first-fit rule: a request that fits two patterns shows
        // up under both, and refused requests are included.
        if (casa(rota, r))
            out.append(r);
    }
    return out;
}

QList<FakePeer::Request> FakeEntregas::recursosChamados() const
{
    QList<FakePeer::Request> out;
    for (const FakePeer::Request &r : m_peer.requests()) {
        // Requests that fit no route or got a 401 are kept as well.
        if (r.path != kToken)
            out.append(r);
    }
    return out;
}
