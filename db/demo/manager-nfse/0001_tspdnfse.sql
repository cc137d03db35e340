-- The demo stand-in of the e-document manager's own database, which only
-- the manual NFS-e key dialog reaches (deployment settings EdocNFSe*):
-- its table of service-note records, with a record of each demo service
-- note's RPS that the municipality answered without a key.
create table if not exists "TspdNFSe" (
  handle         serial primary key,
  nrps           text,
  serie          text,
  situacao       text,
  nprotocolo     text,
  dtautorizacao  date,
  nnota          text,
  codverificacao text
);

insert into "TspdNFSe" (nrps, serie, situacao)
select v.nrps, v.serie, 'REJEITADA'
  from (values ('8501', '2'), ('8502', '2'), ('100002', 'S')) v (nrps, serie)
 where not exists (select 1 from "TspdNFSe" t where t.nrps = v.nrps and t.serie = v.serie);
