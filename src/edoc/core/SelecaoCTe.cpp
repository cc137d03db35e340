/*
 * Assembles the CT-e statements from shared text blocks: a column list, an insurance join and a
 * template for one half of the trip list. SqlCTeConsole() picks the statement, and sqlViagem()
 * fills the template twice and joins the halves with union all. Nothing is executed here. The
 * caller first stores the ids in kaldo.clausula_in under the key the statement reads, or binds the
 * named parameters where the statement has them.
 */
#include "edoc/core/SelecaoCTe.h"

namespace {

// What the lists show of the insurance: the first row the issuer insures.
const char *const kAverbacao = R"(
  left join lateral (
    select s.numero_averbacao,
           case s.situacao_averbacao when 'A' then 'Aut' when 'P' then 'Proc' when 'C' then 'Canc' end situacao_averbacao
      from kaldo_fis.cte_seguro s
     where s.id_cte = c.id_cte and s.responsavel_seguro = 4
     order by s.id_cte_seguro
     limit 1) sg on true)";

// Columns of kaldo_fis.cte the CT-e tab shows and its operations read; the
// stored TX2, XML and cancellation XML stay in the table.
const char *const kColunasCTe =
    "c.id_cte, c.codigo_empresa, c.modelo_documento_fiscal, c.especie, c.serie, c.numero_documento, c.situacao,\n"
    "       c.forma_emissao, c.tipo_cte, c.tipo_servico, c.chave_acesso, c.data_emissao, c.data_criacao,\n"
    "       c.usuario_criacao, c.emitente_id_entidade, c.emitente_razao_social, c.destinatario_id_entidade,\n"
    "       c.destinatario_razao_social, c.tomador_papel, c.tomador_id_entidade, c.tomador_razao_social,\n"
    "       c.remetente_id_entidade, c.remetente_razao_social, c.valor_prestacao_servico_total, c.valor_total_carga,\n"
    "       c.id_categoria_cte, c.id_cte_viagem, c.id_cte_viagem_pedido, c.fechado, c.versao_modal, c.numero_protocolo,\n"
    "       c.data_autorizacao, c.numero_protocolo_cancelamento, c.data_cancelamento, c.usuario_cancelamento,\n"
    "       c.usuario_transmissao, c.contingencia_data, c.contingencia_justificativa, c.observacoes_gerais";

// %1 takes the column list and %2 the insurance join, which has to follow the other joins. The sel
// column is 1 only for situation 'P' or 'D' in a category that is not manual; a CT-e without a
// category counts as not manual. concat() skips nulls, so a CT-e without a protocol shows just " -
// ". The id comes out twice, as id_nota_fiscal and as id_cte.
const char *const kSqlAvulso = R"(/*PRG# 9039*/
select case when c.situacao in ('P', 'D') and coalesce(k.documento_manual, 0) = 0 then 1 else 0 end sel,
       substr(kaldo_fis_pkg_cte.descricao_situacao(c.situacao), 1, 100) situacao_nota,
       substr(kaldo_fis_pkg_cte.descricao_forma_emissao(c.forma_emissao), 1, 100) modo,
       case c.tipo_cte when 0 then 'Normal' when 1 then 'Complemento de Valores' when 2 then 'Anulação de Valores'
                       when 3 then 'Substitutivo' end descricao_tipo_cte,
       concat(c.numero_protocolo, ' - ', to_char(c.data_autorizacao, 'dd/mm/yyyy HH24:MI:SS')) protocolo,
       concat(c.numero_protocolo_cancelamento, ' - ', to_char(c.data_cancelamento, 'dd/mm/yyyy HH24:MI:SS'))
         protocolo_cancelamento,
       coalesce(c.valor_prestacao_servico_total, 0) valor_prest_servico_total,
       c.id_cte id_nota_fiscal,
       cast(null as text) linha_digitavel,
       coalesce(c.cte_importado_terceiro, 0) cte_importado_terceiro,
       e.cpf_cnpj cnpj, e.nome,
       coalesce(k.documento_manual, 0) documento_manual,
       sg.numero_averbacao, sg.situacao_averbacao,
       %1
  from kaldo_fis.cte c
  left join kaldo_ven.entidade e on e.id_entidade = c.emitente_id_entidade
  left join kaldo_fis.categoria_cte k on k.id_categoria_cte = c.id_categoria_cte%2
 where c.id_cte in (select q.numero from kaldo.clausula_in q where q.chave = 15)
   and c.fechado = 1
 order by c.numero_documento, c.id_cte)";

