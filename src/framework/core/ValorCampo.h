#pragma once
// What the criteria filter and the lookups check of a typed value before it
// is bound: a text never holds a NUL (the driver would cut the statement at
// it), a number or a date reads as one, and a LIKE pattern takes the
// backslash as a plain character ("%" and "_" keep their wildcard meaning,
// as users type them).
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QString>
#include <optional>

// "Valor inválido para o campo <campo>: …" with what the field expects.
class EValorInvalidoCampo : public Exception
{
public:
    enum class Motivo { Nulo, Numero, Data };
    EValorInvalidoCampo(const QString &campo, Motivo motivo);
    QString ClassName() const override { return QStringLiteral("EValorInvalidoCampo"); }

private:
    static QString texto(const QString &campo, Motivo motivo);
};

// Raises EValorInvalidoCampo when texto holds a NUL character.
void ExigeSemNulo(const QString &texto, const QString &campo);
// A finite number in the decimal comma (or point); nothing otherwise.
std::optional<double> NumeroDoTexto(const QString &texto);
// A date as dd/mm/yyyy; nothing otherwise.
std::optional<QDate> DataDoTexto(const QString &texto);
// The text as a LIKE pattern in which a backslash matches itself.
QString PadraoLike(const QString &texto);
