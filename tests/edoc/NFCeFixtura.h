/*
 * Seeds a coupon database through one session and lets the code under test work on it through
 * another. Building a Banco runs the whole sequence: registers first, then the coupons that refer
 * to them, then a second connection that is adopted as the shared one; destroying it releases that
 * connection before the database goes. Tests change and inspect rows through db, while the coupon
 * operations see just what has been committed there. The constants at the top name the two seeded
 * coupons and their access keys, and the inserts are built from the same key constants.
 */
#pragma once
// Point-of-sale coupons for the coupon tests, written straight into a fresh
// test database: company 1 (a market in Joinville, SC) with its manager
// settings, four points of sale (1 and 2 online, 3 inactive, 4 offline),
// payment forms, a marketplace category, a customer in Curitiba, the start
// dates of NT 2020.005 and NT 2020.006 for model 65, and two coupons:
// 1001, an NFC-e with two items, a TEF card receipt (and a cancelled one)
// and cash with change; 1002, an NF-e issued from the point of sale.
//
// The coupon operations run on the shared connection: the test adopts a
// second connection to the same database as "DBXConnection".
#include "support/DbFixture.h"

#include "edoc/core/CupomNFCe.h"
#include "platform/core/TDatabase.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace NFCeFixtura {

// Ids are doubles to match the id parameter of Banco::coluna, which turns them back into integers
// before they reach the SQL.
constexpr double Cupom = 1001;
constexpr double CupomNFe = 1002;
// The key agrees with the coupon's columns and must change with them: after the issuer's CNPJ come
// model 65, series 001, number 000001234, emission type 1 and code 00001001, matching serie '1',
// numero_cupom 1234 and senha_chave_acesso 1001.
inline const QString Chave = QStringLiteral("42261212345678000195650010000012341000010013");
// Here the key follows numero_documento 555 and serie_nfe '2', giving 55, 002 and 000000555, and
// not the coupon's own number 777 and series '1'. A mix-up of the two pairs therefore shows in a
// test.
inline const QString ChaveNFe = QStringLiteral("42261212345678000195550020000005551000010020");

