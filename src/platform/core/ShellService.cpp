/*
 * Keeps one replaceable pointer to the service in use, set to the desktop one on first use.
 * Install keeps only the pointer, so the caller owns the service and must outlive its use.
 */
#include "platform/core/ShellService.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace {

DesktopShellService &desktop()
{
    static DesktopShellService service;
    return service;
}

ShellService *&current()
{
    static ShellService *service = &desktop();
    return service;
}

} // namespace

ShellService &ShellService::Instance()
{
    return *current();
}

ShellService *ShellService::Install(ShellService *service)
{
    ShellService *previous = current();
    current() = service ? service : &desktop();
    return previous;
}

bool DesktopShellService::Open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShellService::Print(const QString &path)
{
    // "--" ends the options, so a path starting with "-" is still taken as a file.
    return QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("--"), path});
}
