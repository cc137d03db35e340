#pragma once
// A small Code 128 reader for tests: reads a symbol from one row of pixels
// of a rendered page (dark and light runs measured in modules, the check
// symbol verified, sets A, B and C), and every symbol of a page top to
// bottom.
#include <QImage>
#include <QStringList>
#include <optional>

// The text of the symbol the row crosses; nullopt when none reads there.
std::optional<QString> LerCode128(const QImage &imagem, int linha);
// The symbols of the image in their order from the top, each once.
QStringList LerCodigos128(const QImage &imagem);
