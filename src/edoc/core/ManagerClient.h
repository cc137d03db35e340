#pragma once
// The client side of the e-document manager that every document kind
// shares: the company's settings, base URL and credential cookie, GET and
// the two form bodies, and the reply's EXCEPTION convention.
#include "platform/core/Exceptions.h"
#include "platform/core/HttpClient.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

// The columns of the company's e-document settings the client needs.
struct ManagerSettings
{
    QVariant edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador;
    QString cnpj;  // digits of the company's CNPJ
};

using ManagerFields = QList<QPair<QString, QString>>;

// A request the manager left unanswered: a transport failure, a time-out or
// an HTTP error status (the reply's text, when one came, is the message).
// The manager may or may not have acted on it.
class EManagerSemResposta : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EManagerSemResposta"); }
};

class ManagerClient
{
public:
    ManagerClient();

    // Checks the settings in the order the manager needs them and prepares
    // base URL, cookie and delimiter; a Null cnpj means the company's own.
    // A host written with "https://" (or "http://") keeps its scheme; a
    // host without one is reached over plain http.
    // A failure raises its message and leaves the client unusable until a
    // later load succeeds, so no request goes to the previous company.
    void configurar(const ManagerSettings &settings, const QVariant &cnpj = QVariant());

    const QString &ServerURL() const { return m_serverUrl; }
    const QString &delimitador() const { return m_delimitador; }
    bool configurado() const { return m_erroConfiguracao.isEmpty() && !m_serverUrl.isEmpty(); }

    // pathAndQuery begins "/ManagerAPIWeb/"; values inside it must already be
    // encoded with valor().
    QString get(const QString &pathAndQuery);
    // Field form: name=value pairs, values URL-encoded, joined with "&";
    // with omitirVazios a field whose value is empty is left out.
    QString postCampos(const QString &path, const ManagerFields &fields, bool omitirVazios);
    // Encoded-list form: name=value lines ended by CR LF, URL-encoded whole.
    // A value holding a line break would add fields of its own, so it is
    // refused before anything is sent.
    QString postListaCodificada(const QString &path, const ManagerFields &fields);
    // A text URL-encoded whole as the single body line (a TX2 document).
    QString postCorpoCodificado(const QString &path, const QString &texto);

    // A value for a query string (access key, mode, group, CNPJ, city).
    static QString valor(const QString &text);

    // Raises name + " " + message when the upper-cased reply holds "EXCEPTION".
    void validaException(const QString &retorno) const;
    static bool validaExceptionSemRetornarExcecao(const QString &retorno);
    // The manager refused the credential cookie: an EXCEPTION reply whose
    // exception is the cookie's. It says nothing about any document.
    static bool credencialRecusada(const QString &retorno);

    // Every request and answer, secrets masked.
    std::function<void(const QString &)> trace;
    int timeoutMs = 0;

private:
    HttpHeaders headers() const;
    QString send(HttpRequest request);
    void exigirConfiguracao() const;

    HttpClient m_http;
    QString m_serverUrl;
    QString m_delimitador;
    QByteArray m_cookie;
    QString m_erroConfiguracao;
};

// The environment of the manager's NFC-e status answer (GET "nfce/status"):
// the Ambiente of ValidarStatusNFCe (edoc/core/StatusNFCe.h); empty when its
// markers are missing.
QString AmbienteStatusNFCe(const QString &retorno);

// ASCII letters upper-cased, accented letters left as they are.
QString UpperAscii(const QString &text);
