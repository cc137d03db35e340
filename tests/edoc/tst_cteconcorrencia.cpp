// Two users on one CT-e: a cancellation and a resolve in both orders, and two
// resolves at once, with the manager holding each outcome. A relay between
// this user and the fake manager runs the other user's work while this
// user's operation waits for the manager. Each case checks the CT-e's row,
// its log rows and the requests the manager received, after the operation
// and after a later resolve.
#include "CTeConsoleFixtura.h"
#include "ConcorrenciaFixtura.h"

#include "edoc/core/CTeEnvio.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/ProgressLog.h"

using namespace CTeConsole;
using namespace Concorrencia;

namespace {

constexpr qlonglong kId = 4001;

// One user's resolve of the CT-e, through the port given.
QStringList resolverCTe(int porta)
{
    ManagerClient client;
    configurar(client, porta);
    ProgressLog log;
    TEnvioCTe envio(client, log.gravador());
    envio.resolverCTe(kId, chave(kId));
    return log.vermelhas();
}

} // namespace

class TestCTeConcorrencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<FakeManagerEventos> eventos;
    std::unique_ptr<ScriptedDialogs> dialogs;
    Corrida c;

private Q_SLOTS:
    void init()
    {
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        eventos = std::make_unique<FakeManagerEventos>(*manager);
        dialogs = std::make_unique<ScriptedDialogs>();
        c = Corrida(TiposDocumento::CTe(), *db, *manager, kId, kId);
        autorizado(*db, *manager, kId);

        guardadoPorChave(c, *manager, chave(kId));
        enviosPor(c, *envioManager);
        c.recusarCancelamento =
            recusaNoEvento(*eventos, QStringLiteral("cte/cancela"),
                           QStringLiteral("EXCEPTION|EspdManCTeException|Rejeição: prazo de cancelamento superior"));
        c.naConsole = [this](const auto &passos) { naAbaCTe(*dialogs, *manager, {kId}, passos); };
        c.planejarCancelamento = [this] {
            dialogs->answerMessage(mrYes);
            dialogoCancelamento(*dialogs, QStringLiteral("Frete lançado em duplicidade"));
        };
        c.dialogs = dialogs.get();
        c.resolver = resolverCTe;
    }

    void cleanup()
    {
        c = Corrida();
        dialogs.reset();
        eventos.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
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
};

QTEST_MAIN(TestCTeConcorrencia)
#include "tst_cteconcorrencia.moc"
