# Private PostgreSQL clusters on a Unix socket, for scripts/test and
# scripts/run. Sourced, not run. Run as root, the cluster belongs to the
# unprivileged "postgres" user.

pg_bin() { echo "/usr/lib/postgresql/$(ls /usr/lib/postgresql | sort -n | tail -n1)/bin"; }

# The owner starts in / so that a working folder it may not enter (a home
# folder of root) draws no "could not change directory" from its tools; the
# paths handed to it are absolute.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

# pg_cluster_place DIR: prints the folder a cluster asked for in DIR lives
# in, made and given to its owner. Run as root, a DIR the unprivileged owner
# cannot reach (inside a home folder of root, or any folder of mode 700) is
# replaced by a private folder of /tmp named after DIR, so the same DIR
# always lands in the same place.
pg_cluster_place() {
  local dir
  dir=$(realpath -m "$1")
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$dir"
    if ! runuser -u postgres -- test -w "$dir" 2>/dev/null; then
      dir="/tmp/kaldo-pg-$(echo "$dir" | md5sum | cut -c1-12)"
      mkdir -p "$dir" && chown postgres "$dir" && chmod 700 "$dir"
    fi
  fi
  echo "$dir"
}

# pg_cluster_start DIR: initialises DIR on first use and starts the server
# (prepared transactions allowed: the box transfer commits in two phases
# with the master database);
# sets PGHOST, PGPORT, PGUSER for the callers.
pg_cluster_start() {
  local dir bin
  dir=$(pg_cluster_place "$1") || return 1
  bin=$(pg_bin)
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

# pg_cluster_remove DIR: stops the throwaway cluster asked for in DIR and
# removes it wherever pg_cluster_place put it.
pg_cluster_remove() {
  local dir
  dir=$(pg_cluster_place "$1") || return 0
  pg_cluster_stop "$dir"
  rm -rf "$dir"
  [ "$dir" = "$(realpath -m "$1")" ] || rm -rf "$1"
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
