-- The manifest header kaldo_fis.mdfe. Two independent state columns:
-- situacao_mdfe, the fiscal status (D typing, P processing, A authorised,
-- G denied, C cancelled, E closed), and situacao_fechamento, the editing
-- state (A open for typing, F released for transmission).

create sequence kaldo_fis.sq_mdfe;

create table kaldo_fis.mdfe (
  id_mdfe                        bigint primary key default nextval('kaldo_fis.sq_mdfe'),
  codigo_empresa                 numeric(5),
  origem                         char(1),
  situacao_mdfe                  char(1) default 'D',
  situacao_fechamento            char(1) default 'A',
  tipo_ambiente                  smallint,
  data_criacao                   timestamp(0),
  usuario_criacao                text,
  modelo_id_documento            bigint,
  modelo_codigo_documento        text,
  sequencial_categoria_pedido    bigint,
  serie                          text,
  numero_mdfe                    numeric(9),
  data_emissao                   timestamp(0),
  data_saida                     timestamp(0),
  modalidade_transporte          smallint default 1,
  forma_emissao                  smallint default 1,
  processo_emissao               smallint default 0,
  processo_emissao_versao        text default '3.00',
  tipo_emitente                  smallint default 1,
  tipo_transportador             text default 'NS',
  chave_acesso                   text,
  chave_acesso_digito            smallint,
  sequencial_romaneio            bigint,

  -- issuer snapshot, filled from the registers while the manifest is typed
  emitente_id_entidade           bigint,
  emitente_cnpj                  text,
  emitente_inscricao_estadual    text,
  emitente_razao_social          text,
  emitente_nome_fantasia         text,
  emitente_cep                   text,
  emitente_endereco              text,
  emitente_endereco_numero       text,
  emitente_complemento           text,
  emitente_bairro                text,
  emitente_fone                  text,
  emitente_email                 text,
  emitente_municipio_id          bigint,
  emitente_municipio_codigo      numeric(7),
  emitente_municipio_nome        text,
  emitente_uf                    char(2),
  emitente_uf_codigo_ibge        numeric(2),
  emitente_rntrc                 text,

  -- route, cargo and texts
  uf_carregamento_inicial        char(2),
  uf_carregamento_inicial_codigo numeric(2),
  uf_descarregamento_final       char(2),
  uf_descarregamento_final_cod   numeric(2),
  cep_inicial                    text,
  cep_final                      text,
  total_quantidade_cte           numeric(6) default 0,
  total_quantidade_ct            numeric(6) default 0,
  total_quantidade_nfe           numeric(6) default 0,
  total_quantidade_nf            numeric(6) default 0,
  total_valor_mercadoria_transp  numeric(15,2) default 0,
  total_peso_bruto_carga         numeric(15,4) default 0,
  total_unidade_medida_carga     text default '01',
  tipo_carga                     numeric(2),
  sq_produto_predominante        bigint,
  produto_predominante           text,
  id_classificacao_fiscal        bigint,
  gtin                           text,
  informacao_fisco               text,
  informacao_complementar        text,

  -- road transport: the traction vehicle, up to three trailers
  rntrc                          text,
  ciot                           text,
  cnpj_responsavel_ciot          text,
  veiculo1_codigo                numeric(10),
  veiculo2_codigo                numeric(10),
  veiculo3_codigo                numeric(10),
  veiculo4_codigo                numeric(10),

  -- snapshot of vehicle 1 and its owner
  veiculo1_placa                 text,
  veiculo1_tara                  numeric(15,4),
  veiculo1_capacidadekg          numeric(15,4),
  veiculo1_capacidadem3          numeric(15,4),
  veiculo1_uf                    char(2),
  veiculo1_tipo_rodado           text,
  veiculo1_tipo_carroceria       text,
  veiculo1_outro_proprietario    smallint,
  veiculo1_proprietario_id_ent   bigint,
  veiculo1_proprietario_rntc     text,
  veiculo1_proprietario_tipo     char(1),
  veiculo1_proprietario_uf       char(2),
  veiculo1_proprietario_cpf_cnpj text,
  veiculo1_proprietario_nome     text,
  veiculo1_proprietario_ie       text,

  -- snapshot of vehicle 2 and its owner
  veiculo2_placa                 text,
  veiculo2_tara                  numeric(15,4),
  veiculo2_capacidadekg          numeric(15,4),
  veiculo2_capacidadem3          numeric(15,4),
  veiculo2_uf                    char(2),
  veiculo2_tipo_rodado           text,
  veiculo2_tipo_carroceria       text,
  veiculo2_outro_proprietario    smallint,
  veiculo2_proprietario_id_ent   bigint,
  veiculo2_proprietario_rntc     text,
  veiculo2_proprietario_tipo     char(1),
  veiculo2_proprietario_uf       char(2),
  veiculo2_proprietario_cpf_cnpj text,
  veiculo2_proprietario_nome     text,
  veiculo2_proprietario_ie       text,

  -- snapshot of vehicle 3 and its owner
  veiculo3_placa                 text,
  veiculo3_tara                  numeric(15,4),
  veiculo3_capacidadekg          numeric(15,4),
  veiculo3_capacidadem3          numeric(15,4),
  veiculo3_uf                    char(2),
  veiculo3_tipo_rodado           text,
  veiculo3_tipo_carroceria       text,
  veiculo3_outro_proprietario    smallint,
  veiculo3_proprietario_id_ent   bigint,
  veiculo3_proprietario_rntc     text,
  veiculo3_proprietario_tipo     char(1),
  veiculo3_proprietario_uf       char(2),
  veiculo3_proprietario_cpf_cnpj text,
  veiculo3_proprietario_nome     text,
  veiculo3_proprietario_ie       text,

  -- snapshot of vehicle 4 and its owner
  veiculo4_placa                 text,
  veiculo4_tara                  numeric(15,4),
  veiculo4_capacidadekg          numeric(15,4),
  veiculo4_capacidadem3          numeric(15,4),
  veiculo4_uf                    char(2),
  veiculo4_tipo_rodado           text,
  veiculo4_tipo_carroceria       text,
  veiculo4_outro_proprietario    smallint,
  veiculo4_proprietario_id_ent   bigint,
  veiculo4_proprietario_rntc     text,
  veiculo4_proprietario_tipo     char(1),
  veiculo4_proprietario_uf       char(2),
  veiculo4_proprietario_cpf_cnpj text,
  veiculo4_proprietario_nome     text,
  veiculo4_proprietario_ie       text,

  -- transmission results, written by the console
  arquivo_tx2                    text,
  arquivo_mdfe                   text,
  usuario_transmissao            text,
  numero_protocolo               text,
  data_autorizacao               timestamp(0),
  xml_cancelamento               text,
  data_cancelamento              timestamp(0),
  usuario_cancelamento           text,
  numero_protocolo_cancelamento  text,
  justificativa_cancelamento     text,
  data_encerramento              timestamp(0),
  numero_protocolo_encerramento  text,
  usuario_encerramento           text,
  contingencia_data              timestamp(0),
  contingencia_justificativa     text
);

-- The list reads one company and issuer over a period, ordered by series
-- and number; numbering looks up the highest number of an issuer and series.
create index mdfe_empresa_emitente_emissao_ix
  on kaldo_fis.mdfe (codigo_empresa, emitente_id_entidade, data_emissao);
create index mdfe_emitente_serie_numero_ix
  on kaldo_fis.mdfe (emitente_id_entidade, serie, numero_mdfe);
create index mdfe_veiculo1_ix on kaldo_fis.mdfe (veiculo1_codigo);
create index mdfe_veiculo2_ix on kaldo_fis.mdfe (veiculo2_codigo);
create index mdfe_veiculo3_ix on kaldo_fis.mdfe (veiculo3_codigo);
create index mdfe_veiculo4_ix on kaldo_fis.mdfe (veiculo4_codigo);
create index mdfe_romaneio_ix on kaldo_fis.mdfe (sequencial_romaneio);
