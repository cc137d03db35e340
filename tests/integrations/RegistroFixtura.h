/*
 * Supplies the rows and the parameterised insert that the other integration fixtures build on. A
 * test first calls bancoHost so that modules find connection parameters to copy, then registers
 * the APIs it needs, then loads documents, with produtos ahead of the others because their rows
 * name its product ids. Inserts with caller values go through executa, which reports a failing
 * statement to the running test; the fixed scripts go through db.exec.
 */
#pragma once
// The integration tests' registry: the host's component "Data_Base" with
// the connection parameters the modules' own connections copy, the webhook
// API at a fake, a checkout API, and one reclassification document of each
// kind (OP 100, NF 200, FAT load list 300, EP 400).
#include "platform/core/TDatabase.h"
#include "support/DbFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QVariant>

namespace RegistroFixtura {

// The plain password. registraWebhook stores it with a blank on each side, so a test comparing
// with this constant also checks that the reader trims it.
inline const QString kSenhaApi = QStringLiteral("Senha-Webhook-9z");
// The SQL below repeats these ids as literals: 10 in registraWebhook, 20 and API 7 in
// registraCheckout. Change both places together.
inline constexpr int kRecursoWebhook = 10;
inline constexpr int kRecursoCheckout = 20;
inline constexpr int kApiCheckout = 7;

// "Data_Base" adopting the host connection, with the host's parameters.
inline TDatabase &bancoHost(DbFixture &db)
{
    TDatabase &host = db.dataBase();
    // Replaces the whole parameter list, so anything set on the component before this call is
    // lost. Each entry is one NAME=value string.
    host.Params = QStringList{QStringLiteral("SERVER NAME=") + db.serverUri(),
                              QStringLiteral("USER NAME=") + db.userName(), QStringLiteral("DEFAULT COMPANY=1")};
    // This is the component held by db and not a new one, so callers may ignore the result, as
    // NucleoMonitoramento does.
    return host;
}

// Values fill the question marks by position, and a null QVariant stores an SQL null. Pass a
// single statement; the scripts of several statements in these fixtures go through db.exec,
// without bindings.
inline void executa(DbFixture &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db.host());
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    // The failure is recorded against the running test, but qFail does not by itself leave the
    // caller, so later statements may still run. File and line point at this header, which is why
    // the message includes the SQL and the database error.
    if (!q.exec())
        QTest::qFail(qPrintable(sql + QLatin1Char('\n') + q.lastError().text()), __FILE__, __LINE__);
}

// API 1 "BrovalinWebhooks" at url with the resource "Reclassificacao" at
// caminho; a second resource of the same API for the supersede tests.
inline void registraWebhook(DbFixture &db, const QUrl &url, const QString &caminho,
                            const QString &nomeApi = QStringLiteral("BrovalinWebhooks"),
                            const QString &senha = kSenhaApi)
{
    // User and password are stored padded with blanks. The outer QString(...) turns the
    // concatenation into a real string before it becomes a QVariant, which also holds when Qt's
    // string builder makes + return an expression type.
    executa(db, QStringLiteral("insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                               " values (1, ?, ?, ' kaldo ', ?)"),
            {nomeApi, url.toString(), QString(QStringLiteral(" ") + senha + QStringLiteral(" "))});
    // Only the path of resource 10 comes from the caller. Resource 11 has a fixed path and belongs
    // to the same API, so it shares URL and login.
    executa(db, QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso,"
                               " id_integracao_recurso, stored_procedure) values"
                               " (1, 'Reclassificacao', 10, ?), (1, 'Estorno', 11, 'webhooks/estorno')"),
            {caminho});
}

// No fake is started for the default URL. It suits tests that need the rows alone; one that
// exchanges requests should pass the URL of its running fake.
inline void registraCheckout(DbFixture &db, const QString &url = QStringLiteral("http://127.0.0.1:1/checkout/"))
{
    executa(db, QStringLiteral("insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)"
                               " values (7, 'Checkout Cielo', ?, 'loja', 'segredo-checkout')"),
            {url});
    // Ids 20 and 21 do not overlap the webhook's 10 and 11, so both APIs can be registered in one
    // database and a log row's resource id tells which was used.
    db.exec(QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso,"
                           " id_integracao_recurso, stored_procedure) values"
                           " (7, 'CriarLinkPagamento', 20, 'v1/links'), (7, 'Token', 21, 'oauth/token')"));
}

