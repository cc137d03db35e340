-- The console's conference reports (draft DANFE, NFS-e and DACTE): the
-- columns their queries read that no earlier file gives, and the two
-- routines of their texts. The invoice views (0801) and the CT-e tables
-- (0550, 0560, 0900) stand as they are; the reports' queries join what the
-- views lack.

-- Tax-authority information of an invoice and the volume quantity of an item.
alter table kaldo_nfe.nota_fiscal add column if not exists informacoes_fisco text;
alter table kaldo_nfe.item_nota add column if not exists quantidade_volume numeric(15,4);

-- Decimals of the item quantities on the DANFE (null: 4).
alter table kaldo_ven.parametros add column if not exists casa_decimal_quantidade_nfe smallint;

-- The service notes' issuer lines and their service items' retentions and
-- ISS (rates in percent).
alter table kaldo_fis.empresa add column if not exists inscricao_municipal text;
alter table kaldo_mat.nota_saida add column if not exists codigo_atividade_servico text;
create table if not exists kaldo_mat.item_nota_servico (
  id_item_nota_servico bigint primary key
);
alter table kaldo_mat.item_nota_servico
  add column if not exists aliquota_iss numeric(7,4),
  add column if not exists valor_iss numeric(15,2),
  add column if not exists aliquota_inss numeric(7,4),
  add column if not exists aliquota_irrf numeric(7,4),
  add column if not exists aliquota_csll numeric(7,4);

-- A CNPJ (14 digits) or CPF (11 digits) with its punctuation; any other
-- text as it is.
create or replace function kaldo.formata_cnpj(p_documento text) returns text
  language sql immutable
  as $$
    select case length(coalesce(kaldo.so_numero(p_documento), ''))
             when 14 then regexp_replace(kaldo.so_numero(p_documento), '^(\d{2})(\d{3})(\d{3})(\d{4})(\d{2})$', '\1.\2.\3/\4-\5')
             when 11 then regexp_replace(kaldo.so_numero(p_documento), '^(\d{3})(\d{3})(\d{3})(\d{2})$', '\1.\2.\3-\4')
             else p_documento
           end
  $$;

-- One group of three digits (1 to 999) in words: "cem", "cento e um",
-- "novecentos e noventa e nove".
create or replace function kaldo.extenso_grupo(p_grupo integer) returns text
  language plpgsql immutable as $$
declare
  unidades text[] := array['um', 'dois', 'três', 'quatro', 'cinco', 'seis', 'sete', 'oito', 'nove', 'dez', 'onze',
                           'doze', 'treze', 'quatorze', 'quinze', 'dezesseis', 'dezessete', 'dezoito', 'dezenove'];
  dezenas  text[] := array['dez', 'vinte', 'trinta', 'quarenta', 'cinquenta', 'sessenta', 'setenta', 'oitenta',
                           'noventa'];
  centenas text[] := array['cento', 'duzentos', 'trezentos', 'quatrocentos', 'quinhentos', 'seiscentos', 'setecentos',
                           'oitocentos', 'novecentos'];
  resto    integer := p_grupo % 100;
  partes   text[] := '{}';
begin
  if p_grupo = 100 then
    return 'cem';
  end if;
  if p_grupo >= 100 then
    partes := partes || centenas[p_grupo / 100];
  end if;
  if resto between 1 and 19 then
    partes := partes || unidades[resto];
  elsif resto >= 20 then
    partes := partes || (dezenas[resto / 10] || case when resto % 10 > 0 then ' e ' || unidades[resto % 10] else '' end);
  end if;
  return array_to_string(partes, ' e ');
end $$;

-- An amount of money in Portuguese words, as trade bills write it:
-- "mil duzentos e trinta e quatro reais e cinquenta e seis centavos",
-- "um milhão de reais", "um real", "cinquenta centavos", "zero reais".
-- Rounded to centavos; a negative amount begins "menos"; null gives null.
create or replace function kaldo.extenso(p_valor numeric) returns text
  language plpgsql immutable as $$
declare
  singular text[] := array['', 'mil', 'milhão', 'bilhão', 'trilhão', 'quatrilhão'];
  plural   text[] := array['', 'mil', 'milhões', 'bilhões', 'trilhões', 'quatrilhões'];
  v        numeric;
  inteiro  numeric;
  centavos integer;
  grupos   integer[] := '{}';
  n        integer := 0;
  ultimo   integer := 0;
  g        integer;
  parte    text;
  reais    text := '';
  texto    text;
begin
  if p_valor is null then
    return null;
  end if;
  v := round(abs(p_valor), 2);
  inteiro := trunc(v);
  centavos := ((v - inteiro) * 100)::integer;
  while inteiro > 0 loop
    n := n + 1;
    grupos[n] := (inteiro % 1000)::integer;
    inteiro := trunc(inteiro / 1000);
  end loop;
  for i in 1 .. n loop
    if grupos[i] > 0 then
      ultimo := i;
      exit;
    end if;
  end loop;
  for i in reverse n .. 1 loop
    g := grupos[i];
    continue when g = 0;
    if i = 1 then
      parte := kaldo.extenso_grupo(g);
    elsif i = 2 then
      parte := case when g = 1 then 'mil' else kaldo.extenso_grupo(g) || ' mil' end;
    else
      parte := kaldo.extenso_grupo(g) || ' ' || case when g = 1 then singular[i] else plural[i] end;
    end if;
    if reais = '' then
      reais := parte;
    elsif i = ultimo and (g < 100 or g % 100 = 0) then
      reais := reais || ' e ' || parte;
    else
      reais := reais || ' ' || parte;
    end if;
  end loop;
  if reais <> '' then
    reais := reais || case when ultimo >= 3 then ' de reais'
                           when n = 1 and grupos[1] = 1 then ' real'
                           else ' reais' end;
  end if;
  if centavos > 0 then
    texto := kaldo.extenso_grupo(centavos) || case when centavos = 1 then ' centavo' else ' centavos' end;
    texto := case when reais = '' then texto else reais || ' e ' || texto end;
  elsif reais = '' then
    texto := 'zero reais';
  else
    texto := reais;
  end if;
  return case when p_valor < 0 and texto <> 'zero reais' then 'menos ' || texto else texto end;
end $$;
