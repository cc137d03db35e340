-- The console's load-list tab: load list 97101 with four invoices (one of a
-- remittance order, one re-delivery with its closed delivery control, one
-- authorised) carried by a carrier that wants its e-mail, with a trip CT-e;
-- load list 97103 transships the goods of 97102. The client of the invoices
-- asks for the expedition file; one layout of every kind is on file, and the
-- company's invoicing date 05/11/2026 is open.

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade, id_cidade, uf)
values (97001, 97001, 'Atacado Serra Azul Ltda', 1, '23.456.789/0001-40', 'J', 2, 'SP'),
       (97002, 97002, 'Transportes Vale Frio Ltda', 1, '34.567.890/0001-51', 'J', 2, 'SP')
on conflict do nothing;
insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values
  (97001, 97001, 'FA', 'compras@serra-azul.test'), (97002, 97001, 'FA', 'fiscal@serra-azul.test'),
  (97003, 97002, 'FA', 'expedicao@vale-frio.test')
on conflict do nothing;
insert into kaldo_fin.cliente (id_entidade, razao_social, enviar_arquivo_expedicao_email, id_layout_arquivo_exp_rec)
values (97001, 'Atacado Serra Azul Ltda', 1, 97002)
on conflict do nothing;

insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default) values
  (7, 'expedicao@kaldo-transportes.test'), (97, 'faturamento@kaldo-transportes.test')
on conflict do nothing;
insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values
  (97001, 97, 'Romaneio <sequencial_romaneio> - placa <placa_veiculo>',
   'Prezados da <razao_social_transportadora>,' || chr(13) || chr(10) || chr(13) || chr(10)
   || 'a <razao_social_empresa> informa as notas do romaneio <sequencial_romaneio>:' || chr(13) || chr(10)
   || '<lista_dados_notas>'),
  (97002, 7, 'Arquivo de expedição do pedido <NUMERO_PEDIDO>',
   'Segue em anexo o arquivo de expedição do pedido <NUMERO_PEDIDO>.')
on conflict do nothing;

insert into kaldo_ven.transportadora (id_entidade, razao_social, enviar_email_transportadora, id_auto_texto)
values (97002, 'Transportes Vale Frio Ltda', 1, 97001)
on conflict do nothing;
update kaldo_ven.transportadora set enviar_email_transportadora = 1, id_auto_texto = 97001 where id_entidade = 97002;
update kaldo_fis.empresa set mail_faturamento_saida = 'faturamento@kaldo-transportes.test' where codigo_empresa = 1;
update kaldo_ven.parametros set id_auto_texto_exped_fat_email = 97002 where codigo_empresa = 1;

insert into kaldo_fis.controle_data_faturamento (data_faturamento, codigo_empresa, situacao)
values (date '2026-11-05', 1, 'A'), (date '2026-11-04', 1, 'F')
on conflict do nothing;

insert into kaldo_ven.romaneio (sequencial_romaneio, data, placa_veiculo, codigo_empresa, sequencial_transportadora,
                                transbordo_carga, sequencial_romaneio_mestre) values
  (97101, timestamp '2026-11-05 06:00', 'VFR-9A71', 1, 97002, 0, null),
  (97102, timestamp '2026-11-05 06:30', 'VFR-9A72', 1, 97002, 0, null),
  (97103, timestamp '2026-11-05 14:00', 'VFR-9A73', 1, 97002, 1, 97102)
on conflict do nothing;

insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) values
  (97001, 97001, 'Carne bovina congelada - caixa 20 kg', '7891000970013')
on conflict do nothing;

insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,
                              data_emissao, reentrega) values
  (97001, 970001, 97101, 1, 97001, timestamp '2026-11-04 09:00', 0),
  (97002, 970002, 97101, 1, 97001, timestamp '2026-11-04 09:10', 0),
  (97003, 970003, 97101, 1, 97001, timestamp '2026-11-04 09:20', 0),
  (97004, 970004, 97101, 1, 97001, timestamp '2026-10-28 09:00', 1),
  (97005, 970005, 97102, 1, 97001, timestamp '2026-11-04 10:00', 0)
on conflict do nothing;
insert into kaldo_ven.controle_pedido_entregas (id_controle_pedido_entregas, sequencial_pedido,
                                                sequencial_romaneio_reentrega, situacao)
