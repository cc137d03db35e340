-- The trip a CT-e travels on, as the manifest's document grid shows it.
alter table kaldo_fis.cte add column if not exists id_cte_viagem bigint;
