/*
 * Cleans, splits, pads, encodes and scrambles text for the rest of the suite. Most routines are
 * pure: they work on a copy and return it. The exceptions are TextoParaValor, which reads the
 * format settings, CodificaTexto, which takes part of its key from the settings and a random first
 * byte, and AlternaBlocosSQL, which rewrites the query it is given. Scrambling and unscrambling
 * mirror each other, as do the two marker pairs for SQL blocks, so a change to one side needs the
 * same change on the other.
 */
#include "framework/core/U_RotinasTexto.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/Settings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// The suite's trim: blanks and control characters at both ends (a
// non-breaking space is text).
QString trimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

const QRegularExpression &lineBreak()
{
    // The pair comes first in the pattern so that "\r\n" counts as one break and not as two with
    // an empty line between.
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

bool isUrlSafe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("!$'()*-.@_").contains(c);
}

QString percentByte(uchar byte)
{
    return QLatin1Char('%') + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QByteArray scramblerKey(const QString &chave)
{
    // The key is the caller's part followed by the configured part; it fails only when both are
    // empty, which would otherwise make the modulo in scramble divide by zero.
    const QByteArray key = (chave + Settings::Required(QStringLiteral("CodificaTexto"))).toUtf8();
    if (key.isEmpty())
        throw Exception(QCoreApplication::translate("U_RotinasTexto", "Configuração CodificaTexto não informada"));
    return key;
}

// Each byte is shifted by the key byte and by the previous scrambled byte
// (the random first one to begin with), so equal texts differ each time.
QString scramble(const QByteArray &clear, const QByteArray &key)
{
    uchar previous = uchar(QRandomGenerator::global()->bounded(256));
    QByteArray out;
    out.reserve(clear.size() + 1);
    out.append(char(previous));
    for (qsizetype i = 0; i < clear.size(); ++i) {
        // Sums wrap at 256. With a random first byte of 10, key byte 1 and the text "A" (65), the
        // next byte is 65 + 1 + 10 = 76, and the result is "0A4C".
        previous = uchar(uchar(clear[i]) + uchar(key[i % key.size()]) + previous);
        out.append(char(previous));
    }
    return QString::fromLatin1(out.toHex().toUpper());
}

QString unscramble(const QString &hex, const QByteArray &key)
{
    // Demands whole pairs of digits, so empty, odd-length or foreign input gives an empty text.
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
    if (!hexDigits.match(hex).hasMatch())
        return {};
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QByteArray clear;
    clear.reserve(bytes.size());
    // Starts at 1 because byte 0 is the random one; byte i was made with key byte i - 1. For
    // "0A4C" and key byte 1: 76 - 1 - 10 = 65, "A".
    for (qsizetype i = 1; i < bytes.size(); ++i)
        clear.append(char(uchar(bytes[i]) - uchar(key[(i - 1) % key.size()]) - uchar(bytes[i - 1])));
    return QString::fromUtf8(clear);
}

struct BlockMarkers
{
    QString begin;
    QString end;
};

BlockMarkers activeMarkers(const QString &name)
{
    return {QStringLiteral("/*") + name + QStringLiteral("(I)*/"), QStringLiteral("/*") + name + QStringLiteral("(F)*/")};
}

BlockMarkers inactiveMarkers(const QString &name)
{
    return {QStringLiteral("/*") + name + QStringLiteral("(R)"), name + QStringLiteral("(R)*/")};
}

} // namespace

