-- The homologation check of the slip settings of a bank account and
-- collection species: the stored fingerprint of the settings with when, by
-- whom and in which layout it was made; the history of stored fingerprints;
-- the differences the latest check of this database session found (private
-- to the session, so two users' checks never see or empty each other's
-- rows); and the two settings the fingerprint reads that no other table
-- carried yet.

create sequence if not exists kaldo_fin.sq_homologacao_boleto;
alter table kaldo_fin.homologacao_boleto
  add column if not exists id_homologacao_boleto bigint not null default nextval('kaldo_fin.sq_homologacao_boleto'),
  add column if not exists data_chave_boleto     timestamp(0),
  add column if not exists usuario_chave_boleto  text,
  add column if not exists versao_chave_boleto   numeric(5);
create unique index if not exists homologacao_boleto_id_ix on kaldo_fin.homologacao_boleto (id_homologacao_boleto);

-- tipo B: a slip fingerprint was stored.
create sequence if not exists kaldo_fin.sq_historico_homologacao;
create table if not exists kaldo_fin.historico_homologacao (
  id_historico_homologacao  bigint primary key,
  sequencial_conta_corrente numeric(10),
  id_especie_cobranca       numeric(10),
  tipo                      char(1),
  sequencial_titulo_receber bigint,
  usuario                   text,
  data                      timestamp(0)
);
create index if not exists historico_homologacao_conta_ix
  on kaldo_fin.historico_homologacao (sequencial_conta_corrente, id_especie_cobranca);

select kaldo.criar_tabela_sessao('kaldo_fin', 'divergencia_homologacao_boleto',
  'sequencial_conta_corrente numeric(10), id_especie_cobranca numeric(10), sequencial_titulo_receber bigint,
   campo_alterado text, valor_antigo text, valor_novo text',
  'campo_alterado');

alter table kaldo_fin.especie_cobranca
  add column if not exists valor_minimo_boleto numeric(15,2),
  add column if not exists taxa_adicional      numeric(15,4);
alter table kaldo_fin.conta_corrente add column if not exists prefixo_boleto text;
alter table kaldo_fin.especie_cobranca add column if not exists descricao text;
alter table kaldo_fin.agencia add column if not exists nome text;
