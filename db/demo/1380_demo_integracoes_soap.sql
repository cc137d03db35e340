-- The demo SOAP services: the trip-monitoring settings of both companies
-- (scripts/run writes the demo service's address into web_service_url; a
-- company exports through it on layout_integracao 'R', as company 1 does)
-- and the demo insurer endorsing through the insurers' service (its
-- endpoint and CA are settings that scripts/run writes).
update kaldo_ven.parametros
   set web_service_usuario = 'kaldo-demo', web_service_senha = 'demo-viagens', codigo_cancelamento = 'DEMO-01',
       tipo_monitoramento = 'F', temperatura_minima = -18, temperatura_maxima = 4
 where codigo_empresa in (1, 2) and web_service_usuario is null;

update kaldo_fis.seguradora
   set utiliza_web_service = 1, codigo_atm = 'ATM-DEMO', usuario_web_service = 'kaldo-demo',
       senha_web_service = 'demo-averbacao'
 where id_seguradora = 95510 and utiliza_web_service is null;
