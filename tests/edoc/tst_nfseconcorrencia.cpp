// Two users on one service note: a cancellation and a resolve in both
// orders, and two resolves at once, with the manager holding each outcome.
// A relay between this user and the fake manager runs the other user's work
// while this user's operation waits for the manager. The manager's word on
// a cancellation is written at once, whatever a concurrent resolve wrote.
// Each case checks the note's row, its log rows and the requests the manager
// received, after the operation and after a later resolve.
#include "ConcorrenciaFixtura.h"
#include "NFSeFixtura.h"

#include "edoc/core/NFSeEnvio.h"
#include "support/ProgressLog.h"

using namespace NFSeFixtura;
using namespace Concorrencia;

namespace {

constexpr qlonglong kId = 7101;
constexpr qlonglong kNumero = 301;
const QString kSerie = QStringLiteral("2");

// One user's resolve of the note, through the port given.
QStringList resolverNFSe(int porta)
{
    ManagerClient client;
    configurar(client, porta);
    TSituacaoNFe situacao;
    ProgressLog log;
    TGeradorNFeTX2 gerador(client, log.gravador(), situacao);
    TEnvioNFe envioNFe(client, log.gravador(), gerador, situacao);
    TEnvioNFSe envio(client, log.gravador(), envioNFe);
    envio.parametros = {QStringLiteral("JOINVILLE"), kCnpjEmpresa, QString()};
    TQuery selecao;
    selecao.SQL.SetText(QStringLiteral("select id_nota_fiscal, numero_documento, serie from kaldo_nfe.nota_fiscal"
                                       " where id_nota_fiscal = %1")
                            .arg(kId));
    selecao.Open();
    envio.resolverLoteNFSe(selecao);
    return log.vermelhas();
}

} // namespace

class TestNFSeConcorrencia : public QObject
{
    Q_OBJECT
    std::unique_ptr<AmbienteNFSe> a;
    Corrida c;

    FakeManagerNFSe::Nota nota() const { return *a->nfse.porIntegracao(QString::number(kId)); }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-32"); }

    void init()
    {
        a = std::make_unique<AmbienteNFSe>();
        c = Corrida(TiposDocumento::NFSe(), *a->db, a->manager, kId, kNumero);
        a->autorizada(kId, kNumero, QStringLiteral("especie = 'NFSE', serie = '%1'").arg(kSerie));
        a->noManager(kId, QString::number(kNumero), QStringLiteral("AUTORIZADA"));
        // The manager cancels the note it accepts the cancellation of.
        a->eventos.script(QStringLiteral("nfse/cancela"), [this](const FakeManagerEventos::Campos &campos) {
            a->nfse.cancelar(valor(campos, QStringLiteral("NumRPS")), valor(campos, QStringLiteral("SerieRPS")));
            return QString();
        });

        // The manager's word is the cancellation itself: nothing is consulted.
        c.consultasDoAceite = 0;
        c.postaResolve = false;
        // Its answer reports no protocol: the C is written without one.
        c.aceiteComProtocolo = false;
        c.cancelarNoManager = [this](const QString &protocolo) {
            a->nfse.cancelar(QString::number(kNumero), kSerie, protocolo);
        };
        // A note the manager settled: the resolve only consults it.
        c.pendenteNoManager = [] {};
        c.protocoloNoManager = [this] { return nota().protocoloCancelamento; };
        c.recusarCancelamento =
            recusaNoEvento(a->eventos, QStringLiteral("nfse/cancela"),
                           QStringLiteral("EXCEPTION|EspdManNFSeException|Rejeição: nota com crédito utilizado"));
        // The console on the service notes' tab.
        c.naConsole = [this](const auto &passos) {
            a->naAbaNFe(kId, [&](TF_eDoc &console) {
                console.SetTabVisible(console.TabSheetNFSe, true);
                console.SetActivePage(console.TabSheetNFSe);
                passos(console);
            });
        };
        c.planejarCancelamento = [this] { a->cancelarComDialogo(); };
        c.dialogs = &a->dialogs;
        c.resolver = resolverNFSe;
        c.descartes = [this] { return int(a->nfse.descartados().size()); };
    }

    void cleanup()
    {
        c = Corrida();
        a.reset();
    }

