#pragma once
// The dialog service of tests: answers each dialog from the plan the test
// made, records every text shown, and fails the test on a dialog it did not
// plan. Installed for its lifetime.
#include "platform/DialogService.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <variant>

class ScriptedDialogs final : public DialogService
{
public:
    enum class Kind { Message, Input, Folder, OpenFile, SaveFile, Print, PrinterSetup, Modal };

    struct Shown
    {
        Kind kind;
        TMsgDlgType type = TMsgDlgType::mtCustom;
        QString caption;
        QString text;
        TMsgDlgButtons buttons = 0;
        int defaultButton = 0;
        QString windowName;
        std::optional<MessageCheckBox> checkBox{};  // as the box showed it (initial state)
        int height = 0;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Plans, answered in order.
    ScriptedDialogs &answerMessage(TModalResult answer = mrOk);
    // A box with a check box: the button and the state the user leaves the box in.
    ScriptedDialogs &answerMessage(TModalResult answer, bool checkBoxState);
    ScriptedDialogs &answerInput(std::optional<QString> answer);
    ScriptedDialogs &answerFolder(const QString &folder);
    ScriptedDialogs &answerOpenFile(const QString &file);
    ScriptedDialogs &answerSaveFile(const QString &file, int filterIndex = 0);
    ScriptedDialogs &answerPrint(bool accepted);
    // The driver acts on the window as a user would and returns its modal result.
    ScriptedDialogs &answerModal(std::function<int(QWidget &)> driver);

    // Runs on the printer of every accepted print dialog (a test points it at a PDF file).
    std::function<void(QPrinter &)> onPrinter;
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    const Shown *last() const { return m_shown.isEmpty() ? nullptr : &m_shown.last(); }
    int pendingPlans() const { return int(m_plans.size()); }
    void clear() { m_shown.clear(); m_plans.clear(); }
    // Dialogs shown without a plan; each also fails the running test unless
    // that is switched off (for tests of this service itself).
    const QStringList &unplanned() const { return m_unplanned; }
    void setFailOnUnplanned(bool fail) { m_failOnUnplanned = fail; }

    TModalResult Message(MessageRequest &request) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &value) override;
    QString ChooseFolder(const QString &caption, const QString &start) override;
    QString OpenFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString SaveFileName(const QString &caption, const QString &file, const QStringList &filters, int *selectedFilter) override;
    bool PrintDialog(QPrinter &printer) override;
    bool PrinterSetup(QPrinter &printer) override;
    int ExecModal(QWidget &window) override;

private:
    struct Plan
    {
        Kind kind;
        std::variant<TModalResult, std::optional<QString>, QString, bool, std::function<int(QWidget &)>> answer;
        int filterIndex = 0;
        std::optional<bool> checkBoxState{};
    };
    // The next plan when it is of this kind; records a failure otherwise.
    const Plan *take(Kind kind, const Shown &shown);

    QList<Shown> m_shown;
    QList<Plan> m_plans;
    Plan m_current;
    DialogService *m_previous = nullptr;
    QStringList m_unplanned;
    bool m_failOnUnplanned = true;
};
