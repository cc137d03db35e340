#pragma once
// The fake bank-slip registration service over two FakePeer listeners: the
// API host and the download host. Each peer's log gives method, path, query,
// headers and body of what arrived.
//
// - POST /api/v1/boletos/lote: registers each record of the array and
//   answers the last one's new integration id ("PB1", "PB2"...), which the
//   service then knows, with the record's nosso número, bank and account.
// - GET /api/v1/boletos?IdIntegracao=a,b (or idIntegracao): the records of
//   the ids it knows ("situacao", "idintegracao", and "motivo" for a failed
//   one) in "_dados".
// - GET /api/v1/boletos?TituloNossoNumero=a,b: every record registered
//   under those nosso números, in registration order ("idintegracao",
//   "situacao", "TituloNossoNumero", "CedenteContaCodigoBanco",
//   "CedenteContaNumero").
// - POST /api/v1/boletos/impressao/lote: a new protocol ("P1"...) for the
//   asked ids in "_dados"."protocolo"; a batch holding a title in situation
//   "FALHA" is answered with that title's "FALHA" record instead.
// - GET /api/v1/boletos/impressao/lote/<protocol> on the download host: a
//   one-page PDF whose text names the batch's ids, or the answer given for
//   that protocol (a body that is no PDF, an error status).
//
// Scripted replies per route come first, in order; time-outs and dropped
// connections are FakePeer::fail on the route's path. The API host reads
// long targets whole (a query of a thousand ids).
#include "support/FakePeer.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class FakePlugBoleto
{
public:
    enum class Rota { Registro, Consulta, Impressao, Download };

    FakePlugBoleto();
    ~FakePlugBoleto();

    FakePeer &api() { return m_api; }
    FakePeer &download() { return m_download; }
    const FakePeer &api() const { return m_api; }
    const FakePeer &download() const { return m_download; }
    QUrl url() const { return m_api.url(); }
    QUrl urlDownload() const { return m_download.url(); }
    // The path of a route (the download's for one protocol).
    static QString Caminho(Rota rota, const QString &protocolo = {});

    // The next requests of the route get these replies, in order.
    void responde(Rota rota, int status, const QByteArray &corpo,
                  const QByteArray &contentType = "application/json; charset=utf-8");
    // A registration accepted with this id (then known, situation "EMITIDO").
    static QByteArray RegistroAceito(const QString &idIntegracao);
    // A registration refused: an empty "_sucesso" and one "_falha" whose
    // "_erro"."erros" is the given JSON object.
    static QByteArray RegistroRecusado(const QByteArray &errosJson);

    // A title the service knows, in a situation, with a motive when failed.
    void conhece(const QString &idIntegracao, const QString &situacao = QStringLiteral("EMITIDO"),
                 const QString &motivo = {});
    // The answer of one protocol's download instead of its PDF.
    void respondeDownload(const QString &protocolo, const FakePeer::Reply &resposta);
    // The ids a protocol was given for.
    QStringList lote(const QString &protocolo) const;
    // The text of the PDF of a batch.
    static QString TextoDoLote(const QStringList &ids);

    // The records the service registered, in order, as "<id>=<nosso número>".
    QStringList registrados() const;
    QList<FakePeer::Request> registros() const;
    QList<FakePeer::Request> consultas() const;
    QList<FakePeer::Request> impressoes() const;
    QList<FakePeer::Request> downloads() const;

private:
    struct Estado;
    FakePeer m_api;
    FakePeer m_download;
    std::shared_ptr<Estado> m_estado;
};
