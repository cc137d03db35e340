-- CT-e for the console's CT-e and trip tabs: one closed CT-e in typing per
-- TX2 layout ("2.00", "3.00", "4.00"), a paper CT, a manual one, one of a
-- category issued outside the system, one left in processing (sent, its
-- answer lost: the demo manager holds it authorised, so "Resolve" settles
-- it), and a trip whose order a released manifest carries. The demo manager
-- authorises what it receives.

insert into kaldo_fis.categoria_cte (id_categoria_cte, descricao, documento_manual, documento_emitido_fora_sistema) values
  (95801, 'CT-e Normal', 0, 0), (95802, 'CT Manual', 1, 0), (95803, 'CT-e emitido fora do sistema', 0, 1)
on conflict do nothing;

insert into kaldo_mat.material (codigo_material, tipo_material, descricao) values
  (95811, 'S', 'Frete Peso'), (95812, 'S', 'Pedágio')
on conflict do nothing;

update kaldo_nfe.parametros set versao_cte_modal = coalesce(versao_cte_modal, '3.00') where codigo_empresa = 1;

insert into kaldo_fis.cte (id_cte, codigo_empresa, fechado, situacao, especie, modelo_documento_fiscal, serie,
                           numero_documento, chave_acesso, versao_modal, tipo_cte, tipo_servico, modal, cct, cfop,
                           cfop_descricao, forma_pagamento, data_emissao, data_criacao, usuario_criacao, tipo_impressao,
                           forma_emissao, tipo_ambiente, processo_emissao_cte, processo_emissao_cte_versao,
                           id_cidade_ini_prestacao, id_cidade_fim_prestacao, retira, tomador_papel,
                           emitente_id_entidade, emitente_razao_social, remetente_id_entidade, remetente_cnpj,
                           remetente_razao_social, destinatario_id_entidade, destinatario_cnpj,
                           destinatario_razao_social, tomador_id_entidade, tomador_cnpj, tomador_razao_social,
                           valor_prestacao_servico_total, valor_prestacao_serv_receber, valor_total_carga,
                           produto_predominante, icms_simples_nacional, icms_cst, icms_base_calculo, icms_aliquota,
                           icms_valor, mrodo_rntrc, id_categoria_cte)
select v.id, 1, 1, v.situacao, v.especie, '57', '1', v.numero,
       '352611123456780001955700100000' || v.numero || '10000' || v.numero || v.digito,
       v.versao, 0, 0, '01', lpad(v.numero::text, 8, '0'), '5353', 'Prestação de serviço de transporte', 1,
       timestamp '2026-11-05 10:00:00' + interval '1 hour' * (v.id - 95900), timestamp '2026-11-05 09:00:00',
       'OPERADOR', 1, 1, 2, 0, 'Kaldo 4.2', 2, 4, 0, 4, 9001, 'Kaldo Transportes e Logística Ltda',
       95501, '23456789000110', 'Distribuidora São Jorge Ltda', 95504, '34567890000121', 'Mercado Central de Joinville',
       95504, '34567890000121', 'Mercado Central de Joinville', v.valor, v.valor, v.carga, 'Carga geral', 0, '00',
       v.valor, 12, round(v.valor * 0.12, 2), '00123456', v.categoria
  from (values (95901::bigint, 'D', 'CTe', 3901, '2.00', 1, 1850.00, 42000.00, 95801::bigint),
               (95902, 'D', 'CTe', 3902, '3.00', 2, 920.50, 18500.00, 95801),
               (95903, 'D', 'CTe', 3903, '4.00', 3, 640.00, 9000.00, 95801),
               (95904, 'D', 'CT', 3904, '3.00', 4, 310.00, 2500.00, 95801),
               (95905, 'D', 'CTe', 3905, '3.00', 5, 275.00, 1900.00, 95802),
               (95906, 'A', 'CTe', 3906, '3.00', 6, 1200.00, 25000.00, 95803),
               (95907, 'P', 'CTe', 3907, '3.00', 1, 480.00, 7300.00, 95801))
       as v (id, situacao, especie, numero, versao, digito, valor, carga, categoria)
