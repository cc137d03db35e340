-- The demo trip monitoring: company 1 on the SOAP trip service's layout
-- 'R' (db/demo/1380; the console's "Monitoramento" and its send's
-- follow-up), with the routing and load-release API "Pathfind" (1340) and
-- its resources under their exact names set for its layout 'P', company 2
-- on the trip-risk layout 'T' (API 1341, whose fake comes with the
-- trip-risk resources), and the delivery service's API "Ravex" (1342, its
-- token route at the same demo fake) for a company on layout 'X'.
-- scripts/run writes the demo fake's address into the urls of 1340 and
-- 1342. Load list 97340 of company 1 carries two orders on route
-- DEMO-ROTA-1.

insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, dominio, usuario, senha) values
  (1340, 'Pathfind', null, 'OPX-DEMO', 'kaldo-demo', 'demo-rotas'),
  (1341, 'Trafegus', null, null, 'kaldo-demo', 'demo-risco'),
  (1342, 'Ravex', null, null, 'kaldo-demo', 'demo-entregas')
on conflict do nothing;
insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso, stored_procedure) values
  (1340, 'Authenticate', 1340, '/pathfind/login'),
  (1340, 'confirmarCarregamento', 1341, '/pathfind/carregamento'),
  (1340, 'consultarliberacaoViagem', 1342, '/pathfind/rota/:idRoute/liberar'),
  (1340, 'liberarViagem', 1343, '/pathfind/rota/:idRoute/liberar'),
  (1340, 'consultaliberacaoViagem', 1344, '/pathfind/rota/:idRoute/liberacao'),
  (1342, 'Authenticate', 1345, '/ravex/oauth/token')
on conflict do nothing;

update kaldo_ven.parametros
   set layout_integracao = 'R', id_api_carga_pathfind = 1340, utiliza_monitoramento_viagem = 1
 where codigo_empresa = 1 and layout_integracao is null;
update kaldo_ven.parametros
   set layout_integracao = 'T', id_api_carga_trafegus = 1341, codigo_pgr_padrao = 'PGR-DEMO',
       utiliza_monitoramento_viagem = 1
 where codigo_empresa = 2 and layout_integracao is null;

insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, codigo_motorista, codigo_veiculo)
values (97340, 1, 'KLD1A01', 501, 101)
on conflict do nothing;
insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao,
                              rota_monitoramento_id, rota_monitoramento_poi) values
  (88340, 97340, 1, timestamp '2026-11-05 07:00:00', 'DEMO-ROTA-1', 'POI-CD-01'),
  (88341, 97340, 1, timestamp '2026-11-05 07:10:00', 'DEMO-ROTA-1', 'POI-CD-02')
on conflict do nothing;
