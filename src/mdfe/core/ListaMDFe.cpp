/*
 * Builds the SQL of the manifest list, binds its filters, and reads and applies the rule for
 * deleting a manifest. The list text is put together in order: fixed columns, the vehicle columns,
 * the joins, the conditions, and last the marker lines with the default order. PreparaListaMDFe
 * puts that text on a query and has to run before BindFiltrosListaMDFe, which finds the parameters
 * by name. Deletion goes its own way: LerExclusaoMDFe tells what the database holds for one
 * manifest and SqlExclusaoMDFe repeats the test in the delete itself, both through
 * CondicaoExclusaoMDFe.
 */
#include "mdfe/core/ListaMDFe.h"

#include "framework/core/SecoesSQL.h"
#include "platform/core/TQuery.h"

namespace {

// Select-list piece for vehicle position n. arg() replaces every %1 at once, so n = 2 gives
// veiculo2_nome, vei2.renavam and pvei2.descricao. The piece ends in a comma, so another column
// has to follow it.
QString veiculo(int n)
{
    return QStringLiteral("       substr(kaldo_fro.descricao_equipamento(mdfe.veiculo%1_codigo), 1, 30) veiculo%1_nome,\n"
                          "       vei%1.renavam veiculo%1_renavam, pvei%1.descricao veiculo%1_proprietario,\n")
        .arg(n);
}

// Joins behind the columns of veiculo(n), under the same aliases vei and pvei plus n. The owner is
// reached through the vehicle, so the vehicle's join comes first. Both are left joins: a position
// without a vehicle gives null columns and keeps the manifest in the list.
QString juncaoVeiculo(int n)
{
    return QStringLiteral("  left join kaldo_fro.equipamento vei%1 on vei%1.codigo_equipamento = mdfe.veiculo%1_codigo\n"
                          "  left join kaldo_fro.proprietario pvei%1 on pvei%1.codigo_proprietario = vei%1.codigo_proprietario\n")
        .arg(n);
}

} // namespace

