-- The demo CT-e's commercial data: RNTRC and CIOT, toll vouchers (one
-- number carried by two CT-e), insurance lines with endorsements (the CT-e
-- in typing has one too) and takers of each role: companies, a person and a
-- foreign party.

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, uf) values
  (95501, 95501, 'Distribuidora São Jorge Ltda', 1, '23.456.789/0001-10', 'J', 'SP'),
  (95502, 95502, 'Marcos Antônio Pereira', 1, '123.456.789-09', 'F', 'PR'),
  (95503, 95503, 'Comercial Andina S.A.', 1, null, 'E', 'EX'),
  (95504, 95504, 'Mercado Central de Joinville', 1, '34.567.890/0001-21', 'J', 'SC'),
  (95510, 95510, 'Seguradora Brasileira de Cargas S.A.', 1, '45.678.901/0001-32', 'J', 'SP')
on conflict do nothing;

-- A CT-e whose taker is its dispatcher (1).
insert into kaldo_fis.cte (id_cte, serie, numero_documento, situacao, chave_acesso, data_emissao, tomador_razao_social,
                           emitente_razao_social, id_cidade_fim_prestacao, valor_prestacao_servico_total,
                           valor_total_carga) values
  (95005, '1', 3005, 'A', '35261112345678000195570010000030051000030051', timestamp '2026-11-04 10:00:00',
   'Marcos Antônio Pereira', 'Kaldo Transportes e Logística Ltda', 3, 480.00, 7300.00)
on conflict do nothing;
insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade) values
  (95505, 95005, '01', 2100)
on conflict do nothing;

insert into kaldo_fis.seguradora (id_seguradora, id_entidade, nome) values
  (95510, 95510, 'Seguradora Brasileira de Cargas')
on conflict do nothing;

-- 95001 sender (0), 95005 dispatcher (1), 95002 receiver (2), 95003 consignee (3), 95004 another
-- taker (4).
update kaldo_fis.cte set mrodo_rntrc = '00123456', registro_ciot = 123456789012,
       cnpj_responsavel_ciot = '12345678000195', tomador_papel = 0,
       remetente_id_entidade = 95501, remetente_cnpj = '23456789000110',
       remetente_razao_social = 'Distribuidora São Jorge Ltda',
       tomador_cnpj = '23456789000110'
 where id_cte = 95001;
update kaldo_fis.cte set mrodo_rntrc = '00123456', registro_ciot = 123456789012,
       cnpj_responsavel_ciot = '12345678000195', tomador_papel = 2,
       recebedor_id_entidade = 95502, recebedor_cpf = '12345678909',
       recebedor_razao_social = 'Marcos Antônio Pereira',
       tomador_cpf = '12345678909'
 where id_cte = 95002;
update kaldo_fis.cte set registro_ciot = 210987654321, cnpj_responsavel_ciot = '12345678000195', tomador_papel = 3,
       destinatario_id_entidade = 95503, destinatario_cnpj = 'AR30712345678',
       destinatario_razao_social = 'Comercial Andina S.A.'
 where id_cte = 95003;
update kaldo_fis.cte set tomador_papel = 1, expedidor_id_entidade = 95502, expedidor_cpf = '12345678909',
       expedidor_razao_social = 'Marcos Antônio Pereira', tomador_cpf = '12345678909'
 where id_cte = 95005;
update kaldo_fis.cte set tomador_papel = 4, tomador_id_entidade = 95504, tomador_cnpj = '34567890000121',
       tomador_razao_social = 'Mercado Central de Joinville'
 where id_cte = 95004;

insert into kaldo_fis.cte_vale_pedagio (id_cte_vale_pedagio, id_cte, cnpj_fornecedor, cnpj_pagamento,
                                        numero_comprovante, valor_vale_pedagio) values
  (95601, 95001, '56789012000143', '23456789000110', '000000000012345', 86.40),
  (95602, 95002, '56789012000143', '12345678000195', '000000000012346', 42.10),
  (95603, 95004, '56789012000143', '34567890000121', '000000000012346', 42.10)
on conflict do nothing;

insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel_seguro, nome_seguradora,
                                  numero_apolice, numero_averbacao) values
  (95701, 95001, 95510, 4, 'Seguradora Brasileira de Cargas', '0500123', '00012345678901234567'),
  (95702, 95002, 95510, 4, 'Seguradora Brasileira de Cargas', '0500123', '00012345678901234568'),
  (95703, 95003, 95510, 5, 'Seguradora Brasileira de Cargas', '0700456', '00098765432109876543'),
  (95704, 95004, 95510, 5, 'Seguradora Brasileira de Cargas', '0700789', null)
on conflict do nothing;
