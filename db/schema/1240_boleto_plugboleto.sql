-- The bank-slip registration service: the integration id the service gave
-- a title and the remittance kind copied from its account when it was
-- registered; the account's remittance kind (SM: the module's own slips;
-- PM, PA: the registration service) and the service's print layout code.
-- envio_plugboleto: when the title's registration was posted and its
-- answer is not yet known (it was lost, or the service failed); such a
-- title is looked up at the service before it is posted again.
alter table kaldo_fin.titulo_receber
  add column if not exists id_integracao_plugboleto text,
  add column if not exists tipo_remessa             text,
  add column if not exists envio_plugboleto         timestamp(0);

alter table kaldo_fin.conta_corrente
  add column if not exists tipo_remessa              text,
  add column if not exists tipo_impressao_plugboleto numeric(5);
