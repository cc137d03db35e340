/*
 * Makes account objects that record their use: the constructor installs a factory whose objects
 * report each call to an observer, which appends it to one list shared by all the objects made,
 * and the readers filter that list. The destructor puts the former factory back.
 */
#include "support/FakeCobreBemX.h"

FakeCobreBemX::FakeCobreBemX()
{
    // The factory and the objects it makes keep this, so no such object may be used after the fake
    // is gone.
    m_previous = ComObjectFactory::Install([this](const QString &classe) -> TComObjectPtr {
        if (classe.compare(QLatin1String("CobreBemX.ContaCorrente"), Qt::CaseInsensitive) != 0)
            return nullptr;
        ++m_made;
        auto conta = std::make_shared<TComObject>(classe);
        conta->DefineCollection(QStringLiteral("DocumentosCobranca"), [] {
            auto documento = std::make_shared<TComObject>(QStringLiteral("CobreBemX.DocumentoCobranca"));
            documento->DefineCollection(QStringLiteral("EnderecosEmailSacado"));
            return documento;
        });
        // Copied when the object is made: a test must change the member before that.
        conta->SetProperty(QStringLiteral("MascaraNossoNumero"), MascaraNossoNumero);
        conta->DefineMethod(QStringLiteral("ImprimeBoletosSemPreview"), [this](TComObject &, const QVariantList &) {
            ++m_printed;
            return TComResult{};
        });
        // Only what the module does is recorded, not the set-up above.
        conta->SetObserver([this](const TComCall &call) { m_calls << call; });
        return conta;
    });
}

FakeCobreBemX::~FakeCobreBemX()
{
    ComObjectFactory::Install(std::move(m_previous));
}

QStringList FakeCobreBemX::record() const
{
    QStringList linhas;
    for (const TComCall &c : m_calls)
        linhas << c.Text();
    return linhas;
}

QStringList FakeCobreBemX::writes() const
{
    QStringList linhas;
    // Without its first four characters the text of a write is "path = value".
    for (const TComCall &c : m_calls)
        if (c.kind == TComCall::Kind::Set)
            linhas << c.Text().mid(4);
    return linhas;
}

QVariant FakeCobreBemX::written(const QString &path) const
{
    // Goes backwards so the latest write wins; the signed index lets an empty list end at once.
    for (qsizetype i = m_calls.size() - 1; i >= 0; --i)
        if (m_calls.at(i).kind == TComCall::Kind::Set && m_calls.at(i).Path.compare(path, Qt::CaseInsensitive) == 0)
            return m_calls.at(i).Value;
    return {};
}
