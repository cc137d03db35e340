/*
 * Builds TX2 text, made of name=value lines closed by CRLF, and edits it in place. Values are
 * cleaned first so that none can break a line or a delimiter. The lines live in one string with a
 * separate counter, which every change has to keep in step.
 */
#include "edoc/core/TX2Writer.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/TDataSet.h"

QString valorTX2(const QString &valor, QStringView separadores, TBrancosTX2 brancos)
{
    // Keeping blanks as stored is honoured just for a value without line breaks; one with a CR or
    // LF is joined and trimmed regardless.
    const bool comoGravado = brancos == TBrancosTX2::ComoGravados && !valor.contains(QLatin1Char('\r'))
                             && !valor.contains(QLatin1Char('\n'));
    if (separadores.isEmpty())
        return comoGravado ? valor : JuntaLinhas(valor).trimmed();
    QString texto = valor;
    for (QChar &c : texto) {
        if (separadores.contains(c))
            c = QLatin1Char(' ');
    }
    return comoGravado ? texto : JuntaLinhas(texto).trimmed();
}

QString destinatariosTX2(const QStringList &enderecos, QChar separador)
{
    QString lista;
    for (qsizetype i = 0; i < enderecos.size(); ++i) {
        if (i > 0)
            lista += separador;
        lista += valorTX2(enderecos.at(i), kSeparadoresDestinatario);
    }
    return lista;
}

QString subcamposTX2(const QList<QPair<QString, QString>> &campos, QChar delimitador)
{
    QString texto;
    // The delimiter is blanked inside values: with '|', x "1|2" and y "3" become "x=1 2|y=3".
    const QChar separadores[] = {delimitador};
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0)
            texto += delimitador;
        texto += campos.at(i).first + QLatin1Char('=') + valorTX2(campos.at(i).second, QStringView(separadores, 1));
    }
    return texto;
}

void TTX2Lines::Add(const QString &line)
{
    m_text += line;
    m_text += QLatin1String("\r\n");
    ++m_count;
}

void TTX2Lines::AddField(const QString &name, const QString &value, QStringView separadores)
{
    Add(name + QLatin1Char('=') + valorTX2(value, separadores));
}

void TTX2Lines::AddText(const QString &text)
{
    // Expects whole lines ending in CRLF: an unclosed tail is not counted, and the next Add would
    // continue it.
    m_text += text;
    m_count += int(text.count(QLatin1String("\r\n")));
}

void TTX2Lines::Clear()
{
    m_text.clear();
    m_count = 0;
}

bool TTX2Lines::lineBounds(int index, qsizetype &begin, qsizetype &end) const
{
    if (index < 0 || index >= m_count)
        return false;
    begin = 0;
    // The index check above ensures these breaks exist, as m_count follows their number.
    for (int i = 0; i < index; ++i)
        begin = m_text.indexOf(QLatin1String("\r\n"), begin) + 2;
    end = m_text.indexOf(QLatin1String("\r\n"), begin);
    if (end < 0)
        end = m_text.size();
    return true;
}

int TTX2Lines::IndexOfName(const QString &name) const
{
    qsizetype begin = 0;
    for (int index = 0; index < m_count; ++index) {
        qsizetype end = m_text.indexOf(QLatin1String("\r\n"), begin);
        if (end < 0)
            end = m_text.size();
        const qsizetype equal = m_text.indexOf(QLatin1Char('='), begin);
        // The '=' found may belong to a later line, hence the test against end.
        if (equal >= 0 && equal < end
            && QStringView(m_text).mid(begin, equal - begin).compare(name, Qt::CaseInsensitive) == 0)
            return index;
        begin = end + 2;
    }
    return -1;
}

QString TTX2Lines::ValueFromIndex(int index) const
{
    qsizetype begin = 0, end = 0;
    if (!lineBounds(index, begin, end))
        return {};
    const qsizetype equal = m_text.indexOf(QLatin1Char('='), begin);
    return equal >= 0 && equal < end ? m_text.mid(equal + 1, end - equal - 1) : QString();
}

void TTX2Lines::Delete(int index)
{
    qsizetype begin = 0, end = 0;
    if (!lineBounds(index, begin, end))
        return;
    // Removes the CRLF too. Later lines move down one index, so delete several from the highest.
    m_text.remove(begin, qMin(end + 2, m_text.size()) - begin);
    --m_count;
}

void adicionarCamposTX2(TTX2Lines &linhas, const TDataSet &query, TNomesTX2 nomes)
{
    const int colunas = query.FieldCount();
    if (colunas < 2)
        return;
    // The last column is never written. Nulls are skipped, while an empty text still gives
    // "NAME=".
    for (int i = 0; i < colunas - 1; ++i) {
        const TField &field = query.Fields(i);
        if (field.IsNull())
            continue;
        const QString nome = nomes == TNomesTX2::Maiusculas ? field.FieldName().toUpper() : field.FieldName();
        linhas.AddField(nome, field.AsString());
    }
}

TTX2Lote::TTX2Lote(const QStringList &linhasAntesDoFormato)
{
    // The given lines must precede the format line, so they are added first.
    for (const QString &linha : linhasAntesDoFormato)
        m_lines.Add(linha);
    m_lines.Add(QStringLiteral("Formato=tx2"));
}
