// The trip-risk service's entities against its fake on loopback: the
// application code and Basic on every request, the vehicle, driver,
// delivery-assistant and carrier searches, their sends and updates, the
// vehicle types, and what the log rows carry.
#include "LogLinhas.h"
#include "TrafegusFixtura.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace MonitoramentoFixtura;
using namespace TrafegusFixtura;
using Rota = FakeTrafegus::Rota;

namespace {

// The message of what the call raised; "(nothing)" when it returned.
template <class F>
QString falhaDe(F chamada)
{
    // Both outcomes come back as text, so one QCOMPARE covers a return and a raise. Only types
    // derived from std::exception are caught; anything else goes on to the test runner.
    try {
        chamada();
    } catch (const std::exception &e) {
        return MensagemFalha(e);
    }
    return QStringLiteral("(nothing)");
}

// The text raised when the code aborts. It names no cause, so the tests that expect it also check
// the red lines, which do.
const QString kAbortada = QStringLiteral("Operation aborted");

} // namespace

// A test sets the fake's replies and changes the database first, then opens the trip with
// abreRisco or abre(2, 600), then makes the call. The order matters: the trip's queries are
// already filled when the opening returns, as secondAssistantWhenTheFirstIsEmpty shows by reading
// a field right after it, so a later change to the tables would not be seen there.
class TestMonitoramentoTrafegus : public QObject, protected NucleoTrafegus
{
    Q_OBJECT

    // The search of one entity, as the table rows name it.
    bool busca(const QString &entidade)
    {
        // The names are those of the data rows. The carrier is the fallback, so a misspelled name
        // runs the carrier's search instead of failing here.
        if (entidade == QLatin1String("veiculo"))
            return m->BuscarVeiculoTrafegus(kApiRisco, QStringLiteral("BuscarVeiculo"));
        if (entidade == QLatin1String("motorista"))
            return m->BuscarMotorista(kApiRisco, QStringLiteral("BuscarMotorista"));
        if (entidade == QLatin1String("ajudante"))
            return m->BuscarAjudante(kApiRisco, QStringLiteral("BuscarAjudante"));
        return m->BuscarTransportador(kApiRisco, QStringLiteral("BuscarTransportador"));
    }
    // Keeps the same names and the same carrier fallback as busca. The two must change together,
    // or a test would prepare one entity's route and call another's search.
    static Rota rotaBusca(const QString &entidade)
    {
        return entidade == QLatin1String("veiculo")     ? Rota::BuscaVeiculo
               : entidade == QLatin1String("motorista") ? Rota::BuscaMotorista
               : entidade == QLatin1String("ajudante")  ? Rota::BuscaAjudante
                                                        : Rota::BuscaTransportador;
    }
    // The route a search goes on to when the service does not know the entity. Tests use it to
    // refuse a send, or to check that none left.
    static Rota rotaEnvio(const QString &entidade)
    {
        return entidade == QLatin1String("veiculo")     ? Rota::EnviaVeiculo
               : entidade == QLatin1String("motorista") ? Rota::EnviaMotorista
               : entidade == QLatin1String("ajudante")  ? Rota::EnviaAjudante
                                                        : Rota::EnviaTransportador;
    }
    // Reads the code stored after a search or a send; the text is "null" while there is none.
    // There is no branch for the carrier, which would read the assistant's row, so tests with
    // carrier rows skip this check.
    QString codigoGravado(const QString &entidade)
    {
        if (entidade == QLatin1String("veiculo"))
            return codigoVeiculo(*db);
        // In the fixture's trip, person 201 is the driver and 202 the first assistant. The second
        // assistant, 203, is read directly by the one test that needs it.
        return codigoPessoa(*db, entidade == QLatin1String("motorista") ? 201 : 202);
    }

private Q_SLOTS:
    // QTest runs init and cleanup around each data row, not just around each test function, so
    // replies, database changes and log rows do not carry over from one row to the next.
    void init() { preparaTrafegus(); }
    void cleanup() { encerraTrafegus(); }

    // ---- Every request ------------------------------------------------------

    void everyRequestCarriesBasicAndTheApplicationCode()
    {
        abre(2, 600);
        envia();
        // Nothing was registered with conhece, so the four searches miss and each leads to a send:
        // 4 + 4 + 2 = 10. An entity the fake knew would take one request off this total.
        const auto requisicoes = risco->peer().requests();
        QCOMPARE(requisicoes.size(), 10);  // four searches, four sends, the trip and its confirmation
        for (const FakePeer::Request &r : requisicoes) {
            // The expected value is built from user, colon and password, turned to UTF-8 and then
            // to base64, which is the form Basic authentication asks for.
            QCOMPARE(r.header("Authorization"), "Basic " + ("risco:" + kSenhaRisco).toUtf8().toBase64());
            QCOMPARE(r.header("X-App-Trafegus"), kCodigoAplicacao);
        }
        // The red lines are joined into the failure message, so a broken chain shows its cause
        // instead of a bare false.
        QVERIFY2(textos(CorLog::Vermelho).isEmpty(), qPrintable(textos(CorLog::Vermelho).join(QLatin1Char('\n'))));
        QCOMPARE(status(*db, 600), QStringLiteral("2"));
    }

