#pragma once
// The bank-slip registration client as the console calls it: the progress
// log is the console's rich edit (optional), boxes go through the dialog
// service, and the work is the headless client of boleto/core. The three
// operations install themselves behind the console's seam (PlugBoletoEdoc)
// when the module loads.
#include "boleto/core/U_PlugBoletoImpressao.h"
#include "boleto/core/U_PlugBoletoRegistro.h"

#include <QColor>
#include <QString>

class QTextEdit;
class TDataSet;

// Appends the text (its lines as new lines) in bold in that colour and gives
// the log the focus when it can take it.
void AdicionaLinhaLog(QTextEdit *log, const QString &texto, const QColor &cor);

// What the operations show: lines into log (none when null), boxes through
// the dialog service.
TSaidaPlugBoleto SaidaPlugBoleto(QTextEdit *log);

void IncluirBoletosPlugBoleto(TDataSet &titulos, TDataSet &obsBancos, QTextEdit *log);
void GerarBoletosPlugBoleto(TDataSet &titulos, const QString &sistema, const QString &justificativa,
                            const QString &tela);
void ImprimirBoletosPlugBoleto(TDataSet &titulos, const QString &acao, const QString &pasta, QTextEdit *log);
bool GravarBoletoPlugBoleto(const TDadosBoleto &boleto, const QString &sistema, const QString &justificativa);

// Puts the client behind the console's seam (done when the module loads).
void InstalaPlugBoleto();
