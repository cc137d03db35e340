/*
 * Answers event requests for several document kinds on a FakeManager's peer. The constructor
 * registers the routes: a POST body is split into fields, offered to the route's script and, if
 * that gives no text, passed to the default handler. The closure and the cancellations that look
 * the key up copy the document out of the manager, change the copy and store it back, so later
 * reads see the new state. m_mutex guards the scripts, the protocol counter and the closure word,
 * and is released before a script or the manager is called. The handlers capture this, so the
 * object must outlive the peer's use of them.
 */
#include "support/FakeManagerEventos.h"

#include <QDateTime>

namespace {

// Field names match in any case and the first match wins. A missing field gives an empty string,
// so callers cannot tell it from a field sent empty.
QString valorDe(const FakeManagerEventos::Campos &campos, const QString &nome)
{
    for (const auto &[n, v] : campos) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

FakePeer::Reply texto(const QString &corpo)
{
    return {200, corpo.toUtf8(), "text/plain; charset=utf-8"};
}

} // namespace

FakeManagerEventos::FakeManagerEventos(FakeManager &manager) : m_manager(manager)
{
    // nome: "cancela" for the manifest's route, "cte/cancela" for the CT-e's.
    const auto rota = [this](const QString &nome, std::function<QString(const Campos &)> padrao) {
        // A name without a slash belongs to the manifest: "cancela" becomes
        // /ManagerAPIWeb/mdfe/cancela, while "cte/cancela" keeps its own segment. Scripts are
        // looked up by the short name, so one stored under "mdfe/cancela" is not found.
        const QString caminho = nome.contains(QLatin1Char('/')) ? nome : QStringLiteral("mdfe/") + nome;
        m_manager.peer().route("POST", QStringLiteral("/ManagerAPIWeb/") + caminho,
                               [this, nome, padrao](const FakePeer::Request &r) {
                                   const Campos campos = FakeManager::fields(r.body);
                                   Script script;
                                   {
                                       // The script is copied under the lock and run after it, so
                                       // it may itself call script() or setSituacaoEncerramento()
                                       // without deadlocking on m_mutex.
                                       std::lock_guard l(m_mutex);
                                       script = m_scripts.value(nome);
                                   }
                                   // A scripted text replaces the default handler altogether,
                                   // store change included: a scripted refusal of a cancellation
                                   // leaves the document as it was.
                                   const QString resposta = script ? script(campos) : QString();
                                   return texto(resposta.isEmpty() ? padrao(campos) : resposta);
                               });
    };
    rota(QStringLiteral("cancela"), [this](const Campos &campos) -> QString {
        const QString chave = valorDe(campos, QStringLiteral("ChaveNota"));
        if (!m_manager.has(chave))
            return QStringLiteral("EXCEPTION|EspdManMDFeNotFoundException|Documento não encontrado");
        // The key must be checked first, because registrarCancelamento does not do it. With a
        // fresh counter the answer starts "935269000000001|135|".
        return registrarCancelamento(chave, 935269000000000, QStringLiteral("<procEventoMDFe chave=\"%1\"/>").arg(chave))
               + QStringLiteral("|135|Evento registrado e vinculado a MDF-e");
    });
    rota(QStringLiteral("encerra"), [this](const Campos &campos) -> QString {
        const QString chave = valorDe(campos, QStringLiteral("ChaveNota"));
        if (!m_manager.has(chave))
            return QStringLiteral("EXCEPTION|EspdManMDFeNotFoundException|Documento não encontrado");
        FakeManager::Documento doc = m_manager.document(chave);
        int protocolo;
        QString situacao;
        {
            std::lock_guard l(m_mutex);
            // Closures and cancellations draw on the same counter: a closure followed by a
            // cancellation take 1 and 2, each added to its own base.
            protocolo = ++m_protocolo;
            situacao = m_situacaoEncerramento;
        }
        doc.situacao = situacao;
        doc.protocoloEncerramento = QString::number(935268000000000 + protocolo);
        // "2026-11-05" is stored as "05/11/2026 00:00:00". A missing date, or one in another
        // format, falls back to today's.
        const QDate data = QDate::fromString(valorDe(campos, QStringLiteral("DataEncerramento")), QStringLiteral("yyyy-MM-dd"));
        doc.dtEncerramento = (data.isValid() ? data : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"))
                             + QStringLiteral(" 00:00:00");
        m_manager.store(doc);
        return doc.protocoloEncerramento + QStringLiteral("|135|Evento registrado e vinculado a MDF-e");
    });
    // No key is looked up here, so an unknown document gets the same answer and the store is
    // untouched.
    rota(QStringLiteral("inccond"), [](const Campos &) -> QString { return QStringLiteral("OK|135|Evento registrado e vinculado a MDF-e"); });
    rota(QStringLiteral("email"), [](const Campos &) -> QString { return QStringLiteral("Email enviado com sucesso"); });
    // The CT-e's cancellation is answered 101 and enters the store, its
    // event XML read back through the consult's xmlctecancelamento.
    rota(QStringLiteral("cte/cancela"), [this](const Campos &campos) -> QString {
        const QString chave = valorDe(campos, QStringLiteral("ChaveNota"));
        if (!m_manager.has(chave))
            return QStringLiteral("EXCEPTION|EspdManCTeNotFoundException|Documento não encontrado");
        return registrarCancelamento(chave, 135269000000000,
                                     QStringLiteral("<procEventoCTe chave=\"%1\"></procEventoCTe>").arg(chave))
               + QStringLiteral("|101|Cancelamento de CT-e homologado");
    });
    rota(QStringLiteral("cte/email"), [](const Campos &) -> QString { return QStringLiteral("Email enviado com sucesso"); });
    // The coupon's cancellation is answered 135 and enters the store, so
    // the consult that follows reads CANCELADA.
    rota(QStringLiteral("nfce/cancela"), [this](const Campos &campos) -> QString {
        const QString chave = valorDe(campos, QStringLiteral("ChaveNota"));
        if (!m_manager.has(chave))
            return QStringLiteral("EXCEPTION|EspdManNFCeHandleNotFoundException|Documento não encontrado");
        // The empty XML tells registrarCancelamento to leave the document's xmlCancelamento as it
        // is.
        return registrarCancelamento(chave, 135269100000000, QString())
               + QStringLiteral("|135|Evento registrado e vinculado a NFC-e");
    });
    rota(QStringLiteral("nfce/email"), [](const Campos &) -> QString { return QStringLiteral("Email enviado com sucesso"); });
    // The invoice's cancellation is answered 135 and enters the store, with
    // the event XML the consult's xmlcancdestinatario returns.
    rota(QStringLiteral("nfe/cancela"), [this](const Campos &campos) -> QString {
        const QString chave = valorDe(campos, QStringLiteral("ChaveNota"));
        if (!m_manager.has(chave))
            return QStringLiteral("EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado");
        return registrarCancelamento(chave, 142269000000000, FakeManager::kPrefixoXml + XmlCancelamentoNFe(chave))
               + QStringLiteral("|135|Evento registrado e vinculado a NF-e");
    });
    rota(QStringLiteral("nfe/email"), [](const Campos &) -> QString { return QStringLiteral("Email enviado com sucesso"); });
    // Echoes the note's number without touching any store: NumRPS=12 answers "12|100|Cancelamento
    // de NFSe registrado".
    rota(QStringLiteral("nfse/cancela"), [](const Campos &campos) -> QString {
        return valorDe(campos, QStringLiteral("NumRPS")) + QStringLiteral("|100|Cancelamento de NFSe registrado");
    });
    rota(QStringLiteral("nfse/exportaxml"), [this](const Campos &campos) -> QString {
        return enderecoXmlNFSe(valorDe(campos, QStringLiteral("NInicial")));
    });
    // This GET route and mdfe/xml below are registered directly on the peer, not through rota, so
    // script() has no effect on them.
    m_manager.peer().route("GET", kCaminhoXmlNFSe, [](const FakePeer::Request &r) {
        return FakePeer::Reply{200, XmlNFSe(r.queryValue(QStringLiteral("numero"))).toUtf8(), "application/xml"};
    });
    m_manager.peer().route("GET", QStringLiteral("/ManagerAPIWeb/mdfe/xml"), [this](const FakePeer::Request &r) {
        const QString chave = r.queryValue(QStringLiteral("ChaveNota"));
        if (!m_manager.has(chave))
            return texto(QStringLiteral("EXCEPTION|EspdManMDFeNotFoundException|Documento não encontrado"));
        return texto(m_manager.document(chave).xml);
    });
}

// Replaces any earlier script of the route from its next request on. An empty function brings the
// default answer back.
void FakeManagerEventos::script(const QString &rota, Script resposta)
{
    std::lock_guard l(m_mutex);
    m_scripts.insert(rota, std::move(resposta));
}

void FakeManagerEventos::setSituacaoEncerramento(const QString &situacao)
{
    std::lock_guard l(m_mutex);
    m_situacaoEncerramento = situacao;
}

QString FakeManagerEventos::XmlNFSe(const QString &numero)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Nfse><Numero>%1</Numero>"
                          "<Tomador>Açougue São João Ltda</Tomador></Nfse>")
        .arg(numero);
}

