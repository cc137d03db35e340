/*
 * Builds the PostgreSQL statements for freight letters, their issue records and trip fuelling
 * orders, and words the texts printed with them. Nothing here opens a query: the CartaFreteSql
 * functions return text, and the caller binds and runs it. Two of the statements take their CT-e
 * from kaldo.clausula_in, so its rows must be in place under the right keys before they are
 * opened. The letter statement is assembled from fixed parts and two vehicle helpers whose aliases
 * have to agree. The last two functions work on plain values and need no database.
 */
#include "edoc/core/CartaFrete.h"

#include "platform/core/FormatSettings.h"

namespace {

// Up to four vehicles of the trip: code, brand (or description) cut to 30
// characters, plate, plate town and state.
QString colunasVeiculos()
{
    QString out;
    for (int n = 1; n <= 4; ++n) {
        const QString k = QString::number(n);
        // A single arg call fills each %1 of the piece, so vehicle 2 gives v2, cv2 and
        // veiculo2_placa. The piece ends in a comma, which is why CartaFrete must put one more
        // column after the last vehicle.
        out += QStringLiteral("       v%1.codigo_equipamento veiculo%1_codigo,\n"
                              "       substr(coalesce(v%1.marca, v%1.descricao), 1, 30) veiculo%1_marca,\n"
                              "       v%1.numero_placa veiculo%1_placa, cv%1.descricao veiculo%1_cidade, v%1.uf veiculo%1_uf,\n")
                   .arg(k);
    }
    return out;
}

// Supplies the aliases v1 to v4 and cv1 to cv4 that colunasVeiculos reads, so both loops must
// cover the same numbers. The text refers to vg and has to follow the join of cte_viagem. Left
// joins keep a letter whose trip has fewer vehicles, with nulls in the unused columns.
QString juncoesVeiculos()
{
    QString out;
    for (int n = 1; n <= 4; ++n) {
        // The first vehicle's column carries no number: 1 gives codigo_veiculo, 3 gives
        // codigo_veiculo3.
        const QString coluna = n == 1 ? QStringLiteral("codigo_veiculo") : QStringLiteral("codigo_veiculo%1").arg(n);
        // arg replaces the lowest marker left, so the number must be passed before the column
        // name.
        out += QStringLiteral("  left join kaldo_fro.equipamento v%1 on v%1.codigo_equipamento = vg.%2\n"
                              "  left join kaldo_fin.cidade cv%1 on cv%1.id_cidade = v%1.id_cidade_placa\n")
                   .arg(n)
                   .arg(coluna);
    }
    return out;
}

} // namespace

