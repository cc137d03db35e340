// The trip-monitoring core against the fake services on loopback: the
// start-up, the parameter check, the three authentications and the token
// cache, and the one resource routine.
#include "LogLinhas.h"
#include "NucleoMonitoramento.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/MonitoramentoViagens.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/core/Exceptions.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QTest>

using namespace MonitoramentoFixtura;
using Op = TMonitoramentoViagens::TOperacao;

// Tests the shared steps behind the monitoring buttons for three layouts: company 1 with P,
// company 2 with T and company 3 with X. Opening the window picks the API, the parameter check
// turns an action away before any call is made, the authentication reuses or renews a token, and
// the resource routine then sends the request. A step that fails leaves its code, resource and
// identifier in the window's v fields, where the button takes them for the log. The tests call the
// steps one by one in that order, with loopback fakes in place of the services.
class TestMonitoramentoViagens : public QObject, protected NucleoMonitoramento
{
    Q_OBJECT

private Q_SLOTS:
    void init() { prepara(); }
    void cleanup() { encerra(); }

    // ---- Start-up ------------------------------------------------------

    void formShowTakesTheLayoutsApiAndLoadsTheLoadList_data()
    {
        // P and T load the load list at the opening whatever the calling form. X loads it only
        // when vForm is "Faturamento"; its API is taken either way.
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<QString>("vForm");
        QTest::addColumn<int>("api");
        QTest::addColumn<bool>("carregado");
        QTest::newRow("P") << 1 << 500 << QString() << kApiRotas << true;
        QTest::newRow("T") << 2 << 600 << QString() << kApiRisco << true;
        QTest::newRow("X without Faturamento") << 3 << 700 << QString() << kApiEntregas << false;
        QTest::newRow("X from Faturamento") << 3 << 700 << QStringLiteral("Faturamento") << kApiEntregas << true;
    }
    void formShowTakesTheLayoutsApiAndLoadsTheLoadList()
    {
        QFETCH(int, empresa);
        QFETCH(int, romaneio);
        QFETCH(QString, vForm);
        QFETCH(int, api);
        QFETCH(bool, carregado);
        // The window is built here by hand because company, load list and calling form all have to
        // be set before FormShow reads them.
        m = std::make_unique<TMonitoramentoViagens>();
        m->vCodigoEmpresa = empresa;
        m->vSequencialRomaneio = romaneio;
        m->vForm = vForm;
        m->FormShow();
        QCOMPARE(m->vIdApi, api);
        QCOMPARE(m->Q_Romaneio.Active(), carregado);
        if (carregado)
            QCOMPARE(m->Q_Romaneio.FieldByName(QStringLiteral("sequencial_romaneio")).AsInteger(), romaneio);
    }

    // ---- Parameter check -----------------------------------------------

    void parameterCheck_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("status");  // empty: null
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("ajuste");  // SQL run before the check
        QTest::addColumn<QStringList>("vermelhas");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("identificador");