QString FakeManagerEventos::enderecoXmlNFSe(const QString &numero) const
{
    // Built from the same constant the constructor registers, so the address handed out and the
    // route serving it cannot drift apart.
    return m_manager.peer().url().toString() + kCaminhoXmlNFSe + QStringLiteral("?numero=") + numero;
}

QString FakeManagerEventos::XmlCancelamentoNFe(const QString &chave)
{
    return QStringLiteral("<procCancNFe versao=\"4.00\"><chNFe>%1</chNFe></procCancNFe>").arg(chave);
}

// The caller must have checked that the manager has the key. The base is 64-bit because these
// protocols have 15 digits, far beyond an int.
QString FakeManagerEventos::registrarCancelamento(const QString &chave, qlonglong baseProtocolo, const QString &xml)
{
    FakeManager::Documento doc = m_manager.document(chave);
    int protocolo;
    {
        std::lock_guard l(m_mutex);
        // Incremented under the lock so that two simultaneous requests cannot get the same
        // protocol.
        protocolo = ++m_protocolo;
    }
    doc.situacao = QStringLiteral("CANCELADA");
    doc.protocoloCancelamento = QString::number(baseProtocolo + protocolo);
    doc.dtCancelamento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (!xml.isEmpty())
        doc.xmlCancelamento = xml;
    m_manager.store(doc);
    return doc.protocoloCancelamento;
}
