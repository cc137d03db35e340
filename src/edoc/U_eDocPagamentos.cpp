// The payment steps of invoicing: card sales (the checkout's
// pre-authorisation checked before the send, the transaction captured
// after it) and Supplier Pay sales (pre-authorisations revalidated before
// the send; billing and slips requested after it; billing cancelled after
// an invoice's cancellation), over the invoices under key 1.
#include "edoc/U_eDoc.h"

#include "edoc/core/BoletosEdoc.h"
#include "edoc/core/NFeEnvio.h"
#include "framework/core/DataHoraServidor.h"
#include "framework/core/U_RotinasBD.h"
#include "integrations/core/ClienteCheckoutCartao.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"

#include <QtMath>

namespace {

// Rounds to whole cents so that amounts compare exactly: 0.29 * 100 is 28.999999999999996 in a
// double, which plain truncation would turn into 28 instead of 29.
qlonglong centavos(double valor)
{
    return qRound64(valor * 100);
}

// Runs a procedure block for one invoice. Opening the query is what executes it; no result is
// read, so failure shows only as an exception. The block must already carry a p_id_nota_fiscal
// parameter, and it is closed first so that the new value applies to a fresh run.
void executarProcedimento(TQuery &bloco, double id_nota_fiscal)
{
    bloco.Close();
    bloco.ParamByName(QStringLiteral("p_id_nota_fiscal")).SetAsLargeInt(qlonglong(id_nota_fiscal));
    bloco.Open();
    bloco.Close();
}

} // namespace

void TF_eDoc::criarComponentesPagamentos()
{
    // Has to run before the payment steps below, which only set parameters and open these queries.
    // The four SupplierPayProcedimento texts differ by procedure name and are all run through
    // executarProcedimento.
    Q_VendasCartao.SQL.SetText(PagamentosEdocSql::VendasCartao());
    Q_HistoricoTransacaoCartao.SQL.SetText(PagamentosEdocSql::HistoricoTransacaoCartao());
    Q_SupplierPayClientes.SQL.SetText(PagamentosEdocSql::SupplierPayClientes());
    Q_SupplierPayPreAutorizacao.SQL.SetText(PagamentosEdocSql::SupplierPayProcedimento(QStringLiteral("revalidarpreautorizacao")));
    Q_SupplierPayFaturamento.SQL.SetText(PagamentosEdocSql::SupplierPayProcedimento(QStringLiteral("enviarfaturamento")));
    Q_SupplierPayBoletos.SQL.SetText(PagamentosEdocSql::SupplierPayProcedimento(QStringLiteral("solicitarboletos")));
    Q_SupplierPayCancelamento.SQL.SetText(PagamentosEdocSql::SupplierPayProcedimento(QStringLiteral("cancelarfaturamento")));
    Q_SupplierNotaCancelamento.SQL.SetText(PagamentosEdocSql::SupplierNotaCancelamento());
}

// ---------------------------------------------------------------------------
// Card sales
// ---------------------------------------------------------------------------

