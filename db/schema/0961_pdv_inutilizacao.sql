-- The number ranges the point of sale voided through the manager: one row
-- per range of an issuer (its CNPJ), the manager's path of the document
-- ('nfce' or 'nfe'), series and numbers, with the manager's first accepted
-- answer and its protocol. A range asked again is answered from its row;
-- a row without protocol is a voiding whose answer was lost, confirmed by
-- asking the manager for the same range again.
create sequence if not exists kaldo_pdv.sq_inutilizacao_cupom;
create table if not exists kaldo_pdv.inutilizacao_cupom (
  id_inutilizacao_cupom bigint primary key
);
alter table kaldo_pdv.inutilizacao_cupom
  add column if not exists cnpj             varchar(14),
  add column if not exists modelo           varchar(4),
  add column if not exists serie            varchar(10),
  add column if not exists numero_inicial   numeric(9),
  add column if not exists numero_final     numeric(9),
  add column if not exists motivo           text,
  add column if not exists numero_protocolo text,
  add column if not exists retorno          text,
  add column if not exists data_criacao     timestamp(0),
  add column if not exists usuario_criacao  text;
create index if not exists inutilizacao_cupom_faixa_ix
  on kaldo_pdv.inutilizacao_cupom (cnpj, modelo, serie, numero_inicial, numero_final);
