// The console's cancellation, closure and driver event when the road to the
// manager fails, and its send when a second user transmits a manifest
// after this user's check: a relay between the console and the fake
// manager refuses, answers 500, holds, drops or spoils what passes, before
// or after the manager acted. Each case checks the manifest's row, the log
// rows and what reached the manager, after the event and after the later
// resolve or consult.
#include "EdocConsoleFixtura.h"
#include "MDFeEnvioFixtura.h"

#include "edoc/U_eDocCancelamento.h"
#include "edoc/core/MDFeEnvio.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManagerEventos.h"
#include "support/RelayPeer.h"

#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTextEdit>
#include <QToolButton>

using namespace EdocConsole;

namespace {

using Fault = RelayPeer::Fault;
using When = RelayPeer::When;

QString chave(qlonglong id)
{
    // The tests ask the fake manager for a document by this key, so it must give the same key for
    // an id as the fixture does.
    return chaveManifesto(id);
}

// "<operation> <fault> <before|after>", "refused" or "".
void planejar(RelayPeer &relay, const QString &texto)
{
    // A refusal applies to the relay as a whole and not to one route, so it is handled before the
    // text is taken apart.
    if (texto == QLatin1String("refused")) {
        relay.refuseConnections();
        return;
    }
    // "cancela drop after" gives the three parts cancela, drop and after. An empty text gives
    // none, so the "answered" rows leave here with no fault planned.
    const QStringList p = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (p.size() < 3)
        return;
    // A word missing from this map would not stop the test: value() would hand back the enum's
    // zero value. A new fault word therefore has to be added here as well as in the data rows.
    static const QMap<QString, Fault> faults = {{"500", Fault::Status}, {"timeout", Fault::Timeout},
                                                {"drop", Fault::Drop},  {"garble", Fault::Garble}};
    // Only the exact word "before" puts the fault ahead of the manager; any other third word
    // counts as after.
    relay.fail(QStringLiteral("/ManagerAPIWeb/mdfe/") + p.at(0), faults.value(p.at(1)),
               p.at(2) == QLatin1String("before") ? When::Before : When::After);
}

// Compared with a whole dialog text, so the \r and the space before the exclamation mark have to
// match the console's message exactly.
const QString kErroEncerramento = QStringLiteral(
    "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");

} // namespace

