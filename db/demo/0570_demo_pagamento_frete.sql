-- Banks by name, and one manifest in typing that carries a cash payment
-- and a term payment with its advance and two instalments, both adding up.

insert into kaldo_fin.banco (codigo_banco, nome) values
  (33, 'Banco Santander (Brasil) S.A.'), (748, 'Banco Cooperativo Sicredi S.A.')
on conflict do nothing;

create temporary table demo_pagamento as
select m.id_mdfe, m.data_emissao
  from kaldo_fis.mdfe m
 where m.situacao_fechamento = 'A' and m.codigo_empresa = 1
   and not exists (select 1 from kaldo_fis.mdfe_pagamento_frete p where p.id_mdfe = m.id_mdfe)
 order by m.id_mdfe
 limit 1;

insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento, tipo_pagamento,
                                            valor_total_frete, cnpj_epef, codigo_banco, agencia, digito_agencia,
                                            chave_pix, valor_contrato, valor_adiantamento, transporte_alto_desempenho,
                                            permite_antecipar_adiantamento, antecipacao_parcela)
select nextval('kaldo_fis.sq_mdfe_pagamento_frete'), d.id_mdfe, 9020, v.tipo, v.frete, v.cnpj, v.banco, v.agencia,
       v.digito, v.pix, v.contrato, v.adiantamento, 0, v.antecipa, v.parcela
  from demo_pagamento d
 cross join (values (0, 1500.00, null, 1, '3456', '7', null, 1500.00, 0.00, 0, 0),
                    (1, 3000.00, '12345678000195', null, null, null, 'financeiro@kaldo-transportes.test', 3000.00,
                     500.00, 1, 2))
       as v(tipo, frete, cnpj, banco, agencia, digito, pix, contrato, adiantamento, antecipa, parcela);

insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete, tipo_componente, valor_componente,
                                                  descricao, valor_contrato, transp_alto_desempenho)
select p.id_mdfe_pagamento_frete, c.tipo, c.valor, c.descricao, p.valor_contrato, 0
  from kaldo_fis.mdfe_pagamento_frete p
  join demo_pagamento d using (id_mdfe)
  join (values (0, 4, 1500.00, null), (1, 4, 2650.00, null), (1, 1, 200.00, null),
               (1, 99, 150.00, 'Carga e descarga')) as c(pagamento, tipo, valor, descricao)
    on c.pagamento = p.tipo_pagamento;

insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, data_vencimento, valor_contrato)
select p.id_mdfe_pagamento_frete, date_trunc('day', d.data_emissao) + make_interval(days => 30 * n), 1250.00
  from kaldo_fis.mdfe_pagamento_frete p
  join demo_pagamento d using (id_mdfe)
 cross join generate_series(1, 2) as n
 where p.tipo_pagamento = 1;
