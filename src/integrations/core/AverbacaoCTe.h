#pragma once
// The insurer's endorsement service of CT-e as the console reaches it:
// AverbarCTe endorses a CT-e (cancelamento 0) or cancels its endorsement
// (1) and returns the service's answer. The client speaking the insurer's
// protocol (TAverbacaoSeguroCTe, below) is installed by the integrations'
// windows library when the module loads; without it the default binding
// fails with a message naming the missing service. Tests install a
// scripted one.
#include "platform/core/Soap.h"

#include <QList>
#include <QString>
#include <memory>

enum TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TXMLAverbacao
{
    QString XML;  // the service's whole reply
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor, DataAverbacao, HoraAverbacao, ProtocoloAverbacao, CodigoErro,
        ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = trNaoUtilizaWebService;
};

class ServicoAverbacaoCTe
{
public:
    virtual ~ServicoAverbacaoCTe() = default;

    // A failure of the exchange escapes as an exception with its message;
    // a lost or unreadable answer as EFalhaServico, which the caller tells
    // again for the CT-e (EFalhaServico::Para).
    virtual TXMLAverbacao AverbarCTe(int cancelamento, double id_cte) = 0;

    static ServicoAverbacaoCTe &Instance();
    // Installs the service client (or a test's fake); returns the one
    // replaced. nullptr restores the default, which fails every call.
    static ServicoAverbacaoCTe *Install(ServicoAverbacaoCTe *servico);
};

// The installed service's AverbarCTe.
TXMLAverbacao AverbarCTe(int cancelamento, double id_cte);

// What is read from the database for one CT-e.
struct TEnvioAverbacao
{
    bool utilizaWebService = false;
    QString usuario;
    QString senha;
    QString codAtm;
    QString xmlCte;
    QString xmlCteCancel;
    // 1: insurer found and uses the web service; 0: found, does not use
    // it; -1: no insurer found.
    int retorno = -1;
};

// A normal CT-e's insurance row with the issuer responsible (4) whose
// endorsement is not cancelled, with its insurer; the first one when there
// are several. Database errors propagate.
TEnvioAverbacao LerDadosAverbacao(double ID_CTE);

// The record of an answer of the endorsement service. Names of the answer's
// elements are matched in any case, as its kind is. A text that is not
// well-formed XML raises: its words when it reads as words, else
// EFalhaServico (spoilt, cut short or empty).
TXMLAverbacao LerRetornoAverbacao(const QString &retorno);

// The insurers' endorsement service (SOAP, RPC style, namespace
// "urn:ATMWebSvr", ISO-8859-1). averbaCTe20 is what the module calls; the
// other operations are declared (ATMWebSvrOperacoes) and fail when called.
class ATMWebSvrPortType
{
public:
    virtual ~ATMWebSvrPortType() = default;
    // The text of the answer's first element.
    virtual QString averbaCTe20(const QString &usuario, const QString &senha, const QString &codatm,
                                const QString &xmlCTe) = 0;
    // An operation of the contract the module does not call: raises an
    // error naming it.
    [[noreturn]] virtual void Invoca(const QString &operacao) = 0;
};

// The contract's six other operations, in slot order.
const QList<TOperacaoSoapDeclarada> &ATMWebSvrOperacoes();

// The service at the address (empty: the deployment setting
// "AverbacaoCTeEndereco", which must be an https address; raises before
// anything is sent without it). The module reads no WSDL: UseWSDL raises.
// Without a transport given one is made that lives as long as the interface.
std::unique_ptr<ATMWebSvrPortType> ObterServicoAverbacao(bool UseWSDL = false, const QString &Addr = {},
                                                         std::unique_ptr<TClienteSoap> HTTPRIO = {});

// The endorsement as the insurer's service answers it.
class TAverbacaoSeguroCTe final : public ServicoAverbacaoCTe
{
public:
    TXMLAverbacao AverbarCTe(int cancelamento, double id_cte) override;
};
