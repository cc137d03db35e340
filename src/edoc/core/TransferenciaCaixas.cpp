/*
 * Moves boxes from one order to another, where either order may live in the local database or in
 * the master one. The lookups try the local database first and report which side answered, and
 * that side then tells transferirCaixas which set of statements to use. Within a transfer, a box
 * first gets a target item, is then moved or copied, and is reported instead of moved if it has
 * left its source item. Item totals and control records follow once the boxes are done, all in one
 * transaction over the databases involved. The queries are members reused from call to call, so a
 * method binds, opens, reads and closes before the next use. Two flags remember on which side
 * replication mode was switched on, for the clean-up after a failure.
 */
#include "edoc/core/TransferenciaCaixas.h"

#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SqlParams.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

// The two values a side's tipo is compared with. Code here tests for Remoto alone, so a tipo with
// other text is handled as local.
const QString TransferenciaCaixas::Local = QStringLiteral("LOCAL");
const QString TransferenciaCaixas::Remoto = QStringLiteral("REMOTO");

namespace {

const QString kBancoLocal = QStringLiteral("Data_Base");

// Order, item and product numbers arrive as double and are bound as 64-bit integers. Rounding
// rather than truncating keeps a value such as 1234.9999999 at 1235 instead of 1234. A double
// holds whole numbers exactly only up to 2^53, about 9.0e15.
qlonglong inteiro(double valor)
{
    return qRound64(valor);
}

// The box columns a copy takes from the source row: read as text and bound
// back as text cast to the column's type, so box numbers of twenty digits,
// weights and dates cross from one database to the other unchanged.
struct ColunaCopiada
{
    // Serves at once as column name, as alias in the delete's returning list and as parameter name
    // in the insert, so the three cannot drift apart.
    const char *nome;
    // The type the insert casts the text back to; it has to suit the column of the same name in
    // the receiving table.
    const char *tipo;
};
// Adding a column here extends the delete's returning list, the insert and the binding loop in
// moveCaixa together. The box key, its item and the columns the insert fills itself must stay out,
// or the insert would name a column twice. numero_caixa must stay in, because moveCaixa reads the
// moved box's number from it.
constexpr ColunaCopiada kCopiadas[] = {
    {"id_lote", "bigint"},          {"peso", "numeric"},          {"numero_caixa", "numeric"},
    {"data_producao", "timestamp"}, {"sequencial_produto", "bigint"}, {"quantidade", "numeric"},
    {"data_movimentacao", "timestamp"}, {"peso_embalagem", "numeric"}, {"distribuido", "smallint"},
    {"id_lote_validade", "bigint"}, {"id_item_prateleira", "bigint"}, {"codigo_almoxarifado", "numeric"},
};

// Deletes the box and hands back its row in the same statement, so what is copied is exactly what
// was deleted, with no separate read in between. The condition on the origin item makes the delete
// find nothing when the box has meanwhile gone to another item.
QString sqlApagaCaixa()
{
    QString colunas;
    for (const ColunaCopiada &c : kCopiadas) {
        if (!colunas.isEmpty())
            colunas += QStringLiteral(", ");
        // Both %1 are filled with the same name: for peso the piece is "cast(peso as text) peso",
        // so the text can be fetched under the column's own name.
        colunas += QStringLiteral("cast(%1 as text) %1").arg(QLatin1String(c.nome));
    }
    return QStringLiteral("delete /*PRG #6174*/ from kaldo_ven.item_pedido_lote"
                          " where id_item_pedido_lote = cast(:id_item_pedido_lote as bigint)"
                          "   and sequencial_item_pedido = cast(:seq_item_pedido_origem as bigint)"
                          " returning ") + colunas;
}

// The copy: new key from the receiving database's sequence, the target
// item, the kept columns, the cleared ones, liberado 1 and the user.
QString sqlInsereCaixa()
{
    // The nine names here and the nine expressions in valores pair up by position: key, item, five
    // nulls, liberado and user. A change to one list needs the same change at the same place in
    // the other.
    QString colunas = QStringLiteral(
        "id_item_pedido_lote, sequencial_item_pedido, sequencial_conta_corrente, data_devolucao,"
        " id_item_recepcao_produto, id_item_saida_produto, conta_corrente_cancelada, liberado, usuario_criacao");
    QString valores = QStringLiteral(
        "nextval('kaldo_ven.sq_item_pedido_lote'), cast(:seq_item_pedido_destino as bigint), null, null, null, null,"
        " null, 1, cast(:usuario_criacao as text)");
    // Both lists grow in the same pass and so stay aligned; peso, for example, adds ", peso" to
    // the names and ", cast(:peso as numeric)" to the values.
    for (const ColunaCopiada &c : kCopiadas) {
        colunas += QStringLiteral(", ") + QLatin1String(c.nome);
        valores += QStringLiteral(", cast(:%1 as %2)").arg(QLatin1String(c.nome), QLatin1String(c.tipo));
    }
    return QStringLiteral("insert /*PRG #6174*/ into kaldo_ven.item_pedido_lote (%1) values (%2)").arg(colunas, valores);
}

// Texts kept under the TF_ExportacaoProdutosExpedidos context of the translation files.
struct Textos
{
    // Supplies a static tr bound to that context. Renaming the context would make the lookups miss
    // the existing translations and show the source text.
    Q_DECLARE_TR_FUNCTIONS(TF_ExportacaoProdutosExpedidos)
};

} // namespace

// Statements ------------------------------------------------------------------

