#pragma once
// Office documents filled in the process: an ODT (content.xml, styles.xml)
// or DOCX (document, headers, footers) model is read once, its markers
// "<<NAME>>" found across the text runs of each paragraph (tables, frames
// and text boxes included), and each copy is one serialisation of the parts
// with the values in place and one zip write. A marker is replaced in the
// run where it starts; the rest of it is taken out of the runs it spans.
// Markers match case-sensitively; a marker with no value stays as written.
//
// LibreOffice, started headless with an argument list, only turns other
// office formats (.doc, .rtf) into ODT and copies into PDF for printing;
// the program runner, the print queue and the wait between queue checks are
// services tests replace.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace Office {

enum class TipoDocumento { Desconhecido, ODT, DOCX };

// The kind read from the file's content (the names may end in anything).
TipoDocumento TipoDoConteudo(const QByteArray &conteudo);
// "odt", "docx", or "" for other content.
QString Extensao(TipoDocumento tipo);
// A Word 97 (.doc) or RTF file by its first bytes: what LibreOffice turns
// into an ODT before it is filled.
bool ConversivelParaODT(const QByteArray &conteudo);

class ModeloOffice
{
public:
    // Reads the zip and parses its fillable parts; raises when the content
    // is neither an ODT nor a DOCX package.
    explicit ModeloOffice(const QByteArray &conteudo);
    ~ModeloOffice();
    ModeloOffice(const ModeloOffice &) = delete;
    ModeloOffice &operator=(const ModeloOffice &) = delete;

    TipoDocumento Tipo() const { return m_tipo; }
    // The marker names found in the parts, in order of first appearance.
    QStringList Marcadores() const;
    // Writes a copy with each marker whose name is a key of valores replaced
    // by its value (XML-escaped); written through a temporary file and a
    // rename. Raises on a write failure.
    void GravaCopia(const QString &caminho, const QHash<QString, QString> &valores) const;

private:
    struct Parte;
    struct Entradas;
    TipoDocumento m_tipo = TipoDocumento::Desconhecido;
    // The package's entries, read once; each copy shares their bytes.
    std::unique_ptr<Entradas> m_zip;
    std::vector<std::unique_ptr<Parte>> m_partes;
};

// The result of a program run.
struct ResultadoProcesso
{
    bool iniciado = false;  // the program started and ended within the time-out
    int codigo = -1;        // its exit status
    QByteArray saida;       // what it wrote to its standard output
};

// Programs the office path starts: LibreOffice, the print spooler.
class Executor
{
public:
    virtual ~Executor() = default;
    // The program's path when it is installed; empty otherwise.
    virtual QString Localiza(const QString &programa) = 0;
    // Runs the program with the arguments (no shell), waiting at most
    // timeoutMs.
    virtual ResultadoProcesso Executa(const QString &programa, const QStringList &argumentos, int timeoutMs) = 0;

    static Executor &Instance();
    // Installs a runner (tests); returns the one replaced. nullptr restores
    // the default, which starts real programs.
    static Executor *Install(Executor *executor);
};

// LibreOffice's program ("soffice" or "libreoffice"); empty when missing.
QString ProgramaLibreOffice();
// Converts the file into the format ("odt", "pdf") in the folder, headless;
// returns the converted file's path. Raises when LibreOffice is missing or
// the conversion fails.
QString Converte(const QString &arquivo, const QString &formato, const QString &pasta);
// Sends a file to the printer with the number of copies (the spooler's
// "lp"). Raises when the spooler refuses it.
void Imprime(const QString &arquivo, const QString &impressora, int copias);

// Jobs waiting in the printer's queue (0 when it cannot be read).
using ContaFila = std::function<int(const QString &impressora)>;
int TrabalhosNaFila(const QString &impressora);
ContaFila InstalaFila(ContaFila fila);  // empty restores the spooler's ("lpstat -o")
// The pause between queue checks.
using Espera = std::function<void(int ms)>;
void Aguarda(int ms);
Espera InstalaEspera(Espera espera);  // empty restores the real sleep

} // namespace Office
