// The invoice's send and resolve when the road to the manager fails and when
// a second user works on the same invoices: a relay between the client and
// the fake manager refuses, answers 500, holds, drops, spoils or cuts what
// passes, before or after the manager acted. Each case checks the invoice's
// row, its log rows and the requests that reached the manager, after the
// operation and after a later resolve.
#include "MDFeEnvioFixtura.h"
#include "NFeFixtura.h"

#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/ParametrosEdoc.h"
#include "edoc/core/RetornoConsulta.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerImpressao.h"
#include "support/RelayPeer.h"
#include "support/ProgressLog.h"

#include <QSqlQuery>
#include <QTest>

using namespace NFeFixtura;

namespace {

// The relay's fault plan takes this prefix and gives back the full path of the route it spoils, so
// the result can be compared directly with the constants below: "envia 500 before" yields kEnvia.
const QString kBase = QStringLiteral("/ManagerAPIWeb/nfe/");
const QString kEnvia = kBase + QStringLiteral("envia");
const QString kConsulta = kBase + QStringLiteral("consulta");
const QString kResolve = kBase + QStringLiteral("resolve");

} // namespace

// The status letters checked here are P for in processing, A for authorised and D for back in
// typing. A case that loses an answer expects P, because P is the status a later resolve picks up;
// D is expected when the manager answered with an exception.
class TestNFeFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // The requests counted in the tests are the ones recorded here, behind the relay. One the
    // relay stopped is therefore absent, which is how a case tells "before the manager" from
    // "after".
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    // Sits on the port the client is configured with and forwards to the manager's address, so a
    // fault can be placed on one route while the others still pass.
    std::unique_ptr<RelayPeer> relay;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TSituacaoNFe> situacaoNFe;
    std::unique_ptr<TGeradorNFeTX2> gerador;
    // Built from references to the client, the generator and the status object above, so it has to
    // be destroyed before them.
    std::unique_ptr<TEnvioNFe> envio;
    // Shared by the generator and the sender, so red lines from both land in the same list. Tests
    // clear it between the faulty operation and the later resolve.
    ProgressLog log;
    // The database user in upper case, which is the value a send is expected to leave in
    // usuario_transmissao.
    QString usuario;

    QVariant col(qlonglong id, const QString &nome) { return coluna(*db, id, nome); }
    QString situacao(qlonglong id) { return col(id, QStringLiteral("situacao")).toString(); }
    QString chave(qlonglong id) { return col(id, QStringLiteral("chave_acesso")).toString(); }
    // Finds log rows by the start of their text. The callers end the prefix with " - " after the
    // number, so "Retorno NFE - 101 - " cannot also match an invoice numbered 1010.
    QStringList observacoes(const QString &inicio) { return MDFeEnvioFixtura::observacoesLog(*db, inicio); }

    // Builds the selection that the batch send receives. The ids travel through list 1 of the
    // clausula_in table, which the query reads in its subselect.
    std::unique_ptr<TQuery> selecao(const QList<qlonglong> &ids)
    {
        // Without this, ids left by an earlier selection under the same key would join the batch.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        auto q = std::make_unique<TQuery>();
        q->SQL.Add(QStringLiteral("select id_nota_fiscal, numero_documento, chave_acesso, forma_emissao"
                                  " from kaldo_nfe.nota_fiscal"
                                  " where id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 1)"
                                  " order by id_nota_fiscal"));
        // Opened while list 1 still holds these ids; the list must be filled before this point,
        // not after.
        q->Open();
        return q;
    }

    // Blocks of the key that reached the manager in all its posts.
    int vezesEnviado(const QString &chaveNota)
    {
        // Looks into the decoded form fields rather than the raw body, where the equals sign could
        // be escaped. A batch of 5101 and 5102 posted once gives 1 for each key, and a second post
        // of the same batch would give 2.
        int n = 0;
        for (const auto &r : manager->peer().requests(kEnvia))
            for (const auto &[nome, valor] : FakeManager::fields(r.body))
                n += valor.count(QStringLiteral("ID_A03=NFe") + chaveNota);
        return n;
    }

    // Opens the road again for the second half of a test. A plan can be a fault on a route or the
    // refusal of connections, so both are undone whichever was in force.
    void semFalhas()
    {
        relay->clearFaults();
        relay->acceptConnections();
    }

    // Makes the record the manager holds for an invoice, with the key and number read from the row
    // so that a consult by key finds it. The word passed in decides how the consult answers.
    FakeManager::Documento documento(qlonglong id, const QString &palavra)
    {
        FakeManager::Documento d;
        d.chave = chave(id);
        // The id is appended to a fixed start, so 5101 gives 142260000005101. The resolve test
        // compares the saved protocol with that literal, so a change here has to be made there
        // too.
        d.protocolo = QStringLiteral("14226000000%1").arg(id);
        d.situacao = palavra;
        d.cstat = QStringLiteral("100");
        d.motivo = QStringLiteral("Autorizado o uso da NF-e");
        d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        d.numero = col(id, QStringLiteral("numero_documento")).toString();
        d.serie = QStringLiteral("1");
        return d;
    }

    // Called at the end of the fault tests, so it covers the rows written by the failed exchange
    // as well as those of the later resolve.
    void nenhumSegredoNoLog()
    {
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.log_kaldo where observacao like '%segredo%'")).toInt(), 0);
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-29"); }

    void init()
    {
        // Qt Test runs init before each test function and before each data row, so a row never
        // sees the statuses, log rows or requests of the one before.
        db = banco();
        notaCompleta(*db);
        // The two invoices used throughout: ids 5101 and 5102 carry the numbers 101 and 102. Rows
        // are looked up by id, while log texts and red lines name the number.
        copiaNota(*db, 5101, 101);
        copiaNota(*db, 5102, 102);
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::NFe());
        relay = std::make_unique<RelayPeer>(manager->peer().url());
        // Points the stored port at the relay. This must happen before the parameters query below
        // is opened, otherwise the client would talk to the manager directly and no fault would be
        // met.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        client = std::make_unique<ManagerClient>();
        TQuery q;
        q.SQL.SetText(SqlParametrosEdoc());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        q.Open();
        client->configurar(ManagerSettingsDe(q), QVariant());
        // In milliseconds. The time-out rows depend on the client giving up on a held answer, and
        // a short wait keeps those rows quick.
        client->timeoutMs = 600;
        log.clear();
        const auto registrar = log.gravador();
        situacaoNFe = std::make_unique<TSituacaoNFe>();
        gerador = std::make_unique<TGeradorNFeTX2>(*client, registrar, *situacaoNFe);
        envio = std::make_unique<TEnvioNFe>(*client, registrar, *gerador, *situacaoNFe);
        envio->formaEmissao = {1, QStringLiteral("Normal"), QString()};
        // The numbering check is not under test: the faults meet the send.
        envio->numeracaoAutomatica = [](const QString &) { return QStringLiteral("0"); };
        envio->parametrosTX2.ambiente = QStringLiteral("Homologação");
        // Asked of the server instead of written as a literal, so the tests do not depend on the
        // login they run under.
        usuario = db->scalar(QStringLiteral("select upper(session_user)::text")).toString();
    }

    void cleanup()
    {
        // Takes things down in the reverse order of init: users of the client go before the
        // client, the relay before the manager it forwards to, and the database last.
        envio.reset();
        gerador.reset();
        situacaoNFe.reset();
        client.reset();
        relay.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    // ---- Send and batch consult ----------------------------------------------

    void sendUnderFaults_data()
    {
        // Written as route, fault and moment, with a length after "cut": "consulta cut after 30"
        // lets the consult reach the manager and shortens its answer. "refused" names no route
        // because it closes the whole road, and an empty text means no fault.
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<bool>("managerAgiu");    // the batch reached the manager
        QTest::addColumn<QStringList>("depois");  // status of 101 and 102 after the send
        QTest::addColumn<QStringList>("linhas");  // red lines: S no answer, I unreadable, - none
        QTest::addColumn<QStringList>("final");   // after a later resolve
        QTest::newRow("everything answers") << "" << true << QStringList{"A", "A"} << QStringList{"-", "-"}
                                            << QStringList{"A", "A"};
        // Nothing reaches the manager, yet the invoices stay in P, since the client cannot know
        // that. The later resolve is told the document does not exist, and that answer takes them
        // to D.
        QTest::newRow("refused before the manager") << "refused" << false << QStringList{"P", "P"}
                                                    << QStringList{"S", "S"} << QStringList{"D", "D"};
        QTest::newRow("500 before the manager") << "envia 500 before" << false << QStringList{"P", "P"}
                                                << QStringList{"S", "S"} << QStringList{"D", "D"};
        QTest::newRow("time-out before the manager") << "envia timeout before" << false << QStringList{"P", "P"}
                                                     << QStringList{"S", "S"} << QStringList{"D", "D"};
        // The client sees the same as in the row where the 500 comes before the manager, so P and
        // S are the same. The difference shows in the later resolve, which finds the authorisation
        // and ends in A instead of D.
        QTest::newRow("500 after authorisation") << "envia 500 after" << true << QStringList{"P", "P"}
                                                 << QStringList{"S", "S"} << QStringList{"A", "A"};
        QTest::newRow("time-out after authorisation") << "envia timeout after" << true << QStringList{"P", "P"}
                                                      << QStringList{"S", "S"} << QStringList{"A", "A"};
        QTest::newRow("connection closed after authorisation") << "envia drop after" << true << QStringList{"P", "P"}
                                                               << QStringList{"S", "S"} << QStringList{"A", "A"};
        QTest::newRow("post refused cookie") << "envia cookie before" << false << QStringList{"P", "P"}
                                             << QStringList{"S", "S"} << QStringList{"D", "D"};
        // A garbled or cut batch consult names nobody readably (failure 3).
        QTest::newRow("batch consult garbled") << "consulta garble after" << true << QStringList{"P", "P"}
                                               << QStringList{"I", "I"} << QStringList{"A", "A"};
        // An answer with no content counts as no answer (S), while the next row, with 30
        // characters left, counts as unreadable (I). Both keep the invoice in P.
        QTest::newRow("batch consult cut to nothing") << "consulta cut after 0" << true << QStringList{"P", "P"}
                                                      << QStringList{"S", "S"} << QStringList{"A", "A"};
        QTest::newRow("batch consult cut in its first line") << "consulta cut after 30" << true << QStringList{"P", "P"}
                                                             << QStringList{"I", "I"} << QStringList{"A", "A"};
        // The post itself was answered here, so the batch is at the manager and the log must hold
        // a row for the post and one for the consult.
        QTest::newRow("batch consult unanswered") << "consulta timeout before" << true << QStringList{"P", "P"}
                                                  << QStringList{"S", "S"} << QStringList{"A", "A"};
        QTest::newRow("batch consult refused cookie") << "consulta cookie before" << true << QStringList{"P", "P"}
                                                      << QStringList{"S", "S"} << QStringList{"A", "A"};
    }

    void sendUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(bool, managerAgiu);
        QFETCH(QStringList, depois);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, final);
        const QList<qlonglong> ids = {5101, 5102};
        // Planned before the send. The route comes back empty for both the fault-free row and
        // "refused", which is why later checks test the fault text as well.
        const QString rota = relay->plan(kBase, falhaTexto);
        auto sel = selecao(ids);
        // Raising and returning are both accepted when a fault was planned, because the checks
        // that follow look at what was left behind. In the fault-free row any exception fails the
        // test.
        try {
            envio->enviarLoteNFe(*sel);
        } catch (const Exception &e) {
            // Only a batch that got no answer at all raises (the console logs it).
            QVERIFY2(!rota.isEmpty() || falhaTexto == QLatin1String("refused"), qPrintable(e.Message()));
        }

        // Two invoices travel in one post, so the count is 1 and not 2. It also shows that the
        // send did not repeat the post after a failure.
        QCOMPARE(manager->peer().requests(kEnvia).size(), managerAgiu ? 1 : 0);
        for (int i = 0; i < ids.size(); ++i) {
            const qlonglong id = ids.at(i);
            const QString n = col(id, QStringLiteral("numero_documento")).toString();
            QCOMPARE(situacao(id), depois.at(i));
            // Expected even in the rows where nothing got through, so the user's name cannot
            // depend on the manager's answer.
            QCOMPARE(col(id, QStringLiteral("usuario_transmissao")).toString(), usuario);
            const QString linha = linhas.at(i);
            // The no-answer text is compared by its beginning, because details of the failure may
            // follow it. The unreadable text is fixed and is compared whole.
            if (linha == QLatin1String("S"))
                QVERIFY2(log.vermelhaComecando(envio->rota().textoSemResposta(n)), qPrintable(log.vermelhas().join('\n')));
            else if (linha == QLatin1String("I"))
                QVERIFY2(log.vermelhas().contains(envio->rota().textoRetornoIlegivel(n)), qPrintable(log.vermelhas().join('\n')));
            else
                QVERIFY2(log.vermelhas().isEmpty(), qPrintable(log.vermelhas().join('\n')));
            // One row of the post per invoice, under its own number; one of
            // the batch consult once the post was answered.
            QCOMPARE(observacoes(QStringLiteral("Retorno NFE - ") + n + QStringLiteral(" - ")).size(), 1);
            // A fault on envia means no consult is expected. "consulta cut after 0" has kConsulta
            // as its route, so one consult row is expected; "envia 500 before" gives kEnvia and
            // zero. "refused" has an empty route and would pass the first test, hence the second.
            const bool postRespondido = rota != kEnvia && falhaTexto != QLatin1String("refused");
            QCOMPARE(observacoes(QStringLiteral("Consulta NFE - ") + n + QStringLiteral(" - ")).size(),
                     postRespondido ? 1 : 0);
        }

        // Later, with the road clear, the resolve settles what stayed in processing.
        semFalhas();
        // In these rows the manager never received the batch, so its resolve is scripted to say
        // the document was not found. In the others the fake manager's own resolve answers.
        if (!managerAgiu)
            envioManager->script(QStringLiteral("resolve"), [](const QString &, const QString &) {
                return QStringLiteral("EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado");
            });
        log.clear();
        // Invoices already out of P are left alone; in the fault-free row this loop does nothing
        // and the final status is the one the send wrote.
        for (qlonglong id : ids)
            if (situacao(id) == QLatin1String("P"))
                envio->resolverNFe(id, chave(id));
        for (int i = 0; i < ids.size(); ++i) {
            const qlonglong id = ids.at(i);
            QCOMPARE(situacao(id), final.at(i));
            if (final.at(i) == QLatin1String("A")) {
                // The protocol must be the one the manager gave at the original send, which shows
                // that the lost authorisation was recovered and not replaced by a new one.
                QCOMPARE(col(id, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(id)).protocolo);
                QCOMPARE(col(id, QStringLiteral("usuario_transmissao")).toString(), usuario);
            }
            // Covers the send and the resolve together. It is 0 where the post was stopped and 1
            // where it arrived; 2 would mean the resolve sent the invoice again.
            QVERIFY(vezesEnviado(chave(id)) <= 1);
        }
        // An invoice the manager never had is not discarded there.
        QVERIFY(envioManager->descartadas().isEmpty());
        nenhumSegredoNoLog();
    }

    // ---- Resolve -------------------------------------------------------------

    void resolveUnderFaults_data()
    {
        QTest::addColumn<QString>("falhaTexto");
        // REGISTRADA leaves the matter open, so the resolve request is needed. AUTORIZADA can be
        // settled by the consult alone.
        QTest::addColumn<QString>("noManager");  // the manager's word before the resolve
        // Empty keeps the fake manager's own resolve, which authorises the document; otherwise
        // this text is returned as the answer.
        QTest::addColumn<QString>("respostaResolve");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("linha");      // S no answer, I unreadable, or the red text
        QTest::addColumn<int>("descartes");
        QTest::addColumn<QString>("final");      // after a second resolve with the road clear
        // Failure 1: nothing came back from the resolve; the manager authorised.
        QTest::newRow("500 after the manager authorised") << "resolve 500 after" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("time-out after the manager authorised") << "resolve timeout after" << "REGISTRADA" << "" << "P" << "S"
                                                               << 0 << "A";
        QTest::newRow("connection closed after the manager authorised")
            << "resolve drop after" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("cookie refused") << "resolve cookie before" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("500 before the manager") << "resolve 500 before" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        // The manager already holds the authorisation, but no exchange gets through to learn of
        // it. The invoice must wait in P rather than fall to D.
        QTest::newRow("refused connection") << "refused" << "AUTORIZADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("consult refused cookie") << "consulta cookie before" << "AUTORIZADA" << "" << "P" << "S" << 0 << "A";
        // A spoilt consult says nothing certain about the invoice, so it stays in P with the
        // unreadable line and nothing is discarded.
        QTest::newRow("consult garbled") << "consulta garble after" << "REGISTRADA" << "" << "P" << "I" << 0 << "A";
        QTest::newRow("consult cut") << "consulta cut after 40" << "REGISTRADA" << "" << "P" << "I" << 0 << "A";
        // The manager's own answers keep their rule.
        QTest::newRow("exception answered") << "" << "REGISTRADA" << "EXCEPTION|EspdManException|Falha interna" << "D"
                                            << "EspdManException Falha interna" << 1 << "D";
        // Same outcome D as the exception above, but with no discard: the class of the exception
        // says the manager has no such document, so there is nothing to remove. The red line is
        // the answer's class and message joined by a space instead of the bar.
        QTest::newRow("manager did not know it")
            << "" << "REGISTRADA" << "EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado" << "D"
            << "EspdManNFeHandleNotFoundException Documento não encontrado" << 0 << "D";
        // The consult finds the authorisation, so the invoice goes to A with no red line.
        QTest::newRow("already authorised") << "" << "AUTORIZADA" << "" << "A" << "" << 0 << "A";
    }

    void resolveUnderFaults()
    {
        QFETCH(QString, falhaTexto);
        QFETCH(QString, noManager);
        QFETCH(QString, respostaResolve);
        QFETCH(QString, depois);
        QFETCH(QString, linha);
        QFETCH(int, descartes);
        QFETCH(QString, final);
        // A sender other than the session's user is set on purpose, so that a resolve that
        // overwrote the name would be caught further down.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P', usuario_transmissao = 'OUTRO'"
                                " where id_nota_fiscal = 5101"));
        manager->store(documento(5101, noManager));
        if (!respostaResolve.isEmpty())
            envioManager->script(QStringLiteral("resolve"),
                                 [respostaResolve](const QString &, const QString &) { return respostaResolve; });
        const QString rota = relay->plan(kBase, falhaTexto);

        envio->resolverNFe(5101, chave(5101));

        QCOMPARE(situacao(5101), depois);
        // Counts what the manager was really asked to discard. An unanswered resolve must leave
        // this at 0, since the document may be authorised there.
        QCOMPARE(envioManager->descartadas().size(), descartes);
        if (linha == QLatin1String("S"))
            QVERIFY2(log.vermelhaComecando(envio->rota().textoSemResposta(QStringLiteral("101"))), qPrintable(log.vermelhas().join('\n')));
        else if (linha == QLatin1String("I"))
            QVERIFY2(log.vermelhas().contains(envio->rota().textoRetornoIlegivel(QStringLiteral("101"))),
                     qPrintable(log.vermelhas().join('\n')));
        else if (!linha.isEmpty())
            QVERIFY2(log.vermelhas().contains(linha), qPrintable(log.vermelhas().join('\n')));
        // Each exchange has its row, failures included.
        if (rota == kResolve) {
            QCOMPARE(observacoes(QStringLiteral("Resolve NFE - 101 - ")).size(), 1);
            // The HTTP status stands directly after the number in the row, whether the manager had
            // acted or not.
            if (falhaTexto.contains(QLatin1String("500")))
                QCOMPARE(observacoes(QStringLiteral("Resolve NFE - 101 - HTTP/1.1 500")).size(), 1);
        }
        // Holds in the resolve-fault rows too, as the consult is part of resolving an invoice, and
        // a consult that failed still leaves its row.
        QVERIFY(!observacoes(QStringLiteral("Consulta NFE - 101 - ")).isEmpty());
        QCOMPARE(col(5101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));

        semFalhas();
        log.clear();
        // The second resolve runs just for invoices still in P. Those the manager answered with an
        // exception are already in D and must remain there.
        if (situacao(5101) == QLatin1String("P"))
            envio->resolverNFe(5101, chave(5101));
        QCOMPARE(situacao(5101), final);
        if (final == QLatin1String("A"))
            QCOMPARE(col(5101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("142260000005101"));
        // Unchanged from the first check, so the second resolve discarded nothing more.
        QCOMPARE(envioManager->descartadas().size(), descartes);
        // Resolving must never post the invoice, whatever failed on the way.
        QVERIFY(manager->peer().requests(kEnvia).isEmpty());
        nenhumSegredoNoLog();
    }

    // ---- Consult lines -------------------------------------------------------

    // A consult line is read when it carries every field the consult asked
    // (the batch consult's XML may be left out: it is fetched on its own),
    // never when it is cut, spoilt or the manager's EXCEPTION.
    void consultLinesAreReadOnlyWhenWhole_data()
    {
        FakeManager::consultLineColumns("lote");
        // The batch's eleven fields read and its XML; the key's eleven and
        // its EXCEPTION, which goes to the resolve.
        FakeManager::consultLineRows("batch", true, {8, 10, true, true});
        FakeManager::consultLineRows("by key", false, {8, 10, false, false});
    }

    void consultLinesAreReadOnlyWhenWhole()
    {
        QFETCH(bool, lote);
        QFETCH(QString, forma);
        QFETCH(int, campo);
        QFETCH(bool, lida);
        FakeManagerImpressao xml(*manager);
        // Sets the shape of the consult answers before either path runs, since both the batch and
        // the by-key path read their line from it.
        envioManager->consultasComo(forma, campo);
        if (lote) {
            // The temporary selection lives until the end of this full expression, so the
            // reference passed to the send stays valid throughout the call.
            envio->enviarLoteNFe(*selecao({5101}));
        } else {
            db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal = 5101"));
            FakeManager::Documento d = documento(5101, QStringLiteral("AUTORIZADA"));
            // The batch path gets its XML through the send. Here the document is stored by hand,
            // so the XML has to be supplied for the comparison with arquivo_nfe to mean anything.
            d.xml = envioManager->autorizado(d.chave).xml;
            manager->store(d);
            envio->resolverNFe(5101, chave(5101));
        }
        // A whole line takes the invoice to A; a cut or spoilt one leaves it in P, even though the
        // manager has authorised it.
        QCOMPARE(situacao(5101), lida ? QStringLiteral("A") : QStringLiteral("P"));
        const QString n = QStringLiteral("101");
        if (lida) {
            QCOMPARE(col(5101, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(5101)).protocolo);
            QCOMPARE(col(5101, QStringLiteral("arquivo_nfe")).toString(), manager->document(chave(5101)).xml);
            QVERIFY2(log.vermelhas().isEmpty(), qPrintable(log.vermelhas().join('\n')));
        } else {
            QVERIFY2(log.vermelhas().contains(envio->rota().textoRetornoIlegivel(n)), qPrintable(log.vermelhas().join('\n')));
            // An unreadable line must not be used in part: a protocol that could be picked out of
            // it is not saved.
            QVERIFY(col(5101, QStringLiteral("numero_protocolo")).toString().isEmpty());
        }
        // Neither outcome may go on to the resolve: a whole line has settled the invoice, and an
        // unreadable one stops the operation.
        QVERIFY(manager->peer().requests(kResolve).isEmpty());
    }

    // ---- A second user -------------------------------------------------------

    void anInvoiceSentMeanwhileIsNotSentAgain()
    {
        // A separate connection plays the other user, so the change comes from another database
        // session. The selection made afterwards carries no status column, so the send has to find
        // out from the row itself that 5102 is no longer to be sent.
        QSqlDatabase outro = db->newConnection();
        QSqlQuery q(outro);
        QVERIFY(q.exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'A', usuario_transmissao = 'OUTRO',"
                                      " numero_protocolo = '142260000009999' where id_nota_fiscal = 5102")));
        auto sel = selecao({5101, 5102});
        envio->enviarLoteNFe(*sel);

        QCOMPARE(situacao(5102), QStringLiteral("A"));
        QCOMPARE(col(5102, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QCOMPARE(col(5102, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("142260000009999"));
        // Invoice 102 is taken out of the batch while 101 still goes, so one changed invoice does
        // not hold back the rest.
        QCOMPARE(vezesEnviado(chave(5102)), 0);
        QVERIFY2(log.vermelhas().contains(QStringLiteral("Atenção! A NFe 102 foi alterada por outro usuário (situação \"Autorizada\")!"
                                                     " Nada foi feito com ela.")),
                 qPrintable(log.vermelhas().join('\n')));
        QVERIFY(observacoes(QStringLiteral("Retorno NFE - 102 - ")).isEmpty());
        QCOMPARE(situacao(5101), QStringLiteral("A"));
        QCOMPARE(vezesEnviado(chave(5101)), 1);
    }

    void nothingLeftToSendSendsNothing()
    {
        // Both invoices are already in processing, so the batch ends up empty. An empty batch must
        // not be posted, and the two red lines are one for each invoice left out.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal in (5101, 5102)"));
        auto sel = selecao({5101, 5102});
        envio->enviarLoteNFe(*sel);
        QVERIFY(manager->peer().requests(kEnvia).isEmpty());
        QCOMPARE(log.vermelhas().size(), 2);
    }

    void aResolveMeetsAnotherUsersResolve()
    {
        // The other user's resolve authorised the invoice while this one's
        // was on its way; the manager answers this one with its exception,
        // which alone would send the invoice back to typing and discard it.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal = 5101"));
        // Stored as REGISTRADA so that the consult does not settle the invoice and the resolve
        // request, where the collision is staged, is really made.
        manager->store(documento(5101, QStringLiteral("REGISTRADA")));
        envioManager->script(QStringLiteral("resolve"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManException|Documento em uso");
        });
        QSqlDatabase outro = db->newConnection();
        // The change is made when the resolve request passes the relay, which puts it after this
        // operation has started and before its answer is applied. The connection is captured by
        // reference and must outlive the call to resolverNFe.
        relay->onRequest(kResolve, [&](const FakePeer::Request &) {
            QSqlQuery q(outro);
            q.exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'A', numero_protocolo = '142260000004444'"
                                  " where id_nota_fiscal = 5101"));
        });

        envio->resolverNFe(5101, chave(5101));

        QCOMPARE(situacao(5101), QStringLiteral("A"));
        QCOMPARE(col(5101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("142260000004444"));
        // The status has to be found still in P before anything is discarded. Discarding first
        // would remove from the manager a document the other user has just had authorised.
        QVERIFY(envioManager->descartadas().isEmpty());
        QVERIFY2(log.vermelhas().contains(QStringLiteral("Atenção! A NFe 101 foi alterada por outro usuário (situação \"Autorizada\")!"
                                                     " Nada foi feito com ela.")),
                 qPrintable(log.vermelhas().join('\n')));
    }

    void aFailedDiscardLeavesTheInvoiceInProcessing()
    {
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal = 5101"));
        manager->store(documento(5101, QStringLiteral("REGISTRADA")));
        envioManager->script(QStringLiteral("resolve"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManException|Falha interna");
        });
        // The fault is on the discard alone, so the consult and the resolve pass and the exception
        // does arrive.
        relay->plan(kBase, QStringLiteral("descarta timeout before"));
        envio->resolverNFe(5101, chave(5101));
        // The move to D holds only if the discard succeeded. Otherwise the invoice would be open
        // for typing while the manager still kept its document; in P it can be resolved again.
        QCOMPARE(situacao(5101), QStringLiteral("P"));
        QVERIFY(envioManager->descartadas().isEmpty());
        QVERIFY2(log.vermelhaComecando(QStringLiteral("Problemas ao descartar NFe do Manager e-Doc!")),
                 qPrintable(log.vermelhas().join('\n')));
    }

    void cancellationStartsOnlyFromAuthorised()
    {
        // One invoice in the permitted starting status and one outside it, so both sides of the
        // rule are tried in the same case.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'A', usuario_transmissao = 'OUTRO'"
                                " where id_nota_fiscal = 5101;"
                                "update kaldo_nfe.nota_fiscal set situacao = 'C' where id_nota_fiscal = 5102"));
        // Starting a cancellation moves A to P and keeps the name of the user who sent the
        // invoice.
        envio->setarSituacaoNFeProcessamentoCancelamento(5101);
        QCOMPARE(situacao(5101), QStringLiteral("P"));
        QCOMPARE(col(5101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        // From C the change is refused with an exception and the row keeps its status, so the
        // caller cannot go on as though the cancellation had begun.
        QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, envio->setarSituacaoNFeProcessamentoCancelamento(5102));
        QCOMPARE(situacao(5102), QStringLiteral("C"));
    }

    void answerOfAnInvoiceMovedMeanwhileIsNotWritten_data()
    {
        // One word for each kind of answer, because the rule has to hold for all four and not just
        // for the authorisation.
        QTest::addColumn<QString>("palavra");
        QTest::newRow("authorised") << "AUTORIZADA";
        QTest::newRow("cancelled") << "CANCELADA";
        QTest::newRow("denied") << "DENEGADA";
        QTest::newRow("rejected") << "REJEITADA";
    }

    void answerOfAnInvoiceMovedMeanwhileIsNotWritten()
    {
        // Another session moved the invoice out of processing: no writer of
        // an answer touches it, and nothing is discarded.
        db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'D', arquivo_nfe = 'meu' where id_nota_fiscal = 5101"));
        // The answer is built by hand and applied directly, with no exchange with the manager, so
        // the test meets just the writing of it.
        TRetornoManager r;
        r.id_documento = 5101;
        r.chaveAcesso = chave(5101);
        QFETCH(QString, palavra);
        r.situacao = mapearSituacao(palavra, QString(), false, TAbaEdoc::NFe);
        r.xmlDestinatario = QStringLiteral("<outro/>");
        // The invoice is in D, not P, so applying the answer has to raise. The checks after it
        // show that neither the status nor the stored XML was touched before the exception.
        QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, envio->aplicarRetornoNFe(r, true));
        QCOMPARE(situacao(5101), QStringLiteral("D"));
        QCOMPARE(col(5101, QStringLiteral("arquivo_nfe")).toString(), QStringLiteral("meu"));
        QVERIFY(envioManager->descartadas().isEmpty());
    }
};

QTEST_MAIN(TestNFeFalhas)
#include "tst_nfefalhas.moc"
