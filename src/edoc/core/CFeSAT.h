#pragma once
// The console's operations on a coupon issued as CF-e through the SAT
// device: send, re-send (settles a coupon whose outcome is unknown) and
// cancel. Each builds and frees one TSAT for the coupon on the session's
// connection kind, writes on the caller's memo and writes the coupon's
// status. Window-free, like TEnvioNFCe.
#include "edoc/core/SaidaCupom.h"
#include "edoc/core/TNFCe.h"
#include "edoc/core/TRetornoManager.h"

class TCupomNFCe;
class TEventosNFCe;
class TGeradorNFCeTX2;
class TSAT;

class TOperacoesCFe
{
public:
    TOperacoesCFe(TCupomNFCe &cupom, TGeradorNFCeTX2 &gerador, TEventosNFCe &eventos);

    // Never raises after the SAT is built: the record describes a failure.
    // A coupon sent before (not in typing) is first consulted at the SAT:
    // one it issued is settled from its consult and nothing is posted.
    TRetornoManager EnviarCFeSAT(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma,
                                 TTipoEnvioNFCe tipoEnvio);
    bool ReenviarCFe(TSaidaCupom &saida, double idCupom, const TFormaEmissao &forma, const QString &userName,
                     TTipoEnvioNFCe tipoEnvio);
    void CancelarCFe(TSaidaCupom &saida, double idCupom, const QString &chaveAcesso, const QString &justificativa,
                     const QString &userName, TTipoEnvioNFCe tipoEnvio);

private:
    bool existeCST900(double idCupom);
    // The SAT's consult of the coupon; an empty record for one it does not
    // know; any other failure raised as lead + its message.
    TRetornoManager consultar(TSAT &sat, const QString &lead);
    // The send on the coupon's SAT, between its opening and closing lines;
    // consultarAntes: the SAT's consult first, posting only for a receipt
    // it never issued.
    TRetornoManager enviar(TSaidaCupom &saida, TSAT &sat, double idCupom, const TFormaEmissao &forma,
                           TTipoEnvioNFCe tipoEnvio, bool consultarAntes);

    TCupomNFCe &m_cupom;
    TGeradorNFCeTX2 &m_gerador;
    TEventosNFCe &m_eventos;
};
