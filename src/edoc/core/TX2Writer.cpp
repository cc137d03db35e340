#include "edoc/core/TX2Writer.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/TDataSet.h"

void TTX2Lines::Add(const QString &line)
{
    m_text += line;
    m_text += QLatin1String("\r\n");
    ++m_count;
}

void TTX2Lines::AddText(const QString &text)
{
    m_text += text;
    m_count += int(text.count(QLatin1String("\r\n")));
}

void TTX2Lines::Clear()
{
    m_text.clear();
    m_count = 0;
}

void adicionarCamposTX2(TTX2Lines &linhas, const TDataSet &query, TNomesTX2 nomes)
{
    const int colunas = query.FieldCount();
    if (colunas < 2)
        return;
    for (int i = 0; i < colunas - 1; ++i) {
        const TField &field = query.Fields(i);
        if (field.IsNull())
            continue;
        const QString nome = nomes == TNomesTX2::Maiusculas ? field.FieldName().toUpper() : field.FieldName();
        linhas.Add(nome + QLatin1Char('=') + JuntaLinhas(field.AsString()).trimmed());
    }
}

TTX2Lote::TTX2Lote(const QStringList &linhasAntesDoFormato)
{
    for (const QString &linha : linhasAntesDoFormato)
        m_lines.Add(linha);
    m_lines.Add(QStringLiteral("Formato=tx2"));
}
