#pragma once
// JSON of the module's peers: members stay in the order written, which the
// peers' bodies need (QJsonObject sorts its keys). Numbers dump in the
// shortest text that reads back the same.
#include <nlohmann/json.hpp>

#include <QString>

#include <cmath>

using TJson = nlohmann::ordered_json;

inline std::string JsonTexto(const QString &text)
{
    return text.toStdString();
}

inline QString JsonQString(const std::string &text)
{
    return QString::fromStdString(text);
}

// A decimal as a JSON number: whole values inside the exact range of a
// double travel as integers ("3", not "3.0").
inline TJson JsonNumero(double valor)
{
    if (std::isfinite(valor) && std::trunc(valor) == valor && std::fabs(valor) < 9007199254740992.0)
        return TJson(qint64(valor));
    return TJson(valor);
}

// The object as sent: UTF-8 characters as they are, no indentation.
inline QString JsonSerializado(const TJson &json)
{
    return QString::fromStdString(json.dump(-1, ' ', false, TJson::error_handler_t::replace));
}
