-- Demo rows of the notification composer: the two processes with their
-- default senders, templates that use tags, customers with addresses of
-- several types (one without any purchasing address) and the addresses of
-- the demo users' employee entity, offered as senders.

insert into kaldo.processo_notificacao (id_processo_notificacao, remetente_default) values
  (1, 'financeiro@kaldo-transportes.test'), (2, 'compras@kaldo-transportes.test')
on conflict do nothing;

insert into kaldo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values
  (1, 1, 'Boleto disponível', 'Prezado cliente <CLIENTE_RAZAO_SOCIAL>,' || chr(10)
                              || 'segue o boleto do título com vencimento em <TITULO_DATA_VENCIMENTO>.' || chr(10)
                              || 'Anexos: <LISTA_ANEXO>'),
  (2, 1, 'Títulos em atraso', 'Prezado cliente, constam títulos em atraso: <CLIENTE_LISTA_ATRASADOS>.'),
  (3, 2, 'Pedido de compra', 'Prezado fornecedor,' || chr(10) || 'segue o pedido de compra. Anexos: <LISTA_ANEXO>'),
  (4, 2, 'Cotação', 'Solicitamos a cotação dos itens em anexo.')
on conflict do nothing;

insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values
  (9501, 9501, 'Distribuidora Horizonte Ltda', 1),
  (9502, 9502, 'Frigorífico Vale Verde S.A.', 1),
  (9503, 9503, 'Comercial Pampa ME', 1)
on conflict do nothing;

insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values
  (9001, 9501, 'FI', 'financeiro@horizonte.test'),
  (9002, 9501, 'FI', 'contas.pagar@horizonte.test'),
  (9003, 9501, 'CP', 'compras@horizonte.test'),
  (9004, 9501, 'CO', 'vendas@horizonte.test'),
  (9005, 9502, 'CP', 'suprimentos@valeverde.test'),
  (9006, 9502, 'CP', 'compras2@valeverde.test'),
  (9007, 9502, 'EX', 'export@valeverde.test'),
  (9008, 9503, 'FI', 'pampa@pampa.test'),
  (9009, 9503, 'PE', 'dono@pampa.test'),
  (9010, 101, 'PE', 'operador@kaldo-transportes.test')
on conflict do nothing;
select setval('kaldo_ven.sq_entidade_email', greatest(10000, (select max(id_entidade_email) from kaldo_ven.entidade_email))::bigint);

-- The user who runs the demo works as the operator's employee entity.
insert into kaldo_rh.funcionario (username, id_entidade)
select upper(session_user), 101
 where not exists (select 1 from kaldo_rh.funcionario where username = upper(session_user))
on conflict do nothing;
