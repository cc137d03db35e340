// The trip at the trip-risk service against its fake on loopback: the
// insertion's body (golden), the trip code and statuses, the confirmation,
// the resolve and the cancellation.
#include "LogLinhas.h"
#include "TrafegusFixtura.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace MonitoramentoFixtura;
using namespace TrafegusFixtura;
using Rota = FakeTrafegus::Rota;
using Op = TMonitoramentoViagens::TOperacao;

namespace {

// The folder comes from the environment; without KALDO_TEST_DATA the path becomes "/" plus the
// name, and the test that opens it stops at its open check.
QString dados(const QString &nome)
{
    return qEnvironmentVariable("KALDO_TEST_DATA") + QLatin1Char('/') + nome;
}

// 5 March 2024, 14:30 at UTC-3.
QDateTime relogioFixo(int deslocamento = -3 * 3600)
{
    // The offset is in seconds and fixed, so no daylight saving rule of the machine comes in.
    // Another offset keeps the wall time at 14:30 and moves the instant.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0), QTimeZone(deslocamento));
}

} // namespace

// Drives one trip of load list 600 through insertion, confirmation, resolve and cancellation
// against a fake trip-risk service. A test first changes database rows or scripts the fake's
// answers, then opens the window and either presses a button or calls a single routine. Calls
// through the button are checked for their log rows, direct calls for the v fields they leave
// behind. In both cases the coloured window lines, the load list's status and the requests the
// fake recorded tell the outcome.
class TestMonitoramentoTrafegusViagem : public QObject, protected NucleoTrafegus
{
    Q_OBJECT

    QString corpoEnviado()
    {
        // Takes the newest insertion, so after a second send it gives the second body; with no
        // insertion the text is empty and a comparison fails instead of reading past the list.
        const auto insercoes = risco->requisicoes(Rota::InsereViagem);
        return insercoes.isEmpty() ? QString() : QString::fromUtf8(insercoes.last().body);
    }
    void insere()
    {
        // The window must be open before its clock can be replaced, and the clock must be fixed
        // before the insertion, which derives the trip's times from it. A failed QVERIFY in here
        // returns from this helper only, so the calling test runs on.
        abreRisco();
        m->relogio = [] { return relogioFixo(); };
        QVERIFY(m->InserirViagem(kApiRisco, QStringLiteral("InserirViagem")));
    }

private Q_SLOTS:
    // Qt Test runs this before every data row as well as every test, so a test may delete or
    // change rows without putting them back.
    void init() { preparaTrafegus(); }
    void cleanup() { encerraTrafegus(); }

    // ---- The body ------------------------------------------------------------

    void bodyEqualsTheGoldenOne()
    {
        insere();
        // The fixed clock keeps the time fields of the body the same on every run. Only the file's
        // text is trimmed, for its closing newline; the body is compared as received, so a blank
        // or newline added at its end breaks the test.
        QFile golden(dados(QStringLiteral("trafegus_viagem.json")));
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
        QCOMPARE(corpoEnviado(), QString::fromUtf8(golden.readAll()).trimmed());
        const auto insercao = risco->requisicoes(Rota::InsereViagem).first();
        QCOMPARE(insercao.header("Content-Type"), QByteArray("application/json"));
    }

    void tripQueriesArePreparedOncePerWindow()
    {
        // Two insertions on the same window: the second must run the prepared queries again with
        // new values. A count of 2 would mean the statement is prepared at each send, a count of 0
        // that the query was not used for the trip at all.
        insere();
        QVERIFY(m->InserirViagem(kApiRisco, QStringLiteral("InserirViagem")));
        QCOMPARE(risco->requisicoes(Rota::InsereViagem).size(), 2);
        for (const TQuery *q : {&m->Q_InserirViagemTrafegus, &m->Q_VeiculoTrafegus, &m->Q_MotoristaTrafegus,
                                &m->Q_OrigemEmpresaTrafegus, &m->Q_LocalEntregaTrafegus, &m->Q_ConhecimentosTrafegus,
                                &m->Q_NFeConhecimentosTrafegus, &m->Q_ClienteUltimaEntregaTrafegus,
                                &m->Q_ConhecimentoUltimaEntregaTrafegus})
            QCOMPARE(q->PrepareCount(), 1);
    }

