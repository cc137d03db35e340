#pragma once
// The one HTTP road of the module's peers: synchronous over a local event
// loop, with a time-out, TLS verified (Qt's trust store, plus the CA file of
// the setting "HttpCaFile" when there is one; there is no switch to turn the
// check off), no redirect followed on its own, and a trace whose secrets are
// masked.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QSslConfiguration;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct HttpFormPart
{
    QByteArray name;
    QByteArray data;
    QString fileName;          // empty: a plain field
    QByteArray contentType;    // empty: none sent
};

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;  // sent as given (a Cookie line included)
    QByteArray body;
    int timeoutMs = 0;    // 0: the deployment's time-out
    // Values masked in the trace wherever they show, in every form they
    // travel in (as given, percent-encoded, JSON- or XML-escaped).
    QStringList secrets;

    // Basic credentials sent with the first request (no 401 round trip);
    // the password becomes a secret of the request.
    void setBasicAuth(const QString &user, const QString &password);
    // "Authorization: Bearer <token>"; the token becomes a secret.
    void setBearer(const QString &token);
    // A multipart/form-data body with its Content-Type and boundary.
    void setMultipart(const QList<HttpFormPart> &parts);
    // Replaces a header of that name (any case), or adds it.
    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;
};

// Why no answer came.
enum class HttpErrorKind {
    None,          // an answer came (whatever its status)
    Refused,       // nothing listens at the address
    HostNotFound,
    Timeout,
    Tls,           // handshake or certificate check failed
    Dropped,       // the peer closed the connection before a whole answer
    Invalid,       // the request was refused before sending (address, CA file)
    Other
};

struct HttpResponse
{
    int status = 0;          // 0 when no answer came
    QByteArray body;
    HttpHeaders headers;
    QString error;           // transport failure (Qt's text), empty on an answer
    HttpErrorKind errorKind = HttpErrorKind::None;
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
    // Secrets of the client (passwords, tokens it sends), masked in every
    // trace line besides each request's own.
    QStringList secrets;

    // The setting "HttpTimeout" in seconds; 120 when absent.
    static int DefaultTimeoutMs();
    // Only http and https addresses are followed when a peer hands one back.
    static bool IsHttpUrl(const QUrl &url);
    // For a client that follows redirections itself: the request to send for
    // a 301/302/303/307/308 answer, or nothing (another status, no Location,
    // or a Location that is not http/https). 303, and 301/302 after a POST,
    // become a GET without body; credentials (Authorization, Cookie, the
    // request's secrets) go along only to the same scheme, host and port.
    static std::optional<HttpRequest> Redirect(const HttpRequest &request, const HttpResponse &response);
    // An answer whose body stopped short of its own Content-Length: the
    // connection dropped. Never an answer to a HEAD, a 204 or a 304 (they
    // carry no body), nor one without a numeric Content-Length, nor a body
    // coded other than "identity" (its length counts other bytes than those
    // read).
    static bool BodyCutShort(const QByteArray &method, const HttpResponse &response);

private:
    // The TLS set-up of the client's https requests: Qt's defaults plus the
    // certificates of "HttpCaFile"; an error text when that file is unusable.
    QString tlsConfiguration(QSslConfiguration &configuration);

    // One manager per client, so a peer's keep-alive connection serves a
    // whole batch of requests.
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// Passwords, tokens and credential cookies written as eight asterisks:
// name=value pairs (up to "&", ";" or a blank), JSON members, the
// Authorization line and header lines whose name holds one of those words.
QString MaskSecrets(const QString &text);
// The same, after masking each of the named values in every form it may
// travel in (as given, percent-encoded, form-encoded, JSON- and XML-escaped).
QString MaskSecrets(const QString &text, const QStringList &secrets);
