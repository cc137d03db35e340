#pragma once
// The shell service of tests: records every file handed to the desktop to
// open or print, starts nothing, and puts the previous service back when
// it goes.
#include "platform/core/ShellService.h"

#include <QStringList>

class ShellRecorder : public ShellService
{
public:
    ShellRecorder() : m_anterior(ShellService::Install(this)) {}
    ~ShellRecorder() override { ShellService::Install(m_anterior); }
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    bool Open(const QString &path) override
    {
        abertos << path;
        return true;
    }
    bool Print(const QString &path) override
    {
        impressos << path;
        return imprime;
    }

    QStringList abertos, impressos;
    // What Print answers (false: no printer took the job).
    bool imprime = true;

private:
    ShellService *m_anterior;
};
