/*
 * Shows message boxes, input boxes, file choosers, print dialogs and modal windows through one
 * replaceable service object. The free functions build a request or pass their arguments to the
 * service that DialogService::Instance() returns, and translate its answer where the caller
 * expects other codes. The Qt implementation serves until Install puts another in its place. For a
 * window that is not a QDialog, the modal result travels as a property on the widget, which
 * ExecModal reads once the window is hidden.
 */
#include "platform/DialogService.h"
#include "platform/EventGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// The blank QLineEdit keeps on each side of its text.
constexpr int kMargemEdit = 2;

// Qt puts the program's file name on a dialog without a caption.
QString titulo(const QString &caption)
{
    return caption.isEmpty() ? TApplication::Instance().Title() : caption;
}

class QtDialogService final : public DialogService
{
public:
    TModalResult Message(MessageRequest &r) override
    {
        QMessageBox box;
        QCheckBox *caixa = nullptr;
        if (r.checkBox) {
            caixa = new QCheckBox(r.checkBox->caption);
            caixa->setChecked(r.checkBox->checked);
            if (r.checkBox->width > 0)
                caixa->setMinimumWidth(r.checkBox->width);
            // The box takes ownership of the check box, so nothing deletes it here and its state
            // has to be read before the box leaves scope.
            box.setCheckBox(caixa);
        }
        if (r.height > 0)
            box.setMinimumHeight(r.height);
        box.setWindowTitle(titulo(r.caption));
        box.setText(r.text);
        switch (r.type) {
        case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); break;
        case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); break;
        case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); break;
        case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); break;
        case TMsgDlgType::mtCustom: break;
        }
        // One table serves both directions: the first loop turns request bits into buttons, the
        // second turns the clicked button back into a result.
        const struct { int btn; QMessageBox::StandardButton std; TModalResult result; } map[] = {
            {mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo}, {mbOK, QMessageBox::Ok, mrOk},
            {mbCancel, QMessageBox::Cancel, mrCancel}, {mbAbort, QMessageBox::Abort, mrAbort},
            {mbRetry, QMessageBox::Retry, mrRetry}, {mbIgnore, QMessageBox::Ignore, mrIgnore}};
        for (const auto &m : map) {
            if (r.buttons & m.btn) {
                QAbstractButton *b = box.addButton(m.std);
                // A defaultButton of 0, or one that is not among the requested buttons, matches
                // nothing here and leaves the choice to QMessageBox.
                if (r.defaultButton == m.btn)
                    box.setDefaultButton(static_cast<QPushButton *>(b));
            }
        }
        const int clicked = box.exec();
        // Copied back whichever button closed the box, so a cancelled message still reports the
        // tick.
        if (caixa)
            r.checkBox->checked = caixa->isChecked();
        for (const auto &m : map) {
            if (clicked == m.std)
                return m.result;
        }
        return mrCancel;
    }

    std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &value) override
    {
        QInputDialog dialogo;
        dialogo.setWindowTitle(titulo(caption));
        dialogo.setLabelText(prompt);
        dialogo.setTextValue(value);
        // The edit shows the text it offers whole (within the screen), not
        // its end only.
        if (auto *edit = dialogo.findChild<QLineEdit *>()) {
            const int moldura = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            const QMargins margens = edit->textMargins();
            // One average character is added as slack, and frame and blank count on both sides: a
            // 300 pixel text with a 7 pixel average character, a 1 pixel frame and no margins
            // needs 300 + 7 + 2 * (1 + 2) = 313.
            const int largura = edit->fontMetrics().horizontalAdvance(value) + edit->fontMetrics().averageCharWidth()
                                + 2 * (moldura + kMargemEdit) + margens.left() + margens.right();
            const QScreen *tela = dialogo.screen();
            // Four fifths of the available width, 1536 on a 1920 pixel screen; without a screen
            // the limit equals the wanted width and cuts nothing.
            const int limite = tela ? tela->availableGeometry().width() * 4 / 5 : largura;
            edit->setMinimumWidth(qMin(largura, limite));
        }
        if (dialogo.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialogo.textValue();
    }

    QString ChooseFolder(const QString &caption, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(nullptr, titulo(caption), start);
    }

    QString OpenFileName(const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(nullptr, titulo(caption), dir, filter);
    }

    QString SaveFileName(const QString &caption, const QString &file, const QStringList &filters, int *selectedFilter) override
    {
        QString chosen;
        const QString name =
            QFileDialog::getSaveFileName(nullptr, titulo(caption), file, filters.join(QLatin1String(";;")), &chosen);
        // A choice not found in the list gives -1, which becomes 0. The index is written after a
        // cancel too.
        if (selectedFilter)
            *selectedFilter = qMax(0, int(filters.indexOf(chosen)));
        return name;
    }

    bool PrintDialog(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted;
    }

    bool PrinterSetup(QPrinter &printer) override { return PrintDialog(printer); }

    // A QDialog runs its own exec and returns that result. Any other widget is made application
    // modal before it is shown, since changing the modality of a visible window has no effect, and
    // local event processing then runs until the window is hidden or deleted.
    int ExecModal(QWidget &window) override
    {
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            return dialog->exec();
        QPointer<QWidget> guard(&window);
        window.setWindowModality(Qt::ApplicationModal);
        window.setAttribute(Qt::WA_ShowModal, true);
        window.show();
        QEventLoop loop;
        const auto closed = QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
        // guard turns null when the window is deleted and is tested first, so isVisible is not
        // called on a destroyed window.
        while (guard && window.isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(closed);
        return guard ? ModalResultOf(window) : mrCancel;
    }
};

QtDialogService &qtService()
{
    static QtDialogService service;
    return service;
}

// Returns a reference to the stored pointer so that Install can assign through it. The pointer
// starts at the Qt service on first use and Install keeps it from becoming null, which Instance
// relies on.
DialogService *&current()
{
    static DialogService *service = &qtService();
    return service;
}

TMsgDlgBtn buttonOfMbFlags(int flags, int index)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL: return index == 0 ? mbOK : mbCancel;
    case MB_YESNOCANCEL: return index == 0 ? mbYes : index == 1 ? mbNo : mbCancel;
    case MB_YESNO: return index == 0 ? mbYes : mbNo;
    default: return mbOK;
    }
}

} // namespace

