-- The console's destined-note view reads the imported incoming invoice's
-- own status (A open, F closed, C cancelled, R denied, D divergences,
-- V warnings, O awaiting analysis, L analysed).
create table if not exists kaldo_mat.nota_entrada (
  id_nota_entrada bigint primary key
);
alter table kaldo_mat.nota_entrada
  add column if not exists situacao char(1);
