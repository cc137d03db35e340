// The console's CF-e SAT operations: the work is TOperacoesCFe's
// (edoc/core/CFeSAT) over the SAT client (edoc/core/U_SAT).
#include "edoc/SaidaCupomConsole.h"
#include "edoc/U_eDoc.h"
#include "edoc/core/CFeSAT.h"

// Like the two methods below, it wraps the console and the mmFita widget in an output object and
// passes the call on. That object lives on the stack for this call only, so the operation must not
// keep a reference to it. The result returns unchanged.
TRetornoManager TF_eDoc::EnviarCFeSAT(double id_Cupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                                      TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    return operacoesCFe().EnviarCFeSAT(saida, id_Cupom, FormaEmissaoSelecionada, TipoEnvio);
}

bool TF_eDoc::ReenviarCFe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                          const QString &UserName, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    return operacoesCFe().ReenviarCFe(saida, idCupom, FormaEmissaoSelecionada, UserName, TipoEnvio);
}

// Returns nothing, unlike the two calls above; what the operation reports goes through saida.
void TF_eDoc::CancelarCFe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa, QTextEdit *mmFita,
                          const QString &UserName, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    operacoesCFe().CancelarCFe(saida, id_Cupom, chave_Acesso, Justificativa, UserName, TipoEnvio);
}
