// The console's coupon cancellation, voiding, printing, preview, e-mail and
// XML: the work is TEventosNFCe's (edoc/core/NFCeEventos).
#include "edoc/SaidaCupomConsole.h"
#include "edoc/U_eDoc.h"
#include "edoc/core/NFCeEventos.h"

// Forwards what can happen to a coupon after its issue to the TEventosNFCe of this console's
// bundle. Methods that receive a memo wrap it in a TSaidaCupomConsole for the length of the call;
// InutilizarNFCe, ImprimirNFe_NFCeManagerEdoc and caixaFechadoCupom take none and report through
// their return value. The engine was built on the same TCupomNFCe and TEnvioNFCe as the send
// methods, so both sides share one session.
void TF_eDoc::CancelarNFCe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa,
                           QTextEdit *mmFita, const QString &UserName, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    eventosNFCe().CancelarNFCe(saida, id_Cupom, chave_Acesso, Justificativa, UserName, TipoEnvio);
}

TRetornoManager TF_eDoc::InutilizarNFCe(const QString &Serie, const QString &NotaIni, const QString &NotaFin,
                                        const QString &motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio)
{
    // Series and both ends of the number range go on as the text received, without conversion
    // here.
    return eventosNFCe().InutilizarNFCe(Serie, NotaIni, NotaFin, motivo, MostrarExcecao, TipoEnvio);
}

QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(double ID_CUPOM, const QString &chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                             const QString &TipoImpressao)
{
    // The bundle's imprimirAutorizado callback reaches this same engine method directly, with "I"
    // as TipoImpressao, so a change made only in this wrapper would not affect that printing.
    return eventosNFCe().ImprimirNFe_NFCeManagerEdoc(ID_CUPOM, chave_acesso, TipoEnvio, TipoImpressao);
}

void TF_eDoc::ImprimirNFCe(const QString &chave_acesso, QTextEdit *mmFita)
{
    TSaidaCupomConsole saida(*this, mmFita);
    eventosNFCe().ImprimirNFCe(saida, chave_acesso);
}

void TF_eDoc::PreviewNFCe(const QString &chave_acesso, QTextEdit *mmFita)
{
    TSaidaCupomConsole saida(*this, mmFita);
    eventosNFCe().PreviewNFCe(saida, chave_acesso);
}

void TF_eDoc::EnviarEmailNFCe(double idCupom, const QString &Emails, const QString &Chave_Acesso, QTextEdit *mmFita,
                              TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    eventosNFCe().EnviarEmailNFCe(saida, idCupom, Emails, Chave_Acesso, TipoEnvio);
}

void TF_eDoc::RecuperarXMLNFCe(const QString &chave_acesso, QTextEdit *mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    eventosNFCe().RecuperarXMLNFCe(saida, chave_acesso, id_Cupom, TipoEnvio);
}

bool TF_eDoc::caixaFechadoCupom(double idCupom)
{
    return eventosNFCe().caixaFechadoCupom(idCupom);
}
