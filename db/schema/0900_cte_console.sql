-- What the console's CT-e and trip tabs, the CT-e's TX2 block and its send,
-- resolve and status writers read and write: the CT-e's header columns, its
-- categories, the detail tables of its blocks, the parties' registers, the
-- batch sequence and the trips' links to load lists and manifests.
-- Tables another change may already have made are widened, never remade.

create table if not exists kaldo_fis.cte (
  id_cte bigint primary key
);
-- tipo_cte: 0 normal, 1 complement of values, 2 annulment, 3 substitute.
-- tipo_servico: 0 normal, 1 subcontract, 2 redispatch, 3 intermediate
-- redispatch, 4 multimodal service. fechado 1: released for transmission.
-- situacao: D typing, P processing, A authorised, C cancelled, G denied.
alter table kaldo_fis.cte
  add column if not exists fechado                        smallint not null default 0,
  add column if not exists modelo_documento_fiscal        text,
  add column if not exists tipo_cte                       smallint,
  add column if not exists tipo_servico                   smallint,
  add column if not exists modal                          text,
  add column if not exists versao_modal                   text,
  add column if not exists cct                            text,
  add column if not exists cfop                           text,
  add column if not exists cfop_descricao                 text,
  add column if not exists forma_pagamento                smallint,
  add column if not exists tipo_impressao                 smallint,
  add column if not exists tipo_ambiente                  smallint,
  add column if not exists chave_acesso_complemento       text,
  add column if not exists processo_emissao_cte           smallint,
  add column if not exists processo_emissao_cte_versao    text,
  add column if not exists chave_acesso_referenciado      text,
  add column if not exists id_cidade_ini_prestacao        bigint,
  add column if not exists retira                         smallint,
  add column if not exists contingencia_data              timestamp(0),
  add column if not exists contingencia_justificativa     text,
  add column if not exists regime_tributario              smallint,
  add column if not exists retirada_diferente             smallint,
  add column if not exists retirada_cnpj                  text,
  add column if not exists retirada_nome                  text,
  add column if not exists retirada_endereco              text,
  add column if not exists retirada_numero                text,
  add column if not exists retirada_bairro                text,
  add column if not exists retirada_id_cidade             bigint,
  add column if not exists valor_prestacao_serv_receber   numeric(15,2),
  add column if not exists icms_simples_nacional          smallint,
  add column if not exists icms_cst                       text,
  add column if not exists icms_base_calculo              numeric(15,2),
  add column if not exists icms_aliquota                  numeric(7,2),
  add column if not exists icms_aliquota_reducao          numeric(7,2),
  add column if not exists icms_valor                     numeric(15,2),
  add column if not exists valor_desoneracao_icms         numeric(15,2),
  add column if not exists codigo_beneficio_icms          text,
  add column if not exists observacoes_fisco              text,
  add column if not exists produto_predominante           text,
  add column if not exists id_cte_substituido             bigint,
  add column if not exists ctesub_ch_acesso_cte_original  text,
  add column if not exists ctesub_tomador_icms            smallint,
  add column if not exists ctesub_chv_nfe_emitido_tomador smallint,
  add column if not exists ctesub_ch_acesso_nfe           text,
  add column if not exists ctesub_chv_cte_emitido_tomador smallint,
  add column if not exists ctesub_ch_acesso_cte           text,
  add column if not exists ctesub_inf_nfe_cte_tomador     smallint,
  add column if not exists ctesub_cnpj                    text,
  add column if not exists ctesub_modelo_documento        text,
  add column if not exists ctesub_serie                   text,
  add column if not exists ctesub_numero_documento        text,
  add column if not exists ctesub_valor_documento         numeric(15,2),
  add column if not exists ctesub_data_emissao            timestamp(0),
  add column if not exists ctesub_ch_acesso_anulacao      text,
  add column if not exists cteanu_ch_acesso_anulada       text,
  add column if not exists cteanu_data_declara_nao_icms   timestamp(0),
  add column if not exists mrodo_data_previsao_entrega    timestamp(0),
  add column if not exists mrodo_lotacao                  smallint,
  add column if not exists mrodo_motorista_nome           text,
  add column if not exists mrodo_cpf                      text,
  add column if not exists difa_base_calc_uf_destino      numeric(15,2),
  add column if not exists difa_aliquota_uf_destino       numeric(7,2),
  add column if not exists difa_aliquota_interestadual    numeric(7,2),
  add column if not exists difa_percentual_partilha       numeric(7,2),
  add column if not exists difa_valor_icms_uf_destino     numeric(15,2),
  add column if not exists difa_valor_icms_uf_inicio      numeric(15,2),
  add column if not exists difa_percentual_combate_pobre  numeric(7,2),
  add column if not exists difa_valor_combate_pobreza     numeric(15,2),
  -- The party that issued the previous documents: 0 sender, 1 expeditor,
  -- 2 receiver, 3 destination, 4 tomador.
  add column if not exists emissor_doc_anterior_papel     smallint,
  add column if not exists id_cte_viagem_pedido           bigint,
  add column if not exists cte_importado_terceiro         smallint,
  add column if not exists usuario_criacao                text,
  add column if not exists usuario_transmissao            text,
  add column if not exists data_autorizacao               timestamp(0),
  add column if not exists numero_protocolo               text,
  add column if not exists arquivo_cte                    text,
  add column if not exists arquivo_tx2                    text,
  add column if not exists numero_protocolo_cancelamento  text,
  add column if not exists justificativa_cancelamento     text,
  add column if not exists usuario_cancelamento           text,
  add column if not exists xml_cancelamento               text,
  add column if not exists data_cancelamento              timestamp(0);
