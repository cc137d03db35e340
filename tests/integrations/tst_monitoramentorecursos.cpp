// The trip-monitoring core's routing and load-release resources, the
// buttons' failure handling, the log writer, the console's log and where
// secrets go, against the fake services on loopback.
#include "LogLinhas.h"
#include "NucleoMonitoramento.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/MonitoramentoViagens.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/core/Exceptions.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QTest>
#include <QLoggingCategory>

using namespace MonitoramentoFixtura;
using Op = TMonitoramentoViagens::TOperacao;

// Each test follows the same path: abre() opens a trip for a company, a button or method of m runs
// against the fake services, and the result is read from four places. These are the requests the
// fake recorded, the coloured lines from textos(), the log rows from linhasLog() and the trip's
// saved status. The fixture members m, db and fake come from the base class. QObject has to stay
// the first base, because moc requires it under multiple inheritance.
class TestMonitoramentoRecursos : public QObject, protected NucleoMonitoramento
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before every test function and again before each data row, so rows do not
    // build on one another.
    void init() { prepara(); }
    // Runs after a failed check too, since a failing QCOMPARE only returns from the test function.
    void cleanup() { encerra(); }

    // ---- Routing and load release ------------------------------------------

    void sendConfirmsTheLoadingThenRequestsTheRelease()
    {
        // Company 1 goes with trip 500 throughout these tests, company 2 with 600 and company 3
        // with 700.
        abre(1, 500);
        // One press runs two calls in order: the confirmation, which moves the status to 1, then
        // the release request, which moves it to 2. A failure in the first stops the second.
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        const auto confirmacao = fake->requisicoes(FakeRoteirizador::kConfirmar);
        QCOMPARE(confirmacao.size(), 1);
        // The body is compared as text, so member order and spacing count as well. Both stops
        // travel in a single entry under their route.
        QCOMPARE(QString::fromUtf8(confirmacao[0].body), QStringLiteral("[{\"idRoute\":\"R-77\",\"pois\":[\"POI-1\",\"POI-2\"]}]"));
        QCOMPARE(confirmacao[0].header("Content-Type"), QByteArray("application/json"));
        const auto liberacao = fake->requisicoes(FakeRoteirizador::kLiberar);
        QCOMPARE(liberacao.size(), 1);
        QCOMPARE(liberacao[0].path, QStringLiteral("/pathfind/rota/R-77/liberar"));
        QCOMPARE(liberacao[0].body, QByteArray("{}"));
        QCOMPARE(status(*db, 500), QStringLiteral("2"));
        QCOMPARE(textos(CorLog::Verde), QStringList{QStringLiteral("Carregamento de Pedidos confirmado")});
        QCOMPARE(textos(CorLog::Destaque).size(), 1);
        QVERIFY(!m->vViagemFaturada);

        const auto log = linhasLog(*db);
        // Rows come back in the order written, so index 0 is the login and the checks below start
        // at 1.
        QCOMPARE(log.size(), 3);  // the login, the confirmation, the release
        QCOMPARE(log[1].recurso, qlonglong(kRecursoConfirmar));
        QCOMPARE(log[1].identificador, QStringLiteral("Confirmação de Careregamento Concluído INCLUSÃO"));
        QCOMPARE(log[1].envio, QString::fromUtf8(confirmacao[0].body));
        QCOMPARE(log[1].chave, QStringLiteral("500"));
        // A release asked for by the send is logged under a different resource from one asked for
        // by Resolve, which uses kRecursoLiberar.
        QCOMPARE(log[2].recurso, qlonglong(kRecursoLiberarEnvio));
        QCOMPARE(log[2].identificador, QStringLiteral("Liberação de Viagem Concluído INCLUSÃO"));
        // The request's body is just {}, so the row keeps the address called, which carries the
        // route id.
        QCOMPARE(log[2].envio, fake->url().toString() + QStringLiteral("/pathfind/rota/R-77/liberar"));
        // For this company the message is the reply's first 2000 characters, so the two columns
        // agree only while the reply is no longer than that.
        QCOMPARE(log[2].mensagem, log[2].retorno);
    }

    // The two calls are judged by their HTTP code alone: 200 for the confirmation and 202 for the
    // release. The body is never required to parse, so plain text or nothing at all still takes
    // the trip to status 2.
    void statusOnlyCallsSucceedOnANonJsonReply()
    {
        fake->responde(FakeRoteirizador::kConfirmar, 200, "ok", "text/plain");
        fake->responde(FakeRoteirizador::kLiberar, 202, "", "text/plain");
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        QCOMPARE(status(*db, 500), QStringLiteral("2"));
    }

    // Codes that must not count as a confirmation. 201 and 202 are here because a general check
    // for 2xx would let them through.
    void confirmationOnlyOn200_data()
    {
        QTest::addColumn<int>("http");
        QTest::newRow("201") << 201;
        QTest::newRow("202") << 202;
        QTest::newRow("500") << 500;
    }
    void confirmationOnlyOn200()
    {
        QFETCH(int, http);
        fake->responde(FakeRoteirizador::kConfirmar, http, "{\"message\":\"x\"}");
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        // The status is still unset; an accepted confirmation would have left at least 1. The
        // release must not be requested for a trip in this state.
        QCOMPARE(status(*db, 500), QStringLiteral("null"));
        QVERIFY(fake->requisicoes(FakeRoteirizador::kLiberar).isEmpty());
        // The last HTTP code stays on the object after the press, which is what the button's
        // message rule works from.
        QCOMPARE(m->vStatusCode, http);
    }

    // The release takes 202 as success, so a 200 is a refusal here even though HTTP calls it a
    // success.
    void releaseAnswered200IsARedLineAndTheStatusStays()
    {
        // Resolve chooses its step from the saved status: 1 asks for the release again, while 2
        // consults one already requested.
        defineStatus(*db, 500, QStringLiteral("1"));
        fake->responde(FakeRoteirizador::kLiberar, 200, "{\"message\":\"já liberada\"}");
        abre(1, 500);
        m->ExecutaBotao(Op::Resolve, QStringLiteral("Resolve"), TRegraMensagem::Nenhuma, CorLog::Preto);
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{QStringLiteral("Atenção! Falha na Liberação da Viagem - {\"message\":\"já liberada\"}")});
        QCOMPARE(status(*db, 500), QStringLiteral("1"));
        QCOMPARE(fake->requisicoes(FakeRoteirizador::kLiberar).first().path, QStringLiteral("/pathfind/rota/R-77/liberar"));
        // Resolve logs under the resource the lookup stood on: liberarViagem.
        const auto log = linhasLog(*db);
        QCOMPARE(log.last().recurso, qlonglong(kRecursoLiberar));
        QCOMPARE(log.last().identificador, QStringLiteral("Liberação de Viagem Pendente INCLUSÃO"));
        QCOMPARE(log.last().envio, QStringLiteral("Apenas url: ") + fake->url().toString()
                                       + QStringLiteral("/pathfind/rota/R-77/liberar"));
        // The situation column follows the HTTP code alone, so this 200 reads as concluded while
        // the identifier says pending and the red line reports a failure.
        QCOMPARE(log.last().situacao, QStringLiteral("Integração Concluida"));
    }

    // Three outcomes for a trip at status 2. DONE moves it to 3 and adds a log row; another status
    // value leaves a notice and no row; a reply without a readable status gives a red line and a
    // row, with the status kept at 2.
    void consultDoneReleasesAnotherValueIsANotice_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("linhasLogEsperadas");
        QTest::addColumn<QString>("vermelha");
        QTest::newRow("DONE") << 200 << QByteArray("{\"status\":\"DONE\"}") << "3" << 2 << QString();
        // The reply's status member decides, not the HTTP code, so DONE inside a 500 still
        // completes the release.
        QTest::newRow("DONE whatever the status code") << 500 << QByteArray("{\"status\":\"DONE\"}") << "3" << 2 << QString();
        // Only the login's row is expected: a release still in progress is not logged, so repeated
        // consultations do not fill the table.
        QTest::newRow("pending") << 200 << QByteArray("{\"status\":\"PROCESSING\"}") << "2" << 1 << QString();
        QTest::newRow("no status member") << 200 << QByteArray("{\"situacao\":\"DONE\"}") << "2" << 2
                                          << "Atenção! Falha na Liberação da Viagem - {\"situacao\":\"DONE\"}";
        // The bare word DONE is not a JSON object with a status member, so it must not release the
        // trip.
        QTest::newRow("not JSON") << 200 << QByteArray("DONE") << "2" << 2 << "Atenção! Falha na Liberação da Viagem - DONE";
    }
    void consultDoneReleasesAnotherValueIsANotice()
    {
        QFETCH(int, http);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, status);
        QFETCH(int, linhasLogEsperadas);
        QFETCH(QString, vermelha);
        defineStatus(*db, 500, QStringLiteral("2"));
        fake->responde(FakeRoteirizador::kConsultar, http, resposta);
        abre(1, 500);
        m->ExecutaBotao(Op::Resolve, QStringLiteral("Resolve"), TRegraMensagem::Nenhuma, CorLog::Preto);
        // The qualified name is needed because the fetched column, also called status, hides the
        // fixture's function.
        QCOMPARE(MonitoramentoFixtura::status(*db, 500), status);
        QCOMPARE(linhasLog(*db).size(), linhasLogEsperadas);  // the login's row first
        QCOMPARE(textos(CorLog::Vermelho), vermelha.isEmpty() ? QStringList() : QStringList{vermelha});
        // Of the rows above only "pending" meets both conditions; the malformed replies also stay
        // at 2 but carry a red line.
        if (status == QLatin1String("2") && vermelha.isEmpty())
            QCOMPARE(textos(CorLog::Destaque), QStringList{QStringLiteral("Processo de Liberação Viagem pendente no Pathfind")});
        if (status == QLatin1String("3"))
            QCOMPARE(linhasLog(*db).last().identificador, QStringLiteral("Processo de Liberação de Viagem Concluído INCLUSÃO"));
    }

    // ---- Buttons -----------------------------------------------------------

    void sendFailureMapsTheLastStatusByRuleA_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<int>("regra");
        QTest::addColumn<QString>("linha");
        const QString url = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
        const QString falhaReply = QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - x, verique no "
                                                  "console de integração");
        QTest::newRow("A 404") << 404 << int(TRegraMensagem::A) << url;
        QTest::newRow("A 400") << 400 << int(TRegraMensagem::A) << url;
        QTest::newRow("A 403") << 403 << int(TRegraMensagem::A)
                               << QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
        QTest::newRow("A 401") << 401 << int(TRegraMensagem::A)
                               << QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
        // A code the rule does not map still produces a line, an empty one, and the test counts
        // it.
        QTest::newRow("A 500: the silent abort's empty line") << 500 << int(TRegraMensagem::A) << QString();
        // Rules A and B part on 404: A turns it into the URL message, B leaves the line empty.
        // Both map 400 alike.
        QTest::newRow("B skips 404") << 404 << int(TRegraMensagem::B) << QString();
        QTest::newRow("B 400") << 400 << int(TRegraMensagem::B) << url;
    }
    void sendFailureMapsTheLastStatusByRuleA()
    {
        QFETCH(int, http);
        QFETCH(int, regra);
        QFETCH(QString, linha);
        fake->responde(FakeRoteirizador::kConfirmar, http, "x", "text/plain");
        // Send load runs the confirmation here, as the layouts' steps plug in.
        TMonitoramentoViagens::RegistraPassos(Op::EnviaCarga, QStringLiteral("P"), [](TMonitoramentoViagens &mv, double api) {
            // Gives the load button the same confirmation call that Envia makes, so both rules are
            // tried on an identical failure. The step receives the API id from the button.
            mv.ConfirmarCarregamento(api, QStringLiteral("confirmarCarregamento"));
        });
        abre(1, 500);
        // The rule picks the button: A is tried through Envia, B through Envia Carga with the step
        // registered above.
        const Op op = regra == int(TRegraMensagem::A) ? Op::Envia : Op::EnviaCarga;
        m->ExecutaBotao(op, regra == int(TRegraMensagem::A) ? QStringLiteral("Envia") : QStringLiteral("Envia Carga"),
                        TRegraMensagem(regra), CorLog::Vermelho);
        // The registration belongs to the class and would outlive this row. It is replaced by an
        // empty step before the first check, because a failing check returns at once and would
        // skip it.
        TMonitoramentoViagens::RegistraPassos(Op::EnviaCarga, QStringLiteral("P"), {});
        const QStringList vermelhas = textos(CorLog::Vermelho);
        // Each failure leaves two red lines and the mapped one comes last. An empty text is
        // counted too, so 500 under A also gives two.
        QCOMPARE(vermelhas.size(), 2);
        QCOMPARE(vermelhas.last(), linha);
        const auto log = linhasLog(*db);
        QCOMPARE(log.last().recurso, qlonglong(kRecursoConfirmar));
        // The failure row stores the mapped line as the reply, not the "x" the service sent; for
        // an unmapped code it is therefore empty.
        QCOMPARE(log.last().retorno, linha);
        QCOMPARE(log.last().envio, QStringLiteral("[{\"idRoute\":\"R-77\",\"pois\":[\"POI-1\",\"POI-2\"]}]"));
    }

    // The row for a failed send is written under the name held in vRecurso, which must exist as a
    // resource of the API. Without it the failure leaves no row, and the button still ends
    // normally.
    void sendRowNeedsTheLabelRegistered()
    {
        // The release's label "liberarViagem" is no resource of API 41 any more.
        db->exec(QStringLiteral("delete from kaldo_mat.integracao_recurso where id_integracao_recurso = 413"));
        fake->responde(FakeRoteirizador::kLiberar, 500, "falhou", "text/plain");
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QCOMPARE(m->vRecurso, QStringLiteral("liberarViagem"));
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 2);  // login and confirmation; no row for the failure
        // The confirmation that went through is kept when the release fails, so the trip stands at
        // 1, where Resolve takes up the release alone.
        QCOMPARE(status(*db, 500), QStringLiteral("1"));
    }

    void cancelOfAReleasedRoutingTripRevertsItsRelease()
    {
        db->exec(QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
                                " stored_procedure) values (41, 'reverterliberacaoViagem', 416, '/pathfind/rota/:idRoute/reverter')"));
        // The path is written with R-77 in place of :idRoute, so the reversal is answered only if
        // the placeholder was filled from the trip's route.
        fake->peer().route("POST", QStringLiteral("/pathfind/rota/R-77/reverter"), [](const FakePeer::Request &) {
            return FakePeer::Reply{200, "{\"status\":\"REVERTED\"}", "application/json"};
        });
        // 3 is the state a consultation answered DONE leaves, that is, a released trip.
        defineStatus(*db, 500, QStringLiteral("3"));
        abre(1, 500);
        m->ExecutaBotao(Op::Cancela, QStringLiteral("Cancela"), TRegraMensagem::Nenhuma, CorLog::Preto);
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        // Counting all requests at the peer, not just the reversal, shows that cancelling calls no
        // confirmation, release or consultation on the way.
        QCOMPARE(fake->peer().requests().size(), 2);  // the login and the reversal
        // A cancelled trip goes to 0, which is distinct from the unset status of a trip never
        // sent.
        QCOMPARE(status(*db, 500), QStringLiteral("0"));
    }

    // ---- Log writer ---------------------------------------------------------

    void logWriterRow_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("http");
        QTest::addColumn<QString>("identificador");
        QTest::addColumn<QString>("identificadorGravado");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("resolve");
        // The stored identifier is the caller's text, a space and the operation's word.
        QTest::newRow("consultation with text") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Consulta) << 200
                                                << "BuscarVeiculo Placa: ABC1D23" << "BuscarVeiculo Placa: ABC1D23 CONSULTA"
                                                << "Integração Concluida" << 0;
        // Two rules in one row: the resource name is matched without regard to case, and with no
        // text the operation's word stands alone, without a leading space.
        QTest::newRow("inclusion without text") << 1 << "CONFIRMARCARREGAMENTO" << int(TTipoOperacaoLog::Inclusao) << 201
                                                << QString() << "INCLUSÃO" << "Integração Concluida" << 0;
        QTest::newRow("alteration") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Alteracao) << 999 << "x"
                                    << "x ALTERAÇÃO" << "Integração Pendente (Falha)" << 1;
        QTest::newRow("exclusion 0") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Exclusao) << 0 << QString()
                                     << "EXCLUSÃO" << "ERRO DESCONHECIDO" << 1;
        // The 4xx codes are not treated as one range: 415 is an unknown error, while 404 below is
        // pending on the client.
        QTest::newRow("patch 415") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Patch) << 415 << QString()
                                   << "PATCH" << "ERRO DESCONHECIDO" << 1;
        // For company 2 the message column takes vMsgRetorno instead of the start of the reply.
        QTest::newRow("T: message is vMsgRetorno") << 2 << "confirmarCarregamento" << int(TTipoOperacaoLog::Inclusao) << 404
                                                   << QString() << "INCLUSÃO" << "Integração Pendente (Cliente)" << 1;
    }
    void logWriterRow()
    {
        QFETCH(int, empresa);
        QFETCH(QString, recurso);
        QFETCH(int, tipo);
        QFETCH(int, http);
        QFETCH(QString, identificador);
        QFETCH(QString, identificadorGravado);
        QFETCH(QString, situacao);
        QFETCH(int, resolve);
        abre(empresa, empresa == 1 ? 500 : 600);
        m->vMsgRetorno = QStringLiteral("Falha");
        // Longer than the 2000 characters the message column takes, so the cut shows: the reply is
        // stored with all 2500, the message with the first 2000.
        const QString resposta = QString(2500, QLatin1Char('r'));
        const QDateTime agora(QDate(2026, 4, 1), QTime(8, 5, 9));
        // A fixed clock lets the timestamps be compared exactly. The time is captured by value, so
        // the function stays valid after this scope ends.
        m->relogio = [agora] { return agora; };
        m->GravaLogIntegracao(recurso, TTipoOperacaoLog(tipo), m->vIdApi, http, QStringLiteral("500"),
                              QStringLiteral("{\"senha\":\"abc\"}"), resposta, identificador);
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].identificador, identificadorGravado);
        QCOMPARE(log[0].situacao, situacao);
        QCOMPARE(log[0].resolve, resolve);
        QCOMPARE(log[0].retorno, resposta);
        QCOMPARE(log[0].mensagem, empresa == 2 ? QStringLiteral("Falha") : resposta.left(2000));
        // The password's value is masked before the row is written; the rest of the JSON is kept
        // as sent.
        QCOMPARE(log[0].envio, QStringLiteral("{\"senha\":\"********\"}"));
        QCOMPARE(log[0].timestamp, agora.toString(kCarimbo));
        // The row's time is also stamped on the resource as its pointer, whatever the HTTP code:
        // the rows with 999 and 0 expect it as well. 421 is the resource used by company 2.
        QCOMPARE(recursoLido(*db, empresa == 1 ? kRecursoConfirmar : 421).ponteiro, agora.toString(kCarimbo));
    }

    void logWriterSkipsUnregisteredAndNeverStampsTheRouteImport()
    {
        db->exec(QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
                                " stored_procedure) values (41, 'obterRotas', 415, '/rotas')"));
        abre(1, 500);
        // A name the API does not have is skipped quietly: no row and no exception.
        m->GravaLogIntegracao(QStringLiteral("naoRegistrado"), TTipoOperacaoLog::Inclusao, kApiRotas, 200, QString(),
                              QString(), QString(), QString());
        QVERIFY(linhasLog(*db).isEmpty());
        m->GravaLogIntegracao(QStringLiteral("obterRotas"), TTipoOperacaoLog::Inclusao, kApiRotas, 200, QString(),
                              QString(), QString(), QString());
        // The other spelling finds the same resource, so the exemption from stamping has to ignore
        // case just as the lookup does.
        m->GravaLogIntegracao(QStringLiteral("OBTERROTAS"), TTipoOperacaoLog::Inclusao, kApiRotas, 200, QString(),
                              QString(), QString(), QString());
        QCOMPARE(linhasLog(*db).size(), 2);
        // Two rows were written and the pointer is still empty, unlike the resources in the test
        // above, which are stamped on each write.
        QVERIFY(recursoLido(*db, 415).ponteiro.isEmpty());
    }

    void validaStatusCode_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("404") << 404 << "Falha de Comunicação, verifique a URL no Cadastro de API";
        QTest::newRow("400") << 400 << "Falha de Comunicação, verifique a URL no Cadastro de API";
        QTest::newRow("403") << 403 << "Falha de Comunicação, verifique as regras de Acesso a Internet";
        QTest::newRow("401") << 401 << "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
        // Stands for the 4xx codes without a message of their own, which get the general text.
        QTest::newRow("499") << 499 << "Falha de Comunicação";
        // From here on the codes lie outside 4xx and raise nothing, including 0 and a server
        // error.
        QTest::newRow("500 passes") << 500 << QString();
        QTest::newRow("0 passes") << 0 << QString();
        QTest::newRow("302 passes") << 302 << QString();
    }
    void validaStatusCode()
    {
        QFETCH(int, http);
        QFETCH(QString, mensagem);
        // A bare object with no trip opened is enough, since the check depends only on the code
        // passed in.
        TMonitoramentoViagens mv;
        // Stays empty when nothing is thrown, which is how the rows marked "passes" are
        // recognised.
        QString lida;
        try {
            mv.ValidaStatusCode(http);
        } catch (const Exception &e) {
            lida = e.Message();
        }
        QCOMPARE(lida, mensagem);
    }

    // ---- Sinks and secrets --------------------------------------------------

    void aVisibleConsoleTakesEveryLine()
    {
        QList<LinhaRecebida> console;
        bool visivel = true;
        // The sink's return value says whether it took the line. On false the line goes to the
        // place textos() reads, as it does when no console is open. The call hands back the
        // previous sink, to be put back later.
        const auto anterior = DefineLogConsoleMonitoramento([&](const QString &t, int c) {
            if (!visivel)
                return false;
            console.append({t, c});
            return true;
        });
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        visivel = false;
        m->exibirLog(QStringLiteral("depois"), CorLog::Preto);
        // Put back before the checks: the sink refers to locals of this function, and a failing
        // check would return with it still installed.
        DefineLogConsoleMonitoramento(anterior);
        QCOMPARE(console.size(), 5);
        QCOMPARE(console.first().texto, QStringLiteral("Integração Monitoramento de Viagens.."));
        // Only the line written after the console was hidden is here, so the five before it went
        // to the console and were not doubled.
        QCOMPARE(textos(), QStringList{QStringLiteral("depois")});
    }

    void noPasswordTokenOrAuthorizationReachesARowATraceOrALine()
    {
        MessageLog mensagens;
        // The traces are debug messages of this category. Unless they are switched on, the search
        // below would have no trace text to look through.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.monitoramento.debug=true"));
        // The refusal echoes the password back, so hiding it in what is sent is not enough; the
        // reply has to be masked as well.
        fake->responde(FakeRoteirizador::kTokenEntregas, 401, "{\"error\":\"" + kSenhaEntregas.toUtf8() + "\"}");
        abre(3, 700);
        // The first login meets the 401 and the second succeeds, so both a refused exchange and
        // one that brings a token are covered.
        QVERIFY(!m->Autenticacao(kApiEntregas, QStringLiteral("Authenticate")));
        QVERIFY(m->Autenticacao(kApiEntregas, QStringLiteral("Authenticate")));
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        // Filter rules hold for the whole process, so they are cleared before any check can end
        // the test early.
        QLoggingCategory::setFilterRules(QString());

        QString tudo = mensagens.text() + textos().join(QLatin1Char('\n'));
        for (const LinhaLog &l : linhasLog(*db))
            tudo += l.envio + l.retorno + l.mensagem + l.identificador;
        // Guards the search itself: with nothing captured, no secret could be found and the test
        // would prove nothing about the traces.
        QVERIFY(!mensagens.text().isEmpty());
        // The last entry is the user and password joined and encoded in Base64, the form HTTP
        // Basic authorization uses. A search for the plain password would not find it.
        for (const QString &segredo : {kSenhaEntregas, kSenhaRotas, QString::fromLatin1(FakeRoteirizador::kTokenRotas),
                                       QString::fromLatin1(FakeRoteirizador::kTokenEntregasValor),
                                       QString::fromLatin1(("risco:" + kSenhaRisco).toUtf8().toBase64())})
            QVERIFY2(!tudo.contains(segredo), qPrintable(segredo));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestMonitoramentoRecursos)
#include "tst_monitoramentorecursos.moc"
