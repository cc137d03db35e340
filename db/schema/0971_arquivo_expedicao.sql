-- The expedition layout file of an invoice: the clients' layouts (file
-- kind, fields in order with their formats), the fields on offer with
-- their headings, and the expedition data of an invoice, one row per box
-- of its order read by the expedition scanners.

-- formato: F fixed positions, P ";", T ",", I "|", E CSV, J JSON.
-- expedicao: 1 expedition, 0 reception.
create table if not exists kaldo_ven.layout_arquivo_exp_rec (
  id_layout_arquivo_exp_rec numeric(10) primary key
);
alter table kaldo_ven.layout_arquivo_exp_rec
  add column if not exists descricao text,
  add column if not exists ativo     smallint default 1,
  add column if not exists expedicao smallint default 1,
  add column if not exists formato   char(1);

create table if not exists kaldo_ven.layout_exp_rec_campos (
  id_layout_exp_rec_campos numeric(10) primary key
);
alter table kaldo_ven.layout_exp_rec_campos
  add column if not exists id_layout_arquivo_exp_rec numeric(10),
  add column if not exists campo                     text,
  add column if not exists formato                   text,
  add column if not exists ordem                     integer;
create index if not exists layout_exp_rec_campos_layout_ix
  on kaldo_ven.layout_exp_rec_campos (id_layout_arquivo_exp_rec, ordem);

alter table kaldo_fin.cliente
  add column if not exists enviar_arquivo_expedicao_email smallint default 0,
  add column if not exists id_layout_arquivo_exp_rec      numeric(10);

alter table kaldo_ven.produto
  add column if not exists codigo_barra text;

create or replace view kaldo_ven.v_arquivo_expedicao as
select c.campo, c.formato, c.ordem, c.id_layout_arquivo_exp_rec
  from kaldo_ven.layout_exp_rec_campos c;

-- The expedition data of an invoice: numbers as floating point, dates and
-- times as "dd/mm/yyyy" and "dd/mm/yyyy hh24:mi:ss" texts, fixed texts and
-- zeros as empty columns the layout's format fills.
create or replace view kaldo_ven.v_dados_layout_arquivo_exp_rec as
select cast(s.id_nota_fiscal as double precision) id_nota_fiscal,
       cast(n.numero_documento as double precision) numero_nota,
       n.serie serie_nota,
       to_char(n.data_emissao, 'DD/MM/YYYY') data_emissao,
       to_char(n.data_emissao, 'DD/MM/YYYY HH24:MI:SS') hora_emissao,
       n.chave_acesso,
       cast(p.numero_pedido as double precision) numero_pedido,
       cast(pr.codigo_produto as double precision) codigo_produto,
       pr.descricao descricao_produto,
       cast(l.numero_caixa as double precision) numero_caixa,
       cast(l.peso as double precision) peso_liquido,
       cast(l.peso + coalesce(l.peso_embalagem, 0) as double precision) peso_bruto,
       replace(to_char(l.peso, 'FM999999990.099'), '.', ',') peso_texto,
       to_char(l.data_producao, 'DD/MM/YYYY') data_producao,
       pr.codigo_barra,
       ed.cpf_cnpj cnpj_destinatario,
       cast(null as text) texto_fixo_1,
       cast(null as text) texto_fixo_2,
       cast(null as text) zeros
  from kaldo_mat.nota_saida s
  join kaldo_nfe.nota_fiscal n on n.id_nota_fiscal = s.id_nota_fiscal
  join kaldo_ven.pedido p on p.sequencial_pedido = s.sequencial_pedido
  join kaldo_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido
  join kaldo_ven.item_pedido_lote l on l.sequencial_item_pedido = ip.sequencial_item_pedido
  left join kaldo_ven.produto pr on pr.sequencial_produto = coalesce(l.sequencial_produto, ip.sequencial_produto)
  left join kaldo_ven.entidade ed on ed.id_entidade = n.id_entidade_dest;

-- The fields a layout may use, with the headings of the file.
create or replace view kaldo_ven.v_exp_expedicao_campos_disp as
select c.campo, c.descricao, c.permite_edicao
  from (values ('NUMERO_NOTA', 'Número Nota', 0), ('SERIE_NOTA', 'Série', 0),
               ('DATA_EMISSAO', 'Data Emissão', 0), ('HORA_EMISSAO', 'Hora Emissão', 0),
               ('CHAVE_ACESSO', 'Chave de Acesso', 0), ('NUMERO_PEDIDO', 'Número Pedido', 0),
               ('CODIGO_PRODUTO', 'Código Produto', 0), ('DESCRICAO_PRODUTO', 'Descrição Produto', 0),
               ('NUMERO_CAIXA', 'Número Caixa', 0), ('PESO_LIQUIDO', 'Peso Líquido', 0),
               ('PESO_BRUTO', 'Peso Bruto', 0), ('PESO_TEXTO', 'Peso', 0),
               ('DATA_PRODUCAO', 'Data Produção', 0), ('CODIGO_BARRA', 'Código de Barras', 0),
               ('CNPJ_DESTINATARIO', 'CNPJ Destinatário', 0), ('TEXTO_FIXO_1', 'Texto Fixo 1', 1),
               ('TEXTO_FIXO_2', 'Texto Fixo 2', 1), ('ZEROS', 'Zeros', 1))
       c (campo, descricao, permite_edicao);
