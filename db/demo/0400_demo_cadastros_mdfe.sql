-- Demo registers for the manifest windows: states, cities and postal
-- codes, two companies with their issuing carriers, drivers, vehicles with
-- owners and linked trailers, products. Rows another demo file may have
-- written already are kept.

insert into kaldo_mat.estado (uf, nome, codigo_orgao_sefaz, fuso_horario) values
  ('SP', 'São Paulo', 35, '-03:00'), ('PR', 'Paraná', 41, '-03:00'), ('SC', 'Santa Catarina', 42, '-03:00'),
  ('RS', 'Rio Grande do Sul', 43, '-03:00'), ('MG', 'Minas Gerais', 31, '-03:00'), ('RJ', 'Rio de Janeiro', 33, '-03:00'),
  ('GO', 'Goiás', 52, '-03:00'), ('MS', 'Mato Grosso do Sul', 50, '-04:00'), ('MT', 'Mato Grosso', 51, '-04:00'),
  ('BA', 'Bahia', 29, '-03:00')
on conflict do nothing;

insert into kaldo_fis.pais (id_pais, descricao, codigo_bacen) values (1058, 'BRASIL', 1058) on conflict do nothing;

insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values
  (1, 'São Paulo', 3550308, 'SP'), (2, 'Campinas', 3509502, 'SP'), (3, 'Curitiba', 4106902, 'PR'),
  (4, 'Joinville', 4209102, 'SC'), (5, 'Porto Alegre', 4314902, 'RS'), (6, 'Belo Horizonte', 3106200, 'MG'),
  (7, 'Rio de Janeiro', 3304557, 'RJ'), (8, 'Goiânia', 5208707, 'GO'), (9, 'Campo Grande', 5002704, 'MS'),
  (10, 'Cuiabá', 5103403, 'MT'), (11, 'Salvador', 2927408, 'BA'), (12, 'Maringá', 4115200, 'PR')
on conflict do nothing;

insert into kaldo_fin.cep (cep, logradouro, bairro, codigo_cidade) values
  ('01310-100', 'Avenida Paulista', 'Bela Vista', 1), ('13010-000', 'Rua Barão de Jaguara', 'Centro', 2),
  ('80010-000', 'Praça Tiradentes', 'Centro', 3), ('89201-000', 'Rua do Príncipe', 'Centro', 4),
  ('90010-000', 'Rua dos Andradas', 'Centro Histórico', 5), ('30110-000', 'Avenida Afonso Pena', 'Centro', 6),
  ('20010-000', 'Rua Primeiro de Março', 'Centro', 7), ('74003-010', 'Avenida Goiás', 'Setor Central', 8),
  ('79002-000', 'Rua 14 de Julho', 'Centro', 9), ('78005-000', 'Avenida Getúlio Vargas', 'Centro', 10),
  ('40020-000', 'Rua Chile', 'Centro', 11), ('87013-000', 'Avenida Brasil', 'Zona 01', 12)
on conflict do nothing;

insert into kaldo_fin.banco (codigo_banco, nome_banco) values
  (1, 'Banco do Brasil'), (104, 'Caixa Econômica Federal'), (237, 'Bradesco'), (341, 'Itaú')
on conflict do nothing;

insert into kaldo_fis.empresa (codigo_empresa, razao_social) values
  (1, 'Kaldo Transportes e Logística Ltda'), (2, 'Kaldo Frigorífico Sul S.A.')
on conflict do nothing;
update kaldo_fis.empresa set cgc = coalesce(cgc, '12.345.678/0001-95'), uf = coalesce(uf, 'SP') where codigo_empresa = 1;
update kaldo_fis.empresa set cgc = coalesce(cgc, '98.765.432/0001-98'), uf = coalesce(uf, 'PR') where codigo_empresa = 2;

-- A clerk who may work only in the first company.
insert into kaldo.usuario_empresa (username, codigo_empresa) values ('OPERADOR', 1) on conflict do nothing;

insert into kaldo_nfe.parametros (codigo_empresa, identificacao_ambiente_mdfe) values (1, 2), (2, 2)
on conflict do nothing;

insert into kaldo.config_kaldo (codigo_funcao_motorista, mascara_cnpj, mascara_cpf)
select 7, '00.000.000/0000-00;0;_', '000.000.000-00;0;_'
 where not exists (select 1 from kaldo.config_kaldo);
update kaldo.config_kaldo set codigo_funcao_motorista = coalesce(codigo_funcao_motorista, 7);

insert into kaldo_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, formato_serie) values
  (58, '58', 'Manifesto Eletrônico de Documentos Fiscais', '000'),
  (57, '57', 'Conhecimento de Transporte Eletrônico', null)
