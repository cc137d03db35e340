-- Financial documents of the selected invoices: the pending-stub list of the
-- load's customers (sales parameters, the invoice's stub number), the return
-- occurrences whose entry notes give the return vouchers, the collection
-- species' type (trade bills for "CA"), and the certificate settings.

create table if not exists kaldo_ven.parametros (
  codigo_empresa numeric(5) primary key
);
alter table kaldo_ven.parametros
  add column if not exists imprime_canhoto_pendente_fat smallint default 0,
  add column if not exists canhoto_pendente_dias        integer default 0,
  add column if not exists serie                        text,
  add column if not exists graus                        text,
  add column if not exists vias                         text,
  add column if not exists informar_numero_sif          smallint default 0,
  add column if not exists imprime_dados_certificado    smallint default 0;

create table if not exists kaldo_fis.empresa (
  codigo_empresa numeric(5) primary key
);
alter table kaldo_fis.empresa add column if not exists sif text;

create table if not exists kaldo_fin.especie_cobranca (
  id_especie_cobranca bigint primary key
);
alter table kaldo_fin.especie_cobranca add column if not exists tipo text;

-- The stub number written when the signed stub of an invoice came back.
create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal
  add column if not exists numero_canhoto text,
  add column if not exists data_saida     timestamp(0);

-- A return occurrence of an invoice (opcao_devolucao 'C': the customer gets
-- a voucher), the entry note that took the goods back, and whether the
-- voucher was used already.
create table if not exists kaldo_ven.boletim_ocorrencia (
  id_boletim_ocorrencia bigint primary key
);
alter table kaldo_ven.boletim_ocorrencia
  add column if not exists id_nota_fiscal      bigint,
  add column if not exists opcao_devolucao     char(1),
  add column if not exists id_nota_entrada     bigint,
  add column if not exists voucher_utilizado   smallint not null default 0,
  add column if not exists data_ocorrencia     timestamp(0);
create index if not exists boletim_ocorrencia_nota_ix on kaldo_ven.boletim_ocorrencia (id_nota_fiscal);

-- The trade-bill layout is a name ("PADRAO" or a trade-bill routine's),
-- not a switch.
alter table kaldo.config_kaldo alter column imprime_duplicata type text using imprime_duplicata::text;
