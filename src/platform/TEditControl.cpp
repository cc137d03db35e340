/*
 * Runs the focus handling shared by the edit controls: on leaving, the pending text is written
 * before OnExit runs, and a failed write stops the exit.
 */
#include "platform/TEditControl.h"

#include <QPalette>
#include <exception>

void TEditControl::SetColor(const QColor &color)
{
    QWidget &w = Widget();
    QPalette p = w.palette();
    p.setColor(QPalette::Base, color);
    w.setPalette(p);
    w.setProperty("kaldoColor", color);
}

void TEditControl::DoExit()
{
    if (!Guarded([this] { UpdateRecord(); })) {
        Widget().setFocus();
        return;
    }
    if (OnExit) {
        QWidget &sender = Widget();
        Guarded([&] { OnExit(sender); });
    }
}

void TEditControl::WriteQuietly()
{
    // A standard exception is dropped without a report; DoExit calls UpdateRecord again later,
    // under the guard.
    try {
        UpdateRecord();
    } catch (const std::exception &) {
    }
}

void TEditControl::DoEnter()
{
    if (OnEnter) {
        QWidget &sender = Widget();
        Guarded([&] { OnEnter(sender); });
    }
}
