/*
 * Plays a SOAP endorsement endpoint: one POST handler parses the envelope, records the call,
 * checks the operation and answers. A queued reply or fault goes first; otherwise the handler
 * makes an endorsement with the next protocol, or repeats the earlier one when told to remember.
 * The handler and the test's calls share this state in Roteiro, under its mutex. Calls are
 * recorded before they are checked, so chamadas also shows the refused ones.
 */
#include "support/FakeServicoAverbacao.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <mutex>

namespace {

const QString kNamespace = QStringLiteral("urn:ATMWebSvr");

// One scripted answer: texto is the content of the "return" element, or the faultstring when fault
// is set.
struct Resposta
{
    bool fault = false;
    QString texto;
};

// An RPC-style answer in ISO-8859-1, characters beyond it as references.
FakePeer::Reply envelope(int status, const std::function<void(QXmlStreamWriter &)> &corpo)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    // Declarations written before the first element land on the Envelope, so the prefixes hold for
    // everything corpo writes.
    w.writeNamespace(Soap::EnvelopeNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(Soap::XsiNs, QStringLiteral("xsi"));
    w.writeNamespace(Soap::XsdNs, QStringLiteral("xsd"));
    w.writeNamespace(kNamespace, QStringLiteral("ns1"));
    w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Body"));
    corpo(w);
    // Closes the Body and Envelope still open here; corpo has to close only the elements it opened
    // itself.
    w.writeEndDocument();
    // Added by hand because the writer fills a QString, which has no byte encoding. The name must
    // agree with the charset used to encode the text and with the content type below.
    texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    return {status, CodificaTextoSoap(texto, TCharsetSoap::Latin1), "text/xml; charset=ISO-8859-1"};
}

FakePeer::Reply fault(const QString &faultstring)
{
    return envelope(500, [&](QXmlStreamWriter &w) {
        w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Fault"));
        w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("SOAP-ENV:Server"));
        w.writeTextElement(QStringLiteral("faultstring"), faultstring);
        w.writeEndElement();
    });
}

} // namespace

struct FakeServicoAverbacao::Roteiro
{
    std::mutex mutex;
    QList<Resposta> respostas;
    QList<Chamada> chamadas;
    // Advances only when the service makes an endorsement of its own; scripted answers and
    // remembered repeats use no number.
    int proximoProtocolo = 1;
    // The protocols of the CT-e endorsed, by number, when it remembers.
    bool lembra = false;
    QMap<QString, QString> averbados;
};

