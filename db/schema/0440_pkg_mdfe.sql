-- The suite's KALDO_FIS.PKG_MDFE: numbering, release and return of a
-- manifest, its access key and the captions of the console's lists.
create schema if not exists kaldo_fis_pkg_mdfe;

-- The next number of an issuer's series. One upsert on the counter row
-- serialises concurrent callers; the first number follows the highest one
-- already stored, so manifests numbered elsewhere are never repeated.
create function kaldo_fis_pkg_mdfe.gerar_numero_mdfe(p_entidade numeric, p_serie text, p_especie text)
  returns numeric language plpgsql volatile
  as $$
declare
  numero numeric;
begin
  if p_entidade is null or coalesce(p_serie, '') = '' or coalesce(p_especie, '') = '' then
    raise exception 'Atenção! Para numerar o MDFe informe o emitente, a série e a espécie!';
  end if;
  insert into kaldo_fis.mdfe_numeracao as n (emitente_id_entidade, serie, especie, ultimo_numero)
  values (p_entidade, p_serie, p_especie,
          coalesce((select max(m.numero_mdfe)
                      from kaldo_fis.mdfe m
                     where m.emitente_id_entidade = p_entidade
                       and m.serie = p_serie), 0) + 1)
  on conflict (emitente_id_entidade, serie, especie)
  do update set ultimo_numero = greatest(n.ultimo_numero + 1, excluded.ultimo_numero)
  returning ultimo_numero into numero;
  return numero;
end $$;

-- Modulo 11 over weights 2 to 9 from the right; remainders 0 and 1 give 0.
create function kaldo_fis_pkg_mdfe.digito_modulo11(p_numero text) returns smallint
  language plpgsql immutable
  as $$
declare
  soma integer := 0;
  peso integer := 2;
  resto integer;
begin
  for i in reverse length(p_numero)..1 loop
    soma := soma + (ascii(substr(p_numero, i, 1)) - 48) * peso;
    peso := case when peso = 9 then 2 else peso + 1 end;
  end loop;
  resto := soma % 11;
  return case when resto < 2 then 0 else 11 - resto end;
end $$;

-- The 43 digits before the check digit: state, year and month of issue,
-- issuer CNPJ, model, series, number, emission form and the numeric code,
-- which is the manifest's id as the console writes it (8 digits).
create function kaldo_fis_pkg_mdfe.chave_acesso_sem_digito(m kaldo_fis.mdfe) returns text
  language plpgsql stable
  as $$
begin
  if m.numero_mdfe is null then
    raise exception 'Atenção! O MDFe % não possui número. Informe o emitente, a categoria e a série antes de fechar!', m.id_mdfe;
  end if;
  if kaldo.so_numero(m.emitente_cnpj) is null then
    raise exception 'Atenção! O emitente do MDFe % não possui CNPJ cadastrado!', m.id_mdfe;
  end if;
  if m.emitente_uf_codigo_ibge is null then
    raise exception 'Atenção! O estado do emitente do MDFe % não possui código cadastrado!', m.id_mdfe;
  end if;
  if m.data_emissao is null then
    raise exception 'Atenção! O MDFe % não possui data de emissão!', m.id_mdfe;
  end if;
  if m.id_mdfe > 99999999 then
    raise exception 'Atenção! O código do MDFe % não cabe nos 8 dígitos da chave de acesso!', m.id_mdfe;
  end if;
  return lpad(m.emitente_uf_codigo_ibge::text, 2, '0')
      || to_char(m.data_emissao, 'YYMM')
      || lpad(kaldo.so_numero(m.emitente_cnpj), 14, '0')
      || lpad(coalesce(kaldo.so_numero(m.modelo_codigo_documento), '58'), 2, '0')
      || lpad(coalesce(kaldo.so_numero(m.serie), '0'), 3, '0')
      || lpad(m.numero_mdfe::text, 9, '0')
      || coalesce(m.forma_emissao, 1)::text
      || lpad(m.id_mdfe::text, 8, '0');
end $$;

