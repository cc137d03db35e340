#pragma once
// The fake delivery-monitoring service over FakePeer: the multipart
// password grant, then one route per resource, each answering only a
// request that carries the bearer token it handed out (else 401). Each
// route answers from its script, then with its default: a send is accepted
// with a new identifier in "data" (and "id"), a lookup of a trip, delivery
// or carrier finds nothing (404), a state or city is found with a new
// identifier in "id", the routes of a window and the orders of a route are
// an empty list. The routes route answers 400 unless "pDataInicial" and
// "pDataFinal" are ISO times with milliseconds and "Z", one day apart. "success" goes as a Boolean, or as the string "true"
// when asked. Asked to, it remembers what it accepted and its lookups find
// it. Failures come from the peer (error status, bad body,
// time-out, dropped connection) on a concrete path.
#include "support/FakePeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class FakeEntregas
{
public:
    // Route patterns: ":name" stands for one path segment (empty allowed),
    // matched on the path as sent, segment by segment.
    static inline const QString kToken = QStringLiteral("/ravex/oauth/token");
    static inline const QString kLocalizarViagem = QStringLiteral("/ravex/viagem-faturada/identificador/:identificador");
    static inline const QString kEnviarViagem = QStringLiteral("/ravex/viagem-faturada");
    static inline const QString kLocalizarEntrega =
        QStringLiteral("/ravex/viagem-faturada/:id_viagem_monitoramento/ponto-referencia/:id_integracao_ravex_pedido");
    static inline const QString kEnviarEntrega = QStringLiteral("/ravex/viagem-faturada/:id_viagem_monitoramento/entrega");
    static inline const QString kEnviarNota =
        QStringLiteral("/ravex/viagem-faturada/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota-fiscal");
    static inline const QString kEnviarItemNota = QStringLiteral(
        "/ravex/viagem-faturada/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota-fiscal/"
        ":id_integracao_monitoramento_nota/item");
    static inline const QString kCancelarViagem = QStringLiteral("/ravex/viagem-faturada/:id_viagem_monitoramento/cancelar");
    static inline const QString kGrupoReferencia = QStringLiteral("/ravex/grupo-referencia");
    static inline const QString kPontoReferencia = QStringLiteral("/ravex/ponto-referencia");
    static inline const QString kAlterarPontoReferencia = QStringLiteral("/ravex/ponto-referencia/:id");
    static inline const QString kProduto = QStringLiteral("/ravex/produto");
    static inline const QString kPedido = QStringLiteral("/ravex/pedido");
    static inline const QString kItemPedido = QStringLiteral("/ravex/pedido/:id_pedido/item");
    static inline const QString kTipoVeiculo = QStringLiteral("/ravex/tipo-veiculo");
    static inline const QString kTransportadora = QStringLiteral("/ravex/transportadora/cnpj/:cnpj");
    static inline const QString kVeiculo = QStringLiteral("/ravex/veiculo");
    static inline const QString kAlterarVeiculo = QStringLiteral("/ravex/veiculo/:id");
    static inline const QString kEstado = QStringLiteral("/ravex/estado/:sigla/pais/:pais");
    static inline const QString kCidade = QStringLiteral("/ravex/cidade/estado/:estadoId/nome/:nome");
    static inline const QString kRotas = QStringLiteral("/ravex/rotas");
    static inline const QString kItensRota = QStringLiteral("/ravex/rotas/:id_rota/pedidos");
    static inline const QString kCancelarRota = QStringLiteral("/ravex/roteirizacao/:roteiro_integracao_ravex/cancelar");
    static inline const QString kCancelarPedido =
        QStringLiteral("/ravex/roteirizacao/:roteiro_integracao_ravex/pedidos/cancelar");

    static inline const QByteArray kTokenValor = "tok-entregas-rx";

    // A resource as the registry holds it: its name and its address after
    // the API's url (the pattern, or the part before a value the call
    // appends).
    struct Recurso
    {
        QString nome;
        QString caminho;
    };
    static QList<Recurso> recursos();

    FakeEntregas();
    ~FakeEntregas();

    FakePeer &peer() { return m_peer; }
    QUrl url() const { return m_peer.url(); }

    // The next request of the route gets this reply; several queue in order.
    void responde(const QString &rota, int status, const QByteArray &corpo,
                  const QByteArray &contentType = "application/json");
    // The next request of the route is accepted with this JSON as "data".
    void aceita(const QString &rota, const QByteArray &data);
    // The next request of the route is accepted with these JSON values,
    // comma-separated, as the list "data".
    void lista(const QString &rota, const QByteArray &elementos);
    // From now on the service remembers each trip and delivery it accepts
    // (the trip by its "identificador", the delivery by its trip and
    // "pontoReferenciaId"), and a lookup of one it holds finds it, with its
    // id as the "id" of "data", ahead of the lookup's default (scripted
    // replies still come first).
    void lembraRegistros();
    // "success" of the default and accepted replies as the string "true".
    void sucessoComoTexto(bool texto);
    // Every answer waits this long first (the benchmarks' network).
    void defineAtraso(int ms);
    // The requests that reached the route, in order.
    QList<FakePeer::Request> requisicoes(const QString &rota) const;
    // The decoded value of each segment of a request's path.
    static QStringList segmentos(const FakePeer::Request &r);
    // Every request but the token's, in order.
    QList<FakePeer::Request> recursosChamados() const;

private:
    struct Roteiro;
    FakePeer m_peer;
    std::shared_ptr<Roteiro> m_roteiro;
};
