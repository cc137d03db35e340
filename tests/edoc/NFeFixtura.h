/*
 * Fills the test database with one richly populated invoice by running raw SQL through DbFixture,
 * and offers ways to copy and read it. The order of calls matters: banco opens the database,
 * notaCompleta lays down the registers, the returned invoices and the order before the invoice
 * that names their ids, and copiaNota works only after that, since it selects the row of Nota. The
 * functions share no C++ state; what ties them together is the fixed ids, some as constants here
 * and others as literals repeated across the SQL texts, so a changed id has to be followed through
 * the texts that use it.
 */
#pragma once
// Invoices for the NF-e TX2 tests, written straight into the test database:
// company 1 (issuer in Joinville, SC) with its manager settings, technical
// responsible and the start dates of NT 2020.005 and NT 2020.006, and one
// full invoice in the newer layout: a return (purpose 4) to a customer in
// Curitiba (PR), carried by a carrier of Campinas (SP), with two items (a
// fuel with an import declaration of two additions and a fuel origin; a
// frozen meat item with indirect-export rows from three containers of its
// order), two instalments, a returned invoice and an outgoing-note key, two
// authorised parties, billing e-mails of recipient and carrier, and a card
// payment through an intermediary.
#include "support/DbFixture.h"

#include "platform/core/TDatabase.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace NFeFixtura {

// Ids 5001 to 5003 of nota_fiscal are taken by the fixture (this invoice, NotaDevolvida and
// NotaDevolvida + 1), so copies need ids outside that range, such as 6001.
constexpr qlonglong Nota = 5001;
// The two item ids also seed the ids of copied items, which copiaNota builds as item id times
// 100000 plus the copy's id.
constexpr qlonglong ItemCombustivel = 50011;
constexpr qlonglong ItemCarne = 50012;
// The id after this one, 5003, is used as well: notaDevolvida writes a second invoice at
// NotaDevolvida + 1.
constexpr qlonglong NotaDevolvida = 5002;
// The digits follow the NF-e access key layout and repeat the header of Nota: state 42, year and
// month 2611, the issuer's CNPJ, model 55, series 001, number 000004321, emission form 1, code
// 00005001 and a last digit. A change to the number, series, emission form or issue month in
// notaCompleta has to be made here too.
inline const QString Chave = QStringLiteral("42261112345678000195550010000043211000050019");
// Same layout for the returned invoice: month 2610, number 000001234 and code 00005002. These
// agree with the number and October date that notaDevolvida writes.
inline const QString ChaveDevolvida = QStringLiteral("42261012345678000195550010000012341000050027");

