-- The list is read a window at a time in its order (series, number, key):
-- with this index the server reaches the first rows of a window without
-- sorting the whole list first.
create index if not exists mdfe_serie_numero_id_ix
  on kaldo_fis.mdfe (serie, numero_mdfe, id_mdfe);