// Every situation the caption's case doesn't name, null and 'P' included, reads 'Aberto', and the
// :aberto condition takes in 'P' and null as well as 'D'. Change the two together, or a row's
// caption and the filter that finds it will disagree.
QStringList SqlListaMDFe()
{
    // The list's own conditions stay inside: the filter section and the
    // title click then see every column by the name the list shows.
    QString sql = QStringLiteral(
        "select /*PRG# 9070*/ * from (\n"
        "select 0::integer selecao, 'MDF'::text especie,\n"
        "       case when mdfe.situacao_fechamento = 'A' then 'Aberto' else 'Fechado' end desc_situacao,\n"
        "       case mdfe.situacao_mdfe when 'D' then 'Aberto' when 'A' then 'Emitido' when 'G' then 'Denegado'\n"
        "                               when 'C' then 'Cancelado' when 'E' then 'Encerrado' else 'Aberto' end situacao_descricao,\n"
        "       case when mdfe.forma_emissao = 1 then 'Normal' else 'Contingência' end desc_forma_emissao,\n"
        "       case when mdfe.forma_emissao = 1 then 'Normal' else 'Contingência' end descricao_forma_emissao,\n"
        "       coalesce(mdfe.tipo_transportador, 'SC') tipo_transportador,\n"
        "       case coalesce(mdfe.tipo_transportador, 'SC') when 'NS' then 'Não selecionado' when 'ETC' then 'ETC'\n"
        "                                                    when 'TAC' then 'TAC' when 'CTC' then 'CTC' end desc_tipo_transportador,\n"
        "       mdfe.id_mdfe, mdfe.codigo_empresa, mdfe.situacao_fechamento, mdfe.situacao_mdfe, mdfe.tipo_emitente,\n"
        "       mdfe.emitente_id_entidade, mdfe.total_quantidade_cte, mdfe.total_quantidade_ct, mdfe.total_quantidade_nfe,\n"
        "       mdfe.total_quantidade_nf, mdfe.total_valor_mercadoria_transp, mdfe.total_unidade_medida_carga,\n"
        "       mdfe.total_peso_bruto_carga, mdfe.modelo_id_documento, mdfe.modelo_codigo_documento, mdfe.serie,\n"
        "       mdfe.numero_mdfe, mdfe.data_emissao, mdfe.data_saida, mdfe.forma_emissao, mdfe.data_criacao,\n"
        "       mdfe.usuario_criacao, mdfe.chave_acesso, mdfe.chave_acesso_digito, mdfe.modalidade_transporte,\n"
        "       mdfe.tipo_ambiente, mdfe.processo_emissao, mdfe.processo_emissao_versao,\n"
        "       mdfe.uf_carregamento_inicial_codigo, mdfe.uf_carregamento_inicial, mdfe.uf_descarregamento_final_cod,\n"
        "       mdfe.uf_descarregamento_final, mdfe.emitente_inscricao_estadual, mdfe.emitente_cnpj,\n"
        "       mdfe.emitente_uf_codigo_ibge, mdfe.emitente_razao_social, mdfe.emitente_nome_fantasia, mdfe.emitente_cep,\n"
        "       mdfe.emitente_endereco, mdfe.emitente_endereco_numero, mdfe.emitente_complemento, mdfe.emitente_bairro,\n"
        "       mdfe.emitente_fone, mdfe.emitente_municipio_id, mdfe.emitente_municipio_codigo,\n"
        "       mdfe.emitente_municipio_nome, mdfe.emitente_uf, mdfe.ciot, mdfe.sequencial_categoria_pedido,\n"
        "       mdfe.sequencial_romaneio, mdfe.informacao_fisco, mdfe.informacao_complementar,\n"
        "       mdfe.veiculo1_codigo, mdfe.veiculo2_codigo, mdfe.veiculo3_codigo, mdfe.veiculo4_codigo,\n"
        "       mdfe.veiculo1_placa, mdfe.veiculo2_placa, mdfe.veiculo3_placa, mdfe.veiculo4_placa,\n"
        "       mdfe.origem, mdfe.rntrc, mdfe.cnpj_responsavel_ciot, mdfe.cep_inicial, mdfe.cep_final, mdfe.tipo_carga,\n"
        "       mdfe.sq_produto_predominante, mdfe.produto_predominante, mdfe.id_classificacao_fiscal, mdfe.gtin,\n"
        "       pais.descricao emitente_pais, cp.descricao desc_categoria_pedido,\n"
        "       ent.codigo_entidade emitente_codigo_entidade,\n");
    // Runs over the same positions as the join loop below; a position present in just one of the
    // two would leave columns without their alias or joins without use.
    for (int n = 1; n <= 4; ++n)
        sql += veiculo(n);
    // Closes the select list, so its last column has no comma. codigo_produto comes from the
    // product register and is the CODIGO_PRODUTO that VerificaCabecalhoMDFe later reads from a
    // row.
    sql += QStringLiteral(
        "       cf.codigo_classificacao, cf.codigo_ncm, substr(cf.descricao, 1, 100) descricao_classificacao_fiscal,\n"
        "       pr.codigo_produto\n"
        "  from kaldo_fis.v_mdfe mdfe\n"
        "  left join kaldo_ven.entidade ent on ent.id_entidade = mdfe.emitente_id_entidade\n");
    for (int n = 1; n <= 4; ++n)
        sql += juncaoVeiculo(n);
    // The period is half open so that the whole last day counts whatever the time of issue: with a
    // final date of 10 March, a manifest issued on the 10th at 23:59 is below 11 March and enters.
    // The condition on ent.codigo_entidade also drops manifests whose issuer has no entity row,
    // although that join is a left one. For driver, number, embarked CT-e and vehicle, 0 turns the
    // condition off.
    sql += QStringLiteral(
        "  left join kaldo_fis.pais pais on pais.id_pais = ent.id_pais\n"
        "  left join kaldo_ven.categoria_pedido cp on cp.sequencial_categoria_pedido = mdfe.sequencial_categoria_pedido\n"
        "  left join kaldo_fis.classificacao_fiscal cf on cf.id_classificacao_fiscal = mdfe.id_classificacao_fiscal\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = mdfe.sq_produto_predominante\n"
        // Null or 0 is every company the user is permitted, never more: a
        // user without any permitted company sees nothing.
        " where mdfe.codigo_empresa in (select e.codigo_empresa\n"
        "                                 from kaldo_fis.empresa e\n"
        "                                where kaldo.permissao_empresa(e.codigo_empresa) = 1\n"
        "                                  and (coalesce(:codigo_empresa, 0) = 0 or e.codigo_empresa = :codigo_empresa))\n"
        "   and ent.codigo_entidade = :codigo_entidade\n"
        "   and (coalesce(:periodo, 0) = 0\n"
        "        or (mdfe.data_emissao >= cast(:data_inicial as date)\n"
        "            and mdfe.data_emissao < cast(:data_final as date) + 1))\n"
        // A manifest without a situation is open. Said without coalesce, so
        // the server estimates the rows from the column's statistics: with
        // the expression's fixed guess it expects a few hundred rows, sorts
        // the whole list and reads a window through nested loops.
        "   and ((:aberto = 1 and (mdfe.situacao_mdfe in ('D', 'P') or mdfe.situacao_mdfe is null))\n"
        "        or (:emitido = 1 and mdfe.situacao_mdfe = 'A')\n"
        "        or (:denegado = 1 and mdfe.situacao_mdfe = 'G')\n"
        "        or (:cancelado = 1 and mdfe.situacao_mdfe = 'C')\n"
        "        or (:encerrado = 1 and mdfe.situacao_mdfe = 'E'))\n"
        "   and (:codigo_motorista = 0\n"
        "        or exists (select 1\n"
        "                     from kaldo_fis.mdfe_motorista mm\n"
        "                     join kaldo_rh.funcionario fu on fu.id_entidade = mm.id_entidade\n"
        "                    where mm.id_mdfe = mdfe.id_mdfe\n"
        "                      and fu.codigo_funcionario = :codigo_motorista))\n"
        // A manifest without a number is never listed: the column is
        // compared with itself when no number is asked for.
        "   and mdfe.numero_mdfe = case when :numero_mdfe = 0 then mdfe.numero_mdfe else :numero_mdfe end\n"
        "   and (:cte_embarcado = 0\n"
        "        or exists (select 1\n"
        "                     from kaldo_fis.mdfe_documento d\n"
        "                    where d.id_mdfe = mdfe.id_mdfe\n"
        "                      and kaldo_fis.numero_documento_embarcado(d.chave_acesso, d.numero_documento) = :cte_embarcado))\n"
        "   and (:codigo_veiculo = 0\n"
        "        or :codigo_veiculo in (mdfe.veiculo1_codigo, mdfe.veiculo2_codigo, mdfe.veiculo3_codigo, mdfe.veiculo4_codigo))");
    // Split into lines because the query takes its SQL as a line list, where each marker has to
    // stand as a line of its own.
    QStringList linhas = sql.split(QLatin1Char('\n'));
    // The markers come after the closing parenthesis, so what is put in their place sees the
    // output names of the inner select, such as situacao_descricao, and not the mdfe columns.
    linhas << QStringLiteral(") lista_mdfe") << kMarcadorWhere << kMarcadorOrderBy
           << QStringLiteral(" order by serie, numero_mdfe, id_mdfe");
    return linhas;
}

