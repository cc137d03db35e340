/*
 * Encodes bytes as a Code 128 symbol with libzint and returns its bars as positions in modules,
 * sorted from left to right. The encoder runs first, then the vector output, whose rectangles are
 * copied out before the symbol is freed. Either step failing raises with libzint's own text.
 */
#include "platform/core/CodigoBarras128.h"

#include "platform/core/Exceptions.h"

#include <zint.h>

#include <algorithm>
#include <memory>

#include <QCoreApplication>

TSimbolo128 CodigoBarras128(const QByteArray &dados)
{
    // The deleter frees the symbol on every way out, the exceptions included.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo)
        throw Exception(QCoreApplication::translate("CodigoBarras128", "Código de barras: sem memória"));
    simbolo->symbology = BARCODE_CODE128;
    simbolo->show_hrt = 0;
    simbolo->scale = 1;
    const int erro = ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()));
    // Results below ZINT_ERROR are warnings: the symbol was still made, so they pass.
    if (erro >= ZINT_ERROR)
        throw Exception(
            QCoreApplication::translate("CodigoBarras128",
                                        "Código de barras: %1").arg(QString::fromLatin1(simbolo->errtxt)));
    if (ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR || !simbolo->vector)
        throw Exception(
            QCoreApplication::translate("CodigoBarras128",
                                        "Código de barras: %1").arg(QString::fromLatin1(simbolo->errtxt)));

    // The vector's units are the modules times the scale; the symbol's own
    // width in modules is what the bars are measured against.
    const double escala = simbolo->vector->width > 0 ? simbolo->width / double(simbolo->vector->width) : 1;
    // With a symbol of 90 modules and a vector 180 wide, escala is 0.5, and a rectangle at 20 of
    // width 4 becomes a bar at 10 of width 2.
    TSimbolo128 out;
    out.largura = simbolo->width;
    for (const zint_vector_rect *r = simbolo->vector->rectangles; r; r = r->next)
        out.barras.push_back({r->x * escala, r->width * escala});
    std::sort(out.barras.begin(), out.barras.end(), [](const TBarra128 &a, const TBarra128 &b) { return a.inicio < b.inicio; });
    return out;
}
