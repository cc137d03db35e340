#pragma once
// The progress logs of the windows (the console's, the point of sale's
// memo, the EPEC dialog's, the slip registration's, the trip monitoring's):
// a line is written at the end of the log in its colour, and the log then
// shows its last line, so a long run is followed as it goes.
#include <QColor>
#include <QTextCharFormat>

class QString;
class QTextEdit;

// A colour as the suite stores it: red, green and blue in the low, middle
// and high byte of one integer.
QColor CorDoSistema(int cor);

// The format of a log line in cor: bold, or regular text when it is black.
QTextCharFormat FormatoLog(const QColor &cor);

// Writes texto at the end of log in formato, after a new block when
// novaLinha; then the log shows its last line.
void EscreveNoLog(QTextEdit *log, const QString &texto, const QTextCharFormat &formato, bool novaLinha);

// Scrolls log to its last line.
void MostraUltimaLinha(QTextEdit *log);