values (97001, 97004, 97101, 'F')
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   chave_acesso, data_emissao, data_saida, data_criacao, usuario_criacao, tipo_documento,
                                   forma_emissao, id_entidade_dest, nome_dest, id_entidade_transp, valor_total, peso_bruto)
values
  (97001, 1, 'NFE', '1', 97001, 'D', null, timestamp '2026-11-05 07:00', timestamp '2026-11-05 08:00',
   timestamp '2026-11-05 07:00', 'FATURISTA', 1, 1, 97001, 'Atacado Serra Azul Ltda', 97002, 12500, 1010),
  (97002, 1, 'NFE', '1', 97002, 'D', null, timestamp '2026-11-05 07:05', timestamp '2026-11-05 08:00',
   timestamp '2026-11-05 07:05', 'FATURISTA', 1, 1, 97001, 'Atacado Serra Azul Ltda', 97002, 8300, 640.5),
  (97003, 1, 'NFE', '1', 97003, 'A', '35261112345678000195550010000970031000970036', timestamp '2026-11-05 07:10',
   timestamp '2026-11-05 08:00', timestamp '2026-11-05 07:10', 'FATURISTA', 1, 1, 97001, 'Atacado Serra Azul Ltda',
   97002, 4100, 320),
  (97004, 1, 'NFE', '1', 97004, 'D', null, timestamp '2026-11-05 07:15', timestamp '2026-11-05 08:00',
   timestamp '2026-11-05 07:15', 'FATURISTA', 1, 1, 97001, 'Atacado Serra Azul Ltda', 97002, 2100, 150),
  (97005, 1, 'NFE', '1', 97005, 'D', null, timestamp '2026-11-05 07:20', timestamp '2026-11-05 08:00',
   timestamp '2026-11-05 07:20', 'FATURISTA', 1, 1, 97001, 'Atacado Serra Azul Ltda', 97002, 6400, 505)
on conflict do nothing;

-- 97002 is billed on account of the remittance order 97003.
insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, sequencial_nota_saida,
                                  nota_saida, peso_bruto, valor_total, codigo_empresa, sq_pedido_remessa_conta_ordem)
values (97001, 97101, 97001, 97001, 97001, 1010, 12500, 1, null),
       (97002, 97101, 97002, 97002, 97002, 640.5, 8300, 1, 97003),
       (97003, 97101, 97003, 97003, 97003, 320, 4100, 1, null),
       (97004, 97101, 97004, 97004, 97004, 150, 2100, 1, null),
       (97005, 97102, 97005, 97005, 97005, 505, 6400, 1, null)
on conflict do nothing;

-- Every order of the load lists was read box by box at the expedition, so
-- each invoice's client gets its expedition file.
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values
  (970011, 97001, 97001), (970031, 97003, 97001), (970021, 97002, 97001), (970041, 97004, 97001),
  (970051, 97005, 97001)
on conflict do nothing;
insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso, peso_embalagem,
                                        data_producao, sequencial_produto)
select 970000 + g, case when g <= 3 then 970011 when g <= 5 then 970031 when g <= 7 then 970021 when g = 8 then 970041
                        else 970051 end, g, 19.5 + g / 10.0, 0.5, timestamp '2026-11-01 00:00', 97001
  from generate_series(1, 10) g
on conflict do nothing;

-- A trip CT-e carries the load list's first order.
insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao)
values (97001, 9001, timestamp '2026-11-05 09:00') on conflict do nothing;
insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, sequencial_pedido)
values (97001, 97001, 97001) on conflict do nothing;
-- It is a closed CT-e in typing as the CT-e console's (db/demo/0900), with
-- its own number and key, cargo, vehicle and driver, so the trip sends it.
create temporary table cte_viagem_romaneio as
select * from kaldo_fis.cte where id_cte = 95902 and not exists (select 1 from kaldo_fis.cte where id_cte = 97001);
update cte_viagem_romaneio
   set id_cte = 97001, numero_documento = 97001, chave_acesso = '35261112345678000195570010000970011000970016',
       cct = '00097001', data_emissao = timestamp '2026-11-05 09:00', data_criacao = timestamp '2026-11-05 09:00',
       id_cte_viagem_pedido = 97001, id_cte_viagem = null, destinatario_razao_social = 'Atacado Serra Azul Ltda',
       valor_total_carga = 12500, valor_prestacao_servico_total = 980, valor_prestacao_serv_receber = 980,
       icms_base_calculo = 980, icms_valor = 117.60;
