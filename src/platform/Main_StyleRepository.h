#pragma once
// The shared grid styles: the numbered styles and the two style sheets the
// table views use (Default for table views, Default2 for banded views).
// The suite's Verdana 8 is stood in by DejaVu Sans 8.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

// The menu colour of disabled-for-typing controls.
inline const QColor clMenu = QColor(0xF0, 0xF0, 0xF0);
inline const QColor clWindow = QColor(Qt::white);

// The module's control font.
QFont ModuleFont();

struct TcxStyle
{
    QString Name;
    QColor Color;      // background
    QColor TextColor;
    QFont Font;
};

struct TcxGridTableViewStyleSheet
{
    QString Caption;
    TcxStyle Background;
    TcxStyle Content;
    TcxStyle ContentEven;
    TcxStyle ContentOdd;
    TcxStyle Header;
    TcxStyle Selection;
    TcxStyle Inactive;
    TcxStyle BandHeader;
};

class TMain_StyleRepository
{
public:
    TMain_StyleRepository();
    // cxStyle1 … cxStyle23.
    const TcxStyle &Style(int number) const { return m_styles.at(number - 1); }
    int StyleCount() const { return int(m_styles.size()); }
    TcxGridTableViewStyleSheet Default;
    TcxGridTableViewStyleSheet Default2;

private:
    QList<TcxStyle> m_styles;
};

TMain_StyleRepository &Main_StyleRepository();

// The grid library's own texts, in the language the host bridge's localizer
// loaded; the Portuguese default otherwise.
class TcxGridTexts
{
public:
    QString Text(const QString &id, const QString &fallback) const { return m_texts.value(id, fallback); }
    void SetText(const QString &id, const QString &text) { m_texts.insert(id, text); }
    void Clear() { m_texts.clear(); }

private:
    QHash<QString, QString> m_texts;
};

TcxGridTexts &cxGridTexts();
// Text shown by a grid without rows.
QString GridNoDataText();
