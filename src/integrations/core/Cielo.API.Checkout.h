#pragma once
// The card-payment checkout of sales orders: a pre-authorisation link per
// order at the checkout service, its update, query and deletion, the payment
// made through it (by link or by the service's order number), and the
// capture or void of the pre-authorised amount. Each operation opens a
// checkout connection of its own, reads the order (TPedido), calls the
// service with a bearer token (AtualizarToken first) and writes the outcome
// into kaldo_ven.pedido and kaldo_ven.historico_transacao_cartao, each block
// as one transaction on that connection. No operation raises: the result is
// "OK" or the failure's text.
#include "integrations/core/BrovalinCheckout.API.Conn.h"
#include "integrations/core/JsonOrdenado.h"

#include <QDateTime>
#include <QString>
#include <optional>

class TCieloCheckout
{
public:
    QString CriarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString AtualizarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ExcluirLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno);
    QString CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno);
    QString CancelarTransacao(const QString &AIdPedido, QString &AJsonRetorno);

    // The order as the operations read it. Amounts are the cents as digits
    // (VALOR_ENVIADO, VALOR_TOTAL_NOTA, VALOR_TOTAL), PESO the grams.
    struct TPedido
    {
        bool encontrado = false;
        QString NUMERO_PEDIDO;
        QString SEQUENCIAL_PEDIDO;
        QString ID_LINK;
        QString ORDER_NUMBER_LINK;
        QString SITUACAO;
        QString CARTAO_SITUACAO;
        QString PREC_ACRESC_PRE_AUTORIZADO;
        QString TIPO_INTEGRACAO_API;
        QString ID_INTEGRACAO_API;
        QString ID_AUTO_TEXTO_INTEGRACAO;
        QString VALOR_ENVIADO;
        QString VALOR_TOTAL_NOTA;
        QString DESCRICAO_PRODUTOS;
        QString VALOR_TOTAL;
        QString PESO;
        int PARCELAS = 0;
    };
    static TPedido LerPedido(TBrovalinCheckoutConn &AConexao, const QString &AIdPedido);

    // A usable token in the API row before a bearer call: a validity still
    // ahead of the local clock keeps it; otherwise GerarToken. Raises
    // "Falha ao gerar novo token." when the renewal fails.
    static void AtualizarToken(const QString &AIdPedido, const QString &AIdAPI, TBrovalinCheckoutConn &AConexao);
    // POST {} with Basic to the API's "Token" resource (not logged); the
    // token stored without its type, valid until the reply's moment plus
    // "expires_in" seconds. Raises on any failure.
    static void GerarToken(const QString &AIdPedido, const QString &AIdAPI, TBrovalinCheckoutConn &AConexao);

    // The order's pre-authorisation is still valid by the database's clock.
    static bool AutorizacaoVigente(TBrovalinCheckoutConn &AConexao, const QString &ASequencialPedido);
    // The service's status text as code 1-8 (letters a-z compared in upper
    // case), 0 for any other text.
    static int StatusTransacao(const QString &AStatus);
    // The order package's percentage update, committed on its own.
    static void AtualizarPercentualPreAutorizacao(TBrovalinCheckoutConn &AConexao, const QString &AIdPedido);

    // The link body: "showDescription" only on creation.
    static TJson CorpoLink(const TPedido &APedido, bool AComDescricao);

    // Reply handlers; each raises its failure text.
    enum class TLetraLink { I, U, G, D };
    static void ProcessarRetornoLink(TBrovalinCheckoutConn &AConexao, const TPedido &APedido, TLetraLink ALetra,
                                     const QString &AJsonRetorno);
    static void ProcessarRetornoTransacao(TBrovalinCheckoutConn &AConexao, const TPedido &APedido, bool ACaptura,
                                          const QString &AJsonRetorno);
    static void ProcessarRetornoPagamentoPedido(TBrovalinCheckoutConn &AConexao, const TPedido &APedido,
                                                const QString &AJsonRetorno);
    static void ProcessarRetornoPagamentoLink(TBrovalinCheckoutConn &AConexao, const TPedido &APedido,
                                              const QString &AJsonRetorno);

    // Shared with the other clients of the registry (IntegracaoRegistro.h).
    static QString getCamposJsonString(const QString &json, const QString &value);

private:
    struct TOperacao;
    QString executar(const TOperacao &AOperacao, const QString &AIdPedido, QString &AJsonRetorno);
};
