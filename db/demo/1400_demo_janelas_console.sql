-- What the windows behind the console's buttons and the demo launcher's
-- other windows (scripts/run --janela) show: the subcontracted CT-e of the
-- freight letters closed, so the CT-e entry lists them and "Documentos"
-- offers their contract, declaration, freight letters and fuelling orders;
-- the declaration of the first company's shipper as a report model and a
-- delivery declaration as a DOCX model beside the ODT contract and the
-- CT-e report (db/demo/1060), so the document models hold one of each
-- kind; the products of note 4001 for its sanitary certificate and transit
-- guide, printed by the demo's plant routines (the launcher registers them
-- under the names configured here); and the carrier of load list 97001
-- on the trip-monitoring system, so "Monitoramento" sends its trip.

-- The CT-e of the freight letters, closed, with their shipper and receiver.
update kaldo_fis.cte set fechado = 1, remetente_id_entidade = coalesce(remetente_id_entidade, 9002),
                         destinatario_id_entidade = coalesce(destinatario_id_entidade, 41003)
 where id_cte in (41001, 41002);

insert into kaldo.modelo_documento (id_modelo_documento, descricao, tipo, nome_arquivo, modelo, id_grupo_documento_pasta)
values (106003, 'Declaração de transporte', 'R', null, convert_to($xml$<?xml version="1.0" encoding="UTF-8"?>
<report version="2" name="Declaração de transporte" units="mm" dataPipeline="DECLARACAO">
  <page paper="A4" width="210" height="297" orientation="portrait" marginLeft="15" marginTop="15" marginRight="15" marginBottom="15"/>
  <band kind="title" name="Titulo" height="16">
    <element kind="label" name="lblTitulo" left="0" top="2" width="180" height="9" fontFamily="DejaVu Sans" fontSize="13" bold="true"><text>Declaração de transporte</text></element>
  </band>
  <band kind="detail" name="Detalhe" height="40">
    <element kind="label" name="lblCte" left="0" top="1" width="30" height="6" fontFamily="DejaVu Sans" fontSize="10"><text>CT-e nº</text></element>
    <element kind="dbText" name="txtNumero" left="32" top="1" width="40" height="6" field="NUMERO_DOCUMENTO" dataPipeline="DECLARACAO"/>
    <element kind="label" name="lblRemetente" left="0" top="9" width="30" height="6" fontFamily="DejaVu Sans" fontSize="10"><text>Remetente</text></element>
    <element kind="dbText" name="txtRemetente" left="32" top="9" width="148" height="6" field="REMETENTE" dataPipeline="DECLARACAO"/>
    <element kind="label" name="lblDestinatario" left="0" top="17" width="30" height="6" fontFamily="DejaVu Sans" fontSize="10"><text>Destinatário</text></element>
    <element kind="dbText" name="txtDestinatario" left="32" top="17" width="148" height="6" field="DESTINATARIO_RAZAO_SOCIAL" dataPipeline="DECLARACAO"/>
    <element kind="label" name="lblCarga" left="0" top="25" width="30" height="6" fontFamily="DejaVu Sans" fontSize="10"><text>Carga</text></element>
    <element kind="dbText" name="txtCarga" left="32" top="25" width="148" height="6" field="PRODUTO_PREDOMINANTE" dataPipeline="DECLARACAO"/>
  </band>
</report>$xml$, 'UTF8'), 106001),
       (106004, 'Declaração de recebimento de mercadorias', 'D', 'declaracao_recebimento.docx', decode(
  '504b03041400000008000000615dc94f1ab0eb000000ae010000130000005b436f6e74656e745f54797065735d2e786d6c7d'
  || '50bd4ec33010de790acb2b8a1d181042493af03302437980937d492cecb3e5734bfbf6386de9800ae3ddf7abaf5bed82175b'
  || 'ccec22f5f246b5522099681d4dbdfc58bf34f7527001b2e023612ff7c872355c75eb7d4216554cdccbb994f4a0359b1903b0'
  || '8a09a92263cc014a3df3a413984f9850dfb6ed9d36910a5269cae22187ee0947d8f8229e77f57d2c92d1b3148f47e292d54b'
  || '48c93b03a5e27a4bf6574a734a505579e0f0ec125f5782d4171316e4ef8093eead2e939d45f10eb9bc42a82cfd15b3d5369a'
  || '4da84af5bfcd859e711c9dc1b37e714b391a64ae9307afce4800473ffdf561eee11b504b03041400000008000000615db981'
  || '4471b00000002a0100000b0000005f72656c732f2e72656c738dcf3b0ec2300c06e09d5344de695a068450932e08a92b2a07'
  || '8812378d681e4ac2a3b7270303200646dbbf3fcb6df7b033b9614cc63b064d55034127bd324e33380fc7f50e48cac229317b'
  || '870c164cd0f1557bc259e4b29326131229884b0ca69cc39ed22427b422553ea02b93d1472b7229a3a641c88bd0483775bda5'
  || 'f1dd00fe61925e3188bd6a800c4bc07f6c3f8e46e2c1cbab45977f9cf84a1459448d99c1dd4745d5ab5d1516286fe9c78bfc'
  || '09504b03041400000008000000615d01cd9aa7a50100003a03000011000000776f72642f646f63756d656e742e786d6ca552'
  || 'c18ed33010bdf315230bed09ea16a4aa84b6abd01829d2b64149966be53ab3ada5d88e6cd3b25cf7c07770e417f6b8fd319c'
  || '544d41020e60c9e319f9cd7b23fb4daf3fab1af6689d347a4646832101d4c254526f67e4b67cff7242c079ae2b5e1b8d3372'
  || '8f8e5ccf9f4d0f5165c42785da4360d02e3accc8cefb26a2d4891d2aee06a6411deeee8c55dc87d26ee9c1d8aab146a07341'
  || '40d5f4d57038a68a4b4de6817263aafbf66cda60bbf0a13b36743ea57dd54946aee1220cd4587468f748e6095bdcc4797cfc'
  || '7a7cc8206190b3057b972ed9aaecca25cb177192e5695cb45cfec4d8c5e657d13ff1a3a8b9e5ca38f068c1a2c08dac0c5408'
  || '57b57fdb6eb64ccba0c7aeb6a10e1bb8038556f0ca5819f28a83369ec39d7482d7a09f1efbd6d56d1830eb1bddf1bb9517e2'
  || '82e569cffa0250492f0319aa9fa58b22ce2e186d601f3ecdb6f3e5cf7bdcc7f826cbcfa8c1bfbe84f352737ffc66a5897aea'
  || '841565ba8acb384fb3ff54c8cf8fdb181bc1faaf0b20e19e9f50b40febf56f951d0a7f7251b32dbec0a1f5ed68f466382621'
  || 'df857c3c793d2127bb9db1f4ec4c7a71fdfc07504b010214031400000008000000615dc94f1ab0eb000000ae010000130000'
  || '0000000000000000008001000000005b436f6e74656e745f54797065735d2e786d6c504b010214031400000008000000615d'
  || 'b9814471b00000002a0100000b000000000000000000000080011c0100005f72656c732f2e72656c73504b01021403140000'
  || '0008000000615d01cd9aa7a50100003a0300001100000000000000000000008001f5010000776f72642f646f63756d656e74'
  || '2e786d6c504b05060000000003000300b9000000c90300000000', 'hex'), 106001)
