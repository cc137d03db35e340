/*
 * Builds two separately owned databases, publishes the second one's address through environment
 * variables and seeds both with the same master data, so a transfer can run between them. The
 * static helpers take the database as a parameter, so the same call can put an order, item or box
 * on either side. After a run, one group of readers gives back the logged calls and another
 * flattens the affected tables into text for a before-and-after comparison. The environment is
 * shared by the whole process, so two of these objects alive at once would overwrite each other's
 * settings.
 */
#pragma once
// Two databases for the box transfer: the local one (the host connection,
// "Data_Base") and a master of its own, reached through the settings the
// module reads (KALDO_BANCOMASTERSERVIDOR, KALDO_BANCOMASTERUSUARIO).
// Clients, categories and products stand on both; orders, items and boxes
// are made where each test wants them. Both databases log the replication
// mode's switches (kaldo_pkg_rpl.chamada_teste).
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

namespace TransferenciaCaixasTeste {

// Product keys: two plain, a kit composed of both, a box of kits (two
// levels down to the plain ones), a similar pair (40 stands in for 60),
// one composite by its material.
enum Produto : qlonglong {
    // Has a material (100) whose composicao_virtual is 0, whereas 11 has none, so both ways of not
    // being virtual are covered.
    FileMignon = 10,
    Picanha = 11,
    Kit = 20,
    // Its one composicao row points to 20, not to 10 or 11, so a single-level lookup stops at the
    // kit.
    CaixaKits = 30,
    Similar = 40,
    // Has romaneio_composicao 0 and no composicao rows; material 500 alone marks it as composite.
    Virtual = 50,
    Substituido = 60,
};

struct Bancos
{
    std::unique_ptr<DbFixture> local = std::make_unique<DbFixture>();
    std::unique_ptr<DbFixture> master = std::make_unique<DbFixture>();

    Bancos()
    {
        local->dataBase();
        // Must be set before the code under test reads them, hence in the constructor and not in
        // the individual tests.
        qputenv("KALDO_BANCOMASTERSERVIDOR", master->serverUri().toUtf8());
        qputenv("KALDO_BANCOMASTERUSUARIO", master->userName().toUtf8());
        // Removed so that a value inherited from the shell cannot enter the run.
        qunsetenv("KALDO_BANCOMASTERSENHA");
        for (DbFixture *db : {local.get(), master.get()})
            cadastros(*db);
        // Keys the master gives are told apart from the local ones.
        master->exec(QStringLiteral("select setval('kaldo_ven.sq_item_pedido_lote', 90000)"));
        // setval marks the given value as used, so the next key is 50001 here and 90001 on the
        // master. Ids passed to caixa() are explicit and do not move the sequence.
        local->exec(QStringLiteral("select setval('kaldo_ven.sq_item_pedido_lote', 50000)"));
    }
    // Runs before the members are destroyed, so no later test finds the address of a database that
    // is gone.
    ~Bancos() { qunsetenv("KALDO_BANCOMASTERSERVIDOR"); }

    // Runs once per database: chamada_teste is created without "if not exists", so a second call
    // on the same one fails. The replaced functions log by insert, so a rolled back transaction
    // takes its log rows with it.
    static void cadastros(DbFixture &db)
    {
        db.exec(QStringLiteral(
            "insert into kaldo_fin.cliente (codigo_cliente, razao_social) values (1, 'FRIGORIFICO UM LTDA'), (2, 'MERCADO DOIS SA');"
            "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada)"
            " values (1, 'COM CONSISTENCIA', 1), (2, 'SEM CONSISTENCIA', 0);"
            "insert into kaldo_mat.material (codigo_material, composicao_virtual) values (500, 1), (100, 0);"
            "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, romaneio_composicao,"
            " codigo_material) values (10, 100, 'FILE MIGNON', 0, 100), (11, 110, 'PICANHA', 0, null),"
            " (20, 200, 'KIT CHURRASCO', 1, null), (30, 300, 'CAIXA DE KITS', 1, null),"
            " (40, 400, 'FILE SIMILAR', 0, null), (50, 500, 'KIT VIRTUAL', 0, 500), (60, 600, 'CONTRAFILE', 0, null);"
            "insert into kaldo_ven.composicao values (20, 10), (20, 11), (30, 20);"
            "insert into kaldo_ven.grupo_produto values (40, 60);"
            "insert into kaldo_pcp.item_tabela_pcp values (1, '1234');"
            "create table kaldo_pkg_rpl.chamada_teste (id bigserial primary key, rotina text not null);"
            "create or replace function kaldo_pkg_rpl.enable_replication_mode() returns void language plpgsql as $$"
            " begin insert into kaldo_pkg_rpl.chamada_teste (rotina) values ('enable');"
            " perform set_config('kaldo_pkg_rpl.replication_mode', '1', false); end $$;"
            "create or replace function kaldo_pkg_rpl.disable_replication_mode() returns void language plpgsql as $$"
            " begin insert into kaldo_pkg_rpl.chamada_teste (rotina) values ('disable');"
            " perform set_config('kaldo_pkg_rpl.replication_mode', '0', false); end $$;"));
    }

