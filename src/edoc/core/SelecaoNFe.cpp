/*
 * Checks an invoice selection and looks up purchase-order facts with read-only queries, and hands
 * out the console's SQL as text for datasets opened elsewhere. The selection is not passed as an
 * argument: it is read from the rows under key 1 of kaldo.clausula_in, so those rows have to be
 * stored before the selection checks or the selected-invoice query run. The checks share one
 * counting query, whose figures become either user warnings or a yes/no answer. The order lookups
 * stand alone, taking their identifiers as bound parameters.
 */
#include "edoc/core/SelecaoNFe.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>

namespace {

// The unit's texts, in the context the translation files keep them under.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(TF_eDoc)
};

// A null situacao is read as a blank, so it counts as out of status; a bare comparison with null
// would let the filter drop the row. An invoice whose tipo_documento is neither 1 nor 0 shows up
// in quantidade alone. With five invoices, D, D, P, A and null, checked against 'D',
// fora_da_situacao is 3.
const char *const kSqlSelecao = R"(/*PRG# 9035*/
select count(*) quantidade,
       count(*) filter (where coalesce(n.situacao, ' ') <> cast(:situacao as text)) fora_da_situacao,
       count(*) filter (where n.tipo_documento = 1) tipo_1,
       count(*) filter (where n.tipo_documento = 0) tipo_0
  from kaldo_nfe.nota_fiscal n
 where n.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 1))";

// The members are in the order in which contar lists its four columns; the braces there fill them
// by position, so reorder both together.
struct Contagem
{
    int quantidade = 0, foraDaSituacao = 0, tipo1 = 0, tipo0 = 0;
};

// Counts the selection against one expected status. The query aggregates without a group by, so it
// yields one row even for an empty selection, with every figure zero, and the fields can be read
// without an IsEmpty test.
Contagem contar(const QString &situacao)
{
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlSelecao));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(situacao);
    q.Open();
    return {q.FieldByName(QStringLiteral("quantidade")).AsInteger(),
            q.FieldByName(QStringLiteral("fora_da_situacao")).AsInteger(),
            q.FieldByName(QStringLiteral("tipo_1")).AsInteger(),
            q.FieldByName(QStringLiteral("tipo_0")).AsInteger()};
}

} // namespace

