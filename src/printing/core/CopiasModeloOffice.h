#pragma once
// The office side of the document-model windows: a model file read once
// (.doc and .rtf turned into an ODT by LibreOffice first), each record of a
// query written as a filled copy, and a copy printed as a PDF on a printer,
// waiting a bounded time for its queue to drain.
#include <QString>
#include <functional>
#include <memory>

#include "platform/core/Exceptions.h"

class TDataSet;
namespace Office { class ModeloOffice; }

// A model whose content is no office document the module can fill.
class EModeloOfficeDefeituoso : public Exception
{
public:
    EModeloOfficeDefeituoso();
    QString ClassName() const override { return QStringLiteral("EModeloOfficeDefeituoso"); }
};

// Raises EModeloOfficeDefeituoso unless the content is an ODT or DOCX whose
// parts read, or a DOC or RTF file for LibreOffice to convert; a model
// without content is left to the run, which says that no layout is stored.
void ExigeModeloOffice(const QByteArray &conteudo);
// The same for the MODELO of the current record of a models query: the
// message of EModeloOfficeDefeituoso, empty when the model can serve. The
// windows ask it before they look for the office software, so a damaged
// model is named as such.
QString DefeitoModeloOffice(const TDataSet &modelos);

class CopiasModeloOffice
{
public:
    CopiasModeloOffice();
    ~CopiasModeloOffice();

    // Reads the model written at arquivo; raises when it cannot be read or
    // converted, EModeloOfficeDefeituoso when it is no office document.
    void Carrega(const QString &arquivo, const QString &pastaTemporaria);
    bool Carregado() const { return bool(m_modelo); }
    void Esquece();
    // The extension of the copies ("odt", "docx").
    QString Extensao() const;
    // Writes a copy with the markers of the current record's fields (names
    // in capitals; Null is empty text); with no record, an unfilled copy.
    void GravaCopia(const QString &caminho, const TDataSet *registro) const;

private:
    std::unique_ptr<Office::ModeloOffice> m_modelo;
};

// The file-name part of a model's NOME_ARQUIVO (through NomeArquivoValido);
// raises for an empty name, "." and "..".
QString NomeArquivoModelo(const QString &nome);

// Writes the model of the current record of a models query (its MODELO
// bytes) into the folder under the file name of its NOME_ARQUIVO; returns
// the file's path. Raises when the name is not valid or the file cannot be
// written.
QString GravaModeloDocumento(TDataSet &modelos, const QString &pasta);

// Converts the copy to PDF beside it, sends it to the printer with the
// copies, waits 500 ms and then, in steps of 500 ms while the queue holds
// jobs, at most limiteMs in all. Raises when the conversion or the spooler
// fails.
void ImprimeCopiaOffice(const QString &copia, const QString &impressora, int copias, qint64 limiteMs);
