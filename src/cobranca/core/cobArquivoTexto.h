#pragma once
// Remittance and return files as lines of text. Remittances are written in
// Windows-1252 with CR LF through a temporary file, so a failed write leaves
// any earlier file whole. Returns are read with a byte-order mark choosing
// UTF-8 or UTF-16; without one, as UTF-8 when the bytes above 0x7F form
// valid UTF-8, else as Windows-1252, one character per byte, so the banks'
// record lengths hold.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Raises Exception when the file cannot be written.
void CobGravarLinhas(const QString &nomeArquivo, const QStringList &linhas);
QStringList CobLerLinhas(const QString &nomeArquivo);
// The text of a return file's bytes, by the rule above.
QString CobDecodificarRetorno(const QByteArray &bytes);

QByteArray CobParaWindows1252(const QString &texto);
QString CobDeWindows1252(const QByteArray &bytes);
// Lines end at CR LF, LF or CR; a break at the very end opens no new line.
QStringList CobDividirLinhas(const QString &texto);
