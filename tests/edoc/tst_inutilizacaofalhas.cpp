// The NF-e and NFS-e number voiding dialog when the road to the manager
// fails or the database refuses the range: the range's row is stored before
// the request, so a range the database refuses is never voided at the
// manager; an answer lost, cut or spoilt keeps the row without protocol and
// says so, and the same range voided again (in the same dialog or in the
// dialog opened anew) settles that row; only the manager's own refusal
// undoes a row.
#include "InutilizacaoFalhasFixtura.h"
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
    d.IdHTTP1.timeoutMs = 600;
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

    // The dialog from "Inutiliza" of the NFS-e tab (or the NF-e tab).
    void noDialogo(bool nfse, const std::function<void(TF_Inutilizacao_eDoc &)> &passos)
    {
        a->naInutilizacao(nfse, [&](QWidget &w) { passos(static_cast<TF_Inutilizacao_eDoc &>(w)); });
    }

    // "Inutilizar" confirmed; the text of the box that followed.
    QString pressionar(TF_Inutilizacao_eDoc &d)
    {
        a->dialogs.answerMessage(mrYes).answerMessage();
        Guarded([&] { d.B_Grava->click(); });
        return a->dialogs.last()->text;
    }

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
        a->db->exec(QStringLiteral("update kaldo_ven.parametros set serie_nfse = '2' where codigo_empresa = 1"));
        a->nota(6001, 7, 1);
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

    // A voiding whose answer was lost is settled by voiding the same range
    // again, pressed again in the same dialog or in the dialog opened anew:
    // the range keeps one row, with the manager's first protocol; every
    // exchange leaves its log row under the range; and a range settled is
    // never posted again.
    void aLostAnswerIsSettledByVoidingTheSameRangeAgain_data()
    {
        QTest::addColumn<bool>("nfse");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("managerInutilizou");
        QTest::addColumn<bool>("reaberto");
        for (const bool nfse : {false, true}) {
            for (const InutilizacaoFalhas::Falha &f : InutilizacaoFalhas::kFalhas) {
                for (const bool reaberto : {false, true})
                    QTest::addRow("%s, %s, %s", nfse ? "NFS-e" : "NF-e", f.nome,
                                  reaberto ? "dialog reopened" : "same dialog pressed again")
                        << nfse << QString::fromLatin1(f.plano) << f.managerInutilizou << reaberto;
            }
        }
    }

    void aLostAnswerIsSettledByVoidingTheSameRangeAgain()
    {
        QFETCH(bool, nfse);
        QFETCH(QString, falha);
        QFETCH(bool, managerInutilizou);
        QFETCH(bool, reaberto);
        const QString kind = nfse ? QStringLiteral("nfse") : QStringLiteral("nfe");
        const QString rota = QStringLiteral("/ManagerAPIWeb/%1/inutiliza").arg(kind);
        relay->plan(QStringLiteral("/ManagerAPIWeb/%1/").arg(kind), falha);
        QStringList textos;
        noDialogo(nfse, [&](TF_Inutilizacao_eDoc &d) {
            digitar(d, QStringLiteral("5"), QStringLiteral("9"));
            textos << pressionar(d);
            QCOMPARE(faixas(), QStringList{QStringLiteral("5-9|")});
            if (!reaberto)
                textos << pressionar(d);
        });
        if (reaberto) {
            noDialogo(nfse, [&](TF_Inutilizacao_eDoc &d) {
                digitar(d, QStringLiteral("5"), QStringLiteral("9"));
                textos << pressionar(d);
            });
        }
        const QString protocolo =
            InutilizacaoFalhas::protocoloDoManager(a->manager, kind, a->manager.peer().requests(rota).first());
        QVERIFY(!protocolo.isEmpty());
        // Settled: one row, the manager's first protocol, and the clerk
        // read the manager's answer.
        QVERIFY2(textos.at(0).contains(kSemConfirmacao), qPrintable(textos.at(0)));
        // The message after the answer's "," (the invoices' fake writes none).
        QCOMPARE(textos.at(1), nfse ? QStringLiteral("Inutilização de número homologado")
                                    : QStringLiteral("102 Inutilização de número homologado"));
        QCOMPARE(ProtocoloInutilizacao, protocolo);
        QCOMPARE(faixas(), QStringList{QStringLiteral("5-9|") + protocolo});
        QCOMPARE(relay->requests(rota).size(), 2);
        QCOMPARE(a->manager.peer().requests(rota).size(), managerInutilizou ? 2 : 1);

        // Asked a third time, the range is answered from its row.
        noDialogo(nfse, [&](TF_Inutilizacao_eDoc &d) {
            digitar(d, QStringLiteral("5"), QStringLiteral("9"));
            textos << pressionar(d);
        });
        QCOMPARE(textos.at(2), TextoFaixaJaInutilizada({QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9")},
                                                       protocolo));
        QCOMPARE(relay->requests(rota).size(), 2);
        QCOMPARE(faixas(), QStringList{QStringLiteral("5-9|") + protocolo});
        // One log row per exchange: the failure, then the answer.
        const QStringList registros =
            InutilizacaoFalhas::registros(*a->db, kind.toUpper(), QStringLiteral("5-9 série 2"));
        QCOMPARE(registros.size(), 2);
        QVERIFY2(!registros.at(0).contains(protocolo), qPrintable(registros.at(0)));
        QVERIFY2(registros.at(1).contains(protocolo + QStringLiteral("|102|")), qPrintable(registros.at(1)));
    }

    // The manager may refuse the same range asked again (the authority's
    // "already voided"): the range voided the first time keeps its row,
    // without a protocol nobody read, and the clerk is told.
    void aRefusedRepeatKeepsTheRangesRow()
    {
        relay->plan(QStringLiteral("/ManagerAPIWeb/nfe/"), QStringLiteral("inutiliza 500 after"));
        const QString recusa = QStringLiteral("0|256|Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados");
        QStringList textos;
        noDialogo(false, [&](TF_Inutilizacao_eDoc &d) {
            digitar(d, QStringLiteral("5"), QStringLiteral("9"));
            textos << pressionar(d);
            envioNFe->script(QStringLiteral("inutiliza"), [&](const QString &, const QString &) { return recusa; });
            textos << pressionar(d);
        });
        QCOMPARE(textos.at(1), QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + recusa
                                   + QStringLiteral("\rA faixa continua gravada sem protocolo: o Manager eDoc não "
                                                    "confirmou a inutilização."));
        QCOMPARE(faixas(), QStringList{QStringLiteral("5-9|")});
        QCOMPARE(pedidos(), 2);
        const QStringList registros = InutilizacaoFalhas::registros(*a->db, QStringLiteral("NFE"), QStringLiteral("5-9 série 2"));
        QCOMPARE(registros.size(), 2);
        QVERIFY2(registros.at(1).endsWith(recusa), qPrintable(registros.at(1)));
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
