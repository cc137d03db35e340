# The demo environment of scripts/run and scripts/screenshots: the local
# database under var/ (created on first use, rebuilt when db/schema or
# db/demo changed), the owner-only settings file and the demo e-document
# manager. Sourced, not run: demo_env_start ROOT BUILD sets KALDO_DB and
# KALDO_SETTINGS_FILE for the host; demo_env_stop ends what it started.

# shellcheck source=pg-cluster.sh
. "$(dirname "${BASH_SOURCE[0]}")/pg-cluster.sh"

demo_env_start() {
  local root=$1 build=$2 var=$1/var
  mkdir -p "$var"
  chmod 755 "$var"

  # The deployment's role password, made up once and kept where only its
  # owner can read it; the module reads it through KALDO_SETTINGS_FILE.
  local settings=$var/settings.conf role_password
  if [ ! -s "$settings" ]; then
    (umask 077 && echo "SenhaRoleBanco=role-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')" >"$settings")
  fi
  chmod 600 "$settings"
  role_password=$(sed -n 's/^SenhaRoleBanco=//p' "$settings")

  pg_cluster_start "$var/pg"
  DEMO_MANAGER_PID=

  # The database follows the files it is made of.
  local sources=() d wanted hash_file exists f
  for d in db/schema db/demo; do [ -d "$root/$d" ] && sources+=("$d"); done
  wanted=$(cd "$root" && find "${sources[@]}" -type f -name '*.sql' -print0 | LC_ALL=C sort -z |
           xargs -0 -r sha256sum | sha256sum | cut -d' ' -f1)
  hash_file=$var/database.hash
  exists=$(psql -X -At -d postgres -c "select 1 from pg_database where datname = 'kaldo'")
  if [ "$exists" != "1" ] || [ "$(cat "$hash_file" 2>/dev/null)" != "$wanted" ]; then
    echo "run: building the database kaldo"
    rm -f "$hash_file"
    psql -q -X -d postgres -c "drop database if exists kaldo with (force)" >/dev/null
    createdb kaldo
    KALDO_SENHAROLEBANCO=$role_password pg_load_schema kaldo "$root"
    for f in "$root"/db/demo/*.sql; do
      [ -e "$f" ] || continue
      psql -q -X -v ON_ERROR_STOP=1 -d kaldo -f "$f" >/dev/null || { echo "demo file failed: $f"; return 1; }
    done
    echo "$wanted" >"$hash_file"
  fi

  # The demo e-document manager, on a port of its own; the demo companies'
  # settings point at it.
  local manager_port_file=$var/fake-manager.port
  rm -f "$manager_port_file"
  "$build/apps/fake-manager/fake-manager" --porta-arquivo "$manager_port_file" &
  DEMO_MANAGER_PID=$!
  for _ in $(seq 1 100); do [ -s "$manager_port_file" ] && break; sleep 0.1; done
  [ -s "$manager_port_file" ] || { echo "run: the demo manager did not start"; return 1; }
  echo "update kaldo_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = :'porta' where edoc_grupo is not null;" |
    psql -q -X -v ON_ERROR_STOP=1 -d kaldo -v porta="$(cat "$manager_port_file")" >/dev/null

  # The module reads the role password from the settings file, not from a
  # variable left in the caller's environment.
  unset KALDO_SENHAROLEBANCO
  export KALDO_SETTINGS_FILE=$settings
  export KALDO_DB="postgresql://$PGUSER@/kaldo?host=$PGHOST&port=$PGPORT"
}

demo_env_stop() {
  [ -n "${DEMO_MANAGER_PID:-}" ] && kill "$DEMO_MANAGER_PID" 2>/dev/null || true
  pg_cluster_stop
}
