-- Document models: a report of CT-e with a text, a date and a list
-- parameter, and the ODT service contract of subcontracted CT-e; the demo
-- user is a member of their group.

insert into kaldo.grupo_documento_pasta (id_grupo_documento_pasta, id_grupo_documento, descricao)
values (106001, 106001, 'Transporte') on conflict do nothing;
insert into kaldo.grupo_documento_usuario (id_grupo_documento, usuario)
select 106001, upper(session_user)
 where not exists (select 1 from kaldo.grupo_documento_usuario where id_grupo_documento = 106001);

insert into kaldo.modelo_documento (id_modelo_documento, descricao, tipo, nome_arquivo, modelo, id_grupo_documento_pasta)
values (106001, 'CT-e emitidos no período', 'R', null, convert_to($xml$<?xml version="1.0" encoding="UTF-8"?>
<report version="2" name="CT-e emitidos no período" units="mm" dataPipeline="CTES">
  <page paper="A4" width="210" height="297" orientation="portrait" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10"/>
  <band kind="title" name="Titulo" height="14">
    <element kind="label" name="lblTitulo" left="0" top="2" width="190" height="8" fontFamily="DejaVu Sans" fontSize="12" bold="true"><text>CT-e emitidos no período</text></element>
  </band>
  <band kind="detail" name="Detalhe" height="7">
    <element kind="dbText" name="txtNumero" left="0" top="1" width="30" height="5" field="NUMERO_DOCUMENTO" dataPipeline="CTES"/>
    <element kind="dbText" name="txtDestinatario" left="32" top="1" width="110" height="5" field="DESTINATARIO_RAZAO_SOCIAL" dataPipeline="CTES"/>
    <element kind="dbText" name="txtProduto" left="144" top="1" width="46" height="5" field="PRODUTO_PREDOMINANTE" dataPipeline="CTES"/>
  </band>
</report>$xml$, 'UTF8'), 106001),
       (106002, 'Contrato de prestação de serviço', 'D', 'contrato_prestacao.odt', decode(
  '504b0304140000000000000021005ec6320c2700000027000000080000006d696d65747970656170706c69636174696f6e2f'
  || '766e642e6f617369732e6f70656e646f63756d656e742e74657874504b03041400000008006623915d5ef2f2307a01000007'
  || '0300000b000000636f6e74656e742e786d6c8d524f6f823014bfef533464f13465db69e914c3001397490914afa642752cd8'
  || '125a8d9e77f0b3ec2bec38bed80a0892ec4f3c34edebfbfd79efb5c3f17e93821dcd45c2d948bb1bdc6a80b288c7095b8fb4'
  || '104ffa0fdad8b81af2d52a89288c79b4dd5026fb116752ed40b199807576a46d7306391189808c6ca88032823ca3ac61c12e'
  || '1a565ef58da47b7929bbc476b9421ed28bad2b70cd3e55d169fd5e339a3e973c3eb441e9a8465019bf826ae35b99268cf653'
  || 'baa3a9e26a86855cec9b1801db019eef04d82c8ec57b15068e3f9f16c7eaac306ee0211f3b43bd166c9433c35233cd892431'
  || '87a0be131961462f958fe50ac2276572a25599d2d0b4516fad006add00cb9be896eb3d838663232b9c392e6e3183133f3bdb'
  || 'a2e51b95ca52793391f15c52107360e13e05ecebb3957295908f163f1481283ef284b638d5edd4399714917c4ddaa4e7233b'
  || 'c468a12664a3d9d4355decfc53da9ca43c2fab59e5545208fceb56696ebe20ff37aade7db536aa1f54ffe31b1bdf504b0304'
  || '1400000008006623915d0dd6ea5bdc000000e60100000a0000007374796c65732e786d6c8d91316f83301085f7fc0acb4336'
  || '4adba9728d33d044ea5c3a4716be5024b843f6a5a2ffbe8041220a43861bfcfc3ebf77b23ef46d237ec1879a30932f4fcf52'
  || '0096e46aac32f95d9c923779303b4d974b5d8272545e5b404e02ff3510c4006350f13293578f8a6ca88342db42505c2aea00'
  || '1748addd6a8a8a0a43cf8fd2a377cd4e451e852773a4e716abcd5fa559d66c6d60f0f39246476c163b5b8188ca1895c92fb6'
  || 'e8ac777231fe8075e08d9eaa762627646f998423911709887dc3efe37c7e9cf3e2b8af86d3303a9dfd3abd7d26bd8b1fb4ed'
  || 'a2e9f637997f504b03041400000008006623915daa88bb17be000000c6010000150000004d4554412d494e462f6d616e6966'
  || '6573742e786d6c9591c10ac2300c86ef3ec5c87dab7a92b2ce9b4fa00f50ba4c0b6d5ad66cb8b77713dc2622e82d21f9bfff'
  || '0f298f77efb21edb640329d8155bc8904ca82d5d155ccea7fc00c76a537a4db6c1c4f25564a38ed2dc2ae85a9241279b2469'
  || '8f49b2912122d5c1741e89e5fbbe7c3acddd2ac01eaa4db6f835d6613eeadb61d96e3ae7f2a8f9a640ac201e6bab731e222a'
  || 'd0313a6b348f50d1535d3c9315eb4005e39d41fc636602f1a41c4ff9623b31c534fe8b9b7870987ec496e2e317d503504b01'
  || '021403140000000000000021005ec6320c27000000270000000800000000000000000000008001000000006d696d65747970'
  || '65504b010214031400000008006623915d5ef2f2307a010000070300000b000000000000000000000080014d000000636f6e'
  || '74656e742e786d6c504b010214031400000008006623915d0dd6ea5bdc000000e60100000a00000000000000000000008001'
  || 'f00100007374796c65732e786d6c504b010214031400000008006623915daa88bb17be000000c60100001500000000000000'
  || '000000008001f40200004d4554412d494e462f6d616e69666573742e786d6c504b05060000000004000400ea000000e50300'
  || '000000', 'hex'), 106001)
