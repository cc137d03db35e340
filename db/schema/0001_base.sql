-- The suite's schemas, the server clock, the session token and the
-- session-private pattern. Loaded in file-name order into an empty database.

create schema if not exists kaldo;
create schema if not exists kaldo_fis;
create schema if not exists kaldo_nfe;
create schema if not exists kaldo_ven;
create schema if not exists kaldo_fin;
create schema if not exists kaldo_mat;
create schema if not exists kaldo_rh;
create schema if not exists kaldo_pdv;
create schema if not exists kaldo_fro;

do $$
begin
  if not exists (select 1 from pg_roles where rolname = 'kaldo_user') then
    create role kaldo_user nologin;
  end if;
end $$;

-- One-row table for statements that need a FROM.
create table public.dual (dummy char(1) not null);
insert into public.dual values ('X');

-- The server clock of a statement, truncated to the second like the
-- suite's SYSDATE (a bare cast to timestamp(0) would round).
create function kaldo.sysdate() returns timestamp(0)
  language sql volatile
  as $$ select date_trunc('second', clock_timestamp()::timestamp)::timestamp(0) $$;

-- A token unique to the database session: made once per session and kept
-- in a session setting, so rows of ended sessions never match again.
create function kaldo.session_token() returns text
  language plpgsql stable parallel unsafe
  as $$
declare
  t text := current_setting('kaldo.session_token', true);
begin
  if t is null or t = '' then
    t := gen_random_uuid()::text;
    perform set_config('kaldo.session_token', t, false);
  end if;
  return t;
end $$;

-- Makes a table private to the session: a base table <name>_sessao with a
-- token column defaulting to the session's token and an index leading with
-- it, and the auto-updatable view <name> that shows only the session's rows.
-- Called with constant names by the schema files only.
create function kaldo.criar_tabela_sessao(p_schema text, p_name text, p_columns text, p_index text)
  returns void language plpgsql
  as $$
declare
  cols text;
begin
  execute format('create table %I.%I (sessao text not null default kaldo.session_token(), %s)',
                 p_schema, p_name || '_sessao', p_columns);
  execute format('create index %I on %I.%I (sessao%s)', p_name || '_sessao_ix', p_schema, p_name || '_sessao',
                 case when coalesce(p_index, '') = '' then '' else ', ' || p_index end);
  select string_agg(quote_ident(attname), ', ' order by attnum) into cols
    from pg_attribute
   where attrelid = format('%I.%I', p_schema, p_name || '_sessao')::regclass
     and attnum > 0 and not attisdropped and attname <> 'sessao';
  execute format('create view %I.%I as select %s from %I.%I where sessao = kaldo.session_token()',
                 p_schema, p_name, cols, p_schema, p_name || '_sessao');
end $$;
