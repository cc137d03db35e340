-- What the console reads and calls around the slips and payments of the
-- invoices it sends: the client's own interest, billing instruction and
-- credit analysis, the credit-analysis types, the notes' distribution mark,
-- the commission type of a representative, the Supplier Pay marks of orders
-- and invoices, and the card history's reason. The Supplier Pay package is
-- a stand-in: each procedure records its call in chamada and raises when a
-- row of falha names it (and the invoice, or none); a raising call's record
-- goes with its failed statement. Tables other areas make too
-- are made only when missing and widened, never remade.

-- utiliza_mora_diaria 1: the client's own daily interest
-- (percentual_mora_diaria) wins over the species'. forma_analise_credito 2:
-- the client's sales are financed by Supplier Pay.
alter table kaldo_fin.cliente
  add column if not exists utiliza_mora_diaria      smallint,
  add column if not exists percentual_mora_diaria   numeric(15,4),
  add column if not exists forma_analise_credito    numeric(2),
  add column if not exists id_tipo_analise_credito  numeric(10);

-- supplier_envio_nfe_fsda 1: an FS-DA invoice is billed to Supplier Pay
-- while it is still being processed.
create table if not exists kaldo_fin.tipo_analise_credito (
  id_tipo_analise_credito numeric(10) primary key
);
alter table kaldo_fin.tipo_analise_credito
  add column if not exists descricao               text,
  add column if not exists supplier_envio_nfe_fsda smallint;

-- The billing instruction a client's slips carry.
create table if not exists kaldo_fin.instrucao_cliente (
  codigo_cliente bigint primary key
);
alter table kaldo_fin.instrucao_cliente add column if not exists complemento text;

-- A representative who is a client (codigo_cliente) and its commission
-- type; composicao R: the commission is part of the price.
create table if not exists kaldo_fin.representante (
  codigo_representante bigint primary key
);
alter table kaldo_fin.representante
  add column if not exists codigo_cliente   bigint,
  add column if not exists id_tipo_comissao numeric(10);
create table if not exists kaldo_ven.tipo_comissao (
  id_tipo_comissao numeric(10) primary key
);
alter table kaldo_ven.tipo_comissao
  add column if not exists descricao  text,
  add column if not exists composicao char(1);

alter table kaldo_mat.nota_saida add column if not exists distribuir text;

-- The Supplier Pay transaction of an order, and when the service cancelled
-- an invoice's billing.
alter table kaldo_ven.pedido add column if not exists supplier_codigo_transacao text;
alter table kaldo_nfe.nota_fiscal
  add column if not exists data_cancelamento            timestamp(0),
  add column if not exists supplier_pay_data_cancelada  timestamp(0);

alter table kaldo_ven.historico_transacao_cartao add column if not exists motivo text;

-- ---------------------------------------------------------------------------
-- Supplier Pay package (stand-in)
-- ---------------------------------------------------------------------------

create schema if not exists kaldo_ven_pkg_supplier_pay;

create table if not exists kaldo_ven_pkg_supplier_pay.chamada (
  id             bigserial primary key,
  rotina         text not null,
  id_nota_fiscal numeric
);
create table if not exists kaldo_ven_pkg_supplier_pay.falha (
  rotina         text not null,
  id_nota_fiscal numeric,
  mensagem       text
);

create or replace function kaldo_ven_pkg_supplier_pay.registra_chamada(p_rotina text, p_id_nota_fiscal numeric)
  returns void
  language plpgsql volatile
  as $$
declare
  v_mensagem text;
begin
  insert into kaldo_ven_pkg_supplier_pay.chamada (rotina, id_nota_fiscal) values (p_rotina, p_id_nota_fiscal);
  select coalesce(f.mensagem, 'Falha Supplier Pay em ' || p_rotina) into v_mensagem
    from kaldo_ven_pkg_supplier_pay.falha f
   where f.rotina = p_rotina and (f.id_nota_fiscal is null or f.id_nota_fiscal = p_id_nota_fiscal)
   limit 1;
  if found then
    raise exception '%', v_mensagem;
  end if;
end $$;

create or replace function kaldo_ven_pkg_supplier_pay.revalidarpreautorizacao(p_id_nota_fiscal numeric)
  returns void language plpgsql volatile as $$
begin
  perform kaldo_ven_pkg_supplier_pay.registra_chamada('revalidarpreautorizacao', p_id_nota_fiscal);
end $$;

create or replace function kaldo_ven_pkg_supplier_pay.enviarfaturamento(p_id_nota_fiscal numeric)
  returns void language plpgsql volatile as $$
begin
  perform kaldo_ven_pkg_supplier_pay.registra_chamada('enviarfaturamento', p_id_nota_fiscal);
end $$;

create or replace function kaldo_ven_pkg_supplier_pay.solicitarboletos(p_id_nota_fiscal numeric)
  returns void language plpgsql volatile as $$
begin
  perform kaldo_ven_pkg_supplier_pay.registra_chamada('solicitarboletos', p_id_nota_fiscal);
end $$;

-- The cancellation also marks the invoice, as the service's answer does.
create or replace function kaldo_ven_pkg_supplier_pay.cancelarfaturamento(p_id_nota_fiscal numeric)
  returns void language plpgsql volatile as $$
begin
  update kaldo_nfe.nota_fiscal set supplier_pay_data_cancelada = kaldo.sysdate()
   where id_nota_fiscal = p_id_nota_fiscal;
  perform kaldo_ven_pkg_supplier_pay.registra_chamada('cancelarfaturamento', p_id_nota_fiscal);
end $$;
