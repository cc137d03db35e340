-- What the EPEC dialog's regeneration reads: the items of an invoice's
-- source document by its origin, and the suite's rebuild of the invoice and
-- of each item (KALDO_NFE.PKG_NOTA_FISCAL.GERAR_NFE,
-- KALDO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE). The rebuild lives outside this
-- module: the stand-ins record each call with its replication mode
-- (kaldo_nfe_pkg_nota_fiscal.chamada) and fail on a `falha` row.
create table if not exists kaldo_ven.item_saida_produto (
  id_item_saida_produto bigint primary key
);
alter table kaldo_ven.item_saida_produto add column if not exists sequencial_nota_saida bigint;

create table if not exists kaldo_mat.item_nota_servico (
  id_item_nota_servico bigint primary key
);
alter table kaldo_mat.item_nota_servico
  add column if not exists sequencial_item_nota_servico bigint,
  add column if not exists sequencial_nota_saida        bigint;

create table if not exists kaldo_mat.item_entrada (
  sequencial_item_entrada bigint primary key
);
alter table kaldo_mat.item_entrada add column if not exists sequencial_nota_entrada bigint;

alter table kaldo_pec.item_especie_nota add column if not exists sequencial_nota_entrada bigint;

create table if not exists kaldo_pec.item_descricao_nota (
  id_item_descricao_nota bigint primary key
);
alter table kaldo_pec.item_descricao_nota add column if not exists sequencial_nota_entrada bigint;

create table if not exists kaldo_ven.devolucao_cliente (
  id_devolucao_cliente bigint primary key
);
alter table kaldo_ven.devolucao_cliente add column if not exists sequencial_nota_entrada bigint;
create table if not exists kaldo_ven.devolucao_cliente_nota (
  id_devolucao_cliente_nota bigint primary key
);
alter table kaldo_ven.devolucao_cliente_nota add column if not exists id_devolucao_cliente bigint;
create table if not exists kaldo_ven.devolucao_cliente_item (
  id_devolucao_cliente_item bigint primary key
);
alter table kaldo_ven.devolucao_cliente_item add column if not exists id_devolucao_cliente_nota bigint;

create table if not exists kaldo_mat.nota_devolucao (
  id_nota_devolucao bigint primary key
);
alter table kaldo_mat.nota_devolucao add column if not exists sequencial_nota_saida bigint;
create table if not exists kaldo_mat.entrada_nota_devolucao (
  id_entrada_nota_devolucao bigint primary key
);
alter table kaldo_mat.entrada_nota_devolucao add column if not exists id_nota_devolucao bigint;
create table if not exists kaldo_pec.item_nota_devolucao (
  id_item_nota_devolucao bigint primary key
);
alter table kaldo_pec.item_nota_devolucao add column if not exists id_entrada_nota_devolucao bigint;

create or replace function kaldo_nfe_pkg_nota_fiscal.gerar_nfe(p_sequencial_nota numeric, p_origem text,
                                                               p_regerar numeric)
  returns void language plpgsql
  as $$
begin
  perform kaldo_nfe_pkg_nota_fiscal.registrar('gerar_nfe', p_sequencial_nota,
                                              concat_ws('|', p_origem, p_regerar::text));
end $$;

create schema if not exists kaldo_nfe_pkg_item_nota;
create or replace function kaldo_nfe_pkg_item_nota.gerar_item_nfe(p_item numeric, p_origem text, p_regerar numeric)
  returns void language plpgsql
  as $$
begin
  perform kaldo_nfe_pkg_nota_fiscal.registrar('gerar_item_nfe', p_item, concat_ws('|', p_origem, p_regerar::text));
end $$;
