#pragma once
// A small Interleaved 2 of 5 reader for tests: decodes the symbol crossed by
// one row of a rendered page, so a test can check that a printed bar code
// scans to the digits it should.
#include <QImage>
#include <QString>

// The digits of the symbol on row `y` (between the columns left and right,
// the whole row by default); empty when no valid symbol is found.
QString LerIntercalado2de5(const QImage &image, int y, int left = 0, int right = -1);
