#pragma once
// Drives the module's windows from outside as a user would, through Qt
// alone (object names, clicks, the grid's model), so a program that loads
// the built module with QLibrary can walk its windows: the host's shutdown
// test and the screenshot tool. Clicks are queued, so a click that runs a
// modal window returns to the caller's event loop at once.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QWidget>
#include <functional>

namespace WindowDriver {

// A shown top-level window of that object name.
inline QWidget *Window(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

inline QMessageBox *MessageBox()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Lets the event loop run until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Clicks a button of the window on the next turn of the event loop.
inline bool Click(QWidget *window, const QString &button)
{
    auto *b = window ? window->findChild<QAbstractButton *>(button) : nullptr;
    if (!b || !b->isEnabled())
        return false;
    QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

// The grid column whose title reads so; -1 when none.
inline int Column(const QTableView *grid, const QString &title)
{
    const QAbstractItemModel *model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    }
    return -1;
}

// Ticks (check column 0) up to `count` rows whose column `title` reads `value`.
inline int TickRows(QTableView *grid, const QString &title, const QString &value, int count)
{
    QAbstractItemModel *model = grid->model();
    const int column = Column(grid, title);
    int ticked = 0;
    for (int row = 0; row < model->rowCount() && ticked < count && column >= 0; ++row) {
        if (model->index(row, column).data().toString() != value)
            continue;
        if (model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole))
            ++ticked;
    }
    return ticked;
}

// Makes the first row whose column `title` reads `value` the current one.
inline bool SelectRow(QTableView *grid, const QString &title, const QString &value)
{
    QAbstractItemModel *model = grid->model();
    const int column = Column(grid, title);
    for (int row = 0; row < model->rowCount() && column >= 0; ++row) {
        if (model->index(row, column).data().toString() == value) {
            grid->setCurrentIndex(model->index(row, column));
            return true;
        }
    }
    return false;
}

} // namespace WindowDriver
