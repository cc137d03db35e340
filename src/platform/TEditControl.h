#pragma once
// What every edit control of the module shares: its class name as the
// suite knows it, read-only mode, background colour, tab stop, and an exit
// handler that runs when the focus leaves (after a data-aware control wrote
// its text into the field). The handler can be detached and attached again.
#include "platform/EventGuard.h"

#include <QColor>
#include <QFocusEvent>
#include <QWidget>
#include <functional>

class TFieldDataLink;

class TEditControl
{
public:
    using ExitHandler = std::function<void(QWidget &sender)>;
    virtual ~TEditControl() = default;

    virtual QString ClassName() const = 0;
    virtual QWidget &Widget() = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    QColor Color() { return Widget().palette().color(QPalette::Base); }
    void SetColor(const QColor &color);
    bool TabStop() { return Widget().focusPolicy() & Qt::TabFocus; }
    void SetTabStop(bool tabStop) { Widget().setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus); }

    ExitHandler OnExit;
    std::function<void(QWidget &sender)> OnEnter;
    // The data-aware controls' link; nullptr for plain controls.
    virtual TFieldDataLink *DataLink() { return nullptr; }
    // Writes the pending text into the field; raises when it does not read.
    virtual void UpdateRecord() {}

protected:
    // Focus left: write the field, then run the exit handler; a text that
    // cannot be written keeps the focus here.
    void DoExit();
    void DoEnter();
    // Writes the text; one that does not read waits for the real exit.
    void WriteQuietly();
};

// An edit control over a Qt widget class.
template<class Base>
class TControlT : public Base, public TEditControl
{
public:
    explicit TControlT(QWidget *parent = nullptr) : Base(parent) { this->setFocusPolicy(Qt::StrongFocus); }
    QWidget &Widget() override { return *this; }

protected:
    // Another window taking the focus (a dialog, a menu) is no exit: the
    // control keeps its place in its window, as the suite's controls do, so
    // neither handler runs; only the typed text is written.
    static bool windowChange(const QFocusEvent *event)
    {
        return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        Base::focusOutEvent(event);
        if (windowChange(event))
            WriteQuietly();
        else
            DoExit();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        if (!windowChange(event))
            DoEnter();
    }
};

// Detaches an exit handler for a scope and attaches it again.
class TExitHandlerDetach
{
public:
    explicit TExitHandlerDetach(TEditControl &control) : m_control(control), m_handler(std::move(control.OnExit))
    {
        control.OnExit = nullptr;
    }
    ~TExitHandlerDetach() { m_control.OnExit = std::move(m_handler); }
    const TEditControl::ExitHandler &Handler() const { return m_handler; }

private:
    TEditControl &m_control;
    TEditControl::ExitHandler m_handler;
};
