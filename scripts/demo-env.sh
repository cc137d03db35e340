# The demo environment of scripts/run and scripts/screenshots: the local
# database and the box transfer's master database under var/ (created on
# first use, rebuilt when db/schema or db/demo changed), the owner-only
# settings file, the demo e-document manager, the demo webhook, the demo
# routing service, the two demo SOAP services, the demo bank-slip
# registration service and the traceability export's fake sender library.
# Sourced, not run: demo_env_start ROOT BUILD sets KALDO_DB and
# KALDO_SETTINGS_FILE for the host; demo_env_stop ends what it started.

# shellcheck source=pg-cluster.sh
. "$(dirname "${BASH_SOURCE[0]}")/pg-cluster.sh"

# The demo fakes: each program of apps/NAME writes its port(s) to
# $var/NAME.port, one line per listener.
DEMO_PEER_PIDS=()

# demo_peer_start NAME DESCRIPTION [ARGS...]: starts the fake and waits for
# its port file.
demo_peer_start() {
  local nome=$1 descricao=$2 port_file=$var/$1.port
  shift 2
  rm -f "$port_file"
  "$build/apps/$nome/$nome" --porta-arquivo "$port_file" "$@" &
  DEMO_PEER_PIDS+=($!)
  for _ in $(seq 1 100); do [ -s "$port_file" ] && break; sleep 0.1; done
  [ -s "$port_file" ] || { echo "run: $descricao did not start"; return 1; }
}

# demo_peer_porta NAME [LINE]: the port of a started fake (its LINE-th listener).
demo_peer_porta() { sed -n "${2:-1}p" "$var/$1.port"; }

# demo_psql_porta NAME: runs the statement on stdin with :porta bound to the fake's port.
demo_psql_porta() {
  pg_psql -v ON_ERROR_STOP=1 -d kaldo -v porta="$(demo_peer_porta "$1")" >/dev/null
}

