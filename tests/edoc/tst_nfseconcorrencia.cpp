// Two users on one service note: a cancellation and a resolve in both
// orders, and two resolves at once, with the manager holding each outcome.
// A relay between this user and the fake manager runs the other user's work
// while this user's operation waits for the manager. The manager's word on
// a cancellation waits in P for the consult of a later resolve, whatever a
// concurrent resolve wrote. Each case checks the note's row, its log rows and
// the requests the manager received, after the operation and after a later
// resolve.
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
    std::unique_ptr<RelayPeer> relay;
    Corrida c;

    FakeManagerNFSe::Nota nota() const { return *a->nfse.porIntegracao(QString::number(kId)); }

private Q_SLOTS:
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-32"); }

    void init()
    {
        a = std::make_unique<AmbienteNFSe>();
        relay = std::make_unique<RelayPeer>(a->manager.peer().url());
        a->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(relay->port()));
        a->autorizada(kId, kNumero, QStringLiteral("especie = 'NFSE', serie = '%1'").arg(kSerie));
        a->noManager(kId, QString::number(kNumero), QStringLiteral("AUTORIZADA"));
        // The manager cancels the note it accepts the cancellation of.
        a->eventos.script(QStringLiteral("nfse/cancela"), [this](const FakeManagerEventos::Campos &campos) {
            a->nfse.cancelar(valor(campos, QStringLiteral("NumRPS")), valor(campos, QStringLiteral("SerieRPS")));
            return QString();
        });

        c = Corrida();
        c.tipo = TiposDocumento::NFSe();
        c.db = a->db.get();
        c.manager = &a->manager.peer();
        c.relay = relay.get();
        c.id = kId;
        c.numero = QString::number(kNumero);
        // The manager's word is the cancellation itself: nothing is consulted.
        c.consultasDoAceite = 0;
        c.postaResolve = false;
        c.cancelarNoManager = [this](const QString &protocolo) {
            a->nfse.cancelar(QString::number(kNumero), kSerie, protocolo);
        };
        // A note the manager settled: the resolve only consults it.
        c.pendenteNoManager = [] {};
        c.protocoloNoManager = [this] { return nota().protocoloCancelamento; };
        c.recusarCancelamento = [this] {
            a->eventos.script(QStringLiteral("nfse/cancela"), [](const FakeManagerEventos::Campos &) {
                return QStringLiteral("EXCEPTION|EspdManNFSeException|Rejeição: nota com crédito utilizado");
            });
        };
        c.cancelar = [this](bool erro) {
            QStringList textos;
            a->naAbaNFe(kId, [&](TF_eDoc &console) {
                console.SetTabVisible(console.TabSheetNFSe, true);
                console.SetActivePage(console.TabSheetNFSe);
                a->cancelarComDialogo();
                if (erro)
                    a->dialogs.answerMessage();
                console.btnCancela->click();
                textos = console.RichProgresso->toPlainText().split(QLatin1Char('\n'));
            });
            return textos + a->dialogs.texts();
        };
        c.resolver = resolverNFSe;
        c.descartes = [this] { return int(a->nfse.descartados().size()); };
    }

    void cleanup()
    {
        c = Corrida();
        relay.reset();
        a.reset();
    }

    void aResolveWritesWhileTheCancellationWaits_data()
    {
        tabelaResolveDuranteCancelamento(EstadoDocumento::CancelamentoAceito, EstadoDocumento::CancelamentoSemResposta);
    }
    void aResolveWritesWhileTheCancellationWaits() { resolveDuranteCancelamento(c); }

    void aCancellationSettlesWhileTheResolveWaits_data() { tabelaCancelamentoDuranteResolve(); }
    void aCancellationSettlesWhileTheResolveWaits() { cancelamentoDuranteResolve(c); }

    void aResolveAnotherUserSettledIsNotWrittenAgain_data() { tabelaResolveDuranteResolve(false); }
    void aResolveAnotherUserSettledIsNotWrittenAgain() { resolveDuranteResolve(c); }

    void anAcceptedCancellationWaitsForTheManagersConsult()
    {
        // The manager accepted the cancellation but its consult still reads
        // the note authorised: the resolve keeps it in P, and a later one
        // settles it once the consult reads the cancellation.
        a->eventos.script(QStringLiteral("nfse/cancela"), [](const FakeManagerEventos::Campos &) { return QString(); });
        OutroUsuario outro(*a->db, c.tipo);
        legiveis(c.cancelar(false));
        QCOMPARE(outro.estado(kId), EstadoDocumento::CancelamentoAceito);

        QStringList vermelhas = resolverNFSe(relay->port());
        QCOMPARE(outro.estado(kId), EstadoDocumento::CancelamentoAceito);
        QVERIFY2(vermelhas.contains(textoCancelamentoPendente(c.tipo, c.numero)), qPrintable(vermelhas.join('\n')));
        QCOMPARE(c.linhas(QStringLiteral("Consulta")), 1);

        a->nfse.cancelar(QString::number(kNumero), kSerie);
        vermelhas = resolverNFSe(relay->port());
        QCOMPARE(outro.estado(kId), QStringLiteral("C"));
        QCOMPARE(c.protocoloCancelamento(), nota().protocoloCancelamento);
        QVERIFY2(vermelhas.isEmpty(), qPrintable(vermelhas.join('\n')));
        QCOMPARE(c.linhas(QStringLiteral("Consulta")), 2);
        QCOMPARE(c.linhas(QStringLiteral("Cancelamento")), 1);
    }
};

QTEST_MAIN(TestNFSeConcorrencia)
#include "tst_nfseconcorrencia.moc"
