// The stock-reclassification webhook against the fake webhook on loopback:
// the message of each kind, the request, the replies and failures and what
// each leaves in the integration log.
#include "RegistroFixtura.h"
#include "LogLinhas.h"

#include "integrations/core/IntegracaoRegistro.h"
#include "integrations/core/Webhooks.API.Conn.h"
#include "integrations/core/Webhooks.API.Reclassificacao.h"
#include "support/FakeWebhook.h"
#include "support/ScopedSetting.h"
#include "support/TestCa.h"

#include <QTest>

using namespace RegistroFixtura;

namespace {

// The tests below compare this text whole, both as the returned result and as the message kept in
// the log, so a change of a single character in the client's wording fails them.
const QString kFormato = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Brovalin ERP! Campos esperados: status e message, por favor verifique!");

// Every call gets a new TReclassificacao, so nothing held in the object passes from one post to
// the next. The default "N" asks for the short result, "OK" or the failure text, while "S" asks
// for the whole reply, as the paired rows of replies_data show.
QString post(const QString &id, const QString &operacao, const QString &tipo, const QString &retorno = QStringLiteral("N"))
{
    TReclassificacao reclassificacao;
    return reclassificacao.Post_Reclassificacao(id, operacao, tipo, retorno);
}

// A body that is not JSON makes parse throw rather than return an empty value, so the tests using
// this also establish that the request was well formed.
TJson corpoJson(const FakePeer::Request &r)
{
    return TJson::parse(r.body.toStdString());
}

} // namespace

