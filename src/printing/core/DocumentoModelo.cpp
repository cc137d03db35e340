/*
 * Keeps one process-wide slot for the document-model printing and hands out whatever sits there,
 * or a fallback that only logs a warning.
 */
#include "printing/core/DocumentoModelo.h"

#include <QDebug>

namespace {

class SemDocumentoModelo final : public DocumentoModelo
{
public:
    void ImprimeDocumentoSemTela(double id, const TParams &) override
    {
        qWarning().noquote() << QStringLiteral("DocumentoModelo: no document-model printing is installed; model %1 "
                                               "was not printed")
                                    .arg(id, 0, 'f', 0);
    }
};

SemDocumentoModelo &padrao()
{
    static SemDocumentoModelo d;
    return d;
}

DocumentoModelo *&instalado()
{
    static DocumentoModelo *d = nullptr;
    return d;
}

} // namespace

DocumentoModelo &DocumentoModelo::Instance()
{
    return instalado() ? *instalado() : padrao();
}

// The slot holds a bare pointer and deletes nothing, so the installed object must stay alive until
// another one, or nullptr, replaces it.
DocumentoModelo *DocumentoModelo::Install(DocumentoModelo *documento)
{
    DocumentoModelo *anterior = instalado();
    instalado() = documento;
    return anterior;
}
