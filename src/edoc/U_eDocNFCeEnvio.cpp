// The console's coupon send, consult, resolve, re-send and discard: the
// work is TEnvioNFCe's (edoc/core/NFCeEnvio); these methods hand it the
// caller's memo, the environment label and the message boxes.
#include "edoc/SaidaCupomConsole.h"
#include "edoc/U_eDoc.h"
#include "edoc/core/NFCeEnvio.h"

#include <QLabel>

// Passes coupon operations to the TEnvioNFCe in this console's bundle. Where an operation writes
// output, the method wraps the memo in a TSaidaCupomConsole that lives for that one call, and
// gives it nullptr when the caller supplies no memo. EnviarNFCe, ReenviarNFCe and the two manager
// sends first copy the environment label into the generator, the same object envioNFCe() was built
// with, so the text is in place before the send starts. Results come back as the return value or
// through a retorno reference.
bool TF_eDoc::EnviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                         TTipoEnvioNFCe TipoEnvio)
{
    geradorNFCeTX2().ambiente = lblAmbiente->text();
    TSaidaCupomConsole saida(*this, mmFita);
    return envioNFCe().EnviarNFCe(saida, idCupom, FormaEmissaoSelecionada, TipoEnvio);
}

bool TF_eDoc::ReenviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                           const QString &UserName, TTipoEnvioNFCe TipoEnvio, int docPendente)
{
    // A re-send may be the first operation of this console, so it cannot count on EnviarNFCe
    // having set the label.
    geradorNFCeTX2().ambiente = lblAmbiente->text();
    TSaidaCupomConsole saida(*this, mmFita);
    return envioNFCe().ReenviarNFCe(saida, idCupom, FormaEmissaoSelecionada, UserName, TipoEnvio, docPendente);
}

QString TF_eDoc::ResolverNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    return envioNFCe().ResolverNFCe(saida, id_cupom, chave_Acesso, TipoEnvio);
}

TRetornoManager TF_eDoc::ConsultarNFCe(double id_Cupom, const QString &chave_Acesso, QTextEdit *mmFita,
                                       TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    return envioNFCe().ConsultarNFCe(saida, id_Cupom, chave_Acesso, TipoEnvio);
}

void TF_eDoc::DescartarNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    envioNFCe().DescartarNFCe(saida, id_cupom, chave_Acesso, TipoEnvio);
}

void TF_eDoc::TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom)
{
    envioNFCe().TratarRejeicaoManagerNFCe(retorno, idCupom);
}

double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio)
{
    return envioNFCe().GerarNFCeNumeroLote(TipoEnvio);
}

bool TF_eDoc::validarSituacaoCupom(const TDataSet &query, const QString &operacao, const TFormaEmissao &forma)
{
    // There is no memo to write to here, yet the engine still needs an output object for what it
    // has to tell the operator.
    TSaidaCupomConsole saida(*this, nullptr);
    return envioNFCe().validarSituacaoCupom(saida, query, operacao, forma);
}

void TF_eDoc::enviarNFCeManager(QTextEdit *mmFita, const TFormaEmissao &forma, TRetornoManager &retorno,
                                TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    geradorNFCeTX2().ambiente = lblAmbiente->text();
    TSaidaCupomConsole saida(*this, mmFita);
    // The caller's retorno is replaced as a whole, and only once the send returns. If the send
    // throws, it still holds its earlier values.
    retorno = envioNFCe().enviarNFCeManager(saida, forma, TipoEnvio, idCupom);
}

void TF_eDoc::enviarNFeManager(QTextEdit *mmFita, const TFormaEmissao &forma, TRetornoManager &retorno,
                               TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    geradorNFCeTX2().ambiente = lblAmbiente->text();
    TSaidaCupomConsole saida(*this, mmFita);
    // The same engine and generator serve this path; only the engine method differs from
    // enviarNFCeManager, so a change to the preparation above belongs in both.
    retorno = envioNFCe().enviarNFeManager(saida, forma, TipoEnvio, idCupom);
}

void TF_eDoc::consultarCupomManager(const QString &chave, TTipoEnvioNFCe TipoEnvio, TRetornoManager &retorno,
                                    double idCupom)
{
    TSaidaCupomConsole saida(*this, nullptr);
    retorno = envioNFCe().consultarCupomManager(saida, chave, TipoEnvio, idCupom);
}

void TF_eDoc::lerRetornoConsultaCupom(const QString &resposta, TRetornoManager &retorno, double idCupom)
{
    // Works from an answer already in hand, whereas consultarCupomManager starts from the access
    // key.
    TSaidaCupomConsole saida(*this, nullptr);
    retorno = envioNFCe().lerRetornoConsultaCupom(saida, resposta, idCupom);
}

void TF_eDoc::tratarRetornoEnvioCupom(const QString &resposta, TRetornoManager &retorno, const QString &formaEmissao,
                                      TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    // formaEmissao is plain text here, not the TFormaEmissao that the send methods take.
    TSaidaCupomConsole saida(*this, nullptr);
    retorno = envioNFCe().tratarRetornoEnvioCupom(saida, resposta, formaEmissao, TipoEnvio, idCupom);
}

void TF_eDoc::atualizarSituacaoCupom(const TRetornoManager &retorno, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    TSaidaCupomConsole saida(*this, mmFita);
    envioNFCe().atualizarSituacaoCupom(saida, retorno, TipoEnvio);
}

QString TF_eDoc::descricaoSituacaoCupom(const QString &codigo)
{
    TSaidaCupomConsole saida(*this, nullptr);
    return envioNFCe().descricaoSituacaoCupom(saida, codigo);
}
