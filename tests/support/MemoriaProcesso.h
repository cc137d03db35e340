#pragma once
// What the benches read of the process's memory: a line of /proc/self/status
// (VmRSS resident now, VmHWM the peak) in kB, and the peak started again.
#include <QByteArray>
#include <QFile>

namespace MemoriaProcesso {

// The value of a /proc/self/status line ("VmRSS", "VmHWM") in kB; -1 when unknown.
inline long StatusKb(const char *campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefixo = QByteArray(campo) + ':';
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

inline long ResidenteKb() { return StatusKb("VmRSS"); }
inline long PicoKb() { return StatusKb("VmHWM"); }

// The peak starts again from the memory in use now.
inline void ZeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace MemoriaProcesso
