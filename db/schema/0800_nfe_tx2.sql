-- What the NF-e TX2 block reads of the invoice and of the registers around
-- it: the invoice's header, items and stored block, the documents it
-- references, its instalments, parties authorised to its XML, the order
-- behind it (category, card payment, export rows and containers), the
-- entry note's category, the products' fuel origins and the companies' tax
-- regime and layout version. Tables other changes may have made already are
-- widened, never remade. Amounts are numbers here; the views of
-- 0801_nfe_tx2_views.sql hand them to the block as texts with ".".

alter table kaldo_fis.empresa add column if not exists regime_tributario smallint;  -- 1 simplified, 3 normal

alter table kaldo_nfe.parametros add column if not exists versao_xml text;  -- layout version ("4.00", "3.10")

-- Sales parameters the block reads: the vehicle rule and the issuer kind.
alter table kaldo_ven.parametros
  add column if not exists nao_enviar_transp_op_intermun smallint,
  add column if not exists tipo_pessoa                   char(1);  -- F natural person, J company

-- The entity's state-registration indicator (1 taxpayer, 2 exempt, 9 not a
-- taxpayer), its ST registration and its SUFRAMA registration.
alter table kaldo_ven.entidade
  add column if not exists indicador_inscricao_estadual smallint,
  add column if not exists inscricao_estadual_st        text,
  add column if not exists inscricao_suframa            text;

-- Customers as the invoice reads them: final consumer and billing address.
create table if not exists kaldo_fin.cliente (
  id_entidade bigint
);
alter table kaldo_fin.cliente
  add column if not exists id_entidade      bigint,
  add column if not exists consumidor_final smallint,
  add column if not exists email            text;
create index if not exists cliente_entidade_ix on kaldo_fin.cliente (id_entidade);

-- ---------------------------------------------------------------------------
-- The invoice
-- ---------------------------------------------------------------------------

create table if not exists kaldo_nfe.nota_fiscal (
  id_nota_fiscal bigint primary key
);
-- origem: 'F' billed from an order, 'A' from a service note, 'FE' cattle
-- purchase entry, 'ES' stock entry. emitente 1: a note the company entered
-- itself. visualizar 0 hides the invoice from the console.
alter table kaldo_nfe.nota_fiscal
  add column if not exists codigo_empresa             numeric(5),
  add column if not exists especie                    text,
  add column if not exists id_modelo_documento_efd    bigint,
  add column if not exists tipo_documento             smallint,
  add column if not exists origem                     text,
  add column if not exists emitente                   smallint,
  add column if not exists categoria                  bigint,
  add column if not exists finalidade                 smallint,
  add column if not exists natureza_operacao          text,
  add column if not exists forma_pagamento            smallint,
  add column if not exists senha_chave_acesso         text,
  add column if not exists data_saida                 timestamp(0),
  add column if not exists utiliza_intermediador      smallint,
  add column if not exists data_contingencia          timestamp(0),
  add column if not exists justificativa_contingencia text,
  add column if not exists visualizar                 smallint not null default 1,
  add column if not exists id_entidade_dest           bigint,
  add column if not exists id_entidade_transp         bigint,
  add column if not exists modalidade_frete           smallint,
  add column if not exists placa_veiculo              text,
  add column if not exists uf_veiculo                 char(2),
  add column if not exists rntc                       text,
  add column if not exists quantidade_volumes         numeric(15,4),
  add column if not exists especie_volumes            text,
  add column if not exists marca_volumes              text,
  add column if not exists peso_liquido               numeric(15,4),
  add column if not exists peso_bruto                 numeric(15,4),
  add column if not exists numero_lacre               text,
  add column if not exists valor_servico_transp       numeric(15,2),
  add column if not exists base_icms_ret_transp       numeric(15,2),
  add column if not exists aliquota_icms_ret_transp   numeric(9,4),
  add column if not exists valor_icms_ret_transp      numeric(15,2),
  add column if not exists cfop_transp                text,
  add column if not exists base_icms                  numeric(15,2),
  add column if not exists valor_icms                 numeric(15,2),
  add column if not exists valor_icms_desonerado      numeric(15,2),
  add column if not exists base_icms_st               numeric(15,2),
  add column if not exists valor_icms_st              numeric(15,2),
  add column if not exists valor_fcp                  numeric(15,2),
  add column if not exists valor_fcpst                numeric(15,2),
  add column if not exists valor_fcpstret             numeric(15,2),
  add column if not exists valor_produtos             numeric(15,2),
  add column if not exists valor_frete                numeric(15,2),
  add column if not exists valor_seguro               numeric(15,2),
  add column if not exists valor_desconto             numeric(15,2),
  add column if not exists valor_ii                   numeric(15,2),
  add column if not exists valor_ipi                  numeric(15,2),
  add column if not exists valor_pis                  numeric(15,2),
  add column if not exists valor_cofins               numeric(15,2),
  add column if not exists valor_outros               numeric(15,2),
  add column if not exists valor_total                numeric(15,2),
  add column if not exists valor_tributos             numeric(15,2),
  add column if not exists valor_fcp_uf_dest          numeric(15,2),
  add column if not exists valor_icms_uf_dest         numeric(15,2),
  add column if not exists valor_icms_uf_remet        numeric(15,2),
  add column if not exists qbc_mono_reten             numeric(15,4),
  add column if not exists valor_icms_mono_reten      numeric(15,2),
  add column if not exists qbc_mono_ret               numeric(15,4),
  add column if not exists valor_icms_mono_ret        numeric(15,2),
  add column if not exists informacoes_complementares text,
  add column if not exists forma_pgto_sefaz           text,
  add column if not exists descricao_pagamento        text,
  add column if not exists arquivo_tx2                text;

