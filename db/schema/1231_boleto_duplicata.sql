-- The trade bills (duplicatas) of the selected output notes: the columns the
-- printout reads of companies, clients and notes (the CNPJ as printed and
-- the amount in words are kaldo.formata_cnpj and kaldo.extenso, of
-- 1000_conferencia_edoc.sql).

alter table kaldo_fis.empresa
  add column if not exists razao_social       text,
  add column if not exists endereco           text,
  add column if not exists numero             text,
  add column if not exists bairro             text,
  add column if not exists cidade             text,
  add column if not exists uf                 char(2),
  add column if not exists fone               text,
  add column if not exists cgc                text,
  add column if not exists inscricao_estadual text,
  add column if not exists logotipo           bytea;

alter table kaldo_fin.cliente
  add column if not exists cidade             text,
  add column if not exists uf                 char(2),
  add column if not exists inscricao_estadual text;

alter table kaldo_mat.nota_saida
  add column if not exists sequencial_pedido bigint,
  add column if not exists codigo_cliente    bigint,
  add column if not exists valor_total       numeric(15,2);
create index if not exists nota_saida_pedido_ix on kaldo_mat.nota_saida (sequencial_pedido);
create index if not exists relacionamento_pedido_ix
  on kaldo_fin.relacionamento_titulo_receber (sequencial_pedido);

