-- The slip run of receivable titles: the titles and their stored slips,
-- the collection species, portfolios, agencies, accounts and their
-- collection parameters, the title relations to notes and orders, the
-- collection instructions, and the columns the run reads of the banks,
-- companies, clients, notes, orders and employees. Stand-ins for the
-- finance packages the selection and the build call. Tables other areas
-- read too are made only when missing and widened, never remade.

-- ---------------------------------------------------------------------------
-- Banks, agencies, accounts
-- ---------------------------------------------------------------------------

-- tipo_numeracao_boleto: B numbers per bank, C per account; numero_boleto is
-- the last nosso numero handed out. numero_documento_boleto: P the order
-- number, N the note number, otherwise the title number on the slip.
alter table kaldo_fin.banco
  add column if not exists local_pagamento          text,
  add column if not exists codigo_empresa_banco     text,
  add column if not exists digito_empresa_banco     text,
  add column if not exists tipo_numeracao_boleto    char(1),
  add column if not exists numero_boleto            numeric(20),
  add column if not exists numero_documento_boleto  char(1),
  add column if not exists sequencial_conta_corrente bigint,
  add column if not exists observacao_boleto        text;

create table if not exists kaldo_fin.agencia (
  sequencial_agencia bigint primary key
);
alter table kaldo_fin.agencia
  add column if not exists codigo_banco   numeric(5),
  add column if not exists codigo_agencia text,
  add column if not exists digito         text;
create index if not exists agencia_banco_ix on kaldo_fin.agencia (codigo_banco);

-- A collection account. The address columns are printed as the
-- beneficiary's when imprime_endereco_cedente is 1; nosso_numero_ini/fim is
-- the range the bank handed out (fim null: no range); flag_mensagem 1 warns
-- quantidade_resta_msg numbers before its end.
create table if not exists kaldo_fin.conta_corrente (
  sequencial_conta_corrente bigint primary key
);
alter table kaldo_fin.conta_corrente
  add column if not exists sequencial_agencia             bigint,
  add column if not exists codigo_banco                   numeric(5),
  add column if not exists codigo_empresa                 numeric(5),
  add column if not exists numero_conta                   text,
  add column if not exists digito                         text,
  add column if not exists nome                           text,
  add column if not exists nome_beneficiario              text,
  add column if not exists prefixo_boleto                 text,
  add column if not exists posto_agencia                  text,
  add column if not exists id_tipo_conta                  text,
  add column if not exists codigo_cedente                 text,
  add column if not exists digito_cedente                 text,
  add column if not exists codigo_empresa_banco           text,
  add column if not exists identificacao_empresa_cobranca text,
  add column if not exists codigo_convenio_pagamento      text,
  add column if not exists codigo_operacao                text,
  add column if not exists imprime_endereco_cedente       smallint,
  add column if not exists uso_banco_cobranca             text,
  add column if not exists imprime_digito_verificador     smallint,
  add column if not exists nosso_numero_regra_padrao      smallint,
  add column if not exists aceite_cobranca                char(1),
  add column if not exists utiliza_cobrebemx              smallint,
  add column if not exists linha_digitavel_recib_pagador  smallint,
  add column if not exists cip                            text,
  add column if not exists imprime_sacador_avalista       smallint,
  add column if not exists sacador_avalista               text,
  add column if not exists cpf_cnpj_avalista              text,
  add column if not exists boleto_responsabilidade        char(1),
  add column if not exists endereco                       text,
  add column if not exists numero                         text,
  add column if not exists bairro                         text,
  add column if not exists cidade                         text,
  add column if not exists uf                             char(2),
  add column if not exists cep                            text,
  add column if not exists numero_boleto                  numeric(20),
  add column if not exists nosso_numero_ini               numeric(20),
  add column if not exists nosso_numero_fim               numeric(20),
  add column if not exists flag_mensagem                  smallint,
  add column if not exists quantidade_resta_msg           numeric(10),
  add column if not exists utiliza_observacao_boleto      smallint,
  add column if not exists observacao_boleto              text,
  add column if not exists gerar_obs_padrao_variaveis     smallint;