# demo_api_url NAME ID: points the integration API ID of the demo registry at the fake.
demo_api_url() {
  echo "update kaldo_mat.integracao_api set url = 'http://127.0.0.1:' || :'porta' where id_integracao_api = $2;" |
    demo_psql_porta "$1"
}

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
  local sources=() d wanted hash_file exists exists_master exists_nfse f
  for d in db/schema db/demo; do [ -d "$root/$d" ] && sources+=("$d"); done
  wanted=$(cd "$root" && find "${sources[@]}" -type f -name '*.sql' -print0 | LC_ALL=C sort -z |
           xargs -0 -r sha256sum | sha256sum | cut -d' ' -f1)
  hash_file=$var/database.hash
  exists=$(psql -X -At -d postgres -c "select 1 from pg_database where datname = 'kaldo'")
  exists_master=$(psql -X -At -d postgres -c "select 1 from pg_database where datname = 'kaldo_master'")
  exists_nfse=$(psql -X -At -d postgres -c "select 1 from pg_database where datname = 'kaldo_manager_nfse'")
  if [ "$exists" != "1" ] || [ "$exists_master" != "1" ] || [ "$exists_nfse" != "1" ] ||
     [ "$(cat "$hash_file" 2>/dev/null)" != "$wanted" ]; then
    echo "run: building the database kaldo"
    rm -f "$hash_file"
    pg_psql -d postgres -c "drop database if exists kaldo with (force)" >/dev/null
    createdb kaldo
    KALDO_SENHAROLEBANCO=$role_password pg_load_schema kaldo "$root"
    for f in "$root"/db/demo/*.sql; do
      [ -e "$f" ] || continue
      pg_psql -v ON_ERROR_STOP=1 -d kaldo -f "$f" >/dev/null || { echo "demo file failed: $f"; return 1; }
    done
    # The master database of the box transfer: the same schema, its own orders.
    echo "run: building the master database kaldo_master"
    pg_psql -d postgres -c "drop database if exists kaldo_master with (force)" >/dev/null
    createdb kaldo_master
    KALDO_SENHAROLEBANCO=$role_password pg_load_schema kaldo_master "$root"
    for f in "$root"/db/demo/master/*.sql; do
      [ -e "$f" ] || continue
      pg_psql -v ON_ERROR_STOP=1 -d kaldo_master -f "$f" >/dev/null || { echo "demo file failed: $f"; return 1; }
    done
    # The stand-in of the e-document manager's own database.
    echo "run: building the manager's NFS-e database kaldo_manager_nfse"
    pg_psql -d postgres -c "drop database if exists kaldo_manager_nfse with (force)" >/dev/null
    createdb kaldo_manager_nfse
    for f in "$root"/db/demo/manager-nfse/*.sql; do
      [ -e "$f" ] || continue
      pg_psql -v ON_ERROR_STOP=1 -d kaldo_manager_nfse -f "$f" >/dev/null || { echo "demo file failed: $f"; return 1; }
    done
    echo "$wanted" >"$hash_file"
  fi

  # Where the manual NFS-e key dialog finds the manager's database
  # (settings of the deployment): the demo's stand-in, through the Qt
  # PostgreSQL driver.
  sed -i '/^EdocNFSe/d' "$settings"
  printf 'EdocNFSeDriver=QPSQL\nEdocNFSeBanco=postgresql:///kaldo_manager_nfse?host=%s&port=%s\nEdocNFSeUsuario=%s\n' \
    "$PGHOST" "$PGPORT" "$PGUSER" >>"$settings"

  # Where the module finds the master database (settings of the deployment).
  sed -i '/^BancoMaster/d' "$settings"
  printf 'BancoMasterServidor=postgresql:///kaldo_master?host=%s&port=%s\nBancoMasterUsuario=%s\n' \
    "$PGHOST" "$PGPORT" "$PGUSER" >>"$settings"

  # The demo e-document manager, on a port of its own; the demo companies'
  # settings and the point of sale's point at it. Its second port serves
  # the point of sale's SAT device, whose manager credentials are settings
  # of the deployment.
  # It starts knowing what the demo database has authorised, cancelled or
  # closed, as a working manager would.
  psql -X -At -d kaldo -c "select kaldo_demo.documentos_manager()" >"$var/fake-manager-documentos.txt" || return 1
  KALDO_DEMO_MANAGER_DOCUMENTOS=$var/fake-manager-documentos.txt \
    demo_peer_start fake-manager "the demo manager" || return 1
  pg_psql -v ON_ERROR_STOP=1 -d kaldo -c \
    "select kaldo_demo.aponta_manager($(demo_peer_porta fake-manager 1), $(demo_peer_porta fake-manager 2))" >/dev/null
  sed -i '/^SatManager/d' "$settings"
  printf 'SatManagerCnpj=12345678000195\nSatManagerGrupo=SAT\nSatManagerUsuario=caixa\nSatManagerSenha=sat-demo\n' >>"$settings"

  # The demo reclassification webhook, likewise; the API "BrovalinWebhooks"
  # of the demo registry points at it.
  demo_peer_start fake-webhook "the demo webhook" || return 1
  demo_api_url fake-webhook 1300

  # The demo trip-risk monitoring service, likewise; the API "Trafegus" of
  # the demo registry points at it. It takes the registry's user and
  # password and the deployment's application code (three digits, made up
  # once and kept in the settings file).
  if ! grep -q '^MonitoramentoViagemCodigoAplicacao=' "$settings"; then
    echo "MonitoramentoViagemCodigoAplicacao=$(od -An -N2 -tu2 /dev/urandom | awk '{printf "%03d", $1 % 1000}')" >>"$settings"
  fi
  local trafegus_login
  trafegus_login=$(psql -X -At -F ' ' -d kaldo -c "select usuario, senha from kaldo_mat.integracao_api where id_integracao_api = 1341")
  KALDO_DEMO_TRAFEGUS_USUARIO=${trafegus_login%% *} KALDO_DEMO_TRAFEGUS_SENHA=${trafegus_login#* } \
    KALDO_DEMO_TRAFEGUS_CODIGO=$(sed -n 's/^MonitoramentoViagemCodigoAplicacao=//p' "$settings") \
    demo_peer_start fake-trafegus "the demo trip-risk service" || return 1
  demo_api_url fake-trafegus 1341

  # The demo routing and load-release service, likewise; the trip-monitoring
  # APIs of the demo registry point at it.
  demo_peer_start fake-roteirizador "the demo routing service" || return 1
  demo_api_url fake-roteirizador 1340

  # The demo SOAP trip-monitoring service, likewise; the companies' service
  # address (and so the operations' namespace) points at it.
  demo_peer_start fake-monitoramento-soap "the demo trip-monitoring SOAP service" || return 1
  echo "update kaldo_ven.parametros set web_service_url = 'http://127.0.0.1:' || :'porta' || '/sivirafull/Service.asmx' where codigo_empresa in (1, 2);" |
    demo_psql_porta fake-monitoramento-soap

  # The demo insurers' endorsement service, https with the tests' CA: its
  # endpoint and the CA file become settings of the deployment.
  local ca_file=$var/fake-averbacao-ca.pem
  demo_peer_start fake-averbacao "the demo endorsement service" --ca-arquivo "$ca_file" || return 1
  sed -i '/^AverbacaoCTeEndereco=/d; /^HttpCaFile=/d' "$settings"
  printf 'AverbacaoCTeEndereco=https://127.0.0.1:%s/index.soap\nHttpCaFile=%s\n' \
    "$(demo_peer_porta fake-averbacao)" "$ca_file" >>"$settings"

  # The demo delivery-monitoring service, likewise; its API (1342) moves there.
  demo_peer_start fake-entregas "the demo delivery service" || return 1
  demo_api_url fake-entregas 1342

  # The demo bank-slip registration service: its API and download hosts
  # and the software house's and beneficiary's credentials, as deployment
  # settings (the token made up once, like the role password).
  local plugboleto_token
  demo_peer_start fake-plugboleto "the demo bank-slip service" || return 1
  plugboleto_token=$(sed -n 's/^PlugBoletoTokenSh=//p' "$settings")
  [ -n "$plugboleto_token" ] || plugboleto_token="token-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
  sed -i '/^PlugBoleto/d' "$settings"
  printf 'PlugBoletoEndereco=http://127.0.0.1:%s\nPlugBoletoEnderecoDownload=http://127.0.0.1:%s\n' \
    "$(demo_peer_porta fake-plugboleto 1)" "$(demo_peer_porta fake-plugboleto 2)" >>"$settings"
  printf 'PlugBoletoCnpjSh=11222333000181\nPlugBoletoTokenSh=%s\nPlugBoletoCnpjCedente=11222333000181\n' \
    "$plugboleto_token" >>"$settings"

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
  local pid
  for pid in "${DEMO_PEER_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  DEMO_PEER_PIDS=()
  pg_cluster_stop
}
