#pragma once
// SOAP 1.1 over HttpClient, for the two SOAP peers of the module. An
// envelope is written with QXmlStreamWriter into text and posted as
// "text/xml; charset=…" with a quoted SOAPAction; the answer is read with
// QXmlStreamReader into a small element tree. A Fault becomes ESoapFault
// carrying its faultstring. For a Latin-1 peer, characters outside Latin-1
// travel as character references and the declaration is written by hand.
//
// Values named secret (passwords) are masked in the trace in the exact form
// the envelope carries them, and in the texts of the errors raised here.
#include "platform/core/Exceptions.h"
#include "platform/core/FalhaServico.h"
#include "platform/core/HttpClient.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamWriter>
#include <memory>

namespace Soap {
inline const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString EncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString XsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString XsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
} // namespace Soap

enum class TCharsetSoap { Utf8, Latin1 };

// The name that goes into the declaration and the Content-Type.
QString NomeCharsetSoap(TCharsetSoap charset);
// The envelope's text as bytes of the charset: outside Latin-1 a character
// becomes "&#N;" (code point in decimal) before the text is encoded.
QByteArray CodificaTextoSoap(const QString &texto, TCharsetSoap charset);

// A fault the peer answered (SOAP 1.1 Fault).
class ESoapFault : public Exception
{
public:
    ESoapFault(QString faultstring, QString faultcode) : Exception(std::move(faultstring)), m_faultcode(std::move(faultcode)) {}
    const QString &FaultCode() const noexcept { return m_faultcode; }
    QString ClassName() const override { return QStringLiteral("ESoapFault"); }

private:
    QString m_faultcode;
};

// An element of an answer: local name, namespace, its own text, the nil
// mark and the child elements in document order.
struct TElementoSoap
{
    QString nome;
    QString ns;
    QString texto;
    bool nil = false;
    QList<TElementoSoap> filhos;

    // The first child of that local name; nullptr when none.
    const TElementoSoap *filho(const QString &nomeLocal) const;
    // Its text; empty when there is no such child.
    QString textoFilho(const QString &nomeLocal) const;
};

// Reads an answer: the first element inside the envelope's Body. A Fault
// raises ESoapFault; text that is no SOAP envelope (empty, cut short,
// spoilt, another document, an empty Body) raises EFalhaServico in the
// clerk's words, the parser's own text left out.
TElementoSoap LeRespostaSoap(const QString &texto);

// One request's envelope: the writer stands inside the Body; the caller
// writes the operation's element there.
class TEnvelopeSoap
{
public:
    // encodingStyle: the RPC/encoded style's attribute on the Body.
    explicit TEnvelopeSoap(TCharsetSoap charset = TCharsetSoap::Utf8, bool rpcEncoded = false);
    ~TEnvelopeSoap();
    TEnvelopeSoap(const TEnvelopeSoap &) = delete;
    TEnvelopeSoap &operator=(const TEnvelopeSoap &) = delete;

    QXmlStreamWriter &corpo();
    // A text element (ns, nome) holding a secret: written, and its written form named.
    void escreveSegredo(const QString &ns, const QString &nome, const QString &valor);
    // Names a value to hide wherever it shows (as given and as written).
    void segredo(const QString &valor);
    const QStringList &segredos() const { return m_segredos; }
    TCharsetSoap charset() const { return m_charset; }

    // Closes the envelope; its text with the declaration, as the peer reads it.
    QString texto();

private:
    TCharsetSoap m_charset;
    QString m_texto;
    std::unique_ptr<QXmlStreamWriter> m_writer;
    QStringList m_segredos;
    bool m_fechado = false;
};

// An operation of a contract that the module declares without calling it:
// its name, its parameters (name, XML type) in order and its result type
// (empty: none).
struct TOperacaoSoapDeclarada
{
    QString nome;
    QList<QPair<QString, QString>> parametros;
    QString resultado;
};
// The parameters "a b c" of one XML type.
QList<QPair<QString, QString>> ParametrosSoap(const QString &nomes, const QString &tipo = QStringLiteral("string"));
// The declared operation of that name; nullptr when the table has none.
const TOperacaoSoapDeclarada *OperacaoDeclarada(const QList<TOperacaoSoapDeclarada> &tabela, const QString &nome);
// A call of a declared operation: raises "A operação <nome> do serviço
// <servico> não é chamada por este módulo." (or, for a name the contract does
// not hold, "O serviço <servico> não tem a operação <nome>.").
[[noreturn]] void FalhaOperacaoNaoChamada(const QList<TOperacaoSoapDeclarada> &tabela, const QString &servico,
                                          const QString &nome);

// A SOAP 1.1 client for one peer address.
class TClienteSoap
{
public:
    HttpClient http;  // its trace and secrets serve every call
    int timeoutMs = 0;  // 0: the deployment's
    // What the calls are for, as the failures name it.
    TAssuntoServico assunto;

    // Posts the envelope with SOAPAction "<action>" and answers the Body's
    // first element. Raises ESoapFault for a Fault (any status), and
    // EFalhaServico (FalhaServico.h) when no answer came, for an error status
    // without a Fault (its words, when they read, go along) and for an
    // answer that is no envelope; the transport's text goes to the trace.
    TElementoSoap Chama(const QUrl &endereco, const QString &soapAction, TEnvelopeSoap &envelope);
};
