-- The value forms of the traceability document, the same whatever the
-- server's locale: the service reads weights with a decimal point and
-- comma groups, and dates as the stored clock value followed by " UTC".

-- '9G990D000' with a point for D and a comma for G, blanks trimmed
-- (1234.5 -> '1,234.500'); from 10000 on the mask overflows and the value
-- is the row of ten "#" (the mask's width with its sign position).
create or replace function kaldo_ven.safetrace_peso(p_valor numeric) returns text
  language sql immutable
  as $$ select trim(translate(kaldo.to_char_br(p_valor, '9G990D000'), '.,', ',.')) $$;

-- 'YYYY-MM-DD HH24:MI:SS' followed by ' UTC'; Null stays Null.
create or replace function kaldo_ven.safetrace_data_hora(p_valor timestamp) returns text
  language sql immutable
  as $$ select to_char(p_valor, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' $$;

-- 'YYYY-MM-DD' followed by ' UTC'; Null stays Null.
create or replace function kaldo_ven.safetrace_data(p_valor timestamp) returns text
  language sql immutable
  as $$ select to_char(p_valor, 'YYYY-MM-DD') || ' UTC' $$;
