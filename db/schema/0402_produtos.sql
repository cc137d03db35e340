-- Products with their fiscal classification and the sources of a
-- product's GTIN: the material's bar code and the company's EAN codes,
-- some of them in a homologated range.

create table if not exists kaldo_fis.classificacao_fiscal (
  id_classificacao_fiscal bigint primary key,
  codigo_classificacao    text,
  codigo_ncm              text,
  descricao               text
);

create table if not exists kaldo_mat.material (
  codigo_material     numeric(10) primary key,
  tipo_material       char(1),
  codigo_barra        text,
  padrao_codigo_barra text
);

create table if not exists kaldo_ven.produto (
  sequencial_produto      bigint primary key,
  codigo_produto          numeric(10),
  descricao               text,
  id_classificacao_fiscal bigint,
  codigo_material         numeric(10)
);
create index if not exists produto_codigo_ix on kaldo_ven.produto (codigo_produto);

-- padrao is the code's length ("8", "12", "13", "14") or "UI".
create table if not exists kaldo_ven.produto_ean (
  codigo_empresa numeric(5) not null,
  codigo_produto text not null,
  natureza       char(1),      -- P product, M material
  codigo_ean     text not null,
  padrao         text
);
create index if not exists produto_ean_ix on kaldo_ven.produto_ean (codigo_empresa, codigo_produto);

create table if not exists kaldo_mat.ean_homologado (
  id_ean_homologado     bigint primary key,
  contrato              text not null,
  faixa_produto_inicial numeric(10) not null,
  faixa_produto_final   numeric(10) not null
);
