#pragma once
// The one HTTP road of the module's peers: synchronous over a local event
// loop, with a time-out, TLS verified, no redirect followed on its own, and a
// trace whose secrets are masked.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;  // sent as given (a Cookie line included)
    QByteArray body;
    int timeoutMs = 0;    // 0: the deployment's time-out
};

struct HttpResponse
{
    int status = 0;          // 0 when no answer came
    QByteArray body;
    HttpHeaders headers;
    QString error;           // transport failure, empty on an answer
    bool timedOut = false;
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
    QByteArray header(const QByteArray &name) const;
    // The body as text: declared charset, else UTF-8, else Windows-1252.
    QString text() const;
};

class HttpClient
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(HttpClient &&) noexcept;
    HttpClient &operator=(HttpClient &&) noexcept;

    HttpResponse send(const HttpRequest &request);
    HttpResponse get(const QUrl &url, const HttpHeaders &headers = {});
    HttpResponse post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                      const HttpHeaders &headers = {});

    // Receives one line per request and per answer, secrets masked.
    std::function<void(const QString &)> trace;

    // The setting "HttpTimeout" in seconds; 120 when absent.
    static int DefaultTimeoutMs();
    // Only http and https addresses are followed when a peer hands one back.
    static bool IsHttpUrl(const QUrl &url);

private:
    // One manager per client, so a peer's keep-alive connection serves a
    // whole batch of requests.
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// Passwords, tokens and credential cookies written as eight asterisks.
QString MaskSecrets(const QString &text);
