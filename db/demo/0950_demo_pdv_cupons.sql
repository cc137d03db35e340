-- The point of sale of company 1: registers, two points of sale online and
-- one offline, the manager settings, the technical notes of model 65, and
-- coupons of both layouts (an NFC-e sold through a marketplace and paid by
-- TEF card and cash with change; an NF-e of the point of sale in layout
-- 4.00 paid in cash). No window of the module opens them: the point-of-sale
-- module calls the console's coupon operations.

insert into kaldo_pdv.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values
  (1, 'São Paulo', 3550308, 'SP'), (2, 'Campinas', 3509502, 'SP')
on conflict do nothing;

insert into kaldo_pdv.empresa (codigo_empresa, razao_social, fantasia, cgc, inscricao_estadual, endereco, numero,
                               bairro, cep, fone, id_cidade, uf) values
  (1, 'Kaldo Transportes e Comércio Ltda', 'Loja Kaldo', '12.345.678/0001-95', '110.042.490.114',
   'Rua Vergueiro', '1200', 'Liberdade', '01504-001', '(11) 3333-4444', 1, 'SP')
on conflict do nothing;

insert into kaldo_pdv.parametro_empresa (codigo_empresa, regime_tributario) values (1, 3) on conflict do nothing;

insert into kaldo_pdv.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,
                                  edoc_delimitador, edoc_motivos_contingencia, versao_xml_nfce, versao_xml,
                                  identificacao_ambiente_nfce, cnpj_resp_tecnico, nome_resp_tecnico,
                                  email_resp_tecnico, fone_resp_tecnico)
select 1, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha, '|',
       'Sem conexão com a internet;Falha na SEFAZ;Queda de energia', '4.00', '4.00', 2,
       '99888777000166', 'Suporte Kaldo', 'suporte@kaldo.test', '1130000000'
  from kaldo_nfe.parametros p where p.codigo_empresa = 1
on conflict do nothing;

insert into kaldo_pdv.pdv (sequencial_pdv, codigo_empresa, descricao, ativo, modo_integracao, serie_nota,
                           nfce_impressora, forma_impressao) values
  (1, 1, 'Caixa 1', 1, 'ONLINE', '1', 'Bobina Caixa 1', 'E'),
  (2, 1, 'Caixa 2', 1, 'ONLINE', '1', null, 'M'),
  (3, 1, 'Caixa móvel', 1, 'OFFLINE', '2', null, null)
on conflict do nothing;

insert into kaldo_pdv.parametros_venda (codigo_empresa, serie) values (1, '3') on conflict do nothing;

insert into kaldo_pdv.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) values
  (1, '65', 'Nota Fiscal de Consumidor Eletrônica'), (2, '55', 'Nota Fiscal Eletrônica')
on conflict do nothing;

insert into kaldo_pdv.categoria_pedido (sequencial_categoria_pedido, descricao, utiliza_intermediador,
                                        cnpj_intermediador, identificacao_perfil) values
  (1, 'Balcão', 0, null, null),
  (2, 'Venda em marketplace', 1, '11222333000181', 'LOJA-KALDO')
on conflict do nothing;

insert into kaldo_pdv.cliente (id_cliente, nome, cpf_cnpj, endereco, numero, bairro, cep, fone, id_cidade, uf, email)
values (1, 'João da Silva', '123.456.789-09', 'Av. Paulista', '1000', 'Bela Vista', '01310-100', '(11) 98888-7777', 1,
        'SP', 'joao@cliente.test')
on conflict do nothing;

insert into kaldo_pdv.forma_pagamento (id_forma_pagamento, descricao, codigo_forma_pgto_sefaz, ativo) values
  (1, 'Dinheiro', '01', 1), (2, 'Cartão de crédito', '03', 1), (3, 'Cartão de débito', '04', 1),
  (4, 'Crédito loja', '05', 1), (5, 'PIX', '17', 1)
on conflict do nothing;

insert into kaldo_pdv.nota_tecnica_vigencia (codigo_tecnico, codigo_empresa, modelo_documento, versao, ambiente,
                                             data_vigencia)
select n.codigo, 1, '65', n.versao, a.ambiente, timestamp '2021-04-05 00:00:00'
  from (values ('2020.005', '1.00'), ('2020.006', '1.00'), ('2020.006', '1.10'), ('2020.006', '1.20')) n (codigo, versao)
 cross join (values ('H'), ('P')) a (ambiente)
on conflict do nothing;

insert into kaldo_pdv.cupom (id_cupom, situacao, chave_acesso, senha_chave_acesso, numero_cupom, serie,
                             numero_documento, serie_nfe, criacao_user, criacao_data, data_emissao,
                             tipo_emissao_nfce, codigo_empresa, sequencial_pdv, sequencial_categoria_pedido,
                             id_modelo_documento_efd, cpf, id_cliente, email, valor_troco) values
  (1, 'D', '35261212345678000195650010000000011000000014', 1, 1, '1', null, null, 'CAIXA1',
   kaldo.sysdate(), kaldo.sysdate(), 1, 1, 1, 2, 1, '123.456.789-09', 1, 'joao@cliente.test', 10.00),
  (2, 'D', '35261212345678000195550030000000021000000028', null, 2, '1', 2, '3', 'CAIXA2',
   kaldo.sysdate(), kaldo.sysdate(), 1, 1, 2, 1, 2, '00000000000', null, null, 0)
on conflict do nothing;

insert into kaldo_pdv.cupom_item (id_cupom_item, id_cupom, sequencia, codigo_produto, descricao, gtin, ncm, cfop,
                                  descricao_cfop, unidade, quantidade, valor_unitario, valor_total, icms_cst,
                                  icms_base, icms_aliquota, icms_valor, pis_cst, cofins_cst,
                                  valor_aproximado_tributos) values
  (1, 1, 1, '5001', 'Caixa térmica 50 l', '7890000050014', '3923.10.90', 5102, 'Venda de mercadoria', 'UN', 1,
   189.90, 189.90, '000', 189.90, 18, 34.18, '07', '07', 45.00),
  (2, 1, 2, '5002', 'Gelo reutilizável', null, '3926.90.90', 5102, 'Venda de mercadoria', 'UN', 4, 12.50, 50.00,
   '000', 50.00, 18, 9.00, '07', '07', 12.00),
  (3, 2, 1, '5001', 'Caixa térmica 50 l', '7890000050014', '3923.10.90', 5102, 'Venda de mercadoria', 'UN', 2,
   189.90, 379.80, '000', 379.80, 18, 68.36, '07', '07', 90.00)
on conflict do nothing;

insert into kaldo_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, valor, origem) values
  (1, 1, 2, 200.00, 'T'), (2, 1, 1, 39.90, 'M'), (3, 2, 1, 379.80, 'M')
on conflict do nothing;

insert into kaldo_pdv.cupom_tef_operacao (id_cupom_tef_operacao, id_cupom_recebimento, tipo, nome_rede, cnpj_rede,
                                          nome_administradora, codigo_autorizacao) values
  (1, 1, 'CRT', 'REDE', '01.425.787/0001-04', 'VISA', '123456')
on conflict do nothing;