QString TransferenciaCaixas::SqlCaixasPedido(const QString &tipo)
{
    // The literal is picked from two fixed words, so the caller's tipo never becomes part of the
    // statement; anything but Remoto gives LOCAL.
    const QString literal = tipo == Remoto ? QStringLiteral("REMOTO") : QStringLiteral("LOCAL");
    // Two products are joined: pi is the one ordered, pr the one in the box. The code filter looks
    // at pi, so a box holding product 20 shipped against an item for product 10 is listed when 10
    // is asked for, and displayed as product 20. Code 0 lists the boxes of the whole order.
    return QStringLiteral(
               "select /*PRG #6174*/ cast('%1' as text) tipo, l.id_item_pedido_lote, l.sequencial_item_pedido,\n"
               "       l.numero_caixa, l.sequencial_produto,\n"
               "       substr(to_char(pr.codigo_produto, '00000000') || ' - ' || pr.descricao, 1, 250) produto,\n"
               "       l.peso, l.data_producao, l.quantidade,\n"
               "       i.sequencial_produto produto_pedido, l.sequencial_produto produto_expedido,\n"
               "       (select max(coalesce(t.sif, le.codigo_sif))\n"
               "          from kaldo_pcp.lote_entrada le\n"
               "          left join kaldo_pcp.item_tabela_pcp t on t.id_item_tabela_pcp = le.id_item_tabela_pcp\n"
               "         where le.numero_caixa = l.numero_caixa) codigo_sif\n"
               "  from kaldo_ven.item_pedido_lote l\n"
               "  join kaldo_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido\n"
               "  join kaldo_ven.produto pi on pi.sequencial_produto = i.sequencial_produto\n"
               "  join kaldo_ven.produto pr on pr.sequencial_produto = l.sequencial_produto\n"
               " where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
               "   and (pi.codigo_produto = cast(:codigo_produto as numeric) or cast(:codigo_produto as numeric) = 0)\n"
               " order by l.numero_caixa, l.id_item_pedido_lote")
        .arg(literal);
}

QString TransferenciaCaixas::SqlPesquisaPedidoOrigem(bool aceitaFaturado)
{
    QString sql = QStringLiteral(
        "select /*PRG #6174*/ p.sequencial_pedido \"Pedido\", p.numero_pedido \"Nr. Pedido\","
        " p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\""
        " from kaldo_ven.pedido p"
        " join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente");
    // Without this condition orders in situation 'F' can be picked as source too, in step with the
    // aceita_faturado parameter of the pedidoOrigem query.
    if (!aceitaFaturado)
        sql += QStringLiteral(" where p.situacao <> 'F'");
    return sql;
}

QString TransferenciaCaixas::SqlPesquisaPedidoDestino()
{
    // The target search has no switch for orders in situation 'F': they are left out in every
    // case. The pedidoDestino query is stricter still, as it also refuses situation 'C'.
    return QStringLiteral(
        "select /*PRG #6174*/ p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\""
        " from kaldo_ven.pedido p"
        " join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente"
        " where p.situacao <> 'F'");
}

QString TransferenciaCaixas::SqlPesquisaItens(qlonglong pedido)
{
    // The order number goes into the text itself rather than through a parameter; being a
    // qlonglong it can add nothing but digits and a sign.
    return QStringLiteral(
               "select /*PRG #6174*/ pr.codigo_produto \"Produto\", pr.descricao \"Descrição\""
               " from kaldo_ven.item_pedido i"
               " join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto"
               " where i.sequencial_pedido = %1")
        .arg(pedido);
}

// Builds one message from the product names, or an empty string when none is missing.
// transferirCaixas relies on that emptiness to decide whether control records are written.
QString TransferenciaCaixas::RelatorioProdutosAusentes(const QStringList &produtos)
{
    if (produtos.isEmpty())
        return {};
    QString relatorio = Textos::tr("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.");
    QString anterior;
    // Lets the first name through even if it is empty, since it would otherwise equal the still
    // empty anterior and be skipped.
    bool primeiro = true;
    for (const QString &produto : produtos) {
        // Only neighbouring repeats are dropped: A, A, B, A is reported as A, B, A. Lists in which
        // equal products stand together name each product once.
        if (!primeiro && produto == anterior)
            continue;
        relatorio += QLatin1Char('\n') + produto;
        anterior = produto;
        primeiro = false;
    }
    return relatorio;
}

QString TransferenciaCaixas::RelatorioCaixasAlteradas(const QStringList &caixas)
{
    // An empty list must give empty text, not a heading with nothing under it.
    if (caixas.isEmpty())
        return {};
    return Textos::tr("As caixas abaixo foram movidas por outro usuário depois que a lista foi lida e não foram "
                 "transferidas; elas ficaram onde estão:")
         + QLatin1Char('\n') + caixas.join(QLatin1Char('\n'));
}

