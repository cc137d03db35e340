// The SOAP trip export of a load list against the fake trip-monitoring
// service on loopback: the contract's flags on the wire, the trip the four
// queries build, the readable copies, the outcomes recorded on the load
// list, the configuration checks and the cancellation.
#include "MonitoramentoSoapFixtura.h"

#include "integrations/core/MonitoramentoViagemSoap.h"
#include "platform/core/FormatSettings.h"
#include "support/FakeMonitoramentoSoap.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTest>
#include <ctime>

using namespace RegistroFixtura;
using namespace MonitoramentoSoapFixtura;
using namespace SiviraFullWebService;

namespace {

// Failed sends and failed cancellations both carry this prefix. Configuration messages and the
// service's own "id - message" answers come without it.
const QString kFalha = QStringLiteral("Falha no envio do XML. Erro: ");
// The golden copies name the service's address (the fake's port varies) and
// the days left to a validity date (counted from today) by these marks.
const QString kNsGolden = QStringLiteral("{NS}");

// What one call hands back through its reference parameters. For a cancellation xmlEnvio stays
// empty, because cancela() has no request copy to pass on.
struct Envio
{
    QString xmlEnvio, xmlRetorno, mensagem;
    // A start value that no test expects, unlike the -1 of a failure, so a call that leaves the
    // code unwritten cannot pass for one that set it.
    int codigo = -99;
};

// Sends for company 1 with a service object of its own per call, so nothing is carried from one
// send to the next through the object. Tests about another company must call the service directly.
Envio envia(double romaneio = 100, bool gravar = true)
{
    Envio e;
    TMonitoramentoViagemSoap servico;
    servico.EnviarViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.codigo, 1, romaneio, gravar, e.mensagem);
    return e;
}

// The defaults match the fixture's load list 100 and the id 7001 that an accepted send returns.
// The load list goes in as text here, while envia() passes it as a number.
Envio cancela(int protocolo = 7001, const QString &romaneio = QStringLiteral("100"), bool gravar = true)
{
    Envio e;
    TMonitoramentoViagemSoap servico;
    servico.CancelarViagemMonitoramento(protocolo, romaneio, QString(), 1, e.xmlRetorno, e.codigo, gravar, e.mensagem);
    return e;
}

QString golden(const QString &nome)
{
    QFile f(qEnvironmentVariable("KALDO_TEST_DATA") + QStringLiteral("/") + nome);
    // A missing file yields a text with its name instead of an empty string, so the comparison
    // fails with the cause in its output and cannot match an empty copy.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(missing golden file %1)").arg(nome);
    return QString::fromUtf8(f.readAll());
}

// The property's element of an element read back: nullptr when absent.
const TElementoSoap *propriedade(const TElementoSoap &e, const QString &nome)
{
    return e.filho(nome);
}

// Keeps the order of the elements, so one comparison with a list checks presence, absence and
// sequence together.
QList<QString> nomes(const TElementoSoap &e)
{
    QList<QString> out;
    for (const TElementoSoap &f : e.filhos)
        out << f.nome;
    return out;
}

// The trip as ImportarViagem carries it, read back.
TElementoSoap viagemNoFio(const FakeMonitoramentoSoap &fake)
{
    const auto chamadas = fake.chamadas();
    // Without a recorded call the result is an element with no children: later lookups in it give
    // nullptr, and the tests that check the pointer fail there.
    if (chamadas.isEmpty())
        return {};
    const TElementoSoap *v = chamadas.last().elemento.filho(QStringLiteral("Viagem"));
    // The pointer leads into the local list of calls, which ends with this function, so the
    // element is returned as a copy.
    return v ? *v : TElementoSoap{};
}

} // namespace

// Qt Test runs init() and cleanup() around each slot and also around each data row, so every row
// starts from a new database fixture and a new fake. A change made to the parameters or the load
// list in one row is not meant to reach the next.
class TestMonitoramentoSoap : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeMonitoramentoSoap> fake;

    // The column name is pasted into the SQL, so an expression would work too. The QVariant is
    // returned unconverted to let callers tell a null column from an empty or zero one.
    QVariant campoRomaneio(const QString &coluna, int numero = 100)
    {
        return db->scalar(QStringLiteral("select %1 from kaldo_ven.romaneio where sequencial_romaneio = %2")
                              .arg(coluna)
                              .arg(numero));
    }
    // Takes a whole "column = value" assignment as raw SQL, quotes included, which lets a data row
    // set a number, a text or null. Only company 1 is changed.
    void parametro(const QString &atribuicao)
    {
        db->exec(QStringLiteral("update kaldo_ven.parametros set ") + atribuicao + QStringLiteral(" where codigo_empresa = 1"));
    }
    // The number of days is taken from the database clock, not from the test process. Seconds are
    // divided by 86400 and the fraction is cut off: 10.7 days left give 10.
    QString diasValidade()
    {
        return db->scalar(QStringLiteral("select trunc(extract(epoch from (timestamp '%1' - kaldo.sysdate())) / 86400)")
                              .arg(kValidade))
            .toString();
    }

