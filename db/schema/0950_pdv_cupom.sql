-- The point of sale's coupons (NFC-e, model 65, and the NF-e issued from a
-- point of sale), their items, receipts and card operations, and the
-- registers and settings the console's coupon operations read.

create table if not exists kaldo_pdv.cidade (
  id_cidade             numeric(10) primary key,
  descricao             text not null,
  codigo_municipio_ibge numeric(7),
  uf                    char(2)
);

create table if not exists kaldo_pdv.cep (
  cep        varchar(9) primary key,
  logradouro text,
  bairro     text,
  id_cidade  numeric(10) references kaldo_pdv.cidade
);

-- The companies as the point of sale knows them.
create table if not exists kaldo_pdv.empresa (
  codigo_empresa     numeric(5) primary key,
  razao_social       text not null,
  fantasia           text,
  cgc                varchar(18),
  inscricao_estadual varchar(20),
  endereco           text,
  numero             varchar(20),
  complemento        text,
  bairro             text,
  cep                varchar(9),
  fone               varchar(20),
  id_cidade          numeric(10) references kaldo_pdv.cidade,
  uf                 char(2)
);

-- Tax settings of a company: REGIME_TRIBUTARIO 1 is the simplified regime.
create table if not exists kaldo_pdv.parametro_empresa (
  codigo_empresa    numeric(5) primary key references kaldo_pdv.empresa,
  regime_tributario smallint,
  codigo_uf_ibge    numeric(2)
);

-- The point of sale's e-document manager settings, layouts and contingency.
create table if not exists kaldo_pdv.parametros (
  codigo_empresa               numeric(5) primary key references kaldo_pdv.empresa,
  edoc_host                    varchar(100),
  edoc_porta                   varchar(10),
  edoc_grupo                   varchar(100),
  edoc_usuario                 varchar(100),
  edoc_senha                   varchar(100),
  edoc_delimitador             varchar(5),
  edoc_serie_scan              varchar(5),
  edoc_motivos_contingencia    text,
  versao_xml_nfce              varchar(5),
  versao_xml                   varchar(5),
  impressoras_edoc             text,
  identificacao_ambiente_nfce  smallint,
  contingencia_forma           varchar(30),
  tipo_emissao_contingencia    smallint,
  contingencia_motivo          text,
  cnpj_resp_tecnico            varchar(14),
  nome_resp_tecnico            text,
  email_resp_tecnico           text,
  fone_resp_tecnico            varchar(20)
);

-- The points of sale of a company. MODO_INTEGRACAO 'ONLINE' or 'OFFLINE'.
create table if not exists kaldo_pdv.pdv (
  sequencial_pdv      numeric(5) primary key,
  codigo_empresa      numeric(5) not null references kaldo_pdv.empresa,
  descricao           text,
  ativo               smallint not null default 1,
  modo_integracao     varchar(10) not null default 'ONLINE',
  tipo_emissao        varchar(5),
  contingencia_data   timestamp(0),
  contingencia_motivo text,
  serie_nota          varchar(3),
  nfce_impressora     text,
  forma_impressao     char(1)
);

create table if not exists kaldo_pdv.parametros_venda (
  codigo_empresa numeric(5) primary key references kaldo_pdv.empresa,
  serie          varchar(3)
);

create sequence if not exists kaldo_pdv.sq_pdv_log_tipo_emissao;

create table if not exists kaldo_pdv.pdv_log_tipo_emissao (
  id_pdv_log_tipo_emissao numeric(12) primary key,
  sequencial_pdv          numeric(5) not null references kaldo_pdv.pdv,
  data                    timestamp(0) not null,
  motivo                  varchar(256),
  tipo_emissao            varchar(5),
  usuario                 varchar(60),
  id_usuario              numeric(10),
  contingencia_forma      varchar(30)
);

create table if not exists kaldo_pdv.modelo_documento_efd (
  id_modelo_documento_efd numeric(5) primary key,
  codigo                  varchar(2) not null,
  descricao               text
);

-- Order categories; a sale through an intermediary (marketplace) names its
-- CNPJ and the seller's profile there.
create table if not exists kaldo_pdv.categoria_pedido (
  sequencial_categoria_pedido numeric(5) primary key,
  descricao                   text not null,
  utiliza_intermediador       smallint,
  cnpj_intermediador          varchar(14),
  identificacao_perfil        varchar(60)
);

create table if not exists kaldo_pdv.cliente (
  id_cliente         numeric(10) primary key,
  nome               text not null,
  cpf_cnpj           varchar(18),
  inscricao_estadual varchar(20),
  endereco           text,
  numero             varchar(20),
  complemento        text,
  bairro             text,
  cep                varchar(9),
  fone               varchar(20),
  id_cidade          numeric(10) references kaldo_pdv.cidade,
  uf                 char(2),
  email              text
);