// Warnings add up instead of stopping at the first, apart from the size limit. An empty selection
// has no invoice out of status, so that warning does not join the first one, but the contingency
// warning still can.
QStringList regrasSelecaoNFe(QChar operacao, const TFormaEmissao &forma)
{
    // Anything other than 'E' is handled as resolve, and so expects status P where a send expects
    // D.
    const bool envio = operacao == QLatin1Char('E');
    const Contagem c = contar(envio ? QStringLiteral("D") : QStringLiteral("P"));
    QStringList avisos;
    if (c.quantidade == 0)
        avisos << Textos::tr("Atenção! Selecione uma nota para prosseguir! ");
    // Fifty invoices pass and fifty-one do not. Going over the limit ends the check at once: 60
    // invoices with 3 out of status give this single message. Resolving has no such limit.
    if (envio && c.quantidade > 50) {
        avisos << Textos::tr("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        return avisos;
    }
    if (c.foraDaSituacao > 0)
        avisos << (envio ? Textos::tr("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha "
                              "NFe em Processamento.")
                         : Textos::tr("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso "
                              "tenha NFe em Digitação."));
    // Code 1 is the default of TFormaEmissao and needs no reason. With any other code a reason
    // made of blanks counts as missing, because it is trimmed first.
    if (envio && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty())
        avisos << Textos::tr("Atenção! Informe o motivo da Contingência para prosseguir! ");
    return avisos;
}

bool selecaoMisturaEntradaEDevolucao()
{
    // The status passed here has no effect on the answer: it feeds foraDaSituacao, which is not
    // read. An empty selection, or one of a single kind, gives false.
    const Contagem c = contar(QStringLiteral("D"));
    return c.tipo1 > 0 && c.tipo0 > 0;
}

// Both figures come back in one row, since the outer select has no from clause.
// count(g.numero_guia) passes over guides whose number is null, so an order with two guides and
// one number counts 1.
bool existeGuiaRecolhimento(qlonglong idOrdemCompra, int codigoEmpresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 9035*/ select (select coalesce(p.informar_guia_recolhimento, 0)"
        "   from kaldo_pec.parametro_ordem_compra_gado p where p.codigo_empresa = cast(:codigo_empresa as numeric)) informa,"
        " (select count(g.numero_guia) from kaldo_pec.ordem_compra_guia_rec_icms g"
        "   where g.id_ordem_compra_gado = cast(:id_ordem as bigint)) guias"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(codigoEmpresa);
    q.ParamByName(QStringLiteral("id_ordem")).SetAsLargeInt(idOrdemCompra);
    q.Open();
    return q.FieldByName(QStringLiteral("informa")).AsInteger() == 1 && q.FieldByName(QStringLiteral("guias")).AsInteger() > 0;
}

// Walks from the order's settlements to their slaughter batches, then to the calculations of the
// same slaughter date. The last join also asks that the calculation list the batch itself, so one
// closed for that day without this batch does not count. Closed means a closing date and a status
// other than 'A'; a null status becomes a blank and passes. A batch may be counted more than once,
// which is harmless because the result is just compared with zero.
bool apuracaoSigsifFechada(qlonglong idOrdemCompra)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 9035*/ select count(apuracao.id_lote_abate) quantidade"
        "  from kaldo_pec.acerto a"
        "  join kaldo_pec.acerto_lote al on al.id_acerto = a.id_acerto"
        "  join kaldo_pec.lote_abate l on l.id_lote_abate = al.id_lote_abate"
        "  join kaldo_pcp.sigsif_apuracao_abate s on s.data_abate = l.data_abate"
        "   and s.fechamento_data is not null and coalesce(s.situacao, ' ') <> 'A'"
        "  join kaldo_pcp.sigsif_apuracao_abate_lote apuracao on apuracao.id_apuracao = s.id_apuracao"
        "   and apuracao.id_lote_abate = l.id_lote_abate"
        " where a.id_ordem_compra_gado = cast(:id_ordem as bigint)"));
    q.ParamByName(QStringLiteral("id_ordem")).SetAsLargeInt(idOrdemCompra);
    q.Open();
    return q.FieldByName(QStringLiteral("quantidade")).AsInteger() > 0;
}

// Settlements without a purchase order are filtered out before the limit, so they cannot hide a
// later one that has it. When several remain, the lowest id_acerto decides: settlements 7 (no
// order), 9 and 12 give the order of 9.
qlonglong ordemCompraDaNotaEntrada(qlonglong sequencialNota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG# 9035*/ select a.id_ordem_compra_gado from kaldo_pec.acerto_nota_fiscal an"
        "  join kaldo_pec.acerto a on a.id_acerto = an.id_acerto"
        " where an.sequencial_nota_entrada = cast(:sequencial_nota as bigint) and a.id_ordem_compra_gado is not null"
        " order by a.id_acerto limit 1"));
    q.ParamByName(QStringLiteral("sequencial_nota")).SetAsLargeInt(sequencialNota);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("id_ordem_compra_gado")).AsLargeInt();
}

// The caller binds :id_nota_fiscal. The join with the view is an inner one, so an invoice absent
// from it gives no row, whatever the country. concat skips nulls, so an invoice not yet authorised
// shows ' - ' as its protocol instead of null. The constant sel delivers the row already ticked.
QString SqlNFeConsole()
{
    return QStringLiteral(R"(/*PRG# 9035*/
select n.*, v.cnpj_emit,
       case when n.tipo_documento = 1 then 'Saída' else 'Entrada' end tipo,
       left(kaldo_nfe.descricao_situacao(n.situacao), 100) situacao_nota,
       left(kaldo_nfe.descricao_forma_emissao(n.forma_emissao), 100) modo,
       concat(n.numero_protocolo, ' - ', to_char(n.data_autorizacao, 'DD/MM/YYYY HH24:MI:SS')) protocolo,
       concat(n.numero_protocolo_cancelamento, ' - ', to_char(n.data_cancelamento, 'DD/MM/YYYY HH24:MI:SS'))
         protocolo_cancelamento,
       kaldo_nfe_pkg_nota_fiscal.linha_digitavel_nota(n.id_nota_fiscal) linha_digitavel,
       1 sel
  from kaldo_nfe.nota_fiscal n
  join kaldo_nfe.vw_nfe2 v on v.id_nota_fiscal = n.id_nota_fiscal
 where n.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
   and (v.visualizar = 1 or coalesce((select max(c.codigo_pais_empresa) from kaldo.config_kaldo c), 0) = 5860))");
}

