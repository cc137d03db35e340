// The default binding of the document-model seam: without the document-model
// area there is no model printing, and the user is told which service is
// missing.
#include "edoc/core/DocumentoModelo.h"

#include "platform/DialogService.h"

#include <QCoreApplication>

namespace {

class SemDocumentoModelo final : public DocumentoModelo
{
public:
    void ImprimeDocumentoSemTela(double, const TParams &) override
    {
        MessageDlg(QCoreApplication::translate("TF_eDoc", "O serviço de impressão de modelos de documento "
                                                          "(ImprimeDocumentoSemTela) não está disponível!"),
                   TMsgDlgType::mtWarning, mbOK);
    }
};

SemDocumentoModelo &padrao()
{
    static SemDocumentoModelo s;
    return s;
}

DocumentoModelo *&instalado()
{
    static DocumentoModelo *s = nullptr;
    return s;
}

} // namespace

DocumentoModelo &DocumentoModelo::Instance()
{
    return instalado() ? *instalado() : padrao();
}

DocumentoModelo *DocumentoModelo::Install(DocumentoModelo *modelo)
{
    DocumentoModelo *anterior = instalado();
    instalado() = modelo;
    return anterior;
}