namespace CartaFreteSql {

// A CT-e must be listed in clausula_in both under key 1 and under :chave. The driver, employee and
// cargo come from lateral subqueries limited to one row, because plain joins would repeat the
// letter for each driver or cargo line. The driver is the one with the lowest ordem, nulls last,
// then the lowest id. The own-fleet test compares digits only, so punctuation in a tax number does
// not matter, and a letter without a subcontractor passes it.
QString CartaFrete()
{
    // The letter number is series and number padded to 13: series 1 and number 4567 give
    // 0000000014567. The balance takes missing amounts as zero: 1000 less INSS 110, SEST/SENAT 25
    // and an advance of 300 leaves 565. Payer roles 0 to 3 pick a party of the CT-e, and any other
    // value, null included, falls to the tomador columns. A document without its own number uses
    // positions 26 to 34 of the NF-e key, which hold the invoice number with its leading zeros.
    return QStringLiteral(
               "/*PRG# 9104*/\n"
               "select f.sequencial_carta_frete, c.id_cte, c.serie, c.numero_documento, c.chave_acesso,\n"
               "       lpad(coalesce(c.serie, '') || coalesce(c.numero_documento::text, ''), 13, '0') numero_carta_frete,\n"
               "       c.data_emissao, c.id_cte_viagem, nullif(c.registro_ciot::text, '') registro_ciot,\n"
               "       coalesce(f.total_subcontratacao, 0) total_subcontratacao, coalesce(f.valor_seguro, 0) valor_seguro,\n"
               "       coalesce(f.valor_pedagio, 0) valor_pedagio, coalesce(f.valor_inss, 0) valor_inss,\n"
               "       coalesce(f.valor_sest_senat, 0) valor_sest_senat, coalesce(f.valor_irrf, 0) valor_irrf,\n"
               "       coalesce(f.outros_descontos, 0) outros_descontos, coalesce(f.valor_adiantamento, 0) valor_adiantamento,\n"
               "       coalesce(f.total_subcontratacao, 0) - coalesce(f.valor_inss, 0) - coalesce(f.valor_sest_senat, 0)\n"
               "         - coalesce(f.valor_adiantamento, 0) - coalesce(f.valor_pedagio, 0) - coalesce(f.valor_irrf, 0)\n"
               "         - coalesce(f.valor_seguro, 0) saldo_receber,\n"
               "       (select fu.nome from kaldo_rh.funcionario fu where upper(fu.username) = upper(session_user)\n"
               "         order by fu.codigo_funcionario limit 1) nome_funcionario,\n"
               "       em.nome emitente_nome, em.fantasia emitente_fantasia, kaldo.formata_cnpj(em.cpf_cnpj) emitente_cnpj,\n"
               "       em.inscricao_estadual emitente_ie, em.endereco || ' - ' || em.numero emitente_endereco,\n"
               "       em.cep || ' - ' || cem.descricao || ' - ' || em.numero emitente_cep,\n"
               "       case c.tomador_papel when 0 then c.remetente_razao_social when 1 then c.expedidor_razao_social\n"
               "                            when 2 then c.recebedor_razao_social when 3 then c.destinatario_razao_social\n"
               "                            else c.tomador_razao_social end tomador_nome,\n"
               "       kaldo.formata_cnpj(case c.tomador_papel\n"
               "                            when 0 then coalesce(c.remetente_cnpj, c.remetente_cpf)\n"
               "                            when 1 then coalesce(c.expedidor_cnpj, c.expedidor_cpf)\n"
               "                            when 2 then coalesce(c.recebedor_cnpj, c.recebedor_cpf)\n"
               "                            when 3 then coalesce(c.destinatario_cnpj, c.destinatario_cpf)\n"
               "                            else coalesce(c.tomador_cnpj, c.tomador_cpf) end) tomador_cnpj,\n"
               "       coalesce(mo.nome, c.mrodo_motorista_nome) motorista_nome,\n"
               "       kaldo.formata_cnpj(coalesce(mo.cpf_cnpj, c.mrodo_cpf)) motorista_cpf, mo.rg_inscricao motorista_rg,\n"
               "       mo.fone motorista_fone, cmo.descricao motorista_cidade, mo.uf motorista_uf, mf.cnh motorista_cnh,\n"
               "       mf.validade_cnh motorista_validade_cnh, mf.numero_pis motorista_pis,\n"
               "       su.nome subcontratado_nome, su.endereco || ', ' || su.numero subcontratado_endereco,\n"
               "       csu.descricao subcontratado_cidade, su.uf subcontratado_uf, su.fone subcontratado_fone,\n"
               "       kaldo.formata_cnpj(su.cpf_cnpj) subcontratado_cpf_cnpj,\n"
               "       coalesce(su.rg_inscricao, su.inscricao_estadual) subcontratado_rg_ie,\n"
               "       c.remetente_razao_social || ' - ' || kaldo.formata_cnpj(coalesce(c.remetente_cnpj, c.remetente_cpf)) remetente,\n"
               "       c.destinatario_razao_social || ' - '\n"
               "         || kaldo.formata_cnpj(coalesce(c.destinatario_cnpj, c.destinatario_cpf)) destinatario,\n"
               "       c.produto_predominante, c.valor_total_carga,\n"
               "       ca.quantidade quantidade_carga,\n"
               "       case ca.unidade_medida when '00' then 'M3' when '01' then 'KG' when '02' then 'TON'\n"
               "                              when '03' then 'UNIDADE' when '04' then 'LITROS' when '05' then 'MMBTU'\n"
               "                              else ca.unidade_medida end unidade_carga,\n"
               "       (select string_agg(coalesce(d.numero_documento, substr(d.nfe_chave_acesso, 26, 9)), ','\n"
               "                          order by d.id_cte_documento)\n"
               "          from kaldo_fis.cte_documento d where d.id_cte = c.id_cte) notas_fiscais,\n"
               "       c.valor_prestacao_servico_total, coalesce(f.valor_acordado, 0) valor_acordado,\n"
               "       f.quantidade_entregue, f.percentual_tolerancia, f.tipo_tolerancia,\n")
           + colunasVeiculos()
           + QStringLiteral(
               "       0 subcontratado_frota_propria\n"
               "  from kaldo_fis.cte_carta_frete f\n"
               "  join kaldo_fis.cte c on c.id_cte = f.id_cte\n"
               "  left join kaldo_ven.entidade em on em.id_entidade = c.emitente_id_entidade\n"
               "  left join kaldo_fin.cidade cem on cem.id_cidade = em.id_cidade\n"
               "  left join kaldo_ven.entidade su on su.id_entidade = f.id_entidade_subcontratado\n"
               "  left join kaldo_fin.cidade csu on csu.id_cidade = su.id_cidade\n"
               "  left join kaldo_fis.cte_viagem vg on vg.id_cte_viagem = c.id_cte_viagem\n"
               "  left join lateral (\n"
               "    select m.codigo_motorista from kaldo_fis.cte_viagem_motorista m\n"
               "     where m.id_cte_viagem = c.id_cte_viagem\n"
               "     order by m.ordem nulls last, m.id_cte_viagem_motorista limit 1) vm on true\n"
               "  left join lateral (\n"
               "    select x.cnh, x.validade_cnh, x.numero_pis, x.id_entidade from kaldo_rh.funcionario x\n"
               "     where x.codigo_funcionario = vm.codigo_motorista limit 1) mf on true\n"
               "  left join kaldo_ven.entidade mo on mo.id_entidade = mf.id_entidade\n"
               "  left join kaldo_fin.cidade cmo on cmo.id_cidade = mo.id_cidade\n"
               "  left join lateral (\n"
               "    select g.quantidade, g.unidade_medida from kaldo_fis.cte_carga g\n"
               "     where g.id_cte = c.id_cte order by g.id_cte_carga limit 1) ca on true\n")
           + juncoesVeiculos()
           + QStringLiteral(
               " where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 1)\n"
               "   and c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = :chave)\n"
               // The companies' own fleet: a carrier with the tax number of one of the companies.
               "   and not exists (select 1 from kaldo_ven.transportadora t\n"
               "                     join kaldo_ven.entidade te on te.id_entidade = t.id_entidade\n"
               "                     join kaldo_fis.empresa e on kaldo.so_numero(e.cgc) = kaldo.so_numero(te.cpf_cnpj)\n"
               "                    where t.id_entidade = f.id_entidade_subcontratado)\n"
               " order by c.serie, c.numero_documento, f.sequencial_carta_frete");
}

// The parameter is named sequencial_carta_frete but is compared with id_cte_carta_frete. A letter
// with no recorded issue gives no row.
QString ImpressaoCartaFrete()
{
    return QStringLiteral("/*PRG# 9104*/ select id_cte_carta_frete_emissao, id_cte_carta_frete, usuario, data\n"
                          "  from kaldo_fis.cte_carta_frete_emissao where id_cte_carta_frete = :sequencial_carta_frete");
}

// One parameter fills both id_cte_carta_frete and sequencial_carta_frete, so the two columns hold
// the same letter. The record's own id is not generated here; the caller has to supply it.
QString ImpressaoCartaFreteInsert()
{
    return QStringLiteral("insert into kaldo_fis.cte_carta_frete_emissao\n"
                          "  (id_cte_carta_frete_emissao, id_cte_carta_frete, sequencial_carta_frete, usuario, data)\n"
                          "values (:ID_CTE_CARTA_FRETE_EMISSAO, :ID_CTE_CARTA_FRETE, :ID_CTE_CARTA_FRETE, :USUARIO, :DATA)");
}

// Keeps the two letter columns equal, as the insert does. The row is found by the OLD_ parameter,
// which must carry its stored id, and the id itself is not changed.
QString ImpressaoCartaFreteUpdate()
{
    return QStringLiteral("update kaldo_fis.cte_carta_frete_emissao\n"
                          "   set id_cte_carta_frete = :ID_CTE_CARTA_FRETE, sequencial_carta_frete = :ID_CTE_CARTA_FRETE,\n"
                          "       usuario = :USUARIO, data = :DATA\n"
                          " where id_cte_carta_frete_emissao = :OLD_ID_CTE_CARTA_FRETE_EMISSAO");
}

// Removes one issue record by its stored id; the letter itself stays.
QString ImpressaoCartaFreteDelete()
{
    return QStringLiteral("delete from kaldo_fis.cte_carta_frete_emissao\n"
                          " where id_cte_carta_frete_emissao = :OLD_ID_CTE_CARTA_FRETE_EMISSAO");
}

// Case is ignored on both sides, but only the parameter is trimmed. A null user matches nothing
// and so has no permission.
QString PermissaoSegundaVia()
{
    return QStringLiteral("/*PRG# 9104*/ select 1 from kaldo_fis.parametros_usuario_2via\n"
                          " where upper(usuario) = upper(trim(cast(:usuario as text)))");
}

// The select exists for the routine it calls, so running the statement again calls the routine
// again.
QString GerarNotaEntrada()
{
    return QStringLiteral("select kaldo_fis_pkg_cte.gerar_nota_entrada_carta_frete(cast(:id_cte as numeric))");
}

// Trips are chosen with an in subquery, so two CT-e of one trip do not repeat its orders. One
// listed CT-e outside the manual categories is enough to bring the trip in, and a CT-e without a
// category counts as not manual. Orders that are cancelled or already tied to an entry note are
// left out. The plate is the order's vehicle, or else the trip's first. pag_par_impar runs 1, 0,
// 1, 0 down the result because its window sorts exactly as the final order by does.
QString ViagemAbastecimento()
{
    return QStringLiteral(
        "/*PRG# 9104*/\n"
        "select a.id_cte_viagem_abastecimento, a.codigo_ordem_abastecimento, a.quantidade,\n"
        "       coalesce(a.completar_tanque, 0) completar_tanque,\n"
        "       em.nome emitente_nome,\n"
        "       'CNPJ: ' || coalesce(kaldo.formata_cnpj(em.cpf_cnpj), '') || ' ' || 'Insc. Estadual: '\n"
        "         || coalesce(em.inscricao_estadual, '') emitente_documentos,\n"
        "       concat_ws(', ', em.endereco, em.numero, em.bairro, cem.descricao, em.uf) emitente_endereco,\n"
        "       'Fone: ' || coalesce(em.fone, '') emitente_fone,\n"
        "       po.nome posto_nome, cpo.descricao posto_cidade, po.uf posto_uf,\n"
        "       coalesce(ve.numero_placa, vv.numero_placa) placa,\n"
        "       'Motorista: ' || coalesce(mo.nome, '') motorista_nome, 'CPF: ' || coalesce(kaldo.formata_cnpj(mo.cpf_cnpj), '') motorista_cpf,\n"
        "       pr.descricao combustivel, ge.nome gerente_nome, kaldo.sysdate() data_impressao,\n"
        "       mod(row_number() over (order by a.codigo_ordem_abastecimento, a.id_cte_viagem_abastecimento), 2) pag_par_impar\n"
        "  from kaldo_fis.cte_viagem_abastecimento a\n"
        "  join kaldo_fis.cte_viagem vg on vg.id_cte_viagem = a.id_cte_viagem\n"
        "  left join kaldo_ven.entidade em on em.id_entidade = vg.id_emitente\n"
        "  left join kaldo_fin.cidade cem on cem.id_cidade = em.id_cidade\n"
        "  left join kaldo_ven.entidade po on po.id_entidade = a.id_entidade_posto\n"
        "  left join kaldo_fin.cidade cpo on cpo.id_cidade = po.id_cidade\n"
        "  left join kaldo_fro.equipamento ve on ve.codigo_equipamento = a.codigo_veiculo\n"
        "  left join kaldo_fro.equipamento vv on vv.codigo_equipamento = vg.codigo_veiculo\n"
        "  left join lateral (\n"
        "    select m.codigo_motorista from kaldo_fis.cte_viagem_motorista m\n"
        "     where m.id_cte_viagem = a.id_cte_viagem\n"
        "     order by m.ordem nulls last, m.id_cte_viagem_motorista limit 1) vm on true\n"
        "  left join lateral (\n"
        "    select e.nome, e.cpf_cnpj from kaldo_rh.funcionario x join kaldo_ven.entidade e on e.id_entidade = x.id_entidade\n"
        "     where x.codigo_funcionario = vm.codigo_motorista limit 1) mo on true\n"
        "  left join lateral (\n"
        "    select x.nome from kaldo_rh.funcionario x where x.codigo_funcionario = a.codigo_gerente limit 1) ge on true\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = a.sequencial_produto\n"
        " where a.id_cte_viagem in (\n"
        "         select c.id_cte_viagem from kaldo_fis.cte c\n"
        "           left join kaldo_fis.categoria_cte k on k.id_categoria_cte = c.id_categoria_cte\n"
        "          where c.id_cte in (select q.numero from kaldo.clausula_in q where q.chave = 5)\n"
        "            and coalesce(k.documento_manual, 0) = 0)\n"
        "   and a.data_cancelamento is null and a.usuario_cancelamento is null\n"
        "   and a.sequencial_nota_entrada is null\n"
        " order by a.codigo_ordem_abastecimento, a.id_cte_viagem_abastecimento");
}

} // namespace CartaFreteSql