    void aResolveWritesWhileTheCancellationWaits_data()
    {
        tabelaResolveDuranteCancelamento(EstadoDocumento::CancelamentoSemResposta);
    }
    void aResolveWritesWhileTheCancellationWaits() { resolveDuranteCancelamento(c); }

    void aCancellationSettlesWhileTheResolveWaits_data() { tabelaCancelamentoDuranteResolve(); }
    void aCancellationSettlesWhileTheResolveWaits() { cancelamentoDuranteResolve(c); }

    void aResolveAnotherUserSettledIsNotWrittenAgain_data() { tabelaResolveDuranteResolve(false); }
    void aResolveAnotherUserSettledIsNotWrittenAgain() { resolveDuranteResolve(c); }

    // The manager accepted the cancellation while its consult still reads
    // the note authorised: the note shows the cancellation at once, and its
    // line says so; a later resolve leaves it and asks nothing.
    void anAcceptedCancellationIsWrittenAtOnce()
    {
        a->eventos.script(QStringLiteral("nfse/cancela"), [](const FakeManagerEventos::Campos &) { return QString(); });
        OutroUsuario outro(*a->db, c.tipo);
        const QStringList textos = cancelarNoConsole(c, false);
        legiveis(textos);
        QCOMPARE(outro.estado(kId), QStringLiteral("C"));
        QVERIFY2(textos.contains(QStringLiteral("NFS-e: %1 : Cancelada").arg(kNumero)), qPrintable(textos.join('\n')));
        QCOMPARE(c.recebidos(QStringLiteral("consulta")), 0);
        QCOMPARE(c.linhas(QStringLiteral("Cancelamento")), 1);

        resolverDepois(c, outro, QStringLiteral("C"));
        QCOMPARE(c.recebidos(QStringLiteral("cancela")), 1);
    }

    // A cancellation's P the manager settled is picked up by a later
    // resolve through the note's consult, whichever operation left it (a P
    // written before the operation was stored reads as a send's); a status
    // that does not settle a cancellation keeps it in P, never discarded.
    void aCancellationWaitingInPIsPickedUpByALaterResolve_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("noManager");  // the status the note's consult reads
        QTest::addColumn<QString>("final");
        QTest::newRow("asked, cancelled") << EstadoDocumento::Cancelamento << "CANCELADA" << "C";
        QTest::newRow("answer lost, cancelled") << EstadoDocumento::CancelamentoSemResposta << "CANCELADA" << "C";
        QTest::newRow("left before the operation was stored, cancelled")
            << EstadoDocumento::Processamento << "CANCELADA" << "C";
        QTest::newRow("asked, still authorised") << EstadoDocumento::Cancelamento << "AUTORIZADA" << "A";
        QTest::newRow("answer lost, still authorised")
            << EstadoDocumento::CancelamentoSemResposta << "AUTORIZADA" << "A";
        QTest::newRow("asked, pending at the manager")
            << EstadoDocumento::Cancelamento << "PENDENTE" << EstadoDocumento::Cancelamento;
        QTest::newRow("answer lost, pending at the manager")
            << EstadoDocumento::CancelamentoSemResposta << "PENDENTE" << EstadoDocumento::CancelamentoSemResposta;
    }

    void aCancellationWaitingInPIsPickedUpByALaterResolve()
    {
        QFETCH(QString, estado);
        QFETCH(QString, noManager);
        QFETCH(QString, final);
        OutroUsuario outro(*a->db, c.tipo);
        outro.colocar(kId, estado);
        if (noManager == QLatin1String("CANCELADA"))
            c.cancelarNoManager(kProtocoloOutro);
        else if (noManager != QLatin1String("AUTORIZADA"))
            a->nfse.setConsulta([noManager](QString linha) {
                return linha.replace(QStringLiteral("AUTORIZADA"), noManager);
            });
        resolverDepois(c, outro, final);
        QCOMPARE(c.linhas(QStringLiteral("Consulta")), 1);
        QCOMPARE(c.recebidos(QStringLiteral("cancela")), 0);
        QCOMPARE(a->nfse.descartados().size(), 0);
        if (final == estado)
            QVERIFY(vermelhaComecando(resolverNFSe(c.relay->port()), textoCancelamentoPendente(c.tipo, c.numero)));
    }
};

QTEST_MAIN(TestNFSeConcorrencia)
#include "tst_nfseconcorrencia.moc"
