#pragma once
// Slips of titles registered with the bank-slip service: the service makes
// them as PDF print batches (asked for, given a protocol, waited for,
// downloaded from its second host). GerarBoletosPlugBoleto stores one slip
// per title in kaldo_fin.titulo_receber_boleto; ImprimirBoletosPlugBoleto
// saves one batch of all titles and opens or prints it. Only a 2xx download
// that begins "%PDF-" counts as a batch.
#include "boleto/core/U_PlugBoletoCliente.h"

#include <QByteArray>
#include <QString>

class TDataSet;

struct TDadosBoleto
{
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

// True when kaldo_fin.titulo_receber_boleto holds no slip of the title.
bool BoletoNaoArmazenado(double sequencialTitulo);

// "pb_" + the local date as dd-mm-yyyy + "_" + the integration id + ".pdf".
QString NomeArquivoPlugBoleto(const QDate &data, const QString &idIntegracao);

// Stores one slip: origin 'M' for the system "FINANCEIRO", 'A' for
// "GESTAO_VENDAS", each with the justification; neither for another system.
// A failing insert is shown (Mensagem, the database's text) and gives false.
bool GravarBoletoPlugBoleto(const TDadosBoleto &boleto, const QString &sistema, const QString &justificativa,
                            const TSaidaPlugBoleto &saida);

// For each title with an integration id, from the first row: the title's
// record, a print batch of it alone, a wait of 5 s, the download; stored
// when the screen is "E-DOC" and the title has no slip yet, or the screen is
// "TITULOS_RECEBER". A title the service marks "FALHA" shows the warning and
// the service's motive and stops the run (EAbort). Any other failure ends it
// with its text.
void GerarBoletosPlugBoleto(TDataSet &titulos, const QString &sistema, const QString &justificativa,
                            const QString &tela, const TSaidaPlugBoleto &saida);

// One batch of every title of the query (opened again) with an integration
// id, saved as folder + "BrovalinPlugBoleto.pdf" (the private folder when
// folder is empty) and handed to the desktop: "Print", "Open", or left.
// HTTP status 400, 401, 403 or 404 shows "Ocorreu algum Erro ao Solicitar o
// Processo de Geração de Boletos. " and stops silently; other error
// statuses stop silently; no title the service knows gives the red log
// line (with a log) and stops silently.
void ImprimirBoletosPlugBoleto(TDataSet &titulos, const QString &acao, const QString &pasta,
                               const TSaidaPlugBoleto &saida);

// The target file of ImprimirBoletosPlugBoleto.
QString ArquivoLotePlugBoleto(const QString &pasta);
