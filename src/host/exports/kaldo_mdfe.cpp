// The module's shared library: its code lives in the area libraries linked
// whole; the entry points are defined in U_Library.