// The statements each database runs, prepared once per engine.
struct TTransferenciaCaixas::Comandos
{
    // Both engines get the same statements; banco alone decides where they run. The initialiser
    // list has to name each query, because each needs its database at construction.
    explicit Comandos(const QString &banco)
        : pedidoOrigem(banco), pedidoDestino(banco), item(banco), itemDestino(banco), composto(banco), similar(banco),
          itemAlvo(banco), moveItem(banco), ondeEsta(banco), consistencia(banco), apagaCaixa(banco), insereCaixa(banco),
          ligaReplicacao(banco), desligaReplicacao(banco), expedeItens(banco), atualizaItens(banco),
          codigosItens(banco)
    {
        // An order in situation 'F' is found only when aceita_faturado is bound as 1. The second
        // column, codigo_empresa, is passed on to the caller with the customer's name, so the
        // column order matters to buscaPedido.
        pedidoOrigem.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ c.razao_social, p.codigo_empresa\n"
            "  from kaldo_ven.pedido p\n"
            "  join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
            " where p.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "   and (p.situacao <> 'F' or cast(:aceita_faturado as integer) = 1)"));
        pedidoDestino.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ c.razao_social, p.codigo_empresa\n"
            "  from kaldo_ven.pedido p\n"
            "  join kaldo_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
            " where p.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "   and p.situacao not in ('F', 'C')"));
        // Code 0 matches any product, and the limit then picks the item with the lowest key. A
        // code present in several items also yields the lowest one.
        item.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido\n"
            "  from kaldo_ven.item_pedido i\n"
            "  join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
            " where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "   and (pr.codigo_produto = cast(:codigo_produto as numeric) or cast(:codigo_produto as numeric) = 0)\n"
            " order by i.sequencial_item_pedido\n"
            " limit 1"));
        // An order without items still answers (with every product), as the
        // suite's outer join did.
        itemDestino.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido\n"
            "  from kaldo_ven.pedido p\n"
            "  left join kaldo_ven.item_pedido i on i.sequencial_pedido = p.sequencial_pedido\n"
            "  cross join kaldo_ven.produto pr\n"
            " where pr.sequencial_produto = coalesce(i.sequencial_produto, pr.sequencial_produto)\n"
            "   and p.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "   and (pr.codigo_produto = cast(:codigo_produto as numeric) or cast(:codigo_produto as numeric) = 0)\n"
            " order by i.sequencial_item_pedido, pr.sequencial_produto\n"
            " limit 1"));
        // Answers 1 when at least one product of the order is flagged as a composition or its
        // material counts as a virtual one. The case around exists guarantees one row, so the
        // reader needs no test for an empty result.
        composto.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ case when exists (\n"
            "  select 1 from kaldo_ven.item_pedido i\n"
            "    join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "     and (pr.romaneio_composicao = 1 or kaldo_mat.composicao_virtual(pr.codigo_material) = 1))\n"
            " then 1 else 0 end composto"));
        // A product counts whether it stands in grupo_produto as the main product or as the
        // substituted one, hence the two branches. The order number is one named parameter used in
        // both.
        similar.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ case when exists (\n"
            "  select 1 from kaldo_ven.item_pedido i\n"
            "    join kaldo_ven.grupo_produto g on g.sequencial_produto = i.sequencial_produto\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "  union all\n"
            "  select 1 from kaldo_ven.item_pedido i\n"
            "    join kaldo_ven.grupo_produto g on g.produto_substituido = i.sequencial_produto\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint))\n"
            " then 1 else 0 end similar"));
        // Finds the target item that can take the shipped product: an item for the product itself,
        // or one whose composition holds it one or two levels down. Deeper levels are not
        // searched. All matches compete on equal terms and the lowest item key wins: if item 50
        // contains product 7 as a component and item 61 is product 7 itself, 50 is chosen. A
        // requested item of 0 admits any match; another value admits only that item, and only if
        // it matches.
        itemAlvo.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ x.sequencial_item_pedido from (\n"
            "  select i.sequencial_item_pedido\n"
            "    from kaldo_ven.item_pedido i\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "     and i.sequencial_produto = cast(:sequencial_produto_expedido as bigint)\n"
            "  union\n"
            "  select i.sequencial_item_pedido\n"
            "    from kaldo_ven.item_pedido i\n"
            "    join kaldo_ven.composicao c on c.sequencial_produto = i.sequencial_produto\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "     and c.sequencial_produto_filho = cast(:sequencial_produto_expedido as bigint)\n"
            "  union\n"
            "  select i.sequencial_item_pedido\n"
            "    from kaldo_ven.item_pedido i\n"
            "    join kaldo_ven.composicao c on c.sequencial_produto = i.sequencial_produto\n"
            "    join kaldo_ven.composicao c2 on c2.sequencial_produto = c.sequencial_produto_filho\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "     and c2.sequencial_produto_filho = cast(:sequencial_produto_expedido as bigint)) x\n"
            " where cast(:sequencial_item_pedido as bigint) = 0\n"
            "    or x.sequencial_item_pedido = cast(:sequencial_item_pedido as bigint)\n"
            " order by 1\n"
            " limit 1"));
        // The origin item in the condition is the check against concurrent moves: if another user
        // has moved the box since the list was read, no row is updated and nothing is returned. A
        // returned number is therefore proof that this statement moved the box.
        moveItem.SQL.SetText(QStringLiteral(
            "update /*PRG #6174*/ kaldo_ven.item_pedido_lote\n"
            "   set sequencial_item_pedido = cast(:seq_item_pedido_destino as bigint)\n"
            " where id_item_pedido_lote = cast(:id_item_pedido_lote as bigint)\n"
            "   and sequencial_item_pedido = cast(:seq_item_pedido_origem as bigint)\n"
            " returning cast(numero_caixa as text) numero_caixa"));
        // The left join keeps the box in the answer even when its item row cannot be found; only a
        // box that is gone altogether gives an empty result.
        ondeEsta.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ cast(l.numero_caixa as text) numero_caixa, l.sequencial_item_pedido,\n"
            "       i.sequencial_pedido\n"
            "  from kaldo_ven.item_pedido_lote l\n"
            "  left join kaldo_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido\n"
            " where l.id_item_pedido_lote = cast(:id_item_pedido_lote as bigint)"));
        consistencia.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ kaldo_ven_pkg_item_pedido_lote.atualiza_consist_item_recepcao("
            "cast(:id_item_pedido_lote as bigint))"));
        apagaCaixa.SQL.SetText(sqlApagaCaixa());
        insereCaixa.SQL.SetText(sqlInsereCaixa());
        ligaReplicacao.SQL.SetText(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
        desligaReplicacao.SQL.SetText(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
        // any() tests membership, so an item that occurs several times in the array, once per box,
        // is still updated once.
        expedeItens.SQL.SetText(QStringLiteral(
            "update /*PRG #6174*/ kaldo_ven.item_pedido set expedido = 1\n"
            " where sequencial_item_pedido = any(cast(:itens as bigint[]))"));
        // Selecting from item_pedido rather than from the array calls the function once per
        // existing item, however often the array repeats it.
        atualizaItens.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ kaldo_ven_pkg_item_pedido_lote.atualiza_item_pedido(i.sequencial_item_pedido)\n"
            "  from kaldo_ven.item_pedido i\n"
            " where i.sequencial_item_pedido = any(cast(:itens as bigint[]))\n"
            " order by i.sequencial_item_pedido"));
        // One row per item, in item order; a product ordered in two items appears twice.
        codigosItens.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ pr.codigo_produto\n"
            "  from kaldo_ven.item_pedido i\n"
            "  join kaldo_ven.produto pr on pr.sequencial_produto = i.sequencial_produto\n"
            " where i.sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            " order by i.sequencial_item_pedido"));
    }

    TQuery pedidoOrigem, pedidoDestino, item, itemDestino, composto, similar, itemAlvo, moveItem, ondeEsta, consistencia,
        apagaCaixa, insereCaixa, ligaReplicacao, desligaReplicacao, expedeItens, atualizaItens, codigosItens;
};

