#include "host/core/TsiLangDispatcher.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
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

} // namespace

TsiLangDispatcher::TsiLangDispatcher() = default;

TsiLangDispatcher::~TsiLangDispatcher()
{
    removeTranslator();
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

int IdiomaDoParametro(const QString &valor)
{
    bool ok = false;
    const int language = valor.trimmed().toInt(&ok);
    return ok ? language : TsiLangDispatcher::Portuguese;
}
