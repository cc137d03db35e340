-- Documents a manifest can carry in the demo: authorised and other CT-e
-- with their cargo lines, one listing an NF-e key; outgoing and incoming
-- NF-e; two load lists and two trips with drivers and vehicles, free to
-- import.

insert into kaldo_fis.cte (id_cte, serie, numero_documento, situacao, chave_acesso, data_emissao, tomador_razao_social,
                           emitente_razao_social, id_cidade_fim_prestacao, valor_prestacao_servico_total,
                           valor_total_carga) values
  (95001, '1', 3001, 'A', '35261112345678000195570010000030011000030010', timestamp '2026-11-02 08:00:00',
   'Distribuidora São Jorge Ltda', 'Kaldo Transportes e Logística Ltda', 3, 1850.00, 42000.00),
  (95002, '1', 3002, 'A', '35261112345678000195570010000030021000030025', timestamp '2026-11-02 09:00:00',
   'Atacado Paraná S.A.', 'Kaldo Transportes e Logística Ltda', 12, 920.50, 18500.00),
  (95003, '1', 3003, 'D', '35261112345678000195570010000030031000030030', timestamp '2026-11-03 10:00:00',
   'Comércio de Grãos Goiás Ltda', 'Kaldo Transportes e Logística Ltda', 8, 640.00, 9000.00),
  (95004, '1', 3004, 'A', '35261112345678000195570010000030041000030046', timestamp '2026-11-03 11:00:00',
   'Mercado Central de Joinville', 'Kaldo Transportes e Logística Ltda', 4, 1200.00, 25000.00)
on conflict do nothing;

insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade) values
  (95101, 95001, '01', 12500), (95102, 95001, '02', 3.5), (95103, 95002, '01', 8200),
  (95104, 95003, '01', 4000), (95105, 95004, '02', 11), (95106, 95004, '03', 40)
on conflict do nothing;

insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso) values
  (95201, 95004, '35261112345678000195550010000040031000040038')
on conflict do nothing;

-- The invoices' recipients.
insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, endereco, numero,
                                bairro, cep, id_cidade, uf, id_pais) values
  (96101, 96101, 'Supermercados Paulista Ltda', 1, '55.544.433/0001-08', 'J', 'Avenida Paulista', '2100',
   'Bela Vista', '01310-100', 1, 'SP', 1058),
  (96102, 96102, 'Casa do Construtor Campinas', 1, '66.677.711/0001-03', 'J', 'Rua Barão de Jaguara', '455',
   'Centro', '13010-000', 2, 'SP', 1058),
  (96103, 96103, 'Atacado Paraná S.A.', 1, '77.788.822/0001-03', 'J', 'Praça Tiradentes', '310', 'Centro',
   '80010-000', 3, 'PR', 1058)
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, serie, numero_documento, situacao, chave_acesso, data_emissao,
                                   tipo_documento, id_entidade_dest, nome_dest, codigo_municipio_dest, municipio_dest,
                                   valor_total, peso_bruto, sequencial_nota) values
  (96001, '1', 4001, 'A', '35261112345678000195550010000040011000040012', timestamp '2026-11-04 08:00:00', 1,
   96101, 'Supermercados Paulista Ltda', 3550308, 'São Paulo', 15320.40, 2350.500, 4001),
  (96002, '1', 4002, 'A', '35261112345678000195550010000040021000040027', timestamp '2026-11-04 08:10:00', 1,
   96102, 'Casa do Construtor Campinas', 3509502, 'Campinas', 8740.00, 5120.000, 4002),
  (96003, '1', 4003, 'A', '35261112345678000195550010000040031000040038', timestamp '2026-11-04 08:20:00', 1,
   95504, 'Mercado Central de Joinville', 4209102, 'Joinville', 6200.00, 1800.000, 4003),
  (96004, '1', 4004, 'C', '35261112345678000195550010000040041000040043', timestamp '2026-11-04 08:30:00', 1,
   96101, 'Supermercados Paulista Ltda', 3550308, 'São Paulo', 990.00, 120.000, 4004),
  (96005, '1', 4005, 'A', '41261198765432000198550010000040051000040059', timestamp '2026-11-04 08:40:00', 1,
   96103, 'Atacado Paraná S.A.', 4106902, 'Curitiba', 22100.00, 7800.000, 4005),
  (96006, '3', 5001, 'D', '41261144555666000177550030000050011000050014', timestamp '2026-11-03 14:00:00', 0,
   9001, 'Kaldo Transportes e Logística Ltda', 3550308, 'São Paulo', 4300.00, 950.000, 5001)
on conflict do nothing;

insert into kaldo_ven.romaneio (sequencial_romaneio, data, placa_veiculo, codigo_veiculo, codigo_motorista,
                                numero_lacre) values
  (97001, timestamp '2026-11-04 07:00:00', 'ABC1D01', 101, 501, 'LAC-97001'),
  (97002, timestamp '2026-11-05 07:00:00', null, null, 502, null)
on conflict do nothing;

insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido)
select v.id_nota_fiscal, v.sequencial_romaneio, v.sequencial_pedido
  from (values (96001::bigint, 97001::bigint, 88001::bigint), (96002, 97001, 88002), (96004, 97001, 88004),
               (96005, 97002, 88005)) as v (id_nota_fiscal, sequencial_romaneio, sequencial_pedido)
 where not exists (select 1 from kaldo_mat.nota_saida n where n.id_nota_fiscal = v.id_nota_fiscal);

insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao, codigo_veiculo, codigo_veiculo2,
                                  codigo_veiculo3, codigo_veiculo4) values
  (98001, 9001, timestamp '2026-11-02 06:00:00', 102, null, null, null),
  (98002, 9001, timestamp '2026-11-03 06:00:00', 103, null, null, null)
on conflict do nothing;
insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values
  (98101, 98001, 95001), (98102, 98001, 95002), (98103, 98002, 95003)
on conflict do nothing;
insert into kaldo_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem, codigo_motorista) values
  (98201, 98001, 503), (98202, 98001, 504), (98203, 98002, 505)
on conflict do nothing;