insert into kaldo_fis.cte select * from cte_viagem_romaneio on conflict do nothing;
insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, tipo_medida, quantidade)
values (97001, 97001, '01', 'PESO BRUTO', 1010) on conflict do nothing;
insert into kaldo_fis.cte_servico_componente (id_cte_servico_componente, id_cte, codigo_material, valor_componente)
values (97001, 97001, 95811, 980) on conflict do nothing;
insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, modelo, nfe_chave_acesso)
values (97001, 97001, '55', '35261112345678000195550010000040011000040012') on conflict do nothing;
insert into kaldo_fis.cte_veiculo (id_cte_veiculo, id_cte, codigo_interno, renavam, placa, tara, capacidade_kg,
                                   capacidade_m3, tipo_propriedade_veiculo, tipo_rodado, tipo_carroceria, uf)
values (97001, 97001, '101', '00123456789', 'ABC1D01', 8500, 30000, 90, 'P', '03', '00', 'SP') on conflict do nothing;
insert into kaldo_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf)
values (97001, 97001, 'José da Silva', '11122233396') on conflict do nothing;
insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel_seguro, nome_seguradora,
                                  numero_apolice)
values (97001, 97001, 95510, 4, 'Seguradora Brasileira de Cargas', '0500123') on conflict do nothing;
drop table cte_viagem_romaneio;

-- One layout of every kind, and an inactive and a reception one.
insert into kaldo_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, ativo, expedicao, formato) values
  (97001, 'Posições fixas', 1, 1, 'F'), (97002, 'Ponto e vírgula', 1, 1, 'P'), (97003, 'Vírgula', 1, 1, 'T'),
  (97004, 'Barra vertical', 1, 1, 'I'), (97005, 'Planilha CSV', 1, 1, 'E'), (97006, 'JSON', 1, 1, 'J'),
  (97007, 'Inativo', 0, 1, 'P'), (97008, 'Recepção', 1, 0, 'P')
on conflict do nothing;
insert into kaldo_ven.layout_exp_rec_campos (id_layout_exp_rec_campos, id_layout_arquivo_exp_rec, campo, formato, ordem)
select l.id * 100 + c.ordem, l.id, c.campo, c.formato, c.ordem
  from generate_series(97001, 97008) l (id)
 cross join (values (1, 'NUMERO_NOTA', '000000'), (2, 'DATA_EMISSAO', 'yyyymmdd'), (3, 'HORA_EMISSAO', 'HH24MI'),
                    (4, 'NUMERO_CAIXA', '9999'), (5, 'PESO_LIQUIDO', '0000,000'),
                    (6, 'DESCRICAO_PRODUTO', 'XXXXXXXXXXXXXXXXXXXXXXXXX'), (7, 'TEXTO_FIXO_1', 'KALDO'),
                    (8, 'CODIGO_BARRA', 'XXXXXXXXXXXXX'), (9, 'DATA_PRODUCAO', 'dd/mm/yyyy')) c (ordem, campo, formato)
on conflict do nothing;

-- The invoices of the manifests' load lists 97001 and 97002 (db/demo/0550)
-- are NF-e of the companies their keys name, so the console opens those
-- load lists on their company's manager.
update kaldo_nfe.nota_fiscal n
   set codigo_empresa = e.codigo_empresa, especie = coalesce(n.especie, 'NFE')
  from kaldo_fis.empresa e
 where n.id_nota_fiscal between 96001 and 96005 and n.codigo_empresa is null
   and kaldo.so_numero(e.cgc) = substr(n.chave_acesso, 7, 14);
update kaldo_mat.nota_saida s set codigo_empresa = n.codigo_empresa
  from kaldo_nfe.nota_fiscal n
 where n.id_nota_fiscal = s.id_nota_fiscal and s.id_nota_fiscal between 96001 and 96005 and s.codigo_empresa is null;
update kaldo_ven.romaneio r
   set codigo_empresa = (select min(n.codigo_empresa) from kaldo_mat.nota_saida s
                           join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = s.id_nota_fiscal
                          where s.sequencial_romaneio = r.sequencial_romaneio)
 where r.sequencial_romaneio in (97001, 97002) and r.codigo_empresa is null;
