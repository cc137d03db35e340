-- The demo registry of the card checkout: API 1320 with its nine
-- resources (the url is null until a checkout service is pointed at it),
-- charge species 1320 set up for the checkout, and order 88320 (number
-- 4320) with an issued payment link and a pre-authorisation of R$ 250,00,
-- for the console's card follow-ups.

insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) values
  (1320, 'Checkout Cielo', null, 'loja-demo', 'demo-checkout')
on conflict do nothing;
insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso, stored_procedure) values
  (1320, 'Token', 1320, 'oauth/token'),
  (1320, 'CriarLinkPagamento', 1321, 'v1/links'),
  (1320, 'AtualizarLinkPagamento', 1322, 'v1/links'),
  (1320, 'ConsultarLinkPagamento', 1323, 'v1/links'),
  (1320, 'ExcluirLinkPagamento', 1324, 'v1/links'),
  (1320, 'ConsultarPagamentoIDLink', 1325, 'v1/links'),
  (1320, 'ConsultarPagamentoCheckoutOrderNumber', 1326, 'v2/orders'),
  (1320, 'CapturarTransacao', 1327, 'v2/orders'),
  (1320, 'CancelarTransacao', 1328, 'v2/orders')
on conflict do nothing;

insert into kaldo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api, id_integracao_api,
                                        prec_acresc_pre_autorizado) values
  (1320, 'CARTÃO DE CRÉDITO (CHECKOUT)', 'CT', 1, 1320, 10)
on conflict do nothing;

insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido, codigo_unidade_peso,
                               codigo_unidade_medida) values
  (1320, 1320, 'PICANHA BOVINA MATURADA', 1, 'KG', 'KG')
on conflict do nothing;

insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, situacao, cartao_situacao, data_emissao,
                              data_entrega, id_especie_cobranca, id_link, url_link, order_number_link) values
  (88320, 4320, 1, 'E', 'P', timestamp '2026-11-04 07:00:00', timestamp '2026-11-20 00:00:00', 1320,
   'demo-link-4320', 'https://checkout.example/demo-link-4320', 'demo-order-4320')
on conflict do nothing;
insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido, tipo_unidade,
                                   quantidade, quantidade_peso, valor_unitario) values
  (88321, 88320, 1320, 1, 'K', 4, 4.166, 54.55)
on conflict do nothing;
insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data,
                                                  data_evento, vigencia_autorizacao, valor, status, link_preautorizacao)
select nextval('kaldo_ven.sq_historico_transacao_cartao'), 88320, 'A', timestamp '2026-11-04 07:05:00',
       timestamp '2026-11-04 07:05:00', timestamp '2026-11-19 07:05:00', 250.00, 1,
       'https://checkout.example/demo-link-4320'
 where not exists (select 1 from kaldo_ven.historico_transacao_cartao where sequencial_pedido = 88320);
