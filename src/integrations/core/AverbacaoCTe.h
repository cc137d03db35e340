#pragma once
// The insurer's endorsement service of CT-e as the console reaches it:
// AverbarCTe endorses a CT-e (cancelamento 0) or cancels its endorsement
// (1) and returns the service's answer. The client speaking the insurer's
// protocol installs itself here; until it does, the default binding fails
// with a message naming the missing service. Tests install a scripted one.
#include <QString>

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

    // A failure of the exchange escapes as an exception with its message.
    virtual TXMLAverbacao AverbarCTe(int cancelamento, double id_cte) = 0;

    static ServicoAverbacaoCTe &Instance();
    // Installs the service client (or a test's fake); returns the one
    // replaced. nullptr restores the default, which fails every call.
    static ServicoAverbacaoCTe *Install(ServicoAverbacaoCTe *servico);
};

// The installed service's AverbarCTe.
TXMLAverbacao AverbarCTe(int cancelamento, double id_cte);
