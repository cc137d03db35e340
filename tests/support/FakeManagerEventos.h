#pragma once
// The manifest events of the fake e-document manager, over a FakeManager's
// peer and store: mdfe/cancela, mdfe/encerra, mdfe/inccond, mdfe/email and
// mdfe/xml, the CT-e's cte/cancela and cte/email, the coupon's
// nfce/cancela and nfce/email, the invoice's nfe/cancela and nfe/email and
// the service note's nfse/cancela and nfse/exportaxml. A cancellation
// answered 135 and a closure enter the store, so the next consult of the key
// reads CANCELADA or ENCERRADA. nfse/exportaxml answers the address of a
// service note's XML that the fake itself serves (XmlNFSe, by NInicial).
// Each route's answer can be scripted per request (a test may also route
// over it or make it fail through FakePeer::fail).
#include "support/FakeManager.h"

#include <functional>
#include <mutex>

class FakeManagerEventos
{
public:
    explicit FakeManagerEventos(FakeManager &manager);

    using Campos = QList<QPair<QString, QString>>;
    // An answer for the route ("cancela", "encerra", "inccond", "email",
    // "cte/cancela", "cte/email", "nfce/cancela", "nfce/email", "nfe/cancela",
    // "nfe/email", "nfse/cancela", "nfse/exportaxml"); an empty result keeps
    // the default answer.
    using Script = std::function<QString(const Campos &campos)>;
    void script(const QString &rota, Script resposta);
    // The default closure answer's word for the store ("ENCERRADA").
    void setSituacaoEncerramento(const QString &situacao);

    // The XML of a service note the fake serves (UTF-8, accents included),
    // and where nfse/exportaxml says it is.
    static QString XmlNFSe(const QString &numero);
    QString enderecoXmlNFSe(const QString &numero) const;
    static inline const QString kCaminhoXmlNFSe = QStringLiteral("/ManagerAPIWeb/nfse/arquivo");
    // What the invoice cancellation stores as the event XML, behind the
    // manager's 9 characters the console drops.
    static QString XmlCancelamentoNFe(const QString &chave);

private:
    // The authority registered the cancellation: the document enters the
    // store as CANCELADA with a protocol, the time and the event XML (kept
    // when none is given); returns the protocol.
    QString registrarCancelamento(const QString &chave, qlonglong baseProtocolo, const QString &xml);

    FakeManager &m_manager;
    mutable std::mutex m_mutex;
    QMap<QString, Script> m_scripts;
    QString m_situacaoEncerramento = QStringLiteral("ENCERRADA");
    int m_protocolo = 0;
};