inline void cadastros(DbFixture &db, int porta)
{
    // The port is the one value filled in, so the stored settings lead to the caller's fake
    // manager. Some rows exist for their gaps: company 2 has no settings, category 6 no
    // intermediary, payment form 3 is inactive, and the contingency reasons split at ";" into two
    // texts and two blanks. The last insert crosses four note versions with two models and two
    // environments, 4 x 2 x 2 = 16 rows. The time zone applies to the session that runs this.
    db.exec(QStringLiteral(
        "set time zone 'America/Sao_Paulo';"
        "insert into kaldo_pdv.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (1, 'Joinville', 4209102, 'SC'), (2, 'Curitiba', 4106902, 'PR'), (3, 'Castro', 4104907, 'PR');"
        "insert into kaldo_pdv.empresa (codigo_empresa, razao_social, fantasia, cgc, inscricao_estadual, endereco, numero,"
        " complemento, bairro, cep, fone, id_cidade, uf) values"
        " (1, 'Mercado Kaldo Ltda', 'Kaldo Market', '12.345.678/0001-95', '254.321.987', 'Rua XV de Novembro', '500',"
        "  'Loja 2', 'Centro', '89201-600', '(47) 3433-0000', 1, 'SC'),"
        " (2, 'Filial Sem Parametros', null, '98.765.432/0001-10', null, null, null, null, null, null, null, 1, 'SC');"
        "insert into kaldo_pdv.parametro_empresa (codigo_empresa, regime_tributario) values (1, 3);"
        "insert into kaldo_pdv.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,"
        " edoc_delimitador, edoc_motivos_contingencia, versao_xml_nfce, versao_xml, identificacao_ambiente_nfce,"
        " cnpj_resp_tecnico, nome_resp_tecnico, email_resp_tecnico, fone_resp_tecnico) values"
        " (1, '127.0.0.1', '%1', 'G1', 'caixa', 'segredo', '|', 'Sem internet; Falha SEFAZ ; ;', '4.00', '4.00', 2,"
        "  '99888777000166', 'Suporte Kaldo', 'suporte@kaldo.test', '4733330000');"
        "insert into kaldo_pdv.pdv (sequencial_pdv, codigo_empresa, descricao, ativo, modo_integracao, serie_nota,"
        " nfce_impressora, forma_impressao) values"
        " (1, 1, 'Caixa 1', 1, 'ONLINE', '1', 'Bobina Caixa 1', 'E'), (2, 1, 'Caixa 2', 1, 'ONLINE', '1', null, 'M'),"
        " (3, 1, 'Caixa 3', 0, 'ONLINE', '1', null, null), (4, 1, 'Caixa 4', 1, 'OFFLINE', '1', null, null);"
        "insert into kaldo_pdv.parametros_venda (codigo_empresa, serie) values (1, '2');"
        "insert into kaldo_pdv.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) values"
        " (1, '65', 'NFC-e'), (2, '55', 'NF-e');"
        "insert into kaldo_pdv.categoria_pedido (sequencial_categoria_pedido, descricao, utiliza_intermediador,"
        " cnpj_intermediador, identificacao_perfil) values"
        " (5, 'Venda marketplace', 1, '11222333000181', 'LOJA-77'), (6, 'Balcão', null, null, null);"
        "insert into kaldo_pdv.cliente (id_cliente, nome, cpf_cnpj, inscricao_estadual, endereco, numero, complemento,"
        " bairro, cep, fone, id_cidade, uf, email) values"
        " (10, 'Maria Consumidora', '123.456.789-09', null, 'Av. Sete de Setembro', '200', 'Ap 31', 'Centro',"
        "  '80010-000', '(41) 99988-7766', 2, 'PR', 'maria@cliente.test'),"
        " (11, 'Agropecuária Campos Gerais Ltda', '55.444.333/0001-22', '901.234.56-78', 'Rua das Flores', '10', null,"
        "  'Centro', '80020-000', '(41) 3333-0000', 2, 'PR', null);"
        "insert into kaldo_pdv.propriedade_rural (id_propriedade_rural, id_cliente, nome, cnpj, inscricao_estadual,"
        " endereco, numero, bairro, cep, id_cidade, uf) values"
        " (20, 11, 'Fazenda Boa Vista', '66.555.444/0001-33', '902.111.22-33', 'Estrada do Pinhão', 'km 12', 'Rural',"
        "  '84165-000', 3, 'PR');"
        "insert into kaldo_pdv.forma_pagamento (id_forma_pagamento, descricao, codigo_forma_pgto_sefaz, ativo) values"
        " (1, 'Dinheiro', '01', 1), (2, 'Cartão de crédito', '03', 1), (3, 'Crédito loja', '05', 0),"
        " (4, 'PIX', '17', 1), (5, 'Vale-presente da loja', '99', 1), (6, 'Cartão de débito', '04', 1);"
        "insert into kaldo_pdv.nota_tecnica_vigencia (codigo_tecnico, codigo_empresa, modelo_documento, versao, ambiente,"
        " data_vigencia)"
        " select n.codigo, 1, m.modelo, n.versao, a.ambiente, timestamp '2021-04-05 00:00:00'"
        "   from (values ('2020.005', '1.00'), ('2020.006', '1.00'), ('2020.006', '1.10'), ('2020.006', '1.20'))"
        "        n (codigo, versao)"
        "  cross join (values ('65'), ('55')) m (modelo)"
        "  cross join (values ('H'), ('P')) a (ambiente);")
                .arg(porta));
}

