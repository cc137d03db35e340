/*
 * Checks office document templates, loads one to write filled copies from, and stores and prints
 * such files. CopiasModeloOffice holds a single parsed template: Carrega must succeed before
 * GravaCopia, and Esquece drops it. Content of an unrecognised type is accepted only if it can be
 * converted to ODT, and a template that cannot be read is reported as EModeloOfficeDefeituoso.
 * Printing goes through a PDF and then waits, up to a limit, for the printer's queue to empty.
 */
#include "printing/core/CopiasModeloOffice.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/DocumentoOffice.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

CopiasModeloOffice::CopiasModeloOffice() = default;
CopiasModeloOffice::~CopiasModeloOffice() = default;

namespace {

QByteArray leArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QCoreApplication::translate("CopiasModeloOffice", "Não foi possível ler %1.").arg(arquivo));
    return f.readAll();
}

} // namespace

EModeloOfficeDefeituoso::EModeloOfficeDefeituoso()
    : Exception(QCoreApplication::translate("CopiasModeloOffice",
                                            "O modelo do documento está danificado ou não é um documento do Office "
                                            "(ODT, DOCX, DOC ou RTF)!\rVerifique o arquivo cadastrado no modelo."))
{
}

namespace {

// The content parsed as the model it is; EModeloOfficeDefeituoso when it
// does not read as one.
std::unique_ptr<Office::ModeloOffice> modeloDoConteudo(const QByteArray &conteudo)
{
    try {
        return std::make_unique<Office::ModeloOffice>(conteudo);
    } catch (const std::exception &) {
        // Replaces whatever the parser reported with one exception type, which lets callers tell a
        // damaged template from other failures.
        throw EModeloOfficeDefeituoso();
    }
}

} // namespace

// Empty content passes, as there is no template to check. A convertible type passes without being
// converted, so its conversion is first tried in Carrega.
void ExigeModeloOffice(const QByteArray &conteudo)
{
    if (conteudo.isEmpty())
        return;
    if (Office::TipoDoConteudo(conteudo) == Office::TipoDocumento::Desconhecido) {
        if (!Office::ConversivelParaODT(conteudo))
            throw EModeloOfficeDefeituoso();
        return;
    }
    // The parsed template is discarded; the call matters only for the exception it may throw.
    modeloDoConteudo(conteudo);
}

// Turns the check on the current row into a message, empty when nothing is wrong. Only
// EModeloOfficeDefeituoso is caught; other exceptions reach the caller.
QString DefeitoModeloOffice(const TDataSet &modelos)
{
    try {
        ExigeModeloOffice(modelos.FieldByName(QStringLiteral("MODELO")).AsBytes());
    } catch (const EModeloOfficeDefeituoso &e) {
        return e.Message();
    }
    return {};
}

void CopiasModeloOffice::Carrega(const QString &arquivo, const QString &pastaTemporaria)
{
    // Dropped before anything can throw, so a failed load leaves no template instead of the
    // previous one.
    m_modelo.reset();
    QByteArray conteudo = leArquivo(arquivo);
    if (Office::TipoDoConteudo(conteudo) == Office::TipoDocumento::Desconhecido) {
        // Anything else LibreOffice would open as plain text.
        if (!Office::ConversivelParaODT(conteudo))
            throw EModeloOfficeDefeituoso();
        const QString pasta = QDir(pastaTemporaria).filePath(QStringLiteral("convertidos"));
        QDir().mkpath(pasta);
        // From here on the content is the converted ODT, and the parse below checks it like a
        // native template.
        conteudo = leArquivo(Office::Converte(arquivo, QStringLiteral("odt"), pasta));
    }
    m_modelo = modeloDoConteudo(conteudo);
}

void CopiasModeloOffice::Esquece() { m_modelo.reset(); }

// Empty text while no template is loaded.
QString CopiasModeloOffice::Extensao() const { return m_modelo ? Office::Extensao(m_modelo->Tipo()) : QString(); }

// Requires a loaded template, as m_modelo is used directly. Field names become upper-case keys and
// null fields become empty text; without a record the copy is written with no values.
void CopiasModeloOffice::GravaCopia(const QString &caminho, const TDataSet *registro) const
{
    QHash<QString, QString> valores;
    if (registro) {
        for (int i = 0; i < registro->FieldCount(); ++i) {
            const TField &campo = registro->Fields(i);
            valores.insert(campo.FieldName().toUpper(), campo.IsNull() ? QString() : campo.AsString());
        }
    }
    m_modelo->GravaCopia(caminho, valores);
}

QString NomeArquivoModelo(const QString &nome)
{
    QString limpo = nome;
    // On platforms where a backslash is not a separator, QFileInfo would keep the whole Windows
    // path as the name. With this, "C:\modelos\a.odt" is cut down to "a.odt".
    limpo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    limpo = NomeArquivoValido(QFileInfo(limpo).fileName()).trimmed();
    // A path ending in a separator leaves an empty name, and "." or ".." would point to a folder
    // instead of a file.
    if (limpo.isEmpty() || limpo == QLatin1String(".") || limpo == QLatin1String(".."))
        throw Exception(
            QCoreApplication::translate("CopiasModeloOffice", "Nome de arquivo do modelo inválido: \"%1\".").arg(nome));
    return limpo;
}

QString GravaModeloDocumento(TDataSet &modelos, const QString &pasta)
{
    // The folder and name are simply concatenated, so pasta must end with a separator.
    const QString caminho = pasta + NomeArquivoModelo(modelos.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString());
    QFile arquivo(caminho);
    // An existing file of that name is overwritten. An empty MODELO writes zero bytes, which is
    // not an error, and leaves an empty file.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(modelos.FieldByName(QStringLiteral("MODELO")).AsBytes()) < 0)
        throw Exception(QCoreApplication::translate("CopiasModeloOffice", "Não foi possível gravar %1.").arg(caminho));
    return caminho;
}

void ImprimeCopiaOffice(const QString &copia, const QString &impressora, int copias, qint64 limiteMs)
{
    const QString pdf = Office::Converte(copia, QStringLiteral("pdf"), QFileInfo(copia).absolutePath());
    Office::Imprime(pdf, impressora, copias);
    Office::Aguarda(500);
    qint64 esperado = 500;
    // Polls every 500 ms, counting the wait already made above. With a limit of 1200 it stops at
    // 1500 at the latest, and with 500 or less the queue is never queried. Reaching the limit is
    // not reported to the caller.
    while (esperado < limiteMs && Office::TrabalhosNaFila(impressora) >= 1) {
        Office::Aguarda(500);
        esperado += 500;
    }
}
