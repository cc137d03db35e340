/*
 * Turns a company's settings into a base URL and a credential cookie, then exchanges text with the
 * manager over HTTP. configurar has to succeed first, since each request method calls
 * exigirConfiguracao before it builds anything. The request methods differ only in how they form
 * the URL or body; they all end in send, which applies tracing, the time-out and the status check.
 * A 2xx reply is returned as plain text even when it reports an exception, so callers pass it to
 * validaException or one of the two static tests.
 */
#include "edoc/core/ManagerClient.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>

namespace {

// Nothing is trimmed here, so a setting made only of spaces counts as present.
bool ausente(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// The scheme and host of the manager's address. The credentials travel in
// a cookie, so a deployment can ask for TLS by writing the scheme into the
// host setting; the certificate is then verified as for every other peer.
QString enderecoBase(const QString &host)
{
    const QString h = host.trimmed();
    for (const QLatin1String esquema : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (h.startsWith(esquema, Qt::CaseInsensitive)) {
            QString resto = h.mid(esquema.size());
            while (resto.endsWith(QLatin1Char('/')))
                resto.chop(1);
            return QString(esquema) + resto;
        }
    }
    return QStringLiteral("http://") + host;
}

} // namespace

QString UpperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Only a to z move, by the fixed ASCII distance of 32 ('a' 97 to 'A' 65), so the result
        // keeps its length and does not depend on the locale.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

ManagerClient::ManagerClient() = default;

void ManagerClient::configurar(const ManagerSettings &s, const QVariant &cnpj)
{
    // Cleared before the checks, so a throw below cannot leave the earlier company's URL or cookie
    // in place.
    m_serverUrl.clear();
    m_cookie.clear();
    m_delimitador.clear();
    // The order of the rows decides which message is raised when several settings are absent.
    // QT_TRANSLATE_NOOP only marks the texts; translate looks them up when one is raised.
    const struct { const QVariant &value; const char *message; } required[] = {
        {s.edoc_host, QT_TRANSLATE_NOOP("ManagerClient", "Atenção! Host não configurado!")},
        {s.edoc_porta, QT_TRANSLATE_NOOP("ManagerClient", "Atenção! Porta não configurada!")},
        {s.edoc_grupo, QT_TRANSLATE_NOOP("ManagerClient", "Atenção! Grupo não configurado!")},
        {s.edoc_usuario, QT_TRANSLATE_NOOP("ManagerClient", "Atenção! Usuario não configurado!")},
        {s.edoc_senha, QT_TRANSLATE_NOOP("ManagerClient", "Atenção! Senha não configurada!")},
        {s.edoc_delimitador, QT_TRANSLATE_NOOP("ManagerClient", "Atenção! Delimitador não configurado!")},
    };
    for (const auto &r : required) {
        if (ausente(r.value)) {
            // Kept so that later requests repeat this message through exigirConfiguracao.
            m_erroConfiguracao = QCoreApplication::translate("ManagerClient", r.message);
            throw Exception(m_erroConfiguracao);
        }
    }
    const QString documento = ausente(cnpj) ? s.cnpj : cnpj.toString();
    m_serverUrl = enderecoBase(s.edoc_host.toString()) + QLatin1Char(':') + s.edoc_porta.toString();
    // The four values go into one arg call, which substitutes in a single pass; with chained
    // calls, a "%1" inside a password would itself be replaced.
    m_cookie = QStringLiteral("ManagerAPIWeb=cnpj=%1&grupo=%2&usuario=%3&senha=%4;")
                   .arg(documento, s.edoc_grupo.toString(), s.edoc_usuario.toString(), s.edoc_senha.toString())
                   .toUtf8();
    m_delimitador = s.edoc_delimitador.toString();
    m_erroConfiguracao.clear();
}

void ManagerClient::exigirConfiguracao() const
{
    if (!m_erroConfiguracao.isEmpty())
        throw Exception(m_erroConfiguracao);
    // Covers a client on which configurar was never called: there is no stored error, but no URL
    // either.
    if (m_serverUrl.isEmpty())
        throw Exception(QCoreApplication::translate("ManagerClient", "Atenção! Host não configurado!"));
}

HttpHeaders ManagerClient::headers() const
{
    return {{"Accept", "*/*"},
            {"Content-Language", "pt-br"},
            {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
            {"Cookie", m_cookie}};
}

QString ManagerClient::send(HttpRequest request)
{
    // The handler is set again for each request because both trace and the cookie may have changed
    // since the last one.
    if (trace) {
        // The credential cookie is hidden whole: a password holding "&" or
        // ";" would otherwise leave its tail after the generic mask.
        const QString cookieMascarado = MaskSecrets(QString::fromUtf8(m_cookie));
        m_http.trace = [this, cookieMascarado](const QString &linha) {
            QString texto = linha;
            // Replacing an empty string would insert the asterisks between all the characters of
            // the line.
            if (!cookieMascarado.isEmpty())
                texto.replace(cookieMascarado, QStringLiteral("********"));
            trace(texto);
        };
    } else {
        m_http.trace = nullptr;
    }
    request.timeoutMs = timeoutMs;
    const HttpResponse response = m_http.send(request);
    if (!response.error.isEmpty())
        throw EManagerSemResposta(response.error);
    // Any status outside 200 to 299 raises, with at most 200 characters of the reply in the
    // message.
    if (response.status < 200 || response.status >= 300)
        throw EManagerSemResposta(QStringLiteral("HTTP/1.1 %1 %2").arg(response.status).arg(response.text().left(200)));
    return response.text();
}

QString ManagerClient::get(const QString &pathAndQuery)
{
    exigirConfiguracao();
    HttpRequest r;
    r.url = QUrl(m_serverUrl + pathAndQuery, QUrl::StrictMode);
    r.headers = headers();
    return send(r);
}

QString ManagerClient::postCampos(const QString &path, const ManagerFields &fields, bool omitirVazios)
{
    exigirConfiguracao();
    QString body;
    for (const auto &[name, value] : fields) {
        if (omitirVazios && value.isEmpty())
            continue;
        // Tests the body, not the position, so a skipped first field leaves no leading "&": a
        // empty, b=1, c=2 gives "b=1&c=2" when omitirVazios is set.
        if (!body.isEmpty())
            body += QLatin1Char('&');
        // Only the value is encoded; names go in as given and must already be fit for a form body.
        body += name + QLatin1Char('=') + EncodeUrlParam(value);
    }
    HttpRequest r;
    r.method = "POST";
    r.url = QUrl(m_serverUrl + path, QUrl::StrictMode);
    r.headers = headers();
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    r.body = body.toUtf8();
    return send(r);
}

QString ManagerClient::postListaCodificada(const QString &path, const ManagerFields &fields)
{
    exigirConfiguracao();
    QString lines;
    for (const auto &[name, value] : fields) {
        if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
            throw Exception(
                QCoreApplication::translate("ManagerClient",
                                            "O campo %1 contém quebra de linha e não pode ser enviado ao Manager eDoc!")
                    .arg(name));
        // The pairs stay unencoded here because postCorpoCodificado encodes the whole text;
        // encoding the values as well would do it twice.
        lines += name + QLatin1Char('=') + value + QLatin1String("\r\n");
    }
    return postCorpoCodificado(path, lines);
}

QString ManagerClient::postCorpoCodificado(const QString &path, const QString &texto)
{
    exigirConfiguracao();
    HttpRequest r;
    r.method = "POST";
    r.url = QUrl(m_serverUrl + path, QUrl::StrictMode);
    r.headers = headers();
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    r.body = EncodeUrlParam(texto).toUtf8();
    return send(r);
}

QString ManagerClient::valor(const QString &text)
{
    return EncodeUrlParam(text);
}

// The word counts anywhere in the reply and in any ASCII case, not just at the start.
bool ManagerClient::validaExceptionSemRetornarExcecao(const QString &retorno)
{
    return UpperAscii(retorno).contains(QLatin1String("EXCEPTION"));
}

// Test this before validaException, which raises the same plain Exception for a refused cookie as
// for other errors.
bool ManagerClient::credencialRecusada(const QString &retorno)
{
    return validaExceptionSemRetornarExcecao(retorno) && UpperAscii(retorno).contains(QLatin1String("COOKIEEXCEPTION"));
}

void ManagerClient::validaException(const QString &retorno) const
{
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    const QString delim = m_delimitador.isEmpty() ? QStringLiteral("|") : m_delimitador;
    QString resto = retorno;
    const int primeiro = resto.indexOf(delim);
    // Text before the first delimiter is dropped, and the message keeps any later ones: with "|",
    // "EXCEPTION|EErro|a|b" raises "EErro a|b". Without a delimiter, both name and message are
    // empty.
    resto = primeiro < 0 ? QString() : resto.mid(primeiro + delim.size());
    const int segundo = resto.indexOf(delim);
    const QString nome = segundo < 0 ? resto : resto.left(segundo);
    const QString mensagem = segundo < 0 ? QString() : resto.mid(segundo + delim.size());
    throw Exception(nome + QLatin1Char(' ') + mensagem);
}
