/*
 * Carries out HTTP exchanges synchronously: send checks the address, prepares TLS for https, hands
 * the request to Qt and runs a local event loop until the reply finishes or a timer aborts it. The
 * outcome is then sorted into an answer, whatever its status, or a failure with a text and a kind.
 * The request's setters collect passwords and tokens as secrets, which are masked together with
 * the client's own in what goes to the trace. A redirect comes back as a plain answer; Redirect
 * derives the next request for a caller that wants to follow it.
 */
#include "platform/core/HttpClient.h"
#include "platform/core/CodePage.h"
#include "platform/core/Settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <algorithm>
#include <memory>

namespace {

// The width is fixed, so the length of a masked value does not show.
const QString kMask = QStringLiteral("********");

// Network and protocol failures (a dropped connection, a cut body), as
// opposed to an HTTP error status, which is an answer. Qt files a 400 (and a
// 418) answer under ProtocolInvalidOperationError.
bool isTransportFailure(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::ProtocolInvalidOperationError && status >= 400)
        return false;
    // Qt numbers its errors in groups: below 100 the connection, 301 to 399 the protocol. The
    // groups from 201 and 401 stand for HTTP error statuses, so a 404 (ContentNotFoundError, 203)
    // counts as an answer.
    const int code = int(error);
    return (code > 0 && code < 100) || (code >= 300 && code < 400);
}

HttpErrorKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return HttpErrorKind::Refused;
    case QNetworkReply::HostNotFoundError:
        return HttpErrorKind::HostNotFound;
    // A time-out reported by Qt itself; the one of send's own timer is handled there before this
    // function is asked.
    case QNetworkReply::TimeoutError:
        return HttpErrorKind::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorKind::Tls;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        return HttpErrorKind::Dropped;
    default:
        return HttpErrorKind::Other;
    }
}

// Percent-codes just the quote, CR and LF and passes other bytes on unchanged, UTF-8 included: a
// name a"b goes out as "a%22b".
QByteArray quotedFormName(QByteArray text)
{
    // A quote or a line break would end the header line early.
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + text + '"';
}

QString jsonEscaped(const QString &text, bool asciiOnly, bool slash)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '/':
            out += slash ? QLatin1String("\\/") : QLatin1String("/");
            break;
        default:
            if (c.unicode() < 0x20 || (asciiOnly && c.unicode() > 0x7e))
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

// Every form a value may take in a traced request or answer.
QStringList secretForms(const QString &secret)
{
    QStringList forms{secret};
    const QByteArray pct = QUrl::toPercentEncoding(secret);
    forms << QString::fromLatin1(pct) << QString::fromLatin1(pct).toLower();
    // The form-encoded spelling: blanks are left out of the encoding and then become "+", so "a
    // b&c" gives "a+b%26c". A plus sign in the secret itself is already "%2B" by then.
    forms << QString::fromLatin1(QUrl::toPercentEncoding(secret, " ")).replace(QLatin1Char(' '), QLatin1Char('+'));
    // As an address shows a value put into its query or path, encoded or not.
    {
        const QString prefix = QStringLiteral("http://h/?x=");
        // QUrl decides by itself which characters it shows decoded, so the value is put into a
        // dummy address and read back in each format; cut drops the fixed part before it.
        const auto shown = [&forms](const QUrl &url, int cut) {
            for (auto format : {QUrl::PrettyDecoded, QUrl::FullyEncoded})
                forms << url.toString(format).mid(cut);
            forms << url.toDisplayString().mid(cut);
        };
        shown(QUrl(prefix + QString::fromLatin1(pct)), prefix.size());
        QUrl url(QStringLiteral("http://h/"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("x"), secret);
        url.setQuery(query);
        shown(url, prefix.size());
        url = QUrl(QStringLiteral("http://h/"));
        url.setPath(QStringLiteral("/") + secret);
        shown(url, QStringLiteral("http://h/").size());
        // setPath takes its text as decoded by default, so the percent signs of an already encoded
        // value are encoded again: "a b" then shows as "a%2520b".
        url.setPath(QStringLiteral("/") + QString::fromLatin1(pct));
        shown(url, QStringLiteral("http://h/").size());
    }
    for (bool ascii : {false, true}) {
        for (bool slash : {false, true}) {
            forms << jsonEscaped(secret, ascii, slash);
            forms << jsonEscaped(jsonEscaped(secret, ascii, slash), ascii, slash);  // a JSON text inside a JSON string
        }
    }
    QString xml = secret.toHtmlEscaped();
    forms << xml << QString(xml).replace(QLatin1Char('\''), QLatin1String("&apos;"));
    // The ampersand is replaced first; later it would also hit the ampersands of the entities just
    // written and turn "&lt;" into "&amp;lt;".
    forms << QString(secret).replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('<'), QLatin1String("&lt;"))
                 .replace(QLatin1Char('"'), QLatin1String("&#34;")).replace(QLatin1Char('\''), QLatin1String("&#39;"));
    forms.removeDuplicates();
    // An empty form must not stay: replacing an empty text would put the mask around every
    // character of the line.
    forms.removeAll(QString());
    // Longest first, so a form is not cut by a shorter one inside it.
    std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return forms;
}

} // namespace

