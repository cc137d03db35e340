/*
 * Rewrites typed text in capitals from textEdited, a signal setText does not emit, so the rewrite
 * cannot trigger itself.
 */
#include "framework/U_CaixaAlta.h"

#include <QLineEdit>

void CaixaAlta(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas != texto) {
            const int posicao = edit->cursorPosition();
            edit->setText(maiusculas);
            edit->setCursorPosition(posicao);
        }
    });
}
