// The trip-monitoring core against the fake routing and load-release
// service on loopback: the parameter check, the three authentications and
// the token cache, the one resource routine, the routing resources, the
// buttons' failure handling and the log writer.
#include "LogLinhas.h"
#include "MonitoramentoFixtura.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/MonitoramentoViagens.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "platform/core/Exceptions.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QTest>

using namespace MonitoramentoFixtura;
using Op = TMonitoramentoViagens::TOperacao;

namespace {

struct Linha
{
    QString texto;
    int cor;
};

const QString kCarimbo = QStringLiteral("dd/MM/yyyy HH:mm:ss");

} // namespace

class TestMonitoramentoViagens : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeRoteirizador> fake;
    std::unique_ptr<TMonitoramentoViagens> m;
    QList<Linha> linhas;

    // A window core on company and load list, shown.
    void abre(int empresa, int romaneio)
    {
        m = std::make_unique<TMonitoramentoViagens>();
        m->linhaJanela = [this](const QString &texto, int cor) { linhas.append({texto, cor}); };
        m->vCodigoEmpresa = empresa;
        m->vSequencialRomaneio = romaneio;
        m->FormShow();
    }
    QStringList textos(int cor = -2) const
    {
        QStringList out;
        for (const Linha &l : linhas) {
            if (cor == -2 || l.cor == cor)
                out.append(l.texto);
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        RegistroFixtura::bancoHost(*db);
        fake = std::make_unique<FakeRoteirizador>();
        registra(*db, fake->url());
        linhas.clear();
    }
    void cleanup()
    {
        m.reset();
        fake.reset();
        db.reset();
    }

    // ---- Start-up ------------------------------------------------------

    void formShowTakesTheLayoutsApiAndLoadsTheLoadList_data()
    {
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
        QTest::newRow("P cancel not released") << 1 << "2" << "Cancela" << QString()
                                               << QStringList{"Atenção viagem não liberada!"} << "Validação Romaneio "
                                               << "Viagem não liberada";
        QTest::newRow("P cancel released") << 1 << "3" << "Cancela" << QString() << QStringList() << QString() << QString();
        QTest::newRow("P resolve not sent (null)") << 1 << QString() << "Resolve" << QString() << QStringList{naoEnviada}
                                                   << pathfind << "500";
        QTest::newRow("P send released") << 1 << "3" << "Envia" << QString() << QStringList{"Viagem Liberada"} << pathfind
                                         << "500";
        QTest::newRow("P resolve released") << 1 << "3" << "Resolve" << QString() << QStringList{"Viagem Liberada"}
                                            << pathfind << "500";
        QTest::newRow("P send in release") << 1 << "2" << "Envia" << QString()
                                           << QStringList{"Viagem em Liberação, utilize a opção Resolve"} << pathfind << "500";
        QTest::newRow("P order without route id, POI not checked")
            << 1 << QString() << "Envia"
            << "update kaldo_ven.pedido set rota_monitoramento_id = null, rota_monitoramento_poi = null"
               " where sequencial_pedido = 502"
            << QStringList{"Atenção, pedido 502 não possui id de monitoramento informado "} << "Validação Romaneio"
            << "Pedido sem id de monitoramento";
        QTest::newRow("P no POI") << 1 << QString() << "Envia"
                                  << "update kaldo_ven.pedido set rota_monitoramento_poi = null where sequencial_romaneio = 500"
                                  << QStringList{"Atenção, pedido 501 não possui poi de monitoramento informado "}
                                  << "Validação Romaneio" << "Pedido sem poi de monitoramento";
        QTest::newRow("P several rules: API and status, record holds the last")
            << 1 << "2" << "Envia" << "update kaldo_ven.parametros set id_api_carga_pathfind = null where codigo_empresa = 1"
            << QStringList{semApi, "Viagem em Liberação, utilize a opção Resolve"} << pathfind << "500";

        QTest::newRow("T ok") << 2 << "0" << "Envia" << QString() << QStringList() << QString() << QString();
        QTest::newRow("T without API: plan rule skipped, status rules run")
            << 2 << "1" << "Envia"
            << "update kaldo_ven.parametros set id_api_carga_trafegus = null, codigo_pgr_padrao = null where codigo_empresa = 2"
            << QStringList{semApi, "Atenção Viagem Agendada, utilize a opção resolve!"} << trafegus << "600";
        QTest::newRow("T without plan code") << 2 << QString() << "Envia"
                                             << "update kaldo_ven.parametros set codigo_pgr_padrao = null where codigo_empresa = 2"
                                             << QStringList{semPgr} << "Parametrização" << "Código PGR Padrão não encontrada";
        QTest::newRow("T cancel cancelled") << 2 << "3" << "Cancela" << QString() << QStringList{"Atenção, Viagem Cancelada"}
                                            << trafegus << "600";
        QTest::newRow("T send cancelled") << 2 << "3" << "Envia" << QString() << QStringList{"Atenção Viagem Cancelada"}
                                          << trafegus << "600";
        QTest::newRow("T send sent") << 2 << "2" << "Envia" << QString() << QStringList{"Atenção Viagem Enviada!"}
                                     << trafegus << "600";
        QTest::newRow("T resolve not sent") << 2 << "0" << "Resolve" << QString() << QStringList{naoEnviada} << trafegus
                                            << "600";
        QTest::newRow("T SOAP letter matches no rule") << 2 << "A" << "Resolve" << QString() << QStringList() << QString()
                                                       << QString();
        QTest::newRow("X ok whatever the status") << 3 << "2" << "Envia" << QString() << QStringList() << QString()
                                                  << QString();
        QTest::newRow("X without API") << 3 << QString() << "Envia"
                                       << "update kaldo_ven.parametros set id_api_ravex = null where codigo_empresa = 3"
                                       << QStringList{semApi} << "Parametrização" << "API não encontrada";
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
        if (!ajuste.isEmpty())
            db->exec(ajuste);
        defineStatus(*db, romaneio, status);
        abre(empresa, romaneio);
        m->actionButton = acao;

        const bool resultado = m->ValidaParametrizacao(m->vIdApi, m->Layout());
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        QCOMPARE(textos().size(), vermelhas.size());
        QCOMPARE(resultado, vermelhas.isEmpty());
        QCOMPARE(m->vErro, !vermelhas.isEmpty());
        if (!vermelhas.isEmpty()) {
            QCOMPARE(m->vStatusCode, 999);
            QCOMPARE(m->vRecurso, rotulo);
            QCOMPARE(m->vIdentificador, identificador);
            QVERIFY(m->vJsonEnvio.isEmpty());
        }
        QVERIFY(fake->peer().requests().isEmpty());
    }

    // ---- Authentication --------------------------------------------------

    void tripRiskSendsBasicOnEveryCallAndNeverLogsIn()
    {
        ScopedSetting codigo(QStringLiteral("MonitoramentoViagemCodigoAplicacao"), "321");
        abre(2, 600);
        QVERIFY(m->Autenticacao(kApiRisco, QStringLiteral("Authenticate")));
        TMonitoramentoViagens::TChamada chamada;
        chamada.rotulo = QStringLiteral("teste");
        chamada.verbo = "POST";
        chamada.corpo = QStringLiteral("{}");
        chamada.sucesso = [](const TMonitoramentoViagens::TResposta &r) { return r.status == 200; };
        chamada.aoSucesso = [](const TMonitoramentoViagens::TResposta &, const QString &) {};
        chamada.linhaFalha = [](const TMonitoramentoViagens::TResposta &r) { return r.texto; };
        QVERIFY(m->ChamaRecurso(kApiRisco, QStringLiteral("confirmarCarregamento"), chamada));
        QVERIFY(m->ChamaRecurso(kApiRisco, QStringLiteral("confirmarCarregamento"), chamada));

        const auto chamadas = fake->requisicoes(FakeRoteirizador::kConfirmar);
        QCOMPARE(chamadas.size(), 2);
        for (const FakePeer::Request &r : chamadas) {
            QCOMPARE(r.header("Authorization"), "Basic " + ("risco:" + kSenhaRisco).toUtf8().toBase64());
            QCOMPARE(r.header("X-App-Trafegus"), QByteArray("321"));
        }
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
        const QDateTime agora(QDate(2026, 3, 10), QTime(15, 30, 0));
        tokenGuardado(*db, api, rotas ? kRecursoLogin : kRecursoLoginEntregas, QStringLiteral("tok-antigo"),
                      minutos < 0 ? QString() : agora.addSecs(-60 * minutos).toString(kCarimbo));
        abre(empresa, rotas ? 500 : 700);
        m->relogio = [agora] { return agora; };

        QVERIFY(m->Autenticacao(api, QStringLiteral("Authenticate")));
        const QString caminho = rotas ? FakeRoteirizador::kLogin : FakeRoteirizador::kTokenEntregas;
        const auto logins = fake->requisicoes(caminho);
        QCOMPARE(logins.size(), login ? 1 : 0);
        const QString esperado = login ? QString::fromLatin1(rotas ? FakeRoteirizador::kTokenRotas
                                                                   : FakeRoteirizador::kTokenEntregasValor)
                                       : QStringLiteral("tok-antigo");
        QCOMPARE(m->accessToken, esperado);
        QCOMPARE(db->scalar(QStringLiteral("select token from kaldo_mat.integracao_api where id_integracao_api = %1").arg(api))
                     .toString(),
                 esperado);
        if (!login) {
            QVERIFY(linhasLog(*db).isEmpty());
            return;
        }
        const FakePeer::Request &r = logins.first();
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
        QCOMPARE(log[0].envio, rotas ? QStringLiteral("{\"operationCode\":\"OPX-9\",\"userCode\":\"kaldo\",\"uuid\":\"********\"}")
                                     : QStringLiteral("{}"));
        QCOMPARE(log[0].timestamp, agora.toString(kCarimbo));
        QVERIFY(!log[0].retorno.contains(esperado));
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
        tokenGuardado(*db, api, rotas ? kRecursoLogin : kRecursoLoginEntregas, QStringLiteral("tok-velho"),
                      QStringLiteral("01/01/2020 10:00:00"));
        fake->responde(rotas ? FakeRoteirizador::kLogin : FakeRoteirizador::kTokenEntregas, status, resposta);
        abre(empresa, rotas ? 500 : 700);

        QVERIFY(!m->Autenticacao(api, QStringLiteral("Authenticate")));
        QVERIFY(m->vErro);
        QCOMPARE(textos(CorLog::Vermelho), QStringList{QStringLiteral("Erro ao executar ") + QString::fromUtf8(resposta)});
        QCOMPARE(m->vStatusCode, status);
        QCOMPARE(m->vRecurso, QStringLiteral("Authenticate"));
        QCOMPARE(m->vIdentificador, QStringLiteral("Validação Token Pendente"));
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].identificador, QStringLiteral("Atualização Token Falha INCLUSÃO"));
        QCOMPARE(log[0].situacao, QStringLiteral("Integração Pendente (Falha)"));
        QCOMPARE(log[0].resolve, 1);
        QVERIFY(db->scalar(QStringLiteral("select token from kaldo_mat.integracao_api where id_integracao_api = %1").arg(api))
                    .isNull());
    }

    void loginDataMissingOrLoginNotRegistered_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QStringList>("vermelhas");
        QTest::addColumn<QString>("identificador");
        QTest::newRow("blank password") << "update kaldo_mat.integracao_api set senha = '  ' where id_integracao_api = 41"
                                        << QStringList{"Atenção, recurso login não parametrizado no Console de Integração"}
                                        << "Autenticação Pendente";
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
        QVERIFY_THROWS_EXCEPTION(EAbort, m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        QCOMPARE(m->vStatusCode, 999);
        QCOMPARE(m->vIdentificador, identificador);
        QVERIFY(fake->peer().requests().isEmpty());
    }

    void sendWithIncompleteLoginGivesItsLineAnEmptyRedLineAndOneRow()
    {
        db->exec(QStringLiteral("update kaldo_mat.integracao_api set usuario = null where id_integracao_api = 41"));
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QCOMPARE(textos(CorLog::Vermelho),
                 (QStringList{QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), QString()}));
        const auto log = linhasLog(*db);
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
        QTest::newRow("longer name kept whole") << "http://h/v/:id_viagem_monitoramento/:id_viagem"
                                                << "http://h/v/M9/V1";
        QTest::newRow("a longer unknown name is not eaten") << "http://h/v/:idRouteX" << "http://h/v/:idRouteX";
    }
    void placeholdersAreWholeTokensExactCaseEveryOccurrenceEncoded()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, esperado);
        const QList<QPair<QString, QString>> marcadores{{QStringLiteral(":idRoute"), QStringLiteral("R1")},
                                                        {QStringLiteral(":id_viagem"), QStringLiteral("V1")},
                                                        {QStringLiteral(":id_viagem_monitoramento"), QStringLiteral("M9")}};
        QCOMPARE(SubstituiMarcadores(endereco, marcadores), esperado);
    }

    void aValueWithSlashQuestionMarkOrBlankArrivesEncoded()
    {
        db->exec(QStringLiteral("update kaldo_ven.pedido set rota_monitoramento_id = 'R/7? x' where sequencial_romaneio = 500"));
        abre(1, 500);
        QVERIFY(m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QVERIFY_THROWS_EXCEPTION(EAbort, m->LiberarViagem(kApiRotas, QStringLiteral("liberarViagem")));
        const auto r = fake->peer().requests().last();
        QCOMPARE(r.target, QByteArray("/pathfind/rota/R%2F7%3F%20x/liberar"));
    }

    void getCarriesNoBodyAndATimeOutRecordsStatusZero()
    {
        ScopedSetting tempo(QStringLiteral("MonitoramentoViagemTimeout"), "1");
        defineStatus(*db, 500, QStringLiteral("2"));
        fake->responde(FakeRoteirizador::kConsultar, 200, "{\"status\":\"PROCESSING\"}");
        abre(1, 500);
        QVERIFY(m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QVERIFY(m->ConsultarLiberacaoViagem(kApiRotas, QStringLiteral("consultaliberacaoViagem")));
        const FakePeer::Request get = fake->requisicoes(FakeRoteirizador::kConsultar).last();
        QCOMPARE(get.method, QByteArray("GET"));
        QVERIFY(get.body.isEmpty());
        QVERIFY(get.header("Content-Length").isEmpty() || get.header("Content-Length") == "0");

        fake->peer().fail(QStringLiteral("/pathfind/rota/R-77/liberacao"), FakePeer::Failure::Timeout);
        QVERIFY_THROWS_EXCEPTION(EAbort, m->ConsultarLiberacaoViagem(kApiRotas, QStringLiteral("consultaliberacaoViagem")));
        QCOMPARE(m->vStatusCode, 0);
        QCOMPARE(m->vRecurso, QStringLiteral("ConsultarLiberacaoViagem"));
        QCOMPARE(m->vJsonEnvio, QStringLiteral("Apenas url: ") + fake->url().toString() + QStringLiteral("/pathfind/rota/R-77/liberacao"));
        QCOMPARE(status(*db, 500), QStringLiteral("2"));
    }

    void aJsonArrayReplyFailsWithTheReceivedStatus()
    {
        fake->responde(FakeRoteirizador::kConfirmar, 200, "[{\"ok\":true}]");
        abre(1, 500);
        m->actionButton = QStringLiteral("Envia");
        QVERIFY(m->ValidaParametrizacao(kApiRotas, QStringLiteral("P")));
        QVERIFY(m->Autenticacao(kApiRotas, QStringLiteral("Authenticate")));
        QVERIFY_THROWS_EXCEPTION(EAbort, m->ConfirmarCarregamento(kApiRotas, QStringLiteral("confirmarCarregamento")));
        QCOMPARE(m->vStatusCode, 200);
        QCOMPARE(m->vIdentificador, QStringLiteral("Confirmação de Careregamento Pendente"));
        QCOMPARE(textos(CorLog::Vermelho).last(),
                 QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - [{\"ok\":true}], verique no "
                                "console de integração"));
        QCOMPARE(status(*db, 500), QStringLiteral("null"));
    }

    // ---- Routing and load release ------------------------------------------

    void sendConfirmsTheLoadingThenRequestsTheRelease()
    {
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        const auto confirmacao = fake->requisicoes(FakeRoteirizador::kConfirmar);
        QCOMPARE(confirmacao.size(), 1);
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
        QCOMPARE(log.size(), 3);  // the login, the confirmation, the release
        QCOMPARE(log[1].recurso, qlonglong(kRecursoConfirmar));
        QCOMPARE(log[1].identificador, QStringLiteral("Confirmação de Careregamento Concluído INCLUSÃO"));
        QCOMPARE(log[1].envio, QString::fromUtf8(confirmacao[0].body));
        QCOMPARE(log[1].chave, QStringLiteral("500"));
        QCOMPARE(log[2].recurso, qlonglong(kRecursoLiberarEnvio));
        QCOMPARE(log[2].identificador, QStringLiteral("Liberação de Viagem Concluído INCLUSÃO"));
        QCOMPARE(log[2].envio, fake->url().toString() + QStringLiteral("/pathfind/rota/R-77/liberar"));
        QCOMPARE(log[2].mensagem, log[2].retorno);
    }

    void statusOnlyCallsSucceedOnANonJsonReply()
    {
        fake->responde(FakeRoteirizador::kConfirmar, 200, "ok", "text/plain");
        fake->responde(FakeRoteirizador::kLiberar, 202, "", "text/plain");
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        QCOMPARE(status(*db, 500), QStringLiteral("2"));
    }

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
        QCOMPARE(status(*db, 500), QStringLiteral("null"));
        QVERIFY(fake->requisicoes(FakeRoteirizador::kLiberar).isEmpty());
        QCOMPARE(m->vStatusCode, http);
    }

    void releaseAnswered200IsARedLineAndTheStatusStays()
    {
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
        QCOMPARE(log.last().situacao, QStringLiteral("Integração Concluida"));
    }

    void consultDoneReleasesAnotherValueIsANotice_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("linhasLogEsperadas");
        QTest::addColumn<QString>("vermelha");
        QTest::newRow("DONE") << 200 << QByteArray("{\"status\":\"DONE\"}") << "3" << 2 << QString();
        QTest::newRow("DONE whatever the status code") << 500 << QByteArray("{\"status\":\"DONE\"}") << "3" << 2 << QString();
        QTest::newRow("pending") << 200 << QByteArray("{\"status\":\"PROCESSING\"}") << "2" << 1 << QString();
        QTest::newRow("no status member") << 200 << QByteArray("{\"situacao\":\"DONE\"}") << "2" << 2
                                          << "Atenção! Falha na Liberação da Viagem - {\"situacao\":\"DONE\"}";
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
        QCOMPARE(MonitoramentoFixtura::status(*db, 500), status);
        QCOMPARE(linhasLog(*db).size(), linhasLogEsperadas);  // the login's row first
        QCOMPARE(textos(CorLog::Vermelho), vermelha.isEmpty() ? QStringList() : QStringList{vermelha});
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
        QTest::newRow("A 500: the silent abort's empty line") << 500 << int(TRegraMensagem::A) << QString();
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
            mv.ConfirmarCarregamento(api, QStringLiteral("confirmarCarregamento"));
        });
        abre(1, 500);
        const Op op = regra == int(TRegraMensagem::A) ? Op::Envia : Op::EnviaCarga;
        m->ExecutaBotao(op, regra == int(TRegraMensagem::A) ? QStringLiteral("Envia") : QStringLiteral("Envia Carga"),
                        TRegraMensagem(regra), CorLog::Vermelho);
        TMonitoramentoViagens::RegistraPassos(Op::EnviaCarga, QStringLiteral("P"), {});
        const QStringList vermelhas = textos(CorLog::Vermelho);
        QCOMPARE(vermelhas.size(), 2);
        QCOMPARE(vermelhas.last(), linha);
        const auto log = linhasLog(*db);
        QCOMPARE(log.last().recurso, qlonglong(kRecursoConfirmar));
        QCOMPARE(log.last().retorno, linha);
        QCOMPARE(log.last().envio, QStringLiteral("[{\"idRoute\":\"R-77\",\"pois\":[\"POI-1\",\"POI-2\"]}]"));
    }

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
        QCOMPARE(status(*db, 500), QStringLiteral("1"));
    }

    void cancelOfRoutingHasNoStepsHere()
    {
        defineStatus(*db, 500, QStringLiteral("3"));
        abre(1, 500);
        m->ExecutaBotao(Op::Cancela, QStringLiteral("Cancela"), TRegraMensagem::Nenhuma, CorLog::Preto);
        QVERIFY(textos(CorLog::Vermelho).isEmpty());
        QCOMPARE(fake->peer().requests().size(), 1);  // the login only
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
        QTest::newRow("consultation with text") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Consulta) << 200
                                                << "BuscarVeiculo Placa: ABC1D23" << "BuscarVeiculo Placa: ABC1D23 CONSULTA"
                                                << "Integração Concluida" << 0;
        QTest::newRow("inclusion without text") << 1 << "CONFIRMARCARREGAMENTO" << int(TTipoOperacaoLog::Inclusao) << 201
                                                << QString() << "INCLUSÃO" << "Integração Concluida" << 0;
        QTest::newRow("alteration") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Alteracao) << 999 << "x"
                                    << "x ALTERAÇÃO" << "Integração Pendente (Falha)" << 1;
        QTest::newRow("exclusion 0") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Exclusao) << 0 << QString()
                                     << "EXCLUSÃO" << "ERRO DESCONHECIDO" << 1;
        QTest::newRow("patch 415") << 1 << "confirmarCarregamento" << int(TTipoOperacaoLog::Patch) << 415 << QString()
                                   << "PATCH" << "ERRO DESCONHECIDO" << 1;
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
        const QString resposta = QString(2500, QLatin1Char('r'));
        const QDateTime agora(QDate(2026, 4, 1), QTime(8, 5, 9));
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
        QCOMPARE(log[0].envio, QStringLiteral("{\"senha\":\"********\"}"));
        QCOMPARE(log[0].timestamp, agora.toString(kCarimbo));
        QCOMPARE(recursoLido(*db, empresa == 1 ? kRecursoConfirmar : 421).ponteiro, agora.toString(kCarimbo));
    }

    void logWriterSkipsUnregisteredAndNeverStampsTheRouteImport()
    {
        db->exec(QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso, id_integracao_recurso,"
                                " stored_procedure) values (41, 'obterRotas', 415, '/rotas')"));
        abre(1, 500);
        m->GravaLogIntegracao(QStringLiteral("naoRegistrado"), TTipoOperacaoLog::Inclusao, kApiRotas, 200, QString(),
                              QString(), QString(), QString());
        QVERIFY(linhasLog(*db).isEmpty());
        m->GravaLogIntegracao(QStringLiteral("obterRotas"), TTipoOperacaoLog::Inclusao, kApiRotas, 200, QString(),
                              QString(), QString(), QString());
        m->GravaLogIntegracao(QStringLiteral("OBTERROTAS"), TTipoOperacaoLog::Inclusao, kApiRotas, 200, QString(),
                              QString(), QString(), QString());
        QCOMPARE(linhasLog(*db).size(), 2);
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
        QTest::newRow("499") << 499 << "Falha de Comunicação";
        QTest::newRow("500 passes") << 500 << QString();
        QTest::newRow("0 passes") << 0 << QString();
        QTest::newRow("302 passes") << 302 << QString();
    }
    void validaStatusCode()
    {
        QFETCH(int, http);
        QFETCH(QString, mensagem);
        TMonitoramentoViagens mv;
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
        QList<Linha> console;
        bool visivel = true;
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
        DefineLogConsoleMonitoramento(anterior);
        QCOMPARE(console.size(), 5);
        QCOMPARE(console.first().texto, QStringLiteral("Integração Monitoramento de Viagens.."));
        QCOMPARE(textos(), QStringList{QStringLiteral("depois")});
    }

    void noPasswordTokenOrAuthorizationReachesARowATraceOrALine()
    {
        MessageLog mensagens;
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.monitoramento.debug=true"));
        fake->responde(FakeRoteirizador::kTokenEntregas, 401, "{\"error\":\"" + kSenhaEntregas.toUtf8() + "\"}");
        abre(3, 700);
        QVERIFY(!m->Autenticacao(kApiEntregas, QStringLiteral("Authenticate")));
        QVERIFY(m->Autenticacao(kApiEntregas, QStringLiteral("Authenticate")));
        abre(1, 500);
        m->ExecutaBotao(Op::Envia, QStringLiteral("Envia"), TRegraMensagem::A, CorLog::Vermelho);
        QLoggingCategory::setFilterRules(QString());

        QString tudo = mensagens.text() + textos().join(QLatin1Char('\n'));
        for (const LinhaLog &l : linhasLog(*db))
            tudo += l.envio + l.retorno + l.mensagem + l.identificador;
        QVERIFY(!mensagens.text().isEmpty());
        for (const QString &segredo : {kSenhaEntregas, kSenhaRotas, QString::fromLatin1(FakeRoteirizador::kTokenRotas),
                                       QString::fromLatin1(FakeRoteirizador::kTokenEntregasValor),
                                       QString::fromLatin1(("risco:" + kSenhaRisco).toUtf8().toBase64())})
            QVERIFY2(!tudo.contains(segredo), qPrintable(segredo));
    }
};

QTEST_MAIN(TestMonitoramentoViagens)
#include "tst_monitoramentoviagens.moc"
