#pragma once
// A list of text lines whose owner hears every change (a query's SQL).
#include <QStringList>
#include <functional>

class TStrings
{
public:
    TStrings() = default;
    explicit TStrings(std::function<void()> onChange) : m_onChange(std::move(onChange)) {}

    void Clear() { m_lines.clear(); changed(); }
    void Add(const QString &line) { m_lines.append(line); changed(); }
    void Insert(int index, const QString &line) { m_lines.insert(index, line); changed(); }
    void Delete(int index) { m_lines.removeAt(index); changed(); }
    int Count() const { return int(m_lines.size()); }
    const QString &operator[](int index) const { return m_lines[index]; }
    void SetLine(int index, const QString &line) { m_lines[index] = line; changed(); }
    // Lines joined with a line break after each, as the original's Text.
    QString Text() const;
    void SetText(const QString &text);
    const QStringList &Lines() const { return m_lines; }
    void SetLines(const QStringList &lines) { m_lines = lines; changed(); }
    int IndexOf(const QString &line) const;

private:
    void changed() { if (m_onChange) m_onChange(); }
    QStringList m_lines;
    std::function<void()> m_onChange;
};
