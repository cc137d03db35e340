#pragma once
// The fake insurers' endorsement service over FakePeer (https by default,
// with the tests' CA): POSTs to "/index.soap" with SOAPAction
// "urn:ATMWebSvr#averbaCTe20", the ISO-8859-1 body decoded and its four
// string parameters read. It answers the scripted reply text (escaped in
// the response element's first child), else an endorsement of its own with
// a new protocol (asked to, it remembers it and answers a repeat with the
// error 001 and the first protocol); a scripted Fault comes back with status 500, and so does
// a call it cannot read. Failures of the peer (error status, bad body,
// time-out, dropped connection) come from FakePeer on kCaminho.
#include "support/FakePeer.h"

#include "platform/core/Soap.h"

#include <QList>
#include <QString>
#include <memory>

class FakeServicoAverbacao
{
public:
    static inline const QString kCaminho = QStringLiteral("/index.soap");

    struct Chamada
    {
        QString soapAction;
        QByteArray contentType;
        QByteArray envelope;  // the bytes as they arrived
        QString usuario, senha, codatm, xmlCTe;
    };

    explicit FakeServicoAverbacao(FakePeer::Tls tls = FakePeer::Tls::Https);
    ~FakeServicoAverbacao();

    FakePeer &peer() { return m_peer; }
    // The endpoint address (the setting AverbacaoCTeEndereco).
    QString endereco() const;

    // The next call answers this text; several queue in order.
    void responde(const QString &retorno);
    // The next call gets a Fault with this faultstring (status 500).
    void falhaSoap(const QString &faultstring);

    // From now on the service remembers each CT-e it endorses (by nCT): a
    // CT-e endorsed before is answered with the error 001 carrying its
    // first protocol (JaAverbado), as the insurers answer a repeat.
    void lembraAverbados();

    QList<Chamada> chamadas() const;

    // The service's own endorsement of a CT-e number, with the protocol.
    static QString Averbado(const QString &numDoc, const QString &protocolo);
    // Its answer to a CT-e endorsed before: error 001 with the first protocol.
    static QString JaAverbado(const QString &numDoc, const QString &protocolo);

private:
    struct Roteiro;
    FakePeer m_peer;
    std::shared_ptr<Roteiro> m_roteiro;
};