// Each case calls montar first, since it creates the three objects the helpers use, and then works
// inside naConsole. The relay and the event handler are built on the fixture's manager, so the
// fixture has to be created first and destroyed last.
class TestMDFeEventosFalhas : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    std::unique_ptr<FakeManagerEventos> eventos;
    std::unique_ptr<RelayPeer> relay;

    void montar(std::unique_ptr<DbFixture> base = MdfeCadastros::banco())
    {
        // The fixture comes first because the next steps take its manager, cookie and database.
        f = std::make_unique<Fixtura>(std::move(base));
        f->manager.setExpectedCookie(f->cookie());
        eventos = std::make_unique<FakeManagerEventos>(f->manager);
        relay = std::make_unique<RelayPeer>(f->manager.peer().url());
        // Puts the relay's port in the console's settings, so its requests pass through the relay
        // and can be made to fail there. This has to be done before the console is opened.
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
    }

    // An authorised manifest that another user transmitted, known to the manager.
    void autorizado(qlonglong id) { f->conhecido(id, QStringLiteral("A"), QStringLiteral("usuario_transmissao = 'OUTRO'")); }

    QVariant col(qlonglong id, const QString &nome) { return MdfeCadastros::coluna(*f->db, id, nome); }

    // Opens the console on the manifests; the service status is asked for
    // once first, so the faults meet the operation's own requests.
    void naConsole(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        f->entregar(ids);
        Console c;
        // The steps run while the window is open. A failed QCOMPARE inside them returns from the
        // lambda only, so the checks after naConsole still run and may report follow-on failures.
        abrir(*f, c, [&](TF_eDoc &w) {
            // Keeps the "timeout" rows short: the console gives up on a held answer after 600 ms.
            w.IdHTTP1.timeoutMs = 600;
            w.consultarStatusServicoMDFe();
            passos(w);
        });
    }

    void dialogoCancelamento(const QString &justificativa) { EdocConsole::dialogoCancelamento(f->dialogs, justificativa); }

    QStringList observacoes(const QString &inicio) { return MDFeEnvioFixtura::observacoesLog(*f->db, inicio); }

    int chegaram(const QString &rota) const
    {
        // Counts at the manager's side and not at the relay's, so a request stopped before the
        // manager does not show up: "encerra 500 before" leaves this at 0.
        return f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/") + rota).size();
    }

    void semFalhas()
    {
        // Both calls are needed: the first removes faults planned for a route, the second undoes
        // "refused", which is not tied to one.
        relay->clearFaults();
        relay->acceptConnections();
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DE-TESTE"); }

    void cleanup()
    {
        // Taken down in the reverse order of montar, because the relay and the event handler
        // depend on the manager inside f. QtTest runs this after a failed case too, so the next
        // one starts clean.
        relay.reset();
        eventos.reset();
        f.reset();
    }

    // ---- Cancellation (failure 4) ------------------------------------------

    void cancellationUnderFaults_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("noManager");   // the manager cancelled it
        QTest::addColumn<QString>("depois");   // after the cancellation
        QTest::addColumn<QString>("final");    // after the later resolve
        QTest::newRow("answered 135") << "" << true << "C" << "C";
        // The manager has cancelled but the console never hears it, so the row waits in P until
        // the resolve finds the cancellation and moves it to C.
        QTest::newRow("connection closed after the manager cancelled") << "cancela drop after" << true << "P" << "C";
        QTest::newRow("500 after the manager cancelled") << "cancela 500 after" << true << "P" << "C";
        QTest::newRow("time-out after the manager cancelled") << "cancela timeout after" << true << "P" << "C";
        // The console cannot tell this from a lost answer, so the row waits in P here too. The
        // manager still holds the manifest as authorised, and the resolve takes it back to A.
        QTest::newRow("500 before the manager") << "cancela 500 before" << false << "P" << "A";
        QTest::newRow("refused before the manager") << "refused" << false << "P" << "A";
    }

    void cancellationUnderFaults()
    {
        QFETCH(QString, falha);
        QFETCH(bool, noManager);
        QFETCH(QString, depois);
        QFETCH(QString, final);
        montar();
        autorizado(1);
        const QString justificativa = QStringLiteral("Carga transferida para outro veículo & motorista");
        naConsole({1}, [&](TF_eDoc &w) {
            // Planned once the window is open and before the click, so the fault falls on the
            // cancellation itself.
            planejar(*relay, falha);
            // The answers to the question and to the justification dialog are set up before the
            // click, because the click runs through both before it returns.
            f->dialogs.answerMessage(mrYes);
            dialogoCancelamento(justificativa);
            w.btnCancela->click();
            QCOMPARE(col(1, "situacao_mdfe").toString(), depois);
            // Who transmitted stays; the justification is kept from the start.
            QCOMPARE(col(1, "usuario_transmissao").toString(), QStringLiteral("OUTRO"));
            // The text holds accented letters and an ampersand, and has to come back from the
            // database unchanged even when the request failed.
            QCOMPARE(col(1, "justificativa_cancelamento").toString(), justificativa);
            const QStringList linhas = observacoes(QStringLiteral("Cancelamento MDFE - 1 - "));
            // A failed exchange leaves a log row as well, and exactly one.
            QCOMPARE(linhas.size(), 1);
            if (falha.isEmpty())
                QVERIFY2(linhas.first().contains(QStringLiteral("|135|")), qPrintable(linhas.first()));
            else
                QVERIFY2(!linhas.first().contains(QStringLiteral("|135|")), qPrintable(linhas.first()));
            // Checks the manager's own record, which in the P rows differs from what the console
            // knows.
            QCOMPARE(f->manager.document(chave(1)).situacao,
                     noManager ? QStringLiteral("CANCELADA") : QStringLiteral("AUTORIZADA"));
            if (depois == QLatin1String("P")) {
                // The resolve has to reach the manager, so the relay must work again before the
                // click.
                semFalhas();
                w.btnResolve->click();
            }
        });
        // In the answered row no resolve was run, so this checks the same C once more after the
        // window's steps.
        QCOMPARE(col(1, "situacao_mdfe").toString(), final);
        QCOMPARE(col(1, "usuario_transmissao").toString(), QStringLiteral("OUTRO"));
        // The authorisation protocol must survive the cancellation, which has a column of its own
        // for its number.
        QCOMPARE(col(1, "numero_protocolo").toString(), QStringLiteral("93526000001"));
        if (final == QLatin1String("C")) {
            QCOMPARE(col(1, "numero_protocolo_cancelamento").toString(),
                     f->manager.document(chave(1)).protocoloCancelamento);
            QCOMPARE(col(1, "justificativa_cancelamento").toString(), justificativa);
            // In these rows the cancellation's answer was lost, so the date and the XML can have
            // come only from the later exchange.
            if (depois == QLatin1String("P")) {
                // Learnt from the consult: date and XML too.
                QVERIFY(!col(1, "data_cancelamento").isNull());
                QVERIFY(col(1, "xml_cancelamento").toString().contains(chave(1)));
            }
        }
        // One cancellation request reached the manager at most; the
        // resolve sent nothing of its own to an authorised manifest.
        QVERIFY(chegaram(QStringLiteral("cancela")) <= 1);
        QCOMPARE(chegaram(QStringLiteral("resolve")), 0);
        QVERIFY(f->manager.descartadas().isEmpty());
    }

    void cancellationOfAManifestMovedMeanwhileSendsNothing()
    {
        montar();
        autorizado(1);
        autorizado(2);
        // A separate connection plays the other user, so the change does not go through the one
        // the console works with.
        QSqlDatabase outro = f->db->newConnection();
        naConsole({1, 2}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            // While this user types the justification, the other one
            // closes manifest 1.
            f->dialogs.answerModal([&](QWidget &d) {
                // Runs while the justification dialog is open, that is after the user's yes and
                // before the console goes on to send. A check made only before the dialog would
                // miss this change.
                QSqlQuery q(outro);
                q.exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'E' where id_mdfe = 1"));
                auto &dialogo = static_cast<TF_eDocCancelamento &>(d);
                dialogo.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Justificativa longa o bastante"));
                dialogo.SpeedButton3->click();
                return int(mrOk);
            });
            // One more message box is answered here than in the plain cancellation.
            f->dialogs.answerMessage(mrOk);
            w.btnCancela->click();
        });
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("E"));
        // The manifest that moved must not even get the justification, though it was typed for
        // both.
        QVERIFY(col(1, "justificativa_cancelamento").isNull());
        QCOMPARE(col(2, "situacao_mdfe").toString(), QStringLiteral("C"));
        // Two manifests were selected and one request arrived, the one for manifest 2.
        QCOMPARE(chegaram(QStringLiteral("cancela")), 1);
    }

    // ---- Closure (failure 5) -----------------------------------------------

    void closureUnderFaults_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<bool>("caixa");       // the closure's error box
        QTest::newRow("answered") << "" << "E" << false;
        // The row ends in E although the answer is lost: the fault is on the encerra route alone,
        // so the consult that follows gets through and brings the closure back.
        QTest::newRow("connection closed after the manager closed") << "encerra drop after" << "E" << false;
        QTest::newRow("500 after the manager closed") << "encerra 500 after" << "E" << false;
        QTest::newRow("time-out after the manager closed") << "encerra timeout after" << "E" << false;
        QTest::newRow("garbled answer") << "encerra garble after" << "E" << false;
        // The manager never closed the manifest, so the consult finds it still authorised: the row
        // stays A and the error box is shown.
        QTest::newRow("500 before the manager") << "encerra 500 before" << "A" << true;
        QTest::newRow("connection closed before the manager") << "encerra drop before" << "A" << true;
    }

    void closureUnderFaults()
    {
        QFETCH(QString, falha);
        QFETCH(QString, depois);
        QFETCH(bool, caixa);
        montar();
        autorizado(1);
        naConsole({1}, [&](TF_eDoc &w) {
            planejar(*relay, falha);
            f->dialogs.answerMessage(mrYes);
            // The second answer is for the error box, and is set up only in the rows that expect
            // it.
            if (caixa)
                f->dialogs.answerMessage(mrOk);
            w.btnEncerra->click();
        });
        QCOMPARE(col(1, "situacao_mdfe").toString(), depois);
        QCOMPARE(f->dialogs.texts().contains(kErroEncerramento), caixa);
        QCOMPARE(observacoes(QStringLiteral("Encerramento MDFE - 1 - ")).size(), 1);
        // The manager's view was read at once, whatever the closure's answer.
        QCOMPARE(observacoes(QStringLiteral("Consulta MDFE - 1 - ")).size(), 1);
        // The box is expected in just the rows where the fault comes before the manager, so the
        // same flag also tells whether a request arrived.
        QCOMPARE(chegaram(QStringLiteral("encerra")), caixa ? 0 : 1);
        if (depois == QLatin1String("E")) {
            // Compared with the manager's own number. Where the answer was lost or garbled, the
            // consult is what supplies it.
            QCOMPARE(col(1, "numero_protocolo_encerramento").toString(),
                     f->manager.document(chave(1)).protocoloEncerramento);
            QVERIFY(!col(1, "data_encerramento").isNull());
        } else {
            QVERIFY(col(1, "numero_protocolo_encerramento").isNull());
        }
    }

    void aLaterClosureSettlesOneTheManagerHolds()
    {
        // The first closure's answer is lost and so is the consult after
        // it: the manifest stays authorised here. The second closure is
        // refused by the manager (already closed), and its consult settles it.
        montar();
        autorizado(1);
        naConsole({1}, [&](TF_eDoc &w) {
            // Nothing clears these two faults before the second click, so the case relies on each
            // being used up by the first closure.
            relay->fail(QStringLiteral("/ManagerAPIWeb/mdfe/encerra"), Fault::Drop, When::After);
            relay->fail(QStringLiteral("/ManagerAPIWeb/mdfe/consulta"), Fault::Status, When::Before);
            f->dialogs.answerMessage(mrYes);
            f->dialogs.answerMessage(mrOk);
            w.btnEncerra->click();
            QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("A"));
            // Scripted only now, because the first request had to be handled normally for the
            // manager to hold a closure at all.
            eventos->script(QStringLiteral("encerra"), [](const auto &) {
                return QStringLiteral("EXCEPTION|EspdManException|Rejeição: MDF-e já encerrado");
            });
            // Only the question is answered this time: the consult settles the closure, so no
            // second error box is expected, as the count of 1 below confirms.
            f->dialogs.answerMessage(mrYes);
            w.btnEncerra->click();
        });
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("E"));
        QCOMPARE(col(1, "numero_protocolo_encerramento").toString(), f->manager.document(chave(1)).protocoloEncerramento);
        QCOMPARE(f->dialogs.texts().count(kErroEncerramento), 1);
        QCOMPARE(observacoes(QStringLiteral("Encerramento MDFE - 1 - ")).size(), 2);
        // The refusal has to be logged as the manager sent it, with EXCEPTION| in front. This
        // check fails if that prefix is cut off, and the next one requires the full form.
        QVERIFY(observacoes(QStringLiteral("Encerramento MDFE - 1 - EspdManException")).isEmpty());
        QCOMPARE(observacoes(QStringLiteral("Encerramento MDFE - 1 - EXCEPTION|EspdManException")).size(), 1);
    }

    // ---- Driver event ------------------------------------------------------

    void driverEventLogsEveryExchange_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<int>("motoristas");
        QTest::newRow("answered") << "" << 1;
        QTest::newRow("connection closed") << "inccond drop before" << 0;
        // Here the manager did take the event, yet no driver row is written, because the console
        // got no usable answer.
        QTest::newRow("500 after the manager") << "inccond 500 after" << 0;
    }

    void driverEventLogsEveryExchange()
    {
        QFETCH(QString, falha);
        QFETCH(int, motoristas);
        montar();
        autorizado(1);
        // The insert adds a settings row only if the table is empty and the update then sets 77 in
        // either case. The employee carries the same 77, which marks him as a driver, and 880
        // links him to the entity counted below.
        f->db->exec(QStringLiteral(
            "insert into kaldo.config_kaldo (codigo_funcao_motorista) select 77 where not exists (select 1 from kaldo.config_kaldo);"
            "update kaldo.config_kaldo set codigo_funcao_motorista = 77;"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values (880, 880, 'Pedro Motorista', '12345678909');"
            "insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, codigo_funcao, nome)"
            " values ('MOTORISTA', 880, 4321, 77, 'Pedro Motorista')"));
        // The search window is reached through a global pointer, so it has to exist before the
        // driver is asked for.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        naConsole({1}, [&](TF_eDoc &w) {
            planejar(*relay, falha);
            f->dialogs.answerModal([](QWidget &) { return int(mrOk); });
            // With a fault the call must throw, and without one it must not: each branch fails the
            // case if it is reached in the wrong situation.
            try {
                w.inserirCondutorMDFe();
                QVERIFY(falha.isEmpty());
            } catch (const Exception &) {
                QVERIFY(!falha.isEmpty());
            }
        });
        delete F_PesquisaGlobal5;
        // Cleared so that no later case finds a pointer to the deleted window.
        F_PesquisaGlobal5 = nullptr;
        QCOMPARE(f->db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_motorista where id_entidade = 880")).toInt(),
                 motoristas);
        const QStringList linhas = observacoes(QStringLiteral("Condutor MDFE - 1 - "));
        QCOMPARE(linhas.size(), 1);
        // Compares two booleans, so it checks both ways: the answered row must contain |135| and
        // the failed ones must not.
        QCOMPARE(linhas.first().contains(QStringLiteral("|135|")), falha.isEmpty());
    }

    // ---- Send (failure 7) --------------------------------------------------

    void aManifestTransmittedAfterTheCheckIsLeftAlone()
    {
        montar(MDFeEnvioFixtura::bancoEnvio());
        MDFeEnvioFixtura::manifestoCompleto(*f->db, 101);
        MDFeEnvioFixtura::manifestoCompleto(*f->db, 102);
        QSqlDatabase outro = f->db->newConnection();
        // Between the console's D check and its batch the other user's
        // console sends 102 (the manager's numbering setting is asked for
        // in between).
        bool armado = false;
        // The handler holds references to armado and outro, so both must outlive the requests made
        // while the console is open.
        relay->onRequest(QStringLiteral("/ManagerAPIWeb/mdfe/modo"), [&](const FakePeer::Request &r) {
            if (!armado || r.queryValue(QStringLiteral("GetConfig")) != QLatin1String("1"))
                return;
            // Disarmed before the update, so a repeated request for the setting cannot change the
            // manifest a second time.
            armado = false;
            QSqlQuery q(outro);
            // Gives 102 values this user's console would not write, so any overwriting shows in
            // the four checks on it below.
            q.exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'A', usuario_transmissao = 'OUTRO',"
                                  " numero_protocolo = '935260000009999', arquivo_tx2 = 'TX2 DO OUTRO' where id_mdfe = 102"));
        });
        QString log;
        naConsole({101, 102}, [&](TF_eDoc &w) {
            // Armed only now, because the same setting might be asked for while the console opens,
            // which would be before the check this case is about.
            armado = true;
            w.btnEnvia->click();
            // The text is copied out here because the window belongs to naConsole and is gone once
            // that returns.
            log = w.RichProgresso->toPlainText();
        });
        QVERIFY2(log.contains(QStringLiteral("Atenção! O MDFe 102 foi alterado por outro usuário (situação \"Autorizado\")!"
                                             " Nada foi feito com ele.")),
                 qPrintable(log));
        QCOMPARE(col(102, "situacao_mdfe").toString(), QStringLiteral("A"));
        QCOMPARE(col(102, "usuario_transmissao").toString(), QStringLiteral("OUTRO"));
        QCOMPARE(col(102, "numero_protocolo").toString(), QStringLiteral("935260000009999"));
        QCOMPARE(col(102, "arquivo_tx2").toString(), QStringLiteral("TX2 DO OUTRO"));
        const auto envios = f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia"));
        // Also guards the first() below, which needs a non-empty list.
        QCOMPARE(envios.size(), 1);
        // The batch is the value of the first form field. If there were no fields, value(0) would
        // give an empty text, and the check for 101's key would then fail.
        const QString lote = FakeManager::fields(envios.first().body).value(0).second;
        QVERIFY(!lote.contains(col(102, "chave_acesso").toString()));
        QVERIFY(lote.contains(col(101, "chave_acesso").toString()));
        // Dropping 102 must not hold back the rest of the batch: 101 is still sent and authorised.
        QCOMPARE(col(101, "situacao_mdfe").toString(), QStringLiteral("A"));
    }
};

// Supplies main with an application object fit for widgets. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMDFeEventosFalhas)
#include "tst_mdfeeventosfalhas.moc"
