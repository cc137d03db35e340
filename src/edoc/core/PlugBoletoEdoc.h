#pragma once
// The bank-slip registration service as the console reaches it: register
// the selected titles (Q_ParametrosPlugBoleto with the observation template
// Q_Obs_Bancos, progress into RichProgresso), store the slips of the
// registered titles, print one batch of them. The client lives in the slip
// area, which installs itself when the module loads; until then every call
// raises an error naming the missing service, which the console's own lines
// report.
#include <QString>

class QTextEdit;
class TDataSet;

class PlugBoletoEdoc
{
public:
    virtual ~PlugBoletoEdoc() = default;

    // progresso may be null: failures are then shown in message boxes.
    virtual void IncluirBoletosPlugBoleto(TDataSet &titulos, TDataSet &obsBancos, QTextEdit *progresso) = 0;
    // The console passes ("GESTAO_VENDAS", "", "E-DOC").
    virtual void GerarBoletosPlugBoleto(TDataSet &titulos, const QString &sistema, const QString &justificativa,
                                        const QString &tela) = 0;
    // The console passes ("Print", no folder, no log).
    virtual void ImprimirBoletosPlugBoleto(TDataSet &titulos, const QString &acao, const QString &pasta,
                                           QTextEdit *progresso) = 0;

    static PlugBoletoEdoc &Instance();
    // Installs the client (or a test's recorder); returns the one replaced.
    // nullptr restores the default.
    static PlugBoletoEdoc *Install(PlugBoletoEdoc *cliente);
};
