#pragma once
// A colour as the suite's colour identifiers write it: a name ("clRed",
// "clGreen" …) or a number, decimal or "$"-hexadecimal, whose bytes are
// blue, green and red from high to low. An unreadable text is invalid.
#include <QColor>
#include <QString>

QColor StringToColor(const QString &texto);
