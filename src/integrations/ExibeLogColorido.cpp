#include "integrations/ExibeLogColorido.h"

#include "integrations/core/MonitoramentoViagens.h"
#include "platform/EventGuard.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

void ExibeLogColorido(QTextEdit *RichEdit, const QString &Texto, int Cor)
{
    if (!RichEdit)
        return;
    QTextCursor cursor(RichEdit->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat formato;
    formato.setForeground(Cor == CorLog::Destaque ? QApplication::palette().color(QPalette::Highlight)
                                                  : QColor(Cor & 0xFF, (Cor >> 8) & 0xFF, (Cor >> 16) & 0xFF));
    formato.setFontWeight(Cor != CorLog::Preto ? QFont::Bold : QFont::Normal);
    cursor.insertText(Texto + QLatin1Char('\n'), formato);
    if (RichEdit->isVisible() && RichEdit->isEnabled())
        RichEdit->setFocus();
    RichEdit->viewport()->update();
    TApplication::ProcessMessages();
}