create table if not exists kaldo_nfe.item_nota (
  id_item_nota bigint primary key
);
-- cst_icms: origin digit and two-digit CST under the normal regime, the
-- CSOSN under the simplified one. tipo_devolucao 'V': a value-only return.
alter table kaldo_nfe.item_nota
  add column if not exists id_nota_fiscal               bigint,
  add column if not exists sequencial_produto           bigint,
  add column if not exists sequencial_item_pedido       bigint,
  add column if not exists id_item_nota_servico         bigint,
  add column if not exists codigo_produto               text,
  add column if not exists descricao                    text,
  add column if not exists codigo_item_cliente          text,
  add column if not exists ean                          text,
  add column if not exists dun14                        text,
  add column if not exists codigo_barra                 text,
  add column if not exists codigo_barra_tributavel      text,
  add column if not exists ncm                          text,
  add column if not exists cest                         text,
  add column if not exists codigo_beneficio             text,
  add column if not exists cfop                         text,
  add column if not exists unidade_medida               text,
  add column if not exists quantidade                   numeric(15,4),
  add column if not exists valor_unitario               numeric(21,10),
  add column if not exists unidade_comercial            text,
  add column if not exists quantidade_comercial         numeric(15,4),
  add column if not exists valor_unitario_comercial     numeric(21,10),
  add column if not exists valor_total                  numeric(15,2),
  add column if not exists unidade_tributavel           text,
  add column if not exists quantidade_tributavel        numeric(15,4),
  add column if not exists valor_unitario_tributavel    numeric(21,10),
  add column if not exists valor_frete                  numeric(15,2),
  add column if not exists valor_seguro                 numeric(15,2),
  add column if not exists valor_desconto               numeric(15,2),
  add column if not exists valor_outros                 numeric(15,2),
  add column if not exists indicador_total              smallint,
  add column if not exists informacoes_adicionais       text,
  add column if not exists tipo_devolucao               char(1),
  add column if not exists origem_mercadoria            smallint,
  add column if not exists cst_icms                     char(3),
  add column if not exists modalidade_bc                smallint,
  add column if not exists base_icms                    numeric(15,2),
  add column if not exists aliquota_icms                numeric(9,4),
  add column if not exists valor_icms                   numeric(15,2),
  add column if not exists perc_reducao_bc              numeric(9,4),
  add column if not exists perc_fcp                     numeric(9,4),
  add column if not exists base_fcp                     numeric(15,2),
  add column if not exists valor_fcp                    numeric(15,2),
  add column if not exists modalidade_bc_st             smallint,
  add column if not exists mva_st                       numeric(9,4),
  add column if not exists perc_reducao_bc_st           numeric(9,4),
  add column if not exists base_icms_st                 numeric(15,2),
  add column if not exists aliquota_icms_st             numeric(9,4),
  add column if not exists valor_icms_st                numeric(15,2),
  add column if not exists base_fcp_st                  numeric(15,2),
  add column if not exists perc_fcp_st                  numeric(9,4),
  add column if not exists valor_fcp_st                 numeric(15,2),
  add column if not exists aliquota_st_consumidor       numeric(9,4),
  add column if not exists valor_icms_substituto        numeric(15,2),
  add column if not exists base_icms_st_retido          numeric(15,2),
  add column if not exists valor_icms_st_retido         numeric(15,2),
  add column if not exists base_fcp_st_ret              numeric(15,2),
  add column if not exists perc_fcp_st_ret              numeric(9,4),
  add column if not exists valor_fcp_st_ret             numeric(15,2),
  add column if not exists valor_icms_desonerado        numeric(15,2),
  add column if not exists motivo_desoneracao           smallint,
  add column if not exists valor_icms_operacao          numeric(15,2),
  add column if not exists perc_diferimento             numeric(9,4),
  add column if not exists valor_icms_diferido          numeric(15,2),
  add column if not exists tributacao_monofasica        smallint,
  add column if not exists qbc_mono                     numeric(15,4),
  add column if not exists ad_rem_icms                  numeric(9,4),
  add column if not exists valor_icms_mono              numeric(15,2),
  add column if not exists qbc_mono_reten               numeric(15,4),
  add column if not exists ad_rem_icms_reten            numeric(9,4),
  add column if not exists valor_icms_mono_reten        numeric(15,2),
  add column if not exists perc_red_ad_rem              numeric(9,4),
  add column if not exists motivo_red_ad_rem            smallint,
  add column if not exists valor_icms_mono_op           numeric(15,2),
  add column if not exists perc_dif_mono                numeric(9,4),
  add column if not exists valor_icms_mono_dif          numeric(15,2),
  add column if not exists qbc_mono_ret                 numeric(15,4),
  add column if not exists ad_rem_icms_ret              numeric(9,4),
  add column if not exists valor_icms_mono_ret          numeric(15,2),
  add column if not exists enquadramento_ipi            text,
  add column if not exists tag_ipi                      text,
  add column if not exists cst_ipi                      text,
  add column if not exists base_ipi                     numeric(15,2),
  add column if not exists aliquota_ipi                 numeric(9,4),
  add column if not exists valor_ipi                    numeric(15,2),
  add column if not exists base_ii                      numeric(15,2),
  add column if not exists despesas_aduaneiras          numeric(15,2),
  add column if not exists valor_ii                     numeric(15,2),
  add column if not exists valor_iof                    numeric(15,2),
  add column if not exists cst_pis                      text,
  add column if not exists base_pis                     numeric(15,2),
  add column if not exists aliquota_pis                 numeric(9,4),
  add column if not exists valor_pis                    numeric(15,2),
  add column if not exists cst_cofins                   text,
  add column if not exists base_cofins                  numeric(15,2),
  add column if not exists aliquota_cofins              numeric(9,4),
  add column if not exists valor_cofins                 numeric(15,2),
  add column if not exists valor_tributos               numeric(15,2),
  add column if not exists uf_consumo                   char(2),
  add column if not exists nrecopi                      text,
  add column if not exists base_icms_uf_dest            numeric(15,2),
  add column if not exists base_fcp_uf_dest             numeric(15,2),
  add column if not exists perc_fcp_uf_dest             numeric(9,4),
  add column if not exists aliquota_interna_uf_dest     numeric(9,4),
  add column if not exists aliquota_interestadual       numeric(9,4),
  add column if not exists perc_partilha                numeric(9,4),
  add column if not exists valor_fcp_uf_dest            numeric(15,2),
  add column if not exists valor_icms_uf_dest           numeric(15,2),
  add column if not exists valor_icms_uf_remet          numeric(15,2),
  add column if not exists pedido_cliente               text,
  add column if not exists item_pedido_cliente          numeric(6),
  -- Import declaration of an incoming item.
  add column if not exists numero_di                    text,
  add column if not exists data_di                      timestamp(0),
  add column if not exists local_desembaraco            text,
  add column if not exists uf_desembaraco               char(2),
  add column if not exists data_desembaraco             timestamp(0),
  add column if not exists via_transporte               smallint,
  add column if not exists tipo_intermedio              smallint,
  add column if not exists import_id_entidade_inter     bigint,
  add column if not exists id_entidade_exportador       bigint;
