#pragma once
// The bars of a Code 128 symbol, encoded by libzint (digit pairs in set C,
// so an access key of 44 digits is 22 symbols of set C), as positions in
// modules for a painter that scales them into any box.
#include <QByteArray>
#include <vector>

struct TBarra128
{
    double inicio = 0;   // modules from the symbol's left edge
    double largura = 0;  // modules
};

struct TSimbolo128
{
    std::vector<TBarra128> barras;
    double largura = 0;  // the symbol's width in modules, quiet zones excluded
};

// Raises when libzint refuses the data (empty, too long, not Latin-1).
TSimbolo128 CodigoBarras128(const QByteArray &dados);
