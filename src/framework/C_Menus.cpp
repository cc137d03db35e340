#include "framework/C_Menus.h"
#include "platform/EventGuard.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

QMenu *AttachContextMenu(QWidget &window, const QString &name)
{
    auto *menu = new QMenu(&window);
    menu->setObjectName(name);
    window.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&window, &QWidget::customContextMenuRequested, menu,
                     [menu, &window](const QPoint &at) { menu->popup(window.mapToGlobal(at)); });
    return menu;
}

QAction *AddMenuItem(QWidget &window, QMenu &menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut, std::function<void()> handler)
{
    auto *item = menu.addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    window.addAction(item);
    QObject::connect(item, &QAction::triggered, item, Guard(std::move(handler)));
    return item;
}
