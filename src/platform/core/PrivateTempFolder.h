#pragma once
// The module's private temporary folder: one per process and user, made on
// first use with mode 0700 and removed when the module unloads. Every file
// the module writes for the user (downloads, merged PDFs, exports) goes
// here, never into a folder other users can read or plant files in.
#include <QString>

namespace PrivateTempFolder {

// The folder's path, ending with "/". Raises when it cannot be made.
QString Path();
// The path of a file in the folder: a name taken from the database or a
// peer keeps only its file-name part, so it cannot point elsewhere.
QString FilePath(const QString &name);

} // namespace PrivateTempFolder