        // Texts shared by several rows. They are compared in full, so a change of wording in the
        // check has to be made here as well.
        const QString semApi = QStringLiteral("Atenção, API para comunicação com sistema de monitoramento não parametrizada. "
                                              "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
        const QString semPgr = QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento "
                                              "não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
        const QString pathfind = QStringLiteral("Validação Romaneio Pathfind");
        const QString trafegus = QStringLiteral("Validação Romaneio Trafegus");
        const QString naoEnviada = QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia");

        QTest::newRow("P ok") << 1 << QString() << "Envia" << QString() << QStringList() << QString() << QString();
        QTest::newRow("P without API") << 1 << QString() << "Envia"
                                       << "update kaldo_ven.parametros set id_api_carga_pathfind = null where codigo_empresa = 1"
                                       << QStringList{semApi} << "Parametrização" << "API não encontrada";
        // For P a cancellation needs status 3, released. At 2 it is refused, and this rule leaves
        // its own label and identifier instead of the load list's number.
        QTest::newRow("P cancel not released") << 1 << "2" << "Cancela" << QString()
                                               << QStringList{"Atenção viagem não liberada!"} << "Validação Romaneio "
                                               << "Viagem não liberada";
        QTest::newRow("P cancel released") << 1 << "3" << "Cancela" << QString() << QStringList() << QString() << QString();
        // For P a null status means not sent, so Resolve is pointed to the Envia button, while
        // Envia passes with the same status in the first row.
        QTest::newRow("P resolve not sent (null)") << 1 << QString() << "Resolve" << QString() << QStringList{naoEnviada}
                                                   << pathfind << "500";
        QTest::newRow("P send released") << 1 << "3" << "Envia" << QString() << QStringList{"Viagem Liberada"} << pathfind
                                         << "500";
        QTest::newRow("P resolve released") << 1 << "3" << "Resolve" << QString() << QStringList{"Viagem Liberada"}
                                            << pathfind << "500";
        // Status 2 is a release under way: sending again is refused and Resolve is named as the
        // way on.
        QTest::newRow("P send in release") << 1 << "2" << "Envia" << QString()
                                           << QStringList{"Viagem em Liberação, utilize a opção Resolve"} << pathfind << "500";
        // Both fields of order 502 are emptied, yet only the missing id is reported: the POI rule
        // is not applied to an order that has no route id.
        QTest::newRow("P order without route id, POI not checked")
            << 1 << QString() << "Envia"
            << "update kaldo_ven.pedido set rota_monitoramento_id = null, rota_monitoramento_poi = null"
               " where sequencial_pedido = 502"
            << QStringList{"Atenção, pedido 502 não possui id de monitoramento informado "} << "Validação Romaneio"
            << "Pedido sem id de monitoramento";
        // The statement empties the POI of every order of the load list, but only 501 is named;
        // the check gives one line, not one for each order.
        QTest::newRow("P no POI") << 1 << QString() << "Envia"
                                  << "update kaldo_ven.pedido set rota_monitoramento_poi = null where sequencial_romaneio = 500"
                                  << QStringList{"Atenção, pedido 501 não possui poi de monitoramento informado "}
                                  << "Validação Romaneio" << "Pedido sem poi de monitoramento";
        // A failed rule does not end the check. Both lines appear in the order of the rules, while
        // the fields have room for one failure and keep the last, here the status rule with the
        // load list's number.
        QTest::newRow("P several rules: API and status, record holds the last")
            << 1 << "2" << "Envia" << "update kaldo_ven.parametros set id_api_carga_pathfind = null where codigo_empresa = 1"
            << QStringList{semApi, "Viagem em Liberação, utilize a opção Resolve"} << pathfind << "500";

        QTest::newRow("T ok") << 2 << "0" << "Envia" << QString() << QStringList() << QString() << QString();
        // API and plan code are both emptied, but only the API is reported: the plan code is
        // looked at only when there is an API. The status rule still runs after that and leaves
        // its record in the fields.
        QTest::newRow("T without API: plan rule skipped, status rules run")
            << 2 << "1" << "Envia"
            << "update kaldo_ven.parametros set id_api_carga_trafegus = null, codigo_pgr_padrao = null where codigo_empresa = 2"
            << QStringList{semApi, "Atenção Viagem Agendada, utilize a opção resolve!"} << trafegus << "600";
        QTest::newRow("T without plan code") << 2 << QString() << "Envia"
                                             << "update kaldo_ven.parametros set codigo_pgr_padrao = null where codigo_empresa = 2"
                                             << QStringList{semPgr} << "Parametrização" << "Código PGR Padrão não encontrada";
        // The cancel text has a comma after "Atenção" and the send text in the next row has none;
        // the comparison is exact, so the two are not interchangeable.
        QTest::newRow("T cancel cancelled") << 2 << "3" << "Cancela" << QString() << QStringList{"Atenção, Viagem Cancelada"}
                                            << trafegus << "600";
        QTest::newRow("T send cancelled") << 2 << "3" << "Envia" << QString() << QStringList{"Atenção Viagem Cancelada"}
                                          << trafegus << "600";
        QTest::newRow("T send sent") << 2 << "2" << "Envia" << QString() << QStringList{"Atenção Viagem Enviada!"}
                                     << trafegus << "600";
        // For T status 0 counts as not sent, so Envia passes with it and Resolve is refused.
        QTest::newRow("T resolve not sent") << 2 << "0" << "Resolve" << QString() << QStringList{naoEnviada} << trafegus
                                            << "600";
        // A letter in the status matches none of the numeric rules, so the action passes without a
        // line.
        QTest::newRow("T SOAP letter matches no rule") << 2 << "A" << "Resolve" << QString() << QStringList() << QString()
                                                       << QString();
        // X has no status rules: status 2 with Envia passes here, where both P and T refuse it.
        QTest::newRow("X ok whatever the status") << 3 << "2" << "Envia" << QString() << QStringList() << QString()
                                                  << QString();
        QTest::newRow("X without API") << 3 << QString() << "Envia"
                                       << "update kaldo_ven.parametros set id_api_ravex = null where codigo_empresa = 3"
                                       << QStringList{semApi} << "Parametrização" << "API não encontrada";
        // The rules go by the action's exact text. At status 3 P refuses Envia and Resolve, but an
        // action it has no rule for passes.
        QTest::newRow("other action matches no rule") << 1 << "3" << "Cancela Rota" << QString() << QStringList()
                                                      << QString() << QString();
    }
    void parameterCheck()
    {
        QFETCH(int, empresa);
        QFETCH(QString, status);
        QFETCH(QString, acao);
        QFETCH(QString, ajuste);
        QFETCH(QStringList, vermelhas);
        QFETCH(QString, rotulo);
        QFETCH(QString, identificador);
        const int romaneio = empresa == 1 ? 500 : empresa == 2 ? 600 : 700;
        // The SQL and the status have to be in place before the opening, because the window takes
        // its API number from the parameters then, and that number is what the check receives.
        if (!ajuste.isEmpty())
            db->exec(ajuste);
        defineStatus(*db, romaneio, status);
        abre(empresa, romaneio);
        m->actionButton = acao;

        const bool resultado = m->ValidaParametrizacao(m->vIdApi, m->Layout());
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        // The count over all colours equals the count of the red ones, so the check writes nothing
        // else to the window, not even when it passes.
        QCOMPARE(textos().size(), vermelhas.size());
        QCOMPARE(resultado, vermelhas.isEmpty());
        QCOMPARE(m->vErro, !vermelhas.isEmpty());
        if (!vermelhas.isEmpty()) {
            // 999 marks a failure found by the program's own rules, where there is no HTTP code to
            // record.
            QCOMPARE(m->vStatusCode, 999);
            QCOMPARE(m->vRecurso, rotulo);
            QCOMPARE(m->vIdentificador, identificador);
            QVERIFY(m->vJsonEnvio.isEmpty());
        }
        // The check works on the database alone; a refused action must not reach the service.
        QVERIFY(fake->peer().requests().isEmpty());
    }

