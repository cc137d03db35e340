#pragma once
// The bank-slip registration service (PlugBoleto) as its client reaches it:
// the deployment's five settings, an HTTP client that sends JSON with the
// service's three headers, the service's addresses with the values the
// module puts into them encoded, its JSON replies, and what the client's
// operations show (the console's progress log, message boxes).
#include "platform/core/HttpClient.h"
#include "platform/core/JsonOrdenado.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

// Deployment settings (Settings::Value: environment "KALDO_" + the name in
// capitals, or the owner-only settings file). None has a default.
namespace ConfiguracaoPlugBoleto {
inline const QString Endereco = QStringLiteral("PlugBoletoEndereco");
inline const QString EnderecoDownload = QStringLiteral("PlugBoletoEnderecoDownload");
inline const QString CnpjSh = QStringLiteral("PlugBoletoCnpjSh");
inline const QString TokenSh = QStringLiteral("PlugBoletoTokenSh");
inline const QString CnpjCedente = QStringLiteral("PlugBoletoCnpjCedente");
} // namespace ConfiguracaoPlugBoleto

// Resource paths of the service, after its base addresses.
namespace CaminhoPlugBoleto {
inline const QString Boletos = QStringLiteral("/api/v1/boletos");
inline const QString Lote = QStringLiteral("/api/v1/boletos/lote");
inline const QString ImpressaoLote = QStringLiteral("/api/v1/boletos/impressao/lote");
} // namespace CaminhoPlugBoleto

class TClienteHTTPPlugBoleto
{
public:
    // Raises "Configuração <name> não informada" for the first setting
    // missing, before anything is sent.
    TClienteHTTPPlugBoleto();

    // Every request carries "Content-Type: application/json" and the
    // headers "cnpj-sh", "token-sh" and "cnpj-cedente".
    HttpResponse Get(const QUrl &url);
    HttpResponse Post(const QUrl &url, const QByteArray &json);

    // The service's base address + path (+ "?" + the query, already encoded).
    QUrl Endereco(const QString &caminho, const QByteArray &consulta = {}) const;
    // The download host's address of a print batch: its protocol is one path
    // segment, percent-encoded; a protocol that is empty, "." or "..", or
    // that holds "/" or "\", gives an empty address.
    QUrl EnderecoLote(const QString &protocolo) const;

private:
    HttpResponse envia(HttpRequest pedido);

    QString m_endereco, m_enderecoDownload;
    HttpHeaders m_cabecalhos;
    HttpClient m_http;
};

// A new client for one operation (owned by the caller).
std::unique_ptr<TClienteHTTPPlugBoleto> CriaClienteHTTPPlugBoleto();

// The query of the titles by integration id: name + "=" + each id
// percent-encoded, joined by a literal ",".
QByteArray ConsultaIdIntegracao(const QString &nome, const QStringList &ids);

// Where the client's trace lines go (requests and answers with the token
// masked, the situations read); by default the logging category
// "kaldo.boleto.plugboleto". Returns the sink replaced; an empty one
// restores the default.
using TTracePlugBoleto = std::function<void(const QString &)>;
TTracePlugBoleto DefineTracePlugBoleto(TTracePlugBoleto trace);
void TracePlugBoleto(const QString &linha);

// The local clock of the stored slips' names; an empty function restores
// the system clock.
std::function<QDateTime()> DefineRelogioPlugBoleto(std::function<QDateTime()> relogio);
QDateTime AgoraPlugBoleto();

// A reply body as JSON; raises "Retorno inválido do serviço de boletos: a
// resposta não é um JSON que o sistema saiba ler." when it is none (the
// parser's text goes to the trace, never to the clerk).
TJson LeRetornoPlugBoleto(const HttpResponse &resposta);
// A member of an object; null JSON when the value is no object or lacks it.
const TJson &MembroJson(const TJson &objeto, const char *nome);
// The first element of an array; null JSON when there is none.
const TJson &PrimeiroJson(const TJson &lista);
// A string as it is, any other value but null in its JSON text, null empty.
QString TextoJson(const TJson &valor);

// What an operation shows. Log is empty when no progress log was handed
// over; the boxes have one OK button.
struct TSaidaPlugBoleto
{
    std::function<void(const QString &texto, const QColor &cor)> Log;
    std::function<void(const QString &)> Mensagem;  // a plain message box
    std::function<void(const QString &)> Aviso;     // warning
    std::function<void(const QString &)> Erro;      // error
};

// The log's colours.
QColor CorLogVerde();
QColor CorLogVermelho();