// What only the local database runs.
struct TTransferenciaCaixas::ComandosLocais
{
    // These queries are bound to the local database whatever the sides of the transfer, so they
    // have no twin in the master's set.
    ComandosLocais()
        : faturado(kBancoLocal), possuiCaixas(kBancoLocal), categoria(kBancoLocal), apagaConsistencia(kBancoLocal),
          chaves(kBancoLocal), controle(kBancoLocal), apagaControle(kBancoLocal),
          insereControle(kBancoLocal)
    {
        faturado.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ count(*) from kaldo_ven.pedido\n"
            " where sequencial_pedido = cast(:sequencial_pedido as bigint) and situacao = 'F'"));
        possuiCaixas.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ case when exists (\n"
            "  select 1 from kaldo_ven.item_pedido_lote l\n"
            "    join kaldo_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido\n"
            "   where i.sequencial_pedido = cast(:sequencial_pedido as bigint))\n"
            " then 1 else 0 end"));
        categoria.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ c.gera_consistencia_entrada\n"
            "  from kaldo_ven.pedido p\n"
            "  join kaldo_ven.categoria_pedido c on c.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
            " where p.sequencial_pedido = cast(:sequencial_pedido as bigint)"));
        apagaConsistencia.SQL.SetText(QStringLiteral(
            "delete /*PRG #6174*/ from kaldo_ven.consistencia_item_recepcao\n"
            " where sequencial_pedido = cast(:sequencial_pedido as bigint)\n"
            "   and numero_caixa = cast(:numero_caixa as numeric)"));
        // One insert stores both lists, told apart by chave: 1 for the items the boxes left, 2 for
        // the items they reached. Source items 5 and 6 with target item 9 give the rows (1,5),
        // (1,6) and (2,9).
        chaves.SQL.SetText(QStringLiteral(
            "insert /*PRG #6174*/ into kaldo.clausula_in (chave, numero)\n"
            "select 1, x from unnest(cast(:chave1 as numeric[])) x\n"
            "union all\n"
            "select 2, x from unnest(cast(:chave2 as numeric[])) x"));
        // A box may have several control records; the one with the lowest key is the one examined.
        controle.SQL.SetText(QStringLiteral(
            "select /*PRG #6174*/ id_controle_etiqueta, sequencial_pedido_origem, sequencial_pedido_destino\n"
            "  from kaldo_ven.controle_etiqueta\n"
            " where numero_caixa = cast(:numero_caixa as numeric)\n"
            " order by id_controle_etiqueta\n"
            " limit 1"));
        apagaControle.SQL.SetText(QStringLiteral(
            "delete /*PRG #6174*/ from kaldo_ven.controle_etiqueta\n"
            " where id_controle_etiqueta = cast(:id_controle_etiqueta as bigint)"));
        insereControle.SQL.SetText(QStringLiteral(
            "insert /*PRG #6174*/ into kaldo_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa,\n"
            "  sequencial_pedido_origem, sequencial_pedido_destino, data_transferencia, usuario_transferencia)\n"
            "values (cast(:id_controle_etiqueta as bigint), cast(:numero_caixa as numeric),\n"
            "  cast(:sequencial_pedido_origem as bigint), cast(:sequencial_pedido_destino as bigint),\n"
            "  cast(:data_transferencia as timestamp), cast(:usuario_transferencia as text))"));
    }

    TQuery faturado, possuiCaixas, categoria, apagaConsistencia, chaves, controle, apagaControle,
        insereControle;
};

