/*
 * Returns the text of the EPEC list query and rebuilds one note from its source document. The
 * constructor fills the five statements once, and regerarNFe can then be called for one note after
 * another on the same object. Each call reads the note's sequence and origin first, because both
 * generators take them as parameters. The reading and both generators run inside
 * ConsultasTX2::emModoReplicacao, so they commit or fail as one unit.
 */
#include "edoc/core/ContingenciaEPEC.h"
#include "edoc/core/ConsultasTX2.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

namespace {

// Notes in P, D or R come ticked through sel. The key 2 branch keeps a note listed after its
// status has left P and R. The window counts run over the whole filtered result and repeat on each
// row: notes in R, P and A give qtd_erros 2, qtd_autorizados 1 and qtd_total 3. The left joins
// keep notes without a recipient or model, and a missing model code reads as 55.
const char *const kSqlNotas = R"(/*PRG# 9036*/
select case when n.situacao in ('P', 'D', 'R') then 1 else 0 end sel,
       coalesce(m.codigo, '55') modelo, n.especie, n.serie, n.numero_documento,
       left(kaldo_nfe.descricao_situacao(n.situacao), 100) situacao_nota,
       left(kaldo_nfe.descricao_forma_emissao(n.forma_emissao), 100) modo,
       n.categoria, n.id_entidade_dest, e.codigo_entidade codigo_entidade_dest, n.nome_dest, n.data_emissao,
       n.data_saida data_saida_entrada, n.valor_total, n.data_criacao criacao, n.id_nota_fiscal, n.chave_acesso,
       n.situacao, n.codigo_empresa, n.tipo_documento, n.forma_emissao, n.peso_bruto, e.nome razao,
       count(*) filter (where n.situacao in ('R', 'P')) over () qtd_erros,
       count(*) filter (where n.situacao = 'A') over () qtd_autorizados,
       count(*) over () qtd_total
  from kaldo_nfe.nota_fiscal n
  left join kaldo_ven.entidade e on e.id_entidade = n.id_entidade_dest
  left join kaldo_fis.modelo_documento_efd m on m.id_modelo_documento_efd = n.id_modelo_documento_efd
 where (n.forma_emissao = 4 and n.situacao in ('P', 'R'))
    or n.id_nota_fiscal in (select k.numero from kaldo.clausula_in k where k.chave = 2)
 order by n.numero_documento, n.id_nota_fiscal)";

// The items of the source document of a note, by its origin.
const char *const kSqlGerarItens = R"(/*PRG# 9036*/
with nota as (select cast(:sequencial_nota as bigint) seq, cast(:origem as text) origem)
select kaldo_nfe_pkg_item_nota.gerar_item_nfe(i.item, nota.origem, 1)
  from nota
  join lateral (
    select s.id_item_saida_produto item from kaldo_ven.item_saida_produto s
     where nota.origem = 'F' and s.sequencial_nota_saida = nota.seq
    union all
    select s.sequencial_item_nota_servico from kaldo_mat.item_nota_servico s
     where nota.origem = 'A' and s.sequencial_nota_saida = nota.seq
    union all
    select e.sequencial_item_entrada from kaldo_mat.item_entrada e
     where nota.origem = 'ES' and e.sequencial_nota_entrada = nota.seq
    union all
    select p.id_item_especie_nota from kaldo_pec.item_especie_nota p
     where nota.origem in ('FEA', 'FE') and p.sequencial_nota_entrada = nota.seq
    union all
    select p.id_item_descricao_nota from kaldo_pec.item_descricao_nota p
     where nota.origem in ('FEM', 'FE') and p.sequencial_nota_entrada = nota.seq
    union all
    select di.id_devolucao_cliente_item from kaldo_ven.devolucao_cliente d
      join kaldo_ven.devolucao_cliente_nota dn on dn.id_devolucao_cliente = d.id_devolucao_cliente
      join kaldo_ven.devolucao_cliente_item di on di.id_devolucao_cliente_nota = dn.id_devolucao_cliente_nota
     where nota.origem = 'DS' and d.sequencial_nota_entrada = nota.seq
    union all
    select ind.id_item_nota_devolucao from kaldo_mat.nota_devolucao nd
      join kaldo_mat.entrada_nota_devolucao en on en.id_nota_devolucao = nd.id_nota_devolucao
      join kaldo_pec.item_nota_devolucao ind on ind.id_entrada_nota_devolucao = en.id_entrada_nota_devolucao
     where nota.origem = 'DE' and nd.sequencial_nota_saida = nota.seq
  ) i on true)";

} // namespace

QString SqlNotasContingenciaEPEC()
{
    return QString::fromUtf8(kSqlNotas);
}

TRegeracaoNFe::TRegeracaoNFe()
{
    m_nota.SQL.Add(QStringLiteral("/*PRG# 9036*/ select sequencial_nota, origem from kaldo_nfe.nota_fiscal"
                                  " where id_nota_fiscal = cast(:p_id_nota_fiscal as bigint)"));
    m_gerarNota.SQL.Add(QStringLiteral("/*PRG# 9036*/ select kaldo_nfe_pkg_nota_fiscal.gerar_nfe("
                                       "cast(:sequencial_nota as numeric), cast(:origem as text), 1)"));
    // The origin selects the branches of the union and the generator is called once per row they
    // return. FE matches both the item_especie_nota and the item_descricao_nota branch, while FEA
    // and FEM match one each. An origin without a branch, or a document without items, gives no
    // rows and so no call.
    ConsultasTX2::sql(m_gerarItens, kSqlGerarItens);
    m_habilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.enable_replication_mode()"));
    m_desabilitarReplicacao.SQL.Add(QStringLiteral("select kaldo_pkg_rpl.disable_replication_mode()"));
}

void TRegeracaoNFe::regerarNFe(qlonglong idNota)
{
    // The lambda must leave committing to emModoReplicacao. Anything thrown in here rolls back the
    // generated rows together with the mode switch, unless the caller already holds the
    // transaction.
    ConsultasTX2::emModoReplicacao(m_habilitarReplicacao, m_desabilitarReplicacao, [&] {
        ConsultasTX2::Fechar fechar(m_nota);
        m_nota.Close();
        m_nota.ParamByName(QStringLiteral("p_id_nota_fiscal")).SetAsLargeInt(idNota);
        m_nota.Open();
        // An unknown id regenerates nothing and raises nothing: the return leaves only the lambda,
        // so the replication mode is still switched off and the transaction committed.
        if (m_nota.IsEmpty())
            return;
        const QVariant sequencial = m_nota.FieldByName(QStringLiteral("sequencial_nota")).Value();
        const QString origem = m_nota.FieldByName(QStringLiteral("origem")).AsString();
        m_gerarNota.ParamByName(QStringLiteral("sequencial_nota")).SetValue(sequencial);
        m_gerarNota.ParamByName(QStringLiteral("origem")).SetAsString(origem);
        // The note is generated before its items, in the same transaction, so a failure in an item
        // also undoes the regenerated note.
        m_gerarNota.ExecSQL();
        m_gerarItens.ParamByName(QStringLiteral("sequencial_nota")).SetValue(sequencial);
        m_gerarItens.ParamByName(QStringLiteral("origem")).SetAsString(origem);
        m_gerarItens.ExecSQL();
    });
}
