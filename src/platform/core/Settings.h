#pragma once
// Deployment settings (role password, signing codes, keys): from the
// environment ("KALDO_" + the setting's name in capitals), else from the
// settings file named by KALDO_SETTINGS_FILE (default
// ~/.config/kaldo/mdfe.conf, "name=value" lines), which must be readable by
// its owner only. Secrets never come from the source.
#include <QString>
#include <optional>

namespace Settings {

std::optional<QString> Value(const QString &name);
// Raises "Configuração <name> não informada" when the setting is absent.
QString Required(const QString &name);
QString DefaultFilePath();

} // namespace Settings