// The engine -------------------------------------------------------------------

TTransferenciaCaixas::TTransferenciaCaixas()
    : Relogio([] { return QDateTime::currentDateTime(); }), m_local(std::make_unique<Comandos>(kBancoLocal)),
      m_master(std::make_unique<Comandos>(BancoMaster::Alias)), m_locais(std::make_unique<ComandosLocais>())
{
}

// Defined here because the unique_ptr members need the complete Comandos and ComandosLocais types
// to destroy them, and those are defined only in this source.
TTransferenciaCaixas::~TTransferenciaCaixas() = default;

TDatabase &TTransferenciaCaixas::Master()
{
    return m_conexao.Banco();
}

// Gives the statements for a side. Callers that go through here need not prepare the master
// connection themselves.
TTransferenciaCaixas::Comandos &TTransferenciaCaixas::comandos(const QString &tipo)
{
    if (tipo == TransferenciaCaixas::Remoto) {
        // Called for its effect, the result being unused: the master database is asked for before
        // one of its statements is handed out.
        Master();
        return *m_master;
    }
    return *m_local;
}

// Looks in the local database first and stops at the first hit, so an order number present in both
// is taken as local and the master is not consulted. The returned tipo records the side and is
// what later calls expect. Gives nullopt when neither side has an acceptable order.
std::optional<TPedidoEncontrado> TTransferenciaCaixas::buscaPedido(double pedido, bool destino, bool aceitaFaturado)
{
    for (const QString &tipo : {TransferenciaCaixas::Local, TransferenciaCaixas::Remoto}) {
        Comandos &c = comandos(tipo);
        TQuery &q = destino ? c.pedidoDestino : c.pedidoOrigem;
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
        // Only the source query has this parameter, so aceitaFaturado has no effect when a target
        // order is sought.
        if (!destino)
            q.ParamByName(QStringLiteral("aceita_faturado")).SetAsInteger(aceitaFaturado ? 1 : 0);
        q.Open();
        std::optional<TPedidoEncontrado> achado;
        // The values are copied out before Close, and Close runs on both outcomes, leaving the
        // shared query ready for the next call.
        if (!q.IsEmpty())
            achado = TPedidoEncontrado{q.Fields(0).AsString(), q.Fields(1).Value(), tipo};
        q.Close();
        if (achado)
            return achado;
    }
    return std::nullopt;
}

// Same search order as buscaPedido: local, then master. A codigoProduto of 0 asks for the order's
// first item.
std::optional<TItemEncontrado> TTransferenciaCaixas::buscaItem(double pedido, double codigoProduto, bool destino)
{
    for (const QString &tipo : {TransferenciaCaixas::Local, TransferenciaCaixas::Remoto}) {
        Comandos &c = comandos(tipo);
        // Only a local target uses the query that also answers for an order without items. Such an
        // order is therefore settled locally and the master is not asked; on the master the plain
        // item query applies.
        TQuery &q = destino && tipo == TransferenciaCaixas::Local ? c.itemDestino : c.item;
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
        q.ParamByName(QStringLiteral("codigo_produto")).SetAsLargeInt(inteiro(codigoProduto));
        q.Open();
        std::optional<TItemEncontrado> achado;
        if (!q.IsEmpty())
            achado = TItemEncontrado{q.Fields(0).AsString(), q.Fields(1).AsFloat(), tipo};
        q.Close();
        if (achado)
            return achado;
    }
    return std::nullopt;
}

// Asks whether the order has compositions and, only if not, whether it has similar products. An
// order with both is thus reported as Composta, and Simples means both questions were answered no.
TComposicaoPedido TTransferenciaCaixas::composicaoOuSimilar(double pedido, const QString &tipo)
{
    Comandos &c = comandos(tipo);
    for (TQuery *q : {&c.composto, &c.similar}) {
        q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
        q->Open();
        const bool sim = q->Fields(0).AsInteger() == 1;
        q->Close();
        // The pointer tells which of the two queries said yes, so a third kind would need its own
        // case here as well as in the list.
        if (sim)
            return q == &c.composto ? TComposicaoPedido::Composta : TComposicaoPedido::Similar;
    }
    return TComposicaoPedido::Simples;
}

bool TTransferenciaCaixas::pedidoFaturado(double pedido)
{
    TQuery &q = m_locais->faturado;
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
    q.Open();
    // count(*) returns a row even for an unknown order, so the field can be read without an
    // emptiness test; an unknown order gives 0 and false.
    const bool faturado = q.Fields(0).AsInteger() > 0;
    q.Close();
    return faturado;
}

bool TTransferenciaCaixas::pedidoPossuiCaixas(double pedido)
{
    TQuery &q = m_locais->possuiCaixas;
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
    q.Open();
    const bool possui = q.Fields(0).AsInteger() == 1;
    q.Close();
    return possui;
}

QList<double> TTransferenciaCaixas::codigosProdutoItens(double pedido, const QString &tipo)
{
    TQuery &q = comandos(tipo).codigosItens;
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
    q.Open();
    QList<double> codigos;
    for (; !q.Eof(); q.Next())
        codigos << q.Fields(0).AsFloat();
    q.Close();
    return codigos;
}

