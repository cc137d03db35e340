#pragma once
// The demo's stand-in of a plant's print routines for the sanitary
// certificate and the transit guide: registered among the module's
// routines under the names the demo database configures
// (kaldo.config_kaldo), as a plant's own library would export them. Each
// writes the note's products into the open print engine of the window it
// is handed and the closing block of the plant form.
#include <QString>

// The names the demo configures.
QString RotinaGuiaTransitoDemo();
QString RotinaCertificadoSanitarioDemo();

void InstalaRotinasPlantaDemo();
