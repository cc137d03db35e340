-- The commercial data a CT-e carries into the manifests that list it: the
-- road registration and transport-operation code, the parties of the
-- service by role with the taker's role, the toll vouchers and the cargo
-- insurance lines with their insurers.
-- Tables another change may already have made are widened, never remade.

create table if not exists kaldo_fis.cte (
  id_cte bigint primary key
);
-- tomador_papel: 0 sender, 1 dispatcher, 2 receiver, 3 consignee, 4 another
-- taker (the tomador_ columns). Each role keeps its entity and a snapshot of
-- its documents and name; a foreign party's id is held in the _cnpj column.
alter table kaldo_fis.cte
  add column if not exists mrodo_rntrc                 text,
  add column if not exists registro_ciot               numeric(12),
  add column if not exists cnpj_responsavel_ciot       text,
  add column if not exists tomador_papel               smallint,
  add column if not exists remetente_id_entidade       bigint,
  add column if not exists remetente_cnpj              text,
  add column if not exists remetente_cpf               text,
  add column if not exists remetente_razao_social      text,
  add column if not exists expedidor_id_entidade       bigint,
  add column if not exists expedidor_cnpj              text,
  add column if not exists expedidor_cpf               text,
  add column if not exists expedidor_razao_social      text,
  add column if not exists recebedor_id_entidade       bigint,
  add column if not exists recebedor_cnpj              text,
  add column if not exists recebedor_cpf               text,
  add column if not exists recebedor_razao_social      text,
  add column if not exists destinatario_id_entidade    bigint,
  add column if not exists destinatario_cnpj           text,
  add column if not exists destinatario_cpf            text,
  add column if not exists destinatario_razao_social   text,
  add column if not exists tomador_id_entidade         bigint,
  add column if not exists tomador_cnpj                text,
  add column if not exists tomador_cpf                 text,
  add column if not exists tomador_razao_social        text;

create sequence if not exists kaldo_fis.sq_cte_vale_pedagio;
create table if not exists kaldo_fis.cte_vale_pedagio (
  id_cte_vale_pedagio bigint primary key default nextval('kaldo_fis.sq_cte_vale_pedagio'),
  id_cte              bigint not null
);
alter table kaldo_fis.cte_vale_pedagio
  add column if not exists cnpj_fornecedor    text,
  add column if not exists cnpj_pagamento     text,
  add column if not exists numero_comprovante text,
  add column if not exists valor_vale_pedagio numeric(15,2);
create index if not exists cte_vale_pedagio_cte_ix on kaldo_fis.cte_vale_pedagio (id_cte);

-- An insurer is an entity of the suite; its CNPJ is the entity's.
create sequence if not exists kaldo_fis.sq_seguradora;
create table if not exists kaldo_fis.seguradora (
  id_seguradora bigint primary key default nextval('kaldo_fis.sq_seguradora')
);
alter table kaldo_fis.seguradora
  add column if not exists id_entidade bigint,
  add column if not exists nome        text;

-- responsavel_seguro as the manifest stores it: 1 and 4 the issuer, 2 and 5
-- the taker.
create sequence if not exists kaldo_fis.sq_cte_seguro;
create table if not exists kaldo_fis.cte_seguro (
  id_cte_seguro bigint primary key default nextval('kaldo_fis.sq_cte_seguro'),
  id_cte        bigint not null
);
alter table kaldo_fis.cte_seguro
  add column if not exists id_seguradora      bigint,
  add column if not exists responsavel_seguro smallint,
  add column if not exists nome_seguradora    text,
  add column if not exists numero_apolice     text,
  add column if not exists numero_averbacao   text;
create index if not exists cte_seguro_cte_ix on kaldo_fis.cte_seguro (id_cte);

-- The manifest's CT-e are found through its document rows.
create index if not exists mdfe_documento_mdfe_cte_ix on kaldo_fis.mdfe_documento (id_mdfe, id_cte);
