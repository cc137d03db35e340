-- The notification queue the suite's mail sender reads: one row per
-- message, its files apart; the processes with their default senders, the
-- subject and message templates per process, and the entities' e-mail
-- addresses by type. Other areas read the same tables, so each is made
-- only when missing.

create table if not exists kaldo.processo_notificacao (
  id_processo_notificacao numeric(10) primary key,
  remetente_default       text
);

create table if not exists kaldo.auto_texto (
  id_auto_texto           numeric(10) primary key,
  id_processo_notificacao numeric(10) references kaldo.processo_notificacao,
  assunto                 text,
  mensagem                text
);
create index if not exists auto_texto_processo_ix on kaldo.auto_texto (id_processo_notificacao);

create table if not exists kaldo.notificacao (
  id_notificacao          numeric(15) primary key,
  id_processo_notificacao numeric(10),
  data_criacao            timestamp(0) not null,
  usuario_criacao         text not null,
  tipo                    char(1) not null,       -- E e-mail
  remetente               text,
  destinatario            text,
  assunto                 text,
  mensagem                text,
  enviado                 smallint not null default 0,
  tabela                  text,
  chave                   numeric,
  codigo_empresa          numeric(5)
);
create index if not exists notificacao_enviado_ix on kaldo.notificacao (enviado, tipo);

create table if not exists kaldo.notificacao_anexo (
  id_notificacao_anexo numeric(15) primary key,
  id_notificacao       numeric(15) not null references kaldo.notificacao on delete cascade,
  anexo                bytea,
  nome_arquivo         text
);
create index if not exists notificacao_anexo_notificacao_ix on kaldo.notificacao_anexo (id_notificacao);

-- tipo_mail: FI Financeiro, FA Faturamento, CO Comercial, EX Exportação,
-- PE Pessoal, CP Compras; anything else is file transfer.
create table if not exists kaldo_ven.entidade_email (
  id_entidade_email numeric(15) primary key,
  id_entidade       bigint not null references kaldo_ven.entidade,
  tipo_mail         char(2),
  email             text
);
create index if not exists entidade_email_entidade_ix on kaldo_ven.entidade_email (id_entidade, tipo_mail);

create sequence if not exists kaldo.sq_notificacao;
create sequence if not exists kaldo.sq_notificacao_anexo;
create sequence if not exists kaldo_ven.sq_entidade_email;
