#pragma once
// Handing files to the desktop: open a file with its usual program, print
// it on the default printer. One service for the module, so tests install a
// recorder instead of starting programs.
#include <QString>

class ShellService
{
public:
    virtual ~ShellService() = default;

    // Both return whether the file was handed over.
    virtual bool Open(const QString &path) = 0;
    virtual bool Print(const QString &path) = 0;

    static ShellService &Instance();
    // Installs a service; returns the one it replaces. nullptr restores the
    // default (desktop open, "lp" print).
    static ShellService *Install(ShellService *service);
};

// The default without widgets: the desktop's opener and the print spooler,
// each started with an argument list (no shell between).
class DesktopShellService : public ShellService
{
public:
    bool Open(const QString &path) override;
    bool Print(const QString &path) override;
};
