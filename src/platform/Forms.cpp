#include "platform/Forms.h"
#include "platform/TCustomGridView.h"
#include "platform/Main_StyleRepository.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QPlainTextEdit>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TForm::TForm(QWidget *owner) : QWidget(owner, Qt::Window), m_layout(new QVBoxLayout(this)), m_client(new QWidget(this))
{
    setFont(ModuleFont());
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_client->setObjectName(QStringLiteral("Client"));
    m_layout->addWidget(m_client, 1);
}

TForm::~TForm()
{
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void TForm::Free()
{
    Guarded([this] { FormDestroy(); });
    delete this;
}

int TForm::ShowModal()
{
    ::SetModalResult(*this, mrNone);
    return DialogService::Instance().ExecModal(*this);
}

void TForm::SetModalResult(int result)
{
    ::SetModalResult(*this, result);
    close();
}

QWidget *TForm::ActiveControl() const
{
    QWidget *focused = QApplication::focusWidget();
    return focused && focused != this && isAncestorOf(focused) ? focused : nullptr;
}

void TForm::SetActiveControl(QWidget *control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget *active = ActiveControl()) {
        // Park the focus on the window itself, so the control hears it leave.
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
        if (active->hasFocus())
            active->clearFocus();
    }
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_activatedSinceShow = false;
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    if (ShowHandlerAttached)
        Guarded([this] { FormShow(); });
    // Placed after the show handler, which opens the window's data, so the
    // grids size their columns to the rows the window opens with.
    if (!m_placed) {
        m_placed = true;
        placeOnScreen();
    }
}

void TForm::placeOnScreen()
{
    for (TCustomGridView *grid : findChildren<TCustomGridView *>()) {
        grid->FitColumnsToContents();
        grid->updateGeometry();
    }
    // The layouts cached their size hints before the columns were fitted.
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    const QScreen *s = screen();
    if (!s || isMaximized() || isFullScreen())
        return;
    const QRect available = s->availableGeometry();
    // The window manager's frame (title bar included) is outside the
    // widget's size, and not known yet before the first show.
    const QSize frame = frameMargins();
    // A size the window was given stays, widened to what its layout and its
    // toolbars need; otherwise the layout's preferred size. Never larger
    // than the screen.
    QSize size = testAttribute(Qt::WA_Resized) ? this->size() : sizeHint();
    // A toolbar shows every one of its buttons, as the suite's do: the width
    // it asks for counts as needed (a toolbar would fold the rest away).
    const QMargins margens = m_layout->contentsMargins();
    for (const QToolBar *barra : findChildren<QToolBar *>()) {
        if (barra->orientation() == Qt::Horizontal && barra->isVisibleTo(this))
            size.setWidth(std::max(size.width(), barra->sizeHint().width() + margens.left() + margens.right()));
    }
    size = size.expandedTo(minimumSizeHint()).expandedTo(minimumSize()).boundedTo(available.size() - frame);
    resize(size);
    const QSize outer = size + frame;
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
    m_watchingFrame = true;
}

QSize TForm::frameMargins() const
{
    const auto frameOf = [](const QWidget *w) {
        return (w->frameGeometry().size() - w->geometry().size()).expandedTo(QSize(0, 0));
    };
    if (!frameOf(this).isNull())
        return frameOf(this);
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {};
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && !w->isMaximized() && !(w->windowFlags() & Qt::FramelessWindowHint)
            && !frameOf(w).isNull())
            return frameOf(w);
    }
    // A title bar of two lines of text and thin borders, as window managers
    // draw them.
    const int border = 4;
    return {2 * border, std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), 2 * fontMetrics().height()) + 2 * border};
}