// Registers, settings and the technical notes' dates (all in force since
// April 2021, in homologation and production).
inline void cadastros(DbFixture &db)
{
    // Entity ids carry the roles used later: 10 issuer, 20 customer, 30 carrier, 40 and 41
    // authorised parties. Some values are deliberately uneven test input: two customer e-mails
    // have spaces around them, and the carrier has no district, postcode or phone. The manager
    // port '1' is only an initial value; a test that talks to a fake manager must overwrite
    // edoc_porta, as Ambiente does. The cross join pairs five note versions with environments H
    // and P, giving ten rows with the same start date. The time zone is set first and holds for
    // the session.
    db.exec(QStringLiteral(
        "set time zone 'America/Sao_Paulo';"
        "insert into kaldo_mat.estado (uf, nome, codigo_orgao_sefaz) values"
        " ('SC', 'Santa Catarina', 42), ('PR', 'Paraná', 41), ('SP', 'São Paulo', 35);"
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (1, 'Joinville', 4209102, 'SC'), (2, 'Curitiba', 4106902, 'PR'), (3, 'Campinas', 3509502, 'SP'),"
        " (4, 'Blumenau', 4202404, 'SC');"
        "insert into kaldo_fin.cep (cep, logradouro, codigo_cidade) values ('80010-000', 'Praça Tiradentes', 2);"
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf, regime_tributario) values"
        " (1, 'Frigorífico Kaldo S.A.', '12.345.678/0001-95', 'SC', 3);"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, fantasia,"
        " inscricao_estadual, indicador_inscricao_estadual, endereco, numero, complemento, bairro, cep, fone, id_cidade, uf)"
        " values"
        " (10, 100, 'Frigorífico Kaldo S.A.', '12.345.678/0001-95', 'J', 'Kaldo Carnes', '254.321.987', 1,"
        "  'Rua das Indústrias', '1000', 'Galpão 3', 'Distrito Industrial', '89219-500', '(47) 3433-0000', 1, 'SC'),"
        " (20, 200, 'Comercial Paraná Ltda', '55.444.333/0001-22', 'J', null, '901.234.56-78', 1,"
        "  'Av. Sete de Setembro', '200', null, 'Centro', '80010-000', '(41) 3333-0000', 2, 'PR'),"
        " (30, 300, 'Transportes Rápido Sul Ltda', '66.555.444/0001-33', 'J', null, '101.202.303', 1,"
        "  'Rod. BR-101', 'km 50', null, null, null, null, 3, 'SP'),"
        " (40, 400, 'Contabilidade Exata Ltda', '77.666.555/0001-44', 'J', null, null, 9, null, null, null, null,"
        "  null, null, 1, 'SC'),"
        " (41, 401, 'Maria Contadora', '123.456.789-09', 'F', null, null, 9, null, null, null, null, null, null, 1, 'SC');"
        "insert into kaldo_ven.transportadora (id_entidade) values (30);"
        "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
        " (1, 20, 'FA', 'compras@comercialpr.test'), (2, 20, 'FI', 'financeiro@comercialpr.test'),"
        " (3, 20, 'FA', ' fiscal@comercialpr.test '), (4, 30, 'FA', 'cte@rapidosul.test');"
        "insert into kaldo_fin.cliente (id_entidade, consumidor_final, email) values (20, 0, ' nfe@comercialpr.test ');"
        "insert into kaldo_nfe.parametros (codigo_empresa, versao_xml, identificacao_ambiente_nfe, edoc_host, edoc_porta,"
        " edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador, cnpj_resp_tecnico, nome_resp_tecnico,"
        " email_resp_tecnico, fone_resp_tecnico, id_csrt_resp_tecnico, envia_hash_resp_tecnico) values"
        " (1, '4.00', 2, '127.0.0.1', '1', 'G1', 'admin', 'segredo', '|', '99888777000166', 'Suporte Kaldo',"
        "  'suporte@kaldo.test', '4733330000', '01', 1);"
        "insert into kaldo_ven.parametros (codigo_empresa, emitente_id_entidade, nao_enviar_transp_op_intermun, tipo_pessoa)"
        " values (1, 10, 0, 'J');"
        "insert into kaldo_pdv.nota_tecnica_vigencia (codigo_tecnico, codigo_empresa, modelo_documento, versao, ambiente,"
        " data_vigencia)"
        " select n.codigo, 1, '55', n.versao, a.ambiente, timestamp '2021-04-05 00:00:00'"
        "   from (values ('2020.005', '1.00'), ('2020.005', '1.20'), ('2020.006', '1.00'), ('2020.006', '1.10'),"
        "                ('2020.006', '1.20')) n (codigo, versao)"
        "  cross join (values ('H'), ('P')) a (ambiente);"
        "insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, uf) values"
        " (701, 'Carreta frigorífica', 'ABC-1D23', 'PR');"
        "insert into kaldo.parameters (name, value) values ('Kaldo Testes', null);"));
}

// The returned invoice: an authorised outgoing invoice of the company.
inline void notaDevolvida(DbFixture &db)
{
    // Two invoices are written from one id: 5002 with number 1234 in status A, and 5003 with
    // number 1235 in status C. notaCompleta links both to Nota as returned, so a test sees one
    // link to an authorised note and one to a note in another status. Only the first key comes
    // from a constant; the second is a literal in the SQL.
    db.exec(QStringLiteral(
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, numero_documento, situacao,"
        " chave_acesso, data_emissao, tipo_documento, origem, emitente, id_entidade_dest) values"
        " (%1, 1, '1', 1234, 'A', '%2', timestamp '2026-10-10 09:00:00', 1, 'F', 1, 20),"
        " (%1 + 1, 1, '1', 1235, 'C', '42261012345678000195550010000012351000050035', timestamp '2026-10-11 09:00:00',"
        "  1, 'F', 1, 20);")
                .arg(NotaDevolvida)
                .arg(ChaveDevolvida));
}

