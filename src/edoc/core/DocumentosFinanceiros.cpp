/*
 * Holds the query texts for the papers that follow an invoice and the rule for which notes may
 * have them. Nothing is executed here. Queries over a set of notes or load lists read their
 * numbers from kaldo.clausula_in under a fixed key (8, 9 or 14), so the caller must fill that key
 * first; an empty key selects nothing. The four bill queries share the column names for title,
 * dates, value, note and customer, so a reader by name can take one in place of another.
 */
#include "edoc/core/DocumentosFinanceiros.h"

namespace DocumentosFinanceirosSql {

QString ImpressaoDuplicata()
{
    // Gives one row per title, so a note with three "CA" titles gives three bills in order of due
    // date. A note whose titles are all of other types gives none. The customer is a left join: a
    // missing customer leaves the name and address null but keeps the bill.
    return QStringLiteral(
        "select /*PRG# 9070*/ t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao, t.data_vencimento, t.valor,\n"
        "       ns.sequencial_nota_saida, ns.nota_saida, ns.codigo_empresa, ns.codigo_cliente,\n"
        "       c.razao_social, c.cgc, c.endereco, c.numero, c.bairro, c.cep\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  join kaldo_fin.relacionamento_titulo_receber rt on rt.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "  join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber\n"
        "  join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = ns.codigo_cliente\n"
        " where ns.sequencial_nota_saida in (select k.numero from kaldo.clausula_in k where k.chave = 8)\n"
        "   and ec.tipo = 'CA'\n"
        " order by ns.nota_saida, t.data_vencimento");
}

QString ImpressaoDuplicataMetodoC()
{
    // Sorting by the title's customer first keeps the bills of one customer together even when
    // they come from several notes.
    return QStringLiteral(
        "select /*PRG# 9070*/ t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao, t.data_vencimento, t.valor,\n"
        "       ns.sequencial_nota_saida, ns.nota_saida, ns.codigo_empresa, t.codigo_cliente,\n"
        "       c.razao_social, c.cgc, c.endereco, c.numero, c.bairro, c.cep\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  join kaldo_fin.relacionamento_titulo_receber rt on rt.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "  join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber\n"
        "  join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = t.id_especie_cobranca\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = t.codigo_cliente\n"
        " where ns.sequencial_nota_saida in (select k.numero from kaldo.clausula_in k where k.chave = 8)\n"
        "   and ec.tipo = 'CA'\n"
        " order by t.codigo_cliente, ns.nota_saida, t.data_vencimento");
}

QString DuplicataSemTitulo()
{
    // Title id is null because the bill is made from the note itself. The text does not test
    // whether the note has titles, so the caller has to choose this query for the right notes. A
    // note without an order drops out through the inner join.
    return QStringLiteral(
        "select /*PRG# 9070*/ null as sequencial_titulo_receber, cast(ns.nota_saida as text) as numero_titulo,\n"
        "       ns.data_saida as data_emissao, ns.data_vencimento, ns.valor_total as valor,\n"
        "       ns.sequencial_nota_saida, ns.nota_saida, ns.codigo_empresa, ns.codigo_cliente,\n"
        "       p.codigo_condicao_pagamento, c.razao_social, c.cgc, c.endereco, c.numero, c.bairro, c.cep\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = ns.codigo_cliente\n"
        " where ns.sequencial_nota_saida in (select k.numero from kaldo.clausula_in k where k.chave = 8)\n"
        " order by ns.nota_saida");
}

QString DuplicataVavurezu()
{
    // Note 1234 with a total of 500 gives the number "1234-1" and the value 500, whatever the
    // title's own number and value; only the dates come from the title. Unlike the other two title
    // queries, this one does not filter on the collection type.
    return QStringLiteral(
        "select /*PRG# 9070*/ t.sequencial_titulo_receber, ns.nota_saida || '-1' as numero_titulo, t.data_emissao,\n"
        "       t.data_vencimento, ns.valor_total as valor,\n"
        "       ns.sequencial_nota_saida, ns.nota_saida, ns.codigo_empresa, ns.codigo_cliente,\n"
        "       c.razao_social, c.cgc, c.endereco, c.numero, c.bairro, c.cep\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  join kaldo_fin.relacionamento_titulo_receber rt on rt.sequencial_nota_saida = ns.sequencial_nota_saida\n"
        "  join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber\n"
        "  left join kaldo_fin.cliente c on c.codigo_cliente = ns.codigo_cliente\n"
        " where ns.sequencial_nota_saida in (select k.numero from kaldo.clausula_in k where k.chave = 8)\n"
        " order by ns.nota_saida, t.data_vencimento");
}

QString VerificaVavurezu()
{
    // An aggregate without grouping returns one row even when nothing matches, so qtde is then 0
    // rather than an empty result.
    return QStringLiteral(
        "select /*PRG# 9070*/ count(*) as qtde\n"
        "  from kaldo_ven.pedido p\n"
        "  join kaldo_fin.representante rp on rp.codigo_representante = p.codigo_representante\n"
        " where p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
        "   and rp.id_tipo_comissao = 3");
}

QString TitulosAbertos()
{
    // Counts links between titles and notes: a title tied to two of the listed notes counts twice.
    // Zero means that no listed note has an open title, which is also the answer for an empty key
    // 9.
    return QStringLiteral(
        "select /*PRG# 9070*/ count(*) as abertos\n"
        "  from kaldo_fin.titulo_receber t\n"
        "  join kaldo_fin.relacionamento_titulo_receber rt on rt.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
        " where rt.sequencial_nota_saida in (select k.numero from kaldo.clausula_in k where k.chave = 9)\n"
        "   and t.data_baixa is null");
}

QString Voucher()
{
    // Starts from the return reports of the invoice and keeps those with option "C" whose voucher
    // is still unused; a null flag does not pass the comparison with 0. The value comes from the
    // entry note's electronic note and is null when there is none.
    return QStringLiteral(
        "select /*PRG# 9070*/ ne.nota_entrada, ne.serie as serie_entrada, ns.nota_saida, ns.serie as serie_saida,\n"
        "       nfe.valor_total as valor, ne.id_nota_entrada\n"
        "  from kaldo_ven.boletim_ocorrencia b\n"
        "  join kaldo_mat.nota_entrada ne on ne.id_nota_entrada = b.id_nota_entrada\n"
        "  left join kaldo_nfe.nota_fiscal nfe on nfe.id_nota_fiscal = ne.id_nota_fiscal\n"
        "  left join kaldo_mat.nota_saida ns on ns.id_nota_fiscal = b.id_nota_fiscal\n"
        " where b.id_nota_fiscal = :ID_NOTAFISCAL\n"
        "   and b.opcao_devolucao = 'C'\n"
        "   and b.voucher_utilizado = 0\n"
        " order by ne.nota_entrada");
}

QString RelatorioCanhotosPendentes()
{
    // Key 14 only picks the customers: the inner query finds the recipients of those load lists,
    // and the outer one lists their pending notes from any load list. With a limit of 5 days, a
    // note that left 5 days ago is listed and one of 4 days is not; a null limit counts as 0. The
    // coalesce on the status keeps notes with a null status, which a plain comparison would drop.
    return QStringLiteral(
        "select /*PRG# 9070*/ n.id_nota_fiscal, n.numero_documento, n.serie, n.data_saida, n.valor_total,\n"
        "       cl.nome as cliente_nome, current_date - cast(n.data_saida as date) as dias\n"
        "  from kaldo_nfe.nota_fiscal n\n"
        "  join kaldo_ven.parametros pa on pa.codigo_empresa = n.codigo_empresa\n"
        "  left join kaldo_ven.entidade cl on cl.id_entidade = n.id_entidade_dest\n"
        " where n.id_entidade_dest in (select nf.id_entidade_dest\n"
        "                                from kaldo_mat.nota_saida s\n"
        "                                join kaldo_nfe.nota_fiscal nf on nf.id_nota_fiscal = s.id_nota_fiscal\n"
        "                               where s.sequencial_romaneio in (select k.numero from kaldo.clausula_in k\n"
        "                                                                where k.chave = 14))\n"
        "   and coalesce(n.situacao, '') <> 'C'\n"
        "   and n.numero_canhoto is null\n"
        "   and pa.imprime_canhoto_pendente_fat = 1\n"
        "   and current_date - cast(n.data_saida as date) >= coalesce(pa.canhoto_pendente_dias, 0)\n"
        " order by cl.nome, n.data_saida, n.numero_documento");
}

} // namespace DocumentosFinanceirosSql

bool DocumentosPermitidos(const QString &situacao, int formaEmissao)
{
    // Status "A" passes whatever the form of issue, so this test must come before the one that
    // looks at formaEmissao.
    if (situacao == QLatin1String("A"))
        return true;
    // For example "D" with form 2 passes and "D" with form 1 does not; a status such as "C" or an
    // empty one is refused with any form.
    return (situacao == QLatin1String("D") || situacao == QLatin1String("P")) && formaEmissao != 1;
}
