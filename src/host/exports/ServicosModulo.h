#pragma once
// The services the module installs on the console's seams when it loads:
// the trip export to the trip-monitoring service, the insurers' CT-e
// endorsement and the traceability export. The module's library installs
// them from a static initialiser; the console's demo launcher, which links
// the areas into a program of its own, installs them through this call, as
// the library does. Calling it again changes nothing.
void InstalaServicosModulo();