on conflict do nothing;

insert into kaldo.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql,
                                          id_query_master, pesquisa) values
  (106001, 106001, 'CTES',
   'select c.numero_documento, c.destinatario_razao_social, c.produto_predominante from kaldo_fis.cte c'
   || ' where c.data_emissao >= :DATA_INICIAL'
   || ' and c.destinatario_razao_social ilike ''%'' || coalesce(:DESTINATARIO, '''') || ''%'''
   || ' and (not exists (select 1 from kaldo.clausula_in k where k.chave = 3)'
   || '      or c.produto_predominante in (select k.caracter from kaldo.clausula_in k where k.chave = 3))'
   || ' order by c.numero_documento', null, 0),
  (106002, 106001, 'PRODUTOS',
   'select distinct c.produto_predominante "Produto", c.produto_predominante "Descrição" from kaldo_fis.cte c'
   || ' where c.produto_predominante is not null', null, 1),
  (106003, 106002, 'CONTRATO',
   'select c.id_cte, c.numero_documento, c.serie, c.produto_predominante,'
   || ' to_char(c.valor_prestacao_servico_total, ''FM999G990D00'') valor, e.nome subcontratado, e.cpf_cnpj documento'
   || ' from kaldo_fis.cte c left join kaldo_ven.entidade e on e.id_entidade = c.subcontratado_id_entidade'
   || ' where c.id_cte in (select k.numero from kaldo.clausula_in k where k.chave = 17)', null, 0)
on conflict do nothing;

insert into kaldo.modelo_documento_parametro (id_modelo_documento, id_modelo_documento_query, nome, label, tipo,
                                              valor_default, tamanho, ordem, pesquisa_descricao, parametro_interno)
select * from (values
  (106001, null::numeric, 'DESTINATARIO', 'Destinatário', 'Caracter', null::text, 200, 1, 0, 0),
  (106001, null, 'DATA_INICIAL', 'Emitidos desde', 'Data', null, 100, 2, 0, 0),
  (106001, 106002, 'PRODUTOS', 'Produtos', 'Lista de Valores', null, 200, 3, 1, 0)) p
 where not exists (select 1 from kaldo.modelo_documento_parametro where id_modelo_documento = 106001);

-- The contract of the company's subcontracted trips.
update kaldo_ven.parametros set id_modelo_documento_contrato = 106002 where codigo_empresa = 1;
update kaldo_fis.cte_viagem set subcontratacao = 1 where id_cte_viagem = 41001;
update kaldo_fis.cte set subcontratado_id_entidade = 41001, tipo_cte = coalesce(tipo_cte, 0) where id_cte in (41001, 41002);
