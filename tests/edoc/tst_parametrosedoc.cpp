// The company's manager settings read from the database.
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QTest>
#include <memory>

// Runs the real settings query against a company stored for the test, then follows the row into
// ManagerSettings and on to the client's address.
class TestParametrosEdoc : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

private Q_SLOTS:
    // Qt Test calls this before each test function. The company may already be there, hence the on
    // conflict clause; the parameters row names just the connection columns, leaving the rest to
    // the defaults checked below.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        db->exec(QStringLiteral("insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf, cidade) "
                                "values (71, 'Transportes Teste', '11.222.333/0001-81', 'MT', 'Cuiabá') on conflict do nothing"));
        db->exec(QStringLiteral("insert into kaldo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
                                "edoc_usuario, edoc_senha, edoc_delimitador) values (71, 'h', '8080', 'G', 'u', 's', '|')"));
    }
    // Also runs after a failed test, so the next one starts with a new fixture.
    void cleanup() { db.reset(); }

    void settingsRowWithDefaults()
    {
        TQuery q;
        q.SQL.SetText(SqlParametrosEdoc());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(71);
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        // The query strips the punctuation: 11.222.333/0001-81 comes out as 14 bare digits. The
        // four values that follow were not inserted by init, so they show what a company gets
        // without setting them.
        QCOMPARE(q.FieldByName(QStringLiteral("cnpj")).AsString(), QStringLiteral("11222333000181"));
        QCOMPARE(q.FieldByName(QStringLiteral("svc")).AsString(), QStringLiteral("SVC-RS"));
        QCOMPARE(q.FieldByName(QStringLiteral("qtd_dias_notificacao")).AsInteger(), 50);
        QCOMPARE(q.FieldByName(QStringLiteral("identificacao_ambiente_nfe")).AsInteger(), 2);
        QCOMPARE(q.FieldByName(QStringLiteral("enviar_email_boleto")).AsInteger(), 0);
        const ManagerSettings s = ManagerSettingsDe(q);
        QCOMPARE(s.edoc_porta.toString(), QStringLiteral("8080"));
        ManagerClient client;
        client.configurar(s);
        // The address is put together from edoc_host and edoc_porta, here h and 8080.
        QCOMPARE(client.ServerURL(), QStringLiteral("http://h:8080"));
    }

    void statusDescriptions()
    {
        QCOMPARE(descricaoSituacao(QStringLiteral("A")), QStringLiteral("Autorizada"));
        QCOMPARE(descricaoSituacao(QStringLiteral("E")), QStringLiteral("Encerrada"));
        // An unknown status gives an empty text, not an error.
        QCOMPARE(descricaoSituacao(QStringLiteral("X")), QString());
        // Here the reader gets the real description function: the word AUTORIZADA becomes A, and A
        // is then described as Autorizada.
        const TRetornoManager r = lerRetornoConsulta(
            QStringLiteral("P|35240111222333000181580010000001231000000123|100|m|AUTORIZADA|N||||1|1|PC|||"), 1,
            QStringLiteral("|"), TAbaEdoc::MDFe, descricaoSituacao);
        QCOMPARE(r.descricaoSituacao, QStringLiteral("Autorizada"));
    }
};

QTEST_GUILESS_MAIN(TestParametrosEdoc)
#include "tst_parametrosedoc.moc"