// Resolves where a box may go in the target order. An item of 0 leaves the choice to the query,
// while another value demands that very item. Gives nullopt when the order has no suitable item,
// which transferirCaixas reports as a missing product.
std::optional<qlonglong> TTransferenciaCaixas::itemAlvo(Comandos &alvo, qlonglong produto, double pedido, double item)
{
    TQuery &q = alvo.itemAlvo;
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(pedido));
    q.ParamByName(QStringLiteral("sequencial_produto_expedido")).SetAsLargeInt(produto);
    q.ParamByName(QStringLiteral("sequencial_item_pedido")).SetAsLargeInt(inteiro(item));
    q.Open();
    std::optional<qlonglong> achado;
    if (!q.IsEmpty())
        achado = q.Fields(0).AsLargeInt();
    q.Close();
    return achado;
}

// Switches replication mode on one database. The flags are raised only after the statement
// succeeded and are not lowered on switching off: they mean that the mode was on at some time in
// this run, which is what desligaReplicacaoAposFalha needs to know.
void TTransferenciaCaixas::replicacao(Comandos &c, bool ligada)
{
    (ligada ? c.ligaReplicacao : c.desligaReplicacao).ExecSQL();
    if (ligada)
        (&c == m_master.get() ? m_replicacaoMaster : m_replicacaoLocal) = true;
}

// Moves one box and returns its number, or nullopt when it no longer belongs to itemOrigem; in
// that case nothing was changed. It neither commits nor rolls back, so it must run inside the
// caller's transaction. Movements that touch the master run with replication mode on, while a
// purely local move leaves the mode alone.
std::optional<QString> TTransferenciaCaixas::moveCaixa(Movimento movimento, qlonglong idCaixa, qlonglong itemOrigem,
                                                      qlonglong itemDestino)
{
    // Within one database the box changes item; across them it is copied
    // to the other side and deleted from its own.
    if (movimento == Movimento::LocalLocal || movimento == Movimento::RemotoRemoto) {
        Comandos &c = movimento == Movimento::LocalLocal ? *m_local : *m_master;
        if (movimento == Movimento::RemotoRemoto)
            replicacao(c, true);
        c.moveItem.ParamByName(QStringLiteral("seq_item_pedido_destino")).SetAsLargeInt(itemDestino);
        c.moveItem.ParamByName(QStringLiteral("id_item_pedido_lote")).SetAsLargeInt(idCaixa);
        c.moveItem.ParamByName(QStringLiteral("seq_item_pedido_origem")).SetAsLargeInt(itemOrigem);
        // Opened rather than executed, because the update returns the box number as a row.
        c.moveItem.Open();
        std::optional<QString> numero;
        if (!c.moveItem.IsEmpty())
            numero = c.moveItem.Fields(0).AsString();
        c.moveItem.Close();
        // The consistency routine runs only for a box that really moved, and after the update, so
        // it sees the new item. The key still fits because an in-place move does not change it.
        if (numero) {
            c.consistencia.ParamByName(QStringLiteral("id_item_pedido_lote")).SetAsLargeInt(idCaixa);
            c.consistencia.ExecSQL();
        }
        if (movimento == Movimento::RemotoRemoto)
            replicacao(c, false);
        return numero;
    }
    // de is the database that loses the box and para the one that gains it; the rest is the same
    // for both directions.
    Comandos &de = movimento == Movimento::LocalRemoto ? *m_local : *m_master;
    Comandos &para = movimento == Movimento::LocalRemoto ? *m_master : *m_local;
    // A copy writes to both databases, so the mode goes on in both before the first write.
    replicacao(*m_local, true);
    replicacao(*m_master, true);
    de.apagaCaixa.ParamByName(QStringLiteral("id_item_pedido_lote")).SetAsLargeInt(idCaixa);
    de.apagaCaixa.ParamByName(QStringLiteral("seq_item_pedido_origem")).SetAsLargeInt(itemOrigem);
    de.apagaCaixa.Open();
    std::optional<QString> numero;
    if (!de.apagaCaixa.IsEmpty()) {
        // Taken from the deleted row, not from the caller's list, so the number reported is the
        // one the database held.
        numero = de.apagaCaixa.FieldByName(QStringLiteral("numero_caixa")).AsString();
        TQuery &insere = para.insereCaixa;
        insere.ParamByName(QStringLiteral("seq_item_pedido_destino")).SetAsLargeInt(itemDestino);
        insere.ParamByName(QStringLiteral("usuario_criacao")).SetAsString(UsuarioBanco());
        // Carries the twelve columns over as text. A box number of twenty digits would not fit a
        // 64-bit integer, which ends at nineteen, and a double would round it.
        for (const ColunaCopiada &coluna : kCopiadas) {
            const QString nome = QLatin1String(coluna.nome);
            insere.ParamByName(nome).SetAsString(de.apagaCaixa.FieldByName(nome).AsString());
        }
        // The row's texts have been bound by now, so its query can be closed before the insert
        // runs.
        de.apagaCaixa.Close();
        insere.ExecSQL();
    } else {
        de.apagaCaixa.Close();
    }
    // Reached whether or not the box was found, so a box that has gone does not leave the mode on
    // for the next one. An exception skips this and leaves the job to desligaReplicacaoAposFalha.
    replicacao(*m_local, false);
    replicacao(*m_master, false);
    return numero;
}

