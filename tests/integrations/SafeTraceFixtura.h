/*
 * Fills a test database with a small meat-plant world and replaces the sender library, so an
 * export can run from load list to sent document. The insert functions meet only through fixed
 * ids: orders lead to boxes, boxes to production tables, these to deboning weighings, and the
 * weighings to slaughter records held locally or in the link's schemas. completo runs the steps in
 * their required order and ends with the planner statistics. The class at the end works through
 * environment variables and two files in a temporary folder: replies go in by one, recorded calls
 * come out of the other.
 */
#pragma once
// A load list of a meat plant for the traceability export. Load list 500
// (company 1, S.I.F. 1234) carries:
//   order 5001 (customer 20, taking part): invoice 7001, boxes 9101 (product
//     100, which has an EAN-13) and 9102 (product 101, bar code only) of
//     production table 900, whose deboning weighed
//       9301, a quarter of slaughter record 1 (local select),
//       9302, a quarter of record 2, received from company 2 whose unit has
//         the database link FRIGO_TL (linked select, once the link's schemas
//         exist: linkFrigoTL),
//       9303, a box of the earlier cut 800, whose deboning weighed 8301, a
//         quarter of record 3 (earlier-cut select);
//   order 5002 (customer 21, a branch of 20's head office): invoice 7002,
//     box 9103 of table 910, whose deboning weighed 9304 (record 4);
//   order 5003 (customer 22, outside the service): invoice 7003, box 9104.
#include "RegistroFixtura.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace SafeTraceFixtura {

// This and kEmpresa must match the ids written out in the SQL below, load list 500 and company 1.
// Changing a constant alone leaves a test asking for a load list that has no rows.
inline constexpr double kRomaneio = 500;
inline constexpr double kEmpresa = 1;
inline const QString kUrl = QStringLiteral("https://rastreio.exemplo/LeitorCarnesWS");
inline const QString kDestinatario = QStringLiteral("qualidade@frigorifico.exemplo");

// Blanks surround the stored user and password, so a test can see whether a reader trims them. The
// password's first letter lies outside ASCII, which makes its byte encoding visible as well.
inline void parametros(DbFixture &db)
{
    // The two question marks are bound by position, so the list must keep the column order:
    // address first, recipient second.
    RegistroFixtura::executa(
        db,
        QStringLiteral("insert into kaldo_ven.parametros (codigo_empresa, integra_safe_trace, url_safe_trace,"
                       " usuario_safe_trace, senha_safe_trace, destinatario_safe_trace, host_safe_trace)"
                       " values (1, 1, ?, ' frigorifico.central ', ' çenha-9 ', ?, 'rastreio.exemplo')"),
        {kUrl, kDestinatario});
}

// Client 21 is switched off itself, yet its cgc_matriz equals the cgc of client 20, so it can take
// part only by way of the head office. Client 22 has neither the switch nor a head office.
inline void cadastros(DbFixture &db)
{
    // The company name carries an ampersand and angle brackets, which an XML document must escape.
    // Product 100 has two EAN rows for company 1, padrao 13 and 14, so a lookup has to choose. The
    // only EAN of product 101 belongs to company 2: a lookup that forgets the company would find
    // 7890000001019, where company 1 has just the bar code.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.cidade (id_cidade, descricao, uf, latitude, longitude) values"
        " (10, 'Campo Grande', 'MS', '-20.4697', '-54.6201'), (11, 'Aquidauana', 'MS', '-20.4666', '-55.7868');"
        "insert into kaldo_fin.cep (cep, codigo_cidade) values ('79000000', 10), ('79200000', 11);"
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf, cidade, sif) values"
        " (1, 'Frigorífico Central & Filhos <MS>', '11.222.333/0001-81', 'MS', 'Campo Grande', '1234');"
        "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cgc, cgc_matriz, ativo_safe_trace) values"
        " (20, 'Mercado Bom Preço', '12.345.678/0001-95', null, 1),"
        " (21, 'Mercado Bom Preço Filial', '12.345.678/0002-76', '12.345.678/0001-95', 0),"
        " (22, 'Açougue Fora', '98.765.432/0001-10', null, 0);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) values"
        " (100, 100, 'Picanha bovina resfriada embalada a vácuo', '7891000100103'),"
        " (101, 101, 'Fraldinha', '7891000101100');"
        "insert into kaldo_ven.produto_ean (codigo_empresa, codigo_produto, natureza, codigo_ean, padrao) values"
        " (1, '100', 'P', '7890000001002', '13'), (1, '100', 'P', '17890000001009', '14'),"
        " (2, '101', 'P', '7890000001019', '13');"));
}

