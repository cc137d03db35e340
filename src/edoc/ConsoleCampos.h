#pragma once
// Small helpers the console's operation units share: the warning box and a
// field of a selection as the messages show it.
#include "platform/DialogService.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

#include <QString>

namespace ConsoleCampos {

inline void aviso(const QString &texto)
{
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
}

inline QString texto(TDataSet &q, const char *campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

// A whole number as the manager and the messages show it; empty when null.
inline QString inteiro(TDataSet &q, const char *campo)
{
    const TField &f = q.FieldByName(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : QString::number(f.AsLargeInt());
}

} // namespace ConsoleCampos
