/*
 * Parses a sectioned key=text file into one lookup table per language and answers lookups from the
 * selected table. Loading replaces the former tables and leaves the localizer inactive on index 0,
 * so a caller must then choose a language and activate it, in either order, before any lookup
 * leaves the built-in texts.
 */
#include "host/core/TcxLocalizer.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

void TcxLocalizer::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(
            QCoreApplication::translate("TcxLocalizer", "Não foi possível ler o arquivo de tradução %1").arg(fileName));
    QVector<Language> languages;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            languages.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        // The split is at the first "=" of the untrimmed line: "key = a=b" stores " a=b" under
        // "key", leading blank included. A line starting with "=" is skipped, and a repeated key
        // keeps its last text.
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines before the first section belong to no language.
        if (eq > 0 && !languages.isEmpty())
            languages.last().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    m_fileName = fileName;
    m_languages = std::move(languages);
    m_languageIndex = 0;
    m_active = false;
}

QStringList TcxLocalizer::Languages() const
{
    QStringList names;
    for (const Language &language : m_languages)
        names << language.name;
    return names;
}

void TcxLocalizer::SetLanguageIndex(int index)
{
    // The upper bound is inclusive because index 0 is the built-in entry: with two languages 0 to
    // 2 are valid, and 3 falls back to 0.
    m_languageIndex = (index >= 0 && index <= m_languages.size()) ? index : 0;
}

QString TcxLocalizer::Translate(const QString &key, const QString &builtIn) const
{
    if (!m_active || m_languageIndex == 0)
        return builtIn;
    const auto &texts = m_languages.at(m_languageIndex - 1).texts;
    const auto found = texts.constFind(key);
    return found == texts.constEnd() ? builtIn : *found;
}
