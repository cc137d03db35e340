/*
 * Writes the trip export's input directly into the tables: parametros stores the service settings,
 * romaneio the trip with its people, places, invoices, items and batches. The two write different
 * tables and share only company 1. This data stands on its own and not on MonitoramentoFixtura,
 * which inserts its own parameters for company 1. Many rows exist to be left out or to hold a
 * null, so a changed value can remove a case without any test data looking wrong.
 */
#pragma once
// A load list for the SOAP trip export. Load list 100 (company 1) carries
// its own orders and those of load list 101, transshipped from it; load
// list 102 names it as master without transshipment and stays out.
//   order 200 (place 90 of client 80): invoice 1001 (two items, batches) and
//     a cancelled invoice;
//   order 201 (load list 101, place 90): invoice 1002 (one item, batches
//     without tare);
//   order 202 (client 81, no place): invoice 1003 without items;
//   order 203 (client 80, no place): invoice 1004 (a "CCO" product and one
//     weighed by its packaging).
// So the deliveries are place 90 (1001, 1002), client 81 and client 80.
#include "RegistroFixtura.h"

namespace MonitoramentoSoapFixtura {

// Contains '<' and '&', which must be escaped in XML; written raw into the SOAP envelope they
// would make it malformed.
inline const QString kSenha = QStringLiteral("S3nh<&a");
// Expiry of batch 800, kept as a constant so that a test can compare against the stored value. It
// is spliced into the SQL between two quotes and not bound, so it must stay a plain timestamp text
// without a quote. Of the other batches, 801 expires later and 802 has no expiry.
inline const QString kValidade = QStringLiteral("2030-06-01 00:00:00");

// The URL is the caller's, so each test chooses the service the export talks to. The rest is
// fixed: layout 'R', which none of MonitoramentoFixtura's companies use, and a temperature range
// from -18 to 4.
inline void parametros(DbFixture &db, const QString &url)
{
    // URL and password are bound, in that order, and the other settings are literals. Binding
    // keeps the password's special characters out of the SQL text.
    RegistroFixtura::executa(
        db,
        QStringLiteral("insert into kaldo_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                       " web_service_url, web_service_usuario, web_service_senha, codigo_cancelamento,"
                       " tipo_monitoramento, temperatura_minima, temperatura_maxima)"
                       " values (1, 1, 'R', ?, 'kaldo.viagens', ?, 'ANM-7', 'F', -18, 4)"),
        {url, kSenha});
}

// The ids are fixed and refer to each other across the script, so it is meant to run once on a
// fresh database. Load list 100 starts with status 'P'. Its loading order differs from the order
// ids: order 202 has position 1, then 200, 201 and 203.
inline void romaneio(DbFixture &db)
{
    // Place 90 should total 100.25 + 50.12 = 150.37 in value and 10.04 + 5.03 = 15.07 gross.
    // Invoices 1005 and 1006, which stay out, carry 999 and 99, so one slipping in is obvious.
    // Batches 800 and 801 weigh 8 + 2 = 10, the weight of order item 600. Products 502 and 503
    // have identical packaging figures and differ in the 'CCO' classification, so a different
    // weight result comes from that. 'Norte & Oeste' and 'Manter <0°C' need escaping in the XML.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values (1, 'Maringá', 4115200, 'PR');"
        "insert into kaldo_fin.cep (cep, codigo_cidade) values ('87000000', 1), ('87100000', 1);"
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, cep) values (1, 'Frigorífico', '11222333000181', '87000000');"
        "insert into kaldo_fin.regiao_venda (codigo_regiao_venda, nome) values (30, 'Norte & Oeste');"
        "insert into kaldo_ven.entidade (id_entidade, nome, fone) values (41, 'José', '44 3030-0000');"
        "insert into kaldo_rh.funcionario (username, codigo_funcionario, nome, id_entidade) values ('jose', 40, 'José Motorista', 41);"
        "insert into kaldo_pec.pesagem (id_pesagem, peso_bruto) values (60, 12345.6);"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, codigo_motorista,"
        " sequencial_transportadora, codigo_regiao_venda, id_pesagem, possui_romaneio_transbordo, status_monitoramento)"
        " values (100, 1, 'ABC1D23', 40, 70, 30, 60, 0, 'P');"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, transbordo_carga)"
        " values (101, 1, 100, 1), (102, 1, 100, 0);"
        "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cgc, endereco, numero, bairro, cep, latitude, longitude)"
        " values (80, 'Cliente A', '01000000000100', 'Rua A', '10', 'Centro', '87000000', -23.4, -51.9),"
        " (81, 'Cliente B', '02000000000100', 'Rua B', null, 'Vila', '87100000', null, null);"
        "insert into kaldo_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, bairro, cep,"
        " latitude, longitude) values (90, 80, 'LOC-90', 'Av. B', '200', 'Zona 7', '87000000', -23.41, -51.93);"
        "insert into kaldo_fin.representante (codigo_representante, razao_social, fone, e_mail)"
        " values (95, 'Vendedor Um', '44 9999-0000', 'vendedor@exemplo.com');"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, sequencial_local_entrega,"
        " ordem_carregamento, data_entrega, codigo_representante) values"
        " (200, 100, 80, 90, 2, '2024-05-02 08:30:00', 95),"
        " (201, 101, 80, 90, 3, null, 95),"
        " (202, 100, 81, null, 1, null, null),"
        " (203, 100, 80, null, 4, null, 95),"
        " (204, 102, 80, null, 5, null, null);"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_nota_saida, sequencial_romaneio, sequencial_pedido,"
        " nota_saida, serie, situacao, valor_total, peso_bruto, peso_liquido, data_saida, observacoes_corpo,"
        " observacoes_adicionais) values"
        " (1, 300, 100, 200, 1001, '1', 'I', 100.25, 10.04, 9, '2024-05-01 07:00:00', 'Frágil', 'Manter <0°C'),"
        " (2, 301, 101, 201, 1002, '1', 'I', 50.12, 5.03, 5, '2024-05-03 06:15:00', null, null),"
        " (3, 302, 100, 202, 1003, '2', 'I', 20, 2, 2, '2024-05-01 07:00:00', 'Sem itens', null),"
        " (4, 303, 100, 203, 1004, '1', 'I', 30.5, 3, 3, '2024-05-01 07:00:00', null, null),"
        " (5, 304, 100, 200, 1005, '1', 'C', 999, 99, 99, '2024-05-01 07:00:00', null, null),"
        " (6, 305, 102, 204, 1006, '1', 'I', 999, 99, 99, '2024-05-01 07:00:00', null, null);"
        "insert into kaldo_mat.unidade_medida (codigo_unidade_medida, descricao) values ('KG', 'Quilograma'), ('CX', 'Caixa');"
        "insert into kaldo_ven.embalagem (id_embalagem, peso) values (1, 0.2);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,"
        " tipo_classificacao, id_embalagem, peso_embalagem_individual, quantidade_embalagem, peso_embalagem_coletiva,"
        " tara_producao) values"
        " (500, 5001, 'Picanha', 'KG', null, null, null, null, null, null),"
        " (501, 5002, 'Fraldinha', 'CX', null, null, null, null, null, null),"
        " (502, 5003, 'Costela', 'KG', 'CCO', 1, 0.1, 4, 0.3, 0.05),"
        " (503, 5004, 'Cupim', 'KG', null, 1, 0.1, 4, 0.3, 0.05);"
        "insert into kaldo_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
        " codigo_unidade_medida, quantidade, valor_unitario, peso) values"
        " (1, 300, 500, 'KG', 10, 10.025, 10.04),"
        " (2, 300, 501, null, 5, 4, 5),"
        " (3, 301, 503, null, 3, 7.5, 7),"
        " (4, 303, 502, null, 2, 3, 3.3),"
        " (5, 303, 503, null, 3, 1, 6);"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, modo_embarque,"
        " quantidade_peso, quantidade_peso_bruto, quantidade_faturar) values"
        " (600, 200, 500, 'N', 10, null, 10),"
        " (601, 200, 501, 'B', 5, 5.7, 5),"
        " (602, 201, 503, 'N', 7, null, 3),"
        " (603, 203, 502, 'N', 3.3, null, 2),"
        " (604, 203, 503, 'N', 6, null, 3);"
        "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, quantidade)"
        " values (700, 600, 800, 8, 2), (701, 600, 801, 2, null), (702, 602, 802, 7, 3);"
        "insert into kaldo_pcp.lote_entrada (id_lote_entrada, data_producao, data_validade, tara_total) values"
        " (800, '2024-04-01 00:00:00', '")
            + kValidade + QStringLiteral("', 0.5),"
        " (801, '2024-04-03 00:00:00', '2031-01-01 00:00:00', null),"
        " (802, '2024-04-02 00:00:00', null, null);"));
}

} // namespace MonitoramentoSoapFixtura
