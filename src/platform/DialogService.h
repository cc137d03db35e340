#pragma once
// Every message box, input box, folder and file chooser, print dialog and
// modal run of the module's own windows goes through one service, so tests
// can script the answers and see every text shown.
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : int {
    mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8, mbAbort = 0x10, mbRetry = 0x20, mbIgnore = 0x40
};
using TMsgDlgButtons = int;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The Windows message-box flags the original passes to Application.MessageBox.
enum : int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A check box on a message box: its caption, its place (pixels from the
// box's top-left corner; a width of 0 fits the caption) and its state,
// initial on the way in and final when the box closes.
struct MessageCheckBox
{
    QString caption;
    int left = 8, top = 0, width = 0;
    bool checked = false;
};

struct MessageRequest
{
    TMsgDlgType type = TMsgDlgType::mtInformation;
    QString caption;
    QString text;
    TMsgDlgButtons buttons = mbOK;
    int defaultButton = 0;  // a TMsgDlgBtn, 0 for the first
    int height = 0;         // the box's height in pixels, 0 for its own
    std::optional<MessageCheckBox> checkBox;
};

class DialogService
{
public:
    virtual ~DialogService() = default;

    // A check box of the request gets its final state back.
    virtual TModalResult Message(MessageRequest &request) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &value) = 0;
    // Empty when cancelled.
    virtual QString ChooseFolder(const QString &caption, const QString &start) = 0;
    virtual QString OpenFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    // selectedFilter receives the index of the chosen filter.
    virtual QString SaveFileName(const QString &caption, const QString &file, const QStringList &filters,
                                 int *selectedFilter) = 0;
    virtual bool PrintDialog(QPrinter &printer) = 0;
    virtual bool PrinterSetup(QPrinter &printer) = 0;
    // Shows one of the module's windows modally and returns its modal result.
    virtual int ExecModal(QWidget &window) = 0;

    static DialogService &Instance();
    // Installs a service (tests); returns the one it replaces. nullptr restores Qt's.
    static DialogService *Install(DialogService *service);
};

// The original's calls, over the service.
TModalResult MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultButton = 0);
void ShowMessage(const QString &text);
int Application_MessageBox(const QString &text, const QString &caption, int flags);
std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &value);

// The modal result a window hands back to ExecModal.
void SetModalResult(QWidget &window, int result);
int ModalResultOf(const QWidget &window);
