/*
 * Answers where folders and libraries are: it maps Windows folder ids to Linux locations, finds
 * the file this code was loaded from, and tries whether a library loads. The three lookups share
 * no state.
 */
#include "platform/core/SystemPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <dlfcn.h>

namespace {

QString writable(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

} // namespace

QString SpecialFolderPath(int id)
{
    switch (id) {
    case CSIDL_DESKTOP: return writable(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL: return writable(QStandardPaths::DocumentsLocation);
    // The generic locations carry no application name, so callers add their own subfolder.
    case CSIDL_APPDATA: return writable(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA: return writable(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA: return QStringLiteral("/var/lib");
    case CSIDL_WINDOWS: return QStringLiteral("/");
    case CSIDL_SYSTEM: return QStringLiteral("/usr/lib");
    case CSIDL_PROGRAM_FILES: return QStringLiteral("/opt");
    case CSIDL_MYPICTURES: return writable(QStandardPaths::PicturesLocation);
    case CSIDL_PROFILE: return QDir::homePath();
    case CSIDL_COMMON_DOCUMENTS: return QStringLiteral("/usr/share/doc");
    default: return {};
    }
}

QString ModuleFilePath()
{
    Dl_info info{};
    // dladdr, given the address of a function in this module, names the file that contains it,
    // even when a different program loaded it. If that fails or the name is empty, the program's
    // path is returned.
    if (dladdr(reinterpret_cast<const void *>(&ModuleFilePath), &info) && info.dli_fname && *info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
    return QCoreApplication::applicationFilePath();
}

bool LibraryLoadable(const QString &path)
{
    // Loading runs the library's initialisers, so this is more than a test for the file.
    QLibrary library(path);
    if (!library.load())
        return false;
    library.unload();
    return true;
}
