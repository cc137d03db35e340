-- The manifest's child tables. Deleting a header takes every child row
-- with it, down to the insurance endorsements and the freight payment's
-- components and instalments.

create sequence kaldo_fis.sq_mdfe_documento;
create sequence kaldo_fis.sq_mdfe_motorista;
create sequence kaldo_fis.sq_mdfe_vale_pedagio;
create sequence kaldo_fis.sq_mdfe_lacre;
create sequence kaldo_fis.sq_mdfe_uf_percurso;
create sequence kaldo_fis.sq_mdfe_seguro;
create sequence kaldo_fis.sq_mdfe_seguro_averbacao;
create sequence kaldo_fis.sq_mdfe_contratante;
create sequence kaldo_fis.sq_mdfe_ciot;
create sequence kaldo_fis.sq_mdfe_pagamento_frete;
create sequence kaldo_fis.sq_mdfe_componentes_pag_frete;
create sequence kaldo_fis.sq_mdfe_pagamento_prazo;

-- modelo_tipo: 1 CT-e, 2 paper CT, 3 NF-e, 4 paper NF.
create table kaldo_fis.mdfe_documento (
  id_mdfe_documento              bigint primary key default nextval('kaldo_fis.sq_mdfe_documento'),
  id_mdfe                        bigint not null references kaldo_fis.mdfe on delete cascade,
  modelo_tipo                    smallint,
  chave_acesso                   text,
  numero_documento               text,
  serie                          text,
  data_emissao                   timestamp(0),
  valor_total_carga              numeric(15,2) default 0,
  peso_total_carga               numeric(15,4) default 0,
  municipio_descarregamento_id   bigint,
  municipio_descarregamento_cod  numeric(7),
  municipio_descarregamento_nom  text,
  municipio_carregamento_id      bigint,
  municipio_carregamento_cod     numeric(7),
  municipio_carregamento_nom     text,
  emitente_pin_suframa           text,
  emitente_id_entidade           bigint,
  emitente_cnpj                  text,
  emitente_uf                    char(2),
  id_nota_fiscal                 bigint,
  id_cte                         bigint,
  sequencial_romaneio            bigint,
  informar_cte_nfe               smallint default 0,
  destinatario_id_entidade       bigint,
  sequencial_pedido              bigint,
  id_cte_viagem_pedido           bigint
);
create index mdfe_documento_mdfe_ix on kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, id_mdfe_documento);
create index mdfe_documento_nota_ix on kaldo_fis.mdfe_documento (id_nota_fiscal);
create index mdfe_documento_cte_ix on kaldo_fis.mdfe_documento (id_cte);

-- The number of a carried document as the list's filter compares it:
-- characters 26 to 34 of the access key, or the typed number of a paper
-- document; only all-digit text is a number.
create function kaldo_fis.numero_documento_embarcado(p_chave_acesso text, p_numero_documento text)
  returns numeric language sql immutable
  as $$
    select case when t ~ '^[0-9]+$' then t::numeric end
      from (select coalesce(nullif(substr(p_chave_acesso, 26, 9), ''), p_numero_documento) as t) as d
  $$;
create index mdfe_documento_numero_ix
  on kaldo_fis.mdfe_documento (kaldo_fis.numero_documento_embarcado(chave_acesso, numero_documento));

create table kaldo_fis.mdfe_motorista (
  id_mdfe_motorista bigint primary key default nextval('kaldo_fis.sq_mdfe_motorista'),
  id_mdfe           bigint not null references kaldo_fis.mdfe on delete cascade,
  id_entidade       bigint,
  nome              text,
  cpf               text
);
create index mdfe_motorista_mdfe_ix on kaldo_fis.mdfe_motorista (id_mdfe);
create index mdfe_motorista_entidade_ix on kaldo_fis.mdfe_motorista (id_entidade, id_mdfe);

create table kaldo_fis.mdfe_vale_pedagio (
  id_mdfe_vale_pedagio          bigint primary key default nextval('kaldo_fis.sq_mdfe_vale_pedagio'),
  id_mdfe                       bigint not null references kaldo_fis.mdfe on delete cascade,
  vale_pedagio_fornecedor_cnpj  text,
  vale_pedagio_responsavel_cnpj text,
  vale_pedagio_num_comprovante  text,
  valor                         numeric(15,2),
  tipo                          numeric(2),
  combinacao_veicular           numeric(2)
);
create index mdfe_vale_pedagio_mdfe_ix on kaldo_fis.mdfe_vale_pedagio (id_mdfe);

create table kaldo_fis.mdfe_lacre (
  id_mdfe_lacre bigint primary key default nextval('kaldo_fis.sq_mdfe_lacre'),
  id_mdfe       bigint not null references kaldo_fis.mdfe on delete cascade,
  lacre         text
);
create index mdfe_lacre_mdfe_ix on kaldo_fis.mdfe_lacre (id_mdfe);

