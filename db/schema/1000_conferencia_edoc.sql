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

-- 0 to 999 in words.
create or replace function kaldo.extenso_centena(p_numero integer) returns text
  language plpgsql immutable
  as $$
declare
  v_unidades text[] := array['um', 'dois', 'três', 'quatro', 'cinco', 'seis', 'sete', 'oito', 'nove', 'dez', 'onze',
                             'doze', 'treze', 'quatorze', 'quinze', 'dezesseis', 'dezessete', 'dezoito', 'dezenove'];
  v_dezenas text[] := array['dez', 'vinte', 'trinta', 'quarenta', 'cinquenta', 'sessenta', 'setenta', 'oitenta', 'noventa'];
  v_centenas text[] := array['cento', 'duzentos', 'trezentos', 'quatrocentos', 'quinhentos', 'seiscentos', 'setecentos',
                             'oitocentos', 'novecentos'];
  v_partes text[] := '{}';
  v_resto integer := p_numero % 100;
begin
  if p_numero = 100 then
    return 'cem';
  end if;
  if p_numero >= 100 then
    v_partes := v_partes || v_centenas[p_numero / 100];
  end if;
  if v_resto between 1 and 19 then
    v_partes := v_partes || v_unidades[v_resto];
  elsif v_resto >= 20 then
    v_partes := v_partes || v_dezenas[v_resto / 10];
    if v_resto % 10 > 0 then
      v_partes := v_partes || v_unidades[v_resto % 10];
    end if;
  end if;
  return array_to_string(v_partes, ' e ');
end
$$;

-- A whole number below a trillion in words ("mil", "um milhão", ...); the
-- last group joins with " e " when it is below a hundred or a round hundred.
create or replace function kaldo.extenso_inteiro(p_numero bigint) returns text
  language plpgsql immutable
  as $$
declare
  v_singular text[] := array['bilhão', 'milhão', 'mil', ''];
  v_plural text[] := array['bilhões', 'milhões', 'mil', ''];
  v_divisor bigint[] := array[1000000000, 1000000, 1000, 1];
  v_saida text := '';
  v_grupo integer;
  v_resto bigint := p_numero;
  v_texto text;
  v_i integer;
begin
  if p_numero = 0 then
    return 'zero';
  end if;
  for v_i in 1..4 loop
    v_grupo := (v_resto / v_divisor[v_i])::integer;
    v_resto := v_resto % v_divisor[v_i];
    continue when v_grupo = 0;
    if v_i = 3 and v_grupo = 1 then
      v_texto := 'mil';
    else
      v_texto := kaldo.extenso_centena(v_grupo);
      if v_i < 4 then
        v_texto := v_texto || ' ' || case when v_grupo = 1 then v_singular[v_i] else v_plural[v_i] end;
      end if;
    end if;
    if v_saida <> '' then
      v_saida := v_saida || case when p_numero % v_divisor[v_i - 1] < 100 or p_numero % v_divisor[v_i - 1] % 100 = 0
                                  then ' e ' else ', ' end;
    end if;
    v_saida := v_saida || v_texto;
  end loop;
  return v_saida;
end
$$;

-- An amount of money in words: "um real", "mil e duzentos reais e cinco
-- centavos", "um milhão de reais"; null stays null.
create or replace function kaldo.extenso(p_valor numeric) returns text
  language plpgsql immutable
  as $$
declare
  v_valor numeric := round(abs(p_valor), 2);
  v_reais bigint := trunc(v_valor);
  v_centavos integer := ((v_valor - trunc(v_valor)) * 100)::integer;
  v_partes text[] := '{}';
begin
  if p_valor is null then
    return null;
  end if;
  if v_reais > 0 then
    v_partes := v_partes || (kaldo.extenso_inteiro(v_reais)
                             || case when v_reais = 1 then ' real'
                                     when v_reais % 1000000 = 0 then ' de reais'
                                     else ' reais' end);
  end if;
  if v_centavos > 0 then
    v_partes := v_partes || (kaldo.extenso_centena(v_centavos) || case when v_centavos = 1 then ' centavo' else ' centavos' end);
  end if;
  if cardinality(v_partes) = 0 then
    return 'zero real';
  end if;
  return case when p_valor < 0 then 'menos ' else '' end || array_to_string(v_partes, ' e ');
end
$$;
