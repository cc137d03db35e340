-- The suite's KALDO_FIS.PKG_CTE as the console reaches it: the captions of
-- a CT-e's status and form of emission, and the fiscal cancellation.
create schema if not exists kaldo_fis_pkg_cte;

create or replace function kaldo_fis_pkg_cte.descricao_situacao(p_situacao text) returns text
  language sql immutable
  as $$
    select case coalesce(nullif(p_situacao, ''), 'D')
             when 'D' then 'Em Digitação'
             when 'P' then 'Em Processamento'
             when 'A' then 'Autorizado'
             when 'G' then 'Denegado'
             when 'C' then 'Cancelado'
             else 'Situação ' || p_situacao || ' desconhecida'
           end
  $$;

create or replace function kaldo_fis_pkg_cte.descricao_forma_emissao(p_forma_emissao numeric) returns text
  language sql immutable
  as $$
    select case coalesce(p_forma_emissao, 1)
             when 1 then 'Normal'
             when 4 then 'EPEC'
             when 5 then 'FS-DA'
             when 7 then 'SVC-RS'
             when 8 then 'SVC-SP'
             else 'Contingência'
           end
  $$;

-- cancelar_cte undoes a CT-e's effects in the suite (titles, stock, books),
-- which live outside this module: the stand-in records each call with the
-- replication mode it ran in. A CT-e listed in cancelar_cte_falha makes
-- the call fail, as the suite's package does when it refuses.
create table if not exists kaldo_fis_pkg_cte.cancelar_cte_chamada (
  id_cte     bigint,
  data       timestamp(0),
  tipo       char(1),
  replicacao smallint,
  momento    timestamp(0) default clock_timestamp()::timestamp(0)
);
create table if not exists kaldo_fis_pkg_cte.cancelar_cte_falha (
  id_cte bigint primary key
);

create or replace function kaldo_fis_pkg_cte.cancelar_cte(p_id_cte numeric, p_data timestamp, p_tipo text)
  returns void language plpgsql
  as $$
begin
  if exists (select 1 from kaldo_fis_pkg_cte.cancelar_cte_falha f where f.id_cte = p_id_cte) then
    raise exception 'Não foi possível cancelar o CTe % no fiscal', p_id_cte;
  end if;
  insert into kaldo_fis_pkg_cte.cancelar_cte_chamada (id_cte, data, tipo, replicacao)
  values (p_id_cte, p_data, p_tipo, kaldo_pkg_rpl.replication_mode());
end $$;
