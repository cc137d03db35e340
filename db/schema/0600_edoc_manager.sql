-- What the console reads of the company's e-document manager settings, the
-- users' print preference and the status descriptions.

alter table kaldo_fis.empresa add column if not exists cgc varchar(18);
alter table kaldo_fis.empresa add column if not exists uf char(2);
alter table kaldo_fis.empresa add column if not exists cidade text;

alter table kaldo_nfe.parametros
  add column if not exists edoc_host                  varchar(100),
  add column if not exists edoc_porta                 varchar(10),
  add column if not exists edoc_grupo                 varchar(100),
  add column if not exists edoc_usuario               varchar(100),
  add column if not exists edoc_senha                 varchar(100),
  add column if not exists edoc_delimitador           varchar(5),
  add column if not exists edoc_serie_scan            varchar(5),
  add column if not exists edoc_motivos_contingencia  text,
  add column if not exists impressoras_edoc           text,
  add column if not exists versao_cte_modal           varchar(10),
  add column if not exists qtd_dias_notificacao       numeric(5),
  add column if not exists identificacao_ambiente_nfe smallint,
  add column if not exists id_csrt_resp_tecnico       varchar(10),
  add column if not exists envia_hash_resp_tecnico    smallint,
  add column if not exists ativa_controle_epec        smallint,
  add column if not exists controle_epec_intervalo    numeric(5);

create table if not exists kaldo_fin.parametros (
  codigo_empresa numeric(5) primary key
);
alter table kaldo_fin.parametros add column if not exists enviar_email_boleto smallint;

alter table kaldo_ven.parametros add column if not exists permite_contigencia_fsda smallint;

-- One print preference row per entity of a user.
create table kaldo.usuario_preferencias (
  id_usuario_preferencias numeric(15) primary key,
  id_entidade             bigint not null unique,
  utiliza_impressao_edoc  smallint not null default 0,
  impressora              text
);
create sequence kaldo.sq_usuario_preferencias;

-- Text of a fiscal-document status code.
create function kaldo_nfe.descricao_situacao(p_situacao text) returns text
  language sql immutable
  as $$
    select case upper(p_situacao)
             when 'D' then 'Digitação'
             when 'P' then 'Processamento'
             when 'A' then 'Autorizada'
             when 'C' then 'Cancelada'
             when 'G' then 'Denegada'
             when 'E' then 'Encerrada'
             when 'B' then 'Não Transmitido'
             when 'I' then 'Inutilizada'
           end
  $$;
