/*
 * Creates the temporary folder on demand and builds paths inside it: FilePath() cuts a name down
 * to its last component, then asks Path() for the folder.
 */
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace PrivateTempFolder {

QString Path()
{
    static std::unique_ptr<QTemporaryDir> folder;
    // Tested on each call, so a folder deleted while the program runs is replaced; paths handed
    // out earlier then no longer exist.
    if (!folder || !folder->isValid() || !QFileInfo::exists(folder->path())) {
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kaldo-mdfe-XXXXXX"));
        if (!folder->isValid())
            throw Exception(
                QCoreApplication::translate("PrivateTempFolder",
                                            "Não foi possível criar a pasta temporária: ") + folder->errorString());
        // QTemporaryDir already makes it owner-only; say so explicitly, the
        // folder's privacy is the point.
        QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder->path() + QLatin1Char('/');
}

QString FilePath(const QString &name)
{
    QString fileName = name;
    // Windows separators are unified first, so that QFileInfo splits at them on each platform:
    // "..\a\b.pdf" gives "b.pdf".
    fileName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    fileName = QFileInfo(fileName).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        throw Exception(QCoreApplication::translate("PrivateTempFolder", "Nome de arquivo inválido: ") + name);
    return Path() + fileName;
}

} // namespace PrivateTempFolder
