/*
 * Turns the criteria a user typed into SQL lines plus bound parameters. The rows are kept in a
 * TCriterioDataSet, LeCriterios reads them into plain records, and MontaFiltro checks each record
 * against the list query's fields and writes one line for it. Its helper Montador converts the
 * values and appends them to the same TFiltroSQL, so the placeholders in the lines and the entries
 * in Valores belong together. Secao finally wraps the lines as a section to be placed in the
 * statement.
 */
#include "framework/core/FiltroCriterios.h"
#include "framework/core/SecoesSQL.h"
#include "framework/core/ValorCampo.h"
#include "platform/core/FormatSettings.h"

#include <QCoreApplication>
#include <QSet>

TCriterioDataSet::TCriterioDataSet()
{
    // The order of these fields matters: CopiaDe copies by position, while LeCriterios looks them
    // up by name.
    FieldDefsAdd(QStringLiteral("CONECTOR"), TFieldType::ftString, 2);
    FieldDefsAdd(QStringLiteral("CAMPO"), TFieldType::ftString, 30);
    FieldDefsAdd(QStringLiteral("OPERADOR"), TFieldType::ftString, 15);
    FieldDefsAdd(QStringLiteral("VALOR1"), TFieldType::ftString, 40);
    FieldDefsAdd(QStringLiteral("VALOR2"), TFieldType::ftString, 40);
}

void TCriterioDataSet::CopiaDe(TDataSet &origem)
{
    // Emptied first, so a closed source leaves this set empty. For the same reason origem must not
    // be this very object: its rows would be gone before they are read.
    EmptyDataSet();
    if (!origem.Active())
        return;
    origem.CheckBrowseMode();
    // Only the columns both sides have are copied; further columns here stay null and further ones
    // in the source are ignored.
    const int colunas = qMin(FieldCount(), origem.FieldCount());
    const int linhas = origem.RecordCount();
    for (int row = 0; row < linhas; ++row) {
        QVector<QVariant> valores(FieldCount());
        for (int col = 0; col < colunas; ++col)
            valores[col] = origem.ValueAt(row, col);
        AppendRecord(valores);
    }
    if (linhas > 0)
        First();
}

