#pragma once
// Number-conversion failures of the slip engine: a digit helper fed a letter,
// a return-file field that does not read as a number or date. Derived from
// the platform's conversion error so callers that catch that one keep working.
#include "platform/core/Exceptions.h"

#include <QStringView>

class ECobConvertError : public EConvertError
{
public:
    using EConvertError::EConvertError;
    QString ClassName() const override { return QStringLiteral("ECobConvertError"); }
};

// "'<text>' is not a valid integer value", the wording the digit helpers share.
[[noreturn]] void CobFalhaInteiro(const QString &texto);