// The order behind the invoice, its category, card payment, load list,
// containers and export registers.
inline void pedido(DbFixture &db)
{
    // The rows differ on purpose in ways a query has to sort out. Order 900 has two card
    // transactions, and the later one is id 2. The load list has the plate 'abc-1d23' while the
    // equipment register has 'ABC-1D23', which differ only in case. Containers 71, 72 and 73 are
    // flagged for indirect export, with a full number, a null one and the short '123'; container
    // 74 has an export row too, but its flag is 0. Only container 71 is tied to order item 9002
    // through container_produto.
    db.exec(QStringLiteral(
        "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, sub_operacao,"
        " venda_exportacao_indireta, venda_exportacao_lote, cnpj_intermediador, identificacao_perfil) values"
        " (7, 'Venda para exportação indireta', 'EXP', 1, 0, '11222333000181', 'LOJA-77');"
        "insert into kaldo_fin.credenciadora_cartao (id_credenciadora_cartao, descricao, cnpj) values"
        " (1, 'Adquirente Sul', '01.027.058/0001-91');"
        "insert into kaldo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, forma_pgto_sefaz,"
        " id_credenciadora_cartao) values"
        " (5, 'Cartão de crédito', 'CT', '03', 1), (6, 'Boleto bancário', 'CA', null, null);"
        "insert into kaldo_ven.pedido (sequencial_pedido, id_especie_cobranca, obs_cont) values (900, 5, 'Pedido da filial 3');"
        "insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, bandeira,"
        " codigo_autorizacao, data_transacao) values"
        " (1, 900, 'VISA', 'OLD001', timestamp '2026-11-04 10:00:00'),"
        " (2, 900, 'mastercard', 'A1B2C3', timestamp '2026-11-05 09:00:00');"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, placa_carreta, placa_carreta2, transbordo_carga) values"
        " (800, 'abc-1d23', null, 0);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, codigo_anp,"
        " descricao_anp, indice_mistura) values"
        " (601, 1001, 'Óleo diesel S10', 1001, 820101034, 'ÓLEO DIESEL B S10 - COMUM', 14),"
        " (602, 1002, 'Carne bovina congelada', 1002, null, null, null);"
        "insert into kaldo_ven.produto_origem_combustivel (id_produto_origem_combustivel, sequencial_produto,"
        " indicador_importacao, uf_origem, percentual_origem) values (1, 601, null, 'SP', 100);"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, numero_drawnback)"
        " values (9001, 900, 601, null), (9002, 900, 602, 'DRB-2026-01');"
        "insert into kaldo_ven.container_produto (id_container_produto, id_container, sequencial_item_pedido,"
        " numero_drawback, numero_re) values (1, 71, 9002, 'DRB-2026-01', '260001234567');"
        "insert into kaldo_ven.container (id_container, sequencial_pedido, numero, exportacao_indireta) values"
        " (71, 900, 'MSKU1234567', 1), (72, 900, null, 1), (73, 900, '123', 1), (74, 900, '999', 0);"
        "insert into kaldo_mat.nota_entrada (id_nota_entrada, chave_acesso_nfe) values"
        " (61, '35261011111111000111550010000000611000000617'),"
        " (62, '35261011111111000111550010000000621000000625'),"
        " (63, '35261011111111000111550010000000631000000633');"
        "insert into kaldo_ven.container_export_indireta (id_container_export_indireta, id_container, sequencial_produto,"
        " id_nota_entrada) values (81, 71, 602, 61), (82, 72, 602, 62), (83, 73, 602, 63), (84, 74, 602, 61);"));
}

