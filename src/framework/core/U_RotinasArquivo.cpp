/*
 * Passes file, print and folder requests to the platform helpers, checking first that a file to
 * open or print exists. The one routine with control flow of its own starts a program and keeps
 * events running in a local loop until it ends.
 */
#include "framework/core/U_RotinasArquivo.h"

#include "platform/core/PdfMerge.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ShellService.h"
#include "platform/core/SystemPaths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

QString UnePDFs(const QStringList &arquivos, const QString &nome)
{
    const QString destino = PrivateTempFolder::FilePath(nome);
    MergePdfFiles(arquivos, destino);
    return destino;
}

bool AbreArquivo(const QString &caminho)
{
    return QFileInfo(caminho).isFile() && ShellService::Instance().Open(caminho);
}

bool ImprimeArquivo(const QString &caminho)
{
    return QFileInfo(caminho).isFile() && ShellService::Instance().Print(caminho);
}

bool ExecutaComoAdministrador(const QString &programa, const QStringList &argumentos)
{
    // Lives on the stack, so when the application quits first, leaving the function destroys it
    // and QProcess kills the program.
    QProcess process;
    process.setProgram(programa);
    process.setArguments(argumentos);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A failed start emits no finished signal; other errors can leave the program running, so they
    // must not end the wait.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&] {
        if (process.state() == QProcess::NotRunning)
            loop.quit();
    });
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted())
        return false;
    // A short program may already have ended inside waitForStarted; its quit came before exec and
    // would be lost, leaving the loop waiting forever.
    if (process.state() != QProcess::NotRunning && !QCoreApplication::closingDown())
        loop.exec();
    return true;
}

void InstalaDLLsPDF(bool)
{
}

bool DLLCarregavel(const QString &caminho)
{
    return LibraryLoadable(caminho);
}

QString PastaEspecial(int id)
{
    return SpecialFolderPath(id);
}

QString NomeArquivoModulo()
{
    return ModuleFilePath();
}
