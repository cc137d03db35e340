#include "platform/core/EditMask.h"

#include <QStringList>

namespace {

// The suite's mask characters and QLineEdit's for the same rule: the two
// notations swap 0 and 9 (required and optional digit) and name the other
// classes with other letters.
QChar qtMaskChar(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    case '#': return QLatin1Char('#');
    default: return {};
    }
}

// Characters that QLineEdit reads as rules and so must be escaped when
// they are the suite's literals.
bool qtSpecial(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c);
}

// The parts of "mask;save;blank", where "\;" inside the mask is a literal.
QStringList parts(const QString &editMask)
{
    QStringList result{QString()};
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < editMask.size() && result.size() == 1) {
            result.last() += c;
            result.last() += editMask.at(++i);
        } else if (c == QLatin1Char(';')) {
            result << QString();
        } else {
            result.last() += c;
        }
    }
    return result;
}

} // namespace

TEditMask TEditMask::Parse(const QString &editMask)
{
    TEditMask mask;
    const QStringList p = parts(editMask);
    const QString &source = p.value(0);
    if (source.isEmpty())
        return mask;
    mask.saveLiterals = p.size() < 2 || p.at(1).trimmed() != QLatin1String("0");
    const QChar blank = p.size() >= 3 && !p.at(2).isEmpty() ? p.at(2).at(0) : QLatin1Char('_');
    QString qt;
    for (qsizetype i = 0; i < source.size(); ++i) {
        QChar c = source.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            // "<>" turns the case rule off, as it does in QLineEdit ("!").
            if (c == QLatin1Char('<') && i + 1 < source.size() && source.at(i + 1) == QLatin1Char('>')) {
                qt += QLatin1Char('!');
                ++i;
            } else {
                qt += c;
            }
            continue;
        }
        if (c == QLatin1Char('!'))
            continue;  // leading blanks: no counterpart, the text is the same
        bool literal = false;
        if (c == QLatin1Char('\\') && i + 1 < source.size()) {
            c = source.at(++i);
            literal = true;
        }
        const QChar rule = literal ? QChar() : qtMaskChar(c);
        if (!rule.isNull()) {
            qt += rule;
            mask.m_literals += QChar();
        } else {
            if (qtSpecial(c))
                qt += QLatin1Char('\\');
            qt += c;
            mask.m_literals += c;
        }
    }
    mask.qtInputMask = qt + QLatin1Char(';') + blank;
    mask.m_blank = blank;
    return mask;
}

QString TEditMask::StoredText(const QString &displayed) const
{
    if (IsEmpty())
        return displayed;
    // The edit shows one character per position of the mask: literals in
    // place, the blank where nothing was typed.
    // Nothing typed is no value: the literals alone are not stored.
    QString stored;
    bool typed = false;
    for (qsizetype i = 0; i < displayed.size(); ++i) {
        const QChar c = displayed.at(i);
        const bool literal = i < m_literals.size() && !m_literals.at(i).isNull();
        typed = typed || (!literal && c != m_blank && c != QLatin1Char(' '));
        if (literal ? saveLiterals : c != m_blank)
            stored += c;
    }
    return typed ? stored : QString();
}

QString TEditMask::DisplayText(const QString &stored) const
{
    if (IsEmpty() || saveLiterals || stored.isEmpty())
        return stored;
    if (m_literals.count(QChar()) != stored.size())
        return stored;
    QString shown;
    qsizetype next = 0;
    for (const QChar literal : m_literals)
        shown += literal.isNull() ? stored.at(next++) : literal;
    return shown;
}
