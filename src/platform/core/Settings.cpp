/*
 * Looks a setting up by name, first in the process environment and then in a text file, reading
 * both afresh on each call. Value answers nullopt when neither source gives the name, and Required
 * turns that into an exception. An environment variable that is set but empty still counts as an
 * answer.
 */
#include "platform/core/Settings.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace Settings {

QString DefaultFilePath()
{
    const QByteArray file = qgetenv("KALDO_SETTINGS_FILE");
    if (!file.isEmpty())
        return QString::fromLocal8Bit(file);
    return QDir::homePath() + QStringLiteral("/.config/kaldo/mdfe.conf");
}

std::optional<QString> Value(const QString &name)
{
    const QByteArray envName = "KALDO_" + name.toUpper().toLatin1();
    if (qEnvironmentVariableIsSet(envName.constData()))
        return qEnvironmentVariable(envName.constData());

    const QString path = DefaultFilePath();
    QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Mode 0600 passes and 0640 raises. The check runs only when the environment gave no answer
    // and the file exists.
    if (info.permissions() & others)
        throw Exception(
            QCoreApplication::translate("Settings",
                                        "O arquivo de configuração %1 deve ser legível somente pelo seu dono").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // The first matching line wins, and its text is returned untrimmed: "a = b" gives " b".
        // Lines without "=" or with nothing before it are passed over.
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

QString Required(const QString &name)
{
    const auto value = Value(name);
    if (!value)
        throw Exception(QCoreApplication::translate("Settings", "Configuração %1 não informada").arg(name));
    return *value;
}

} // namespace Settings
