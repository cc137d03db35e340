# Private PostgreSQL clusters on a Unix socket, for scripts/test and
# scripts/run. Sourced, not run. Run as root, the cluster belongs to the
# unprivileged "postgres" user.

pg_bin() { echo "/usr/lib/postgresql/$(ls /usr/lib/postgresql | sort -n | tail -n1)/bin"; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# pg_cluster_start DIR: initialises DIR on first use and starts the server
# (prepared transactions allowed: the box transfer commits in two phases
# with the master database);
# sets PGHOST, PGPORT, PGUSER for the callers.
pg_cluster_start() {
  local dir=$1 bin
  bin=$(pg_bin)
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$dir"
    if ! runuser -u postgres -- test -w "$dir"; then
      # The tree is not reachable for the unprivileged owner (a home folder
      # of root): keep the cluster in a private folder of /tmp instead.
      local alt="/tmp/kaldo-pg-$(echo "$dir" | md5sum | cut -c1-12)"
      mkdir -p "$alt" && chown postgres "$alt" && chmod 700 "$alt"
      dir=$alt
    fi
  fi
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_owner "$bin/initdb" -D "$dir/data" -A trust -U kaldo_admin -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log"; return 1; }
  fi
  export PGHOST="$dir" PGPORT=5432 PGUSER=kaldo_admin
  if ! as_owner "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -w -t 60 -l "$dir/server.log" \
      -o "-k $dir -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c max_prepared_transactions=64" \
      start >/dev/null || { cat "$dir/server.log"; return 1; }
  fi
  PG_CLUSTER_DIR=$dir
}

# pg_psql ARGS...: psql for the scripts' own loads: quiet, and the server's
# notices (an "if not exists" that found its object) stay in the server,
# so only warnings and errors reach the terminal. Set for these calls only:
# the module started after them keeps the server's defaults.
pg_psql() {
  PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" psql -q -X "$@"
}

pg_cluster_stop() {
  local dir=${1:-$PG_CLUSTER_DIR}
  as_owner "$(pg_bin)/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
}

# pg_load_schema DB: loads db/schema into DB, then the role password's hash.
pg_load_schema() {
  local db=$1 root=$2 f
  for f in "$root"/db/schema/*.sql; do
    pg_psql -v ON_ERROR_STOP=1 -d "$db" -f "$f" >/dev/null || { echo "schema file failed: $f"; return 1; }
  done
  # The password comes from the environment inside psql, so no command line shows it.
  printf '%s\n' '\getenv pw KALDO_SENHAROLEBANCO' "select kaldo.definir_senha_role(:'pw');" |
    pg_psql -v ON_ERROR_STOP=1 -d "$db" >/dev/null
}
