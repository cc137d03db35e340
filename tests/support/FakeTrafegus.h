#pragma once
// The fake trip-risk monitoring service over FakePeer. Every request must
// carry Basic with the service's user and password (else 401) and the
// header "X-App-Trafegus" with its application code (else 403); refused
// requests are logged too. Routes, by method and path:
//   GET  <entity path> + plate or document: the search; an entity the
//        service knows answers {"codigo": ...}, any other a reply without it;
//   POST <entity path without the closing "/">: the send of
//        {"<entity>":[object]}; a new plate or document gets its code
//        ({"codigo_veiculo": ...}, "codigo_motorista", "codigo_embarcador",
//        "codigo_transportador"), a known one or an empty one an "error" array;
//   PUT  <entity path> + value: the update, 200 with the code;
//   POST kViagem: the trip, {"cod_viagem": ...}; PUT kStatusViagem with the
//        trip's code: the status change, 201.
// Each route answers from its script first, then as above; failures on a
// concrete path come from the peer (error status, bad body, time-out,
// dropped connection).
#include "support/FakePeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class FakeTrafegus
{
public:
    // Resource paths as registered (stored_procedure after the API's url).
    static inline const QString kVeiculo = QStringLiteral("/trafegus/veiculos/");
    static inline const QString kMotorista = QStringLiteral("/trafegus/motoristas/");
    static inline const QString kAjudante = QStringLiteral("/trafegus/ajudantes/");
    static inline const QString kTransportador = QStringLiteral("/trafegus/transportadores/");
    static inline const QString kViagem = QStringLiteral("/trafegus/viagens");
    static inline const QString kStatusViagem = QStringLiteral("/trafegus/viagens/:id_viagem/status");

    enum class Rota {
        BuscaVeiculo, BuscaMotorista, BuscaAjudante, BuscaTransportador,
        EnviaVeiculo, EnviaMotorista, EnviaAjudante, EnviaTransportador,
        AtualizaVeiculo, AtualizaMotorista, AtualizaAjudante,
        InsereViagem, StatusViagem
    };

    FakeTrafegus(const QString &usuario, const QString &senha, const QByteArray &codigoAplicacao);
    ~FakeTrafegus();

    FakePeer &peer() { return m_peer; }
    QUrl url() const { return m_peer.url(); }

    // The next request of the route gets this reply; several queue in order.
    void responde(Rota rota, int status, const QByteArray &corpo, const QByteArray &contentType = "application/json");
    // The entity the searches of the route find, by plate or document.
    void conhece(Rota busca, const QString &chave, const QString &codigo);
    // The requests that reached the route (refused ones included), in order.
    QList<FakePeer::Request> requisicoes(Rota rota) const;

private:
    struct Estado;
    FakePeer m_peer;
    std::shared_ptr<Estado> m_estado;
};