// Qt Test runs init before and cleanup after each data row as well as each plain test, so every
// case starts with its own database fixture and fake webhook. A slot whose name ends in _data
// fills the table that the slot without the suffix reads through QFETCH. The counts of requests
// and log rows below rely on that fresh start.
class TestReclassificacao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeWebhook> webhook;

    // Redirects the integration to another server by rewriting the registered address, leaving the
    // resource registration as init made it. The row is picked by the fixed id 1, so the fixture
    // has to register its API under that id. It has to be called before the post, which would
    // otherwise go to the address from init.
    void apontaPara(const QUrl &url)
    {
        executa(*db, QStringLiteral("update kaldo_mat.integracao_api set url = ? where id_integracao_api = 1"),
                {url.toString()});
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        bancoHost(*db);
        // The fake webhook has to exist before it is registered, because its address and resource
        // name are what registraWebhook writes to the database.
        webhook = std::make_unique<FakeWebhook>();
        registraWebhook(*db, webhook->url(), webhook->recurso());
        documentos(*db);
    }
    void cleanup()
    {
        // Undone in the reverse order of init: the webhook goes first, then the database that
        // holds its address.
        webhook.reset();
        db.reset();
    }

    void updateIsOnePostWithBasicTheFixedHeadersAndOrderedMembers()
    {
        // Taken before the post, so that the stamps written during it can be judged against this
        // moment.
        const QDateTime antes = QDateTime::currentDateTime();
        QCOMPARE(post(QStringLiteral("300"), QStringLiteral("U"), QStringLiteral("FAT")), QStringLiteral("OK"));

        const auto requisicoes = webhook->peer().requests();
        // The count is checked before first() is called. QCOMPARE leaves the function on failure,
        // so an empty list never reaches that call.
        QCOMPARE(requisicoes.size(), 1);
        const FakePeer::Request &r = requisicoes.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, webhook->caminho());
        // Basic goes with the first request: no 401 round trip, credentials trimmed.
        QCOMPARE(r.header("Authorization"), "Basic " + ("kaldo:" + kSenhaApi).toUtf8().toBase64());
        // The header is compared whole, so an added charset parameter would fail here; the
        // encoding is expected in the separate Content-Encoding header.
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.header("Content-Encoding"), QByteArray("UTF-8"));
        QCOMPARE(r.header("Accept"), QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));

        const TJson corpo = corpoJson(r);
        std::vector<std::string> membros;
        for (auto it = corpo.begin(); it != corpo.end(); ++it)
            membros.push_back(it.key());
        // The order is part of the check. Sorted by name the members would start with "dados", so
        // this holds only while TJson keeps insertion order and the message is built in this
        // sequence.
        QCOMPARE(membros, (std::vector<std::string>{"documento", "operacao", "id_integracao", "dados"}));
        QCOMPARE(corpo["documento"], TJson("Reclassificacao"));
        QCOMPARE(corpo["operacao"], TJson("update"));
        // The id is passed in as the text "300" but has to travel as the number 300; a quoted id
        // would fail here.
        QVERIFY(corpo["id_integracao"].is_number_integer());
        QCOMPARE(corpo["id_integracao"].get<int>(), 300);

        const QList<LinhaLog> linhas = linhasLog(*db);
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas[0].recurso, qlonglong(kRecursoWebhook));
        QCOMPARE(linhas[0].identificador, QStringLiteral("ALTERAÇÃO"));
        QCOMPARE(linhas[0].chave, QStringLiteral("300"));
        QCOMPARE(linhas[0].situacao, QStringLiteral("Integração Concluida"));
        QCOMPARE(linhas[0].resolve, 0);
        // The log has to hold the message exactly as it went over the wire, so it is compared with
        // the received bytes and not with a parsed form.
        QCOMPARE(linhas[0].envio.toUtf8(), r.body);
        QCOMPARE(linhas[0].retorno, QStringLiteral("{\"status\":\"OK\",\"message\":\"Reclassificação recebida\"}"));
        QVERIFY(carimboRecente(linhas[0].timestamp, antes));
        // Besides the log row, a successful post also updates the resource's own row with a new
        // pointer stamp and a last message.
        const RecursoLido recurso = recursoLido(*db, kRecursoWebhook);
        QVERIFY2(carimboRecente(recurso.ponteiro, antes), qPrintable(recurso.ponteiro));
        QCOMPARE(recurso.ultimaMensagem, QStringLiteral("Integração OK"));
    }

    void everyLetterPostsAndTravelsInOperacao_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("I") << "I" << "insert" << "INCLUSÃO";
        QTest::newRow("U") << "U" << "update" << "ALTERAÇÃO";
        QTest::newRow("D") << "D" << "delete" << "EXCLUSÃO";
    }

    // Through Post_Reclassificacao all three letters arrive as POST, and the letter shows only in
    // the "operacao" member and in the log label. For "D" that means "delete" in the body and
    // "EXCLUSÃO" in the log. requestJsonMethodsByLetter covers the different mapping RequestJson
    // applies when called directly.
    void everyLetterPostsAndTravelsInOperacao()
    {
        QFETCH(QString, letra);
        QFETCH(QString, operacao);
        QFETCH(QString, rotulo);
        QCOMPARE(post(QStringLiteral("100"), letra, QStringLiteral("OP")), QStringLiteral("OK"));
        QCOMPARE(webhook->requisicoes().size(), 1);
        QCOMPARE(webhook->requisicoes().first().method, QByteArray("POST"));
        QCOMPARE(corpoJson(webhook->requisicoes().first())["operacao"], TJson(operacao.toStdString()));
        QCOMPARE(linhasLog(*db).first().identificador, rotulo);
    }

    // The expected text fixes member order and number form as well as values. Product codes are
    // strings, warehouse codes are numbers, an absent address is one blank, and a whole weight is
    // written 7 and not 7.0. The prefix of "documento" need not match the kind: NF 200 gives NE200
    // and FAT 300 gives ROM300.
    void eachKindGivesItsDocument_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("dados");
        QTest::newRow("OP") << "OP" << "100"
                            << "{\"codigo_empresa\":1,\"data\":\"2024-03-05 08:30:00\",\"documento\":\"OP100\",\"itens\":["
                               "{\"codigo_produto_origem\":\"1001\",\"codigo_almoxarifado_origem\":5,\"id_endereco_origem\":\" \","
                               "\"codigo_produto_destino\":\"1002\",\"codigo_almoxarifado_destino\":5,\"id_endereco_destino\":\" \","
                               "\"quantidade\":2,\"peso\":22.75},"
                               "{\"codigo_produto_origem\":\"1001\",\"codigo_almoxarifado_origem\":6,\"id_endereco_origem\":\" \","
                               "\"codigo_produto_destino\":\"1003\",\"codigo_almoxarifado_destino\":6,\"id_endereco_destino\":\" \","
                               "\"quantidade\":1,\"peso\":7}]}";
        // One origin product may feed several destinations: 600 appears twice here, once towards
        // 610 and once towards 612, and the two lines stay separate.
        QTest::newRow("NF") << "NF" << "200"
                            << "{\"codigo_empresa\":2,\"data\":\"2024-03-04 14:00:00\",\"documento\":\"NE200\",\"itens\":["
                               "{\"codigo_produto_origem\":\"600\",\"codigo_almoxarifado_origem\":4,\"id_endereco_origem\":\" \","
                               "\"codigo_produto_destino\":\"610\",\"codigo_almoxarifado_destino\":4,\"id_endereco_destino\":\" \","
                               "\"quantidade\":4,\"peso\":50},"
                               "{\"codigo_produto_origem\":\"600\",\"codigo_almoxarifado_origem\":4,\"id_endereco_origem\":\" \","
                               "\"codigo_produto_destino\":\"612\",\"codigo_almoxarifado_destino\":4,\"id_endereco_destino\":\" \","
                               "\"quantidade\":0.5,\"peso\":1}]}";
        // Three orders: "dados" is the earliest, "itens" every item of the load list.
        QTest::newRow("FAT") << "FAT" << "300"
                             << "{\"codigo_empresa\":3,\"data\":\"2024-03-06 09:00:00\",\"documento\":\"ROM300\",\"itens\":["
                                "{\"codigo_produto_origem\":\"3021\",\"codigo_almoxarifado_origem\":2,\"id_endereco_origem\":\" \","
                                "\"codigo_produto_destino\":\"3020\",\"codigo_almoxarifado_destino\":2,\"id_endereco_destino\":\" \","
                                "\"quantidade\":2,\"peso\":150.125},"
                                "{\"codigo_produto_origem\":\"3023\",\"codigo_almoxarifado_origem\":2,\"id_endereco_origem\":\" \","
                                "\"codigo_produto_destino\":\"3022\",\"codigo_almoxarifado_destino\":2,\"id_endereco_destino\":\" \","
                                "\"quantidade\":1,\"peso\":30}]}";
        // The reverse of the NF row: two origins, 741 and 742, go into the same destination 4040,
        // and they are likewise not merged into one item.
        QTest::newRow("EP") << "EP" << "400"
                            << "{\"codigo_empresa\":1,\"data\":\"2024-03-09 06:15:00\",\"documento\":\"EP400\",\"itens\":["
                               "{\"codigo_produto_origem\":\"741\",\"codigo_almoxarifado_origem\":8,\"id_endereco_origem\":\" \","
                               "\"codigo_produto_destino\":\"4040\",\"codigo_almoxarifado_destino\":8,\"id_endereco_destino\":\" \","
                               "\"quantidade\":2,\"peso\":50.5},"
                               "{\"codigo_produto_origem\":\"742\",\"codigo_almoxarifado_origem\":8,\"id_endereco_origem\":\" \","
                               "\"codigo_produto_destino\":\"4040\",\"codigo_almoxarifado_destino\":8,\"id_endereco_destino\":\" \","
                               "\"quantidade\":2,\"peso\":50.5}]}";
    }

    void eachKindGivesItsDocument()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, id);
        QFETCH(QString, dados);
        QCOMPARE(post(id, QStringLiteral("I"), tipo), QStringLiteral("OK"));
        QCOMPARE(webhook->requisicoes().size(), 1);
        // Parsing and dumping again removes differences in spacing only; member order and the
        // integer or decimal form of each number survive and are compared.
        QCOMPARE(QString::fromStdString(corpoJson(webhook->requisicoes().first())["dados"].dump()), dados);
        QCOMPARE(linhasLog(*db).first().chave, id);
    }

    // Ids 100, 300 and 400 are valid under their own kinds in eachKindGivesItsDocument_data, so
    // these rows show that the lookup depends on the kind as well as on the id.
    void anotherKindsDocumentIsNotFound_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("id");
        QTest::newRow("OP under FAT") << "FAT" << "100";
        QTest::newRow("FAT under NF") << "NF" << "300";
        QTest::newRow("unknown kind") << "XX" << "100";
        QTest::newRow("missing id") << "OP" << "999";
        // An OP table whose operation is not 'C'.
        QTest::newRow("EP table under OP") << "OP" << "400";
    }

    void anotherKindsDocumentIsNotFound()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, id);
        // A document that is not found still gives "OK", the same text as a successful post. Only
        // the empty request list and the empty log tell the two apart, so both are checked.
        QCOMPARE(post(id, QStringLiteral("I"), tipo), QStringLiteral("OK"));
        QVERIFY(webhook->requisicoes().isEmpty());
        QCOMPARE(contaLog(*db), 0);
    }

    void itemsThatAllMapToThemselvesGiveTheMissingItemMessage()
    {
        // Leaves lot 4 as the only lot entry, so document 100 is still found but has no item left
        // to reclassify. That case returns a message naming the id, unlike a missing document,
        // which returns "OK".
        db->exec(QStringLiteral("delete from kaldo_pcp.lote_entrada where id_lote_entrada <> 4"));
        QCOMPARE(post(QStringLiteral("100"), QStringLiteral("I"), QStringLiteral("OP")),
                 QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: 100"));
        QVERIFY(webhook->requisicoes().isEmpty());
        QCOMPARE(contaLog(*db), 0);
    }

    // Each row gives one server behaviour and what it should leave behind. "caso" selects which of
    // the other columns count: "resposta" uses status and corpo, "falha" uses falha, and "recusa"
    // uses none of the three. "situacoes" lists the situation of every log row in order, so it
    // also fixes how many rows are written.
    void replies_data()
    {
        QTest::addColumn<QString>("caso");         // resposta | falha | recusa
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("falha");
        QTest::addColumn<QString>("jsonRetorno");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QStringList>("situacoes");
        QTest::addColumn<QString>("ultimoRetorno"); // json_retorno of the last row

        const QString concluida = QStringLiteral("Integração Concluida");
        const QString cliente = QStringLiteral("Integração Pendente (Cliente)");
        const QString servidor = QStringLiteral("Integração Pendente (Servidor)");
        const QByteArray okMensagem = "{\"status\":\"OK\",\"mensagem\":\"gravado\"}";
        const QString okMessage = QStringLiteral("{\"status\":\"OK\",\"message\":\"gravado\"}");
        const QByteArray erroX = "{\"status\":\"Erro\",\"message\":\"x\"}";
        // The failure kind is carried as an int in the table and converted back to the enum in
        // replies().
        const int nenhuma = int(FakePeer::Failure::None);

        // The reply says "mensagem", but the log row has to hold it under "message". The next row
        // shows that the same rewritten text is what the caller gets when asking for the whole
        // reply.
        QTest::newRow("mensagem rewritten, N") << "resposta" << 200 << okMensagem << nenhuma << "N" << "OK"
                                               << QStringList{concluida} << okMessage;
        QTest::newRow("mensagem rewritten, whole reply") << "resposta" << 200 << okMensagem << nenhuma << "S" << okMessage
                                                         << QStringList{concluida} << okMessage;
        QTest::newRow("no status or message") << "resposta" << 200 << QByteArray("{\"resultado\":\"gravado\"}") << nenhuma
                                              << "N" << kFormato << QStringList{cliente}
                                              << "{\"resultado\":\"gravado\"}";
        // With "N" a business refusal leaves two rows: the exchange itself as concluded, then a
        // pending one holding the error object for "x", while the caller gets the bare "x". With
        // "S", in the next row, the same reply is handed back whole and only the concluded row is
        // written.
        QTest::newRow("status not OK, N") << "resposta" << 200 << erroX << nenhuma << "N" << "x"
                                          << QStringList{concluida, cliente} << RetornaErroJson(QStringLiteral("x"));
        QTest::newRow("status not OK, whole reply") << "resposta" << 200 << erroX << nenhuma << "S"
                                                    << QString::fromUtf8(erroX) << QStringList{concluida}
                                                    << QString::fromUtf8(erroX);
        // The words status and message occur only inside a nested object, yet the reply passes the
        // format check and is concluded. With no top-level status to judge, "N" returns the reply
        // itself in place of "OK".
        QTest::newRow("no status member, N") << "resposta" << 201 << QByteArray("{\"resultado\":{\"status\":1,\"message\":2}}")
                                             << nenhuma << "N" << "{\"resultado\":{\"status\":1,\"message\":2}}"
                                             << QStringList{concluida} << "{\"resultado\":{\"status\":1,\"message\":2}}";
        // Plain text holding both words gets past the first check, hence the concluded row, and
        // then fails as JSON, hence the second row with the format error. The "no status or
        // message" reply above stops earlier and leaves one row.
        QTest::newRow("not JSON, N") << "resposta" << 200 << QByteArray("status message") << nenhuma << "N" << kFormato
                                     << QStringList{concluida, cliente} << RetornaErroJson(kFormato);
        // A body of two blanks counts as empty, so the text is made from the status code.
        QTest::newRow("403 empty") << "resposta" << 403 << QByteArray("  ") << nenhuma << "N"
                                   << RetornaErroJson(QStringLiteral("403 : Permissão negada")) << QStringList{cliente}
                                   << RetornaErroJson(QStringLiteral("403 : Permissão negada"));
        // An error body containing "erro" in some letter case is passed on as it came; the next
        // row, without that word, has its text wrapped in an error object. The situation differs
        // with the status too: 403 is pending on the client side, 500 on the server side, and 422
        // is unknown.
        QTest::newRow("error body with erro") << "resposta" << 500 << QByteArray("Erro: estoque bloqueado") << nenhuma << "N"
                                              << "Erro: estoque bloqueado" << QStringList{servidor}
                                              << "Erro: estoque bloqueado";
        QTest::newRow("error body without it") << "resposta" << 422 << QByteArray("falha interna") << nenhuma << "N"
                                               << RetornaErroJson(QStringLiteral("falha interna"))
                                               << QStringList{QStringLiteral("ERRO DESCONHECIDO")}
                                               << RetornaErroJson(QStringLiteral("falha interna"));
        // Without an answer, or with one that does not read: the document
        // and what may have become of it, in words; the error object of
        // those words in the log row, or the spoilt bytes themselves.
        const QString documento = QStringLiteral(" para a reclassificação de estoque do documento ROM300");
        const QString talvez = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no sistema que "
                                              "recebe as reclassificações antes de repetir.");
        // Only a refused connection can promise that nothing was sent. The other failures end with
        // the warning to check the receiving system first, because the request may already have
        // been carried out and repeating it could reclassify the stock twice.
        const QString recusou = "O serviço recusou a conexão" + documento + "; nada foi enviado.";
        QTest::newRow("refused") << "recusa" << 0 << QByteArray() << nenhuma << "N" << recusou
                                 << QStringList{QStringLiteral("Conexão Recusada (Servidor não está online)")}
                                 << RetornaErroJson(recusou);
        const QString tempo = "O serviço não respondeu a tempo" + documento + talvez;
        QTest::newRow("time-out") << "falha" << 0 << QByteArray() << int(FakePeer::Failure::Timeout) << "N" << tempo
                                  << QStringList{cliente} << RetornaErroJson(tempo);
        const QString caiu = "A conexão caiu antes da resposta" + documento + talvez;
        QTest::newRow("dropped") << "falha" << 0 << QByteArray() << int(FakePeer::Failure::Drop) << "N" << caiu
                                 << QStringList{cliente} << RetornaErroJson(caiu);
        // This has to equal the body FakePeer serves for BadBody, since that row sets no body of
        // its own. The character after \x02 must not be a hexadecimal digit, or the compiler would
        // read it as part of the escape.
        const QByteArray estragado = "\x01\x02<<corpo inválido>>";
        const QString ilegivel = "A resposta do serviço" + documento + " não pôde ser lida" + talvez;
        QTest::newRow("spoilt") << "falha" << 0 << QByteArray() << int(FakePeer::Failure::BadBody) << "N" << ilegivel
                                << QStringList{cliente} << QString::fromUtf8(estragado);
        const QString incompleta = "A resposta do serviço" + documento + " chegou incompleta" + talvez;
        // The reply breaks off inside the message value. Although "S" asks for the whole reply,
        // the caller gets the explanation instead, and the fragment is kept in the log.
        QTest::newRow("cut short") << "resposta" << 200 << QByteArray("{\"status\":\"OK\",\"message\":\"grav") << nenhuma
                                   << "S" << incompleta << QStringList{cliente} << "{\"status\":\"OK\",\"message\":\"grav";
        const QString vazia = "O serviço respondeu sem conteúdo" + documento + talvez;
        // The expected log text is a null QString, which compares equal to an empty one, so either
        // form read from the database passes.
        QTest::newRow("empty") << "resposta" << 200 << QByteArray() << nenhuma << "N" << vazia << QStringList{cliente}
                               << QString();
        const QString http500 = "O serviço respondeu HTTP 500" + documento + talvez;
        // Here the caller gets the explanation wrapped in an error object, whereas the spoilt
        // reply without an HTTP error gives the plain words. In both cases the log keeps the raw
        // bytes.
        QTest::newRow("500 spoilt") << "resposta" << 500 << estragado << nenhuma << "N" << RetornaErroJson(http500)
                                    << QStringList{servidor} << QString::fromUtf8(estragado);
    }

    void replies()
    {
        QFETCH(QString, caso);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(int, falha);
        QFETCH(QString, jsonRetorno);
        QFETCH(QString, esperado);
        QFETCH(QStringList, situacoes);
        QFETCH(QString, ultimoRetorno);

        // The time-out row lasts until the client gives up, so the limit is lowered before the
        // post. The object is a local of the whole function and therefore still in force when the
        // post runs.
        ScopedSetting tempo(QStringLiteral("HttpTimeout"), "1");
        if (caso == QLatin1String("resposta"))
            webhook->responde(status, corpo);
        else if (caso == QLatin1String("falha"))
            webhook->falha(FakePeer::Failure(falha));
        else
            apontaPara(FakePeer::RefusedUrl());

        const QString resultado = post(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT"), jsonRetorno);
        const QList<LinhaLog> linhas = linhasLog(*db);
        QStringList lidas;
        for (const LinhaLog &l : linhas)
            lidas << l.situacao;
        // Comparing the situations first also protects the use of last() below: every row expects
        // at least one, so a match means the list is not empty, and a mismatch leaves the function
        // here.
        QCOMPARE(lidas, situacoes);
        QCOMPARE(resultado, esperado);
        QCOMPARE(linhas.last().retorno, ultimoRetorno);
        if (caso == QLatin1String("recusa"))
            QCOMPARE(recursoLido(*db, kRecursoWebhook).ultimaMensagem, QStringLiteral("Não Houve Integração"));
        // A kept reply is logged with the failure as its message.
        if (esperado == kFormato && linhas.size() == 1)
            QCOMPARE(linhas.last().mensagem, kFormato);
    }

    // Two lookups treat the name differently. After the renaming, "BrovalinWebhooks" is only part
    // of the stored name: RecursoHabilitado still accepts it, but the search for the address finds
    // no row, and the post ends in an error object without a request or a log entry.
    void apiWhoseNameOnlyContainsTheNameHasNoUrlRow()
    {
        db->exec(QStringLiteral("update kaldo_mat.integracao_api set nome = 'BrovalinWebhooks Produção'"));
        TConexao conexao;
        QVERIFY(conexao.RecursoHabilitado(QStringLiteral("BrovalinWebhooks"), QStringLiteral("Reclassificacao")));
        QCOMPARE(post(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT")),
                 RetornaErroJson(QStringLiteral("URL API não informado.")));
        QVERIFY(webhook->peer().requests().isEmpty());
        QCOMPARE(contaLog(*db), 0);
    }

    void apiNameInAnyCaseFindsTheApi()
    {
        TConexao conexao;
        // RequestJson reports the HTTP status through this argument. It starts at 0, so the 200
        // checked at the end can only have come from the call.
        int status = 0;
        TJson json = conexao.RetornaHeadJson(QStringLiteral("Reclassificacao"), QStringLiteral("insert"), QStringLiteral("5"));
        QCOMPARE(conexao.RequestJson(QStringLiteral("brovalinWEBHOOKS"), QStringLiteral("I"), webhook->recurso(),
                                     QStringLiteral("5"), json, status, QStringLiteral("I"), QStringLiteral("N")),
                 QStringLiteral("OK"));
        QCOMPARE(status, 200);
    }

    // An integration that is not set up is treated as switched off and not as an error: the caller
    // gets "OK" and nothing is sent or logged. An address of blanks counts the same as null.
    void unregisteredResourceOrBlankUrlSendsNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("resource not registered") << "delete from kaldo_mat.integracao_recurso where nome_recurso = 'Reclassificacao'";
        QTest::newRow("blank url") << "update kaldo_mat.integracao_api set url = '   '";
        QTest::newRow("null url") << "update kaldo_mat.integracao_api set url = null";
    }

    void unregisteredResourceOrBlankUrlSendsNothing()
    {
        QFETCH(QString, sql);
        db->exec(sql);
        QCOMPARE(post(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT")), QStringLiteral("OK"));
        QVERIFY(webhook->peer().requests().isEmpty());
        QCOMPARE(contaLog(*db), 0);
    }

    // The check is on the text and not on the numeric value: "300.0" is refused although it equals
    // 300, and " 300" is not trimmed. The last id has twenty digits, beyond the largest signed
    // 64-bit value of 9223372036854775807.
    void idThatIsNoWholeNumberSendsNothingAndFailsClearly_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("decimal") << "300.0";
        QTest::newRow("comma") << "300,5";
        QTest::newRow("blank around") << " 300";
        QTest::newRow("letters") << "ROM300";
        QTest::newRow("empty") << "";
        QTest::newRow("beyond 64 bits") << "99999999999999999999";
    }

    void idThatIsNoWholeNumberSendsNothingAndFailsClearly()
    {
        QFETCH(QString, id);
        // The message quotes the id exactly as given, so an empty one shows as a pair of quotes
        // with nothing between them.
        QCOMPARE(post(id, QStringLiteral("I"), QStringLiteral("FAT")),
                 QStringLiteral("O identificador da integração \"%1\" não é um número inteiro!").arg(id));
        QVERIFY(webhook->peer().requests().isEmpty());
        QCOMPARE(contaLog(*db), 0);
    }

    void requestJsonMethodsByLetter_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QByteArray>("metodo");  // empty: nothing sent
        QTest::newRow("I") << "I" << QByteArray("POST");
        QTest::newRow("U") << "U" << QByteArray("PUT");
        QTest::newRow("D carries the body") << "D" << QByteArray("DELETE");
        QTest::newRow("G") << "G" << QByteArray();
        QTest::newRow("P") << "P" << QByteArray();
    }

    // Calls RequestJson directly, where the letter selects the HTTP method: "U" becomes PUT and
    // "D" becomes DELETE.
    void requestJsonMethodsByLetter()
    {
        QFETCH(QString, letra);
        QFETCH(QByteArray, metodo);
        TConexao conexao;
        int status = -1;
        // The message says "update" for every letter, so the letter can affect the method alone
        // and must leave the body untouched.
        const TJson json = conexao.RetornaHeadJson(QStringLiteral("Reclassificacao"), QStringLiteral("update"),
                                                   QStringLiteral("42"));
        const QString resultado = conexao.RequestJson(QStringLiteral("BrovalinWebhooks"), letra, webhook->recurso(),
                                                      QStringLiteral("42"), json, status, letra, QStringLiteral("N"));
        // Letters without a method, such as "G" and "P", are turned down before any connection:
        // the caller gets an error object naming the letter, and the log stays empty.
        if (metodo.isEmpty()) {
            QCOMPARE(resultado, RetornaErroJson(QStringLiteral("Operação \"%1\" não suportada pelo WebHooks.").arg(letra)));
            QVERIFY(webhook->peer().requests().isEmpty());
            QCOMPARE(contaLog(*db), 0);
            return;
        }
        QCOMPARE(resultado, QStringLiteral("OK"));
        QCOMPARE(webhook->requisicoes().size(), 1);
        QCOMPARE(webhook->requisicoes().first().method, metodo);
        // The body has to equal the serialised message byte for byte, for DELETE as well, where
        // HTTP clients often send none.
        QCOMPARE(webhook->requisicoes().first().body, JsonSerializado(json).toUtf8());
    }

    // The same post is made twice to the same server, and only the CA setting changes in between,
    // so the different outcome can be put down to that setting. The refusal has to come first,
    // because the setting stays in force until the end of the function.
    void httpsPeerIsTrustedOnlyThroughTheConfiguredCa()
    {
        FakeWebhook seguro(FakePeer::Tls::Https);
        apontaPara(seguro.url());
        {
            const QString recusado = post(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT"));
            QVERIFY(recusado != QLatin1String("OK"));
            // Certificate checking takes place in the TLS handshake, before any HTTP data, so a
            // refused server must not have seen a request.
            QVERIFY(seguro.peer().requests().isEmpty());
        }
        ScopedSetting ca(QStringLiteral("HttpCaFile"), TestCa::CaFilePath().toLocal8Bit());
        QCOMPARE(post(QStringLiteral("300"), QStringLiteral("I"), QStringLiteral("FAT")), QStringLiteral("OK"));
        QCOMPARE(seguro.requisicoes().size(), 1);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReclassificacao)
#include "tst_reclassificacao.moc"
