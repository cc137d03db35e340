#pragma once
// The module's exception family. Every operation raises with a Portuguese
// message text; EAbort is the silent exception that ends a user action
// without any box.
#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Silent end of an action: the event guard swallows it.
class EAbort : public Exception
{
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

// A text that does not read as a number or date.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// An error the database server reported; Message() is the server's message
// text, without severity prefix or SQLSTATE.
class EDatabaseError : public Exception
{
public:
    EDatabaseError(QString message, QString sqlState = {}, QString fullText = {})
        : Exception(std::move(message)), m_sqlState(std::move(sqlState)), m_fullText(std::move(fullText)) {}
    const QString &SqlState() const noexcept { return m_sqlState; }
    // The complete text of the driver (detail, hint, context) for the error window.
    const QString &FullText() const noexcept { return m_fullText; }
    QString ClassName() const override { return QStringLiteral("EDatabaseError"); }

private:
    QString m_sqlState;
    QString m_fullText;
};