// Lays the trail from a box back to the animals. Box 9101 names production table 900, order 9001
// belongs to that table, weighings 9201 to 9203 belong to the order, and each names the lot that
// was deboned. Lot 9301 leads through quarteio to slaughter record 1. Lot 9303 is itself a box of
// table 800, so its trail starts over: order 8001, weighing 8201, lot 8301, record 3.
inline void producao(DbFixture &db)
{
    // The number of box 9101, 12345678901234567, is above 2^53, so a trip through a double would
    // turn it into 12345678901234568. Box 9102 has no slaughter date and no pallet, and orders
    // 9002 and 8001 have no slaughter date, so a reader meets nulls in these columns. Weighing
    // 9203 has no slaughter record, since lot 9303 comes from an earlier cut.
    db.exec(QStringLiteral(
        "insert into kaldo_pcp.familia (id_familia, descricao) values (1, 'Traseiro'), (2, 'Dianteiro');"
        "insert into kaldo_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_familia) values"
        " (900, 1, 1), (910, 1, 2), (800, 1, 1);"
        "insert into kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data_abate, sif) values"
        " (9001, 900, '2024-04-29 00:00:00', '1111'), (9002, 910, null, '1112'), (8001, 800, null, '1113');"
        "insert into kaldo_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, numero_caixa,"
        " codigo_sif, data_producao, data_abate, id_pallet_expedicao) values"
        " (9101, 900, 100, 12345678901234567, '1234', '2024-05-02 10:15:30', '2024-04-30 06:00:00', 'PAL-01'),"
        " (9102, 900, 101, 9102, '1234', '2024-05-02 10:16:00', null, null),"
        " (9103, 910, 100, 9103, '1234', '2024-05-03 07:00:00', '2024-04-29 06:00:00', 'PAL-02'),"
        " (9104, 900, 100, 9104, '1234', '2024-05-03 07:05:00', '2024-04-29 06:00:00', 'PAL-03'),"
        " (9301, null, null, 93010, '1234', null, null, null),"
        " (9302, null, null, 93020, '5678', null, null, null),"
        " (9303, 800, 100, 93030, '1234', '2024-04-30 15:00:00', null, null),"
        " (9304, null, null, 93040, '1234', null, null, null),"
        " (8301, null, 100, 83010, '1234', null, null, null);"
        "insert into kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada,"
        " data_movimento, id_registro_abate) values"
        " (9201, 9001, 9301, '2024-05-01 08:00:00', 1), (9202, 9001, 9302, '2024-05-01 09:00:00', 2),"
        " (9203, 9001, 9303, '2024-05-01 10:00:00', null), (9204, 9002, 9304, '2024-05-01 11:00:00', 4),"
        " (8201, 8001, 8301, '2024-04-30 14:00:00', 3);"
        "insert into kaldo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda) values"
        " (1, 9301, 1, '1'), (2, 9302, 2, '2'), (3, 8301, 3, '1'), (4, 9304, 4, '2');"
        "insert into kaldo_ven.item_recepcao_produto (id_item_recepcao_produto, data_abate, sif) values"
        " (71, '2024-04-26 00:00:00', '2222');"));
}

