/*
 * Hands out slip windows through one replaceable factory kept for the whole process, and holds the
 * pointer to the window in use.
 */
#include "edoc/core/JanelaBoletoEdoc.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>

TJanelaBoleto *F_eDocImpressaoBoleto = nullptr;

namespace {

JanelaBoletoEdoc::Fabrica &instalada()
{
    // Built on first use, so Install works even from another file's static initialiser.
    static JanelaBoletoEdoc::Fabrica f;
    return f;
}

} // namespace

std::unique_ptr<TJanelaBoleto> JanelaBoletoEdoc::Criar()
{
    if (!instalada())
        throw Exception(QCoreApplication::translate("JanelaBoletoEdoc", "A janela de boletos não está disponível."));
    return instalada()();
}

JanelaBoletoEdoc::Fabrica JanelaBoletoEdoc::Install(Fabrica fabrica)
{
    Fabrica anterior = std::move(instalada());
    instalada() = std::move(fabrica);
    return anterior;
}
