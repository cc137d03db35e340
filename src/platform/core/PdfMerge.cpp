#include "platform/core/PdfMerge.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <list>
#include <map>

void MergePdfFiles(const QStringList &inputs, const QString &output)
{
    std::vector<TPdfPart> parts;
    for (const QString &input : inputs)
        parts.push_back({input, 0, -1});
    MergePdfParts(parts, output);
}

void MergePdfParts(const std::vector<TPdfPart> &parts, const QString &output)
{
    if (parts.empty())
        throw Exception(QStringLiteral("Nenhum arquivo PDF informado para unir"));
    const QString partial = output + QStringLiteral(".part");
    try {
        // The sources must outlive the writer: their pages are copied lazily.
        std::list<QPDF> sources;
        std::map<QString, std::vector<QPDFPageObjectHelper>> pagesOf;
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper target(merged);
        for (const TPdfPart &part : parts) {
            // A whole file is read anew each time it is named, so a file named
            // twice gives its pages twice.
            const QString key = part.count < 0 ? part.file + u'\n' + QString::number(sources.size()) : part.file;
            auto it = pagesOf.find(key);
            if (it == pagesOf.end()) {
                if (!QFile::exists(part.file))
                    throw Exception(QStringLiteral("Arquivo PDF não encontrado: ") + part.file);
                QPDF &source = sources.emplace_back();
                source.setSuppressWarnings(true);
                source.processFile(QFile::encodeName(part.file).constData());
                it = pagesOf.emplace(key, QPDFPageDocumentHelper(source).getAllPages()).first;
            }
            const std::vector<QPDFPageObjectHelper> &pages = it->second;
            const int first = std::max(0, part.first);
            const int end = part.count < 0 ? int(pages.size()) : std::min(int(pages.size()), first + part.count);
            for (int i = first; i < end; ++i)
                target.addPage(pages[size_t(i)], false);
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
