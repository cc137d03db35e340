/*
 * Answers SOAP calls over HTTP from a queue of scripted results, and records each call for the
 * test to inspect. The constructor registers one handler that parses the envelope, checks
 * operation, namespace and SOAPAction in that order, and then takes the next queued answer or
 * makes up a successful one. The handler and the public methods meet only in a shared Roteiro,
 * guarded by its mutex. Answers must be queued before the call they are meant for.
 */
#include "support/FakeMonitoramentoSoap.h"

#include <QXmlStreamWriter>
#include <mutex>

namespace {

struct Resposta
{
    bool fault = false;
    qint64 id = 0;
    QString texto;  // the Mensagem, or the faultstring
};

// Wraps what corpo writes in Envelope and Body. The namespaces are declared before the first
// element so that they land on Envelope, which binds the "soap" prefix that the faultcode text
// relies on. writeEndDocument closes whatever is still open, Body and Envelope included.
QByteArray envelopeSoap(const std::function<void(QXmlStreamWriter &)> &corpo)
{
    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartDocument();
    w.writeNamespace(Soap::EnvelopeNs, QStringLiteral("soap"));
    w.writeNamespace(Soap::XsiNs, QStringLiteral("xsi"));
    w.writeNamespace(Soap::XsdNs, QStringLiteral("xsd"));
    w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Body"));
    corpo(w);
    w.writeEndDocument();
    return texto.toUtf8();
}

FakePeer::Reply fault(const QString &faultstring)
{
    return {500, envelopeSoap([&](QXmlStreamWriter &w) {
                w.writeStartElement(Soap::EnvelopeNs, QStringLiteral("Fault"));
                w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("soap:Server"));
                w.writeTextElement(QStringLiteral("faultstring"), faultstring);
                w.writeEndElement();
            }),
            "text/xml; charset=utf-8"};
}

} // namespace

// State shared by the fixture and its handler, which holds its own reference. The fixture's
// members are destroyed in reverse order, so its reference goes before the peer stops; the
// handler's copy keeps the state alive for a request still running.
struct FakeMonitoramentoSoap::Roteiro
{
    std::mutex mutex;
    QString ns;
    QList<Resposta> respostas;
    QList<Chamada> chamadas;
    qint64 proximoId = 7001;
};

FakeMonitoramentoSoap::FakeMonitoramentoSoap(const QString &caminho)
    : m_caminho(caminho), m_roteiro(std::make_shared<Roteiro>())
{
    // The peer is declared before the other members and so is already listening, which gives
    // endereco() its final port.
    m_roteiro->ns = endereco();
    m_peer.route("POST", m_caminho, [roteiro = m_roteiro](const FakePeer::Request &r) {
        Chamada chamada;
        chamada.soapAction = QString::fromUtf8(r.header("SOAPAction"));
        chamada.envelope = r.body;
        // Held until the reply is built, so calls are handled one at a time and are recorded in
        // the order they are answered.
        std::lock_guard lock(roteiro->mutex);
        try {
            chamada.elemento = LeRespostaSoap(QString::fromUtf8(r.body));
        } catch (const Exception &e) {
            // An unreadable envelope is recorded too, with its operation and element left empty.
            roteiro->chamadas.append(chamada);
            return fault(QStringLiteral("Envelope ilegível: ") + e.Message());
        }
        chamada.operacao = chamada.elemento.nome;
        roteiro->chamadas.append(chamada);
        const QString esperada = QLatin1Char('"') + roteiro->ns + QLatin1Char('/') + chamada.operacao + QLatin1Char('"');
        const bool conhecida = chamada.operacao == QLatin1String("ImportarViagem")
                               || chamada.operacao == QLatin1String("CancelarViagem");
        // A call refused here or by the SOAPAction check takes nothing from the queue, so the
        // scripted answer waits for the next valid call.
        if (!conhecida || chamada.elemento.ns != roteiro->ns)
            return fault(QStringLiteral("Operação desconhecida: ") + chamada.operacao);
        if (chamada.soapAction != esperada)
            return fault(QStringLiteral("SOAPAction inválida: ") + chamada.soapAction);

        // The counter advances even when a queued answer replaces this one: of three valid calls
        // with only the second scripted, the first gets 7001 and the third 7003.
        Resposta resposta{false, roteiro->proximoId++, QStringLiteral("Viagem recebida")};
        if (!roteiro->respostas.isEmpty())
            resposta = roteiro->respostas.takeFirst();
        if (resposta.fault)
            return fault(resposta.texto);
        // The identifier is echoed from inside Viagem when the call has that element, otherwise
        // from the operation element itself.
        const TElementoSoap *viagem = chamada.elemento.filho(QStringLiteral("Viagem"));
        const QString identificador = viagem ? viagem->textoFilho(QStringLiteral("Identificador"))
                                             : chamada.elemento.textoFilho(QStringLiteral("Identificador"));
        return FakePeer::Reply{200, envelopeSoap([&](QXmlStreamWriter &w) {
                                   w.writeDefaultNamespace(roteiro->ns);
                                   w.writeStartElement(roteiro->ns, chamada.operacao + QStringLiteral("Response"));
                                   w.writeStartElement(roteiro->ns, chamada.operacao + QStringLiteral("Result"));
                                   w.writeTextElement(roteiro->ns, QStringLiteral("Id"), QString::number(resposta.id));
                                   w.writeTextElement(roteiro->ns, QStringLiteral("Mensagem"), resposta.texto);
                                   w.writeTextElement(roteiro->ns, QStringLiteral("Identificador"), identificador);
                                   w.writeEndElement();
                                   w.writeEndElement();
                               }),
                               "text/xml; charset=utf-8"};
    });
}

FakeMonitoramentoSoap::~FakeMonitoramentoSoap() = default;

QString FakeMonitoramentoSoap::endereco() const
{
    return m_peer.url().toString() + m_caminho;
}

// Applies to later calls: it changes the SOAPAction and element namespace they must carry as well
// as the namespace of the answers.
void FakeMonitoramentoSoap::defineNamespace(const QString &ns)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->ns = ns;
}

void FakeMonitoramentoSoap::responde(qint64 id, const QString &mensagem)
{
    std::lock_guard lock(m_roteiro->mutex);
    m_roteiro->respostas.append({false, id, mensagem});
}

void FakeMonitoramentoSoap::falhaSoap(const QString &faultstring)
{
    std::lock_guard lock(m_roteiro->mutex);
    // Faults and results share one queue, so they come out in the order the test scripted them.
    // The id is unused in a Fault.
    m_roteiro->respostas.append({true, 0, faultstring});
}

QList<FakeMonitoramentoSoap::Chamada> FakeMonitoramentoSoap::chamadas() const
{
    std::lock_guard lock(m_roteiro->mutex);
    return m_roteiro->chamadas;
}
