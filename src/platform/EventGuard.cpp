/*
 * Runs handlers so that no exception leaves them, and holds the application's title and exception
 * handler. Guarded catches what its function throws: EAbort ends quietly, everything else goes
 * through HandleException to the installed handler or an error box. The one TApplication instance
 * also supplies the default caption of those boxes.
 */
#include "platform/EventGuard.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

TApplication &TApplication::Instance()
{
    static TApplication application;
    return application;
}

void TApplication::HandleException(const std::exception &e)
{
    if (m_onException) {
        try {
            m_onException(e);
            return;
        } catch (const EAbort &) {
            return;
        } catch (const std::exception &inner) {
            // The handler itself failed (its translation query, say): show
            // the raw text instead of letting it reach the event loop.
            MessageDlg(QString::fromUtf8(inner.what()), TMsgDlgType::mtError, mbOK);
            return;
        } catch (...) {
        }
    }
    // Reached without a handler, or when the handler threw something other than a std::exception;
    // the original message is shown then.
    MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
}

QString TApplication::ExeName()
{
    return QCoreApplication::applicationFilePath();
}

QString TApplication::Title() const
{
    if (!m_title.isEmpty())
        return m_title;
    // Qt answers the program's name when the host set no display name.
    const QString display = QGuiApplication::applicationDisplayName();
    if (!display.isEmpty() && display != QCoreApplication::applicationName())
        return display;
    return QStringLiteral("KALDO");
}

void TApplication::ProcessMessages()
{
    // Pending handlers run before this returns, so the caller's data may have changed by then.
    QCoreApplication::processEvents();
}

bool Guarded(const std::function<void()> &fn) noexcept
{
    try {
        fn();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        // Reporting can throw as well, and an exception leaving this noexcept function would end
        // the program.
        try {
            TApplication::Instance().HandleException(e);
        } catch (...) {
        }
        return false;
    } catch (...) {
        try {
            TApplication::Instance().HandleException(Exception(QCoreApplication::translate("EventGuard", "Erro desconhecido")));
        } catch (...) {
        }
        return false;
    }
}
