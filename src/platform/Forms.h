#pragma once
// The module's window class: published handlers as virtual methods that a
// descendant overrides (FormCreate after construction through Create,
// FormShow, FormActivate, FormClose and FormDestroy from Qt's events and
// Free), every one run under the event guard; a key preview that lets the
// window see keys before its focused control; modal runs through the
// dialog service.
#include "platform/DialogService.h"
#include "platform/EventGuard.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *owner = nullptr);
    ~TForm() override;

    // Constructs a window of class T and runs its FormCreate.
    template<class T, class... Args>
    static T *Create(Args &&...args)
    {
        auto *form = new T(std::forward<Args>(args)...);
        Guarded([form] { form->FormCreate(); });
        return form;
    }
    // Runs FormDestroy and deletes the window (the creator frees it).
    void Free();

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormClose(TCloseAction &action) {}
    virtual void FormDestroy() {}
    // Keys before the focused control while KeyPreview is on; a key set to
    // null is swallowed. Enter arrives as '\r'.
    virtual void FormKeyPress(QChar &key) {}

    bool KeyPreview = false;
    // Whether showing the window runs FormShow (the editor base detaches its
    // show handler for a read-only run and attaches it again later).
    bool ShowHandlerAttached = true;
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    int ShowModal();
    int ModalResult() const { return ModalResultOf(*this); }
    // Sets the modal result and closes the window.
    void SetModalResult(int result);
    // The focused control inside the window, nullptr when none.
    QWidget *ActiveControl() const;
    // nullptr takes the focus off the active control, so that its exit
    // handler runs and a data-aware control writes its field.
    void SetActiveControl(QWidget *control);
    void Close() { close(); }
    // The area below the toolbar strip where a descendant lays out its controls.
    QWidget *Client() const { return m_client; }
    QVBoxLayout *FormLayout() const { return m_layout; }

    // The Enter key of the suite: in a grid the next column (the key passes
    // on); in a memo kept when memoKeepsEnter; otherwise swallowed and the
    // focus moves to the next control.
    void MoveOnEnter(QChar &key, bool memoKeepsEnter, bool nothingWithoutFocus = false);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool previewKey(QKeyEvent *event);
    // First show: grids fit their columns, the window takes its size and is
    // centred on its screen.
    void placeOnScreen();
    // The window manager's frame around the window: the one it reported,
    // else the frame of a window it decorated already, else a title bar's
    // guess; none on a platform without a window manager.
    QSize frameMargins() const;
    // Once the window manager framed the window, its frame is kept inside
    // the screen's available area (a frame larger than guessed, or a
    // window put by its client area before it was framed).
    void keepFrameOnScreen();

    QVBoxLayout *m_layout;
    QWidget *m_client;
    bool m_activatedSinceShow = false;
    bool m_placed = false;
    bool m_watchingFrame = false;
    bool m_filtering = false;
};

// A window of class T created for one run (a dialog shown modally, a
// preview) and, when a global variable is given, held by it meanwhile.
// Leaving the scope clears the variable (while it still holds this window)
// and frees the window, however the run ends.
template<class T>
class TJanelaTemporaria
{
public:
    template<class... Args>
    explicit TJanelaTemporaria(T **global, Args &&...args)
        : m_global(global), m_janela(TForm::Create<T>(std::forward<Args>(args)...))
    {
        if (m_global)
            *m_global = m_janela;
    }
    ~TJanelaTemporaria()
    {
        if (m_global && *m_global == m_janela)
            *m_global = nullptr;
        m_janela->Free();
    }
    TJanelaTemporaria(const TJanelaTemporaria &) = delete;
    TJanelaTemporaria &operator=(const TJanelaTemporaria &) = delete;

    T *operator->() const { return m_janela; }
    T &operator*() const { return *m_janela; }
    T *get() const { return m_janela; }

private:
    T **m_global;
    T *m_janela;
};

// The white toolbar strip at the top of the suite's windows: Panel_ToolBar
// (37 pixels), Panel_TopToolBar (5 pixels), ToolBar1 (buttons 70 × 26) and
// the bottom line Bevel_Panel.
class TToolBarStrip
{
public:
    explicit TToolBarStrip(TForm &form);
    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QToolBar *ToolBar1;
    QFrame *Bevel_Panel;
    QToolButton *AddButton(const QString &name, const QString &caption, const QString &hint);
    // A button of the strip is shown or hidden through its toolbar action
    // (QToolBar ignores the widget's own visibility); the state holds also
    // while the window is hidden.
    bool ButtonVisible(const QToolButton *button) const;
    void SetButtonVisible(QToolButton *button, bool visible);
};