// The registration alone picks between two complete sets of texts. Only an empty string counts as
// none; the value is not trimmed or checked, so a single blank would already select the contract
// texts.
TAvisosCartaFrete AvisosCartaFrete(const QString &registroCiot)
{
    const QString atencao = QStringLiteral("A T E N Ç Ã O");
    TAvisosCartaFrete a;
    if (!registroCiot.isEmpty()) {
        const QStringList contrato{atencao, QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"),
                                   QStringLiteral("REGISTRO NO CIOT: ") + registroCiot};
        // Under a contract the three notices are the same three lines, the last one carrying the
        // registration number.
        a.adiantamento = a.motorista = a.rodoviario = contrato;
        a.titulo = QStringLiteral("CONTRATO DE TRANSPORTES");
        // Set only in this branch; for a plain freight letter the caption stays an empty string.
        a.legendaRodoviario = QStringLiteral("RODOVIÁRIO DE BENS");
        return a;
    }
    a.adiantamento = {atencao, QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"),
                      QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")};
    a.motorista = {atencao, QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"),
                   QStringLiteral("PLACA E DADOS DO MOTORISTA")};
    // This notice has two lines where the others have three, so readers of the lists must not
    // assume a fixed length.
    a.rodoviario = {atencao, QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")};
    a.titulo = QStringLiteral("CARTA FRETE");
    return a;
}

// The fill-up flag wins over the quantity: true with 80 gives "COMPLETAR O TANQUE" and the 80 is
// not shown. Without the flag a quantity of zero is still printed as a number.
QString QuantidadeAbastecimento(bool completarTanque, double quantidade)
{
    if (completarTanque)
        return QStringLiteral("COMPLETAR O TANQUE");
    return FloatToStr(quantidade) + QStringLiteral(" LITROS");
}
