// The trip-monitoring window offscreen: its components, the progress box,
// the cancel confirmation, the console's log while the console is visible,
// the unseen hand-over and the buttons while an operation waits on a peer.
#include "LogLinhas.h"
#include "MonitoramentoFixtura.h"

#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/core/MonitoramentoViagensConsole.h"
#include "support/ScriptedDialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <QTextBlock>

using namespace MonitoramentoFixtura;

// Drives the trip-monitoring window against a scratch database and a fake routing server whose
// address is registered in that database. Most cases call FormShow and the button handlers
// directly, without showing the window, and then read the memo, the requests the server received
// and the stored status. The log has two destinations, the memo or an installed console handler,
// and the cases cover both. The last case keeps the server's answer back to look at the window in
// the middle of an operation.
class TestIntegracaoMonitoramentoViagens : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Replies and received requests live here; it is created after the database, because its
    // address is what gets registered there.
    std::unique_ptr<FakeRoteirizador> fake;

    // Sets the company and load list before the caller shows the form, since the header is filled
    // from them. The caller ends the window with Free().
    TF_IntegracaoMonitoramentoViagens *janela(int empresa = 1, int romaneio = 500)
    {
        auto *j = TForm::Create<TF_IntegracaoMonitoramentoViagens>();
        j->vCodigoEmpresa = empresa;
        j->vSequencialRomaneio = romaneio;
        return j;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        RegistroFixtura::bancoHost(*db);
        fake = std::make_unique<FakeRoteirizador>();
        registra(*db, fake->url());
    }
    // Drops the server before the database, the reverse of the order in init().
    void cleanup()
    {
        fake.reset();
        db.reset();
    }

    void componentsCaptionSizeAndTheEmptyLine()
    {
        // A failing QCOMPARE or QVERIFY returns from the test at once; the deleter makes sure
        // Free() still runs then.
        std::unique_ptr<TF_IntegracaoMonitoramentoViagens, void (*)(TF_IntegracaoMonitoramentoViagens *)> j(
            janela(), [](TF_IntegracaoMonitoramentoViagens *f) { f->Free(); });
        QCOMPARE(j->windowTitle(), QStringLiteral("Integração Monitoramento de Viagens"));
        QCOMPARE(j->size(), QSize(809, 468));
        const QStringList visiveis{"btn_Envia", "btnCorrige", "btnCancela"};
        const QStringList ocultos{"btnEnviaCarga", "btnProcessaRetorno", "btnCancelaRota", "btnEnviaPedidos", "Button1"};
        // A child widget reports isVisible() as true only once its window is shown, so this must
        // come before the loop.
        j->show();
        for (const QString &nome : visiveis + ocultos) {
            auto *b = j->findChild<QPushButton *>(nome);
            QVERIFY2(b, qPrintable(nome));
            QCOMPARE(b->isVisible(), visiveis.contains(nome));
        }
        QCOMPARE(j->findChild<QPushButton *>(QStringLiteral("btnCorrige"))->text(), QStringLiteral("Resolve"));
        QCOMPARE(j->findChild<QPushButton *>(QStringLiteral("btnCancelaRota"))->text(), QStringLiteral("Cancelar Rotas"));
        for (const char *nome : {"dbRomaneio", "dbCodTransportador", "dbTransportador", "dbPlaca"})
            QVERIFY2(j->findChild<QLabel *>(QLatin1String(nome)), nome);
        auto *gb = j->findChild<QGroupBox *>(QStringLiteral("gbProgresso"));
        QVERIFY(gb);
        QCOMPARE(gb->title(), QStringLiteral(" Progresso "));
        auto *memo = gb->findChild<QTextEdit *>(QStringLiteral("memoRetorno"));
        QVERIFY(memo);
        // An empty QTextDocument still has one block, so a count of 1 together with empty text
        // means nothing has been logged yet.
        QCOMPARE(memo->document()->blockCount(), 1);
        QVERIFY(memo->toPlainText().isEmpty());
        // The header shows the load list ('P': the driver's code).
        QCOMPARE(j->dbRomaneio->text(), QStringLiteral("500"));
        QCOMPARE(j->dbPlaca->text(), QStringLiteral("ABC1D23"));
        QCOMPARE(j->dbCodTransportador->text(), QStringLiteral("77"));
    }

    void cancelAnsweredNoDoesNothing()
    {
        ScriptedDialogs dialogos;
        // The answer is queued before the click, as the confirmation is asked inside the click
        // itself.
        dialogos.answerMessage(mrNo);
        auto *j = janela();
        j->FormShow();
        j->btnCancela->click();
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().text, QStringLiteral("Atenção! Confirma o cancelamento?!"));
        // Three traces are checked after the refusal: no request reached the server, no line was
        // logged and no action was recorded.
        QVERIFY(fake->peer().requests().isEmpty());
        QVERIFY(j->memoRetorno->toPlainText().isEmpty());
        QVERIFY(j->actionButton.isEmpty());
        j->Free();
    }

    void unseenSendWritesTheMemoInColourAndNeverRaises()
    {
        // The release step for load list 500 answers with plain text, which is expected unchanged
        // at the end of the logged failure line.
        fake->responde(FakeRoteirizador::kLiberar, 500, "recusada", "text/plain");
        auto *j = janela();
        j->FormShow();
        j->btn_EnviaClick();
        const QString texto = j->memoRetorno->toPlainText();
        QVERIFY(texto.startsWith(QStringLiteral("Integração Monitoramento de Viagens..\n")));
        QVERIFY(texto.contains(QStringLiteral("Atenção! Falha na Liberação da Viagem - recusada\n")));
        QVERIFY(!j->vViagemFaturada);
        // Red lines are bold, black ones regular.
        QTextBlock bloco = j->memoRetorno->document()->begin();
        QCOMPARE(bloco.begin().fragment().charFormat().fontWeight(), int(QFont::Normal));
        // The contains check above guarantees that at least one block matches here; without it a
        // missing line would let the loop pass with nothing compared.
        for (; bloco.isValid(); bloco = bloco.next()) {
            if (bloco.text().startsWith(QStringLiteral("Atenção! Falha"))) {
                const QTextCharFormat f = bloco.begin().fragment().charFormat();
                QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
                QCOMPARE(f.fontWeight(), int(QFont::Bold));
            }
        }
        j->Free();
    }

    void theFactoryDrivesTheWindowUnseen()
    {
        // Goes through the factory's interface, where the memo and the invoiced flag are read by
        // methods instead of the window's own fields.
        auto viagem = CriaViagemMonitoramento(nullptr, 1, 500);
        QVERIFY(viagem);
        viagem->FormShow();
        viagem->btn_EnviaClick();
        QVERIFY(viagem->memoRetorno().contains(QStringLiteral("Carregamento de Pedidos confirmado")));
        QVERIFY(!viagem->vViagemFaturada());
        QCOMPARE(status(*db, 500), QStringLiteral("2"));
    }

    void aVisibleConsoleTakesTheLinesAndTheMemoKeepsItsEmptyLine()
    {
        QStringList console;
        // Returning true tells the writer that the line was taken, which keeps it out of the memo.
        // The call hands back the previous handler.
        const auto anterior = DefineLogConsoleMonitoramento([&](const QString &t, int) {
            console.append(t);
            return true;
        });
        auto *j = janela();
        j->FormShow();
        j->btn_EnviaClick();
        // Puts the former handler back before the checks: the lambda refers to the local list, and
        // a failing check would leave the function with it still installed.
        DefineLogConsoleMonitoramento(anterior);
        QVERIFY(console.contains(QStringLiteral("Carregamento de Pedidos confirmado")));
        QCOMPARE(j->memoRetorno->document()->blockCount(), 1);
        QVERIFY(j->memoRetorno->toPlainText().isEmpty());
        j->Free();
    }

    void buttonsAreDisabledWhileWaitingAndASecondClickSendsNothing()
    {
        auto *j = janela();
        j->show();
        QList<bool> habilitados;
        // While the confirmation waits on the peer the event loop runs: a
        // click then must find the buttons off and send nothing.
        std::atomic<bool> cliqueFeito = false;
        fake->peer().route("POST", FakeRoteirizador::kConfirmar, [&](const FakePeer::Request &) {
            while (!cliqueFeito)
                QThread::msleep(5);
            return FakePeer::Reply{200, "{}", "application/json"};
        });
        auto *relogio = new QTimer(j);
        QObject::connect(relogio, &QTimer::timeout, j, [&] {
            // Ticks before the operation starts, or after the extra clicks are done, have no
            // effect.
            if (!j->Ocupado() || cliqueFeito)
                return;
            habilitados = {j->btn_Envia->isEnabled(), j->btnCorrige->isEnabled(), j->btnCancela->isEnabled()};
            j->btn_EnviaClick();
            j->btnCorrigeClick();
            // Set last, so the server's reply is released only after the button states are
            // recorded and both extra calls have returned.
            cliqueFeito = true;
        });
        relogio->start(1);
        // Returns only when the whole send is over; the timer fires meanwhile from the event loop
        // that runs inside it.
        j->btn_Envia->click();
        relogio->stop();
        QVERIFY(cliqueFeito);
        QCOMPARE(habilitados, (QList<bool>{false, false, false}));
        // One confirmation and one login in total: the calls made while the window was busy added
        // no request.
        QCOMPARE(fake->requisicoes(FakeRoteirizador::kConfirmar).size(), 1);
        QCOMPARE(fake->requisicoes(FakeRoteirizador::kLogin).size(), 1);
        QVERIFY(j->btn_Envia->isEnabled());
        j->Free();
    }
};

QTEST_MAIN(TestIntegracaoMonitoramentoViagens)
#include "tst_integracaomonitoramentoviagens.moc"
