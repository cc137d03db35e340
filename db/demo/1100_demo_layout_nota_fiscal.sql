-- Invoices on pre-printed forms: company 3 prints its invoices on paper
-- forms (UTILIZA_NFE 0); its sales category 1100 carries the drawn layout
-- "FACTURA CONTADO", and three invoices in data entry wait to be printed.

insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (3, 'Kaldo Paraguay S.A.')
on conflict do nothing;
insert into kaldo_ven.parametros (codigo_empresa, emitente_id_entidade) values (3, 9001)
on conflict do nothing;
update kaldo_ven.parametros set utiliza_nfe = 0 where codigo_empresa = 3;

insert into kaldo_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout) values
  (1100, 'FACTURA CONTADO', $layout$<?xml version="1.0" encoding="UTF-8"?>
<report version="2" name="FACTURA CONTADO" units="mm" dataPipeline="RBpp_NotaFiscal">
  <page paper="Custom" width="180" height="180" orientation="portrait"
        marginLeft="5" marginTop="5" marginRight="5" marginBottom="5"/>
  <band kind="detail" name="ppDetailBand1" height="160">
    <element kind="dbText" name="Fecha" left="10" top="20" width="40" height="5" field="data_emissao" displayFormat="dd/mm/yyyy"/>
    <element kind="dbText" name="Condicion" left="120" top="20" width="40" height="5" field="condicao_venda"/>
    <element kind="dbText" name="Cliente" left="10" top="27" width="120" height="5" field="nome_dest"/>
    <element kind="dbText" name="Ruc" left="130" top="27" width="40" height="5" field="cpf_cnpj_dest"/>
    <element kind="subReport" name="Itens" left="0" top="40" width="170" height="5" pipeline="RBpp_ItemNota">
      <band kind="detail" name="ItensDetalhe" height="5">
        <element kind="dbText" name="Cantidad" left="0" top="0" width="20" height="5" field="quantidade" alignment="right"/>
        <element kind="dbText" name="Descripcion" left="25" top="0" width="100" height="5" field="descricao"/>
        <element kind="dbText" name="Total" left="130" top="0" width="35" height="5" field="valor_total" displayFormat="#,##0.00" alignment="right"/>
      </band>
    </element>
    <element kind="dbText" name="Iva10" left="130" top="130" width="35" height="5" field="iva_10" displayFormat="#,##0.00" alignment="right"/>
    <element kind="dbText" name="TotalLetras" left="10" top="140" width="160" height="5" field="valor_extenso_espanhol"/>
    <element kind="dbText" name="TotalGeneral" left="130" top="147" width="35" height="5" field="valor_total_formatado" alignment="right"/>
  </band>
</report>$layout$)
on conflict do nothing;

insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, desc_categoria, id_layout_nota_fiscal)
values (1100, 'Venta al contado', 'VENTA CONTADO', 1100)
on conflict do nothing;

insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,
                                   forma_emissao, tipo_documento, origem, emitente, finalidade, categoria,
                                   data_emissao, id_entidade_dest, natureza_operacao, forma_pagamento,
                                   valor_produtos, valor_total)
select 110000 + g, 3, 'NF', '001', 4570 + g, 'D', 1, 1, 'P', 1, 1, 1100, timestamp '2026-12-15 09:00' + g * interval '1 hour',
       9101, 'VENTA', 0, 1100 * g, 1100 * g
  from generate_series(1, 3) g
on conflict do nothing;

insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, codigo_produto, descricao, unidade_medida, quantidade,
                                 peso_liquido, valor_unitario, valor_total, aliquota_icms, valor_icms)
select (110000 + g) * 10 + 1, 110000 + g, '2001', 'Carne vacuna congelada', 'KG', 100 * g, 100 * g, 10, 1000 * g, 10,
       100 * g
  from generate_series(1, 3) g
union all
select (110000 + g) * 10 + 2, 110000 + g, '2002', 'Cajas de cartón', 'UN', 10, 5.5, 10, 100 * g, 5, 5 * g
  from generate_series(1, 3) g
on conflict do nothing;
