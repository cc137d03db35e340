-- Sanitary certificate and transit guide of outgoing notes: the plant's
-- print routines are named in the configuration (routine names, not
-- switches), the service items carry product, quantities, weight and the
-- consignee of each item, and products their edible flag, certificate
-- description, volume species and brand.

alter table kaldo.config_kaldo
  alter column imprime_guia_transito type text using imprime_guia_transito::text,
  alter column imprime_certificado_inspecao type text using imprime_certificado_inspecao::text;

create table if not exists kaldo_mat.item_nota_servico (
  id_item_nota_servico bigint primary key
);
-- codigo_cliente: the consignee of the item when it is not the note's customer.
alter table kaldo_mat.item_nota_servico
  add column if not exists sequencial_nota_saida bigint,
  add column if not exists codigo_produto        numeric(10),
  add column if not exists descricao             text,
  add column if not exists unidade               text,
  add column if not exists quantidade            numeric(15,4),
  add column if not exists peso                  numeric(15,4),
  add column if not exists codigo_cliente        numeric(10);
create index if not exists item_nota_servico_nota_ix on kaldo_mat.item_nota_servico (sequencial_nota_saida);

-- comestivel: 1 edible, 0 or null inedible.
alter table kaldo_ven.produto
  add column if not exists comestivel             smallint,
  add column if not exists descricao_certificado  text,
  add column if not exists especie_volume         text,
  add column if not exists marca                  text;

alter table kaldo_fis.empresa
  add column if not exists razao_social  text,
  add column if not exists nome_fantasia text,
  add column if not exists endereco      text,
  add column if not exists cidade        text,
  add column if not exists uf            char(2),
  add column if not exists sif           text;

create table if not exists kaldo_fin.cliente (
  id_entidade bigint
);
alter table kaldo_fin.cliente
  add column if not exists codigo_cliente bigint,
  add column if not exists razao_social   text,
  add column if not exists endereco       text,
  add column if not exists cidade         text,
  add column if not exists uf             char(2);

alter table kaldo_mat.nota_saida
  add column if not exists sequencial_nota_saida bigint,
  add column if not exists nota_saida            numeric(10),
  add column if not exists situacao              char(1),
  add column if not exists codigo_empresa        numeric(5),
  add column if not exists codigo_cliente        bigint;
create index if not exists nota_saida_sequencial_ix on kaldo_mat.nota_saida (sequencial_nota_saida);
create index if not exists nota_saida_numero_ix on kaldo_mat.nota_saida (nota_saida, codigo_empresa);
