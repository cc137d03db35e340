#pragma once
// The grid layer's localizer: the grids' own texts (menus, captions of the
// filter and group panels) in the languages of the translation file
// "traducaodevexpress.ini" beside the host program. Index 0 is the grid
// layer's built-in texts; the file's sections follow from index 1 in file
// order (format in docs/traducaodevexpress.md).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class TcxLocalizer
{
public:
    // Reads the file's "[language]" sections of "key=text" lines; raises
    // when the file cannot be read.
    void LoadFromFile(const QString &fileName);
    const QString &FileName() const { return m_fileName; }

    // The file's languages; LanguageIndex n >= 1 is Languages()[n - 1].
    QStringList Languages() const;
    int LanguageIndex() const { return m_languageIndex; }
    void SetLanguageIndex(int index);
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

    // The text of key in the active language; builtIn when the localizer is
    // not active, is on index 0 or the language lacks the key.
    QString Translate(const QString &key, const QString &builtIn) const;

private:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };
    QString m_fileName;
    QVector<Language> m_languages;
    int m_languageIndex = 0;
    bool m_active = false;
};