on conflict do nothing;

insert into kaldo.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql,
                                          id_query_master, pesquisa) values
  (106004, 106003, 'DECLARACAO',
   'select c.numero_documento, e.nome remetente, c.destinatario_razao_social, c.produto_predominante'
   || ' from kaldo_fis.cte c left join kaldo_ven.entidade e on e.id_entidade = c.remetente_id_entidade'
   || ' where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 17)', null, 0),
  (106005, 106004, 'NOTA',
   'select n.numero_documento numero, n.serie, to_char(n.data_emissao, ''DD/MM/YYYY'') emissao,'
   || ' to_char(n.valor_total, ''FM999G999G990D00'') valor, em.razao_social emitente, d.nome destinatario'
   || ' from kaldo_nfe.nota_fiscal n join kaldo_fis.empresa em on em.codigo_empresa = n.codigo_empresa'
   || ' left join kaldo_ven.entidade d on d.id_entidade = n.id_entidade_dest'
   || ' where n.numero_documento = :NUMERO and coalesce(n.especie, '''') <> ''NFSE''', null, 0)
on conflict do nothing;
insert into kaldo.modelo_documento_parametro (id_modelo_documento, id_modelo_documento_query, nome, label, tipo,
                                              valor_default, tamanho, ordem, pesquisa_descricao, parametro_interno)