// Gathers the invoices by several routes from the order's settlements, then folds them to one row
// per tipo and invoice. max(encerrado) makes a note count as closed when at least one of its
// settlements is: flags 0 and 1 give 1. Notes of open settlements appear just in status A, C or G.
// The same invoice reached under two tipos stays as two rows. sel ticks the rows in status P or D,
// which by that filter come from closed settlements.
QString SqlOrdemCompraConsole()
{
    return QStringLiteral(R"(/*PRG# 9035*/
with acertos as (
  select a.* from kaldo_pec.acerto a where a.id_ordem_compra_gado = cast(:id_ordem_compra_gado as bigint)
), notas as (
  select an.tipo, n.id_nota_fiscal, a.encerrado
    from acertos a
    join kaldo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto and an.tipo in ('F', 'P')
    join kaldo_nfe.nota_fiscal n on n.sequencial_nota = an.sequencial_nota_entrada
  union
  -- The complement entry notes of the producer's notes.
  select 'E', c.id_nota_fiscal, a.encerrado
    from acertos a
    join kaldo_pec.acerto_nota_fiscal an on an.id_acerto = a.id_acerto and an.tipo = 'F'
    join kaldo_nfe.nota_fiscal f on f.sequencial_nota = an.sequencial_nota_entrada
    join kaldo_nfe.nota_fiscal c on c.numero_documento = f.numero_documento and c.serie = f.serie
     and c.id_entidade_dest = f.id_entidade_dest and c.codigo_empresa = f.codigo_empresa
     and c.id_nota_fiscal <> f.id_nota_fiscal
  union
  select 'S', n.id_nota_fiscal, a.encerrado
    from acertos a join kaldo_nfe.nota_fiscal n on n.sequencial_nota = a.seq_nota_saida_devolucao
  union
  select 'E', n.id_nota_fiscal, a.encerrado
    from acertos a join kaldo_nfe.nota_fiscal n on n.sequencial_nota = a.seq_nota_entrada_devolucao
  union
  select c.tipo, n.id_nota_fiscal, a.encerrado
    from acertos a
    join kaldo_pec.acerto_nota_cancelada c on c.id_acerto = a.id_acerto and c.tipo in ('S', 'E')
    join kaldo_nfe.nota_fiscal n on n.sequencial_nota = c.sequencial_nota
)
select case when n.situacao in ('P', 'D') then 1 else 0 end sel, t.tipo, n.id_nota_fiscal, n.especie, n.serie,
       n.numero_documento, n.situacao, left(kaldo_nfe.descricao_situacao(n.situacao), 100) situacao_nota,
       left(kaldo_nfe.descricao_forma_emissao(n.forma_emissao), 100) modo, n.chave_acesso, n.codigo_empresa,
       n.tipo_documento, n.forma_emissao, n.data_emissao, n.nome_dest, n.valor_total
  from (select distinct tipo, id_nota_fiscal, max(coalesce(encerrado, 0)) encerrado from notas
         group by tipo, id_nota_fiscal) t
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = t.id_nota_fiscal
 where t.encerrado = 1 or n.situacao in ('A', 'C', 'G')
 order by t.tipo, n.id_nota_fiscal)");
}

