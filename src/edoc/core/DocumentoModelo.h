#pragma once
// Printing a document model without its window, as the console's load-list
// follow-ups ask for it (the commitment term). The document-model window
// installs the real printing when the module loads; until then the default
// prints nothing and warns that the service is missing.
#include "platform/core/TField.h"

class DocumentoModelo
{
public:
    virtual ~DocumentoModelo() = default;
    // Prints model id with the parameter values (by name) of params.
    virtual void ImprimeDocumentoSemTela(double id, const TParams &params) = 0;

    static DocumentoModelo &Instance();
    // Installs the printing (or a test's recorder); returns the one replaced.
    // nullptr restores the default.
    static DocumentoModelo *Install(DocumentoModelo *documento);
};
