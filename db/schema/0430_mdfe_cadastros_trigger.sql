-- While a manifest is typed (situacao_fechamento "A", and on the update
-- that releases it) its issuer and vehicle columns follow the registers;
-- once released ("F") they stay as they were sent.

create function kaldo_fis.mdfe_emitente_cadastro(p_id_entidade bigint)
  returns jsonb language sql stable
  as $$
    select jsonb_build_object(
             'emitente_cnpj',               e.cpf_cnpj,
             'emitente_inscricao_estadual', kaldo.so_numero(e.inscricao_estadual),
             'emitente_razao_social',       e.nome,
             'emitente_nome_fantasia',      e.fantasia,
             'emitente_cep',                kaldo.so_numero(e.cep),
             'emitente_endereco',           e.endereco,
             'emitente_endereco_numero',    e.numero,
             'emitente_complemento',        e.complemento,
             'emitente_bairro',             e.bairro,
             'emitente_fone',               e.fone,
             'emitente_email',              e.email,
             'emitente_municipio_id',       e.id_cidade,
             'emitente_municipio_codigo',   c.codigo_municipio_ibge,
             'emitente_municipio_nome',     c.descricao,
             'emitente_uf',                 coalesce(e.uf, c.uf),
             'emitente_uf_codigo_ibge',     s.codigo_orgao_sefaz,
             'emitente_rntrc',              t.rntrc)
      from (select p_id_entidade as id_entidade) as k
      left join kaldo_ven.entidade e on e.id_entidade = k.id_entidade
      left join kaldo_fin.cidade c on c.id_cidade = e.id_cidade
      left join kaldo_mat.estado s on s.uf = coalesce(e.uf, c.uf)
      left join kaldo_ven.transportadora t on t.id_entidade = e.id_entidade
  $$;

-- A vehicle belongs to another owner unless it has none or its owner is
-- the issuing carrier itself (same entity or same CNPJ). An owner's state
-- registration is kept as digits, or as written when it has none
-- ("ISENTO").
create function kaldo_fis.mdfe_veiculo_cadastro(p_posicao integer, p_codigo_equipamento numeric,
                                                p_emitente_id_entidade bigint, p_emitente_cnpj text)
  returns jsonb language sql stable
  as $$
    select jsonb_build_object(
             v || 'placa',                  e.numero_placa,
             v || 'tara',                   e.tara,
             v || 'capacidadekg',           e.capacidade_kg,
             v || 'capacidadem3',           e.capacidade_m3,
             v || 'uf',                     e.uf,
             v || 'tipo_rodado',            e.tipo_rodado,
             v || 'tipo_carroceria',        e.tipo_carroceria,
             v || 'outro_proprietario',
               case when e.codigo_equipamento is null then null
                    when o.codigo_proprietario is null
                      or o.id_entidade = p_emitente_id_entidade
                      or kaldo.so_numero(o.cpf_cnpj) = kaldo.so_numero(p_emitente_cnpj) then 0
                    else 1 end,
             v || 'proprietario_id_ent',    o.id_entidade,
             v || 'proprietario_rntc',      o.rntrc,
             v || 'proprietario_tipo',      o.tipo_pessoa,
             v || 'proprietario_uf',        o.uf,
             v || 'proprietario_cpf_cnpj',  kaldo.so_numero(o.cpf_cnpj),
             v || 'proprietario_nome',      o.descricao,
             v || 'proprietario_ie',        case when o.inscricao_estadual ~ '[0-9]'
                                                 then kaldo.so_numero(o.inscricao_estadual)
                                                 else nullif(upper(trim(o.inscricao_estadual)), '') end)
      from (select 'veiculo' || p_posicao || '_' as v, p_codigo_equipamento as codigo) as k
      left join kaldo_fro.equipamento e on e.codigo_equipamento = k.codigo
      left join kaldo_fro.proprietario o on o.codigo_proprietario = e.codigo_proprietario
  $$;

create function kaldo_fis.mdfe_preencher_cadastros() returns trigger
  language plpgsql
  as $$
declare
  cadastro jsonb;
begin
  if tg_op = 'UPDATE' and coalesce(old.situacao_fechamento, 'A') <> 'A' then
    return new;
  end if;
  cadastro := kaldo_fis.mdfe_emitente_cadastro(new.emitente_id_entidade);
  for posicao in 1..4 loop
    cadastro := cadastro || kaldo_fis.mdfe_veiculo_cadastro(
                  posicao,
                  (to_jsonb(new) ->> ('veiculo' || posicao || '_codigo'))::numeric,
                  new.emitente_id_entidade,
                  cadastro ->> 'emitente_cnpj');
  end loop;
  new := jsonb_populate_record(new, cadastro);
  return new;
end $$;

create trigger mdfe_preencher_cadastros
  before insert or update on kaldo_fis.mdfe
  for each row execute function kaldo_fis.mdfe_preencher_cadastros();