on conflict do nothing;
insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, manifesto_eletronico, id_modelo_documento_efd) values
  (580, 'MDF-e Rodoviário', 1, 58), (570, 'CT-e Normal', 0, 57)
on conflict do nothing;

-- The issuing carriers (one per company), a carrier that issues no
-- manifests, the vehicle owners, the consignees and the drivers.
insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, fantasia,
                                inscricao_estadual, endereco, numero, complemento, bairro, cep, fone, email,
                                id_cidade, uf, id_pais) values
  (9001, 9001, 'Kaldo Transportes e Logística Ltda', 1, '12.345.678/0001-95', 'J', 'Kaldo Transportes',
   '244.555.666.110', 'Rua Barão de Jaguara', '1200', 'Galpão 3', 'Centro', '13010-000', '(19) 3232-1000',
   'mdfe@kaldo-transportes.test', 2, 'SP', 1058),
  (9002, 9002, 'Kaldo Frigorífico Sul S.A.', 1, '98.765.432/0001-98', 'J', 'Kaldo Sul',
   '901.234.567-89', 'Praça Tiradentes', '55', null, 'Centro', '80010-000', '(41) 3030-2000',
   'fiscal@kaldo-sul.test', 3, 'PR', 1058),
  (9003, 9003, 'Transportadora Parceira Ltda', 1, '11.222.333/0001-81', 'J', 'Parceira',
   '110.220.330.440', 'Avenida Brasil', '800', null, 'Zona 01', '87013-000', '(44) 3131-0000',
   null, 12, 'PR', 1058),
  (9010, 9010, 'Agregados Silva Transportes ME', 1, '44.555.666/0001-77', 'J', 'Silva Agregados',
   '555.666.777', 'Rua do Príncipe', '10', null, 'Centro', '89201-000', null, null, 4, 'SC', 1058),
  (9011, 9011, 'José Carlos Pereira', 1, '529.982.247-25', 'F', null, null, 'Rua Chile', '5', null, 'Centro',
   '40020-000', null, null, 11, 'BA', 1058),
  (9020, 9020, 'Supermercados Bom Preço Ltda', 1, '33.444.555/0001-66', 'J', 'Bom Preço', '123.123.123',
   'Avenida Paulista', '1000', null, 'Bela Vista', '01310-100', null, null, 1, 'SP', 1058),
  (9021, 9021, 'Atacadista Central do Sul Ltda', 1, '66.777.888/0001-99', 'J', 'Central do Sul', '456.456.456',
   'Rua dos Andradas', '300', null, 'Centro Histórico', '90010-000', null, null, 5, 'RS', 1058)
on conflict do nothing;

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, id_cidade, uf, id_pais)
select 9100 + g, 9100 + g,
       (array['Antônio Ferreira', 'Bruno Costa', 'Carlos Souza', 'Daniel Lima', 'Eduardo Rocha', 'Fábio Martins',
              'Gustavo Alves', 'Henrique Dias', 'Igor Nunes', 'Jorge Ribeiro', 'Luiz Barbosa', 'Marcos Teixeira'])[g],
       case when g = 12 then 0 else 1 end,
       lpad((111111111 * (g % 9 + 1))::text, 9, '0') || lpad(g::text, 2, '0'), 'F', 1 + g % 12,
       (array['SP', 'SP', 'PR', 'SC', 'RS', 'MG', 'RJ', 'GO', 'MS', 'MT', 'BA', 'PR'])[g], 1058
  from generate_series(1, 12) as g
on conflict do nothing;

insert into kaldo_ven.transportadora (id_entidade, mdfe_gerar, gerar_conhecimento_transporte, rntrc, tipo_emitente,
                                      tipo_transportador, sequencial_categoria_pedido, mdfe_serie) values
  (9001, 1, 1, '00123456', 1, 'ETC', 580, '1'),
  (9002, 1, 0, '00765432', 2, 'NS', 580, '2'),
  (9003, 0, 1, '00999888', 1, 'ETC', 570, null)
on conflict do nothing;
insert into kaldo_ven.transportadora_cte (codigo_empresa, sequencial_transportadora, serie_mdfe) values
  (1, 9001, '1'), (2, 9002, '2')
on conflict do nothing;
insert into kaldo_ven.parametros (codigo_empresa, emitente_id_entidade) values (1, 9001), (2, 9002)
on conflict do nothing;

