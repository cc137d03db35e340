-- Freight letters with and without CIOT on a trip with fuelling orders,
-- and invoices with titles and slaughter data for the delivery receipts and
-- the stub list.

insert into kaldo_fis.categoria_cte (id_categoria_cte, descricao, documento_manual)
values (41001, 'Subcontratação', 0) on conflict do nothing;

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, rg_inscricao,
                                endereco, numero, bairro, cep, fone, id_cidade, uf, id_pais) values
  (41001, 41001, 'Rogério Autônomo', 1, '52998224725', 'F', '22.333.444-5', 'Rua da Serra', '80', 'Centro',
   '13015-100', '(19) 99876-5432', 2, 'SP', 1058),
  (41002, 41002, 'Posto Estrada Real Ltda', 1, '45.723.174/0001-10', 'J', null, 'Rodovia SP-330', 'km 98', null,
   null, '(19) 3888-0000', 2, 'SP', 1058),
  (41003, 41003, 'Supermercado Boa Compra Ltda', 1, '11.444.777/0001-61', 'J', null, 'Avenida Brasil', '1500',
   'Jardim Europa', '13070-000', '(19) 3333-2020', 2, 'SP', 1058)
on conflict do nothing;

insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, nome, cnh, validade_cnh, numero_pis)
values ('DEMO_MOTORISTA_CF', 9101, 41001, 'Antônio Ferreira', '04512345678', date '2028-03-31', '12345678900'),
       ('DEMO_GERENTE_CF', null, 41002, 'Gerente de Frota', null, null, null)
on conflict do nothing;

insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao, codigo_veiculo, codigo_veiculo2)
values (41001, 9001, timestamp '2026-12-12 07:00', 101, 201) on conflict do nothing;
insert into kaldo_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem, codigo_motorista, ordem)
values (41001, 41001, 41001, 1) on conflict do nothing;

insert into kaldo_fis.cte (id_cte, codigo_empresa, situacao, especie, modelo_documento_fiscal, serie, numero_documento,
                           forma_emissao, data_emissao, data_criacao, emitente_id_entidade, id_categoria_cte,
                           id_cte_viagem, registro_ciot, tomador_papel, remetente_razao_social, remetente_cnpj,
                           destinatario_razao_social, destinatario_cnpj, produto_predominante, valor_total_carga,
                           valor_prestacao_servico_total, chave_acesso) values
  (41001, 1, 'A', 'CTe', '57', '1', 41001, 1, timestamp '2026-12-12 08:00', timestamp '2026-12-12 08:00', 9001, 41001,
   41001, null, 0, 'Kaldo Frigorífico Sul S.A.', '98765432000198', 'Supermercado Boa Compra Ltda', '11444777000161',
   'CARNE BOVINA CONGELADA', 85000, 4200, '35261212345678000195570010000410011000410019'),
  (41002, 1, 'A', 'CTe', '57', '1', 41002, 1, timestamp '2026-12-12 08:30', timestamp '2026-12-12 08:30', 9001, 41001,
   41001, 912345678901, 0, 'Kaldo Frigorífico Sul S.A.', '98765432000198', 'Supermercado Boa Compra Ltda',
   '11444777000161', 'CARNE SUÍNA RESFRIADA', 64000, 3900, '35261212345678000195570010000410021000410027')
on conflict do nothing;

insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade) values
  (41001, 41001, '01', 18500), (41002, 41002, '01', 14200)
on conflict do nothing;

insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte, id_entidade_subcontratado, total_subcontratacao,
                                       valor_seguro, valor_pedagio, valor_inss, valor_sest_senat, valor_irrf,
                                       outros_descontos, valor_adiantamento, valor_acordado, quantidade_entregue,
                                       percentual_tolerancia, tipo_tolerancia) values
  (41001, 41001, 41001, 3600, 25, 180, 396, 90, 0, 0, 1200, 3600, 18500, 0.5, 'PESO'),
  (41002, 41002, 41001, 3300, 25, 150, 363, 82.5, 0, 0, 1000, 3300, 14200, 0.5, 'PESO')
on conflict do nothing;

insert into kaldo_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, id_cte_viagem, codigo_ordem_abastecimento,
                                                id_entidade_posto, codigo_veiculo, quantidade, completar_tanque,
                                                codigo_gerente) values
  (41001, 41001, 41001, 41002, 101, null, 1, 41002),
  (41002, 41001, 41002, 41002, 101, 250, 0, 41002),
  (41003, 41001, 41003, 41002, 101, 180, 0, 41002)
