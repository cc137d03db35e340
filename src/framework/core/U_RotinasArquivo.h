#pragma once
// File and document routines the windows share: merging PDFs into the
// private temporary folder, handing files to the desktop, starting helper
// programs, and where the module's files and folders are.
#include <QString>
#include <QStringList>

// Joins the PDFs, pages in list order, into the private temporary folder
// under the file-name part of nome; returns the full path. An empty list or
// a missing or broken input raises.
QString UnePDFs(const QStringList &arquivos, const QString &nome);
// True when the file exists and was handed to the desktop to open / print.
bool AbreArquivo(const QString &caminho);
bool ImprimeArquivo(const QString &caminho);
// Starts the program with its arguments (a list, no shell, no elevation) and
// waits, letting events run, until it ends or the application closes down;
// false when it could not start.
bool ExecutaComoAdministrador(const QString &programa, const QStringList &argumentos);
// The PDF merge runs inside the module, so there is nothing to install or
// register: does nothing and shows nothing.
void InstalaDLLsPDF(bool avisar);
bool DLLCarregavel(const QString &caminho);
// The folder for a Windows special-folder id; empty when unknown.
QString PastaEspecial(int id);
// The module's own library file.
QString NomeArquivoModulo();
