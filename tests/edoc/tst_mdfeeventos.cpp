// The console's manifest events against the real schema and the fake
// manager: cancellation with its dialog, closure, the driver event,
// e-mail, XML export, observations, the emission mode and the guard that
// keeps a carried document from being cancelled.
#include <QTextEdit>

#include "EdocConsoleFixtura.h"

#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocObservacao.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "support/FakeManagerEventos.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

using namespace EdocConsole;

namespace {

// Gives the access key under which the manager knows the manifest, so tests can match requests and
// stored documents by id.
QString chave(qlonglong id)
{
    return chaveManifesto(id);
}

// Keeps order and repeats, so one comparison with an expected list catches a missing, extra,
// repeated or misplaced field.
QStringList nomes(const QList<QPair<QString, QString>> &campos)
{
    QStringList n;
    for (const auto &c : campos)
        n << c.first;
    return n;
}

// Returns the first match. A missing field gives a null string, which QCOMPARE treats as equal to
// an empty one; comparing nomes() first tells the two apart.
QString valor(const QList<QPair<QString, QString>> &campos, const QString &nome)
{
    for (const auto &c : campos) {
        if (c.first == nome)
            return c.second;
    }
    return {};
}

} // namespace

// A test puts manifests into the database and the manager with manifesto(), drives the console
// with naConsole(), then compares three views of the outcome: columns through col(), requests
// through pedidos() and message boxes through mensagens(). The fixture owns the database, manager
// and dialog script, while eventos adds event answers on top of that manager. Requests outlive the
// console, but anything read from a widget has to be taken while the steps run.
class TestMDFeEventos : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    std::unique_ptr<FakeManagerEventos> eventos;

    // A released manifest in the given status, known to the manager.
    void manifesto(qlonglong id, const QString &situacao, const QString &extra = {}) { f->conhecido(id, situacao, extra); }

    QVariant col(qlonglong id, const QString &nome) { return MdfeCadastros::coluna(*f->db, id, nome); }

    // Opens the console on the manifests and runs the steps while it shows.
    void naConsole(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        // The selection is handed over before the console opens.
        f->entregar(ids);
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            // Drops requests made while opening, and those of an earlier naConsole() call in the
            // same test, so pedidos() counts just what these steps cause.
            f->manager.peer().clearLog();
            passos(w);
        });
    }

    // Answers the cancellation dialog with the justification and OK (or Sair).
    void dialogoCancelamento(const QString &justificativa, bool confirmar = true)
    {
        // Captured by value because the dialog appears after this function has returned;
        // references to its parameters would dangle by then.
        f->dialogs.answerModal([justificativa, confirmar](QWidget &w) {
            auto &d = static_cast<TF_eDocCancelamento &>(w);
            // The text goes in before the click, since the OK button checks and takes over what
            // the memo holds at that moment.
            d.MemoJustificativaCancelamento->setPlainText(justificativa);
            (confirmar ? d.SpeedButton3 : d.B_Sair)->click();
            // The result agrees with the button pressed, so the console sees the same outcome from
            // the dialog and from its modal result.
            return int(confirmar ? mrOk : mrCancel);
        });
    }

    // Takes the last part of the route: "cancela" looks up /ManagerAPIWeb/mdfe/cancela. It reads
    // the manager's log, so it also works after the console has closed.
    QList<FakePeer::Request> pedidos(const QString &rota) const
    {
        return f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/") + rota);
    }

    // Needs the live form, so it is called from within the steps.
    QString log(TF_eDoc &w) const { return w.RichProgresso->toPlainText(); }

    // The message boxes shown, without the modal windows.
    QStringList mensagens() const
    {
        // Keeps the order of appearance, which lets a test address the first or the last box.
        QStringList m;
        for (const auto &s : f->dialogs.shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                m << s.text;
        }
        return m;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<Fixtura>();
        // Set before any console opens, so requests are checked against the fixture's cookie from
        // the start.
        f->manager.setExpectedCookie(f->cookie());
        eventos = std::make_unique<FakeManagerEventos>(f->manager);
    }

    void cleanup()
    {
        // Goes first because it was built on f's manager, which disappears with f.
        eventos.reset();
        f.reset();
    }

    // ---- Cancellation --------------------------------------------------

    void cancelsTheAuthorisedAndWarnsTheClosed()
    {
        manifesto(1, QStringLiteral("A"));
        manifesto(2, QStringLiteral("E"));
        // The ampersand and the line break are deliberate: both need encoding in a request body,
        // and the test expects them unchanged in the request and in the database.
        const QString justificativa = QStringLiteral("Erro de digitação & troca\nde veículo");
        naConsole({1, 2}, [&](TF_eDoc &w) {
            // One click brings up three windows: the question, the justification dialog and the
            // warning about manifest 2. An answer for each is in place before the click, which
            // blocks until they are closed.
            f->dialogs.answerMessage(mrYes);
            dialogoCancelamento(justificativa);
            f->dialogs.answerMessage(mrOk);
            w.btnCancela->click();
            // A failing QVERIFY2 returns from the lambda alone; the failure is recorded, but the
            // statements after naConsole() still run.
            QVERIFY2(log(w).contains(QStringLiteral("Evento registrado e vinculado a MDF-e")), qPrintable(log(w)));
        });
        QVERIFY(f->dialogs.texts().contains(
            QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!\r\rMDFe(s): 2 (Encerrado)")));
        const auto enviados = pedidos(QStringLiteral("cancela"));
        // One request for two selected manifests: the closed one is warned about and left out, and
        // it does not hold back the authorised one.
        QCOMPARE(enviados.size(), 1);
        const auto campos = FakeManager::fields(enviados.first().body);
        QCOMPARE(nomes(campos), (QStringList{"ChaveNota", "Justificativa", "DHEvento"}));
        QCOMPARE(valor(campos, "ChaveNota"), chave(1));
        QCOMPARE(valor(campos, "Justificativa"), justificativa);
        // The time must carry a numeric offset: 2026-11-20T08:00:00-03:00 matches, while the same
        // time without an offset, or ending in Z, does not.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                     .match(valor(campos, "DHEvento"))
                     .hasMatch(),
                 qPrintable(valor(campos, "DHEvento")));
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("C"));
        // The expected protocol is read from the manager's document, so the column must hold what
        // the manager actually recorded.
        QCOMPARE(col(1, "numero_protocolo_cancelamento").toString(), f->manager.document(chave(1)).protocoloCancelamento);
        QCOMPARE(col(1, "justificativa_cancelamento").toString(), justificativa);
        // The user is the database session's user in upper case.
        QCOMPARE(col(1, "usuario_cancelamento").toString(),
                 f->db->scalar(QStringLiteral("select upper(session_user)::text")).toString());
        // Only a cancellation learnt from a consult carries its date and XML.
        QVERIFY(col(1, "data_cancelamento").isNull());
        QVERIFY(col(1, "xml_cancelamento").isNull());
        QCOMPARE(col(2, "situacao_mdfe").toString(), QStringLiteral("E"));
    }

    // Three ways to fail after the request has been decided on: a reply with a different code, an
    // exception in the reply body, and no reply. The last has no text to look for, so its mensagem
    // is empty and the log check is skipped.
    void aFailedCancellationLeavesProcessing_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("derruba");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("another code") << "935269000000001|573|Rejeição: Duplicidade de evento" << false
                                      << "Rejeição: Duplicidade de evento";
        QTest::newRow("exception") << "EXCEPTION|EspdManException|Falha no manager" << false << "Falha no manager";
        QTest::newRow("dropped connection") << QString() << true << QString();
    }

    void aFailedCancellationLeavesProcessing()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, derruba);
        QFETCH(QString, mensagem);
        manifesto(1, QStringLiteral("A"));
        // An empty resposta leaves the manager's normal cancellation answer in place; that row
        // fails through the dropped connection instead.
        if (!resposta.isEmpty())
            eventos->script(QStringLiteral("cancela"), [resposta](const auto &) { return resposta; });
        naConsole({1}, [&](TF_eDoc &w) {
            // Armed inside the steps, so the failure is set up after the console has finished
            // opening.
            if (derruba)
                f->manager.peer().fail(QStringLiteral("/ManagerAPIWeb/mdfe/cancela"), FakePeer::Failure::Drop);
            f->dialogs.answerMessage(mrYes);
            dialogoCancelamento(QStringLiteral("Justificativa longa o bastante"));
            w.btnCancela->click();
            if (!mensagem.isEmpty())
                QVERIFY2(log(w).contains(mensagem), qPrintable(log(w)));
        });
        // The status stays at P and does not return to A. After a dropped connection the console
        // cannot know whether the manager registered the event, and P is the status that a resolve
        // works on.
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("P"));
        QVERIFY(col(1, "numero_protocolo_cancelamento").isNull());
        // Kept from the P on, for the cancellation a later resolve may find.
        QCOMPARE(col(1, "justificativa_cancelamento").toString(), QStringLiteral("Justificativa longa o bastante"));
    }

    // The value of passo decides how far the cancellation gets. In the last two rows the expected
    // text is the question itself, which proves that the flow reached it before being turned down.
    void checksAndRefusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("manifest in typing")
            << "D" << "Não é permitido o cancelamento da(s) MDFe(s) 3 pois somente é permitido o cancelamento de MDFe Autorizadas! ";
        QTest::newRow("empty selection") << "vazia" << "Atenção! Selecione uma MDFe para prosseguir! ";
        QTest::newRow("No to the question") << "nao" << "Deseja realmente Cancelar esta(s) MDFe(s)?\r\rMDFe(s): 1";
        QTest::newRow("Sair") << "sair" << "Deseja realmente Cancelar esta(s) MDFe(s)?\r\rMDFe(s): 1";
    }

    void checksAndRefusalsWriteNothing()
    {
        QFETCH(QString, passo);
        QFETCH(QString, aviso);
        manifesto(1, QStringLiteral("A"));
        QList<qlonglong> ids{1};
        // Manifest 3 stays in typing and is selected together with the authorised 1. Unlike a
        // closed manifest, which is just left out, one in typing stops the whole press, so 1 must
        // remain in A.
        if (passo == QLatin1String("D")) {
            f->liberado(3);
            ids << 3;
        }
        naConsole(ids, [&](TF_eDoc &w) {
            if (passo == QLatin1String("vazia"))
                w.b_DesmarcarTodos->click();
            // Each branch queues the windows its path shows: No ends at the question, Sair needs
            // Yes and then the dialog, and the other two steps meet a single warning.
            if (passo == QLatin1String("nao")) {
                f->dialogs.answerMessage(mrNo);
            } else if (passo == QLatin1String("sair")) {
                f->dialogs.answerMessage(mrYes);
                dialogoCancelamento(QStringLiteral("Justificativa longa o bastante"), false);
            } else {
                f->dialogs.answerMessage(mrOk);
            }
            w.btnCancela->click();
        });
        QVERIFY2(f->dialogs.texts().contains(aviso), qPrintable(f->dialogs.texts().join('|')));
        // No request and an unchanged status together show that the press ended before both the
        // write and the send.
        QVERIFY(pedidos(QStringLiteral("cancela")).isEmpty());
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("A"));
    }

    // The accepted lengths run from 15 to 255 inclusive, tested on both sides of each limit. The
    // space in "123456789 12345" counts: 9 + 1 + 5 = 15. The reprint flag ends as 1 when
    // UTILIZA_NFE is 0, and as 0 when it is 1.
    void dialogJustificationAndCallback_data()
    {
        QTest::addColumn<QString>("justificativa");
        QTest::addColumn<int>("utilizaNfe");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<int>("reimprime");
        QTest::addColumn<QString>("recusa");
        const QString curta = QStringLiteral("A justificativa deve conter mais de 15 caracteres!");
        const QString longa = QStringLiteral("A justificativa deve conter no máximo 255 caracteres!");
        QTest::newRow("14 characters") << "12345678901234" << 0 << false << 0 << curta;
        QTest::newRow("15 characters") << "123456789 12345" << 0 << true << 1 << QString();
        QTest::newRow("UTILIZA_NFE 1") << "justificativa bastante" << 1 << true << 0 << QString();
        QTest::newRow("255 characters") << QString(255, QLatin1Char('j')) << 0 << true << 1 << QString();
        QTest::newRow("256 characters") << QString(256, QLatin1Char('j')) << 0 << false << 0 << longa;
    }

    void dialogJustificationAndCallback()
    {
        QFETCH(QString, justificativa);
        QFETCH(int, utilizaNfe);
        QFETCH(bool, aceita);
        QFETCH(int, reimprime);
        QFETCH(QString, recusa);
        // Written before Q_ParametrosVendas is opened below, so the query reads this row's value.
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set utiliza_nfe = %1 where codigo_empresa = 1").arg(utilizaNfe));
        Console c;
        // The dialog is tested without opening the manifest tab, so the sales parameters it relies
        // on are loaded by hand for company 1.
        c->Q_ParametrosVendas.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
        c->Q_ParametrosVendas.Open();
        // The dialog hands its result back through globals, which outlive a data row. Without this
        // reset the 256-character row would find CancelamentoConfirmado still true from the
        // accepted 255-character row before it.
        JustificativaCancelamento.clear();
        CancelamentoConfirmado = false;
        MotivoCancelamento.clear();
        auto *d = TForm::Create<TF_eDocCancelamento>(c.form);
        // Shown before the visibility checks: isVisible() is false for any child of a window that
        // has not been shown, so the loop below would pass without proving anything.
        d->show();
        // Only the justification shows on the manifest tab.
        for (QWidget *p : {static_cast<QWidget *>(d->pnlMotivoCancelamento), static_cast<QWidget *>(d->pnlRecepcaoFisica),
                           static_cast<QWidget *>(d->pnlPedidoDestino),
                           static_cast<QWidget *>(d->pnlDocumentosItensLeitor)})
            QVERIFY(!p->isVisible());
        QVERIFY(d->MemoJustificativaCancelamento->isVisible());
        // Asks for a reprint in each row, so the expected reprint value differs only through
        // acceptance and UTILIZA_NFE.
        d->imprime = 1;
        d->MemoJustificativaCancelamento->setPlainText(justificativa);
        // An accepted justification brings up no box, so an answer is queued for the refused rows
        // alone.
        if (!aceita)
            f->dialogs.answerMessage(mrOk);
        d->SpeedButton3->click();
        // The form can go before the checks because its results already sit in the globals and in
        // the recorded dialog texts.
        d->Free();
        if (!aceita) {
            QCOMPARE(f->dialogs.texts(), QStringList{recusa});
            QVERIFY(!CancelamentoConfirmado);
            return;
        }
        QVERIFY(CancelamentoConfirmado);
        QCOMPARE(JustificativaCancelamento, justificativa);
        QCOMPARE(MotivoCancelamento, QStringLiteral("D"));
        QCOMPARE(RecepcaoFisicaCancelamento, 0);
        QCOMPARE(PedidoDestinoCancelamento, 0);
        QCOMPARE(ReimprimeCancelamento, reimprime);
    }

    // ---- Closure ---------------------------------------------------------

    void closesTwoManifests()
    {
        // Manifest 1 already has a closing date and manifest 2 has none, which covers both sources
        // of DataEncerramento: the stored 2026-11-20 for 1 and the current day for 2.
        manifesto(1, QStringLiteral("A"), QStringLiteral("data_encerramento = timestamp '2026-11-20 00:00:00'"));
        manifesto(2, QStringLiteral("A"));
        // The current day is taken from the database clock, in the format the request uses.
        const QString hoje = f->db->scalar(QStringLiteral("select to_char(clock_timestamp(), 'YYYY-MM-DD')")).toString();
        naConsole({1, 2}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            w.btnEncerra->click();
        });
        const auto enviados = pedidos(QStringLiteral("encerra"));
        // Closure sends one request per manifest, each with its own consult limited to one result,
        // whereas a send puts several manifests into one request.
        QCOMPARE(enviados.size(), 2);
        QCOMPARE(pedidos(QStringLiteral("consulta")).size(), 2);
        for (const auto &consulta : pedidos(QStringLiteral("consulta")))
            QCOMPARE(consulta.queryValue(QStringLiteral("limite")), QStringLiteral("1"));
        // Keyed by access key, so the checks do not depend on which manifest is closed first.
        QMap<QString, QString> datas;
        for (const auto &r : enviados) {
            const auto campos = FakeManager::fields(r.body);
            // The protocol number travels in the closure event, a field the cancellation request
            // does not have.
            QCOMPARE(nomes(campos), (QStringList{"ChaveNota", "DHEvento", "NumProtocolo", "SequenciaEvento",
                                                  "DataEncerramento", "CodUfEncerramento", "CodMunicipioEncerramento"}));
            QCOMPARE(valor(campos, "SequenciaEvento"), QStringLiteral("1"));
            QCOMPARE(valor(campos, "CodUfEncerramento"), QStringLiteral("35"));
            QCOMPARE(valor(campos, "CodMunicipioEncerramento"), QStringLiteral("3509502"));
            datas.insert(valor(campos, "ChaveNota"), valor(campos, "DataEncerramento"));
        }
        QCOMPARE(datas.value(chave(1)), QStringLiteral("2026-11-20"));
        QCOMPARE(datas.value(chave(2)), hoje);
        for (qlonglong id : {1, 2}) {
            QCOMPARE(col(id, "situacao_mdfe").toString(), QStringLiteral("E"));
            QCOMPARE(col(id, "numero_protocolo_encerramento").toString(), f->manager.document(chave(id)).protocoloEncerramento);
            // Filled for both, including manifest 2, which started without a closing date.
            QVERIFY(!col(id, "data_encerramento").isNull());
            QVERIFY(!col(id, "usuario_encerramento").isNull());
        }
    }

    // After an operation the list shows what the database holds, with the
    // clerk's ticks and no other: the next press reaches only those.
    void theClerksTicksOutliveAnOperation_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QString>("segunda");  // what the second press shows
        // After the first press, 1 and 3 are in C, so a second cancellation is refused with both
        // numbers.
        QTest::newRow("cancellation")
            << "btnCancela" << "C" << "Deseja realmente Cancelar esta(s) MDFe(s)?\r\rMDFe(s): 1, 3"
            << "Não é permitido o cancelamento da(s) MDFe(s) 1,3 pois somente é permitido o cancelamento de MDFe "
               "Autorizadas! ";
        // For closure, the second press gets as far as the question again and must name the same
        // two manifests, without 2.
        QTest::newRow("closure") << "btnEncerra" << "E" << "Deseja realmente Encerrar esta(s) MDFe(s)?\r\rMDFe(s): 1, 3"
                                 << "Deseja realmente Encerrar esta(s) MDFe(s)?\r\rMDFe(s): 1, 3";
    }

    void theClerksTicksOutliveAnOperation()
    {
        QFETCH(QString, botao);
        QFETCH(QString, situacao);
        QFETCH(QString, pergunta);
        QFETCH(QString, segunda);
        for (qlonglong id : {1, 2, 3})
            manifesto(id, QStringLiteral("A"));
        const bool cancela = botao == QLatin1String("btnCancela");
        QList<qlonglong> marcadas;
        QStringList situacoes;
        int pedidosDaPrimeira = 0;
        naConsole({1, 2, 3}, [&](TF_eDoc &w) {
            TQuery &lista = w.Q_MDFe;
            // Unticks 2, the row in the middle, so a refresh that ticks everything again, or keeps
            // just one tick, would show up in marcadas.
            for (lista.First(); !lista.Eof(); lista.Next()) {
                lista.Edit();
                lista.FieldByName(QStringLiteral("SEL")).SetValue(lista.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt() == 2 ? 0 : 1);
                lista.Post();
            }
            f->dialogs.answerMessage(mrYes);
            // Cancellation asks for a justification after the question; closure goes straight on,
            // so a dialog queued for it would remain unused.
            if (cancela)
                dialogoCancelamento(QStringLiteral("Erro de digitação no percurso"));
            auto *b = w.findChild<QAbstractButton *>(botao);
            QVERIFY(b);
            b->click();
            // Counted before the second press, so the figure belongs to the first press alone.
            pedidosDaPrimeira = pedidos(cancela ? QStringLiteral("cancela") : QStringLiteral("encerra")).size();
            for (lista.First(); !lista.Eof(); lista.Next()) {
                if (lista.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
                    marcadas << lista.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
            }
            for (qlonglong id : {1, 2, 3}) {
                // Located by id, so situacoes comes out in the order 1, 2, 3 even if the refreshed
                // list is sorted differently.
                QVERIFY(lista.Locate(QStringLiteral("ID_MDFE"), id));
                situacoes << lista.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString();
            }
            // The second press: refused, or asked about the same two.
            f->dialogs.answerMessage(cancela ? mrOk : mrNo);
            b->click();
        });
        QCOMPARE(pedidosDaPrimeira, 2);
        QCOMPARE(marcadas, (QList<qlonglong>{1, 3}));
        // For cancellation this is C, A, C: the two ticked rows changed and the unticked one did
        // not.
        QCOMPARE(situacoes, (QStringList{situacao, QStringLiteral("A"), situacao}));
        const QStringList m = mensagens();
        QCOMPARE(m.value(0), pergunta);
        // The refusal names both, in the list's order.
        QString ultima = m.last();
        // Accepts either order by turning "3,1" into "1,3". The closure question writes "1, 3"
        // with a space, so this replacement does not touch it.
        ultima.replace(QStringLiteral("3,1"), QStringLiteral("1,3"));
        QCOMPARE(ultima, segunda);
        QCOMPARE(col(2, "situacao_mdfe").toString(), QStringLiteral("A"));
        // Looks through the requests of both presses: 2 must not have reached the manager at
        // either one.
        for (const auto &r : pedidos(cancela ? QStringLiteral("cancela") : QStringLiteral("encerra")))
            QVERIFY(valor(FakeManager::fields(r.body), "ChaveNota") != chave(2));
    }

    void closureNotRegisteredWritesNothing()
    {
        manifesto(1, QStringLiteral("A"));
        // The manager replies normally but does not report the closure as registered, so the
        // console has a result to log and nothing to store.
        eventos->setSituacaoEncerramento(QStringLiteral("REJEITADA"));
        naConsole({1}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            w.btnEncerra->click();
            QVERIFY2(log(w).contains(QStringLiteral("MDFe: 1 : Resultado:")), qPrintable(log(w)));
        });
        // The manifest is still in A. A failed cancellation leaves P behind, but a closure that is
        // not registered leaves the status as it was.
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("A"));
        QVERIFY(col(1, "numero_protocolo_encerramento").isNull());
    }

    void closureExceptionStopsTheLoop()
    {
        manifesto(1, QStringLiteral("A"));
        manifesto(2, QStringLiteral("A"));
        // The script answers any closure request with the exception, so if the loop went on to the
        // second manifest, two requests would be logged instead of one.
        eventos->script(QStringLiteral("encerra"),
                        [](const auto &) { return QStringLiteral("EXCEPTION|EspdManException|Encerramento recusado"); });
        naConsole({1, 2}, [&](TF_eDoc &w) {
            // Two boxes are expected: the question, answered Yes, and then the error notice that
            // points to the progress field.
            f->dialogs.answerMessage(mrYes);
            f->dialogs.answerMessage(mrOk);
            w.btnEncerra->click();
            QVERIFY2(log(w).contains(QStringLiteral("Encerramento recusado")), qPrintable(log(w)));
        });
        QVERIFY(f->dialogs.texts().contains(QStringLiteral(
            "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !")));
        QCOMPARE(pedidos(QStringLiteral("encerra")).size(), 1);
        QCOMPARE(col(1, "situacao_mdfe").toString(), QStringLiteral("A"));
        QCOMPARE(col(2, "situacao_mdfe").toString(), QStringLiteral("A"));
    }

    // ---- Driver event ----------------------------------------------------

    void driverEvent_data()
    {
        // Only the first row reaches the manager. The second fails because the employee has no
        // entity, which is reported in the log; the third because the manifest is closed, which is
        // reported in a box.
        QTest::addColumn<bool>("comEntidade");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("driver posted") << true << "A";
        QTest::newRow("driver without entity") << false << "A";
        QTest::newRow("manifest not authorised") << true << "E";
    }

    void driverEvent()
    {
        QFETCH(bool, comEntidade);
        QFETCH(QString, situacao);
        manifesto(1, situacao);
        // The update covers a configuration table that already has a row, and the insert covers an
        // empty one. Function 77 marks the employee as a driver, and %1 becomes 880 or null, which
        // links him to the entity holding his name and CPF or leaves him without one.
        f->db->exec(QStringLiteral(
            "update kaldo.config_kaldo set codigo_funcao_motorista = 77;"
            "insert into kaldo.config_kaldo (codigo_funcao_motorista) select 77 where not exists (select 1 from kaldo.config_kaldo);"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values (880, 880, 'Pedro Motorista', '12345678909');"
            "insert into kaldo_rh.funcionario (username, id_entidade, codigo_funcionario, codigo_funcao, nome)"
            " values ('MOTORISTA', %1, 4321, 77, 'Pedro Motorista')")
                        .arg(comEntidade ? QStringLiteral("880") : QStringLiteral("null")));
        // Compared as a difference, so drivers that the manifest already has do not disturb the
        // check.
        const int antes = f->db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_motorista where id_mdfe = 1")).toInt();
        // The driver search uses this global form, so it has to exist before inserirCondutorMDFe()
        // runs. It is deleted and set back to null afterwards so that no later test meets a
        // dangling pointer.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        naConsole({1}, [&](TF_eDoc &w) {
            // Confirms the search as it stands; the test picks no row itself.
            f->dialogs.answerModal([](QWidget &) { return int(mrOk); });
            if (situacao != QLatin1String("A"))
                f->dialogs.answerMessage(mrOk);
            w.inserirCondutorMDFe();
            if (!comEntidade)
                QVERIFY2(log(w).contains(QStringLiteral("Condutor 4321não localizado...")), qPrintable(log(w)));
        });
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        const int depois = f->db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_motorista where id_mdfe = 1")).toInt();
        const auto enviados = pedidos(QStringLiteral("inccond"));
        // Both refused rows must leave no trace: no request at the manager and no new driver on
        // the manifest.
        if (!comEntidade || situacao != QLatin1String("A")) {
            QVERIFY(enviados.isEmpty());
            QCOMPARE(depois, antes);
            if (situacao != QLatin1String("A"))
                QVERIFY(f->dialogs.texts().contains(QStringLiteral(
                    "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"
                    "\r\rMDFe(s): 1 (Encerrado)")));
            return;
        }
        QCOMPARE(enviados.size(), 1);
        const auto campos = FakeManager::fields(enviados.first().body);
        QCOMPARE(nomes(campos), (QStringList{"ChaveNota", "DHEvento", "NumProtocolo", "SequenciaEvento", "Documento",
                                              "NomeCondutor", "CPFCondutor"}));
        QCOMPARE(valor(campos, "Documento"), QStringLiteral("ICO"));
        QCOMPARE(valor(campos, "NomeCondutor"), QStringLiteral("Pedro Motorista"));
        QCOMPARE(valor(campos, "CPFCondutor"), QStringLiteral("12345678909"));
        QCOMPARE(depois, antes + 1);
        // The new driver row has to carry the entity's CPF, the same number that went out in the
        // event.
        QCOMPARE(f->db->scalar(QStringLiteral("select cpf from kaldo_fis.mdfe_motorista where id_mdfe = 1 and id_entidade = 880"))
                     .toString(),
                 QStringLiteral("12345678909"));
    }

    // ---- E-mail ----------------------------------------------------------

    void emailsEveryBillingAddress()
    {
        manifesto(1, QStringLiteral("C"));
        manifesto(2, QStringLiteral("A"));
        // Manifest 1 carries both CT-es, one for recipient 701 and one for 702. Of the four
        // addresses, three are of type FA and one is FI, so the issuer and the two recipients get
        // the e-mail and the FI address does not.
        f->db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values (701, 701, 'Dest A'), (702, 702, 'Dest B');"
            "insert into kaldo_fis.cte (id_cte, destinatario_id_entidade) values (9001, 701), (9002, 702);"
            "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_cte) values"
            " (90001, 1, 1, 9001), (90002, 1, 1, 9002);"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (1, (select emitente_id_entidade from kaldo_fis.mdfe where id_mdfe = 1), 'FA', 'emitente@kaldo.test'),"
            " (2, 701, 'FA', 'a@dest.test'), (3, 702, 'FA', 'b@dest.test'), (4, 702, 'FI', 'financeiro@dest.test')"));
        naConsole({1}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            w.btnReenvia->click();
        });
        const auto enviados = pedidos(QStringLiteral("email"));
        // One request per address, not one request listing all three.
        QCOMPARE(enviados.size(), 3);
        QStringList enderecos;
        for (const auto &r : enviados) {
            const auto campos = FakeManager::fields(r.body);
            QCOMPARE(nomes(campos), (QStringList{"EmailDestinatario", "ChaveNota", "Assunto", "Texto", "AnexaPDF"}));
            QCOMPARE(valor(campos, "ChaveNota"), chave(1));
            QCOMPARE(valor(campos, "Assunto"), QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais"));
            QCOMPARE(valor(campos, "AnexaPDF"), QStringLiteral("1"));
            enderecos << valor(campos, "EmailDestinatario");
        }
        // Sorted because the test fixes who receives the e-mail, not in which order.
        enderecos.sort();
        QCOMPARE(enderecos, (QStringList{"a@dest.test", "b@dest.test", "emitente@kaldo.test"}));
    }

    void emailRefusalsAndFailures()
    {
        manifesto(1, QStringLiteral("A"));
        manifesto(2, QStringLiteral("A"));
        f->liberado(3);
        // The doubled backslashes leave \r\n in the SQL text, and PostgreSQL's E'' syntax turns
        // that into a real line break, so the stored address spans two lines.
        f->db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values (701, 701, 'Dest A');"
            "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, destinatario_id_entidade) values"
            " (90001, 1, 1, 701), (90002, 2, 1, 701);"
            "insert into kaldo_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) values"
            " (1, 701, 'FA', E'x@dest.test\\r\\nBcc: outro@fora.test')"));
        // A manifest in D is refused with the list.
        naConsole({1, 3}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            w.btnReenvia->click();
        });
        QVERIFY(f->dialogs.texts().contains(QStringLiteral(
            "Para a(s) mdfe(s) 3 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de MDFes "
            "Autorizadas ou Canceladas! ")));
        QVERIFY(pedidos(QStringLiteral("email")).isEmpty());
        // An address with a line break is refused before its request, for
        // each manifest in turn.
        f->dialogs.clear();
        naConsole({1, 2}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrYes);
            w.btnReenvia->click();
            // The line appears once per manifest, so a count of 2 shows that the refusal for 1 did
            // not keep 2 from being tried. A closure exception, by contrast, ends its loop.
            QVERIFY(log(w).count(QStringLiteral("Configurando envio de email...")) == 2);
        });
        QVERIFY(pedidos(QStringLiteral("email")).isEmpty());
    }

    // ---- XML export -------------------------------------------------------

    void exportsXmlOfAuthorisedAndCancelled()
    {
        manifesto(1, QStringLiteral("A"));
        manifesto(2, QStringLiteral("C"));
        // The folder is deleted when this object goes out of scope, so the files are read before
        // the test ends.
        QTemporaryDir pasta;
        naConsole({1, 2}, [&](TF_eDoc &w) {
            // Same order as an export needs: take the selection, check it, then write it. The
            // steps are called directly so that the folder can be passed in.
            TQuery &q = w.selecionarMDFe();
            w.verificaSelecaoExportaXMLMDFe(q);
            w.gerenciaExportacao(q, pasta.path());
        });
        for (qlonglong id : {1, 2}) {
            // The file is named after the access key, so manifests exported together do not
            // overwrite each other.
            QFile arquivo(pasta.path() + QLatin1Char('/') + chave(id) + QStringLiteral(".xml"));
            QVERIFY(arquivo.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(arquivo.readAll()), f->manager.document(chave(id)).xml);
        }
    }

    void exportCheckAndFailure()
    {
        manifesto(1, QStringLiteral("A"));
        manifesto(2, QStringLiteral("E"));
        manifesto(3, QStringLiteral("A"));
        QTemporaryDir pasta;
        naConsole({1, 2}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            bool abortou = false;
            // The check shows its warning and then throws EAbort, which is what keeps an export
            // placed after it from running. It is caught here so that the console can close
            // normally.
            try {
                w.verificaSelecaoExportaXMLMDFe(w.selecionarMDFe());
            } catch (const EAbort &) {
                abortou = true;
            }
            QVERIFY(abortou);
        });
        QVERIFY(f->dialogs.texts().contains(QStringLiteral(
            "O(s) MDFe(s) 2 selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes Autorizados ou "
            "Cancelados! ")));
        f->dialogs.clear();
        // Replaces the XML route so that it fails for manifest 3 alone. The status is 200 in both
        // cases: the manager reports a failure in the body, after EXCEPTION, so the console has to
        // read the text to notice it.
        f->manager.peer().route("GET", QStringLiteral("/ManagerAPIWeb/mdfe/xml"), [this](const FakePeer::Request &r) {
            const QString k = r.queryValue(QStringLiteral("ChaveNota"));
            return FakePeer::Reply{200, k == chave(3) ? QByteArray("EXCEPTION|EspdManException|XML indisponível")
                                                     : f->manager.document(k).xml.toUtf8()};
        });
        naConsole({1, 3}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            QString erro;
            try {
                // The export reports the failure by throwing, and its message carries the
                // manager's text after the general heading.
                w.gerenciaExportacao(w.selecionarMDFe(), pasta.path());
            } catch (const Exception &e) {
                erro = e.Message();
            }
            QVERIFY2(erro.startsWith(QStringLiteral("Problemas ao exportar XML!\r")), qPrintable(erro));
            QVERIFY(erro.contains(QStringLiteral("XML indisponível")));
        });
        // Manifest 1 keeps its file although the export as a whole failed, and no file is left
        // behind for 3.
        QVERIFY(QFile::exists(pasta.path() + QLatin1Char('/') + chave(1) + QStringLiteral(".xml")));
        QVERIFY(!QFile::exists(pasta.path() + QLatin1Char('/') + chave(3) + QStringLiteral(".xml")));
    }

    // ---- Observations -----------------------------------------------------

    void manifestObservations()
    {
        f->liberado(1);
        f->liberado(2);
        manifesto(3, QStringLiteral("A"));
        // Starts as true so that the check below fails if the observation dialog never appears.
        bool somenteLeitura = true;
        naConsole({1, 2}, [&](TF_eDoc &w) {
            f->dialogs.answerModal([&](QWidget &d) {
                auto &o = static_cast<TF_eDocObservacao &>(d);
                o.DBMemo1->setPlainText(QStringLiteral("Carga frágil\nsegunda linha"));
                somenteLeitura = o.DBMemo1->isReadOnly();
                // Saves while the dialog is still open, with the memo text in place. Two manifests
                // are written without a confirming question, unlike the invoices and CT-es in the
                // next test.
                o.gravaObservacoes();
                return int(mrOk);
            });
            w.btnObservacaoMDFe->click();
        });
        QVERIFY(!somenteLeitura);
        QVERIFY(mensagens().isEmpty());
        for (qlonglong id : {1, 2})
            QCOMPARE(col(id, "informacao_complementar").toString(), QStringLiteral("Carga frágil\nsegunda linha"));
        f->dialogs.clear();
        // Manifest 3 is authorised, and that alone refuses the change for the selection, although
        // 1 is still in typing.
        naConsole({1, 3}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            w.btnObservacaoMDFe->click();
        });
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!")});
        f->dialogs.clear();
        naConsole({1}, [&](TF_eDoc &w) {
            w.b_DesmarcarTodos->click();
            f->dialogs.answerMessage(mrOk);
            w.btnObservacaoMDFe->click();
        });
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Selecione um mdfe para prosseguir!")});
    }

    // A resposta of 0 means that no question is expected, which is the case for a single document.
    // With two documents the question must appear, and No must write nothing.
    void invoiceAndCteObservations_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("resposta");
        QTest::newRow("two outgoing, No") << "ns" << int(mrNo);
        QTest::newRow("two outgoing, Yes") << "ns" << int(mrYes);
        QTest::newRow("one incoming") << "ne" << 0;
        QTest::newRow("two CT-e, Yes") << "ct" << int(mrYes);
    }

    void invoiceAndCteObservations()
    {
        QFETCH(QString, tipo);
        QFETCH(int, resposta);
        // Note 11 serves both kinds: it is an outgoing note together with 12, and also the
        // incoming note 5011. Its status C is what makes the memo read-only.
        f->db->exec(QStringLiteral(
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, situacao) values (11, 11, 'C'), (12, 12, 'D');"
            "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio) values (11, 1), (12, 1);"
            "insert into kaldo_mat.nota_entrada (id_nota_entrada, id_nota_fiscal) values (5011, 11);"
            "insert into kaldo_fis.cte (id_cte, numero_documento) values (21, 21), (22, 22)"));
        Console c;
        // Invoices and CT-es share list 1 here, so it is emptied before the ids of this row go in
        // and before the selection query is opened.
        LimpaClausulaIn(1);
        const QList<int> ids = tipo == QLatin1String("ct") ? QList<int>{21, 22}
                               : tipo == QLatin1String("ne") ? QList<int>{11}
                                                             : QList<int>{11, 12};
        for (int id : ids)
            InsereClausulaIn(1, id);
        TQuery &selecao = tipo == QLatin1String("ct") ? c->Q_CTeSelecionado : c->Q_NFeSelecionada;
        selecao.Open();
        auto *d = TForm::Create<TF_eDocObservacao>(c.form);
        // The first invoice is cancelled: its memo cannot be edited.
        if (tipo != QLatin1String("ct")) {
            // Read-only blocks typing by the user, not setPlainText(), so the save below can still
            // be tested with a new text.
            d->aplicaSomenteLeitura(selecao);
            QVERIFY(d->DBMemo1->isReadOnly());
        }
        d->DBMemo1->setPlainText(QStringLiteral("Observação & nova"));
        if (resposta)
            f->dialogs.answerMessage(TModalResult(resposta));
        // Each kind has its own save method and its own column: observacoes_gerais for CT-e,
        // observacoes_adicionais for incoming notes and observacoes_corpo for outgoing ones.
        if (tipo == QLatin1String("ct"))
            d->gravarObservacaoCTe(selecao);
        else if (tipo == QLatin1String("ne"))
            d->gravarObservacaoEntrada(selecao);
        else
            d->gravarObservacaoSaida(selecao);
        d->Free();
        const QString pergunta = tipo == QLatin1String("ct")
                                     ? QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será "
                                                      "aplicada em todas CTe´s selecionadas.\rCofirma a operação?")
                                     : QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será "
                                                      "aplicada em todas NFe´s selecionadas.\rCofirma a operação?");
        // Compares the full list of texts, so an extra box, or a question about a single document,
        // fails the test.
        QCOMPARE(f->dialogs.texts(), resposta ? QStringList{pergunta} : QStringList{});
        const QString sql = tipo == QLatin1String("ct")   ? QStringLiteral("select count(*) from kaldo_fis.cte where observacoes_gerais = 'Observação & nova'")
                            : tipo == QLatin1String("ne") ? QStringLiteral("select count(*) from kaldo_mat.nota_entrada where observacoes_adicionais = 'Observação & nova'")
                                                          : QStringLiteral("select count(*) from kaldo_mat.nota_saida where observacoes_corpo = 'Observação & nova'");
        // Expects 0 after No, 2 after Yes and 1 for the single incoming note. The count runs over
        // the whole table, so a document written outside the selection would show.
        QCOMPARE(f->db->scalar(sql).toInt(), resposta == int(mrNo) ? 0 : int(ids.size()));
    }

    // ---- Emission mode ----------------------------------------------------

    void modeChange()
    {
        manifesto(1, QStringLiteral("A"));
        naConsole({1}, [&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            w.comboModo->setCurrentIndex(1);
            w.alterarModoMDFe(QStringLiteral("CONTINGENCIA"));
            // isHidden() looks at the widget's own flag, so the answer does not depend on whether
            // its parents are on screen.
            QVERIFY(!w.GroupBoxMotivoContingencia->isHidden());
            QVERIFY2(log(w).contains(QStringLiteral("Modo alterado para CONTINGENCIA")), qPrintable(log(w)));
            // The manager's raw reply prefix must not reach the text that the clerk reads.
            QVERIFY(!log(w).contains(QStringLiteral("OK|")));
            f->dialogs.answerMessage(mrOk);
            w.comboModo->setCurrentIndex(0);
            w.alterarModoMDFe(QStringLiteral("NORMAL"));
            QVERIFY(w.GroupBoxMotivoContingencia->isHidden());
        });
        // Exactly one box per change, and the one for contingency also asks for the reason.
        QCOMPARE(mensagens(),
                 (QStringList{QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência."),
                              QStringLiteral("Modo de Emissão alterado com sucesso para Normal")}));
        const auto modos = pedidos(QStringLiteral("modo"));
        // A lower bound: the two changes need a request each, and further requests to this route
        // are accepted.
        QVERIFY(modos.size() >= 2);
    }

    void modeChangeFailureRestoresTheCombo()
    {
        manifesto(1, QStringLiteral("A"));
        naConsole({1}, [&](TF_eDoc &w) {
            // Replaced after the console has opened, so the opening itself still gets the
            // manager's usual answer and just the change is refused.
            f->manager.peer().route("GET", QStringLiteral("/ManagerAPIWeb/mdfe/modo"), [](const FakePeer::Request &) {
                return FakePeer::Reply{200, "EXCEPTION|EspdManException|Modo recusado"};
            });
            f->dialogs.answerMessage(mrOk);
            w.comboModo->setCurrentIndex(1);
            // The combo was moved to 1 beforehand; after the refusal it has to be back at 0, with
            // the reason box hidden again.
            w.alterarModoFacade(0);
            QCOMPARE(w.comboModo->currentIndex(), 0);
            QVERIFY(w.GroupBoxMotivoContingencia->isHidden());
        });
        QCOMPARE(mensagens().size(), 1);
        QVERIFY(mensagens().first().startsWith(
            QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r")));
        QVERIFY(mensagens().first().contains(QStringLiteral("Modo recusado")));
    }

    // ---- Carried-document guard -----------------------------------------

    void documentInActiveManifest_data()
    {
        // Each letter stands for one manifest carrying the document. A and E count as active, D
        // and C do not. The rows with two manifests put the active one last and then first, so a
        // check that looked at a single manifest would fail one of them.
        QTest::addColumn<QStringList>("situacoes");
        QTest::addColumn<bool>("cte");
        QTest::addColumn<bool>("ativo");
        for (bool cte : {false, true}) {
            const char *k = cte ? "CT-e" : "NF-e";
            QTest::addRow("%s none", k) << QStringList{} << cte << false;
            QTest::addRow("%s D", k) << QStringList{"D"} << cte << false;
            QTest::addRow("%s A", k) << QStringList{"A"} << cte << true;
            QTest::addRow("%s C", k) << QStringList{"C"} << cte << false;
            QTest::addRow("%s E", k) << QStringList{"E"} << cte << true;
            QTest::addRow("%s C then A", k) << QStringList{"C", "A"} << cte << true;
            QTest::addRow("%s A then C", k) << QStringList{"A", "C"} << cte << true;
        }
    }

    void documentInActiveManifest()
    {
        QFETCH(QStringList, situacoes);
        QFETCH(bool, cte);
        QFETCH(bool, ativo);
        // The CT-e and the note share id 55, but just one of them is put on the manifests, so
        // looking in the wrong column would give the wrong answer.
        f->db->exec(QStringLiteral("insert into kaldo_fis.cte (id_cte) values (55);"
                                   "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal) values (55)"));
        qlonglong id = 0;
        for (const QString &s : situacoes) {
            // The counter serves as both the manifest id and the document row id, so "C then A"
            // creates manifests 1 and 2, each carrying document 55.
            ++id;
            f->liberado(id, QStringLiteral("situacao_mdfe = '%1'").arg(s));
            f->db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, %1)"
                                       " values (%2, %2, 1, 55)")
                            .arg(cte ? QStringLiteral("id_cte") : QStringLiteral("id_nota_fiscal"))
                            .arg(id));
        }
        Console c;
        // The guard is called directly, without showing the console. One argument carries the id
        // 55 and the other is 0, meaning no document of that kind.
        QCOMPARE(c->documentoEmMDFeAtivo(cte ? 55 : 0, cte ? 0 : 55), ativo);
    }
};

QTEST_MAIN(TestMDFeEventos)
#include "tst_mdfeeventos.moc"
