-- The console's service notes (NFS-e): the columns the RPS block, the
-- print data, the e-mail and the number-range voiding read that no earlier
-- file gives. Later files widen some of the same tables; each column is made
-- only when missing.

-- The company's NFS-e series (the voiding list of service notes keeps only
-- its ranges).
alter table kaldo_ven.parametros add column if not exists serie_nfse text;

-- The issuer's municipal registration and finance e-mail (the RPS lines
-- InscricaoMunicipalPrestador / InscricaoMunicipalEmissor and EmailTomador).
alter table kaldo_fis.empresa
  add column if not exists inscricao_municipal text,
  add column if not exists email_financeiro    text,
  add column if not exists cidade              text;

-- The recipient's municipal registration.
alter table kaldo_ven.entidade add column if not exists inscricao_municipal text;

-- The outgoing note's service activity and body observations.
alter table kaldo_mat.nota_saida
  add column if not exists sequencial_nota_saida    bigint,
  add column if not exists codigo_atividade_servico text,
  add column if not exists observacoes_corpo        text;

-- The service items of a note: one per invoice item (kaldo_nfe.item_nota.
-- id_item_nota_servico), in the order of their sequence; rates in percent.
create table if not exists kaldo_mat.item_nota_servico (
  id_item_nota_servico bigint primary key
);
alter table kaldo_mat.item_nota_servico
  add column if not exists sequencial_item_nota_servico bigint,
  add column if not exists sequencial_nota_saida        bigint,
  add column if not exists aliquota_iss                 numeric(7,4),
  add column if not exists valor_iss                    numeric(15,2),
  add column if not exists aliquota_inss                numeric(7,4),
  add column if not exists aliquota_irrf                numeric(7,4),
  add column if not exists aliquota_csll                numeric(7,4),
  add column if not exists codigo_atividade             text,
  add column if not exists codigo_natureza_operacao     text,
  add column if not exists imposto_retido               smallint;

-- Receivable titles of a note and the billing address of their customer.
create table if not exists kaldo_fin.titulo_receber (
  sequencial_titulo_receber bigint primary key
);
alter table kaldo_fin.titulo_receber
  add column if not exists codigo_cliente  bigint,
  add column if not exists numero_titulo   text,
  add column if not exists data_vencimento date,
  add column if not exists valor           numeric(15,2);
create table if not exists kaldo_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber bigint not null
);
alter table kaldo_fin.relacionamento_titulo_receber add column if not exists sequencial_nota_saida bigint;
alter table kaldo_fin.cliente
  add column if not exists codigo_cliente    bigint,
  add column if not exists endereco          text,
  add column if not exists endereco_cobranca text;

-- The voided number ranges of invoices and service notes.
create table if not exists kaldo_mat.inutilizacao_nfe (
  id_inutilizacao_nfe numeric(15) primary key
);
alter table kaldo_mat.inutilizacao_nfe
  add column if not exists serie              text,
  add column if not exists numero_inicial     numeric(10),
  add column if not exists numero_final       numeric(10),
  add column if not exists data_criacao       timestamp(0),
  add column if not exists usuario_criacao    text,
  add column if not exists motivo             text,
  add column if not exists codigo_empresa     numeric(5),
  add column if not exists numero_protocolo   text,
  add column if not exists indicador_operacao smallint;
create index if not exists inutilizacao_nfe_empresa_ix on kaldo_mat.inutilizacao_nfe (codigo_empresa, data_criacao);
create sequence if not exists kaldo_mat.sq_inutilizacao_nfe;

-- The tab's list: the note's creator and the model code of its order
-- category (when the note has none of its own).
alter table kaldo_nfe.nota_fiscal add column if not exists usuario_criacao text;
create table if not exists kaldo_ven.categoria_pedido (
  sequencial_categoria_pedido bigint primary key
);
alter table kaldo_ven.categoria_pedido add column if not exists id_modelo_documento_efd bigint;