-- Municipalities of loading: those of the carried documents that name
-- one; else the city of the loading postal code; else the issuer's city.
create function kaldo_fis_pkg_mdfe.preencher_local_carregamento(p_id_mdfe bigint) returns void
  language plpgsql volatile
  as $$
begin
  delete from kaldo_fis.mdfe_local_carregamento where id_mdfe = p_id_mdfe;

  insert into kaldo_fis.mdfe_local_carregamento (id_mdfe, municipio_codigo, municipio_nome)
  select p_id_mdfe, d.municipio_carregamento_cod, max(d.municipio_carregamento_nom)
    from kaldo_fis.mdfe_documento d
   where d.id_mdfe = p_id_mdfe
     and d.municipio_carregamento_cod is not null
   group by d.municipio_carregamento_cod;
  if found then
    return;
  end if;

  insert into kaldo_fis.mdfe_local_carregamento (id_mdfe, municipio_codigo, municipio_nome)
  select m.id_mdfe, c.codigo_municipio_ibge, c.descricao
    from kaldo_fis.mdfe m
    join kaldo_fin.cep p on kaldo.so_numero(p.cep) = kaldo.so_numero(m.cep_inicial)
    join kaldo_fin.cidade c on c.id_cidade = p.codigo_cidade
   where m.id_mdfe = p_id_mdfe
     and c.codigo_municipio_ibge is not null
   limit 1;
  if found then
    return;
  end if;

  insert into kaldo_fis.mdfe_local_carregamento (id_mdfe, municipio_codigo, municipio_nome)
  select m.id_mdfe, m.emitente_municipio_codigo, m.emitente_municipio_nome
    from kaldo_fis.mdfe m
   where m.id_mdfe = p_id_mdfe
     and m.emitente_municipio_codigo is not null;
end $$;

-- Releases an open manifest ("A" → "F") or returns a released one to
-- typing ("F" → "A"), only while it is in typing (fiscal status D or
-- none). The release refreshes the issuer and vehicle columns a last
-- time, writes the access key and the places of loading. Returns the new
-- editing state. p_situacao_fechamento is the editing state the caller saw
-- ("A" or "F"; null: whatever it is): when another session changed it
-- meanwhile nothing changes and the result is null, so two users pressing
-- the same button never undo each other's release.
create function kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(p_id_mdfe numeric, p_situacao_fechamento text default null)
  returns text
  language plpgsql volatile
  as $$
declare
  m     kaldo_fis.mdfe;
  chave text;
begin
  select * into m from kaldo_fis.mdfe where id_mdfe = p_id_mdfe for update;
  if not found then
    raise exception 'Atenção! MDFe % não encontrado!', p_id_mdfe;
  end if;
  if coalesce(m.situacao_mdfe, 'D') <> 'D' then
    raise exception 'Atenção! O MDFe % está com a situação "%" e só pode ser fechado ou reaberto em digitação!',
      p_id_mdfe, kaldo_fis_pkg_mdfe.descricao_situacao(m.situacao_mdfe);
  end if;
  if nullif(p_situacao_fechamento, '') is not null
     and coalesce(m.situacao_fechamento, 'A') <> p_situacao_fechamento then
    return null;
  end if;

  if coalesce(m.situacao_fechamento, 'A') <> 'A' then
    update kaldo_fis.mdfe set situacao_fechamento = 'A' where id_mdfe = m.id_mdfe;
    delete from kaldo_fis.mdfe_local_carregamento where id_mdfe = m.id_mdfe;
    return 'A';
  end if;

  -- the update leaves an open row, so the registers are read once more
  update kaldo_fis.mdfe set situacao_fechamento = 'F' where id_mdfe = m.id_mdfe returning * into m;
  chave := kaldo_fis_pkg_mdfe.chave_acesso_sem_digito(m);
  chave := chave || kaldo_fis_pkg_mdfe.digito_modulo11(chave);
  update kaldo_fis.mdfe
     set chave_acesso = chave,
         chave_acesso_digito = right(chave, 1)::smallint
   where id_mdfe = m.id_mdfe;
  perform kaldo_fis_pkg_mdfe.preencher_local_carregamento(m.id_mdfe);
  return 'F';
end $$;
