// The console's CT-e cancellation, e-mail and XML export, driven through the
// toolbar against the real schema and the fake manager: the selection
// checks, the dialog, the refusals of the loop, the answer codes with the
// transaction around the fiscal package, the CT-e issued outside the
// system, the recipients of the e-mail and the exported files.
#include "CTeConsoleFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocCancelamento.h"
#include "edoc/core/AverbacaoSeguroCTe.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSource.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"
#include "support/FakeManagerEventos.h"
#include "support/FakeManagerImpressao.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

using namespace CTeFixtura;

namespace {

// Replaces the insurance registration during the tests and only records. Each call adds one inner
// list with the ids of the selection it received, so one call with two CT-es and two calls with
// one CT-e each give different results.
class GravadorAverbacao final : public AverbacaoSeguroCTe
{
public:
    QList<QList<qlonglong>> chamadas;
    void averbarSeguroCTe(TF_eDoc &, TQuery &selecao) override
    {
        QList<qlonglong> ids;
        // Rewinds before reading, so the list does not depend on where the caller left the cursor;
        // afterwards the dataset stands at its end.
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            ids << selecao.FieldByName(QStringLiteral("id_cte")).AsLargeInt();
        chamadas << ids;
    }
};

// Keeps the names in the order received, duplicates included. Comparing the result with a fixed
// list therefore also fails on an extra, missing or moved field.
QStringList nomes(const QList<QPair<QString, QString>> &campos)
{
    QStringList n;
    for (const auto &c : campos)
        n << c.first;
    return n;
}

// The first field of that name wins. A missing field gives a null string, which compares equal to
// an empty one, so presence has to be checked through nomes().
QString valor(const QList<QPair<QString, QString>> &campos, const QString &nome)
{
    for (const auto &c : campos) {
        if (c.first == nome)
            return c.second;
    }
    return {};
}

// The accented letters and the ampersand are there on purpose: the same text must come back
// unchanged from the posted field and from the database column.
const QString kJustificativa = QStringLiteral("Frete lançado em duplicidade & corrigido");
// The tests look for this as a whole element of the recorded dialog texts, so the carriage return
// and the space before the exclamation mark count.
const QString kErroCancelamento = QStringLiteral(
    "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");

} // namespace

// Qt Test calls init() and cleanup() around each test function and each of its data rows, so every
// row starts with a new database, a new manager and an empty dialog script. Nothing a row writes
// reaches the next one.
class TestCTeEventos : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    // This fake and the two below are built on *manager and add routes to it, so they must be
    // destroyed before it.
    std::unique_ptr<FakeManagerEnvio> envioManager;
    std::unique_ptr<FakeManagerEventos> eventos;
    std::unique_ptr<FakeManagerImpressao> impressao;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // A plain member, not rebuilt for each case as the fakes are; init() has to empty its list or
    // calls of an earlier case would be counted.
    GravadorAverbacao averbacao;
    // Holds what Install() returned in init(), so that cleanup() can put it back.
    AverbacaoSeguroCTe *averbacaoAnterior = nullptr;

    QVariant col(qlonglong id, const QString &nome) { return colunaCTe(*db, id, nome); }

    // extra is a piece of SQL that sets columns, such as "forma_emissao = 3", and turns an
    // otherwise valid authorised CT-e into the variant a case needs.
    void autorizado(qlonglong id, const QString &extra = {}) { CTeConsole::autorizado(*db, *manager, id, extra); }

    // Runs passos against the console with the given CT-es. Inside passos the dialog answers are
    // queued first and the click comes last, because the operation meets its dialogs during the
    // click and takes the answers in the order queued.
    void naAbaCTe(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        CTeConsole::naAbaCTe(*dialogs, *manager, ids, passos);
    }

    // Queues the answer to the justification dialog. With confirmar false the text is typed but
    // the dialog is left through Sair.
    void dialogoCancelamento(const QString &justificativa, bool confirmar = true)
    {
        CTeConsole::dialogoCancelamento(*dialogs, justificativa, confirmar);
    }

    // Returns the requests the fake received on one route, given by its last part: "cancela",
    // "email" or "xml".
    QList<FakePeer::Request> pedidos(const QString &rota) const
    {
        return manager->peer().requests(QStringLiteral("/ManagerAPIWeb/cte/") + rota);
    }

    // Counts the calls recorded on the database side of the cancellation. Together with
    // pedidos("cancela") it shows which of the two halves ran: the post to the manager, the fiscal
    // package, both or neither.
    int chamadasFiscais()
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada")).toInt();
    }

