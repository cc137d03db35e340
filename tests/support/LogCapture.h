#pragma once
// What a test reads back of the logs a secret must never reach: the Qt
// messages of the process (traces of the HTTP clients included) and the
// test cluster's server log.
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>

// Collects every Qt message while it lives (the categories still decide
// which messages are made).
class MessageLog
{
public:
    MessageLog()
    {
        log() = &m_lines;
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (log())
                log()->append(text);
        });
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        log() = nullptr;
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList &lines() const { return m_lines; }

private:
    static QStringList *&log()
    {
        static QStringList *current = nullptr;
        return current;
    }
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// What the server writes to its log from now on (scripts/test keeps it
// beside the cluster's socket).
class ServerLog
{
public:
    ServerLog() : m_file(QDir(DbFixture::env("KALDO_TEST_PGHOST")).filePath(QStringLiteral("server.log")))
    {
        if (m_file.open(QIODevice::ReadOnly))
            m_file.seek(m_file.size());
    }
    bool readable() const { return m_file.isOpen(); }
    QString written() { return m_file.isOpen() ? QString::fromUtf8(m_file.readAll()) : QString(); }

private:
    QFile m_file;
};
