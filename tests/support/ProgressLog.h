#pragma once
// The progress log an e-document operation writes (a text and its colour
// per line), kept as the tests read it back.
#include "edoc/core/RotaDocumento.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct LinhaLog
{
    QString texto;
    QColor cor;
};

class ProgressLog : public QList<LinhaLog>
{
public:
    // What the operation under test writes its lines to.
    std::function<void(const QString &, const QColor &)> gravador()
    {
        return [this](const QString &texto, const QColor &cor) { append({texto, cor}); };
    }

    bool logou(const QString &texto, const QColor &cor) const
    {
        for (const LinhaLog &l : *this)
            if (l.texto == texto && l.cor == cor)
                return true;
        return false;
    }

    QStringList textos() const
    {
        QStringList out;
        for (const LinhaLog &l : *this)
            out << l.texto;
        return out;
    }

    // The failure lines, in red.
    QStringList vermelhas() const
    {
        QStringList out;
        for (const LinhaLog &l : *this)
            if (l.cor == CoresLog::Falha)
                out << l.texto;
        return out;
    }

    bool vermelhaComecando(const QString &inicio) const
    {
        for (const QString &l : vermelhas())
            if (l.startsWith(inicio))
                return true;
        return false;
    }
};
