/*
 * Plays the user's part in dialogs by working through a queue of planned answers. The constructor
 * installs the object as the dialog service and the destructor puts the former one back, so nested
 * instances must end in reverse order. Each dialog method describes what it was asked to show and
 * passes that to take(), which records it and hands over the first plan if its kind fits. Without
 * a fitting plan the method returns a cancel-like value, so the code under test carries on while
 * the test is marked as failed.
 */
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <QWidget>

namespace {

const char *kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message: return "message";
    case ScriptedDialogs::Kind::Input: return "input box";
    case ScriptedDialogs::Kind::Folder: return "folder chooser";
    case ScriptedDialogs::Kind::OpenFile: return "open-file chooser";
    case ScriptedDialogs::Kind::SaveFile: return "save-file chooser";
    case ScriptedDialogs::Kind::Print: return "print dialog";
    case ScriptedDialogs::Kind::PrinterSetup: return "printer set-up";
    case ScriptedDialogs::Kind::Modal: return "modal window";
    }
    // Reached only by a value outside the enumeration; without a default label the compiler can
    // warn about an enumerator that has no case.
    return "dialog";
}

} // namespace

ScriptedDialogs::ScriptedDialogs() : m_previous(DialogService::Install(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogService::Install(m_previous);
}

ScriptedDialogs &ScriptedDialogs::answerMessage(TModalResult answer)
{
    m_plans.append({Kind::Message, answer});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerMessage(TModalResult answer, bool checkBoxState)
{
    m_plans.append({Kind::Message, answer, 0, checkBoxState});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerInput(std::optional<QString> answer)
{
    // Stored as optional<QString>, a different variant alternative from the plain QString of the
    // choosers; InputBox() reads exactly this one, and std::get throws on another. nullopt plays a
    // cancelled box.
    m_plans.append({Kind::Input, answer});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFolder(const QString &folder)
{
    m_plans.append({Kind::Folder, folder});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerOpenFile(const QString &file)
{
    m_plans.append({Kind::OpenFile, file});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerSaveFile(const QString &file, int filterIndex)
{
    m_plans.append({Kind::SaveFile, file, filterIndex});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerPrint(bool accepted)
{
    m_plans.append({Kind::Print, accepted});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerModal(std::function<int(QWidget &)> driver)
{
    m_plans.append({Kind::Modal, std::move(driver)});
    return *this;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

// The result points at m_current, which the next take() overwrites, so a caller must copy what it
// needs before anything can open another dialog.
const ScriptedDialogs::Plan *ScriptedDialogs::take(Kind kind, const Shown &shown)
{
    // Recorded before the check, so unplanned dialogs appear in shown() too. A first plan of
    // another kind stays queued: with an input planned, a message box fails and the input plan
    // still waits.
    m_shown.append(shown);
    if (m_plans.isEmpty() || m_plans.first().kind != kind) {
        // The three-argument arg() fills all places at once, so a "%1" inside a caption or text is
        // left alone. A modal window has no text, so its object name identifies it here.
        const QString message = QStringLiteral("Unplanned %1: [%2] %3")
                                    .arg(QLatin1String(kindName(kind)), shown.caption, shown.text + shown.windowName);
        m_unplanned << message;
        if (m_failOnUnplanned)
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return nullptr;
    }
    m_current = m_plans.takeFirst();
    return &m_current;
}

TModalResult ScriptedDialogs::Message(MessageRequest &r)
{
    // The check box is copied into the record here, before the planned state is written to the
    // request, so shown() keeps the initial state.
    const Plan *plan =
        take(Kind::Message, {Kind::Message, r.type, r.caption, r.text, r.buttons, r.defaultButton, {}, r.checkBox, r.height});
    if (!plan)
        return mrCancel;
    if (r.checkBox && plan->checkBoxState)
        r.checkBox->checked = *plan->checkBoxState;
    return std::get<TModalResult>(plan->answer);
}

std::optional<QString> ScriptedDialogs::InputBox(const QString &caption, const QString &prompt, const QString &value)
{
    // The value offered in the box is recorded in windowName, as Shown has no field of its own for
    // it.
    const Plan *plan = take(Kind::Input, {Kind::Input, TMsgDlgType::mtCustom, caption, prompt, 0, 0, value});
    return plan ? std::get<std::optional<QString>>(plan->answer) : std::nullopt;
}

QString ScriptedDialogs::ChooseFolder(const QString &caption, const QString &start)
{
    const Plan *plan = take(Kind::Folder, {Kind::Folder, TMsgDlgType::mtCustom, caption, start, 0, 0, {}});
    return plan ? std::get<QString>(plan->answer) : QString();
}

QString ScriptedDialogs::OpenFileName(const QString &caption, const QString &dir, const QString &filter)
{
    // Folder and filter share the text field: "/tmp" with "*.xml" is recorded as "/tmp|*.xml".
    const Plan *plan = take(Kind::OpenFile, {Kind::OpenFile, TMsgDlgType::mtCustom, caption, dir + QLatin1Char('|') + filter, 0, 0, {}});
    return plan ? std::get<QString>(plan->answer) : QString();
}

QString ScriptedDialogs::SaveFileName(const QString &caption, const QString &file, const QStringList &filters, int *selectedFilter)
{
    // Filters are joined by ";;" after the file name, as in "a.pdf|PDF (*.pdf);;XML (*.xml)".
    // Without a plan selectedFilter is left untouched.
    const Plan *plan = take(Kind::SaveFile, {Kind::SaveFile, TMsgDlgType::mtCustom, caption, file + QLatin1Char('|') + filters.join(QLatin1String(";;")), 0, 0, {}});
    if (!plan)
        return {};
    if (selectedFilter)
        *selectedFilter = plan->filterIndex;
    return std::get<QString>(plan->answer);
}

bool ScriptedDialogs::PrintDialog(QPrinter &printer)
{
    const Plan *plan = take(Kind::Print, {Kind::Print, TMsgDlgType::mtCustom, {}, {}, 0, 0, {}});
    const bool accepted = plan && std::get<bool>(plan->answer);
    if (accepted && onPrinter)
        onPrinter(printer);
    return accepted;
}

bool ScriptedDialogs::PrinterSetup(QPrinter &printer)
{
    // Takes a Print plan, so answerPrint() serves this dialog as well; only the record tells the
    // two apart, as PrinterSetup.
    const Plan *plan = take(Kind::Print, {Kind::PrinterSetup, TMsgDlgType::mtCustom, {}, {}, 0, 0, {}});
    const bool accepted = plan && std::get<bool>(plan->answer);
    if (accepted && onPrinter)
        onPrinter(printer);
    return accepted;
}

int ScriptedDialogs::ExecModal(QWidget &window)
{
    const Plan *plan = take(Kind::Modal, {Kind::Modal, TMsgDlgType::mtCustom, window.windowTitle(), {}, 0, 0, window.objectName()});
    if (!plan)
        return mrCancel;
    // Copied out of the plan because the driver may open further dialogs, whose take() replaces
    // m_current while the driver is still running.
    auto driver = std::get<std::function<int(QWidget &)>>(plan->answer);
    window.show();
    // The driver runs directly, with no modal event loop, and its return value alone is the
    // result; one that needs events handled must process them itself.
    const int result = driver(window);
    window.hide();
    return result;
}
