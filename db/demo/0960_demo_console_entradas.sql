-- What the console's entries of scripts/run --console find that no other
-- demo file gives them:
--  * companies 1 and 2 issue through the manager (UTILIZA_NFE 1);
--  * three service notes (NFS-e) of company 1, series 2, to Atacado Serra
--    Azul, each with its outgoing note and two service items: two in data
--    entry and one left in processing (sent, its answer lost: the demo
--    manager holds it authorised, so "Resolve" settles it);
--  * an invoice of company 1 left in processing likewise;
--  * two cattle purchase orders of one producer, each opening with a
--    selection the console sends: 98500 (settlement 98500, closed) with the
--    entry note 98521 in data entry and the entry note 98523 authorised, and
--    98510 (settlement 98510, closed) whose entry note 98524 is authorised
--    and whose return note 98522 is in data entry (the return follows the
--    entry it returns);
--  * the point of sale's SAT: model 59, the "Caixa SAT" with its device
--    settings (the demo environment points its address at the demo SAT
--    manager), the SAT version, delimiter and software house, the CEP of
--    the coupons' customer, and coupon 3, a CF-e of that point of sale
--    waiting to be sent.

-- Companies 1 and 2 issue their invoices and service notes through the
-- manager (company 3 prints on forms, db/demo/1100).
update kaldo_ven.parametros set utiliza_nfe = 1 where codigo_empresa in (1, 2) and utiliza_nfe is null;

-- ---- Service notes ------------------------------------------------------

update kaldo_fis.empresa set inscricao_municipal = '778899' where codigo_empresa = 1 and inscricao_municipal is null;
update kaldo_ven.entidade set inscricao_municipal = '112233', endereco = 'Rua Barão de Jaguara', numero = '455',
                              bairro = 'Centro', cep = '13015-000'
 where id_entidade = 97001 and inscricao_municipal is null;
update kaldo_fin.cliente set codigo_cliente = 97001, endereco = 'Rua Barão de Jaguara, 455',
                             endereco_cobranca = 'Caixa Postal 97, Campinas'
 where id_entidade = 97001 and codigo_cliente is null;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   data_emissao, data_criacao, usuario_criacao, tipo_documento, origem, emitente,
                                   id_entidade_dest, nome_dest, valor_total, forma_emissao)
select 98510 + g, 1, 'NFSE', '2', 8500 + g, case g when 3 then 'P' else 'D' end,
       timestamp '2026-11-05 10:30' + g * interval '10 minutes',
       timestamp '2026-11-05 10:00' + g * interval '10 minutes', 'FATURISTA', 1, 'A', 1, 97001,
       'Atacado Serra Azul Ltda', 1500.67, 1
  from generate_series(1, 3) g
on conflict do nothing;

-- Services go on no load list (0).
insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, codigo_atividade_servico,
                                  observacoes_corpo, codigo_empresa, valor_total)
select 98510 + g, 0, 98510 + g, '0107', 'Serviço de frete refrigerado', 1, 1500.67
  from generate_series(1, 3) g
on conflict do nothing;

insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_item_nota_servico, sequencial_nota_saida,
                                         aliquota_iss, aliquota_inss, aliquota_irrf, aliquota_csll, codigo_atividade,
                                         codigo_natureza_operacao, imposto_retido)
select (98510 + g) * 10 + i, i, 98510 + g, 2 + i - 1, 11, 1.5, 1, case i when 1 then '0107' else '0108' end,
       i::text, 2 - i + 1
  from generate_series(1, 3) g cross join generate_series(1, 2) i
on conflict do nothing;

insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, id_item_nota_servico, descricao, quantidade,
                                 valor_unitario, valor_total, base_pis, aliquota_pis, base_cofins, aliquota_cofins)
select (98510 + g) * 10 + 1, 98510 + g, (98510 + g) * 10 + 1, 'Frete refrigerado', 1, 1000, 1000, 1000, 1.65, 1000, 7.6
  from generate_series(1, 3) g