// The slaughter side in the schemas of a database (the local ones, or a
// link's): records, carcasses, batches, purchases, farms and receipts.
inline void abate(DbFixture &db)
{
    // Quarteio points to records 1 to 4, but record 2 is left out here, so a local join for lot
    // 9302 comes back empty. Purchase 41 has two receipts, 81 and 82, each with its own invoice
    // and GTA; a plain join doubles the rows of records 1 and 3, and a reader that wants one row
    // per record must gather 1500 and 1502. Farm 52 has no CNPJ, postal code, NIRF or CAR. For
    // record 1, peso1 and peso2 add up to 130.25 + 128.5 = 258.75.
    db.exec(QStringLiteral(
        "insert into kaldo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (1, 'Mediana'), (2, 'Uniforme');"
        "insert into kaldo_ven.entidade (id_entidade, nome, cpf_cnpj) values"
        " (71, 'João da Silva', '123.456.789-09'), (72, 'Maria Souza', '987.654.321-00');"
        "insert into kaldo_pec.propriedade_rural (id_propriedade_rural, descricao, cnpj_propriedade, id_entidade, cep,"
        " nirf, numero_car) values"
        " (51, 'Fazenda Boa Vista', '33.444.555/0001-66', 71, '79200000', '1234567-8', 'MS-5003-ABC'),"
        " (52, 'Sítio Três Irmãos', null, 72, null, null, null);"
        "insert into kaldo_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)"
        " values (41, 51, 71), (42, 52, 72);"
        "insert into kaldo_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) values"
        " (31, '2024-04-28 05:30:00', 31, 41), (32, '2024-04-29 06:00:00', 32, 42);"
        "insert into kaldo_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate, sexo, numero_dentes,"
        " id_qualidade_carcaca, codigo_empresa) values"
        " (1, 31, 15, 'M', 4, 1, 1), (3, 31, 16, 'F', null, 2, 1), (4, 32, 7, 'M', 2, 1, 1);"
        "insert into kaldo_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, peso1, peso2) values"
        " (1, 1, 130.25, 128.5), (3, 3, 110, 111.75), (4, 4, 98.5, 10000);"
        "insert into kaldo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values"
        " (81, 41), (82, 41), (83, 42);"
        "insert into kaldo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado,"
        " numero_nota_fiscal_produtor) values (1, 81, 1500), (2, 82, 1502), (3, 83, 88);"
        "insert into kaldo_pec.gta (id_gta, id_recebimento_gado, numero_gta) values"
        " (1, 81, 'GTA-0098'), (2, 82, 'GTA-0100'), (3, 83, 'GTA-0001');"
        "insert into kaldo_pec.grupo_especie (id_grupo_especie, descricao) values (1, 'BOVINO'), (2, 'BUBALINO');"
        "insert into kaldo_pec.especie_gado (id_especie_gado, id_grupo_especie) values (1, 1), (2, 2);"
        "insert into kaldo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado)"
        " values (1, 81, 1), (2, 83, 2);"));
}

// Ties the load list to the boxes. The path is romaneio, pedido, item_pedido, item_pedido_lote,
// and id_lote there is the id_lote_entrada that producao inserts, so both functions must agree on
// 9101 to 9104.
inline void pedidosDoRomaneio(DbFixture &db)
{
    // The invoice number, 7001 for order 5001, differs from the row id 61, so mixing the two shows
    // at once. The weights have from no decimals to three, and the two boxes of order 5001 add up
    // to 12.345 + 1234.5 = 1246.845.
    db.exec(QStringLiteral(
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa) values (500, 1);"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, codigo_empresa) values"
        " (5001, 500, 20, 1), (5002, 500, 21, 1), (5003, 500, 22, 1);"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_nota_saida, sequencial_romaneio, sequencial_pedido,"
        " nota_saida, situacao) values (61, 61, 500, 5001, 7001, 'I'), (62, 62, 500, 5002, 7002, 'I'),"
        " (63, 63, 500, 5003, 7003, 'I');"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values"
        " (50011, 5001, 100), (50012, 5001, 101), (50021, 5002, 100), (50031, 5003, 100);"
        "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso) values"
        " (1, 50011, 9101, 12.345), (2, 50012, 9102, 1234.5), (3, 50021, 9103, 8.2), (4, 50031, 9104, 5);"));
}