    void withoutTheApplicationCodeNoRequestLeaves_data()
    {
        QTest::addColumn<QByteArray>("codigo");
        QTest::newRow("not set") << QByteArray();
        QTest::newRow("blank") << QByteArray(" ");
        QTest::newRow("two digits") << QByteArray("32");
        QTest::newRow("not digits") << QByteArray("32a");
        // The value starts with three digits, so a check of its beginning alone would let it
        // through. The row holds the rule that the whole value is checked before it becomes a
        // header.
        QTest::newRow("a line break to smuggle a header") << QByteArray("321\r\nX-Outro: 1");
    }
    void withoutTheApplicationCodeNoRequestLeaves()
    {
        QFETCH(QByteArray, codigo);
        // The object lives to the end of the test, so the setting holds both while the trip is
        // opened and while it is sent.
        ScopedSetting semCodigo(QStringLiteral("MonitoramentoViagemCodigoAplicacao"), codigo);
        abre(2, 600);
        envia();
        // The code is checked before the first exchange, so not even the vehicle's search reaches
        // the fake.
        QVERIFY(risco->peer().requests().isEmpty());
        const QStringList vermelhas = textos(CorLog::Vermelho);
        QCOMPARE(vermelhas.size(), 2);  // the setting's line, then the silent abort's empty one
        QVERIFY2(vermelhas[0].contains(QLatin1String("MonitoramentoViagemCodigoAplicacao")), qPrintable(vermelhas[0]));
        QCOMPARE(vermelhas[1], QString());
        // The chain stops at its first step, the vehicle's search, and that resource stays on
        // record.
        QCOMPARE(m->vRecurso, QStringLiteral("BuscarVeiculo"));
        // No reply came, so 999 is not an HTTP status received from the service. The same value
        // marks a resource that is not registered, in unregisteredSearchResource.
        QCOMPARE(m->vStatusCode, 999);
        // The send button leaves a log row even though nothing was sent, so the refusal can also
        // be found in the log.
        QCOMPARE(linhasLog(*db).last().identificador, QStringLiteral("Código de Aplicação Pendente INCLUSÃO"));
    }

    // ---- Searches -----------------------------------------------------------

