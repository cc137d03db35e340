// The NF-e number voiding dialog when the road to the manager fails or the
// database refuses the range: the range's row is stored before the request,
// so a range the database refuses is never voided at the manager; an answer
// lost, cut or spoilt keeps the row without protocol and says so; only the
// manager's own refusal undoes it.
#include "NFSeFixtura.h"

#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/core/InutilizacaoNFe.h"
#include "platform/EventGuard.h"
#include "support/FakeManagerEnvio.h"
#include "support/RelayPeer.h"

#include <QLineEdit>

#include <functional>

using namespace NFSeFixtura;

namespace {

const QString kMotivo = QStringLiteral("Numeração pulada & perdida");
const QString kSemConfirmacao = QStringLiteral(
    "Inutilização sem confirmação do Manager eDoc! A faixa foi gravada sem protocolo; inutilize a mesma faixa novamente "
    "para confirmá-la.");

void digitar(TF_Inutilizacao_eDoc &d, const QString &inicial, const QString &final)
{
    const QList<QPair<QLineEdit *, QString>> campos = {
        {d.DBEdit1, QStringLiteral("2")}, {d.DBEdit2, inicial}, {d.DBEdit3, final}, {d.DBEdit4, kMotivo}};
    for (const auto &[edit, texto] : campos) {
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
    d.Q_inutilizacaoEdoc.UpdateRecord();
}

} // namespace

class TestInutilizacaoFalhas : public QObject
{
    Q_OBJECT

    std::unique_ptr<AmbienteNFSe> a;
    std::unique_ptr<FakeManagerEnvio> envioNFe;
    std::unique_ptr<RelayPeer> relay;

    // The ranges recorded: "first-last|protocol" (protocol empty when none).
    QStringList faixas()
    {
        const QString lista = a->db->scalar(QStringLiteral(
            "select string_agg(numero_inicial || '-' || numero_final || '|' || coalesce(numero_protocolo, ''), ','"
            " order by id_inutilizacao_nfe) from kaldo_mat.inutilizacao_nfe")).toString();
        return lista.isEmpty() ? QStringList() : lista.split(QLatin1Char(','));
    }

    int pedidos() { return int(a->pedidos(QStringLiteral("nfe/inutiliza")).size()); }

    // The range voided from the NF-e tab's dialog; the dialog's last text.
    // antesDeGravar runs with the dialog filled in, before "Inutilizar".
    QString inutilizar(const QString &inicial, const QString &final, const std::function<void()> &antesDeGravar = {})
    {
        QString texto;
        a->naAbaNFe(NFeFixtura::Nota, [&](TF_eDoc &c) {
            a->dialogs.answerModal([&](QWidget &w) {
                auto &d = static_cast<TF_Inutilizacao_eDoc &>(w);
                d.IdHTTP1.timeoutMs = 600;
                digitar(d, inicial, final);
                a->dialogs.answerMessage(mrYes).answerMessage();
                if (antesDeGravar)
                    antesDeGravar();
                Guarded([&] { d.B_Grava->click(); });
                texto = a->dialogs.last()->text;
                return int(mrCancel);
            });
            c.btnInutilizaClick();
        });
        return texto;
    }

private Q_SLOTS:
    void init()
    {
        a = std::make_unique<AmbienteNFSe>();
        envioNFe = std::make_unique<FakeManagerEnvio>(a->manager, FakeManagerEnvio::NFe());
        relay = std::make_unique<RelayPeer>(a->manager.peer().url());
        a->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1';"
                                   "select kaldo_pkg_kaldo.set_empresa(1)")
                        .arg(relay->port()));
        ProtocoloInutilizacao.clear();
        RetornoInutilizacao.clear();
    }

    void cleanup()
    {
        relay.reset();
        envioNFe.reset();
        a.reset();
    }

    void voidingUnderFaults_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("chegou");      // the request reached the manager
        QTest::addColumn<QString>("registro"); // "P" with protocol, "S" without, "" none
        QTest::newRow("answered") << "" << true << "P";
        QTest::newRow("refused connection") << "refused" << false << "S";
        QTest::newRow("500 before the manager") << "inutiliza 500 before" << false << "S";
        QTest::newRow("500 after the manager voided") << "inutiliza 500 after" << true << "S";
        QTest::newRow("time-out after the manager voided") << "inutiliza timeout after" << true << "S";
        QTest::newRow("connection closed after the manager voided") << "inutiliza drop after" << true << "S";
        QTest::newRow("garbled answer") << "inutiliza garble after" << true << "S";
        QTest::newRow("cut answer") << "inutiliza cut after 6" << true << "S";
    }

    void voidingUnderFaults()
    {
        QFETCH(QString, falha);
        QFETCH(bool, chegou);
        QFETCH(QString, registro);
        // Connections are refused once the console is open: its own start
        // (the certificate's check) is not the request under test.
        const bool recusa = falha == QLatin1String("refused");
        if (!recusa)
            relay->plan(QStringLiteral("/ManagerAPIWeb/nfe/"), falha);
        const QString texto = inutilizar(QStringLiteral("5"), QStringLiteral("9"), [&] {
            if (recusa)
                relay->refuseConnections();
        });
        QCOMPARE(pedidos(), chegou ? 1 : 0);
        if (registro == QLatin1String("P")) {
            QCOMPARE(faixas(), QStringList{QStringLiteral("5-9|") + ProtocoloInutilizacao});
            QVERIFY(!ProtocoloInutilizacao.isEmpty());
        } else {
            // Whatever the manager did, the range stands here, without a
            // protocol read from a lost or unreadable answer, and the
            // clerk is told.
            QCOMPARE(faixas(), QStringList{QStringLiteral("5-9|")});
            QVERIFY2(texto.contains(kSemConfirmacao), qPrintable(texto));
        }
    }

    void theManagersRefusalLeavesNoRange()
    {
        envioNFe->script(QStringLiteral("inutiliza"), [](const QString &, const QString &) {
            return QStringLiteral("EXCEPTION|EspdManException, Falha, Série não cadastrada");
        });
        const QString texto = inutilizar(QStringLiteral("5"), QStringLiteral("9"));
        QCOMPARE(pedidos(), 1);
        QVERIFY(faixas().isEmpty());
        QVERIFY2(!texto.contains(kSemConfirmacao), qPrintable(texto));
    }

    void aRangeTheDatabaseRefusesIsNeverSent()
    {
        // Another session's rule refuses the row: nothing reaches the manager.
        a->db->exec(QStringLiteral(
            "create or replace function public.recusa_faixa() returns trigger language plpgsql as"
            " $$ begin raise exception 'faixa recusada pelo banco'; end $$;"
            "create trigger recusa_faixa before insert on kaldo_mat.inutilizacao_nfe"
            " for each row execute function public.recusa_faixa()"));
        const QString texto = inutilizar(QStringLiteral("5"), QStringLiteral("9"));
        QCOMPARE(pedidos(), 0);
        QVERIFY(faixas().isEmpty());
        QVERIFY2(texto.contains(QStringLiteral("faixa recusada pelo banco")), qPrintable(texto));
    }
};

QTEST_MAIN(TestInutilizacaoFalhas)
#include "tst_inutilizacaofalhas.moc"
