#pragma once
// A deployment setting replaced for one test through its environment
// variable ("KALDO_" + the name in capitals); a null value removes it. The
// previous state comes back when the guard goes.
#include <QByteArray>
#include <QString>

class ScopedSetting
{
public:
    ScopedSetting(const QString &name, const QByteArray &value)
        : m_variable("KALDO_" + name.toUpper().toLatin1()), m_saved(qgetenv(m_variable.constData())),
          m_had(qEnvironmentVariableIsSet(m_variable.constData()))
    {
        value.isNull() ? qunsetenv(m_variable.constData()) : qputenv(m_variable.constData(), value);
    }
    ~ScopedSetting() { m_had ? qputenv(m_variable.constData(), m_saved) : qunsetenv(m_variable.constData()); }
    ScopedSetting(const ScopedSetting &) = delete;
    ScopedSetting &operator=(const ScopedSetting &) = delete;

private:
    QByteArray m_variable;
    QByteArray m_saved;
    bool m_had;
};
