#pragma once
// What the three units of the NF-e TX2 generator share (not for other users).
#include "platform/core/TQuery.h"

#include <QColor>

namespace NFeTX2Comum {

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

} // namespace NFeTX2Comum