// The full invoice with its items and everything around it.
inline void notaCompleta(DbFixture &db)
{
    // Run notaCompleta once per database: every id in these helpers is fixed, so a second run
    // would insert the same ids again. Entities 20, 30, 40 and 41, named by the invoice below,
    // come from this first step.
    cadastros(db);
    notaDevolvida(db);
    // Supplies what the invoice takes from the order: category 7, order 900 with items 9001 and
    // 9002, load list 800, products 601 and 602, and payment kind 5.
    pedido(db);
    // The amounts agree with each other, so change them together. Items are 4 x 250 = 1000 and 7 x
    // 30 = 210, making the total 1210; the item taxes 250.2 + 50.2 make 300.4; PIS is 1.65% of
    // 1000 = 16.5. Instalments of 605 + 605 also make 1210, with a third of zero value. Their ids
    // do not follow due dates: id 1 is 4321/2 in January, id 2 is 4321/1 in December. The
    // complementary text holds a real line break and stray spaces.
    db.exec(QStringLiteral(
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,"
        " chave_acesso, senha_chave_acesso, data_emissao, data_saida, tipo_documento, origem, emitente, categoria,"
        " finalidade, natureza_operacao, forma_pagamento, forma_emissao, utiliza_intermediador, id_entidade_dest,"
        " id_entidade_transp, modalidade_frete, placa_veiculo, uf_veiculo, rntc, quantidade_volumes, especie_volumes,"
        " marca_volumes, peso_liquido, peso_bruto, numero_lacre, base_icms, valor_icms, valor_fcp, valor_produtos,"
        " valor_pis, valor_cofins, valor_total, valor_tributos, valor_desconto, informacoes_complementares, sequencial_nota)"
        " values (%1, 1, 'NFE', '1', 4321, 'P', '%2', '10000500', timestamp '2026-11-05 10:30:00',"
        " timestamp '2026-11-05 11:00:00', 1, 'F', 1, 7, 4, 'Devolução de mercadoria', 0, 1, 1, 20, 30, 0, 'mno-4p56',"
        " 'SC', '00112233', 10, 'CAIXA', 'KALDO', 980.5, 1012.25, 'L-778', 1000, 120, 20, 1210, 16.5, 76, 1210, 300.4,"
        " 0, 'Devolução parcial do pedido 900.\r\n  Mercadoria em perfeito estado. ', 77001);"
        "insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, sequencial_produto, sequencial_item_pedido,"
        " codigo_produto, descricao, codigo_item_cliente, ean, ncm, cest, cfop, unidade_medida, quantidade, valor_unitario,"
        " valor_total, origem_mercadoria, cst_icms, modalidade_bc, base_icms, aliquota_icms, valor_icms, perc_fcp,"
        " valor_fcp, enquadramento_ipi, cst_ipi, cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins,"
        " aliquota_cofins, valor_cofins, valor_tributos, pedido_cliente, numero_di, data_di, local_desembaraco,"
        " uf_desembaraco, data_desembaraco, via_transporte, despesas_aduaneiras, tipo_intermedio,"
        " import_id_entidade_inter, id_entidade_exportador) values"
        " (%3, %1, 601, 9001, '1001', 'Óleo diesel S10', 'CLI-77', '7891234567895', '2710.19.21', '06.006.00', '6.202', 'L',"
        "  4, 250, 1000, 0, '000', 3, 1000, 12, 120, 2, 20, '999', '53', '01', 1000, 1.65, 16.5, '01', 1000, 7.6, 76, 250.2,"
        "  'PC-2026-0001-ABCDEFG', '2612345678', timestamp '2026-10-20 00:00:00', 'Porto de Itajaí', 'SC',"
        "  timestamp '2026-10-22 00:00:00', 1, 150.75, 2, 20, 40),"
        " (%4, %1, 602, 9002, '1002', 'Carne bovina congelada', null, null, '0202.30.00', null, '6.202', 'KG',"
        "  7, 30, 210, 0, '060', null, null, null, null, null, null, '999', '53', '06', null, null, null, '06', null, null,"
        "  null, 50.2, null, null, null, null, null, null, null, null, null, null, null);"
        "update kaldo_nfe.item_nota set dun14 = '17891234567892', aliquota_st_consumidor = 18, valor_icms_substituto = 5.4,"
        " base_icms_st_retido = 180, valor_icms_st_retido = 21.6 where id_item_nota = %4;"
        "insert into kaldo_nfe.item_nota_adicao (id_item_nota_adicao, id_item_nota, numero_adicao, sequencial_adicao,"
        " codigo_fabricante, valor_desconto, numero_drawback) values"
        " (1, %3, 1, 1, 'FAB-01', 0, null), (2, %3, 1, 2, 'FAB-02', 12.5, 'DRW-9');"
        "insert into kaldo_nfe.nota_fiscal_duplicata (id_nota_fiscal_duplicata, id_nota_fiscal, numero, data_vencimento,"
        " valor) values"
        " (1, %1, '4321/2', timestamp '2027-01-05 00:00:00', 605), (2, %1, '4321/1', timestamp '2026-12-05 00:00:00', 605),"
        " (3, %1, '4321/3', timestamp '2027-02-05 00:00:00', 0);"
        "insert into kaldo_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, id_nota_fiscal_devolvida)"
        " values (1, %1, %5), (2, %1, %5 + 1);"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, id_especie_cobranca,"
        " uf_embarque, local_embarque, valor_cobertura_container) values (%1, 800, 900, 5, 'SC', 'Porto de Itajaí', 1500.5);"
        "insert into kaldo_mat.nota_saida_documentos (id_nota_saida_documentos, id_nota_fiscal, chave_acesso) values"
        " (1, %1, '35261099887766000155550010000098761000098769');"
        "insert into kaldo_nfe.nota_fiscal_autoriza_xml (id_nota_fiscal_autoriza_xml, id_nota_fiscal, id_entidade) values"
        " (1, %1, 40), (2, %1, 41);")
                .arg(Nota)
                .arg(Chave)
                .arg(ItemCombustivel)
                .arg(ItemCarne)
                .arg(NotaDevolvida));
}

