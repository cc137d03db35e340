#pragma once
// The shared data module: the database component every query of the module
// runs on ("Data_Base"), the translation dispatcher and the grid layer's
// localizer. One instance, created at load and freed by LibExit; freeing it
// leaves the host's connection open, because an adopted handle is only
// detached.
#include "host/core/TcxLocalizer.h"
#include "host/core/TsiLangDispatcher.h"
#include "platform/core/TDatabase.h"

#include <QString>

class TDataModule_Library
{
public:
    // Runs DataModuleCreate. Database1 starts without parameters: DBSync
    // hands it the host's.
    TDataModule_Library();
    TDataModule_Library(const TDataModule_Library &) = delete;
    TDataModule_Library &operator=(const TDataModule_Library &) = delete;

    TsiLangDispatcher siLangDispatcher_Main;
    TDatabase Database1{QStringLiteral("Data_Base")};
    TcxLocalizer cxLocalizer;

    // Loads "traducaodevexpress.ini" from the host program's folder.
    void DataModuleCreate();
    // When folder holds the grid translation file: loads it and activates
    // its first language (index 1); otherwise nothing happens.
    void CarregaTraducaoGrade(const QString &folder);

    // Runs only on a real connect of the database component (never when
    // DBSync adopts the host's handle): role, national-language set-up and
    // the company of "DEFAULT COMPANY".
    static void Database1AfterConnect(TDatabase &Sender);

    // Sets the session's company. Nothing of the module calls it; the host
    // and other modules of the suite may.
    void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library *DataModule_Library;

// The host's connection parameters ("*BDE*" rows of kaldo.kaldo_session) as
// "name=value" lines, each followed by a line break, in n_value order; the
// rows are deleted. The text holds the host's password: it is never logged
// or shown.
QString LeParametrosSessao();

// "DEFAULT COMPANY" read with the module's number format; 1 when missing or
// not a number.
double EmpresaPadrao(const TDatabase &database);
