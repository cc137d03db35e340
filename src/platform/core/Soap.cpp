/*
 * Builds SOAP 1.1 envelopes, posts them over HTTP and reads the answers into element trees.
 * TEnvelopeSoap collects the text and the values to hide while the caller writes the body;
 * TClienteSoap::Chama then closes and encodes it, sends it, and passes the reply to
 * LeRespostaSoap. Whatever goes wrong on the way leaves Chama as ESoapFault or EFalhaServico, with
 * the secrets masked in the texts it passes on.
 */
#include "platform/core/Soap.h"

#include "platform/core/FalhaServico.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TClienteSoap)
};

// The text as the writer puts it into an element.
QString comoTextoEscrito(const QString &valor)
{
    // Lets the XML writer do the escaping, then cuts off "<x>" (3 characters) and "</x>" (4). For
    // "a&b" the writer gives the 14 characters "<x>a&amp;b</x>", and mid(3, 7) leaves "a&amp;b".
    QString escrito;
    QXmlStreamWriter w(&escrito);
    w.writeStartElement(QStringLiteral("x"));
    w.writeCharacters(valor);
    w.writeEndElement();
    return escrito.mid(3, escrito.size() - 3 - 4);
}

// Outside Latin-1 a character becomes a reference to its code point.
QString comReferencias(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    // Walking code points rather than QChars keeps a surrogate pair together as one reference. "é"
    // (0xE9) stays as it is, while "€" (0x20AC) becomes "&#8364;".
    for (const uint c : texto.toUcs4()) {
        if (c <= 0xFF)
            out += QChar(char16_t(c));
        else
            out += QStringLiteral("&#%1;").arg(c);
    }
    return out;
}

// Expects the reader on a start element and leaves it on the matching end element, so the
// recursion consumes exactly one child each time. On a parse error the loop ends and a partial
// element comes back; the caller has to check hasError.
TElementoSoap leElemento(QXmlStreamReader &r)
{
    TElementoSoap e;
    e.nome = r.name().toString();
    e.ns = r.namespaceUri().toString();
    const QStringView nil = r.attributes().value(Soap::XsiNs, QStringLiteral("nil"));
    e.nil = nil == QLatin1String("true") || nil == QLatin1String("1");
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement())
            e.filhos.append(leElemento(r));
        else if (r.isCharacters())
            e.texto += r.text();
        else if (r.isEndElement())
            break;
    }
    // Between children the text is layout only.
    if (!e.filhos.isEmpty() && e.texto.trimmed().isEmpty())
        e.texto.clear();
    return e;
}

// Text that is no answer: cut short, spoilt or empty as the clerk is told;
// the parser's own words stay out of it.
[[noreturn]] void falhaLeitura(const QString &texto)
{
    // When the text shows no known failure, the parser still refused it, so it is reported as
    // Ilegivel rather than as no failure.
    const TFalhaServico falha = FalhaTexto(texto, TFormatoResposta::Xml);
    throw EFalhaServico(falha == TFalhaServico::Nenhuma ? TFalhaServico::Ilegivel : falha, {});
}

} // namespace

QString NomeCharsetSoap(TCharsetSoap charset)
{
    return charset == TCharsetSoap::Latin1 ? QStringLiteral("ISO-8859-1") : QStringLiteral("utf-8");
}

QByteArray CodificaTextoSoap(const QString &texto, TCharsetSoap charset)
{
    // After comReferencias no character lies above 0xFF, so toLatin1 has nothing to replace.
    return charset == TCharsetSoap::Latin1 ? comReferencias(texto).toLatin1() : texto.toUtf8();
}

QList<QPair<QString, QString>> ParametrosSoap(const QString &nomes, const QString &tipo)
{
    QList<QPair<QString, QString>> parametros;
    for (const QString &nome : nomes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        parametros.append({nome, tipo});
    return parametros;
}

const TOperacaoSoapDeclarada *OperacaoDeclarada(const QList<TOperacaoSoapDeclarada> &tabela, const QString &nome)
{
    // The pointer leads into the caller's table and is valid only while that list lives unchanged.
    for (const TOperacaoSoapDeclarada &operacao : tabela) {
        if (operacao.nome == nome)
            return &operacao;
    }
    return nullptr;
}

void FalhaOperacaoNaoChamada(const QList<TOperacaoSoapDeclarada> &tabela, const QString &servico, const QString &nome)
{
    if (!OperacaoDeclarada(tabela, nome))
        throw Exception(Textos::tr("O serviço %1 não tem a operação %2.").arg(servico, nome));
    throw Exception(Textos::tr("A operação %1 do serviço %2 não é chamada por este módulo.").arg(nome, servico));
}

const TElementoSoap *TElementoSoap::filho(const QString &nomeLocal) const
{
    for (const TElementoSoap &f : filhos) {
        if (f.nome == nomeLocal)
            return &f;
    }
    return nullptr;
}

QString TElementoSoap::textoFilho(const QString &nomeLocal) const
{
    const TElementoSoap *f = filho(nomeLocal);
    return f ? f->texto : QString();
}

TElementoSoap LeRespostaSoap(const QString &texto)
{
    QXmlStreamReader r(texto);
    if (!r.readNextStartElement())
        falhaLeitura(texto);
    if (r.name() != QLatin1String("Envelope") || r.namespaceUri() != Soap::EnvelopeNs)
        throw EFalhaServico(TFalhaServico::Ilegivel, {});
    std::optional<TElementoSoap> resposta;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("Body") || r.namespaceUri() != Soap::EnvelopeNs) {
            r.skipCurrentElement();
            continue;
        }
        while (r.readNextStartElement()) {
            // Only the first element inside a Body is kept; later ones are skipped, yet still
            // parsed for well-formedness.
            if (resposta)
                r.skipCurrentElement();
            else
                resposta = leElemento(r);
        }
    }
    // The rest of the document must be well-formed too.
    while (!r.atEnd())
        r.readNext();
    // Tested before the empty-Body case, so an answer cut off before its first element is reported
    // as a reading failure and not as Vazia.
    if (r.hasError())
        falhaLeitura(texto);
    if (!resposta)
        throw EFalhaServico(TFalhaServico::Vazia, {});
    // Children are matched by local name alone, so faultstring and faultcode are found with or
    // without a namespace. A missing one gives an empty text.
    if (resposta->nome == QLatin1String("Fault") && resposta->ns == Soap::EnvelopeNs)
        throw ESoapFault(resposta->textoFilho(QStringLiteral("faultstring")), resposta->textoFilho(QStringLiteral("faultcode")));
    return *resposta;
}

