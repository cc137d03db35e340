-- Demo rows of the slip run: collection accounts at 341, 237, 104 and 001,
-- collection species and portfolios, observation templates with
-- placeholders, clients with billing addresses and financial e-mails, the
-- authorised notes of the console with open titles, and the demo user in
-- mode "V" (the merged slips open for viewing).

update kaldo_fin.banco set local_pagamento = 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO',
                           tipo_numeracao_boleto = 'C', numero_documento_boleto = 'N'
 where codigo_banco in (1, 104, 237, 341) and tipo_numeracao_boleto is null;
update kaldo_fin.banco set observacao_boleto =
  'Título referente à NF <numero nota>. Após o vencimento cobrar multa de <multa>%. '
  || 'Mora diária de R$ <valor mora diaria>. <dias protesto>.'
 where codigo_banco = 237 and observacao_boleto is null;

insert into kaldo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) values
  (1220001, 341, '0912', '0'), (1220002, 237, '3312', '5'), (1220003, 104, '1521', '0'), (1220004, 1, '4420', '7')
on conflict do nothing;

insert into kaldo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_banco, codigo_empresa,
  numero_conta, digito, nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca, cip,
  numero_boleto, nosso_numero_ini, nosso_numero_fim, flag_mensagem, quantidade_resta_msg,
  utiliza_observacao_boleto, observacao_boleto, gerar_obs_padrao_variaveis) values
  (1220011, 1220001, 341, 1, '45120', '3', 'COBRANÇA ITAÚ', '45120', '3', '45120', 'N', null,
   1200, 1, 99999999, 1, 100, 1,
   'Não receber após 30 dias do vencimento. <valor abatimento>. Pedido <numero pedido>, cliente <codigo cliente>.', 1),
  (1220012, 1220002, 237, 1, '778899', '1', 'COBRANÇA BRADESCO', '1234567', '8', '1234567', 'S', null,
   5400, 1, 5500, 1, 150, 0, null, 0),
  (1220013, 1220003, 104, 1, '300451', '2', 'COBRANÇA CAIXA', '1234567', '0', '1234567', 'N', null,
   98, 1, 100, 1, 10, 0, null, 0),
  (1220014, 1220004, 1, 1, '12345', 'X', 'COBRANÇA BB', '2345678', '9', '2345678', 'N', null,
   0, 1, null, 0, 0, 0, null, 0)
on conflict do nothing;
update kaldo_fin.banco b set sequencial_conta_corrente = c.sequencial_conta_corrente
  from kaldo_fin.conta_corrente c
 where c.codigo_banco = b.codigo_banco and c.sequencial_conta_corrente between 1220011 and 1220014
   and b.sequencial_conta_corrente is null;

insert into kaldo_fin.carteira (codigo_carteira, carteira_impressao, especie_boleto, tipo_cobranca_carteira,
  dias_protesto) values ('109', null, 'DM', 0, 5), ('09', '09', 'DM', 0, 0), ('RG', null, 'DMI', 0, 3)
on conflict do nothing;

insert into kaldo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_carteira, multa,
  percentual_mora_diaria, nao_emite_boleto_faturamento, tipo_identificador_boleto, cobranca_registrada) values
  (1220021, 'Boleto Itaú', 'CO', '109', 2, 0.033, 0, 4, 1),
  (1220022, 'Boleto Bradesco', 'CO', '09', 2, 0.033, 0, 4, 1),
  (1220023, 'Boleto Caixa', 'CO', 'RG', 2, 0.033, 0, 4, 1),
  (1220024, 'Carteira', 'CA', null, 0, 0, 0, 4, 1)
on conflict do nothing;

-- The clients of the notification demo, with billing addresses.
insert into kaldo_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc, tipo_pessoa, endereco, numero, bairro,
  cep, endereco_cobranca, numero_cobranca, bairro_cobranca, cep_cobranca)