// The first header of that name wins, and a missing header gives the same empty result as a blank
// one.
QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QString HttpResponse::text() const
{
    return DecodeReply(body, header("Content-Type"));
}

// Defaulted here and not in the header, where QNetworkAccessManager is only declared: destroying
// the unique_ptr needs the complete type.
HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient &&) noexcept = default;
HttpClient &HttpClient::operator=(HttpClient &&) noexcept = default;

void HttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

void HttpRequest::setBasicAuth(const QString &user, const QString &password)
{
    setHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
    // The encoded header line is masked by its name in MaskSecrets; the password is kept as well,
    // so that it is also masked where it shows elsewhere, such as in an answer that repeats it.
    if (!password.isEmpty())
        secrets << password;
}

void HttpRequest::setBearer(const QString &token)
{
    setHeader("Authorization", "Bearer " + token.toUtf8());
    if (!token.isEmpty())
        secrets << token;
}

void HttpRequest::setMultipart(const QList<HttpFormPart> &parts)
{
    // The data is not searched for the boundary; 32 random hex digits make a clash practically
    // impossible.
    const QByteArray boundary = "kaldo-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray out;
    for (const HttpFormPart &part : parts) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=" + quotedFormName(part.name);
        if (!part.fileName.isEmpty())
            out += "; filename=" + quotedFormName(part.fileName.toUtf8());
        out += "\r\n";
        if (!part.contentType.isEmpty())
            out += "Content-Type: " + part.contentType + "\r\n";
        // The first line break makes the blank line that ends the part's headers. The last one
        // belongs to the next delimiter and not to the data, so binary content arrives unchanged.
        out += "\r\n" + part.data + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    body = out;
    // The boundary here must be the one used in the body, or the receiver cannot split the parts.
    // An earlier Content-Type is replaced.
    setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
}

int HttpClient::DefaultTimeoutMs()
{
    bool ok = false;
    const int seconds = Settings::Value(QStringLiteral("HttpTimeout")).value_or(QString()).toInt(&ok);
    // A missing, non-numeric, zero or negative setting falls back to two minutes; "30" gives
    // 30000.
    return ok && seconds > 0 ? seconds * 1000 : 120000;
}

bool HttpClient::IsHttpUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::optional<HttpRequest> HttpClient::Redirect(const HttpRequest &request, const HttpResponse &response)
{
    static const QList<int> redirections{301, 302, 303, 307, 308};
    if (!redirections.contains(response.status))
        return std::nullopt;
    const QByteArray location = response.header("Location");
    if (location.isEmpty())
        return std::nullopt;
    const QUrl target = request.url.resolved(QUrl::fromEncoded(location));
    if (!IsHttpUrl(target))
        return std::nullopt;
    HttpRequest next = request;
    next.url = target;
    // Other cases keep method and body: a PUT answered with 302 stays a PUT, and a POST answered
    // with 307 is posted again.
    const bool toGet = response.status == 303 || ((response.status == 301 || response.status == 302) && request.method == "POST");
    if (toGet) {
        next.method = "GET";
        next.body.clear();
        next.headers.removeIf([](const auto &h) {
            return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0
                   || h.first.compare("Content-Encoding", Qt::CaseInsensitive) == 0;
        });
    }
    const bool sameOrigin = target.scheme().compare(request.url.scheme(), Qt::CaseInsensitive) == 0
                            && target.host().compare(request.url.host(), Qt::CaseInsensitive) == 0
                            && target.port(-1) == request.url.port(-1);
    // The secrets list stays in the copy even when the headers go, so the trace of the next
    // request still masks those values.
    if (!sameOrigin) {
        next.headers.removeIf([](const auto &h) {
            return h.first.compare("Authorization", Qt::CaseInsensitive) == 0
                   || h.first.compare("Cookie", Qt::CaseInsensitive) == 0;
        });
    }
    return next;
}