create table if not exists kaldo_pdv.propriedade_rural (
  id_propriedade_rural numeric(10) primary key,
  id_cliente           numeric(10) references kaldo_pdv.cliente,
  nome                 text,
  cnpj                 varchar(18),
  inscricao_estadual   varchar(20),
  endereco             text,
  numero               varchar(20),
  complemento          text,
  bairro               text,
  cep                  varchar(9),
  id_cidade            numeric(10) references kaldo_pdv.cidade,
  uf                   char(2)
);

create table if not exists kaldo_pdv.forma_pagamento (
  id_forma_pagamento      numeric(5) primary key,
  descricao               text not null,
  codigo_forma_pgto_sefaz varchar(2),
  ativo                   smallint not null default 1
);

create table if not exists kaldo_pdv.cupom (
  id_cupom                      numeric(12) primary key
);
alter table kaldo_pdv.cupom
  add column if not exists situacao                      char(1) not null default 'D',
  add column if not exists chave_acesso                  varchar(44),
  add column if not exists senha_chave_acesso            numeric(8),
  add column if not exists numero_cupom                  numeric(9),
  add column if not exists serie                         varchar(3),
  add column if not exists numero_documento              numeric(9),
  add column if not exists serie_nfe                     varchar(3),
  add column if not exists criacao_user                  varchar(60),
  add column if not exists criacao_data                  timestamp(0),
  add column if not exists data_emissao                  timestamp(0),
  add column if not exists tipo_emissao_nfce             smallint,
  add column if not exists id_transmitido                numeric(12),
  add column if not exists numero_protocolo              varchar(20),
  add column if not exists data_autorizacao              timestamp(0),
  add column if not exists cancelamento_data             timestamp(0),
  add column if not exists cancelamento_motivo           text,
  add column if not exists cancelamento_user             varchar(60),
  add column if not exists cancelamento_protocolo        varchar(20),
  add column if not exists situacao_ws_offline           char(1),
  add column if not exists situacao_cupom_ignorado       smallint,
  add column if not exists resolver_contingencia_offline smallint,
  add column if not exists txt2                          text,
  add column if not exists xml_sefaz                     text,
  add column if not exists retorno_sefaz                 text,
  add column if not exists log_operacao_venda            text,
  add column if not exists log_operacao_envio            text,
  add column if not exists email                         text,
  add column if not exists codigo_empresa                numeric(5) references kaldo_pdv.empresa,
  add column if not exists sequencial_pdv                numeric(5) references kaldo_pdv.pdv,
  add column if not exists sequencial_categoria_pedido   numeric(5) references kaldo_pdv.categoria_pedido,
  add column if not exists id_modelo_documento_efd       numeric(5) references kaldo_pdv.modelo_documento_efd,
  -- The buyer: a document (CPF or CNPJ; "00000000000" for none), a
  -- registered customer and the rural property the goods go to.
  add column if not exists cpf                           varchar(18),
  add column if not exists nome_consumidor               text,
  add column if not exists inscricao_estadual            varchar(20),
  add column if not exists id_cliente                    numeric(10) references kaldo_pdv.cliente,
  add column if not exists id_propriedade_rural          numeric(10) references kaldo_pdv.propriedade_rural,
  add column if not exists informacoes_complementares    text,
  add column if not exists valor_troco                   numeric(15,2),
  add column if not exists valor_aproximado_tributos     numeric(15,2);

-- The items of a coupon. ICMS_CST holds the origin digit followed by the
-- tax situation (three digits) or the simplified regime's CSOSN.
create table if not exists kaldo_pdv.cupom_item (
  id_cupom_item               numeric(12) primary key,
  id_cupom                    numeric(12) not null references kaldo_pdv.cupom,
  sequencia                   numeric(5) not null,
  codigo_produto              varchar(20) not null,
  descricao                   text not null,
  gtin                        varchar(14),
  codigo_barras_interno       varchar(30),
  ncm                         varchar(10),
  cest                        varchar(9),
  cfop                        numeric(4) not null,
  descricao_cfop              text,
  unidade                     varchar(6) not null,
  quantidade                  numeric(15,4) not null,
  valor_unitario              numeric(15,4) not null,
  valor_total                 numeric(15,2) not null,
  valor_desconto              numeric(15,2) not null default 0,
  valor_acrescimo             numeric(15,2) not null default 0,
  icms_cst                    varchar(3) not null,
  icms_base                   numeric(15,2) not null default 0,
  icms_aliquota               numeric(7,4) not null default 0,
  icms_valor                  numeric(15,2) not null default 0,
  icms_reducao_base           numeric(7,4) not null default 0,
  icms_st_base                numeric(15,2) not null default 0,
  icms_st_aliquota            numeric(7,4) not null default 0,
  icms_st_valor               numeric(15,2) not null default 0,
  valor_desoneracao_beneficio numeric(15,2) not null default 0,
  motivo_desoneracao          varchar(2),
  codigo_beneficio            varchar(10),
  ipi_valor                   numeric(15,2) not null default 0,
  pis_cst                     varchar(2),
  pis_base                    numeric(15,2) not null default 0,
  pis_aliquota                numeric(7,4) not null default 0,
  pis_valor                   numeric(15,2) not null default 0,
  cofins_cst                  varchar(2),
  cofins_base                 numeric(15,2) not null default 0,
  cofins_aliquota             numeric(7,4) not null default 0,
  cofins_valor                numeric(15,2) not null default 0,
  valor_aproximado_tributos   numeric(15,2) not null default 0,
  unique (id_cupom, sequencia)
);