-- Drivers are employees in the driver function (7); the eleventh was
-- dismissed, the twelfth's entity is inactive.
insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, codigo_funcao, data_demissao)
select 'MOTORISTA' || lpad(g::text, 2, '0'), 9100 + g, 500 + g, 7,
       case when g = 11 then timestamp '2026-06-30 00:00:00' end
  from generate_series(1, 12) as g
on conflict do nothing;

insert into kaldo_fro.proprietario (codigo_proprietario, descricao, id_entidade, tipo_pessoa, cpf_cnpj, rntrc,
                                    inscricao_estadual, uf) values
  (1, 'Kaldo Transportes e Logística Ltda', 9001, 'J', '12.345.678/0001-95', '00123456', '244.555.666.110', 'SP'),
  (2, 'Agregados Silva Transportes ME', 9010, 'J', '44.555.666/0001-77', '00445566', '555.666.777', 'SC'),
  (3, 'José Carlos Pereira', 9011, 'F', '529.982.247-25', '00778899', 'ISENTO', 'BA')
on conflict do nothing;

-- Eight tractor units (tipo_rodado 03) with their own driver, twelve
-- trailers, one truck; the last trailer is out of service.
insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, renavam, rntrc, tipo_rodado,
                                   tipo_carroceria, tara, capacidade_kg, capacidade_m3, uf, ativo_inativo,
                                   codigo_proprietario, id_entidade_motorista)
select 100 + g,
       'Cavalo Mecânico ' || (array['Volvo FH 540', 'Scania R450', 'Mercedes Actros', 'DAF XF'])[1 + g % 4],
       'KLD' || g || chr(65 + g) || lpad((g * 7)::text, 2, '0'),
       lpad((10000000000 + g * 1234567)::text, 11, '0'), '00123456', '03', '00', 8500 + g * 100, 0, 0,
       (array['SP', 'PR'])[1 + g % 2], 'A', case when g <= 6 then 1 else 2 end, 9100 + g
  from generate_series(1, 8) as g
union all
select 200 + g,
       (array['Carreta Graneleira', 'Carreta Baú Frigorífico', 'Carreta Sider', 'Bitrem Graneleiro'])[1 + g % 4]
         || ' ' || g,
       'TRL' || (g % 10) || chr(75 + g % 10) || lpad((g * 3)::text, 2, '0'),
       lpad((20000000000 + g * 7654321)::text, 11, '0'), '00123456', '05', lpad((1 + g % 4)::text, 2, '0'),
       6500 + g * 150, 30000 + g * 500, 80 + g, (array['SP', 'PR', 'SC'])[1 + g % 3],
       case when g = 12 then 'I' else 'A' end, (array[1, 1, 2, 3])[1 + g % 4], null
  from generate_series(1, 12) as g
union all
select 301, 'Caminhão Truck Frigorífico', 'TRK3A01', '33333333333', '00765432', '02', '02', 7000, 14000, 45, 'PR',
       'A', 1, 9109
on conflict do nothing;

insert into kaldo_fro.equipamento_vinculado (id_equipamento_vinculado, codigo_equipamento, codigo_equipamento_vinculado)
select g, 100 + (g + 1) / 2, 200 + g from generate_series(1, 11) as g
on conflict do nothing;

insert into kaldo_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm, descricao) values
  (1, '0201', '02013000', 'Carnes de bovino, frescas ou refrigeradas, desossadas'),
  (2, '1005', '10059010', 'Milho em grão'),
  (3, '1201', '12019000', 'Soja, mesmo triturada'),
  (4, '2202', '22021000', 'Águas, incluídas as minerais e as gaseificadas')
on conflict do nothing;
insert into kaldo_mat.material (codigo_material, tipo_material, codigo_barra, padrao_codigo_barra) values
  (1, 'M', '7891234567895', '13'), (2, 'M', null, 'UI')
on conflict do nothing;
insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal, codigo_material) values
  (1, 1001, 'CARNE BOVINA DESOSSADA RESFRIADA', 1, 1),
  (2, 1002, 'MILHO EM GRÃO A GRANEL', 2, 2),
  (3, 1003, 'SOJA EM GRÃO A GRANEL', 3, null),
  (4, 1004, 'ÁGUA MINERAL 500ML', 4, null)
on conflict do nothing;
insert into kaldo_ven.produto_ean (codigo_empresa, codigo_produto, natureza, codigo_ean, padrao) values
  (1, '1003', 'P', '7899999000017', '13'), (1, '1004', 'M', '7898888000012', '13')
on conflict do nothing;
insert into kaldo_mat.ean_homologado (id_ean_homologado, contrato, faixa_produto_inicial, faixa_produto_final) values
  (1, '789999', 0, 9999)
on conflict do nothing;