private Q_SLOTS:
    // The order matters: the fake must be listening before parametros() runs, since its address,
    // with a port that varies, is written into the company's parameters.
    void init()
    {
        db = std::make_unique<DbFixture>();
        bancoHost(*db);
        fake = std::make_unique<FakeMonitoramentoSoap>();
        parametros(*db, fake->endereco());
        romaneio(*db);
    }
    void cleanup()
    {
        fake.reset();
        db.reset();
    }

    // Checks the raw request rather than the copies: here the real password has to be present,
    // whereas the copies show it masked. With no namespace setting, the service's address serves
    // as the namespace.
    void theRequestIsImportarViagemInTheNamespace()
    {
        const Envio e = envia();
        QCOMPARE(e.codigo, 7001);
        const auto chamadas = fake->chamadas();
        QCOMPARE(chamadas.size(), 1);
        const FakeMonitoramentoSoap::Chamada &c = chamadas.first();
        // The quotes belong to the SOAPAction header value itself, so the expected text contains
        // them.
        QCOMPARE(c.soapAction, QLatin1Char('"') + fake->endereco() + QStringLiteral("/ImportarViagem\""));
        QCOMPARE(c.operacao, QStringLiteral("ImportarViagem"));
        QCOMPARE(c.elemento.ns, fake->endereco());
        QCOMPARE(nomes(c.elemento), (QList<QString>{"Login", "Senha", "Viagem"}));
        QCOMPARE(c.elemento.textoFilho(QStringLiteral("Login")), QStringLiteral("kaldo.viagens"));
        QCOMPARE(c.elemento.textoFilho(QStringLiteral("Senha")), kSenha);
        QCOMPARE(c.elemento.filho(QStringLiteral("Viagem"))->ns, fake->endereco());
        QVERIFY2(c.envelope.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), c.envelope.constData());
    }

    void theNamespaceIsADeploymentSetting()
    {
        // The setting changes only the namespace and the SOAPAction; the request still goes to the
        // address in the parameters. The fake has to be told the same namespace as well.
        ScopedSetting ns(kNamespaceMonitoramentoSoap, "http://tempuri.org/sivirafull");
        fake->defineNamespace(QStringLiteral("http://tempuri.org/sivirafull"));
        const Envio e = envia();
        QCOMPARE(e.codigo, 7001);
        QCOMPARE(fake->chamadas().first().soapAction, QStringLiteral("\"http://tempuri.org/sivirafull/ImportarViagem\""));
    }

    // Each row names a property of the trip and says whether its element is there, whether it is
    // marked nil, and its text. For an absent element the last two columns are not looked at.
    void theFlagsDecideWhatTheWireCarries_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("presente");
        QTest::addColumn<bool>("nil");
        QTest::addColumn<QString>("texto");
        QTest::newRow("optional, set") << "Identificador" << true << false << "100";
        // A single blank counts as a value and is sent as it is; only an unset optional property
        // is left out.
        QTest::newRow("optional, set to a blank") << "Origem" << true << false << " ";
        QTest::newRow("optional, unset") << "NumeroOrdemCarregamento" << false << false << "";
        QTest::newRow("nillable, empty") << "InicioCarregamento" << true << true << "";
        // Zero in a nillable integer is sent as 0 and is not turned into nil. The trip without a
        // row shows the other side, where the same element is nil.
        QTest::newRow("nillable integer, set") << "IdCliente" << true << false << "0";
        // Without a flag there is no way to leave the property out, so an unset one goes out with
        // its type's default: 0 here, false in the next row.
        QTest::newRow("unflagged integer, unset") << "QtdCaixas" << true << false << "0";
        QTest::newRow("unflagged boolean, unset") << "PossuiOrdemEspecial" << true << false << "false";
        QTest::newRow("decimal with a point") << "Peso" << true << false << "12345.6";
        // The sum of the three deliveries' values, 20 + 150.4 + 30.5 = 200.9, with one decimal and
        // no rounding residue.
        QTest::newRow("one-decimal sum") << "Valor" << true << false << "200.9";
        // The process runs three hours west of UTC, so converting a local 06:15 would give 09:15Z.
        // The expected text keeps the clock time and only adds the Z.
        QTest::newRow("date-time in UTC, unshifted") << "EstimativaInicio" << true << false << "2024-05-03T06:15:00Z";
    }
    void theFlagsDecideWhatTheWireCarries()
    {
        QFETCH(QString, nome);
        QFETCH(bool, presente);
        QFETCH(bool, nil);
        QFETCH(QString, texto);
        // A precondition of the decimal rows: the program's own separator is a comma, so a point
        // on the wire shows that the number was not written with the local format.
        QCOMPARE(FormatSettings().DecimalSeparator, QLatin1Char(','));
        envia();
        const TElementoSoap viagem = viagemNoFio(*fake);
        const TElementoSoap *p = propriedade(viagem, nome);
        // Absence is a valid outcome for some rows, so the pointer is compared with the
        // expectation first and the test ends before using a null one.
        QCOMPARE(p != nullptr, presente);
        if (!p)
            return;
        QCOMPARE(p->nil, nil);
        QCOMPARE(p->texto, texto);
    }

    void theTripTakesItsDeliveriesInvoicesAndItems()
    {
        envia();
        const TElementoSoap viagem = viagemNoFio(*fake);
        const TElementoSoap *entregas = viagem.filho(QStringLiteral("Entregas"));
        QVERIFY(entregas);
        // One delivery per place or client, in loading order: client 81, place 90, client 80.
        QCOMPARE(entregas->filhos.size(), 3);
        // Parallel lists: the same index in each of them is the same delivery, which makes the
        // order of the deliveries part of every comparison below.
        QStringList codigos, sequencias, valores, pesos, notas;
        for (const TElementoSoap &e : entregas->filhos) {
            QCOMPARE(e.nome, QStringLiteral("Entrega"));
            codigos << e.textoFilho(QStringLiteral("Codigo"));
            sequencias << e.textoFilho(QStringLiteral("Sequencia"));
            valores << e.textoFilho(QStringLiteral("Valor"));
            pesos << e.textoFilho(QStringLiteral("Peso"));
            // The invoice numbers of one delivery are joined with a plus sign, so "1001+1002"
            // shows both the grouping and the order inside the group.
            QStringList daEntrega;
            for (const TElementoSoap &n : e.filho(QStringLiteral("NotasFiscais"))->filhos)
                daEntrega << n.textoFilho(QStringLiteral("Numero"));
            notas << daEntrega.join(QLatin1Char('+'));
        }
        QCOMPARE(codigos, (QStringList{"02000000000100", "LOC-90", "01000000000100"}));
        // The sequence is not a running count of the deliveries: 2 is skipped, and the numbers
        // only have to rise.
        QCOMPARE(sequencias, (QStringList{"1", "3", "4"}));
        // The place's invoices come from both load lists; the client group takes the client's invoice without place.
        QCOMPARE(notas, (QStringList{"1003", "1001+1002", "1004"}));
        QCOMPARE(valores, (QStringList{"20", "150.4", "30.5"}));
        QCOMPARE(pesos, (QStringList{"2", "15.1", "3"}));
        // This delivery has a client but no place: its latitude is 0, and the trailing blank in
        // its address is part of the expected value. The delivery with a place has its own address
        // and number.
        const TElementoSoap &semLocal = entregas->filhos[0];
        QCOMPARE(semLocal.textoFilho(QStringLiteral("Latitude")), QStringLiteral("0"));
        QCOMPARE(semLocal.textoFilho(QStringLiteral("Endereco")), QStringLiteral("Rua B "));
        const TElementoSoap &local = entregas->filhos[1];
        QCOMPARE(local.textoFilho(QStringLiteral("Endereco")), QStringLiteral("Av. B 200"));
        QCOMPARE(local.textoFilho(QStringLiteral("Cidade")), QStringLiteral("Maringá"));
        QCOMPARE(local.textoFilho(QStringLiteral("EstimativaFim")), QStringLiteral("2024-05-03T06:15:00Z"));

        // An invoice without items carries an empty Itens.
        const TElementoSoap *semItens = entregas->filhos[0].filho(QStringLiteral("NotasFiscais"))->filhos[0].filho(QStringLiteral("Itens"));
        // The element must exist and be empty. Leaving it out altogether would fail here as well.
        QVERIFY(semItens && semItens->filhos.isEmpty());

        // One entry per item, in the order of deliveries, then invoices, then items. Invoice 1003
        // comes first in the trip but adds nothing, as it has no items, so the list starts with
        // 1001.
        QStringList brutos;
        for (const TElementoSoap &e : entregas->filhos) {
            for (const TElementoSoap &n : e.filho(QStringLiteral("NotasFiscais"))->filhos) {
                for (const TElementoSoap &i : n.filho(QStringLiteral("Itens"))->filhos)
                    brutos << n.textoFilho(QStringLiteral("Numero")) + QLatin1Char(':') + i.textoFilho(QStringLiteral("PesoTotalBruto"));
            }
        }
        // Batch tare + batch weight; shipped gross weight ("B"); computed tare; "CCO"; packaging.
        QCOMPARE(brutos, (QStringList{"1001:10.5", "1001:5.7", "1002:7.8", "1004:3.3", "1004:7.95"}));
        // The trip's weight is not the sum of its deliveries, which would be 2 + 15.1 + 3 = 20.1.
        QCOMPARE(viagem.textoFilho(QStringLiteral("Peso")), QStringLiteral("12345.6"));
    }

    // Compares the copies returned to the caller with the files, then the stored columns with the
    // returned copies, so all three have to agree character by character. Only the request copy
    // holds the count of days.
    void bothCopiesMatchTheirGoldenFiles()
    {
        // Local times of the copies: the zone main() fixes.
        const Envio e = envia();
        QCOMPARE(e.xmlEnvio, golden(QStringLiteral("viagem_envio.xml")).replace(QStringLiteral("{DIAS}"), diasValidade()).replace(kNsGolden, fake->endereco()));
        QCOMPARE(e.xmlRetorno, golden(QStringLiteral("viagem_retorno.xml")).replace(kNsGolden, fake->endereco()));
        QCOMPARE(campoRomaneio(QStringLiteral("xml_envio_monitoramento")).toString(), e.xmlEnvio);
        QCOMPARE(campoRomaneio(QStringLiteral("xml_retorno_monitoramento")).toString(), e.xmlRetorno);
    }

    void thePasswordShowsNowhere()
    {
        // The debug output has to be on, as the log is one of the places searched for the
        // password.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.monitoramento.soap.debug=true"));
        MessageLog log;
        const Envio aceito = envia();
        // The service itself repeats the password in its fault text, so masking the request alone
        // would not be enough: the message shown to the user must be masked too.
        fake->falhaSoap(QStringLiteral("Senha recusada: ") + kSenha);
        const Envio recusado = envia();
        const Envio cancelado = cancela();
        // The filter rules are global to the process; an empty string drops them so that later
        // tests do not run with debug output.
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(recusado.mensagem, kFalha + QStringLiteral("Senha recusada: ********"));
        // Guards against an empty success: with nothing logged, the search below would find no
        // password and prove nothing.
        QVERIFY(log.lines().size() >= 6);
        const QString linhas = log.text();
        QVERIFY2(linhas.contains(QStringLiteral("<Senha>********</Senha>")), qPrintable(linhas));
        // Casting the whole row to text covers every column of the load list, including any added
        // later, without naming them.
        QSqlQuery q(db->host());
        QVERIFY(q.exec(QStringLiteral("select r::text from kaldo_ven.romaneio r")));
        QString linhasBanco;
        while (q.next())
            linhasBanco += q.value(0).toString();
        const QString todos = aceito.xmlEnvio + aceito.xmlRetorno + aceito.mensagem + recusado.xmlEnvio
                              + recusado.mensagem + cancelado.xmlRetorno + cancelado.mensagem + linhas + linhasBanco;
        // Looks for the password as typed, with its markup characters escaped as XML, and for its
        // beginning alone, so a mask that misses one spelling or covers only a part is noticed.
        for (const QString &forma : {kSenha, QStringLiteral("S3nh&lt;&amp;a"), QStringLiteral("S3nh<")})
            QVERIFY2(!todos.contains(forma), qPrintable(forma));
        QVERIFY(aceito.xmlEnvio.contains(QStringLiteral("<Senha>********</Senha>")));
    }

    // A positive id is an accepted trip and gives status A; zero or a negative id gives P. The
    // empty status of the last row is never compared, because that test ends earlier.
    void outcomesAreRecordedOnTheLoadList_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("gravar");
        QTest::addColumn<QString>("status");
        QTest::newRow("accepted") << qint64(4242) << true << "A";
        QTest::newRow("answered 0") << qint64(0) << true << "P";
        QTest::newRow("answered negative") << qint64(-3) << true << "P";
        QTest::newRow("recording off") << qint64(4242) << false << "";
    }
    void outcomesAreRecordedOnTheLoadList()
    {
        QFETCH(qint64, id);
        QFETCH(bool, gravar);
        QFETCH(QString, status);
        // Fills the columns with values no send would write. Afterwards a new value or a null
        // proves that the call wrote the column, and an unchanged one proves that it did not.
        db->exec(QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = 'X', protocolo_envio_moni = 5,"
                                " data_envio_monitoramento = '2000-01-01', usuario_envio_monitoramento = 'OUTRO'"
                                " where sequencial_romaneio = 100"));
        fake->responde(id, QStringLiteral("Mensagem do serviço"));
        // Taken from the database clock, the one used for comparison, so a difference between the
        // machine's clock and the database's cannot upset the check on the send date.
        const QDateTime antes = db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime();
        const Envio e = envia(100, gravar);
        QCOMPARE(e.codigo, int(id));
        QCOMPARE(e.mensagem, QString::number(id) + QStringLiteral(" - Mensagem do serviço"));
        // With recording off the caller still gets the code and the message, but the row keeps its
        // X and 5 and receives no copy.
        if (!gravar) {
            QCOMPARE(campoRomaneio(QStringLiteral("status_monitoramento")).toString(), QStringLiteral("X"));
            QCOMPARE(campoRomaneio(QStringLiteral("protocolo_envio_moni")).toInt(), 5);
            QVERIFY(campoRomaneio(QStringLiteral("xml_envio_monitoramento")).isNull());
            return;
        }
        // Status and both copies are stored for refused trips as well as for accepted ones.
        QCOMPARE(campoRomaneio(QStringLiteral("status_monitoramento")).toString(), status);
        QCOMPARE(campoRomaneio(QStringLiteral("xml_envio_monitoramento")).toString(), e.xmlEnvio);
        QCOMPARE(campoRomaneio(QStringLiteral("xml_retorno_monitoramento")).toString(), e.xmlRetorno);
        if (status == QLatin1String("A")) {
            QCOMPARE(campoRomaneio(QStringLiteral("protocolo_envio_moni")).toLongLong(), id);
            QVERIFY(campoRomaneio(QStringLiteral("data_envio_monitoramento")).toDateTime() >= antes);
            QCOMPARE(campoRomaneio(QStringLiteral("usuario_envio_monitoramento")).toString(),
                     db->scalar(QStringLiteral("select upper(session_user)")).toString());
        } else {
            // A refusal also clears what an earlier send left: the protocol 5, the date and the
            // user become null.
            QVERIFY(campoRomaneio(QStringLiteral("protocolo_envio_moni")).isNull());
            QVERIFY(campoRomaneio(QStringLiteral("data_envio_monitoramento")).isNull());
            QVERIFY(campoRomaneio(QStringLiteral("usuario_envio_monitoramento")).isNull());
        }
    }

    void failuresAreReportedAndNothingIsRecorded_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("mensagem");  // after the prefix
        // Added where the outcome is unknown because the request may have reached the service. A
        // fault is a definite answer and a refused connection sent nothing, so those two rows go
        // without it.
        const QString talvez = QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no sistema de "
                                              "monitoramento de viagens antes de repetir.");
        QTest::newRow("fault") << "fault" << "Viagem 100 já importada";
        QTest::newRow("refused") << "refused"
                                 << "O serviço recusou a conexão para a viagem do romaneio 100; nada foi enviado.";
        QTest::newRow("timed out") << "timeout"
                                   << "O serviço não respondeu a tempo para a viagem do romaneio 100" + talvez;
        QTest::newRow("dropped") << "drop" << "A conexão caiu antes da resposta para a viagem do romaneio 100" + talvez;
        QTest::newRow("error status") << "status"
                                      << "O serviço respondeu HTTP 503 para a viagem do romaneio 100: falha simulada" + talvez;
        QTest::newRow("garbled") << "garble"
                                 << "A resposta do serviço para a viagem do romaneio 100 não pôde ser lida" + talvez;
    }
    void failuresAreReportedAndNothingIsRecorded()
    {
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        // Keeps the wait short for the row in which the service never answers.
        ScopedSetting espera(QStringLiteral("HttpTimeout"), "1");
        // The failures are produced at different levels: a fault is a proper SOAP answer, a
        // refused connection needs another address in the parameters, and the others disturb the
        // HTTP exchange on the fake's path. The final else stands for the "status" row.
        if (falha == QLatin1String("fault"))
            fake->falhaSoap(QStringLiteral("Viagem 100 já importada"));
        else if (falha == QLatin1String("refused"))
            parametro(QStringLiteral("web_service_url = '") + FakePeer::RefusedUrl().toString() + QStringLiteral("/x'"));
        else if (falha == QLatin1String("timeout"))
            fake->peer().fail(fake->caminho(), FakePeer::Failure::Timeout);
        else if (falha == QLatin1String("drop"))
            fake->peer().fail(fake->caminho(), FakePeer::Failure::Drop);
        else if (falha == QLatin1String("garble"))
            fake->peer().fail(fake->caminho(), FakePeer::Failure::BadBody);
        else
            fake->peer().fail(fake->caminho(), FakePeer::Failure::Status, 1, 503);
        const Envio e = envia();
        QCOMPARE(e.codigo, -1);
        QCOMPARE(e.mensagem, kFalha + mensagem);
        // Recording is on by default in envia(), yet after a failure there is no response copy,
        // the status is P and no request copy is stored.
        QVERIFY(e.xmlRetorno.isEmpty());
        QCOMPARE(campoRomaneio(QStringLiteral("status_monitoramento")).toString(), QStringLiteral("P"));
        QVERIFY(campoRomaneio(QStringLiteral("xml_envio_monitoramento")).isNull());
    }

    // Monitoring switched off, unset or set to another layout ends with -1 and no message, since
    // there is nothing for the user to correct. With monitoring on, the missing parameter is
    // named.
    void theConfigurationIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("atribuicao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("monitoring off") << "utiliza_monitoramento_viagem = 0" << "";
        QTest::newRow("monitoring unset") << "utiliza_monitoramento_viagem = null" << "";
        QTest::newRow("another layout") << "layout_integracao = 'T'" << "";
        QTest::newRow("no address") << "web_service_url = null" << "URL do webservice não está parametrizado!";
        // An address made of blanks counts as missing.
        QTest::newRow("blank address") << "web_service_url = '  '" << "URL do webservice não está parametrizado!";
        QTest::newRow("no login") << "web_service_usuario = null" << "O Usuário do webservice não está parametrizado!";
        QTest::newRow("no password") << "web_service_senha = null" << "A Senha do webservice não está parametrizado!";
    }
    void theConfigurationIsCheckedFirst()
    {
        QFETCH(QString, atribuicao);
        QFETCH(QString, mensagem);
        parametro(atribuicao);
        const Envio e = envia();
        QCOMPARE(e.codigo, -1);
        QCOMPARE(e.mensagem, mensagem);
        QVERIFY(e.xmlEnvio.isEmpty() && e.xmlRetorno.isEmpty());
        // The cancellation goes through the same checks and must give the same code and message as
        // the send.
        const Envio c = cancela();
        QCOMPARE(c.codigo, -1);
        QCOMPARE(c.mensagem, mensagem);
        // Asks the HTTP level, not the list of SOAP calls, so even a request that the fake could
        // not read would be noticed.
        QVERIFY(fake->peer().requests().isEmpty());
    }

    void aCompanyWithoutParametersSendsNothing()
    {
        Envio e;
        // Company 2 has no parameters. The outcome is the same as with monitoring off: -1, no
        // message and no request.
        TMonitoramentoViagemSoap().EnviarViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.codigo, 2, 100, true, e.mensagem);
        QCOMPARE(e.codigo, -1);
        QVERIFY(e.mensagem.isEmpty());
        QVERIFY(fake->peer().requests().isEmpty());
    }

    // A load list number that does not exist is no error: the trip is still sent and accepted.
    void aLoadListWithoutItsRowSendsAnEmptyTrip()
    {
        const Envio e = envia(999);
        QCOMPARE(e.codigo, 7001);
        const TElementoSoap viagem = viagemNoFio(*fake);
        // What remains without any data: the unflagged properties with their defaults and the
        // nillable ones. Optional properties such as Identificador, and the deliveries, are left
        // out.
        QCOMPARE(nomes(viagem), (QList<QString>{"EstimativaInicio", "EstimativaFim", "IdCliente", "IdEmbarcador",
                                                "IdUnidade", "IdCooperativa", "IdTransportadora", "TemperaturaMinima",
                                                "TemperaturaMaxima", "Peso", "Valor", "Cubagem", "ViagemPrioritaria",
                                                "QtdCaixas", "PossuiOrdemEspecial", "InicioCarregamento",
                                                "FimCarregamento", "InicioPreFrio"}));
        QVERIFY(viagem.filho(QStringLiteral("IdCliente"))->nil);
    }

    void aMasterWithTransshipmentsCarriesOnlyTheirOrders()
    {
        // With this flag on, the trip shrinks from three deliveries to one. Invoice 1002 stays
        // while 1001, which shares its delivery in the normal trip, drops out, and the value falls
        // from 200.9 to 50.1.
        db->exec(QStringLiteral("update kaldo_ven.romaneio set possui_romaneio_transbordo = 1 where sequencial_romaneio = 100"));
        envia();
        const TElementoSoap viagem = viagemNoFio(*fake);
        const TElementoSoap *entregas = viagem.filho(QStringLiteral("Entregas"));
        QCOMPARE(entregas->filhos.size(), 1);
        const TElementoSoap *notas = entregas->filhos[0].filho(QStringLiteral("NotasFiscais"));
        QCOMPARE(notas->filhos.size(), 1);
        QCOMPARE(notas->filhos[0].textoFilho(QStringLiteral("Numero")), QStringLiteral("1002"));
        QCOMPARE(viagem.textoFilho(QStringLiteral("Valor")), QStringLiteral("50.1"));
    }

    void theCancellationSendsItsParametersInOrder()
    {
        // Puts the row in the state of an accepted trip, with the protocol that cancela() passes
        // by default.
        db->exec(QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = 'A', protocolo_envio_moni = 7001"
                                " where sequencial_romaneio = 100"));
        // The answered id is positive, which counts as accepted; it need not equal the protocol
        // being cancelled.
        fake->responde(31, QStringLiteral("Viagem cancelada"));
        const QDateTime antes = db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime();
        const Envio e = cancela();
        QCOMPARE(e.codigo, 31);
        QCOMPARE(e.mensagem, QStringLiteral("31 - Viagem cancelada"));
        // value(0) gives a default-constructed call when none was received, so the test fails in
        // the comparison instead of reading past the end of the list.
        const FakeMonitoramentoSoap::Chamada c = fake->chamadas().value(0);
        QCOMPARE(c.soapAction, QLatin1Char('"') + fake->endereco() + QStringLiteral("/CancelarViagem\""));
        QCOMPARE(nomes(c.elemento), (QList<QString>{"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}));
        QStringList valores;
        for (const TElementoSoap &f : c.elemento.filhos)
            valores << f.texto;
        // An empty Cnpj is still sent as an element, so the parameters keep their number and
        // order. The values line up with the names checked just before.
        QCOMPARE(valores, (QStringList{"kaldo.viagens", kSenha, "7001", "100", "", "ANM-7"}));
        QCOMPARE(e.xmlRetorno, golden(QStringLiteral("viagem_cancelamento_retorno.xml")).replace(kNsGolden, fake->endereco()));
        QCOMPARE(campoRomaneio(QStringLiteral("status_monitoramento")).toString(), QStringLiteral("C"));
        QVERIFY(campoRomaneio(QStringLiteral("data_cancelamento_moni")).toDateTime() >= antes);
        QCOMPARE(campoRomaneio(QStringLiteral("usuario_cancelamento_moni")).toString(),
                 db->scalar(QStringLiteral("select upper(session_user)")).toString());
    }

    // Zero and negative ids are refusals, as they are for a send. But a refused send sets the
    // status to P, while a refused cancellation keeps the A, because the trip is still active.
    void aRejectedCancellationLeavesTheRow_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("negative") << qint64(-1);
    }
    void aRejectedCancellationLeavesTheRow()
    {
        QFETCH(qint64, id);
        db->exec(QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = 'A' where sequencial_romaneio = 100"));
        fake->responde(id, QStringLiteral("Viagem não encontrada"));
        const Envio e = cancela();
        QCOMPARE(e.codigo, int(id));
        QCOMPARE(e.mensagem, QString::number(id) + QStringLiteral(" - Viagem não encontrada"));
        QCOMPARE(campoRomaneio(QStringLiteral("status_monitoramento")).toString(), QStringLiteral("A"));
        QVERIFY(campoRomaneio(QStringLiteral("data_cancelamento_moni")).isNull());
        QVERIFY(campoRomaneio(QStringLiteral("usuario_cancelamento_moni")).isNull());
    }

    // The message has the same prefix as a failed send, although this is a cancellation, and the
    // row stays accepted.
    void aFailedCancellationReportsIt()
    {
        db->exec(QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = 'A' where sequencial_romaneio = 100"));
        fake->falhaSoap(QStringLiteral("Anomalia desconhecida"));
        const Envio e = cancela();
        QCOMPARE(e.codigo, -1);
        QCOMPARE(e.mensagem, kFalha + QStringLiteral("Anomalia desconhecida"));
        QCOMPARE(campoRomaneio(QStringLiteral("status_monitoramento")).toString(), QStringLiteral("A"));
    }

    void theRestOfTheContractIsDeclaredOnly()
    {
        QCOMPARE(SiviraFullWebServiceOperacoes(TInterfaceSivira::Soap).size(), 25);
        QCOMPARE(SiviraFullWebServiceOperacoes(TInterfaceSivira::HttpGet).size(), 11);
        QCOMPARE(SiviraFullWebServiceOperacoes(TInterfaceSivira::HttpPost).size(), 11);
        const TOperacaoSoapDeclarada *consulta =
            OperacaoDeclarada(SiviraFullWebServiceOperacoes(TInterfaceSivira::Soap), QStringLiteral("ConsultaIndicadores"));
        QVERIFY(consulta);
        QCOMPARE(consulta->resultado, QStringLiteral("ArrayOfIndicadores"));
        // Parameters are counted from zero, so this is the third one. value() returns an empty
        // pair when the list is shorter, which fails the comparison without a crash.
        QCOMPARE(consulta->parametros.value(2), qMakePair(QStringLiteral("IdUnidade"), QStringLiteral("int")));
        // The same service is declared once per interface, and the declarations have their own
        // parameter types: the HTTP GET form gives IdViagem as a string.
        QCOMPARE(OperacaoDeclarada(SiviraFullWebServiceOperacoes(TInterfaceSivira::HttpGet), QStringLiteral("CancelarViagem"))
                     ->parametros.value(2),
                 qMakePair(QStringLiteral("IdViagem"), QStringLiteral("string")));
        QCOMPARE(SiviraFullWebServiceTipos().size(), 29);
        QCOMPARE(SiviraFullWebServiceArrays().size(), 13);

        const auto proxy = GetSiviraFullWebServiceSoap(false, fake->endereco());
        QString falha;
        try {
            // An operation that is declared but not used by this module must throw when invoked,
            // before any request leaves, as the last check of this test confirms.
            proxy->Invoca(QStringLiteral("Autenticar"));
        } catch (const Exception &e) {
            falha = e.Message();
        }
        QCOMPARE(falha, QStringLiteral("A operação Autenticar do serviço SiviraFullWebServiceSoap não é chamada por este módulo."));
        try {
            GetSiviraFullWebServiceSoap(false, QStringLiteral("  "));
            // Reached only when the call does not throw; clearing the text keeps the first
            // exception's message from being taken for the second's.
            falha.clear();
        } catch (const Exception &e) {
            falha = e.Message();
        }
        QCOMPARE(falha, QStringLiteral("Endereço do serviço de monitoramento de viagens não informado."));
        QVERIFY(fake->peer().requests().isEmpty());
    }

    void theSeamFailsWithoutAnInstalledService()
    {
        Envio e;
        QString falha;
        try {
            // This is the free function, not the method used by envia(): it passes the call to
            // whatever service is installed and throws when there is none.
            EnviarViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.codigo, 1, 100, true, e.mensagem);
        } catch (const Exception &x) {
            falha = x.Message();
        }
        QCOMPARE(falha, QStringLiteral("Serviço de monitoramento de viagens (SOAP) não instalado neste módulo."));
        TMonitoramentoViagemSoap real;
        // Install() gives back the service that was there before. It has to be restored before
        // this slot ends, since the installed object is a local variable and its pointer would
        // outlive it.
        ServicoViagemMonitoramento *anterior = ServicoViagemMonitoramento::Install(&real);
        EnviarViagemMonitoramento(e.xmlEnvio, e.xmlRetorno, e.codigo, 1, 100, true, e.mensagem);
        ServicoViagemMonitoramento::Install(anterior);
        QCOMPARE(e.codigo, 7001);
    }
};

int main(int argc, char **argv)
{
    // The copies show local times: a fixed zone three hours west of UTC.
    qputenv("TZ", "<-03>3");
    // Makes the C library read the new TZ value, before any date is converted. In this notation a
    // positive offset lies west of UTC, so 3 means UTC-3 and the part in angle brackets is just
    // the zone's name.
    tzset();
    QCoreApplication app(argc, argv);
    TestMonitoramentoSoap t;
    // qExec() returns the number of failed tests, so the exit code is zero only when all passed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_monitoramentosoap.moc"
