#pragma once
// The translation dispatcher: one active language for every window of the
// module. Portuguese is the language of the source texts; Spanish and
// English come from the translations compiled into the module. Qt's own
// texts (message-box buttons, file and print dialogs) follow the same
// language through Qt's installed translations. Windows follow a change
// through Qt's LanguageChange event.
#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

class TsiLangDispatcher
{
public:
    enum : int { Portuguese = 1, Spanish = 2, English = 3 };

    TsiLangDispatcher();
    // Removes the module's translators from the application.
    ~TsiLangDispatcher();
    TsiLangDispatcher(const TsiLangDispatcher &) = delete;
    TsiLangDispatcher &operator=(const TsiLangDispatcher &) = delete;

    // "Portuguese", "Spanish", "English": language n is entry n - 1.
    static QStringList LangNames();
    int ActiveLanguage() const { return m_active; }
    QString ActiveLanguageName() const { return LangNames().at(m_active - 1); }
    // A language outside 1 to 3 selects Portuguese.
    void SetActiveLanguage(int language);
    bool HasTranslator() const { return bool(m_translator); }
    bool HasQtTranslator() const { return bool(m_qtTranslator); }

private:
    void removeTranslator();
    void installQtTranslator(int language);
    void removeQtTranslator();

    int m_active = Portuguese;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

// The connection parameter "LANGUAGE" as a language number: 1 when it is
// missing or not a whole number.
int IdiomaDoParametro(const QString &valor);
