-- Freight letters, trip fuelling orders, delivery receipts and stub lists:
-- what their queries read and write that no earlier file gives. Tables the
-- CT-e tabs and the NF-e tabs made (0900, 0831) are widened, never remade.

-- ---- Freight letters --------------------------------------------------------

-- One letter per subcontracted CT-e: the subcontract's amounts and the
-- subcontractor.
create table if not exists kaldo_fis.cte_carta_frete (
  sequencial_carta_frete bigint primary key,
  id_cte                 bigint not null
);
alter table kaldo_fis.cte_carta_frete
  add column if not exists id_entidade_subcontratado  bigint,
  add column if not exists total_subcontratacao       numeric(15,2),
  add column if not exists valor_seguro               numeric(15,2),
  add column if not exists valor_pedagio              numeric(15,2),
  add column if not exists valor_inss                 numeric(15,2),
  add column if not exists valor_sest_senat           numeric(15,2),
  add column if not exists valor_irrf                 numeric(15,2),
  add column if not exists outros_descontos           numeric(15,2),
  add column if not exists valor_adiantamento         numeric(15,2),
  add column if not exists valor_acordado             numeric(15,2),
  add column if not exists quantidade_entregue        numeric(15,4),
  add column if not exists percentual_tolerancia      numeric(7,4),
  add column if not exists tipo_tolerancia            text;

-- The issue register: one row per registered issue of a letter. The CT-e
-- tabs named the letter sequencial_carta_frete; the register's writer fills
-- both names with the letter.
create table if not exists kaldo_fis.cte_carta_frete_emissao (
  id_cte_carta_frete_emissao bigint primary key,
  sequencial_carta_frete     bigint not null
);
alter table kaldo_fis.cte_carta_frete_emissao
  add column if not exists id_cte_carta_frete bigint,
  add column if not exists usuario            text,
  add column if not exists data               timestamp(0);
create sequence if not exists kaldo_fis.sq_cte_carta_frete_emissao;

-- Users allowed a registered second issue.
create table if not exists kaldo_fis.parametros_usuario_2via (
  usuario text primary key
);

-- The carrier's header switch, found by the carrier's entity.
alter table kaldo_ven.parametros
  add column if not exists retirar_cabecalho_carta_frete smallint,
  add column if not exists sequencial_transportadora     numeric(10),
  add column if not exists imp_rastreab_comprov_entrega  smallint,
  add column if not exists imprime_recibo_pgto_entrega   smallint;
create index if not exists parametros_transportadora_ix on kaldo_ven.parametros (sequencial_transportadora);

-- The driver's licence and PIS number; the vehicles' brand.
alter table kaldo_rh.funcionario
  add column if not exists cnh          text,
  add column if not exists validade_cnh date,
  add column if not exists numero_pis   text;
alter table kaldo_fro.equipamento
  add column if not exists marca          text,
  add column if not exists id_cidade_placa bigint;

-- Trips: the drivers in their order.
alter table kaldo_fis.cte_viagem_motorista add column if not exists ordem smallint;

-- Fuelling orders of a trip.
create table if not exists kaldo_fis.cte_viagem_abastecimento (
  id_cte_viagem_abastecimento bigint primary key,
  id_cte_viagem               bigint not null
);
alter table kaldo_fis.cte_viagem_abastecimento
  add column if not exists codigo_ordem_abastecimento numeric(10),
  add column if not exists id_entidade_posto          bigint,
  add column if not exists codigo_veiculo             numeric(10),
  add column if not exists sequencial_produto         bigint,
  add column if not exists quantidade                 numeric(15,4),
  add column if not exists completar_tanque           smallint not null default 0,
  add column if not exists codigo_gerente             numeric(10),
  add column if not exists data_cancelamento          timestamp(0),
  add column if not exists usuario_cancelamento       text,
  add column if not exists sequencial_nota_entrada    bigint;
create index if not exists cte_viagem_abastecimento_viagem_ix
  on kaldo_fis.cte_viagem_abastecimento (id_cte_viagem, codigo_ordem_abastecimento);

-- Entry notes of the letters.
alter table kaldo_mat.nota_entrada add column if not exists sequencial_carta_frete bigint;
create unique index if not exists nota_entrada_carta_frete_ix
  on kaldo_mat.nota_entrada (sequencial_carta_frete) where sequencial_carta_frete is not null;
create sequence if not exists kaldo_mat.sq_nota_entrada;

-- Stand-in of the suite's package routine: one entry note per letter of the
-- CT-e that has none yet, carrying the letter; calling it again adds none.
create or replace function kaldo_fis_pkg_cte.gerar_nota_entrada_carta_frete(p_id_cte numeric) returns integer
  language plpgsql
  as $$
declare
  v_criadas integer;
begin
  insert into kaldo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, sequencial_carta_frete,
                                      especie, serie, nota_entrada, codigo_empresa, id_fornecedor, data_entrada)
  select n.id, n.id, f.sequencial_carta_frete, 'CF', c.serie, c.numero_documento, c.codigo_empresa,
         f.id_entidade_subcontratado, kaldo.sysdate()
    from kaldo_fis.cte_carta_frete f
    join kaldo_fis.cte c on c.id_cte = f.id_cte
    cross join lateral (select nextval('kaldo_mat.sq_nota_entrada') id) n
   where f.id_cte = p_id_cte
     and not exists (select 1 from kaldo_mat.nota_entrada e where e.sequencial_carta_frete = f.sequencial_carta_frete)
  on conflict do nothing;
  get diagnostics v_criadas = row_count;
  return v_criadas;
end
$$;

-- ---- Delivery receipts and stub lists ------------------------------------------

-- Order categories whose documents have no fiscal validity may print
-- before authorisation.
alter table kaldo_ven.categoria_pedido add column if not exists gera_doc_sem_validade_fiscal smallint;

-- What a receipt shows of the invoice, its order and its titles.
alter table kaldo_mat.nota_saida
  add column if not exists sequencial_nota_saida bigint;
alter table kaldo_nfe.nota_fiscal
  add column if not exists placa_veiculo text;
alter table kaldo_ven.pedido
  add column if not exists codigo_condicao_pagamento numeric(6),
  add column if not exists ordem_carregamento        numeric(10),
  add column if not exists mostra_produto_composto   smallint;
alter table kaldo_ven.romaneio
  add column if not exists codigo_motorista    numeric(10),
  add column if not exists codigo_regiao_venda numeric(6);
alter table kaldo_ven.entidade
  add column if not exists fone_contato text,
  add column if not exists celular      text;
create table if not exists kaldo_fin.titulo_receber (
  sequencial_titulo_receber bigint primary key
);
alter table kaldo_fin.titulo_receber
  add column if not exists numero_titulo   text,
  add column if not exists data_vencimento date,
  add column if not exists valor           numeric(15,2);
create table if not exists kaldo_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber bigint not null
);
alter table kaldo_fin.relacionamento_titulo_receber add column if not exists sequencial_nota_saida bigint;

-- The slaughter records of the batches an order item carries.
create table if not exists kaldo_pec.registro_abate (
  id_registro_abate bigint primary key
);
alter table kaldo_pec.registro_abate
  add column if not exists especie          text,
  add column if not exists sequencia_abate  numeric(10),
  add column if not exists data_abate       date;
alter table kaldo_ven.item_pedido_lote
  add column if not exists id_registro_abate bigint,
  add column if not exists valor_unitario    numeric(15,4);
create index if not exists item_pedido_lote_abate_ix on kaldo_ven.item_pedido_lote (id_registro_abate);
