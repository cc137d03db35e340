// The slip run's selection against a real PostgreSQL: which titles each
// origin reads and in what order, and the columns where the two texts differ.
#include "boleto/core/U_BoletoSelecao.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QtTest>

#include <memory>

// Checks the selection texts by running them over one small set of titles that init loads. A test
// first puts keys in the selection lists with InsereClausulaIn, where 9 takes notes and 10 takes
// titles; abre then runs one of the two texts for an origin and titulos reduces the rows to title
// numbers in query order. The lists must be filled before abre, since the query reads them when it
// opens. The last test leaves the selection aside and calls the database function parcela
// directly.
class TestBoletoSelecao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    struct Linha
    {
        double titulo;
        QString cnpj, parcela, representante;
        double abatimento;
    };

    // Both parameters are bound before Open. The base date is fixed so that results do not depend
    // on the day of the run, and the rows keep the query's order because the tests compare it.
    QList<Linha> abre(const QString &texto, const QString &origem, int opcaoValor = 0)
    {
        TQuery q;
        q.SQL.SetText(SqlSelecaoBoleto(texto, origem));
        q.ParamByName(QStringLiteral("OPCAO_VALOR")).SetAsInteger(opcaoValor);
        q.ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(QDate(2026, 5, 1));
        q.Open();
        QList<Linha> linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << Linha{q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat(),
                            q.FieldByName(QStringLiteral("CNPJ_CLIENTE")).AsString(),
                            q.FieldByName(QStringLiteral("PARCELA")).AsString(),
                            q.FieldByName(QStringLiteral("CODIGO_CLIENTE_REPRESENTANTE")).AsString(),
                            q.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO")).AsFloat()};
        return linhas;
    }

    static QList<double> titulos(const QList<Linha> &linhas)
    {
        QList<double> r;
        for (const Linha &l : linhas)
            r << l.titulo;
        return r;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        // The rows are built to make wrong orders and filters show. Note 91 has number 2000 and
        // note 92 has 1000, so note order reverses key order. Titles 1 and 2 share note 91, order
        // 80 and number A; titles 3, 4 and 5 hang on note 92, which has no order. Title 4 is of
        // the species with type CA and title 5 has a write-off date. The order's representative is
        // 7, the titles' is 9. Instructions 1 and 3 add, 2 subtracts, and 3 is marked nao_enviar
        // for bank 237.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc) values (1, 'EMPRESA', '11222333000181');"
            "insert into kaldo_fin.cliente (codigo_cliente, razao_social, cgc) values (500, 'CLIENTE', '99.888.777/0001-66');"
            "insert into kaldo_fin.especie_cobranca (id_especie_cobranca, tipo) values (1, 'CO'), (2, 'CA');"
            "insert into kaldo_fin.banco (codigo_banco, nome) values (237, 'B');"
            "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, codigo_representante) values (80, 1, 7);"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida, nota_saida,"
            " sequencial_pedido) values (0, 0, 91, 2000, 80), (0, 0, 92, 1000, null);"
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
            " codigo_representante, codigo_banco, id_especie_cobranca, valor, numero_titulo, data_baixa) values"
            " (1, 1, 500, 9, 237, 1, 10, 'A', null), (2, 1, 500, 9, 237, 1, 10, 'A', null),"
            " (3, 1, 500, 9, 237, 1, 10, 'B', null), (4, 1, 500, 9, 237, 2, 10, 'C', null),"
            " (5, 1, 500, 9, 237, 1, 10, 'D', date '2026-01-01');"
            "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
            " sequencial_pedido) values (2, 91, 80), (1, 91, 80), (3, 92, null), (4, 92, null), (5, 92, null);"
            "insert into kaldo_fin.instrucao_cobranca (id_instrucao_cobranca, campo_modificacao, tipo_complemento,"
            " tipo_modificacao) values (1, 'A', 'N', 'A'), (2, 'A', 'N', 'S'), (3, 'A', 'N', 'A');"
            "insert into kaldo_fin.instrucao_titulo (id_instrucao_titulo, sequencial_titulo_receber,"
            " id_instrucao_cobranca, complemento) values (1, 3, 1, ' 10.50 '), (2, 3, 2, '2'), (3, 3, 3, '100');"
            "insert into kaldo_fin.instrucao_banco (id_instrucao_cobranca, codigo_banco, nao_enviar) values (3, 237, 1);"));
    }
    void cleanup() { db.reset(); }

    // Note 1000 comes before note 2000, so title 3 leads, followed by 1 and 2 within their note.
    // Titles 4 and 5 belong to note 92 as well but are left out by species and write-off.
    void testOrigemAPorNotaEmOrdemDeNota()
    {
        InsereClausulaIn(9, 91);
        InsereClausulaIn(9, 92);
        InsereClausulaIn(10, 1);  // key 10 is not read by origin A
        QCOMPARE(titulos(abre(SqlImpressaoBoletoLaser(), QStringLiteral("A"))), (QList<double>{3, 1, 2}));
        QCOMPARE(titulos(abre(SqlImpressaoBoletoAvulsaLaser(), QStringLiteral("A"))), (QList<double>{3, 1, 2}));
    }

    void testOrigemMPorTitulo()
    {
        // Origin M must ignore key 9: were it read, title 1 of note 91 would appear in the result.
        InsereClausulaIn(9, 91);
        InsereClausulaIn(10, 3);
        InsereClausulaIn(10, 2);
        InsereClausulaIn(10, 4);  // species not of collection
        InsereClausulaIn(10, 5);  // written off
        // Ascending by title. Insertion order would give 3, 2, and so would note order, as title 3
        // is on the lower note.
        QCOMPARE(titulos(abre(SqlImpressaoBoletoLaser(), QStringLiteral("M"))), (QList<double>{2, 3}));
    }

    void testDiferencasDosTextos()
    {
        InsereClausulaIn(10, 3);
        InsereClausulaIn(10, 1);
        // In both lists index 0 is title 1 and index 1 is title 3, whatever the order of the keys
        // above.
        const QList<Linha> padrao = abre(SqlImpressaoBoletoLaser(), QStringLiteral("M"));
        const QList<Linha> avulsa = abre(SqlImpressaoBoletoAvulsaLaser(), QStringLiteral("M"));
        QCOMPARE(padrao.size(), 2);
        QCOMPARE(avulsa.size(), 2);
        // The client is stored with punctuation; the standard text reduces it to digits and the
        // other returns it as stored.
        QCOMPARE(padrao.at(0).cnpj, QStringLiteral("99888777000166"));
        QCOMPARE(avulsa.at(0).cnpj, QStringLiteral("99.888.777/0001-66"));
        QCOMPARE(padrao.at(0).representante, QStringLiteral("500/7"));  // the order's
        QCOMPARE(avulsa.at(0).representante, QStringLiteral("500/9"));  // the title's
        // Title 3: 10.50 - 2, and 100 only where the bank does not refuse it.
        QCOMPARE(padrao.at(1).abatimento, 8.5);
        QCOMPARE(avulsa.at(1).abatimento, 108.5);
    }

    // Without a bank the title stays in the standard selection and drops out of the other one.
    void testTituloSemBancoNoTextoPadrao()
    {
        db->exec(QStringLiteral("update kaldo_fin.titulo_receber set codigo_banco = null where sequencial_titulo_receber = 1"));
        InsereClausulaIn(10, 1);
        QCOMPARE(abre(SqlImpressaoBoletoLaser(), QStringLiteral("M")).size(), 1);
        QCOMPARE(abre(SqlImpressaoBoletoAvulsaLaser(), QStringLiteral("M")).size(), 0);
    }

    // The instalment among the titles of the same number and company, where
    // a missing number or company matches only another missing one.
    void testParcela_data()
    {
        // The title is text because it is pasted into the SQL as written, which lets 1.5 and a
        // twenty-digit number reach the function unchanged.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QVariant>("parcela");
        QTest::newRow("first of its number") << "1" << QVariant(QStringLiteral("001"));
        QTest::newRow("second of its number") << "2" << QVariant(QStringLiteral("002"));
        QTest::newRow("alone in its number") << "3" << QVariant(QStringLiteral("001"));
        // Titles 1 and 2 also have number A, but in company 1, so title 12 of company 2 starts
        // again at 001.
        QTest::newRow("same number, other company") << "12" << QVariant(QStringLiteral("001"));
        // Titles 10 and 11 both lack a number within company 1 and count together, so 11 is the
        // second.
        QTest::newRow("no number, second") << "11" << QVariant(QStringLiteral("002"));
        QTest::newRow("no company, second") << "14" << QVariant(QStringLiteral("002"));
        QTest::newRow("no such title") << "99" << QVariant();
        QTest::newRow("not a whole number") << "1.5" << QVariant();
        // Twenty digits exceed even a bigint, whose largest value has nineteen; the answer must be
        // null and not an error.
        QTest::newRow("beyond every key") << "99999999999999999999" << QVariant();
    }

    void testParcela()
    {
        QFETCH(QString, titulo);
        QFETCH(QVariant, parcela);
        db->exec(QStringLiteral(
            "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo) values"
            " (10, 1, null), (11, 1, null), (12, 2, 'A'), (13, null, 'A'), (14, null, 'A');"));
        const QVariant valor = db->scalar(QStringLiteral("select kaldo_fin.parcela(%1)").arg(titulo));
        // Nullness is compared first, because a null turned into text would look the same as an
        // empty string.
        QCOMPARE(valor.isNull(), parcela.isNull());
        if (!parcela.isNull())
            QCOMPARE(valor.toString(), parcela.toString());
    }
};

QTEST_GUILESS_MAIN(TestBoletoSelecao)
#include "tst_boletoSelecao.moc"
