create schema if not exists kaldo_pkg_kaldo;
-- Session state of the suite's KALDO.PKG_KALDO package, kept in session
-- settings; Null while unset.

create function kaldo_pkg_kaldo.state(p_name text) returns numeric
  language sql stable
  as $$ select nullif(current_setting('kaldo_pkg_kaldo.' || p_name, true), '')::numeric $$;

create function kaldo_pkg_kaldo.set_state(p_name text, p_value numeric) returns void
  language sql volatile
  as $$ select set_config('kaldo_pkg_kaldo.' || p_name, coalesce(p_value::text, ''), false); $$;

create function kaldo_pkg_kaldo.set_empresa(p_empresa numeric) returns void
  language sql volatile as $$ select kaldo_pkg_kaldo.set_state('empresa', p_empresa) $$;
create function kaldo_pkg_kaldo.get_empresa() returns numeric
  language sql stable as $$ select kaldo_pkg_kaldo.state('empresa') $$;

-- Rights of the session's user: 1 denies the operation.
create function kaldo_pkg_kaldo.get_no_insert() returns numeric
  language sql stable as $$ select kaldo_pkg_kaldo.state('no_insert') $$;
create function kaldo_pkg_kaldo.get_no_update() returns numeric
  language sql stable as $$ select kaldo_pkg_kaldo.state('no_update') $$;
create function kaldo_pkg_kaldo.get_no_delete() returns numeric
  language sql stable as $$ select kaldo_pkg_kaldo.state('no_delete') $$;
create function kaldo_pkg_kaldo.set_no_insert(p numeric) returns void
  language sql volatile as $$ select kaldo_pkg_kaldo.set_state('no_insert', p) $$;
create function kaldo_pkg_kaldo.set_no_update(p numeric) returns void
  language sql volatile as $$ select kaldo_pkg_kaldo.set_state('no_update', p) $$;
create function kaldo_pkg_kaldo.set_no_delete(p numeric) returns void
  language sql volatile as $$ select kaldo_pkg_kaldo.set_state('no_delete', p) $$;

-- The suite's national-language set-up.
create function kaldo.set_nls_parameters() returns void
  language sql volatile
  as $$ select set_config('DateStyle', 'ISO, DMY', false); $$;