// Writes the report line for a box that could not be moved, from a fresh read in the source
// database. A box moved within that database is found under its key; one that was deleted, or
// copied to the other side under a new key, is reported as no longer in the order.
QString TTransferenciaCaixas::ondeEsta(Comandos &fonte, const TCaixaTransferencia &caixa, double pedidoFonte)
{
    TQuery &q = fonte.ondeEsta;
    q.ParamByName(QStringLiteral("id_item_pedido_lote")).SetAsLargeInt(caixa.idItemPedidoLote);
    q.Open();
    QString linha;
    if (q.IsEmpty()) {
        // With no row to read, the number comes from the caller's list, and the box key stands in
        // when that is empty.
        const QString numero = caixa.numeroCaixa.isEmpty() ? QString::number(caixa.idItemPedidoLote) : caixa.numeroCaixa;
        linha = Textos::tr("Caixa %1: não se encontra mais no pedido %2").arg(numero).arg(inteiro(pedidoFonte));
    } else {
        linha = Textos::tr("Caixa %1: está agora no item %2 do pedido %3")
                    .arg(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString());
    }
    q.Close();
    return linha;
}

// Runs once after the last box rather than box by box. The lists hold one entry per moved box, so
// an item may occur repeatedly.
void TTransferenciaCaixas::atualizaItens(const QList<qlonglong> &itensFonte, const QList<qlonglong> &itensAlvo,
                                         const TLadoTransferencia &fonte, const TLadoTransferencia &alvo,
                                         bool executandoCancelamentoNFe)
{
    TQuery &chaves = m_locais->chaves;
    chaves.ParamByName(QStringLiteral("chave1")).SetAsString(ListaArraySql(itensFonte));
    chaves.ParamByName(QStringLiteral("chave2")).SetAsString(ListaArraySql(itensAlvo));
    chaves.ExecSQL();

    // The items the boxes left are recomputed on the local database only,
    // and not while a cancellation moves them.
    if (fonte.tipo == TransferenciaCaixas::Local && !executandoCancelamentoNFe) {
        // The local set is used directly because the condition has just established that the
        // source is local.
        m_local->atualizaItens.ParamByName(QStringLiteral("itens")).SetAsString(ListaArraySql(itensFonte));
        m_local->atualizaItens.ExecSQL();
    }
    // The items reached, as key 2 holds them, bound as one array (the
    // master cannot read the local hand-over table).
    const QString itens = ListaArraySql(itensAlvo);
    Comandos &c = comandos(alvo.tipo);
    // expedido is set before the recomputation, so atualiza_item_pedido works on items already
    // marked.
    c.expedeItens.ParamByName(QStringLiteral("itens")).SetAsString(itens);
    c.expedeItens.ExecSQL();
    c.atualizaItens.ParamByName(QStringLiteral("itens")).SetAsString(itens);
    c.atualizaItens.ExecSQL();
}

void TTransferenciaCaixas::desligaReplicacaoAposFalha()
{
    // The rollback already undid what the run set; switching off again
    // also covers a mode left on before the run.
    if (m_replicacaoLocal) {
        // A failure here is swallowed so that the error which ended the transfer is the one the
        // caller sees; it also must not keep the other database from being switched back.
        try {
            m_local->desligaReplicacao.ExecSQL();
        } catch (...) {
        }
    }
    if (m_replicacaoMaster) {
        try {
            m_master->desligaReplicacao.ExecSQL();
        } catch (...) {
        }
    }
}

// Deletes the box's control record when it joins the same two orders, in either direction, and
// says whether it did. With a record for 100 to 200, moving the box from 200 to 100 removes it. A
// record for 100 to 300 stays and the answer is false.
bool TTransferenciaCaixas::excluiControleEtiquetaRetorno(const QString &numeroCaixa, double origem, double destino)
{
    TQuery &q = m_locais->controle;
    q.ParamByName(QStringLiteral("numero_caixa")).SetAsString(numeroCaixa);
    q.Open();
    bool retorno = false;
    qlonglong id = 0;
    if (!q.IsEmpty()) {
        id = q.Fields(0).AsLargeInt();
        const qlonglong de = q.Fields(1).AsLargeInt();
        const qlonglong para = q.Fields(2).AsLargeInt();
        const qlonglong o = inteiro(origem);
        const qlonglong d = inteiro(destino);
        // The id test keeps a missing or zero key from being used in the delete.
        retorno = id > 0 && ((de == o && para == d) || (de == d && para == o));
    }
    q.Close();
    if (retorno) {
        m_locais->apagaControle.ParamByName(QStringLiteral("id_controle_etiqueta")).SetAsLargeInt(id);
        m_locais->apagaControle.ExecSQL();
    }
    return retorno;
}

// Returns the number of records written and adds the number removed to excluidos, which it does
// not reset. A box whose earlier record is removed gets no new one, so the two counts together
// equal the size of numeros.
int TTransferenciaCaixas::gravaControles(const QStringList &numeros, double origem, double destino, int &excluidos)
{
    int gravados = 0;
    const QString usuario = UsuarioBanco();
    // Read once, so all records of one transfer carry the same time, to the second, in a form the
    // timestamp cast reads.
    const QString quando = Relogio().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    TQuery &insere = m_locais->insereControle;
    for (const QString &numero : numeros) {
        if (excluiControleEtiquetaRetorno(numero, origem, destino)) {
            ++excluidos;
            continue;
        }
        // A fresh key is drawn per record, and only after the return check, so a removed record
        // uses up no sequence number.
        insere.ParamByName(QStringLiteral("id_controle_etiqueta"))
            .SetAsLargeInt(qRound64(ProximoSequencial(QStringLiteral("kaldo_ven.sq_controle_etiqueta"))));
        // Passed on as text and cast to numeric in the statement, which keeps long box numbers
        // exact.
        insere.ParamByName(QStringLiteral("numero_caixa")).SetAsString(numero);
        insere.ParamByName(QStringLiteral("sequencial_pedido_origem")).SetAsLargeInt(inteiro(origem));
        insere.ParamByName(QStringLiteral("sequencial_pedido_destino")).SetAsLargeInt(inteiro(destino));
        insere.ParamByName(QStringLiteral("data_transferencia")).SetAsString(quando);
        insere.ParamByName(QStringLiteral("usuario_transferencia")).SetAsString(usuario);
        insere.ExecSQL();
        ++gravados;
    }
    return gravados;
}

