#pragma once
// The manager that serves a point of sale's SAT device, over a second
// FakeManager's peer: nfce/envia takes a CF-e's TX2 (URL-encoded whole)
// and issues it under its IdIntegracao ("<protocol>|<key>|06000|…"),
// nfce/consultaoffline answers the issued receipt of an IdIntegracao in
// the SAT's eleven fields (or "Nenhum registro foi encontrado"), and
// nfce/cancela cancels a receipt by its "chavenota" ("<protocol>|07000|…").
// Its print route is FakeManagerImpressao's, on the same FakeManager. Every
// route's answer can be scripted; the answers use "|".
#include "support/FakeManager.h"

#include <QDateTime>
#include <QMap>
#include <functional>
#include <mutex>

class FakeManagerSAT
{
public:
    explicit FakeManagerSAT(FakeManager &manager);

    struct Cupom
    {
        QString id, chave, numero, status, tx2;
        QDateTime emissao;
    };

    // An answer for a route ("envia", "consultaoffline", "cancela") given
    // what it received (the TX2, the IdIntegracao, the key) and the answer
    // it would give; an empty result keeps that answer.
    using Script = std::function<QString(const QString &recebido, const QString &padrao)>;
    void script(const QString &rota, Script resposta);

    // A receipt the SAT issued before (status "06000" or "07000").
    void emitir(const Cupom &cupom);
    bool tem(const QString &id) const;
    Cupom cupom(const QString &id) const;
    // The key the SAT gives the receipt of an IdIntegracao.
    static QString chaveDe(const QString &id);

private:
    FakePeer::Reply envia(const FakePeer::Request &r);
    FakePeer::Reply consulta(const FakePeer::Request &r);
    FakePeer::Reply cancela(const FakePeer::Request &r);
    QString roteiro(const QString &rota, const QString &recebido, const QString &padrao) const;

    FakeManager &m_manager;
    mutable std::mutex m_mutex;
    QMap<QString, Script> m_scripts;
    QMap<QString, Cupom> m_cupons;
    int m_protocolo = 0;
};