select 106004, null, 'NUMERO', 'Número da nota', 'Numérico', '41001', 100, 1, 0, 0
 where not exists (select 1 from kaldo.modelo_documento_parametro where id_modelo_documento = 106004);

-- The shipper of the freight letters' CT-e takes the declaration.
insert into kaldo_ven.documentos_transportadora (codigo_empresa, id_entidade, id_modelo_documento)
select 1, 9002, 106003
 where not exists (select 1 from kaldo_ven.documentos_transportadora where codigo_empresa = 1 and id_entidade = 9002);

-- Note 4001, issued by hand, with its products for its certificate and
-- guide.
update kaldo_nfe.nota_fiscal set origem = 'A' where id_nota_fiscal = 96001 and origem is null;
update kaldo_ven.produto p
   set descricao_certificado = v.certificado, marca = 'KALDO', especie_volume = 'CAIXA', comestivel = 1
  from (values (8801::bigint, 'PICANHA BOVINA RESFRIADA EMBALADA A VÁCUO'),
               (8802, 'CONTRAFILÉ BOVINO RESFRIADO EMBALADO A VÁCUO'),
               (8805, 'ALCATRA BOVINA RESFRIADA EMBALADA A VÁCUO')) v(produto, certificado)
 where p.sequencial_produto = v.produto and p.descricao_certificado is null;
insert into kaldo_mat.item_nota_servico (id_item_nota_servico, sequencial_item_nota_servico, sequencial_nota_saida,
                                         codigo_produto, descricao, unidade, quantidade, peso, codigo_cliente) values
  (960011, 1, 96001, 8801, 'PICANHA BOVINA RESFRIADA', 'CX', 40, 800, 1220501),
  (960012, 2, 96001, 8802, 'CONTRAFILÉ BOVINO RESFRIADO', 'CX', 35, 700, 1220501),
  (960013, 3, 96001, 8805, 'ALCATRA BOVINA RESFRIADA', 'CX', 25, 500, 1220501)
on conflict do nothing;
update kaldo_ven.parametros set serie = coalesce(serie, 'A'), graus = coalesce(graus, '-18'), vias = coalesce(vias, '2')
 where codigo_empresa = 1;
update kaldo.config_kaldo
   set imprime_guia_transito = coalesce(imprime_guia_transito, 'ex_impressao_guia_transito_demo'),
       imprime_certificado_inspecao = coalesce(imprime_certificado_inspecao, 'ex_impressao_certificado_sanitario_demo');

-- Load list 97001 on the carrier that follows its trips on the monitoring
-- system (company 1 exports through the SOAP trip service, db/demo/1340).
update kaldo_ven.transportadora set utiliza_sistema_monitoramento = 1
 where id_entidade = 97002 and utiliza_sistema_monitoramento is null;
update kaldo_ven.romaneio set sequencial_transportadora = 97002
 where sequencial_romaneio = 97001 and sequencial_transportadora is null;
