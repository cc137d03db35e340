#pragma once
// One return file through the batch, as the fuzz target and the corpus
// replay feed it: whatever the bytes, the batch either reads them or fails
// with an engine exception.
#include "cobranca/core/cobCobranca.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

inline bool CobLerRetornoDeBytes(const std::uint8_t *data, std::size_t size)
{
    static const QString caminho =
        QDir::temp().filePath(QStringLiteral("cob_retorno_%1.ret").arg(QCoreApplication::applicationPid()));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    arquivo.write(reinterpret_cast<const char *>(data), qint64(size));
    arquivo.close();
    TCobranca cobranca;
    cobranca.NomeArquivo = caminho;
    try {
        return cobranca.LerRetorno();
    } catch (const Exception &) {
        return false;
    }
}