FakeServicoAverbacao::FakeServicoAverbacao(FakePeer::Tls tls) : m_peer(tls), m_roteiro(std::make_shared<Roteiro>())
{
    m_peer.route("POST", kCaminho, [roteiro = m_roteiro](const FakePeer::Request &r) {
        Chamada chamada;
        chamada.soapAction = QString::fromUtf8(r.header("SOAPAction"));
        chamada.contentType = r.header("Content-Type");
        chamada.envelope = r.body;
        std::lock_guard lock(roteiro->mutex);
        TElementoSoap operacao;
        try {
            // Latin-1 gives every byte a character, so decoding cannot fail and only the parser
            // can reject the body.
            operacao = LeRespostaSoap(QString::fromLatin1(r.body));
        } catch (const Exception &e) {
            // Kept even though unreadable: the headers and raw bytes are set, and the four
            // parameters stay empty.
            roteiro->chamadas.append(chamada);
            return fault(QStringLiteral("Envelope ilegível: ") + e.Message());
        }
        chamada.usuario = operacao.textoFilho(QStringLiteral("usuario"));
        chamada.senha = operacao.textoFilho(QStringLiteral("senha"));
        chamada.codatm = operacao.textoFilho(QStringLiteral("codatm"));
        chamada.xmlCTe = operacao.textoFilho(QStringLiteral("xmlCTe"));
        roteiro->chamadas.append(chamada);
        // The header must arrive with its double quotes; the same action without them is refused.
        // A call refused here leaves the scripted queue untouched for the next one.
        if (operacao.nome != QLatin1String("averbaCTe20") || operacao.ns != kNamespace
            || chamada.soapAction != QLatin1String("\"urn:ATMWebSvr#averbaCTe20\""))
            return fault(QStringLiteral("Operação ou SOAPAction inválida: ") + chamada.soapAction);

        Resposta resposta;
        if (!roteiro->respostas.isEmpty()) {
            resposta = roteiro->respostas.takeFirst();
        } else {
            static const QRegularExpression nct(QStringLiteral("<nCT>(\\d+)</nCT>"));
            // Empty when the XML has no numeric nCT. Such a call is still endorsed, with an empty
            // NUMDOC, but never remembered.
            const QString numero = nct.match(chamada.xmlCTe).captured(1);
            if (roteiro->lembra && !numero.isEmpty() && roteiro->averbados.contains(numero)) {
                resposta.texto = JaAverbado(numero, roteiro->averbados.value(numero));
            } else {
                // Padded with zeros to ten digits: 1 becomes "0000000001".
                const QString protocolo = QStringLiteral("%1").arg(roteiro->proximoProtocolo++, 10, 10, QLatin1Char('0'));
                // Endorsements made before lembraAverbados are not in the map, so the next call
                // for such a number gets a new protocol, and that one is remembered.
                if (roteiro->lembra && !numero.isEmpty())
                    roteiro->averbados.insert(numero, protocolo);
                resposta.texto = Averbado(numero, protocolo);
            }
        }
        if (resposta.fault)
            return fault(resposta.texto);
        return envelope(200, [&](QXmlStreamWriter &w) {
            w.writeStartElement(kNamespace, QStringLiteral("averbaCTe20Response"));
            w.writeStartElement(QStringLiteral("return"));
            w.writeAttribute(Soap::XsiNs, QStringLiteral("type"), QStringLiteral("xsd:string"));
            // The reply's own markup is escaped into plain text here, so a client has to parse the
            // envelope first and then this string.
            w.writeCharacters(resposta.texto);
            w.writeEndElement();
            w.writeEndElement();
        });
    });
}

FakeServicoAverbacao::~FakeServicoAverbacao() = default;

QString FakeServicoAverbacao::endereco() const
{
    return m_peer.url().toString() + kCaminho;
}

void FakeServicoAverbacao::responde(const QString &retorno)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas.append({false, retorno});
}

void FakeServicoAverbacao::falhaSoap(const QString &faultstring)
{
    std::lock_guard lock(m_roteiro->mutex);
    // Faults share one queue with the replies of responde, so they come out in the order the test
    // scripted them.
    m_roteiro->respostas.append({true, faultstring});
}

void FakeServicoAverbacao::lembraAverbados()
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->lembra = true;
}

QList<FakeServicoAverbacao::Chamada> FakeServicoAverbacao::chamadas() const
{
    std::lock_guard lock(m_roteiro->mutex);
    return m_roteiro->chamadas;
}

QString FakeServicoAverbacao::Averbado(const QString &numDoc, const QString &protocolo)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // The values go in through a single arg call, so a "%" sequence inside one of them is not
    // taken for a placeholder.
    return QStringLiteral("<Response><AVERBADO><NUMDOC>%1</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>1</FILIALDOC>"
                          "<CNPJEMISSOR></CNPJEMISSOR><PROTOCOLO><DATA>%2</DATA><HORA>%3</HORA>"
                          "<PROTOCOLONUMERO>%4</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Response>")
        .arg(numDoc, agora.toString(QStringLiteral("dd/MM/yyyy")), agora.toString(QStringLiteral("HH:mm:ss")), protocolo);
}

QString FakeServicoAverbacao::JaAverbado(const QString &numDoc, const QString &protocolo)
{
    // Date and time are fixed text, unlike in Averbado, so the answer depends only on the
    // arguments. The protocol sits inside ERRODETALHE here, not directly under the outcome
    // element.
    return QStringLiteral("<Response><ERRO><NUMDOC>%1</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>1</FILIALDOC>"
                          "<CNPJEMISSOR></CNPJEMISSOR><ERRODETALHE><CODIGO>001</CODIGO>"
                          "<DESCCOMPLETA>Documento já averbado</DESCCOMPLETA><PROTOCOLO><DATA>01/02/2026</DATA>"
                          "<HORA>08:09:10</HORA><PROTOCOLONUMERO>%2</PROTOCOLONUMERO></PROTOCOLO></ERRODETALHE></ERRO>"
                          "</Response>")
        .arg(numDoc, protocolo);
}
