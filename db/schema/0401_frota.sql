-- The fleet register: vehicles, their owners and the trailers linked to a
-- tractor unit.

create table if not exists kaldo_fro.proprietario (
  codigo_proprietario numeric(10) primary key,
  descricao           text,
  id_entidade         bigint,
  tipo_pessoa         char(1),      -- F person, J company
  cpf_cnpj            text,
  rntrc               text,
  inscricao_estadual  text,
  uf                  char(2)
);

-- tipo_rodado "03" is a tractor unit; ativo_inativo "A" is in service.
create table if not exists kaldo_fro.equipamento (
  codigo_equipamento    numeric(10) primary key,
  descricao             text,
  numero_placa          text,
  renavam               text,
  rntrc                 text,
  tipo_rodado           text,
  tipo_carroceria       text,
  tara                  numeric(15,4),
  capacidade_kg         numeric(15,4),
  capacidade_m3         numeric(15,4),
  uf                    char(2),
  ativo_inativo         char(1) not null default 'A',
  codigo_proprietario   numeric(10),
  id_entidade_motorista bigint
);

create table if not exists kaldo_fro.equipamento_vinculado (
  id_equipamento_vinculado     bigint primary key,
  codigo_equipamento           numeric(10) not null,
  codigo_equipamento_vinculado numeric(10) not null
);
create index if not exists equipamento_vinculado_ix
  on kaldo_fro.equipamento_vinculado (codigo_equipamento, id_equipamento_vinculado);

-- The vehicle's description as the lists show it.
create or replace function kaldo_fro.descricao_equipamento(p_codigo_equipamento numeric) returns text
  language sql stable
  as $$ select e.descricao from kaldo_fro.equipamento e where e.codigo_equipamento = p_codigo_equipamento $$;