create index if not exists conta_corrente_agencia_ix on kaldo_fin.conta_corrente (sequencial_agencia);

-- Collection operation and beneficiary code an account uses with banks
-- that ask for them apart (707, 224 on stand-alone notes).
create table if not exists kaldo_fin.parametros_cobranca (
  sequencial_conta_corrente bigint primary key
);
alter table kaldo_fin.parametros_cobranca
  add column if not exists codigo_operacao text,
  add column if not exists codigo_cedente  text,
  add column if not exists digito_cedente  text;

-- ---------------------------------------------------------------------------
-- Species, portfolios, instructions
-- ---------------------------------------------------------------------------

-- A portfolio by its code; tipo_cobranca_carteira 0 lets bank 399 print
-- CSB/CNR by registration.
create table if not exists kaldo_fin.carteira (
  codigo_carteira text primary key
);
alter table kaldo_fin.carteira
  add column if not exists carteira_impressao     text,
  add column if not exists especie_boleto         text,
  add column if not exists tipo_cobranca_carteira smallint,
  add column if not exists dias_protesto          numeric(5);

-- impressao_vencimento_fat O prints the original due date.
alter table kaldo_fin.especie_cobranca
  add column if not exists codigo_carteira              text,
  add column if not exists impressao_vencimento_fat     char(1),
  add column if not exists multa                        numeric(15,4),
  add column if not exists percentual_mora_diaria       numeric(15,4),
  add column if not exists nao_emite_boleto_faturamento smallint,
  add column if not exists tipo_identificador_boleto    smallint,
  add column if not exists cobranca_registrada          smallint;

-- campo_modificacao A: the instruction changes the rebate; tipo_complemento
-- N: its complement is a number; tipo_modificacao S subtracts.
create table if not exists kaldo_fin.instrucao_cobranca (
  id_instrucao_cobranca numeric(10) primary key
);
alter table kaldo_fin.instrucao_cobranca
  add column if not exists descricao         text,
  add column if not exists campo_modificacao char(1),
  add column if not exists tipo_complemento  char(1),
  add column if not exists tipo_modificacao  char(1);

create table if not exists kaldo_fin.instrucao_titulo (
  id_instrucao_titulo numeric(15) primary key
);
alter table kaldo_fin.instrucao_titulo
  add column if not exists sequencial_titulo_receber bigint,
  add column if not exists id_instrucao_cobranca     numeric(10),
  add column if not exists complemento               text;
create index if not exists instrucao_titulo_titulo_ix on kaldo_fin.instrucao_titulo (sequencial_titulo_receber);

-- nao_enviar 1: the bank does not take the instruction.
create table if not exists kaldo_fin.instrucao_banco (
  id_instrucao_cobranca numeric(10) not null,
  codigo_banco          numeric(5) not null
);
alter table kaldo_fin.instrucao_banco add column if not exists nao_enviar smallint;

-- ---------------------------------------------------------------------------
-- Titles, their relations and stored slips
-- ---------------------------------------------------------------------------