// Leaves the query closed and its parameters without values: BindFiltrosListaMDFe and the open are
// up to the caller. The on-demand key is the column that ends the default order, which is what
// lets one window continue where the previous one stopped.
void PreparaListaMDFe(TQuery &query)
{
    query.SQL.SetLines(SqlListaMDFe());
    query.SetFetchOnDemand(JanelaListaMDFe, QStringLiteral("ID_MDFE"));
}

// Gives a value to every parameter SqlListaMDFe names; a filter added there needs its line here.
// With all five situation flags off no branch of the situation condition can hold, so the list
// comes back empty rather than unfiltered.
void BindFiltrosListaMDFe(TQuery &query, const TFiltrosListaMDFe &f)
{
    // Flags go as the numbers 1 and 0 because the SQL compares them with = 1.
    auto numero = [&query](const char *nome, double valor) {
        query.ParamByName(QString::fromLatin1(nome)).SetAsFloat(valor);
    };
    TParam &empresa = query.ParamByName(QStringLiteral("codigo_empresa"));
    // The type is set before the value so that a null company still goes to the server as a
    // number, as coalesce(:codigo_empresa, 0) expects.
    empresa.SetDataType(TFieldType::ftFloat);
    if (f.codigoEmpresa.isNull())
        empresa.Clear();
    else
        empresa.SetAsFloat(f.codigoEmpresa.toDouble());
    numero("codigo_entidade", f.codigoEntidade);
    // Both dates are bound even when the period is off, since the SQL names them either way; with
    // :periodo at 0 their values don't affect the result.
    query.ParamByName(QStringLiteral("data_inicial")).SetAsDate(f.dataInicial);
    query.ParamByName(QStringLiteral("data_final")).SetAsDate(f.dataFinal);
    numero("periodo", f.periodo ? 1 : 0);
    numero("aberto", f.abertos ? 1 : 0);
    numero("emitido", f.emitidos ? 1 : 0);
    numero("denegado", f.denegados ? 1 : 0);
    numero("cancelado", f.cancelados ? 1 : 0);
    numero("encerrado", f.encerrados ? 1 : 0);
    numero("codigo_motorista", f.codigoMotorista);
    numero("numero_mdfe", f.numeroMDFe);
    numero("cte_embarcado", f.cteEmbarcado);
    numero("codigo_veiculo", f.codigoVeiculo);
}

