-- Invoices printed on pre-printed forms: the print layouts designed for
-- them, the sales category's layout, the VAT-retention voucher the layouts
-- may print, the amount-in-words routines of the forms, and the columns the
-- console's invoice query reads.

create table if not exists kaldo_fis.layout_nota_fiscal (
  id_layout_nota_fiscal numeric(10) primary key
);
alter table kaldo_fis.layout_nota_fiscal
  add column if not exists descricao varchar(40),
  add column if not exists layout    text;  -- the report template (XML text)
create sequence if not exists kaldo_fis.sq_layout_nota_fiscal;

alter table kaldo_ven.categoria_pedido
  add column if not exists id_layout_nota_fiscal numeric(10),
  add column if not exists desc_categoria        text;

-- What the forms print of the sales order and its vehicle.
alter table kaldo_ven.pedido
  add column if not exists referencia_exportacao text,
  add column if not exists navio                 text,
  add column if not exists incoterms             text,
  add column if not exists numero_invoice        text,
  add column if not exists valor_adiantamento    numeric(15,2);
alter table kaldo_ven.romaneio
  add column if not exists nome_motorista  text,
  add column if not exists marca_veiculo   text,
  add column if not exists ponto_partida   text,
  add column if not exists ponto_chegada   text;
alter table kaldo_nfe.item_nota
  add column if not exists peso_liquido numeric(15,3);

create table if not exists kaldo_fis.comprovante_retencao_iva (
  id_relacionamento_retencao_iva numeric(10) primary key
);
alter table kaldo_fis.comprovante_retencao_iva
  add column if not exists numero_comprovante text,
  add column if not exists data_emissao       timestamp(0),
  add column if not exists id_fornecedor      bigint,
  add column if not exists moeda              text,
  add column if not exists indice_moeda       integer,
  add column if not exists percentual_retencao numeric(9,4),
  add column if not exists valor_base         numeric(15,2),
  add column if not exists valor_retencao     numeric(15,2);

-- Amounts in words for the forms of Spanish- and English-speaking
-- customers. Whole part in words; the cents as "NN/100". The currency index
-- names the currency (1 guaraníes, 2 dólares americanos, other: none).
create or replace function kaldo.extenso_espanhol_grupo(p_numero integer) returns text
language plpgsql immutable as $$
declare
  unidades text[] := array['UNO','DOS','TRES','CUATRO','CINCO','SEIS','SIETE','OCHO','NUEVE','DIEZ','ONCE','DOCE',
                           'TRECE','CATORCE','QUINCE','DIECISEIS','DIECISIETE','DIECIOCHO','DIECINUEVE','VEINTE',
                           'VEINTIUNO','VEINTIDOS','VEINTITRES','VEINTICUATRO','VEINTICINCO','VEINTISEIS',
                           'VEINTISIETE','VEINTIOCHO','VEINTINUEVE'];
  decenas text[] := array['','','TREINTA','CUARENTA','CINCUENTA','SESENTA','SETENTA','OCHENTA','NOVENTA'];
  centenas text[] := array['CIENTO','DOSCIENTOS','TRESCIENTOS','CUATROCIENTOS','QUINIENTOS','SEISCIENTOS',
                           'SETECIENTOS','OCHOCIENTOS','NOVECIENTOS'];
  c integer := p_numero / 100;
  r integer := p_numero % 100;
  t text := '';
begin
  if p_numero = 100 then
    return 'CIEN';
  end if;
  if c > 0 then
    t := centenas[c];
  end if;
  if r > 0 then
    if r < 30 then
      t := concat_ws(' ', nullif(t, ''), unidades[r]);
    else
      t := concat_ws(' ', nullif(t, ''), decenas[r / 10]);
      if r % 10 > 0 then
        t := t || ' Y ' || unidades[r % 10];
      end if;
    end if;
  end if;
  return t;
end;
$$;

create or replace function kaldo.extenso_espanhol(p_valor numeric, p_moeda integer) returns text
language plpgsql immutable as $$
declare
  inteiro bigint := trunc(abs(coalesce(p_valor, 0)));
  centavos integer := round((abs(coalesce(p_valor, 0)) - trunc(abs(coalesce(p_valor, 0)))) * 100);
  milhoes integer := inteiro / 1000000;
  milhares integer := (inteiro / 1000) % 1000;
  resto integer := inteiro % 1000;
  t text := '';
begin
  if milhoes > 0 then
    t := case when milhoes = 1 then 'UN MILLON' else kaldo.extenso_espanhol_grupo(milhoes) || ' MILLONES' end;
  end if;
  if milhares > 0 then
    t := concat_ws(' ', nullif(t, ''), case when milhares = 1 then 'MIL' else kaldo.extenso_espanhol_grupo(milhares) || ' MIL' end);
  end if;
  if resto > 0 then
    t := concat_ws(' ', nullif(t, ''), kaldo.extenso_espanhol_grupo(resto));
  end if;
  if t = '' then
    t := 'CERO';
  end if;
  t := t || case p_moeda when 1 then ' GUARANIES' when 2 then ' DOLARES AMERICANOS' else '' end;
  if centavos > 0 then
    t := t || ' CON ' || lpad(centavos::text, 2, '0') || '/100';
  end if;
  return t;
end;
$$;

create or replace function kaldo.extenso_ingles_grupo(p_numero integer) returns text
language plpgsql immutable as $$
declare
  unidades text[] := array['ONE','TWO','THREE','FOUR','FIVE','SIX','SEVEN','EIGHT','NINE','TEN','ELEVEN','TWELVE',
                           'THIRTEEN','FOURTEEN','FIFTEEN','SIXTEEN','SEVENTEEN','EIGHTEEN','NINETEEN'];
  dezenas text[] := array['','TWENTY','THIRTY','FORTY','FIFTY','SIXTY','SEVENTY','EIGHTY','NINETY'];
  c integer := p_numero / 100;
  r integer := p_numero % 100;
  t text := '';
begin
  if c > 0 then
    t := unidades[c] || ' HUNDRED';
  end if;
  if r > 0 then
    if r < 20 then
      t := concat_ws(' ', nullif(t, ''), unidades[r]);
    else
      t := concat_ws(' ', nullif(t, ''), dezenas[r / 10] || case when r % 10 > 0 then '-' || unidades[r % 10] else '' end);
    end if;
  end if;
  return t;
end;
$$;

create or replace function kaldo.extenso_ingles(p_valor numeric) returns text
language plpgsql immutable as $$
declare
  inteiro bigint := trunc(abs(coalesce(p_valor, 0)));
  centavos integer := round((abs(coalesce(p_valor, 0)) - trunc(abs(coalesce(p_valor, 0)))) * 100);
  milhoes integer := inteiro / 1000000;
  milhares integer := (inteiro / 1000) % 1000;
  resto integer := inteiro % 1000;
  t text := '';
begin
  if milhoes > 0 then
    t := kaldo.extenso_ingles_grupo(milhoes) || ' MILLION';
  end if;
  if milhares > 0 then
    t := concat_ws(' ', nullif(t, ''), kaldo.extenso_ingles_grupo(milhares) || ' THOUSAND');
  end if;
  if resto > 0 then
    t := concat_ws(' ', nullif(t, ''), kaldo.extenso_ingles_grupo(resto));
  end if;
  if t = '' then
    t := 'ZERO';
  end if;
  if centavos > 0 then
    t := t || ' AND ' || lpad(centavos::text, 2, '0') || '/100';
  end if;
  return t;
end;
$$;