private Q_SLOTS:
    // The order matters: the fakes need the manager, and the manager must exist before its port
    // can be written to the parameters.
    void init()
    {
        db = bancoCTe();
        manager = std::make_unique<FakeManager>();
        envioManager = std::make_unique<FakeManagerEnvio>(*manager, FakeManagerEnvio::CTe());
        eventos = std::make_unique<FakeManagerEventos>(*manager);
        impressao = std::make_unique<FakeManagerImpressao>(*manager);
        dialogs = std::make_unique<ScriptedDialogs>();
        // The console learns the manager's port from this row, so it is set before any case opens
        // the console.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager->port()));
        averbacao.chamadas.clear();
        // Install() swaps the handler for the whole process and returns the former one, which
        // cleanup() needs.
        averbacaoAnterior = AverbacaoSeguroCTe::Install(&averbacao);
    }

    // Takes things down in the reverse order of init(): the handler goes back first, then the
    // fakes built on the manager, then the manager and finally the database.
    void cleanup()
    {
        AverbacaoSeguroCTe::Install(averbacaoAnterior);
        dialogs.reset();
        impressao.reset();
        eventos.reset();
        envioManager.reset();
        manager.reset();
        db.reset();
    }

    // ---- Cancellation --------------------------------------------------

    void selectionRefusals_data()
    {
        // Each row breaks one rule on an otherwise authorised CT-e and gives the full text of the
        // warning expected for it.
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("not authorised") << QStringLiteral("situacao = 'D'")
                                        << QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) 4001 pois somente é "
                                                          "permitido o cancelamento de CTe Autorizadas! ");
        QTest::newRow("SCAN outside SCAN mode")
            << QStringLiteral("forma_emissao = 3")
            << QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                              "transmitida em Contigência SCAN ");
    }

    // The refusal must come before the confirmation question: only one answer is queued, the one
    // that closes the warning. Neither the manager nor the fiscal package may have been reached.
    void selectionRefusals()
    {
        QFETCH(QString, extra);
        QFETCH(QString, aviso);
        autorizado(4001, extra);
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage();
            c.btnCancela->click();
        });
        QCOMPARE(dialogs->texts().last(), aviso);
        QVERIFY(pedidos(QStringLiteral("cancela")).isEmpty());
        QCOMPARE(chamadasFiscais(), 0);
    }

    void anEmptySelectionIsRefused()
    {
        autorizado(4001);
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            // The console opens with 4001 marked; this clears the marks, so the row is still
            // listed but nothing is selected.
            c.marcarTodosCTe(0);
            dialogs->answerMessage();
            // The toolbar may follow the empty selection; the operation is
            // called as the button does.
            try {
                // Called directly, the refusal may surface as EAbort, which carries no message for
                // the user. It is caught here so that the case can go on to check the warning.
                c.cancelarFacade();
            } catch (const EAbort &) {
            }
        });
        QCOMPARE(dialogs->texts().last(), QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "));
    }

    // pergunta is the answer to the first question. False answers No and the justification dialog
    // never opens; true answers Yes and then leaves that dialog through Sair.
    void noOrSairPostsNothing_data()
    {
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("No") << false;
        QTest::newRow("Sair") << true;
    }

    void noOrSairPostsNothing()
    {
        QFETCH(bool, pergunta);
        autorizado(4001);
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage(pergunta ? mrYes : mrNo);
            if (pergunta)
                dialogoCancelamento(kJustificativa, false);
            c.btnCancela->click();
        });
        // The status must still be A: the CT-e may be marked as in processing only after the
        // dialog is confirmed, never on the way to it.
        QVERIFY(pedidos(QStringLiteral("cancela")).isEmpty());
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), QStringLiteral("A"));
        QCOMPARE(chamadasFiscais(), 0);
    }

    // Follows one cancellation from end to end: progress text, posted fields, fiscal package, row
    // of the CT-e and insurance call. The fake gives its usual answer here, since no script is
    // set.
    void answer101CancelsInsideTheTransaction()
    {
        autorizado(4001);
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            dialogoCancelamento(kJustificativa);
            c.btnCancela->click();
            // A check that fails inside the lambda returns from the lambda only, so the checks
            // after naAbaCTe() still run and may report further failures.
            QVERIFY2(c.RichProgresso->toPlainText().contains(QStringLiteral("Cancelamento de CT-e homologado")),
                     qPrintable(c.RichProgresso->toPlainText()));
        });
        const auto enviados = pedidos(QStringLiteral("cancela"));
        QCOMPARE(enviados.size(), 1);
        const auto campos = FakeManager::fields(enviados.first().body);
        // Names and order are both fixed here; the values are checked one by one below.
        QCOMPARE(nomes(campos), (QStringList{"ChaveNota", "Justificativa", "fuso", "CNPJ", "Grupo"}));
        QCOMPARE(valor(campos, "ChaveNota"), chave(4001));
        QCOMPARE(valor(campos, "Justificativa"), kJustificativa);
        QCOMPARE(valor(campos, "fuso"), QStringLiteral("-03:00"));
        // The expected CNPJ is read from entity 10 instead of being written out, so it follows the
        // fixture's data.
        QCOMPARE(valor(campos, "CNPJ"),
                 db->scalar(QStringLiteral("select cpf_cnpj from kaldo_ven.entidade where id_entidade = 10")).toString());
        QCOMPARE(valor(campos, "Grupo"), QStringLiteral("G1"));
        // The count is limited to this CT-e and to tipo 'C', so a call for another document or of
        // another kind would not satisfy it.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis_pkg_cte.cancelar_cte_chamada"
                                           " where id_cte = 4001 and tipo = 'C'"))
                     .toInt(),
                 1);
        // The protocol and the XML of the cancellation come from the fake's own document.
        // Comparing the row with it proves that the values stored are the ones the manager
        // answered, not just that something was stored.
        const FakeManager::Documento doc = manager->document(chave(4001));
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(col(4001, QStringLiteral("numero_protocolo_cancelamento")).toString(), doc.protocoloCancelamento);
        QCOMPARE(col(4001, QStringLiteral("justificativa_cancelamento")).toString(), kJustificativa);
        QCOMPARE(col(4001, QStringLiteral("usuario_cancelamento")).toString(),
                 db->scalar(QStringLiteral("select trim(upper(session_user))")).toString());
        QCOMPARE(col(4001, QStringLiteral("xml_cancelamento")).toString(), doc.xmlCancelamento);
        QVERIFY(col(4001, QStringLiteral("data_cancelamento")).toDateTime().isValid());
        // The replication mode must read 0 once the cancellation is over.
        QCOMPARE(db->scalar(QStringLiteral("select kaldo_pkg_rpl.replication_mode()")).toInt(), 0);
        // One call with a single id: the insurance is told once, and only about the CT-e that was
        // cancelled.
        QCOMPARE(averbacao.chamadas, (QList<QList<qlonglong>>{{4001}}));
    }

    void answer135StoresTheFirstFieldAsTheProtocol()
    {
        autorizado(4001);
        // The answer has three parts divided by bars: protocol, code and text. For this line the
        // first part, 135260000077777, has to end up in the protocol column, and code 135 must
        // lead to status C just as the usual answer does.
        eventos->script(QStringLiteral("cte/cancela"), [](const FakeManagerEventos::Campos &) {
            return QStringLiteral("135260000077777|135|Evento registrado e vinculado a CT-e");
        });
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            dialogoCancelamento(kJustificativa);
            c.btnCancela->click();
        });
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(col(4001, QStringLiteral("numero_protocolo_cancelamento")).toString(), QStringLiteral("135260000077777"));
    }

    // preparo is SQL run after the fixture is in place, aviso the warning expected (empty for
    // none) and cancelado the fate of 4001. The rows come in pairs that differ in one value, so
    // each pair marks the border between refused and accepted.
    void refusalsInTheLoop_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("cancelado");
        QTest::newRow("authorised manifest")
            << QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'A' where id_mdfe = 701")
            << QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação "
                              "\"Autorizado\"!")
            << false;
        QTest::newRow("cancelled manifest")
            << QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'C' where id_mdfe = 701") << QString() << true;
        // Title 88 has 10.5 received, so the cancellation is refused. The last row links the same
        // title with 0 received and is accepted, which shows that the amount decides and not the
        // link alone.
        QTest::newRow("paid title")
            << QStringLiteral("insert into kaldo_fis.cte_titulo_receber values (4001, 88);"
                              "insert into kaldo_fin_pkg_titulo_receber.valor_recebido values (88, 10.5)")
            << QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor "
                              "cancele a baixa do Titulo se quiser continuar o Cancelamento!\"")
            << false;
        QTest::newRow("unpaid title")
            << QStringLiteral("insert into kaldo_fis.cte_titulo_receber values (4001, 88);"
                              "insert into kaldo_fin_pkg_titulo_receber.valor_recebido values (88, 0)")
            << QString() << true;
    }

    // Two CT-es are selected but only 4001 has the obstacle. One Yes and one justification serve
    // both, and 4002 must be cancelled in every row: a refusal skips its CT-e and does not end the
    // run.
    void refusalsInTheLoop()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, aviso);
        QFETCH(bool, cancelado);
        autorizado(4001);
        autorizado(4002);
        // Manifest 701 is linked to 4001 in all rows, the title rows included; there it keeps the
        // status the fixture gave it, which must not block the cancellation.
        MdfeCadastros::manifesto(*db, 701);
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_cte)"
                                " values (7011, 701, 1, 4001)"));
        db->exec(preparo);
        naAbaCTe({4001, 4002}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            dialogoCancelamento(kJustificativa);
            // The extra answer is queued only for rows that expect a warning, to close it in the
            // middle of the loop.
            if (!aviso.isEmpty())
                dialogs->answerMessage();
            c.btnCancela->click();
        });
        if (!aviso.isEmpty())
            QVERIFY2(dialogs->texts().contains(aviso), qPrintable(dialogs->texts().join(QLatin1Char('\n'))));
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), cancelado ? QStringLiteral("C") : QStringLiteral("A"));
        QCOMPARE(col(4002, QStringLiteral("situacao")).toString(), QStringLiteral("C"));
    }

    void aTypedCTeIsWarnedAndTheNextCancelled()
    {
        autorizado(4001);
        autorizado(4002);
        naAbaCTe({4001, 4002}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            // Another user takes 4001 back to typing while the dialog shows.
            dialogs->answerModal([this](QWidget &w) {
                db->exec(QStringLiteral("update kaldo_fis.cte set situacao = 'D' where id_cte = 4001"));
                // The cast is unchecked and relies on the order of the script: the modal window
                // that follows the Yes must be the cancellation dialog.
                auto &d = static_cast<TF_eDocCancelamento &>(w);
                d.MemoJustificativaCancelamento->setPlainText(kJustificativa);
                d.SpeedButton3->click();
                return int(mrOk);
            });
            // Closes the warning about 4001, so the loop can go on to 4002.
            dialogs->answerMessage();
            c.btnCancela->click();
        });
        QVERIFY(dialogs->texts().contains(
            QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!\r\rCTe(s): 4001 (Digitação)")));
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), QStringLiteral("D"));
        QCOMPARE(col(4002, QStringLiteral("situacao")).toString(), QStringLiteral("C"));
    }

    // Three ways to fail: a code that does not mean cancelled, an EXCEPTION line and a connection
    // dropped with no answer at all. All must end alike.
    void aFailureRollsBackAndEndsTheRun_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::newRow("code 573") << QStringLiteral("573");
        QTest::newRow("EXCEPTION") << QStringLiteral("EXCEPTION");
        QTest::newRow("dropped") << QStringLiteral("drop");
    }

    void aFailureRollsBackAndEndsTheRun()
    {
        QFETCH(QString, falha);
        autorizado(4001);
        autorizado(4002);
        // A drop is set on the peer because no answer is to be given; the other two are ordinary
        // answers with bad content and go through the script.
        if (falha == QLatin1String("drop"))
            manager->peer().fail(QStringLiteral("/ManagerAPIWeb/cte/cancela"), FakePeer::Failure::Drop);
        else
            eventos->script(QStringLiteral("cte/cancela"), [falha](const FakeManagerEventos::Campos &) {
                // In the 573 line the part before the first bar is empty, so there is no protocol
                // to store.
                return falha == QLatin1String("EXCEPTION")
                           ? QStringLiteral("EXCEPTION|EspdManCTeException|Serviço indisponível")
                           : QStringLiteral("|573|Rejeição: Duplicidade de Evento");
            });
        naAbaCTe({4001, 4002}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            dialogoCancelamento(kJustificativa);
            dialogs->answerMessage();
            c.btnCancela->click();
            // The button must be usable again after the failure, before the console is closed.
            QVERIFY(c.btnCancela->isEnabled());
        });
        QVERIFY(dialogs->texts().contains(kErroCancelamento));
        // An upper bound, not an exact count: what matters is that no second request went out for
        // 4002.
        QVERIFY(pedidos(QStringLiteral("cancela")).size() <= 1);
        QCOMPARE(chamadasFiscais(), 0);
        // 4001 stays in P although the work was rolled back, so that mark does not belong to the
        // transaction undone. With no usable answer it must not return to A as if nothing had been
        // asked of the manager.
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), QStringLiteral("P"));
        QVERIFY(col(4001, QStringLiteral("numero_protocolo_cancelamento")).isNull());
        // The run ended at the first CT-e.
        QCOMPARE(col(4002, QStringLiteral("situacao")).toString(), QStringLiteral("A"));
    }

    // Category 3 marks the CT-e issued outside the system. The manager gets no request, yet the
    // package call, the justification, the user and the date must be recorded as in a normal
    // cancellation.
    void anOutsideSystemCTeIsCancelledInTheDatabaseOnly()
    {
        autorizado(4001, QStringLiteral("id_categoria_cte = 3"));
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            dialogoCancelamento(kJustificativa);
            c.btnCancela->click();
        });
        QVERIFY(pedidos(QStringLiteral("cancela")).isEmpty());
        QCOMPARE(chamadasFiscais(), 1);
        QCOMPARE(col(4001, QStringLiteral("situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(col(4001, QStringLiteral("justificativa_cancelamento")).toString(), kJustificativa);
        QVERIFY(!col(4001, QStringLiteral("usuario_cancelamento")).toString().isEmpty());
        QVERIFY(col(4001, QStringLiteral("data_cancelamento")).toDateTime().isValid());
    }

    // ---- E-mail --------------------------------------------------------

    void theTomadorsTwoBillingAddressesGiveTwoPosts()
    {
        autorizado(4001);
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            c.btnReenvia->click();
        });
        const auto enviados = pedidos(QStringLiteral("email"));
        // Each address gets a post of its own; they are not joined in one EmailDestinatario field.
        QCOMPARE(enviados.size(), 2);
        QStringList destinos;
        for (const auto &r : enviados) {
            const auto campos = FakeManager::fields(r.body);
            QCOMPARE(nomes(campos), (QStringList{"EmailDestinatario", "ChaveNota", "EmailCCo", "EmailCC", "Assunto",
                                                 "Texto", "AnexaPDF"}));
            QCOMPARE(valor(campos, "ChaveNota"), chave(4001));
            QCOMPARE(valor(campos, "Assunto"), QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: 4001"));
            QCOMPARE(valor(campos, "AnexaPDF"), QStringLiteral("1"));
            destinos << valor(campos, "EmailDestinatario");
        }
        // Sorted because the order of the posts is not under test here.
        destinos.sort();
        QCOMPARE(destinos, (QStringList{"contas@tomadora.test", "faturamento@tomadora.test"}));
    }

    void aFailingAddressSkipsTheRestOfThatCTeOnly()
    {
        autorizado(4001);
        autorizado(4002);
        eventos->script(QStringLiteral("cte/email"), [](const FakeManagerEventos::Campos &campos) {
            return valor(campos, QStringLiteral("EmailDestinatario")) == QLatin1String("contas@tomadora.test")
                           && valor(campos, QStringLiteral("ChaveNota")) == chave(4001)
                       ? QStringLiteral("EXCEPTION|EspdManException|Caixa postal inexistente")
                       : QString();
        });
        QString log;
        naAbaCTe({4001, 4002}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            c.btnReenvia->click();
            log = c.RichProgresso->toPlainText();
        });
        QList<QPair<QString, QString>> enviados;
        for (const auto &r : pedidos(QStringLiteral("email"))) {
            const auto campos = FakeManager::fields(r.body);
            enviados.append({valor(campos, "ChaveNota"), valor(campos, "EmailDestinatario")});
        }
        // Four posts would be possible, two CT-es with two addresses each, and three are expected:
        // the first one fails, the second address of 4001 is left out and 4002 gets both. This
        // comparison also fixes the order of the posts.
        QCOMPARE(enviados, (QList<QPair<QString, QString>>{{chave(4001), "contas@tomadora.test"},
                                                            {chave(4002), "contas@tomadora.test"},
                                                            {chave(4002), "faturamento@tomadora.test"}}));
        QVERIFY2(log.contains(QStringLiteral("Caixa postal inexistente")), qPrintable(log));
    }

    void aRoleOutsideTheFiveSendsNothing()
    {
        // With role 7 no recipient is found. The progress line therefore shows nothing between
        // "destinatário:" and the comma, and the operation ends without a post.
        autorizado(4001, QStringLiteral("tomador_papel = 7"));
        QString log;
        naAbaCTe({4001}, [&](TF_eDoc &c) {
            dialogs->answerMessage(mrYes);
            c.btnReenvia->click();
            log = c.RichProgresso->toPlainText();
        });
        QVERIFY(pedidos(QStringLiteral("email")).isEmpty());
        QVERIFY2(log.contains(QStringLiteral("Não existe email cadastrado para destinatário: , cte :4001")), qPrintable(log));
    }

    // One CT-e in the wrong status stops the whole selection: the warning names only 4002, but
    // 4001 is not mailed either. As the check precedes the question, one answer is enough.
    void aCTeInProcessingIsRefused()
    {
        autorizado(4001);
        cte(*db, 4002, QStringLiteral("3.00"), QStringLiteral("situacao = 'P'"));
        naAbaCTe({4001, 4002}, [&](TF_eDoc &c) {
            dialogs->answerMessage();
            c.btnReenvia->click();
        });
        QCOMPARE(dialogs->texts().last(),
                 QStringLiteral("Para a(s) cte(s) 4002 selecionada(s) não é permitido envio de email! Somente é permitido "
                                "enviar e-mail de CTes Autorizadas ou Canceladas! "));
        QVERIFY(pedidos(QStringLiteral("email")).isEmpty());
    }

    // ---- XML export ----------------------------------------------------

    void exportWritesTheKeyFileAndStopsAtAFailure()
    {
        autorizado(4001);
        autorizado(4002);
        // The row of 4002 stays authorised, so it passes the selection; only the fetch of its XML
        // can fail.
        manager->remove(chave(4002));
        QTemporaryDir pasta;
        naAbaCTe({4001, 4002}, [&](TF_eDoc &c) {
            // The answers follow the order of the dialogs: the question, the folder and then the
            // message about the failure of 4002.
            dialogs->answerMessage(mrYes);
            dialogs->answerFolder(pasta.path());
            dialogs->answerMessage();
            c.exportarXmlFacade();
        });
        // The file takes its name from the access key, and its bytes read as UTF-8 must equal the
        // manager's XML.
        QFile arquivo(QDir(pasta.path()).filePath(chave(4001) + QStringLiteral(".xml")));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(arquivo.readAll()), manager->document(chave(4001)).xml);
        const auto pedidosXml = pedidos(QStringLiteral("xml"));
        QVERIFY(!pedidosXml.isEmpty());
        // Here the parameters travel in the query of the address, so they are read with
        // queryValue() and not from a body.
        QCOMPARE(pedidosXml.first().queryValue(QStringLiteral("Grupo")), QStringLiteral("G1"));
        QCOMPARE(pedidosXml.first().queryValue(QStringLiteral("chavenota")), chave(4001));
        QVERIFY(!pedidosXml.first().queryValue(QStringLiteral("CNPJ")).isEmpty());
        bool problema = false;
        // Only the start of the text is compared, because the rest depends on the failure.
        for (const QString &t : dialogs->texts())
            problema = problema || t.startsWith(QStringLiteral("Problemas ao exportar XML!\r"));
        QVERIFY(problema);
        // The failed CT-e must not leave a file behind, not even an empty one.
        QVERIFY(!QFile::exists(QDir(pasta.path()).filePath(chave(4002) + QStringLiteral(".xml"))));
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output is included below it by hand;
// without that include the test would not link.
QTEST_MAIN(TestCTeEventos)
#include "tst_cteeventos.moc"
