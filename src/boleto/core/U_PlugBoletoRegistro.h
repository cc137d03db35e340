#pragma once
// Registration of receivable titles with the bank-slip service: one title
// record per row of the titles query (the mapping list, then up to eight
// message lines from the bank's slip-observation template), posted one
// title at a time; the service's integration id is written back into the
// title. Runs headless: what it shows goes through TSaidaPlugBoleto.
#include "boleto/core/U_PlugBoletoCliente.h"

class TDataSet;
class TListaDeDadosParaJSON;

// The JSON array with one record per row of titulos, from the first row on;
// the template query is opened again for each row (its BeforeOpen binds the
// row's bank and account) and its OBSERVACAO_BOLETO gives the message lines.
TJson MontaRegistrosBoletos(TDataSet &titulos, const TListaDeDadosParaJSON &lista, TDataSet &modelo);
QString MontaJsonBoletos(TDataSet &titulos, const TListaDeDadosParaJSON &lista, TDataSet &modelo);

// The template's text filled for the titles' current row: its relations'
// placeholders, the rebate, the fine's value and the protest days.
QString ObservacaoPlugBoleto(const QString &modelo, const TDataSet &titulos);
// The message lines of a filled template: each sentence up to its ".",
// trimmed, at most 70 characters, accents removed; eight lines, empty ones
// after the last ".".
QStringList LinhasMensagemPlugBoleto(const QString &observacao);

// Registers every title of the query, in query order. A title that holds
// an integration id is never posted again. Before anything is posted, one
// statement reads the titles' state and marks the others as posted
// (ENVIO_PLUGBOLETO); the mark goes when the answer is known (the id is
// stored, or the service refused the title). A title still marked from an
// earlier run, whose answer was lost, is looked up at the service by its
// nosso número first: its registration found is stored without a new post;
// when the service cannot be asked, those titles are named and left for
// later. HTTP client error statuses of a title are shown and the next
// title follows; a server error or a success without its id keeps the
// mark; a transport failure, a reply that is no JSON or a database failure
// ends the operation, naming the title (the titles after it lose their
// mark).
void IncluirBoletosPlugBoleto(TDataSet &titulos, TDataSet &modelo, const TSaidaPlugBoleto &saida);