create index if not exists item_nota_nota_ix on kaldo_nfe.item_nota (id_nota_fiscal);

-- The additions of an item's import declaration.
create table if not exists kaldo_nfe.item_nota_adicao (
  id_item_nota_adicao bigint primary key,
  id_item_nota        bigint not null,
  numero_adicao       numeric(5),
  sequencial_adicao   numeric(5),
  codigo_fabricante   text,
  valor_desconto      numeric(15,2),
  numero_drawback     text
);
create index if not exists item_nota_adicao_item_ix on kaldo_nfe.item_nota_adicao (id_item_nota, id_item_nota_adicao);

-- The invoice's instalments.
create table if not exists kaldo_nfe.nota_fiscal_duplicata (
  id_nota_fiscal_duplicata bigint primary key
);
alter table kaldo_nfe.nota_fiscal_duplicata
  add column if not exists id_nota_fiscal  bigint,
  add column if not exists numero          text,
  add column if not exists data_vencimento timestamp(0),
  add column if not exists valor           numeric(15,2);
create index if not exists nota_fiscal_duplicata_nota_ix on kaldo_nfe.nota_fiscal_duplicata (id_nota_fiscal);

-- The documents a return invoice returns: an invoice of the suite
-- (id_nota_fiscal_devolvida, any model: 55, 57, paper notes, fiscal-printer
-- coupons 2D/2B) or the key of a returned CF-e SAT or NFC-e coupon.
create table if not exists kaldo_nfe.nota_fiscal_devolucao (
  id_nota_fiscal_devolucao bigint primary key
);
alter table kaldo_nfe.nota_fiscal_devolucao
  add column if not exists id_nota_fiscal           bigint,
  add column if not exists id_nota_fiscal_devolvida bigint,
  add column if not exists chave_acesso_cupom       text;
