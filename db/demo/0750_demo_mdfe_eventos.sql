-- Billing addresses that the manifest e-mail of the console reaches: the
-- two issuers and the recipients of the carried documents.
insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
select 9750 + e.id_entidade % 100, e.id_entidade, 'FA', 'faturamento.' || e.id_entidade || '@kaldo-demo.test'
  from kaldo_ven.entidade e
 where e.id_entidade in (9001, 9002, 9020, 9021)
on conflict do nothing;
