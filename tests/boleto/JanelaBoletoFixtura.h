#pragma once
// The slip window and the console as the window tests make them: each made
// through its form class and freed with the test's scope; the console is
// the open F_eDoc while it lives.
#include "boleto/U_EdocImpressaoBoleto.h"
#include "edoc/U_eDoc.h"
#include "support/ConsoleEdoc.h"

namespace JanelaBoletoFixtura {

struct Janela
{
    TF_eDocImpressaoBoleto *form = TForm::Create<TF_eDocImpressaoBoleto>();
    Janela() = default;
    Janela(const Janela &) = delete;
    Janela &operator=(const Janela &) = delete;
    ~Janela() { form->Free(); }
    TGeracaoBoleto &g() const { return form->Geracao(); }
};

using Console = ConsoleEdoc;

} // namespace JanelaBoletoFixtura
