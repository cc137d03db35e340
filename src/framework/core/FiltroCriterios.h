#pragma once
// The criteria filter of the list windows without its dialog: the criteria
// records and the WHERE section they become. Field names are accepted only
// when they are fields of the list query and are written in the driver's
// spelling with its identifier quoting; every value is a bound parameter
// typed by its field.
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TField.h"

#include <QList>
#include <QStringList>
#include <functional>

// The criteria records: CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40),
// VALOR2 (40).
class TCriterioDataSet : public TMemDataSet
{
public:
    TCriterioDataSet();
    // Replaces every row by the rows of another criteria set, field by
    // field in position order.
    void CopiaDe(TDataSet &origem);
};

struct TCriterioFiltro
{
    QString Conector;  // "E" or "OU"; ignored on the first criterion
    QString Campo;
    QString Operador;
    QString Valor1;
    QString Valor2;
};

// The operators of the criteria, in the order the drop-down lists them.
QStringList OperadoresFiltro();
// The connectors "E" and "OU".
QStringList ConectoresFiltro();

// A date that does not read as dd/mm/yyyy:
// "Data Inválida!" + line break + "Formato válido : DD/MM/AAAA".
class EDataInvalidaFiltro : public Exception
{
public:
    EDataInvalidaFiltro();
};

// A criterion that cannot become SQL (unknown field or operator, a value
// that does not read as a finite number): "Erro no Critério de Seleção!".
// A value holding a NUL fails as EValorInvalidoCampo (ValorCampo.h).
class ECriterioFiltro : public Exception
{
public:
    ECriterioFiltro();
};

struct TFiltroSQL
{
    // The criteria lines ("AND  \"campo\" = :filtro_1" …), without the
    // marker and the "WHERE " line; empty without criteria.
    QStringList Criterios;
    // The generated parameters with their typed values.
    QList<TParam> Valores;
    // The filter section: the WHERE marker, "WHERE " and the criteria lines;
    // after a statement's own WHERE (juntaAoWhere), the marker and the
    // criteria between "AND (" and ")". Empty without criteria.
    QStringList Secao(bool juntaAoWhere = false) const;
};

using TIdentificadorSQL = std::function<QString(const QString &)>;

// The criteria of the records, in order.
QList<TCriterioFiltro> LeCriterios(TDataSet &criterios);

// Builds the filter of the criteria over the fields of tabela. Parameter
// names are generated so that none equals a name in parametrosExistentes.
// identificador quotes a field name for SQL (the driver's escaping).
TFiltroSQL MontaFiltro(const QList<TCriterioFiltro> &criterios, const TDataSet &tabela,
                       const QStringList &parametrosExistentes, const TIdentificadorSQL &identificador);
