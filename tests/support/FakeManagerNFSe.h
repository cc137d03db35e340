#pragma once
// The service-note (NFS-e) routes of the fake e-document manager, over a
// FakeManager's peer: nfse/envia, nfse/resolve, nfse/consulta (by handle, by
// integration id, by CNPJ with RPS number and series, and the handle
// consult by CNPJ and integration id), nfse/descarta and nfse/email.
//
// envia: each RPS block (INCLUIRRPS … SALVARRPS) enters the store under a
// new handle, REGISTRADA, with its idIntegracao and RPS number and series
// (NumeroRps/SerieRps, or Birigui's Numerort/codigoseriert); the answer has
// one "<handle>|Lote recebido|" line per block, or for a note told so
// (setJaExiste) an already-exists line naming its RPS number and series.
// resolve: the handle's note takes the resolve's status (AUTORIZADA unless
// set). A consult answers the asked Campos of the first note found, each
// followed by "|", or "Nenhum registro encontrado". descarta: the handle
// leaves the store; an unknown one gets an EXCEPTION. email: "Email
// enviado" for every post. inutiliza: "<protocol>|102|102,<message>", the
// first answer again for a range voided before (the invoices' nfe/inutiliza
// is FakeManagerEnvio's). Any route's answer can be scripted.
#include "support/FakeManager.h"

#include <QMap>
#include <functional>
#include <mutex>

class FakeManagerNFSe
{
public:
    struct Nota
    {
        QString handle, idIntegracao, cnpj, nrps, serie, protocolo, motivo, situacao, dtAutorizacao, dtCancelamento,
            protocoloCancelamento;
    };

    explicit FakeManagerNFSe(FakeManager &manager, const QString &cnpj = QStringLiteral("12345678000195"));

    void store(const Nota &nota);
    QList<Nota> notas() const;
    std::optional<Nota> porIntegracao(const QString &id) const;
    // The note of this RPS number and series (any series when empty).
    std::optional<Nota> porRps(const QString &nrps, const QString &serie = QString()) const;
    // That note becomes CANCELADA with a cancellation protocol (the one
    // given, or "C" + its authorisation's) and time; false when the store
    // has none.
    bool cancelar(const QString &nrps, const QString &serie, const QString &protocolo = {});
    // The send answers an already-exists line for this integration id.
    void setJaExiste(const QString &idIntegracao);
    // The status a resolve leaves ("AUTORIZADA").
    void setSituacaoResolve(const QString &situacao);

    using Campos = QList<QPair<QString, QString>>;
    // A route's answer ("envia", "resolve", "consulta", "descarta", "email",
    // "inutiliza")
    // given what it received (fields, or the query for consulta); an empty
    // result keeps the default answer.
    using Script = std::function<QString(const Campos &recebido)>;
    void script(const QString &rota, Script resposta);

    // The consult's line as the tests of its reading give it, given the
    // line of the note found (without its CR LF); empty keeps it.
    using Linha = std::function<QString(const QString &linha)>;
    void setConsulta(Linha linha) { std::lock_guard l(m_mutex); m_linha = std::move(linha); }

    QStringList descartados() const;

private:
    FakePeer::Reply envia(const FakePeer::Request &r);
    FakePeer::Reply consulta(const FakePeer::Request &r);
    QString roteiro(const QString &rota, const Campos &recebido) const;

    FakeManager &m_manager;
    QString m_cnpj;
    mutable std::mutex m_mutex;
    QList<Nota> m_notas;
    QStringList m_jaExiste, m_descartados;
    QString m_situacaoResolve = QStringLiteral("AUTORIZADA");
    QMap<QString, Script> m_scripts;
    Linha m_linha;
    int m_handle = 0;
};