on conflict do nothing;

-- Delivery receipts: a load list with two invoices of one order each, their
-- titles and the slaughter records of the batches.
insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_doc_sem_validade_fiscal)
values (41001, 'Venda de carnes', 0) on conflict do nothing;
insert into kaldo_ven.romaneio (sequencial_romaneio, data, placa_veiculo, codigo_empresa, codigo_motorista)
values (41001, timestamp '2026-12-12 06:00', 'KLD4F56', 1, 41001) on conflict do nothing;
insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_categoria_pedido,
                              sequencial_romaneio, codigo_cliente, data_emissao) values
  (41001, 41001, 1, 41001, 41001, 41003, timestamp '2026-12-11 15:00'),
  (41002, 41002, 1, 41001, 41001, 41003, timestamp '2026-12-11 15:30')
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   forma_emissao, tipo_documento, origem, data_criacao, data_emissao,
                                   id_entidade_dest, valor_total, chave_acesso) values
  (41001, 1, 'NFe', '1', 41001, 'A', 1, 1, 'A', timestamp '2026-12-12 06:30', timestamp '2026-12-12 06:30', 41003,
   null, '35261212345678000195550010000410011000410010'),
  (41002, 1, 'NFe', '1', 41002, 'A', 1, 1, 'A', timestamp '2026-12-12 06:40', timestamp '2026-12-12 06:40', 41003,
   null, '35261212345678000195550010000410021000410025')
on conflict do nothing;

insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)
select n, 41001, n, n from generate_series(41001, 41002) n
 where not exists (select 1 from kaldo_mat.nota_saida s where s.id_nota_fiscal = n);

-- Invoice 41001 has 30 items (three receipt sheets), 41002 four.
insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, unidade_comercial,
                                 quantidade, quantidade_volume, valor_unitario_comercial, sequencial_item_pedido)
select 4100100 + k, 41001, 'C' || lpad(k::text, 3, '0'), 'Corte bovino ' || lpad(k::text, 2, '0'), 'KG',
       10 + k, 1, 29.9, case when k = 1 then 41001 end
  from generate_series(1, 30) k
on conflict do nothing;
insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, unidade_comercial,
                                 quantidade, quantidade_volume, valor_unitario_comercial)
select 4100200 + k, 41002, 'S' || lpad(k::text, 3, '0'), 'Corte suíno ' || lpad(k::text, 2, '0'), 'CX',
       12, 2, 95
  from generate_series(1, 4) k
on conflict do nothing;
update kaldo_nfe.nota_fiscal n
   set valor_total = (select sum(round(case when i.unidade_comercial = 'KG' then i.quantidade else i.quantidade_volume end
                                       * i.valor_unitario_comercial, 2))
                        from kaldo_nfe.item_nota i where i.id_nota_fiscal = n.id_nota_fiscal)
 where n.id_nota_fiscal in (41001, 41002);

insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, data_emissao,
                                      data_vencimento, valor) values
  (41001, 1, '41001/1', date '2026-12-12', date '2027-01-11', 8000),
  (41002, 1, '41001/2', date '2026-12-12', date '2027-02-10', 6299.5),
  (41003, 1, '41002/1', date '2026-12-12', date '2027-01-11', 760)
on conflict do nothing;
insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
select t, s from (values (41001, 41001), (41002, 41001), (41003, 41002)) v(t, s)
 where not exists (select 1 from kaldo_fin.relacionamento_titulo_receber r where r.sequencial_titulo_receber = v.t);

insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao)
values (41001, 41001, 'Dianteiro bovino') on conflict do nothing;
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
values (41001, 41001, 41001) on conflict do nothing;
insert into kaldo_pec.registro_abate (id_registro_abate, especie, sequencia_abate, data_abate) values
  (41001, 'BOVINO', 1207, date '2026-12-09'), (41002, 'BOVINO', 1208, date '2026-12-09')
on conflict do nothing;
insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                        peso, valor_unitario, id_registro_abate) values
  (41001, 41001, 41001, 1, 98.4, 29.9, 41001), (41002, 41001, 41001, 1, 101.2, 29.9, 41002)
on conflict do nothing;

update kaldo_ven.parametros set imp_rastreab_comprov_entrega = 1, imprime_recibo_pgto_entrega = 1
 where codigo_empresa = 1;
