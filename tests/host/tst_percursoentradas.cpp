// Each entry of the console walks its kind on the demo environment of
// scripts/run, through the demo launcher's windows, as a clerk walks it:
// the entry's documents in typing are sent and come back authorised (the
// NFS-e's key typed into the manual key dialog lands in the stand-in of the
// manager's database), what the demo left in processing is resolved, what
// was sent previews, goes by e-mail and is cancelled (a CT-e's endorsement
// cancelled with the insurer), a free range of numbers is voided and one a
// document carries is refused as the authority refuses it; the point of
// sale's coupon walks the same road through the console's coupon
// operations. The module's services are installed as its library installs
// them.
#include "ConsoleDemoTeste.h"
#include "PontoDeVendaDemo.h"

#include "edoc/U_Inutilizacao_CTe.h"
#include "edoc/U_Inutilizacao_eDoc.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "host/exports/ServicosModulo.h"
#include "platform/PrintingShellService.h"
#include "support/AmbienteDemo.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

// The kinds the walk meets, each with the status of its documents.
enum class TipoPercurso { NFe, NFSe, CTe };

namespace {

const QString kJustificativa = QStringLiteral("Cancelamento de demonstração pedido pelo cliente");
const QString kMotivo = QStringLiteral("Numeração pulada na emissão de demonstração");
const QString kFaixaUtilizada = QStringLiteral("Rejeição: Um número da faixa já foi utilizado");

QString sqlSituacao(TipoPercurso tipo)
{
    return tipo == TipoPercurso::CTe ? QStringLiteral("select situacao from kaldo_fis.cte where id_cte = %1")
                             : QStringLiteral("select situacao from kaldo_nfe.nota_fiscal where id_nota_fiscal = %1");
}

template <typename Dialogo>
void digitarFaixa(Dialogo &d, TQuery &faixa, const QString &serie, const QString &inicial, const QString &final)
{
    const QList<QPair<QLineEdit *, QString>> campos = {
        {d.DBEdit1, serie}, {d.DBEdit2, inicial}, {d.DBEdit3, final}, {d.DBEdit4, kMotivo}};
    for (const auto &[edit, texto] : campos) {
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
    faixa.UpdateRecord();
}

// Chooses the coupon's row on the point of sale's screen.
bool escolheCupom(TPontoDeVendaDemo &pdv, int cupom)
{
    QAbstractItemModel *modelo = pdv.grdCupons->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        if (modelo->index(linha, 0).data().toInt() == cupom) {
            pdv.grdCupons->selectRow(linha);
            return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(EntradaConsole)
Q_DECLARE_METATYPE(TipoPercurso)

class TestPercursoEntradas : public QObject, CasoDemo
{
    Q_OBJECT

    QString situacao(TipoPercurso tipo, qlonglong id)
    {
        return demo->db.scalar(sqlSituacao(tipo).arg(id)).toString();
    }

    QList<FakePeer::Request> pedidos(const QString &rota)
    {
        return demo->manager.manager().peer().requests(QStringLiteral("/ManagerAPIWeb/") + rota);
    }

    // The manual key dialog of each of `chaves` service notes answered with
    // a key the municipality gave.
    void informaChaves(int chaves)
    {
        if (chaves <= 0)
            return;
        dialogs->answerModal([this, chaves](QWidget &w) {
            auto &d = static_cast<TF_eDocSetaChaveNFSe &>(w);
            d.edChave->setText(QStringLiteral("ABCD-XYZW"));
            dialogs->answerMessage();
            informaChaves(chaves - 1);
            d.B_OKClick();
            return d.ModalResult();
        });
    }

    // "Envia", answering the manual key dialog of each service note.
    void envia(TF_eDoc &console, TipoPercurso tipo, int documentos)
    {
        if (tipo == TipoPercurso::NFSe)
            informaChaves(documentos);
        console.btnEnvia->click();
    }

    void cancela(TF_eDoc &console)
    {
        dialogs->answerMessage(mrYes);
        dialogs->answerModal([](QWidget &w) {
            auto &d = static_cast<TF_eDocCancelamento &>(w);
            d.MemoJustificativaCancelamento->setPlainText(kJustificativa);
            d.SpeedButton3->click();
            return d.ModalResult();
        });
        console.btnCancela->click();
    }

    // "Inutiliza": the range typed into the kind's voiding dialog and sent;
    // returns the text of the box that answered it.
    QString inutiliza(TF_eDoc &console, TipoPercurso tipo, const QString &serie, const QString &inicial, const QString &final)
    {
        QString resposta;
        dialogs->answerModal([&](QWidget &w) {
            dialogs->answerMessage(mrYes).answerMessage();
            if (tipo == TipoPercurso::CTe) {
                auto &d = static_cast<TF_Inutilizacao_CTe &>(w);
                digitarFaixa(d, d.Q_inutilizacaoCTe, serie, inicial, final);
                d.B_Grava->click();
            } else {
                auto &d = static_cast<TF_Inutilizacao_eDoc &>(w);
                digitarFaixa(d, d.Q_inutilizacaoEdoc, serie, inicial, final);
                d.B_Grava->click();
            }
            resposta = dialogs->last() ? dialogs->last()->text : QString();
            return int(mrCancel);
        });
        console.btnInutiliza->click();
        return resposta;
    }

    static bool semLinhaVermelha(const TF_eDoc &console, QString &linhas)
    {
        linhas = console.RichProgresso->toPlainText();
        return !console.RichProgresso->toHtml().contains(QStringLiteral("#ff0000"), Qt::CaseInsensitive);
    }

private Q_SLOTS:
    // As the module's library does when it loads.
    void initTestCase() { InstalaServicosModulo(); }
    void init() { comecaCaso(); }
    void cleanup() { terminaCaso(); }

    void eachEntrySendsItsDocumentsToA_data()
    {
        QTest::addColumn<EntradaConsole>("entrada");
        QTest::addColumn<QList<qlonglong>>("abertos");
        QTest::addColumn<TipoPercurso>("tipo");
        QTest::addColumn<QList<qlonglong>>("enviados");
        QTest::newRow("nfe") << EntradaConsole::NFe << QList<qlonglong>{97001} << TipoPercurso::NFe << QList<qlonglong>{97001};
        QTest::newRow("nfse") << EntradaConsole::NFSe << QList<qlonglong>{98511, 98512} << TipoPercurso::NFSe
                              << QList<qlonglong>{98511, 98512};
        QTest::newRow("cte") << EntradaConsole::CTe << QList<qlonglong>{95901, 95902, 95903, 95904} << TipoPercurso::CTe
                             << QList<qlonglong>{95901, 95902, 95903, 95904};
        QTest::newRow("viagem") << EntradaConsole::Viagem << QList<qlonglong>{95951, 97001} << TipoPercurso::CTe
                                << QList<qlonglong>{95901, 95902, 97001};
        QTest::newRow("romaneio") << EntradaConsole::Romaneio << QList<qlonglong>{97101} << TipoPercurso::NFe
                                  << QList<qlonglong>{97001, 97002, 97004};
        QTest::newRow("ordem-compra, entry note") << EntradaConsole::OrdemCompra << QList<qlonglong>{98500} << TipoPercurso::NFe
                                                  << QList<qlonglong>{98521};
        QTest::newRow("ordem-compra, return note") << EntradaConsole::OrdemCompra << QList<qlonglong>{98510}
                                                   << TipoPercurso::NFe << QList<qlonglong>{98522};
    }
    void eachEntrySendsItsDocumentsToA()
    {
        QFETCH(EntradaConsole, entrada);
        QFETCH(QList<qlonglong>, abertos);
        QFETCH(TipoPercurso, tipo);
        QFETCH(QList<qlonglong>, enviados);
        for (qlonglong id : enviados)
            QCOMPARE(situacao(tipo, id), QStringLiteral("D"));
        noConsole(entrada, abertos, [&](TF_eDoc &console) {
            envia(console, tipo, int(enviados.size()));
            QString linhas;
            QVERIFY2(semLinhaVermelha(console, linhas), qPrintable(linhas));
            // The statuses the send wrote show whole in the lists.
            QStringList cortadas;
            for (QTableView *grade : console.findChildren<QTableView *>()) {
                if (LayoutChecks::aVista(grade))
                    cortadas << LayoutChecks::CelulasCortadas(grade);
            }
            QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
            if (entrada == EntradaConsole::NFe) {
                // The tab shows the invoice as it now stands: authorised, with its protocol.
                QCOMPARE(console.lblSituacaoNFe->text(), QStringLiteral("Autorizada"));
                QVERIFY2(QRegularExpression(QStringLiteral("^\\d+ - \\d\\d/\\d\\d/\\d{4} "))
                             .match(console.lblProtocolo->text())
                             .hasMatch(),
                         qPrintable(console.lblProtocolo->text()));
            }
        });
        for (qlonglong id : enviados)
            QCOMPARE(situacao(tipo, id), QStringLiteral("A"));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
        if (tipo == TipoPercurso::NFSe) {
            // The key went to the RPS's rejected record of the manager's
            // own database (the RPS the dialog shows is the batch's last).
            QCOMPARE(demo->managerNFSe.scalar(QStringLiteral("select situacao || ' ' || split_part(nprotocolo, '_', 1)"
                                                             " from \"TspdNFSe\" where nrps = '8502'"))
                         .toString(),
                     QStringLiteral("ENVIADA ABCD-XYZW"));
        }
    }

    // What the demo left in processing (sent, its answer lost) is settled
    // by "Resolve": the demo manager holds it authorised.
    void eachKindResolvesWhatWasLeftInProcessing_data()
    {
        QTest::addColumn<EntradaConsole>("entrada");
        QTest::addColumn<TipoPercurso>("tipo");
        QTest::addColumn<qlonglong>("documento");
        QTest::newRow("nfe") << EntradaConsole::NFe << TipoPercurso::NFe << qlonglong(98531);
        QTest::newRow("nfse") << EntradaConsole::NFSe << TipoPercurso::NFSe << qlonglong(98513);
        QTest::newRow("cte") << EntradaConsole::CTe << TipoPercurso::CTe << qlonglong(95907);
    }
    void eachKindResolvesWhatWasLeftInProcessing()
    {
        QFETCH(EntradaConsole, entrada);
        QFETCH(TipoPercurso, tipo);
        QFETCH(qlonglong, documento);
        QCOMPARE(situacao(tipo, documento), QStringLiteral("P"));
        noConsole(entrada, {documento}, [&](TF_eDoc &console) {
            console.btnResolve->click();
            QString linhas;
            QVERIFY2(semLinhaVermelha(console, linhas), qPrintable(linhas));
        });
        QCOMPARE(situacao(tipo, documento), QStringLiteral("A"));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // A document just sent previews in the module's viewer, goes to its
    // recipient by e-mail through the manager and is cancelled; a CT-e's endorsement is
    // made with the insurer and then cancelled.
    void eachKindPreviewsEmailsAndCancelsWhatItSent_data()
    {
        QTest::addColumn<EntradaConsole>("entrada");
        QTest::addColumn<TipoPercurso>("tipo");
        QTest::addColumn<qlonglong>("documento");
        QTest::addColumn<QString>("rotaEmail");
        // Asked before the e-mail: the first is answered yes, the others no.
        QTest::addColumn<QStringList>("perguntas");
        // One request per address of the recipient's billing e-mails.
        QTest::addColumn<int>("emails");
        QTest::newRow("nfe") << EntradaConsole::NFe << TipoPercurso::NFe << qlonglong(97001) << "nfe/email"
                             << QStringList{QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"),
                                            QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?")}
                             << 2;
        QTest::newRow("nfse") << EntradaConsole::NFSe << TipoPercurso::NFSe << qlonglong(98511) << "nfse/email"
                              << QStringList{QStringLiteral("Deseja reenviar o email da NFS-e?")} << 2;
        QTest::newRow("cte") << EntradaConsole::CTe << TipoPercurso::CTe << qlonglong(95901) << "cte/email"
                             << QStringList{QStringLiteral("Deseja reenviar o email da CTe?")} << 1;
    }
    void eachKindPreviewsEmailsAndCancelsWhatItSent()
    {
        QFETCH(EntradaConsole, entrada);
        QFETCH(TipoPercurso, tipo);
        QFETCH(qlonglong, documento);
        QFETCH(QString, rotaEmail);
        QFETCH(QStringList, perguntas);
        QFETCH(int, emails);
        QString visualizado;
        noConsole(entrada, {documento}, [&](TF_eDoc &console) {
            envia(console, tipo, 1);
            QCOMPARE(situacao(tipo, documento), QStringLiteral("A"));

            dialogs->answerModal([&](QWidget &w) {
                visualizado = w.objectName();
                return int(mrCancel);
            });
            console.btnPreview->click();
            QCOMPARE(visualizado, QStringLiteral("F_PdfViewer"));

            const qsizetype antes = dialogs->shown().size();
            for (qsizetype i = 0; i < perguntas.size(); ++i)
                dialogs->answerMessage(i == 0 ? mrYes : mrNo);
            console.btnReenvia->click();
            // Each question leads with its text; the documents it names follow.
            QStringList feitas;
            for (qsizetype i = antes; i < dialogs->shown().size(); ++i)
                feitas << dialogs->shown().at(i).text.section(QStringLiteral("\r\r"), 0, 0).trimmed();
            QCOMPARE(feitas, perguntas);
            QCOMPARE(pedidos(rotaEmail).size(), emails);

            cancela(console);
            QString linhas;
            QVERIFY2(semLinhaVermelha(console, linhas), qPrintable(linhas));
        });
        QCOMPARE(situacao(tipo, documento), QStringLiteral("C"));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
        if (tipo == TipoPercurso::CTe) {
            // Endorsed with the insurer when authorised, and the
            // endorsement cancelled with the CT-e.
            QCOMPARE(demo->db.scalar(QStringLiteral("select situacao_averbacao from kaldo_fis.cte_seguro where id_cte = %1")
                                         .arg(documento))
                         .toString(),
                     QStringLiteral("C"));
            QVERIFY(demo->averbacao.chamadas().size() >= 2);
        }
    }

    // A free range is voided and recorded with the manager's protocol; a
    // range holding a number a document carries is refused as the
    // authority refuses it, and nothing is recorded.
    void eachKindVoidsAFreeRangeAndRefusesAUsedOne_data()
    {
        QTest::addColumn<EntradaConsole>("entrada");
        QTest::addColumn<TipoPercurso>("tipo");
        QTest::addColumn<qlonglong>("documento");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("usado");
        QTest::addColumn<QString>("livre");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("nfe") << EntradaConsole::NFe << TipoPercurso::NFe << qlonglong(97001) << "1" << "97003" << "97090"
                             << "kaldo_mat.inutilizacao_nfe";
        QTest::newRow("nfse") << EntradaConsole::NFSe << TipoPercurso::NFSe << qlonglong(98511) << "2" << "8503"
                              << "8590" << "kaldo_mat.inutilizacao_nfe";
        QTest::newRow("cte") << EntradaConsole::CTe << TipoPercurso::CTe << qlonglong(95901) << "1" << "3906" << "3990"
                             << "kaldo_fis.cte_inutilizacao";
    }
    void eachKindVoidsAFreeRangeAndRefusesAUsedOne()
    {
        QFETCH(EntradaConsole, entrada);
        QFETCH(TipoPercurso, tipo);
        QFETCH(qlonglong, documento);
        QFETCH(QString, serie);
        QFETCH(QString, usado);
        QFETCH(QString, livre);
        QFETCH(QString, tabela);
        const QString contagem = QStringLiteral("select count(*) from %1 where numero_protocolo is not null").arg(tabela);
        const int antes = demo->db.scalar(contagem).toInt();
        QString recusa, aceite;
        noConsole(entrada, {documento}, [&](TF_eDoc &console) {
            recusa = inutiliza(console, tipo, serie, usado, usado);
            aceite = inutiliza(console, tipo, serie, livre, QString::number(livre.toInt() + 1));
        });
        QVERIFY2(recusa.endsWith(QLatin1Char('\r') + kFaixaUtilizada), qPrintable(recusa));
        QVERIFY2(!aceite.contains(QStringLiteral("Rejeição")), qPrintable(aceite));
        QCOMPARE(demo->db.scalar(contagem).toInt(), antes + 1);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }


    // The point of sale's NFC-e walks its kind through the console's coupon
    // operations: sent to authorised, consulted, previewed, e-mailed and
    // cancelled; its number, which it keeps cancelled, is refused for
    // voiding, while the free number of a coupon in typing is voided.
    void theCouponWalksItsKind()
    {
        TPontoDeVendaDemo pdv(demo->db.host());
        const auto escolhe = [&pdv](int cupom) { return escolheCupom(pdv, cupom); };
        const auto situacao = [this] {
            return demo->db.scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = 1")).toString();
        };
        QVERIFY(escolhe(1));
        pdv.btnEnvia->click();
        QCOMPARE(situacao(), QStringLiteral("A"));
        pdv.btnConsulta->click();
        QCOMPARE(situacao(), QStringLiteral("A"));

        QString visualizado;
        dialogs->answerModal([&](QWidget &w) {
            visualizado = w.objectName();
            return int(mrCancel);
        });
        pdv.btnPreview->click();
        QCOMPARE(visualizado, QStringLiteral("F_PdfViewer"));

        dialogs->answerInput(QStringLiteral("joao@cliente.test"));
        pdv.btnEmail->click();
        QCOMPARE(pedidos(QStringLiteral("nfce/email")).size(), 1);

        dialogs->answerInput(kJustificativa);
        pdv.btnCancela->click();
        QCOMPARE(situacao(), QStringLiteral("C"));

        // A refused void shows the manager's answer in a box.
        const auto inutiliza = [&] {
            dialogs->answerInput(kMotivo).answerMessage();
            pdv.btnInutiliza->click();
            return dialogs->last() ? dialogs->last()->text : QString();
        };
        const QString recusa = inutiliza();
        QVERIFY2(recusa.endsWith(kFaixaUtilizada), qPrintable(recusa));

        // The NF-e of the point of sale in typing: its number is free.
        QVERIFY(escolhe(2));
        dialogs->answerInput(kMotivo);
        pdv.btnInutiliza->click();
        const QString fita = pdv.mmFita->toPlainText();
        // Voided with the manager's protocol.
        QVERIFY2(fita.contains(QRegularExpression(QStringLiteral("Inutilização do número 2 da série 3: 102 .*, protocolo \\d+"))),
                 qPrintable(fita));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // A cancellation the console refuses says why in its box, and the
    // point of sale shows nothing more: no silent abort's text.
    void aRefusedCouponCancellationShowsOnlyItsReason()
    {
        const int cupom = 1;
        TPontoDeVendaDemo pdv(demo->db.host());
        QVERIFY(escolheCupom(pdv, cupom));
        const QString antes =
            demo->db.scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = %1").arg(cupom)).toString();
        dialogs->answerInput(QStringLiteral("erro")).answerMessage();
        pdv.btnCancela->click();
        QStringList caixas;
        for (const ScriptedDialogs::Shown &d : dialogs->shown()) {
            if (d.kind == ScriptedDialogs::Kind::Message)
                caixas << d.text;
        }
        QCOMPARE(caixas, QStringList{QStringLiteral("A justificativa deve conter mais de 15 caracteres!")});
        QCOMPARE(demo->db.scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = %1").arg(cupom))
                     .toString(),
                 antes);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPercursoEntradas)
#include "tst_percursoentradas.moc"
