# The demo environment of scripts/run and scripts/screenshots: the local
# database and the box transfer's master database under var/ (created on
# first use, rebuilt when db/schema or db/demo changed), the owner-only
# settings file, the demo e-document manager, the demo webhook, the demo
# routing service, the two demo SOAP services and the traceability
# export's fake sender library. Sourced, not run: demo_env_start ROOT BUILD
# sets KALDO_DB and KALDO_SETTINGS_FILE for the host; demo_env_stop ends what
# it started.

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
  DEMO_MANAGER_PID= DEMO_WEBHOOK_PID=

  # The database follows the files it is made of.
  local sources=() d wanted hash_file exists exists_master f
  for d in db/schema db/demo; do [ -d "$root/$d" ] && sources+=("$d"); done
  wanted=$(cd "$root" && find "${sources[@]}" -type f -name '*.sql' -print0 | LC_ALL=C sort -z |
           xargs -0 -r sha256sum | sha256sum | cut -d' ' -f1)
  hash_file=$var/database.hash
  exists=$(psql -X -At -d postgres -c "select 1 from pg_database where datname = 'kaldo'")
  exists_master=$(psql -X -At -d postgres -c "select 1 from pg_database where datname = 'kaldo_master'")
  if [ "$exists" != "1" ] || [ "$exists_master" != "1" ] || [ "$(cat "$hash_file" 2>/dev/null)" != "$wanted" ]; then
    echo "run: building the database kaldo"
    rm -f "$hash_file"
    psql -q -X -d postgres -c "drop database if exists kaldo with (force)" >/dev/null
    createdb kaldo
    KALDO_SENHAROLEBANCO=$role_password pg_load_schema kaldo "$root"
    for f in "$root"/db/demo/*.sql; do
      [ -e "$f" ] || continue
      psql -q -X -v ON_ERROR_STOP=1 -d kaldo -f "$f" >/dev/null || { echo "demo file failed: $f"; return 1; }
    done
    # The master database of the box transfer: the same schema, its own orders.
    echo "run: building the master database kaldo_master"
    psql -q -X -d postgres -c "drop database if exists kaldo_master with (force)" >/dev/null
    createdb kaldo_master
    KALDO_SENHAROLEBANCO=$role_password pg_load_schema kaldo_master "$root"
    for f in "$root"/db/demo/master/*.sql; do
      [ -e "$f" ] || continue
      psql -q -X -v ON_ERROR_STOP=1 -d kaldo_master -f "$f" >/dev/null || { echo "demo file failed: $f"; return 1; }
    done
    echo "$wanted" >"$hash_file"
  fi

  # Where the module finds the master database (settings of the deployment).
  sed -i '/^BancoMaster/d' "$settings"
  printf 'BancoMasterServidor=postgresql:///kaldo_master?host=%s&port=%s\nBancoMasterUsuario=%s\n' \
    "$PGHOST" "$PGPORT" "$PGUSER" >>"$settings"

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

  # The demo reclassification webhook, likewise; the API "BrovalinWebhooks"
  # of the demo registry points at it.
  local webhook_port_file=$var/fake-webhook.port
  rm -f "$webhook_port_file"
  "$build/apps/fake-webhook/fake-webhook" --porta-arquivo "$webhook_port_file" &
  DEMO_WEBHOOK_PID=$!
  for _ in $(seq 1 100); do [ -s "$webhook_port_file" ] && break; sleep 0.1; done
  [ -s "$webhook_port_file" ] || { echo "run: the demo webhook did not start"; return 1; }
  echo "update kaldo_mat.integracao_api set url = 'http://127.0.0.1:' || :'porta' where id_integracao_api = 1300;" |
    psql -q -X -v ON_ERROR_STOP=1 -d kaldo -v porta="$(cat "$webhook_port_file")" >/dev/null

  # The demo routing and load-release service, likewise; the trip-monitoring
  # APIs of the demo registry point at it.
  local roteirizador_port_file=$var/fake-roteirizador.port
  rm -f "$roteirizador_port_file"
  "$build/apps/fake-roteirizador/fake-roteirizador" --porta-arquivo "$roteirizador_port_file" &
  DEMO_ROTEIRIZADOR_PID=$!
  for _ in $(seq 1 100); do [ -s "$roteirizador_port_file" ] && break; sleep 0.1; done
  [ -s "$roteirizador_port_file" ] || { echo "run: the demo routing service did not start"; return 1; }
  echo "update kaldo_mat.integracao_api set url = 'http://127.0.0.1:' || :'porta' where id_integracao_api in (1340, 1342);" |
    psql -q -X -v ON_ERROR_STOP=1 -d kaldo -v porta="$(cat "$roteirizador_port_file")" >/dev/null

  # The demo SOAP trip-monitoring service, likewise; the companies' service
  # address (and so the operations' namespace) points at it.
  local soap_port_file=$var/fake-monitoramento-soap.port
  rm -f "$soap_port_file"
  "$build/apps/fake-monitoramento-soap/fake-monitoramento-soap" --porta-arquivo "$soap_port_file" &
  DEMO_MONITORAMENTO_SOAP_PID=$!
  for _ in $(seq 1 100); do [ -s "$soap_port_file" ] && break; sleep 0.1; done
  [ -s "$soap_port_file" ] || { echo "run: the demo trip-monitoring SOAP service did not start"; return 1; }
  echo "update kaldo_ven.parametros set web_service_url = 'http://127.0.0.1:' || :'porta' || '/sivirafull/Service.asmx' where codigo_empresa in (1, 2);" |
    psql -q -X -v ON_ERROR_STOP=1 -d kaldo -v porta="$(cat "$soap_port_file")" >/dev/null

  # The demo insurers' endorsement service, https with the tests' CA: its
  # endpoint and the CA file become settings of the deployment.
  local averbacao_port_file=$var/fake-averbacao.port ca_file=$var/fake-averbacao-ca.pem
  rm -f "$averbacao_port_file"
  "$build/apps/fake-averbacao/fake-averbacao" --porta-arquivo "$averbacao_port_file" --ca-arquivo "$ca_file" &
  DEMO_AVERBACAO_PID=$!
  for _ in $(seq 1 100); do [ -s "$averbacao_port_file" ] && break; sleep 0.1; done
  [ -s "$averbacao_port_file" ] || { echo "run: the demo endorsement service did not start"; return 1; }
  sed -i '/^AverbacaoCTeEndereco=/d; /^HttpCaFile=/d' "$settings"
  printf 'AverbacaoCTeEndereco=https://127.0.0.1:%s/index.soap\nHttpCaFile=%s\n' \
    "$(cat "$averbacao_port_file")" "$ca_file" >>"$settings"

  # The traceability export's sender library: the fake of tests/support,
  # which writes what it is sent to a log under var/.
  sed -i '/^BibliotecaSafeTrace=/d' "$settings"
  printf 'BibliotecaSafeTrace=%s\n' "$build/tests/support/safetrace/libDLLSafeTrace.so" >>"$settings"
  export KALDO_FAKE_SAFETRACE_LOG=$var/safetrace-envios.log

  # The module reads the role password from the settings file, not from a
  # variable left in the caller's environment.
  unset KALDO_SENHAROLEBANCO
  export KALDO_SETTINGS_FILE=$settings
  export KALDO_DB="postgresql://$PGUSER@/kaldo?host=$PGHOST&port=$PGPORT"
}

demo_env_stop() {
  [ -n "${DEMO_MANAGER_PID:-}" ] && kill "$DEMO_MANAGER_PID" 2>/dev/null || true
  [ -n "${DEMO_WEBHOOK_PID:-}" ] && kill "$DEMO_WEBHOOK_PID" 2>/dev/null || true
  [ -n "${DEMO_ROTEIRIZADOR_PID:-}" ] && kill "$DEMO_ROTEIRIZADOR_PID" 2>/dev/null || true
  [ -n "${DEMO_MONITORAMENTO_SOAP_PID:-}" ] && kill "$DEMO_MONITORAMENTO_SOAP_PID" 2>/dev/null || true
  [ -n "${DEMO_AVERBACAO_PID:-}" ] && kill "$DEMO_AVERBACAO_PID" 2>/dev/null || true
  pg_cluster_stop
}