QString HttpClient::tlsConfiguration(QSslConfiguration &configuration)
{
    configuration = QSslConfiguration::defaultConfiguration();
    // Peers are always verified; the setting only adds authorities.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString caFile = Settings::Value(QStringLiteral("HttpCaFile")).value_or(QString()).trimmed();
    if (caFile.isEmpty())
        return {};
    const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile, QSsl::Pem);
    // An absent file and one without a PEM certificate both give an empty list. The text returned
    // makes send refuse the request instead of going on with the default authorities alone; an
    // empty text means success.
    if (authorities.isEmpty())
        return QStringLiteral("Arquivo de certificados HttpCaFile sem certificado legível: %1").arg(caFile);
    configuration.addCaCertificates(authorities);
    return {};
}

HttpResponse HttpClient::send(const HttpRequest &request)
{
    HttpResponse response;
    // Used for the error texts as well as the trace, since both can contain the address.
    QStringList hidden = secrets;
    hidden += request.secrets;
    auto traceLine = [&](const QString &line) {
        if (trace)
            trace(MaskSecrets(line, hidden));
    };
    // Refused before anything is traced, so a bad address shows only in the returned error.
    if (!IsHttpUrl(request.url)) {
        response.error = QStringLiteral("Endereço inválido: %1").arg(MaskSecrets(request.url.toString(), hidden));
        response.errorKind = HttpErrorKind::Invalid;
        return response;
    }
    // The text is put together only when someone listens, which spares decoding the body
    // otherwise.
    if (trace) {
        QString line = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.url.toString();
        for (const auto &h : request.headers)
            line += QStringLiteral("\n%1: %2").arg(QString::fromLatin1(h.first), QString::fromUtf8(h.second));
        if (!request.body.isEmpty())
            line += QLatin1Char('\n') + DecodeReply(request.body, request.header("Content-Type"));
        traceLine(line);
    }

    QNetworkRequest req(request.url);
    if (request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls;
        const QString failure = tlsConfiguration(tls);
        if (!failure.isEmpty()) {
            response.error = failure;
            response.errorKind = HttpErrorKind::Invalid;
            traceLine(QStringLiteral("0 ") + failure);
            return response;
        }
        req.setSslConfiguration(tls);
    }
    // Created by the first send and then kept. A QNetworkAccessManager belongs to the thread that
    // made it, so later sends must come from that same thread.
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    // Redirects come back as answers, and Qt's cookie jar neither adds nor stores anything, so a
    // Cookie header given by the caller goes out as it stands.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // setRawHeader replaces an earlier value, so a name listed twice goes out with the last one.
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    std::unique_ptr<QNetworkReply> reply(m_manager->sendCustomRequest(req, request.method, request.body));

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // One limit for the whole exchange, body included; progress does not restart it. The flag is
    // set before abort, because abort makes the reply emit finished, which ends the loop.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        response.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(request.timeoutMs > 0 ? request.timeoutMs : DefaultTimeoutMs());
    // A reply that has already finished would not emit the signal again, and the loop would wait
    // for the timer. Excluding user input holds back clicks and keys during the wait, but timers
    // and other events still run, so other code can be entered meanwhile.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    // Without a status line the attribute is missing and reads as 0, the value that stands for no
    // answer.
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append(pair);
    // Tested first because the abort also leaves an error on the reply (OperationCanceledError),
    // which would otherwise be reported as a transport failure of kind Other.
    if (response.timedOut) {
        response.error = QStringLiteral("Tempo de espera esgotado (%1)").arg(MaskSecrets(request.url.toString(), hidden));
        response.errorKind = HttpErrorKind::Timeout;
    } else if (isTransportFailure(reply->error(), response.status) || (reply->error() != QNetworkReply::NoError && response.status == 0)) {
        // Any Qt error without a status lands here too, such as a proxy that cannot be reached. An
        // error that comes with a status like 404 does not, and leaves the error text empty.
        response.error = MaskSecrets(reply->errorString(), hidden);
        response.errorKind = kindOf(reply->error());
    } else if (BodyCutShort(request.method, response)) {
        response.error = QStringLiteral("Conexão encerrada antes do fim da resposta (%1 de %2 bytes)")
                             .arg(response.body.size())
                             .arg(QString::fromLatin1(response.header("Content-Length").trimmed()));
        response.errorKind = HttpErrorKind::Dropped;
    }
    traceLine(QStringLiteral("%1 %2\n%3").arg(response.status).arg(response.error, response.text()));
    return response;
}

