/*
 * Splits a received text of "name=value" lines so that tests can ask for its names, values and
 * blocks, and supplies the input for checking that a typed value does not break into lines of its
 * own. Digitado() builds a value with forged lines after a chosen break, Gravar() stores it
 * through an update, and forjadas() then finds those lines in the text produced, by the prefixes
 * from Marcas(). Quebras() gives such a test one data row per kind of break.
 */
#include "support/TX2Recebido.h"

#include "platform/core/TQuery.h"

#include <QRegularExpression>
#include <QTest>

TX2Recebido::TX2Recebido(const QString &texto)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QString semFinal = texto;
    // Only one closing CR LF is removed, so "A=1\r\nB=2\r\n" gives two lines, while a further
    // blank line or a closing lone LF still shows as an empty one.
    if (semFinal.endsWith(QLatin1String("\r\n")))
        semFinal.chop(2);
    // Splitting an empty string would give one empty line, hence the separate case.
    m_linhas = semFinal.isEmpty() ? QStringList() : semFinal.split(quebra);
    // True when each CR and each LF belongs to a CR LF pair. "a\r\nb\n" has one CR, two LF and one
    // pair, so it is false; a text without breaks is true.
    m_soCRLF = texto.count(QLatin1Char('\r')) == texto.count(QLatin1String("\r\n"))
               && texto.count(QLatin1Char('\n')) == texto.count(QLatin1String("\r\n"));
}

QStringList TX2Recebido::nomes() const
{
    QStringList nomes;
    // A line without '=' comes back whole, so block openings appear among the names.
    for (const QString &linha : m_linhas)
        nomes << linha.section(QLatin1Char('='), 0, 0);
    return nomes;
}

QStringList TX2Recebido::valores(const QString &nome) const
{
    QStringList valores;
    for (const QString &linha : m_linhas) {
        // Only the first '=' parts name from value: "Url=a=b" gives "a=b". Repeated names give all
        // their values in order, and lines without '=' are skipped.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual >= 0 && linha.left(igual).compare(nome, Qt::CaseInsensitive) == 0)
            valores << linha.mid(igual + 1);
    }
    return valores;
}

QList<TX2Recebido> TX2Recebido::blocos(const QString &abertura) const
{
    QList<TX2Recebido> blocos;
    for (const QString &linha : m_linhas) {
        // The whole line must match. A block starts with its opening line and runs to the next
        // opening or the end of the text; lines before the first opening belong to no block.
        if (linha.compare(abertura, Qt::CaseInsensitive) == 0)
            blocos.append(TX2Recebido());
        if (!blocos.isEmpty())
            blocos.last().m_linhas << linha;
    }
    return blocos;
}

QStringList TX2Recebido::forjadas(const QStringList &marcas) const
{
    QStringList forjadas;
    for (const QString &linha : m_linhas) {
        for (const QString &marca : marcas) {
            // Only the start of a line counts: a mark left inside a value, as in "Nome=x
            // SALVARFORJADO", is not forged.
            if (linha.startsWith(marca, Qt::CaseInsensitive))
                forjadas << linha;
        }
    }
    return forjadas;
}

QString TX2Recebido::Digitado(const QString &base, const QString &quebra)
{
    // The forged pieces must stay in step with Marcas(), or forjadas() would miss them. "Rua A"
    // with LF becomes five lines, four of them forged.
    return base + quebra + QStringLiteral("SALVARFORJADO") + quebra + QStringLiteral("INCLUIRFORJADO") + quebra
           + QStringLiteral("Forjado=1") + quebra + QStringLiteral("b@forjado.test");
}

QStringList TX2Recebido::Marcas()
{
    return {QStringLiteral("SALVARFORJADO"), QStringLiteral("INCLUIRFORJADO"), QStringLiteral("Forjado="),
            QStringLiteral("b@forjado.test")};
}

QList<QPair<QString, QString>> TX2Recebido::FormasDeQuebra()
{
    return {{QStringLiteral("CR LF"), QStringLiteral("\r\n")},
            {QStringLiteral("LF"), QStringLiteral("\n")},
            {QStringLiteral("lone CR"), QStringLiteral("\r")},
            {QStringLiteral("the delimiter"), QStringLiteral("|")},
            {QStringLiteral("comma"), QStringLiteral(",")},
            {QStringLiteral("semicolon"), QStringLiteral(";")},
            {QStringLiteral("all of them"), QStringLiteral(" ,;|\r\n\n\r")}};
}

void TX2Recebido::Quebras()
{
    // Belongs in a test's _data function; the test then fetches "quebra" for each row.
    QTest::addColumn<QString>("quebra");
    for (const auto &[nome, quebra] : FormasDeQuebra())
        QTest::newRow(qPrintable(nome)) << quebra;
}

void TX2Recebido::Gravar(const QString &update, const QString &valor)
{
    TQuery q;
    q.SQL.SetText(update);
    // The statement must contain the parameter "valor". Binding it keeps breaks and quotes in the
    // text out of the SQL itself.
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.ExecSQL();
}
