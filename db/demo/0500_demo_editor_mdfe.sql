-- Demo registers the manifest editor shows besides the common ones: a
-- carrier without CT-e series settings (its own manifest series applies),
-- a tractor without RNTRC or driver and a truck without RNTRC, and more
-- postal codes for the route's lookups.

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, fantasia,
                                inscricao_estadual, endereco, numero, bairro, cep, id_cidade, uf, id_pais) values
  (9004, 9004, 'Transportes Rápidos do Oeste Ltda', 1, '22.333.444/0001-05', 'J', 'Rápidos do Oeste',
   '220.330.440', 'Avenida Goiás', '2000', 'Setor Central', '74003-010', 8, 'GO', 1058)
on conflict do nothing;
insert into kaldo_ven.transportadora (id_entidade, mdfe_gerar, gerar_conhecimento_transporte, rntrc, tipo_emitente,
                                      tipo_transportador, sequencial_categoria_pedido, mdfe_serie) values
  (9004, 1, 0, '00334455', 2, 'TAC', 580, '5')
on conflict do nothing;

insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, renavam, rntrc, tipo_rodado,
                                   tipo_carroceria, tara, capacidade_kg, capacidade_m3, uf, ativo_inativo,
                                   codigo_proprietario, id_entidade_motorista) values
  (120, 'Cavalo Mecânico Iveco Stralis', 'IVC1F20', '01200000000', null, '03', '00', 8700, 0, 0, 'GO', 'A', 3, null),
  (302, 'Caminhão Toco Baú', 'TOC3B02', '03020000000', null, '02', '02', 6000, 9000, 35, 'MG', 'A', 2, null)
on conflict do nothing;

insert into kaldo_fin.cep (cep, logradouro, bairro, codigo_cidade) values
  ('01001-000', 'Praça da Sé', 'Sé', 1), ('13015-000', 'Avenida Francisco Glicério', 'Centro', 2),
  ('81010-000', 'Rua Eduardo Carlos Pereira', 'Portão', 3), ('87020-000', 'Avenida Herval', 'Zona 01', 12)
on conflict do nothing;
