// The SOAP 1.1 layer against a fake peer on loopback: the envelope as it
// travels in each charset, the answer's element, faults, error statuses,
// replies that are no envelope, transport failures and the secrets' mask.
#include "platform/core/Soap.h"
#include "support/FakePeer.h"

#include <QTest>

namespace {

// The assertions and the SOAPAction check spell this namespace out again as urn:teste, and so does
// the canned answer in init, so a change here has to be made in those literals too.
const QString kNs = QStringLiteral("urn:teste");

// Wraps corpo in a UTF-8 envelope. The text goes in as it is, so the caller must hand over markup
// that is already escaped, and broken markup stays broken, which some failure rows rely on. It is
// joined with + and not with arg, so a percent sign in corpo has no special meaning. An empty
// corpo gives an envelope with an empty Body.
QByteArray resposta(const QString &corpo)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body>")
            + corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toUtf8();
}

// The text is escaped before it enters the fault, so one holding markup still makes a well-formed
// answer: p<& travels as p&lt;&amp; and the client's reader turns it back.
QByteArray faultComTexto(const QString &texto)
{
    return resposta(QStringLiteral("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%1</faultstring>"
                                   "</soap:Fault>")
                        .arg(texto.toHtmlEscaped()));
}

// An envelope with one operation holding the text parameter and the password.
TElementoSoap chama(TClienteSoap &cliente, const QUrl &url, TCharsetSoap charset, const QString &valor,
                    const QString &senha = QStringLiteral("senha-secreta"))
{
    TEnvelopeSoap envelope(charset);
    // This is the envelope's own writer, held by reference: what is written through it lands
    // inside the Body, and the elements opened here must be closed before the envelope is sent.
    QXmlStreamWriter &w = envelope.corpo();
    w.writeStartElement(QStringLiteral("Operacao"));
    // Must follow the start tag directly, while it is still open for attributes. With kNs as the
    // default namespace the children come out without a prefix, as the <valor> and <senha> that
    // the tests search for in the bytes.
    w.writeDefaultNamespace(kNs);
    w.writeTextElement(kNs, QStringLiteral("valor"), valor);
    // The password takes its own route instead of writeTextElement; the secrets test expects a
    // value written this way to be masked in the trace and in a fault's text.
    envelope.escreveSegredo(kNs, QStringLiteral("senha"), senha);
    w.writeEndElement();
    return cliente.Chama(url, kNs + QStringLiteral("/Operacao"), envelope);
}

// Runs f and flattens what it throws into "Class|message", such as "ESoapFault|Login inválido", so
// that one comparison checks both type and text. When nothing is thrown the result is empty and
// matches none of the expected failures. An exception that does not derive from Exception passes
// through.
QString falhaDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        // The exception is caught by reference, so the object is still the one thrown when its
        // class name is asked for.
        return e.ClassName() + QLatin1Char('|') + e.Message();
    }
    return {};
}

} // namespace