// Only a shortfall counts: with a Content-Length of 100, a body of 60 bytes is cut short and one
// of 100 or more is not.
bool HttpClient::BodyCutShort(const QByteArray &method, const HttpResponse &response)
{
    // Qt now and then finishes such a reply without an error when the peer
    // closes right after the head.
    if (method == "HEAD" || response.status == 204 || response.status == 304)
        return false;
    const QByteArray encoding = response.header("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return false;
    // A length that is no number (or blank) reads 0, which no body falls
    // short of; blanks around a number are read past.
    return response.body.size() < response.header("Content-Length").toLongLong();
}

HttpResponse HttpClient::get(const QUrl &url, const HttpHeaders &headers)
{
    HttpRequest r;
    r.url = url;
    r.headers = headers;
    return send(r);
}

HttpResponse HttpClient::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType, const HttpHeaders &headers)
{
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.headers = headers;
    // Appended after the caller's headers, so this value is the one sent even when they already
    // hold a Content-Type.
    r.headers.append({"Content-Type", contentType});
    r.body = body;
    return send(r);
}

QString MaskSecrets(const QString &text)
{
    QString out = text;
    // name=value pairs of cookies, query strings and form bodies.
    static const QRegularExpression pairs(
        QStringLiteral("((?:[A-Za-z0-9_]*(?:senha|password|passwd|token|secret|pwd))=)([^;&\\s\"]*)"),
        QRegularExpression::CaseInsensitiveOption);
    // The name may have a prefix but must end in the keyword: "access_token=abc&x=1" becomes
    // "access_token=********&x=1", while "token_type=" is left alone.
    out.replace(pairs, QStringLiteral("\\1") + kMask);
    // JSON members, escaped quotes inside the value included.
    static const QRegularExpression json(
        QStringLiteral("(\"[A-Za-z0-9_]*(?:senha|password|token|secret)[A-Za-z0-9_]*\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\""),
        QRegularExpression::CaseInsensitiveOption);
    // The quotes around the value are matched and written back, so the traced JSON stays well
    // formed.
    out.replace(json, QStringLiteral("\\1\"") + kMask + QLatin1Char('"'));
    // A trace text holds the request line, headers and body together, so the multiline option is
    // needed for ^ and $ to work on each line.
    static const QRegularExpression auth(QStringLiteral("^(Authorization:\\s*)(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    out.replace(auth, QStringLiteral("\\1") + kMask);
    // Header lines whose name says they carry a credential ("token-sh: ...").
    static const QRegularExpression cabecalho(
        QStringLiteral("^([A-Za-z0-9_-]*(?:senha|password|token|secret)[A-Za-z0-9_-]*:[ \\t]*)(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    out.replace(cabecalho, QStringLiteral("\\1") + kMask);
    return out;
}

QString MaskSecrets(const QString &text, const QStringList &secrets)
{
    QString out = text;
    // The named values go before the general patterns, which may cover only part of one: with the
    // secret "a b", "senha=a b" would first become "senha=******** b", and the rest would no
    // longer match any form.
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        for (const QString &form : secretForms(secret))
            out.replace(form, kMask);
    }
    return MaskSecrets(out);
}
