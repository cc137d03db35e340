// Registration of receivable titles with the bank-slip service, as the
// console calls it: the records posted to the fake service one title at a
// time, the message lines of the bank's template, the integration id and
// remittance kind written back, the lines of the progress log and the boxes
// of each reply, where the token never shows, and answers lost after the
// service registered (through a relay in front of the fake), then a retry:
// a title is never registered twice.
#include "PlugBoletoFixtura.h"

#include "boleto/U_PlugBoleto.h"
#include "boleto/core/UDeDadosParaJSON.h"
#include "edoc/core/PlugBoletoEdoc.h"
#include "platform/core/Exceptions.h"
#include "support/LogCapture.h"
#include "support/RelayPeer.h"
#include "support/ScriptedDialogs.h"
#include "support/TextoAtendente.h"

#include <QLoggingCategory>
#include <QtTest>

#include <memory>

using namespace PlugBoletoFixtura;

namespace {

// The fake service keeps the body as raw bytes, so the tests parse the JSON again here. Each
// registration post holds an array, which is why callers go on to index the result with [0].
TJson corpoJson(const FakePeer::Request &r)
{
    return TJson::parse(r.body.toStdString());
}

// The names come in the order in which the object yields them. umPostPorTitulo compares them as a
// list, so a field out of place fails as much as one left out.
QStringList chaves(const TJson &objeto)
{
    QStringList c;
    for (const auto &[chave, v] : objeto.items())
        c << JsonQString(chave);
    return c;
}

// The expected names are read from CamposBoleto, the same table handed to MontaJsonBoletos, so
// they follow a change to that table. The count of 58 in linhasDoModelo does not and has to be
// updated by hand.
QStringList chavesDaLista()
{
    QStringList c;
    for (int i = 0; i < CamposBoleto->Count(); ++i)
        c << CamposBoleto->Entrada(i).NomeColunaAPI();
    return c;
}

// A message box a data row expects, compared by position with what ScriptedDialogs recorded, so
// the order of the boxes counts too.
struct Caixa
{
    TMsgDlgType tipo;
    QString texto;
};

} // namespace

// QTest::addColumn and QFETCH need the list known to Qt's meta-type system. The macro specialises
// a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<Caixa>)

