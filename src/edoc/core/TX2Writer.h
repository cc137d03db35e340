#pragma once
// TX2, the text the manager turns into a fiscal document's XML: blocks of
// "INCLUIR<group>" / field=value / "SALVAR<group>" lines after a
// "Formato=tx2" line, each line ended by CR LF.
#include <QString>
#include <QPair>
#include <QStringList>
#include <QStringView>

class TDataSet;

// How valorTX2 treats the blanks at a value's ends: trimmed (the writer's
// rule), or kept as stored by a value without a line break (the CT-e
// batch's version setting).
enum class TBrancosTX2 { Aparados, ComoGravados };

// A value a user or a setting typed, as a TX2 line carries it: each of the
// separators given written as a blank, its lines joined (each trimmed, one
// blank between them) and trimmed, so that no line break starts a line and
// no separator a field or a recipient of its own. Every typed value of the
// kinds' blocks goes through it; a clean value comes out as it went in,
// less blanks at its ends.
QString valorTX2(const QString &valor, QStringView separadores = {},
                 TBrancosTX2 brancos = TBrancosTX2::Aparados);
// The recipient separators a manager reads in an e-mail list.
inline constexpr QStringView kSeparadoresDestinatario = u",;";
// A list of e-mail addresses as one TX2 value: each address through
// valorTX2 with the recipient separators, joined by separador, so only the
// list's own separators start a recipient.
QString destinatariosTX2(const QStringList &enderecos, QChar separador);
// Name=value pairs joined by delimitador into one TX2 value (the NFS-e's
// print data): each value through valorTX2 with the delimiter, so only the
// pairs' own delimiters start a pair.
QString subcamposTX2(const QList<QPair<QString, QString>> &campos, QChar delimitador);

// A list of TX2 lines kept as the text it becomes: appending never
// re-joins what was written.
class TTX2Lines
{
public:
    void Add(const QString &line);
    // A field line whose value was typed: name, "=" and valorTX2(value).
    void AddField(const QString &name, const QString &value, QStringView separadores = {});
    void AddText(const QString &text);  // lines already ended by CR LF
    const QString &Text() const { return m_text; }
    int Count() const { return m_count; }
    void Clear();

    // The first line "name=…" whose name equals name, case ignored; -1
    // when there is none.
    int IndexOfName(const QString &name) const;
    // The text after the "=" of a line; empty when index is out of range.
    QString ValueFromIndex(int index) const;
    // Removes a line; nothing when index is out of range.
    void Delete(int index);

private:
    // Where the line begins and ends (before its CR LF); false when there is
    // no such line.
    bool lineBounds(int index, qsizetype &begin, qsizetype &end) const;

    QString m_text;
    int m_count = 0;
};

// How field names reach the lines: the suite's database reported unquoted
// aliases in capitals, PostgreSQL reports them in small letters, so they are
// upper-cased; a builder whose aliases are quoted in their TX2 case asks for
// them as reported.
enum class TNomesTX2 { Maiusculas, ComoInformados };

// The current row's field lines: every column but the last (the key
// column), null values left out, texts through valorTX2.
void adicionarCamposTX2(TTX2Lines &linhas, const TDataSet &query, TNomesTX2 nomes = TNomesTX2::Maiusculas);

// A batch: "Formato=tx2", the kind's batch lines, then the documents' blocks
// in the order of the selection. A kind whose batch lines go before
// "Formato=tx2" (the CT-e's batch header) hands them to the constructor.
class TTX2Lote
{
public:
    explicit TTX2Lote(const QStringList &linhasAntesDoFormato = {});
    void AddLine(const QString &line) { m_lines.Add(line); }
    void AddBlock(const TTX2Lines &block) { m_lines.AddText(block.Text()); }
    const QString &Text() const { return m_lines.Text(); }

private:
    TTX2Lines m_lines;
};