create index if not exists cte_viagem_pedido_ix on kaldo_fis.cte (id_cte_viagem_pedido);

alter table kaldo_fis.categoria_cte
  add column if not exists documento_emitido_fora_sistema smallint;

-- Party registers the CT-e block reads beyond the manifest's.
alter table kaldo_ven.entidade
  add column if not exists naocontribuinte_icms smallint,
  add column if not exists inscricao_suframa    text,
  add column if not exists rg_inscricao         text;

-- A transport component is a material of the suite.
alter table kaldo_mat.material add column if not exists descricao text;

-- A load list may belong to a master load list.
alter table kaldo_ven.romaneio add column if not exists sequencial_romaneio_mestre bigint;

-- A trip order: its sales order (its invoices are the order's outgoing
-- notes) and the issuer role of its previous documents.
alter table kaldo_fis.cte_viagem_pedido
  add column if not exists sequencial_pedido          bigint,
  add column if not exists emissor_doc_anterior_papel smallint;
create index if not exists cte_viagem_pedido_cte_ix on kaldo_fis.cte_viagem_pedido (id_cte);
create index if not exists nota_saida_pedido_ix on kaldo_mat.nota_saida (sequencial_pedido);

-- Referenced documents: model "55" an NF-e by key and PIN; "01" and "04"
-- paper notes; "00", "10" and "99" other documents.
alter table kaldo_fis.cte_documento
  add column if not exists modelo                 text,
  add column if not exists serie                  text,
  add column if not exists numero_documento       text,
  add column if not exists data_emissao           timestamp(0),
  add column if not exists valor_base_calculo     numeric(15,2),
  add column if not exists valor_icms             numeric(15,2),
  add column if not exists valor_base_calculo_st  numeric(15,2),
  add column if not exists valor_st               numeric(15,2),
  add column if not exists valor_produtos         numeric(15,2),
  add column if not exists valor_nota             numeric(15,2),
  add column if not exists cfop                   text,
  add column if not exists nfe_pin                text,
  add column if not exists data_previsao          timestamp(0),
  add column if not exists retirada_diferente     smallint,
  add column if not exists retirada_cnpj          text,
  add column if not exists retirada_nome          text,
  add column if not exists retirada_endereco      text,
  add column if not exists retirada_numero        text,
  add column if not exists retirada_bairro        text,
  add column if not exists retirada_id_cidade     bigint;

-- The row's measure type, used when the unit has none of its own.
alter table kaldo_fis.cte_carga add column if not exists tipo_medida text;

-- situacao_averbacao: 'A' endorsed, 'P' pending, 'C' endorsement cancelled.
alter table kaldo_fis.cte_seguro
  add column if not exists valor_carga        numeric(15,2),
  add column if not exists situacao_averbacao char(1);

-- Components of the service value; a complement CT-e's components name
-- their complement row.
create table if not exists kaldo_fis.cte_servico_componente (
  id_cte_servico_componente bigint primary key,
  id_cte                    bigint not null
);
alter table kaldo_fis.cte_servico_componente
  add column if not exists id_cte_complemento bigint,
  add column if not exists codigo_material    numeric(10),
  add column if not exists valor_componente   numeric(15,2);
