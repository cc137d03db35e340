#pragma once
// A scripted insurer endorsement service for tests: one answer per id_cte
// and call (0 endorsement, 1 cancellation of the endorsement), a failure on
// demand, and the log of calls. Installed for its lifetime.
#include "integrations/core/AverbacaoCTe.h"
#include "platform/core/Exceptions.h"

#include <QList>
#include <QMap>
#include <QPair>

class FakeAverbacao final : public ServicoAverbacaoCTe
{
public:
    FakeAverbacao() : m_anterior(ServicoAverbacaoCTe::Install(this)) {}
    ~FakeAverbacao() override { ServicoAverbacaoCTe::Install(m_anterior); }

    // The answer to AverbarCTe(cancelamento, id_cte).
    void responder(qlonglong idCte, int cancelamento, const TXMLAverbacao &r) { m_respostas[{idCte, cancelamento}] = r; }
    // The call for the CT-e raises an Exception with the text.
    void falhar(qlonglong idCte, const QString &texto) { m_falhas[idCte] = texto; }

    // (id_cte, cancelamento) of each call, in order.
    const QList<QPair<qlonglong, int>> &chamadas() const { return m_chamadas; }

    TXMLAverbacao AverbarCTe(int cancelamento, double id_cte) override
    {
        const qlonglong id = qlonglong(id_cte);
        m_chamadas.append({id, cancelamento});
        if (m_falhas.contains(id))
            throw Exception(m_falhas.value(id));
        return m_respostas.value({id, cancelamento});
    }

private:
    ServicoAverbacaoCTe *m_anterior;
    QMap<QPair<qlonglong, int>, TXMLAverbacao> m_respostas;
    QMap<qlonglong, QString> m_falhas;
    QList<QPair<qlonglong, int>> m_chamadas;
};
