-- The SOAP trip export of a load list ('R' layout): the company's service
-- settings, what the export records on the load list, and what the trip's
-- four queries read (the load list with its company, region, driver and
-- weighing; the invoices of its orders with client and delivery place; the
-- items with product, unit and the order's batches).

-- web_service_*: the service's address and credentials; codigo_cancelamento
-- the anomaly code sent when cancelling; tipo_monitoramento the trip's Tipo.
-- web_service_host and caminho_exportacao_xml are read, not used.
alter table kaldo_ven.parametros
  add column if not exists web_service_url        text,
  add column if not exists web_service_usuario    text,
  add column if not exists web_service_senha      text,
  add column if not exists web_service_host       text,
  add column if not exists codigo_cancelamento    text,
  add column if not exists caminho_exportacao_xml text,
  add column if not exists tipo_monitoramento     text,
  add column if not exists temperatura_minima     numeric(5),
  add column if not exists temperatura_maxima     numeric(5);

-- Copies of the request (password masked) and of the reply; the protocol is
-- the service's trip id of an accepted export.
alter table kaldo_ven.romaneio
  add column if not exists sequencial_transportadora   numeric(10),
  add column if not exists codigo_regiao_venda         numeric(10),
  add column if not exists id_pesagem                  bigint,
  add column if not exists possui_romaneio_transbordo  smallint,
  add column if not exists xml_envio_monitoramento     text,
  add column if not exists xml_retorno_monitoramento   text,
  add column if not exists data_envio_monitoramento    timestamp(0),
  add column if not exists usuario_envio_monitoramento text,
  add column if not exists protocolo_envio_moni        integer,
  add column if not exists data_cancelamento_moni      timestamp(0),
  add column if not exists usuario_cancelamento_moni   text;
create index if not exists romaneio_mestre_ix on kaldo_ven.romaneio (sequencial_romaneio_mestre);

create table if not exists kaldo_fin.regiao_venda (
  codigo_regiao_venda numeric(10) primary key
);
alter table kaldo_fin.regiao_venda add column if not exists nome text;

create schema if not exists kaldo_pec;
create table if not exists kaldo_pec.pesagem (
  id_pesagem bigint primary key
);
alter table kaldo_pec.pesagem add column if not exists peso_bruto numeric(15,4);

create table if not exists kaldo_fin.representante (
  codigo_representante bigint primary key
);
alter table kaldo_fin.representante
  add column if not exists razao_social text,
  add column if not exists fone         text,
  add column if not exists e_mail       text;

-- A client's delivery places (the table and its address and coordinates
-- come with the trip-risk monitoring) carry the code the service knows
-- them by.
alter table kaldo_fin.local_entrega
  add column if not exists codigo_local text;

alter table kaldo_ven.pedido
  add column if not exists sequencial_local_entrega bigint,
  add column if not exists ordem_carregamento       numeric(5);

alter table kaldo_mat.nota_saida
  add column if not exists serie                  text,
  add column if not exists data_saida             timestamp(0),
  add column if not exists peso_bruto             numeric(15,4),
  add column if not exists peso_liquido           numeric(15,4),
  add column if not exists observacoes_adicionais text;

create table if not exists kaldo_mat.unidade_medida (
  codigo_unidade_medida text primary key
);
alter table kaldo_mat.unidade_medida add column if not exists descricao text;

create table if not exists kaldo_ven.embalagem (
  id_embalagem bigint primary key
);
alter table kaldo_ven.embalagem add column if not exists peso numeric(15,4);

-- tipo_classificacao 'CCO': no packaging weighs on the shipped gross weight.
alter table kaldo_ven.produto
  add column if not exists tipo_classificacao         text,
  add column if not exists id_embalagem               bigint,
  add column if not exists peso_embalagem_individual  numeric(15,4),
  add column if not exists peso_embalagem_coletiva    numeric(15,4),
  add column if not exists tara_producao              numeric(15,4);

alter table kaldo_ven.item_saida_produto
  add column if not exists sequencial_produto    bigint,
  add column if not exists codigo_unidade_medida text,
  add column if not exists quantidade            numeric(15,4),
  add column if not exists valor_unitario        numeric(15,4),
  add column if not exists peso                  numeric(15,4);
create index if not exists item_saida_produto_nota_ix on kaldo_ven.item_saida_produto (sequencial_nota_saida);

-- modo_embarque 'B': the item ships by its gross weight as typed.
alter table kaldo_ven.item_pedido
  add column if not exists modo_embarque          char(1),
  add column if not exists quantidade_peso_bruto  numeric(15,4),
  add column if not exists quantidade_faturar     numeric(15,4);

alter table kaldo_pcp.lote_entrada
  add column if not exists data_producao timestamp(0),
  add column if not exists data_validade timestamp(0),
  add column if not exists tara_total    numeric(15,4);