// A fresh database whose "Data_Base" adopts the host connection.
inline std::unique_ptr<DbFixture> banco()
{
    // The caller owns the database and must keep it alive while the code under test uses the
    // connection. No invoice rows are added here; Ambiente, for example, calls notaCompleta right
    // afterwards.
    auto db = std::make_unique<DbFixture>();
    db->dataBase();
    return db;
}

inline QVariant coluna(DbFixture &db, qlonglong id, const QString &nome)
{
    // nome is placed in the select text as it stands, so it may be a column or an SQL expression
    // over nota_fiscal. Each call queries again and so shows what an operation has just written.
    return db.scalar(QStringLiteral("select %1 from kaldo_nfe.nota_fiscal where id_nota_fiscal = %2").arg(nome).arg(id));
}

// A key of the company's series 1 for an invoice number.
inline QString chaveNota(qlonglong numero)
{
    // The invoice number is the only part that varies, padded with zeros to nine digits, so 42
    // becomes 000000042. Two copies with the same number therefore get the same key.
    return QStringLiteral("4226111234567800019555001%1100005001").arg(numero, 9, 10, QLatin1Char('0'))
           + QLatin1Char('9');
}

// A copy of the full invoice (header and items) in D under a number and key
// of its own; extra is a set list for the copy. The copies' item ids are
// their own for copy ids up to 99 999.
inline void copiaNota(DbFixture &db, qlonglong id, qlonglong numero, const QString &extra = QString())
{
    // Each row is turned into JSON, the right side of || replaces the listed fields, and
    // jsonb_populate_record turns it back into a table row, so columns not listed are carried over
    // without being named. For copy 6001, item 50011 becomes 50011 x 100000 + 6001 = 5001106001,
    // and sequencial_nota becomes 83001. Copies 6001 and 106001 would get equal item ids.
    // Instalments, return links, authorised parties and the nota_saida row are not copied; a test
    // that needs them must add them, as notaDoPedido does.
    db.exec(QStringLiteral(
                "insert into kaldo_nfe.nota_fiscal select (jsonb_populate_record(null::kaldo_nfe.nota_fiscal,"
                " to_jsonb(n) || jsonb_build_object('id_nota_fiscal', %1, 'numero_documento', %2,"
                " 'chave_acesso', '%3', 'situacao', 'D', 'sequencial_nota', 77000 + %1))).*"
                " from kaldo_nfe.nota_fiscal n where n.id_nota_fiscal = %4;"
                "insert into kaldo_nfe.item_nota select (jsonb_populate_record(null::kaldo_nfe.item_nota,"
                " to_jsonb(i) || jsonb_build_object('id_item_nota', i.id_item_nota * 100000 + %1 % 100000,"
                " 'id_nota_fiscal', %1))).*"
                " from kaldo_nfe.item_nota i where i.id_nota_fiscal = %4;")
                .arg(id)
                .arg(numero)
                .arg(chaveNota(numero))
                .arg(Nota));
    // Runs after the copy so that extra can replace the defaults, as autorizada does when it sets
    // situacao to 'A' over 'D'. The text goes into the SQL unchanged and must be a valid set list
    // without Qt markers such as %1, because the second arg would fill them with the id. An empty
    // extra is skipped, since "set" with nothing after it is not valid SQL.
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_nfe.nota_fiscal set %1 where id_nota_fiscal = %2").arg(extra).arg(id));
}

} // namespace NFeFixtura
