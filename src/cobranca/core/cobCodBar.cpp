/*
 * Turns the digits of a bar code into the line a payer types and into a drawn symbol. The typed
 * line is cut from fixed positions of Codigo, with mod-10 digits added by campo. For the drawing,
 * GerarPadraoBarras spells the symbol as narrow and wide marks and Imagem paints them, or paints
 * the error text when it gets that back. The length of Codigo is not checked.
 */
#include "cobranca/core/cobCodBar.h"
#include "cobranca/core/cobDigitos.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr const char16_t *digitPatterns[10] = {
    u"00110", u"10001", u"01001", u"11000", u"00101", u"10100", u"01100", u"00011", u"10010", u"01010",
};

const QString erro = QStringLiteral("Erro");

// One field of the typed line written at `out`: the digits with a point
// after the fifth, then their mod-10 digit. Returns the end.
QChar *campo(QChar *out, QStringView digitos)
{
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // The point goes in just before a sixth digit, so nine digits become 11 characters and ten
        // become 12, check digit included.
        if (i == 5)
            *out++ = u'.';
        *out++ = digitos[i];
    }
    *out++ = QChar(char16_t(u'0' + CobDigitoModulo10(digitos)));
    return out;
}

int elementWidth(QChar element)
{
    return element == u'1' ? 3 : 1;
}

} // namespace

QString TCobCodBar::LinhaDigitavel() const
{
    // Written into one buffer; the only allocation is the result's.
    const QStringView c = Codigo;
    // The first field joins two stretches that lie apart in Codigo, 4 + 5 digits; left and mid
    // clip on a short code, so nine places are enough.
    char16_t primeiro[9];
    QChar *const inicioPrimeiro = reinterpret_cast<QChar *>(primeiro);
    std::copy_n(c.left(4).begin(), c.left(4).size(), inicioPrimeiro);
    const QStringView livre = c.mid(19, 5);
    std::copy_n(livre.begin(), livre.size(), inicioPrimeiro + c.left(4).size());
    const qsizetype tamanhoPrimeiro = c.left(4).size() + livre.size();

    QChar linha[64];
    QChar *out = campo(linha, QStringView(inicioPrimeiro, tamanhoPrimeiro));
    *out++ = u' ';
    out = campo(out, c.mid(24, 10));
    *out++ = u' ';
    out = campo(out, c.mid(34, 10));
    *out++ = u' ';
    for (QChar ch : c.mid(4, 1))
        *out++ = ch;
    *out++ = u' ';
    for (QChar ch : c.mid(5, 14))
        *out++ = ch;
    return QString(linha, out - linha);
}

QString TCobCodBar::GerarPadraoBarras() const
{
    for (QChar ch : Codigo)
        if (ch < u'0' || ch > u'9')
            return erro;
    QString digits = Codigo;
    // Digits are encoded in pairs, so an odd count needs a leading zero.
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');

    QString out;
    out.reserve(4 + digits.size() * 5 + 3);
    out += QStringLiteral("0000");
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const char16_t *bars = digitPatterns[digits[i].unicode() - u'0'];
        const char16_t *spaces = digitPatterns[digits[i + 1].unicode() - u'0'];
        // The pair's first digit sets the bars and its second the spaces between them: "01" gives
        // 00110 and 10001, woven into 0100101001.
        for (int e = 0; e < 5; ++e) {
            out += QChar(bars[e]);
            out += QChar(spaces[e]);
        }
    }
    out += QStringLiteral("100");
    return out;
}

QImage TCobCodBar::Imagem() const
{
    const QString elements = GerarPadraoBarras();
    if (elements == erro) {
        // Same width as a full symbol, so a slip keeps its layout.
        QImage canvas(405, AlturaImagem, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, canvas.width(), canvas.height()), Qt::AlignLeft | Qt::AlignTop, erro);
        painter.end();
        return canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }

    // A digit takes 9 px (two wide elements, three narrow), so 44 digits with a start of 4 and a
    // stop of 5 come to 405.
    int width = 0;
    for (QChar e : elements)
        width += elementWidth(e);
    QImage image(width, AlturaImagem, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    int x = 0;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const int w = elementWidth(elements[i]);
        // The start has four elements and a pair ten, so even indexes stay bars to the end; a
        // space just moves x on.
        if (i % 2 == 0)
            for (int col = x; col < x + w; ++col)
                for (int y = 0; y < AlturaImagem; ++y)
                    image.setPixel(col, y, 1);
        x += w;
    }
    return image;
}
