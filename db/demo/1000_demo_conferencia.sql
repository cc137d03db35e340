-- Drafts for the console's conference reports: an NF-e in typing with two
-- instalments, a service note (NFS-e) with its service items, a pending
-- CT-e with documents, cargo and vehicles, and a CT-e of a manual category.

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   forma_emissao, tipo_documento, origem, emitente, finalidade, data_criacao,
                                   data_emissao, data_saida, id_entidade_dest, natureza_operacao, forma_pagamento,
                                   modalidade_frete, base_icms, valor_icms, valor_produtos, valor_total,
                                   quantidade_volumes, especie_volumes, peso_liquido, peso_bruto,
                                   informacoes_complementares, informacoes_fisco) values
  (100001, 1, 'NFE', '1', 100001, 'D', 1, 1, 'P', 1, 1, timestamp '2026-12-10 09:00', timestamp '2026-12-10 09:00',
   timestamp '2026-12-10 14:00', 9101, 'VENDA DE MERCADORIA', 1, 0, 1500, 180, 1500, 1500, 3, 'CAIXA', 120.5, 130,
   'Conferência antes do envio', null),
  (100002, 1, 'NFSE', 'S', 100002, 'D', 1, 1, 'P', 1, 1, timestamp '2026-12-10 10:00', timestamp '2026-12-10 10:00',
   null, 9102, 'PRESTAÇÃO DE SERVIÇO', 0, 9, null, null, 300, 300, null, null, null, null, 'Serviço de armazenagem', null)
on conflict do nothing;

insert into kaldo_mat.item_nota_servico (id_item_nota_servico, aliquota_iss, valor_iss, aliquota_inss, aliquota_irrf,
                                         aliquota_csll) values
  (100002, 5, 15, 11, 1.5, 1)
on conflict do nothing;

insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, ncm, cfop, cst_icms,
                                 unidade_comercial, quantidade_comercial, valor_unitario_comercial, valor_total,
                                 base_icms, aliquota_icms, valor_icms, id_item_nota_servico, quantidade_volume) values
  (1000011, 100001, '1001', 'Caixa de papelão reforçada', '48191000', '5102', '00', 'UN', 100, 10, 1000, 1000, 12, 120, null, 2),
  (1000012, 100001, '1002', 'Fita adesiva 48 mm', '39191010', '5102', '00', 'UN', 50, 10, 500, 500, 12, 60, null, 1),
  (1000021, 100002, 'S01', 'Armazenagem de carga', null, null, null, 'UN', 1, 300, 300, null, null, null, 100002, null)
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal_duplicata (id_nota_fiscal_duplicata, id_nota_fiscal, numero, data_vencimento, valor) values
  (1000011, 100001, '100001/1', timestamp '2027-01-10', 750), (1000012, 100001, '100001/2', timestamp '2027-02-10', 750)
on conflict do nothing;

insert into kaldo_fis.cte (id_cte, codigo_empresa, situacao, especie, modelo_documento_fiscal, serie, numero_documento,
                           tipo_cte, tipo_servico, forma_pagamento, forma_emissao, data_emissao, data_criacao,
                           id_cidade_ini_prestacao, id_cidade_fim_prestacao, tomador_papel, remetente_id_entidade,
                           remetente_razao_social, destinatario_id_entidade, destinatario_razao_social,
                           valor_prestacao_servico_total, valor_prestacao_serv_receber, valor_total_carga,
                           produto_predominante, icms_cst, icms_base_calculo, icms_aliquota, icms_valor,
                           mrodo_rntrc, id_categoria_cte) values
  (96011, 1, 'D', 'CTE', '57', '1', 96011, 0, 0, 1, 1, timestamp '2026-12-10 11:00', timestamp '2026-12-10 11:00',
   2, 3, 0, 9101, 'Antônio Ferreira', 9102, 'Bruno Costa', 2400, 2400, 48000, 'Embalagens', '00', 2400, 12, 288,
   '00123456', 95801),
  (96012, 1, 'D', 'CT', '08', '1', 96012, 0, 0, 0, 1, timestamp '2026-12-10 12:00', timestamp '2026-12-10 12:00',
   2, 3, 0, 9101, 'Antônio Ferreira', 9102, 'Bruno Costa', 800, 800, 12000, 'Embalagens', '40', 0, 0, 0,
   '00123456', 95802)
on conflict do nothing;

insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso, serie, numero_documento, retirada_cnpj) values
  (96011, 96011, '35261212345678000195550010000960011000960010', '1', '100001', null),
  (96012, 96011, null, '2', '4455', '12345678000195'),
  (96013, 96012, null, '1', '778', null)
on conflict do nothing;

insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade, tipo_medida) values
  (96011, 96011, '01', 12000, 'PESO BRUTO'), (96012, 96011, '03', 40, 'UNIDADE'), (96013, 96012, '02', 8, 'VOLUME')
on conflict do nothing;

insert into kaldo_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material, valor_componente) values
  (96011, 96011, 95811, 2200), (96012, 96011, 95812, 200), (96013, 96012, 95811, 800)
on conflict do nothing;

insert into kaldo_fis.cte_veiculo (id_cte_veiculo, id_cte, placa, tipo_rodado, uf, proprietario_rntrc) values
  (96011, 96011, 'KAL1A23', '03', 'SP', '00123456'), (96012, 96011, 'KAL2B34', '00', 'SP', '00123456')
on conflict do nothing;

insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, responsavel_seguro, nome_seguradora, numero_apolice) values
  (96011, 96011, 4, 'Seguradora Demonstração', 'AP-2026-001')
on conflict do nothing;

insert into kaldo_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf) values (96011, 96011, 'Carlos Souza', '12345678909')
on conflict do nothing;
