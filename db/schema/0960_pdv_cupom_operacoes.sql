-- What the coupon operations read and write besides the coupon's record:
-- the batch numbers of the NFC-e and NF-e sends, the closings of the cash
-- registers (a closed register forbids a cancellation), the SAT settings
-- of the points of sale and companies, and the sources of the CF-e SAT tags.

create sequence if not exists kaldo_pdv.sq_numero_lote_nfce;
create sequence if not exists kaldo_pdv.sq_numero_lote_nfe;

-- One row per closing of a point of sale's cash register.
create table if not exists kaldo_pdv.fechamento (
  id_fechamento   numeric(12) primary key,
  sequencial_pdv  numeric(5) not null references kaldo_pdv.pdv,
  data_fechamento timestamp(0) not null,
  usuario         varchar(60)
);
create index if not exists fechamento_pdv_data on kaldo_pdv.fechamento (sequencial_pdv, data_fechamento);

-- The point of sale's "ignored coupon" flag is a letter ('S' or 'N'), as
-- the point-of-sale module writes it.
do $$
begin
  if (select data_type from information_schema.columns
       where table_schema = 'kaldo_pdv' and table_name = 'cupom' and column_name = 'situacao_cupom_ignorado')
     <> 'character' then
    alter table kaldo_pdv.cupom
      alter column situacao_cupom_ignorado type char(1)
      using case situacao_cupom_ignorado::text when '1' then 'S' when '0' then 'N' end;
  end if;
end $$;

-- The SAT device of a point of sale: the address of the manager that
-- serves it, the series of its receipts and the software house's
-- signature of the point of sale.
alter table kaldo_pdv.pdv
  add column if not exists sat_ip      varchar(100),
  add column if not exists sat_porta   varchar(10),
  add column if not exists sat_serie   varchar(10),
  add column if not exists sat_sign_ac text;

-- The delimiter of the SAT manager's answers and the software house's CNPJ.
alter table kaldo_pdv.parametros
  add column if not exists sat_delimitador     varchar(5),
  add column if not exists cnpj_software_house varchar(18);

-- The layout version of the SAT and the document model it issues.
alter table kaldo_pdv.parametro_empresa
  add column if not exists sat_versao              varchar(10),
  add column if not exists sat_id_modelo_documento numeric(5) references kaldo_pdv.modelo_documento_efd;

-- The coupon's total of taxes (the CF-e's approximate taxes when the
-- approximate value is not known).
alter table kaldo_pdv.cupom
  add column if not exists valor_total_tributos numeric(15,2);

-- An item's share of the sale's discount and surcharge, and the service
-- (ISSQN) fields of a service item.
alter table kaldo_pdv.cupom_item
  add column if not exists valor_desconto_venda   numeric(15,2) not null default 0,
  add column if not exists valor_acrescimo_venda  numeric(15,2) not null default 0,
  add column if not exists issqn_deducao          numeric(15,2),
  add column if not exists issqn_aliquota         numeric(7,4),
  add column if not exists issqn_municipio        numeric(7),
  add column if not exists issqn_lista_servico    varchar(5),
  add column if not exists issqn_codigo_municipal varchar(20),
  add column if not exists issqn_natureza         varchar(2),
  add column if not exists issqn_incentivo_fiscal varchar(1);

-- A CF-e's series is the SAT device's serial number (nine digits), which
-- the consult writes into the coupon's series.
alter table kaldo_pdv.cupom alter column serie_nfe type varchar(10);
