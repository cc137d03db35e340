/*
 * Builds the SQL text and the bound value of a column search. Envolve turns the caller's statement
 * into a subquery followed by the two section markers, ExpressaoColuna and Predicado give the two
 * halves of a condition, and DefineFiltro puts the finished line between the markers.
 * ExpressaoColuna and ValorTipado must be given the same case, operator and field type: each
 * decides from them whether the comparison runs on text or on the column's own type, and differing
 * arguments would set a text against a number or a date. Nothing is kept between calls.
 */
#include "framework/core/PesquisaSQL.h"
#include "framework/core/SecoesSQL.h"
#include "framework/core/ValorCampo.h"
#include "platform/core/Exceptions.h"

namespace {

enum class Natureza { Texto, Numero, Data, Outra };

// Types not named here fall to Outra, which makes the search compare the column through a cast to
// text; ftUnknown counts as text, so such a column can stay bare.
Natureza naturezaDe(TFieldType tipo)
{
    switch (tipo) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftUnknown:
        return Natureza::Texto;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return Natureza::Numero;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        return Natureza::Data;
    default:
        return Natureza::Outra;
    }
}

} // namespace

namespace PesquisaSQL {

QStringList Envolve(const QString &sql, const QString &ordemCampo)
{
    QStringList linhas;
    // The bracket closes on a line of its own, so a "--" comment ending the caller's statement
    // cannot swallow it once the lines are joined with line breaks. Both markers come after it, so
    // a search for the last marker finds these even if the inner statement has its own.
    linhas << QStringLiteral("SELECT * FROM (") << sql << QStringLiteral(") PESQUISA_GLOBAL") << kMarcadorWhere
           << kMarcadorOrderBy;
    const QString ordem = ordemCampo.trimmed();
    if (!ordem.isEmpty())
        linhas << QStringLiteral("ORDER BY ") + IdentificadorSQL(ordem);
    return linhas;
}

QString Predicado(const QString &operador, const QString &valor)
{
    if (operador == QLatin1String("Contendo"))
        return QStringLiteral("LIKE '%' || ") + valor + QStringLiteral(" || '%'");
    if (operador == QLatin1String("Iniciado"))
        return QStringLiteral("LIKE ") + valor + QStringLiteral(" || '%'");
    if (operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE '%' || ") + valor;
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<>")};
    // The operator is concatenated into the statement as it stands, so only the listed ones get
    // through.
    if (comparacoes.contains(operador))
        return operador + QLatin1Char(' ') + valor;
    throw Exception(QStringLiteral("Operador de pesquisa inválido: ") + operador);
}

bool EhOperadorLike(const QString &operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
}

QString ExpressaoColuna(const QString &coluna, TCaixaPesquisa caixa, const QString &operador, TFieldType tipo)
{
    const QString texto = QStringLiteral("cast(") + IdentificadorSQL(coluna) + QStringLiteral(" as text)");
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas: return QStringLiteral("Upper(") + texto + QLatin1Char(')');
    case TCaixaPesquisa::Minusculas: return QStringLiteral("Lower(") + texto + QLatin1Char(')');
    case TCaixaPesquisa::Identico: break;
    }
    // An integer column under Identico with "=" stays bare and compares as a number; with
    // "Contendo" it is cast, since LIKE works on text.
    return EhOperadorLike(operador) || naturezaDe(tipo) == Natureza::Outra ? texto : IdentificadorSQL(coluna);
}

QString ValorPesquisa(const QString &texto, TCaixaPesquisa caixa)
{
    const QString valor = texto.trimmed();
    switch (caixa) {
    case TCaixaPesquisa::Maiusculas: return valor.toUpper();
    case TCaixaPesquisa::Minusculas: return valor.toLower();
    case TCaixaPesquisa::Identico: break;
    }
    return valor;
}

QVariant ValorTipado(const QString &texto, TCaixaPesquisa caixa, const QString &operador, TFieldType tipo,
                     const QString &coluna)
{
    ExigeSemNulo(texto, coluna);
    const QString valor = ValorPesquisa(texto, caixa);
    if (EhOperadorLike(operador))
        return PadraoLike(valor);
    // An empty text binds as nothing, which no row equals.
    if (caixa != TCaixaPesquisa::Identico || valor.isEmpty())
        return valor;
    // Only Identico with a comparison operator and a non-empty text gets here, the case where
    // ExpressaoColuna leaves number and date columns bare and the value must have their type.
    switch (naturezaDe(tipo)) {
    case Natureza::Numero: {
        const std::optional<double> numero = NumeroDoTexto(valor);
        if (!numero)
            throw EValorInvalidoCampo(coluna, EValorInvalidoCampo::Motivo::Numero);
        return *numero;
    }
    case Natureza::Data: {
        const std::optional<QDate> data = DataDoTexto(valor);
        if (!data)
            throw EValorInvalidoCampo(coluna, EValorInvalidoCampo::Motivo::Data);
        if (tipo == TFieldType::ftDate)
            return *data;
        // The text gives only a day, so a date-time column is compared with its midnight.
        return QDateTime(*data, QTime(0, 0));
    }
    case Natureza::Texto:
    case Natureza::Outra:
        break;
    }
    return valor;
}

void DefineFiltro(QStringList &sql, const QString &filtro)
{
    int inicio = UltimaLinhaMarcador(sql, kMarcadorWhere);
    if (inicio < 0) {
        // No filter section yet: it goes right before the sort section.
        inicio = UltimaLinhaMarcador(sql, kMarcadorOrderBy);
        if (inicio < 0)
            inicio = int(sql.size());
        sql.insert(inicio, kMarcadorWhere);
    }
    // Looked up only now because the insertion above moves the sort marker down by one. With no
    // sort marker after the filter marker, the filter section runs to the end.
    int fim = UltimaLinhaMarcador(sql, kMarcadorOrderBy);
    if (fim <= inicio)
        fim = int(sql.size());
    // For [A, WHERE marker, old, ORDER BY marker, s], inicio is 1 and fim is 3: both middle lines
    // go, then the bare marker and the new filter are put back at 1 and 2.
    sql.erase(sql.begin() + inicio, sql.begin() + fim);
    sql.insert(inicio, kMarcadorWhere);
    if (!filtro.isEmpty())
        sql.insert(inicio + 1, filtro);
}

bool EhRowId(const QString &nomeCampo)
{
    return nomeCampo.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace PesquisaSQL