    // ---- Authentication --------------------------------------------------

    void tripRiskSendsBasicOnEveryCallAndNeverLogsIn()
    {
        // A value of its own for this test, so the header checked below can only come from the
        // setting.
        ScopedSetting codigo(QStringLiteral("MonitoramentoViagemCodigoAplicacao"), "321");
        abre(2, 600);
        QVERIFY(m->Autenticacao(kApiRisco, QStringLiteral("Authenticate")));
        // The smallest call the routine takes: a verb and body, a test for success, an action on
        // success that does nothing here, and the line to show on failure.
        TMonitoramentoViagens::TChamada chamada;
        chamada.rotulo = QStringLiteral("teste");
        chamada.verbo = "POST";
        chamada.corpo = QStringLiteral("{}");
        chamada.sucesso = [](const TMonitoramentoViagens::TResposta &r) { return r.status == 200; };
        chamada.aoSucesso = [](const TMonitoramentoViagens::TResposta &, const QString &) {};
        chamada.linhaFalha = [](const TMonitoramentoViagens::TResposta &r) { return r.texto; };
        QVERIFY(m->ChamaRecurso(kApiRisco, QStringLiteral("confirmarCarregamento"), chamada));
        // The second call reuses the same description, to show that the login data goes with each
        // request and not only with the first.
        QVERIFY(m->ChamaRecurso(kApiRisco, QStringLiteral("confirmarCarregamento"), chamada));

        const auto chamadas = fake->requisicoes(FakeRoteirizador::kConfirmar);
        QCOMPARE(chamadas.size(), 2);
        for (const FakePeer::Request &r : chamadas) {
            QCOMPARE(r.header("Authorization"), "Basic " + ("risco:" + kSenhaRisco).toUtf8().toBase64());
            QCOMPARE(r.header("X-App-Trafegus"), QByteArray("321"));
        }
        // Two requests in all: Autenticacao returned true for this API without sending one.
        QCOMPARE(fake->peer().requests().size(), 2);
        QVERIFY(linhasLog(*db).isEmpty());
    }

