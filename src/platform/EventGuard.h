#pragma once
// The one road of every handler a user triggers: the silent abort ends the
// action quietly, any other exception goes to the application's exception
// handler (the error window once the host handed over its connection).
// Nothing throws through Qt's event loop.
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class TApplication
{
public:
    using ExceptionHandler = std::function<void(const std::exception &)>;

    static TApplication &Instance();
    // The installed handler; without one the message goes to a plain error box.
    void SetOnException(ExceptionHandler handler) { m_onException = std::move(handler); }
    bool HasExceptionHandler() const { return bool(m_onException); }
    void HandleException(const std::exception &e);
    // The host program's path (its folder holds the grid translation file).
    static QString ExeName();
    // The caption of message boxes that name none: the title set here, else
    // the display name the host gave its application, else the suite's
    // name; never the host program's file name.
    QString Title() const;
    void SetTitle(const QString &title) { m_title = title; }
    // Lets the event loop run once (batch loops, after each progress line).
    static void ProcessMessages();

private:
    ExceptionHandler m_onException;
    QString m_title;
};

// Runs fn under the guard; returns whether it ended without exception.
bool Guarded(const std::function<void()> &fn) noexcept;

// Wraps a slot so it runs under the guard: connect(b, &QPushButton::clicked, Guard([this]{ … })).
template<class Fn>
auto Guard(Fn fn)
{
    return [fn = std::move(fn)](auto &&...args) mutable {
        Guarded([&] {
            if constexpr (std::is_invocable_v<Fn &, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn();
        });
    };
}
