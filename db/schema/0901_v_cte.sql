-- One row per CT-e with what its TX2 block reads: the header, the emitter
-- and the five parties of the service (entity, city and country), the
-- places of the service and of the pickup, the emitter's state code and
-- time zone, and the interstate ICMS (DIFA) values as text with a decimal
-- comma.
--
-- The parties keep their documents and names as the CT-e stored them
-- (<role>_cnpj, <role>_cpf, <role>_razao_social); the rest comes from the
-- entity of <role>_id_entidade. Each role gives the same columns, so the
-- view is written from one list of roles.
do $$
declare
  papeis text[][] := array[['remetente', 'rem'], ['expedidor', 'exp'], ['recebedor', 'rec'],
                           ['destinatario', 'dest'], ['tomador', 'tom']];
  colunas text := '';
  juncoes text := '';
  papel text;
  curto text;
begin
  for i in 1 .. array_length(papeis, 1) loop
    papel := papeis[i][1];
    curto := papeis[i][2];
    colunas := colunas || format(
      ', c.%1$s_id_entidade, c.%1$s_cnpj, c.%1$s_cpf, c.%1$s_razao_social'
      ', case when upper(trim(e_%2$s.inscricao_estadual)) = ''ISENTO'' then ''ISENTO'''
      '       else kaldo.so_numero(e_%2$s.inscricao_estadual) end %1$s_ie'
      ', e_%2$s.fantasia %1$s_fantasia, kaldo.so_numero(e_%2$s.fone) %1$s_fone, e_%2$s.endereco %1$s_endereco'
      ', e_%2$s.numero %1$s_numero, e_%2$s.complemento %1$s_complemento, e_%2$s.bairro %1$s_bairro'
      ', ci_%2$s.codigo_municipio_ibge::text %1$s_cidade_codigo, ci_%2$s.descricao %1$s_cidade_nome'
      ', kaldo.so_numero(e_%2$s.cep) %1$s_cep, e_%2$s.uf %1$s_uf, pa_%2$s.codigo_bacen::text %1$s_pais_codigo'
      ', pa_%2$s.descricao %1$s_pais_nome, e_%2$s.email %1$s_email'
      ', e_%2$s.naocontribuinte_icms %2$s_naocontribuinte_icms, e_%2$s.inscricao_suframa %1$s_suframa',
      papel, curto);
    juncoes := juncoes || format(
      ' left join kaldo_ven.entidade e_%2$s on e_%2$s.id_entidade = c.%1$s_id_entidade'
      ' left join kaldo_fin.cidade ci_%2$s on ci_%2$s.id_cidade = e_%2$s.id_cidade'
      ' left join kaldo_fis.pais pa_%2$s on pa_%2$s.id_pais = e_%2$s.id_pais',
      papel, curto);
  end loop;

  execute 'create or replace view kaldo_fis.v_cte as select'
    ' c.id_cte, c.codigo_empresa, c.situacao, c.fechado, c.versao_modal, c.chave_acesso,'
    ' right(c.chave_acesso, 1) chave_acesso_dv, c.cct, c.cfop, c.cfop_descricao, c.forma_pagamento,'
    ' c.modelo_documento_fiscal, c.serie, c.numero_documento, c.especie,'
    ' to_char(c.data_emissao, ''YYYY-MM-DD"T"HH24:MI:SS'') data_emissao_formatada, es.fuso_horario,'
    ' c.tipo_impressao, c.forma_emissao, c.tipo_ambiente, c.tipo_cte, c.chave_acesso_complemento,'
    ' c.processo_emissao_cte, c.processo_emissao_cte_versao, c.chave_acesso_referenciado, c.modal, c.tipo_servico,'
    ' ini.codigo_municipio_ibge::text cidade_ini_cmun, ini.descricao cidade_ini_xmun, ini.uf cidade_ini_uf,'
    ' fim.codigo_municipio_ibge::text cidade_fim_cmun, fim.descricao cidade_fim_xmun, fim.uf cidade_fim_uf,'
    ' c.retira, c.tomador_papel, c.contingencia_data, c.contingencia_justificativa, c.observacoes_gerais,'
    ' c.emitente_id_entidade, kaldo.so_numero(e_emi.cpf_cnpj) emitente_cnpj,'
    ' case when upper(trim(e_emi.inscricao_estadual)) = ''ISENTO'' then ''ISENTO'''
    '      else kaldo.so_numero(e_emi.inscricao_estadual) end emitente_ie,'
    ' coalesce(c.emitente_razao_social, e_emi.nome) emitente_razao_social, e_emi.fantasia emitente_fantasia,'
    ' e_emi.endereco emitente_endereco, e_emi.numero emitente_numero, e_emi.complemento emitente_complemento,'
    ' e_emi.bairro emitente_bairro, ci_emi.codigo_municipio_ibge::text emitente_cidade_codigo,'
    ' ci_emi.descricao emitente_cidade_nome, kaldo.so_numero(e_emi.cep) emitente_cep, e_emi.uf emitente_uf,'
    ' kaldo.so_numero(e_emi.fone) emitente_fone, lpad(es.codigo_orgao_sefaz::text, 2, ''0'') emitente_uf_codigo_ibge,'
    ' c.regime_tributario,'
    ' c.retirada_diferente, c.retirada_cnpj, c.retirada_nome, c.retirada_endereco, c.retirada_numero,'
    ' c.retirada_bairro, ret.codigo_municipio_ibge::text retirada_cidade_codigo, ret.descricao retirada_cidade_nome,'
    ' ret.uf retirada_uf,'
    ' c.valor_prestacao_servico_total, c.valor_prestacao_serv_receber, c.valor_total_carga,'
    ' c.icms_simples_nacional, c.icms_cst, c.icms_base_calculo, c.icms_aliquota, c.icms_aliquota_reducao,'
    ' c.icms_valor, c.valor_desoneracao_icms, c.codigo_beneficio_icms, c.observacoes_fisco,'
    ' c.produto_predominante, c.id_cte_substituido, c.ctesub_ch_acesso_cte_original, c.ctesub_tomador_icms,'
    ' c.ctesub_chv_nfe_emitido_tomador, c.ctesub_ch_acesso_nfe, c.ctesub_chv_cte_emitido_tomador,'
    ' c.ctesub_ch_acesso_cte, c.ctesub_inf_nfe_cte_tomador, c.ctesub_cnpj, c.ctesub_modelo_documento,'
    ' c.ctesub_serie, c.ctesub_numero_documento, c.ctesub_valor_documento,'
    ' to_char(c.ctesub_data_emissao, ''YYYY-MM-DD'') ctesub_data_emissao, c.ctesub_ch_acesso_anulacao,'
    ' c.cteanu_ch_acesso_anulada, to_char(c.cteanu_data_declara_nao_icms, ''YYYY-MM-DD'') cteanu_data_declara_nao_icms,'
    ' c.mrodo_rntrc, to_char(c.mrodo_data_previsao_entrega, ''YYYY-MM-DD'') mrodo_data_previsao_entrega,'
    ' c.mrodo_lotacao, c.registro_ciot, c.mrodo_motorista_nome, kaldo.so_numero(c.mrodo_cpf) mrodo_cpf,'
    ' replace(to_char(c.difa_base_calc_uf_destino, ''fm999999990.00''), ''.'', '','') difa_base_calc_uf_destino,'
    ' replace(to_char(c.difa_aliquota_uf_destino, ''fm999999990.00''), ''.'', '','') difa_aliquota_uf_destino,'
    ' replace(to_char(c.difa_aliquota_interestadual, ''fm999999990.00''), ''.'', '','') difa_aliquota_interestadual,'
    ' replace(to_char(c.difa_percentual_partilha, ''fm999999990.00''), ''.'', '','') difa_percentual_partilha,'
    ' replace(to_char(c.difa_valor_icms_uf_destino, ''fm999999990.00''), ''.'', '','') difa_valor_icms_uf_destino,'
    ' replace(to_char(c.difa_valor_icms_uf_inicio, ''fm999999990.00''), ''.'', '','') difa_valor_icms_uf_inicio,'
    ' replace(to_char(c.difa_percentual_combate_pobre, ''fm999999990.00''), ''.'', '','') difa_percentual_combate_pobre,'
    ' replace(to_char(c.difa_valor_combate_pobreza, ''fm999999990.00''), ''.'', '','') difa_valor_combate_pobreza,'
    ' c.emissor_doc_anterior_papel, c.id_cte_viagem_pedido'
    || colunas ||
    ' from kaldo_fis.cte c'
    ' left join kaldo_ven.entidade e_emi on e_emi.id_entidade = c.emitente_id_entidade'
    ' left join kaldo_fin.cidade ci_emi on ci_emi.id_cidade = e_emi.id_cidade'
    ' left join kaldo_mat.estado es on es.uf = e_emi.uf'
    ' left join kaldo_fin.cidade ini on ini.id_cidade = c.id_cidade_ini_prestacao'
    ' left join kaldo_fin.cidade fim on fim.id_cidade = c.id_cidade_fim_prestacao'
    ' left join kaldo_fin.cidade ret on ret.id_cidade = c.retirada_id_cidade'
    || juncoes;
end $$;