void TF_eDoc::consultarVendasCartao()
{
    // Reopened on each call so that the current selection is read; with no card sales the checkout
    // client is not even created. Each sale then passes three tests in order: validity, status,
    // amount. The first that fails puts the invoice through setarSituacaoNFeProcessamento and logs
    // the reason in red, and the loop goes on with the next sale.
    Q_VendasCartao.Close();
    Q_VendasCartao.Open();
    if (Q_VendasCartao.IsEmpty())
        return;
    std::unique_ptr<ClienteCheckoutCartao> checkout = ClienteCheckoutCartao::Criar();
    while (!Q_VendasCartao.Eof()) {
        // Read outside the try because the handler below needs the id to set the invoice's
        // situation.
        const double idNota = Q_VendasCartao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
        const QString pedido = Q_VendasCartao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString();
        try {
            exibirLog(tr("Integração Vendas Cartão - Consultando Pagamento ...")
                          + Q_VendasCartao.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
                      clBlack);
            QString json;
            const QString resultado = checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, json);
            // An answer other than "OK" is itself the error text, so it is thrown to share the
            // failure handling below.
            if (resultado != QLatin1String("OK"))
                throw Exception(resultado);
            // The recorded history is read only after the checkout has answered, and its first row
            // alone decides.
            Q_HistoricoTransacaoCartao.Close();
            Q_HistoricoTransacaoCartao.ParamByName(QStringLiteral("sequencial_pedido")).SetAsString(pedido);
            Q_HistoricoTransacaoCartao.Open();
            Q_HistoricoTransacaoCartao.First();
            // Without a history row the validity stays invalid and the status 0, so the sale is
            // treated as expired.
            const bool comHistorico = !Q_HistoricoTransacaoCartao.IsEmpty();
            const QDateTime vigencia = comHistorico
                                           ? Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO")).AsDateTime()
                                           : QDateTime();
            const int status = comHistorico ? Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("STATUS")).AsInteger() : 0;
            // No validity on record counts as ended.
            if (!vigencia.isValid() || DataHoraServidor() > vigencia) {
                envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
                exibirLog(tr("A Pré Autorização do Cartão de Crédito do Pedido %1 expirou!").arg(pedido), clRed);
            } else if (status != 2 && status != 7) {
                // Only statuses 2 and 7 go on to the amount check.
                envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
                exibirLog(tr("A Pré Autorização do Cartão de Crédito do Pedido %1 está com status (%2)")
                              .arg(pedido, Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("DESCRICAO_STATUS")).AsString()),
                          clRed);
            } else {
                const double valorNota = Q_VendasCartao.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
                const double valorAutorizado = Q_HistoricoTransacaoCartao.FieldByName(QStringLiteral("VALOR")).AsFloat();
                // An invoice may be lower than or equal to the authorised value. With 100.00
                // authorised, an invoice of 100.00 passes (10000 against 10000) and one of 100.01
                // does not (10001).
                if (centavos(valorNota) > centavos(valorAutorizado)) {
                    envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
                    exibirLog(tr("O Valor da Nota Fiscal (%1) ultrapassa o valor Pré Autorizado no Cartão de Crédito (%2)")
                                  .arg(FormatFloat(QStringLiteral("#,##0.00"), valorNota),
                                       FormatFloat(QStringLiteral("#,##0.00"), valorAutorizado)),
                              clRed);
                }
            }
            Q_HistoricoTransacaoCartao.Close();
        } catch (const std::exception &e) {
            Q_HistoricoTransacaoCartao.Close();
            // The text is taken first so that a failing status update cannot replace the original
            // reason. That second failure is swallowed, which keeps the message on the log and the
            // loop running.
            const QString texto = TraduzMensagem(MessageOf(e));
            try {
                envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
            } catch (const std::exception &) {
            }
            exibirLog(texto, clRed);
        }
        // Stands after the handler so that a failed sale also advances; inside the try, an error
        // would repeat the same row forever.
        Q_VendasCartao.Next();
    }
}

void TF_eDoc::capturarVendasCartao()
{
    // Same query and same failure handling as consultarVendasCartao, but without local checks:
    // only the order number is sent, and the answer alone decides. A failed capture marks its own
    // invoice and does not stop the others.
    Q_VendasCartao.Close();
    Q_VendasCartao.Open();
    if (Q_VendasCartao.IsEmpty())
        return;
    std::unique_ptr<ClienteCheckoutCartao> checkout = ClienteCheckoutCartao::Criar();
    while (!Q_VendasCartao.Eof()) {
        const double idNota = Q_VendasCartao.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
        try {
            exibirLog(tr("Integração Vendas Cartão - Atualizando valor da transação ...")
                          + Q_VendasCartao.FieldByName(QStringLiteral("DOCUMENTO")).AsString(),
                      clBlack);
            QString json;
            const QString resultado = checkout->CapturarTransacao(
                Q_VendasCartao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsString(), json);
            if (resultado != QLatin1String("OK"))
                throw Exception(resultado);
            exibirLog(tr("Integração Vendas Cartão - Transação OK"), clGreen);
        } catch (const std::exception &e) {
            const QString texto = TraduzMensagem(MessageOf(e));
            try {
                envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
            } catch (const std::exception &) {
            }
            exibirLog(texto, clRed);
        }
        Q_VendasCartao.Next();
    }
}

// ---------------------------------------------------------------------------
// Supplier Pay
// ---------------------------------------------------------------------------

void TF_eDoc::revalidarPreAutorizacaoSupplierPay()
{
    // Unlike the other Supplier Pay loops, this one stops at the first failure and throws to the
    // caller: if the second of three customers fails, the third is not revalidated. It is also the
    // only one that opens the customers with filtrarAutorizada 0.
    try {
        Q_SupplierPayClientes.Close();
        Q_SupplierPayClientes.ParamByName(QStringLiteral("filtrarAutorizada")).SetAsInteger(0);
        Q_SupplierPayClientes.Open();
        while (!Q_SupplierPayClientes.Eof()) {
            exibirLog(tr("Supplier Pay - Validando Pré-Autorizações...")
                          + Q_SupplierPayClientes.FieldByName(QStringLiteral("documento")).AsString(),
                      clBlack);
            executarProcedimento(Q_SupplierPayPreAutorizacao,
                                 Q_SupplierPayClientes.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat());
            exibirLog(QString(), clGreen);
            exibirLog(tr("Supplier Pay - Pré-Autorizações - Ok"), clGreen);
            Q_SupplierPayClientes.Next();
        }
        Q_SupplierPayClientes.Close();
    } catch (const EAbort &) {
        // Rethrown unchanged so that an abort stays an EAbort; the handler below would turn it
        // into an ordinary error with a message.
        Q_SupplierPayClientes.Close();
        throw;
    } catch (const std::exception &e) {
        Q_SupplierPayClientes.Close();
        throw Exception(TraduzMensagem(MessageOf(e)));
    }
}