DialogService &DialogService::Instance()
{
    return *current();
}

// Nothing here deletes a service: the installer keeps it alive while it is installed and passes
// the returned pointer back to restore the earlier one.
DialogService *DialogService::Install(DialogService *service)
{
    DialogService *previous = current();
    current() = service ? service : &qtService();
    return previous;
}

TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultButton)
{
    MessageRequest r;
    r.type = type;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return DialogService::Instance().Message(r);
}

void ShowMessage(const QString &text)
{
    MessageDlg(text, TMsgDlgType::mtCustom, mbOK);
}

int Application_MessageBox(const QString &text, const QString &caption, int flags)
{
    MessageRequest r;
    r.text = text;
    r.caption = caption;
    // The icon bits are compared as one number, not tested singly: MB_ICONWARNING, 0x30, contains
    // the bits of both MB_ICONERROR and MB_ICONQUESTION.
    switch (flags & 0xF0) {
    case MB_ICONERROR: r.type = TMsgDlgType::mtError; break;
    case MB_ICONQUESTION: r.type = TMsgDlgType::mtConfirmation; break;
    case MB_ICONWARNING: r.type = TMsgDlgType::mtWarning; break;
    case MB_ICONINFORMATION: r.type = TMsgDlgType::mtInformation; break;
    default: r.type = TMsgDlgType::mtCustom; break;
    }
    const int kind = flags & 0xF;
    r.buttons = kind == MB_OKCANCEL ? (mbOK | mbCancel)
                : kind == MB_YESNOCANCEL ? (mbYes | mbNo | mbCancel)
                : kind == MB_YESNO ? (mbYes | mbNo) : mbOK;
    // Flags 0x134 ask for a warning with Yes and No, and their 0x100 makes the second button,
    // mbNo, the default.
    r.defaultButton = buttonOfMbFlags(flags, (flags & MB_DEFBUTTON2) ? 1 : 0);
    switch (DialogService::Instance().Message(r)) {
    case mrOk: return IDOK;
    case mrYes: return IDYES;
    case mrNo: return IDNO;
    default: return IDCANCEL;
    }
}

std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &value)
{
    return DialogService::Instance().InputBox(caption, prompt, value);
}

void SetModalResult(QWidget &window, int result)
{
    window.setProperty("kaldoModalResult", result);
}

int ModalResultOf(const QWidget &window)
{
    // A window that was given no result has no such property, which reads as 0, mrNone.
    return window.property("kaldoModalResult").toInt();
}
