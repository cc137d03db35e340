// The CT-e's send, resolve and cancellation settled by a resolve when the
// road to the manager fails and when a second user works on the same CT-e:
// a relay between the client and the fake manager refuses, answers 500,
// holds, drops, spoils or cuts what passes, before or after the manager
// acted. Each case checks the CT-e's row, its log rows and the requests
// that reached the manager, after the operation and after a later resolve.
#include "CTeFixtura.h"
#include "MDFeEnvioFixtura.h"

#include "edoc/core/CTeEnvio.h"
#include "edoc/core/ManagerClient.h"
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

using namespace CTeFixtura;

namespace {

// The relay gets this prefix together with a fault text and builds the route from them, so "envia
// 500 after" concerns kEnvia. The full paths serve to count requests and to recognise the route
// returned.
const QString kBase = QStringLiteral("/ManagerAPIWeb/cte/");
const QString kEnvia = kBase + QStringLiteral("envia");
const QString kResolve = kBase + QStringLiteral("resolve");

} // namespace

// The client talks to the relay and the relay to the manager. Faults are planned in the relay and
// requests are counted at the manager, so a case can tell a post that never arrived from one whose
// answer was lost. Both leave the same status in the row at first; only the later resolve
// separates them.
class TestCTeFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    // Stands between client and manager. The client knows only this port, so no request can go
    // round the planned fault.
    std::unique_ptr<RelayPeer> relay;
    std::unique_ptr<ManagerClient> client;
    std::unique_ptr<TEnvioCTe> envio;
    // Collects the progress lines. The tests look at the red ones and clear the log before a later
    // resolve, so that old lines do not count.
    ProgressLog log;
    QString usuario;

    QVariant col(qlonglong id, const QString &nome) { return colunaCTe(*db, id, nome); }
    QString situacao(qlonglong id) { return col(id, QStringLiteral("situacao")).toString(); }
    // Returns the log rows whose text begins with inicio, which is how a case counts the entries
    // of one operation for one CT-e.
    QStringList observacoes(const QString &inicio) { return MDFeEnvioFixtura::observacoesLog(*db, inicio); }

    // Builds the open selection the send expects; the caller owns it. The rows come in id order,
    // and the one-by-one cases rely on 2101 being handled before 2102.
    std::unique_ptr<TQuery> selecao(const QList<qlonglong> &ids)
    {
        // The ids go through a helper table under key 1. Without this clearing, ids of an earlier
        // call would still be selected.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        auto q = std::make_unique<TQuery>();
        q->SQL.Add(QStringLiteral("select id_cte, numero_documento, chave_acesso from kaldo_fis.cte"
                                  " where id_cte in (select numero from kaldo.clausula_in where chave = 1) order by id_cte"));
        q->Open();
        return q;
    }

    // Counts how often a CT-e's key appears in the content of all posts that reached the manager.
    // Counting requests would not do, since a batch carries several CT-es in one post: with 2101
    // and 2102 in one batch there is one request and each id gives 1.
    int vezesEnviado(qlonglong id)
    {
        int n = 0;
        for (const auto &r : manager->peer().requests(kEnvia))
            for (const auto &[nome, valor] : FakeManager::fields(r.body))
                n += valor.count(QStringLiteral("CTe") + chave(id));
        return n;
    }

    // Both calls are needed: one removes the planned fault, the other ends the refusal of
    // connections.
    void semFalhas()
    {
        relay->clearFaults();
        relay->acceptConnections();
    }

    // Makes a document as the manager would hold it; palavra is the manager's word for its status.
    // Only that word changes between callers: code and reason speak of authorisation even when the
    // word is REGISTRADA.
    FakeManager::Documento documento(qlonglong id, const QString &palavra)
    {
        FakeManager::Documento d;
        d.chave = chave(id);
        // The id completes the number: 2101 gives 135260000002101, the literal that later checks
        // compare with.
        d.protocolo = QStringLiteral("13526000000%1").arg(id);
        d.situacao = palavra;
        d.cstat = QStringLiteral("100");
        d.motivo = QStringLiteral("Autorizado o uso do CT-e");
        d.dtAutorizacao = QStringLiteral("05/11/2026 10:41:07");
        d.numero = QString::number(id);
        d.serie = QStringLiteral("1");
        return d;
    }

    void verificarLinha(const QString &linha, const QString &numero)
    {
        // The no-answer line is compared by its beginning only, while the unreadable one must
        // match in full.
        if (linha == QLatin1String("S"))
            QVERIFY2(log.vermelhaComecando(envio->rota().textoSemResposta(numero)), qPrintable(log.vermelhas().join('\n')));
        else if (linha == QLatin1String("I"))
            QVERIFY2(log.vermelhas().contains(envio->rota().textoRetornoIlegivel(numero)), qPrintable(log.vermelhas().join('\n')));
        else if (linha == QLatin1String("-"))
            QVERIFY2(!log.vermelhaComecando(QStringLiteral("CTe ") + numero + QLatin1Char(':')),
                     qPrintable(log.vermelhas().join('\n')));
        else if (!linha.isEmpty())
            QVERIFY2(log.vermelhas().contains(linha), qPrintable(log.vermelhas().join('\n')));
    }

