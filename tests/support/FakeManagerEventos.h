#pragma once
// The manifest events of the fake e-document manager, over a FakeManager's
// peer and store: mdfe/cancela, mdfe/encerra, mdfe/inccond, mdfe/email and
// mdfe/xml, the CT-e's cte/cancela and cte/email, and the coupon's
// nfce/cancela and nfce/email. A cancellation answered 135 and a closure enter the store, so
// the next consult of the key reads CANCELADA or ENCERRADA. Each route's
// answer can be scripted per request (a test may also route over it or
// make it fail through FakePeer::fail).
#include "support/FakeManager.h"

#include <functional>
#include <mutex>

class FakeManagerEventos
{
public:
    explicit FakeManagerEventos(FakeManager &manager);

    using Campos = QList<QPair<QString, QString>>;
    // An answer for the route ("cancela", "encerra", "inccond", "email",
    // "cte/cancela", "cte/email", "nfce/cancela", "nfce/email");
    // an empty result keeps the default answer.
    using Script = std::function<QString(const Campos &campos)>;
    void script(const QString &rota, Script resposta);
    // The default closure answer's word for the store ("ENCERRADA").
    void setSituacaoEncerramento(const QString &situacao);

private:
    FakeManager &m_manager;
    mutable std::mutex m_mutex;
    QMap<QString, Script> m_scripts;
    QString m_situacaoEncerramento = QStringLiteral("ENCERRADA");
    int m_protocolo = 0;
};