inline int contaLog(DbFixture &db)
{
    // Counts the log rows of every API and resource, so with several registered a test should
    // compare the count before and after its action.
    return db.scalar(QStringLiteral("select count(*) from kaldo_mat.integracao_log")).toInt();
}

// Products, materials and the EFD item type shared by the documents.
inline void produtos(DbFixture &db)
{
    // Must run before the document functions. Material 501 has no EFD item type, and products 1002
    // and 1003 both use it, which gives the null case. Only the kit, product 12, is flagged
    // romaneio_composicao; it and product 11 are flagged apuracao_quantidade_expedida. Material
    // 601, used by NF 200, is absent here.
    db.exec(QStringLiteral(
        "insert into kaldo_fis.tipo_item_efd (id_tipo_item_efd, codigo, descricao) values (1, '04', 'Produto acabado');"
        "insert into kaldo_mat.material (codigo_material, id_tipo_item_efd) values"
        " (500, 1), (501, null), (600, 1), (610, 1), (612, 1), (741, 1), (742, 1);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material,"
        " romaneio_composicao, apuracao_quantidade_expedida) values"
        " (1, 1001, 'Carcaça', 500, null, null), (2, 1002, 'Dianteiro', 501, null, null),"
        " (3, 1003, 'Traseiro', 501, null, null),"
        " (10, 2010, 'Meia carcaça', 600, null, null), (11, 2011, 'Costela', 610, null, 1),"
        " (12, 2012, 'Kit churrasco', 612, 1, 1),"
        " (20, 3020, 'Picanha', 500, null, null), (21, 3021, 'Alcatra', 501, null, null),"
        " (22, 3022, 'Maminha', 500, null, null), (23, 3023, 'Fraldinha', 501, null, null),"
        " (40, 4040, 'Dianteiro desossado', 500, null, null), (41, 4041, 'Acém', 741, null, null),"
        " (42, 4042, 'Peito', 742, null, null);"));
}

// OP 100: order of product 1001, table items 1002 (two batches), 1003 and
// 1001 itself (dropped).
inline void documentoOP(DbFixture &db)
{
    // Product 1002 has batches of 10.5 and 12.25, 22.75 together, and 1003 has one of 7. The order
    // sits in almoxarifado 3 while its batches are in 5 and 6, so a result shows which of them was
    // read.
    db.exec(QStringLiteral(
        "insert into kaldo_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_criacao, operacao) values"
        " (100, 1, timestamp '2024-03-05 08:30:00', 'C');"
        "insert into kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, codigo_almoxarifado)"
        " values (1, 100, 1, 3);"
        "insert into kaldo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto) values"
        " (1, 100, 2), (2, 100, 3), (3, 100, 1);"
        "insert into kaldo_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, codigo_almoxarifado, peso)"
        " values (1, 100, 2, 5, 10.5), (2, 100, 2, 5, 12.25), (3, 100, 3, 6, 7), (4, 100, 1, 5, 3);"));
}

// NF 200: note 4455/1 of entity 30 with entry materials 600 and 601; its
// reception carries costela (quantities 3 and 0) and a kit counted by its
// composition.
inline void documentoNF(DbFixture &db)
{
    // A reception is tied to the note by number, series and entity together. Reception 2 matches
    // on number and entity but has series '2', and its 99s would stand out in a total. Material
    // 600 leads to product 10, whose children are 11 and 12; no product uses 601. The two costela
    // rows weigh 40.5 + 9.5 = 50, and the second has quantity 0 but still a weight.
    db.exec(QStringLiteral(
        "insert into kaldo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, codigo_empresa, data_entrada,"
        " nota_entrada, serie, id_entidade) values (1, 200, 2, timestamp '2024-03-04 14:00:00', 4455, '1', 30);"
        "insert into kaldo_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade)"
        " values (1, 200, 600, 10), (2, 200, 601, 5);"
        "insert into kaldo_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade, codigo_almoxarifado)"
        " values (10, 11, 2.5, 4), (10, 12, 1.5, 4), (12, 11, 0.5, 4);"
        "insert into kaldo_ven.recepcao_produto (id_recepcao_produto, numero_nota_entrada, serie, id_entidade) values"
        " (1, 4455, '1', 30), (2, 4455, '2', 30);"
        "insert into kaldo_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto,"
        " codigo_almoxarifado, quantidade, peso) values"
        " (1, 1, 11, 4, 3, 40.5), (2, 1, 11, 4, 0, 9.5), (3, 1, 12, 4, 7, 1), (4, 2, 11, 4, 99, 99);"));
}

