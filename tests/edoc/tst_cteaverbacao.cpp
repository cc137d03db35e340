// The console's CT-e insurance endorsement against the real schema, the
// fake manager and a scripted endorsement service: what each kind of answer
// writes into the insurance rows, the trip orders' insurance and the
// manifests' endorsement numbers, the pending cancellations retried inside
// the insurer's window, a failing call, and the button without control;
// and the insurer's own client over https, behind a relay that loses its
// answer after the insurer acted.
#include "CTeConsoleFixtura.h"

#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"
#include "support/FakeAverbacao.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeServicoAverbacao.h"
#include "support/LogCapture.h"
#include "support/RelayPeer.h"
#include "support/ScopedSetting.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCa.h"
#include "support/TextoAtendente.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <functional>

using namespace CTeFixtura;

namespace {

using CTeConsole::Console;

// Builds one scripted answer. The protocol goes both into its own field and into the XML, so a
// test can check that the stored return XML is that of this very answer. An empty date or error
// code leaves the fields that depend on it empty too. The document number is 4001 whichever CT-e
// the answer is scripted for.
TXMLAverbacao resposta(TTipoRetorno tipo, const QString &protocolo, const QString &data = {},
                       const QString &codigoErro = {})
{
    TXMLAverbacao r;
    r.tipoRetorno = tipo;
    r.XML = QStringLiteral("<retornoAverbacao protocolo=\"%1\"/>").arg(protocolo);
    r.NumDoc = QStringLiteral("4001");
    r.ProtocoloAverbacao = protocolo;
    r.DataAverbacao = data;
    // The hour comes only with a date, so an answer built without one carries no time at all,
    // which the server time test relies on.
    r.HoraAverbacao = data.isEmpty() ? QString() : QStringLiteral("14:25:36");
    r.CodigoErro = codigoErro;
    r.DescCompletaErro = codigoErro.isEmpty() ? QString() : QStringLiteral("Apólice vencida");
    return r;
}

// Distinctive text, so that finding it in any log can only mean the password leaked. It is pasted
// unescaped into SQL and into a LIKE pattern, so it must hold no quote, percent sign or
// underscore.
const QString kSenhaSeguradora = QStringLiteral("Senha-Seguradora-8k");

// The insurer's own client installed for its lifetime, speaking https to a
// relay before the fake insurer (which remembers what it endorsed).
struct SeguradoraReal
{
    // Member order matters here: the relay needs the insurer's URL and the address setting needs
    // the relay's, so each must be declared after what it reads. Destruction runs the other way
    // round, which keeps the insurer alive until the relay is gone. The hop to the insurer is
    // plain; only the client's hop to the relay uses TLS.
    FakeServicoAverbacao seguradora{FakePeer::Tls::None};
    RelayPeer relay{seguradora.peer().url(), FakePeer::Tls::Https};
    TAverbacaoSeguroCTe cliente;
    // Keeps the service that was installed before, so that the destructor can put it back.
    ServicoAverbacaoCTe *anterior = ServicoAverbacaoCTe::Install(&cliente);
    // The client has to accept the relay's certificate, so the CA file setting points at the test
    // CA while this object lives.
    ScopedSetting ca{QStringLiteral("HttpCaFile"), TestCa::CaFilePath().toLocal8Bit()};
    ScopedSetting endereco{QStringLiteral("AverbacaoCTeEndereco"),
                           (relay.url().toString() + FakeServicoAverbacao::kCaminho).toUtf8()};
    // A low limit, so the case where the answer never arrives ends quickly.
    ScopedSetting tempo{QStringLiteral("HttpTimeout"), "1"};

    // With this memory a repeated request for the same CT-e gets the first protocol back instead
    // of being endorsed afresh; the retry test depends on it.
    SeguradoraReal() { seguradora.lembraAverbados(); }
    // The destructor body runs before any member is destroyed, so the client is uninstalled while
    // it still exists.
    ~SeguradoraReal() { ServicoAverbacaoCTe::Install(anterior); }
};

} // namespace

