-- The bank-slip registration service: the integration id the service gave
-- a title and the remittance kind copied from its account when it was
-- registered; the account's remittance kind (SM: the module's own slips;
-- PM, PA: the registration service) and the service's print layout code.
alter table kaldo_fin.titulo_receber
  add column if not exists id_integracao_plugboleto text,
  add column if not exists tipo_remessa             text;

alter table kaldo_fin.conta_corrente
  add column if not exists tipo_remessa              text,
  add column if not exists tipo_impressao_plugboleto numeric(5);