class TestPlugBoletoRegistro : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db, so it is also destroyed before it, the order cleanup() follows.
    std::unique_ptr<Servico> servico;

    // What was written back, one "id/remittance kind" per title in sequence order, with "-" for a
    // null. "-/-" is thus a title with no registration recorded, and "PB1/PM" one registered under
    // PB1.
    QStringList ids()
    {
        return db->column(QStringLiteral("select coalesce(id_integracao_plugboleto, '-') || '/' || coalesce(tipo_remessa, '-')"
                                         " from kaldo_fin.titulo_receber order by sequencial_titulo_receber"));
    }

    // The titles still marked as posted with no known answer.
    QStringList marcados()
    {
        // Titles are named by their bank number, so results compare with values such as "00001"
        // and not with the sequence number.
        return db->column(QStringLiteral("select numero_titulo_banco from kaldo_fin.titulo_receber"
                                         " where envio_plugboleto is not null order by sequencial_titulo_receber"));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. Every row
    // therefore starts with a new database and a new fake service, which is why the ids expected
    // below begin again at PB1.
    void init()
    {
        // The database has to exist before cadastros() can fill it, and the module is installed
        // last, once the service is up.
        db = std::make_unique<DbFixture>();
        db->dataBase();
        cadastros(*db);
        servico = std::make_unique<Servico>();
        InstalaPlugBoleto();
    }
    // Qt Test calls this after a failed test as well, so a failure in one row leaves no service or
    // database behind for the next.
    void cleanup()
    {
        servico.reset();
        db.reset();
    }

    // The one successful run that goes through PlugBoletoEdoc::Instance(), the way the console
    // reaches the module. The other registration tests call IncluirBoletosPlugBoleto directly.
    void umPostPorTitulo()
    {
        db->exec(QStringLiteral("update kaldo_fin.cliente set razao_social = 'JOÃO ÁVILA'"));
        // The tuple is title sequence, rebate, fine and days to protest. Here only title 1 has a
        // fine, 12.5, so its second message reads "12,50" while title 2 falls back to "0,00".
        Consultas c(QStringLiteral("(1, 0.0, 12.5, 0)"));
        QTextEdit log;
        PlugBoletoEdoc::Instance().IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);

        // Comparing the registration posts with the total number of requests shows that no look-up
        // was sent: no title carried the mark of an unanswered post. The template query is opened
        // once for each title.
        const auto pedidos = servico->fake.registros();
        QCOMPARE(pedidos.size(), 3);
        QCOMPARE(servico->pedidos().size(), 3);
        QCOMPARE(c.aberturasModelo, 3);
        // The message fields follow the fixed columns, and there are two because the template used
        // here yields two lines.
        QStringList esperadas = chavesDaLista();
        esperadas << QStringLiteral("TituloMensagem01") << QStringLiteral("TituloMensagem02");
        for (int i = 0; i < 3; ++i) {
            const FakePeer::Request &r = pedidos[i];
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(r.header("cnpj-sh"), QByteArray("01001001000113"));
            QCOMPARE(r.header("token-sh"), kToken);
            QCOMPARE(r.header("cnpj-cedente"), QByteArray("11222333000181"));
            // The array brackets touch the braces, with no white space between, and the array
            // holds a single record although three titles are being sent.
            QVERIFY(r.body.startsWith("[{") && r.body.endsWith("}]"));
            const TJson corpo = corpoJson(r);
            QCOMPARE(int(corpo.size()), 1);
            QCOMPARE(chaves(corpo[0]), esperadas);
            // The number travels as text with its leading zeros: for i = 0 the expected value is
            // "00001".
            QCOMPARE(JsonQString(corpo[0]["TituloNossoNumero"].get<std::string>()), QStringLiteral("0000%1").arg(i + 1));
        }
        const TJson primeiro = corpoJson(pedidos[0])[0];
        // UTF-8 as it is: only "Á" loses its accent.
        QVERIFY(pedidos[0].body.contains(QStringLiteral("\"SacadoNome\":\"JOÃO AVILA\"").toUtf8()));
        // Amounts are sent as strings with a decimal comma, not as JSON numbers, so 150,25 has to
        // be compared as text.
        QCOMPARE(primeiro["TituloLocalPagamento"], TJson("PAGAVEL EM QUALQUER BANCO"));
        QCOMPARE(primeiro["TituloValor"], TJson("150,25"));
        QCOMPARE(primeiro["TituloDataVencimento"], TJson("05/01/2027"));
        QCOMPARE(primeiro["TituloMensagem01"], TJson("Nao receber apos 30 dias."));
        QCOMPARE(primeiro["TituloMensagem02"], TJson("Multa de R$ 12,50 apos o vencimento."));
        QCOMPARE(corpoJson(pedidos[1])[0]["TituloMensagem02"], TJson("Multa de R$ 0,00 apos o vencimento."));

        // The ids follow the order of the posts, so each title must receive the id from its own
        // reply and not from a neighbour's.
        QCOMPARE(ids(), (QStringList{"PB1/PM", "PB2/PM", "PB3/PM"}));
        const QList<LinhaLog> linhas = linhasLog(log);
        QCOMPARE(textosLog(log), (QStringList{"Boleto com título nosso número 00001 foi incluído.",
                                              "Boleto com título nosso número 00002 foi incluído.",
                                              "Boleto com título nosso número 00003 foi incluído."}));
        // Success lines are bold green. The error tests look for red, so the colour tells the two
        // outcomes apart in the log.
        for (const LinhaLog &l : linhas) {
            QCOMPARE(l.cor, QColor(0, 128, 0));
            QVERIFY(l.negrito);
        }
    }

    // Each row gives a template text, the extra values of a title and the message lines expected
    // for title 1, the first record.
    void linhasDoModelo_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("linhas");
        // Sequence 0 belongs to none of the titles, so a row using this tuple runs as if there
        // were no rebate, fine or protest.
        const QString nada = QStringLiteral("(0, 0.0, 0.0, 0)");
        // A sentence longer than 70 characters is cut, not wrapped: of the 75 letters the last
        // five and the full stop are lost, and the next line starts with the next sentence.
        QTest::newRow("frase longa cortada em 70") << QString(QStringLiteral("A").repeated(75) + QStringLiteral(". Fim."))
                                                  << nada << QStringList{QStringLiteral("A").repeated(70), "Fim."};
        // A line is closed by a full stop, so a template without one gives no message at all, even
        // though it has text.
        QTest::newRow("sem ponto não dá linha") << "Pagável em qualquer agência" << nada << QStringList{};
        // A zero rebate removes the tag and leaves the words around it. Message lines lose their
        // accents here, "Atenção" becoming "Atencao", whereas SacadoNome above keeps its "Ã".
        QTest::newRow("abatimento zero some") << "Atenção<valor abatimento>." << nada << QStringList{"Atencao."};
        // The tag stands for a whole sentence, not just a number: 234.5 is formatted as "234,50"
        // and set inside the text. The template's full stop ends the line.
        QTest::newRow("abatimento") << "<valor abatimento>." << "(1, 234.5, 0.0, 0)"
                                    << QStringList{"Conceder Abatimento de R$234,50 sobre o Valor do Titulo."};
        QTest::newRow("protesto") << "<dias protesto>. Fim." << "(1, 0.0, 0.0, 30)"
                                  << QStringList{"Sujeito a Protesto apos 30 dias do Vencimento.", "Fim."};
        QTest::newRow("protesto zero") << "X<dias protesto>." << nada << QStringList{"X."};
        // A line break in the template is dropped with no space put in its place, hence
        // "Quebrade". It does not end a message line either; only the full stop does.
        QTest::newRow("nota do título") << "Nota <numero nota>. Quebra\r\nde linha." << nada
                                        << QStringList{"Nota 3000.", "Quebrade linha."};
        // Ten sentences go in and eight come out; the last two are dropped without an error.
        QTest::newRow("oito linhas no máximo") << QStringLiteral("a. ").repeated(10) << nada
                                               << QStringList{"a.", "a.", "a.", "a.", "a.", "a.", "a.", "a."};
        QTest::newRow("modelo vazio") << "   " << nada << QStringList{};
    }

    // Checks the JSON alone: MontaJsonBoletos is called directly, so nothing is posted and no id
    // is written back.
    void linhasDoModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, extra);
        QFETCH(QStringList, linhas);
        QSqlQuery q(db->host());
        // The template is bound as a parameter, so accents, angle brackets and line breaks reach
        // the column unchanged.
        q.prepare(QStringLiteral("update kaldo_fin.banco set observacao_boleto = :m"));
        q.bindValue(QStringLiteral(":m"), modelo);
        QVERIFY(q.exec());
        Consultas c(extra);
        const TJson registros = TJson::parse(MontaJsonBoletos(c.titulos, *CamposBoleto, c.modelo).toStdString());
        QCOMPARE(int(registros.size()), 3);
        QStringList mensagens;
        // Gathers the message fields in the order they stand in the record, without assuming how
        // many there are.
        for (const auto &[chave, v] : registros[0].items()) {
            if (QString::fromStdString(chave).startsWith(QLatin1String("TituloMensagem")))
                mensagens << JsonQString(v.get<std::string>());
        }
        QCOMPARE(mensagens, linhas);
        // 58 is the number of fixed fields. A template with two lines gives 60 fields, and one
        // with no lines gives exactly 58, so unused message fields are left out rather than sent
        // empty.
        QCOMPARE(int(registros[0].size()), 58 + int(linhas.size()));
    }

    // The status is 200 and the title is still refused: the body decides, not the HTTP code. The
    // scripted reply serves only the first post, and the next two get the fake's normal success.
    void recusaSemSucessoMostraAFalha()
    {
        // An escaped quote stays inside its string: the reply is read as it came.
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 200,
                               FakePlugBoleto::RegistroRecusado(
                                   "{\"CedenteContaNumero\":\"Conta \\u0022778899\\u0022 inválida\",\"codigo\":7}"));
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        QCOMPARE(servico->fake.registros().size(), 3);
        // The fake numbers only what it registers, so title 2 receives PB1. The refusal leaves
        // title 1 without an id and does not stop the loop.
        QCOMPARE(ids(), (QStringList{"-/-", "PB1/PM", "PB2/PM"}));
        const QList<LinhaLog> linhas = linhasLog(log);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas[0].texto, QStringLiteral("Ocorreu um erro:\"CedenteContaNumero\":\"Conta \\\"778899\\\" inválida\","
                                                 "\"codigo\":7"));
        QCOMPARE(linhas[0].cor, QColor(255, 0, 0));
        QVERIFY(linhas[0].negrito);
        QCOMPARE(linhas[1].texto, QStringLiteral("Boleto com título nosso número 00002 foi incluído."));
        QCOMPARE(linhas[1].cor, QColor(0, 128, 0));
    }

    // Each status is run with a log and without one, since that decides whether the clerk reads of
    // the error in the log or in a message box.
    void statusDeErro_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("comLog");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QList<Caixa>>("caixas");
        const QString aviso400 = QStringLiteral(" Boleto 00001 não Gerado, Verifique os campos Cedente Conta Número, "
                                                "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
        const QString aviso403 =
            QStringLiteral(" Boleto 00001 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        const QString sucessos = QStringLiteral("Boleto com título nosso número 00002 foi incluído.\n"
                                                "Boleto com título nosso número 00003 foi incluído.");
        // A 400 raises the warning box even when there is a log, unlike the 403 below, which with
        // a log only writes its lines.
        QTest::newRow("400 com log")
            << 400 << true
            << QStringList{"Boleto com o título nosso número 00001 não foi incluído. ",
                           "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                           "Campos Obrigatórios. "}
            << QList<Caixa>{{TMsgDlgType::mtWarning, aviso400}};
        // Without a log a 400 shows two boxes in this order: the reply body as it came, then the
        // warning.
        QTest::newRow("400 sem log") << 400 << false << QStringList{}
                                     << QList<Caixa>{{TMsgDlgType::mtCustom, "{\"_mensagem\":\"Campos obrigatórios\"}"},
                                                     {TMsgDlgType::mtWarning, aviso400}};
        QTest::newRow("403 com log") << 403 << true
                                     << QStringList{"Boleto com título nosso número 00001 não foi incluído. ",
                                                    "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}
                                     << QList<Caixa>{};
        QTest::newRow("403 sem log") << 403 << false << QStringList{} << QList<Caixa>{{TMsgDlgType::mtWarning, aviso403}};
        // Statuses that have no text of their own share one sentence pattern. Below 500 the title
        // is reported as not included; from 500 on the result is unknown and the title is
        // announced for a look-up.
        for (int status : {401, 404, 500, 503}) {
            // A server error does not say whether the title was registered.
            const QString linha =
                status < 500 ? QStringLiteral("Boleto com título nosso número 00001 não foi incluído. Retorno HTTP %1.")
                                   .arg(status)
                             : QStringLiteral("Boleto com título nosso número 00001 sem resposta clara do serviço de "
                                              "boletos (Retorno HTTP %1); ele será conferido com o serviço antes de "
                                              "ser enviado de novo.")
                                   .arg(status);
            QTest::newRow(qPrintable(QStringLiteral("%1 com log").arg(status)))
                << status << true << QStringList{linha} << QList<Caixa>{};
            QTest::newRow(qPrintable(QStringLiteral("%1 sem log").arg(status)))
                << status << false << QStringList{} << QList<Caixa>{{TMsgDlgType::mtWarning, linha}};
        }
    }

    // One scripted error answers title 1 and the rest succeed. The same checks serve all rows,
    // with the data saying which lines and boxes to expect.
    void statusDeErro()
    {
        QFETCH(int, status);
        QFETCH(bool, comLog);
        QFETCH(QStringList, linhas);
        QFETCH(QList<Caixa>, caixas);
        servico->fake.responde(FakePlugBoleto::Rota::Registro, status, "{\"_mensagem\":\"Campos obrigatórios\"}");
        ScriptedDialogs dialogos;
        // The answers must be queued before the call, because the boxes open while it runs. One is
        // queued for each expected box.
        for (int i = 0; i < caixas.size(); ++i)
            dialogos.answerMessage();
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, comLog ? &log : nullptr);

        // The loop goes on: the other two titles are registered; only a
        // server error leaves the first one to be looked up.
        QCOMPARE(servico->fake.registros().size(), 3);
        QCOMPARE(ids(), (QStringList{"-/-", "PB1/PM", "PB2/PM"}));
        // This mark is what makes a later run ask the service before posting. After a 4xx it is
        // gone, so the title may simply be sent again.
        QCOMPARE(marcados(), status >= 500 ? QStringList{"00001"} : QStringList{});
        QCOMPARE(dialogos.shown().size(), caixas.size());
        for (int i = 0; i < caixas.size(); ++i) {
            QCOMPARE(dialogos.shown()[i].type, caixas[i].tipo);
            QCOMPARE(dialogos.shown()[i].text, caixas[i].texto);
        }
        if (comLog) {
            QStringList esperado = linhas;
            esperado << QStringLiteral("Boleto com título nosso número 00002 foi incluído.")
                     << QStringLiteral("Boleto com título nosso número 00003 foi incluído.");
            QCOMPARE(textosLog(log), esperado);
            const QList<LinhaLog> vistas = linhasLog(log);
            // The error lines come first because title 1 is the one that fails, so the position
            // alone tells which colour to expect.
            for (int i = 0; i < vistas.size(); ++i)
                QCOMPARE(vistas[i].cor, i < linhas.size() ? QColor(255, 0, 0) : QColor(0, 128, 0));
        } else {
            // With no log passed, the edit must stay untouched, the two successes included.
            QVERIFY(log.document()->isEmpty());
        }
    }

    // The enum is carried as an int and cast back where it is used, which avoids declaring it as a
    // meta-type.
    void falhaDeTransporteEncerraAOperacao_data()
    {
        QTest::addColumn<int>("falha");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("conexão caída") << int(FakePeer::Failure::Drop)
                                       << QStringLiteral("a conexão caiu antes da resposta para o envio");
        QTest::newRow("tempo esgotado") << int(FakePeer::Failure::Timeout)
                                        << QStringLiteral("o serviço não respondeu a tempo para o envio");
    }

    // Unlike an HTTP error status, a lost connection or a timeout ends the run with an exception,
    // so titles 2 and 3 are not attempted.
    void falhaDeTransporteEncerraAOperacao()
    {
        QFETCH(int, falha);
        QFETCH(QString, motivo);
        // Keeps the timeout row short; the setting applies only within this test's scope.
        ScopedSetting espera(QStringLiteral("HttpTimeout"), "1");
        servico->fake.api().fail(FakePlugBoleto::Caminho(FakePlugBoleto::Rota::Registro), FakePeer::Failure(falha));
        Consultas c;
        QTextEdit log;
        try {
            IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
            QFAIL("a transport failure went through");
        } catch (const Exception &e) {
            // The failure in words; the transport's own text is the trace's.
            QCOMPARE(e.Message(), QStringLiteral("O serviço de boletos não respondeu ao envio do título nosso número "
                                                 "00001 (%1). Ele será conferido com o serviço antes de ser enviado "
                                                 "de novo.")
                                      .arg(motivo));
        }
        // The single request had reached the fake, so the service may have acted on it. That is
        // why title 1 stays marked while the titles never posted do not.
        QCOMPARE(servico->fake.registros().size(), 1);
        QCOMPARE(ids(), (QStringList{"-/-", "-/-", "-/-"}));
        // Only the title posted waits to be looked up.
        QCOMPARE(marcados(), QStringList{"00001"});
        // The failure is told by the exception alone and nothing is written to the log.
        QVERIFY(log.document()->isEmpty());
    }

    // Even with status 200, an unreadable body says nothing about the title. The run stops after
    // the first post and the title is kept for a look-up, as with a lost connection.
    void retornoQueNaoEJsonEncerra()
    {
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 200, "<html>manutenção</html>", "text/html");
        Consultas c;
        try {
            IncluirBoletosPlugBoleto(c.titulos, c.modelo, nullptr);
            QFAIL("a reply that is no JSON went through");
        } catch (const Exception &e) {
            // Not a word of the JSON parser's.
            QCOMPARE(e.Message(), QStringLiteral("O serviço de boletos respondeu ao envio do título nosso número 00001 "
                                                 "com um retorno que não pôde ser lido. Ele será conferido com o "
                                                 "serviço antes de ser enviado de novo."));
        }
        QCOMPARE(servico->fake.registros().size(), 1);
        // The parser's words are in the trace.
        const QString traco = servico->trace.join(QLatin1Char('\n'));
        QVERIFY2(traco.contains(QStringLiteral("Retorno que não é JSON (HTTP 200): ")), qPrintable(traco));
    }

    // The fault texts are read by the relay: part of the path, the kind of failure, and "after"
    // when the fake handles the request before the answer is spoilt.
    void respostaPerdidaNaoRegistraDuasVezes_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("primeira");      // what the first run said of title 1
        QTest::addColumn<QStringList>("segunda");  // the retry's log
        const QString conferido = QStringLiteral("Ele será conferido com o serviço antes de ser enviado de novo.");
        // The retry log for failures that stopped the first run: title 1 is recognised by look-up,
        // and titles 2 and 3 are posted for the first time.
        const QStringList refeita{"Boleto com título nosso número 00001 já estava incluído no serviço de boletos "
                                  "(registro PB1).",
                                  "Boleto com título nosso número 00002 foi incluído.",
                                  "Boleto com título nosso número 00003 foi incluído."};
        // A 500 does not stop the loop, so the first run also registers titles 2 and 3. On the
        // retry they already have PB2 and PB3 and are skipped, unlike in the other rows.
        QTest::newRow("erro 500 depois de registrar")
            << "boletos/lote 500 after"
            << "Boleto com título nosso número 00001 sem resposta clara do serviço de boletos (Retorno HTTP 500); ele "
               "será conferido com o serviço antes de ser enviado de novo."
            << QStringList{"Boleto com título nosso número 00001 já estava incluído no serviço de boletos (registro PB1).",
                           "Boleto com título nosso número 00002 já tem o registro PB2 no serviço de boletos; não foi "
                           "enviado de novo.",
                           "Boleto com título nosso número 00003 já tem o registro PB3 no serviço de boletos; não foi "
                           "enviado de novo."};
        const QString semResposta =
            QStringLiteral("O serviço de boletos não respondeu ao envio do título nosso número 00001 (%1). ") + conferido;
        QTest::newRow("tempo esgotado depois de registrar")
            << "boletos/lote timeout after" << semResposta.arg("o serviço não respondeu a tempo para o envio") << refeita;
        QTest::newRow("conexão caída depois de registrar")
            << "boletos/lote drop after" << semResposta.arg("a conexão caiu antes da resposta para o envio") << refeita;
        QTest::newRow("resposta embaralhada")
            << "boletos/lote garble after"
            << "O serviço de boletos respondeu ao envio do título nosso número 00001 com um retorno que não pôde ser "
               "lido. "
                   + conferido
            << refeita;
    }

    // Runs the same titles twice: first with the answer to title 1 lost on the way back, then with
    // the service answering normally.
    void respostaPerdidaNaoRegistraDuasVezes()
    {
        QFETCH(QString, falha);
        QFETCH(QString, primeira);
        QFETCH(QStringList, segunda);
        RelayPeer relay(servico->fake.url());
        // The module reads its address from the settings, so pointing that at the relay is enough
        // to put it between the module and the fake.
        ScopedSetting endereco(ConfiguracaoPlugBoleto::Endereco, relay.url().toString().toUtf8());
        ScopedSetting espera(QStringLiteral("HttpTimeout"), "1");
        relay.plan(QStringLiteral("/api/v1/"), falha);
        Consultas c;
        {
            QTextEdit log;
            // Both kinds of failure end up here: the 500 returns normally and is read from the
            // first log line, while the others throw and are compared by message.
            try {
                IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
                QVERIFY2(textosLog(log).value(0) == primeira, qPrintable(textosLog(log).join(QLatin1Char('\n'))));
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), primeira);
                QVERIFY2(textoNaoAtendente(e.Message()).isEmpty(), qPrintable(e.Message()));
            }
        }
        // The service registered title 1; the module does not know it.
        QCOMPARE(servico->fake.registrados().first(), QStringLiteral("PB1=00001"));
        QCOMPARE(ids().first(), QStringLiteral("-/-"));

        // The retry, over the same titles query as the clerk left it.
        QTextEdit log;
        // The first run moved the cursor of this query, so it must go back to the first row or
        // title 1 would not be tried again.
        c.titulos.First();
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        QCOMPARE(textosLog(log), segunda);
        // The central check: a second post of title 1 would show up as another id for 00001.
        QCOMPARE(servico->fake.registrados(), (QStringList{"PB1=00001", "PB2=00002", "PB3=00003"}));
        QCOMPARE(ids(), (QStringList{"PB1/PM", "PB2/PM", "PB3/PM"}));
        QVERIFY(marcados().isEmpty());
        // One look-up, by the nosso número of the title whose answer was lost.
        const QList<FakePeer::Request> consultas = servico->fake.consultas();
        // Titles 2 and 3 carry no mark, so they cause no look-up, whether they were already
        // registered or not yet sent.
        QCOMPARE(consultas.size(), 1);
        QCOMPARE(consultas.first().queryValue(QStringLiteral("TituloNossoNumero")), QStringLiteral("00001"));
    }

    // These faults hit the look-up path "boletos", not "boletos/lote", so the question to the
    // service fails and not the registration.
    void consultaQueFalhaDeixaOsTitulos_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("erro 500") << "boletos 500 before" << "Retorno HTTP 500";
        QTest::newRow("resposta embaralhada") << "boletos garble after" << "resposta ilegível";
        QTest::newRow("conexão caída") << "boletos drop before"
                                       << "a conexão caiu antes da resposta para a consulta dos títulos";
    }

    void consultaQueFalhaDeixaOsTitulos()
    {
        QFETCH(QString, falha);
        QFETCH(QString, motivo);
        RelayPeer relay(servico->fake.url());
        ScopedSetting endereco(ConfiguracaoPlugBoleto::Endereco, relay.url().toString().toUtf8());
        // The answers of titles 1 and 3 are lost after the service registered them.
        relay.fail(FakePlugBoleto::Caminho(FakePlugBoleto::Rota::Registro), RelayPeer::Fault::Status);
        // An empty plan lets one request through unharmed. The three calls are used up in order,
        // so title 2 gets its answer and PB2 while 1 and 3 stay marked.
        relay.fail(FakePlugBoleto::Caminho(FakePlugBoleto::Rota::Registro), RelayPeer::Plan{});
        relay.fail(FakePlugBoleto::Caminho(FakePlugBoleto::Rota::Registro), RelayPeer::Fault::Status);
        Consultas c;
        QTextEdit primeiro;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &primeiro);
        QCOMPARE(marcados(), (QStringList{"00001", "00003"}));

        // The service cannot be asked: nothing is posted, the titles are named.
        relay.plan(QStringLiteral("/api/v1/"), falha);
        QTextEdit log;
        c.titulos.First();
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        const QStringList linhas = textosLog(log);
        // The titles held back share one line, and title 2, which already has its id, gets its
        // own. One failed look-up thus does not give a line per title.
        QCOMPARE(linhas.size(), 2);
        const QString inicio = QStringLiteral("Os títulos nosso número 00001, 00003 foram enviados antes ao serviço de "
                                              "boletos sem resposta, e o serviço não pôde ser consultado agora (");
        const QString fim = QStringLiteral("): eles não foram enviados de novo, para não serem incluídos duas vezes. "
                                           "Tente mais tarde.");
        QVERIFY2(linhas[0].startsWith(inicio) && linhas[0].endsWith(fim), qPrintable(linhas[0]));
        QVERIFY2(linhas[0].contains(motivo), qPrintable(linhas[0]));
        QVERIFY2(textoNaoAtendente(linhas[0]).isEmpty(), qPrintable(linhas[0]));
        QCOMPARE(linhas[1], QStringLiteral("Boleto com título nosso número 00002 já tem o registro PB2 no serviço de "
                                           "boletos; não foi enviado de novo."));
        QCOMPARE(linhasLog(log)[0].cor, QColor(255, 0, 0));
        // Still the three posts of the first run, and the marks are kept. Clearing them here would
        // let the next run post titles 1 and 3 again.
        QCOMPARE(servico->fake.registros().size(), 3);
        QCOMPARE(marcados(), (QStringList{"00001", "00003"}));

        // Later the service answers: the first registrations are kept.
        c.titulos.First();
        QTextEdit terceiro;
        // The planned failure was spent on the second run, so this look-up succeeds and PB1 and
        // PB3 are taken over without a new post.
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &terceiro);
        QCOMPARE(servico->fake.registrados(), (QStringList{"PB1=00001", "PB2=00002", "PB3=00003"}));
        QCOMPARE(ids(), (QStringList{"PB1/PM", "PB2/PM", "PB3/PM"}));
        QVERIFY(marcados().isEmpty());
    }

    // What the service holds under the nosso número decides: a record of
    // another account or a failed one is not the title's, and it is posted.
    void consultaSoAceitaORegistroDoTitulo_data()
    {
        // The change made between the runs, what the service holds at the end, and the id the
        // title ends up with.
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<QStringList>("registrados");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("o registro do título") << QString() << QStringList{"PB1=00001"} << QStringList{"PB1/PM"};
        // Here the mark is set without a post, so PB1 comes from the run under test. In the first
        // row PB1 already existed and was only adopted.
        QTest::newRow("nada no serviço") << "nada" << QStringList{"PB1=00001"} << QStringList{"PB1/PM"};
        // The old record stays in the service and the title is posted again, so two ids share the
        // number 00001 and the title keeps the second.
        QTest::newRow("outra conta") << "conta" << QStringList{"PB1=00001", "PB2=00001"} << QStringList{"PB2/PM"};
        QTest::newRow("registro que falhou") << "falha" << QStringList{"PB1=00001", "PB2=00001"}
                                             << QStringList{"PB2/PM"};
    }

    void consultaSoAceitaORegistroDoTitulo()
    {
        QFETCH(QString, alteracao);
        QFETCH(QStringList, registrados);
        QFETCH(QStringList, ids);
        // Leaves only title 1, so each expected list describes this one title.
        db->exec(QStringLiteral("delete from kaldo_fin.titulo_receber where sequencial_titulo_receber > 1"));
        if (alteracao != QLatin1String("nada")) {
            // The service registered title 1 and the answer was lost.
            RelayPeer relay(servico->fake.url());
            // The relay and its address last only for this block. The run under test, after it,
            // talks to the fake directly.
            ScopedSetting endereco(ConfiguracaoPlugBoleto::Endereco, relay.url().toString().toUtf8());
            relay.fail(FakePlugBoleto::Caminho(FakePlugBoleto::Rota::Registro), RelayPeer::Fault::Status);
            Consultas c;
            QTextEdit log;
            IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        } else {
            // Imitates a post that never arrived: the title looks sent, but the service knows
            // nothing of it.
            db->exec(QStringLiteral("update kaldo_fin.titulo_receber set envio_plugboleto = localtimestamp"));
        }
        QCOMPARE(marcados(), QStringList{"00001"});
        // Changing the account in the database makes the record in the service, made with the old
        // number, differ from the title.
        if (alteracao == QLatin1String("conta"))
            db->exec(QStringLiteral("update kaldo_fin.conta_corrente set numero_conta = '99' || numero_conta"));
        if (alteracao == QLatin1String("falha"))
            servico->fake.conhece(QStringLiteral("PB1"), QStringLiteral("FALHA"), QStringLiteral("Conta inválida"));
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        QCOMPARE(servico->fake.registrados(), registrados);
        // The fetched variable hides the method of the same name, hence the explicit this.
        QCOMPARE(this->ids(), ids);
        QVERIFY(marcados().isEmpty());
    }

    // One row per required setting, named after the setting itself, so a failure shows which one
    // was missing.
    void configuracaoAusenteNadaEnvia_data()
    {
        QTest::addColumn<QString>("configuracao");
        for (const QString &nome : {ConfiguracaoPlugBoleto::Endereco, ConfiguracaoPlugBoleto::EnderecoDownload,
                                    ConfiguracaoPlugBoleto::CnpjSh, ConfiguracaoPlugBoleto::TokenSh,
                                    ConfiguracaoPlugBoleto::CnpjCedente})
            QTest::newRow(qPrintable(nome)) << nome;
    }

    void configuracaoAusenteNadaEnvia()
    {
        QFETCH(QString, configuracao);
        // An empty value counts as missing. The other settings stay in place, so the message must
        // name exactly this one.
        ScopedSetting ausente(configuracao, QByteArray());
        Consultas c;
        try {
            IncluirBoletosPlugBoleto(c.titulos, c.modelo, nullptr);
            QFAIL("ran without a setting");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(configuracao), qPrintable(e.Message()));
        }
        // The settings are checked before any work: no request goes out and the template query is
        // not even opened.
        QVERIFY(servico->pedidos().isEmpty());
        QCOMPARE(c.aberturasModelo, 0);
    }

    void tokenNaoAparece()
    {
        // The default trace, the module's Qt messages, the log, the boxes.
        DefineTracePlugBoleto({});
        // Debug output of this category has to be on, or the search for the token would pass on an
        // empty trace.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.boleto.plugboleto.debug=true"));
        MessageLog mensagens;
        // The first reply meets the run without a log, the second the run with one. A 400 leaves
        // title 1 unregistered and unmarked, so the second run posts it again and receives the
        // refusal.
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 400, "{\"_mensagem\":\"token-sh recusado\"}");
        servico->fake.responde(FakePlugBoleto::Rota::Registro, 200, FakePlugBoleto::RegistroRecusado("{\"token\":\"x\"}"));
        ScriptedDialogs dialogos;
        // Two answers because a 400 without a log opens two boxes; the second run writes to the
        // log instead.
        dialogos.answerMessage().answerMessage();
        Consultas c;
        QTextEdit log;
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, nullptr);
        c.titulos.First();
        IncluirBoletosPlugBoleto(c.titulos, c.modelo, &log);
        // The filter rules are global to the process, so they are cleared before the checks, where
        // a failure would leave the function early.
        QLoggingCategory::setFilterRules(QString());

        const QString traco = mensagens.text();
        // Finding the masked header proves that the headers were traced at all. The cnpj-sh line
        // shows that only the secret is masked.
        QVERIFY(traco.contains(QLatin1String("token-sh: ********")));
        QVERIFY(traco.contains(QLatin1String("cnpj-sh: 01001001000113")));
        const QString token = QString::fromUtf8(kToken);
        for (const QString &onde : {traco, log.toPlainText(), dialogos.texts().join(QLatin1Char('\n'))}) {
            QVERIFY(!onde.contains(token));
            // The percent-encoded form is searched too, since a token written that way would not
            // match the plain text.
            QVERIFY(!onde.contains(QString::fromLatin1(QUrl::toPercentEncoding(token))));
        }
        // It did travel, in its header.
        QCOMPARE(servico->fake.registros().first().header("token-sh"), kToken);
    }

    void semClienteInstaladoOConsoleOuveOFaltante()
    {
        // Install returns the client that was in place, kept here so it can be put back. With none
        // installed, Instance() gives a default whose calls throw.
        PlugBoletoEdoc *instalado = PlugBoletoEdoc::Install(nullptr);
        Consultas c;
        try {
            PlugBoletoEdoc::Instance().GerarBoletosPlugBoleto(c.titulos, QStringLiteral("GESTAO_VENDAS"), QString(),
                                                              QStringLiteral("E-DOC"));
            QFAIL("the default client answered");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("O serviço de registro de boletos não está disponível."));
        }
        // Put back before the last check, so that a failure there does not leave the default
        // client in place.
        PlugBoletoEdoc::Install(instalado);
        QVERIFY(servico->pedidos().isEmpty());
    }
};

// The tests build QTextEdit widgets, which need the application object this macro creates. The moc
// output is included below because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(TestPlugBoletoRegistro)
#include "tst_plugBoletoRegistro.moc"
