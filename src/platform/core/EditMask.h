#pragma once
// The suite's edit masks, read in their own notation: "mask;save;blank".
// In the mask, 0 is a digit the user must type, 9 a digit he may leave out,
// L/l a letter, A/a a letter or digit, C/c any character (capitals: required),
// # a digit or sign, > and < switch to capitals or small letters, \ makes the
// next character a literal; any other character is a literal. The second
// part "0" stores the typed characters alone; anything else (or nothing)
// stores them with the literals. The third part is the blank shown for a
// position not typed yet ("_" by default).
#include <QString>

struct TEditMask
{
    QString qtInputMask;   // the same mask in QLineEdit's notation, with its blank
    bool saveLiterals = true;

    // An empty mask gives an empty input mask: the edit takes any text.
    static TEditMask Parse(const QString &editMask);
    // The value stored for the text the edit displays (one character per
    // position, blanks where nothing was typed): the typed characters, with
    // the literals unless the mask says otherwise; empty when nothing was
    // typed.
    QString StoredText(const QString &displayed) const;
    // The text shown for a stored value: a value kept without the literals
    // gets them back in place; any other value (stored with them, or not
    // of the mask's length) is shown as stored.
    QString DisplayText(const QString &stored) const;
    bool IsEmpty() const { return qtInputMask.isEmpty(); }

private:
    QString m_literals;  // per position of the mask: the literal, or a null char
    QChar m_blank = QLatin1Char('_');
};
