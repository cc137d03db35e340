#include "framework/C_Menus.h"
#include "platform/EventGuard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// Escape on an open drop-down closes the drop-down only: the list takes the
// key before a window's Escape item ("Sair") can, so the window stays.
class EscapeDoPopup : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            if (tecla->key() == Qt::Key_Escape && tecla->modifiers() == Qt::NoModifier)
                tecla->accept();
        }
        return false;
    }
};

// One filter for each window with an Escape item, gone with the window (a
// filter of the application's own would outlive the module's library).
void instalaEscapeDoPopup(QWidget &janela)
{
    static const QString nome = QStringLiteral("EscapeDoPopup");
    if (!qApp || janela.findChild<QObject *>(nome, Qt::FindDirectChildrenOnly))
        return;
    auto *filtro = new EscapeDoPopup(&janela);
    filtro->setObjectName(nome);
    qApp->installEventFilter(filtro);
}

} // namespace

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
    if (shortcut == QKeySequence(Qt::Key_Escape))
        instalaEscapeDoPopup(window);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    window.addAction(item);
    QObject::connect(item, &QAction::triggered, item, Guard(std::move(handler)));
    return item;
}
