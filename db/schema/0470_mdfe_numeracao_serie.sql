-- A series is one series however many leading zeros it is written with:
-- "1" and "001" give the same three digits in the access key, so a
-- manifest numbered in series "001" must not repeat a number stored in
-- series "1". The counter and the highest stored number go by the series'
-- value; a series that is not all digits is taken as written.
create or replace function kaldo_fis_pkg_mdfe.serie_numeracao(p_serie text) returns text
  language sql immutable
  as $$
    select case when btrim(p_serie) ~ '^[0-9]+$'
                then coalesce(nullif(ltrim(btrim(p_serie), '0'), ''), '0')
                else p_serie end
  $$;

create index if not exists mdfe_emitente_serie_valor_numero_ix
  on kaldo_fis.mdfe (emitente_id_entidade, kaldo_fis_pkg_mdfe.serie_numeracao(serie), numero_mdfe);

create or replace function kaldo_fis_pkg_mdfe.gerar_numero_mdfe(p_entidade numeric, p_serie text, p_especie text)
  returns numeric language plpgsql volatile
  as $$
declare
  serie_valor text;
  numero numeric;
begin
  if p_entidade is null or coalesce(p_serie, '') = '' or coalesce(p_especie, '') = '' then
    raise exception 'Atenção! Para numerar o MDFe informe o emitente, a série e a espécie!';
  end if;
  serie_valor := kaldo_fis_pkg_mdfe.serie_numeracao(p_serie);
  insert into kaldo_fis.mdfe_numeracao as n (emitente_id_entidade, serie, especie, ultimo_numero)
  values (p_entidade, serie_valor, p_especie,
          coalesce((select max(m.numero_mdfe)
                      from kaldo_fis.mdfe m
                     where m.emitente_id_entidade = p_entidade
                       and kaldo_fis_pkg_mdfe.serie_numeracao(m.serie) = serie_valor), 0) + 1)
  on conflict (emitente_id_entidade, serie, especie)
  do update set ultimo_numero = greatest(n.ultimo_numero + 1, excluded.ultimo_numero)
  returning ultimo_numero into numero;
  return numero;
end $$;