// The unit of company 2 reaches its slaughter side through FRIGO_TL: the
// link's four schemas with record 2 and what it joins.
inline void linkFrigoTL(DbFixture &db, const QString &link = QStringLiteral("FRIGO_TL"))
{
    // The link argument changes this stored text alone; the schemas below keep the prefix
    // frigo_tl_ whatever name a test passes.
    RegistroFixtura::executa(db,
                             QStringLiteral("insert into kaldo.unidade (id_unidade, descricao, codigo_empresa, dblink)"
                                            " values (1, 'Unidade Três Lagoas', 2, ?)"),
                             {link});
    // Box number 93020 is that of lot 9302, so this row tells that the lot came from company 2.
    // The trail then goes on to the unit with the same company code and its link name.
    db.exec(QStringLiteral(
        "insert into kaldo_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, numero_caixa,"
        " codigo_empresa_origem) values (1, 93020, 2);"));
    // The linked database is played by prefixed schemas in the same one: kaldo_pec becomes
    // frigo_tl_kaldo_pec.
    const QString p = QStringLiteral("frigo_tl_");
    QString sql;
    // Schemas must come before the tables in the combined script. Nothing here tolerates an
    // existing schema, so a second call on the same database fails.
    for (const char *esquema : {"kaldo_pec", "kaldo_fis", "kaldo_ven", "kaldo_fin"})
        sql += QStringLiteral("create schema %1%2;").arg(p, QLatin1String(esquema));
    // Each table copies the columns, not-null rules and defaults of its local namesake:
    // frigo_tl_kaldo_pec.gta is made like kaldo_pec.gta. Keys and indexes are not copied. The
    // local tables must exist first, and a column they gain appears here by itself.
    for (const char *tabela : {"kaldo_pec.registro_abate", "kaldo_pec.carcaca_pesagem", "kaldo_pec.qualidade_carcaca",
                               "kaldo_pec.lote_abate", "kaldo_pec.ordem_compra_gado", "kaldo_pec.propriedade_rural",
                               "kaldo_pec.recebimento_gado", "kaldo_pec.nota_fiscal_produtor", "kaldo_pec.gta",
                               "kaldo_pec.grupo_especie", "kaldo_pec.especie_gado", "kaldo_pec.item_recebimento_gado",
                               "kaldo_fis.empresa", "kaldo_ven.entidade", "kaldo_fin.cep", "kaldo_fin.cidade"})
        sql += QStringLiteral("create table %1%2 (like %2 including defaults);").arg(p, QLatin1String(tabela));
    db.exec(sql);
    // The record, carcass, quality, farm, entity, purchase, batch and receipt ids do not occur
    // among the local rows of abate. A statement that takes one of these tables from the wrong
    // side therefore finds no row instead of quietly mixing two databases; quality 9, for example,
    // is missing locally. The closing analyze covers the copied tables, which estatisticas leaves
    // out.
    db.exec(QStringLiteral(
        "insert into frigo_tl_kaldo_fin.cidade (id_cidade, descricao, uf, latitude, longitude) values"
        " (12, 'Três Lagoas', 'MS', '-20.7849', '-51.7007');"
        "insert into frigo_tl_kaldo_fin.cep (cep, codigo_cidade) values ('79600000', 12);"
        "insert into frigo_tl_kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf, cidade, sif) values"
        " (2, 'Frigorífico Três Lagoas', '44.555.666/0001-77', 'MS', 'Três Lagoas', '5678');"
        "insert into frigo_tl_kaldo_ven.entidade (id_entidade, nome, cpf_cnpj) values (96, 'Pedro Lima', '111.222.333-44');"
        "insert into frigo_tl_kaldo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (9, 'Gorda');"
        "insert into frigo_tl_kaldo_pec.propriedade_rural (id_propriedade_rural, descricao, cnpj_propriedade,"
        " id_entidade, cep, nirf, numero_car) values (95, 'Estância do Sul', null, 96, '79600000', '7654321-0', 'MS-9');"
        "insert into frigo_tl_kaldo_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural,"
        " id_entidade_proprietario) values (91, 95, 96);"
        "insert into frigo_tl_kaldo_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) values"
        " (61, '2024-04-27 04:00:00', 61, 91);"
        "insert into frigo_tl_kaldo_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate, sexo,"
        " numero_dentes, id_qualidade_carcaca, codigo_empresa) values (2, 61, 3, 'F', 6, 9, 2);"
        "insert into frigo_tl_kaldo_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, peso1, peso2) values"
        " (2, 2, 101.5, 102.25);"
        "insert into frigo_tl_kaldo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (97, 91);"
        "insert into frigo_tl_kaldo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado,"
        " numero_nota_fiscal_produtor) values (7, 97, 3001);"
        "insert into frigo_tl_kaldo_pec.gta (id_gta, id_recebimento_gado, numero_gta) values (7, 97, 'GTA-7777');"
        "insert into frigo_tl_kaldo_pec.grupo_especie (id_grupo_especie, descricao) values (1, 'BOVINO');"
        "insert into frigo_tl_kaldo_pec.especie_gado (id_especie_gado, id_grupo_especie) values (1, 1);"
        "insert into frigo_tl_kaldo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
        " id_especie_gado) values (1, 97, 1);"
        "analyze frigo_tl_kaldo_pec.registro_abate, frigo_tl_kaldo_pec.carcaca_pesagem,"
        " frigo_tl_kaldo_pec.qualidade_carcaca, frigo_tl_kaldo_pec.lote_abate, frigo_tl_kaldo_pec.ordem_compra_gado,"
        " frigo_tl_kaldo_pec.propriedade_rural, frigo_tl_kaldo_pec.recebimento_gado,"
        " frigo_tl_kaldo_pec.nota_fiscal_produtor, frigo_tl_kaldo_pec.gta, frigo_tl_kaldo_pec.grupo_especie,"
        " frigo_tl_kaldo_pec.especie_gado, frigo_tl_kaldo_pec.item_recebimento_gado, frigo_tl_kaldo_fis.empresa,"
        " frigo_tl_kaldo_ven.entidade, frigo_tl_kaldo_fin.cep, frigo_tl_kaldo_fin.cidade;"));
}

