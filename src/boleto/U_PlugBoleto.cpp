/*
 * Connects the slip registration operations to the screen. Each function here adds the callbacks
 * of SaidaPlugBoleto to its arguments and calls the overload that does the work; TPlugBoleto
 * offers three of them to the console through PlugBoletoEdoc.
 */
#include "boleto/U_PlugBoleto.h"

#include "edoc/core/PlugBoletoEdoc.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"
#include "platform/LogProgresso.h"

#include <QTextCursor>
#include <QTextEdit>

void AdicionaLinhaLog(QTextEdit *log, const QString &texto, const QColor &cor)
{
    if (!log)
        return;
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(QFont::Bold);
    // The last argument is false while the log is empty, which tells the first entry from later
    // ones.
    EscreveNoLog(log, texto, formato, !log->document()->isEmpty());
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
    // Lets the log repaint during a long operation. Other waiting events are handled too, so user
    // actions can run in the middle of it.
    TApplication::ProcessMessages();
}

TSaidaPlugBoleto SaidaPlugBoleto(QTextEdit *log)
{
    TSaidaPlugBoleto s;
    // Without a log the callback stays unset. Otherwise it keeps the bare pointer, so the log must
    // outlive the returned object.
    if (log)
        s.Log = [log](const QString &texto, const QColor &cor) { AdicionaLinhaLog(log, texto, cor); };
    s.Mensagem = [](const QString &texto) { ShowMessage(texto); };
    s.Aviso = [](const QString &texto) { MessageDlg(texto, TMsgDlgType::mtWarning, mbOK); };
    s.Erro = [](const QString &texto) { MessageDlg(texto, TMsgDlgType::mtError, mbOK); };
    return s;
}

void IncluirBoletosPlugBoleto(TDataSet &titulos, TDataSet &obsBancos, QTextEdit *log)
{
    IncluirBoletosPlugBoleto(titulos, obsBancos, SaidaPlugBoleto(log));
}

void GerarBoletosPlugBoleto(TDataSet &titulos, const QString &sistema, const QString &justificativa,
                            const QString &tela)
{
    GerarBoletosPlugBoleto(titulos, sistema, justificativa, tela, SaidaPlugBoleto(nullptr));
}

void ImprimirBoletosPlugBoleto(TDataSet &titulos, const QString &acao, const QString &pasta, QTextEdit *log)
{
    ImprimirBoletosPlugBoleto(titulos, acao, pasta, SaidaPlugBoleto(log));
}

bool GravarBoletoPlugBoleto(const TDadosBoleto &boleto, const QString &sistema, const QString &justificativa)
{
    return GravarBoletoPlugBoleto(boleto, sistema, justificativa, SaidaPlugBoleto(nullptr));
}

namespace {

// Forwards to the global functions. The :: is needed because the methods have the same names and
// would otherwise hide them.
class TPlugBoleto final : public PlugBoletoEdoc
{
public:
    void IncluirBoletosPlugBoleto(TDataSet &titulos, TDataSet &obsBancos, QTextEdit *progresso) override
    {
        ::IncluirBoletosPlugBoleto(titulos, obsBancos, progresso);
    }
    void GerarBoletosPlugBoleto(TDataSet &titulos, const QString &sistema, const QString &justificativa,
                                const QString &tela) override
    {
        ::GerarBoletosPlugBoleto(titulos, sistema, justificativa, tela);
    }
    void ImprimirBoletosPlugBoleto(TDataSet &titulos, const QString &acao, const QString &pasta,
                                   QTextEdit *progresso) override
    {
        ::ImprimirBoletosPlugBoleto(titulos, acao, pasta, progresso);
    }
};

const bool plugBoletoInstalado = (InstalaPlugBoleto(), true);

} // namespace

void InstalaPlugBoleto()
{
    // Created on the first call and kept until the program ends, so the installed pointer stays
    // valid; calling again installs the same object.
    static TPlugBoleto cliente;
    PlugBoletoEdoc::Install(&cliente);
}