    void timesOfTheClock_data()
    {
        // The planned start is the clock plus 10 minutes and the planned end the clock plus 24
        // hours: 14:30 on the 5th gives 14:40 the same day and 14:30 on the 6th. Both carry
        // milliseconds and the clock's own offset.
        QTest::addColumn<int>("deslocamento");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::newRow("UTC-3") << -3 * 3600 << "2024-03-05T14:40:00.000-03:00" << "2024-03-06T14:30:00.000-03:00";
        // A zero offset is written as Z, not as +00:00.
        QTest::newRow("UTC: Z") << 0 << "2024-03-05T14:40:00.000Z" << "2024-03-06T14:30:00.000Z";
        // 5 * 3600 + 1800 is 19800 seconds; the half hour shows that the minutes of the offset are
        // kept.
        QTest::newRow("UTC+5:30") << 5 * 3600 + 1800 << "2024-03-05T14:40:00.000+05:30" << "2024-03-06T14:30:00.000+05:30";
    }
    void timesOfTheClock()
    {
        QFETCH(int, deslocamento);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        abreRisco();
        m->relogio = [deslocamento] { return relogioFixo(deslocamento); };
        QVERIFY(m->InserirViagem(kApiRisco, QStringLiteral("InserirViagem")));
        const QString corpo = corpoEnviado();
        QVERIFY2(corpo.contains(QStringLiteral("\"viag_previsao_inicio\": \"%1\"").arg(inicio)), qPrintable(corpo));
        QVERIFY2(corpo.contains(QStringLiteral("\"viag_previsao_fim\": \"%1\"").arg(fim)), qPrintable(corpo));
    }

    void noTripRowGivesTheEmptyArray_data()
    {
        // Two ways to leave the trip query without a row: the load list loses its outgoing
        // invoices, or it is cancelled.
        QTest::addColumn<QString>("ajuste");
        QTest::newRow("no outgoing invoice") << "delete from kaldo_mat.nota_saida where sequencial_romaneio = 600";
        QTest::newRow("cancelled load list") << "update kaldo_ven.romaneio set situacao = 'C' where sequencial_romaneio = 600";
    }
    void noTripRowGivesTheEmptyArray()
    {
        QFETCH(QString, ajuste);
        db->exec(ajuste);
        // The insertion is still sent and still returns true; the missing row shows only in the
        // empty array of the body.
        insere();
        QCOMPARE(corpoEnviado(), QStringLiteral("{\n  \"viagem\": []\n}"));
    }

