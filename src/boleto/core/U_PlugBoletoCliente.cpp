/*
 * Carries JSON requests to the bank-slip service and turns the replies into values that the
 * calling code can read without null checks. The constructor reads the settings once and builds
 * the headers, and Get and Post both pass through envia, which puts those headers on the request.
 * Callers build a QUrl with Endereco or EnderecoLote, send it, then hand the response to
 * LeRetornoPlugBoleto and pick members out with MembroJson, PrimeiroJson and TextoJson. The trace
 * sink and the clock are process-wide state that the Define functions swap.
 */
#include "boleto/core/U_PlugBoletoCliente.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"

#include <QCoreApplication>
#include <QLoggingCategory>

// With QtInfoMsg as the threshold, the qCDebug lines of TracePlugBoleto stay off until a logging
// rule enables debug for this category.
Q_LOGGING_CATEGORY(lcPlugBoletoHttp, "kaldo.boleto.plugboleto", QtInfoMsg)

namespace {

TTracePlugBoleto &traceInstalado()
{
    static TTracePlugBoleto trace;
    return trace;
}

std::function<QDateTime()> &relogioInstalado()
{
    static std::function<QDateTime()> relogio;
    return relogio;
}

// The resource paths begin with "/", so a base kept without its final slashes joins with exactly
// one: " host/x// " becomes "host/x".
QString semBarraFinal(QString endereco)
{
    endereco = endereco.trimmed();
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return endereco;
}

// The null value is static because MembroJson and PrimeiroJson return references, which must stay
// valid after the call.
const TJson &nulo()
{
    static const TJson n;
    return n;
}

} // namespace

TClienteHTTPPlugBoleto::TClienteHTTPPlugBoleto()
{
    m_endereco = semBarraFinal(Settings::Required(ConfiguracaoPlugBoleto::Endereco));
    m_enderecoDownload = semBarraFinal(Settings::Required(ConfiguracaoPlugBoleto::EnderecoDownload));
    const QString cnpjSh = Settings::Required(ConfiguracaoPlugBoleto::CnpjSh);
    const QString tokenSh = Settings::Required(ConfiguracaoPlugBoleto::TokenSh);
    const QString cnpjCedente = Settings::Required(ConfiguracaoPlugBoleto::CnpjCedente);
    m_cabecalhos = {{"Content-Type", "application/json"},
                    {"cnpj-sh", cnpjSh.toUtf8()},
                    {"token-sh", tokenSh.toUtf8()},
                    {"cnpj-cedente", cnpjCedente.toUtf8()}};
    // The token is masked in every form it may take in a trace line.
    m_http.secrets << tokenSh;
    m_http.trace = TracePlugBoleto;
}

HttpResponse TClienteHTTPPlugBoleto::envia(HttpRequest pedido)
{
    // Replaces whatever headers the request held, so Get and Post need not set them.
    pedido.headers = m_cabecalhos;
    return m_http.send(pedido);
}

HttpResponse TClienteHTTPPlugBoleto::Get(const QUrl &url)
{
    HttpRequest pedido;
    pedido.url = url;
    return envia(pedido);
}

HttpResponse TClienteHTTPPlugBoleto::Post(const QUrl &url, const QByteArray &json)
{
    HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = url;
    pedido.body = json;
    return envia(pedido);
}

QUrl TClienteHTTPPlugBoleto::Endereco(const QString &caminho, const QByteArray &consulta) const
{
    QByteArray endereco = (m_endereco + caminho).toUtf8();
    if (!consulta.isEmpty())
        endereco += '?' + consulta;
    // fromEncoded takes the text as already encoded, so a "%2C" inside the query is not encoded a
    // second time.
    return QUrl::fromEncoded(endereco, QUrl::StrictMode);
}

