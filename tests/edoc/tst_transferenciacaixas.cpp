// The box transfer's engine over a local database and a master of its own:
// look-ups on either side, the four kinds of move, the report of boxes that
// stay, the control rows, failures that leave both databases as they were
// and the settling of a two-phase commit a crash left prepared.
#include "TransferenciaCaixasFixtura.h"

#include "edoc/core/BancoMaster.h"
#include "edoc/core/TransferenciaCaixas.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace TransferenciaCaixasTeste;
using TransferenciaCaixas::Local;
using TransferenciaCaixas::Remoto;

namespace {

// Fixed clock handed to the engine in init(), so that the transfer date written to
// controle_etiqueta can be compared as text: localParaRemoto expects 2024-03-05 14:30:15.
const QDateTime kAgora(QDate(2024, 3, 5), QTime(14, 30, 15));

// The boxes of an order as the window's list reads them.
QVector<TCaixaTransferencia> caixasDoPedido(TTransferenciaCaixas &t, qlonglong pedido, const QString &tipo)
{
    // Master() is called for a remote list and must stay out of the local path:
    // localParaLocalSemMaster runs with the master setting removed and would otherwise ask for it.
    if (tipo == Remoto)
        t.Master();
    TQuery q(tipo == Remoto ? BancoMaster::Alias : QStringLiteral("Data_Base"));
    q.SQL.SetText(TransferenciaCaixas::SqlCaixasPedido(tipo));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsLargeInt(pedido);
    // Zero stands for no product filter: the list of order 1 then brings both the file and the
    // picanha.
    q.ParamByName(QStringLiteral("codigo_produto")).SetAsLargeInt(0);
    q.Open();
    QVector<TCaixaTransferencia> caixas;
    // The values fill TCaixaTransferencia by position, so their order has to follow its fields.
    // The box number is taken as display text because it can have 18 digits: 123456789012345678 is
    // above 2^53, and a double would not keep its last digits.
    for (; !q.Eof(); q.Next())
        caixas.append({q.FieldByName(QStringLiteral("id_item_pedido_lote")).AsLargeInt(),
                       q.FieldByName(QStringLiteral("sequencial_item_pedido")).AsLargeInt(),
                       q.FieldByName(QStringLiteral("produto_expedido")).AsLargeInt(),
                       q.FieldByName(QStringLiteral("produto")).AsString(),
                       q.FieldByName(QStringLiteral("numero_caixa")).DisplayText()});
    q.Close();
    return caixas;
}

// A null result becomes an empty string and cannot be told from empty text. A query that has to
// show the absence of rows turns the null into a word of its own, as the one on box 1002 does with
// 'none'.
QString texto(DbFixture &db, const QString &sql)
{
    return db.scalar(sql).toString();
}

// Runs on the application's own master connection, the one the engine uses, and not through the
// fixture. State that belongs to a session, such as the replication mode or a transaction left
// aborted, can be seen only from there. The statement has to return a row, since the first column
// is read without testing for the end.
QVariant naSessaoMaster(const QString &sql)
{
    TQuery q(BancoMaster::Alias);
    q.SQL.SetText(sql);
    q.Open();
    const QVariant v = q.Fields(0).Value();
    q.Close();
    return v;
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so the tests
// can use the same order, item and box numbers again. A test seeds its orders through Bancos,
// moves boxes with the engine, then reads tables and recorded procedure calls on both databases.
class TestTransferenciaCaixas : public QObject
{
    Q_OBJECT

    std::unique_ptr<Bancos> b;
    // Works over the databases that b owns, so it is declared after b and released before it.
    std::unique_ptr<TTransferenciaCaixas> t;

    DbFixture &local() { return *b->local; }
    DbFixture &master() { return *b->master; }

    // Reads the list and transfers it at once, so the list is as fresh as it can be; the test of
    // the stale list makes the two calls apart. With item at 0 the engine picks the destination
    // item by product, while another value restricts the move to that one item.
    TResultadoTransferencia move(qlonglong de, const QString &tipoDe, qlonglong para, const QString &tipoPara,
                                 double item = 0, bool cancelamento = false)
    {
        return t->transferirCaixas(caixasDoPedido(*t, de, tipoDe), {double(de), tipoDe}, {double(para), tipoPara},
                                   item, cancelamento);
    }

    // Order 1 on the local database: items 101 (file) and 102 (picanha),
    // boxes 1001 and 1002 with consistency rows; a row of another order.
    void origemLocal()
    {
        Bancos::pedido(local(), 1);
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::item(local(), 102, 1, Picanha);
        Bancos::caixa(local(), 1001, 101, FileMignon, QStringLiteral("123456789012345678"));
        // The weight differs from the one box 1001 gets by default, so the sums per item can be
        // told apart at the destination: 12.3456 on the file's item and 7.5000 on the picanha's.
        Bancos::caixa(local(), 1002, 102, Picanha, QStringLiteral("2002"), QStringLiteral("7.5"));
        Bancos::consistencia(local(), 1, 1, QStringLiteral("123456789012345678"));
        Bancos::consistencia(local(), 2, 1, QStringLiteral("2002"));
        // Same box number as row 2 but on order 9: the clean-up after a move has to match the
        // order as well as the box, and this row has to survive it.
        Bancos::consistencia(local(), 3, 9, QStringLiteral("2002"));
    }

private Q_SLOTS:
    void init()
    {
        b = std::make_unique<Bancos>();
        t = std::make_unique<TTransferenciaCaixas>();
        t->Relogio = [] { return kAgora; };
    }

    void cleanup()
    {
        // The engine goes first, while the databases it works on still exist.
        t.reset();
        b.reset();
    }

    // The rules the rows fix: a cancelled order may be a source but not a destination; an invoiced
    // one may be a source only when aceitaFaturado is set, and is refused as a destination even
    // then. An order missing from the local database is looked for on the master under the same
    // rules, as the last two rows show.
    void pedidoPorBanco_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("noMaster");
        QTest::addColumn<bool>("destino");
        QTest::addColumn<bool>("aceitaFaturado");
        QTest::addColumn<QString>("achado");  // empty: not found
        QTest::newRow("origem local aberta") << "A" << false << false << false << "LOCAL";
        QTest::newRow("origem faturada à mão") << "F" << false << false << false << "";
        QTest::newRow("origem faturada no cancelamento") << "F" << false << false << true << "LOCAL";
        QTest::newRow("origem cancelada") << "C" << false << false << false << "LOCAL";
        QTest::newRow("destino cancelado") << "C" << false << true << true << "";
        QTest::newRow("destino faturado") << "F" << false << true << true << "";
        QTest::newRow("destino só no master") << "A" << true << true << false << "REMOTO";
        QTest::newRow("origem faturada no master") << "F" << true << false << false << "";
    }

    void pedidoPorBanco()
    {
        QFETCH(QString, situacao);
        QFETCH(bool, noMaster);
        QFETCH(bool, destino);
        QFETCH(bool, aceitaFaturado);
        QFETCH(QString, achado);
        // The order exists on one side only, so the type in the answer proves which database it
        // came from.
        Bancos::pedido(noMaster ? master() : local(), 5, situacao, 1, 2);
        const auto pedido = t->buscaPedido(5, destino, aceitaFaturado);
        QCOMPARE(pedido.has_value(), !achado.isEmpty());
        if (pedido) {
            QCOMPARE(pedido->tipo, achado);
            QCOMPARE(pedido->razaoSocial, QStringLiteral("MERCADO DOIS SA"));
        }
    }

    void itemPorBanco()
    {
        Bancos::pedido(local(), 1);
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::item(local(), 102, 1, Picanha);
        Bancos::pedido(local(), 2);  // destination without items
        Bancos::pedido(master(), 3);
        Bancos::item(master(), 301, 3, Picanha);

        // The arguments are the order, the product code and whether the order is the destination.
        // Product 110 is the picanha, so the answer is item 102 and not the order's first item.
        auto item = t->buscaItem(1, 110, false);
        QVERIFY(item);
        QCOMPARE(item->descricao, QStringLiteral("PICANHA"));
        QCOMPARE(item->sequencialItemPedido, 102.0);
        QCOMPARE(item->tipo, Local);
        // Product 0 asks for no product in particular and gets the order's first item, 101.
        item = t->buscaItem(1, 0, false);
        QCOMPARE(item->sequencialItemPedido, 101.0);
        // Product 200 is not on order 1, and a source without the product has no answer at all.
        QVERIFY(!t->buscaItem(1, 200, false));
        // A local destination without items still answers, with no item.
        item = t->buscaItem(2, 110, true);
        QVERIFY(item);
        QCOMPARE(item->sequencialItemPedido, 0.0);
        QCOMPARE(item->tipo, Local);
        // The same order and product asked for as a source: the leniency towards an order without
        // items belongs to destinations alone.
        QVERIFY(!t->buscaItem(2, 110, false));
        // Order 3 is missing from the local database, so the search goes on to the master and the
        // item comes back marked Remoto.
        item = t->buscaItem(3, 110, true);
        QCOMPARE(item->tipo, Remoto);
        QCOMPARE(item->sequencialItemPedido, 301.0);
    }

    // The kind describes the whole order, not its first item. In the second row a simple product
    // comes before the kit and the order is still composite; in the last one the similar comes
    // first and the composite still wins. A product that was replaced by another counts as similar
    // too.
    void composicaoOuSimilar_data()
    {
        QTest::addColumn<QList<qlonglong>>("produtos");
        QTest::addColumn<int>("esperado");
        QTest::newRow("simples") << QList<qlonglong>{FileMignon, Picanha} << int(TComposicaoPedido::Simples);
        QTest::newRow("composto depois de um simples") << QList<qlonglong>{FileMignon, Kit}
                                                       << int(TComposicaoPedido::Composta);
        QTest::newRow("composição virtual") << QList<qlonglong>{Virtual} << int(TComposicaoPedido::Composta);
        QTest::newRow("similar") << QList<qlonglong>{Picanha, Similar} << int(TComposicaoPedido::Similar);
        QTest::newRow("substituído") << QList<qlonglong>{Substituido} << int(TComposicaoPedido::Similar);
        QTest::newRow("composto e similar") << QList<qlonglong>{Similar, Kit} << int(TComposicaoPedido::Composta);
    }

    void composicaoOuSimilar()
    {
        QFETCH(QList<qlonglong>, produtos);
        QFETCH(int, esperado);
        // Both databases get order 1 with the same items, since the order is classified on the
        // side named in the call and the two answers have to agree.
        for (DbFixture *db : {&local(), &master()}) {
            Bancos::pedido(*db, 1);
            for (int i = 0; i < produtos.size(); ++i)
                Bancos::item(*db, 100 + i, 1, produtos[i]);
        }
        QCOMPARE(int(t->composicaoOuSimilar(1, Local)), esperado);
        QCOMPARE(int(t->composicaoOuSimilar(1, Remoto)), esperado);
    }

    void listaDeCaixas()
    {
        origemLocal();
        Bancos::sif(local(), 1, QStringLiteral("2002"), QStringLiteral("0877"));
        Bancos::sif(local(), 2, QStringLiteral("2002"), QStringLiteral("0123"), true);  // the table's 1234 wins
        const auto caixas = caixasDoPedido(*t, 1, Local);
        QCOMPARE(caixas.size(), 2);
        // The picanha comes first although its box, 1002, was inserted after 1001 and its product
        // code is the higher one. The engine works in the order of this list, which is why the
        // control rows in localParaRemoto also start with box 2002.
        QCOMPARE(caixas[0].produto, QStringLiteral(" 00000110 - PICANHA"));
        QCOMPARE(caixas[1].produto, QStringLiteral(" 00000100 - FILE MIGNON"));
        // The query prefers the table's code to the entry's own. Row 1 has no table item and gives
        // 0877, row 2 gives 1234 in place of 0123, and the maximum is 1234. With the preference
        // reversed the maximum would be 0877.
        QCOMPARE(texto(local(), QStringLiteral("select max(coalesce(t.sif, le.codigo_sif)) from kaldo_pcp.lote_entrada le"
                                               " left join kaldo_pcp.item_tabela_pcp t using (id_item_tabela_pcp)")),
                 QStringLiteral("1234"));
    }

    // A move between databases cannot be an update: the box is inserted on the master and deleted
    // locally, inside a two-phase commit. Besides the box itself, the test follows the totals of
    // both orders, the consistency rows, the control rows and the traces of the commit.
    void localParaRemoto()
    {
        origemLocal();
        Bancos::pedido(master(), 2);
        Bancos::item(master(), 201, 2, FileMignon);
        Bancos::item(master(), 202, 2, Picanha);
        const QString usuario = UsuarioBanco();

        const TResultadoTransferencia r = move(1, Local, 2, Remoto);
        QCOMPARE(r.movidas, 2);
        QVERIFY(r.relatorio.isEmpty());
        QCOMPARE(r.controlesGravados, 2);

        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.item_pedido_lote")).toInt(), 0);
        // The new id has to come from the master's own numbering, above 90000, and not be the
        // local 1001 or 1002. Columns that may be null are replaced by -1 or 'null' because
        // concat_ws skips nulls, and a skipped one would shift the columns after it unnoticed.
        QCOMPARE(texto(master(), QStringLiteral(
                     "select string_agg(concat_ws(',', id_item_pedido_lote > 90000, sequencial_item_pedido, id_lote,"
                     " peso, numero_caixa, data_producao, sequencial_produto, coalesce(sequencial_conta_corrente, -1),"
                     " quantidade, data_movimentacao, peso_embalagem, coalesce(data_devolucao::text, 'null'),"
                     " coalesce(id_item_recepcao_produto, -1), distribuido, coalesce(id_item_saida_produto, -1),"
                     " coalesce(conta_corrente_cancelada, -1), liberado, id_lote_validade, usuario_criacao,"
                     " id_item_prateleira, codigo_almoxarifado), ' / ' order by numero_caixa)"
                     " from kaldo_ven.item_pedido_lote")),
                 QStringLiteral("t,202,77,7.5000,2002,2024-02-28 06:30:00,11,-1,2.0000,2024-02-29 10:15:00,0.3500,"
                                "null,-1,1,-1,-1,1,55,%1,44,3 / "
                                "t,201,77,12.3456,123456789012345678,2024-02-28 06:30:00,10,-1,2.0000,"
                                "2024-02-29 10:15:00,0.3500,null,-1,1,-1,-1,1,55,%1,44,3")
                     .arg(usuario));
        // One box of quantity 2 reached each item, so each has one box shipped, 2.0000 units and
        // the weight of its own box.
        QCOMPARE(texto(master(), QStringLiteral("select string_agg(concat_ws(',', sequencial_item_pedido, expedido,"
                                                " quantidade_expedida, peso_expedido), ' ' order by 1)"
                                                " from kaldo_ven.item_pedido")),
                 QStringLiteral("201,1,2.0000,12.3456 202,1,2.0000,7.5000"));
        // Totals are recomputed on the side where the item lives: the destination's items on the
        // master, the source's on the local database.
        QCOMPARE(Bancos::chamadas(master(), QStringLiteral("atualiza_item_pedido")), (QStringList{"201", "202"}));
        QCOMPARE(Bancos::chamadas(local(), QStringLiteral("atualiza_item_pedido")), (QStringList{"101", "102"}));
        // Rows 1 and 2 left with their boxes. Row 3 names box 2002 too, but on order 9, and stays.
        QCOMPARE(texto(local(), QStringLiteral("select string_agg(id_consistencia_item_recepcao::text, ',')"
                                               " from kaldo_ven.consistencia_item_recepcao")),
                 QStringLiteral("3"));
        // The control rows are written locally even when the destination is the master. Sorted by
        // id they follow the order of the list, box 2002 first, and carry the fixed clock's time.
        QCOMPARE(texto(local(), QStringLiteral(
                     "select string_agg(concat_ws(',', numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino,"
                     " data_transferencia, usuario_transferencia), ' / ' order by id_controle_etiqueta)"
                     " from kaldo_ven.controle_etiqueta")),
                 QStringLiteral("2002,1,2,2024-03-05 14:30:15,%1 / 123456789012345678,1,2,2024-03-05 14:30:15,%1")
                     .arg(usuario));
        // Key 1 gathers the source items and key 2 the destination items that took part in the
        // move.
        QCOMPARE(texto(local(), QStringLiteral("select string_agg(chave || ':' || numero, ',' order by chave, numero)"
                                               " from kaldo.clausula_in where chave in (1, 2)")),
                 QStringLiteral("1:101,1:102,2:201,2:202"));
        // Both sides switched the mode per box; the two-phase commit left nothing behind.
        QCOMPARE(Bancos::replicacao(local()), (QStringList{"enable", "disable", "enable", "disable"}));
        QCOMPARE(Bancos::replicacao(master()), (QStringList{"enable", "disable", "enable", "disable"}));
        QCOMPARE(master().scalar(QStringLiteral("select count(*) from pg_prepared_xacts")).toInt(), 0);
        // The marker row is inserted in the local transaction and tells a later connection that a
        // prepared master transaction must be confirmed. Once both sides have committed it has
        // served its purpose and has to be gone.
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_transferencia_master")).toInt(), 0);
    }

    // The way back from the master also inserts a new box, this time with an id from the local
    // numbering, above 50000. The destination has no item for the file itself, so the box goes to
    // item 401, whose kit contains it.
    void remotoParaLocal()
    {
        Bancos::pedido(master(), 3, QStringLiteral("A"), 1);
        Bancos::item(master(), 301, 3, FileMignon);
        Bancos::caixa(master(), 3001, 301, FileMignon, QStringLiteral("3001"));
        Bancos::consistencia(local(), 1, 3, QStringLiteral("3001"));  // no local order 3: its category is unknown
        Bancos::pedido(local(), 4);
        Bancos::item(local(), 401, 4, Kit);  // the file reaches the kit as a component

        const TResultadoTransferencia r = move(3, Remoto, 4, Local);
        QCOMPARE(r.movidas, 1);
        QCOMPARE(master().scalar(QStringLiteral("select count(*) from kaldo_ven.item_pedido_lote")).toInt(), 0);
        QCOMPARE(texto(local(), QStringLiteral("select concat_ws(',', id_item_pedido_lote > 50000, sequencial_item_pedido,"
                                               " liberado) from kaldo_ven.item_pedido_lote")),
                 QStringLiteral("t,401,1"));
        QCOMPARE(Bancos::chamadas(local(), QStringLiteral("atualiza_item_pedido")), QStringList{"401"});
        // Items the boxes left on the master are not recomputed.
        QVERIFY(Bancos::chamadas(master(), QStringLiteral("atualiza_item_pedido")).isEmpty());
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.consistencia_item_recepcao")).toInt(), 1);
    }

    // With both orders on the master the box keeps its id, 3001, and just changes item, unlike a
    // move between databases. The search for the item has to go down two levels of composition,
    // from the case of kits to the file.
    void remotoParaRemotoSoNoMaster()
    {
        Bancos::pedido(master(), 3);
        Bancos::item(master(), 301, 3, FileMignon);
        Bancos::caixa(master(), 3001, 301, FileMignon, QStringLiteral("3001"));
        Bancos::pedido(master(), 4);
        Bancos::item(master(), 401, 4, CaixaKits);  // two levels down to the file

        const TResultadoTransferencia r = move(3, Remoto, 4, Remoto);
        QCOMPARE(r.movidas, 1);
        QCOMPARE(texto(master(), QStringLiteral("select concat_ws(',', id_item_pedido_lote, sequencial_item_pedido)"
                                                " from kaldo_ven.item_pedido_lote")),
                 QStringLiteral("3001,401"));
        QCOMPARE(Bancos::chamadas(master(), QStringLiteral("atualiza_consist_item_recepcao")), QStringList{"3001"});
        // One box moved, so one pair of switches on the master. The local database takes no part
        // in the move itself and stays in its normal mode, yet it still receives the control row.
        QCOMPARE(Bancos::replicacao(master()), (QStringList{"enable", "disable"}));
        QVERIFY(Bancos::replicacao(local()).isEmpty());
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_etiqueta")).toInt(), 1);
    }

    void localParaLocalSemMaster()
    {
        // No master setting: a move between local orders never asks for it.
        qunsetenv("KALDO_BANCOMASTERSERVIDOR");
        origemLocal();
        Bancos::pedido(local(), 2, QStringLiteral("A"), 2);
        Bancos::item(local(), 201, 2, FileMignon);
        Bancos::item(local(), 202, 2, Picanha);
        // Consistency row of box 2002 already on the destination order; it has no item until the
        // move fills in 202.
        Bancos::consistencia(local(), 4, 2, QStringLiteral("2002"));

        // Order 2 does have an item for the file, 201, but naming 202 as the target leaves it out.
        // The file's box therefore stays on item 101 and its product is reported as missing from
        // the order.
        const TResultadoTransferencia r = move(1, Local, 2, Local, 202);
        QCOMPARE(r.movidas, 1);  // the target item takes only the picanha
        QCOMPARE(texto(local(), QStringLiteral("select string_agg(concat_ws(',', id_item_pedido_lote, sequencial_item_pedido),"
                                               " ' ' order by 1) from kaldo_ven.item_pedido_lote")),
                 QStringLiteral("1001,101 1002,202"));
        QCOMPARE(Bancos::chamadas(local(), QStringLiteral("atualiza_consist_item_recepcao")), QStringList{"1002"});
        // The consistency of the box on its new order records the item.
        QCOMPARE(texto(local(), QStringLiteral("select sequencial_item_pedido from kaldo_ven.consistencia_item_recepcao"
                                               " where id_consistencia_item_recepcao = 4")),
                 QStringLiteral("202"));
        // Nothing crosses to another database here, so the replication mode is not touched.
        QVERIFY(Bancos::replicacao(local()).isEmpty());
        QCOMPARE(r.relatorio, QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam"
                                             " ser transferidos.\n 00000100 - FILE MIGNON"));
        // Box 1002 did move, but with a product in the report no control row is written, not even
        // for the box that went. produtosAusentes expects the same.
        QCOMPARE(r.controlesGravados, 0);
    }

