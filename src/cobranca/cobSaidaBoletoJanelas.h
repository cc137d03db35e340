#pragma once
// The window side of the slip output: the preview window and the printer
// service behind the engine's hook (cobranca/core/cobSaidaBoleto.h).

// Installs both; runs when the module loads, tests call it themselves.
void InstalaSaidaBoleto();
