#pragma once
// The fake SOAP trip-monitoring service over FakePeer: POSTs to its ASMX
// path, the two operations the module calls (ImportarViagem,
// CancelarViagem) read from the envelope, the quoted SOAPAction checked
// against namespace + "/" + operation, every envelope recorded. It answers
// a Retorno (Id, Mensagem, Identificador) from its script, then with a new
// positive Id; a scripted Fault comes back with status 500. A wrong
// SOAPAction or an envelope it cannot read gets a Fault too. Failures of the
// peer (error status, bad body, time-out, dropped connection) come from
// FakePeer on caminho().
#include "support/FakePeer.h"

#include "platform/core/Soap.h"

#include <QList>
#include <QString>
#include <memory>

class FakeMonitoramentoSoap
{
public:
    struct Chamada
    {
        QString soapAction;     // as sent, quotes included
        QByteArray envelope;    // the body as it arrived
        QString operacao;       // local name of the Body's element
        TElementoSoap elemento; // that element as read
    };

    explicit FakeMonitoramentoSoap(const QString &caminho = QStringLiteral("/sivirafull/Service.asmx"));
    ~FakeMonitoramentoSoap();

    FakePeer &peer() { return m_peer; }
    const QString &caminho() const { return m_caminho; }
    // The service address (and, unless a deployment says otherwise, its namespace).
    QString endereco() const;
    // The namespace the SOAPAction must begin with (default: endereco()).
    void defineNamespace(const QString &ns);

    // The next call gets this Retorno; several queue in order.
    void responde(qint64 id, const QString &mensagem);
    // The next call gets a Fault with this faultstring (status 500).
    void falhaSoap(const QString &faultstring);

    QList<Chamada> chamadas() const;

private:
    struct Roteiro;
    FakePeer m_peer;
    QString m_caminho;
    std::shared_ptr<Roteiro> m_roteiro;
};
