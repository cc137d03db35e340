#include "cobranca/core/cobCodBar.h"
#include "cobranca/core/cobDigitos.h"

#include <QPainter>

namespace {

constexpr const char16_t *digitPatterns[10] = {
    u"00110", u"10001", u"01001", u"11000", u"00101", u"10100", u"01100", u"00011", u"10010", u"01010",
};

const QString erro = QStringLiteral("Erro");

// One field of the typed line: the digits, their mod-10 digit, a point after `pontoApos`.
QString campo(const QString &digitos, int pontoApos)
{
    QString field;
    field.reserve(digitos.size() + 2);
    field += QStringView(digitos).left(pontoApos);
    field += u'.';
    field += QStringView(digitos).mid(pontoApos);
    field += DigitoModulo10(digitos);
    return field;
}

int elementWidth(QChar element)
{
    return element == u'1' ? 3 : 1;
}

} // namespace

QString TCobCodBar::LinhaDigitavel() const
{
    const QString &c = Codigo;
    return campo(c.left(4) + c.mid(19, 5), 5) + u' ' + campo(c.mid(24, 10), 5) + u' ' + campo(c.mid(34, 10), 5) + u' '
        + c.mid(4, 1) + u' ' + c.mid(5, 14);
}

QString TCobCodBar::GerarPadraoBarras() const
{
    for (QChar ch : Codigo)
        if (ch < u'0' || ch > u'9')
            return erro;
    QString digits = Codigo;
    if (digits.size() % 2 != 0)
        digits.prepend(u'0');

    QString out;
    out.reserve(4 + digits.size() * 5 + 3);
    out += QStringLiteral("0000");
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const char16_t *bars = digitPatterns[digits[i].unicode() - u'0'];
        const char16_t *spaces = digitPatterns[digits[i + 1].unicode() - u'0'];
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

    int width = 0;
    for (QChar e : elements)
        width += elementWidth(e);
    QImage image(width, AlturaImagem, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    int x = 0;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const int w = elementWidth(elements[i]);
        if (i % 2 == 0)
            for (int col = x; col < x + w; ++col)
                for (int y = 0; y < AlturaImagem; ++y)
                    image.setPixel(col, y, 1);
        x += w;
    }
    return image;
}
