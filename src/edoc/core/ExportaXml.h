#pragma once
// Writing an exported XML document into a folder the user chose. The file
// name comes from the database or a peer, so only its file-name part is
// used (the characters a file name cannot hold become "-"; empty, "." and
// ".." are refused), and the text is written to a temporary file beside it
// and renamed when complete, so a failure never leaves half a document.
#include <QByteArray>
#include <QString>

// Returns the path written. Raises Exception on a refused name or a failed write.
QString GravaArquivoXml(const QString &pasta, const QString &nome, const QByteArray &conteudo);
QString GravaArquivoXml(const QString &pasta, const QString &nome, const QString &conteudo);
// The file-name part of nome as a file name; raises on empty, "." or "..".
QString NomeArquivoSeguro(const QString &nome);