-- situacao_aprovacao null counts as approved (A); codigo_indice 1 or null:
-- the open value is taken at today's date.
create table if not exists kaldo_fin.titulo_receber (
  sequencial_titulo_receber bigint primary key
);
alter table kaldo_fin.titulo_receber
  add column if not exists codigo_empresa              numeric(5),
  add column if not exists empresa_local               numeric(5),
  add column if not exists codigo_cliente              bigint,
  add column if not exists codigo_representante        bigint,
  add column if not exists numero_titulo               text,
  add column if not exists data_emissao                date,
  add column if not exists data_vencimento             date,
  add column if not exists data_vencimento_original    date,
  add column if not exists valor                       numeric(15,2),
  add column if not exists desconto                    numeric(15,4),
  add column if not exists data_desconto               date,
  add column if not exists mora_diaria                 numeric(15,4),
  add column if not exists multa                       numeric(15,4),
  add column if not exists codigo_indice               numeric(5),
  add column if not exists codigo_banco                numeric(5),
  add column if not exists sequencial_conta_corrente   bigint,
  add column if not exists banco_correspondente        text,
  add column if not exists seq_conta_correspondente    bigint,
  add column if not exists id_especie_cobranca         numeric(10),
  add column if not exists supplier_codigo_autorizacao text,
  add column if not exists numero_titulo_banco         text,
  add column if not exists linha_digitavel_boleto      text,
  add column if not exists situacao_aprovacao          char(1),
  add column if not exists data_baixa                  date;
create sequence if not exists kaldo_fin.sq_titulo_receber;

-- A title's sequence handed in as a number, in the key's own type: compared
-- with the key it finds the same rows as the number does, by the key's
-- index (null for a number that is no whole bigint, which no key equals).
create or replace function kaldo_fin.sequencial_titulo(p numeric) returns bigint
  language sql immutable parallel safe as $$
  select case when p = trunc(p) and abs(p) <= 9223372036854775807 then p::bigint end
$$;

create table if not exists kaldo_fin.relacionamento_titulo_receber (
  sequencial_titulo_receber bigint not null
);
alter table kaldo_fin.relacionamento_titulo_receber
  add column if not exists sequencial_nota_saida bigint,
  add column if not exists sequencial_pedido     bigint;
create index if not exists relacionamento_titulo_ix
  on kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
create index if not exists relacionamento_nota_ix
  on kaldo_fin.relacionamento_titulo_receber (sequencial_nota_saida);

-- Every slip made for a title; the newest by data_criacao is its current one.
create table if not exists kaldo_fin.titulo_receber_boleto (
  id_titulo_receber_boleto  numeric(15) primary key,
  sequencial_titulo_receber bigint not null,
  nome_arquivo              text,
  boleto_impresso           bytea,
  usuario_criacao           text not null,
  data_criacao              timestamp(0) not null,
  origem                    char(1),
  valor_boleto              numeric(15,2),
  linha_instrucao_1         varchar(70),
  linha_instrucao_2         varchar(70),
  linha_instrucao_3         varchar(70),
  linha_instrucao_4         varchar(70),
  linha_instrucao_5         varchar(70),
  linha_instrucao_6         varchar(70),
  linha_instrucao_7         varchar(70),
  linha_instrucao_8         varchar(70),
  mensagem_completa         text,
  justificativa             text
);
create index if not exists titulo_receber_boleto_titulo_ix
  on kaldo_fin.titulo_receber_boleto (sequencial_titulo_receber, data_criacao);
-- A slip's PDF is compressed already: kept out of line as it comes, without
-- the server's attempt to compress it again for every slip stored.
alter table kaldo_fin.titulo_receber_boleto alter column boleto_impresso set storage external;
create sequence if not exists kaldo_fin.sq_titulo_receber_boleto;

-- ---------------------------------------------------------------------------
-- Columns the run reads of other areas' tables
-- ---------------------------------------------------------------------------

alter table kaldo_fin.parametros
  add column if not exists imprime_comprovante_entrega smallint,
  add column if not exists caminho_imagens_cobrebemx   text,
  add column if not exists id_auto_texto               numeric(10);

alter table kaldo_ven.parametros add column if not exists desconto_abatimento_boleto smallint;

alter table kaldo_fis.empresa
  add column if not exists endereco         text,
  add column if not exists numero           text,
  add column if not exists bairro           text,
  add column if not exists cep              text,
  add column if not exists cidade           text,
  add column if not exists email_financeiro text;

