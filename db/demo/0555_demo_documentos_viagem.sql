-- The demo CT-e know the trip whose orders list them.
update kaldo_fis.cte c
   set id_cte_viagem = p.id_cte_viagem
  from kaldo_fis.cte_viagem_pedido p
 where p.id_cte = c.id_cte
   and c.id_cte_viagem is null;
