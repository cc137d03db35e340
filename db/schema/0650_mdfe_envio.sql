-- What the manifest send, its TX2 content and the resolve read and write
-- besides the manifest itself: the application log, the batch number, the
-- replication mode, the effective dates of the technical notes, the notes
-- of a load list and the keys of the documents carried.

-- The application log: who, when, which window and action, and the text.
create table if not exists kaldo.log_kaldo (
  usuario    text,
  data       timestamp(0),
  form       text,
  action     text,
  observacao text
);
alter table kaldo.log_kaldo
  add column if not exists usuario    text,
  add column if not exists data       timestamp(0),
  add column if not exists form       text,
  add column if not exists action     text,
  add column if not exists observacao text;
create index if not exists log_kaldo_data_ix on kaldo.log_kaldo (data);

create sequence if not exists kaldo_fis.sq_mdfe_numero_lote;

-- The replication mode of the suite's package: a switch of the database
-- session that replication triggers read. set_config with is_local false
-- is still undone by a rollback of the transaction that set it.
create schema if not exists kaldo_pkg_rpl;

create or replace function kaldo_pkg_rpl.enable_replication_mode() returns void
  language sql volatile
  as $$ select set_config('kaldo_pkg_rpl.replication_mode', '1', false); $$;

create or replace function kaldo_pkg_rpl.disable_replication_mode() returns void
  language sql volatile
  as $$ select set_config('kaldo_pkg_rpl.replication_mode', '0', false); $$;

create or replace function kaldo_pkg_rpl.replication_mode() returns smallint
  language sql stable
  as $$ select coalesce(nullif(current_setting('kaldo_pkg_rpl.replication_mode', true), ''), '0')::smallint; $$;

-- The date from which a technical note of a fiscal document applies, per
-- company, document model, note version and environment ("P" production,
-- "H" homologation).
create table if not exists kaldo_pdv.nota_tecnica_vigencia (
  codigo_tecnico   text not null,
  codigo_empresa   numeric(5) not null,
  modelo_documento text not null,
  versao           text not null,
  ambiente         char(1) not null,
  data_vigencia    timestamp(0) not null,
  primary key (codigo_tecnico, codigo_empresa, modelo_documento, versao, ambiente)
);

-- Null when the note has no effective date for these keys.
create or replace function kaldo_pdv.datavigencianotatecnica(p_codtecnico text, p_empresa numeric,
                                                             p_modelo_documento text, p_versao text,
                                                             p_ambiente text)
  returns timestamp(0) language sql stable
  as $$
    select v.data_vigencia
      from kaldo_pdv.nota_tecnica_vigencia v
     where v.codigo_tecnico = p_codtecnico
       and v.codigo_empresa = p_empresa
       and v.modelo_documento = p_modelo_documento
       and v.versao = p_versao
       and v.ambiente = upper(p_ambiente)
  $$;

-- The technical responsible named in every manifest of the company.
alter table kaldo_nfe.parametros
  add column if not exists cnpj_resp_tecnico  text,
  add column if not exists nome_resp_tecnico  text,
  add column if not exists email_resp_tecnico text,
  add column if not exists fone_resp_tecnico  text;

-- The invoices a manifest carries, as far as the send reads them.
create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
alter table kaldo_nfe.nota_fiscal
  add column if not exists codigo_empresa        numeric(5),
  add column if not exists numero_documento      numeric(9),
  add column if not exists serie                 text,
  add column if not exists situacao              char(1),
  add column if not exists forma_emissao         smallint,
  add column if not exists chave_acesso          text,
  add column if not exists data_emissao          timestamp(0),
  add column if not exists destinatario_cnpj_cpf text,
  add column if not exists valor_total_nota      numeric(15,2),
  add column if not exists valor_icms            numeric(15,2),
  add column if not exists valor_icms_st         numeric(15,2);

-- The exit notes of a load list.
create table if not exists kaldo_mat.nota_saida (
  id_nota_fiscal      bigint not null,
  sequencial_romaneio bigint not null
);
alter table kaldo_mat.nota_saida
  add column if not exists id_nota_fiscal      bigint,
  add column if not exists sequencial_romaneio bigint;
create index if not exists nota_saida_romaneio_ix on kaldo_mat.nota_saida (sequencial_romaneio, id_nota_fiscal);

create table if not exists kaldo_fis.cte (
  id_cte bigint primary key
);
alter table kaldo_fis.cte add column if not exists chave_acesso text;

-- The 36-digit code that the printed invoice of the FS-DA contingency
-- carries: state code (from the access key), form of emission, the
-- recipient's CNPJ or CPF (14 digits), the total in cents (14), ICMS and
-- ICMS-ST of its own (1 yes, 2 no), the day of issue, and a modulo-11
-- digit. Null when the invoice is not found or lacks its key.
create or replace function kaldo_nfe.chave_acesso_contingencia(p_id_nota_fiscal numeric) returns text
  language sql stable
  as $$
    select c.codigo || kaldo_fis_pkg_mdfe.digito_modulo11(c.codigo)::text
      from (select substr(n.chave_acesso, 1, 2)
                   || coalesce(n.forma_emissao, 1)::text
                   || lpad(coalesce(kaldo.so_numero(n.destinatario_cnpj_cpf), ''), 14, '0')
                   || lpad((round(coalesce(n.valor_total_nota, 0) * 100))::bigint::text, 14, '0')
                   || case when coalesce(n.valor_icms, 0) > 0 then '1' else '2' end
                   || case when coalesce(n.valor_icms_st, 0) > 0 then '1' else '2' end
                   || to_char(n.data_emissao, 'DD') as codigo
              from kaldo_nfe.nota_fiscal n
             where n.id_nota_fiscal = p_id_nota_fiscal
               and length(n.chave_acesso) = 44
               and n.data_emissao is not null) c
  $$;