union all
select (98510 + g) * 10 + 2, 98510 + g, (98510 + g) * 10 + 2, 'Armazenagem', 2, 250.335, 500.67, 500.67, 1.65, 500.67,
       7.6
  from generate_series(1, 3) g
on conflict do nothing;

-- ---- An invoice left in processing -----------------------------------

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   data_emissao, data_saida, data_criacao, usuario_criacao, tipo_documento, origem,
                                   emitente, finalidade, natureza_operacao, forma_pagamento, forma_emissao,
                                   id_entidade_dest, nome_dest, modalidade_frete, valor_produtos, valor_total)
values (98531, 1, 'NFE', '1', 98531, 'P', timestamp '2026-11-05 11:00', timestamp '2026-11-05 11:00',
        timestamp '2026-11-05 11:00', 'FATURISTA', 1, 'A', 1, 1, 'Venda de mercadoria', 0, 1, 97001,
        'Atacado Serra Azul Ltda', 9, 3200, 3200)
on conflict do nothing;
insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, ncm, cfop, unidade_medida,
                                 quantidade, valor_unitario, valor_total, origem_mercadoria, cst_icms, cst_pis,
                                 cst_cofins)
values (985311, 98531, '97001', 'Carne bovina congelada - caixa 20 kg', '0202.30.00', '5.101', 'CX', 16, 200, 3200, 0,
        '000', '01', '01')
on conflict do nothing;

-- ---- The cattle purchase order -----------------------------------------

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, inscricao_estadual,
                                indicador_inscricao_estadual, endereco, numero, bairro, cep, id_cidade, uf)
values (98501, 98501, 'José Pereira - Fazenda Santa Rita', 1, '987.654.321-00', 'F', '244.123.456.119', 1,
        'Estrada Municipal CPS-010', 'km 8', 'Zona Rural', '13100-000', 2, 'SP')
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   chave_acesso, data_emissao, data_saida, data_criacao, usuario_criacao,
                                   tipo_documento, origem, emitente, finalidade, natureza_operacao, forma_pagamento,
                                   forma_emissao, id_entidade_dest, nome_dest, modalidade_frete, quantidade_volumes,
                                   especie_volumes, peso_liquido, peso_bruto, valor_produtos, valor_total,
                                   sequencial_nota)
values
  (98521, 1, 'NFE', '1', 98521, 'D', null, timestamp '2026-11-05 13:00', timestamp '2026-11-05 13:00',
   timestamp '2026-11-05 13:00', 'COMPRADOR', 0, 'FE', 1, 1, 'Compra de gado para abate', 0, 1, 98501,
   'José Pereira - Fazenda Santa Rita', 9, 12, 'CABEÇAS', 5400, 5400, 48600, 48600, 98521),
  (98522, 1, 'NFE', '1', 98522, 'D', null, timestamp '2026-11-05 13:10', timestamp '2026-11-05 13:10',
   timestamp '2026-11-05 13:10', 'COMPRADOR', 1, 'FE', 1, 4, 'Devolução de gado', 0, 1, 98501,
   'José Pereira - Fazenda Santa Rita', 9, 1, 'CABEÇA', 450, 450, 4050, 4050, 98522),
  (98523, 1, 'NFE', '1', 98523, 'A', '35261112345678000195550010000985231000985234', timestamp '2026-11-04 13:00',
   timestamp '2026-11-04 13:00', timestamp '2026-11-04 13:00', 'COMPRADOR', 0, 'FE', 1, 1,
   'Compra de gado para abate', 0, 1, 98501, 'José Pereira - Fazenda Santa Rita', 9, 4, 'CABEÇAS', 1800, 1800,
   16200, 16200, 98523),
  (98524, 1, 'NFE', '1', 98524, 'A', '35261112345678000195550010000985241000985241', timestamp '2026-11-04 14:00',
   timestamp '2026-11-04 14:00', timestamp '2026-11-04 14:00', 'COMPRADOR', 0, 'FE', 1, 1,
   'Compra de gado para abate', 0, 1, 98501, 'José Pereira - Fazenda Santa Rita', 9, 8, 'CABEÇAS', 3600, 3600,
   32400, 32400, 98524)
on conflict do nothing;

insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, ncm, cfop, unidade_medida,
                                 quantidade, valor_unitario, valor_total, origem_mercadoria, cst_icms, cst_pis,
                                 cst_cofins)
values (985211, 98521, '3001', 'Bovino macho para abate', '0102.29.90', '1.101', 'CB', 12, 4050, 48600, 0, '041', '73',
        '73'),
       (985221, 98522, '3001', 'Bovino macho para abate', '0102.29.90', '5.201', 'CB', 1, 4050, 4050, 0, '041', '73',
        '73'),
       (985231, 98523, '3001', 'Bovino macho para abate', '0102.29.90', '1.101', 'CB', 4, 4050, 16200, 0, '041', '73',
        '73'),
       (985241, 98524, '3001', 'Bovino macho para abate', '0102.29.90', '1.101', 'CB', 8, 4050, 32400, 0, '041', '73',
        '73')
on conflict do nothing;

insert into kaldo_pec.acerto (id_acerto, codigo_empresa, id_ordem_compra_gado, encerrado, seq_nota_saida_devolucao)
values (98500, 1, 98500, 1, null), (98510, 1, 98510, 1, 98522)
on conflict do nothing;
insert into kaldo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo)
select v.a, v.n, v.t
  from (values (98500, 98521, 'F'), (98500, 98523, 'P'), (98510, 98524, 'F')) v (a, n, t)
 where not exists (select 1 from kaldo_pec.acerto_nota_fiscal a where a.id_acerto = v.a);

-- ---- The point of sale's SAT -------------------------------------------

insert into kaldo_pdv.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) values
  (3, '59', 'Cupom Fiscal Eletrônico SAT')
on conflict do nothing;

insert into kaldo_pdv.pdv (sequencial_pdv, codigo_empresa, descricao, ativo, modo_integracao, serie_nota,
                           nfce_impressora, forma_impressao, sat_ip, sat_porta, sat_serie, sat_sign_ac) values
  (4, 1, 'Caixa SAT', 1, 'ONLINE', '1', 'Bobina Caixa SAT', 'E', '127.0.0.1', '0', '900004019', 'ASSINATURA-AC-DEMO')
on conflict do nothing;

update kaldo_pdv.parametros set sat_delimitador = '|', cnpj_software_house = '16.716.114/0001-72'
 where codigo_empresa = 1 and sat_delimitador is null;
update kaldo_pdv.parametro_empresa set sat_versao = '0.08', sat_id_modelo_documento = 3
 where codigo_empresa = 1 and sat_versao is null;

insert into kaldo_pdv.cep (cep, logradouro, bairro, id_cidade) values ('01310-100', 'Av. Paulista', 'Bela Vista', 1)
on conflict do nothing;

insert into kaldo_pdv.cupom (id_cupom, situacao, chave_acesso, numero_cupom, serie, criacao_user, criacao_data,
                             data_emissao, tipo_emissao_nfce, codigo_empresa, sequencial_pdv,
                             sequencial_categoria_pedido, id_modelo_documento_efd, cpf, id_cliente, email, valor_troco)
values (3, 'D', null, 3, '1', 'CAIXASAT', kaldo.sysdate(), kaldo.sysdate(), 1, 1, 4, 1, 3, '123.456.789-09', 1,
        'joao@cliente.test', 0.10)
on conflict do nothing;

insert into kaldo_pdv.cupom_item (id_cupom_item, id_cupom, sequencia, codigo_produto, descricao, gtin, ncm, cfop,
                                  descricao_cfop, unidade, quantidade, valor_unitario, valor_total, icms_cst,
                                  icms_base, icms_aliquota, icms_valor, pis_cst, cofins_cst,
                                  valor_aproximado_tributos) values
  (4, 3, 1, '5002', 'Gelo reutilizável', null, '3926.90.90', 5102, 'Venda de mercadoria', 'UN', 2, 12.50, 25.00,
   '000', 25.00, 18, 4.50, '07', '07', 6.00)
on conflict do nothing;

insert into kaldo_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, valor, origem) values
  (4, 3, 1, 25.10, 'M')
on conflict do nothing;
