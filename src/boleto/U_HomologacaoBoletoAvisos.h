#pragma once
// The homologation check with its boxes: the warning that the account is
// still in homologation and the error that the fingerprint's field count
// changed, each with its own caption, through the dialog service.
#include "boleto/core/U_HomologacaoBoleto.h"

TAvisosHomologacao AvisosHomologacaoBoleto();
void VerificaHomologacaoBoleto(const TFormularioHomologacao &formulario);
