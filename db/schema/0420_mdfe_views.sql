-- The header as the list and the console read it, and the code lists of
-- the public MDF-e layout behind the editor's combo boxes.

-- cean is the GTIN as the document carries it.
create view kaldo_fis.v_mdfe as
  select m.*,
         coalesce(nullif(trim(m.gtin), ''), 'SEM GTIN') as cean
    from kaldo_fis.mdfe m;

create view kaldo_fis.v_tipo_carga (codigo, descricao) as
  values (1::numeric(2), 'Granel sólido'::text),
         (2, 'Granel líquido'),
         (3, 'Frigorificada'),
         (4, 'Conteinerizada'),
         (5, 'Carga Geral'),
         (6, 'Neogranel'),
         (7, 'Perigosa (granel sólido)'),
         (8, 'Perigosa (granel líquido)'),
         (9, 'Perigosa (carga frigorificada)'),
         (10, 'Perigosa (conteinerizada)'),
         (11, 'Perigosa (carga geral)');

create view kaldo_fis.v_tipo_vale_pedagio (codigo, descricao) as
  values (1::numeric(2), 'TAG'::text),
         (2, 'Cupom'),
         (3, 'Cartão');

create view kaldo_fis.v_combinacao_veicular (codigo, descricao) as
  values (2::numeric(2), 'Veículo Comercial 2 eixos'::text),
         (4, 'Veículo Comercial 3 eixos'),
         (6, 'Veículo Comercial 4 eixos'),
         (7, 'Veículo Comercial 5 eixos'),
         (8, 'Veículo Comercial 6 eixos'),
         (10, 'Veículo Comercial 7 eixos'),
         (11, 'Veículo Comercial 8 eixos'),
         (12, 'Veículo Comercial 9 eixos'),
         (13, 'Veículo Comercial 10 eixos'),
         (14, 'Veículo Comercial Acima de 10 eixos');

create view kaldo_fis.v_tipo_pagamento_frete (codigo, descricao) as
  values (0::numeric(2), 'Pagamento a Vista'::text),
         (1, 'Pagamento a Prazo');

create view kaldo_fis.v_tipo_componente_frete (codigo, descricao) as
  values (1::numeric(2), 'Vale Pedágio'::text),
         (2, 'Impostos, taxas e contribuições'),
         (3, 'Despesas (bancárias, meios de pagamento, outras)'),
         (4, 'Frete'),
         (99, 'Outros');
