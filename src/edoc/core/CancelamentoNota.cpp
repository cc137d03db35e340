/*
 * Answers the questions behind a note's cancellation with plain selects. Each TQuery is local to
 * its call, so no state is kept and an answer holds only for the moment it was read. One SQL
 * fragment ties the reception look-up to the check of a single reception; another drops orders
 * with boxes from the destination look-up. validarPedidoDestino takes its counts from
 * situacaoPedidoDestino, then runs up to two existence queries and returns the first refusal met.
 */
#include "edoc/core/CancelamentoNota.h"
#include "platform/core/TQuery.h"

namespace {

// A closed return reception of the note's company and outgoing note, with
// items, whose order was loaded with the reader; r is the reception.
const char *const kRecepcaoEncerrada = R"(
       r.tipo_recepcao = 'N'
   and r.data_encerramento is not null
   and r.codigo_empresa = cast(:codigo_empresa as numeric)
   and r.sequencial_nota_saida = cast(:sequencial_nota as bigint)
   and exists (select 1 from kaldo_ven.item_recepcao_produto ir where ir.id_recepcao_produto = r.id_recepcao_produto)
   and exists (select 1 from kaldo_mat.nota_saida ns
                 join kaldo_ven.item_pedido ip on ip.sequencial_pedido = ns.sequencial_pedido
                where ns.sequencial_nota_saida = r.sequencial_nota_saida and ip.modo_embarque = 'L'))";

// Boxes shipped against the items of order o.
const char *const kCaixasDoPedido = R"(
  select 1 from kaldo_ven.item_pedido ip
    join kaldo_ven.item_pedido_lote l on l.sequencial_item_pedido = ip.sequencial_item_pedido
   where ip.sequencial_pedido = o.sequencial_pedido)";

// The statement must take sequencial_pedido and no other parameter. Only the presence of a row
// counts, so it may select any column.
bool existe(const QString &sql, qlonglong pedido)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(pedido);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

// Note and report meet through the order number, so a note without an order gives false, as does
// an unknown id.
bool possuiOcorrenciaDevolucao(qlonglong idNotaFiscal)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 9035*/ select 1 from kaldo_mat.nota_saida n, kaldo_ven.boletim_ocorrencia_dev_item b"
        " where n.sequencial_pedido = b.sequencial_pedido and n.id_nota_fiscal = cast(:id_nfe as bigint) limit 1"));
    q.ParamByName(QStringLiteral("id_nfe")).SetAsLargeInt(idNotaFiscal);
    q.Open();
    return !q.IsEmpty();
}

// Shares its conditions with the look-up below, so a reception listed there passes here unless the
// data changed in between. The fragment needs the alias r.
bool recepcaoFisicaEncerrada(qlonglong idRecepcao, qlonglong codigoEmpresa, qlonglong sequencialNota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG# 9035*/ select count(*) from kaldo_ven.recepcao_produto r"
                                 " where r.id_recepcao_produto = cast(:id_recepcao as bigint) and ")
                  + QString::fromUtf8(kRecepcaoEncerrada));
    q.ParamByName(QStringLiteral("id_recepcao")).SetAsLargeInt(idRecepcao);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsLargeInt(codigoEmpresa);
    q.ParamByName(QStringLiteral("sequencial_nota")).SetAsLargeInt(sequencialNota);
    q.Open();
    // count(*) without grouping gives one row even when nothing matches, so the field is read
    // without an IsEmpty test.
    return q.Fields(0).AsInteger() > 0;
}

QString SqlPesquisaRecepcaoFisica()
{
    return QStringLiteral("/*PRG# 9035*/ select r.id_recepcao_produto \"Nº Recepção Física\","
                          " r.data_recepcao \"Data Recepção\" from kaldo_ven.recepcao_produto r where ")
           + QString::fromUtf8(kRecepcaoEncerrada) + QStringLiteral("\n order by r.id_recepcao_produto desc");
}

// Stricter than validarPedidoDestino about boxes, since any box drops the order, but it tests
// neither similar products nor composites. A chosen order still has to go through that validation.
QString SqlPesquisaPedidoDestino()
{
    // The first literal ends with an open parenthesis and the last begins with the closing one;
    // the fragment between them needs the alias o.
    return QStringLiteral(R"(/*PRG# 9035*/ select o.sequencial_pedido "Nº Pedido Destino", o.codigo_cliente "Cliente",
       e.fantasia "Nome Fantasia", o.data_emissao "Data Emissao"
  from kaldo_ven.pedido o
  left join kaldo_fin.cliente c on c.codigo_cliente = o.codigo_cliente
  left join kaldo_ven.entidade e on e.id_entidade = c.id_entidade
 where o.codigo_empresa = cast(:codigo_empresa as numeric)
   and o.situacao = 'A'
   and o.sequencial_romaneio is not null
   and not exists ()") + QString::fromUtf8(kCaixasDoPedido) + QStringLiteral(R"()
 order by o.sequencial_pedido desc)");
}

