#pragma once
// The demo launcher's opening between DBSync and LibExit: the window of the
// suite's module that calls the entry (the document list, or the point of
// sale's screen for the coupons), modal, on the host's connection.
#include "EntradasConsole.h"

void AbreEntradaDemo(EntradaConsole entrada);
