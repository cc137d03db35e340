-- The demo trip-risk monitoring: the resources of the API "Trafegus" (1341,
-- company 2 on layout 'T'; scripts/run points it at the demo fake and sets
-- the application code), the company's address, and load list 97350 of
-- company 2 ready to go: vehicle 102, driver 502, a delivery assistant,
-- carrier 9003 and three orders for two clients, one at a delivery place,
-- with their outgoing invoices and two authorised CT-e of a trip.

insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso, stored_procedure) values
  (1341, 'Authenticate', 1350, '/trafegus/login'),
  (1341, 'BuscarVeiculo', 1351, '/trafegus/veiculos/'),
  (1341, 'BuscarMotorista', 1352, '/trafegus/motoristas/'),
  (1341, 'BuscarAjudante', 1353, '/trafegus/ajudantes/'),
  (1341, 'BuscarTransportador', 1354, '/trafegus/transportadores/'),
  (1341, 'EnviarVeiculo', 1355, '/trafegus/veiculos'),
  (1341, 'EnviarMotorista', 1356, '/trafegus/motoristas'),
  (1341, 'EnviarAjudante', 1357, '/trafegus/ajudantes'),
  (1341, 'EnviarTransportador', 1358, '/trafegus/transportadores'),
  (1341, 'InserirViagem', 1359, '/trafegus/viagens'),
  (1341, 'AtualizarViagem', 1360, '/trafegus/viagens/:id_viagem/status'),
  (1341, 'cancelarViagem', 1361, '/trafegus/viagens/:id_viagem/status'),
  (1341, 'AtualizarVeiculo', 1362, '/trafegus/veiculos/'),
  (1341, 'AtualizarMotorista', 1363, '/trafegus/motoristas/'),
  (1341, 'AtualizarAjudante', 1364, '/trafegus/ajudantes/')
on conflict do nothing;

update kaldo_fis.empresa
   set nome_fantasia = coalesce(nome_fantasia, 'KALDO SUL'), endereco = coalesce(endereco, 'PRAÇA TIRADENTES'),
       numero = coalesce(numero, '55'), bairro = coalesce(bairro, 'CENTRO'), cep = coalesce(cep, '80010-000'),
       cidade = coalesce(cidade, 'Curitiba')
 where codigo_empresa = 2;

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, id_cidade, uf, id_pais) values
  (13500, 13500, 'Rafael Moura', 1, '390.533.447-05', 'F', 3, 'PR', 1058)
on conflict do nothing;
insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, nome)
values ('AJUDANTE1350', 13500, 1350, 'RAFAEL MOURA')
on conflict do nothing;
update kaldo_rh.funcionario set nome = coalesce(nome, 'BRUNO COSTA') where codigo_funcionario = 502;
update kaldo_ven.transportadora
   set cgc = coalesce(cgc, '11.222.333/0001-81'), razao_social = coalesce(razao_social, 'TRANSPORTADORA PARCEIRA LTDA')
 where id_entidade = 9003;

-- The company's own client record (its coordinates) and two clients.
insert into kaldo_fin.cliente (codigo_cliente, razao_social, cgc, nome_fantazia, endereco, numero, bairro, cep, id_cidade,
                               uf, latitude, longitude) values
  (13510, 'Kaldo Frigorífico Sul S.A.', '98.765.432/0001-98', 'KALDO SUL', 'PRAÇA TIRADENTES', '55', 'CENTRO',
   '80010-000', 3, 'PR', '-25.4284', '-49.2733'),
  (13511, 'Supermercado Paraná Ltda', '21.333.444/0001-10', 'SUPERMERCADO PARANÁ', 'AVENIDA BRASIL', '2300',
   'ZONA 01', '87013-000', 12, 'PR', '-23.4205', '-51.9333'),
  (13512, 'Açougue São Cristóvão ME', '31.444.555/0001-20', 'AÇOUGUE SÃO CRISTÓVÃO', 'RUA DO PRÍNCIPE', '10',
   'CENTRO', '89201-000', 4, 'SC', '-26.3044', '-48.8487')
on conflict do nothing;
insert into kaldo_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cep, id_cidade,
                                     uf, latitude, longitude) values
  (13510, 13512, 'RUA DAS AÇUCENAS, DEPÓSITO 2', '300', 'BOA VISTA', '89206-000', 4, 'SC', '-26.2719', '-48.8461')
on conflict do nothing;

insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, codigo_veiculo, codigo_motorista,
                                codigo_entregador, sequencial_transportadora, polyline_roteirizador) values
  (97350, 2, timestamp '2026-11-06 06:00:00', 'KLD2C14', 102, 502, 1350, 9003, 'nfvvCndgoH_pR~hbE')
on conflict do nothing;
insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao, codigo_cliente,
                              codigo_cliente_remessa, sequencial_local_entrega, ordem_carregamento) values
  (135001, 97350, 2, timestamp '2026-11-05 16:00:00', 13511, null, null, 1),
  (135002, 97350, 2, timestamp '2026-11-05 16:10:00', 13511, null, null, 1),
  (135003, 97350, 2, timestamp '2026-11-05 16:20:00', 13511, 13512, 13510, 2)
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, serie, numero_documento, situacao, data_emissao, valor_total) values
  (135001, '1', 35001, 'A', timestamp '2026-11-05 18:00:00', 4850.75),
  (135002, '1', 35002, 'A', timestamp '2026-11-05 18:05:00', 1200),
  (135003, '1', 35003, 'A', timestamp '2026-11-05 18:10:00', 2310.4)
on conflict do nothing;
insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, codigo_empresa, uf, uf_dest,
                                  valor_total) values
  (135001, 97350, 135001, 2, 'PR', 'PR', 4850.75),
  (135002, 97350, 135002, 2, 'PR', 'PR', 1200),
  (135003, 97350, 135003, 2, 'PR', 'SC', 2310.4)
on conflict do nothing;

insert into kaldo_fis.cte_viagem (id_cte_viagem, data_emissao, codigo_veiculo) values
  (13500, timestamp '2026-11-05 19:00:00', 102)
on conflict do nothing;
insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte, sequencial_pedido) values
  (13501, 13500, 13501, 135001), (13502, 13500, 13502, 135003)
on conflict do nothing;
insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, numero_documento, situacao, data_emissao,
                           valor_prestacao_servico_total, id_cte_viagem, id_cte_viagem_pedido) values
  (13501, 2, '1', 13501, 'A', timestamp '2026-11-05 19:10:00', 380.5, 13500, 13501),
  (13502, 2, '1', 13502, 'A', timestamp '2026-11-05 19:15:00', 295, 13500, 13502)
on conflict do nothing;
