/*
 * Runs the installed wait when there is one, otherwise a local event loop that a single-shot timer
 * ends; the installed function is one static shared by the whole process.
 */
#include "platform/core/Espera.h"

#include <QEventLoop>
#include <QTimer>

namespace {

std::function<void(int)> &instalada()
{
    static std::function<void(int)> espera;
    return espera;
}

void esperaNoLaco(int milissegundos)
{
    // Zero or a negative time returns at once, without a turn of the event loop.
    if (milissegundos <= 0)
        return;
    QEventLoop laco;
    QTimer::singleShot(milissegundos, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void Espera(int milissegundos)
{
    if (instalada())
        instalada()(milissegundos);
    else
        esperaNoLaco(milissegundos);
}

std::function<void(int)> DefineEspera(std::function<void(int)> espera)
{
    std::function<void(int)> anterior = std::move(instalada());
    instalada() = std::move(espera);
    return anterior;
}
