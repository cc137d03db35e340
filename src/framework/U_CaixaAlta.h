#pragma once
// Edits whose text the suite keeps in capitals (its upper-case character
// case): what the user types is turned to upper case as it is typed, with
// the cursor left where it was.
class QLineEdit;

void CaixaAlta(QLineEdit *edit);
