#pragma once
// Filling a freshly made slip form from one title, in the order the forms
// have always been filled: nosso-número check, prepared texts (the bank's
// FormatarBoleto), instruction lines, report title, then the sections:
// delivery receipt, payer's receipt, registration sheet, compensation slip.
// The title is not const: building its bar code sets bank 021's ChaveASBACE.
#include "cobranca/core/cobBoleto.h"

#include <memory>

class TCobTitulo;

void PreencherBoleto(TCobTitulo &titulo, TBoleto &form);
void PreencherBoleto104(TCobTitulo &titulo, TBoleto104 &form);
void PreencherBoleto021(TCobTitulo &titulo, TBoleto021 &form);
void PreencherBoletoSemRegistro(TCobTitulo &titulo, TBoletoSemRegistro &form);

// The form of the title's bank, filled: the unregistered form for 399 with
// CobrancaRegistrada 0, TBoleto104 for 104, TBoleto021 for 021, TBoleto for
// every other bank. A failed filling frees the form before it raises.
std::unique_ptr<TBoleto> PreencherFormularioBoleto(TCobTitulo &titulo);
