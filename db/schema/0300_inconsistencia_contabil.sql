-- Accounting inconsistencies of a failed on-line posting: recorded by the
-- package when the error window meets a "CTB_ONLINE" message, listed, then
-- cleared. Both tables are private to the session, so the clean-up of one
-- session never touches another's rows.
select kaldo.criar_tabela_sessao('kaldo_fis', 'inconsistencia_contabilizacao',
  'codigo_empresa numeric(5), data timestamp(0), chave text, especie text, documento text, descricao_erro text',
  'data');

-- The posting itself lives outside the module: its inconsistencies wait
-- here (filled and committed by whoever posts, the tests and the demo)
-- until grava_inconsistencia records them.
select kaldo.criar_tabela_sessao('kaldo_fis', 'inconsistencia_contabil_pendente',
  'codigo_empresa numeric(5), data timestamp(0), chave text, especie text, documento text, descricao_erro text',
  '');

create schema if not exists kaldo_fis_pkg_inconsistencia_contabil;

create function kaldo_fis_pkg_inconsistencia_contabil.grava_inconsistencia() returns void
  language sql
  as $$
  insert into kaldo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  select codigo_empresa, data, chave, especie, documento, descricao_erro
    from kaldo_fis.inconsistencia_contabil_pendente;
$$;

create function kaldo_fis_pkg_inconsistencia_contabil.zera_inconsistencia() returns void
  language sql
  as $$
  delete from kaldo_fis.inconsistencia_contabil_pendente;
$$;
