-- What the console's EPEC pending-document count reads of the invoices.
create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal
  add column if not exists codigo_empresa numeric(5),
  add column if not exists situacao       char(1),
  add column if not exists forma_emissao  smallint,
  add column if not exists chave_acesso   text;

create index if not exists nota_fiscal_epec_ix
  on kaldo_nfe.nota_fiscal (codigo_empresa, situacao, forma_emissao);
