-- Trade bills of the demo in the slip form's own layout; the pending-stub
-- list after ten days for company 1.
update kaldo.config_kaldo set imprime_duplicata = 'PADRAO' where coalesce(imprime_duplicata, '1') = '1';
insert into kaldo_ven.parametros (codigo_empresa, imprime_canhoto_pendente_fat, canhoto_pendente_dias)
select 1, 1, 10
 where exists (select 1 from kaldo_fis.empresa where codigo_empresa = 1)
on conflict (codigo_empresa) do update set imprime_canhoto_pendente_fat = 1, canhoto_pendente_dias = 10;