// One part of the trip list; %3 links the CT-e to the trip.
const char *const kParteViagem = R"(
select c.modelo_documento_fiscal, c.especie, c.serie, c.numero_documento,
       substr(kaldo_fis_pkg_cte.descricao_situacao(c.situacao), 1, 100) situacao_nota,
       k.descricao categoria, c.destinatario_id_entidade, c.destinatario_razao_social, c.data_emissao,
       c.valor_total_carga, coalesce(c.valor_prestacao_servico_total, 0) valor_prestacao_servico_total,
       c.usuario_criacao, c.forma_emissao, e.cpf_cnpj cnpj, c.codigo_empresa,
       substr(kaldo_fis_pkg_cte.descricao_forma_emissao(c.forma_emissao), 1, 100) modo,
       c.id_cte, v.id_cte_viagem, coalesce(k.documento_manual, 0) documento_manual,
       sg.numero_averbacao, sg.situacao_averbacao, c.chave_acesso,
       case when c.situacao in ('P', 'D') and coalesce(k.documento_manual, 0) = 0 then 1 else 0 end sel
  from kaldo_fis.cte c
  %1
  join kaldo_ven.entidade ev on ev.id_entidade = v.id_emitente
  join kaldo_ven.entidade e on e.id_entidade = c.emitente_id_entidade and e.cpf_cnpj = ev.cpf_cnpj
  left join kaldo_fis.categoria_cte k on k.id_categoria_cte = c.id_categoria_cte%2
 where v.id_cte_viagem in (%4)
   and c.fechado = 1%3)";

// Unlike the lists, this one does not filter on fechado but returns it, so open CT-e come through
// as well. id_entidade_email follows tomador_papel: 0 sender, 1 dispatcher, 2 receiver, 3
// recipient, 4 the separate payer, and null for other values. For example, role 3 yields
// destinatario_id_entidade. The lateral join takes the lowest sequencial_carta_frete, which keeps
// one row per CT-e however many freight letters it has; impressa refers to that letter only and is
// 0 when there is none.
const char *const kSqlSelecionados = R"(/*PRG# 9071*/
select c.id_cte, c.serie, c.especie, c.numero_documento, c.situacao, c.chave_acesso,
       substr(kaldo_fis_pkg_cte.descricao_situacao(c.situacao), 1, 100) situacao_nota,
       substr(kaldo_fis_pkg_cte.descricao_forma_emissao(c.forma_emissao), 1, 100) modo,
       c.destinatario_id_entidade, c.destinatario_razao_social, c.tomador_id_entidade, c.tomador_razao_social,
       c.recebedor_id_entidade, c.recebedor_razao_social, c.expedidor_id_entidade, c.expedidor_razao_social,
       c.remetente_id_entidade, c.remetente_razao_social, c.forma_emissao, c.tomador_papel,
       c.emitente_razao_social, concat(ci.descricao, ' - ', ci.uf) emitente_cidade,
       case c.tomador_papel when 0 then c.remetente_id_entidade when 1 then c.expedidor_id_entidade
                            when 2 then c.recebedor_id_entidade when 3 then c.destinatario_id_entidade
                            when 4 then c.tomador_id_entidade end id_entidade_email,
       (select min(s.id_nota_fiscal)
          from kaldo_fis.cte_viagem_pedido vp
          join kaldo_mat.nota_saida s on s.sequencial_pedido = vp.sequencial_pedido
         where vp.id_cte_viagem_pedido = c.id_cte_viagem_pedido) id_nota_fiscal,
       c.emitente_id_entidade, cf.sequencial_carta_frete,
       coalesce(k.documento_manual, 0) documento_manual,
       case when exists (select 1 from kaldo_fis.cte_carta_frete_emissao x
                          where x.sequencial_carta_frete = cf.sequencial_carta_frete) then 1 else 0 end impressa,
       cast(null as text) linha_digitavel,
       coalesce(c.cte_importado_terceiro, 0) cte_importado_terceiro,
       coalesce(k.documento_emitido_fora_sistema, 0) documento_emitido_fora_sistema,
       c.codigo_empresa, c.fechado
  from kaldo_fis.cte c
  left join kaldo_ven.entidade e on e.id_entidade = c.emitente_id_entidade
  left join kaldo_fin.cidade ci on ci.id_cidade = e.id_cidade
  left join kaldo_fis.categoria_cte k on k.id_categoria_cte = c.id_categoria_cte
  left join lateral (
    select f.sequencial_carta_frete from kaldo_fis.cte_carta_frete f
     where f.id_cte = c.id_cte order by f.sequencial_carta_frete limit 1) cf on true
 where c.id_cte in (select q.numero from kaldo.clausula_in q where q.chave = 1)
 order by c.data_criacao, c.serie, c.especie, c.numero_documento)";

