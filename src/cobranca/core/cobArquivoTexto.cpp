#include "cobranca/core/cobArquivoTexto.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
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

bool TCobLinhasLista::Proxima(QString &linha)
{
    if (m_proxima >= m_linhas.size())
        return false;
    linha = m_linhas[m_proxima++];
    return true;
}

bool TCobLinhasDevolvida::Proxima(QString &linha)
{
    if (m_devolvida)
        return m_resto.Proxima(linha);
    m_devolvida = true;
    linha.swap(m_primeira);
    return true;
}

namespace {

constexpr qint64 tamanhoBloco = 1 << 16;

bool ascii(const char *bytes, qsizetype n)
{
    unsigned char alto = 0;
    for (qsizetype i = 0; i < n; ++i)
        alto |= uchar(bytes[i]);
    return alto < 0x80;
}

} // namespace

TCobLinhasArquivo::TCobLinhasArquivo(const QString &nomeArquivo, bool windows1252)
    : m_arquivo(nomeArquivo), m_windows1252(windows1252)
{
    if (!m_arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nomeArquivo, m_arquivo.errorString()));
    m_bloco = m_arquivo.read(tamanhoBloco);
    if (QStringConverter::encodingForData(m_bloco)) {
        // A marked file (UTF-16 and the like) is decoded whole.
        m_marcado = true;
        m_bloco += m_arquivo.readAll();
        m_marcadas = CobDividirLinhas(CobDecodificarRetorno(m_bloco));
        m_bloco.clear();
    }
}

bool TCobLinhasArquivo::lerBloco()
{
    // Into the same buffer every time: a new block each time would have the
    // allocator gather its small free chunks again and again.
    m_bloco.resize(tamanhoBloco);
    m_bloco.resize(qMax<qint64>(m_arquivo.read(m_bloco.data(), tamanhoBloco), 0));
    m_posicao = 0;
    if (m_pularLF && !m_bloco.isEmpty() && m_bloco[0] == '\n')
        m_posicao = 1;
    m_pularLF = false;
    return !m_bloco.isEmpty();
}

// ASCII lines directly; the others as UTF-8 while every such line so far is
// valid UTF-8, else as Windows-1252 (and the earlier ones again, by a new
// reading), which is what decoding the whole file at once gives, since a
// line break never falls inside a UTF-8 sequence.
void TCobLinhasArquivo::decodificar(const char *bytes, qsizetype n, QString &linha)
{
    if (ascii(bytes, n)) {
        // A buffer the caller still shares is left to it.
        if (linha.isDetached())
            linha.resize(n);
        else
            linha = QString(n, Qt::Uninitialized);
        QChar *dst = linha.data();
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = QChar(char16_t(uchar(bytes[i])));
        return;
    }
    const QByteArray original(bytes, n);
    if (!m_windows1252) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = utf8.decode(original);
        if (!utf8.hasError()) {
            m_entregouUtf8 = true;
            linha = std::move(texto);
            return;
        }
        if (m_entregouUtf8)
            throw TCobRelerWindows1252{};
        m_windows1252 = true;
    }
    linha = CobDeWindows1252(original);
}

bool TCobLinhasArquivo::Proxima(QString &linha)
{
    if (m_marcado) {
        if (m_proximaMarcada >= m_marcadas.size())
            return false;
        linha = m_marcadas[m_proximaMarcada++];
        return true;
    }
    for (;;) {
        const char *p = m_bloco.constData();
        const qsizetype n = m_bloco.size();
        const auto *lf = static_cast<const char *>(std::memchr(p + m_posicao, '\n', size_t(n - m_posicao)));
        const qsizetype ateLF = lf ? lf - p : n;
        const auto *cr = static_cast<const char *>(std::memchr(p + m_posicao, '\r', size_t(ateLF - m_posicao)));
        // The first break: CR, CR LF or LF.
        if (qsizetype i = cr ? cr - p : ateLF; i < n) {
            const char c = p[i];
            if (m_pendente.isEmpty()) {
                decodificar(p + m_posicao, i - m_posicao, linha);
            } else {
                m_pendente.append(p + m_posicao, i - m_posicao);
                decodificar(m_pendente.constData(), m_pendente.size(), linha);
                m_pendente.clear();
            }
            if (c == '\r') {
                if (i + 1 < n) {
                    if (p[i + 1] == '\n')
                        ++i;
                } else {
                    m_pularLF = true;
                }
            }
            m_posicao = i + 1;
            return true;
        }
        m_pendente.append(p + m_posicao, n - m_posicao);
        if (!lerBloco()) {
            if (m_pendente.isEmpty())
                return false;
            decodificar(m_pendente.constData(), m_pendente.size(), linha);
            m_pendente.clear();
            return true;
        }
    }
}

namespace {

QStringList todasAsLinhas(TCobFonteLinhas &fonte)
{
    QStringList linhas;
    QString linha;
    while (fonte.Proxima(linha))
        linhas << linha;
    return linhas;
}

} // namespace

QStringList CobLerLinhas(const QString &nomeArquivo)
{
    try {
        TCobLinhasArquivo arquivo(nomeArquivo);
        return todasAsLinhas(arquivo);
    } catch (const TCobRelerWindows1252 &) {
        TCobLinhasArquivo arquivo(nomeArquivo, true);
        return todasAsLinhas(arquivo);
    }
}

bool CobRetornoEmWindows1252(const QString &nomeArquivo)
{
    try {
        TCobLinhasArquivo arquivo(nomeArquivo);
        QString linha;
        while (arquivo.Proxima(linha)) {
        }
        return false;
    } catch (const TCobRelerWindows1252 &) {
        return true;
    }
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
