#pragma once
// Where things are on this machine: the folders the suite's code asks for by
// their Windows folder ids, the module's own library file, and whether a
// library can be loaded.
#include <QString>

// Windows special-folder ids the suite's code passes.
enum SpecialFolder : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_APPDATA = 0x001a,
    CSIDL_LOCAL_APPDATA = 0x001c,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_WINDOWS = 0x0024,
    CSIDL_SYSTEM = 0x0025,
    CSIDL_PROGRAM_FILES = 0x0026,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
    CSIDL_COMMON_DOCUMENTS = 0x002e,
};

// The folder standing for the id on this system; empty for an unknown id.
QString SpecialFolderPath(int id);
// The full path of the shared library (or program) this code is linked into.
QString ModuleFilePath();
// Loads the library and unloads it at once.
bool LibraryLoadable(const QString &path);
