// The two writers of the integration log: the status vocabulary through
// each, the webhook writer's supersede rule and the checkout writer's
// stamping and silence.
#include "RegistroFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/BrovalinCheckout.API.Conn.h"
#include "integrations/core/Webhooks.API.Conn.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace RegistroFixtura;

namespace {

// The webhook writer finds its resource by API name plus path, so the two strings work as a pair.
// With either one unmatched, no log row is written.
const QString kApi = QStringLiteral("BrovalinWebhooks");
const QString kCaminho = QStringLiteral("webhooks/reclassificacao");
// Shared by the 500 and 511 rows of the status table, the two ends of the range that blames the
// server.
const QString kPendente = QStringLiteral("Integração Pendente (Servidor)");

} // namespace

// Runs two log writers against a database fixture and reads back both the log rows and the
// resource's stamp and last message. The webhook writer, on TConexao, is addressed by API name and
// path; the checkout writer by API id and resource name. Both share the status and letter
// vocabulary, but they part on earlier rows, on stamping and on failures: the first closes pending
// rows and lets exceptions out, the second leaves old rows open, stamps on each logged call and
// swallows errors. Tests age the stamp with antigo() before a call, then look whether the call
// moved it.
class TestLogIntegracao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // The failure text is left empty here, so the writer uses the response as the row's message.
    // That is why the status test expects the message and the return text to be the same {"r":1}.
    void webhook(TConexao &conexao, const QString &caminho, const QString &chave, int status,
                 const QString &letra = QStringLiteral("I"))
    {
        conexao.GravarLogIntegracao(kApi, caminho, QString(), QString(), QStringLiteral("{\"r\":1}"),
                                    QStringLiteral("{\"e\":1}"), chave, status, letra);
    }

    // Plants a stamp and message that no writer would produce. A later read that still gives
    // 'antiga' proves the call left the resource alone; anything else proves it was stamped.
    void antigo(int recurso)
    {
        db->exec(QStringLiteral("update kaldo_mat.integracao_recurso set ponteiro_integracao = '01/01/2000 00:00:00',"
                                " ultima_mensagem = 'antiga' where id_integracao_recurso = %1").arg(recurso));
    }