QString SomenteNumeros(const QString &texto)
{
    QString digits;
    for (QChar c : texto) {
        // Compared with the ASCII range, as QChar::isDigit would also let digits of other scripts
        // through.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QString AlinhaDireita(const QString &texto, int largura)
{
    return QString(qMax<qsizetype>(0, largura - texto.size()), QLatin1Char(' ')) + trimControls(texto);
}

QString FormataDocumento15(const QString &texto)
{
    QString digits = SomenteNumeros(texto);
    // Leading zeros go first so that they cannot push the number past 15 digits: "00012.345-6"
    // becomes 123456 and then 000000000123456. Text without digits gives fifteen zeros, and more
    // than 15 significant digits are not cut.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.rightJustified(15, QLatin1Char('0'));
}

QString SubstituiCaractere(const QString &texto, QChar caractere, QChar substituto)
{
    QString result = texto;
    return result.replace(caractere, substituto);
}

QString SubstituiTexto(const QString &texto, const QString &procurado, const QString &substituto)
{
    // Qt would match an empty search text between all characters and insert the substitute
    // everywhere.
    if (procurado.isEmpty())
        return texto;
    QString result = texto;
    return result.replace(procurado, substituto, Qt::CaseSensitive);
}

QString RemoveTrecho(const QString &texto, int posicao, int quantidade)
{
    // posicao counts from 1: position 2 and quantity 3 turn "ABCDE" into "AE". A quantity past the
    // end removes up to the end.
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    QString result = texto;
    return result.remove(posicao - 1, quantidade);
}

QString JuntaLinhas(const QString &texto)
{
    QString joined;
    // Each line adds one blank, even an empty one, so "a\n\nb" gives two blanks between a and b.
    for (const QString &line : texto.split(lineBreak()))
        joined += trimControls(line) + QLatin1Char(' ');
    return trimControls(joined);
}

QStringList DivideTexto(const QString &texto, const QString &delimitadores)
{
    QString flat = texto;
    // Breaks are removed before splitting, so they never separate pieces: "A;B\r\nC" with ";"
    // gives "A" and "BC".
    flat.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (flat.isEmpty())
        return {};
    QStringList parts;
    QString piece;
    for (QChar c : flat) {
        // delimitadores is a set of single characters, not one separator text. Neighbouring or
        // final delimiters yield empty pieces, so "A;" gives "A" and "".
        if (delimitadores.contains(c)) {
            parts << piece;
            piece.clear();
        } else {
            piece += c;
        }
    }
    parts << piece;
    return parts;
}

double TextoParaValor(const QString &texto, double padrao)
{
    // Dots are dropped below as thousands marks, so "1.234,5" reads as 1234.5; with a dot as
    // decimal separator "1.5" would turn into 15, hence the default.
    if (FormatSettings().DecimalSeparator != QLatin1Char(','))
        return padrao;
    QString t = texto;
    t.remove(QLatin1Char('.'));
    double value = 0;
    return TryStrToFloat(t, value) ? value : padrao;
}

void DecodificaDataHora(const QDateTime &dataHora, quint16 &ano, quint16 &mes, quint16 &dia, quint16 &hora,
                        quint16 &minuto, quint16 &segundo, quint16 &milissegundo)
{
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    ano = quint16(d.year());
    mes = quint16(d.month());
    dia = quint16(d.day());
    hora = quint16(t.hour());
    minuto = quint16(t.minute());
    segundo = quint16(t.second());
    milissegundo = quint16(t.msec());
}

QString NomeMes(int mes)
{
    static const QStringList names = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"), QStringLiteral("Abril"),
        QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"), QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    return mes >= 1 && mes <= 12 ? names.at(mes - 1) : QString();
}

// Both values are computed before the call, unlike with ?:, so neither may depend on the condition
// to be valid.
QVariant IIf(bool condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}

QString NomeArquivoValido(const QString &texto)
{
    QString result = texto;
    // Each forbidden character is replaced one for one, so the length stays: "a/b:c" becomes
    // "a-b-c".
    for (QChar c : QStringLiteral("\"*/:<>?\\|"))
        result.replace(c, QLatin1Char('-'));
    return result;
}

QString NomeiaDocumentos(const QString &rotulo, const QStringList &numeros)
{
    constexpr int kNomeados = 10;
    // Exactly ten numbers are still listed in full; twelve give the count 12, the label, the first
    // ten and "e mais 2".
    if (numeros.size() <= kNomeados)
        return QCoreApplication::translate("NomeiaDocumentos", "%1: %2").arg(rotulo, numeros.join(QStringLiteral(", ")));
    return QCoreApplication::translate("NomeiaDocumentos", "%1 %2: %3 e mais %4")
        .arg(numeros.size())
        .arg(rotulo, numeros.mid(0, kNomeados).join(QStringLiteral(", ")))
        .arg(numeros.size() - kNomeados);
}

QString TextoComDocumentos(const QString &texto, const QString &rotulo, const QStringList &numeros)
{
    if (numeros.isEmpty())
        return texto;
    return texto + QStringLiteral("\r\r") + NomeiaDocumentos(rotulo, numeros);
}

QString EncodeUrlParam(const QString &texto)
{
    QString encoded;
    // Works on UTF-8 bytes, so one accented letter gives two escapes: "ação 1" becomes
    // "a%C3%A7%C3%A3o+1". A real plus sign becomes "%2B" and stays distinct from a blank.
    for (const char c : texto.toUtf8()) {
        if (isUrlSafe(c))
            encoded += QLatin1Char(c);
        else if (c == ' ')
            encoded += QLatin1Char('+');
        else
            encoded += percentByte(uchar(c));
    }
    return encoded;
}

QByteArray CalculaSHA1(const QString &texto)
{
    // The digest covers Latin-1 bytes, where "ç" is one byte; another encoding would change the
    // digest of accented texts.
    return QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Sha1);
}

QString SHA1Hexadecimal(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex());
}

// The mode is case-sensitive, and any other gives an empty text. The key is built before the text
// is looked at, so missing configuration raises even for malformed input.
QString CodificaTexto(const QString &modo, const QString &texto, const QString &chave)
{
    if (modo == QLatin1String("E"))
        return scramble(texto.toUtf8(), scramblerKey(chave));
    if (modo == QLatin1String("D"))
        return unscramble(texto, scramblerKey(chave));
    return {};
}

QString AlternaBlocosSQLTexto(const QString &sql, const QStringList &blocos, bool ativar)
{
    QString text = sql;
    for (const QString &name : blocos) {
        const BlockMarkers from = ativar ? inactiveMarkers(name) : activeMarkers(name);
        const BlockMarkers to = ativar ? activeMarkers(name) : inactiveMarkers(name);
        qsizetype searchFrom = 0;
        for (;;) {
            const qsizetype begin = text.indexOf(from.begin, searchFrom);
            if (begin < 0)
                break;
            const qsizetype contentBegin = begin + from.begin.size();
            const qsizetype end = text.indexOf(from.end, contentBegin);
            // A start without its end is left untouched and ends the search for this name.
            if (end < 0)
                break;
            QString content = text.mid(contentBegin, end - contentBegin);
            // The exact reverse of the doubling below: a cast "x::int" is stored as "x::::int" and
            // comes back as "x::int".
            if (ativar)
                content.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                content.replace(QStringLiteral(":"), QStringLiteral("::"));
            const QString block = to.begin + content + to.end;
            text = text.left(begin) + block + text.mid(end + from.end.size());
            // The search resumes after the rewritten block, so several blocks of one name are all
            // handled and none is visited twice.
            searchFrom = begin + block.size();
        }
    }
    return text;
}

void AlternaBlocosSQL(TQuery &query, const QStringList &blocos, bool ativar)
{
    query.SQL.SetText(AlternaBlocosSQLTexto(query.SQL.Text(), blocos, ativar));
}
