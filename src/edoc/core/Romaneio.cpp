/*
 * Supplies the fixed SQL texts of the load-list tab and judges an exit date against the invoicing
 * date. Two queries take their ids from rows of kaldo.clausula_in (key 14 for the list, key 1 for
 * the selected invoices), the others from named parameters, so either must be filled before the
 * query is opened. The result of the control-date query feeds RecusaDataFaturamento, which needs
 * to know whether a row came back as well as its status. The refusal is returned as text and not
 * raised, so the caller decides how to show it.
 */
#include "edoc/core/Romaneio.h"

#include <QCoreApplication>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    // Gives this plain struct a static tr() under the context TF_eDoc; with another context the
    // existing translations would not be found and the source text would be shown.
    Q_DECLARE_TR_FUNCTIONS(TF_eDoc)
};

} // namespace

namespace {

// The two lateral joins aggregate without a group by, so each yields exactly one row and cannot
// multiply the notes. Titles tied to the exit note (tn) win over titles tied only to the order
// (tp) for bank and billing kind. A selected load list marked as transshipment is replaced by its
// master only when a master is set. An order with reentrega = 1 appears only when a delivery
// control in status F names this load list. qtde_reentrega is a window count over the whole
// result, so every row repeats the same total.
const char *const kSqlRomaneio = R"(/*9038*/
select case when n.situacao in ('P', 'D') then 1 else 0 end sel,
       coalesce(mn.codigo, mc.codigo) modelo,
       n.especie, n.serie, n.numero_documento, n.categoria, n.id_entidade_dest, n.nome_dest, n.data_emissao,
       n.data_saida data_saida_entrada, n.valor_total, n.id_nota_fiscal, n.chave_acesso, n.situacao,
       n.codigo_empresa, n.tipo_documento, n.forma_emissao, n.peso_bruto,
       substr(kaldo_nfe.descricao_situacao(n.situacao), 1, 100) situacao_nota,
       substr(kaldo_nfe.descricao_forma_emissao(n.forma_emissao), 1, 100) modo,
       ed.codigo_entidade codigo_entidade_dest, ed.nome razao,
       ec.descricao especie_cobranca, coalesce(tn.banco, tp.banco) banco,
       concat(n.usuario_criacao, ' - ', to_char(n.data_criacao, 'dd/mm/yyyy')) criacao,
       s.sequencial_romaneio, coalesce(r.distribuir, 0) distribuir, r.codigo_empresa codigo_empresa_romaneio,
       (select count(*)
          from kaldo_ven.pedido pr
          join kaldo_fin.representante rp on rp.codigo_representante = pr.codigo_representante
         where pr.sequencial_romaneio = r.sequencial_romaneio
           and pr.codigo_representante = pr.codigo_cliente
           and rp.tipo_composicao_comissao = 'R') vavurezu,
       case when ecp.tipo = 'CA' then 'S' else 'N' end duplicata,
       s.sequencial_nota_saida, p.sequencial_pedido, p.numero_pedido,
       et.nome nome_transportadora,
       cast(null as text) linha_digitavel,
       case when coalesce(p.reentrega, 0) = 1 then 'Sim' else 'Não' end reentrega,
       count(*) filter (where coalesce(p.reentrega, 0) = 1) over () qtde_reentrega
  from kaldo_mat.nota_saida s
  join kaldo_ven.romaneio r on r.sequencial_romaneio = s.sequencial_romaneio
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = s.id_nota_fiscal
  join kaldo_ven.pedido p on p.sequencial_pedido = coalesce(s.sq_pedido_remessa_conta_ordem, s.sequencial_pedido)
  left join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  left join kaldo_fis.modelo_documento_efd mn on mn.id_modelo_documento_efd = n.id_modelo_documento_efd
  left join kaldo_fis.modelo_documento_efd mc on mc.id_modelo_documento_efd = cp.id_modelo_documento_efd
  left join kaldo_ven.entidade ed on ed.id_entidade = n.id_entidade_dest
  left join kaldo_ven.entidade et on et.id_entidade = n.id_entidade_transp
  left join kaldo_fin.especie_cobranca ecp on ecp.id_especie_cobranca = p.id_especie_cobranca
  left join lateral (
    select max(t.id_especie_cobranca) id_especie_cobranca, max(t.codigo_banco) banco
      from kaldo_fin.relacionamento_titulo_receber rt
      join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber
     where rt.sequencial_nota_saida = s.sequencial_nota_saida) tn on true
  left join lateral (
    select max(t.id_especie_cobranca) id_especie_cobranca, max(t.codigo_banco) banco
      from kaldo_fin.relacionamento_titulo_receber rt
      join kaldo_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber
     where rt.sequencial_pedido = p.sequencial_pedido and rt.sequencial_nota_saida is null) tp on true
  left join kaldo_fin.especie_cobranca ec on ec.id_especie_cobranca = coalesce(tn.id_especie_cobranca, tp.id_especie_cobranca)
 where s.sequencial_romaneio in (
         select case when coalesce(k.transbordo_carga, 0) = 1 and k.sequencial_romaneio_mestre is not null
                     then k.sequencial_romaneio_mestre else k.sequencial_romaneio end
           from kaldo_ven.romaneio k
          where k.sequencial_romaneio in (select c.numero from kaldo.clausula_in c where c.chave = 14))
   and (coalesce(p.reentrega, 0) = 0
        or exists (select 1 from kaldo_ven.controle_pedido_entregas ce
                    where ce.sequencial_pedido = p.sequencial_pedido
                      and ce.sequencial_romaneio_reentrega = s.sequencial_romaneio
                      and ce.situacao = 'F'))
 order by n.numero_documento, n.id_nota_fiscal)";

} // namespace