QStringList OperadoresFiltro()
{
    return {QStringLiteral("CONTENDO"),   QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"),
            QStringLiteral("ENTRE"),      QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),
            QStringLiteral("INICIADO"),   QStringLiteral("MAIOR"),       QStringLiteral("MAIOR IGUAL"),
            QStringLiteral("MENOR"),      QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

QStringList ConectoresFiltro()
{
    return {QStringLiteral("E"), QStringLiteral("OU")};
}

EDataInvalidaFiltro::EDataInvalidaFiltro()
    : Exception(QCoreApplication::translate("TF_FiltroGlobal2", "Data Inválida!") + QLatin1Char('\n')
                + QCoreApplication::translate("TF_FiltroGlobal2", "Formato válido : DD/MM/AAAA"))
{
}

ECriterioFiltro::ECriterioFiltro()
    : Exception(QCoreApplication::translate("TF_FiltroGlobal2", "Erro no Critério de Seleção!"))
{
}

QStringList TFiltroSQL::Secao(bool juntaAoWhere) const
{
    if (Criterios.isEmpty())
        return {};
    // Bracketed after the statement's own WHERE, so an OR among the
    // criteria cannot let through rows the statement leaves out.
    if (juntaAoWhere)
        return QStringList{kMarcadorWhere, QStringLiteral("AND (")} + Criterios + QStringList{QStringLiteral(")")};
    return QStringList{kMarcadorWhere, QStringLiteral("WHERE ")} + Criterios;
}

QList<TCriterioFiltro> LeCriterios(TDataSet &criterios)
{
    QList<TCriterioFiltro> lista;
    if (!criterios.Active())
        return lista;
    criterios.CheckBrowseMode();
    // The positions are looked up once, then the rows are read by number instead of by stepping
    // through the records.
    const int conector = criterios.FieldByName(QStringLiteral("CONECTOR")).Index();
    const int campo = criterios.FieldByName(QStringLiteral("CAMPO")).Index();
    const int operador = criterios.FieldByName(QStringLiteral("OPERADOR")).Index();
    const int valor1 = criterios.FieldByName(QStringLiteral("VALOR1")).Index();
    const int valor2 = criterios.FieldByName(QStringLiteral("VALOR2")).Index();
    const int linhas = criterios.RecordCount();
    for (int row = 0; row < linhas; ++row) {
        auto texto = [&](int col) { return VariantText::AsString(criterios.ValueAt(row, col)); };
        lista.append({texto(conector), texto(campo), texto(operador), texto(valor1), texto(valor2)});
    }
    return lista;
}

namespace {

enum class Grupo { Texto, Data, Numero };

// Decides how a typed value is converted. Types not named here count as numbers, so a new text or
// date type has to be added to its group.
Grupo grupoDe(TFieldType tipo)
{
    switch (tipo) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftBlob:
    case TFieldType::ftUnknown:
        return Grupo::Texto;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        return Grupo::Data;
    default:
        return Grupo::Numero;
    }
}

bool inteiro(TFieldType tipo)
{
    return tipo == TFieldType::ftSmallint || tipo == TFieldType::ftInteger || tipo == TFieldType::ftLargeint;
}

// Collects the parameters of one filter. Each call stores a value in the output and returns only
// its placeholder, such as :filtro_1, so typed text does not become part of the SQL. It keeps a
// reference to the output and must not outlive it.
class Montador
{
public:
    Montador(const QStringList &existentes, TFiltroSQL &saida) : m_saida(saida)
    {
        for (const QString &nome : existentes)
            m_ocupados.insert(nome.toUpper());
    }

    // A parameter holding the value typed for the field.
    QString valor(const TField &campo, const QString &texto)
    {
        TParam param(proximoNome());
        const TFieldType tipo = campo.DataType();
        // The field's type, not the look of the text, chooses the conversion: 10 becomes a string
        // for a text field and a number for a numeric one. Text that does not convert throws
        // before anything is added to Valores.
        switch (grupoDe(tipo)) {
        case Grupo::Texto:
            ExigeSemNulo(texto, campo.DisplayName());
            param.SetAsString(texto);
            break;
        case Grupo::Data: {
            QDate data;
            if (!TryStrToDate(texto, data))
                throw EDataInvalidaFiltro();
            // A date-time field is compared with midnight at the start of the typed day, so MAIOR
            // IGUAL 05/03/2024 takes in that whole day.
            if (tipo == TFieldType::ftDate)
                param.SetAsDate(data);
            else
                param.SetAsDateTime(QDateTime(data, QTime(0, 0)));
            break;
        }
        case Grupo::Numero: {
            const std::optional<double> lido = NumeroDoTexto(texto);
            if (!lido)
                throw ECriterioFiltro();
            const double numero = *lido;
            // A whole number for an integer field is bound as an integer. 12.5 on such a field
            // stays a float, so it is compared as typed and not cut to 12.
            if (inteiro(tipo) && numero == double(qlonglong(numero)))
                param.SetAsLargeInt(qlonglong(numero));
            else
                param.SetAsFloat(numero);
            break;
        }
        }
        m_saida.Valores.append(param);
        return QLatin1Char(':') + param.Name();
    }

    // A LIKE pattern, always compared as text; the wildcards are put
    // around the typed text, whose backslashes match themselves.
    QString padrao(const TField &campo, const QString &antes, const QString &texto, const QString &depois)
    {
        ExigeSemNulo(texto, campo.DisplayName());
        TParam param(proximoNome());
        param.SetAsString(antes + PadraoLike(texto) + depois);
        m_saida.Valores.append(param);
        return QLatin1Char(':') + param.Name();
    }

private:
    // Counts up until a name is free and then reserves it. If the statement already has FILTRO_1,
    // the first name given is filtro_2; names are compared in upper case, so spelling differences
    // still count as a clash.
    QString proximoNome()
    {
        QString nome;
        do {
            nome = QStringLiteral("filtro_%1").arg(++m_contador);
        } while (m_ocupados.contains(nome.toUpper()));
        m_ocupados.insert(nome.toUpper());
        return nome;
    }

    TFiltroSQL &m_saida;
    QSet<QString> m_ocupados;
    int m_contador = 0;
};

// Only the texts of this table reach the SQL as operators. An unknown operator gives an empty
// string, which MontaFiltro refuses, so an entry added to OperadoresFiltro needs its partner here.
QString operadorSQL(const QString &operador)
{
    static const QHash<QString, QString> tabela = {
        {QStringLiteral("IGUAL"), QStringLiteral("=")},
        {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
        {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},
        {QStringLiteral("DENTRO"), QStringLiteral("IN")},
    };
    return tabela.value(operador.trimmed().toUpper());
}

} // namespace

// Works through the criteria in order and throws at the first bad one, so no partial filter is
// returned. For example, NOME IGUAL X followed by OU, IDADE MAIOR 30 gives a line ending in =
// :filtro_1 and a line starting with OR and ending in > :filtro_2.
TFiltroSQL MontaFiltro(const QList<TCriterioFiltro> &criterios, const TDataSet &tabela,
                       const QStringList &parametrosExistentes, const TIdentificadorSQL &identificador)
{
    TFiltroSQL filtro;
    Montador montador(parametrosExistentes, filtro);
    bool primeiro = true;
    for (const TCriterioFiltro &c : criterios) {
        const TField *campo = tabela.FindField(c.Campo.trimmed());
        const QString operador = c.Operador.trimmed().toUpper();
        const QString sqlOperador = operadorSQL(operador);
        if (!campo || sqlOperador.isEmpty())
            throw ECriterioFiltro();
        QString conector;
        // Only OU gives OR; any other text, even an empty one, counts as AND.
        if (!primeiro)
            conector = c.Conector.trimmed().toUpper() == QLatin1String("OU") ? QStringLiteral("OR")
                                                                               : QStringLiteral("AND");
        primeiro = false;

        // The field in the spelling the driver reports, quoted by the driver.
        QString nome = identificador ? identificador(campo->FieldName()) : IdentificadorSQL(campo->FieldName());
        const QString valor1 = c.Valor1.trimmed();
        QString expressao;
        // The line ends after IS NULL, and both typed values are ignored.
        if (operador == QLatin1String("NULO")) {
            expressao.clear();
        } else if (sqlOperador == QLatin1String("LIKE")) {
            // The suite's database compared other kinds by their text implicitly.
            if (grupoDe(campo->DataType()) != Grupo::Texto)
                nome = QStringLiteral("cast(%1 as text)").arg(nome);
            const QString curinga = QStringLiteral("%");
            // For the typed text ABC, INICIADO gives ABC%, FINALIZADO gives %ABC and CONTENDO
            // gives %ABC%.
            const bool antes = operador != QLatin1String("INICIADO");
            const bool depois = operador != QLatin1String("FINALIZADO");
            expressao = montador.padrao(*campo, antes ? curinga : QString(), valor1, depois ? curinga : QString());
        } else if (operador == QLatin1String("ENTRE")) {
            // Bound in a statement of its own, so the lower bound takes the lower parameter
            // number; the order of two calls inside one expression would not be fixed.
            const QString de = montador.valor(*campo, valor1);
            expressao = de + QStringLiteral(" AND ") + montador.valor(*campo, c.Valor2.trimmed());
        } else if (operador == QLatin1String("DENTRO")) {
            QStringList membros;
            // Empty pieces are skipped, so "A,,B," gives two members. The comma always separates,
            // so 1,5 on a numeric field means the members 1 and 5. With no member left it throws,
            // since IN () is not valid SQL.
            for (const QString &membro : valor1.split(QLatin1Char(','))) {
                if (!membro.trimmed().isEmpty())
                    membros << montador.valor(*campo, membro.trimmed());
            }
            if (membros.isEmpty())
                throw ECriterioFiltro();
            expressao = QLatin1Char('(') + membros.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            expressao = montador.valor(*campo, valor1);
        }
        QString linha = conector + QStringLiteral("  ") + nome + QLatin1Char(' ') + sqlOperador;
        if (!expressao.isEmpty())
            linha += QLatin1Char(' ') + expressao;
        filtro.Criterios << linha;
    }
    return filtro;
}
