-- Which operation left a document in processing (status P), so the status
-- writers' compare and set tells a send's P from a cancellation's:
--   null  a send, and the resolve of its answer;
--   'C'   a cancellation asked of the manager whose answer is not known;
--   'S'   a cancellation whose answer was lost or unreadable, or whose
--         consult did not confirm it: the manager may have cancelled it.
-- The column means something only while the status is P; every writer of
-- another status clears it.
alter table kaldo_nfe.nota_fiscal
  add column if not exists operacao_pendente varchar(1);
alter table kaldo_fis.cte
  add column if not exists operacao_pendente varchar(1);
alter table kaldo_fis.mdfe
  add column if not exists operacao_pendente varchar(1);

-- The manifests' list view reads every column of the header: made again so
-- it carries the new one (a view made with m.* keeps the columns of the
-- time it was made).
drop view if exists kaldo_fis.v_mdfe;
create view kaldo_fis.v_mdfe as
  select m.*,
         coalesce(nullif(trim(m.gtin), ''), 'SEM GTIN') as cean
    from kaldo_fis.mdfe m;