// Runs the whole transfer in one transaction. Boxes without a target item and boxes moved by
// someone else are left where they are and reported, without stopping the rest. An exception
// abandons the transfer, including boxes already handled. itemAlvoPedido of 0 lets a target item
// be chosen for each box.
TResultadoTransferencia TTransferenciaCaixas::transferirCaixas(const QVector<TCaixaTransferencia> &caixas,
                                                               const TLadoTransferencia &fonte,
                                                               const TLadoTransferencia &alvo, double itemAlvoPedido,
                                                               bool executandoCancelamentoNFe)
{
    using namespace TransferenciaCaixas;
    const bool fonteRemota = fonte.tipo == Remoto;
    const bool alvoRemoto = alvo.tipo == Remoto;
    const Movimento movimento = fonteRemota ? (alvoRemoto ? Movimento::RemotoRemoto : Movimento::RemotoLocal)
                                            : (alvoRemoto ? Movimento::LocalRemoto : Movimento::LocalLocal);
    TDatabase &local = TDatabase::Resolve(kBancoLocal);
    // Stays null when both sides are local, so such a transfer does not ask for the master
    // connection.
    TDatabase *master = fonteRemota || alvoRemoto ? &Master() : nullptr;
    // Cleared for this run; a flag left from an earlier one would trigger a needless switch-off on
    // failure.
    m_replicacaoLocal = false;
    m_replicacaoMaster = false;
    TResultadoTransferencia resultado;
    try {
        // Declared inside the try block so that it is destroyed before a handler runs; the
        // clean-up statements there thus execute after the transaction has ended.
        TTransacaoDuasFases transacao(local, master);
        TQuery &categoria = m_locais->categoria;
        categoria.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(fonte.pedido));
        categoria.Open();
        // A null or missing category gives no row through the join and counts as no. Read once,
        // since it depends on the order and not on the box.
        const bool apagaConsistencia = !categoria.IsEmpty() && categoria.Fields(0).AsInteger() == 1;
        categoria.Close();

        Comandos &alvoComandos = alvoRemoto ? *m_master : *m_local;
        Comandos &fonteComandos = fonteRemota ? *m_master : *m_local;
        QList<qlonglong> itensFonte, itensAlvo;
        QStringList numeros, ausentes, alteradas;
        for (const TCaixaTransferencia &caixa : caixas) {
            const std::optional<qlonglong> item = itemAlvo(alvoComandos, caixa.produtoExpedido, alvo.pedido,
                                                           itemAlvoPedido);
            // Checked before the box is touched, so a product the target order cannot take leaves
            // its box unchanged.
            if (!item) {
                ausentes << caixa.produto;
                continue;
            }
            const std::optional<QString> numero = moveCaixa(movimento, caixa.idItemPedidoLote,
                                                            caixa.sequencialItemPedido, *item);
            // The item was found but the box was not where the list had it, so its present place
            // is looked up for the report.
            if (!numero) {
                alteradas << ondeEsta(fonteComandos, caixa, fonte.pedido);
                continue;
            }
            // The three lists grow together and only for boxes that moved, so equal positions
            // describe the same box.
            itensFonte << caixa.sequencialItemPedido;
            itensAlvo << *item;
            numeros << *numero;
            if (apagaConsistencia) {
                TQuery &apaga = m_locais->apagaConsistencia;
                apaga.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(inteiro(fonte.pedido));
                apaga.ParamByName(QStringLiteral("numero_caixa")).SetAsString(*numero);
                apaga.ExecSQL();
            }
        }
        resultado.movidas = int(numeros.size());
        // With no box moved there is no item to recompute, and nothing is written to the hand-over
        // table.
        if (!numeros.isEmpty())
            atualizaItens(itensFonte, itensAlvo, fonte, alvo, executandoCancelamentoNFe);
        resultado.relatorio = RelatorioProdutosAusentes(ausentes);
        resultado.alteradas = RelatorioCaixasAlteradas(alteradas);
        // Control records are written or removed only when no product was missing. Boxes changed
        // by another user do not prevent it; they are simply not in numeros.
        if (resultado.relatorio.isEmpty())
            resultado.controlesGravados = gravaControles(numeros, fonte.pedido, alvo.pedido, resultado.controlesExcluidos);
        // Reached with non-empty reports too: the boxes that did move are kept, and the caller
        // learns of the others from resultado.
        transacao.Commit();
    } catch (const EAbort &) {
        // Passed on with its own type, so a caller can still tell an abort from an error.
        throw;
    } catch (const Exception &e) {
        desligaReplicacaoAposFalha();
        // Thrown anew as a plain Exception carrying the same message; callers cannot distinguish
        // more specific types after a transfer.
        throw Exception(e.Message());
    } catch (const std::exception &e) {
        desligaReplicacaoAposFalha();
        // Standard library errors are turned into Exception as well, so a caller has one error
        // type to handle, apart from EAbort and anything not derived from these.
        throw Exception(QString::fromUtf8(e.what()));
    }
    return resultado;
}
