// The editor's rules without its window: the issuer with its series, the
// vehicle codes of the other positions, the replacement of the drivers and
// the release call's failure text.
#include "MdfeDetalheCadastros.h"
#include "mdfe/core/MDFeDetalheRegras.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

#include <QTest>

using namespace MDFeDetalheRegras;

// Calls the rule functions directly against a database rebuilt for each test and each data row,
// then checks the returned value or the tables they changed. Reads that find nothing are expected
// as an empty optional, while refused writes are expected as exceptions, after which the stored
// rows must be as before.
class TestMDFeDetalheRegras : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    QStringList motoristas(qlonglong id)
    {
        TQuery q;
        q.SQL.Add(QStringLiteral("select id_entidade from kaldo_fis.mdfe_motorista where id_mdfe = :id order by id_entidade"));
        q.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
        q.Open();
        QStringList ids;
        for (q.First(); !q.Eof(); q.Next())
            ids << q.Fields(0).AsString();
        return ids;
    }

private Q_SLOTS:
    void init() { db = MdfeDetalheCadastros::banco(); }
    void cleanup() { db.reset(); }

    // Code 100 gives 002 for company 1 and 006 for company 2, so the company picks the settings.
    // The three digits come from the format 000; a model without one leaves 5 unpadded.
    void serieDoEmitente_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("serie");
        QTest::newRow("model 58, CT-e settings, format 000") << 100 << 1 << QStringLiteral("002");
        QTest::newRow("the company's own CT-e settings") << 100 << 2 << QStringLiteral("006");
        QTest::newRow("no CT-e settings: the carrier's series") << MdfeDetalheCadastros::CodigoSemCte << 1 << QStringLiteral("9");
        QTest::newRow("model without a format: as stored") << MdfeDetalheCadastros::CodigoSemFormato << 1 << QStringLiteral("5");
    }
    void serieDoEmitente()
    {
        QFETCH(int, codigo);
        QFETCH(int, empresa);
        QFETCH(QString, serie);
        const auto emitente = LerEmitente(codigo, empresa);
        QVERIFY(emitente.has_value());
        QCOMPARE(emitente->serie.toString(), serie);
    }

    void emitenteLido()
    {
        const auto e = LerEmitente(100, 1);
        QVERIFY(e.has_value());
        QCOMPARE(e->idEntidade.toLongLong(), 10);
        QCOMPARE(e->inscricaoEstadual.toString(), QStringLiteral("123456789110"));
        QCOMPARE(e->cep.toString(), QStringLiteral("13010000"));
        QCOMPARE(e->cidade.toString(), QStringLiteral("Campinas"));
        QCOMPARE(e->ufCodigo.toInt(), 35);
        QCOMPARE(e->pais.toString(), QStringLiteral("BRASIL"));
        QCOMPARE(e->modeloCodigo.toString(), QStringLiteral("58"));
        QCOMPARE(e->sequencialCategoria.toLongLong(), 580);
        QCOMPARE(e->descricaoCategoria.toString(), QStringLiteral("MDF-e Rodoviário"));
        QCOMPARE(e->tipoTransportador.toString(), QStringLiteral("ETC"));
    }

    // Two different gaps give the same answer: 999 matches no entity, while 1101 matches one that
    // is not a carrier. Both come back as an empty optional, not as an exception.
    void emitenteNaoEncontrado_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::newRow("no entity") << 999;
        QTest::newRow("an entity that is no carrier") << 1101;
    }
    void emitenteNaoEncontrado()
    {
        QFETCH(int, codigo);
        QVERIFY(!LerEmitente(codigo, 1).has_value());
    }

    void emitenteSemCategoriaNaoEncontrado()
    {
        // Entity 10 is the issuer that code 100 finds in emitenteLido. Losing just its order
        // category turns the same call into a miss, so the category is required for a result.
        db->exec(QStringLiteral("update kaldo_ven.transportadora set sequencial_categoria_pedido = null where id_entidade = 10"));
        QVERIFY(!LerEmitente(100, 1).has_value());
    }

    // Positions count from 1, and the code at the given position is skipped along with nulls and
    // empty text. Position 2 of (null, 502, empty, 504) therefore leaves 504. When nothing is left
    // the result is 0, so the list is not blank; the double codes come out without decimals.
    void veiculosInformados_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QVariantList>("codigos");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("none") << 1 << QVariantList{QVariant(), QVariant(), QVariant(), QVariant()} << QStringLiteral("0");
        QTest::newRow("own position left out") << 1 << QVariantList{501.0, QVariant(), QVariant(), QVariant()}
                                               << QStringLiteral("0");
        QTest::newRow("the other three") << 3 << QVariantList{501.0, 502.0, 503.0, 504.0} << QStringLiteral("501,502,504");
        QTest::newRow("gaps and empty text") << 2 << QVariantList{QVariant(), 502.0, QString(), 504.0} << QStringLiteral("504");
    }
    void veiculosInformados()
    {
        QFETCH(int, posicao);
        QFETCH(QVariantList, codigos);
        QFETCH(QString, esperado);
        QCOMPARE(VeiculosInformados({codigos[0], codigos[1], codigos[2], codigos[3]}, posicao), esperado);
    }

    void substituiTodosOsMotoristas()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // One of them is no longer an active employee, so no grid lists it.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf) values"
                                " (1, 102, 'BRUNO', '22222222222'), (1, 104, 'DANIEL', '44444444444')"));
        // Vehicle 501 leads to employee 11, who is entity 101. Neither 102 nor 104 is that driver,
        // so finding 101 alone afterwards shows that both old rows went and one was added.
        const auto motorista = MotoristaDoVeiculo(501);
        QVERIFY(motorista.has_value());
        QCOMPARE(motorista->codigoFuncionario.toInt(), 11);
        SubstituirMotoristas(id, *motorista);
        QCOMPARE(motoristas(id), QStringList{QStringLiteral("101")});
        QCOMPARE(db->scalar(QStringLiteral("select cpf from kaldo_fis.mdfe_motorista where id_mdfe = 1")).toString(),
                 QStringLiteral("11111111111"));
    }

    void motoristaRecusadoNaoApagaNada()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf) values"
                                " (1, 102, 'BRUNO', '22222222222')"));
        // An inactive driver is still returned here; the refusal comes from SubstituirMotoristas.
        // This differs from a dismissed driver, for whom MotoristaDoVeiculo gives an empty
        // optional.
        const auto motorista = MotoristaDoVeiculo(MdfeDetalheCadastros::CavaloMotoristaInativo);
        QVERIFY(motorista.has_value());
        try {
            SubstituirMotoristas(id, *motorista);
            QFAIL("an inactive driver was accepted");
        } catch (const TMotoristaRecusado &recusa) {
            QCOMPARE(recusa.tipo, TMotoristaRecusado::Tipo::Inativo);
        }
        // Driver 102 must survive, so a refusal has to leave no trace of the delete that a
        // replacement involves.
        QCOMPARE(motoristas(id), QStringList{QStringLiteral("102")});
    }

    void veiculoSemMotoristaAtivo_data()
    {
        QTest::addColumn<int>("veiculo");
        QTest::newRow("no driver") << MdfeDetalheCadastros::CavaloSemMotorista;
        QTest::newRow("the driver was dismissed") << 502;
    }
    void veiculoSemMotoristaAtivo()
    {
        QFETCH(int, veiculo);
        // Gives vehicle 502 the dismissed employee 104 as its driver. It runs for both data rows,
        // though the second is the one that needs it.
        db->exec(QStringLiteral("update kaldo_fro.equipamento set id_entidade_motorista = 104 where codigo_equipamento = 502"));
        QVERIFY(!MotoristaDoVeiculo(veiculo).has_value());
    }

    void falhaAoFecharOuRetornar_data()
    {
        QTest::addColumn<QString>("situacaoFechamento");
        QTest::newRow("release") << QStringLiteral("A");
        QTest::newRow("return") << QStringLiteral("F");
    }
    void falhaAoFecharOuRetornar()
    {
        QFETCH(QString, situacaoFechamento);
        // situacao_mdfe 'A' is what makes the call fail; situacao_fechamento only picks the
        // direction, release from A or return from F.
        MdfeCadastros::manifesto(*db, 1, QStringLiteral("situacao_mdfe = 'A', situacao_fechamento = '%1'").arg(situacaoFechamento));
        try {
            FecharReabrir(1);
            QFAIL("the stand-in accepted a transmitted manifest");
        } catch (const Exception &e) {
            // Both directions share one heading, followed by a carriage return. The size check
            // below demands at least one more character, so the heading alone, without a reason
            // after it, fails.
            QVERIFY2(e.Message().startsWith(QStringLiteral("Problemas ao Fechar MDFe!\r")), qPrintable(e.Message()));
            QVERIFY(e.Message().size() > QStringLiteral("Problemas ao Fechar MDFe!\r").size());
        }
        QCOMPARE(MdfeCadastros::coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), situacaoFechamento);
    }

    // NUMERO_MDFE holds nine digits: the last number is given, the one after
    // it fails with the series named instead of the server's overflow.
    void numeracaoAteOUltimoNumeroDaColuna()
    {
        // The next number is one above the highest stored: 999999998 gives 999999999. No manifest
        // is saved with it, yet the next call fails, so a number counts as used once it is handed
        // out.
        MdfeCadastros::manifesto(*db, 1, QStringLiteral("numero_mdfe = 999999998"));
        QCOMPARE(GeraNumeroMdfe(double(MdfeCadastros::Emitente), QStringLiteral("1"), QStringLiteral("MDF")), 999999999.0);
        // Asks twice, because a failed attempt must not change the outcome of the next one.
        for (int vez = 0; vez < 2; ++vez) {
            try {
                GeraNumeroMdfe(double(MdfeCadastros::Emitente), QStringLiteral("1"), QStringLiteral("MDF"));
                QFAIL("a number past nine digits was given");
            } catch (const EDatabaseError &e) {
                QCOMPARE(e.Message(), QStringLiteral("Atenção! A numeração do MDFe da série 1 chegou ao último número"
                                                     " possível (999999999). Por favor, verifique!"));
                // The wording is replaced but the SQL state is kept: 22003 is the standard code
                // for a numeric value out of range.
                QCOMPARE(e.SqlState(), QStringLiteral("22003"));
                QVERIFY(!e.FullText().isEmpty());  // the server's text, for the error window's details
            }
        }
        // Another series of the same issuer goes on numbering.
        QCOMPARE(GeraNumeroMdfe(double(MdfeCadastros::Emitente), QStringLiteral("2"), QStringLiteral("MDF")), 1.0);
    }

    void fechaEReabre()
    {
        MdfeCadastros::manifesto(*db, 1);
        // Without a second argument the call flips whatever state is stored and returns the new
        // one, here A to F and back.
        QCOMPARE(FecharReabrir(1), QStringLiteral("F"));
        QCOMPARE(FecharReabrir(1), QStringLiteral("A"));
    }

    // A call made on an outdated view must not flip the state: with F stored and A seen, a plain
    // toggle would undo the other user's release. Plain literals can be streamed because QTest
    // stores them as QString.
    void fechaEReabreSoDoEstadoVisto_data()
    {
        QTest::addColumn<QString>("noBanco");
        QTest::addColumn<QString>("visto");
        QTest::addColumn<QString>("depois");   // empty: refused, left alone
        QTest::newRow("release as seen") << "A" << "A" << "F";
        QTest::newRow("return as seen") << "F" << "F" << "A";
        QTest::newRow("released by another user") << "F" << "A" << "";
        QTest::newRow("returned by another user") << "A" << "F" << "";
    }
    void fechaEReabreSoDoEstadoVisto()
    {
        QFETCH(QString, noBanco);
        QFETCH(QString, visto);
        QFETCH(QString, depois);
        MdfeCadastros::manifesto(*db, 1, QStringLiteral("situacao_fechamento = '%1'").arg(noBanco));
        if (depois.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(EFechamentoAlterado, FecharReabrir(1, visto));
            QCOMPARE(MdfeCadastros::coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), noBanco);
        } else {
            QCOMPARE(FecharReabrir(1, visto), depois);
            QCOMPARE(MdfeCadastros::coluna(*db, 1, QStringLiteral("situacao_fechamento")).toString(), depois);
        }
    }

    void cteDoManifesto()
    {
        MdfeCadastros::manifesto(*db, 1);
        MdfeCadastros::manifesto(*db, 2);
        // Neither row names an id_cte, so the answer follows the document kind: 3 does not count
        // as a CT-e, 1 does. Using two manifests shows that the other one's rows are left out.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo) values (1, 3), (2, 1)"));
        QVERIFY(!PossuiCTe(1));
        QVERIFY(PossuiCTe(2));
    }

    // Both conditions are needed: not read-only and state A. A null state counts as not open, so
    // it refuses the save.
    void gravacaoPermitida_data()
    {
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<QVariant>("situacao");
        QTest::addColumn<bool>("pode");
        QTest::newRow("open") << false << QVariant(QStringLiteral("A")) << true;
        QTest::newRow("released") << false << QVariant(QStringLiteral("F")) << false;
        QTest::newRow("read-only") << true << QVariant(QStringLiteral("A")) << false;
        QTest::newRow("no state") << false << QVariant() << false;
    }
    void gravacaoPermitida()
    {
        QFETCH(bool, somenteLeitura);
        QFETCH(QVariant, situacao);
        QFETCH(bool, pode);
        QCOMPARE(PodeGravar(somenteLeitura, situacao), pode);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough as long as no test here makes a
// widget.
QTEST_GUILESS_MAIN(TestMDFeDetalheRegras)
#include "tst_mdfedetalheregras.moc"
