#pragma once
// Remittance and return files as lines of text. Remittances are written in
// Windows-1252 with CR LF through a temporary file, so a failed write leaves
// any earlier file whole. Returns are read with a byte-order mark choosing
// UTF-8 or UTF-16, else Windows-1252, one character per byte so the banks'
// record lengths hold.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Raises Exception when the file cannot be written.
void CobGravarLinhas(const QString &nomeArquivo, const QStringList &linhas);
QStringList CobLerLinhas(const QString &nomeArquivo);

QByteArray CobParaWindows1252(const QString &texto);
QString CobDeWindows1252(const QByteArray &bytes);
// Lines end at CR LF, LF or CR; a break at the very end opens no new line.
QStringList CobDividirLinhas(const QString &texto);