create index if not exists nota_fiscal_devolucao_nota_ix on kaldo_nfe.nota_fiscal_devolucao (id_nota_fiscal);

-- Parties that may download the invoice's XML.
create table if not exists kaldo_nfe.nota_fiscal_autoriza_xml (
  id_nota_fiscal_autoriza_xml bigint primary key
);
alter table kaldo_nfe.nota_fiscal_autoriza_xml
  add column if not exists id_nota_fiscal bigint,
  add column if not exists id_entidade    bigint;
create index if not exists nota_fiscal_autoriza_xml_nota_ix on kaldo_nfe.nota_fiscal_autoriza_xml (id_nota_fiscal);

-- ---------------------------------------------------------------------------
-- Orders, categories, load lists
-- ---------------------------------------------------------------------------

-- sub_operacao 'EXP': an export sale; venda_exportacao_indireta 1 through a
-- trading company, venda_exportacao_lote 1 by batch remittances.
alter table kaldo_ven.categoria_pedido
  add column if not exists sub_operacao              text,
  add column if not exists venda_exportacao_indireta smallint,
  add column if not exists venda_exportacao_lote     smallint,
  add column if not exists cnpj_intermediador        text,
  add column if not exists identificacao_perfil      text;

create table if not exists kaldo_ven.pedido (
  sequencial_pedido bigint primary key
);
alter table kaldo_ven.pedido
  add column if not exists id_especie_cobranca numeric(10),
  add column if not exists obs_cont            text;

create table if not exists kaldo_ven.item_pedido (
  sequencial_item_pedido bigint primary key
);
alter table kaldo_ven.item_pedido
  add column if not exists sequencial_pedido  bigint,
  add column if not exists sequencial_produto bigint,
  add column if not exists numero_drawnback   text;
create index if not exists item_pedido_pedido_ix on kaldo_ven.item_pedido (sequencial_pedido);

-- The outgoing note of an invoice: order, collection species, export place,
-- container cover value.
create table if not exists kaldo_mat.nota_saida (
  id_nota_fiscal      bigint not null,
  sequencial_romaneio bigint not null
);
alter table kaldo_mat.nota_saida
  add column if not exists sequencial_pedido         bigint,
  add column if not exists id_especie_cobranca       numeric(10),
  add column if not exists uf_embarque               char(2),
  add column if not exists local_embarque            text,
  add column if not exists valor_cobertura_container numeric(15,2);
create index if not exists nota_saida_nota_ix on kaldo_mat.nota_saida (id_nota_fiscal);

-- Access keys stored with an outgoing note.
create table if not exists kaldo_mat.nota_saida_documentos (
  id_nota_saida_documentos bigint primary key
);
alter table kaldo_mat.nota_saida_documentos
  add column if not exists id_nota_fiscal bigint,
  add column if not exists chave_acesso   text;
create index if not exists nota_saida_documentos_nota_ix on kaldo_mat.nota_saida_documentos (id_nota_fiscal);

-- Load lists: trailer plates, and the master list of a transhipment.
create table if not exists kaldo_ven.romaneio (
  sequencial_romaneio bigint primary key
);
alter table kaldo_ven.romaneio
  add column if not exists placa_carreta              text,
  add column if not exists placa_carreta2             text,
  add column if not exists transbordo_carga           smallint,
  add column if not exists sequencial_romaneio_mestre bigint;

