/*
 * Switches edit controls between editable and display-only by their reported class name;
 * HabilitaCampo is a second name for HabilitaControle.
 */
#include "framework/U_HabilitaControle.h"
#include "platform/Main_StyleRepository.h"
#include "platform/TEditControl.h"

#include <QStringList>

namespace {

// Compares the whole class name, so a derived control that reports another name is not matched.
bool isSwitchable(const TEditControl &control)
{
    static const QStringList classes = {
        QStringLiteral("TEdit"), QStringLiteral("TDBEdit"), QStringLiteral("TMemo"), QStringLiteral("TDBMemo"),
        QStringLiteral("TcxDateEdit"), QStringLiteral("TcxDBDateEdit"), QStringLiteral("TDBLookupComboBox"),
        QStringLiteral("TDBDateEdit"), QStringLiteral("TcxDBCalcEdit"), QStringLiteral("TDBComboBox"),
        QStringLiteral("TcxDBMemo")};
    return classes.contains(control.ClassName());
}

} // namespace

void HabilitaControle(QWidget *control, bool enable)
{
    // The cast also gives null for a null control, so callers may pass one and nothing happens.
    auto *edit = dynamic_cast<TEditControl *>(control);
    if (!edit || !isSwitchable(*edit))
        return;
    const bool colourAndReadOnlyOnly = edit->ClassName() == QLatin1String("TcxDBMemo");
    edit->SetReadOnly(!enable);
    edit->SetColor(enable ? clWindow : clMenu);
    if (colourAndReadOnlyOnly)
        return;
    edit->SetTabStop(enable);
    // Disabling never calls setEnabled(false); read-only and colour alone mark the field.
    if (enable)
        control->setEnabled(true);
}

void HabilitaCampo(QWidget *control, bool enable)
{
    HabilitaControle(control, enable);
}
