/*
 * Appends coloured lines to a QTextEdit and keeps its end in view. Callers build a format from a
 * colour, and each write to a log finishes with the scroll.
 */
#include "platform/LogProgresso.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// The low byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue. Bits above the third byte
// are ignored.
QColor CorDoSistema(int cor)
{
    return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

QTextCharFormat FormatoLog(const QColor &cor)
{
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    return formato;
}

void EscreveNoLog(QTextEdit *log, const QString &texto, const QTextCharFormat &formato, bool novaLinha)
{
    if (!log)
        return;
    // A separate cursor writes at the end wherever the user has left the edit's own cursor.
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    // The break goes before the text, so the log does not end in an empty line; on an empty log it
    // leaves a blank first line.
    if (novaLinha)
        cursor.insertBlock();
    cursor.insertText(texto, formato);
    MostraUltimaLinha(log);
}

void MostraUltimaLinha(QTextEdit *log)
{
    if (!log)
        return;
    // The scroll bar's range follows the laid-out document: lay it out first.
    log->document()->documentLayout()->documentSize();
    QScrollBar *barra = log->verticalScrollBar();
    barra->setValue(barra->maximum());
}