    void produtosAusentes()
    {
        Bancos::pedido(local(), 1);
        Bancos::item(local(), 101, 1, FileMignon);
        Bancos::item(local(), 102, 1, Picanha);
        Bancos::item(local(), 103, 1, Similar);
        Bancos::caixa(local(), 1001, 102, Picanha, QStringLiteral("1"));
        Bancos::caixa(local(), 1002, 102, Picanha, QStringLiteral("2"));
        Bancos::caixa(local(), 1003, 101, FileMignon, QStringLiteral("3"));
        Bancos::caixa(local(), 1004, 103, Similar, QStringLiteral("4"));
        Bancos::caixa(local(), 1005, 102, Picanha, QStringLiteral("5"));
        Bancos::pedido(local(), 2);
        Bancos::item(local(), 201, 2, FileMignon);

        const TResultadoTransferencia r = move(1, Local, 2, Local);
        QCOMPARE(r.movidas, 1);
        // A product is left out of the report only when it repeats the one just before it. Boxes 1
        // and 2 are neighbours in the list and share one picanha line; the similar of box 4 comes
        // between them and box 5, so the picanha is named again.
        QCOMPARE(r.relatorio, QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam"
                                             " ser transferidos.\n 00000110 - PICANHA\n 00000400 - FILE SIMILAR\n"
                                             " 00000110 - PICANHA"));
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_etiqueta")).toInt(), 0);
        // Only the items that lost or gained a box are recomputed: 101 gave box 3 to 201, while
        // the boxes of 102 and 103 stayed.
        QCOMPARE(Bancos::chamadas(local(), QStringLiteral("atualiza_item_pedido")), (QStringList{"101", "201"}));
        QCOMPARE(texto(local(), QStringLiteral("select expedido from kaldo_ven.item_pedido where sequencial_item_pedido = 201")),
                 QStringLiteral("1"));
    }

    void controleDeVolta()
    {
        origemLocal();
        Bancos::pedido(local(), 2);
        Bancos::item(local(), 201, 2, FileMignon);
        Bancos::item(local(), 202, 2, Picanha);
        // Box 2002 first went between other orders; its later rows do not count.
        local().exec(QStringLiteral("insert into kaldo_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa,"
                                    " sequencial_pedido_origem, sequencial_pedido_destino) values (900, 2002, 2, 1),"
                                    " (300, 2002, 7, 8)"));
        // For box 2002 the row with the lowest id decides. That is 300, from order 7 to 8, so the
        // move counts as a new one. Row 900, from 2 to 1, would have made it a return and removed
        // a row instead. Two new rows and the two seeded ones make four.
        QCOMPARE(move(1, Local, 2, Local).controlesGravados, 2);
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_etiqueta")).toInt(), 4);

        // Back between the same two orders: the box's first row (from the
        // first move) goes and none is added.
        local().exec(QStringLiteral("delete from kaldo_ven.controle_etiqueta where id_controle_etiqueta in (900, 300)"));
        // With the seeded rows gone, the first row of each box is the one from order 1 to 2. The
        // opposite move cancels it, so two rows are deleted, none is added and the table ends
        // empty.
        const TResultadoTransferencia volta = move(2, Local, 1, Local);
        QCOMPARE(volta.controlesExcluidos, 2);
        QCOMPARE(volta.controlesGravados, 0);
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_etiqueta")).toInt(), 0);
    }

    // The list was read; another session then put box 2002 on an item of
    // order 3, or took it away. The stale list moves box 1001 only: 2002
    // stays where the other session left it and the report says where.
    void caixaMovidaPorOutraSessaoFicaOndeEsta_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<bool>("apagada");
        QTest::addColumn<QString>("linha");
        QTest::newRow("local, noutro pedido") << Local << false
                                              << QStringLiteral("Caixa 2002: está agora no item 302 do pedido 3");
        QTest::newRow("master, noutro pedido") << Remoto << false
                                               << QStringLiteral("Caixa 2002: está agora no item 302 do pedido 3");
        QTest::newRow("local, retirada") << Local << true
                                         << QStringLiteral("Caixa 2002: não se encontra mais no pedido 1");
        QTest::newRow("master, retirada") << Remoto << true
                                          << QStringLiteral("Caixa 2002: não se encontra mais no pedido 1");
    }
    void caixaMovidaPorOutraSessaoFicaOndeEsta()
    {
        QFETCH(QString, alvo);
        QFETCH(bool, apagada);
        QFETCH(QString, linha);
        origemLocal();
        Bancos::pedido(local(), 3);
        Bancos::item(local(), 302, 3, Picanha);
        DbFixture &destino = alvo == Remoto ? master() : local();
        Bancos::pedido(destino, 2);
        Bancos::item(destino, 201, 2, FileMignon);
        Bancos::item(destino, 202, 2, Picanha);
        // The list has to be read before the other session makes its change; read afterwards it
        // would no longer hold box 2002 on order 1 and there would be nothing stale to detect.
        const QVector<TCaixaTransferencia> lista = caixasDoPedido(*t, 1, Local);

        // A connection of its own, outside the engine's transaction. Its statement commits by
        // itself, so the transfer finds the change already made.
        QSqlDatabase outra = local().newConnection();
        QSqlQuery q(outra);
        QVERIFY2(q.exec(apagada ? QStringLiteral("delete from kaldo_ven.item_pedido_lote where id_item_pedido_lote = 1002")
                                : QStringLiteral("update kaldo_ven.item_pedido_lote set sequencial_item_pedido = 302"
                                                 " where id_item_pedido_lote = 1002")),
                 qPrintable(q.lastError().text()));

        const TResultadoTransferencia r = t->transferirCaixas(lista, {1, Local}, {2, alvo}, 0, false);
        QCOMPARE(r.movidas, 1);
        // A box moved by someone else is not a product missing from the order: it goes to
        // alteradas, and the report of products stays empty.
        QVERIFY(r.relatorio.isEmpty());
        QCOMPARE(r.alteradas, QStringLiteral("As caixas abaixo foram movidas por outro usuário depois que a lista foi lida e"
                                             " não foram transferidas; elas ficaram onde estão:\n")
                                  + linha);
        QCOMPARE(texto(destino, QStringLiteral("select string_agg(numero_caixa || '@' || sequencial_item_pedido, ',')"
                                               " from kaldo_ven.item_pedido_lote where sequencial_item_pedido in (201, 202)")),
                 QStringLiteral("123456789012345678@201"));
        // The other session's work is kept as it was: the box is still on item 302, or still
        // deleted, and the transfer neither pulls it back nor creates it again.
        QCOMPARE(texto(local(), QStringLiteral("select coalesce(string_agg(sequencial_item_pedido::text, ','), 'none')"
                                               " from kaldo_ven.item_pedido_lote where id_item_pedido_lote = 1002")),
                 apagada ? QStringLiteral("none") : QStringLiteral("302"));
        // The control row of the box that moved is written all the same; a box left behind for
        // this reason does not hold it back, as a missing product does.
        QCOMPARE(texto(local(), QStringLiteral("select string_agg(numero_caixa::text, ',') from kaldo_ven.controle_etiqueta")),
                 QStringLiteral("123456789012345678"));
        // Items 102 and 202 are absent because the one box that would have joined them did not
        // move.
        QCOMPARE(texto(local(), QStringLiteral("select string_agg(chave || ':' || numero, ',' order by chave, numero)"
                                               " from kaldo.clausula_in where chave in (1, 2)")),
                 QStringLiteral("1:101,2:201"));
        // The box left behind still has its consistency row.
        QCOMPARE(texto(local(), QStringLiteral("select string_agg(id_consistencia_item_recepcao::text, ',' order by 1)"
                                               " from kaldo_ven.consistencia_item_recepcao")),
                 QStringLiteral("2,3"));
    }

    // In a cancellation the source may be invoiced, and its items are not recomputed: the calls
    // name 201 and 202 only, where an ordinary move would also list 101 and 102.
    void cancelamentoNaoRecalculaOrigem()
    {
        origemLocal();
        local().exec(QStringLiteral("update kaldo_ven.pedido set situacao = 'F' where sequencial_pedido = 1"));
        Bancos::pedido(local(), 2);
        Bancos::item(local(), 201, 2, FileMignon);
        Bancos::item(local(), 202, 2, Picanha);
        QCOMPARE(move(1, Local, 2, Local, 0, true).movidas, 2);
        QCOMPARE(Bancos::chamadas(local(), QStringLiteral("atualiza_item_pedido")), (QStringList{"201", "202"}));
    }

    // The rows break the transfer at three depths: while the master receives a box, in a local
    // command once the master's part is done, and in the local commit after the master has been
    // prepared. Each needs a different way of undoing the master's side, from a plain rollback to
    // rolling back a prepared transaction.
    void falhaDesfazTudo_data()
    {
        QTest::addColumn<QString>("noLocal");
        QTest::addColumn<QString>("noMaster");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("insert no master")
            << QString()
            << QStringLiteral("create function kaldo_ven.recusa() returns trigger language plpgsql as $$"
                              " begin raise exception 'caixa recusada no master'; end $$;"
                              "create trigger recusa before insert on kaldo_ven.item_pedido_lote"
                              " for each row execute function kaldo_ven.recusa()")
            << QStringLiteral("caixa recusada no master");
        QTest::newRow("comando local depois do master")
            << QStringLiteral("insert into kaldo_ven_pkg_item_pedido_lote.falha values ('atualiza_item_pedido', 102)")
            << QString() << QStringLiteral("Falha provocada em atualiza_item_pedido(102)");
        // The constraint trigger is deferred, so inserting the marker succeeds and the error comes
        // at the local commit. By then the master's transaction is prepared, and a rollback of the
        // session no longer reaches it.
        QTest::newRow("commit local depois do prepare")
            << QStringLiteral("create function kaldo_ven.recusa() returns trigger language plpgsql as $$"
                              " begin raise exception 'commit local recusado'; end $$;"
                              "create constraint trigger recusa after insert on kaldo_ven.controle_transferencia_master"
                              " deferrable initially deferred for each row execute function kaldo_ven.recusa()")
            << QString() << QStringLiteral("commit local recusado");
    }

    void falhaDesfazTudo()
    {
        QFETCH(QString, noLocal);
        QFETCH(QString, noMaster);
        QFETCH(QString, mensagem);
        origemLocal();
        Bancos::pedido(master(), 2);
        Bancos::item(master(), 201, 2, FileMignon);
        Bancos::item(master(), 202, 2, Picanha);
        if (!noLocal.isEmpty())
            local().exec(noLocal);
        if (!noMaster.isEmpty())
            master().exec(noMaster);
        // The pictures are taken after the fault is installed, so whatever it added to the
        // databases is in both pictures and does not count as a difference.
        const QString antesLocal = Bancos::retrato(local());
        const QString antesMaster = Bancos::retrato(master());
        try {
            move(1, Local, 2, Remoto);
            QFAIL("a transferência deveria falhar");
        } catch (const EAbort &) {
            QFAIL("falha silenciosa");
        } catch (const Exception &e) {
            // The message is compared whole: the cause has to arrive as the database raised it,
            // with nothing put around it. An EAbort is caught apart and fails the test, since the
            // transfer may not end without telling why.
            QCOMPARE(e.Message(), mensagem);
        }
        QCOMPARE(Bancos::retrato(local()), antesLocal);
        QCOMPARE(Bancos::retrato(master()), antesMaster);
        QCOMPARE(local().scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        // The mode belongs to the session, so it is read on the engine's own master connection. A
        // failure between enable and disable must not leave that session in replication mode for
        // whatever uses it next.
        QCOMPARE(naSessaoMaster(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        QVERIFY(!TDatabase::Resolve(QStringLiteral("Data_Base")).InTransaction());
        QVERIFY(!TDatabase::Resolve(BancoMaster::Alias).InTransaction());
        // Both connections go on working.
        local().exec(QStringLiteral("delete from kaldo_ven_pkg_item_pedido_lote.falha"));
        // PostgreSQL refuses commands in a failed transaction until it is rolled back, so even
        // this plain select would fail if the engine had left one open.
        QCOMPARE(naSessaoMaster(QStringLiteral("select 1")).toInt(), 1);
    }

    // The marker commits together with the local half of the transfer. If it is there, the local
    // side is final and the master has to follow; if it is not, the local side never committed and
    // the master's half has to be undone.
    void acertoDaTransacaoPreparada_data()
    {
        QTest::addColumn<bool>("comMarcador");
        QTest::newRow("marcador gravado: confirma") << true;
        QTest::newRow("sem marcador: desfaz") << false;
    }

    void acertoDaTransacaoPreparada()
    {
        QFETCH(bool, comMarcador);
        // The prefix comes from the local database and tells its prepared transactions from those
        // of other databases on the same master, so the test builds its gid from the same
        // function.
        const QString prefixo = texto(local(), QStringLiteral("select kaldo_ven.prefixo_transferencia_master()"));
        const QString gid = prefixo + QStringLiteral("0123456789abcdef0123456789abcdef");
        // Another database sharing the master: its gid is not ours to settle.
        const QString alheio = QStringLiteral("kaldo_transf_%1_%2").arg(QString(32, QLatin1Char('e')), QString(32, QLatin1Char('f')));
        QSqlDatabase sessao = master().newConnection();
        // Each gid gets a transaction of its own with one recognizable box, 7001 for ours and 7002
        // for the other. Preparing detaches the transaction from the session, so the second begin
        // can follow on the same connection. The server has to allow prepared transactions, with
        // max_prepared_transactions above zero.
        for (const auto &[g, id] : {std::pair{gid, 7001}, std::pair{alheio, 7002}}) {
            QSqlQuery q(sessao);
            QVERIFY(q.exec(QStringLiteral("begin")));
            QVERIFY(q.exec(QStringLiteral("insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote) values (%1)").arg(id)));
            QVERIFY2(q.exec(QStringLiteral("prepare transaction '%1'").arg(g)), qPrintable(q.lastError().text()));
        }
        if (comMarcador)
            local().exec(QStringLiteral("insert into kaldo_ven.controle_transferencia_master values ('%1', kaldo.sysdate())")
                             .arg(gid));

        // A new engine plays the program started again after the crash; the settling happens as it
        // asks for the master, before any transfer.
        TTransferenciaCaixas nova;
        nova.Master();
        // Without the marker a count of 0 does not yet prove the rollback, because rows of a
        // transaction still prepared are invisible too. The check of the remaining gids completes
        // it: ours has to be gone and the other one still there.
        QCOMPARE(master().scalar(QStringLiteral("select count(*) from kaldo_ven.item_pedido_lote where id_item_pedido_lote = 7001"))
                     .toInt(),
                 comMarcador ? 1 : 0);
        QCOMPARE(texto(master(), QStringLiteral("select string_agg(gid, ',') from pg_prepared_xacts")), alheio);
        // The marker goes once its transaction is confirmed, so the table does not grow with
        // settled transfers.
        QCOMPARE(local().scalar(QStringLiteral("select count(*) from kaldo_ven.controle_transferencia_master")).toInt(), 0);
        // A prepared transaction outlives the session that made it, keeps its locks and prevents
        // its database from being dropped, so the test ends the one the engine rightly left alone.
        master().exec(QStringLiteral("rollback prepared '%1'").arg(alheio));
    }
};

// The engine is tested without its window, so a core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestTransferenciaCaixas)
#include "tst_transferenciacaixas.moc"