void TForm::keepFrameOnScreen()
{
    const QSize frame = (frameGeometry().size() - geometry().size()).expandedTo(QSize(0, 0));
    const QScreen *s = screen();
    if (frame.isNull() || !s || isMaximized() || isFullScreen())
        return;
    m_watchingFrame = false;
    const QRect available = s->availableGeometry();
    if (available.contains(frameGeometry()))
        return;
    const QSize size = this->size().boundedTo(available.size() - frame);
    resize(size);
    const QSize outer = size + frame;
    move(available.left() + (available.width() - outer.width()) / 2,
         available.top() + (available.height() - outer.height()) / 2);
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_watchingFrame = false;
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    TCloseAction action = TCloseAction::caHide;
    if (!Guarded([&] { FormClose(action); }) || action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
}

bool TForm::event(QEvent *event)
{
    // Until the window manager's frame is known: a window placed before it
    // was mapped may have been put with its client area where the frame
    // was meant to go (the title bar above the screen); the first paint
    // or activation after the frame came checks it again.
    if (m_watchingFrame
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Paint
            || event->type() == QEvent::WindowActivate))
        keepFrameOnScreen();
    if (event->type() == QEvent::WindowActivate && !m_activatedSinceShow) {
        m_activatedSinceShow = true;
        Guarded([this] { FormActivate(); });
    }
    return QWidget::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !KeyPreview)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only the focused control's delivery: a key its control ignores
    // travels on to the parents and is not seen twice.
    if (!widget || widget == this || widget->window() != this || widget != QApplication::focusWidget())
        return false;
    return previewKey(static_cast<QKeyEvent *>(event));
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (KeyPreview && !ActiveControl() && previewKey(event))
        return;
    QWidget::keyPressEvent(event);
}

bool TForm::previewKey(QKeyEvent *event)
{
    QChar key;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = QLatin1Char('\r');
    else if (event->key() == Qt::Key_Escape)
        key = QChar(0x1b);
    else if (!event->text().isEmpty())
        key = event->text().at(0);
    else
        return false;
    Guarded([&] { FormKeyPress(key); });
    return key.isNull();
}

namespace {

TCustomGridView *gridOf(QWidget *focused)
{
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<TCustomGridView *>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isMemo(QWidget *focused)
{
    for (QWidget *w = focused; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return true;
    }
    return false;
}

} // namespace

void TForm::MoveOnEnter(QChar &key, bool memoKeepsEnter, bool nothingWithoutFocus)
{
    if (key != QLatin1Char('\r'))
        return;
    QWidget *focused = ActiveControl();
    if (!focused && nothingWithoutFocus)
        return;
    if (TCustomGridView *grid = gridOf(focused)) {
        grid->SelectNextColumn();
        return;
    }
    if (memoKeepsEnter && isMemo(focused))
        return;
    key = QChar();
    if (focused)
        focusNextChild();
    else
        focusNextPrevChild(true);
}

TToolBarStrip::TToolBarStrip(TForm &form)
{
    auto white = [](QWidget *w) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::white);
        w->setPalette(p);
    };
    Panel_ToolBar = new QFrame(&form);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFixedHeight(37);
    white(Panel_ToolBar);
    auto *column = new QVBoxLayout(Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    white(Panel_TopToolBar);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(30);
    white(ToolBar1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    column->addWidget(Panel_TopToolBar);
    column->addWidget(ToolBar1);
    column->addWidget(Bevel_Panel);
    form.FormLayout()->insertWidget(0, Panel_ToolBar);
}

QToolButton *TToolBarStrip::AddButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // 70 × 26 as the suite draws them; a longer caption widens its button
    // instead of being cut.
    button->setMinimumWidth(70);
    button->setFixedHeight(26);
    ToolBar1->addWidget(button);
    return button;
}

bool TToolBarStrip::ButtonVisible(const QToolButton *button) const
{
    for (QAction *action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == button)
            return action->isVisible();
    }
    return button && !button->isHidden();
}

void TToolBarStrip::SetButtonVisible(QToolButton *button, bool visible)
{
    for (QAction *action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == button) {
            action->setVisible(visible);
            return;
        }
    }
    if (button)
        button->setVisible(visible);
}