// FAT load list 300: three orders, the earliest of company 3; one batch of
// the entry account's own product (dropped).
inline void documentoFAT(DbFixture &db)
{
    // The earliest order, 32, is inserted second, so taking the first row instead of the earliest
    // date would give company 1 rather than 3. Product 21 has batches of 100.125 and 50, so
    // 150.125 against account 900, and product 23 has 30 against 901. The batch of 5 is product
    // 20, which is also the product of account 900.
    db.exec(QStringLiteral(
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao) values"
        " (31, 300, 1, timestamp '2024-03-07 10:00:00'), (32, 300, 3, timestamp '2024-03-06 09:00:00'),"
        " (33, 300, 1, timestamp '2024-03-08 11:00:00');"
        "insert into kaldo_ven.conta_corrente_produto (seq_conta_corrente, sequencial_produto) values (900, 20), (901, 22);"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
        " seq_conta_corrente_entrada) values (311, 31, 21, 900), (321, 32, 23, 901), (331, 33, 20, 900);"
        "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto,"
        " codigo_almoxarifado, peso) values"
        " (1, 311, 21, 2, 100.125), (2, 311, 21, 2, 50), (3, 321, 23, 2, 30), (4, 331, 20, 2, 5);"));
}

// EP 400: order of product 4040 with two weighings; stock exits of its
// composition's children acém and peito (other movements left out).
inline void documentoEP(DbFixture &db)
{
    // Entries 941 and 942 are the ones that count. Of the rest, 943 has movement type 2, 944 has
    // operacao 'E', and 945 has quantidade 0 although quantidade2 is 1. The weighings give 20 +
    // 30.5 = 50.5. The number 41 is both the production order's id and the product id of acém, so
    // a join on the wrong column can still find rows.
    db.exec(QStringLiteral(
        "insert into kaldo_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_criacao, operacao) values"
        " (400, 1, timestamp '2024-03-09 06:15:00', 'D');"
        "insert into kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, codigo_almoxarifado)"
        " values (41, 400, 40, 8);"
        "insert into kaldo_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade, codigo_almoxarifado)"
        " values (40, 41, 1, 9), (40, 42, 1, 9);"
        "insert into kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso) values (1, 41, 20), (2, 41, 30.5);"
        "insert into kaldo_mat.tipo_movimentacao (id_tipo_movimentacao, descricao, classificacao) values"
        " (1, 'Reclassificação', 'R'), (2, 'Transferência', 'T');"
        "insert into kaldo_ven.conta_corrente_produto (seq_conta_corrente, sequencial_produto, id_tipo_movimentacao,"
        " documento, operacao, quantidade, quantidade2) values"
        " (941, 41, 1, 400, 'S', 1, 1), (942, 42, 1, 400, 'S', 2, 2), (943, 42, 2, 400, 'S', 1, 1),"
        " (944, 41, 1, 400, 'E', 1, 1), (945, 41, 1, 400, 'S', 0, 1);"));
}

inline void documentos(DbFixture &db)
{
    // First, because the documents refer to its products. The four that follow use separate
    // document ids and do not read each other's rows, so their order is free and they can share
    // one database.
    produtos(db);
    documentoOP(db);
    documentoNF(db);
    documentoFAT(db);
    documentoEP(db);
}

} // namespace RegistroFixtura
