-- Card payment of sales orders through the checkout service: the orders'
-- link and card state, the item and product columns of the weight and
-- value rules, the card-transaction history, payment conditions and their
-- instalments, the receivable titles of an order, the charge species'
-- checkout set-up, the number masks of the product lines, and the stand-ins
-- of the order package's card routines.

create table if not exists kaldo_ven.pedido (
  sequencial_pedido bigint primary key
);
-- cartao_situacao: 'P' link issued, 'A' authorised or paid, 'R' denied,
-- 'C' voided, deleted, expired or cancelled.
alter table kaldo_ven.pedido
  add column if not exists numero_pedido             numeric(10),
  add column if not exists id_link                   text,
  add column if not exists url_link                  text,
  add column if not exists order_number_link         text,
  add column if not exists situacao                  char(1),
  add column if not exists cartao_situacao           char(1),
  add column if not exists data_alteracao            timestamp(0),
  add column if not exists data_emissao              timestamp(0),
  add column if not exists data_entrega              timestamp(0),
  add column if not exists id_especie_cobranca       numeric(10),
  add column if not exists codigo_condicao_pagamento numeric(10),
  add column if not exists perc_acresc_pre_autorizado numeric(7,4);

create table if not exists kaldo_ven.item_pedido (
  sequencial_item_pedido bigint primary key
);
-- tipo_unidade 'U': sold by the unit (its weight from the average stock
-- weight, else the product's net weight).
alter table kaldo_ven.item_pedido
  add column if not exists sequencial_pedido   bigint,
  add column if not exists sequencial_produto  bigint,
  add column if not exists expedido            smallint not null default 0,
  add column if not exists tipo_unidade        char(1),
  add column if not exists quantidade          numeric(15,4),
  add column if not exists quantidade_peso     numeric(15,4),
  add column if not exists quantidade_expedido numeric(15,4),
  add column if not exists peso_medio_estoque  numeric(15,4),
  add column if not exists valor_unitario      numeric(21,10);
create index if not exists item_pedido_pedido_ix on kaldo_ven.item_pedido (sequencial_pedido);

alter table kaldo_ven.produto
  add column if not exists descricao             text,
  add column if not exists peso_liquido          numeric(15,4),
  add column if not exists codigo_unidade_peso   text,
  add column if not exists codigo_unidade_medida text;

-- The charge species set up for the checkout: tipo_integracao_api 1, the
-- API of the registry, the pre-authorisation's extra percentage.
create table if not exists kaldo_fin.especie_cobranca (
  id_especie_cobranca numeric(10) primary key
);
alter table kaldo_fin.especie_cobranca
  add column if not exists prec_acresc_pre_autorizado numeric(7,4),
  add column if not exists tipo_integracao_api        numeric(2),
  add column if not exists id_integracao_api          numeric(10),
  add column if not exists id_auto_texto_integracao   numeric(10);

-- One row per card event of an order (operacao 'A' link, 'V' capture,
-- 'C' void/cancel, 'F' and 'P' payments; status 1-8).
create sequence if not exists kaldo_ven.sq_historico_transacao_cartao;
create table if not exists kaldo_ven.historico_transacao_cartao (
  id_historico_transacao_cartao bigint primary key
);
alter table kaldo_ven.historico_transacao_cartao
  add column if not exists sequencial_pedido    bigint,
  add column if not exists operacao             char(1),
  add column if not exists data                 timestamp(0),
  add column if not exists data_evento          timestamp(0),
  add column if not exists vigencia_autorizacao timestamp(0),
  add column if not exists valor                numeric(15,2),
  add column if not exists status               numeric(2),
  add column if not exists bandeira             text,
  add column if not exists codigo_autorizacao   text,
  add column if not exists link_preautorizacao  text;
create index if not exists historico_transacao_cartao_pedido_ix
  on kaldo_ven.historico_transacao_cartao (sequencial_pedido, id_historico_transacao_cartao);

-- Payment conditions: tipo_pagamento 'D' counts only the instalments whose
-- day range holds the issue day.
create table if not exists kaldo_ven.condicao_pagamento (
  codigo_condicao_pagamento numeric(10) primary key
);
alter table kaldo_ven.condicao_pagamento
  add column if not exists descricao      text,
  add column if not exists tipo_pagamento char(1);

create table if not exists kaldo_ven.parcela_condicao (
  codigo_condicao_pagamento numeric(10) not null
);
alter table kaldo_ven.parcela_condicao
  add column if not exists numero_parcela  numeric(3),
  add column if not exists dias            numeric(5),
  add column if not exists emissao_inicial numeric(2),
  add column if not exists emissao_final   numeric(2);
create index if not exists parcela_condicao_condicao_ix on kaldo_ven.parcela_condicao (codigo_condicao_pagamento);

create table if not exists kaldo_fin.especie_titulo (
  id_especie_titulo numeric(10) primary key
);
alter table kaldo_fin.especie_titulo
  add column if not exists codigo_especie text,
  add column if not exists descricao      text;

create table if not exists kaldo_fin.titulo_receber (
  sequencial_titulo_receber bigint primary key
);
alter table kaldo_fin.titulo_receber add column if not exists valor numeric(15,2);

create table if not exists kaldo_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber bigint not null
);
alter table kaldo_fin.relacionamento_titulo_receber add column if not exists sequencial_pedido bigint;
create index if not exists relacionamento_titulo_receber_pedido_ix
  on kaldo_fin.relacionamento_titulo_receber (sequencial_pedido);

