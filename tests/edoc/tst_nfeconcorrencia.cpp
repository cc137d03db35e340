// Two users on one invoice: a cancellation and a resolve in both orders, and
// two resolves at once, with the manager holding each outcome. A relay
// between this user and the fake manager runs the other user's work while
// this user's operation waits for the manager. Each case checks the
// invoice's row, its log rows and the requests the manager received, after
// the operation and after a later resolve.
#include "ConcorrenciaFixtura.h"
#include "NFeCancelamentoFixtura.h"

#include "edoc/core/NFeEnvio.h"
#include "support/FakeManagerEnvio.h"
#include "support/ProgressLog.h"

using namespace NFeCancelamentoFixtura;
using namespace Concorrencia;

namespace {

constexpr qlonglong kId = 7101;
constexpr qlonglong kNumero = 301;

// One user's resolve of the invoice, through the port given.
QStringList resolverNFe(int porta)
{
    ManagerClient client;
    configurar(client, porta);
    TSituacaoNFe situacao;
    ProgressLog log;
    TGeradorNFeTX2 gerador(client, log.gravador(), situacao);
    TEnvioNFe envio(client, log.gravador(), gerador, situacao);
    envio.resolverNFe(kId, chaveNota(kNumero));
    return log.vermelhas();
}

} // namespace

class TestNFeConcorrencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> a;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    Corrida c;

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-31"); }

    void init()
    {
        a = std::make_unique<Ambiente>();
        envioManager = std::make_unique<FakeManagerEnvio>(a->manager, FakeManagerEnvio::NFe());
        c = Corrida(TiposDocumento::NFe(), *a->db, a->manager, kId, kNumero);
        a->autorizada(kId, kNumero);

        // A spoilt answer is settled by the consult the cancellation makes.
        c.consultaAposIlegivel = true;
        guardadoPorChave(c, a->manager, chaveNota(kNumero));
        enviosPor(c, *envioManager);
        c.recusarCancelamento =
            recusaNoEvento(a->eventos, QStringLiteral("nfe/cancela"),
                           QStringLiteral("EXCEPTION|EspdManNFeException|Rejeição: prazo de cancelamento superior"));
        c.naConsole = [this](const auto &passos) { a->naAbaNFe(kId, passos); };
        c.planejarCancelamento = [this] { a->cancelarComDialogo(); };
        c.dialogs = &a->dialogs;
        c.resolver = resolverNFe;
    }

    void cleanup()
    {
        c = Corrida();
        envioManager.reset();
        a.reset();
    }

    void aResolveWritesWhileTheCancellationWaits_data()
    {
        tabelaResolveDuranteCancelamento(QStringLiteral("C"));
    }
    void aResolveWritesWhileTheCancellationWaits() { resolveDuranteCancelamento(c); }

    void aCancellationSettlesWhileTheResolveWaits_data() { tabelaCancelamentoDuranteResolve(); }
    void aCancellationSettlesWhileTheResolveWaits() { cancelamentoDuranteResolve(c); }

    void aResolveAnotherUserSettledIsNotPostedAgain_data() { tabelaResolveDuranteResolve(); }
    void aResolveAnotherUserSettledIsNotPostedAgain() { resolveDuranteResolve(c); }
    void twoResolvesAtOnceAskTheManagerOnce() { resolveAoMesmoTempo(c); }

    void aCancellationsPWaitsForItsOwnConsult() { cancelamentoEsperaSuaConsulta(c); }
};

QTEST_MAIN(TestNFeConcorrencia)
#include "tst_nfeconcorrencia.moc"
