// The CT-e insurance endorsement against the fake insurers' service on
// loopback (https, the tests' CA): which CT-e go, what travels, how the
// answers read, and the failures.
#include "RegistroFixtura.h"

#include "integrations/core/AverbacaoCTe.h"
#include "support/FakeServicoAverbacao.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"
#include "support/TestCa.h"

#include <QLoggingCategory>
#include <QTest>

using namespace RegistroFixtura;

namespace {

// Holds an angle bracket and an ampersand, so a place that forgets XML escaping shows up, in the
// envelope as well as in the trace.
const QString kSenha = QStringLiteral("s<&nh@ 9");

// Returns the message of the Exception a call throws, or an empty string if none comes. Tests
// compare with the full text, so a call that wrongly succeeds fails the comparison too. Other
// exception types are not caught here.
QString falhaDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// Builds a reply whose kind is an element name: with TESTE, the head fields sit in a TESTE element
// inside RETORNO, followed by dentro. Both values go into one arg call, so a percent mark inside
// dentro is not replaced again.
QString resposta(const QString &tipo, const QString &dentro)
{
    return QStringLiteral("<RETORNO><%1><NUMDOC>123</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>2</FILIALDOC>"
                          "<CNPJEMISSOR>11222333000181</CNPJEMISSOR>%2</%1></RETORNO>")
        .arg(tipo, dentro);
}

// Shared by the reply rows; the date, hour and P-77 they expect come from here.
const QString kProtocolo =
    QStringLiteral("<PROTOCOLO><DATA>02/05/2024</DATA><HORA>10:11:12</HORA><PROTOCOLONUMERO>P-77</PROTOCOLONUMERO></PROTOCOLO>");

} // namespace

// QTest keeps table values by meta type, so the enum has to be known to Qt before it can be a
// column. The macro specialises a Qt template and must stand outside the anonymous namespace.
Q_DECLARE_METATYPE(TTipoRetorno)

class TestAverbacaoSoap : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeServicoAverbacao> servico;
    // Set for the length of one test: the tests' CA lets the module accept the fake's https
    // certificate, and endereco points the module at the fake.
    std::unique_ptr<ScopedSetting> ca;
    std::unique_ptr<ScopedSetting> endereco;

    // CT-e 500 (normal, issued) with one insurance row of the issuer at insurer 50.
    void cte(int tipo = 0, int responsavel = 4, const QVariant &situacao = {}, const QVariant &webService = 1,
             const QVariant &xml = QStringLiteral("<CTe><nCT>123</nCT></CTe>"),
             const QVariant &xmlCancel = QStringLiteral("<procEventoCTe>cancelado</procEventoCTe>"))
    {
        // The ids are fixed, so this can run once per database; init supplies a new one. A null
        // QVariant is stored as SQL null, which is how an unset flag, a missing situation or an
        // absent cancellation XML comes about.
        executa(*db, QStringLiteral("insert into kaldo_fis.seguradora (id_seguradora, nome, utiliza_web_service,"
                                    " codigo_atm, usuario_web_service, senha_web_service)"
                                    " values (50, 'Seguradora', ?, 'ATM-9', 'usuario.atm', ?)"),
                {webService, kSenha});
        executa(*db, QStringLiteral("insert into kaldo_fis.cte (id_cte, tipo_cte, arquivo_cte, xml_cancelamento)"
                                    " values (500, ?, ?, ?)"),
                {tipo, xml, xmlCancel});
        // This row joins CT-e 500 to insurer 50 and carries two of the values the selection looks
        // at, the responsible party and the situation.
        executa(*db, QStringLiteral("insert into kaldo_fis.cte_seguro (id_cte, id_seguradora, responsavel_seguro,"
                                    " situacao_averbacao) values (500, 50, ?, ?)"),
                {responsavel, situacao});
    }