-- A number written as the suite's database writes it under Brazilian
-- settings, whatever the server's locale: masks of 9, 0, G (group "."),
-- D (decimal ","), an optional leading L (the currency "R$", in a field of
-- ten). The text is right-aligned in the mask's width plus one for the sign
-- ("-" just before the currency or first digit); a whole part 0 is written
-- only where the mask has 0; a value too wide for the mask fills the width
-- with "#". Rounding half away from zero.
create or replace function kaldo.to_char_br(p_valor numeric, p_mascara text) returns text
  language plpgsql immutable
  as $$
declare
  v_moeda      boolean := left(upper(p_mascara), 1) = 'L';
  v_mascara    text := upper(case when left(upper(p_mascara), 1) = 'L' then substr(p_mascara, 2) else p_mascara end);
  v_inteira    text := split_part(v_mascara, 'D', 1);
  v_decimais   integer := length(split_part(v_mascara, 'D', 2));
  v_largura    integer := length(v_mascara) + 1 + case when v_moeda then 10 else 0 end;
  v_posicoes   integer := length(replace(v_inteira, 'G', ''));
  v_valor      numeric := round(abs(p_valor), v_decimais);
  v_digitos    text;
  v_fracao     text := '';
  v_saida      text := '';
  v_usados     integer := 0;
  v_c          text;
  v_i          integer;
  v_zero       integer := position('0' in v_inteira);
begin
  if p_valor is null then
    return null;
  end if;
  v_digitos := trunc(v_valor)::text;
  if v_digitos = '0' then
    v_digitos := '';
  end if;
  if length(v_digitos) > v_posicoes then
    return repeat('#', v_largura);
  end if;
  -- The whole part, from the right of the mask to its left.
  for v_i in reverse length(v_inteira)..1 loop
    v_c := substr(v_inteira, v_i, 1);
    if v_c = 'G' then
      if v_usados < length(v_digitos) or (v_zero > 0 and v_i > v_zero) then
        v_saida := '.' || v_saida;
      end if;
    elsif v_usados < length(v_digitos) then
      v_saida := substr(v_digitos, length(v_digitos) - v_usados, 1) || v_saida;
      v_usados := v_usados + 1;
    elsif v_zero > 0 and v_i >= v_zero then
      v_saida := '0' || v_saida;
    end if;
  end loop;
  if v_decimais > 0 then
    v_fracao := ',' || substr(to_char(v_valor - trunc(v_valor), 'FM0.' || repeat('0', v_decimais)), 3);
  end if;
  v_saida := case when p_valor < 0 and (v_valor <> 0) then '-' else '' end
             || case when v_moeda then 'R$' else '' end || v_saida || v_fracao;
  return lpad(v_saida, v_largura);
end $$;

-- An amount as its digits after two decimals (1234.5 -> '123450'), a
-- weight as its digits after three (the grams); the whole part 0 is
-- written, so 0 becomes '000'.
create or replace function kaldo_ven.digitos_decimais(p_valor numeric, p_decimais integer) returns text
  language sql immutable
  as $$ select replace(to_char(round(coalesce(p_valor, 0), p_decimais),
                               'FM999999999999990.' || repeat('0', p_decimais)), '.', '') $$;

-- The weight and value of an order item by the card module's rules.
create or replace view kaldo_ven.v_item_pedido_cartao as
select i.sequencial_item_pedido, i.sequencial_pedido, p.descricao,
       case when i.expedido = 1 then coalesce(nullif(i.quantidade_peso, 0), i.quantidade)
            when i.tipo_unidade = 'U' then i.quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0)
            else coalesce(i.quantidade, 0) end peso,
       case when i.expedido = 1 then
              case when i.tipo_unidade = 'U' and u.unidade = 'KG' then
                     coalesce(nullif(i.quantidade_peso, 0), i.quantidade * m.peso_medio) * i.valor_unitario
                   when i.tipo_unidade = 'U' then
                     coalesce(nullif(i.quantidade_expedido, 0), i.quantidade) * i.valor_unitario
                   else coalesce(nullif(i.quantidade_peso, 0), i.quantidade) * i.valor_unitario end
            when i.tipo_unidade = 'U' and u.unidade = 'KG' then i.quantidade * m.peso_medio * i.valor_unitario
            else i.quantidade * i.valor_unitario end valor
  from kaldo_ven.item_pedido i
  left join kaldo_ven.produto p on p.sequencial_produto = i.sequencial_produto
  cross join lateral (select coalesce(i.peso_medio_estoque, p.peso_liquido, 0) peso_medio) m
  cross join lateral (select upper(coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida)) unidade) u;