private Q_SLOTS:
    // Qt Test runs this before each test and before each data row, so every case starts from its
    // own fixture. The exact row counts and the indexes into the log depend on that, as do the
    // tests that drop a sequence or add a trigger.
    void init()
    {
        db = std::make_unique<DbFixture>();
        bancoHost(*db);
        registraWebhook(*db, QUrl(QStringLiteral("http://127.0.0.1:1/")), kCaminho);
        registraCheckout(*db);
    }
    // The connections are locals of the test functions, so they are already closed when the
    // fixture goes, even after a check that returned early.
    void cleanup() { db.reset(); }

    // The rows sit on both sides of each boundary: 200 to 299 is concluded, 300 to 414 is pending
    // on the client, 500 to 511 is pending on the server, and codes between or outside these are
    // unknown. Only the concluded range gives resolve 0. 10061 stands apart, with its own label
    // and its own last message.
    void statusCodesThroughEachWriter_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<int>("resolve");
        const QString concluida = QStringLiteral("Integração Concluida");
        const QString cliente = QStringLiteral("Integração Pendente (Cliente)");
        const QString desconhecido = QStringLiteral("ERRO DESCONHECIDO");
        const QString ok = QStringLiteral("Integração OK");
        const QString pendencias = QStringLiteral("Integração com pendências");
        QTest::newRow("199") << 199 << desconhecido << pendencias << 1;
        QTest::newRow("200") << 200 << concluida << ok << 0;
        QTest::newRow("299") << 299 << concluida << ok << 0;
        QTest::newRow("300") << 300 << cliente << pendencias << 1;
        QTest::newRow("414") << 414 << cliente << pendencias << 1;
        QTest::newRow("415") << 415 << desconhecido << pendencias << 1;
        QTest::newRow("499") << 499 << desconhecido << pendencias << 1;
        QTest::newRow("500") << 500 << kPendente << pendencias << 1;
        QTest::newRow("511") << 511 << kPendente << pendencias << 1;
        QTest::newRow("512") << 512 << desconhecido << pendencias << 1;
        QTest::newRow("0") << 0 << desconhecido << pendencias << 1;
        // 999 is the trip-monitoring window's; these writers do not know it.
        QTest::newRow("999") << 999 << desconhecido << pendencias << 1;
        QTest::newRow("10061") << 10061 << QStringLiteral("Conexão Recusada (Servidor não está online)")
                               << QStringLiteral("Não Houve Integração") << 1;
    }

    // Sends the same status through both writers and expects the same wording from each. The
    // webhook call comes first, so index 0 is its row and index 1 the checkout's.
    void statusCodesThroughEachWriter()
    {
        QFETCH(int, status);
        QFETCH(QString, situacao);
        QFETCH(QString, ultima);
        QFETCH(int, resolve);
        {
            TConexao conexao;
            webhook(conexao, kCaminho, QStringLiteral("K"), status);
        }
        {
            TBrovalinCheckoutConn checkout;
            // The resource name is in lower case here and in mixed case in other tests, yet both
            // reach the same resource: the checkout lookup ignores case.
            checkout.GravarLogIntegracao(QString::number(kApiCheckout), QStringLiteral("criarlinkpagamento"), QString(),
                                         QStringLiteral("{\"r\":1}"), QStringLiteral("{\"e\":1}"), QStringLiteral("K"),
                                         status, QStringLiteral("I"));
        }
        const QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas.size(), 2);
        QCOMPARE(linhas[0].recurso, qlonglong(kRecursoWebhook));
        QCOMPARE(linhas[1].recurso, qlonglong(kRecursoCheckout));
        for (const LinhaLog &l : linhas) {
            QCOMPARE(l.situacao, situacao);
            QCOMPARE(l.resolve, resolve);
            QCOMPARE(l.retorno, QStringLiteral("{\"r\":1}"));
            QCOMPARE(l.mensagem, QStringLiteral("{\"r\":1}"));
            QCOMPARE(l.envio, QStringLiteral("{\"e\":1}"));
        }
        // The resource row holds a coarser summary than the log row. For 404-like codes such as
        // 414 the log names the client, while the resource only says there are pending matters.
        QCOMPARE(recursoLido(*db, kRecursoWebhook).ultimaMensagem, ultima);
        QCOMPARE(recursoLido(*db, kRecursoCheckout).ultimaMensagem, ultima);
    }

    // The letter is matched exactly as written. A lower case "i" is not taken for "I" and, like an
    // empty letter, falls to the PATCH label that "P" also gets.
    void lettersGiveTheirLabels_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("I") << "I" << "INCLUSÃO";
        QTest::newRow("U") << "U" << "ALTERAÇÃO";
        QTest::newRow("G") << "G" << "CONSULTA";
        QTest::newRow("D") << "D" << "EXCLUSÃO";
        QTest::newRow("P") << "P" << "PATCH";
        QTest::newRow("lower case") << "i" << "PATCH";
        QTest::newRow("empty") << "" << "PATCH";
    }

    // The webhook row carries the label alone, while the checkout row puts the caller's identifier
    // and a space before it. Letter "U" gives "ALTERAÇÃO" in one and "Pedido ALTERAÇÃO" in the
    // other.
    void lettersGiveTheirLabels()
    {
        QFETCH(QString, letra);
        QFETCH(QString, rotulo);
        TConexao conexao;
        webhook(conexao, kCaminho, QStringLiteral("K"), 200, letra);
        TBrovalinCheckoutConn checkout;
        checkout.GravarLogIntegracao(QString::number(kApiCheckout), QStringLiteral("CriarLinkPagamento"),
                                     QStringLiteral("Pedido"), QString(), QString(), QStringLiteral("K"), 200, letra);
        const QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas[0].identificador, rotulo);
        QCOMPARE(linhas[1].identificador, QStringLiteral("Pedido ") + rotulo);
    }

    // A new webhook row closes an earlier pending one only when resource, label and key all agree.
    // Rows 2, 3 and 4 each differ from row 1 in exactly one of the three, so a comparison dropped
    // from the rule would close one of them.
    void webhookSupersedesOnlyPendingRowsOfTheSameResourceLabelAndKey()
    {
        const QString outroCaminho = QStringLiteral("webhooks/estorno");
        TConexao conexao;
        webhook(conexao, kCaminho, QStringLiteral("K"), 500);             // 1: pending
        webhook(conexao, kCaminho, QStringLiteral("K2"), 500);            // 2: another key
        webhook(conexao, kCaminho, QStringLiteral("K"), 500, QStringLiteral("U"));  // 3: another label
        webhook(conexao, outroCaminho, QStringLiteral("K"), 500);         // 4: another resource
        webhook(conexao, kCaminho, QStringLiteral("K"), 200);             // 5: concluded before (see below)
        QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas.size(), 5);
        // Row 1 shares resource, label "I" and key "K" with row 5. It went in with resolve 1 and
        // now has 0, and its idResolve points to the row that replaced it.
        QCOMPARE(linhas[0].resolve, 0);
        QCOMPARE(linhas[0].idResolve, linhas[4].id);
        for (int i : {1, 2, 3})
            QVERIFY2(linhas[i].resolve == 1 && linhas[i].idResolve == 0, qPrintable(QString::number(i)));
        // The row under the other path belongs to resource 11, which shows that row 4 stayed open
        // because of its resource and not because it was lost.
        QCOMPARE(linhas[3].recurso, 11LL);

        // A call that supersedes a row leaves the resource's stamp alone;
        // one that supersedes nothing moves it.
        antigo(kRecursoWebhook);
        webhook(conexao, kCaminho, QStringLiteral("K2"), 200);  // supersedes row 2
        QCOMPARE(recursoLido(*db, kRecursoWebhook).ponteiro, QStringLiteral("01/01/2000 00:00:00"));
        QCOMPARE(recursoLido(*db, kRecursoWebhook).ultimaMensagem, QStringLiteral("antiga"));
        // Taken just before the call, so the stamp can be told from the aged one and judged
        // against this moment.
        const QDateTime antes = QDateTime::currentDateTime();
        webhook(conexao, kCaminho, QStringLiteral("K3"), 500);  // supersedes nothing
        const RecursoLido recurso = recursoLido(*db, kRecursoWebhook);
        QVERIFY(carimboRecente(recurso.ponteiro, antes));
        QCOMPARE(recurso.ultimaMensagem, QStringLiteral("Integração com pendências"));
    }

    // Each call closes the pending row before it, whatever its own status. The 404 closes the 503
    // and the 200 closes the 404, giving the chain 1 to 2 to 3. Row 1 keeps pointing to row 2,
    // because it was no longer pending when the success arrived.
    void twoFailuresThenASuccessChainTheirRows()
    {
        TConexao conexao;
        webhook(conexao, kCaminho, QStringLiteral("77"), 503);
        // Read before antigo() overwrites it: the first call had nothing to supersede, so it is
        // the one call here that stamps the resource.
        const RecursoLido primeiro = recursoLido(*db, kRecursoWebhook);
        antigo(kRecursoWebhook);
        webhook(conexao, kCaminho, QStringLiteral("77"), 404);
        webhook(conexao, kCaminho, QStringLiteral("77"), 200);
        const QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0].resolve, 0);
        QCOMPARE(linhas[0].idResolve, linhas[1].id);
        QCOMPARE(linhas[1].resolve, 0);
        QCOMPARE(linhas[1].idResolve, linhas[2].id);
        QCOMPARE(linhas[2].resolve, 0);
        QCOMPARE(linhas[2].idResolve, 0LL);
        QCOMPARE(primeiro.ultimaMensagem, QStringLiteral("Integração com pendências"));
        // Even the final success leaves the aged message in place, since it superseded row 2. A
        // resource's last message therefore need not tell the outcome of the latest call.
        QCOMPARE(recursoLido(*db, kRecursoWebhook).ultimaMensagem, QStringLiteral("antiga"));
    }

    // API name and path both match without regard to case. A recurso of 0 marks the combinations
    // that must leave the log empty.
    void webhookFindsTheResourceByItsPath_data()
    {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<int>("recurso");  // 0: not logged
        QTest::newRow("path in another case") << "brovalinwebhooks" << "WEBHOOKS/Reclassificacao" << kRecursoWebhook;
        QTest::newRow("the other resource") << "BrovalinWebhooks" << "webhooks/estorno" << 11;
        QTest::newRow("unknown path") << "BrovalinWebhooks" << "webhooks/outro" << 0;
        // Without the API's match the path itself is taken as the name: no resource.
        QTest::newRow("another API") << "OutraApi" << "webhooks/reclassificacao" << 0;
    }

    void webhookFindsTheResourceByItsPath()
    {
        QFETCH(QString, api);
        QFETCH(QString, caminho);
        QFETCH(int, recurso);
        TConexao conexao;
        conexao.GravarLogIntegracao(api, caminho, QString(), QString(), QStringLiteral("r"), QStringLiteral("e"),
                                    QStringLiteral("1"), 200, QStringLiteral("I"));
        const QList<LinhaLog> linhas = linhasLog(*db);
        // The size is checked before the index is used, as the unmatched rows give an empty list.
        QCOMPARE(linhas.size(), recurso ? 1 : 0);
        if (recurso)
            QCOMPARE(linhas[0].recurso, qlonglong(recurso));
    }

    // A failure text given by the caller takes the place of the response as the row's message.
    // Masking replaces the values of "password" and "senhaApi" and leaves "usuario" readable. The
    // password holds an escaped quote, so masking that ended at the first quote character would
    // leave its tail in the log.
    void webhookMessageIsTheFailureWhenGivenAndPasswordsAreMasked()
    {
        TConexao conexao;
        conexao.GravarLogIntegracao(kApi, kCaminho, QStringLiteral("falhou"), QString(), QStringLiteral("{\"r\":1}"),
                                    QStringLiteral("{\"usuario\":\"u\",\"password\":\"p\\\"w&d\",\"senhaApi\":\"x\"}"),
                                    QStringLiteral("1"), 500, QStringLiteral("I"));
        const LinhaLog linha = linhasLog(*db).first();
        QCOMPARE(linha.mensagem, QStringLiteral("falhou"));
        QCOMPARE(linha.envio, QStringLiteral("{\"usuario\":\"u\",\"password\":\"********\",\"senhaApi\":\"********\"}"));
    }

    // Dropping the sequence makes the writer fail while it numbers its row. Callers of the webhook
    // writer must expect the exception, unlike callers of the checkout one.
    void webhookWriterFailurePropagates()
    {
        TConexao conexao;
        db->exec(QStringLiteral("drop sequence kaldo_mat.sq_integracao_log cascade"));
        try {
            webhook(conexao, kCaminho, QStringLiteral("1"), 200);
            // QFAIL records the failure and returns, so a writer that stays silent cannot pass by
            // skipping the catch block.
            QFAIL("the writer swallowed a failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Sequence kaldo_mat.sq_integracao_log não existe!"));
        }
    }

    // Three calls with one key leave three independent rows: both failures stay at resolve 1 with
    // no successor, and the success does not close them. The stamp is aged between calls, so each
    // later call has to move it again by itself.
    void checkoutLeavesEarlierRowsAndStampsEveryCall()
    {
        TBrovalinCheckoutConn checkout;
        auto grava = [&](int status) {
            checkout.GravarLogIntegracao(QString::number(kApiCheckout), QStringLiteral("CriarLinkPagamento"), QString(),
                                         QStringLiteral("{\"r\":1}"), QStringLiteral("{\"e\":1}"), QStringLiteral("55"),
                                         status, QStringLiteral("I"));
        };
        grava(500);
        antigo(kRecursoCheckout);
        const QDateTime antes = QDateTime::currentDateTime();
        grava(500);
        QVERIFY(carimboRecente(recursoLido(*db, kRecursoCheckout).ponteiro, antes));
        antigo(kRecursoCheckout);
        grava(200);
        QCOMPARE(recursoLido(*db, kRecursoCheckout).ultimaMensagem, QStringLiteral("Integração OK"));
        const QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0].resolve, 1);
        QCOMPARE(linhas[1].resolve, 1);
        QCOMPARE(linhas[0].idResolve, 0LL);
        QCOMPARE(linhas[2].resolve, 0);
    }

    // Nothing is written, and nothing thrown, when the resource cannot be found: first with an
    // empty name under the right API, then with a good name under another API id.
    void checkoutWithoutAResourceNameLogsNothing()
    {
        TBrovalinCheckoutConn checkout;
        checkout.GravarLogIntegracao(QString::number(kApiCheckout), QString(), QString(), QStringLiteral("{}"),
                                     QStringLiteral("{}"), QStringLiteral("1"), 200, QStringLiteral("I"));
        checkout.GravarLogIntegracao(QStringLiteral("8"), QStringLiteral("CriarLinkPagamento"), QString(),
                                     QStringLiteral("{}"), QStringLiteral("{}"), QStringLiteral("1"), 200, QStringLiteral("I"));
        QCOMPARE(contaLog(*db), 0);
    }

    void checkoutSwallowsAFailureInsideTheWriter()
    {
        // The trigger fires only for updates that set json_envio, so the insert goes through and
        // the later text update raises. This splits the writer's work at a chosen point.
        db->exec(QStringLiteral(
            "create function kaldo_mat.falha_textos_log() returns trigger language plpgsql as $$"
            " begin raise exception 'falha forçada nos textos do log'; end $$;"
            "create trigger falha_textos before update of json_envio on kaldo_mat.integracao_log"
            " for each row execute function kaldo_mat.falha_textos_log();"));
        TBrovalinCheckoutConn checkout;
        checkout.GravarLogIntegracao(QString::number(kApiCheckout), QStringLiteral("CriarLinkPagamento"), QString(),
                                     QStringLiteral("{\"r\":1}"), QStringLiteral("{}"), QStringLiteral("9"), 200,
                                     QStringLiteral("I"));
        // The row went in before its texts failed; the stamp after them never ran.
        const QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas.size(), 1);
        // The return text is missing too, so it is not part of the insert. The row survives the
        // failed update: the two do not stand or fall together.
        QVERIFY(linhas[0].retorno.isEmpty());
        QVERIFY(recursoLido(*db, kRecursoCheckout).ponteiro.isEmpty());
        // The module goes on working after the swallowed failure.
        QVERIFY(checkout.RecursoHabilitado(QString::number(kApiCheckout), QStringLiteral("criarLinkPagamento")));
    }

    // A resource counts as enabled when it is registered and its API has a URL that is more than
    // blanks. Otherwise the service name falls back to the name asked for, as "Capturar" does; the
    // registered one translates to "v1/links".
    void checkoutRegistryLookupsByApiId_data()
    {
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("servico");
        QTest::newRow("registered") << "criarlinkpagamento" << "http://x/" << true << "v1/links";
        QTest::newRow("unknown resource") << "Capturar" << "http://x/" << false << "Capturar";
        QTest::newRow("blank url") << "CriarLinkPagamento" << "  " << false << "CriarLinkPagamento";
        QTest::newRow("null url") << "Token" << QString() << false << "Token";
    }

    void checkoutRegistryLookupsByApiId()
    {
        QFETCH(QString, recurso);
        QFETCH(QString, url);
        QFETCH(bool, habilitado);
        QFETCH(QString, servico);
        // A null QString from the data row is bound as SQL NULL, which keeps the null case apart
        // from the blank text case.
        executa(*db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = 7"),
                {url.isNull() ? QVariant() : QVariant(url)});
        TBrovalinCheckoutConn checkout;
        QCOMPARE(checkout.RecursoHabilitado(QStringLiteral("7"), recurso), habilitado);
        QCOMPARE(checkout.RetornaNomeServico(QStringLiteral("7"), recurso), servico);
        // The API id travels as text but must be a number. "sete" raises a conversion error
        // instead of counting as an unknown API.
        QVERIFY_THROWS_EXCEPTION(EConvertError, checkout.RetornaNomeServico(QStringLiteral("sete"), recurso));
    }

    // The sequence name is trimmed before use: the padded and the plain spelling draw from one
    // sequence, so the second value is the first plus 1. An unknown sequence raises an exception
    // that names it and gives no number.
    void checkoutApiRowAndSequenceOnItsConnection()
    {
        TBrovalinCheckoutConn checkout;
        const TBrovalinCheckoutConn::TDadosAPI api = checkout.DadosAPI(QStringLiteral("7"));
        QVERIFY(api.encontrada);
        QCOMPARE(api.url, QStringLiteral("http://127.0.0.1:1/checkout"));
        QCOMPARE(api.usuario, QStringLiteral("loja"));
        const double primeiro = checkout.GerarSequencial(QStringLiteral(" kaldo_mat.sq_integracao_log "));
        QCOMPARE(checkout.GerarSequencial(QStringLiteral("kaldo_mat.sq_integracao_log")), primeiro + 1);
        try {
            checkout.GerarSequencial(QStringLiteral("kaldo_mat.sq_nao_existe"));
            QFAIL("an unknown sequence gave a value");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Sequence kaldo_mat.sq_nao_existe não existe!"));
        }
    }
};

// Needs no GUI, so a core application is enough. The moc include after it is required because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLogIntegracao)
#include "tst_logintegracao.moc"