-- tipo_pessoa F: an individual. The billing address (_cobranca) wins over
-- the main one when it is filled.
alter table kaldo_fin.cliente
  add column if not exists codigo_cliente    bigint,
  add column if not exists razao_social      text,
  add column if not exists cgc               text,
  add column if not exists tipo_pessoa       char(1),
  add column if not exists endereco          text,
  add column if not exists numero            text,
  add column if not exists bairro            text,
  add column if not exists cep               text,
  add column if not exists endereco_cobranca text,
  add column if not exists numero_cobranca   text,
  add column if not exists bairro_cobranca   text,
  add column if not exists cep_cobranca      text;
create index if not exists cliente_codigo_ix on kaldo_fin.cliente (codigo_cliente);

-- situacao I: the note is issued.
alter table kaldo_mat.nota_saida
  add column if not exists sequencial_nota_saida bigint,
  add column if not exists nota_saida            numeric(10),
  add column if not exists situacao              char(1),
  add column if not exists codigo_empresa        numeric(5),
  add column if not exists codigo_cliente        bigint,
  add column if not exists valor_total           numeric(15,2);
create index if not exists nota_saida_sequencial_ix on kaldo_mat.nota_saida (sequencial_nota_saida);

alter table kaldo_ven.pedido add column if not exists codigo_representante bigint;

-- V: the user's e-document prints are opened for viewing.
alter table kaldo_rh.funcionario add column if not exists modo_emissao_documento_edoc char(1);

-- ---------------------------------------------------------------------------
-- Finance packages (stand-ins)
-- ---------------------------------------------------------------------------

create schema if not exists kaldo_fin_pkg_titulo_receber;
create schema if not exists kaldo_fin_pkg_remessa;

-- The open value of a title at a date: its value (payments are not kept here).
create or replace function kaldo_fin_pkg_titulo_receber.valor_aberto(p_sequencial numeric, p_data timestamp)
  returns numeric language sql stable as $$
  select t.valor from kaldo_fin.titulo_receber t where t.sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_sequencial)
$$;

-- The value updated to a date: after the due date the fine once and the
-- daily interest for each day late.
create or replace function kaldo_fin_pkg_titulo_receber.valor_atualizado(p_sequencial numeric, p_data timestamp)
  returns numeric language sql stable as $$
  select round(t.valor
               + case when p_data::date > t.data_vencimento
                      then t.valor * coalesce(t.multa, 0) / 100
                           + coalesce(t.mora_diaria, 0) * (p_data::date - t.data_vencimento)
                      else 0 end, 2)
    from kaldo_fin.titulo_receber t
   where t.sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_sequencial)
$$;

-- Gives the title its nosso numero: a title that has one keeps it; else
-- the bank's counter (tipo_numeracao_boleto B or null) or the title's
-- account's (C, the title's own account, else the bank's default) advances
-- by one, under a row lock so two sessions never share a number.
create or replace function kaldo_fin_pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber numeric)
  returns text language plpgsql as $$
declare
  t       kaldo_fin.titulo_receber%rowtype;
  v_tipo  char(1);
  v_conta bigint;
  v_num   numeric;
begin
  select * into t from kaldo_fin.titulo_receber
   where sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_sequencial_titulo_receber) for update;
  if not found then
    raise exception 'Título a receber % não encontrado', p_sequencial_titulo_receber;
  end if;
  if coalesce(trim(t.numero_titulo_banco), '') <> '' then
    return t.numero_titulo_banco;
  end if;
  select coalesce(b.tipo_numeracao_boleto, 'B'), coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente)
    into v_tipo, v_conta
    from kaldo_fin.banco b where b.codigo_banco = t.codigo_banco;
  if not found then
    raise exception 'Título a receber % sem banco', p_sequencial_titulo_receber;
  end if;
  if v_tipo = 'C' then
    update kaldo_fin.conta_corrente set numero_boleto = coalesce(numero_boleto, 0) + 1
     where sequencial_conta_corrente = v_conta returning numero_boleto into v_num;
    if not found then
      raise exception 'Título a receber % sem conta corrente', p_sequencial_titulo_receber;
    end if;
  else
    update kaldo_fin.banco set numero_boleto = coalesce(numero_boleto, 0) + 1
     where codigo_banco = t.codigo_banco returning numero_boleto into v_num;
  end if;
  update kaldo_fin.titulo_receber set numero_titulo_banco = v_num::text
   where sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_sequencial_titulo_receber);
  return v_num::text;
