-- The bank's name under the column the payment dialog looks up and lists
-- (nome); rows written with only the older nome_banco get it too, and the
-- other way round, so either reader finds the name.
alter table kaldo_fin.banco add column if not exists nome text;

create or replace function kaldo_fin.banco_nome() returns trigger language plpgsql as $$
begin
  if new.nome is null then
    new.nome := new.nome_banco;
  end if;
  if new.nome_banco is null then
    new.nome_banco := new.nome;
  end if;
  return new;
end $$;

create or replace trigger banco_nome before insert or update on kaldo_fin.banco
  for each row execute function kaldo_fin.banco_nome();

update kaldo_fin.banco set nome = nome_banco where nome is null;
