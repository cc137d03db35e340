#pragma once
// What the console's freight letters and trip fuelling orders read and the
// texts their layouts compute, without a window.
#include <QString>
#include <QStringList>

namespace CartaFreteSql {

// Q_CartaFrete (:chave 6) and Q_CartaFreteImpressa (:chave 5): one row per
// letter of the CT-e under key 1 and under :chave whose subcontractor is not
// the companies' own fleet.
QString CartaFrete();
// qryImpressaocartaFrete (:sequencial_carta_frete) and its three statements.
QString ImpressaoCartaFrete();
QString ImpressaoCartaFreteInsert();
QString ImpressaoCartaFreteUpdate();
QString ImpressaoCartaFreteDelete();
// One row when the user (:usuario, trimmed) may register a second issue.
QString PermissaoSegundaVia();
// The package routine that creates a CT-e's entry notes (:id_cte).
QString GerarNotaEntrada();
// Q_CTE_Viagem_Abastecimento: the open fuelling orders of the trips of the
// CT-e under key 5, CT-e of manual categories left out.
QString ViagemAbastecimento();

} // namespace CartaFreteSql

// The letter's three notices, title and road-haulage caption for a CIOT
// registration (empty: the letter is no transport contract).
struct TAvisosCartaFrete
{
    QStringList adiantamento, motorista, rodoviario;
    QString titulo, legendaRodoviario;
};
TAvisosCartaFrete AvisosCartaFrete(const QString &registroCiot);

// The quantity of a fuelling order: "COMPLETAR O TANQUE", or the quantity
// and " LITROS".
QString QuantidadeAbastecimento(bool completarTanque, double quantidade);