// Statistics of what the document reads: without them the planner takes
// the small tables for large ones, and the origin statement's cost would
// bring in the JIT compiler (seconds per statement).
inline void estatisticas(DbFixture &db)
{
    // ANALYZE samples the rows present at that moment, so this has to follow the inserts.
    db.exec(QStringLiteral(
        "analyze kaldo_ven.parametros, kaldo_fis.empresa, kaldo_fin.cliente, kaldo_fin.cep, kaldo_fin.cidade,"
        " kaldo_ven.produto, kaldo_ven.produto_ean, kaldo_ven.pedido, kaldo_mat.nota_saida, kaldo_ven.item_pedido,"
        " kaldo_ven.item_pedido_lote, kaldo_pcp.lote_entrada, kaldo_pcp.tabela_pcp, kaldo_pcp.familia,"
        " kaldo_pcp.ordem_producao, kaldo_pec.pesagem_desossa, kaldo_pcp.quarteio, kaldo_ven.item_recepcao_produto,"
        " kaldo_ven.consistencia_item_recepcao, kaldo.unidade, kaldo_pec.registro_abate, kaldo_pec.carcaca_pesagem,"
        " kaldo_pec.qualidade_carcaca, kaldo_pec.lote_abate, kaldo_pec.ordem_compra_gado, kaldo_pec.propriedade_rural,"
        " kaldo_ven.entidade, kaldo_pec.recebimento_gado, kaldo_pec.nota_fiscal_produtor, kaldo_pec.gta,"
        " kaldo_pec.grupo_especie, kaldo_pec.especie_gado, kaldo_pec.item_recebimento_gado, kaldo_ven.safetrace,"
        " kaldo_ven.safetrace_pedido"));
}

// Everything above, the link included.
inline void completo(DbFixture &db)
{
    // The order matters: bancoHost comes before all rows, linkFrigoTL copies table definitions and
    // needs the local ones, and estatisticas has to see the finished data. Call this once per
    // database, since the link's schemas can be created only once.
    RegistroFixtura::bancoHost(db);
    parametros(db);
    cadastros(db);
    producao(db);
    abate(db);
    pedidosDoRomaneio(db);
    linkFrigoTL(db);
    estatisticas(db);
}

// Returns an empty array both for an empty file and for one that cannot be opened. chamadas relies
// on this: a log that does not exist yet reads as no calls.
inline QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads an expected document from the folder named by KALDO_TEST_DATA and decodes it as UTF-8. A
// file that is not found gives an empty string rather than an error, so the mistake shows up as a
// failed comparison.
inline QString golden(const QString &nome)
{
    return QString::fromUtf8(lerArquivo(qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome));
}