// Each test starts from its own database, fake manager, dialogs and service, built in init and
// dropped in cleanup. Most tests set up the scenario, script the answers by CT-e and operation (0
// endorses, 1 cancels), press the console's button and then read the tables back.
class TestCTeAverbacao : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<FakeAverbacao> servico;

    // Reads one column of one insurance row. The column name is pasted into the SQL as it is, so
    // pass only literals. The raw QVariant is returned so that callers can tell a null column from
    // an empty text.
    QVariant seguro(qlonglong idCteSeguro, const QString &coluna)
    {
        return db->scalar(
            QStringLiteral("select %1 from kaldo_fis.cte_seguro where id_cte_seguro = %2").arg(coluna).arg(idCteSeguro));
    }

    // Counts over all manifests and all their insurance rows, so a result of 1 also proves that
    // the number was not written to both rows 71 and 72.
    int averbacoesManifesto(const QString &numero)
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_seguro_averbacao where numero_averbacao = '%1'")
                              .arg(numero))
            .toInt();
    }

    // CT-e 4001 (id_cte_seguro 400101 of insurer 7) on trip order 601, whose
    // insurance has a row of insurer 7 and one of insurer 8; manifest 701
    // carries it with two insurance rows.
    void cenario(const QString &situacao = QStringLiteral("A"))
    {
        // The CT-e's situation decides what the button sends: with A the tests see operation 0,
        // with C operation 1.
        cteCompleto(*db, 4001, QStringLiteral("3.00"),
                    QStringLiteral("situacao = '%1', id_cte_viagem_pedido = 601").arg(situacao));
        // The CT-e must exist first, because the update expects its insurance row to be there and
        // would silently change nothing otherwise. It clears the status and number, so whatever a
        // test later finds in them was written by the run. Insurer 7 has pending sending on with
        // 30 days, insurer 8 has it off.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.seguradora (id_seguradora, nome, bo_enviar_averbacao_pendente, numero_dia_envio)"
            " values (7, 'Seguradora Alfa', 1, 30), (8, 'Seguradora Beta', 0, 0);"
            "update kaldo_fis.cte_seguro set id_seguradora = 7, situacao_averbacao = null, numero_averbacao = null"
            " where id_cte = 4001;"
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente) values (501, 10);"
            "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values (601, 501, 4001);"
            "insert into kaldo_fis.cte_viagem_pedido_seguro (id_cte_viagem_pedido_seguro, id_cte_viagem_pedido,"
            " id_seguradora) values (1, 601, 7), (2, 601, 8);"));
        MdfeCadastros::manifesto(*db, 701);
        // Two insurance rows on the same manifest let the tests tell writing or removing one
        // endorsement from doing it to both.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_cte) values (7011, 701, 1, 4001);"
            "insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel_seguro) values (71, 701, 1), (72, 701, 1)"));
    }

    // Opens the CT-e tab on the CT-e, ticks them all and runs the steps.
    void naAbaCTe(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        // Key 15 is emptied before the ids go in, so a second opening within the same test does
        // not inherit the first one's selection.
        LimpaClausulaIn(15);
        for (qlonglong id : ids)
            InsereClausulaIn(15, id);
        Console c;
        // The handler has to be registered before the tab is opened, because it runs while the
        // modal form is up. The cast is unchecked: the next modal widget must be the TF_eDoc form.
        // The steps are captured by reference, which holds because they run before this method
        // returns.
        dialogs->answerModal([&](QWidget &w) {
            auto &console = static_cast<TF_eDoc &>(w);
            console.marcarTodosCTe(1);
            passos(console);
            return int(mrOk);
        });
        c.form->gerenciarCTe();
    }

    // Presses the endorsement button and returns the progress text. The text is copied inside the
    // steps, while the form is still open, and it is complete by then because click() runs the
    // handler before returning.
    QString averbar(const QList<qlonglong> &ids = {4001})
    {
        QString log;
        naAbaCTe(ids, [&](TF_eDoc &c) {
            c.btnAverbarSeguroManual->click();
            log = c.RichProgresso->toPlainText();
        });
        return log;
    }

