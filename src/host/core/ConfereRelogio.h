#pragma once
// The clock check before the manifest list opens modally: the server's and
// the local clock may differ by three hours at most.
#include <QDateTime>
#include <functional>

// Three hours, the largest difference still accepted.
inline constexpr qint64 DiferencaMaximaRelogiosMs = 3LL * 60 * 60 * 1000;

// Compared in whole milliseconds; exactly three hours apart is accepted.
bool RelogiosConferem(const QDateTime &servidor, const QDateTime &local);

// The local clock; a test puts its own in its place, an empty function
// restores the system's.
QDateTime HoraLocal();
void DefineRelogioLocal(std::function<QDateTime()> relogio);
