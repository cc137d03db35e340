-- The password of the role KALDO_USER is a deployment setting: only its
-- salted hash is stored, and the module checks it before SET ROLE.

create table kaldo.role_senha (
  id integer primary key default 1 check (id = 1),
  sal text not null,
  hash text not null
);
revoke all on kaldo.role_senha from public;

create function kaldo.definir_senha_role(p_senha text) returns void
  language plpgsql volatile security definer set search_path = pg_catalog
  as $$
declare
  s text := gen_random_uuid()::text;
begin
  insert into kaldo.role_senha (id, sal, hash)
  values (1, s, encode(sha256(convert_to(s || p_senha, 'UTF8')), 'hex'))
  on conflict (id) do update set sal = excluded.sal, hash = excluded.hash;
end $$;
revoke all on function kaldo.definir_senha_role(text) from public;

create function kaldo.verificar_senha_role(p_senha text) returns void
  language plpgsql stable security definer set search_path = pg_catalog
  as $$
declare
  r record;
begin
  select sal, hash into r from kaldo.role_senha where id = 1;
  if not found or p_senha is null
     or encode(sha256(convert_to(r.sal || p_senha, 'UTF8')), 'hex') <> r.hash then
    raise exception 'Senha da role KALDO_USER inválida' using errcode = '28P01';
  end if;
end $$;