    void cachedTokenWithinTwoHoursElseANewLogin_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("minutos");  // since the login's stamp; -1: no stamp
        QTest::addColumn<bool>("login");
        QTest::newRow("P 119 min: reused") << 1 << 119 << false;
        QTest::newRow("P 121 min: renewed") << 1 << 121 << true;
        QTest::newRow("P no stamp: expired") << 1 << -1 << true;
        QTest::newRow("X 119 min: reused") << 3 << 119 << false;
        QTest::newRow("X 121 min: renewed") << 3 << 121 << true;
    }
    void cachedTokenWithinTwoHoursElseANewLogin()
    {
        QFETCH(int, empresa);
        QFETCH(int, minutos);
        QFETCH(bool, login);
        const bool rotas = empresa == 1;
        const int api = rotas ? kApiRotas : kApiEntregas;
        // The limit is two hours back from 15:30, that is 13:30. A stamp 119 minutes old reads
        // 13:31 and is still good; one 121 minutes old reads 13:29 and calls for a new login.
        const QDateTime agora(QDate(2026, 3, 10), QTime(15, 30, 0));
        // A negative age stores an empty stamp. A token without a stamp has no known age and is
        // treated as expired.
        tokenGuardado(*db, api, rotas ? kRecursoLogin : kRecursoLoginEntregas, QStringLiteral("tok-antigo"),
                      minutos < 0 ? QString() : agora.addSecs(-60 * minutos).toString(kCarimbo));
        abre(empresa, rotas ? 500 : 700);
        // Set before the authentication, which measures the token's age with this clock and also
        // stamps a new login with it.
        m->relogio = [agora] { return agora; };

        QVERIFY(m->Autenticacao(api, QStringLiteral("Authenticate")));
        const QString caminho = rotas ? FakeRoteirizador::kLogin : FakeRoteirizador::kTokenEntregas;
        const auto logins = fake->requisicoes(caminho);
        QCOMPARE(logins.size(), login ? 1 : 0);
        const QString esperado = login ? QString::fromLatin1(rotas ? FakeRoteirizador::kTokenRotas
                                                                   : FakeRoteirizador::kTokenEntregasValor)
                                       : QStringLiteral("tok-antigo");
        QCOMPARE(m->accessToken, esperado);
        // The stored token must match the one in memory: untouched when it is reused, replaced
        // when a login was made.
        QCOMPARE(db->scalar(QStringLiteral("select token from kaldo_mat.integracao_api where id_integracao_api = %1").arg(api))
                     .toString(),
                 esperado);
        if (!login) {
            QVERIFY(linhasLog(*db).isEmpty());
            return;
        }
        const FakePeer::Request &r = logins.first();
        // The two logins differ in form. The routing service takes a JSON body with the password
        // as uuid; the delivery service takes a multipart form with the parts in the order
        // password, username, grant_type.
        if (rotas) {
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(QString::fromUtf8(r.body),
                     QStringLiteral("{\"operationCode\":\"OPX-9\",\"userCode\":\"kaldo\",\"uuid\":\"%1\"}").arg(kSenhaRotas));
        } else {
            QCOMPARE(r.parts.size(), 3);
            QCOMPARE(r.parts[0].name, QStringLiteral("password"));
            QCOMPARE(r.parts[0].content, kSenhaEntregas.toUtf8());
            QCOMPARE(r.parts[1].name, QStringLiteral("username"));
            QCOMPARE(r.parts[1].content, QByteArray("entregas"));
            QCOMPARE(r.parts[2].name, QStringLiteral("grant_type"));
            QCOMPARE(r.parts[2].content, QByteArray("password"));
        }
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].identificador, QStringLiteral("Atualização Token INCLUSÃO"));
        QCOMPARE(log[0].situacao, QStringLiteral("Integração Concluida"));
        // The log keeps the login's body with the password masked, and for the form login only
        // "{}", so the password is not written to the table.
        QCOMPARE(log[0].envio, rotas ? QStringLiteral("{\"operationCode\":\"OPX-9\",\"userCode\":\"kaldo\",\"uuid\":\"********\"}")
                                     : QStringLiteral("{}"));
        QCOMPARE(log[0].timestamp, agora.toString(kCarimbo));
        // The answer is logged as well, and it holds the token when it arrives; the logged text
        // must not.
        QVERIFY(!log[0].retorno.contains(esperado));
        // The login's time is stored in the resource's pointer. This is the stamp from which the
        // next call reckons the two hours, so it has to be in the same format as the one read.
        QCOMPARE(recursoLido(*db, rotas ? kRecursoLogin : kRecursoLoginEntregas).ponteiro, agora.toString(kCarimbo));

        // The next call of the operation carries the new token.
        QVERIFY(m->ConfirmarCarregamento(api, QStringLiteral("confirmarCarregamento")));
        QCOMPARE(fake->requisicoes(FakeRoteirizador::kConfirmar).last().header("Authorization"), "Bearer " + esperado.toUtf8());
    }

    void failedLoginLogs999AndClearsTheStoredToken_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("resposta");
        // The rows fail for different reasons: a 200 without a token, a refusal that is not JSON,
        // an error object, and JSON that is an array. Success depends on finding the token, not on
        // the HTTP code alone.
        QTest::newRow("P no token member") << 1 << 200 << QByteArray("{\"erro\":\"uuid inválido\"}");
        QTest::newRow("P refused with a status") << 1 << 401 << QByteArray("não autorizado");
        QTest::newRow("X no access_token") << 3 << 400 << QByteArray("{\"error\":\"invalid_grant\"}");
        QTest::newRow("X a JSON array") << 3 << 200 << QByteArray("[\"x\"]");
    }
    void failedLoginLogs999AndClearsTheStoredToken()
    {
        QFETCH(int, empresa);
        QFETCH(int, status);
        QFETCH(QByteArray, resposta);
        const bool rotas = empresa == 1;
        const int api = rotas ? kApiRotas : kApiEntregas;
        // This test leaves the clock alone, so the stamp lies years back to be sure that the old
        // token is expired and a login is tried.
        tokenGuardado(*db, api, rotas ? kRecursoLogin : kRecursoLoginEntregas, QStringLiteral("tok-velho"),
                      QStringLiteral("01/01/2020 10:00:00"));
        fake->responde(rotas ? FakeRoteirizador::kLogin : FakeRoteirizador::kTokenEntregas, status, resposta);
        abre(empresa, rotas ? 500 : 700);

        // A login the service turns down gives false; missing login data, tested further below,
        // aborts with an exception instead.
        QVERIFY(!m->Autenticacao(api, QStringLiteral("Authenticate")));
        QVERIFY(m->vErro);
        QCOMPARE(textos(CorLog::Vermelho), QStringList{QStringLiteral("Erro ao executar ") + QString::fromUtf8(resposta)});
        // The field keeps the code the service sent, even a 200, while the log row is marked as a
        // failure on its own account.
        QCOMPARE(m->vStatusCode, status);
        QCOMPARE(m->vRecurso, QStringLiteral("Authenticate"));
        QCOMPARE(m->vIdentificador, QStringLiteral("Validação Token Pendente"));
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].identificador, QStringLiteral("Atualização Token Falha INCLUSÃO"));
        QCOMPARE(log[0].situacao, QStringLiteral("Integração Pendente (Falha)"));
        QCOMPARE(log[0].resolve, 1);
        // The old token is removed as well, so a later call cannot pick it up after the failed
        // login.
        QVERIFY(db->scalar(QStringLiteral("select token from kaldo_mat.integracao_api where id_integracao_api = %1").arg(api))
                    .isNull());
    }

    void loginDataMissingOrLoginNotRegistered_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QStringList>("vermelhas");
        QTest::addColumn<QString>("identificador");
        // Two blanks count as no password, so a test for null or an empty string alone would not
        // be enough.
        QTest::newRow("blank password") << "update kaldo_mat.integracao_api set senha = '  ' where id_integracao_api = 41"
                                        << QStringList{"Atenção, recurso login não parametrizado no Console de Integração"}
                                        << "Autenticação Pendente";
        // The login resource exists, but not under API 41. The check of the login data and the
        // search for the resource each write a line, and the identifier is that of the second.
        QTest::newRow("login only under another API")
            << "delete from kaldo_mat.integracao_recurso where id_integracao_recurso = 410"
            << QStringList{"Atenção, recurso login não parametrizado no Console de Integração",
                           "Atenção, recurso Authenticate não parametrizado na API 41, verifique no console de Integração."}
            << "Recurso Pendente";
    }
    void loginDataMissingOrLoginNotRegistered()
    {
        QFETCH(QString, ajuste);
        QFETCH(QStringList, vermelhas);
        QFETCH(QString, identificador);
        db->exec(ajuste);
        abre(1, 500);
        // EAbort ends the whole operation, so no later step runs with a token that was never
        // obtained.
        QVERIFY_THROWS_EXCEPTION(EAbort, m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        QCOMPARE(m->vStatusCode, 999);
        QCOMPARE(m->vIdentificador, identificador);
        QVERIFY(fake->peer().requests().isEmpty());
    }

    void sendWithIncompleteLoginGivesItsLineAnEmptyRedLineAndOneRow()
    {
        // Here the user is missing instead of the password, and the button is pressed, which shows
        // what becomes of the abort.
        db->exec(QStringLiteral("update kaldo_mat.integracao_api set usuario = null where id_integracao_api = 41"));
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        // The second red line is empty: the rule has already written its text, and the abort
        // brings none of its own to the button.
        QCOMPARE(textos(CorLog::Vermelho),
                 (QStringList{QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), QString()}));
        const auto log = linhasLog(*db);
        // One row for the whole failed send, although two lines were shown. It belongs to the
        // login resource and has the load list's number as its key.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].recurso, qlonglong(kRecursoLogin));
        QCOMPARE(log[0].identificador, QStringLiteral("Autenticação Pendente INCLUSÃO"));
        QCOMPARE(log[0].situacao, QStringLiteral("Integração Pendente (Falha)"));
        QCOMPARE(log[0].chave, QStringLiteral("500"));
        QVERIFY(fake->peer().requests().isEmpty());
    }

    // ---- The resource routine --------------------------------------------

    void placeholdersAreWholeTokensExactCaseEveryOccurrenceEncoded_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("twice") << "http://h/r/:idRoute/x/:idRoute" << "http://h/r/R1/x/R1";
        QTest::newRow("other case untouched") << "http://h/r/:idroute" << "http://h/r/:idroute";
        // One placeholder begins with the name of another. Replacing plain text in list order
        // would turn the first into "V1_monitoramento"; matching whole names gives M9 and V1.
        QTest::newRow("longer name kept whole") << "http://h/v/:id_viagem_monitoramento/:id_viagem"
                                                << "http://h/v/M9/V1";
        // A name that is not in the list stays as it is, even though it starts with a known one;
        // otherwise the address would end in "R1X".
        QTest::newRow("a longer unknown name is not eaten") << "http://h/v/:idRouteX" << "http://h/v/:idRouteX";
    }
    void placeholdersAreWholeTokensExactCaseEveryOccurrenceEncoded()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, esperado);
        // The shorter :id_viagem stands before the longer name on purpose, so the right result
        // cannot come from a lucky order.
        const QList<QPair<QString, QString>> marcadores{{QStringLiteral(":idRoute"), QStringLiteral("R1")},
                                                        {QStringLiteral(":id_viagem"), QStringLiteral("V1")},
                                                        {QStringLiteral(":id_viagem_monitoramento"), QStringLiteral("M9")}};
        QCOMPARE(SubstituiMarcadores(endereco, marcadores), esperado);
    }

    void aValueWithSlashQuestionMarkOrBlankArrivesEncoded()
    {
        // Left as they are, the slash would add a path segment, the question mark would start the
        // query, and the blank has no place in a request line.
        db->exec(QStringLiteral("update kaldo_ven.pedido set rota_monitoramento_id = 'R/7? x' where sequencial_romaneio = 500"));
        abre(1, 500);
        QVERIFY(m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        // The abort is expected here and does not matter to the test: the request has gone out by
        // then, and its target is what gets compared.
        QVERIFY_THROWS_EXCEPTION(EAbort, m->LiberarViagem(kApiRotas, QStringLiteral("liberarViagem")));
        const auto r = fake->peer().requests().last();
        // The target is compared as raw bytes, for a decoded path would hide whether the encoding
        // took place: / becomes %2F, ? becomes %3F and the blank %20.
        QCOMPARE(r.target, QByteArray("/pathfind/rota/R%2F7%3F%20x/liberar"));
    }

    void getCarriesNoBodyAndATimeOutRecordsStatusZero()
    {
        // A small limit, so the test does not have to sit through the usual wait when the fake
        // stays silent.
        ScopedSetting tempo(QStringLiteral("MonitoramentoViagemTimeout"), "1");
        defineStatus(*db, 500, QStringLiteral("2"));
        // The first query gets an answer that leaves the release pending, so it returns true and
        // the status is still 2 when the second one times out.
        fake->responde(FakeRoteirizador::kConsultar, 200, "{\"status\":\"PROCESSING\"}");
        abre(1, 500);
        QVERIFY(m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QVERIFY(m->ConsultarLiberacaoViagem(kApiRotas, QStringLiteral("consultaliberacaoViagem")));
        const FakePeer::Request get = fake->requisicoes(FakeRoteirizador::kConsultar).last();
        QCOMPARE(get.method, QByteArray("GET"));
        QVERIFY(get.body.isEmpty());
        // A GET may leave the length out or give it as 0; both mean that there is no body.
        QVERIFY(get.header("Content-Length").isEmpty() || get.header("Content-Length") == "0");

        // Set only after the first query, which goes to the same path and has to be answered.
        fake->peer().fail(QStringLiteral("/pathfind/rota/R-77/liberacao"), FakePeer::Failure::Timeout);
        QVERIFY_THROWS_EXCEPTION(EAbort, m->ConsultarLiberacaoViagem(kApiRotas, QStringLiteral("consultaliberacaoViagem")));
        QCOMPARE(m->vStatusCode, 0);
        QCOMPARE(m->vRecurso, QStringLiteral("ConsultarLiberacaoViagem"));
        // A GET has no body to record, so the field holds a label and the full address that was
        // called.
        QCOMPARE(m->vJsonEnvio, QStringLiteral("Apenas url: ") + fake->url().toString() + QStringLiteral("/pathfind/rota/R-77/liberacao"));
        // A query without an answer says nothing about the release, so the stored status must not
        // move.
        QCOMPARE(status(*db, 500), QStringLiteral("2"));
    }

    void aJsonArrayReplyFailsWithTheReceivedStatus()
    {
        // Valid JSON and a 200, but the top level is an array; the routine expects an object and
        // treats anything else as a failure.
        fake->responde(FakeRoteirizador::kConfirmar, 200, "[{\"ok\":true}]");
        abre(1, 500);
        // The parameter check picks its rules by this text, which the button would normally have
        // set.
        m->actionButton = QStringLiteral("Envia");
        QVERIFY(m->ValidaParametrizacao(kApiRotas, QStringLiteral("P")));
        QVERIFY(m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QVERIFY_THROWS_EXCEPTION(EAbort, m->ConfirmarCarregamento(kApiRotas, QStringLiteral("confirmarCarregamento")));
        // The failure lies in the form of the answer, so the received 200 is kept and not replaced
        // by 0 or 999.
        QCOMPARE(m->vStatusCode, 200);
        QCOMPARE(m->vIdentificador, QStringLiteral("Confirmação de Careregamento Pendente"));
        QCOMPARE(textos(CorLog::Vermelho).last(),
                 QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - [{\"ok\":true}], verique no "
                                "console de integração"));
        // The confirmation failed, so the load list stays as not sent and Envia can be used again.
        QCOMPARE(status(*db, 500), QStringLiteral("null"));
    }

};

QTEST_MAIN(TestMonitoramentoViagens)
#include "tst_monitoramentoviagens.moc"
