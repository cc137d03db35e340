#pragma once
// Remittance and return files as lines of text. Remittances are written in
// Windows-1252 with CR LF through a temporary file, so a failed write leaves
// any earlier file whole. Returns are read with a byte-order mark choosing
// UTF-8 or UTF-16; without one, as UTF-8 when the bytes above 0x7F form
// valid UTF-8, else as Windows-1252, one character per byte, so the banks'
// record lengths hold.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Raises Exception when the file cannot be written.
void CobGravarLinhas(const QString &nomeArquivo, const QStringList &linhas);
QStringList CobLerLinhas(const QString &nomeArquivo);
// Whether the rule above reads the file as Windows-1252 after a line with
// bytes above 0x7F that is valid UTF-8 (so that line was read otherwise
// when the lines were taken one by one).
bool CobRetornoEmWindows1252(const QString &nomeArquivo);
// The text of a return file's bytes, by the rule above.
QString CobDecodificarRetorno(const QByteArray &bytes);

QByteArray CobParaWindows1252(const QString &texto);
QString CobDeWindows1252(const QByteArray &bytes);
// Lines end at CR LF, LF or CR; a break at the very end opens no new line.
QStringList CobDividirLinhas(const QString &texto);

// Lines handed to a reader one at a time.
class TCobFonteLinhas
{
public:
    virtual ~TCobFonteLinhas() = default;
    // The next line into `linha`; false after the last. `linha` may be a
    // buffer the source reuses: what outlives the next call is copied.
    virtual bool Proxima(QString &linha) = 0;
};

class TCobLinhasLista : public TCobFonteLinhas
{
public:
    explicit TCobLinhasLista(const QStringList &linhas) : m_linhas(linhas) {}
    bool Proxima(QString &linha) override;

private:
    const QStringList &m_linhas;
    qsizetype m_proxima = 0;
};

// A line already taken from a source (to tell the layout by it) handed
// again first, then the source's own.
class TCobLinhasDevolvida : public TCobFonteLinhas
{
public:
    TCobLinhasDevolvida(QString primeira, TCobFonteLinhas &resto) : m_primeira(std::move(primeira)), m_resto(resto) {}
    bool Proxima(QString &linha) override;

private:
    QString m_primeira;
    TCobFonteLinhas &m_resto;
    bool m_devolvida = false;
};

// Raised by TCobLinhasArquivo when a line shows that the file is
// Windows-1252 after a line was already handed as UTF-8: the file is to be
// read again from its start as Windows-1252.
struct TCobRelerWindows1252
{
};

// A return file's lines decoded as they are read, in 64 KiB blocks, by the
// rule above (ASCII lines directly), so no decoded copy of the whole file
// is held. A file with a byte-order mark is decoded whole.
class TCobLinhasArquivo : public TCobFonteLinhas
{
public:
    // Raises Exception when the file cannot be opened.
    explicit TCobLinhasArquivo(const QString &nomeArquivo, bool windows1252 = false);
    bool Proxima(QString &linha) override;

private:
    bool lerBloco();
    void decodificar(const char *bytes, qsizetype n, QString &linha);

    QFile m_arquivo;
    QByteArray m_bloco;
    qsizetype m_posicao = 0;
    QByteArray m_pendente; // the start of a line that goes on in the next block
    bool m_pularLF = false; // the last block ended in CR
    bool m_windows1252;
    bool m_entregouUtf8 = false;
    bool m_marcado = false;
    QStringList m_marcadas;
    qsizetype m_proximaMarcada = 0;
};
