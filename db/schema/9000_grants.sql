-- The role KALDO_USER reaches every object of the suite's schemas. Runs last.
do $$
declare
  s text;
begin
  foreach s in array array['kaldo', 'kaldo_fis', 'kaldo_nfe', 'kaldo_ven', 'kaldo_fin', 'kaldo_mat', 'kaldo_rh',
                           'kaldo_pdv', 'kaldo_fro']
                     || array(select nspname::text from pg_namespace where nspname like 'kaldo\_%\_%' or nspname like 'kaldo_pkg_%')
  loop
    execute format('grant usage on schema %I to kaldo_user', s);
    execute format('grant select, insert, update, delete on all tables in schema %I to kaldo_user', s);
    execute format('grant usage, select, update on all sequences in schema %I to kaldo_user', s);
    execute format('grant execute on all functions in schema %I to kaldo_user', s);
  end loop;
end $$;
grant select on public.dual to kaldo_user;
revoke all on kaldo.role_senha from kaldo_user;
revoke execute on function kaldo.definir_senha_role(text) from kaldo_user;
-- Users read their company permissions; granting them is the administrators'.
revoke insert, update, delete on kaldo.usuario_empresa from kaldo_user;
-- The production batches the box transfer reads (kaldo_pcp is not caught by the patterns above).
grant usage on schema kaldo_pcp to kaldo_user;
grant select, insert, update, delete on all tables in schema kaldo_pcp to kaldo_user;
-- The cattle purchase orders the NF-e console's purchase-order tab reads (kaldo_pec is not caught either).
grant usage on schema kaldo_pec to kaldo_user;
grant select, insert, update, delete on all tables in schema kaldo_pec to kaldo_user;