private Q_SLOTS:
    // Set once for the process, before the first init() builds anything.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-33"); }

    // The relay needs the manager's address, the parameters need the relay's port and the client
    // is configured from the parameters, so these steps cannot change places.
    void init()
    {
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        relay = std::make_unique<RelayPeer>(manager->peer().url());
        // The relay's port is stored here, not the manager's; this is what puts the faults in the
        // client's way.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        client = std::make_unique<ManagerClient>();
        TQuery q;
        q.SQL.SetText(SqlParametrosEdoc());
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        q.Open();
        client->configurar(ManagerSettingsDe(q), QVariant());
        // A short limit in milliseconds, so that the cases where the relay holds the answer end
        // quickly.
        client->timeoutMs = 600;
        log.clear();
        envio = std::make_unique<TEnvioCTe>(*client, log.gravador());
        envio->formaEmissao = formaEmissaoCTe(0);
        envio->versaoCteModal = QStringLiteral("3.00");
        // The numbering check is not under test: the faults meet the send.
        envio->numeracaoAutomatica = [](const QString &) { return QStringLiteral("0"); };
        // The sender expected in usuario_transmissao, taken from the session so that it fits
        // whichever database user runs the tests.
        usuario = db->scalar(QStringLiteral("select upper(session_user)::text")).toString();
        cteCompleto(*db, 2101, QStringLiteral("3.00"));
        cteCompleto(*db, 2102, QStringLiteral("3.00"));
    }

    // envio works on *client and the relay forwards to the manager, so each one goes before the
    // one it uses.
    void cleanup()
    {
        envio.reset();
        client.reset();
        relay.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    // ---- Send ----------------------------------------------------------------

    void sendUnderFaults_data()
    {
        QTest::addColumn<QString>("versao");
        // The text names the route, the fault and whether it strikes before or after the manager
        // acted. Empty means no fault, and "refused" turns every connection away.
        QTest::addColumn<QString>("falhaTexto");
        QTest::addColumn<int>("envios");          // posts that reached the manager
        QTest::addColumn<QStringList>("depois");  // status of 2101 and 2102 after the send
        QTest::addColumn<QStringList>("linhas");  // red lines: S no answer, I unreadable, - none
        QTest::addColumn<QStringList>("final");   // after a later resolve
        // The batch send.
        QTest::newRow("batch: everything answers") << "3.00" << "" << 1 << QStringList{"A", "A"} << QStringList{"-", "-"}
                                                   << QStringList{"A", "A"};
        // Nothing reached the manager, so both CT-es wait in P and the later resolve, told that
        // the documents are unknown, takes them back to D. Compare the rows with "after": the same
        // P at first, but A in the end.
        QTest::newRow("batch: refused") << "3.00" << "refused" << 0 << QStringList{"P", "P"} << QStringList{"S", "S"}
                                        << QStringList{"D", "D"};
        QTest::newRow("batch: 500 before the manager") << "3.00" << "envia 500 before" << 0 << QStringList{"P", "P"}
                                                       << QStringList{"S", "S"} << QStringList{"D", "D"};
        // The post arrived and the manager authorised, but the client saw only a 500. Falling back
        // to D here would invite a second send of a document already authorised.
        QTest::newRow("batch: 500 after authorisation") << "3.00" << "envia 500 after" << 1 << QStringList{"P", "P"}
                                                        << QStringList{"S", "S"} << QStringList{"A", "A"};
        QTest::newRow("batch: time-out after authorisation") << "3.00" << "envia timeout after" << 1
                                                             << QStringList{"P", "P"} << QStringList{"S", "S"}
                                                             << QStringList{"A", "A"};
        QTest::newRow("batch: connection closed after authorisation") << "3.00" << "envia drop after" << 1
                                                                      << QStringList{"P", "P"} << QStringList{"S", "S"}
                                                                      << QStringList{"A", "A"};
        // A garbled or cut batch consult names nobody readably (failure 3).
        QTest::newRow("batch: consult garbled") << "3.00" << "consulta garble after" << 1 << QStringList{"P", "P"}
                                                << QStringList{"I", "I"} << QStringList{"A", "A"};
        QTest::newRow("batch: consult cut") << "3.00" << "consulta cut after 30" << 1 << QStringList{"P", "P"}
                                            << QStringList{"I", "I"} << QStringList{"A", "A"};
        // The send itself was answered; only the consult stayed silent. That gives the no-answer
        // line, not the unreadable one, and the manager still counts one post.
        QTest::newRow("batch: consult unanswered") << "3.00" << "consulta timeout before" << 1 << QStringList{"P", "P"}
                                                   << QStringList{"S", "S"} << QStringList{"A", "A"};
        // A refused cookie counts as no answer, although something did come back from the other
        // side.
        QTest::newRow("batch: consult refused cookie") << "3.00" << "consulta cookie before" << 1
                                                       << QStringList{"P", "P"} << QStringList{"S", "S"}
                                                       << QStringList{"A", "A"};
        // One CT-e at a time: an unanswered post ends the send; the CT-e
        // after it is not prepared.
        QTest::newRow("one by one: everything answers") << "4.00" << "" << 2 << QStringList{"A", "A"}
                                                        << QStringList{"-", "-"} << QStringList{"A", "A"};
        // The first post is unanswered, so only one is counted. 2102 was never touched: it keeps
        // D, gets no red line and is left out of the later resolve.
        QTest::newRow("one by one: 500 after authorisation") << "4.00" << "envia 500 after" << 1
                                                             << QStringList{"P", "D"} << QStringList{"S", "-"}
                                                             << QStringList{"A", "D"};
        // An unreadable consult does not end the run, unlike an unanswered post: 2102 is still
        // sent and authorised. The fault therefore strikes only the first consult, that of 2101.
        QTest::newRow("one by one: consult garbled") << "4.00" << "consulta garble after" << 2
                                                     << QStringList{"P", "A"} << QStringList{"I", "-"}
                                                     << QStringList{"A", "A"};
        QTest::newRow("one by one: consult unanswered") << "4.00" << "consulta 500 before" << 2
                                                        << QStringList{"P", "A"} << QStringList{"S", "-"}
                                                        << QStringList{"A", "A"};
    }

    void sendUnderFaults()
    {
        QFETCH(QString, versao);
        QFETCH(QString, falhaTexto);
        QFETCH(int, envios);
        QFETCH(QStringList, depois);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, final);
        const QList<qlonglong> ids = {2101, 2102};
        // The version is set both on the sender and on the rows, so that they agree; 3.00 sends in
        // a batch and 4.00 one by one.
        envio->versaoCteModal = versao;
        db->exec(QStringLiteral("update kaldo_fis.cte set versao_modal = '%1'").arg(versao));
        // Returns the route the fault was planned for. It is empty when there is no fault and also
        // for "refused", which concerns no single route.
        const QString rota = relay->plan(kBase, falhaTexto);
        auto sel = selecao(ids);
        try {
            envio->enviarLoteCTe(*sel, {2101, 2102});
        } catch (const Exception &e) {
            // The send may throw when a fault stands in its way. In a row without a fault any
            // exception is a failure and is reported with its message.
            QVERIFY2(!rota.isEmpty() || falhaTexto == QLatin1String("refused"), qPrintable(e.Message()));
        }

        QCOMPARE(manager->peer().requests(kEnvia).size(), envios);
        for (int i = 0; i < ids.size(); ++i) {
            const qlonglong id = ids.at(i);
            const QString n = QString::number(id);
            QCOMPARE(situacao(id), depois.at(i));
            // A CT-e still in D was never prepared, so it has neither a sender nor a log row to
            // check.
            if (depois.at(i) != QLatin1String("D")) {
                QCOMPARE(col(id, QStringLiteral("usuario_transmissao")).toString(), usuario);
                // Exactly one log row per CT-e, even when the answer was lost: the attempt must
                // leave a trace, but not twice.
                QCOMPARE(observacoes(QStringLiteral("Retorno CTE - ") + n + QStringLiteral(" - ")).size(), 1);
            }
            verificarLinha(linhas.at(i), n);
        }

        semFalhas();
        // With no post received the manager cannot know the documents, so its resolve is made to
        // answer just that.
        if (envios == 0)
            envioManager->script(QStringLiteral("resolve"), [](const QString &, const QString &) {
                return QStringLiteral("EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado");
            });
        log.clear();
        // Only what was left in P is resolved, as a user would do; CT-es in A or D are not touched
        // again.
        for (qlonglong id : ids)
            if (situacao(id) == QLatin1String("P"))
                envio->resolverCTe(id, chave(id));
        for (int i = 0; i < ids.size(); ++i) {
            const qlonglong id = ids.at(i);
            QCOMPARE(situacao(id), final.at(i));
            if (final.at(i) == QLatin1String("A")) {
                QCOMPARE(col(id, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(id)).protocolo);
                QCOMPARE(col(id, QStringLiteral("usuario_transmissao")).toString(), usuario);
            }
            // Holds across the send and the resolve: whatever the fault, no CT-e may reach the
            // manager twice.
            QVERIFY(vezesEnviado(id) <= 1);
        }
        // None of these roads may discard a document at the manager, not even those that end in D.
        QVERIFY(envioManager->descartadas().isEmpty());
    }

    // ---- Resolve -------------------------------------------------------------

    void resolveUnderFaults_data()
    {
        QTest::addColumn<QString>("falhaTexto");
        // The status word the manager holds before the resolve. REGISTRADA leaves something for
        // the resolve to do, while AUTORIZADA is already settled by the consult.
        QTest::addColumn<QString>("noManager");
        QTest::addColumn<QString>("respostaResolve");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("linha");
        // How many documents the manager was asked to discard. The number must be the same after
        // the second resolve, so nothing is discarded later either.
        QTest::addColumn<int>("descartes");
        QTest::addColumn<QString>("final");
        // Failure 1: nothing came back from the resolve; the manager authorised.
        QTest::newRow("500 after the manager authorised") << "resolve 500 after" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("time-out after the manager authorised") << "resolve timeout after" << "REGISTRADA" << "" << "P" << "S"
                                                               << 0 << "A";
        QTest::newRow("connection closed after the manager authorised")
            << "resolve drop after" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("cookie refused") << "resolve cookie before" << "REGISTRADA" << "" << "P" << "S" << 0 << "A";
        QTest::newRow("refused connection") << "refused" << "AUTORIZADA" << "" << "P" << "S" << 0 << "A";
        // The consult comes before the resolve, so a garbled one leaves the CT-e in P with the
        // unreadable line. The next attempt reads it whole and reaches A.
        QTest::newRow("consult garbled") << "consulta garble after" << "REGISTRADA" << "" << "P" << "I" << 0 << "A";
        // The manager's own answers keep their rule.
        QTest::newRow("exception answered") << "" << "REGISTRADA" << "EXCEPTION|EspdManException|Falha interna" << "D"
                                            << "EspdManException Falha interna" << 1 << "D";
        QTest::newRow("manager did not know it")
            << "" << "REGISTRADA" << "EXCEPTION|EspdManCTeHandleNotFoundException|Documento não encontrado" << "D"
            << "EspdManCTeHandleNotFoundException Documento não encontrado" << 0 << "D";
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
        // Another user's name is stored as the sender. Settling the CT-e must not put the name of
        // whoever runs the resolve in its place.
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'P', usuario_transmissao = 'OUTRO' where id_cte = 2101"));
        manager->store(documento(2101, noManager));
        if (!respostaResolve.isEmpty())
            envioManager->script(QStringLiteral("resolve"),
                                 [respostaResolve](const QString &, const QString &) { return respostaResolve; });
        const QString rota = relay->plan(kBase, falhaTexto);

        envio->resolverCTe(2101, chave(2101));

        QCOMPARE(situacao(2101), depois);
        QCOMPARE(envioManager->descartadas().size(), descartes);
        verificarLinha(linha, QStringLiteral("2101"));
        // When the fault strikes the resolve, its failed attempt must be logged, once. The consult
        // is logged in every row, even if the connection was refused.
        if (rota == kResolve)
            QCOMPARE(observacoes(QStringLiteral("Resolve CTE - 2101 - ")).size(), 1);
        QVERIFY(!observacoes(QStringLiteral("Consulta CTE - 2101 - ")).isEmpty());
        QCOMPARE(col(2101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));

        semFalhas();
        log.clear();
        // Rows that already ended in A or D skip this; for them the final check shows that the
        // status stayed as it was.
        if (situacao(2101) == QLatin1String("P"))
            envio->resolverCTe(2101, chave(2101));
        QCOMPARE(situacao(2101), final);
        if (final == QLatin1String("A"))
            QCOMPARE(col(2101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("135260000002101"));
        QCOMPARE(envioManager->descartadas().size(), descartes);
        // A resolve only asks about the document and never sends the CT-e again.
        QVERIFY(manager->peer().requests(kEnvia).isEmpty());
    }

    // ---- Consult lines -------------------------------------------------------

    // A consult line is read when it carries every field the consult asked
    // (the batch consult's XML may be left out: it is fetched on its own),
    // never when it is cut, spoilt or the manager's EXCEPTION.
    void consultLinesAreReadOnlyWhenWhole_data()
    {
        // The columns and the rows are made by the fake, which knows the forms a consult line can
        // take. The two calls differ because the batch consult and the consult by key do not ask
        // for the same fields.
        FakeManager::consultLineColumns("lote");
        // The batch's eleven fields read and its XML; the key's ten and its
        // EXCEPTION, which goes to the resolve.
        FakeManager::consultLineRows("batch", true, {8, 10, true, true});
        FakeManager::consultLineRows("by key", false, {8, 9, false, false});
    }

    void consultLinesAreReadOnlyWhenWhole()
    {
        QFETCH(bool, lote);
        QFETCH(QString, forma);
        QFETCH(int, campo);
        QFETCH(bool, lida);
        // Serves the XML when it is fetched on its own. It is local to this test and goes before
        // the manager it is built on.
        FakeManagerImpressao xml(*manager);
        // Tells the fake how to shape the consult line, and which field to alter, before the send
        // or the resolve asks for it.
        envioManager->consultasComo(forma, campo);
        if (lote) {
            // The temporary selection lives until the end of this statement, which is long enough
            // for the send.
            envio->enviarLoteCTe(*selecao({2101}));
        } else {
            db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'P' where id_cte = 2101"));
            FakeManager::Documento d = documento(2101, QStringLiteral("AUTORIZADA"));
            // The XML is the one the fake gives an authorised document, so that the stored file
            // has something real to be compared with.
            d.xml = envioManager->autorizado(d.chave).xml;
            manager->store(d);
            envio->resolverCTe(2101, chave(2101));
        }
        // A line that cannot be read leaves the CT-e in P. Any other status would rest on data
        // that may be cut or spoilt.
        QCOMPARE(situacao(2101), lida ? QStringLiteral("A") : QStringLiteral("P"));
        if (lida) {
            QCOMPARE(col(2101, QStringLiteral("numero_protocolo")).toString(), manager->document(chave(2101)).protocolo);
            QCOMPARE(col(2101, QStringLiteral("arquivo_cte")).toString(), manager->document(chave(2101)).xml);
            verificarLinha(QStringLiteral("-"), QStringLiteral("2101"));
        } else {
            verificarLinha(QStringLiteral("I"), QStringLiteral("2101"));
            QVERIFY(col(2101, QStringLiteral("arquivo_cte")).isNull());
        }
        // In these rows the consult alone decides; neither a line that was read nor an unreadable
        // one may go on to a resolve.
        QVERIFY(manager->peer().requests(kResolve).isEmpty());
    }

    // ---- A second user and the cancellation a resolve settles ----------------

    void aCTeSentMeanwhileIsNotSentAgain_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::newRow("batch") << "3.00";
        QTest::newRow("one by one") << "4.00";
    }

    void aCTeSentMeanwhileIsNotSentAgain()
    {
        // Failure 2: the other user sent 2102 and had it authorised after
        // this user's selection was checked.
        QFETCH(QString, versao);
        envio->versaoCteModal = versao;
        db->exec(QStringLiteral("update kaldo_fis.cte set versao_modal = '%1'").arg(versao));
        // A second connection plays the other user, whose update is committed independently of
        // this one's work.
        QSqlDatabase outro = db->newConnection();
        QSqlQuery q(outro);
        QVERIFY(q.exec(QStringLiteral("update kaldo_fis.cte set situacao = 'A', usuario_transmissao = 'OUTRO',"
                                      " numero_protocolo = '135260000009999' where id_cte = 2102")));
        // The selection carries only id, number and key, not the status. The send therefore has to
        // look at the row itself to see that 2102 is already authorised.
        auto sel = selecao({2101, 2102});
        envio->enviarLoteCTe(*sel, {2101, 2102});

        QCOMPARE(situacao(2102), QStringLiteral("A"));
        QCOMPARE(col(2102, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QCOMPARE(col(2102, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("135260000009999"));
        // Neither the row nor the manager may be touched for 2102: sender and protocol stay those
        // of the other user and its key appears in no post.
        QCOMPARE(vezesEnviado(2102), 0);
        QVERIFY2(log.vermelhas().contains(QStringLiteral("Atenção! O CTe 2102 foi alterado por outro usuário (situação \"Autorizado\")!"
                                                     " Nada foi feito com ele.")),
                 qPrintable(log.vermelhas().join('\n')));
        // The CT-e changed by someone else is left out, and the rest of the selection is still
        // sent.
        QCOMPARE(situacao(2101), QStringLiteral("A"));
        QCOMPARE(vezesEnviado(2101), 1);
    }

    void aResolveMeetsAnotherUsersResolve()
    {
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'P' where id_cte = 2101"));
        manager->store(documento(2101, QStringLiteral("REGISTRADA")));
        // Taken alone, this answer would send the CT-e back to D and discard the document once, as
        // resolveUnderFaults shows.
        envioManager->script(QStringLiteral("resolve"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManException|Documento em uso");
        });
        QSqlDatabase outro = db->newConnection();
        // Runs while the resolve request passes through the relay, so the other user's
        // authorisation lands after this resolve began and before its answer arrives. The hook
        // holds outro by reference, so that connection must outlive the call below.
        relay->onRequest(kResolve, [&](const FakePeer::Request &) {
            QSqlQuery q(outro);
            q.exec(QStringLiteral("update kaldo_fis.cte set situacao = 'A', numero_protocolo = '135260000004444'"
                                  " where id_cte = 2101"));
        });

        envio->resolverCTe(2101, chave(2101));

        QCOMPARE(situacao(2101), QStringLiteral("A"));
        QCOMPARE(col(2101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("135260000004444"));
        // The most important check here: a discard would remove from the manager a document the
        // other user has just had authorised.
        QVERIFY(envioManager->descartadas().isEmpty());
        QVERIFY2(log.vermelhaComecando(QStringLiteral("Atenção! O CTe 2101 foi alterado por outro usuário")),
                 qPrintable(log.vermelhas().join('\n')));
    }

    void aLostCancellationIsSettledWithTheManagersProtocol()
    {
        // Failure 8: the cancellation's answer was lost and the CT-e held in
        // P; the manager holds it cancelled under its protocol.
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'P', usuario_transmissao = 'OUTRO',"
                                " numero_protocolo = '135260000002101' where id_cte = 2101"));
        // The document starts as an authorised one, and the fields below add the cancellation. Its
        // authorisation protocol equals the one in the row, and the cancellation has a different
        // one, so a mix-up of the two columns would show.
        FakeManager::Documento d = documento(2101, QStringLiteral("CANCELADA"));
        d.cstat = QStringLiteral("135");
        d.motivo = QStringLiteral("Cancelamento homologado");
        d.protocoloCancelamento = QStringLiteral("135269000000321");
        d.dtCancelamento = QStringLiteral("06/11/2026 08:15:00");
        d.xmlCancelamento = QStringLiteral("<procEventoCTe chave=\"%1\"></procEventoCTe>").arg(chave(2101));
        manager->store(d);

        envio->resolverCTe(2101, chave(2101));

        QCOMPARE(situacao(2101), QStringLiteral("C"));
        QCOMPARE(col(2101, QStringLiteral("numero_protocolo_cancelamento")).toString(), QStringLiteral("135269000000321"));
        QCOMPARE(col(2101, QStringLiteral("numero_protocolo")).toString(), QStringLiteral("135260000002101"));
        // Settling the cancellation leaves the original sender and the authorisation protocol
        // alone; it fills only what belongs to the cancellation.
        QCOMPARE(col(2101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QVERIFY(!col(2101, QStringLiteral("data_cancelamento")).isNull());
        // The consult already reported the cancellation, so no resolve was needed.
        QVERIFY(manager->peer().requests(kResolve).isEmpty());
        // A protocol stored before stays when the consult gives none.
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'P' where id_cte = 2101"));
        // Back in P with the protocol still stored, the CT-e is consulted again, and this time the
        // document has no cancellation protocol. An empty value must not overwrite the stored one.
        d.protocoloCancelamento.clear();
        manager->store(d);
        envio->resolverCTe(2101, chave(2101));
        QCOMPARE(col(2101, QStringLiteral("numero_protocolo_cancelamento")).toString(), QStringLiteral("135269000000321"));
    }

    void cancellationStartsOnlyFromAuthorised()
    {
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'A', usuario_transmissao = 'OUTRO' where id_cte = 2101;"
                                "update kaldo_fis.cte set situacao = 'C' where id_cte = 2102"));
        // The step that marks a CT-e as in processing for its cancellation accepts only status A.
        // 2101 moves from A to P and keeps its sender; 2102, already cancelled, raises
        // EDocumentoAlterado and does not change.
        envio->setarSituacaoCTeProcessamentoCancelamento(2101);
        QCOMPARE(situacao(2101), QStringLiteral("P"));
        QCOMPARE(col(2101, QStringLiteral("usuario_transmissao")).toString(), QStringLiteral("OUTRO"));
        QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, envio->setarSituacaoCTeProcessamentoCancelamento(2102));
        QCOMPARE(situacao(2102), QStringLiteral("C"));
    }

    void answerOfACTeMovedMeanwhileIsNotWritten_data()
    {
        // The manager's words for four outcomes. Each may be written by a path of its own, so each
        // has to refuse the moved row.
        QTest::addColumn<QString>("palavra");
        QTest::newRow("authorised") << "AUTORIZADA";
        QTest::newRow("cancelled") << "CANCELADA";
        QTest::newRow("denied") << "DENEGADA";
        QTest::newRow("rejected") << "REJEITADA";
    }

    void answerOfACTeMovedMeanwhileIsNotWritten()
    {
        // The row is in D with a file of its own, as if another user had taken it back while the
        // answer was on its way.
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'D', arquivo_cte = 'meu' where id_cte = 2101"));
        TRetornoManager r;
        r.id_documento = 2101;
        r.chaveAcesso = chave(2101);
        QFETCH(QString, palavra);
        // Turns the manager's word into the status that aplicarRetornoCTe() works with, by the
        // same mapping for every row.
        r.situacao = mapearSituacao(palavra, QString(), false, TAbaEdoc::CTe);
        r.xmlDestinatario = QStringLiteral("<outro/>");
        // The answer is applied directly, with no request involved. It must end in the exception
        // and leave both status and file as they were.
        QVERIFY_THROWS_EXCEPTION(EDocumentoAlterado, envio->aplicarRetornoCTe(r, true));
        QCOMPARE(situacao(2101), QStringLiteral("D"));
        QCOMPARE(col(2101, QStringLiteral("arquivo_cte")).toString(), QStringLiteral("meu"));
        // The exception must not leave the replication mode on: it has to read 0 on this path too,
        // as after a normal cancellation.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        QVERIFY(envioManager->descartadas().isEmpty());
    }
};

QTEST_MAIN(TestCTeFalhas)
#include "tst_ctefalhas.moc"