end $$;

-- The slip run's nosso numero of a title: the package's allocation, then
-- the number the title holds after it (its numero_titulo_banco, null when
-- it has none), in one statement.
create or replace function kaldo_fin.nosso_numero_boleto(p_sequencial_titulo_receber numeric)
  returns text language plpgsql volatile as $$
begin
  perform kaldo_fin_pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber);
  return (select t.numero_titulo_banco from kaldo_fin.titulo_receber t
           where t.sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_sequencial_titulo_receber));
end $$;

-- The slip run's claim on a title, so that two runs at once make it one
-- slip: a session advisory lock of the title (class 1220), taken after the
-- run's previous claim p_anterior is let go, so a title stays claimed from
-- its check until its slip is stored. The newest stored slip is read by a
-- statement of its own after the lock, so it sees what the run that let
-- the title go had stored. RESERVADO false and no slip: another run is
-- making the title's first slip. p_com_boleto false reads no bytes (a run
-- that regenerates); p_titulo null only lets p_anterior go.
create or replace function kaldo_fin.reserva_boleto_titulo(p_titulo numeric, p_anterior numeric,
                                                           p_com_boleto boolean)
  returns table (reservado boolean, boleto_impresso bytea, nome_arquivo text)
  language plpgsql volatile as $$
declare
  v_reservado boolean;
begin
  if p_anterior is not null then
    perform pg_advisory_unlock(1220, (p_anterior % 2147483648)::int);
  end if;
  if p_titulo is null then
    return;
  end if;
  v_reservado := pg_try_advisory_lock(1220, (p_titulo % 2147483648)::int);
  return query
    select v_reservado, b.boleto_impresso, b.nome_arquivo
      from (select 1) u
      left join lateral (select x.boleto_impresso, x.nome_arquivo
                           from kaldo_fin.titulo_receber_boleto x
                          where p_com_boleto and x.sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_titulo)
                          order by x.data_criacao desc, x.id_titulo_receber_boleto desc
                          limit 1) b on true;
end $$;

-- The beneficiary code as the bank's remittance writes it: the digits of
-- the code and digit, without separators.
create or replace function kaldo_fin_pkg_remessa.formata_codigo_cedente(p_banco numeric, p_codigo text)
  returns text language sql immutable as $$
  select regexp_replace(coalesce(p_codigo, ''), '[^0-9A-Za-z]', '', 'g')
$$;

-- The instalment of a title among the titles of its number and company, in
-- three digits ("001" for the first). Both reads go by index, so a
-- selection's cost per title does not grow with the titles stored.
create index if not exists titulo_receber_numero_ix on kaldo_fin.titulo_receber (numero_titulo, codigo_empresa);
create or replace function kaldo_fin.parcela(p_sequencial numeric)
  returns text language sql stable as $$
  select lpad(case when t.numero_titulo is null
                   then (select count(*) from kaldo_fin.titulo_receber o
                          where o.numero_titulo is null
                            and o.codigo_empresa is not distinct from t.codigo_empresa
                            and o.sequencial_titulo_receber <= t.sequencial_titulo_receber)
                   else (select count(*) from kaldo_fin.titulo_receber o
                          where o.numero_titulo = t.numero_titulo
                            and o.codigo_empresa is not distinct from t.codigo_empresa
                            and o.sequencial_titulo_receber <= t.sequencial_titulo_receber) end::text, 3, '0')
    from kaldo_fin.titulo_receber t
   where t.sequencial_titulo_receber = kaldo_fin.sequencial_titulo(p_sequencial)
$$;