// Reads the state at the moment of the call, which may have changed by the time the delete runs;
// the delete therefore tests again. The server evaluates the rule, so no second version of it
// exists in C++.
ExclusaoMDFe LerExclusaoMDFe(qlonglong idMdfe)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("select numero_mdfe, kaldo_fis_pkg_mdfe.descricao_situacao(situacao_mdfe) descricao,"
                                 " case when usuario_transmissao is not null or numero_protocolo is not null then 1 else 0 end"
                                 " transmitido, case when %1 then 1 else 0 end permitida from kaldo_fis.mdfe where id_mdfe = :id_mdfe")
                      .arg(QLatin1String(CondicaoExclusaoMDFe)));
    q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(idMdfe);
    q.Open();
    ExclusaoMDFe e;
    // Set before the empty check, so a manifest that is not found still carries a number to show,
    // with encontrado and permitida left false.
    e.numero = QString::number(idMdfe);
    if (q.IsEmpty())
        return e;
    e.encontrado = true;
    if (!q.FieldByName(QStringLiteral("numero_mdfe")).IsNull())
        e.numero = QString::number(q.FieldByName(QStringLiteral("numero_mdfe")).AsLargeInt());
    e.situacao = q.FieldByName(QStringLiteral("descricao")).AsString();
    // transmitido is kept apart from permitida because a refusal can have another cause: a
    // cancelled manifest ('C') without user or protocol gives transmitido false and permitida
    // false.
    e.transmitido = q.FieldByName(QStringLiteral("transmitido")).AsInteger() == 1;
    e.permitida = q.FieldByName(QStringLiteral("permitida")).AsInteger() == 1;
    return e;
}

// The condition is appended bare after "and", which works because it is itself a chain of ands. If
// an "or" ever enters CondicaoExclusaoMDFe it needs parentheses, or the delete would reach rows
// beyond the given id.
QString SqlExclusaoMDFe()
{
    return QStringLiteral("delete from kaldo_fis.mdfe where ID_MDFE = :OLD_ID_MDFE and %1")
        .arg(QLatin1String(CondicaoExclusaoMDFe));
}
