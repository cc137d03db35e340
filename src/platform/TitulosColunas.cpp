/*
 * Looks up texts in tables given by the caller and returns or sets their Qt translations, with
 * contexto as the translation context.
 */
#include "platform/TitulosColunas.h"

#include "platform/TCustomGridView.h"
#include "platform/TGridColumn.h"

#include <QCoreApplication>

void TitulaColunas(TCustomGridView &grade, std::span<const TituloColuna> titulos, const char *contexto)
{
    for (int i = 0; i < grade.ColumnCount(); ++i) {
        TGridColumn *col = grade.Column(i);
        // The search does not stop at a match, so the last entry for a field decides its caption.
        for (const TituloColuna &t : titulos)
            if (col->FieldName().compare(QLatin1String(t.campo), Qt::CaseInsensitive) == 0)
                col->SetCaption(QCoreApplication::translate(contexto, t.titulo));
    }
}

QString NaLinguaDaSessao(const QString &palavra, std::span<const char *const> conhecidos, const char *contexto)
{
    for (const char *conhecido : conhecidos) {
        if (palavra == QString::fromUtf8(conhecido))
            return QCoreApplication::translate(contexto, conhecido);
    }
    // A word outside the table comes back unchanged.
    return palavra;
}