    void tripTypeByTheInvoicesStates_data()
    {
        // The type is 2 when an invoice goes to another state and 1 when none does. A null
        // destination counts as staying within the state, so it gives 1 as well.
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("one interstate invoice") << QString() << "2";
        QTest::newRow("all within their state") << "update kaldo_mat.nota_saida set uf_dest = uf" << "1";
        QTest::newRow("no destination state") << "update kaldo_mat.nota_saida set uf_dest = null" << "1";
    }
    void tripTypeByTheInvoicesStates()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, tipo);
        // The first row has no SQL and runs on the fixture's invoices as they stand.
        if (!ajuste.isEmpty())
            db->exec(ajuste);
        insere();
        QVERIFY(corpoEnviado().contains(QStringLiteral("\"viag_ttra_codigo\": \"%1\"").arg(tipo)));
    }

    void cargoValueAndDocumentValuesKeepTheirFormats()
    {
        // Invoice 1001 gets 1234.5 and the others 0, so the cargo's total and the invoice's own
        // value are the same number and only their format differs: a point in the cargo value, a
        // comma in the two document values, and no padding to two decimals in either.
        db->exec(QStringLiteral("update kaldo_mat.nota_saida set valor_total = case id_nota_fiscal when 1001 then 1234.5"
                                " else 0 end"));
        insere();
        const QString corpo = corpoEnviado();
        QVERIFY(corpo.contains(QStringLiteral("\"viag_valor_carga\": \"1234.5\"")));
        QVERIFY(corpo.contains(QStringLiteral("\"vlco_valor\": \"1234,5\"")));
        QVERIFY(corpo.contains(QStringLiteral("\"vnfi_valor\": \"1234,5\"")));
    }

    // ---- Insertion and confirmation -------------------------------------------

    void acceptedTripIsConfirmed()
    {
        // A code unlike the fake's usual 5001 proves that the stored trip id and the
        // confirmation's path both come from this answer.
        risco->responde(Rota::InsereViagem, 200, "{\"viagem\":{\"cod_viagem\":\"98765\"}}");
        abre(2, 600);
        envia();
        QCOMPARE(viagem(*db), QStringLiteral("98765"));
        QCOMPARE(status(*db, 600), QStringLiteral("2"));
        QVERIFY(m->vViagemFaturada);
        const auto confirmacoes = risco->requisicoes(Rota::StatusViagem);
        QCOMPARE(confirmacoes.size(), 1);
        QCOMPARE(confirmacoes[0].path, QStringLiteral("/trafegus/viagens/98765/status"));
        // The blank before the brace is part of the body, and the comparison is byte by byte. New
        // status 1 asks for the confirmation; the cancellation sends 2 to the same path.
        QCOMPARE(confirmacoes[0].body, QByteArray(" {\"status_viagem\": {\"id_novo_status\": 1}}"));
        // Only the last two green lines are compared, so earlier ones do not matter, but the
        // insertion must be announced before the confirmation.
        QCOMPARE(textos(CorLog::Verde).mid(textos(CorLog::Verde).size() - 2),
                 (QStringList{QStringLiteral("Viagem enviado com sucesso!"), QStringLiteral("Viagem Efetivada com sucesso!")}));
        const auto log = linhasLog(*db);
        // The insertion's row comes just before the confirmation's; each step writes its own, so a
        // failure in the second leaves the first on record.
        const LinhaLog &insercao = log[log.size() - 2];
        QCOMPARE(insercao.identificador, QStringLiteral("InserirViagem Romaneio: 600 INCLUSÃO"));
        QCOMPARE(insercao.envio, corpoEnviado());
        QCOMPARE(insercao.mensagem, QStringLiteral("Sucesso"));
        QCOMPARE(log.last().identificador, QStringLiteral("Efetivando viagem INCLUSÃO"));
        QCOMPARE(log.last().envio, QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 1}}"));
        QCOMPARE(log.last().chave, QStringLiteral("600"));
        QCOMPARE(log.last().situacao, QStringLiteral("Integração Concluida"));
        QCOMPARE(log.last().mensagem, QStringLiteral("Sucesso"));
    }

    void confirmationAnsweredOtherwiseKeepsTheScheduledTrip_data()
    {
        // The situation in the log follows the HTTP code: 200 counts as concluded, 409 as pending
        // at the client, 500 as pending at the server. The message is "Falha" in all three rows,
        // even beside the concluded one.
        QTest::addColumn<int>("http");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("200") << 200 << "Integração Concluida";
        QTest::newRow("409") << 409 << "Integração Pendente (Cliente)";
        QTest::newRow("500") << 500 << "Integração Pendente (Servidor)";
    }
    void confirmationAnsweredOtherwiseKeepsTheScheduledTrip()
    {
        QFETCH(int, http);
        QFETCH(QString, situacao);
        // Even a 200 with this message does not confirm the trip; the answer's text becomes the
        // red line as it came.
        risco->responde(Rota::StatusViagem, http, "{\"mensagem\":\"Viagem ainda em análise\"}");
        abre(2, 600);
        envia();
        QCOMPARE(textos(CorLog::Vermelho), QStringList{QStringLiteral("{\"mensagem\":\"Viagem ainda em análise\"}")});
        // Status 1 with the trip code kept is the state from which Resolve can ask for the
        // confirmation again. The trip counts as invoiced and no error is flagged, because the
        // insertion itself went through.
        QCOMPARE(status(*db, 600), QStringLiteral("1"));
        QCOMPARE(viagem(*db), QStringLiteral("5001"));
        QVERIFY(m->vViagemFaturada);
        QVERIFY(!m->vErro);
        const LinhaLog ultima = linhasLog(*db).last();
        QCOMPARE(ultima.identificador, QStringLiteral("Efetivando viagem INCLUSÃO"));
        QCOMPARE(ultima.situacao, situacao);
        QCOMPARE(ultima.mensagem, QStringLiteral("Falha"));
    }

    void confirmationExchangeFailureAborts()
    {
        // The path holds 5001, the code the fake gives when no answer is scripted, so the
        // insertion succeeds and only the confirmation loses its connection.
        risco->peer().fail(QStringLiteral("/trafegus/viagens/5001/status"), FakePeer::Failure::Drop);
        abre(2, 600);
        envia();
        const QStringList vermelhas = textos(CorLog::Vermelho);
        // A connection cut after the request went out leaves the outcome open, which is why the
        // text asks for a look at the other system before repeating. A refused connection has a
        // different text, saying that nothing was sent.
        QCOMPARE(vermelhas.first(), QStringLiteral("Atenção! Falha na efetivação da viagem - a conexão caiu antes da resposta"
                                                   " para o romaneio 600; o serviço pode já ter atendido a solicitação:"
                                                   " confira no sistema de gerenciamento de risco antes de repetir"));
        QCOMPARE(status(*db, 600), QStringLiteral("1"));
        QVERIFY(m->vViagemFaturada);
        QCOMPARE(m->vRecurso, QStringLiteral("efetivarviagem"));
        QCOMPARE(m->vIdentificador, QStringLiteral("Efetivando viagem Pendente"));
        QCOMPARE(m->vJsonEnvio, QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 1}}"));
        QCOMPARE(m->vMsgRetorno, QStringLiteral("Falha"));
        // "efetivarviagem" is no resource of the API: the button writes no row.
        QCOMPARE(linhasLog(*db).last().identificador, QStringLiteral("InserirViagem Romaneio: 600 INCLUSÃO"));
    }

    void refusedTripWithAMessage()
    {
        // A 200 whose mensagem is an array is a refusal by the service, not a failed exchange: the
        // red line is the array alone, without the prefix that the failures get.
        risco->responde(Rota::InsereViagem, 200, "{\"mensagem\":[\"Código PGR inexistente\"]}");
        abre(2, 600);
        envia();
        QCOMPARE(textos(CorLog::Vermelho), QStringList{QStringLiteral("[\"Código PGR inexistente\"]")});
        QVERIFY(m->vErro);
        QVERIFY(!m->vViagemFaturada);
        // Without a trip code there is nothing to confirm, so the status path is not called, and
        // both the status and the trip id of the load list stay null.
        QVERIFY(risco->requisicoes(Rota::StatusViagem).isEmpty());
        QCOMPARE(status(*db, 600), QStringLiteral("null"));
        QCOMPARE(viagem(*db), QStringLiteral("null"));
        const LinhaLog ultima = linhasLog(*db).last();
        QCOMPARE(ultima.identificador, QStringLiteral("InserirViagem Romaneio: 600 INCLUSÃO"));
        QCOMPARE(ultima.situacao, QStringLiteral("Integração Pendente (Falha)"));
        QCOMPARE(ultima.mensagem, QStringLiteral("Falha"));
        QCOMPARE(ultima.envio, corpoEnviado());
    }

    void insertionFailures_data()
    {
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("resposta");
        // The red line as the window shows it.
        QTest::addColumn<QString>("vermelha");
        QTest::addColumn<QString>("mensagem");  // what reaches the window
        QTest::newRow("401") << 401 << QByteArray("{\"error\":\"negado\"}")
                             << "Atenção! Falha no Envio de Viagem - {\"error\":\"negado\"}"
                             << "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
        // At 401 the red line narrows to the mensagem array, but the call still throws with the
        // credentials text; the code outweighs the form of the answer.
        QTest::newRow("401 with a message") << 401 << QByteArray("{\"mensagem\":[\"negado\"]}")
                                            << "Atenção! Falha no Envio de Viagem - [\"negado\"]"
                                            << "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
        // Only an array counts as a refusal. A plain string throws even at 200: the red line shows
        // the member's value with its quotes, the exception the whole answer.
        QTest::newRow("a message that is no array") << 200 << QByteArray("{\"mensagem\":\"PGR\"}")
                                                    << "Atenção! Falha no Envio de Viagem - \"PGR\""
                                                    << "{\"mensagem\":\"PGR\"}";
        QTest::newRow("no object") << 200 << QByteArray("[1]") << "Atenção! Falha no Envio de Viagem - [1]" << "[1]";
    }
    void insertionFailures()
    {
        QFETCH(int, http);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, vermelha);
        QFETCH(QString, mensagem);
        risco->responde(Rota::InsereViagem, http, resposta);
        abreRisco();
        QString falha;
        // Caught by hand because the text is compared, too. If nothing is thrown the text stays
        // empty and the comparison below fails, so a silent success cannot pass.
        try {
            m->InserirViagem(kApiRisco, QStringLiteral("InserirViagem"));
        } catch (const std::exception &e) {
            falha = MensagemFalha(e);
        }
        QCOMPARE(falha, mensagem);
        QCOMPARE(textos(CorLog::Vermelho), QStringList{vermelha});
        // The fields describe the failed call for whoever logs it: the code as received, the body
        // as sent, and the identifier still without the "INCLUSÃO" found in the log rows.
        QCOMPARE(m->vStatusCode, http);
        QCOMPARE(m->vRecurso, QStringLiteral("enviarViagem"));
        QCOMPARE(m->vJsonEnvio, corpoEnviado());
        QCOMPARE(m->vIdentificador, QStringLiteral("InserirViagem Romaneio: 600"));
        QCOMPARE(m->vMsgRetorno, QStringLiteral("Falha"));
        // Called directly, the failed insertion leaves its record in the fields and writes no row
        // itself.
        QVERIFY(linhasLog(*db).isEmpty());
    }

    void insertionRefusedConnectionRecordsStatusZero()
    {
        abreRisco();
        // The address is changed with the window already open, so the test also needs the routine
        // to read it at the call and not to keep the one from the opening.
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = 42"),
                                 {FakePeer::RefusedUrl().toString()});
        QVERIFY_THROWS_EXCEPTION(Exception, m->InserirViagem(kApiRisco, QStringLiteral("InserirViagem")));
        // No HTTP answer came, so the code is 0. This sets the case apart from an answer with an
        // error status, where the received code is kept.
        QCOMPARE(m->vStatusCode, 0);
        QCOMPARE(textos(CorLog::Vermelho), QStringList{QStringLiteral("Atenção! Falha no Envio de Viagem - o serviço"
                                                                      " recusou a conexão para a viagem do romaneio 600;"
                                                                      " nada foi enviado")});
    }

    // ---- Resolve and cancel -----------------------------------------------------

    void resolveAtStatusOneConfirms_data()
    {
        // Both rows end at status 2. At 1 one confirmation takes the trip there; at 2 it is there
        // already and nothing is sent.
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("confirmacoes");
        QTest::newRow("1: confirmed") << "1" << 1;
        QTest::newRow("2: nothing to do") << "2" << 0;
    }
    void resolveAtStatusOneConfirms()
    {
        QFETCH(QString, status);
        QFETCH(int, confirmacoes);
        defineStatus(*db, 600, status);
        db->exec(QStringLiteral("update kaldo_ven.romaneio set id_viagem_trafegus = '4242' where sequencial_romaneio = 600"));
        abre(2, 600);
        m->ExecutaBotao(Op::Resolve, QStringLiteral("Resolve"), TRegraMensagem::Nenhuma, CorLog::Preto);
        const auto pedidos = risco->requisicoes(Rota::StatusViagem);
        QCOMPARE(pedidos.size(), confirmacoes);
        // Counts the requests of every kind: Resolve must not insert the trip again, and trip-risk
        // calls need no login request.
        QCOMPARE(risco->peer().requests().size(), confirmacoes);
        if (confirmacoes)
            QCOMPARE(pedidos[0].path, QStringLiteral("/trafegus/viagens/4242/status"));
        // The data column named status hides the fixture's function of that name, hence the full
        // qualification.
        QCOMPARE(MonitoramentoFixtura::status(*db, 600), QStringLiteral("2"));
    }

    void cancel_data()
    {
        QTest::addColumn<QString>("status");  // empty: null
        QTest::addColumn<QString>("idViagem"); // empty: null
        QTest::addColumn<int>("http");        // 0: no request expected
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("statusFinal");
        QTest::addColumn<QStringList>("vermelhas");
        const QString corpo = QStringLiteral("{\"mensagem\":\"não cancelada\"}");
        // The rows for 201 and 200 script the same body, so the HTTP code alone decides: 201
        // cancels and moves the status to 3, 200 shows the body in red and leaves the status
        // alone.
        QTest::newRow("1 accepted") << "1" << "4242" << 201 << "/trafegus/viagens/4242/status" << "3" << QStringList();
        QTest::newRow("2 accepted") << "2" << "4242" << 201 << "/trafegus/viagens/4242/status" << "3" << QStringList();
        QTest::newRow("2 answered 200") << "2" << "4242" << 200 << "/trafegus/viagens/4242/status" << "2"
                                        << QStringList{corpo};
        // A trip id that is null goes into the path as 0, and the call is still made.
        QTest::newRow("1 without trip id: 0") << "1" << QString() << 201 << "/trafegus/viagens/0/status" << "3"
                                              << QStringList();
        // At status 0 the button passes silently: no request, no red line, no change. At 3 the
        // status rule stops it with a red line.
        QTest::newRow("0: skipped") << "0" << "4242" << 0 << QString() << "0" << QStringList();
        QTest::newRow("3: refused by the status rule") << "3" << "4242" << 0 << QString() << "3"
                                                       << QStringList{QStringLiteral("Atenção, Viagem Cancelada")};
    }
    void cancel()
    {
        QFETCH(QString, status);
        QFETCH(QString, idViagem);
        QFETCH(int, http);
        QFETCH(QString, caminho);
        QFETCH(QString, statusFinal);
        QFETCH(QStringList, vermelhas);
        defineStatus(*db, 600, status);
        // The empty text stands for null in the data table and has to be turned into a null value
        // here, since an empty string would be stored as a string.
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_ven.romaneio set id_viagem_trafegus = ?"
                                                     " where sequencial_romaneio = 600"),
                                 {idViagem.isEmpty() ? QVariant() : QVariant(idViagem)});
        if (http)
            risco->responde(Rota::StatusViagem, http, "{\"mensagem\":\"não cancelada\"}");
        abre(2, 600);
        m->ExecutaBotao(Op::Cancela, QStringLiteral("Cancela"), TRegraMensagem::Nenhuma, CorLog::Preto);
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        QCOMPARE(MonitoramentoFixtura::status(*db, 600), statusFinal);
        const auto pedidos = risco->requisicoes(Rota::StatusViagem);
        QCOMPARE(risco->peer().requests().size(), http ? 1 : 0);
        // Without a request the list is empty, and the reads of its first element below would run
        // out of range.
        if (!http)
            return;
        QCOMPARE(pedidos[0].path, caminho);
        QCOMPARE(pedidos[0].body, QByteArray(" {\"status_viagem\": {\"id_novo_status\": 2}}"));
        const auto log = linhasLog(*db);
        // Only the accepted cancellation writes a log row; the one answered with 200 leaves none.
        QCOMPARE(log.size(), http == 201 ? 1 : 0);
        if (http == 201) {
            QCOMPARE(textos(CorLog::Verde), QStringList{QStringLiteral("Viagem Cancelada com sucesso!")});
            QCOMPARE(log[0].identificador, QStringLiteral("Cancelamento viagem INCLUSÃO"));
            // The row records "{}" as the body although the request carried the new status 2, so
            // the log does not show what was sent.
            QCOMPARE(log[0].envio, QStringLiteral("{}"));
            QCOMPARE(log[0].chave, QStringLiteral("600"));
        }
    }

    void cancelExchangeFailureReturnsFalse()
    {
        defineStatus(*db, 600, QStringLiteral("2"));
        // The fixture's load list has no trip id, so the call goes to trip 0, and the failure has
        // to be set on that path.
        risco->peer().fail(QStringLiteral("/trafegus/viagens/0/status"), FakePeer::Failure::Status, 1, 503);
        abreRisco();
        // A failed cancellation returns false with its red line already written, whereas a failed
        // insertion throws.
        QVERIFY(!m->CancelarViagem(kApiRisco, QStringLiteral("cancelarViagem")));
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{QStringLiteral("Atenção! Falha no cancelamento da viagem - falha simulada, verique no console de "
                                            "integração")});
        QCOMPARE(m->vStatusCode, 503);
        QCOMPARE(m->vRecurso, QStringLiteral("CancelarViagem"));
        QCOMPARE(m->vJsonEnvio, QStringLiteral("{}"));
        QCOMPARE(m->vIdentificador, QStringLiteral("Cancelamento viagem Pendente"));
        // The status stays at 2, so the cancellation can be tried again.
        QCOMPARE(MonitoramentoFixtura::status(*db, 600), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestMonitoramentoTrafegusViagem)
#include "tst_monitoramentotrafegusviagem.moc"