-- The receipts of a coupon: ORIGEM 'T' from a TEF sale, 'M' (or null) typed
-- at the point of sale.
create table if not exists kaldo_pdv.cupom_recebimento (
  id_cupom_recebimento numeric(12) primary key,
  id_cupom             numeric(12) not null references kaldo_pdv.cupom,
  id_forma_pagamento   numeric(5) not null references kaldo_pdv.forma_pagamento,
  valor                numeric(15,2) not null,
  origem               char(1),
  recebimento_enviado  smallint not null default 0
);

-- The TEF operations of a receipt: TIPO 'CRT' a card sale, 'CNC' its
-- cancellation; the card operator (network), its entity's CNPJ, the card
-- administrator and the authorisation code.
create table if not exists kaldo_pdv.cupom_tef_operacao (
  id_cupom_tef_operacao numeric(12) primary key,
  id_cupom_recebimento  numeric(12) not null references kaldo_pdv.cupom_recebimento,
  tipo                  varchar(3) not null,
  nome_rede             text,
  cnpj_rede             varchar(18),
  nome_administradora   text,
  codigo_autorizacao    varchar(20)
);

-- The digits of a text (the suite's routine in the point of sale's schema).
create or replace function kaldo_pdv.so_numero(p_texto text) returns text
  language sql immutable
  as $$ select kaldo.so_numero(p_texto) $$;

-- The description of a coupon status code.
create or replace function kaldo_pdv.descricao_situacao(p_situacao text) returns text
  language sql immutable
  as $$
    select case upper(p_situacao)
             when 'D' then 'Em Digitação'
             when 'P' then 'Em Processamento'
             when 'A' then 'Autorizada'
             when 'C' then 'Cancelada'
             when 'G' then 'Denegada'
             when 'B' then 'Não Transmitida'
             when 'I' then 'Inutilizada'
             else p_situacao
           end
  $$;

-- A number as the TX2 writes it: a point before the given decimals, no
-- thousands separator; Null for Null.
create or replace function kaldo_pdv.format_valor_nfce(p_valor numeric, p_decimais integer) returns text
  language sql immutable
  as $$
    select case when p_valor is null then null
                when p_decimais <= 0 then to_char(round(p_valor), 'FM999999999999990')
                else to_char(round(p_valor, p_decimais),
                             'FM999999999999990.' || repeat('0', p_decimais)) end
  $$;

-- A date-time as the layout's date-time with the session's offset
-- ("2026-11-05T10:30:00-03:00").
create or replace function kaldo_pdv.format_date_nfce(p_data timestamp) returns text
  language sql stable
  as $$ select to_char(p_data::timestamptz, 'YYYY-MM-DD"T"HH24:MI:SSTZH:TZM') $$;

-- The module's date-time text ("dd/mm/yyyy hh:mm:ss") as a date-time.
create or replace function kaldo_pdv.format_date_pdv(p_data text) returns timestamp(0)
  language sql immutable
  as $$ select to_timestamp(p_data, 'DD/MM/YYYY HH24:MI:SS')::timestamp(0) $$;

-- The payment indicator of layout 3.10: 0 when every receipt is cash or a
-- debit-like form paid at once, 1 when any receipt is a credit or a later
-- payment (SEFAZ codes 03, 05, 99).
create or replace function kaldo_pdv.retorna_forma_pgto_nfce(p_id_cupom numeric) returns text
  language sql stable
  as $$
    select case when exists (select 1
                               from kaldo_pdv.cupom_recebimento r
                               join kaldo_pdv.forma_pagamento f on f.id_forma_pagamento = r.id_forma_pagamento
                              where r.id_cupom = p_id_cupom
                                and f.codigo_forma_pgto_sefaz in ('03', '05', '99'))
                then '1' else '0' end
  $$;
