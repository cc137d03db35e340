#pragma once
// Windows-1252, the code page of the suite's files and of older peers.
#include <QByteArray>
#include <QString>

QString FromWindows1252(const QByteArray &bytes);
// Characters outside the code page become "?".
QByteArray ToWindows1252(const QString &text);
// Text of a peer's reply: by its declared charset, else UTF-8 when the bytes
// are valid UTF-8, else Windows-1252.
QString DecodeReply(const QByteArray &bytes, const QByteArray &contentType);
// The text in US-ASCII: accented letters become their plain letters, other
// characters outside ASCII become "?".
QString ToUsAscii(const QString &text);
