/*
 * Writes one coloured line into a text box and processes pending events before returning, so
 * progress shows while the caller's work is still running.
 */
#include "integrations/ExibeLogColorido.h"

#include "integrations/core/MonitoramentoViagens.h"
#include "platform/EventGuard.h"
#include "platform/LogProgresso.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

QColor CorDoLog(int cor)
{
    return cor == CorLog::Destaque ? QApplication::palette().color(QPalette::Highlight) : CorDoSistema(cor);
}

void ExibeLogColorido(QTextEdit *RichEdit, const QString &Texto, int Cor)
{
    // A null control drops the line without an error.
    if (!RichEdit)
        return;
    EscreveNoLog(RichEdit, Texto + QLatin1Char('\n'), FormatoLog(CorDoLog(Cor)), false);
    if (RichEdit->isVisible() && RichEdit->isEnabled())
        RichEdit->setFocus();
    RichEdit->viewport()->update();
    TApplication::ProcessMessages();
}
