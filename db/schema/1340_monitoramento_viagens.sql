-- Trip monitoring of a load list at the company's outside service: the
-- company's layout and APIs, the load list's monitoring status and the
-- route of each order.

-- layout_integracao: 'P' routing and load release, 'T' trip-risk
-- monitoring, 'X' delivery monitoring, 'R' the SOAP trip export. The three
-- id_api_* name rows of kaldo_mat.integracao_api.
alter table kaldo_ven.parametros
  add column if not exists layout_integracao            text,
  add column if not exists id_api_carga_pathfind        numeric(10),
  add column if not exists id_api_carga_trafegus        numeric(10),
  add column if not exists codigo_pgr_padrao            text,
  add column if not exists id_api_ravex                 numeric(10),
  add column if not exists id_empresa_ravex             text,
  add column if not exists id_embarcador_ravex          text,
  add column if not exists utiliza_monitoramento_viagem smallint;

-- status_monitoramento: the numbers 0 to 3 of the REST services as text,
-- or the SOAP export's letters (P, A, C, M); null reads as '0'.
alter table kaldo_ven.romaneio
  add column if not exists codigo_empresa       numeric(5),
  add column if not exists status_monitoramento text;

-- The route the routing service computed for the order, and the order's
-- point of interest on it.
alter table kaldo_ven.pedido
  add column if not exists rota_monitoramento_id  text,
  add column if not exists rota_monitoramento_poi text;
