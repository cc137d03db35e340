-- CT-e cancellation: the receivable titles a CT-e raised, the payments
-- received on them as the finance package reports them, and the session
-- user the fiscal package records its changes under.
create table if not exists kaldo_fis.cte_titulo_receber (
  id_cte                    numeric(15) not null,
  sequencial_titulo_receber numeric(15) not null,
  primary key (id_cte, sequencial_titulo_receber)
);

-- The suite's KALDO_FIN.PKG_TITULO_RECEBER lives outside this module: the
-- stand-in reads what was received on a title from a table of its own.
create schema if not exists kaldo_fin_pkg_titulo_receber;
create table if not exists kaldo_fin_pkg_titulo_receber.valor_recebido (
  sequencial_titulo_receber numeric(15) primary key,
  valor                     numeric(15, 2) not null default 0
);

create or replace function kaldo_fin_pkg_titulo_receber.valor_recebido_todos(p_sequencial numeric)
  returns numeric language sql stable
  as $$
    select coalesce((select v.valor from kaldo_fin_pkg_titulo_receber.valor_recebido v
                      where v.sequencial_titulo_receber = p_sequencial), 0)
  $$;

-- The user the suite's packages name in what they write, for the session.
create or replace function kaldo_pkg_kaldo.set_usuario(p_usuario text) returns void
  language sql volatile
  as $$ select set_config('kaldo_pkg_kaldo.usuario', coalesce(p_usuario, ''), false); $$;
create or replace function kaldo_pkg_kaldo.get_usuario() returns text
  language sql stable
  as $$ select nullif(current_setting('kaldo_pkg_kaldo.usuario', true), '') $$;

-- The billing address's customer contact, read with the address by the CT-e e-mail.
alter table kaldo_ven.entidade_email add column if not exists id_cliente_mail numeric(15);