TEnvelopeSoap::TEnvelopeSoap(TCharsetSoap charset, bool rpcEncoded)
    : m_charset(charset), m_writer(std::make_unique<QXmlStreamWriter>(&m_texto))
{
    QXmlStreamWriter &w = *m_writer;
    // Declared before the root starts, so the root takes their prefixes.
    w.writeNamespace(Soap::EnvelopeNs, QStringLiteral("soap"));
    w.writeNamespace(Soap::XsdNs, QStringLiteral("xsd"));
    w.writeNamespace(Soap::XsiNs, QStringLiteral("xsi"));
    if (rpcEncoded)
        w.writeNamespace(Soap::EncodingNs, QStringLiteral("soapenc"));
    w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Body"));
    // The attribute has to be written while the Body's start tag is still open, before the caller
    // puts any content there.
    if (rpcEncoded)
        w.writeAttribute(Soap::EnvelopeNs, QStringLiteral("encodingStyle"), Soap::EncodingNs);
}

TEnvelopeSoap::~TEnvelopeSoap() = default;

QXmlStreamWriter &TEnvelopeSoap::corpo()
{
    return *m_writer;
}

void TEnvelopeSoap::escreveSegredo(const QString &ns, const QString &nome, const QString &valor)
{
    m_writer->writeTextElement(ns, nome, valor);
    segredo(valor);
}

void TEnvelopeSoap::segredo(const QString &valor)
{
    if (valor.isEmpty())
        return;
    const QString escrito = comoTextoEscrito(valor);
    // The same secret can show up raw, escaped, or escaped with references. "a&€" is kept as
    // "a&€", "a&amp;€" and "a&amp;&#8364;"; forms that coincide are stored once.
    for (const QString &forma : {valor, escrito, comReferencias(escrito)}) {
        if (!m_segredos.contains(forma))
            m_segredos << forma;
    }
}

QString TEnvelopeSoap::texto()
{
    // The flag makes repeated calls return the same text; otherwise a second declaration would be
    // put in front. Once closed, nothing more may be written through corpo().
    if (!m_fechado) {
        m_writer->writeEndDocument();
        // Written by hand: the writer declares no encoding when it writes into text.
        m_texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(NomeCharsetSoap(m_charset)));
        m_fechado = true;
    }
    return m_texto;
}

TElementoSoap TClienteSoap::Chama(const QUrl &endereco, const QString &soapAction, TEnvelopeSoap &envelope)
{
    HttpRequest request;
    request.method = "POST";
    request.url = endereco;
    request.setHeader("Content-Type", "text/xml; charset=" + NomeCharsetSoap(envelope.charset()).toLatin1());
    request.setHeader("SOAPAction", '"' + soapAction.toUtf8() + '"');
    // This call closes the envelope, so the operation's element must be complete before Chama.
    request.body = CodificaTextoSoap(envelope.texto(), envelope.charset());
    request.secrets = envelope.segredos();
    request.timeoutMs = timeoutMs;
    const HttpResponse resposta = http.send(request);

    // Both lists are needed: the client's secrets serve all its calls, the envelope's belong to
    // this one.
    const QStringList ocultos = http.secrets + envelope.segredos();
    const auto mascarado = [&ocultos](const QString &texto) { return MaskSecrets(texto, ocultos); };
    // No usable answer came. The transport's text goes along only for Invalida, and masked; other
    // failures carry just their kind and status.
    if (!resposta.error.isEmpty()) {
        const TFalhaServico falha = FalhaResposta(resposta, TFormatoResposta::Xml);
        throw EFalhaServico(falha, assunto, resposta.status,
                            falha == TFalhaServico::Invalida ? mascarado(resposta.error) : QString());
    }
    const bool sucesso = resposta.status >= 200 && resposta.status < 300;
    // An error status without a Fault: the service's words when they read.
    const auto erroHttp = [&](const QString &texto) {
        return EFalhaServico(TFalhaServico::ErroHttp, assunto, resposta.status,
                             TextoLegivel(texto) ? mascarado(texto.trimmed()) : QString());
    };
    TElementoSoap elemento;
    try {
        // The body is read before the status is judged, because SOAP 1.1 peers send a Fault with
        // status 500 and its words would otherwise be lost.
        elemento = LeRespostaSoap(resposta.text());
    } catch (const ESoapFault &fault) {
        throw ESoapFault(mascarado(fault.Message()), fault.FaultCode());
    } catch (const EFalhaServico &falha) {
        if (!sucesso)
            throw erroHttp(resposta.text());
        throw EFalhaServico(falha.Falha(), assunto);
    }
    // A well-formed envelope under an error status is still a failure, raised without the body's
    // text.
    if (!sucesso)
        throw erroHttp(QString());
    return elemento;
}
