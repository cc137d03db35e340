/*
 * Gathers a run's slips in one growing PDF held in a temporary file. Acrescentar notes where a
 * slip's pages start, and Juntar finishes the document, then either renames the file or merges the
 * chosen page ranges into a new one. The calls have an order: first the Acrescentar calls, then
 * one Juntar, after which both raise.
 */
#include "cobranca/core/cobLotePDF.h"

#include "platform/core/Exceptions.h"
#include "platform/core/PdfDocument.h"
#include "platform/core/PdfMerge.h"
#include "platform/core/PrivateTempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>

struct TCobLotePDF::Dados
{
    // Declared before documento, so it is destroyed after the document that was built on it.
    QTemporaryFile arquivo;
    std::unique_ptr<TPdfDocument> documento;
    // Each drawn slip's file and its first page and page count in the run's document.
    QHash<QString, std::pair<int, int>> desenhados;
    QStringList ordem;
    bool juntado = false;
};

TCobLotePDF::TCobLotePDF() : d(std::make_unique<Dados>())
{
    d->arquivo.setFileTemplate(PrivateTempFolder::Path() + QStringLiteral("LoteBoletos-XXXXXX.pdf"));
    if (!d->arquivo.open())
        throw Exception(QCoreApplication::translate("TCobTitulo", "Não foi possível gravar o arquivo %1")
                            .arg(d->arquivo.fileTemplate()));
    d->documento = std::make_unique<TPdfDocument>(d->arquivo, QStringLiteral("Boleto"), QStringLiteral("Kaldo"));
}

// Defined here because unique_ptr needs the full Dados to delete it.
TCobLotePDF::~TCobLotePDF() = default;

void TCobLotePDF::Acrescentar(const QString &arquivo, const std::vector<TPdfPage> &paginas)
{
    if (d->juntado)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Os boletos do lote já foram juntados"));
    // The count before adding is the slip's first page, from 0: after 3 pages, a 2-page slip is
    // noted as {3, 2}.
    const int primeira = d->documento->PageCount();
    for (const TPdfPage &pagina : paginas)
        d->documento->AddPage(pagina);
    d->desenhados.insert(arquivo, {primeira, int(paginas.size())});
    d->ordem << arquivo;
}

QString TCobLotePDF::Juntar(const QStringList &arquivos, const QString &nome)
{
    if (arquivos.isEmpty())
        throw Exception(QStringLiteral("Nenhum arquivo PDF informado para unir"));
    if (d->juntado)
        throw Exception(QCoreApplication::translate("TCobTitulo", "Os boletos do lote já foram juntados"));
    // Set before the work starts, so a failed join cannot be tried again on a finished document.
    d->juntado = true;
    d->documento->Finish();
    if (!d->arquivo.flush())
        throw Exception(QCoreApplication::translate("TCobTitulo", "Não foi possível gravar o arquivo %1")
                            .arg(d->arquivo.fileName()));
    const QString destino = PrivateTempFolder::FilePath(nome);
    if (arquivos == d->ordem) {
        // Every slip was drawn into the run, in this order: the document is the file.
        d->arquivo.close();
        // QFile's rename does not overwrite, so an older file has to go first.
        QFile::remove(destino);
        if (!d->arquivo.rename(destino))
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + destino);
        // Otherwise the temporary file's destructor would delete the result.
        d->arquivo.setAutoRemove(false);
        return destino;
    }
    std::vector<TPdfPart> partes;
    for (const QString &arquivo : arquivos) {
        const auto it = d->desenhados.constFind(arquivo);
        // A slip not drawn in this run: its own file from page 0, with -1 in place of a page
        // count.
        if (it == d->desenhados.constEnd())
            partes.push_back({arquivo, 0, -1});
        else
            partes.push_back({d->arquivo.fileName(), it->first, it->second});
    }
    MergePdfParts(partes, destino);
    return destino;
}