-- Export parameters of a company.
create table if not exists kaldo_ven.parametros_exportacao (
  codigo_empresa numeric(5) primary key
);
alter table kaldo_ven.parametros_exportacao add column if not exists inclui_valor_container_xml smallint;

-- Containers of an order: their items' drawback and export registration,
-- and, for an indirect export, the incoming notes per product.
create table if not exists kaldo_ven.container (
  id_container bigint primary key
);
alter table kaldo_ven.container
  add column if not exists sequencial_pedido   bigint,
  add column if not exists numero              text,
  add column if not exists exportacao_indireta smallint;
create index if not exists container_pedido_ix on kaldo_ven.container (sequencial_pedido);

create table if not exists kaldo_ven.container_produto (
  id_container_produto bigint primary key
);
alter table kaldo_ven.container_produto
  add column if not exists id_container           bigint,
  add column if not exists sequencial_item_pedido bigint,
  add column if not exists numero_drawback        text,
  add column if not exists numero_re              text;
create index if not exists container_produto_item_ix on kaldo_ven.container_produto (sequencial_item_pedido);

create table if not exists kaldo_ven.container_export_indireta (
  id_container_export_indireta bigint primary key
);
alter table kaldo_ven.container_export_indireta
  add column if not exists id_container       bigint,
  add column if not exists sequencial_produto bigint,
  add column if not exists id_nota_entrada    bigint;
create index if not exists container_export_indireta_ix on kaldo_ven.container_export_indireta (id_container);

-- Export rows of a service-note item and of an order item: registration
-- number, the incoming note bought for export and the remittance note.
create table if not exists kaldo_mat.item_nota_servico (
  id_item_nota_servico bigint primary key
);
alter table kaldo_mat.item_nota_servico add column if not exists numero_drawnback text;

create table if not exists kaldo_mat.item_nota_exportacao (
  id_item_nota_exportacao bigint primary key
);
alter table kaldo_mat.item_nota_exportacao
  add column if not exists id_item_nota_servico   bigint,
  add column if not exists numero_re              text,
  add column if not exists id_nota_fiscal_entrada bigint,
  add column if not exists id_nota_fiscal_remessa bigint,
  add column if not exists quantidade             numeric(15,4);
create index if not exists item_nota_exportacao_item_ix on kaldo_mat.item_nota_exportacao (id_item_nota_servico);

create table if not exists kaldo_ven.item_pedido_exportacao (
  id_item_pedido_exportacao bigint primary key
);
alter table kaldo_ven.item_pedido_exportacao
  add column if not exists sequencial_item_pedido bigint,
  add column if not exists numero_re              text,
  add column if not exists id_nota_fiscal_entrada bigint,
  add column if not exists id_nota_fiscal_remessa bigint,
  add column if not exists quantidade             numeric(15,4);
create index if not exists item_pedido_exportacao_item_ix on kaldo_ven.item_pedido_exportacao (sequencial_item_pedido);

-- ---------------------------------------------------------------------------
-- Products: package, expedited quantity, fuel data and origins
-- ---------------------------------------------------------------------------

alter table kaldo_ven.produto
  add column if not exists quantidade_embalagem         numeric(15,4),
  add column if not exists apuracao_quantidade_expedida numeric(15,4),
  add column if not exists codigo_anp                   numeric(9),
  add column if not exists descricao_anp                text,
  add column if not exists indice_mistura               numeric(9,4);

create table if not exists kaldo_ven.produto_origem_combustivel (
  id_produto_origem_combustivel bigint primary key
);
alter table kaldo_ven.produto_origem_combustivel
  add column if not exists sequencial_produto   bigint,
  add column if not exists indicador_importacao smallint,
  add column if not exists uf_origem            char(2),
  add column if not exists percentual_origem    numeric(9,4);
create index if not exists produto_origem_combustivel_ix
  on kaldo_ven.produto_origem_combustivel (sequencial_produto, id_produto_origem_combustivel);

-- ---------------------------------------------------------------------------
-- Entry notes
-- ---------------------------------------------------------------------------

-- atualiza_estoque_entrada 'S'/'N'; tipo_movimentacao_cancelamento: the
-- stock movement that reverses the entry.
create table if not exists kaldo_mat.categoria_nota_entrada (
  codigo_categoria numeric(10) primary key
);
alter table kaldo_mat.categoria_nota_entrada
  add column if not exists descricao                      text,
  add column if not exists atualiza_estoque_entrada       char(1),
  add column if not exists tipo_movimentacao_cancelamento numeric(10);