// Sends real HTTP requests from a TClienteSoap to a FakePeer that init starts afresh. A test first
// sets reply, or tells the peer to fail, then calls chama, and afterwards reads what the peer
// received, what came back as an element, or what falhaDe caught.
class TestSoap : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakePeer> peer;
    QUrl url;
    // What the peer answers next. The route reads it when a request arrives, so a test may replace
    // it at any point before its call.
    FakePeer::Reply reply;

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so a reply changed
    // by one row does not reach the next.
    void init()
    {
        peer = std::make_unique<FakePeer>();
        url = QUrl(peer->url().toString() + QStringLiteral("/servico"));
        // The default answer. Its &amp; has to come back as a plain & in Mensagem, which shows
        // that the text is decoded on the way in.
        reply = {200, resposta(QStringLiteral("<OperacaoResponse xmlns=\"urn:teste\"><OperacaoResult><Id>7</Id>"
                                              "<Mensagem>ok &amp; pronto</Mensagem></OperacaoResult>"
                                              "</OperacaoResponse>")),
                 "text/xml; charset=utf-8"};
        // The lambda captures this and copies the member at request time; capturing the reply by
        // value would freeze the default answer.
        peer->route("POST", QStringLiteral("/servico"), [this](const FakePeer::Request &) { return reply; });
    }
    void cleanup() { peer.reset(); }

    void theEnvelopeTravelsInItsCharset_data()
    {
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("declaracao");
        QTest::addColumn<QByteArray>("noCorpo");
        // UTF-8 can hold every character of the value, so only the angle brackets are escaped and
        // the euro sign travels as its own bytes.
        QTest::newRow("utf-8") << int(TCharsetSoap::Utf8) << QStringLiteral("ação € <x>")
                               << QByteArray("text/xml; charset=utf-8")
                               << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>")
                               << QStringLiteral("ação € &lt;x&gt;").toUtf8();
        // In Latin-1 ç and ã are the single bytes E7 and E3. The euro sign (U+20AC, 8364) and the
        // emoji (U+1F600, 128512) have no byte there and become decimal references. The emoji is
        // two UTF-16 units in a QString but must give one reference, not two.
        QTest::newRow("latin-1") << int(TCharsetSoap::Latin1) << QStringLiteral("ação € 😀 <x>")
                                 << QByteArray("text/xml; charset=ISO-8859-1")
                                 << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                                 << QByteArray("a\xe7\xe3o &#8364; &#128512; &lt;x&gt;");
    }
    void theEnvelopeTravelsInItsCharset()
    {
        QFETCH(int, charset);
        QFETCH(QString, valor);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, declaracao);
        QFETCH(QByteArray, noCorpo);
        TClienteSoap cliente;
        const TElementoSoap r = chama(cliente, url, TCharsetSoap(charset), valor);

        // value(0) yields an empty request if none arrived, so the comparisons below fail instead
        // of reading past the list.
        const FakePeer::Request pedido = peer->requests().value(0);
        QCOMPARE(pedido.header("Content-Type"), contentType);
        // The quotes are part of the header's value, as SOAP 1.1 writes it.
        QCOMPARE(pedido.header("SOAPAction"), QByteArray("\"urn:teste/Operacao\""));
        QVERIFY2(pedido.body.startsWith(QByteArray(declaracao + "<soap:Envelope")), pedido.body.constData());
        QVERIFY2(pedido.body.contains(QByteArray("<valor>" + noCorpo + "</valor>")), pedido.body.constData());
        // What the peer reads is the text that was written.
        const QString lido = charset == int(TCharsetSoap::Latin1) ? QString::fromLatin1(pedido.body)
                                                                  : QString::fromUtf8(pedido.body);
        // The reader meant for answers also takes the request, since it returns the element inside
        // the Body. It resolves the character references, so the Latin-1 row must give back the
        // original value, emoji included.
        const TElementoSoap operacao = LeRespostaSoap(lido);
        QCOMPARE(operacao.nome, QStringLiteral("Operacao"));
        QCOMPARE(operacao.ns, kNs);
        QCOMPARE(operacao.textoFilho(QStringLiteral("valor")), valor);

        QCOMPARE(r.nome, QStringLiteral("OperacaoResponse"));
        QCOMPARE(r.filhos.value(0).textoFilho(QStringLiteral("Mensagem")), QStringLiteral("ok & pronto"));
    }

    void failuresRaiseWithTheirText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("falha");
        // A fault raises ESoapFault with its faultstring whether the status is 500 or, as in the
        // next row, 200.
        QTest::newRow("fault 500") << 500 << faultComTexto(QStringLiteral("Login inválido"))
                                   << QStringLiteral("ESoapFault|Login inválido");
        QTest::newRow("fault 200") << 200 << faultComTexto(QStringLiteral("Viagem já existe"))
                                   << QStringLiteral("ESoapFault|Viagem já existe");
        // The clerk's words: the record the client was told of, the
        // service's own words of an error status, never the parser's.
        const QString atendeu = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no serviço de teste"
                                               " antes de repetir.");
        QTest::newRow("500 without envelope")
            << 500 << QByteArray("<html>erro</html>")
            << QStringLiteral("EFalhaServico|O serviço respondeu HTTP 500 para o pedido 7: <html>erro</html>") + atendeu;
        // A body with control characters is not quoted; the message keeps only the status, unlike
        // the readable HTML of the row above.
        QTest::newRow("500 spoilt") << 500 << QByteArray("\x1c\x01erro")
                                    << QStringLiteral("EFalhaServico|O serviço respondeu HTTP 500 para o pedido 7") + atendeu;
        // A 404 raises even though its body is a valid envelope, and the message ends without the
        // warning that the service may have acted.
        QTest::newRow("404 with an answer") << 404 << resposta(QStringLiteral("<x/>"))
                                            << QStringLiteral("EFalhaServico|O serviço respondeu HTTP 404 para o pedido 7.");
        QTest::newRow("not an envelope")
            << 200 << QByteArray("<Retorno>1</Retorno>")
            << QStringLiteral("EFalhaServico|A resposta do serviço para o pedido 7 não pôde ser lida") + atendeu;
        // An envelope with an empty Body reads the same as the zero bytes of the last row: no
        // content.
        QTest::newRow("empty body") << 200 << resposta(QString())
                                    << QStringLiteral("EFalhaServico|O serviço respondeu sem conteúdo para o pedido 7")
                                           + atendeu;
        QTest::newRow("not well-formed")
            << 200 << resposta(QStringLiteral("<a><b></a>"))
            << QStringLiteral("EFalhaServico|A resposta do serviço para o pedido 7 não pôde ser lida") + atendeu;
        // The XML declaration takes 38 bytes, so 60 bytes end inside the Envelope start tag. Input
        // that stops early gets a message of its own, apart from that for tags that do not match.
        QTest::newRow("cut short") << 200 << resposta(QStringLiteral("<a>1</a>")).left(60)
                                   << QStringLiteral("EFalhaServico|A resposta do serviço para o pedido 7 chegou incompleta")
                                          + atendeu;
        QTest::newRow("nothing") << 200 << QByteArray() << QStringLiteral("EFalhaServico|O serviço respondeu sem conteúdo"
                                                                          " para o pedido 7")
                                                               + atendeu;
    }
    void failuresRaiseWithTheirText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, falha);
        reply = {status, corpo, "text/xml; charset=utf-8"};
        TClienteSoap cliente;
        // The first text names the request within the messages, the second says where to check
        // before repeating. The transport test leaves both unset and gets "o envio" and no place.
        cliente.assunto = {QStringLiteral("o pedido 7"), QStringLiteral("no serviço de teste")};
        QCOMPARE(falhaDe([&] { chama(cliente, url, TCharsetSoap::Utf8, QStringLiteral("x")); }), falha);
    }

    void transportFailuresReadAsTheClerksWords_data()
    {
        // 0 is this test's own mark for a refused connection; the other rows carry a
        // FakePeer::Failure as int, so those values must differ from 0.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("falha");
        const QString atendeu = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira antes de repetir.");
        // A refused connection is the one case here where nothing left the machine, so its text
        // carries no warning about a request already served.
        QTest::newRow("refused") << 0 << QStringLiteral("EFalhaServico|O serviço recusou a conexão para o envio; nada foi enviado.");
        QTest::newRow("dropped") << int(FakePeer::Failure::Drop)
                                 << QStringLiteral("EFalhaServico|A conexão caiu antes da resposta para o envio") + atendeu;
        QTest::newRow("timed out") << int(FakePeer::Failure::Timeout)
                                   << QStringLiteral("EFalhaServico|O serviço não respondeu a tempo para o envio") + atendeu;
    }
    void transportFailuresReadAsTheClerksWords()
    {
        QFETCH(int, tipo);
        QFETCH(QString, falha);
        TClienteSoap cliente;
        // Keeps the timed-out row short, since that row waits for the whole limit.
        cliente.timeoutMs = 300;
        QStringList linhas;
        cliente.http.trace = [&linhas](const QString &l) { linhas << l; };
        QUrl destino = url;
        if (tipo == 0)
            destino = QUrl(FakePeer::RefusedUrl().toString() + QStringLiteral("/servico"));
        else
            peer->fail(QStringLiteral("/servico"), FakePeer::Failure(tipo));
        QCOMPARE(falhaDe([&] { chama(cliente, destino, TCharsetSoap::Utf8, QStringLiteral("x")); }), falha);
        // The transport's own text stays in the trace: the answer line is
        // the status and that text.
        QCOMPARE(linhas.size(), 2);
        // Takes the first line of the last trace entry and drops its first word, so "S some text"
        // leaves "some text", the transport's own wording.
        const QString transporte = linhas.last().section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(' '), 1);
        QVERIFY2(!transporte.isEmpty() && !falha.contains(transporte), qPrintable(linhas.last()));
    }

    void aSecretShowsInNoTraceLineNorFaultText_data()
    {
        QTest::addColumn<int>("charset");
        QTest::newRow("utf-8") << int(TCharsetSoap::Utf8);
        QTest::newRow("latin-1") << int(TCharsetSoap::Latin1);
    }
    void aSecretShowsInNoTraceLineNorFaultText()
    {
        QFETCH(int, charset);
        // Mixes markup characters, a letter that Latin-1 has, the euro sign that it lacks and a
        // quote, so the written form differs from the typed one and also between the two charsets.
        const QString senha = QStringLiteral("p<&ç€\"x");
        // A peer that echoes what it was sent.
        reply = {500, faultComTexto(QStringLiteral("senha recusada: ") + senha), "text/xml; charset=utf-8"};
        TClienteSoap cliente;
        QStringList linhas;
        cliente.http.trace = [&linhas](const QString &l) { linhas << l; };
        const QString falha =
            falhaDe([&] { chama(cliente, url, TCharsetSoap(charset), QStringLiteral("x"), senha); });
        QCOMPARE(falha, QStringLiteral("ESoapFault|senha recusada: ********"));
        QCOMPARE(linhas.size(), 2);
        // The escaped start of the password, cut before the euro sign because from there on the
        // two charsets write it differently. The &#8364; check covers the Latin-1 tail, and no
        // other value in this call holds a euro sign.
        const QString escrito = QStringLiteral("p&lt;&amp;ç");
        for (const QString &linha : linhas) {
            QVERIFY2(!linha.contains(senha) && !linha.contains(escrito) && !linha.contains(QStringLiteral("&#8364;"))
                         && !linha.contains(QStringLiteral("p<&")),
                     qPrintable(linha));
        }
        QVERIFY2(linhas.first().contains(QStringLiteral("<senha>********</senha>")), qPrintable(linhas.first()));
    }

    void undeclaredOperationsAreNamedInTheirError()
    {
        const QList<TOperacaoSoapDeclarada> tabela{{QStringLiteral("Autenticar"), ParametrosSoap(QStringLiteral("Login Senha")),
                                                    QStringLiteral("Retorno")}};
        // Names are split at the blank, and one given without a type counts as string.
        QCOMPARE(tabela.first().parametros.value(1), qMakePair(QStringLiteral("Senha"), QStringLiteral("string")));
        // An operation that is in the table but not called by the module reads differently from
        // one that the table does not have, as Outra below.
        QCOMPARE(falhaDe([&] { FalhaOperacaoNaoChamada(tabela, QStringLiteral("Servico"), QStringLiteral("Autenticar")); }),
                 QStringLiteral("Exception|A operação Autenticar do serviço Servico não é chamada por este módulo."));
        QCOMPARE(falhaDe([&] { FalhaOperacaoNaoChamada(tabela, QStringLiteral("Servico"), QStringLiteral("Outra")); }),
                 QStringLiteral("Exception|O serviço Servico não tem a operação Outra."));
    }
};

// Runs on a core application, so no display is needed. The .moc include after it supplies the
// meta-object code of a class declared in a .cpp.
QTEST_GUILESS_MAIN(TestSoap)
#include "tst_soap.moc"