// Narrows to the order in o and counts around it, so one row returns even for an unknown order,
// with all four values 0. A box is one item_pedido_lote row. The load list's other orders count
// whatever their company or situation.
TSituacaoPedidoDestino situacaoPedidoDestino(qlonglong sequencialPedido, qlonglong codigoEmpresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"(/*PRG# 9035*/
with o as (
  select p.sequencial_pedido, p.sequencial_romaneio, r.expedido
    from kaldo_ven.pedido p
    join kaldo_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio
   where p.situacao = 'A' and p.sequencial_romaneio is not null
     and p.sequencial_pedido = cast(:sequencial_pedido as bigint)
     and p.codigo_empresa = cast(:codigo_empresa as numeric)
)
select (select count(*) from o) total,
       coalesce((select max(o.expedido) from o), 0) expedido,
       (select count(*) from o
          join kaldo_ven.pedido outro on outro.sequencial_romaneio = o.sequencial_romaneio
                                    and outro.sequencial_pedido <> o.sequencial_pedido
          join kaldo_ven.item_pedido ip on ip.sequencial_pedido = outro.sequencial_pedido
          join kaldo_ven.item_pedido_lote l on l.sequencial_item_pedido = ip.sequencial_item_pedido) expedido_pedido,
       (select count(*) from o
          join kaldo_ven.item_pedido ip on ip.sequencial_pedido = o.sequencial_pedido
          join kaldo_ven.item_pedido_lote l on l.sequencial_item_pedido = ip.sequencial_item_pedido) expedido_pedido_atual)"));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(sequencialPedido);
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsLargeInt(codigoEmpresa);
    q.Open();
    TSituacaoPedidoDestino s;
    s.total = q.FieldByName(QStringLiteral("total")).AsInteger();
    s.expedido = q.FieldByName(QStringLiteral("expedido")).AsInteger();
    s.expedidoPedido = q.FieldByName(QStringLiteral("expedido_pedido")).AsInteger();
    s.expedidoPedidoAtual = q.FieldByName(QStringLiteral("expedido_pedido_atual")).AsInteger();
    return s;
}

TRecusaPedidoDestino validarPedidoDestino(qlonglong sequencialPedido, qlonglong codigoEmpresa)
{
    const TSituacaoPedidoDestino s = situacaoPedidoDestino(sequencialPedido, codigoEmpresa);
    // Covers an unknown order, another company's, one not in situation 'A' and one without a load
    // list. It comes first because the item queries below filter by order number alone.
    if (s.total == 0)
        return TRecusaPedidoDestino::Invalido;
    // Boxes matter only once the load list has left: expedido 0 with 12 boxes passes both tests,
    // while expedido 1 with 12 boxes in other orders and 3 in this one stops here.
    if (s.expedido == 1 && s.expedidoPedido > 0)
        return TRecusaPedidoDestino::RomaneioExpedido;
    if (s.expedido == 1 && s.expedidoPedidoAtual > 0)
        return TRecusaPedidoDestino::PossuiExpedicao;
    // Looks at grupo_produto from both sides: an item's product may be an entry's
    // sequencial_produto or its produto_substituido, and either refuses the order.
    if (existe(QStringLiteral(
                   "/*PRG #6174*/ select i.sequencial_item_pedido from kaldo_ven.item_pedido i"
                   " join kaldo_ven.grupo_produto g on g.sequencial_produto = i.sequencial_produto"
                   " where i.sequencial_pedido = cast(:sequencial_pedido as bigint)"
                   " union select i.sequencial_item_pedido from kaldo_ven.item_pedido i"
                   " join kaldo_ven.grupo_produto g on g.produto_substituido = i.sequencial_produto"
                   " where i.sequencial_pedido = cast(:sequencial_pedido as bigint)"),
               sequencialPedido))
        return TRecusaPedidoDestino::Similares;
    // Any item of the order, not only its first: one composite item is
    // enough for the boxes to need moving by hand.
    if (existe(QStringLiteral(
                   "/*PRG #6174*/ select 1 from kaldo_ven.item_pedido i"
                   " join kaldo_ven.produto p on p.sequencial_produto = i.sequencial_produto"
                   " where i.sequencial_pedido = cast(:sequencial_pedido as bigint)"
                   " and (coalesce(p.romaneio_composicao, 0) = 1 or kaldo_mat.composicao_virtual(p.codigo_material) = 1)"
                   " limit 1"),
               sequencialPedido))
        return TRecusaPedidoDestino::Composicao;
    // A load list that has left is still accepted when no order on it has boxes.
    return TRecusaPedidoDestino::Nenhuma;
}