QString SqlRomaneioConsole()
{
    // The literal holds accented text ('Não') that reaches the grid, so its bytes must be decoded
    // as UTF-8.
    return QString::fromUtf8(kSqlRomaneio);
}

// A CT-e may be tied to the link row from either side, hence the "or" in the join. Grouping
// removes the repeats this makes and still allows ordering by each trip's first link: trip 7 with
// links 12 and 15 comes before trip 5 with link 13.
QString SqlVerificaFatNFeCTe()
{
    return QStringLiteral(
        "/*PRG# 9038*/ select vp.id_cte_viagem\n"
        "  from kaldo_fis.cte_viagem_pedido vp\n"
        "  join kaldo_fis.cte c on c.id_cte_viagem_pedido = vp.id_cte_viagem_pedido or c.id_cte = vp.id_cte\n"
        " where vp.sequencial_pedido in (select s.sequencial_pedido from kaldo_mat.nota_saida s\n"
        "                                 where s.sequencial_romaneio = cast(:sequencial_romaneio as bigint))\n"
        " group by vp.id_cte_viagem\n"
        " order by min(vp.id_cte_viagem_pedido)");
}

// The null test matters: notes on no load list would otherwise form a group of their own and come
// back as a row without a number.
QString SqlRomaneiosSelecionados()
{
    return QStringLiteral(
        "/*PRG# 9038*/ select s.sequencial_romaneio\n"
        "  from kaldo_mat.nota_saida s\n"
        " where s.id_nota_fiscal in (select c.numero from kaldo.clausula_in c where c.chave = 1)\n"
        "   and s.sequencial_romaneio is not null\n"
        " group by s.sequencial_romaneio\n"
        " order by min(s.sequencial_nota_saida), s.sequencial_romaneio");
}

// The date travels as day/month/year text, the same format RecusaDataFaturamento parses. No row is
// a meaningful answer here: it is passed on as existe = false.
QString SqlControleDataFaturamento()
{
    return QStringLiteral(
        "/*PRG# 9038*/ select c.situacao from kaldo_fis.controle_data_faturamento c\n"
        " where c.data_faturamento = to_date(:data_faturamento, 'DD/MM/YYYY')\n"
        "   and c.codigo_empresa = cast(:codigo_empresa as numeric)");
}

QString RecusaDataFaturamento(bool existe, const QString &situacao, const QString &dataFaturamento,
                              const QString &dataSaida)
{
    const QString s = situacao.trimmed();
    // A missing control row, a blank status and P all count as "not opened". Any status other than
    // these and F goes on to the date comparison.
    if (!existe || s.isEmpty() || s == QLatin1String("P"))
        return Textos::tr("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (s == QLatin1String("F"))
        return Textos::tr("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QDate faturamento = QDate::fromString(dataFaturamento.trimmed(), formato);
    const QDate saida = QDate::fromString(dataSaida.trimmed(), formato);
    // Only equal dates pass both comparisons: with invoicing on day 10, an exit on day 9 is
    // refused here and one on day 11 below. Text that does not parse gives an invalid QDate, which
    // sorts before valid ones, so a blank exit date against a valid invoicing date is refused
    // here.
    if (saida < faturamento)
        return Textos::tr("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na "
                  "tela principal! (Data Saída Nota: ")
               + dataSaida + Textos::tr(" Data de Faturamento: ") + dataFaturamento + QStringLiteral(")");
    if (saida > faturamento)
        return Textos::tr("A Data Movimento ") + dataSaida + Textos::tr(" maior que a Data do Faturamento ") + dataFaturamento;
    return QString();
}
