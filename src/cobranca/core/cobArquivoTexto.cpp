#include "cobranca/core/cobArquivoTexto.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <utility>
#include <vector>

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

namespace {

// Encodes `texto` at `dst`, which has room for its size.
void encodeInto(QStringView texto, char *dst)
{
    const QChar *src = texto.data();
    for (qsizetype i = 0, n = texto.size(); i < n; ++i) {
        const char16_t c = src[i].unicode();
        dst[i] = c < 0x80 ? char(c) : encodeChar(c);
    }
}

} // namespace

QByteArray CobParaWindows1252(const QString &texto)
{
    QByteArray out(texto.size(), Qt::Uninitialized);
    encodeInto(texto, out.data());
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
    // One buffer per line, its CR LF included, reused for every line.
    QByteArray buffer;
    for (const QString &linha : linhas) {
        buffer.resize(linha.size() + 2);
        encodeInto(linha, buffer.data());
        buffer[linha.size()] = '\r';
        buffer[linha.size() + 1] = '\n';
        arquivo.write(buffer);
    }
    if (!arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nomeArquivo, arquivo.errorString()));
}

namespace {

// The lines of a file without a byte-order mark, decoded as they are read:
// ASCII lines directly, the others as UTF-8 while every such line so far
// is valid UTF-8, else as Windows-1252 (and the earlier ones again), which
// is what decoding the whole file at once gives, since a line break never
// falls inside a UTF-8 sequence.
class LeitorLinhas
{
public:
    void Linha(const char *bytes, qsizetype n)
    {
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i)
            ascii = uchar(bytes[i]) < 0x80;
        if (ascii) {
            QString linha(n, Qt::Uninitialized);
            QChar *dst = linha.data();
            for (qsizetype i = 0; i < n; ++i)
                dst[i] = QChar(char16_t(uchar(bytes[i])));
            m_linhas << linha;
            return;
        }
        const QByteArray linha(bytes, n);
        if (m_utf8) {
            QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
            QString texto = utf8.decode(linha);
            if (!utf8.hasError()) {
                m_naoAscii.push_back({m_linhas.size(), linha});
                m_linhas << texto;
                return;
            }
            m_utf8 = false;
            for (const auto &[indice, original] : m_naoAscii)
                m_linhas[indice] = CobDeWindows1252(original);
            m_naoAscii.clear();
        }
        m_linhas << CobDeWindows1252(linha);
    }

    QStringList Fim() { return std::move(m_linhas); }

private:
    QStringList m_linhas;
    bool m_utf8 = true;
    std::vector<std::pair<qsizetype, QByteArray>> m_naoAscii;
};

} // namespace

QStringList CobLerLinhas(const QString &nomeArquivo)
{
    QFile arquivo(nomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nomeArquivo, arquivo.errorString()));
    constexpr qint64 bloco = 1 << 16;
    QByteArray dados = arquivo.read(bloco);
    if (QStringConverter::encodingForData(dados)) {
        // A marked file (UTF-16 and the like) is decoded whole.
        dados += arquivo.readAll();
        return CobDividirLinhas(CobDecodificarRetorno(dados));
    }

    LeitorLinhas leitor;
    QByteArray pendente; // the start of a line that goes on in the next block
    bool pularLF = false; // the last block ended in CR
    while (!dados.isEmpty()) {
        const char *p = dados.constData();
        const qsizetype n = dados.size();
        qsizetype inicio = 0;
        if (pularLF && p[0] == '\n')
            inicio = 1;
        pularLF = false;
        for (qsizetype i = inicio; i < n; ++i) {
            const char c = p[i];
            if (c != '\r' && c != '\n')
                continue;
            if (pendente.isEmpty()) {
                leitor.Linha(p + inicio, i - inicio);
            } else {
                pendente.append(p + inicio, i - inicio);
                leitor.Linha(pendente.constData(), pendente.size());
                pendente.clear();
            }
            if (c == '\r') {
                if (i + 1 < n) {
                    if (p[i + 1] == '\n')
                        ++i;
                } else {
                    pularLF = true;
                }
            }
            inicio = i + 1;
        }
        pendente.append(p + inicio, n - inicio);
        dados = arquivo.read(bloco);
    }
    if (!pendente.isEmpty())
        leitor.Linha(pendente.constData(), pendente.size());
    return leitor.Fim();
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
