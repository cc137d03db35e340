// The console's closure whose answer came, accepted, while the consult
// after it was lost: the answer itself settles the manifest, so nothing
// is sent a second time.
#include "EdocConsoleFixtura.h"
#include "MDFeEnvioFixtura.h"

#include "support/FakeManagerEventos.h"
#include "support/RelayPeer.h"

#include <QToolButton>

using namespace EdocConsole;

namespace {

const QString kErroEncerramento = QStringLiteral(
    "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");

} // namespace

// Puts a relay between the console and the fake manager: the console's requests pass through the
// relay, which can break one route on demand, while the fake keeps its own record of what reached
// it. Each test can so compare what the console concluded with how often it really sent.
class TestMDFeEncerramento : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    std::unique_ptr<FakeManagerEventos> eventos;
    std::unique_ptr<RelayPeer> relay;

    void montar()
    {
        f = std::make_unique<Fixtura>(MdfeCadastros::banco());
        f->manager.setExpectedCookie(f->cookie());
        eventos = std::make_unique<FakeManagerEventos>(f->manager);
        relay = std::make_unique<RelayPeer>(f->manager.peer().url());
        // The parameters name the relay's port and not the manager's, so the console's requests
        // pass the point where the faults are set.
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        f->conhecido(1, QStringLiteral("A"), QStringLiteral("usuario_transmissao = 'OUTRO'"));
    }

    QVariant col(const QString &nome) { return MdfeCadastros::coluna(*f->db, 1, nome); }

    void encerrar(const std::function<void()> &falhas)
    {
        f->entregar({1});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            w.IdHTTP1.timeoutMs = 600;
            w.consultarStatusServicoMDFe();
            // The faults are set once the service status has been asked, just before the click.
            // The Yes is queued before the click as well, because the click is what raises the
            // question.
            falhas();
            f->dialogs.answerMessage(mrYes);
            w.btnEncerra->click();
        });
    }

    // Counted at the manager and not at the relay, so a second closure shows here even if its
    // answer was lost on the way back.
    int encerramentos() const
    {
        return f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/encerra")).size();
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DE-TESTE"); }

    void cleanup()
    {
        relay.reset();
        eventos.reset();
        f.reset();
    }

    void anAcceptedClosureWithItsConsultLostIsSettledFromItsAnswer_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::newRow("consult 500") << "500";
        QTest::newRow("consult dropped") << "drop";
        QTest::newRow("consult garbled") << "garble";
    }

    void anAcceptedClosureWithItsConsultLostIsSettledFromItsAnswer()
    {
        QFETCH(QString, falha);
        montar();
        encerrar([&] {
            const QString rota = QStringLiteral("/ManagerAPIWeb/mdfe/consulta");
            if (falha == QLatin1String("500"))
                relay->fail(rota, RelayPeer::Fault::Status, RelayPeer::When::Before);
            else if (falha == QLatin1String("drop"))
                relay->fail(rota, RelayPeer::Fault::Drop, RelayPeer::When::After);
            else
                relay->fail(rota, RelayPeer::Fault::Garble, RelayPeer::When::After);
        });
        // The consult brought nothing usable, so status, protocol and date have to come from the
        // closure's own answer.
        QCOMPARE(col(QStringLiteral("situacao_mdfe")).toString(), QStringLiteral("E"));
        QCOMPARE(col(QStringLiteral("numero_protocolo_encerramento")).toString(),
                 f->manager.document(chaveManifesto(1)).protocoloEncerramento);
        QVERIFY(!col(QStringLiteral("data_encerramento")).isNull());
        QVERIFY(!f->dialogs.texts().contains(kErroEncerramento));
        QCOMPARE(encerramentos(), 1);
        QCOMPARE(MDFeEnvioFixtura::observacoesLog(*f->db, QStringLiteral("Encerramento MDFE - 1 - ")).size(), 1);
    }
};

// The console is a form with widgets, which need a full application object.
QTEST_MAIN(TestMDFeEncerramento)
#include "tst_mdfeencerramento.moc"
