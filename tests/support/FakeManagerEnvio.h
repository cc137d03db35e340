#pragma once
// The send routes of the fake e-document manager for one document kind,
// over a FakeManager's peer and store: <kind>/envia, the consult of a
// batch, <kind>/resolve and <kind>/descarta. The kind says how its TX2
// blocks name their key, number, series and batch; the CT-e's is CTe(),
// another kind adds its own Tipo and routes the same way.
//
// envia: each block's key enters the store, authorised unless a document of
// that key was stored before (which keeps its state); every document of the
// post joins the batch of its batch line. The consult "Filtro=lote=N"
// answers one consult line per document of the batch, in the order posted.
// resolve: a REGISTRADA document (or one the store does not know) becomes
// AUTORIZADA. descarta: the key leaves the store; an unknown key gets an
// EXCEPTION whose message holds "não foi encontrado". inutiliza: a range is
// voided ("<protocol>|102|..."; the script gets the posted body), and a
// range voided before gets its first answer again. Each route's answer
// can be scripted (a test may also make it fail through FakePeer::fail).
#include "support/FakeManager.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <mutex>

class FakeManagerEnvio
{
public:
    struct Tipo
    {
        QString tipo;              // path segment: "cte"
        QString inicioBloco;       // the line that opens a document: "incluirCTe"
        QString campoChave;        // field holding the key: "ID_3"
        QString prefixoChave;      // what precedes the key in it: "CTe"
        QString campoLote;         // the batch number's field: "idLote"
        QString campoNumero;       // "nCT_12"
        QString campoSerie;        // "serie_11"
        QString motivoAutorizado;  // "Autorizado o uso do CT-e"
        QString xml;               // the authorised XML, %1 the key
        QString naoEncontrado;     // the EXCEPTION of an unknown key
        // The consult by key of the kind's own (the NFC-e's): the XML field
        // as the manager wraps it (%1 the XML), an unknown key answered
        // with an empty text, "Filtro=chave=K+and+…" read up to the "+",
        // and the answer scriptable as route "consulta". Empty: the
        // FakeManager's consult.
        QString xmlConsulta = {};
    };
    static Tipo CTe();
    // The NF-e's: blocks open with "INCLUIR", the key in "ID_A03=NFe<K>",
    // the batch in "NumLote".
    static Tipo NFe();
    // The NFC-e's: as the NF-e's with the key in "ID_A03=NFCE<K>", the XML
    // of the consult wrapped in a character-data section.
    static Tipo NFCe();

    FakeManagerEnvio(FakeManager &manager, Tipo tipo);

    // An answer for a route ("envia", "resolve", "descarta", "lote", "inutiliza",
    // "consulta" for a kind with its own consult) given
    // what it received (the posted text, the key, the batch number) and the
    // answer it would give; an empty result keeps that answer.
    using Script = std::function<QString(const QString &recebido, const QString &padrao)>;
    void script(const QString &rota, Script resposta);
    // Every consult line this fake and its FakeManager answer (the batch's,
    // by key, the kind's own) in the form FakeManager::consultLineAs names.
    void consultasComo(const QString &forma, int campo);

    // A document of this kind as envia authorises it (a new protocol, the
    // kind's XML), not yet in the store.
    FakeManager::Documento autorizado(const QString &chave);

    // Keys received by descarta, in order.
    QStringList descartadas() const;
    // Batch numbers received by envia, in order (empty for a post without one).
    QStringList lotes() const;

private:
    FakePeer::Reply envia(const FakePeer::Request &r);
    FakePeer::Reply consulta(const FakePeer::Request &r);
    FakePeer::Reply consultaPorChave(const FakePeer::Request &r, const QString &filtro);
    FakePeer::Reply resolve(const FakePeer::Request &r);
    FakePeer::Reply descarta(const FakePeer::Request &r);
    FakePeer::Reply inutiliza(const FakePeer::Request &r);
    QString roteiro(const QString &rota, const QString &recebido, const QString &padrao) const;

    FakeManager &m_manager;
    Tipo m_tipo;
    mutable std::mutex m_mutex;
    QMap<QString, Script> m_scripts;
    QMap<QString, QStringList> m_lotes;  // batch number -> keys in the order posted
    QStringList m_lotesRecebidos;
    QStringList m_descartadas;
    int m_protocolo = 0;
};