QUrl TClienteHTTPPlugBoleto::EnderecoLote(const QString &protocolo) const
{
    // Percent-encoding leaves dots as they are, so "." and ".." would still act as path steps and
    // are refused beforehand. baixaLote turns the empty address into its own error.
    if (protocolo.isEmpty() || protocolo == QLatin1String(".") || protocolo == QLatin1String("..")
        || protocolo.contains(QLatin1Char('/')) || protocolo.contains(QLatin1Char('\\')))
        return {};
    return QUrl::fromEncoded((m_enderecoDownload + CaminhoPlugBoleto::ImpressaoLote).toUtf8() + '/'
                                 + QUrl::toPercentEncoding(protocolo),
                             QUrl::StrictMode);
}

std::unique_ptr<TClienteHTTPPlugBoleto> CriaClienteHTTPPlugBoleto()
{
    return std::make_unique<TClienteHTTPPlugBoleto>();
}

QByteArray ConsultaIdIntegracao(const QString &nome, const QStringList &ids)
{
    QByteArray valores;
    for (const QString &id : ids) {
        if (!valores.isEmpty())
            valores += ',';
        // A comma inside an id becomes "%2C", so a literal comma only separates ids: "A 1" and
        // "B,2" give "A%201,B%2C2".
        valores += QUrl::toPercentEncoding(id);
    }
    return nome.toUtf8() + '=' + valores;
}

TTracePlugBoleto DefineTracePlugBoleto(TTracePlugBoleto trace)
{
    // The old sink is moved out before the new one takes its place, so a caller can install the
    // returned one again later.
    TTracePlugBoleto anterior = std::move(traceInstalado());
    traceInstalado() = std::move(trace);
    return anterior;
}

void TracePlugBoleto(const QString &linha)
{
    if (traceInstalado())
        traceInstalado()(linha);
    else
        qCDebug(lcPlugBoletoHttp).noquote() << linha;
}

std::function<QDateTime()> DefineRelogioPlugBoleto(std::function<QDateTime()> relogio)
{
    std::function<QDateTime()> anterior = std::move(relogioInstalado());
    relogioInstalado() = std::move(relogio);
    return anterior;
}

QDateTime AgoraPlugBoleto()
{
    return relogioInstalado() ? relogioInstalado()() : QDateTime::currentDateTime();
}

TJson LeRetornoPlugBoleto(const HttpResponse &resposta)
{
    try {
        // The end of the body comes from its size, not from a terminator. An empty body fails to
        // parse as well and takes the same path as malformed text.
        return TJson::parse(resposta.body.constData(), resposta.body.constData() + resposta.body.size());
    } catch (const TJson::exception &e) {
        // The parser's own words go to the trace only.
        TracePlugBoleto(QStringLiteral("Retorno que não é JSON (HTTP %1): %2")
                            .arg(resposta.status)
                            .arg(QString::fromUtf8(e.what())));
        throw Exception(QCoreApplication::translate("PlugBoleto",
                                                    "Retorno inválido do serviço de boletos: a resposta não é um "
                                                    "JSON que o sistema saiba ler."));
    }
}

// The result refers into objeto, so objeto must outlive it; with a temporary, use or copy the
// result within the same expression. A missing member and one holding null look alike, which lets
// calls be nested without checks in between.
const TJson &MembroJson(const TJson &objeto, const char *nome)
{
    if (!objeto.is_object())
        return nulo();
    const auto it = objeto.find(nome);
    return it == objeto.end() ? nulo() : *it;
}

const TJson &PrimeiroJson(const TJson &lista)
{
    return lista.is_array() && !lista.empty() ? lista.front() : nulo();
}

QString TextoJson(const TJson &valor)
{
    if (valor.is_null())
        return {};
    // A string is taken out without its JSON quotes; a number such as 12 goes through the
    // serializer and gives "12".
    if (valor.is_string())
        return JsonQString(valor.get<std::string>());
    return JsonSerializado(valor);
}

QColor CorLogVerde()
{
    return QColor(0, 128, 0);
}

QColor CorLogVermelho()
{
    return QColor(255, 0, 0);
}
