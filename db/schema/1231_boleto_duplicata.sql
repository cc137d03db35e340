-- The trade bills (duplicatas) of the selected output notes: the columns the
-- printout reads of companies, clients and notes, the CNPJ as printed and
-- the amount in Portuguese words.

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

-- A CNPJ (14 digits) or CPF (11 digits) with its punctuation; any other
-- text as it came.
create or replace function kaldo.formata_cnpj(p_cnpj text) returns text
  language sql immutable as $$
  select case length(d)
           when 14 then substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/'
                        || substr(d, 9, 4) || '-' || substr(d, 13, 2)
           when 11 then substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
           else p_cnpj end
    from (select regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') as d) x
   where p_cnpj is not null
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