// The supplier comes before the entity, and the same coalesce serves the column and the join;
// change both or the name will belong to another id than the one returned. The left join keeps an
// invoice with no matching entity, with null code and name.
QString SqlNotasDestinadasConsole()
{
    return QStringLiteral(R"(/*PRG# 9035*/
select ne.id_nota_entrada, ne.id_nota_fiscal, ne.codigo_empresa, ne.especie, ne.serie, ne.nota_entrada,
       ne.chave_acesso_nfe, coalesce(ne.importada, 0) importada, ne.situacao,
       coalesce(ne.id_fornecedor, ne.id_entidade) id_entidade, e.codigo_entidade, e.nome,
       case ne.situacao when 'A' then 'Aberta' when 'F' then 'Fechada' when 'C' then 'Cancelada'
                        when 'R' then 'Denegada' when 'D' then 'Divergencias' when 'V' then 'Advertencias'
                        when 'O' then 'Ag. Análise' when 'L' then 'Análisado' else 'Desconhecida' end situacao_nota,
       'Importação DFe' modo, '-' protocolo
  from kaldo_mat.nota_entrada ne
  left join kaldo_ven.entidade e on e.id_entidade = coalesce(ne.id_fornecedor, ne.id_entidade)
 where ne.id_nota_fiscal = cast(:id_nota_fiscal as bigint)
   and ne.codigo_empresa in (select p.codigo_empresa from kaldo.empresas_permitidas p))");
}

// The lateral subquery takes at most one exit note, the one with the lowest sequencial_nota_saida,
// so that an invoice with several still gives one row and is not handled twice. Without an exit
// note, sequencial_nota falls back to the invoice's own number and qtd_itens_leitor is 0. The last
// four columns are fixed zeros that keep their names available to the dataset's readers.
QString SqlNFeSelecionadaConsole()
{
    return QStringLiteral(R"(/*PRG# 9035*/
select n.id_nota_fiscal, n.serie, n.especie, n.numero_documento, n.situacao, n.chave_acesso, n.forma_emissao,
       n.codigo_empresa, n.tipo_documento, n.origem, coalesce(ns.sequencial_nota_saida, n.sequencial_nota) sequencial_nota,
       n.data_emissao, n.id_entidade_dest, n.nome_dest,
       n.valor_total, e.cidade || ' - ' || e.uf cidade, e.razao_social nome_empresa,
       coalesce(p.nfe_tarja_cancelada, 0) nfe_tarja_cancelada,
       coalesce(p.imprime_documento_pdf, 0) imprime_documento_pdf,
       ns.sequencial_pedido, ns.sequencial_nota_saida, ns.nota_saida,
       (select count(*) from kaldo_ven.item_pedido ip
         where ip.sequencial_pedido = ns.sequencial_pedido and ip.modo_embarque = 'L') qtd_itens_leitor,
       0 id_recepcao_produto, 0 sequencial_pedido_destino, 0 finalizada_tranferencia_pedido,
       0 botao_tranferencia_pedido
  from kaldo_nfe.nota_fiscal n
  left join kaldo_fis.empresa e on e.codigo_empresa = n.codigo_empresa
  left join kaldo_ven.parametros p on p.codigo_empresa = n.codigo_empresa
  left join lateral (select s.sequencial_nota_saida, s.nota_saida, s.sequencial_pedido from kaldo_mat.nota_saida s
                      where s.id_nota_fiscal = n.id_nota_fiscal order by s.sequencial_nota_saida limit 1) ns on true
 where n.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 1)
 order by n.data_criacao, n.serie, n.especie, n.numero_documento)");
}

// Trip monitoring reads 1 just when it is switched on and the layout is 'R'. Any other layout, or
// a null in either column, falls to the else and gives 0.
QString SqlParametrosVendasConsole()
{
    return QStringLiteral(
        "/*PRG# 9035*/ select p.codigo_empresa,"
        " case when p.utiliza_monitoramento_viagem = 1 and p.layout_integracao = 'R' then 1 else 0 end"
        " utiliza_monitoramento_viagem,"
        " p.imprime_recibo_pgto_entrega, p.integra_safe_trace, p.utiliza_nfe,"
        " p.nao_enviar_transp_op_intermun, p.id_documento_termo_compromisso, p.tipo_pessoa"
        " from kaldo_ven.parametros p"
        " where p.codigo_empresa = cast(:codigo_empresa as numeric)");
}
