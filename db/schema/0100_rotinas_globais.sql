-- Tables and functions behind the framework's global routines: the
-- selection hand-over, the configuration row, the installation name, the
-- companies, entities and employees they read, the integration registry,
-- the bank-slip homologation, the error package and the CNPJ check.

-- Selection hand-over between windows: private to the session, so two
-- users handing over under the same key never see each other's rows.
select kaldo.criar_tabela_sessao('kaldo', 'clausula_in',
  'chave integer not null, numero numeric, data timestamp(0), caracter text',
  'chave, numero');

-- The suite's single-row configuration.
create table kaldo.config_kaldo (
  codigo_pais_empresa          numeric(5),
  mascara_cnpj                 text,
  mascara_cpf                  text,
  codigo_funcao_motorista      numeric(10),
  imprime_duplicata            smallint,
  imprime_certificado_inspecao smallint,
  imprime_guia_transito        smallint,
  calculo_faturamento          text,
  calculo_mora                 text,
  calculo_multa                text
);

-- Installation parameters; the smallest name is the installation's name.
create table kaldo.parameters (
  name  text not null,
  value text
);

create table kaldo_fis.empresa (
  codigo_empresa numeric(5) primary key,
  razao_social   text,
  logotipo       bytea,
  ramo_atividade text
);

create table kaldo_ven.entidade (
  id_entidade     bigint primary key,
  codigo_entidade numeric(10),
  nome            text,
  ativa           smallint not null default 1
);

-- username holds the database user in capitals.
create table kaldo_rh.funcionario (
  username             text primary key,
  id_entidade          bigint references kaldo_ven.entidade,
  cte_permitir_faturar smallint
);

create table kaldo_mat.integracao_api (
  id_integracao_api bigint primary key,
  nome              text not null,
  url               text
);

create table kaldo_mat.integracao_recurso (
  id_integracao_api bigint not null references kaldo_mat.integracao_api,
  nome_recurso      text not null,
  primary key (id_integracao_api, nome_recurso)
);

create table kaldo_fin.homologacao_boleto (
  id_especie_cobranca       numeric(10) not null,
  sequencial_conta_corrente numeric(10) not null,
  versao_patch              text,
  homologado                smallint,
  chave_boleto              text
);
create index homologacao_boleto_conta_ix
  on kaldo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca);

-- The error package: raw server messages matched against patterns (ILIKE,
-- lowest ordem first) become user texts.
create schema if not exists kaldo_pkg_erro;

create table kaldo_pkg_erro.traducao (
  ordem    integer primary key,
  padrao   text not null,
  mensagem text not null
);

insert into kaldo_pkg_erro.traducao (ordem, padrao, mensagem) values
  (100, '%duplicate key value violates unique constraint%',
        'Registro já cadastrado! Por favor, verifique!'),
  (200, '%update or delete on table%violates foreign key constraint%',
        'O registro não pode ser excluído ou alterado, pois está sendo utilizado em outro cadastro!'),
  (300, '%violates foreign key constraint%',
        'O registro informado não existe no cadastro relacionado! Por favor, verifique!'),
  (400, '%null value in column%violates not-null constraint%',
        'Campo obrigatório não informado! Por favor, verifique!'),
  (500, '%violates check constraint%',
        'Valor inválido informado! Por favor, verifique!'),
  (600, '%value too long for type%',
        'Valor informado maior que o tamanho permitido! Por favor, verifique!'),
  (700, '%deadlock detected%',
        'O registro está sendo alterado por outro usuário. Tente novamente!'),
  (800, '%could not obtain lock%',
        'O registro está sendo alterado por outro usuário. Tente novamente!');

-- The translation of a package message, or '' when no pattern matches.
create function kaldo_pkg_erro.mensagem_pkg(p_mensagem text) returns text
  language sql stable
  as $$
    select coalesce((select t.mensagem
                       from kaldo_pkg_erro.traducao t
                      where coalesce(p_mensagem, '') <> ''
                        and p_mensagem ilike t.padrao
                      order by t.ordem
                      limit 1), '')
  $$;

-- The user text of an error: the translation when a pattern matches, else
-- the message's first line as raised (triggers raise user texts already).
create function kaldo_pkg_erro.mensagem_erro(p_mensagem text) returns text
  language sql stable
  as $$
    select coalesce(nullif(kaldo_pkg_erro.mensagem_pkg(p_mensagem), ''),
                    split_part(coalesce(p_mensagem, ''), E'\n', 1))
  $$;

-- CNPJ check digits: mod 11 over (character code - 48), so the alphanumeric
-- CNPJ (letters in the first twelve places) is checked by the same rule.
-- Mask characters are ignored; 'S' when valid, 'N' otherwise.
create function kaldo_mat.cnpj(p_cnpj text) returns text
  language plpgsql immutable
  as $$
declare
  c      text := upper(regexp_replace(coalesce(p_cnpj, ''), '[./ -]', '', 'g'));
  pesos1 int[] := array[5,4,3,2,9,8,7,6,5,4,3,2];
  pesos2 int[] := array[6,5,4,3,2,9,8,7,6,5,4,3,2];
  soma   int;
  dv     int;
begin
  if c !~ '^[0-9A-Z]{12}[0-9]{2}$' or c ~ '^(.)\1*$' then
    return 'N';
  end if;
  soma := 0;
  for i in 1..12 loop
    soma := soma + (ascii(substr(c, i, 1)) - 48) * pesos1[i];
  end loop;
  dv := case when soma % 11 < 2 then 0 else 11 - soma % 11 end;
  if dv <> ascii(substr(c, 13, 1)) - 48 then
    return 'N';
  end if;
  soma := 0;
  for i in 1..13 loop
    soma := soma + (ascii(substr(c, i, 1)) - 48) * pesos2[i];
  end loop;
  dv := case when soma % 11 < 2 then 0 else 11 - soma % 11 end;
  if dv <> ascii(substr(c, 14, 1)) - 48 then
    return 'N';
  end if;
  return 'S';
end $$;