create index if not exists cte_servico_componente_cte_ix on kaldo_fis.cte_servico_componente (id_cte);
create index if not exists cte_servico_componente_compl_ix
  on kaldo_fis.cte_servico_componente (id_cte_complemento);

-- Keys of the previous documents of a CT-e without trip order, and of a
-- trip order.
create table if not exists kaldo_fis.cte_docanterior (
  id_cte_docanterior bigint primary key,
  id_cte             bigint not null
);
alter table kaldo_fis.cte_docanterior add column if not exists chave_acesso text;
create index if not exists cte_docanterior_cte_ix on kaldo_fis.cte_docanterior (id_cte);

create table if not exists kaldo_fis.viagem_pedido_docanterior (
  id_viagem_pedido_docanterior bigint primary key,
  id_cte_viagem_pedido         bigint not null
);
alter table kaldo_fis.viagem_pedido_docanterior add column if not exists chave_acesso text;
create index if not exists viagem_pedido_docanterior_ix on kaldo_fis.viagem_pedido_docanterior (id_cte_viagem_pedido);

-- The CT-e a complement CT-e completes.
create table if not exists kaldo_fis.cte_complemento (
  id_cte_complemento bigint primary key,
  id_cte             bigint not null
);
alter table kaldo_fis.cte_complemento add column if not exists chave_acesso_complemento text;
create index if not exists cte_complemento_cte_ix on kaldo_fis.cte_complemento (id_cte);

-- Vehicles of the road modal: tipo_propriedade_veiculo 'P' own, 'T' of
-- another party (proprietario_tipo 'F' person, 'J' company).
create table if not exists kaldo_fis.cte_veiculo (
  id_cte_veiculo bigint primary key,
  id_cte         bigint not null
);
alter table kaldo_fis.cte_veiculo
  add column if not exists codigo_interno           text,
  add column if not exists renavam                  text,
  add column if not exists placa                    text,
  add column if not exists tara                     numeric(10),
  add column if not exists capacidade_kg            numeric(10),
  add column if not exists capacidade_m3            numeric(10),
  add column if not exists tipo_propriedade_veiculo char(1),
  add column if not exists tipo_rodado              text,
  add column if not exists tipo_carroceria          text,
  add column if not exists uf                       text,
  add column if not exists proprietario_tipo        char(1),
  add column if not exists proprietario_cpf_cnpj    text,
  add column if not exists proprietario_rntrc       text,
  add column if not exists proprietario_nome        text,
  add column if not exists proprietario_ie          text,
  add column if not exists proprietario_uf          text;
create index if not exists cte_veiculo_cte_ix on kaldo_fis.cte_veiculo (id_cte);

create table if not exists kaldo_fis.cte_motorista (
  id_cte_motorista bigint primary key,
  id_cte           bigint not null
);
alter table kaldo_fis.cte_motorista
  add column if not exists nome text,
  add column if not exists cpf  text;
create index if not exists cte_motorista_cte_ix on kaldo_fis.cte_motorista (id_cte);

-- The freight letter of a CT-e and its printings.
create table if not exists kaldo_fis.cte_carta_frete (
  sequencial_carta_frete bigint primary key,
  id_cte                 bigint not null
);
create index if not exists cte_carta_frete_cte_ix on kaldo_fis.cte_carta_frete (id_cte);
create table if not exists kaldo_fis.cte_carta_frete_emissao (
  id_cte_carta_frete_emissao bigint primary key,
  sequencial_carta_frete     bigint not null
);
alter table kaldo_fis.cte_carta_frete_emissao add column if not exists data_emissao timestamp(0);
create index if not exists cte_carta_frete_emissao_ix on kaldo_fis.cte_carta_frete_emissao (sequencial_carta_frete);

-- The measure type of each unit of the cargo lines ("cUnid" of the layout).
create or replace view kaldo_fis.v_cte_tipo_medida as
  select t.codigo_unidade, t.tipo_medida
    from (values ('00', 'M3'), ('01', 'PESO BRUTO'), ('02', 'PESO BRUTO'), ('03', 'UNIDADE'),
                 ('04', 'LITROS'), ('05', 'MMBTU')) as t (codigo_unidade, tipo_medida);

create sequence if not exists kaldo_fis.sq_cte_numero_lote;
