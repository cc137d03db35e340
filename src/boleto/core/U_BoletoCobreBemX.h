#pragma once
// The CobreBemX path of the slip build: a title of an account that prints
// through the outside CobreBemX component ("CobreBemX.ContaCorrente") is
// handed to the component (account, company defaults, one collection
// document) and printed by it without preview; the slip run then ends.
//
// The component's e-mail settings (SMTP server, user and password, the two
// image addresses) are deployment settings read through Settings:
// CobreBemXSmtpServidor, CobreBemXSmtpUsuario, CobreBemXSmtpSenha,
// CobreBemXUrlImagensCodigoBarras, CobreBemXUrlLogotipo. They go to the
// component only (its documents are sent with EnviaEmail 0) and are never
// logged or shown; an absent one is handed over empty.
#include "platform/core/ComObject.h"

#include <QString>
#include <QVariant>

#include <functional>

class TGeracaoBoleto;

struct TSaidaCobreBemX
{
    std::function<void(const QString &)> Erro;  // an error box with one OK button
};

class TBoletoCobreBemX
{
public:
    explicit TBoletoCobreBemX(TSaidaCobreBemX saida);

    // The component of the last CobreBemX title and its image folder; kept
    // until the window goes (one per run, since the run ends after it).
    TComObjectPtr CobreBemX;
    QVariant CaminhoExe;

    // Creates the component, configures it, fills the title's document and
    // lets the component print it. A component that is not registered
    // raises; a missing image folder or an invalid nosso número shows its
    // box and raises EAbort.
    void ImprimirBoletoCobreBemX(TGeracaoBoleto &geracao);
    // The account object: agency, account, beneficiary code, numbering and
    // the company's e-mail and print defaults, in the component's order.
    void ConfigurarCobreBemX(TGeracaoBoleto &geracao);
    // The layout and the one collection document of the selection's current
    // row, then the nosso-número check.
    void PreencherDocumentoCobreBemX(TGeracaoBoleto &geracao);
    // HTML_BOLETO_COBREBEMX of the bank; empty when it has none.
    static QString LayoutHTMLCobreBemX(double codigoBanco);

private:
    TSaidaCobreBemX m_saida;
};
