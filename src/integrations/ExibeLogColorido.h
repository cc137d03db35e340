#pragma once
// The coloured progress line of the integrations' console hand-overs (the
// SOAP trip export and the traceability export write through it).
#include <QColor>
#include <QString>

class QTextEdit;

// The colour of a CorLog value on screen: Destaque is the palette's
// highlight, any other the colour as the suite stores it (CorDoSistema).
QColor CorDoLog(int cor);

// Appends the text as one line in the colour (blue-green-red, as the suite
// stores colours: CorLog), bold unless black; the control takes the focus
// when it can, and the line shows at once.
void ExibeLogColorido(QTextEdit *RichEdit, const QString &Texto, int Cor);
