-- Undoing the invoicing of load-list notes and trip CT-e, and the columns the
-- console's trip-monitoring and traceability follow-ups read.

-- Uses of retained ICMS-ST units: the entry note (and material) whose units
-- an exit note used, the units used and those still available.
create table if not exists kaldo_ven.controle_icmsst_retido (
  id_controle_icmsst_retido bigint primary key
);
alter table kaldo_ven.controle_icmsst_retido
  add column if not exists sequencial_nota_entrada bigint,
  add column if not exists codigo_material         numeric(10),
  add column if not exists sequencial_nota_saida   bigint,
  add column if not exists unidades_utilizadas     numeric(15,4),
  add column if not exists unidades_disponiveis    numeric(15,4);
create index if not exists controle_icmsst_retido_saida_ix
  on kaldo_ven.controle_icmsst_retido (sequencial_nota_saida);
create index if not exists controle_icmsst_retido_entrada_ix
  on kaldo_ven.controle_icmsst_retido (sequencial_nota_entrada, codigo_material);

create table if not exists kaldo_mat.item_entrada (
  sequencial_item_entrada bigint primary key
);
alter table kaldo_mat.item_entrada
  add column if not exists sequencial_nota_entrada bigint,
  add column if not exists codigo_material         numeric(10),
  add column if not exists quantidade              numeric(15,4);

create table if not exists kaldo_ven.conta_corrente_produto (
  seq_conta_corrente bigint primary key
);
alter table kaldo_ven.conta_corrente_produto
  add column if not exists sequencial_produto bigint;

create table if not exists kaldo_fis.tipo_item_efd (
  id_tipo_item_efd bigint primary key
);

alter table kaldo_mat.material
  add column if not exists id_tipo_item_efd bigint;

alter table kaldo_ven.produto
  add column if not exists codigo_material numeric(10);

alter table kaldo_ven.item_pedido
  add column if not exists seq_conta_corrente_entrada bigint;

create table if not exists kaldo_ven.item_pedido_lote (
  id_item_pedido_lote bigint primary key
);
alter table kaldo_ven.item_pedido_lote
  add column if not exists sequencial_item_pedido bigint;

-- The order an exit note was invoiced from (above 0 once invoiced) and the
-- note's status: 'G' (or none) pending, 'I' approved.
alter table kaldo_mat.nota_saida
  add column if not exists sequencial_nota_saida      bigint,
  add column if not exists sequencial_pedido          bigint,
  add column if not exists sequencial_pedido_faturado bigint,
  add column if not exists situacao                   char(1),
  add column if not exists codigo_cliente             numeric(10);

-- Monitoring: the load list's status ('P' or empty not handed over, 'A'/'M'
-- handed over to the SOAP service, 'C' cancelled, numbers of the REST
-- services), its master when it is a transshipment, and its carrier (the
-- carrier's entity code).
alter table kaldo_ven.romaneio
  add column if not exists codigo_empresa              numeric(5),
  add column if not exists status_monitoramento        text,
  add column if not exists transbordo_carga            smallint,
  add column if not exists sequencial_romaneio_mestre  bigint,
  add column if not exists possui_romaneio_transbordo  smallint,
  add column if not exists protocolo_envio_moni        integer,
  add column if not exists sequencial_transportadora   numeric(10);

alter table kaldo_ven.transportadora
  add column if not exists utiliza_sistema_monitoramento smallint;

alter table kaldo_ven.parametros
  add column if not exists utiliza_monitoramento_viagem smallint,
  add column if not exists layout_integracao            text,
  add column if not exists integra_safe_trace           smallint;

alter table kaldo_fin.cliente
  add column if not exists codigo_cliente   numeric(10),
  add column if not exists ativo_safe_trace smallint;

-- DESFAZER_FATURAMENTO returns one order of a load list to the not-invoiced
-- state; what that means lives in the suite's package. The stand-in records
-- each call; an order listed in desfazer_faturamento_falha makes it fail, as
-- the package does when it refuses.
create schema if not exists kaldo_ven_pkg_nota_saida;
create table if not exists kaldo_ven_pkg_nota_saida.desfazer_faturamento_chamada (
  seq_romaneio      bigint,
  sequencial_pedido bigint,
  momento           timestamp(0) default clock_timestamp()::timestamp(0)
);
create table if not exists kaldo_ven_pkg_nota_saida.desfazer_faturamento_falha (
  sequencial_pedido bigint primary key
);

create or replace function kaldo_ven_pkg_nota_saida.desfazer_faturamento(p_seq_romaneio numeric,
                                                                         p_sequencial_pedido numeric)
  returns void language plpgsql
  as $$
begin
  if exists (select 1 from kaldo_ven_pkg_nota_saida.desfazer_faturamento_falha f
              where f.sequencial_pedido = p_sequencial_pedido) then
    raise exception 'Não foi possível desfazer o faturamento do pedido %', p_sequencial_pedido;
  end if;
  insert into kaldo_ven_pkg_nota_saida.desfazer_faturamento_chamada (seq_romaneio, sequencial_pedido)
  values (p_seq_romaneio, p_sequencial_pedido);
end $$;

-- DESFATURAR_CTE_ROMANEIO (trip 0) and DESFATURAR_CTE undo a CT-e's
-- invoicing in the suite: the stand-ins record the call; a CT-e listed in
-- desfaturar_cte_falha makes either fail.
create schema if not exists kaldo_fis_pkg_cte;
create table if not exists kaldo_fis_pkg_cte.desfaturar_cte_chamada (
  rotina      text,
  p_id_viagem bigint,
  p_id_cte    bigint,
  momento     timestamp(0) default clock_timestamp()::timestamp(0)
);
create table if not exists kaldo_fis_pkg_cte.desfaturar_cte_falha (
  id_cte bigint primary key
);

create or replace function kaldo_fis_pkg_cte.desfaturar_cte_registra(p_rotina text, p_id_viagem numeric,
                                                                    p_id_cte numeric)
  returns void language plpgsql
  as $$
begin
  if exists (select 1 from kaldo_fis_pkg_cte.desfaturar_cte_falha f where f.id_cte = p_id_cte) then
    raise exception 'Não foi possível desfazer o faturamento do CTe %', p_id_cte;
  end if;
  insert into kaldo_fis_pkg_cte.desfaturar_cte_chamada (rotina, p_id_viagem, p_id_cte)
  values (p_rotina, p_id_viagem, p_id_cte);
end $$;

create or replace function kaldo_fis_pkg_cte.desfaturar_cte_romaneio(p_id_viagem numeric, p_id_cte numeric)
  returns void language plpgsql
  as $$
begin
  perform kaldo_fis_pkg_cte.desfaturar_cte_registra('DESFATURAR_CTE_ROMANEIO', p_id_viagem, p_id_cte);
end $$;

create or replace function kaldo_fis_pkg_cte.desfaturar_cte(p_id_viagem numeric, p_id_cte numeric)
  returns void language plpgsql
  as $$
begin
  perform kaldo_fis_pkg_cte.desfaturar_cte_registra('DESFATURAR_CTE', p_id_viagem, p_id_cte);
end $$;
