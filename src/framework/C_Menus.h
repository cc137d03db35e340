#pragma once
// Context menus of the base windows: a menu shown on a right click in the
// window and items whose shortcut works anywhere in it.
#include <QKeySequence>
#include <functional>

class QAction;
class QMenu;
class QWidget;

QMenu *AttachContextMenu(QWidget &window, const QString &name);
// The item's handler runs under the event guard.
QAction *AddMenuItem(QWidget &window, QMenu &menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut, std::function<void()> handler);
