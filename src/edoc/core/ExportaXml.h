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

// The XML at an address the manager handed back, as UTF-8 text. The address
// is a peer's, so only http and https are followed, with a plain client (no
// manager cookie, no redirect) under the time-out; an answer other than 2xx
// raises its status. Raises Exception with the reason.
QString BaixarTextoXml(const QString &endereco, int timeoutMs = 0);
// A peer's text as a message shows it: one line, at most 120 characters.
QString TrechoResposta(const QString &texto);
