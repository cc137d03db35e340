// Two users on one manifest: a cancellation and a resolve in both orders, two
// resolves at once, and a cancellation and a closure in both orders, with the
// manager holding each outcome. A relay between this user's console and the
// fake manager runs the other user's work while this user's operation waits
// for the manager. Each case checks the manifest's row, its log rows and the
// requests the manager received, after the operation and after a later
// resolve.
#include "ConcorrenciaFixtura.h"
#include "EdocConsoleFixtura.h"

#include "edoc/core/MDFeEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/ProgressLog.h"

using namespace EdocConsole;
using namespace Concorrencia;

namespace {

constexpr qlonglong kId = 1;
const QString kProtocoloEncerramento = QStringLiteral("935268000000555");
const QString kErroEncerramento = QStringLiteral(
    "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");

// One user's resolve of the manifest, through the port given.
QStringList resolverMDFe(int porta)
{
    ManagerClient client;
    configurar(client, porta);
    ProgressLog log;
    TEnvioMDFe envio(client, log.gravador(), [&](const QVariant &) { configurar(client, porta); });
    envio.resolverMDFe(kId, chaveManifesto(kId), QString::number(kId));
    return log.vermelhas();
}

} // namespace

class TestMDFeConcorrencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    std::unique_ptr<FakeManagerEventos> eventos;
    Corrida c;

    FakeManager::Documento documento() const { return f->manager.document(chaveManifesto(kId)); }

    // The console on the manifest; the service status is asked for first,
    // so the relay meets the operation's own requests.
    void naConsole(const std::function<void(TF_eDoc &)> &passos)
    {
        f->entregar({kId});
        Console console;
        abrir(*f, console, [&](TF_eDoc &w) {
            w.IdHTTP1.timeoutMs = 600;
            w.consultarStatusServicoMDFe();
            passos(w);
        });
    }

    // The manager refuses an event on a manifest it holds cancelled or
    // closed: with its EXCEPTION, or with a code.
    void recusarSeFechado(const QString &rota, const QString &resposta)
    {
        eventos->script(rota, [this, resposta](const FakeManagerEventos::Campos &) {
            const QString s = documento().situacao;
            return s == QLatin1String("AUTORIZADA") ? QString() : resposta;
        });
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DE-TESTE"); }

    void init()
    {
        f = std::make_unique<Fixtura>();
        eventos = std::make_unique<FakeManagerEventos>(f->manager);
        c = Corrida(TiposDocumento::MDFe(), *f->db, f->manager, kId, kId);
        f->conhecido(kId, QStringLiteral("A"), QStringLiteral("usuario_transmissao = 'OUTRO'"));

        // The manager's answer holds the protocol: nothing is consulted.
        c.consultasDoAceite = 0;
        guardadoPorChave(c, f->manager, chaveManifesto(kId));
        c.recusarCancelamento =
            recusaNoEvento(*eventos, QStringLiteral("cancela"),
                           QStringLiteral("EXCEPTION|EspdManMDFeException|Rejeição: prazo de cancelamento superior"));
        c.recusarResolve = [this] {
            f->manager.setResolve([](const QString &) { return QStringLiteral("EXCEPTION|EspdManException|Falha interna"); });
        };
        c.naConsole = [this](const auto &passos) { naConsole(passos); };
        c.planejarCancelamento = [this] {
            f->dialogs.answerMessage(mrYes);
            dialogoCancelamento(f->dialogs, QStringLiteral("Carga transferida para outro veículo"));
        };
        c.dialogs = &f->dialogs;
        // A failed cancellation is told on the progress only.
        c.caixaDeErroNoCancelamento = false;
        c.resolver = resolverMDFe;
        c.descartes = [this] { return int(f->manager.descartadas().size()); };
    }

    void cleanup()
    {
        c = Corrida();
        eventos.reset();
        f.reset();
    }

    void aResolveWritesWhileTheCancellationWaits_data()
    {
        tabelaResolveDuranteCancelamento(EstadoDocumento::CancelamentoSemResposta);
    }
    void aResolveWritesWhileTheCancellationWaits() { resolveDuranteCancelamento(c); }

    void aCancellationSettlesWhileTheResolveWaits_data() { tabelaCancelamentoDuranteResolve(); }
    void aCancellationSettlesWhileTheResolveWaits() { cancelamentoDuranteResolve(c); }

    void aResolveAnotherUserSettledIsNotPostedAgain_data() { tabelaResolveDuranteResolve(); }
    void aResolveAnotherUserSettledIsNotPostedAgain() { resolveDuranteResolve(c); }
    void twoResolvesAtOnceAskTheManagerOnce() { resolveAoMesmoTempo(c); }

    void aCancellationsPWaitsForItsOwnConsult() { cancelamentoEsperaSuaConsulta(c); }

    // ---- Cancellation and closure ------------------------------------------

    void aCancellationCommitsWhileTheClosureWaits_data()
    {
        QTest::addColumn<QString>("falha");  // the closure's answer: "" the manager's refusal, else lost
        QTest::newRow("the manager refuses the closure") << "";
        QTest::newRow("the closure's answer is lost") << "drop";
    }

    void aCancellationCommitsWhileTheClosureWaits()
    {
        QFETCH(QString, falha);
        OutroUsuario outro(*f->db, c.tipo);
        recusarSeFechado(QStringLiteral("encerra"), QStringLiteral("EXCEPTION|EspdManMDFeException|Rejeição: MDF-e cancelado"));
        if (!falha.isEmpty())
            c.relay->fail(c.rota(QStringLiteral("encerra")), RelayPeer::Fault::Drop, RelayPeer::When::After);
        int escreveu = -1;
        c.relay->onRequest(c.rota(QStringLiteral("encerra")), umaVez([&] {
                             c.cancelarNoManager(kProtocoloOutro);
                             escreveu = outro.cancelou(kId, kProtocoloOutro);
                         }));
        QStringList textos;
        naConsole([&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            f->dialogs.answerMessage(mrOk);
            w.btnEncerra->click();
            textos = w.RichProgresso->toPlainText().split(QLatin1Char('\n'));
        });

        legiveis(textos);
        if (!falha.isEmpty())
            QVERIFY2(vermelhaComecando(textos, textoEventoSemResposta(c.tipo, c.numero)), qPrintable(textos.join('\n')));
        QCOMPARE(escreveu, 1);
        QCOMPARE(outro.estado(kId), QStringLiteral("C"));
        QCOMPARE(c.protocoloCancelamento(), kProtocoloOutro);
        QVERIFY(c.db->scalar(QStringLiteral("select numero_protocolo_encerramento from kaldo_fis.mdfe where id_mdfe = 1"))
                    .isNull());
        QVERIFY(f->dialogs.texts().contains(kErroEncerramento));
        QCOMPARE(c.recebidos(QStringLiteral("encerra")), 1);
        // The closure's row, failures included, and the consult that found
        // the manifest cancelled.
        QCOMPARE(c.linhas(QStringLiteral("Encerramento")), 1);
        QCOMPARE(c.linhas(QStringLiteral("Consulta")), 1);

        resolverDepois(c, outro, QStringLiteral("C"));
        QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
    }

    void aClosureIsAcceptedWhileACancellationStarts()
    {
        // The other user's cancellation leaves its P while this user's
        // closure is at the manager, which closes the manifest: the manager's
        // word stands (the other's cancellation is then refused there).
        OutroUsuario outro(*f->db, c.tipo);
        bool comecou = false;
        c.relay->onRequest(c.rota(QStringLiteral("encerra")), umaVez([&] {
                             outro.colocar(kId, EstadoDocumento::Cancelamento);
                             comecou = true;
                         }));
        naConsole([&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            w.btnEncerra->click();
        });

        QVERIFY(comecou);
        QCOMPARE(outro.estado(kId), QStringLiteral("E"));
        QCOMPARE(c.db->scalar(QStringLiteral("select numero_protocolo_encerramento from kaldo_fis.mdfe where id_mdfe = 1"))
                     .toString(),
                 documento().protocoloEncerramento);
        QVERIFY(!f->dialogs.texts().contains(kErroEncerramento));
        QCOMPARE(c.recebidos(QStringLiteral("encerra")), 1);
        QCOMPARE(c.linhas(QStringLiteral("Encerramento")), 1);
        QCOMPARE(c.linhas(QStringLiteral("Consulta")), 1);

        resolverDepois(c, outro, QStringLiteral("E"));
        QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
    }

    void aClosureCommitsWhileTheCancellationWaits_data()
    {
        QTest::addColumn<QString>("resposta");  // the manager's refusal of the cancellation
        QTest::addColumn<bool>("perdida");      // its answer lost
        QTest::addColumn<QString>("depois");
        QTest::newRow("refused with the manager's exception")
            << "EXCEPTION|EspdManMDFeException|Rejeição: MDF-e encerrado" << false << "E";
        QTest::newRow("refused with a code") << "|609|Rejeição: MDF-e já encerrado" << false << "E";
        QTest::newRow("the refusal's answer is lost") << "EXCEPTION|EspdManMDFeException|Rejeição: MDF-e encerrado"
                                                      << true << "PS";
    }

    void aClosureCommitsWhileTheCancellationWaits()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, perdida);
        QFETCH(QString, depois);
        OutroUsuario outro(*f->db, c.tipo);
        recusarSeFechado(QStringLiteral("cancela"), resposta);
        if (perdida)
            c.relay->fail(c.rota(QStringLiteral("cancela")), RelayPeer::Fault::Drop, RelayPeer::When::After);
        int escreveu = -1;
        c.relay->onRequest(c.rota(QStringLiteral("cancela")), umaVez([&] {
                             FakeManager::Documento d = documento();
                             d.situacao = QStringLiteral("ENCERRADA");
                             d.protocoloEncerramento = kProtocoloEncerramento;
                             d.dtEncerramento = QStringLiteral("05/11/2026 00:00:00");
                             f->manager.store(d);
                             escreveu = outro.encerrou(kId, kProtocoloEncerramento);
                         }));
        legiveis(cancelarNoConsole(c, true));

        QCOMPARE(escreveu, 1);
        QCOMPARE(outro.estado(kId), depois);
        QVERIFY(c.protocoloCancelamento().isEmpty());
        QCOMPARE(c.recebidos(QStringLiteral("cancela")), 1);
        QCOMPARE(c.linhas(QStringLiteral("Cancelamento")), 1);

        // The closure the manager holds stands.
        resolverDepois(c, outro, QStringLiteral("E"));
        QCOMPARE(c.db->scalar(QStringLiteral("select numero_protocolo_encerramento from kaldo_fis.mdfe where id_mdfe = 1"))
                     .toString(),
                 kProtocoloEncerramento);
        QCOMPARE(c.recebidos(QStringLiteral("resolve")), 0);
        QCOMPARE(c.recebidos(QStringLiteral("cancela")), 1);
    }
};

QTEST_MAIN(TestMDFeConcorrencia)
#include "tst_mdfeconcorrencia.moc"
