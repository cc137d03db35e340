#include "platform/core/PdfMerge.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <list>

void MergePdfFiles(const QStringList &inputs, const QString &output)
{
    if (inputs.isEmpty())
        throw Exception(QStringLiteral("Nenhum arquivo PDF informado para unir"));
    const QString partial = output + QStringLiteral(".part");
    try {
        // The sources must outlive the writer: their pages are copied lazily.
        std::list<QPDF> sources;
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper target(merged);
        for (const QString &input : inputs) {
            if (!QFile::exists(input))
                throw Exception(QStringLiteral("Arquivo PDF não encontrado: ") + input);
            QPDF &source = sources.emplace_back();
            source.setSuppressWarnings(true);
            source.processFile(QFile::encodeName(input).constData());
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(source).getAllPages())
                target.addPage(page, false);
        }
        QPDFWriter writer(merged, QFile::encodeName(partial).constData());
        writer.setStaticID(false);
        writer.write();
    } catch (const Exception &) {
        QFile::remove(partial);
        throw;
    } catch (const std::exception &e) {
        QFile::remove(partial);
        throw Exception(QStringLiteral("Erro ao unir arquivos PDF: ") + QString::fromUtf8(e.what()));
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        QFile::remove(partial);
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + output);
    }
}
