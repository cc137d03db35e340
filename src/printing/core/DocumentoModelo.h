#pragma once
// Document models printed without their window (the term of commitment of
// a load list): the document-model area installs its printing here when it
// loads, as the conference reports install theirs; tests install a
// recorder. The implementation creates the document-model window, prints
// the model with the window's own preview button as the sender and
// releases the window. The default binding, with no document-model area
// loaded, warns that the service is missing.
#include "platform/core/TField.h"

class DocumentoModelo
{
public:
    virtual ~DocumentoModelo() = default;
    // Prints the model ID_MODELO_DOCUMENTO = id with each entry of params
    // copied into the model's parameter of the same name.
    virtual void ImprimeDocumentoSemTela(double id, const TParams &params) = 0;

    static DocumentoModelo &Instance();
    // Installs the printing (or a test's recorder); returns the one replaced.
    // nullptr restores the default.
    static DocumentoModelo *Install(DocumentoModelo *modelo);
};