create table if not exists kaldo_mat.nota_entrada (
  id_nota_entrada bigint primary key
);
alter table kaldo_mat.nota_entrada
  add column if not exists id_nota_fiscal    bigint,
  add column if not exists codigo_categoria  numeric(10),
  add column if not exists id_fornecedor     bigint,
  add column if not exists nota_entrada      numeric(9),
  add column if not exists serie             text,
  add column if not exists nota_complemento  numeric(9),
  add column if not exists serie_complemento text,
  add column if not exists chave_acesso_nfe  text;
create index if not exists nota_entrada_nota_ix on kaldo_mat.nota_entrada (id_nota_fiscal);

-- Electronic documents entered with an entry note (devolucao 1: a
-- returned document, referenced by the return part instead).
create table if not exists kaldo_mat.nota_entrada_documentos (
  id_nota_entrada_documentos bigint primary key
);
alter table kaldo_mat.nota_entrada_documentos
  add column if not exists id_nota_entrada bigint,
  add column if not exists chave_acesso    text,
  add column if not exists devolucao       smallint;
create index if not exists nota_entrada_documentos_ix on kaldo_mat.nota_entrada_documentos (id_nota_entrada);

-- Rural-producer notes referenced by an entry invoice.
create table if not exists kaldo_mat.nota_entrada_produtor (
  id_nota_entrada_produtor bigint primary key
);
alter table kaldo_mat.nota_entrada_produtor
  add column if not exists id_nota_fiscal     bigint,
  add column if not exists uf                 char(2),
  add column if not exists data_emissao       timestamp(0),
  add column if not exists cnpj_cpf           text,
  add column if not exists inscricao_estadual text,
  add column if not exists modelo             text,
  add column if not exists serie              text,
  add column if not exists numero             numeric(9),
  add column if not exists chave_acesso       text;
create index if not exists nota_entrada_produtor_nota_ix on kaldo_mat.nota_entrada_produtor (id_nota_fiscal);

-- ---------------------------------------------------------------------------
-- Payment: collection species, card acquirers and the orders' transactions
-- ---------------------------------------------------------------------------

-- tipo: AV cash, CH cheque, CA portfolio, CO, CT card.
create table if not exists kaldo_fin.especie_cobranca (
  id_especie_cobranca numeric(10) primary key
);
alter table kaldo_fin.especie_cobranca
  add column if not exists descricao               text,
  add column if not exists tipo                    text,
  add column if not exists forma_pgto_sefaz        text,
  add column if not exists id_credenciadora_cartao bigint;

create table if not exists kaldo_fin.credenciadora_cartao (
  id_credenciadora_cartao bigint primary key
);
alter table kaldo_fin.credenciadora_cartao
  add column if not exists descricao text,
  add column if not exists cnpj      text;

create table if not exists kaldo_ven.historico_transacao_cartao (
  id_historico_transacao_cartao bigint primary key
);
alter table kaldo_ven.historico_transacao_cartao
  add column if not exists sequencial_pedido  bigint,
  add column if not exists bandeira           text,
  add column if not exists codigo_autorizacao text,
  add column if not exists data_transacao     timestamp(0);
create index if not exists historico_transacao_cartao_pedido_ix
  on kaldo_ven.historico_transacao_cartao (sequencial_pedido, id_historico_transacao_cartao);

-- ---------------------------------------------------------------------------
-- Cattle settlements: the early-slaughter incentive observation
-- ---------------------------------------------------------------------------

create schema if not exists kaldo_pec;

create table if not exists kaldo_pec.acerto (
  id_acerto bigint primary key
);
alter table kaldo_pec.acerto
  add column if not exists codigo_empresa        numeric(5),
  add column if not exists numero_mapa_incentivo text;

create table if not exists kaldo_pec.acerto_nota_fiscal (
  id_acerto bigint not null
);
alter table kaldo_pec.acerto_nota_fiscal add column if not exists sequencial_nota_entrada bigint;
create index if not exists acerto_nota_fiscal_nota_ix on kaldo_pec.acerto_nota_fiscal (sequencial_nota_entrada);

create table if not exists kaldo_pec.item_especie_nota (
  id_item_especie_nota bigint primary key
);
alter table kaldo_pec.item_especie_nota add column if not exists incentivo_precoce smallint;
