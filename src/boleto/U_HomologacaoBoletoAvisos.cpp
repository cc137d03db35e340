/*
 * Shows the homologation check's notices in message boxes that differ only in their icon.
 */
#include "boleto/U_HomologacaoBoletoAvisos.h"

#include "platform/DialogService.h"

TAvisosHomologacao AvisosHomologacaoBoleto()
{
    TAvisosHomologacao avisos;
    avisos.Advertencia = [](const QString &texto, const QString &titulo) {
        Application_MessageBox(texto, titulo, MB_OK | MB_ICONWARNING);
    };
    avisos.Erro = [](const QString &texto, const QString &titulo) {
        Application_MessageBox(texto, titulo, MB_OK | MB_ICONERROR);
    };
    return avisos;
}

void VerificaHomologacaoBoleto(const TFormularioHomologacao &formulario)
{
    // The second argument selects the overload that takes callbacks, so this does not call itself.
    VerificaHomologacaoBoleto(formulario, AvisosHomologacaoBoleto());
}
