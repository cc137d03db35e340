// The clerk's words for an outside service's lost or unreadable answer:
// how a text and an answer of the HTTP helper read, and the sentence each
// failure gets, over real exchanges with a fake peer on loopback.
#include "platform/core/FalhaServico.h"
#include "support/FakePeer.h"

#include <QTest>

// QTest columns and QFETCH carry values as QVariant, so both enums have to be known to the
// meta-type system.
Q_DECLARE_METATYPE(TFalhaServico)
Q_DECLARE_METATYPE(TFormatoResposta)

namespace {

// What was sent, where the clerk can check it, and whether the request changes something at the
// service. The last one decides if a failure warns against repeating.
const TAssuntoServico kEnvio{QStringLiteral("a viagem do romaneio 700"), QStringLiteral("no sistema de teste"), true};

// The bytes a relay spoils: every byte XOR 0x20.
QByteArray estragado(const QByteArray &corpo)
{
    // Works on a copy. An opening brace (0x7B) becomes a square bracket (0x5B) and a double quote
    // (0x22) the control character 0x02, so the result may still start like JSON but is full of
    // control characters.
    QByteArray out = corpo;
    for (char &c : out)
        c = char(c ^ 0x20);
    return out;
}

} // namespace

// The first test classifies bare text, the second classifies whole HTTP exchanges and the sentence
// for the clerk, and the last two check the wording itself without any network.
class TestFalhaServico : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTextReadsInItsFormatOrAsWords_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<TFormatoResposta>("formato");
        QTest::addColumn<TFalhaServico>("falha");
        const auto json = TFormatoResposta::Json;
        const auto xml = TFormatoResposta::Xml;
        const QByteArray objeto = "{\"success\":true,\"data\":123}";
        const QByteArray documento = "<?xml version=\"1.0\"?><RETORNO><AVERBADO><NUMDOC>1</NUMDOC></AVERBADO></RETORNO>";
        QTest::newRow("json whole") << objeto << json << TFalhaServico::Nenhuma;
        QTest::newRow("json array") << QByteArray("[1,2]") << json << TFalhaServico::Nenhuma;
        // Twenty bytes end inside the key "data". Text that is valid as far as it goes but stops
        // early is incomplete, not unreadable.
        QTest::newRow("json cut in a key") << objeto.left(20) << json << TFalhaServico::Incompleta;
        QTest::newRow("json cut after a colon") << objeto.left(11) << json << TFalhaServico::Incompleta;
        // The eleven bytes end right after the colon; blanks behind the cut must not hide it.
        QTest::newRow("json cut, blanks after") << objeto.left(11) + "\n " << json << TFalhaServico::Incompleta;
        QTest::newRow("json spoilt") << estragado(objeto) << json << TFalhaServico::Ilegivel;
        // Both faults at once: being unreadable wins over being cut, as the control characters
        // show that the text itself is damaged.
        QTest::newRow("json spoilt and cut") << estragado(objeto).left(9) << json << TFalhaServico::Ilegivel;
        // Text that does not start as JSON counts as a message in words, which is an answer and no
        // failure.
        QTest::newRow("words") << QByteArray("falha simulada") << json << TFalhaServico::Nenhuma;
        // Could be a cut "true", but is taken as words; only text that opens an object or array is
        // expected here to be reported as cut.
        QTest::newRow("words that start like a literal") << QByteArray("tru") << json << TFalhaServico::Nenhuma;
        QTest::newRow("an html page") << QByteArray("<html>erro</html>") << json << TFalhaServico::Nenhuma;
        QTest::newRow("empty") << QByteArray() << json << TFalhaServico::Vazia;
        // Blanks and line ends alone count as no content.
        QTest::newRow("blanks") << QByteArray(" \r\n") << json << TFalhaServico::Vazia;
        QTest::newRow("xml whole") << documento << xml << TFalhaServico::Nenhuma;
        // Sixty bytes end just after the "</" that begins the closing tag of AVERBADO.
        QTest::newRow("xml cut") << documento.left(60) << xml << TFalhaServico::Incompleta;
        QTest::newRow("xml spoilt") << estragado(documento) << xml << TFalhaServico::Ilegivel;
        // The text reaches its end but the tags do not match, so more bytes would not repair it:
        // unreadable, not incomplete. The trailing comma in the next row is the same case for
        // JSON.
        QTest::newRow("xml not well-formed") << QByteArray("<a><b></a>") << xml << TFalhaServico::Ilegivel;
        QTest::newRow("json not well-formed") << QByteArray("{\"a\":1,}") << json << TFalhaServico::Ilegivel;
        QTest::newRow("xml words") << QByteArray("Serviço indisponível") << xml << TFalhaServico::Nenhuma;
        QTest::newRow("xml empty") << QByteArray() << xml << TFalhaServico::Vazia;
        // These three bytes are U+FFFD, the character a decoder leaves in place of a byte it could
        // not read. One is enough to spoil otherwise plain words.
        QTest::newRow("undecodable byte") << QByteArray("abc\xef\xbf\xbd") << json << TFalhaServico::Ilegivel;
        // The two bytes encode U+0085, a control character outside ASCII, so checking just the
        // codes below 0x20 would let it through.
        QTest::newRow("a C1 control") << QByteArray("abc\xc2\x85") << json << TFalhaServico::Ilegivel;
    }
    void aTextReadsInItsFormatOrAsWords()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(TFormatoResposta, formato);
        QFETCH(TFalhaServico, falha);
        QCOMPARE(FalhaTexto(QString::fromUtf8(corpo), formato), falha);
    }

    // Each way an exchange ends, through the helper against a fake peer.
    void anAnswerTellsHowTheExchangeEnded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        // Holds a FakePeer::Failure as an int, since that enum is not declared as a meta-type
        // here.
        QTest::addColumn<int>("entrega");
        QTest::addColumn<bool>("recusada");
        QTest::addColumn<TFalhaServico>("falha");
        QTest::addColumn<QString>("palavras");
        const int nada = int(FakePeer::Failure::None);
        // The ending shared by the failures after which the request may have been carried out.
        // Repeating blindly could then do the work twice.
        const QString atendeu = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no sistema de teste"
                                               " antes de repetir");
        QTest::newRow("whole") << 200 << QByteArray("{\"success\":true}") << nada << false << TFalhaServico::Nenhuma
                               << QStringLiteral("{\"success\":true}");
        // An error status with readable words is no failure of the exchange: the clerk gets the
        // service's own words.
        QTest::newRow("500 in words") << 500 << QByteArray("falha simulada") << nada << false << TFalhaServico::Nenhuma
                                      << QStringLiteral("falha simulada");
        QTest::newRow("500 empty") << 500 << QByteArray() << nada << false << TFalhaServico::ErroHttp
                                   << QStringLiteral("o serviço respondeu HTTP 500 para a viagem do romaneio 700") + atendeu;
        // The status outweighs the damaged body: this is ErroHttp, where the same kind of body
        // under a 200 is Ilegivel.
        QTest::newRow("500 spoilt") << 500 << estragado("{\"erro\":1}") << nada << false << TFalhaServico::ErroHttp
                                    << QStringLiteral("o serviço respondeu HTTP 500 para a viagem do romaneio 700") + atendeu;
        QTest::newRow("spoilt") << 200 << estragado("{\"success\":true}") << nada << false << TFalhaServico::Ilegivel
                                << QStringLiteral("a resposta do serviço para a viagem do romaneio 700 não pôde ser lida")
                                       + atendeu;
        QTest::newRow("cut") << 200 << QByteArray("{\"success\":true,\"dat") << nada << false
                             << TFalhaServico::Incompleta
                             << QStringLiteral("a resposta do serviço para a viagem do romaneio 700 chegou incompleta")
                                    + atendeu;
        QTest::newRow("empty") << 200 << QByteArray() << nada << false << TFalhaServico::Vazia
                               << QStringLiteral("o serviço respondeu sem conteúdo para a viagem do romaneio 700") + atendeu;
        // The 200 never arrives, because the peer drops the connection; the request had already
        // been sent, so the warning stays.
        QTest::newRow("dropped") << 200 << QByteArray() << int(FakePeer::Failure::Drop) << false
                                 << TFalhaServico::Interrompida
                                 << QStringLiteral("a conexão caiu antes da resposta para a viagem do romaneio 700") + atendeu;
        QTest::newRow("timed out") << 200 << QByteArray() << int(FakePeer::Failure::Timeout) << false
                                   << TFalhaServico::TempoEsgotado
                                   << QStringLiteral("o serviço não respondeu a tempo para a viagem do romaneio 700") + atendeu;
        // The connection was never made, so the sentence can say that nothing was sent and needs
        // no warning.
        QTest::newRow("refused") << 200 << QByteArray() << nada << true << TFalhaServico::Recusada
                                 << QStringLiteral("o serviço recusou a conexão para a viagem do romaneio 700;"
                                                   " nada foi enviado");
    }
    void anAnswerTellsHowTheExchangeEnded()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(int, entrega);
        QFETCH(bool, recusada);
        QFETCH(TFalhaServico, falha);
        QFETCH(QString, palavras);
        FakePeer peer;
        peer.route("POST", QStringLiteral("/viagem"), [&](const FakePeer::Request &) {
            FakePeer::Reply r{status, corpo, "application/json"};
            // The status and body are set in each row; the delivery then decides whether they
            // reach the client.
            r.delivery = FakePeer::Failure(entrega);
            return r;
        });
        HttpRequest pedido;
        pedido.method = "POST";
        // A refused row uses an address where the connection is turned down, so the route above is
        // never reached.
        pedido.url = QUrl((recusada ? FakePeer::RefusedUrl() : peer.url()).toString() + QStringLiteral("/viagem"));
        pedido.body = "{}";
        // Short, so the row that waits for the time limit does not hold up the run.
        pedido.timeoutMs = 300;
        HttpClient http;
        const HttpResponse resposta = http.send(pedido);
        QCOMPARE(FalhaResposta(resposta, TFormatoResposta::Json), falha);
        QCOMPARE(RespostaParaAtendente(resposta, TFormatoResposta::Json, kEnvio), palavras);
        // No transport text, no spoilt byte.
        if (!resposta.error.isEmpty())
            QVERIFY2(!palavras.contains(resposta.error), qPrintable(resposta.error));
        // For a whole answer the words are the service's own body, so only the composed sentences
        // have to pass as readable.
        QVERIFY(falha == TFalhaServico::Nenhuma || TextoLegivel(palavras));
    }

    void aLookupThatFailsClaimsNothingAtTheService()
    {
        TAssuntoServico consulta = kEnvio;
        // A lookup changes nothing at the service and can be repeated freely, so the same dropped
        // connection gets no warning.
        consulta.altera = false;
        QCOMPARE(TextoFalhaServico(TFalhaServico::Interrompida, consulta),
                 QStringLiteral("a conexão caiu antes da resposta para a viagem do romaneio 700"));
        // A refusal has no warning either, even for a request that would change something.
        QCOMPARE(TextoFalhaServico(TFalhaServico::Recusada, kEnvio),
                 QStringLiteral("o serviço recusou a conexão para a viagem do romaneio 700; nada foi enviado"));
    }

    void theSentenceStandsAloneAndTellsTheCallersRecord()
    {
        // With an empty subject the sentence falls back to "o envio" and names no place to check.
        // Message() also adds the capital and the full stop that TextoFalhaServico() leaves out.
        const EFalhaServico falha(TFalhaServico::Incompleta, {});
        QCOMPARE(falha.Message(), QStringLiteral("A resposta do serviço para o envio chegou incompleta; o serviço pode já"
                                                 " ter atendido a solicitação: confira antes de repetir."));
        // Builds the sentence again for the caller's record, so code that catches the error can
        // name what it was sending, even if the thrower did not know.
        QCOMPARE(falha.Para({QStringLiteral("o CT-e 4001"), QStringLiteral("no portal de teste")}),
                 QStringLiteral("A resposta do serviço para o CT-e 4001 chegou incompleta; o serviço pode já ter atendido"
                                " a solicitação: confira no portal de teste antes de repetir."));
        // The status and the service's detail go in front of the warning, so the clerk reads the
        // cause first.
        const EFalhaServico http(TFalhaServico::ErroHttp, kEnvio, 503, QStringLiteral("Manutenção"));
        QCOMPARE(http.Para(kEnvio), QStringLiteral("O serviço respondeu HTTP 503 para a viagem do romaneio 700: Manutenção; o"
                                                   " serviço pode já ter atendido a solicitação: confira no sistema de"
                                                   " teste antes de repetir."));
        // An invalid request never left the program: the sentence opens with that, gives the
        // detail and has no warning.
        const EFalhaServico invalida(TFalhaServico::Invalida, kEnvio, 0, QStringLiteral("Endereço inválido: x"));
        QCOMPARE(invalida.Message(), QStringLiteral("Nada foi enviado para a viagem do romaneio 700: Endereço inválido: x."));
    }
};

QTEST_GUILESS_MAIN(TestFalhaServico)
#include "tst_falhaservico.moc"