-- The key order is the order of the route.
create table kaldo_fis.mdfe_uf_percurso (
  id_mdfe_uf_percurso bigint primary key default nextval('kaldo_fis.sq_mdfe_uf_percurso'),
  id_mdfe             bigint not null references kaldo_fis.mdfe on delete cascade,
  uf                  char(2),
  uf_codigo           numeric(2)
);
create index mdfe_uf_percurso_mdfe_ix on kaldo_fis.mdfe_uf_percurso (id_mdfe, id_mdfe_uf_percurso);

-- responsavel_seguro: 1 and 4 the manifest's issuer, 2 and 5 the taker.
create table kaldo_fis.mdfe_seguro (
  id_mdfe_seguro     bigint primary key default nextval('kaldo_fis.sq_mdfe_seguro'),
  id_mdfe            bigint not null references kaldo_fis.mdfe on delete cascade,
  responsavel_seguro smallint,
  nome_seguradora    text,
  cnpj_seguradora    text,
  numero_apolice     text,
  numero_averbacao   text,
  cnpj_responsavel   text
);
create index mdfe_seguro_mdfe_ix on kaldo_fis.mdfe_seguro (id_mdfe);

create table kaldo_fis.mdfe_seguro_averbacao (
  id_mdfe_seguro_averbacao bigint primary key default nextval('kaldo_fis.sq_mdfe_seguro_averbacao'),
  id_mdfe_seguro           bigint not null references kaldo_fis.mdfe_seguro on delete cascade,
  numero_averbacao         text
);
create index mdfe_seguro_averbacao_seguro_ix on kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro);

-- One of cnpj, cpf or id_estrangeiro identifies the contractor.
create table kaldo_fis.mdfe_contratante (
  id_mdfe_contratante   bigint primary key default nextval('kaldo_fis.sq_mdfe_contratante'),
  id_mdfe               bigint not null references kaldo_fis.mdfe on delete cascade,
  cnpj_contratante      text,
  cpf_contratante       text,
  id_estrangeiro        text,
  nome_contratante      text,
  numero_contrato       text,
  valor_global_contrato numeric(15,2)
);
create index mdfe_contratante_mdfe_ix on kaldo_fis.mdfe_contratante (id_mdfe);

create table kaldo_fis.mdfe_ciot (
  id_mdfe_ciot          bigint primary key default nextval('kaldo_fis.sq_mdfe_ciot'),
  id_mdfe               bigint not null references kaldo_fis.mdfe on delete cascade,
  cnpj_responsavel_ciot text,
  registro_ciot         numeric(12)
);
create index mdfe_ciot_mdfe_ix on kaldo_fis.mdfe_ciot (id_mdfe);

-- tipo_pagamento: 0 cash, 1 term.
create table kaldo_fis.mdfe_pagamento_frete (
  id_mdfe_pagamento_frete        bigint primary key default nextval('kaldo_fis.sq_mdfe_pagamento_frete'),
  id_mdfe                        bigint not null references kaldo_fis.mdfe on delete cascade,
  id_responsavel_pagamento       bigint,
  tipo_pagamento                 smallint,
  valor_total_frete              numeric(15,2),
  cnpj_epef                      text,
  codigo_banco                   numeric(5),
  agencia                        text,
  digito_agencia                 text,
  chave_pix                      text,
  valor_contrato                 numeric(15,2) default 0,
  valor_adiantamento             numeric(15,2) default 0,
  transporte_alto_desempenho     smallint default 0,
  permite_antecipar_adiantamento smallint default 0,
  antecipacao_parcela            smallint default 0
);
create index mdfe_pagamento_frete_mdfe_ix on kaldo_fis.mdfe_pagamento_frete (id_mdfe);

create table kaldo_fis.mdfe_componentes_pag_frete (
  id_mdfe_componentes_pag  bigint primary key default nextval('kaldo_fis.sq_mdfe_componentes_pag_frete'),
  id_mdfe_pagamento_frete  bigint not null references kaldo_fis.mdfe_pagamento_frete on delete cascade,
  tipo_componente          numeric(2),
  valor_componente         numeric(15,2),
  descricao                text,
  valor_contrato           numeric(15,2),
  transp_alto_desempenho   smallint
);
create index mdfe_componentes_pag_frete_ix on kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete);

create table kaldo_fis.mdfe_pagamento_prazo (
  id_mdfe_pagamento_prazo bigint primary key default nextval('kaldo_fis.sq_mdfe_pagamento_prazo'),
  id_mdfe_pagamento_frete bigint not null references kaldo_fis.mdfe_pagamento_frete on delete cascade,
  data_vencimento         timestamp(0),
  valor_contrato          numeric(15,2)
);
create index mdfe_pagamento_prazo_ix on kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, data_vencimento);

-- Municipalities of loading, filled when the manifest is released.
create table kaldo_fis.mdfe_local_carregamento (
  id_mdfe          bigint not null references kaldo_fis.mdfe on delete cascade,
  municipio_codigo numeric(7) not null,
  municipio_nome   text,
  primary key (id_mdfe, municipio_codigo)
);

-- The last number given per issuer, series and species.
create table kaldo_fis.mdfe_numeracao (
  emitente_id_entidade bigint not null,
  serie                text not null,
  especie              text not null,
  ultimo_numero        numeric(9) not null,
  primary key (emitente_id_entidade, serie, especie)
);
