-- What the console's manifest events, e-mail, observations and the
-- cancellation dialog read and write beyond the manifest itself.

-- Drivers are employees: the driver event posts the employee's own name.
alter table kaldo_rh.funcionario add column if not exists nome text;

create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal add column if not exists id_entidade_dest bigint;

create table if not exists kaldo_fis.cte (
  id_cte bigint primary key
);
alter table kaldo_fis.cte
  add column if not exists destinatario_id_entidade bigint,
  add column if not exists observacoes_gerais       text;

create table if not exists kaldo_mat.nota_saida (
  id_nota_fiscal      bigint not null,
  sequencial_romaneio bigint not null
);
alter table kaldo_mat.nota_saida add column if not exists observacoes_corpo text;

create table if not exists kaldo_mat.nota_entrada (
  id_nota_entrada bigint primary key
);
alter table kaldo_mat.nota_entrada
  add column if not exists id_nota_fiscal         bigint,
  add column if not exists observacoes_adicionais text;

alter table kaldo_ven.parametros
  add column if not exists utiliza_nfe                 smallint,
  add column if not exists exige_recepcao_cancelamento smallint,
  add column if not exists realiza_recepcao_auto       smallint;
