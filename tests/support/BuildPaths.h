#pragma once

// Paths of this clone and its build, defined by the build in files of their
// own (kaldo_path_constant), so the objects that read them are the same in
// every clone.
extern const char kKaldoDemoDir[];    // db/demo
extern const char kKaldoModuleFile[]; // the built module library (host tests)
extern const char kKaldoTranslationsDir[]; // translations