    // The order number follows the key: seq 5 gives 7005. The defaults pick category 1, which has
    // gera_consistencia_entrada set.
    static void pedido(DbFixture &db, qlonglong seq, const QString &situacao = QStringLiteral("A"), int categoria = 1,
                       qlonglong cliente = 1)
    {
        db.exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, data_emissao,"
                               " codigo_cliente, codigo_empresa, situacao, sequencial_categoria_pedido)"
                               " values (%1, %1 + 7000, timestamp '2024-03-01 08:00:00', %2, 1, '%3', %4)")
                    .arg(seq)
                    .arg(cliente)
                    .arg(situacao)
                    .arg(categoria));
    }

    static void item(DbFixture &db, qlonglong seq, qlonglong pedido, qlonglong produto)
    {
        db.exec(QStringLiteral("insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
                               " sequencial_produto) values (%1, %2, %3)")
                    .arg(seq)
                    .arg(pedido)
                    .arg(produto));
    }

    // A box with every column filled, so the copy shows what it keeps and clears.
    static void caixa(DbFixture &db, qlonglong id, qlonglong item, qlonglong produto, const QString &numero,
                      const QString &peso = QStringLiteral("12.3456"))
    {
        // numero and peso go in unquoted, so they must be SQL literals such as 123 or null. The
        // reference columns hold different numbers (77, 88, 99, 66, 55, 44), which makes a value
        // copied into the wrong one visible.
        db.exec(QStringLiteral(
                    "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso,"
                    " numero_caixa, data_producao, sequencial_produto, sequencial_conta_corrente, quantidade,"
                    " data_movimentacao, peso_embalagem, data_devolucao, id_item_recepcao_produto, distribuido,"
                    " id_item_saida_produto, conta_corrente_cancelada, liberado, id_lote_validade, usuario_criacao,"
                    " id_item_prateleira, codigo_almoxarifado)"
                    " values (%1, %2, 77, %5, %4, timestamp '2024-02-28 06:30:00', %3, 88, 2,"
                    " timestamp '2024-02-29 10:15:00', 0.35, timestamp '2024-03-02 00:00:00', 99, 1, 66, 1, 0, 55,"
                    " 'PRODUCAO', 44, 3)")
                    .arg(id)
                    .arg(item)
                    .arg(produto)
                    .arg(numero, peso));
    }

    static void sif(DbFixture &db, qlonglong id, const QString &numero, const QString &codigo, bool daTabela = false)
    {
        // Values are positional, so they follow the table's column order; numero is bare SQL while
        // codigo is quoted.
        db.exec(QStringLiteral("insert into kaldo_pcp.lote_entrada values (%1, %2, '%3', %4)")
                    .arg(id)
                    .arg(numero, codigo, daTabela ? QStringLiteral("1") : QStringLiteral("null")));
    }

    static void consistencia(DbFixture &db, qlonglong id, qlonglong pedido, const QString &numero)
    {
        db.exec(QStringLiteral("insert into kaldo_ven.consistencia_item_recepcao (id_consistencia_item_recepcao,"
                               " sequencial_pedido, numero_caixa) values (%1, %2, %3)")
                    .arg(id)
                    .arg(pedido)
                    .arg(numero));
    }

    // What a run may change, as one text per database (the switches of the
    // replication mode are left out: a failed run switches it off again).
    static QString retrato(DbFixture &db)
    {
        QStringList partes;
        // A table added to what the transfer writes must be added here too, or its changes go
        // unnoticed.
        for (const char *tabela : {"kaldo_ven.item_pedido_lote", "kaldo_ven.item_pedido", "kaldo_ven.controle_etiqueta",
                                   "kaldo_ven.consistencia_item_recepcao", "kaldo_ven.controle_transferencia_master",
                                   "kaldo_ven_pkg_item_pedido_lote.chamada"}) {
            // Rows are sorted by their own text because an update can change the physical order
            // without changing the data. string_agg yields null on an empty table, which coalesce
            // turns into an empty part.
            partes << db.scalar(QStringLiteral("select coalesce(string_agg(t::text, ';' order by t::text), '') from %1 t")
                                    .arg(QLatin1String(tabela)))
                          .toString();
        }
        // Counts two-phase transactions left prepared. The view covers the whole server, hence the
        // filter on the current database.
        partes << db.scalar(QStringLiteral("select count(*) from pg_prepared_xacts where database = current_database()"))
                      .toString();
        return partes.join(QLatin1Char('|'));
    }

    static QStringList chamadas(DbFixture &db, const QString &rotina)
    {
        return db.column(QStringLiteral("select argumento from kaldo_ven_pkg_item_pedido_lote.chamada where rotina = '%1'"
                                        " order by id").arg(rotina));
    }

    // Switching on and then off reads as enable, disable.
    static QStringList replicacao(DbFixture &db)
    {
        return db.column(QStringLiteral("select rotina from kaldo_pkg_rpl.chamada_teste order by id"));
    }
};

} // namespace TransferenciaCaixasTeste