private Q_SLOTS:
    // QTest calls this before each test and each data row, so no row sees the data of another. The
    // service must be up before its address can go into the setting.
    void init()
    {
        db = std::make_unique<DbFixture>();
        bancoHost(*db);
        servico = std::make_unique<FakeServicoAverbacao>();
        ca = std::make_unique<ScopedSetting>(QStringLiteral("HttpCaFile"), TestCa::CaFilePath().toLocal8Bit());
        endereco = std::make_unique<ScopedSetting>(QStringLiteral("AverbacaoCTeEndereco"), servico->endereco().toUtf8());
    }
    // Runs after a failed test too, so the settings do not leak into the next one. The order is
    // the reverse of init.
    void cleanup()
    {
        endereco.reset();
        ca.reset();
        servico.reset();
        db.reset();
    }

    // The first row is the accepted case and every later one changes a single column of it, so a
    // failing row names the condition at fault.
    void theSelectionDecidesWhatIsSent_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("responsavel");
        QTest::addColumn<QVariant>("situacao");
        QTest::addColumn<int>("webService");
        QTest::addColumn<TTipoRetorno>("esperado");
        const QVariant nula;
        QTest::newRow("issuer, no situation") << 0 << 4 << nula << 1 << trAverbado;
        QTest::newRow("issuer, pending") << 0 << 4 << QVariant(QStringLiteral("P")) << 1 << trAverbado;
        // A CT-e already marked A is sent again; of the situations in this table, C alone holds it
        // back.
        QTest::newRow("issuer, endorsed") << 0 << 4 << QVariant(QStringLiteral("A")) << 1 << trAverbado;
        QTest::newRow("endorsement cancelled") << 0 << 4 << QVariant(QStringLiteral("C")) << 1 << trNaoPossuiSeguradora;
        QTest::newRow("complement CT-e") << 1 << 4 << nula << 1 << trNaoPossuiSeguradora;
        QTest::newRow("substitute CT-e") << 3 << 4 << nula << 1 << trNaoPossuiSeguradora;
        QTest::newRow("taker responsible") << 0 << 5 << nula << 1 << trNaoPossuiSeguradora;
        // Responsible code 1 is turned down like 5; in this table 4 alone passes.
        QTest::newRow("issuer code 1") << 0 << 1 << nula << 1 << trNaoPossuiSeguradora;
        QTest::newRow("insurer without the service") << 0 << 4 << nula << 0 << trNaoUtilizaWebService;
        // Minus one stands for SQL null, which the test puts in its place. An unset flag has to
        // count like 0.
        QTest::newRow("insurer flag unset") << 0 << 4 << nula << -1 << trNaoUtilizaWebService;
    }
    void theSelectionDecidesWhatIsSent()
    {
        QFETCH(int, tipo);
        QFETCH(int, responsavel);
        QFETCH(QVariant, situacao);
        QFETCH(int, webService);
        QFETCH(TTipoRetorno, esperado);
        cte(tipo, responsavel, situacao, webService == -1 ? QVariant() : QVariant(webService));

        // Read apart from the endorsement to see the selection itself: retorno is 1 to send, 0
        // when the insurer does not use the service and -1 when no insurance row qualifies.
        const TEnvioAverbacao envio = LerDadosAverbacao(500);
        // The first argument chooses the operation: 0 endorses, and 1 sends the cancellation.
        const TXMLAverbacao r = TAverbacaoSeguroCTe().AverbarCTe(0, 500);
        QCOMPARE(r.tipoRetorno, esperado);
        // The right kind is not enough: a CT-e that is turned down must not reach the service at
        // all.
        QCOMPARE(servico->chamadas().size(), esperado == trAverbado ? 1 : 0);
        if (esperado == trAverbado) {
            QCOMPARE(envio.retorno, 1);
            QCOMPARE(r.NumDoc, QStringLiteral("123"));
            // The fake is new for every row, so this is the number of its first endorsement.
            QCOMPARE(r.ProtocoloAverbacao, QStringLiteral("0000000001"));
            QVERIFY2(r.XML.contains(QStringLiteral("<PROTOCOLONUMERO>0000000001</PROTOCOLONUMERO>")), qPrintable(r.XML));
        } else {
            QCOMPARE(envio.retorno, esperado == trNaoUtilizaWebService ? 0 : -1);
            QVERIFY(r.XML.isEmpty() && r.NumDoc.isEmpty() && r.ProtocoloAverbacao.isEmpty());
        }
    }

    // With no row in cte_seguro the outcome equals that of a row that does not qualify: -1, then
    // trNaoPossuiSeguradora, with empty fields and no call.
    void withoutAnInsuranceRowNothingIsSent()
    {
        executa(*db, QStringLiteral("insert into kaldo_fis.cte (id_cte, tipo_cte) values (500, 0)"), {});
        const TEnvioAverbacao envio = LerDadosAverbacao(500);
        QCOMPARE(envio.retorno, -1);
        QVERIFY(!envio.utilizaWebService && envio.usuario.isEmpty() && envio.senha.isEmpty() && envio.xmlCte.isEmpty());
        QCOMPARE(TAverbacaoSeguroCTe().AverbarCTe(0, 500).tipoRetorno, trNaoPossuiSeguradora);
        QVERIFY(servico->chamadas().isEmpty());
    }

    // The password must come back with its markup characters as stored, since escaping belongs to
    // the envelope and not to the reading. A null cancellation XML is read as an empty string.
    void theDataOfTheCTeAreReadAsStored()
    {
        cte(0, 4, {}, 1, QStringLiteral("<CTe/>"), QVariant());
        const TEnvioAverbacao envio = LerDadosAverbacao(500);
        QVERIFY(envio.utilizaWebService);
        QCOMPARE(envio.usuario, QStringLiteral("usuario.atm"));
        QCOMPARE(envio.senha, kSenha);
        QCOMPARE(envio.codAtm, QStringLiteral("ATM-9"));
        QCOMPARE(envio.xmlCte, QStringLiteral("<CTe/>"));
        QCOMPARE(envio.xmlCteCancel, QString());
    }

    // The CT-e is text inside the xmlCTe element, so its own tags are escaped once. ISO-8859-1 has
    // ç and ú as the bytes E7 and FA but no euro sign, which therefore goes as the character
    // reference 8364. Parsing the envelope again must give back the stored XML.
    void theCTeTravelsInLatin1EscapedInsideXmlCTe()
    {
        cte(0, 4, {}, 1, QStringLiteral("<CTe><xObs>Açúcar 10€</xObs></CTe>"));
        TAverbacaoSeguroCTe().AverbarCTe(0, 500);
        // Kept in a local variable because the reference below points into the list, which has to
        // outlive it.
        const auto chamadas = servico->chamadas();
        QCOMPARE(chamadas.size(), 1);
        const FakeServicoAverbacao::Chamada &c = chamadas.first();
        // The double quotes are part of the header value, not of the test's notation.
        QCOMPARE(c.soapAction, QStringLiteral("\"urn:ATMWebSvr#averbaCTe20\""));
        QCOMPARE(c.contentType, QByteArray("text/xml; charset=ISO-8859-1"));
        QVERIFY2(c.envelope.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), c.envelope.constData());
        // The literal is split after xfa because a hex escape takes every hex digit that follows,
        // and the first letters of car would be swallowed.
        QVERIFY2(c.envelope.contains("&lt;CTe&gt;&lt;xObs&gt;A\xe7\xfa" "car 10&#8364;&lt;/xObs&gt;&lt;/CTe&gt;"),
                 c.envelope.constData());
        QCOMPARE(c.xmlCTe, QStringLiteral("<CTe><xObs>Açúcar 10€</xObs></CTe>"));
        QCOMPARE(c.usuario, QStringLiteral("usuario.atm"));
        QCOMPARE(c.senha, kSenha);
        QCOMPARE(c.codatm, QStringLiteral("ATM-9"));
    }

    void theCancellationSendsItsXml_data()
    {
        QTest::addColumn<QVariant>("xmlCancel");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("stored") << QVariant(QStringLiteral("<procEventoCTe>c</procEventoCTe>"))
                                << QStringLiteral("<procEventoCTe>c</procEventoCTe>");
        // A CT-e without a stored cancellation XML is still sent, with empty content.
        QTest::newRow("none stored") << QVariant() << QString();
    }
    void theCancellationSendsItsXml()
    {
        QFETCH(QVariant, xmlCancel);
        QFETCH(QString, enviado);
        // The CT-e's own XML is present in both rows, so sending it in place of the cancellation
        // XML would show.
        cte(0, 4, {}, 1, QStringLiteral("<CTe/>"), xmlCancel);
        TAverbacaoSeguroCTe().AverbarCTe(1, 500);
        const auto chamadas = servico->chamadas();
        QCOMPARE(chamadas.size(), 1);
        QCOMPARE(chamadas.first().xmlCTe, enviado);
        // An empty parsed value alone would not prove that the element was there, so the envelope
        // text is checked as well.
        if (enviado.isEmpty())
            QVERIFY2(chamadas.first().envelope.contains("<xmlCTe xsi:type=\"xsd:string\"></xmlCTe>"),
                     chamadas.first().envelope.constData());
    }

    void repliesReadAsTheirKind_data()
    {
        QTest::addColumn<QString>("retorno");
        QTest::addColumn<TTipoRetorno>("tipo");
        QTest::addColumn<QStringList>("campos");  // NumDoc, Data, Hora, Protocolo, CodigoErro, DescCompletaErro
        QTest::newRow("endorsed") << resposta(QStringLiteral("AVERBADO"), kProtocolo) << trAverbado
                                  << QStringList{"123", "02/05/2024", "10:11:12", "P-77", "", ""};
        // The whole reply goes to small letters, values included. Tags must match in either case,
        // while p-77 shows that values are passed on as they come.
        QTest::newRow("tags in small letters")
            << resposta(QStringLiteral("AVERBADO"), kProtocolo).toLower() << trAverbado
            << QStringList{"123", "02/05/2024", "10:11:12", "p-77", "", ""};
        QTest::newRow("test mode") << resposta(QStringLiteral("TESTE"), kProtocolo) << trTeste
                                   << QStringList{"123", "02/05/2024", "10:11:12", "P-77", "", ""};
        // This error carries a protocol block too, yet date, hour and protocol must stay empty.
        QTest::newRow("error 002")
            << resposta(QStringLiteral("ERRO"),
                        QStringLiteral("<ERRODETALHE><CODIGO>002</CODIGO><VALORENVIADO>10</VALORENVIADO>"
                                       "<VALORESPERADO>20</VALORESPERADO><LIMITE>30</LIMITE>"
                                       "<DESCCOMPLETA>Valor acima do limite</DESCCOMPLETA>%1</ERRODETALHE>")
                            .arg(kProtocolo))
            << trErroAverbacao << QStringList{"123", "", "", "", "002", "Valor acima do limite"};
        // Code 001 is an error reply that counts as endorsed: the kind becomes trAverbado and the
        // protocol is read, while code and description are kept.
        QTest::newRow("error 001 endorsed before")
            << resposta(QStringLiteral("ERRO"), QStringLiteral("<ERRODETALHE><CODIGO>001</CODIGO>"
                                                               "<DESCCOMPLETA>Já averbado</DESCCOMPLETA>%1</ERRODETALHE>")
                                                    .arg(kProtocolo))
            << trAverbado << QStringList{"123", "02/05/2024", "10:11:12", "P-77", "001", "Já averbado"};
        // A missing HORA empties that field alone. P-78 behind it is still read, so the fields are
        // found by name and not by position.
        QTest::newRow("a named child missing")
            << resposta(QStringLiteral("AVERBADO"),
                        QStringLiteral("<PROTOCOLO><DATA>02/05/2024</DATA><PROTOCOLONUMERO>P-78</PROTOCOLONUMERO></PROTOCOLO>"))
            << trAverbado << QStringList{"123", "02/05/2024", "", "P-78", "", ""};
        // AVERBADO is the outermost element here and has no child of that kind, so number and
        // protocol are not read although both are present.
        QTest::newRow("no child of its kind")
            << QStringLiteral("<AVERBADO><NUMDOC>123</NUMDOC>%1</AVERBADO>").arg(kProtocolo) << trErroAverbacao
            << QStringList{"", "", "", "", "", ""};
        QTest::newRow("neither kind") << QStringLiteral("<RETORNO><OK/></RETORNO>") << trErroAverbacao
                                      << QStringList{"", "", "", "", "", ""};
    }
    void repliesReadAsTheirKind()
    {
        QFETCH(QString, retorno);
        QFETCH(TTipoRetorno, tipo);
        QFETCH(QStringList, campos);
        const TXMLAverbacao r = LerRetornoAverbacao(retorno);
        QCOMPARE(r.tipoRetorno, tipo);
        // The reply text is kept whatever the kind, even where no field could be read from it.
        QCOMPARE(r.XML, retorno);
        // The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE((QStringList{r.NumDoc, r.DataAverbacao, r.HoraAverbacao, r.ProtocoloAverbacao, r.CodigoErro,
                              r.DescCompletaErro}),
                 campos);
        // Selects the error 002 row, since the other error rows expect no document number. The
        // values 10, 20 and 30 come from its detail block.
        if (tipo == trErroAverbacao && !campos.first().isEmpty()) {
            QCOMPARE(r.ValorEnviado, QStringLiteral("10"));
            QCOMPARE(r.ValorEsperado, QStringLiteral("20"));
            QCOMPARE(r.Limite, QStringLiteral("30"));
            QCOMPARE(r.SerieDoc, QStringLiteral("1"));
            QCOMPARE(r.FilialDoc, QStringLiteral("2"));
            QCOMPARE(r.CNPJEmissor, QStringLiteral("11222333000181"));
        }
    }

    void aReplyThatDoesNotReadRaisesItInWords_data()
    {
        QTest::addColumn<QString>("retorno");
        QTest::addColumn<QString>("falha");
        // Goes with replies that cannot be read: the request has reached the service by then, so
        // the user is told to check before repeating it.
        const QString talvez = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no portal de "
                                              "averbação da seguradora antes de repetir.");
        QTest::newRow("not well-formed") << "<RETORNO><AVERBADO><NUMDOC>1</NUMDOC></RETORNO>"
                                         << "A resposta do serviço para a averbação do CT-e não pôde ser lida" + talvez;
        // The nesting is right as far as it goes and just the end is missing, which has to be told
        // apart from the mismatched tags of the row above.
        QTest::newRow("cut short") << "<RETORNO><AVERBADO><NUMDOC>1</NUMDOC>"
                                   << "A resposta do serviço para a averbação do CT-e chegou incompleta" + talvez;
        QTest::newRow("empty") << "" << "O serviço respondeu sem conteúdo para a averbação do CT-e" + talvez;
        // Plain text counts as the service's own message and is raised as it stands, without the
        // suffix.
        QTest::newRow("the service's words") << "Serviço em manutenção" << "Serviço em manutenção";
    }
    void aReplyThatDoesNotReadRaisesItInWords()
    {
        QFETCH(QString, retorno);
        QFETCH(QString, falha);
        cte();
        servico->responde(retorno);
        QCOMPARE(falhaDe([] { TAverbacaoSeguroCTe().AverbarCTe(0, 500); }), falha);
    }

    // The text of a SOAP fault must reach the caller word for word, with nothing added.
    void aFaultRaisesItsText()
    {
        cte();
        servico->falhaSoap(QStringLiteral("Usuário ou senha inválidos"));
        QCOMPARE(falhaDe([] { TAverbacaoSeguroCTe().AverbarCTe(0, 500); }), QStringLiteral("Usuário ou senha inválidos"));
    }

    void aTransportFailureRaises()
    {
        cte();
        // The fake's peer drops the connection. The test asks for some message and does not fix
        // its wording.
        servico->peer().fail(FakeServicoAverbacao::kCaminho, FakePeer::Failure::Drop);
        QVERIFY(!falhaDe([] { TAverbacaoSeguroCTe().AverbarCTe(0, 500); }).isEmpty());
    }

    // An absent and a blank setting give the same message, so blanks do not count as an address.
    // The http row expects the refused address to be quoted back.
    void theEndpointMustBeAnHttpsSetting_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<QString>("falha");
        QTest::newRow("absent") << QByteArray()
                                << QStringLiteral("Endereço do serviço de averbação não configurado (AverbacaoCTeEndereco).");
        QTest::newRow("blank") << QByteArray("  ")
                               << QStringLiteral("Endereço do serviço de averbação não configurado (AverbacaoCTeEndereco).");
        QTest::newRow("plain http") << QByteArray("http://127.0.0.1:1/index.soap")
                                    << QStringLiteral("O endereço do serviço de averbação deve ser https: http://127.0.0.1:1/index.soap");
    }
    void theEndpointMustBeAnHttpsSetting()
    {
        QFETCH(QByteArray, valor);
        QFETCH(QString, falha);
        cte();
        // Replaces the address set by init until this function returns, so it has ended before
        // cleanup takes down the outer setting.
        ScopedSetting outro(QStringLiteral("AverbacaoCTeEndereco"), valor);
        QCOMPARE(falhaDe([] { TAverbacaoSeguroCTe().AverbarCTe(0, 500); }), falha);
        QVERIFY(servico->chamadas().isEmpty());
        // Looks below the service as well, so a request that did not become a recorded call would
        // still be noticed.
        QVERIFY(servico->peer().requests().isEmpty());
    }

    void otherOperationsAreDeclaredAndRefused()
    {
        QCOMPARE(ATMWebSvrOperacoes().size(), 6);
        // value gives a default element when the index is out of range, so a shorter list fails
        // the comparison instead of stopping the program.
        QCOMPARE(ATMWebSvrOperacoes().value(3).nome, QStringLiteral("averbaATM"));
        QCOMPARE(ATMWebSvrOperacoes().value(3).parametros.size(), 49);
        const auto porta = ObterServicoAverbacao();
        // An operation other than the ones the module calls is refused by an exception that
        // carries the operation's name.
        QCOMPARE(falhaDe([&] { porta->Invoca(QStringLiteral("listaErros")); }),
                 QStringLiteral("A operação listaErros do serviço ATMWebSvr não é chamada por este módulo."));
        QCOMPARE(falhaDe([] { ObterServicoAverbacao(true); }),
                 QStringLiteral("O serviço de averbação é chamado sem WSDL neste módulo."));
    }

    void thePasswordShowsInNoTraceLine()
    {
        cte();
        // The trace is written at debug level, so the category has to be switched on before the
        // call.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.averbacao.debug=true"));
        MessageLog log;
        TAverbacaoSeguroCTe().AverbarCTe(0, 500);
        // Reset before the checks, because a failing QVERIFY returns at once and would leave the
        // trace on for later tests.
        QLoggingCategory::setFilterRules(QString());
        // Keeps the test from passing on an empty log, in which no password could be found either.
        QVERIFY(log.lines().size() >= 2);
        QVERIFY2(log.text().contains(QStringLiteral("<senha xsi:type=\"xsd:string\">********</senha>")), qPrintable(log.text()));
        // Tries the full password, its escaped beginning and a shorter raw piece, so a mask that
        // covers one form or just a part still fails.
        for (const QString &forma : {kSenha, QStringLiteral("s&lt;&amp;nh@"), QStringLiteral("s<&nh")})
            QVERIFY2(!log.text().contains(forma), qPrintable(log.text()));
    }
};

// Runs the tests under a QCoreApplication, which Qt networking needs, without a GUI. The moc
// output is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAverbacaoSoap)
#include "tst_averbacaosoap.moc"
