#pragma once
// The CobreBemX component of tests: while it lives, the late-bound object
// factory makes "CobreBemX.ContaCorrente" (every other class stays not
// registered) as an account object with the collection DocumentosCobranca,
// whose documents have the collection EnderecosEmailSacado, the readable
// MascaraNossoNumero and the method ImprimeBoletosSemPreview. Every call on
// the object (writes, reads, methods) is kept in order.
#include "platform/core/ComObject.h"

#include <QList>
#include <QStringList>

class FakeCobreBemX
{
public:
    FakeCobreBemX();
    ~FakeCobreBemX();
    FakeCobreBemX(const FakeCobreBemX &) = delete;
    FakeCobreBemX &operator=(const FakeCobreBemX &) = delete;

    // What the component answers for MascaraNossoNumero.
    QVariant MascaraNossoNumero = 11;

    const QList<TComCall> &calls() const { return m_calls; }
    // Each call as TComCall::Text.
    QStringList record() const;
    // The writes in order as "path = value" texts.
    QStringList writes() const;
    // The value last written at path (invalid when never written).
    QVariant written(const QString &path) const;
    int objectsMade() const { return m_made; }
    int printed() const { return m_printed; }

private:
    QList<TComCall> m_calls;
    int m_made = 0;
    int m_printed = 0;
    ComObjectFactory::Factory m_previous;
};
