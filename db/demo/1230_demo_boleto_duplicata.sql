-- Demo rows of the trade bills and the homologation check: the invoice
-- totals of the console's notes, the company's and clients' printed data,
-- two titles of note 4002 that hang on its order (their bills carry the
-- note's total), the Bradesco account's species in homologation and the
-- Itaú and Caixa accounts' species homologated, so the console's
-- "Documentos" previews the slips of notes 4001 and 4005.

update kaldo_fis.empresa set uf = 'SP', fone = '(19) 3232-1000', inscricao_estadual = '244.555.666.110'
 where codigo_empresa = 1 and fone is null;
update kaldo_fin.cliente set cidade = 'Joinville', uf = 'SC', inscricao_estadual = '255.601.774'
 where codigo_cliente = 1220501 and cidade is null;
update kaldo_fin.cliente set cidade = 'Pelotas', uf = 'RS', inscricao_estadual = 'ISENTO'
 where codigo_cliente = 1220503 and cidade is null;

update kaldo_mat.nota_saida set valor_total = v.total
  from (values (96001::bigint, 2500.00), (96002, 1800.00), (96005, 380.01)) v(nota, total)
 where sequencial_nota_saida = v.nota and valor_total is null;

insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local, codigo_cliente,
  codigo_representante, numero_titulo, data_emissao, data_vencimento, data_vencimento_original, valor, desconto,
  data_desconto, mora_diaria, multa, codigo_banco, id_especie_cobranca, situacao_aprovacao) values
  (1230101, 1, 1, 1220501, 12, '004002/02', date '2026-12-02', date '2027-02-10', date '2027-02-10', 750.00, 1.5,
   date '2027-02-01', 0.25, 2, 237, 1220022, 'A'),
  (1230102, 1, 1, 1220501, 12, '004002/03', date '2026-12-02', date '2027-03-10', date '2027-03-10', 750.00, 0,
   null, 0.25, 2, 237, 1220022, 'A')
on conflict do nothing;
insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)
select v.t, 88002 from (values (1230101::bigint), (1230102)) v(t)
 where not exists (select 1 from kaldo_fin.relacionamento_titulo_receber r where r.sequencial_titulo_receber = v.t);

update kaldo_fin.agencia set nome = 'Centro' where sequencial_agencia between 1220001 and 1220004 and nome is null;
insert into kaldo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, homologado)
select 1220022, 1220012, null
 where not exists (select 1 from kaldo_fin.homologacao_boleto h
                    where h.id_especie_cobranca = 1220022 and h.sequencial_conta_corrente = 1220012);
insert into kaldo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, homologado)
select v.especie, v.conta, v.homologado from (values (1220021::numeric, 1220011::bigint, 1), (1220023, 1220013, 1),
                                       (1220024, 1220014, 1)) v(especie, conta, homologado)
 where not exists (select 1 from kaldo_fin.homologacao_boleto h
                    where h.id_especie_cobranca = v.especie and h.sequencial_conta_corrente = v.conta);
