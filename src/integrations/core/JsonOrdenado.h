#pragma once
// JSON of the integration clients: members stay in the order written, which
// the peers' bodies need (QJsonObject sorts its keys). Numbers dump in the
// shortest text that reads back the same.
#include <nlohmann/json.hpp>

#include <QString>

using TJson = nlohmann::ordered_json;

inline std::string JsonTexto(const QString &text)
{
    return text.toStdString();
}

inline QString JsonQString(const std::string &text)
{
    return QString::fromStdString(text);
}

// The object as sent: UTF-8 characters as they are, no indentation.
inline QString JsonSerializado(const TJson &json)
{
    return QString::fromStdString(json.dump(-1, ' ', false, TJson::error_handler_t::replace));
}
