#pragma once
// A wait that a peer's pace asks for (a batch being prepared on the other
// side): the calling thread waits on a local event loop that takes no user
// input, so timers and sockets keep running. Replaceable, so tests wait for
// nothing and see what was asked.
#include <functional>

void Espera(int milissegundos);
// Installs the wait (a test's recorder); returns the one replaced. An empty
// function restores the event-loop wait.
std::function<void(int)> DefineEspera(std::function<void(int)> espera);