void TF_eDoc::enviarFaturamentoSupplierPay()
{
    // Each invoice is billed on its own. A failure marks that invoice through
    // setarSituacaoNFeProcessamento, is logged, and the loop moves on.
    Q_SupplierPayClientes.Close();
    Q_SupplierPayClientes.ParamByName(QStringLiteral("filtrarAutorizada")).SetAsInteger(1);
    Q_SupplierPayClientes.Open();
    while (!Q_SupplierPayClientes.Eof()) {
        const double idNota = Q_SupplierPayClientes.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
        try {
            exibirLog(tr("Supplier Pay - Enviando Faturamento ...")
                          + Q_SupplierPayClientes.FieldByName(QStringLiteral("documento")).AsString(),
                      clBlack);
            executarProcedimento(Q_SupplierPayFaturamento, idNota);
            exibirLog(tr("Supplier Pay - Faturamento OK"), clGreen);
        } catch (const std::exception &e) {
            const QString texto = TraduzMensagem(MessageOf(e));
            try {
                envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
            } catch (const std::exception &) {
            }
            exibirLog(texto, clRed);
        }
        Q_SupplierPayClientes.Next();
    }
    Q_SupplierPayClientes.Close();
}

void TF_eDoc::solicitarBoletosSupplierPay()
{
    // A failed slip request is only logged; unlike billing, it leaves the invoice's situation
    // untouched.
    Q_SupplierPayClientes.Close();
    Q_SupplierPayClientes.ParamByName(QStringLiteral("filtrarAutorizada")).SetAsInteger(1);
    Q_SupplierPayClientes.Open();
    while (!Q_SupplierPayClientes.Eof()) {
        try {
            exibirLog(tr("Supplier Pay - Solicitando Boletos ...")
                          + Q_SupplierPayClientes.FieldByName(QStringLiteral("documento")).AsString(),
                      clBlack);
            executarProcedimento(Q_SupplierPayBoletos,
                                 Q_SupplierPayClientes.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat());
            exibirLog(tr("Supplier Pay - Boletos Ok"), clGreen);
        } catch (const EAbort &) {
            // Its reason is on the log or in a box already.
        } catch (const std::exception &e) {
            exibirLog(TraduzMensagem(MessageOf(e)), clRed);
        }
        Q_SupplierPayClientes.Next();
    }
    Q_SupplierPayClientes.Close();
}

void TF_eDoc::cancelarFaturamentoSupplierPay(double id_nota_fiscal)
{
    // Works on the one invoice passed in, not on the selection. When the query finds no row there
    // is nothing to cancel, and it returns without a log entry.
    Q_SupplierNotaCancelamento.Close();
    Q_SupplierNotaCancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsLargeInt(qlonglong(id_nota_fiscal));
    Q_SupplierNotaCancelamento.Open();
    if (Q_SupplierNotaCancelamento.IsEmpty()) {
        Q_SupplierNotaCancelamento.Close();
        return;
    }
    const double idNota = Q_SupplierNotaCancelamento.FieldByName(QStringLiteral("id_nota_fiscal")).AsFloat();
    exibirLog(tr("Supplier Pay - Solicitando Cancelamento ..."), clBlack);
    TDatabase &banco = Q_SupplierNotaCancelamento.Database();
    // A transaction that is already open is joined rather than nested, so the Commit or Rollback
    // below ends that one too.
    if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        executarProcedimento(Q_SupplierPayCancelamento, idNota);
        banco.Commit();
        Q_SupplierNotaCancelamento.Close();
    } catch (const std::exception &e) {
        // The order matters here: the message is copied first, the failed work is rolled back, and
        // only then is the situation written, so that the rollback cannot undo it. The final throw
        // tells the caller and skips the Ok entry.
        const QString mensagem = MessageOf(e);
        Q_SupplierNotaCancelamento.Close();
        if (banco.InTransaction())
            banco.Rollback();
        envioNFe().setarSituacaoNFeProcessamento(qlonglong(idNota));
        throw Exception(TraduzMensagem(mensagem));
    }
    exibirLog(tr("Supplier Pay - Cancelamento Ok"), clGreen);
}