// The trips of the list: those under key 14, or those of the load list's orders.
QString sqlViagem(const QString &viagens = QStringLiteral("select q.numero from kaldo.clausula_in q where q.chave = 14"))
{
    // The same insurance join goes into both halves, and both come from one template, so their
    // columns agree in number and order as union all demands. The template also requires the CT-e
    // issuer to have the same cpf_cnpj as the trip's issuer, so a CT-e of another issuer is left
    // out even if its order belongs to the trip.
    const QString averbacao = QLatin1String(kAverbacao);
    // CT-e of the trip's orders, then CT-e the trip lists directly that have
    // no order of their own.
    const QString porPedido = QString::fromUtf8(kParteViagem)
                                  .arg(QStringLiteral(
                                           "join kaldo_fis.cte_viagem_pedido p on p.id_cte_viagem_pedido = c.id_cte_viagem_pedido\n"
                                           "  join kaldo_fis.cte_viagem v on v.id_cte_viagem = p.id_cte_viagem"),
                                       averbacao, QString(), viagens);
    // exists instead of a plain join keeps one row per CT-e and trip: if three orders of a trip
    // name the same CT-e, it is listed once, not three times. The extra condition on
    // id_cte_viagem_pedido makes the halves disjoint, because the first half can only match CT-e
    // where that column is filled. Without it, union all could show a CT-e twice.
    const QString direto = QString::fromUtf8(kParteViagem)
                               .arg(QStringLiteral("join kaldo_fis.cte_viagem v on exists (\n"
                                                   "    select 1 from kaldo_fis.cte_viagem_pedido p\n"
                                                   "     where p.id_cte = c.id_cte and p.id_cte_viagem = v.id_cte_viagem)"),
                                    averbacao, QStringLiteral("\n   and c.id_cte_viagem_pedido is null"), viagens);
    // The outer select lets a single order by sort both halves together, with id_cte as the last
    // tie-breaker. Each half contains the text of viagens, so a named parameter inside it occurs
    // twice in the final statement.
    return QStringLiteral("/*PRG# 9039*/\nselect x.* from (%1\nunion all%2\n) x\n order by x.especie, x.serie, x.numero_documento, x.id_cte")
        .arg(porPedido, direto);
}

} // namespace

// Returns text only. Avulso, Viagem and Selecionados read their ids from the key table, while
// ViagemRomaneio needs :sequencial_romaneio bound and ignores key 14.
QString SqlCTeConsole(SelecaoCTe qual)
{
    switch (qual) {
    case SelecaoCTe::Avulso:
        // The template holds accented literals and must be decoded as UTF-8; the two inserted
        // blocks are plain ASCII. Passing both to one arg() call replaces the markers in a single
        // pass, so inserted text is not searched for markers again.
        return QString::fromUtf8(kSqlAvulso).arg(QLatin1String(kColunasCTe), QLatin1String(kAverbacao));
    case SelecaoCTe::Viagem:
        return sqlViagem();
    case SelecaoCTe::ViagemRomaneio:
        // Goes from the load list to its exit notes, from their orders to the trips, and then
        // lists the whole trips. CT-e of a trip's other orders therefore appear too, even when
        // those orders are not on this load list. The cast gives the parameter a fixed type.
        return sqlViagem(QStringLiteral(
            "select vp.id_cte_viagem from kaldo_fis.cte_viagem_pedido vp\n"
            "     where vp.sequencial_pedido in (select s.sequencial_pedido from kaldo_mat.nota_saida s\n"
            "                                     where s.sequencial_romaneio = cast(:sequencial_romaneio as bigint))"));
    case SelecaoCTe::Selecionados:
        // Leaves the switch for the return below, which a new enumerator without a case of its own
        // would also reach.
        break;
    }
    return QString::fromUtf8(kSqlSelecionados);
}

// coalesce() falls back to the given number when the load list has no master or does not exist:
// list 20 with master 7 searches for 7, and without a master for 20. union, not union all, returns
// a manifest once when both the load list and the trip lead to it. A null parameter just empties
// its half. Manifests are returned whatever their situation, so the caller must check that itself
// if it matters.
QString SqlVerificaFatViaMDFe()
{
    return QStringLiteral(
        "/*PRG# 9039*/\n"
        "select m.id_mdfe\n"
        "  from kaldo_fis.mdfe m\n"
        " where m.sequencial_romaneio = coalesce((select r.sequencial_romaneio_mestre from kaldo_ven.romaneio r\n"
        "                                          where r.sequencial_romaneio = :sequencial_romaneio),\n"
        "                                        :sequencial_romaneio)\n"
        "union\n"
        "select d.id_mdfe\n"
        "  from kaldo_fis.mdfe_documento d\n"
        "  join kaldo_fis.cte_viagem_pedido p on p.id_cte_viagem_pedido = d.id_cte_viagem_pedido\n"
        " where p.id_cte_viagem = :id_cte_viagem");
}
