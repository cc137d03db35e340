#include "cobranca/core/cobArquivoTexto.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

// Code points of the bytes 0x80 to 0x9F; 0 marks the five unassigned bytes,
// read as the C1 control of the same value.
constexpr char16_t cp1252Alto[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (cp1252Alto[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QByteArray CobParaWindows1252(const QString &texto)
{
    QByteArray out;
    out.reserve(texto.size());
    for (QChar c : texto)
        out += encodeChar(c.unicode());
    return out;
}

QString CobDeWindows1252(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t mapped = b >= 0x80 && b < 0xA0 ? cp1252Alto[b - 0x80] : 0;
        dst[i] = QChar(mapped ? mapped : char16_t(b));
    }
    return out;
}

QStringList CobDividirLinhas(const QString &texto)
{
    QStringList linhas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c != u'\r' && c != u'\n')
            continue;
        linhas << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas << texto.mid(inicio);
    return linhas;
}

void CobGravarLinhas(const QString &nomeArquivo, const QStringList &linhas)
{
    QSaveFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nomeArquivo, arquivo.errorString()));
    for (const QString &linha : linhas) {
        arquivo.write(CobParaWindows1252(linha));
        arquivo.write("\r\n", 2);
    }
    if (!arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nomeArquivo, arquivo.errorString()));
}

QStringList CobLerLinhas(const QString &nomeArquivo)
{
    QFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nomeArquivo, arquivo.errorString()));
    return CobDividirLinhas(CobDecodificarRetorno(arquivo.readAll()));
}

QString CobDecodificarRetorno(const QByteArray &bytes)
{
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom, QStringDecoder::Flag::Stateless);
        QString texto = decoder.decode(bytes);
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        return texto;
    }
    // Without a mark, bytes above 0x7F that form valid UTF-8 are UTF-8
    // (an accent is then one character, so record lengths hold); a
    // Windows-1252 accent almost never forms a valid sequence.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (!ascii) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(bytes);
        if (!utf8.hasError())
            return texto;
    }
    return CobDeWindows1252(bytes);
}
