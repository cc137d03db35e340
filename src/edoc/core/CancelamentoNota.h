#pragma once
// What the invoice cancellation and its dialog read of the database, without
// a window: the return-occurrence test of an invoice, and for a load list
// billed with a bar-code reader the closed physical receptions of a note and
// the checks on the order that takes over a cancelled note's boxes, with the
// statements of the dialog's two look-ups.
#include <QString>

// The invoice's order has a return-occurrence report (VerificaBO).
bool possuiOcorrenciaDevolucao(qlonglong idNotaFiscal);

// The reception is a closed return reception ('N') of the company with at
// least one item, of the outgoing note sequencialNota, whose order has an
// item loaded with the reader.
bool recepcaoFisicaEncerrada(qlonglong idRecepcao, qlonglong codigoEmpresa, qlonglong sequencialNota);
// The receptions recepcaoFisicaEncerrada accepts, newest first: binds
// codigo_empresa and sequencial_nota.
QString SqlPesquisaRecepcaoFisica();
// Approved orders of the company on a load list with no box shipped yet,
// with the client's code and trade name, highest first: binds codigo_empresa.
QString SqlPesquisaPedidoDestino();

// The order and its load list as the destination checks read them.
struct TSituacaoPedidoDestino
{
    int total = 0;                // approved orders of the company on a load list with that number
    int expedido = 0;             // the load list left
    int expedidoPedido = 0;       // boxes of the load list's other orders
    int expedidoPedidoAtual = 0;  // boxes of this order
};
TSituacaoPedidoDestino situacaoPedidoDestino(qlonglong sequencialPedido, qlonglong codigoEmpresa);

// Why an order cannot take over a cancelled note's boxes, in the order the
// checks run; Nenhuma when it can.
enum class TRecusaPedidoDestino { Nenhuma, Invalido, RomaneioExpedido, PossuiExpedicao, Similares, Composicao };
TRecusaPedidoDestino validarPedidoDestino(qlonglong sequencialPedido, qlonglong codigoEmpresa);
