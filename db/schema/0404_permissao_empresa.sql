-- Which companies a database user may work in. A row with a company code
-- grants that company; a row without one grants every company (the
-- installation's administrators). User names are stored in capitals.

create table kaldo.usuario_empresa (
  id_usuario_empresa bigint generated always as identity primary key,
  username           text not null check (username = upper(username)),
  codigo_empresa     numeric(5)
);
create unique index usuario_empresa_ix
  on kaldo.usuario_empresa (username, coalesce(codigo_empresa, -1));

-- 1 when the session's user may work in the company, else 0.
create or replace function kaldo.permissao_empresa(p_codigo_empresa numeric) returns numeric
  language sql stable
  as $$
    select case when exists (select 1
                               from kaldo.usuario_empresa u
                              where u.username = upper(session_user)
                                and (u.codigo_empresa is null or u.codigo_empresa = p_codigo_empresa))
                then 1 else 0 end
  $$;

-- The user that builds the database administers it.
insert into kaldo.usuario_empresa (username, codigo_empresa) values (upper(session_user), null);
