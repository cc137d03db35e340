#include "host/core/TsiLangDispatcher.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QString translationFile(int language)
{
    switch (language) {
    case TsiLangDispatcher::Spanish:
        return QStringLiteral(":/i18n/kaldo_mdfe_es.qm");
    case TsiLangDispatcher::English:
        return QStringLiteral(":/i18n/kaldo_mdfe_en.qm");
    default:
        return {};
    }
}

// Qt's own texts (standard buttons, file and print dialogs) in the same
// language, from the translations Qt installs beside its libraries.
QString qtTranslationLocale(int language)
{
    switch (language) {
    case TsiLangDispatcher::Spanish:
        return QStringLiteral("es");
    case TsiLangDispatcher::English:
        return QStringLiteral("en");
    default:
        return QStringLiteral("pt_BR");
    }
}

} // namespace

TsiLangDispatcher::TsiLangDispatcher()
{
    installQtTranslator(Portuguese);
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    removeTranslator();
    removeQtTranslator();
}

QStringList TsiLangDispatcher::LangNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language < Portuguese || language > English)
        language = Portuguese;
    if (language == m_active && (language == Portuguese || m_translator))
        return;
    removeTranslator();
    m_active = Portuguese;
    installQtTranslator(language);
    const QString file = translationFile(language);
    if (!file.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        // The translations are part of the module: failing to load one is a
        // fault of the build, not something to paper over.
        if (!translator->load(file))
            throw Exception(QStringLiteral("Tradução %1 não encontrada no módulo").arg(file));
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
    m_active = language;
}

void TsiLangDispatcher::removeTranslator()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
}

void TsiLangDispatcher::installQtTranslator(int language)
{
    removeQtTranslator();
    auto translator = std::make_unique<QTranslator>();
    // Qt's translations are a package of the platform: without it Qt's
    // texts stay in English and the module's own texts are unaffected.
    if (!translator->load(QStringLiteral("qtbase_") + qtTranslationLocale(language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_qtTranslator = std::move(translator);
}

void TsiLangDispatcher::removeQtTranslator()
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
}

int IdiomaDoParametro(const QString &valor)
{
    bool ok = false;
    const int language = valor.trimmed().toInt(&ok);
    return ok ? language : TsiLangDispatcher::Portuguese;
}
