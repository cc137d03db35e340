-- The digits of a text; Null when it has none, as the suite's empty text.
create or replace function kaldo.so_numero(p_texto text) returns text
  language sql immutable
  as $$ select nullif(regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g'), '') $$;