// One call the fake sender library received: its four arguments as bytes.
struct ChamadaEnvio
{
    // chamadas fills these by position, so a reordered field would receive another argument's
    // bytes. Nothing is decoded, which lets a test check the encoding that reached the library.
    QByteArray url, documento, usuario, senha;
};

// The fake library's record of calls and its script of replies, in a folder
// of the test's own; the library itself through the deployment setting.
class BibliotecaFalsa
{
public:
    // The environment variables belong to the whole process, so one object at a time may live: a
    // second would redirect the log of the first, and its destructor would clear the settings for
    // both. KALDO_FAKE_SAFETRACE has to hold the fake library's path, which becomes the path the
    // export loads.
    BibliotecaFalsa()
    {
        m_log = m_dir.filePath(QStringLiteral("chamadas.log"));
        m_roteiro = m_dir.filePath(QStringLiteral("roteiro.txt"));
        qputenv("KALDO_FAKE_SAFETRACE_LOG", m_log.toLocal8Bit());
        qputenv("KALDO_FAKE_SAFETRACE_ROTEIRO", m_roteiro.toLocal8Bit());
        usar(qgetenv("KALDO_FAKE_SAFETRACE"));
    }
    // Unsets the variables instead of restoring earlier values. The body runs before the members
    // are destroyed, so the paths are withdrawn before QTemporaryDir deletes the folder.
    ~BibliotecaFalsa()
    {
        qunsetenv("KALDO_FAKE_SAFETRACE_LOG");
        qunsetenv("KALDO_FAKE_SAFETRACE_ROTEIRO");
        qunsetenv("KALDO_BIBLIOTECASAFETRACE");
    }
    // A copy would clear the shared environment variables on its own end, while the first object
    // still needs them.
    BibliotecaFalsa(const BibliotecaFalsa &) = delete;
    BibliotecaFalsa &operator=(const BibliotecaFalsa &) = delete;

    // The library the export loads (the setting "BibliotecaSafeTrace").
    void usar(const QByteArray &caminho) { qputenv("KALDO_BIBLIOTECASAFETRACE", caminho); }
    // The replies of the next calls, one per line, as Windows-1252 bytes.
    void responde(const QList<QByteArray> &respostas)
    {
        // WriteOnly truncates, so each call replaces the whole script. A line feed ends a reply,
        // so a reply cannot contain one. A failing QVERIFY leaves just this function; the test is
        // marked as failed, but its body goes on.
        QFile f(m_roteiro);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const QByteArray &r : respostas)
            f.write(r + '\n');
    }
    // Reads the log as a run of fields, each a decimal byte count, a colon, that many bytes and
    // one closing byte. The count decides the end, so a field may itself hold colons and line
    // breaks, as an XML document can. Four fields in a row make one call.
    QList<ChamadaEnvio> chamadas() const
    {
        const QByteArray log = lerArquivo(m_log);
        QList<QByteArray> partes;
        qsizetype i = 0;
        // Take a log with 3:abc, a closing byte, then 2:xy. The colon is at 1, n is 3, the field
        // is abc, and i becomes 1 + 1 + 3 + 1 = 6, where the next count starts.
        while (i < log.size()) {
            const qsizetype doisPontos = log.indexOf(':', i);
            // Without a further colon the rest is no complete field, so reading stops.
            if (doisPontos < 0)
                break;
            const qsizetype n = log.mid(i, doisPontos - i).toLongLong();
            partes << log.mid(doisPontos + 1, n);
            i = doisPontos + 1 + n + 1;
        }
        QList<ChamadaEnvio> lista;
        // The bound k + 3 keeps all four indices in range. With 6 fields one call is returned and
        // the two left over are dropped.
        for (qsizetype k = 0; k + 3 < partes.size(); k += 4)
            lista.append({partes[k], partes[k + 1], partes[k + 2], partes[k + 3]});
        return lista;
    }
    QString pasta() const { return m_dir.path(); }

private:
    // Owns the folder: its removal takes log and script along, so a new object starts without
    // earlier calls.
    QTemporaryDir m_dir;
    QString m_log;
    QString m_roteiro;
};

} // namespace SafeTraceFixtura
