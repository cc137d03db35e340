#pragma once
// What the TX2 generators and the status writers of the document kinds
// share: closing a part's query, setting a statement's text, and a status
// write in its own transaction with its lead text.
#include "platform/core/TQuery.h"

#include <QColor>
#include <functional>

namespace ConsultasTX2 {

// The console's log colours: black steps, red failures.
inline const QColor CorPasso = QColor(0, 0, 0);
inline const QColor CorFalha = QColor(255, 0, 0);

// Closes a part's query when the part ends, also on failure.
class Fechar
{
public:
    explicit Fechar(TQuery &q) : m_q(q) {}
    ~Fechar()
    {
        try {
            m_q.Close();
        } catch (...) {
        }
    }
    Fechar(const Fechar &) = delete;
    Fechar &operator=(const Fechar &) = delete;

private:
    TQuery &m_q;
};

inline void sql(TQuery &q, const char *text)
{
    q.SQL.SetText(QString::fromUtf8(text));
}

// Runs q in its own transaction (joined when the caller has one); a failure
// raises lead followed by the database's message.
void executarComLead(TQuery &q, const QString &lead);

// Runs escrever in one transaction (joined when the caller has one) with
// the replication mode switched on before and off after (habilitar and
// desabilitar: the caller's prepared "select kaldo_pkg_rpl.enable_/
// disable_replication_mode()"); the mode is off again after a failure too.
// The failure goes on with its message.
void emModoReplicacao(TQuery &habilitar, TQuery &desabilitar, const std::function<void()> &escrever);

} // namespace ConsultasTX2