private Q_SLOTS:
    void init()
    {
        // The manager comes before its sending part, which takes a reference to it.
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        dialogs = std::make_unique<ScriptedDialogs>();
        servico = std::make_unique<FakeAverbacao>();
        // Points the console at the fake manager's port, so it needs both the database and the
        // manager to be up.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
    }

    void cleanup()
    {
        // Reverse order of init: the service and dialogs go first, the sending part before the
        // manager it refers to, the database last. Resetting a pointer that a test has already
        // emptied does nothing.
        servico.reset();
        dialogs.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    void anEndorsementWritesTheCTeTheTripOrderAndOneManifestRow()
    {
        cenario();
        // The date is day first: 12/11/2026 with the scripted hour must be stored as 12 November
        // 2026, 14:25:36.
        servico->responder(4001, 0, resposta(trAverbado, QStringLiteral("AV-555"), QStringLiteral("12/11/2026")));
        const QString log = averbar();
        QVERIFY2(log.contains(QStringLiteral("Averbação Seguro. CTe 4001 Averbado com Sucesso! Protocolo Averbação: AV-555")),
                 qPrintable(log));
        QCOMPARE(servico->chamadas(), (QList<QPair<qlonglong, int>>{{4001, 0}}));
        QCOMPARE(seguro(400101, QStringLiteral("situacao_averbacao")).toString(), QStringLiteral("A"));
        QCOMPARE(seguro(400101, QStringLiteral("origem_averbacao")).toString(), QStringLiteral("A"));
        QCOMPARE(seguro(400101, QStringLiteral("numero_averbacao")).toString(), QStringLiteral("AV-555"));
        QCOMPARE(seguro(400101, QStringLiteral("xml_retorno_averbacao")).toString(),
                 QStringLiteral("<retornoAverbacao protocolo=\"AV-555\"/>"));
        QCOMPARE(seguro(400101, QStringLiteral("usuario_averbacao")).toString(),
                 db->scalar(QStringLiteral("select trim(upper(session_user))")).toString());
        QCOMPARE(seguro(400101, QStringLiteral("data_averbacao")).toDateTime(),
                 QDateTime(QDate(2026, 11, 12), QTime(14, 25, 36)));
        QCOMPARE(db->scalar(QStringLiteral("select numero_averbacao from kaldo_fis.cte_viagem_pedido_seguro"
                                           " where id_cte_viagem_pedido_seguro = 1"))
                     .toString(),
                 QStringLiteral("AV-555"));
        // The trip order's row of insurer 8 must stay null: the number belongs only to the insurer
        // that gave it.
        QVERIFY(db->scalar(QStringLiteral("select numero_averbacao from kaldo_fis.cte_viagem_pedido_seguro"
                                          " where id_cte_viagem_pedido_seguro = 2"))
                    .isNull());
        QCOMPARE(db->scalar(QStringLiteral("select id_mdfe_seguro from kaldo_fis.mdfe_seguro_averbacao"
                                           " where numero_averbacao = 'AV-555'"))
                     .toInt(),
                 71);
        // A rerun finds the number in the manifest and adds none.
        averbar();
        QCOMPARE(averbacoesManifesto(QStringLiteral("AV-555")), 1);
    }

    void anEndorsementWithoutDateTakesTheServerTime()
    {
        cenario();
        servico->responder(4001, 0, resposta(trAverbado, QStringLiteral("AV-556")));
        // The lower bound is read from the database clock, not the test machine's, so a difference
        // between the two cannot spoil the comparison. The second of slack below allows for a
        // stored time without fractions: 10:00:00 still passes when the clock had read 10:00:00.7.
        const QDateTime antes = db->scalar(QStringLiteral("select kaldo.sysdate()")).toDateTime();
        averbar();
        const QDateTime data = seguro(400101, QStringLiteral("data_averbacao")).toDateTime();
        QVERIFY2(data >= antes.addSecs(-1) && data <= antes.addSecs(60), qPrintable(data.toString(Qt::ISODate)));
    }

    void aCancellationRemovesExactlyOneManifestEndorsement()
    {
        cenario(QStringLiteral("C"));
        // AV-555 sits on both manifest rows and AV-999 beside it on row 72. After the cancellation
        // one AV-555 must remain, and AV-999 must be untouched; which of the two AV-555 rows goes
        // is left open.
        db->exec(QStringLiteral(
            "update kaldo_fis.cte_seguro set situacao_averbacao = 'A', numero_averbacao = 'AV-555' where id_cte = 4001;"
            "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro, numero_averbacao) values"
            " (71, 'AV-555'), (72, 'AV-555'), (72, 'AV-999')"));
        servico->responder(4001, 1, resposta(trAverbado, QStringLiteral("AV-555")));
        const QString log = averbar();
        QVERIFY2(log.contains(QStringLiteral("Averbação Seguro. CTe 4001 Cancelamento Averbação com Sucesso!")), qPrintable(log));
        QCOMPARE(servico->chamadas(), (QList<QPair<qlonglong, int>>{{4001, 1}}));
        QCOMPARE(seguro(400101, QStringLiteral("situacao_averbacao")).toString(), QStringLiteral("C"));
        QCOMPARE(seguro(400101, QStringLiteral("xml_retorno_cancelamento")).toString(),
                 QStringLiteral("<retornoAverbacao protocolo=\"AV-555\"/>"));
        QVERIFY(!seguro(400101, QStringLiteral("usuario_cancelamento")).toString().isEmpty());
        QCOMPARE(averbacoesManifesto(QStringLiteral("AV-555")), 1);
        QCOMPARE(averbacoesManifesto(QStringLiteral("AV-999")), 1);
    }

    // An empty expected status stands for a column left null, and an empty line means that the log
    // is not checked. Of the two errors, 002 leaves the row pending as P while 001 leaves it
    // without a status.
    void answersAndWhatTheyWrite_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("test mode") << int(trTeste) << QString() << QStringLiteral("A")
                                   << QStringLiteral("Averbação Seguro. CTe 4001 Averbado com Sucesso! Protocolo Averbação: AV-1");
        QTest::newRow("error 002") << int(trErroAverbacao) << QStringLiteral("002") << QStringLiteral("P")
                                   << QStringLiteral("Averbação Seguro. CTe 4001. Erro: 002 | Apólice vencida");
        QTest::newRow("error 001") << int(trErroAverbacao) << QStringLiteral("001") << QString()
                                   << QStringLiteral("Averbação Seguro. CTe 4001. Erro: 001 | Apólice vencida");
        QTest::newRow("no web service") << int(trNaoUtilizaWebService) << QString() << QString() << QString();
    }

    void answersAndWhatTheyWrite()
    {
        QFETCH(int, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, situacao);
        QFETCH(QString, linha);
        cenario();
        // The type travels through the data table as an int and is cast back here.
        servico->responder(4001, 0, resposta(TTipoRetorno(tipo), QStringLiteral("AV-1"), {}, codigo));
        const QString log = averbar();
        if (!linha.isEmpty())
            QVERIFY2(log.contains(linha), qPrintable(log));
        // A null column reads as an empty string, so this comparison also covers the rows that
        // expect no status.
        QCOMPARE(seguro(400101, QStringLiteral("situacao_averbacao")).toString(), situacao);
        // The scripted answer carries protocol AV-1 even when it is an error, so these checks
        // prove that the number is ignored unless the endorsement succeeded.
        if (situacao != QLatin1String("A")) {
            QVERIFY(seguro(400101, QStringLiteral("numero_averbacao")).isNull());
            QCOMPARE(averbacoesManifesto(QStringLiteral("AV-1")), 0);
        }
    }

    void thePendingPassTakesCancelledCTeInsideTheWindow()
    {
        cenario();
        // 4002 and 4003 cancelled with a pending endorsement cancellation,
        // 4003 issued outside the insurer's 30 days.
        for (qlonglong id : {4002, 4003}) {
            // With the insurer's limit of 30 days, 4002 at 10 days is inside the window and 4003
            // at 45 days is outside.
            cte(*db, id, QStringLiteral("3.00"),
                QStringLiteral("situacao = 'C', data_emissao = kaldo.sysdate() - interval '%1 days'")
                    .arg(id == 4002 ? 10 : 45));
            // The row id follows the fixture's pattern, id times 100 plus 1, so 4002 gets 400201.
            // Status P marks the row as pending.
            db->exec(QStringLiteral("insert into kaldo_fis.cte_seguro (id_cte_seguro, id_cte, responsavel_seguro,"
                                    " id_seguradora, situacao_averbacao, xml_retorno_averbacao) values"
                                    " (%1, %2, 4, 7, 'P', '<retorno/>')")
                         .arg(id * 100 + 1)
                         .arg(id));
        }
        servico->responder(4001, 0, resposta(trAverbado, QStringLiteral("AV-2")));
        servico->responder(4002, 1, resposta(trAverbado, QStringLiteral("AV-3")));
        QList<qlonglong> chave1;
        // Key 1 is read inside the steps, after the click but before the form closes, to see the
        // selection as the pass left it.
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            c.btnAverbarSeguroManual->click();
            QSqlQuery q(db->host());
            q.exec(QStringLiteral("select numero from kaldo.clausula_in where chave = 1 order by numero"));
            while (q.next())
                chave1 << q.value(0).toLongLong();
        });
        // The ticked CT-e goes first and the pending cancellation after it. 4002 was never ticked,
        // and 4003 must not reach the service at all.
        QCOMPARE(servico->chamadas(), (QList<QPair<qlonglong, int>>{{4001, 0}, {4002, 1}}));
        QCOMPARE(seguro(400201, QStringLiteral("situacao_averbacao")).toString(), QStringLiteral("C"));
        QCOMPARE(seguro(400301, QStringLiteral("situacao_averbacao")).toString(), QStringLiteral("P"));
        // The user's selection stays under key 1.
        QCOMPARE(chave1, (QList<qlonglong>{4001}));
    }

    void aFailingCallIsOneRedLineAndTheListIsTickedAgain()
    {
        cenario();
        servico->falhar(4001, QStringLiteral("Falha de comunicação com a seguradora"));
        const QString log = averbar();
        // Counted rather than just searched for, so that reporting the same failure twice also
        // fails the test.
        QCOMPARE(log.count(QStringLiteral("Falha de comunicação com a seguradora")), 1);
        QVERIFY(seguro(400101, QStringLiteral("situacao_averbacao")).isNull());
    }

    void withoutAnInstalledServiceThePassNamesIt()
    {
        cenario();
        // Destroying the fake leaves no service installed, and the console must then say so in its
        // progress text.
        servico.reset();
        const QString log = averbar();
        QVERIFY2(log.contains(QStringLiteral("Serviço de averbação de seguro do CT-e não instalado")), qPrintable(log));
    }

    // The insurer endorsed CT-e 4001 and its answer was lost or spoilt: the
    // red line names the CT-e in words; run again, the insurer's "001"
    // brings its first protocol, which is kept; the cancellation then ends
    // C; the insurer's password reaches no log.
    void aLostEndorsementAnswerIsToldInWordsAndTheRetryKeepsTheFirstProtocol_data()
    {
        // The fault text is handed to the relay after the service path. Each of these faults
        // strikes once the insurer has already acted, so the endorsement exists although the
        // console gets no usable answer.
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("inicio");  // how the red line begins
        QTest::newRow("500 with words") << "500 after" << "O serviço respondeu HTTP 500 para a averbação do CT-e 4001: falha simulada";
        QTest::newRow("time-out") << "timeout after" << "O serviço não respondeu a tempo para a averbação do CT-e 4001";
        QTest::newRow("dropped") << "drop after" << "A conexão caiu antes da resposta para a averbação do CT-e 4001";
        QTest::newRow("garbled") << "garble after" << "A resposta do serviço para a averbação do CT-e 4001 não pôde ser lida";
        QTest::newRow("cut short") << "cut after 120" << "A resposta do serviço para a averbação do CT-e 4001 chegou incompleta";
    }
    void aLostEndorsementAnswerIsToldInWordsAndTheRetryKeepsTheFirstProtocol()
    {
        QFETCH(QString, falha);
        QFETCH(QString, inicio);
        cenario();
        // The insurer's own client needs the web service switched on, its credentials and the
        // CT-e's XML. The cancellation XML is stored now but only sent at the end, once the CT-e
        // becomes C.
        db->exec(QStringLiteral(
            "update kaldo_fis.seguradora set utiliza_web_service = 1, codigo_atm = 'ATM-7', usuario_web_service = 'usuario.atm',"
            " senha_web_service = '%1' where id_seguradora = 7;"
            "update kaldo_fis.cte set arquivo_cte = '<CTe><nCT>4001</nCT></CTe>',"
            " xml_cancelamento = '<procEventoCTe>cancelado</procEventoCTe>' where id_cte = 4001")
                     .arg(kSenhaSeguradora));
        // The fake goes before the real client is installed; otherwise it would be the service
        // remembered as the previous one and put back at the end.
        servico.reset();
        SeguradoraReal real;
        real.relay.plan(QString(), FakeServicoAverbacao::kCaminho + QLatin1Char(' ') + falha);
        // Debug output of the endorsement category is switched on so that the password search
        // covers the most talkative trace.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.integracao.averbacao.debug=true"));
        MessageLog trace;

        const QString perdida = averbar();
        // The failure line writes CT-e with a hyphen, while the usual result lines say CTe, so
        // this search picks out only the failure. If several lines match, the last one is kept.
        QString vermelha;
        for (const QString &linha : perdida.split(QLatin1Char('\n'))) {
            if (linha.contains(QStringLiteral("CT-e 4001")))
                vermelha = linha;
        }
        QVERIFY2(vermelha.startsWith(inicio), qPrintable(perdida));
        QVERIFY2(vermelha.endsWith(QStringLiteral("; o serviço pode já ter atendido a solicitação: confira no portal de "
                                                  "averbação da seguradora antes de repetir.")),
                 qPrintable(vermelha));
        QVERIFY2(textoNaoAtendente(vermelha).isEmpty(), qPrintable(vermelha));
        // One call reached the insurer, yet the row still has no status: the console must not
        // assume an outcome that it could not read.
        QCOMPARE(real.seguradora.chamadas().size(), 1);
        QVERIFY(seguro(400101, QStringLiteral("situacao_averbacao")).isNull());

        // The fault has to be lifted before the retry, or the second answer would be spoilt as
        // well.
        real.relay.clearFaults();
        const QString repetida = averbar();
        QVERIFY2(repetida.contains(QStringLiteral("Averbação Seguro. CTe 4001 Averbado com Sucesso! Protocolo Averbação: "
                                                  "0000000001")),
                 qPrintable(repetida));
        // The second call shows that the retry really asked the insurer again; the number stored
        // is still the first protocol.
        QCOMPARE(real.seguradora.chamadas().size(), 2);
        QCOMPARE(seguro(400101, QStringLiteral("situacao_averbacao")).toString(), QStringLiteral("A"));
        QCOMPARE(seguro(400101, QStringLiteral("numero_averbacao")).toString(), QStringLiteral("0000000001"));
        QCOMPARE(averbacoesManifesto(QStringLiteral("0000000001")), 1);

        // Only the situation changes, and the same button now sends the cancellation XML instead
        // of the CT-e.
        db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'C' where id_cte = 4001"));
        averbar();
        QCOMPARE(real.seguradora.chamadas().last().xmlCTe, QStringLiteral("<procEventoCTe>cancelado</procEventoCTe>"));
        QCOMPARE(seguro(400101, QStringLiteral("situacao_averbacao")).toString(), QStringLiteral("C"));
        QLoggingCategory::setFilterRules(QString());

        // At least two captured lines show that the trace was recording; without this, the missing
        // password would prove nothing.
        QVERIFY(trace.lines().size() >= 2);
        QVERIFY2(!trace.text().contains(kSenhaSeguradora), qPrintable(trace.text()));
        QVERIFY(!QString(perdida + repetida).contains(kSenhaSeguradora));
        // QString::arg replaces only %1 and leaves the doubled percent signs, which LIKE treats as
        // one wildcard. concat skips nulls, so a row with one empty column is still searched in
        // the others.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_mat.integracao_log"
                                           " where concat(json_envio, json_retorno, mensagem_retorno) like '%%%1%%'")
                                .arg(kSenhaSeguradora))
                     .toInt(),
                 0);
    }

    void withoutControlTheButtonOnlyWarns()
    {
        cenario();
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            // The flag is set on the open form, just before the click. The message's answer is
            // queued first too, because the warning comes up during the click.
            c.FSemControle = true;
            dialogs->answerMessage();
            c.btnAverbarSeguroManual->click();
        });
        QCOMPARE(dialogs->texts().last(),
                 QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."));
        // The warning must replace the call, not merely accompany it.
        QVERIFY(servico->chamadas().isEmpty());
    }
};

QTEST_MAIN(TestCTeAverbacao)
#include "tst_cteaverbacao.moc"
