/*
 * Fits free text into the fixed widths of the banks' files and lays numbers into edit masks.
 * Fitting has two paths that must agree: plain ASCII is written straight into the destination,
 * while other text goes through a temporary copy because upper-casing may change its length. Both
 * trim, upper-case and then fold character by character. The mask and leading-zero helpers work on
 * their own, and no state is kept between calls.
 */
#include "cobranca/core/cobTexto.h"

#include <algorithm>

namespace {

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Signs the banks' files accept as they are.
bool isKeptSign(char16_t c)
{
    // The array also holds the closing NUL of the literal, which the k != 0 test keeps from being
    // accepted as a sign.
    static constexpr char16_t kept[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    for (char16_t k : kept)
        if (k == c && k != 0)
            return true;
    return false;
}

// Latin-1 capitals folded to their plain letter; anything else becomes a blank.
char16_t foldCharacter(char16_t c)
{
    if (c == u' ' || isAsciiAlnum(c) || isKeptSign(c))
        return c;
    // Only capitals are listed, so callers must upper-case first: "ç" becomes "Ç" (199) and then
    // "C", but unconverted it would turn into a blank.
    if (c >= 192 && c <= 196) return u'A';
    if (c == 199) return u'C';
    if (c >= 200 && c <= 203) return u'E';
    if (c >= 204 && c <= 207) return u'I';
    if (c == 209) return u'N';
    if (c >= 210 && c <= 214) return u'O';
    if (c >= 217 && c <= 220) return u'U';
    return u' ';
}

} // namespace

namespace {

bool isAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Plain ASCII text: upper case and folding are one character each, so the
// result is written straight after what `destino` holds.
void ajustarAscii(QString &destino, QStringView texto, int largura, bool completarDireita, QChar fill)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && isAsciiSpace(texto[inicio].unicode()))
        ++inicio;
    while (fim > inicio && isAsciiSpace(texto[fim - 1].unicode()))
        --fim;
    const qsizetype tamanho = fim - inicio;
    const qsizetype usados = qMin<qsizetype>(tamanho, largura);
    // Padding after the text keeps its first characters, before it its last.
    const qsizetype de = completarDireita ? inicio : fim - usados;
    const qsizetype antes = destino.size();
    destino.resize(antes + largura);
    // The pointer is taken after resize, which may move the buffer.
    QChar *dst = destino.data() + antes;
    if (!completarDireita)
        dst = std::fill_n(dst, largura - usados, fill);
    for (qsizetype i = 0; i < usados; ++i) {
        char16_t c = texto[de + i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        *dst++ = QChar(foldCharacter(c));
    }
    if (completarDireita)
        std::fill_n(dst, largura - usados, fill);
}

bool isAscii(QStringView texto)
{
    for (QChar c : texto)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

void CobAjustarEm(QString &destino, QStringView texto, int largura, bool completarDireita, QChar preenchimento)
{
    // Only a letter or digit can serve as padding; any other fill character is replaced by a
    // blank.
    const QChar fill = isAsciiAlnum(preenchimento.unicode()) ? preenchimento.toUpper() : QChar(u' ');
    largura = qMax(largura, 0);
    if (isAscii(texto)) {
        ajustarAscii(destino, texto, largura, completarDireita, fill);
        return;
    }

    // Trimming comes before folding, so a sign blanked at either end still takes up a position.
    QString clean = texto.toString().toUpper().trimmed();
    for (QChar &c : clean)
        c = QChar(foldCharacter(c.unicode()));
    const qsizetype pad = qMax<qsizetype>(largura - clean.size(), 0);
    if (completarDireita) {
        destino += QStringView(clean).left(largura);
        destino += QString(pad, fill);
    } else {
        destino += QString(pad, fill);
        destino += QStringView(clean).right(largura);
    }
}

QString AjustarTexto(QStringView texto, int largura, bool completarDireita, QChar preenchimento)
{
    QString out;
    out.reserve(qMax(largura, 0));
    CobAjustarEm(out, texto, largura, completarDireita, preenchimento);
    return out;
}

QString AplicarMascara(QStringView mascara, QStringView texto)
{
    // Sections: picture ; keep-literals flag ; blank character.
    QStringView picture = mascara;
    QChar blank = u' ';
    // Only the first and last separators matter: the picture ends at the first, and the blank
    // character follows the last. The flag between them is not read.
    const qsizetype lastSep = mascara.lastIndexOf(u';');
    if (lastSep >= 0) {
        const qsizetype firstSep = mascara.indexOf(u';');
        picture = mascara.left(firstSep);
        if (lastSep + 1 < mascara.size())
            blank = mascara[lastSep + 1];
    }
    bool blanksFirst = false;
    // A leading "!" pads in front and keeps the last characters. With "123", the picture "!##\-##"
    // gives " 1-23", and without the "!" it gives "12-3 ".
    if (picture.startsWith(u'!')) {
        blanksFirst = true;
        picture = picture.mid(1);
    }

    // Positions that take a character of the text, and the literals around them.
    int positions = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        if (picture[i] == u'\\') { ++i; continue; }
        if (picture[i] == u'0' || picture[i] == u'#' || picture[i] == u'9')
            ++positions;
    }
    QString data = texto.toString();
    if (data.size() > positions)
        data = blanksFirst ? data.right(positions) : data.left(positions);
    // From here data holds exactly one character per position, which keeps data[next++] in range
    // below. Both loops must therefore recognise the same position characters and escapes.
    if (blanksFirst)
        data = QString(positions - data.size(), blank) + data;
    else
        data += QString(positions - data.size(), blank);

    QString out;
    out.reserve(picture.size());
    int next = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\\') {
            if (i + 1 < picture.size())
                out += picture[++i];
        } else if (c == u'0' || c == u'#' || c == u'9') {
            out += data[next++];
        } else {
            out += c;
        }
    }
    return out;
}

QString RemoverZerosEsquerda(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return texto.mid(i).toString();
    }
    // A text of zeros only ends up empty, not as "0".
    return {};
}
