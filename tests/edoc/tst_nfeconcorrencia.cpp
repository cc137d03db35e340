// Two users on one invoice: a cancellation and a resolve in both orders, and
// two resolves at once, with the manager holding each outcome. A relay
// between this user and the fake manager runs the other user's work while
// this user's operation waits for the manager. Each case checks the
// invoice's row, its log rows and the requests the manager received, after
// the operation and after a later resolve.
#include "ConcorrenciaFixtura.h"
#include "MDFeEnvioFixtura.h"
#include "NFeCancelamentoFixtura.h"

#include "edoc/core/NFeEnvio.h"
#include "support/FakeManagerEnvio.h"
#include "support/ProgressLog.h"

using namespace NFeCancelamentoFixtura;
using namespace Concorrencia;

namespace {

const QString kBase = QStringLiteral("/ManagerAPIWeb/nfe/");
const QString kCancela = kBase + QStringLiteral("cancela");
const QString kConsulta = kBase + QStringLiteral("consulta");
const QString kResolve = kBase + QStringLiteral("resolve");
constexpr qlonglong kId = 7101;
constexpr qlonglong kNumero = 301;
const QString kProtocoloOutro = QStringLiteral("142269000000777");

// One user's resolve, through the port given.
struct Usuario
{
    ManagerClient client;
    TSituacaoNFe situacao;
    ProgressLog log;
    std::unique_ptr<TGeradorNFeTX2> gerador;
    std::unique_ptr<TEnvioNFe> envio;

    explicit Usuario(int porta)
    {
        configurar(client, porta);
        gerador = std::make_unique<TGeradorNFeTX2>(client, log.gravador(), situacao);
        envio = std::make_unique<TEnvioNFe>(client, log.gravador(), *gerador, situacao);
    }
    void resolver() { envio->resolverNFe(kId, chaveNota(kNumero)); }
};

const QString kAlterada = QStringLiteral("Atenção! A NFe 301 foi alterada por outro usuário");

} // namespace

class TestNFeConcorrencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> a;
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<RelayPeer> relay;
    std::unique_ptr<OutroUsuario> outro;

    QString estado() { return outro->estado(kId); }
    QString chave() const { return chaveNota(kNumero); }
    int linhas(const QString &operacao)
    {
        return int(MDFeEnvioFixtura::observacoesLog(*a->db, operacao + QStringLiteral(" NFE - 301 - ")).size());
    }
    int recebidos(const QString &rota) { return int(a->manager.peer().requests(rota).size()); }

    // The manager cancels the invoice (its consult reads CANCELADA).
    void canceladaNoManager()
    {
        FakeManager::Documento d = a->manager.document(chave());
        d.situacao = QStringLiteral("CANCELADA");
        d.protocoloCancelamento = kProtocoloOutro;
        d.dtCancelamento = QStringLiteral("05/11/2026 11:02:00");
        a->manager.store(d);
    }

    // A later resolve with the road clear: a P is consulted and settled;
    // any other state is left as it is, the manager asked nothing.
    void resolverDepois(const QString &final)
    {
        relay->clearFaults();
        const bool pendente = estado().startsWith(QLatin1Char('P'));
        const int consultas = int(relay->requests(kConsulta).size());
        Usuario u(relay->port());
        u.resolver();
        QCOMPARE(estado(), final);
        QCOMPARE(int(relay->requests(kConsulta).size()) > consultas, pendente);
        if (!pendente)
            QVERIFY2(u.log.vermelhaComecando(kAlterada), qPrintable(u.log.vermelhas().join('\n')));
        if (final == QLatin1String("C"))
            QCOMPARE(a->coluna(kId, QStringLiteral("numero_protocolo_cancelamento")).toString(),
                     a->manager.document(chave()).protocoloCancelamento);
        QCOMPARE(recebidos(kResolve), 0);
    }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-31"); }

    void init()
    {
        a = std::make_unique<Ambiente>();
        envioManager = std::make_unique<FakeManagerEnvio>(a->manager, FakeManagerEnvio::NFe());
        relay = std::make_unique<RelayPeer>(a->manager.peer().url());
        a->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        outro = std::make_unique<OutroUsuario>(*a->db, TiposDocumento::NFe());
        a->autorizada(kId, kNumero);
    }

    void cleanup()
    {
        outro.reset();
        relay.reset();
        envioManager.reset();
        a.reset();
    }

    void aResolveWritesWhileTheCancellationWaits_data() { tabelaResolveDuranteCancelamento(QStringLiteral("C")); }

    void aResolveWritesWhileTheCancellationWaits()
    {
        QFETCH(QString, quando);
        QFETCH(QString, escrita);
        QFETCH(QString, desfecho);
        QFETCH(QString, depois);
        QFETCH(QString, final);
        if (desfecho == Recusada)
            a->eventos.script(QStringLiteral("nfe/cancela"), [](const FakeManagerEventos::Campos &) {
                return QStringLiteral("EXCEPTION|EspdManNFeException|Rejeição: prazo de cancelamento superior");
            });
        else if (desfecho == Perdida)
            relay->fail(kCancela, RelayPeer::Fault::Drop, RelayPeer::When::After);
        else if (desfecho == NaoChegou)
            relay->fail(kCancela, RelayPeer::Fault::Status, RelayPeer::When::Before);
        int escreveu = -1;
        const auto resolve = umaVez([&] {
            escreveu = outro->resolveu(kId, escrita, escrita == QLatin1String("C")
                                                         ? a->manager.document(chave()).protocoloCancelamento
                                                         : QString());
        });
        if (quando == QLatin1String("pedido"))
            relay->onRequest(kCancela, resolve);
        else
            relay->onAnswer(kCancela, resolve);

        a->naAbaNFe(kId, [&](TF_eDoc &c) {
            a->cancelarComDialogo();
            if (desfecho != Aceita)
                a->dialogs.answerMessage();
            c.btnCancela->click();
        });

        QCOMPARE(escreveu, 1);
        QCOMPARE(estado(), depois);
        if (depois == QLatin1String("C"))
            QCOMPARE(a->coluna(kId, QStringLiteral("numero_protocolo_cancelamento")).toString(),
                     a->manager.document(chave()).protocoloCancelamento);
        QCOMPARE(recebidos(kCancela), desfecho == NaoChegou ? 0 : 1);
        QCOMPARE(recebidos(kResolve), 0);
        // The request's row, failures included; the consult after an
        // accepted one and the cancellation XML's.
        QCOMPARE(linhas(QStringLiteral("Cancelamento")), 1);
        QCOMPARE(linhas(QStringLiteral("Consulta")), desfecho == Aceita ? 2 : 0);

        resolverDepois(final);
        QCOMPARE(recebidos(kCancela), desfecho == NaoChegou ? 0 : 1);
    }

    void aCancellationSettlesWhileTheResolveWaits_data() { tabelaCancelamentoDuranteResolve(); }

    void aCancellationSettlesWhileTheResolveWaits()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, desfecho);
        QFETCH(QString, depois);
        QFETCH(QString, final);
        outro->colocar(kId, EstadoDocumento::Cancelamento);
        if (consulta == QLatin1String("CANCELADA"))
            canceladaNoManager();
        int escreveu = -1;
        relay->onAnswer(kConsulta, umaVez([&] {
                            if (desfecho == Aceita || desfecho == Perdida)
                                canceladaNoManager();
                            if (desfecho == Aceita)
                                escreveu = outro->cancelou(kId, kProtocoloOutro);
                            else if (desfecho != Recusada)
                                escreveu = outro->semResposta(kId);
                        }));
        Usuario u(relay->port());
        u.resolver();

        if (desfecho != Recusada)
            QCOMPARE(escreveu, 1);
        QCOMPARE(estado(), depois);
        // A resolve that read the invoice authorised does not write it so
        // over the cancellation's outcome.
        const bool alterada = consulta == QLatin1String("AUTORIZADA") && desfecho != Recusada;
        QCOMPARE(u.log.vermelhaComecando(kAlterada), alterada);
        if (depois == QLatin1String("C"))
            QCOMPARE(a->coluna(kId, QStringLiteral("numero_protocolo_cancelamento")).toString(), kProtocoloOutro);
        QCOMPARE(recebidos(kResolve), 0);
        QVERIFY(linhas(QStringLiteral("Consulta")) >= 1);

        resolverDepois(final);
        QCOMPARE(recebidos(kCancela), 0);
    }

    void aResolveAnotherUserSettledIsNotPostedAgain_data() { tabelaResolveDuranteResolve(); }

    void aResolveAnotherUserSettledIsNotPostedAgain()
    {
        QFETCH(bool, recusa);
        QFETCH(QString, depois);
        outro->colocar(kId, EstadoDocumento::Processamento);
        FakeManager::Documento d = a->manager.document(chave());
        d.situacao = QStringLiteral("REGISTRADA");
        a->manager.store(d);
        if (recusa)
            envioManager->script(QStringLiteral("resolve"), [](const QString &, const QString &) {
                return QStringLiteral("EXCEPTION|EspdManException|Falha interna");
            });
        Usuario outroUsuario(a->manager.port());
        relay->onAnswer(kConsulta, umaVez([&] { outroUsuario.resolver(); }));
        Usuario u(relay->port());
        u.resolver();

        QCOMPARE(estado(), depois);
        // One resolve reached the manager: the other user's.
        QCOMPARE(relay->requests(kResolve).size(), 0);
        QCOMPARE(recebidos(kResolve), 1);
        QCOMPARE(linhas(QStringLiteral("Resolve")), 1);
        QCOMPARE(envioManager->descartadas().size(), recusa ? 1 : 0);
        QVERIFY2(u.log.vermelhaComecando(kAlterada), qPrintable(u.log.vermelhas().join('\n')));

        const int consultas = int(recebidos(kConsulta));
        Usuario depoisU(relay->port());
        depoisU.resolver();
        QCOMPARE(estado(), depois);
        QCOMPARE(recebidos(kConsulta), consultas);
        QCOMPARE(recebidos(kResolve), 1);
    }
};

QTEST_MAIN(TestNFeConcorrencia)
#include "tst_nfeconcorrencia.moc"