on conflict do nothing;

insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, tipo_medida, quantidade)
select c.id_cte + 1000, c.id_cte, '01', 'PESO BRUTO', 12500
  from kaldo_fis.cte c where c.id_cte between 95901 and 95907
on conflict do nothing;

insert into kaldo_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material, valor_componente)
select c.id_cte + 1000, c.id_cte, 95811, c.valor_prestacao_servico_total
  from kaldo_fis.cte c where c.id_cte between 95901 and 95907
on conflict do nothing;

insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso)
select c.id_cte + 1000, c.id_cte, '55', '35261112345678000195550010000040011000040012'
  from kaldo_fis.cte c where c.id_cte between 95901 and 95907
on conflict do nothing;

insert into kaldo_fis.cte_veiculo (id_cte_veiculo, id_cte, codigo_interno, renavam, placa, tara, capacidade_kg,
                                   capacidade_m3, tipo_propriedade_veiculo, tipo_rodado, tipo_carroceria, uf)
select c.id_cte + 1000, c.id_cte, '101', '00123456789', 'ABC1D01', 8500, 30000, 90, 'P', '03', '00', 'SP'
  from kaldo_fis.cte c where c.id_cte between 95901 and 95907
on conflict do nothing;

insert into kaldo_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf)
select c.id_cte + 1000, c.id_cte, 'José da Silva', '11122233396'
  from kaldo_fis.cte c where c.id_cte between 95901 and 95907
on conflict do nothing;

insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, responsavel_seguro, nome_seguradora, numero_apolice,
                                  numero_averbacao, situacao_averbacao)
values (95906, 95906, 4, 'Seguradora Brasileira de Cargas', '0500123', '00012345678901239999', 'A')
on conflict do nothing;
-- The others are insured by the carrier with the demo insurer, which
-- endorses through the insurers' service (db/demo/1380): each is endorsed
-- when it is authorised and its endorsement cancelled with it.
insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel_seguro, nome_seguradora,
                                  numero_apolice)
select c.id_cte, c.id_cte, 95510, 4, 'Seguradora Brasileira de Cargas', '0500123'
  from kaldo_fis.cte c where c.id_cte between 95901 and 95907 and c.id_cte <> 95906
on conflict do nothing;

-- A trip of the first company with two of these CT-e, one by its order and
-- one listed directly; a released manifest carries the order.
insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao) values
  (95951, 9001, timestamp '2026-11-05 06:00:00')
on conflict do nothing;
insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values
  (95961, 95951, null), (95962, 95951, 95902)
on conflict do nothing;
update kaldo_fis.cte set id_cte_viagem_pedido = 95961, id_cte_viagem = 95951 where id_cte = 95901;
update kaldo_fis.cte set id_cte_viagem = 95951 where id_cte = 95902;

insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento, emitente_id_entidade,
                            modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao, tipo_ambiente,
                            veiculo1_codigo, cep_inicial, cep_final, usuario_criacao)
values (95990, 1, 'M', 'D', 'A', 9001, '58', '001', 95990, timestamp '2026-11-05 07:00:00', 1, 2, 101,
        '13010-000', '89201-000', 'OPERADOR')
on conflict do nothing;
insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, id_cte, chave_acesso, id_cte_viagem_pedido,
                                      valor_total_carga, municipio_descarregamento_id)
select 95990, 1, c.id_cte, c.chave_acesso, 95961, c.valor_total_carga, 4
  from kaldo_fis.cte c
 where c.id_cte = 95901
   and not exists (select 1 from kaldo_fis.mdfe_documento d where d.id_mdfe = 95990);
select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(95990)
  from kaldo_fis.mdfe m where m.id_mdfe = 95990 and m.situacao_fechamento = 'A';

-- The payer of these CT-e takes their XML and DACTE by e-mail.
insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values
  (95504, 95504, 'FA', 'fiscal@mercadocentral.test')
on conflict do nothing;