// Needs cadastros to have run on the same database: the coupons refer to its company, points of
// sale, categories, models, customer and payment forms by fixed id.
inline void cupons(DbFixture &db)
{
    // The amounts of coupon 1001 fit together, so change them as a set. The items give 51.80 +
    // 49.26 - 1.26 = 99.80, and receipts 1 and 2 pay 60.00 + 39.80 = 99.80. Receipt 3, of 10.00,
    // has both a CRT and a CNC operation and stays outside that sum. The second item's total is
    // rounded: 1.2345 x 39.90 = 49.25655, stored as 49.26. The blanks around the e-mail and the
    // NCM codes of uneven length are input for whatever formats them.
    db.exec(QStringLiteral(
        "insert into kaldo_pdv.cupom (id_cupom, situacao, chave_acesso, senha_chave_acesso, numero_cupom, serie,"
        " numero_documento, serie_nfe, criacao_user, criacao_data, data_emissao, tipo_emissao_nfce, codigo_empresa,"
        " sequencial_pdv, sequencial_categoria_pedido, id_modelo_documento_efd, cpf, id_cliente, email, valor_troco,"
        " informacoes_complementares) values"
        " (1001, 'D', '%1', 1001, 1234, '1', null, null, 'CAIXA1', timestamp '2026-12-16 10:29:00',"
        "  timestamp '2026-12-16 10:30:00', 1, 1, 1, 5, 1, '123.456.789-09', 10, ' maria@cliente.test ', 5.00,"
        "  'Volte sempre'),"
        " (1002, 'D', '%2', null, 777, '1', 555, '2', 'CAIXA2', timestamp '2026-12-16 11:00:00',"
        "  timestamp '2026-12-16 11:05:00', 1, 1, 2, 6, 2, '00000000000', null, null, 2.50, null);"
        "insert into kaldo_pdv.cupom_item (id_cupom_item, id_cupom, sequencia, codigo_produto, descricao, gtin,"
        " codigo_barras_interno, ncm, cest, cfop, descricao_cfop, unidade, quantidade, valor_unitario, valor_total,"
        " valor_desconto, icms_cst, icms_base, icms_aliquota, icms_valor, pis_cst, pis_base, pis_aliquota, pis_valor,"
        " cofins_cst, cofins_base, cofins_aliquota, cofins_valor, valor_aproximado_tributos) values"
        " (10011, 1001, 1, '1001', 'Arroz tipo 1 5kg', '7891000100103', null, '1006.30.21', '17.012.00', 5102,"
        "  'Venda de mercadoria', 'UN', 2, 25.90, 51.80, 0, '000', 51.80, 17, 8.81, '01', 51.80, 1.65, 0.85,"
        "  '01', 51.80, 7.60, 3.94, 12.00),"
        " (10012, 1001, 2, '2002', 'Carne moída', null, '2000001000015', '201.30.00', null, 5405,"
        "  'Venda de mercadoria com ST', 'KG', 1.2345, 39.90, 49.26, 1.26, '060', 0, 0, 0, '04', 0, 0, 0,"
        "  '04', 0, 0, 0, 9.50),"
        " (10021, 1002, 1, '1001', 'Arroz tipo 1 5kg', '7891000100103', null, '99', null, 5102,"
        "  'Venda de mercadoria', 'UN', 1, 25.90, 25.90, 0, '000', 25.90, 17, 4.40, '01', 25.90, 1.65, 0.43,"
        "  '01', 25.90, 7.60, 1.97, 6.00);"
        "insert into kaldo_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, valor, origem,"
        " recebimento_enviado) values"
        " (1, 1001, 2, 60.00, 'T', 1), (2, 1001, 1, 39.80, 'M', 1), (3, 1001, 2, 10.00, 'T', 1),"
        " (4, 1002, 1, 25.90, null, 1);"
        "insert into kaldo_pdv.cupom_tef_operacao (id_cupom_tef_operacao, id_cupom_recebimento, tipo, nome_rede,"
        " cnpj_rede, nome_administradora, codigo_autorizacao) values"
        " (1, 1, 'CRT', 'CIELO', '01.027.058/0001-91', 'MASTERCARD', 'A1B2C3'),"
        " (2, 3, 'CRT', 'CIELO', '01.027.058/0001-91', 'VISA', 'Z9Y8X7'), (3, 3, 'CNC', 'CIELO', null, 'VISA', null);")
                .arg(Chave, ChaveNFe));
}

// A fresh database with the registers, and the shared connection adopted
// from a second session on it.
struct Banco
{
    // Declared before the shared handle because members are destroyed in reverse order: the handle
    // goes first and the database it points to last.
    std::unique_ptr<DbFixture> db = std::make_unique<DbFixture>();
    QSqlDatabase compartilhada;

    // With comCupons false the database has the registers but no coupon, for tests that write
    // their own or need none.
    explicit Banco(int portaManager, bool comCupons = true)
    {
        db->dataBase();
        // Registers before coupons, since the coupon rows point at them.
        cadastros(*db, portaManager);
        if (comCupons)
            cupons(*db);
        // This is a separate session, so it does not see changes a test leaves uncommitted on db,
        // and session settings made there do not carry over to it.
        compartilhada = db->newConnection();
        // Adopting and releasing work on one shared connection with no handle to tell fixtures
        // apart, so keep a single Banco alive at a time.
        AdotarConexaoPDV(compartilhada);
    }
    // The body runs before the members are destroyed, so the shared connection is let go while its
    // session and database still exist.
    ~Banco() { LiberarConexaoPDV(); }

    QVariant coluna(double id, const QString &nome)
    {
        // The column name goes into the statement as it stands, so an SQL expression works too.
        // The id is cast because a double would be formatted with six significant digits, turning
        // 1234567 into 1.23457e+06. The read goes through db, so it shows what the shared
        // connection has committed.
        return db->scalar(QStringLiteral("select %1 from kaldo_pdv.cupom where id_cupom = %2").arg(nome).arg(qlonglong(id)));
    }
};

} // namespace NFCeFixtura
