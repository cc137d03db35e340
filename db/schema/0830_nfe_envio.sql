-- What the NF-e send, resolve and status writers read and write: the batch
-- numbers, the invoice's transmission columns and the suite's
-- KALDO_NFE.PKG_NOTA_FISCAL as the console reaches it. The package's real
-- work (carrier rules, denial, fiscal cancellation) lives outside this
-- module: the stand-ins record each call and fail when a test row asks.
create sequence if not exists kaldo_nfe.sq_numero_lote;

create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal
  add column if not exists situacao                      char(1),
  add column if not exists forma_emissao                 smallint,
  add column if not exists chave_acesso                  text,
  add column if not exists usuario_transmissao           text,
  add column if not exists data_autorizacao              timestamp(0),
  add column if not exists numero_protocolo              text,
  add column if not exists arquivo_nfe                   text,
  add column if not exists data_contingencia             timestamp(0),
  add column if not exists justificativa_contingencia    text,
  add column if not exists numero_protocolo_cancelamento text,
  add column if not exists data_cancelamento             timestamp(0),
  add column if not exists xml_cancelamento              text;

-- Text of an emission mode code.
create or replace function kaldo_nfe.descricao_forma_emissao(p_forma_emissao numeric) returns text
  language sql immutable
  as $$
    select case coalesce(p_forma_emissao, 1)
             when 1 then 'Normal'
             when 2 then 'Contingência FS'
             when 3 then 'SCAN'
             when 4 then 'EPEC'
             when 5 then 'FS-DA'
             when 6 then 'SVC-AN'
             when 7 then 'SVC-RS'
             else 'Contingência'
           end
  $$;

create schema if not exists kaldo_nfe_pkg_nota_fiscal;

-- Every call of a stand-in, with its arguments as text and the replication
-- mode it ran in.
create table if not exists kaldo_nfe_pkg_nota_fiscal.chamada (
  rotina         text not null,
  id_nota_fiscal bigint,
  argumentos     text,
  replicacao     smallint,
  ordem          bigserial primary key
);
-- A row here makes the named routine fail for that invoice.
create table if not exists kaldo_nfe_pkg_nota_fiscal.falha (
  rotina         text not null,
  id_nota_fiscal bigint not null,
  mensagem       text not null,
  primary key (rotina, id_nota_fiscal)
);

create or replace function kaldo_nfe_pkg_nota_fiscal.registrar(p_rotina text, p_id_nota numeric, p_argumentos text)
  returns void language plpgsql
  as $$
declare
  v_mensagem text;
begin
  select f.mensagem into v_mensagem
    from kaldo_nfe_pkg_nota_fiscal.falha f
   where f.rotina = p_rotina and f.id_nota_fiscal = p_id_nota;
  if v_mensagem is not null then
    raise exception '%', v_mensagem;
  end if;
  insert into kaldo_nfe_pkg_nota_fiscal.chamada (rotina, id_nota_fiscal, argumentos, replicacao)
  values (p_rotina, p_id_nota, p_argumentos, kaldo_pkg_rpl.replication_mode());
end $$;

-- The carrier rules of the invoice; raises when they are not met.
create or replace function kaldo_nfe_pkg_nota_fiscal.validaregratransportadora(p_id_nota numeric)
  returns void language plpgsql
  as $$
begin
  perform kaldo_nfe_pkg_nota_fiscal.registrar('validaregratransportadora', p_id_nota, null);
end $$;

-- Mode and contingency reason of the invoice; the time of the contingency
-- is kept while the invoice stays outside the Normal mode.
create or replace function kaldo_nfe_pkg_nota_fiscal.setarformaemissao(p_id_nota numeric, p_forma_emissao numeric,
                                                                       p_justificativa text)
  returns void language plpgsql
  as $$
begin
  perform kaldo_nfe_pkg_nota_fiscal.registrar('setarformaemissao', p_id_nota,
                                              p_forma_emissao::text || '|' || coalesce(p_justificativa, ''));
  update kaldo_nfe.nota_fiscal
     set forma_emissao = p_forma_emissao,
         data_contingencia = case when p_forma_emissao = 1 then null else coalesce(data_contingencia, kaldo.sysdate()) end,
         justificativa_contingencia = case when p_forma_emissao = 1 then null else p_justificativa end
   where id_nota_fiscal = p_id_nota;
end $$;

-- The denial: status G and the suite's reversal of the invoice's effects.
create or replace function kaldo_nfe_pkg_nota_fiscal.denegar_nfe_facade(p_id_nota numeric)
  returns void language plpgsql
  as $$
begin
  perform kaldo_nfe_pkg_nota_fiscal.registrar('denegar_nfe_facade', p_id_nota, null);
  update kaldo_nfe.nota_fiscal set situacao = 'G' where id_nota_fiscal = p_id_nota;
end $$;

alter table kaldo_nfe.nota_fiscal
  add column if not exists justificativa_cancelamento text;

-- The session's user as the suite's packages read it.
create schema if not exists kaldo_pkg_kaldo;
create or replace function kaldo_pkg_kaldo.set_usuario(p_usuario text) returns void
  language sql
  as $$ select set_config('kaldo_pkg_kaldo.usuario', coalesce(p_usuario, ''), false); $$;

-- The suite's cancellation of an invoice (titles, stock, books). It runs
-- once per invoice: the console calls it again when the status is written
-- after a consult, and that second call changes nothing.
create table if not exists kaldo_nfe_pkg_nota_fiscal.nota_cancelada (
  id_nota_fiscal bigint primary key
);
create or replace function kaldo_nfe_pkg_nota_fiscal.cancelar_nfe(p_id_nota numeric, p_reimprime numeric,
                                                                  p_justificativa text, p_data timestamp,
                                                                  p_motivo text, p_id_recepcao_fisica text,
                                                                  p_sequencia_pedido_destino text)
  returns void language plpgsql
  as $$
begin
  if exists (select 1 from kaldo_nfe_pkg_nota_fiscal.nota_cancelada c where c.id_nota_fiscal = p_id_nota) then
    return;
  end if;
  perform kaldo_nfe_pkg_nota_fiscal.registrar('cancelar_nfe', p_id_nota,
    concat_ws('|', p_reimprime::text, coalesce(p_justificativa, ''), to_char(p_data, 'DD/MM/YYYY HH24:MI:SS'), coalesce(p_motivo, ''),
              coalesce(p_id_recepcao_fisica, '<null>'), coalesce(p_sequencia_pedido_destino, '<null>'),
              current_setting('kaldo_pkg_kaldo.usuario', true)));
  insert into kaldo_nfe_pkg_nota_fiscal.nota_cancelada (id_nota_fiscal) values (p_id_nota);
end $$;

-- The typeable line of the invoice's first bank slip; the titles live
-- outside this module: the stand-in reads what a test put in
-- linha_digitavel.
create table if not exists kaldo_nfe_pkg_nota_fiscal.linha_digitavel (
  id_nota_fiscal bigint primary key,
  linha          text
);
create or replace function kaldo_nfe_pkg_nota_fiscal.linha_digitavel_nota(p_id_nota numeric) returns text
  language sql stable
  as $$ select l.linha from kaldo_nfe_pkg_nota_fiscal.linha_digitavel l where l.id_nota_fiscal = p_id_nota $$;

-- The sales parameters the NF-e tab reads on entry.
alter table kaldo_ven.parametros
  add column if not exists utiliza_monitoramento_viagem smallint,
  add column if not exists integra_safe_trace           smallint,
  add column if not exists utiliza_nfe                  smallint;
