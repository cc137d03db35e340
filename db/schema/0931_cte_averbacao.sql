-- CT-e insurance endorsement: what the insurer's service answered on each
-- insurance row of a CT-e, the insurer's retry of pending endorsements, and
-- the endorsement numbers of the trip orders' insurance.
alter table kaldo_fis.cte_seguro
  add column if not exists origem_averbacao         char(1),
  add column if not exists xml_retorno_averbacao    text,
  add column if not exists xml_retorno_cancelamento text,
  add column if not exists usuario_averbacao        text,
  add column if not exists data_averbacao           timestamp(0),
  add column if not exists usuario_cancelamento     text,
  add column if not exists data_cancelamento        timestamp(0);

-- bo_enviar_averbacao_pendente 1: pending endorsements of cancelled CT-e
-- are sent again for numero_dia_envio days after the CT-e's issue.
alter table kaldo_fis.seguradora
  add column if not exists bo_enviar_averbacao_pendente smallint,
  add column if not exists numero_dia_envio             numeric(5);

create sequence if not exists kaldo_fis.sq_cte_viagem_pedido_seguro;
create table if not exists kaldo_fis.cte_viagem_pedido_seguro (
  id_cte_viagem_pedido_seguro bigint primary key default nextval('kaldo_fis.sq_cte_viagem_pedido_seguro'),
  id_cte_viagem_pedido        bigint not null
);
alter table kaldo_fis.cte_viagem_pedido_seguro
  add column if not exists id_seguradora    bigint,
  add column if not exists numero_averbacao text;
create index if not exists cte_viagem_pedido_seguro_pedido_ix
  on kaldo_fis.cte_viagem_pedido_seguro (id_cte_viagem_pedido);