-- The product lines of an order's payment link: one per item, joined with
-- "," as the database's list concatenation does, cut to 512 characters,
-- then "|," made "|".
create or replace function kaldo_ven.descricao_produtos_cartao(p_sequencial_pedido numeric) returns text
  language sql stable
  as $$
  select replace(substr(string_agg(rpad(coalesce(substr(v.descricao, 1, 20), ''), 20) || ' - '
                                   || kaldo.to_char_br(v.peso, '9G999D000') || '(KG) - '
                                   || kaldo.to_char_br(round(v.valor, 2), 'L999G999D00') || '|',
                                   ',' order by v.sequencial_item_pedido), 1, 512), '|,', '|')
    from kaldo_ven.v_item_pedido_cartao v
   where v.sequencial_pedido = p_sequencial_pedido $$;

-- Stand-ins of the order package's card routines. Each call is recorded
-- (chamada); a row of falha naming the routine (and the order, or none for
-- every order) makes it raise. atualiza_perc_pre_autorizacao copies the
-- charge species' extra percentage to the order; busca_valor_pre_autorizacao
-- is the items' value with that percentage, rounded to cents (null without
-- items); inserir_notificacao_link_pgto only records its call.
create schema if not exists kaldo_ven_pkg_pedido;

create table if not exists kaldo_ven_pkg_pedido.chamada (
  id        bigserial primary key,
  rotina    text not null,
  argumento numeric,
  -- the clock inline, not kaldo.sysdate(): tests swap that routine for a failing one
  momento   timestamp(0) not null default date_trunc('second', clock_timestamp()::timestamp)
);
create table if not exists kaldo_ven_pkg_pedido.falha (
  rotina    text not null,
  argumento numeric
);

create or replace function kaldo_ven_pkg_pedido.registra_chamada(p_rotina text, p_argumento numeric)
  returns void
  language plpgsql volatile
  as $$
begin
  insert into kaldo_ven_pkg_pedido.chamada (rotina, argumento) values (p_rotina, p_argumento);
  if exists (select 1 from kaldo_ven_pkg_pedido.falha f
              where f.rotina = p_rotina and (f.argumento is null or f.argumento = p_argumento)) then
    raise exception 'Falha provocada em %(%)', p_rotina, p_argumento;
  end if;
end $$;

create or replace function kaldo_ven_pkg_pedido.atualiza_perc_pre_autorizacao(p_sequencial_pedido numeric)
  returns void
  language plpgsql volatile
  as $$
begin
  perform kaldo_ven_pkg_pedido.registra_chamada('atualiza_perc_pre_autorizacao', p_sequencial_pedido);
  update kaldo_ven.pedido p
     set perc_acresc_pre_autorizado = coalesce(e.prec_acresc_pre_autorizado, 0)
    from kaldo_fin.especie_cobranca e
   where p.sequencial_pedido = p_sequencial_pedido
     and e.id_especie_cobranca = p.id_especie_cobranca;
end $$;

create or replace function kaldo_ven_pkg_pedido.busca_valor_pre_autorizacao(p_sequencial_pedido numeric)
  returns numeric
  language plpgsql volatile
  as $$
declare
  v_valor numeric;
begin
  perform kaldo_ven_pkg_pedido.registra_chamada('busca_valor_pre_autorizacao', p_sequencial_pedido);
  select round(sum(v.valor) * (1 + coalesce(max(p.perc_acresc_pre_autorizado), 0) / 100), 2)
    into v_valor
    from kaldo_ven.v_item_pedido_cartao v
    join kaldo_ven.pedido p on p.sequencial_pedido = v.sequencial_pedido
   where v.sequencial_pedido = p_sequencial_pedido;
  return v_valor;
end $$;

create or replace function kaldo_ven_pkg_pedido.inserir_notificacao_link_pgto(p_sequencial_pedido numeric)
  returns void
  language plpgsql volatile
  as $$
begin
  perform kaldo_ven_pkg_pedido.registra_chamada('inserir_notificacao_link_pgto', p_sequencial_pedido);
end $$;
