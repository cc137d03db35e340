#include "platform/core/HttpClient.h"
#include "platform/core/CodePage.h"
#include "platform/core/Settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

namespace {

const QString kMask = QStringLiteral("********");

// Network and protocol failures (a dropped connection, a cut body), as
// opposed to an HTTP error status, which is an answer.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code > 0 && code < 100) || (code >= 300 && code < 400);
}

} // namespace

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

HttpClient::HttpClient() = default;
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient &&) noexcept = default;
HttpClient &HttpClient::operator=(HttpClient &&) noexcept = default;

int HttpClient::DefaultTimeoutMs()
{
    bool ok = false;
    const int seconds = Settings::Value(QStringLiteral("HttpTimeout")).value_or(QString()).toInt(&ok);
    return ok && seconds > 0 ? seconds * 1000 : 120000;
}

bool HttpClient::IsHttpUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

HttpResponse HttpClient::send(const HttpRequest &request)
{
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
        response.error = QStringLiteral("Endereço inválido: %1").arg(request.url.toString());
        return response;
    }
    if (trace) {
        QString line = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.url.toString();
        for (const auto &h : request.headers)
            line += QStringLiteral("\n%1: %2").arg(QString::fromLatin1(h.first), QString::fromUtf8(h.second));
        if (!request.body.isEmpty())
            line += QLatin1Char('\n') + QString::fromUtf8(request.body);
        trace(MaskSecrets(line));
    }

    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);
    std::unique_ptr<QNetworkReply> reply(m_manager->sendCustomRequest(req, request.method, request.body));

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        response.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(request.timeoutMs > 0 ? request.timeoutMs : DefaultTimeoutMs());
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append(pair);
    if (response.timedOut)
        response.error = QStringLiteral("Tempo de espera esgotado (%1)").arg(request.url.toString());
    else if (isTransportFailure(reply->error()) || (reply->error() != QNetworkReply::NoError && response.status == 0))
        response.error = reply->errorString();
    if (trace)
        trace(MaskSecrets(QStringLiteral("%1 %2\n%3").arg(response.status).arg(response.error, response.text())));
    return response;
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
    out.replace(pairs, QStringLiteral("\\1") + kMask);
    // JSON members.
    static const QRegularExpression json(
        QStringLiteral("(\"[A-Za-z0-9_]*(?:senha|password|token|secret)[A-Za-z0-9_]*\"\\s*:\\s*)\"[^\"]*\""),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(json, QStringLiteral("\\1\"") + kMask + QLatin1Char('"'));
    static const QRegularExpression auth(QStringLiteral("^(Authorization:\\s*)(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    out.replace(auth, QStringLiteral("\\1") + kMask);
    return out;
}
