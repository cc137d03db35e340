/*
 * Prepares the module's database session and loads the grid texts at construction. On a real
 * connect the hook enables the role, sets the national-language parameters and then the company,
 * all on the alias of the connecting database. Reading the host's session parameters is a separate
 * step that runs on "Data_Base", so that database needs a usable connection first.
 */
#include "host/core/U_Datamodule_Library.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SenhaRole.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

void runSetEmpresa(const QString &alias, double empresa)
{
    TQuery query(alias);
    query.SQL.Add(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(:empresa) from dual"));
    query.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    // The select is opened only for the effect of the function it calls; its result is not read.
    query.Open();
}

} // namespace

TDataModule_Library::TDataModule_Library()
{
    Database1.AfterConnect = &TDataModule_Library::Database1AfterConnect;
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate()
{
    CarregaTraducaoGrade(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
}

void TDataModule_Library::CarregaTraducaoGrade(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path))
        return;
    // A file that exists but cannot be opened raises here, and the exception leaves the
    // constructor too.
    cxLocalizer.LoadFromFile(path);
    // In a file without sections index 1 is out of range and becomes 0, so the built-in texts
    // remain.
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(TDatabase &Sender)
{
    HabilitaRoleBanco(Sender);
    {
        TQuery nls(Sender.DatabaseName());
        nls.SQL.Add(QStringLiteral("select kaldo.set_nls_parameters() from dual"));
        nls.Open();
    }
    runSetEmpresa(Sender.DatabaseName(), EmpresaPadrao(Sender));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    runSetEmpresa(Database1.DatabaseName(), codigo_empresa);
}

double EmpresaPadrao(const TDatabase &database)
{
    double empresa = 1;
    // The default is set again on failure, so the result does not depend on what a failed parse
    // leaves in the variable.
    if (!TryStrToFloat(database.ParamValue(QStringLiteral("DEFAULT COMPANY")), empresa))
        empresa = 1;
    return empresa;
}

QString LeParametrosSessao()
{
    TQuery query(QStringLiteral("Data_Base"));
    query.SQL.Add(QStringLiteral("select * from kaldo.kaldo_session where name like '*BDE*%' order by n_value"));
    query.Open();
    QString lines;
    for (query.First(); !query.Eof(); query.Next()) {
        QString name = query.FieldByName(QStringLiteral("name")).AsString();
        // A row named "*BDE*LANGUAGE" with c_value "3" becomes the line "LANGUAGE=3".
        name.remove(QStringLiteral("*BDE*"));
        lines += name + QLatin1Char('=') + query.FieldByName(QStringLiteral("c_value")).AsString() + QLatin1Char('\n');
    }
    query.SQL.Clear();
    // The rows are deleted only after all have been read into the text. A second call returns an
    // empty text unless new rows were written, so the caller must keep the result.
    query.SQL.Add(QStringLiteral("delete from kaldo.kaldo_session where name like '*BDE*%'"));
    query.ExecSQL();
    return lines;
}