    void searchFoundStoresTheCode_data()
    {
        // Three entities only: the carrier's found case has other lines and no stored code to
        // compare, and is covered by carrierFoundLogsItsConsultation.
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("chave");       // what the search appends
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("cor");
        QTest::addColumn<QString>("identificador");
        QTest::addColumn<QString>("chaveLog");
        QTest::addColumn<QString>("mensagem");
        // The log key of a vehicle found is the trip's number, 600, and the plate goes into the
        // identifier. The driver and the assistant are the other way round: the trip is in the
        // identifier and the person's id, 201 or 202, is the key.
        QTest::newRow("vehicle") << "veiculo" << "RSK0A11" << "Veículo encontrado, iniciando atualização do veículo"
                                 << CorLog::Verde << "BuscarVeiculo Placa: RSK0A11 CONSULTA" << "600" << "Sucesso";
        QTest::newRow("driver") << "motorista" << "12345678909" << "Motorista encontrado, iniciando atualização do motorista"
                                << CorLog::Verde << "BuscarMotorista Romaneio: 600 CONSULTA" << "201" << "Sucesso";
        // The assistant keeps the return message the driver's search left.
        QTest::newRow("assistant") << "ajudante" << "98765432100" << "Ajudante encontrado, iniciando atualização do ajudante"
                                   << CorLog::Preto << "BuscarAjudante Romaneio:600 CONSULTA" << "202" << "Deixada";
    }
    void searchFoundStoresTheCode()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, chave);
        QFETCH(QString, linha);
        QFETCH(int, cor);
        QFETCH(QString, identificador);
        QFETCH(QString, chaveLog);
        QFETCH(QString, mensagem);
        // Makes the fake answer this key with C-55. Without it the search would miss and go on to
        // the send, which this test must not see.
        risco->conhece(rotaBusca(entidade), chave, QStringLiteral("C-55"));
        abreRisco();
        // A value no search writes by itself. The vehicle and the driver replace it with
        // "Sucesso"; the assistant does not touch it, so "Deixada" turns up in its log row.
        m->vMsgRetorno = QStringLiteral("Deixada");
        QVERIFY(busca(entidade));
        QCOMPARE(codigoGravado(entidade), QStringLiteral("C-55"));
        QVERIFY(textos().contains(linha));
        QCOMPARE(linhas.last().cor, cor);
        const auto pedidos = risco->requisicoes(rotaBusca(entidade));
        QCOMPARE(pedidos.size(), 1);
        // A search has no body; its key travels in the address. That is why the log row's sent
        // text is compared with the address below.
        QVERIFY(pedidos[0].body.isEmpty());
        QVERIFY(risco->requisicoes(rotaEnvio(entidade)).isEmpty());
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].identificador, identificador);
        QCOMPARE(log[0].chave, chaveLog);
        // The row keeps the full address, the fake's base followed by the path of the one request
        // received.
        QCOMPARE(log[0].envio, risco->url().toString() + pedidos[0].path);
        QCOMPARE(log[0].mensagem, mensagem);
        QCOMPARE(log[0].situacao, QStringLiteral("Integração Concluida"));
    }

    void searchNotFoundSendsTheEntity_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("corpo");
        // The vehicle, the driver and the carrier log only the send after a miss. The assistant
        // writes its search's row first, even when nothing was found, so it has two.
        QTest::addColumn<QStringList>("identificadores");  // the log rows
        QTest::addColumn<QString>("verde");
        QTest::newRow("vehicle") << "veiculo"
                                 << "{\"veiculo\":[{\"placa\":\"RSK0A11\",\"tipo_veiculo\":\"2\"}]}"
                                 << QStringList{"EnviarVeiculo Placa: RSK0A11 INCLUSÃO"} << "Veículo enviado com sucesso!";
        QTest::newRow("driver") << "motorista"
                                << "{\"motorista\":[{\"cpf_motorista\":\"12345678909\",\"nome\":\"JOÃO MOTORISTA\"}]}"
                                << QStringList{"EnviarMotorista Romaneio: 600 INCLUSÃO"} << "Motorista enviado com sucesso!";
        QTest::newRow("assistant: the search's row, then the send's") << "ajudante"
            << "{\"ajudante\":[{\"cpf_ajudante\":\"98765432100\",\"nome\":\"PEDRO AJUDANTE\"}]}"
            << QStringList{"BuscarAjudante Romaneio:600 CONSULTA", "EnviarAjudante Romaneio: 600 INCLUSÃO"}
            << "Ajudante enviado com sucesso!";
        // The company name goes out twice, as "nome" and as "razao_social", and "tipo_pessoa" is
        // "pjur" for this fourteen-digit document.
        QTest::newRow("carrier") << "transportador"
            << "{\"transportador\":[{\"documento_transportador\":\"44555666000199\",\"tipo_pessoa\":\"pjur\","
               "\"nome\":\"TRANSPORTES RISCO LTDA\",\"razao_social\":\"TRANSPORTES RISCO LTDA\"}]}"
            << QStringList{"EnviarTransportador Romaneio: 600 INCLUSÃO"} << "Transportador enviado com sucesso!";
    }
    void searchNotFoundSendsTheEntity()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, corpo);
        QFETCH(QStringList, identificadores);
        QFETCH(QString, verde);
        abreRisco();
        // The fake knows no one here, so the search itself calls the send. It returns true for a
        // miss followed by an accepted send, just as it does for a hit.
        QVERIFY(busca(entidade));
        const auto envios = risco->requisicoes(rotaEnvio(entidade));
        QCOMPARE(envios.size(), 1);
        // The whole text is compared, so the order of the members and the lack of spaces are part
        // of what is checked, as are the accents in UTF-8.
        QCOMPARE(QString::fromUtf8(envios[0].body), corpo);
        QCOMPARE(envios[0].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(textos(CorLog::Verde).last(), verde);
        QVERIFY(!m->vErro);
        // 1001 comes from the fake's default answer to the send, not from the search. The carrier
        // is left out because codigoGravado has no place to read for it.
        if (entidade != QLatin1String("transportador"))
            QCOMPARE(codigoGravado(entidade), QStringLiteral("1001"));
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), identificadores.size());
        for (int i = 0; i < log.size(); ++i)
            QCOMPARE(log[i].identificador, identificadores[i]);
        // A send logs its JSON body where a search logs its address.
        QCOMPARE(log.last().envio, corpo);
        QCOMPARE(log.last().situacao, QStringLiteral("Integração Concluida"));
    }

    void searchClientErrorsReachTheWindowAfterTheRedLine_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<int>("http");
        QTest::addColumn<QString>("falha");  // the search's red line before the reply
        QTest::addColumn<QString>("mensagem");
        // Three statuses have their own advice: 404 points to the URL, 403 to the internet access
        // rules and 401 to the credentials. 499 stands for the other client errors, which get the
        // plain text.
        const QString url = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
        const QString acesso = QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
        const QString credenciais = QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
        const QString comunicacao = QStringLiteral("Falha de Comunicação");
        const struct
        {
            const char *entidade;
            const char *falha;
        } buscas[] = {{"veiculo", "Atenção! Falha na Busca de Veículo - "},
                      {"motorista", "Atenção! Falha na Busca de Motorista - "},
                      {"ajudante", "Atenção! Falha na Busca do Ajudante - "},
                      {"transportador", "Atenção! Falha na Busca do Transportador - "}};
        for (const auto &b : buscas) {
            // Four entities by four statuses give 16 rows. The status is part of the row name,
            // such as "veiculo 401", so a failure tells which pair broke.
            for (const auto &[http, mensagem] : {std::pair{401, credenciais}, std::pair{403, acesso},
                                                 std::pair{404, url}, std::pair{499, comunicacao}}) {
                QTest::addRow("%s %d", b.entidade, http) << QString::fromLatin1(b.entidade) << http
                                                         << QString::fromUtf8(b.falha) << mensagem;
            }
        }
    }
    void searchClientErrorsReachTheWindowAfterTheRedLine()
    {
        QFETCH(QString, entidade);
        QFETCH(int, http);
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        // The reply has to be a JSON object. With an array, the driver and the assistant would
        // raise the reply itself before looking at the status, as statusOrParseFirst shows.
        const QByteArray resposta = "{\"error\":[\"recusado\"]}";
        risco->responde(rotaBusca(entidade), http, resposta);
        abreRisco();
        // The two texts differ. For a vehicle and 404, the red line is "Atenção! Falha na Busca de
        // Veículo - " followed by the raw reply, while the exception carries the advice to check
        // the URL.
        QCOMPARE(falhaDe([&] { busca(entidade); }), mensagem);
        QCOMPARE(textos(CorLog::Vermelho), QStringList{falha + QString::fromUtf8(resposta)});
        QCOMPARE(m->vStatusCode, http);
        // A client error is not taken as "not found": the entity is not sent.
        QVERIFY(risco->requisicoes(rotaEnvio(entidade)).isEmpty());
        // The assistant's search does not set the return message on failure, so it is still empty
        // as the trip was opened. The others set "Falha".
        QCOMPARE(m->vMsgRetorno, entidade == QLatin1String("ajudante") ? QString() : QStringLiteral("Falha"));
    }

    void searchFailureThroughTheSendButton()
    {
        // The vehicle keeps the fake's default replies and passes, so the chain breaks at its
        // second entity.
        risco->responde(Rota::BuscaMotorista, 499, "{\"error\":[\"limite\"]}");
        abre(2, 600);
        envia();
        // Called directly, the search raises to the test. Through the button the exception is
        // caught, and its text becomes a second red line and the return text of a log row.
        QCOMPARE(textos(CorLog::Vermelho), (QStringList{QStringLiteral("Atenção! Falha na Busca de Motorista - {\"error\":[\"limite\"]}"),
                                                        QStringLiteral("Falha de Comunicação")}));
        const auto log = linhasLog(*db);
        // This row says INCLUSÃO although a search failed. The rows that searches write for
        // themselves end in CONSULTA.
        QCOMPARE(log.last().identificador, QStringLiteral("BuscarMotorista Romaneio: 600 INCLUSÃO"));
        QCOMPARE(log.last().retorno, QStringLiteral("Falha de Comunicação"));
        QCOMPARE(log.last().situacao, QStringLiteral("ERRO DESCONHECIDO"));  // 499 has no text of its own
        QCOMPARE(log.last().mensagem, QStringLiteral("Falha"));
        // The assistant comes after the driver, so its search never starts.
        QVERIFY(risco->requisicoes(Rota::BuscaAjudante).isEmpty());
    }

    void statusOrParseFirst_data()
    {
        // A 4xx reply that is a JSON array: the vehicle checks the status
        // first, the driver and the assistant need the object first.
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("mensagem");
        // 422 has no text of its own, so the vehicle raises the plain "Falha de Comunicação". The
        // driver and the assistant fail on the array first and raise the reply as it came.
        QTest::newRow("vehicle: the status") << "veiculo" << "Falha de Comunicação";
        QTest::newRow("driver: the reply") << "motorista" << "[\"recusado\"]";
        QTest::newRow("assistant: the reply") << "ajudante" << "[\"recusado\"]";
    }
    void statusOrParseFirst()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, mensagem);
        risco->responde(rotaBusca(entidade), 422, "[\"recusado\"]");
        abreRisco();
        QCOMPARE(falhaDe([&] { busca(entidade); }), mensagem);
        QCOMPARE(textos(CorLog::Vermelho).size(), 1);
        // Only the end is compared, because the beginning names the entity and differs by row.
        QVERIFY(textos(CorLog::Vermelho)[0].endsWith(QLatin1String(" - [\"recusado\"]")));
    }

    void codeNestedInAnotherObject_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<bool>("encontrado");
        // The vehicle and the driver look for the code at any depth they meet here, inside
        // "dados", and store it. The assistant does not accept it there and fails, although its
        // consultation has been logged by then.
        QTest::newRow("vehicle finds it") << "veiculo" << true;
        QTest::newRow("driver finds it") << "motorista" << true;
        QTest::newRow("assistant fails after its row") << "ajudante" << false;
    }
    void codeNestedInAnotherObject()
    {
        QFETCH(QString, entidade);
        QFETCH(bool, encontrado);
        const QByteArray resposta = "{\"dados\":{\"codigo\":\"77\"}}";
        risco->responde(rotaBusca(entidade), 200, resposta);
        abreRisco();
        // The outcome is kept instead of compared at once, because the log row below must be there
        // in both cases.
        const QString falha = falhaDe([&] { busca(entidade); });
        QCOMPARE(linhasLog(*db).size(), 1);  // the search's row
        if (encontrado) {
            QCOMPARE(falha, QStringLiteral("(nothing)"));
            QCOMPARE(codigoGravado(entidade), QStringLiteral("77"));
            return;
        }
        // What is raised is the reply itself, 200 or not, and the red line repeats it after the
        // search's own beginning.
        QCOMPARE(falha, QString::fromUtf8(resposta));
        QCOMPARE(textos(CorLog::Vermelho), QStringList{"Atenção! Falha na Busca do Ajudante - " + QString::fromUtf8(resposta)});
        QCOMPARE(codigoGravado(entidade), QStringLiteral("null"));
        // The fields the failed search leaves in the object for whoever logs the failure. The
        // identifier has no suffix yet; in the row already written it is followed by CONSULTA.
        QCOMPARE(m->vRecurso, QStringLiteral("BuscarAjudante"));
        QCOMPARE(m->vJsonEnvio, QStringLiteral("{}"));
        QCOMPARE(m->vIdentificador, QStringLiteral("BuscarAjudante Romaneio:600"));
    }

    void unregisteredSearchResource_data()
    {
        // A resource missing from the API has no login data either. The
        // vehicle writes both registry lines and aborts; the driver writes
        // the login's line and raises the registry's text instead of its line.
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("vermelhas");
        const QString login = QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração");
        const QString texto = QStringLiteral("Atenção, recurso %1 não parametrizado na API 42, verifique no console de Integração.");
        // The vehicle aborts after its two lines, so the raised text says nothing more. The
        // driver's missing resource is named only in the exception, and its window shows the login
        // line alone.
        QTest::newRow("vehicle") << "veiculo" << "BuscarVeiculo" << kAbortada
                                 << QStringList{login, texto.arg(QStringLiteral("BuscarVeiculo"))};
        QTest::newRow("driver") << "motorista" << "BuscarMotorista" << texto.arg(QStringLiteral("BuscarMotorista"))
                                << QStringList{login};
    }
    void unregisteredSearchResource()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, recurso);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, vermelhas);
        // The resource is removed before the trip is opened, so the search already meets the
        // registry without it.
        RegistroFixtura::executa(*db, QStringLiteral("delete from kaldo_mat.integracao_recurso where nome_recurso = ?"),
                                 {recurso});
        abreRisco();
        QCOMPARE(falhaDe([&] { busca(entidade); }), mensagem);
        QCOMPARE(textos(CorLog::Vermelho), vermelhas);
        QCOMPARE(m->vStatusCode, 999);
        QCOMPARE(m->vRecurso, recurso);
        QCOMPARE(m->vIdentificador, QStringLiteral("Recurso Pendente"));
        // The registry is consulted before the exchange: without an address for the resource,
        // nothing is sent.
        QVERIFY(risco->peer().requests().isEmpty());
    }

    void carrierFoundLogsItsConsultation()
    {
        // The code T-9 is only what makes the fake answer "found". The test expects a green line
        // and a log row from it.
        risco->conhece(Rota::BuscaTransportador, QStringLiteral("44555666000199"), QStringLiteral("T-9"));
        abreRisco();
        QVERIFY(m->BuscarTransportador(kApiRisco, QStringLiteral("BuscarTransportador")));
        QCOMPARE(textos(CorLog::Verde), QStringList{QStringLiteral("Transportador encontrado")});
        QVERIFY(risco->requisicoes(Rota::EnviaTransportador).isEmpty());
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].identificador, QStringLiteral("BuscarTransportador Romaneio: 600 CONSULTA"));
        // The carrier's log key is its document, unlike the vehicle's trip number or the ids used
        // for people.
        QCOMPARE(log[0].chave, QStringLiteral("44555666000199"));
        QCOMPARE(log[0].envio, risco->url().toString() + FakeTrafegus::kTransportador + QStringLiteral("44555666000199"));
        QCOMPARE(log[0].mensagem, QStringLiteral("Sucesso"));
    }

    void appendedDocumentTravelsAsOneEncodedSegment()
    {
        // Puts a slash inside the document, where the fixture has digits only.
        db->exec(QStringLiteral("update kaldo_ven.transportadora set cgc = '44.555.666/0001-99' where id_entidade = 204"));
        abreRisco();
        QVERIFY(m->BuscarTransportador(kApiRisco, QStringLiteral("BuscarTransportador")));
        const auto buscas = risco->requisicoes(Rota::BuscaTransportador);
        QCOMPARE(buscas.size(), 1);
        // The raw target is compared because it still shows the encoding. The slash becomes %2F,
        // while dots and hyphen stay; left as it is, it would split the document in two segments
        // and address something else.
        QCOMPARE(buscas[0].target, QByteArray("/trafegus/transportadores/44.555.666%2F0001-99"));
    }

    void carrierSendFailureRaisesAgainAfterTheSearchLine()
    {
        // The send's path is the search's without the last slash, hence chopped(1). The connection
        // drops on the send, while the search before it still gets its "not found".
        risco->peer().fail(FakeTrafegus::kTransportador.chopped(1), FakePeer::Failure::Drop);
        abreRisco();
        // The send writes its line and aborts; the search that called it catches this, writes its
        // own line and raises again.
        QCOMPARE(falhaDe([&] { m->BuscarTransportador(kApiRisco, QStringLiteral("BuscarTransportador")); }), kAbortada);
        const QStringList vermelhas = textos(CorLog::Vermelho);
        QCOMPARE(vermelhas.size(), 2);
        QCOMPARE(vermelhas[0], QStringLiteral("Atenção! Falha no Envio do Transportador - "));
        // Only the beginning is fixed here; what follows it is left open.
        QVERIFY(vermelhas[1].startsWith(QStringLiteral("Atenção! Falha na Busca do Transportador - ")));
        // The search's record replaces the send's.
        QCOMPARE(m->vRecurso, QStringLiteral("BuscarTransportador"));
        QCOMPARE(m->vJsonEnvio, QStringLiteral("{}"));
        QCOMPARE(m->vIdentificador, QStringLiteral("BuscarTransportador Romaneio: 600"));
        QCOMPARE(m->vMsgRetorno, QStringLiteral("Falha"));
    }

    // ---- Sends --------------------------------------------------------------

    void sendRefusedWithAnErrorArray_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("vermelha");
        QTest::addColumn<bool>("erro");  // vErro: the chain stops
        QTest::addColumn<QStringList>("identificadores");
        QTest::addColumn<QString>("chave");
        // The vehicle and the driver print the array as JSON after "Falha! ". The refused
        // vehicle's key is "Romaneio: 600", not the plain "600" of a vehicle found.
        QTest::newRow("vehicle") << "veiculo" << "Falha! [\"Placa inválida\",\"tipo\"]" << true
                                 << QStringList{"EnviarVeiculo Placa: RSK0A11 INCLUSÃO"} << "Romaneio: 600";
        QTest::newRow("driver") << "motorista" << "Falha! [\"Placa inválida\",\"tipo\"]" << true
                                << QStringList{"EnviarMotorista Romaneio: 600 INCLUSÃO"} << "201";
        // The assistant and the carrier search "error" by name: an array's
        // first element is no object, so the search gives nothing.
        QTest::newRow("assistant: two rows, the chain goes on")
            << "ajudante" << "Falha! " << false
            << QStringList{"BuscarAjudante Romaneio:600 CONSULTA", "EnviarAjudante Romaneio: 600 INCLUSÃO",
                           "EnviarAjudante Romaneio: 600 INCLUSÃO"}
            << "202";
        // The carrier shows the same empty text as the assistant, yet sets vErro, so the chain
        // stops.
        QTest::newRow("carrier") << "transportador" << "Falha! " << true
                                 << QStringList{"EnviarTransportador Romaneio: 600 INCLUSÃO"} << "44555666000199";
    }
    void sendRefusedWithAnErrorArray()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, vermelha);
        QFETCH(bool, erro);
        QFETCH(QStringList, identificadores);
        QFETCH(QString, chave);
        // The refusal comes with status 200. It is a valid answer from the service, not a failed
        // exchange, so it does not raise.
        risco->responde(rotaEnvio(entidade), 200, "{\"error\":[\"Placa inválida\",\"tipo\"]}");
        abreRisco();
        // The result is true even though the send was refused. A caller must look at vErro to know
        // whether to go on.
        QVERIFY(busca(entidade));
        QCOMPARE(textos(CorLog::Vermelho), QStringList{vermelha});
        QCOMPARE(m->vErro, erro);
        QCOMPARE(m->vMsgRetorno, entidade == QLatin1String("ajudante") ? QString() : QStringLiteral("Falha"));
        if (entidade != QLatin1String("transportador"))
            QCOMPARE(codigoGravado(entidade), QStringLiteral("null"));
        const auto log = linhasLog(*db);
        QCOMPARE(log.size(), identificadores.size());
        for (int i = 0; i < log.size(); ++i)
            QCOMPARE(log[i].identificador, identificadores[i]);
        QCOMPARE(log.last().situacao, QStringLiteral("Integração Pendente (Falha)"));
        // For the assistant this is the last of three rows: the search and two for the same
        // refused send.
        QCOMPARE(log.last().chave, chave);
    }

    void sendsThatTakeTheExchangeFailure_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("vermelha");
        const QString veiculo = QStringLiteral("Atenção! Falha no Envio de Veículo - ");
        const QString motorista = QStringLiteral("Atenção! Falha no Envio do Motorista - ");
        // A code alone is not enough: with "error" present but null, the driver's send fails.
        // Compare sendWithCodeAndNoErrorMemberSucceeds, where the member is absent.
        QTest::newRow("driver: code and a null error") << "motorista" << QByteArray("{\"codigo_motorista\":\"5\",\"error\":null}")
                                                       << motorista;
        // The vehicle expects "error" to be an array. A plain text there is not read as a refusal
        // but as a failed exchange, so it raises instead of setting vErro.
        QTest::newRow("vehicle: an error that is a text") << "veiculo" << QByteArray("{\"error\":\"sem placa\"}") << veiculo;
        QTest::newRow("vehicle: neither code nor error") << "veiculo" << QByteArray("{\"ok\":true}") << veiculo;
        // The code is there, but the reply's outermost value is an array, and the send needs an
        // object.
        QTest::newRow("vehicle: no object") << "veiculo" << QByteArray("[{\"codigo_veiculo\":\"5\"}]") << veiculo;
        QTest::newRow("driver: no JSON") << "motorista" << QByteArray("codigo_motorista=5") << motorista;
    }
    void sendsThatTakeTheExchangeFailure()
    {
        QFETCH(QString, entidade);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, vermelha);
        risco->responde(rotaEnvio(entidade), 200, resposta);
        abreRisco();
        // Unlike a refusal, these replies abort, and the abort passes through the search to the
        // test.
        QCOMPARE(falhaDe([&] { busca(entidade); }), kAbortada);
        // The send's line ends after its dash: the reply that could not be used is not shown.
        QCOMPARE(textos(CorLog::Vermelho).first(), vermelha);
        QCOMPARE(textos(CorLog::Vermelho).size(), 2);  // the send's line, then the search's
        QCOMPARE(codigoGravado(entidade), QStringLiteral("null"));
        // The send and the search write no row when they abort. Through the button, the row comes
        // from the code that catches the exception.
        QVERIFY(linhasLog(*db).isEmpty());
    }

    void sendWithCodeAndNoErrorMemberSucceeds()
    {
        // The code sits inside an object in an array and is still found. The send is called
        // directly, so the result does not depend on a search.
        risco->responde(Rota::EnviaVeiculo, 200, "{\"veiculo\":[{\"codigo_veiculo\":\"V-8\"}]}");
        abreRisco();
        QVERIFY(m->EnviarVeiculoTrafegus(kApiRisco, QStringLiteral("EnviarVeiculo")));
        QCOMPARE(codigoVeiculo(*db), QStringLiteral("V-8"));
        QCOMPARE(m->vMsgRetorno, QStringLiteral("Sucesso"));
        QCOMPARE(linhasLog(*db).last().mensagem, QStringLiteral("Sucesso"));
    }

    void vehicleTypeByWheelCode_data()
    {
        // The rows follow the service's types, not the wheel codes: 03 gives "2" and 02 gives "7".
        // No code in the table gives "4".
        QTest::addColumn<QString>("rodado");  // empty: null
        QTest::addColumn<QString>("tipo");
        QTest::newRow("00 semi-trailer") << "00" << "1";
        QTest::newRow("03 tractor") << "03" << "2";
        QTest::newRow("01 truck") << "01" << "3";
        QTest::newRow("04 light cargo") << "04" << "5";
        QTest::newRow("05 light passenger") << "05" << "6";
        QTest::newRow("02 two-axle truck") << "02" << "7";
        // A code with no match, or none at all, does not hold the vehicle back: it goes out with
        // an empty type.
        QTest::newRow("06 outside the table") << "06" << "";
        QTest::newRow("none") << "" << "";
    }
    void vehicleTypeByWheelCode()
    {
        QFETCH(QString, rodado);
        QFETCH(QString, tipo);
        // An empty QVariant is bound as null, so the last row tests a missing wheel code and not
        // an empty text.
        RegistroFixtura::executa(*db, QStringLiteral("update kaldo_fro.equipamento set tipo_rodado = ? where codigo_equipamento = 301"),
                                 {rodado.isEmpty() ? QVariant() : QVariant(rodado)});
        abreRisco();
        QVERIFY(m->EnviarVeiculoTrafegus(kApiRisco, QStringLiteral("EnviarVeiculo")));
        // The member stays in the body even when empty, as "tipo_veiculo":"", rather than being
        // left out.
        QCOMPARE(QString::fromUtf8(risco->requisicoes(Rota::EnviaVeiculo).first().body),
                 QStringLiteral("{\"veiculo\":[{\"placa\":\"RSK0A11\",\"tipo_veiculo\":\"%1\"}]}").arg(tipo));
    }

    void secondAssistantWhenTheFirstIsEmpty()
    {
        // Only the first assistant is cleared; the trip still has the second, person 203.
        db->exec(QStringLiteral("update kaldo_ven.romaneio set codigo_entregador = null where sequencial_romaneio = 600"));
        abreRisco();
        // The query still reports an assistant, since one of the two places is filled. This is
        // read right after the opening, before any search.
        QCOMPARE(m->Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("possui_entregador")).AsString(), QStringLiteral("1"));
        QVERIFY(m->BuscarAjudante(kApiRisco, QStringLiteral("BuscarAjudante")));
        // The document searched is that of 203, and the code from the send that follows is stored
        // on 203 as well, not on 202.
        QCOMPARE(risco->requisicoes(Rota::BuscaAjudante).first().path, FakeTrafegus::kAjudante + QStringLiteral("11144477735"));
        QCOMPARE(codigoPessoa(*db, 203), QStringLiteral("1001"));
    }

    void sendWithoutAssistantSkipsItsSearch()
    {
        // Both places must be cleared. With only the first one null, the search would go on with
        // the second assistant.
        db->exec(QStringLiteral("update kaldo_ven.romaneio set codigo_entregador = null, codigo_entregador2 = null"
                                " where sequencial_romaneio = 600"));
        abre(2, 600);
        envia();
        QVERIFY(risco->requisicoes(Rota::BuscaAjudante).isEmpty());
        // A trip without an assistant is still inserted; the step is skipped and is not an error.
        QCOMPARE(risco->requisicoes(Rota::InsereViagem).size(), 1);
    }

    void refusedAssistantLetsTheChainGoOnOthersStopIt_data()
    {
        // The route travels as an int and is cast back in the test, so the column needs no
        // metatype for the enum.
        QTest::addColumn<int>("rota");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("vermelha");
        QTest::addColumn<bool>("viagem");
        // The form of "error" follows the entity: the assistant and the carrier read a text by
        // name and print it bare, while the driver reads an array and prints it with its brackets.
        QTest::newRow("assistant refused: the trip goes") << int(Rota::EnviaAjudante) << QByteArray("{\"error\":\"recusado\"}")
                                                          << "Falha! recusado" << true;
        QTest::newRow("driver refused: the chain stops") << int(Rota::EnviaMotorista) << QByteArray("{\"error\":[\"recusado\"]}")
                                                         << "Falha! [\"recusado\"]" << false;
        QTest::newRow("carrier refused: the chain stops") << int(Rota::EnviaTransportador)
                                                          << QByteArray("{\"error\":\"recusado\"}") << "Falha! recusado" << false;
    }
    void refusedAssistantLetsTheChainGoOnOthersStopIt()
    {
        QFETCH(int, rota);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, vermelha);
        QFETCH(bool, viagem);
        risco->responde(Rota(rota), 200, resposta);
        abre(2, 600);
        envia();
        QCOMPARE(textos(CorLog::Vermelho).first(), vermelha);
        // One insertion when the assistant is refused, none when the driver or the carrier is. The
        // flag vViagemFaturada follows the same outcome.
        QCOMPARE(risco->requisicoes(Rota::InsereViagem).size(), viagem ? 1 : 0);
        QCOMPARE(m->vViagemFaturada, viagem);
    }

    // ---- Updates (nothing calls them) ---------------------------------------

    void updates_data()
    {
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<int>("http");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("corpo");
        QTest::addColumn<QString>("gravado");  // the code stored; "null" for none
        QTest::addColumn<QString>("identificador");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("linha");
        const QString veiculo = FakeTrafegus::kVeiculo + QStringLiteral("RSK0A11");
        const QString corpoVeiculo = QStringLiteral("{\"placa\":\"RSK0A11\",\"tipo_veiculo\":\"2\"}");
        // The vehicle is addressed by its plate and the assistant by its document, but the driver
        // by the code already stored for it. The body is a bare object, without the list that
        // wraps it in a send.
        QTest::newRow("vehicle") << "AtualizarVeiculo" << 200 << QByteArray("{\"veiculo\":{\"codigo\":\"V-1\"}}") << veiculo
                                 << corpoVeiculo << "V-1" << "RSK0A11 ALTERAÇÃO" << "600" << "Atualizando veículo";
        // A 404 with a usable code in the reply: nothing is stored or logged and nothing is
        // raised. Only the first line of the window remains.
        QTest::newRow("vehicle, another status: nothing") << "AtualizarVeiculo" << 404 << QByteArray("{\"codigo\":\"V-1\"}")
                                                          << veiculo << corpoVeiculo << "null" << QString() << QString()
                                                          << "Atualizando veículo";
        QTest::newRow("driver") << "AtualizarMotorista" << 200 << QByteArray("{\"codigo\":\"M-1\"}")
                                << FakeTrafegus::kMotorista + QStringLiteral("M-0")
                                << "{\"cpf_motorista\":\"12345678909\",\"nome\":\"JOÃO MOTORISTA\"}" << "M-1"
                                << "600 ALTERAÇÃO" << "201" << "Atualizando motorista";
        // The assistant's code is read from "codigo_embarcador", while the vehicle and the driver
        // use "codigo".
        QTest::newRow("assistant") << "AtualizarAjudante" << 200 << QByteArray("{\"codigo_embarcador\":\"A-1\"}")
                                   << FakeTrafegus::kAjudante + QStringLiteral("98765432100")
                                   << "{\"cpf_ajudante\":\"98765432100\",\"nome\":\"PEDRO AJUDANTE\"}" << "A-1"
                                   << "600 ALTERAÇÃO" << "202" << "Atualizando judante";
    }
    void updates()
    {
        QFETCH(QString, recurso);
        QFETCH(int, http);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, caminho);
        QFETCH(QString, corpo);
        QFETCH(QString, gravado);
        QFETCH(QString, identificador);
        QFETCH(QString, chave);
        QFETCH(QString, linha);
        // The driver's update needs a stored code to build its path. M-0 ends up in the address
        // and is then replaced by the M-1 of the reply.
        db->exec(QStringLiteral("update kaldo_rh.funcionario set id_motorista_trafegus = 'M-0' where id_entidade = 201"));
        const Rota rota = recurso == QLatin1String("AtualizarVeiculo")     ? Rota::AtualizaVeiculo
                          : recurso == QLatin1String("AtualizarMotorista") ? Rota::AtualizaMotorista
                                                                           : Rota::AtualizaAjudante;
        risco->responde(rota, http, resposta);
        abreRisco();
        const bool ok = rota == Rota::AtualizaVeiculo     ? m->AtualizarVeiculo(kApiRisco, recurso)
                        : rota == Rota::AtualizaMotorista ? m->AtualizarMotorista(kApiRisco, recurso)
                                                          : m->AtualizarAjudante(kApiRisco, recurso);
        // True for the 404 row too, so the result does not tell whether the update was accepted.
        QVERIFY(ok);
        const auto pedidos = risco->requisicoes(rota);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos[0].method, QByteArray("PUT"));
        QCOMPARE(pedidos[0].path, caminho);
        QCOMPARE(QString::fromUtf8(pedidos[0].body), corpo);
        const QString codigo = rota == Rota::AtualizaVeiculo     ? codigoVeiculo(*db)
                               : rota == Rota::AtualizaMotorista ? codigoPessoa(*db, 201)
                                                                 : codigoPessoa(*db, 202);
        QCOMPARE(codigo, gravado);
        const auto log = linhasLog(*db);
        // An empty identifier in the data stands for "no row expected".
        QCOMPARE(log.size(), identificador.isEmpty() ? 0 : 1);
        if (!identificador.isEmpty()) {
            QCOMPARE(log[0].identificador, identificador);
            QCOMPARE(log[0].chave, chave);
            QCOMPARE(log[0].envio, corpo);
        }
        // The line again after a 200.
        QCOMPARE(textos(), (identificador.isEmpty() ? QStringList{linha} : QStringList{linha, linha}));
    }

    void updateExchangeFailureAborts()
    {
        // The reply has "codigo" but not the member the assistant reads, so a 200 still counts as
        // a failed exchange.
        risco->responde(Rota::AtualizaAjudante, 200, "{\"codigo\":\"sem embarcador\"}");
        abreRisco();
        QCOMPARE(falhaDe([&] { m->AtualizarAjudante(kApiRisco, QStringLiteral("AtualizarAjudante")); }), kAbortada);
        QCOMPARE(textos(CorLog::Vermelho),
                 QStringList{QStringLiteral("Atenção! Falha na Atualização do Ajudante - {\"codigo\":\"sem embarcador\"}")});
        QCOMPARE(m->vRecurso, QStringLiteral("AtualizarAjudante"));
        // The identifier left behind is the bare trip number; in a logged update, ALTERAÇÃO
        // follows it.
        QCOMPARE(m->vIdentificador, QStringLiteral("600"));
        QCOMPARE(codigoPessoa(*db, 202), QStringLiteral("null"));
    }

    // ---- What the rows carry ------------------------------------------------

    void rowsCarryTheReturnMessageAndNoCredentials()
    {
        // The entities pass and only the trip is refused, so the log holds both accepted and
        // refused rows to look through.
        risco->responde(Rota::InsereViagem, 200, "{\"mensagem\":[\"PGR inválido\"]}");
        abre(2, 600);
        envia();
        const QByteArray basic = ("risco:" + kSenhaRisco).toUtf8().toBase64();
        const auto log = linhasLog(*db);
        // One row each for the vehicle, the driver and the carrier, two for the assistant and one
        // for the trip: 3 + 2 + 1 = 6.
        QCOMPARE(log.size(), 6);  // four sends (the assistant's search and send), the refused trip
        for (const LinhaLog &l : log) {
            // The empty message is allowed for the assistant's search, which logs whatever return
            // message it finds.
            QVERIFY(l.mensagem == QLatin1String("Sucesso") || l.mensagem == QLatin1String("Falha") || l.mensagem.isEmpty());
            // The password is looked for in clear and inside the base64 of the Basic header, since
            // either form in a log row would give it away.
            for (const QString &texto : {l.identificador, l.chave, l.envio, l.retorno, l.mensagem}) {
                QVERIFY(!texto.contains(kSenhaRisco));
                QVERIFY(!texto.contains(QString::fromLatin1(basic)));
            }
        }
        QCOMPARE(log.last().mensagem, QStringLiteral("Falha"));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc include below is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestMonitoramentoTrafegus)
#include "tst_monitoramentotrafegus.moc"
