#pragma once
// The manifest list's query: its SQL (the header view with the registers
// the list and the header rules show) and the filters bound before every
// open. The window binds its controls' values; the benchmark binds its own.
#include <QDate>
#include <QStringList>
#include <QVariant>

class TQuery;

struct TFiltrosListaMDFe
{
    QVariant codigoEmpresa;     // Null or 0: every company the user is permitted
    double codigoEntidade = 0;  // the issuer's entity code; 0 matches only code 0
    bool periodo = true;
    QDate dataInicial;
    QDate dataFinal;
    bool abertos = true;
    bool emitidos = true;
    bool denegados = true;
    bool cancelados = true;
    bool encerrados = true;
    double codigoMotorista = 0;
    double numeroMDFe = 0;
    double cteEmbarcado = 0;
    double codigoVeiculo = 0;
};

// Digits of the columns the numeric filters compare with: the entity,
// employee and vehicle codes (numeric(10)) and the manifest number
// (numeric(9)).
inline constexpr int DigitosCodigoCadastro = 10;
inline constexpr int DigitosNumeroMDFe = 9;

// The list reads its rows on demand, a window at a time (at least this many
// rows), keyed by ID_MDFE so a row shows once however the windows fall.
inline constexpr int JanelaListaMDFe = 200;

// The list's SQL lines, with the filter and sort markers. The order ends in
// ID_MDFE, so it is total and the windows follow one another.
QStringList SqlListaMDFe();
// The list's SQL on the query, read on demand.
void PreparaListaMDFe(TQuery &query);
void BindFiltrosListaMDFe(TQuery &query, const TFiltrosListaMDFe &filtros);

// Only a manifest in typing (D, or no status) that was never transmitted
// (no transmitting user, no protocol) may be deleted: one the manager knows
// could no longer be cancelled or closed from the module.
inline constexpr const char *CondicaoExclusaoMDFe =
    "coalesce(nullif(situacao_mdfe, ''), 'D') = 'D' and usuario_transmissao is null and numero_protocolo is null";

// A manifest as the delete rule reads it, from the database.
struct ExclusaoMDFe
{
    bool encontrado = false;
    bool permitida = false;
    QString numero;    // NUMERO_MDFE, or the id when it has none
    QString situacao;  // the status's caption
    bool transmitido = false;
};
ExclusaoMDFe LerExclusaoMDFe(qlonglong idMdfe);
// The list's delete: only a manifest the rule allows, so one another user
// sent meanwhile stays (the update object reports the row not found).
QString SqlExclusaoMDFe();