select v.* from (values
  (9501::bigint, 1220501::bigint, 'DISTRIBUIDORA HORIZONTE LTDA', '11.444.777/0001-61', 'J', 'Av. das Indústrias', '1500',
   'Distrito Industrial', '89200-000', 'Rua do Comércio', '45', 'Centro', '89201-100'),
  (9503, 1220503, 'COMERCIAL PAMPA ME', '123.456.789-09', 'F', 'Rua Bento Gonçalves', '88', 'Centro',
   '96400-000', null, null, null, null)) v
 where not exists (select 1 from kaldo_fin.cliente c where c.codigo_cliente = v.column2);

insert into kaldo_fin.parametros (codigo_empresa, enviar_email_boleto, imprime_comprovante_entrega, id_auto_texto)
values (1, 1, 0, 1) on conflict do nothing;
-- Company 1 is the issuing carrier 9001 of Campinas, SP, at its address.
update kaldo_fis.empresa set endereco = 'Rua Barão de Jaguara', numero = '1200', bairro = 'Centro',
                             cep = '13010-000', email_financeiro = 'financeiro@kaldo-transportes.test'
 where codigo_empresa = 1 and endereco is null;
update kaldo.config_kaldo set calculo_mora = 'METODO_A', calculo_multa = 'METODO_A' where calculo_mora is null;

-- The console's authorised notes as issued exit notes, each with an open title.
update kaldo_mat.nota_saida ns
   set sequencial_nota_saida = ns.id_nota_fiscal, nota_saida = nf.numero_documento, situacao = 'I',
       codigo_empresa = 1, codigo_cliente = 1220501
  from kaldo_nfe.nota_fiscal nf
 where nf.id_nota_fiscal = ns.id_nota_fiscal and ns.sequencial_nota_saida is null;

insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local, codigo_cliente,
  codigo_representante, numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, desconto,
  data_desconto, mora_diaria, multa, codigo_banco, id_especie_cobranca, situacao_aprovacao) values
  (1220101, 1, 1, 1220501, 12, '004001/01', date '2026-12-01', date '2027-01-05', date '2027-01-05', 1250.00, 2,
   date '2026-12-28', 0.41, 2, 341, 1220021, 'A'),
  (1220102, 1, 1, 1220501, 12, '004001/02', date '2026-12-01', date '2027-02-05', date '2027-02-05', 1250.00, 0,
   null, 0.41, 2, 341, 1220021, 'A'),
  (1220103, 1, 1, 1220503, 12, '004002/01', date '2026-12-02', date '2027-01-10', date '2027-01-10', 300.00, 0,
   null, 0.10, 2, 237, 1220022, 'A'),
  (1220104, 1, 1, 1220503, 12, '004003/01', date '2026-12-03', date '2027-01-15', date '2027-01-15', 300.01, 0,
   null, 0.10, 2, 104, 1220023, 'A'),
  (1220105, 1, 1, 1220501, 12, '004005/01', date '2026-12-05', date '2027-01-20', date '2027-01-20', 80.00, 0,
   null, 0.03, 2, 1, 1220024, 'A')
on conflict do nothing;

insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
select v.t, v.n from (values (1220101::bigint, 96001::bigint), (1220102, 96001), (1220103, 96002),
                             (1220104, 96005), (1220105, 96005)) v(t, n)
 where not exists (select 1 from kaldo_fin.relacionamento_titulo_receber r where r.sequencial_titulo_receber = v.t);

insert into kaldo_fin.instrucao_cobranca (id_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,
  tipo_modificacao) values (1220201, 'Conceder abatimento', 'A', 'N', 'A')
on conflict do nothing;
insert into kaldo_fin.instrucao_titulo (id_instrucao_titulo, sequencial_titulo_receber, id_instrucao_cobranca,
  complemento) values (1220301, 1220101, 1220201, '25.00')
on conflict do nothing;

-- The demo user opens the merged slips instead of printing them.
update kaldo_rh.funcionario set modo_emissao_documento_edoc = 'V'
 where username = upper(session_user) and modo_emissao_documento_edoc is null;
