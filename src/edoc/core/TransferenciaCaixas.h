#pragma once
// The move of shipped boxes (kaldo_ven.item_pedido_lote) between sales
// orders, and the order and item look-ups of the box transfer window,
// without widgets. An order lives on the local database ("LOCAL") or on the
// master ("REMOTO", the "MASTER" component of BancoMaster); a move between
// the two copies the box to the other database and deletes it from the
// first. A run holds one transaction on each database it touches and ends
// in two phases when the master took part (TTransacaoDuasFases).
//
// Every statement is prepared once per engine and bound with explicit
// casts (the layer's retry with casts cannot run inside a transaction); a
// box costs the same statements however many boxes move.
#include "edoc/core/BancoMaster.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class TDatabase;

namespace TransferenciaCaixas {

extern const QString Local;   // "LOCAL"
extern const QString Remoto;  // "REMOTO"

// The box list of an order (:sequencial_pedido; :codigo_produto the item's
// product code, 0 for every item), with `tipo` the database it comes from:
// the local template with Local, the master's with Remoto.
QString SqlCaixasPedido(const QString &tipo);
// The search dialogs' statements.
QString SqlPesquisaPedidoOrigem(bool aceitaFaturado);
QString SqlPesquisaPedidoDestino();
// The products of the order's items (local tables); the order goes into
// the text as a whole number.
QString SqlPesquisaItens(qlonglong pedido);

// The report of the boxes that stayed because the target order has no item
// for their product: the head line, then each product on a line of its own,
// a product equal to the one just before not repeated.
QString RelatorioProdutosAusentes(const QStringList &produtos);
// The report of the boxes another session moved after the list was read,
// which stayed where that session put them: the head line, then a line per
// box.
QString RelatorioCaixasAlteradas(const QStringList &caixas);

} // namespace TransferenciaCaixas

struct TPedidoEncontrado
{
    QString razaoSocial;
    QVariant codigoEmpresa;
    QString tipo;  // where it was found
};

struct TItemEncontrado
{
    QString descricao;
    double sequencialItemPedido = 0;  // 0 when the row carries none
    QString tipo;
};

enum class TComposicaoPedido { Simples, Composta, Similar };

// A box of the source list, as the window's row shows it. The box moves
// only from the item the row showed it on.
struct TCaixaTransferencia
{
    qlonglong idItemPedidoLote = 0;
    qlonglong sequencialItemPedido = 0;
    qlonglong produtoExpedido = 0;
    QString produto;      // the list's PRODUTO text, for the report
    QString numeroCaixa;  // the list's box number, for a box no longer found
};

struct TLadoTransferencia
{
    double pedido = 0;
    QString tipo;  // TransferenciaCaixas::Local or Remoto
};

struct TResultadoTransferencia
{
    int movidas = 0;
    // Not empty when some boxes stayed for want of an item on the target
    // order; no control row is written then.
    QString relatorio;
    int controlesGravados = 0;
    int controlesExcluidos = 0;
    // Not empty when boxes another session moved after the list was read
    // stayed where they are now (RelatorioCaixasAlteradas).
    QString alteradas;
};

class TTransferenciaCaixas
{
public:
    TTransferenciaCaixas();
    ~TTransferenciaCaixas();
    TTransferenciaCaixas(const TTransferenciaCaixas &) = delete;
    TTransferenciaCaixas &operator=(const TTransferenciaCaixas &) = delete;

    // The master, connected (settling what a crash left prepared).
    TDatabase &Master();

    // The order with its client, locally first, then on the master. The
    // origin refuses invoiced orders unless aceitaFaturado; the destination
    // refuses invoiced and cancelled ones always.
    std::optional<TPedidoEncontrado> buscaPedido(double pedido, bool destino, bool aceitaFaturado);
    // The first item of the order whose product code is codigoProduto (any
    // item for 0), locally first (the destination's local look-up answers
    // for an order without items too), then on the master.
    std::optional<TItemEncontrado> buscaItem(double pedido, double codigoProduto, bool destino);
    // Composite when any item's product is a composition (romaneio_composicao
    // or a virtual composition of its material); similar when any item's
    // product is in a similar-product group.
    TComposicaoPedido composicaoOuSimilar(double pedido, const QString &tipo);
    // The local order is invoiced ('F').
    bool pedidoFaturado(double pedido);
    // Some box stands on an item of the local order.
    bool pedidoPossuiCaixas(double pedido);
    // The product codes of the order's items, in item order.
    QList<double> codigosProdutoItens(double pedido, const QString &tipo);

    // Moves the boxes from the source order to the target order (targetItem
    // 0: any item of the target that carries the box's product, directly or
    // as a component up to two levels). A box moves only from the item its
    // row showed (compare and set): one another session moved meanwhile is
    // left where it is and reported. Keys 1 and 2 of KALDO.CLAUSULA_IN
    // end with the items left and reached. A failure rolls back both
    // databases, switches replication mode off where the run switched it on
    // and raises with the same message.
    TResultadoTransferencia transferirCaixas(const QVector<TCaixaTransferencia> &caixas,
                                             const TLadoTransferencia &fonte, const TLadoTransferencia &alvo,
                                             double itemAlvo, bool executandoCancelamentoNFe);

    // The box's first control row (lowest key) links these two orders, in
    // either direction: it is deleted and the answer is true.
    bool excluiControleEtiquetaRetorno(const QString &numeroCaixa, double origem, double destino);

    // The workstation's clock of DATA_TRANSFERENCIA; tests set their own.
    std::function<QDateTime()> Relogio;

private:
    struct Comandos;
    enum class Movimento { LocalLocal, LocalRemoto, RemotoLocal, RemotoRemoto };

    Comandos &comandos(const QString &tipo);
    std::optional<qlonglong> itemAlvo(Comandos &alvo, qlonglong produto, double pedido, double item);
    // Moves one box from itemOrigem; returns its number (as text, exact) or
    // nothing when the box is no longer on that item.
    std::optional<QString> moveCaixa(Movimento movimento, qlonglong idCaixa, qlonglong itemOrigem,
                                     qlonglong itemDestino);
    // Where a box that did not move stands now, as a line of the report.
    QString ondeEsta(Comandos &fonte, const TCaixaTransferencia &caixa, double pedidoFonte);
    void replicacao(Comandos &c, bool ligada);
    void atualizaItens(const QList<qlonglong> &itensFonte, const QList<qlonglong> &itensAlvo,
                       const TLadoTransferencia &fonte, const TLadoTransferencia &alvo, bool executandoCancelamentoNFe);
    int gravaControles(const QStringList &numeros, double origem, double destino, int &excluidos);
    void desligaReplicacaoAposFalha();

    TConexaoMaster m_conexao;  // before the queries: the master outlives them
    std::unique_ptr<Comandos> m_local;
    std::unique_ptr<Comandos> m_master;
    struct ComandosLocais;
    std::unique_ptr<ComandosLocais> m_locais;
    bool m_replicacaoLocal = false;
    bool m_replicacaoMaster = false;
};
