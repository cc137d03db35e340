// The console's invoice cancellation as a user runs it from the NF-e and
// purchase-order tabs (and the NFS-e tab's service note): the checks on the
// selection, the question and the dialog, the package call inside the
// transaction that spans the manager's request, its commit or rollback by
// the consult, the final status C with the cancellation XML, the failures,
// and the database-only cancellation of companies without NF-e. Real
// schema, fake manager over loopback.
#include "NFeCancelamentoFixtura.h"

#include "platform/core/TDatabase.h"

#include <QGroupBox>
#include <QRegularExpression>

using namespace NFeCancelamentoFixtura;

namespace {

// The box that follows a failed cancellation at the manager. failuresRollBack looks for it as one
// whole entry of the boxes shown, so the carriage return and the quotes must match to the letter.
const QString kErroNFe = QStringLiteral(
    "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !");

} // namespace

// Each test stores its invoices, scripts the manager's answers and queues the answers to the boxes
// and dialogs before it presses the button, because click() returns only when the operation has
// ended. What the console shows is read inside the callback while the window is open; the
// requests, the package's recorded calls and the invoice row are checked afterwards. The
// environment is built anew for every data row, so no script, queued answer or row passes from one
// case to the next.
class TestNFeCancelamento : public QObject
{
    Q_OBJECT
    std::unique_ptr<Ambiente> a;

    // Read from the same database connection, in upper case, to be matched against the last
    // argument recorded for the call.
    QString usuario() { return a->db->scalar(QStringLiteral("select upper(session_user)")).toString(); }

    // cancelar_nfe's arguments after the invoice: reprint, justification,
    // time, motive, reception, destination and the user set before.
    void verificaChamada(qlonglong id, const QString &justificativa, const QString &motivo = QStringLiteral("D"),
                         const QString &recepcao = QStringLiteral("<null>"),
                         const QString &destino = QStringLiteral("<null>"))
    {
        // Exactly one call may be on record: a repeated cancellation fails here as much as a
        // missing one. A failed check returns from this helper only, so the test function goes on
        // to its next line.
        const QStringList chamadas = a->chamadasCancelamento(id);
        QCOMPARE(chamadas.size(), 1);
        // The pattern is anchored at both ends, so an added or missing argument fails too. The
        // time is checked for its shape alone, since the clock sets it. Justification and user are
        // escaped; motive, reception and destination go in as they are, and a caller passing regex
        // signs there would widen the match. The five values are filled in by one arg() call, so a
        // percent sign inside the justification is not taken for a placeholder.
        const QRegularExpression forma(QStringLiteral("^0\\|%1\\|\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\|%2\\|%3\\|%4\\|%5$")
                                           .arg(QRegularExpression::escape(justificativa), motivo, recepcao, destino,
                                                QRegularExpression::escape(usuario())),
                                       QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(forma.match(chamadas.first()).hasMatch(), qPrintable(chamadas.first()));
    }

private Q_SLOTS:
    // Set once for the process, before the first environment is built by init.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DO-TESTE-30"); }
    // QtTest calls this before every data row, not just once per test function.
    void init() { a = std::make_unique<Ambiente>(); }
    void cleanup() { a.reset(); }

    // Both invoices get an answer from the event service, but just the first is registered as
    // cancelled at the manager. The outcomes must differ within one run: 7101 is committed and
    // ends in C, 7102 is rolled back and stays in P.
    void twoInvoicesTheConsultDecidesEach()
    {
        a->autorizada(7101, 301);
        a->autorizada(7102, 302);
        // The second invoice's event is answered, but the authority has not
        // registered it: the consult still reads AUTORIZADA.
        a->eventos.script(QStringLiteral("nfe/cancela"), [](const FakeManagerEventos::Campos &campos) {
            // The reply to 302 has the wording of a success, so a console that settled the invoice
            // on it, without the consult, would end in C and fail below.
            return valor(campos, QStringLiteral("ChaveNota")) == chaveNota(302)
                       ? QStringLiteral("142269999|135|Evento registrado e vinculado a NF-e")
                       : QString();
        });
        QString log;
        QColor corRetorno;
        a->naOrdemCompra({7101, 7102}, [&](TF_eDoc &c) {
            // Queues Yes and the filled dialog ahead of the click, which would otherwise wait on a
            // modal window with nobody to answer it.
            a->cancelarComDialogo();
            c.btnCancela->click();
            log = c.RichProgresso->toPlainText();
            corRetorno = corNoLog(*c.RichProgresso, QStringLiteral("Evento registrado e vinculado a NF-e"));
        });
        const auto enviados = a->pedidos(QStringLiteral("nfe/cancela"));
        QCOMPARE(enviados.size(), 2);
        QStringList chaves;
        for (const auto &r : enviados) {
            const auto campos = FakeManager::fields(r.body);
            // The names are compared as a list, so their order in the body counts as well as their
            // presence.
            QCOMPARE(nomes(campos), (QStringList{"ChaveNota", "Justificativa", "CNPJ", "Grupo"}));
            QCOMPARE(valor(campos, QStringLiteral("Justificativa")), kJustificativa);
            QCOMPARE(valor(campos, QStringLiteral("CNPJ")), kCnpjEmpresa);
            QCOMPARE(valor(campos, QStringLiteral("Grupo")), QStringLiteral("G1"));
            chaves << valor(campos, QStringLiteral("ChaveNota"));
        }
        // One request per invoice, in the order of the selection.
        QCOMPARE(chaves, (QStringList{chaveNota(301), chaveNota(302)}));

        // The first: the package call committed, status C with the
        // cancellation's protocol, time and event XML.
        verificaChamada(7101, kJustificativa);
        QVERIFY(a->canceladaNoBanco(7101));
        // Taken from the fake after the run, so the row is compared with the protocol and time the
        // manager really registered instead of constants repeated here.
        const FakeManager::Documento doc = a->manager.document(chaveNota(301));
        QCOMPARE(a->situacao(7101), QStringLiteral("C"));
        QCOMPARE(a->coluna(7101, QStringLiteral("numero_protocolo_cancelamento")).toString(), doc.protocoloCancelamento);
        // The column is formatted in the database to the day-first text the fake keeps, which
        // allows a plain comparison of strings.
        QCOMPARE(a->coluna(7101, QStringLiteral("to_char(data_cancelamento, 'DD/MM/YYYY HH24:MI:SS')")).toString(),
                 doc.dtCancelamento);
        QCOMPARE(a->coluna(7101, QStringLiteral("xml_cancelamento")).toString(),
                 FakeManagerEventos::XmlCancelamentoNFe(chaveNota(301)));
        QCOMPARE(corRetorno, QColor(Qt::darkGreen));
        // The second: rolled back, left in P for the resolve.
        QVERIFY(a->chamadasCancelamento(7102).isEmpty());
        QVERIFY(!a->canceladaNoBanco(7102));
        QCOMPARE(a->situacao(7102), QStringLiteral("P"));
        QVERIFY(a->coluna(7102, QStringLiteral("numero_protocolo_cancelamento")).isNull());
        // The billing follow-up runs for the invoice that reached C; the one left pending must not
        // trigger it.
        QCOMPARE(a->seguimentos.chamadas, QStringList{QStringLiteral("cancelarFaturamento:7101")});
        // An unconfirmed event is not a failure: the second invoice waits in P and the console
        // reports no error for it.
        QVERIFY2(!log.contains(QStringLiteral("Ocorreu um erro")), qPrintable(log));
    }

    void failuresRollBack_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("mensagem");
        // The reply's three parts, split by bars, reach the log as class and text joined by a
        // blank. The dropped connection has no such text, so its row leaves the message empty and
        // the log is not checked.
        QTest::newRow("EXCEPTION") << "exception" << "EspdManNFeException Rejeição: prazo de cancelamento superior";
        QTest::newRow("dropped connection") << "drop" << "";
    }

    // An error answered by the manager and a connection cut during the request must end alike: the
    // error box, a single request, no package call left behind and the invoice in P.
    void failuresRollBack()
    {
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        a->autorizada(7101, 301);
        // The first case answers the request with an error text; the second cuts the connection at
        // the transport, so the console gets no answer at all.
        if (falha == QLatin1String("exception"))
            a->eventos.script(QStringLiteral("nfe/cancela"), [](const FakeManagerEventos::Campos &) {
                return QStringLiteral("EXCEPTION|EspdManNFeException|Rejeição: prazo de cancelamento superior");
            });
        else
            a->manager.peer().fail(QStringLiteral("/ManagerAPIWeb/nfe/cancela"), FakePeer::Failure::Drop);
        QString log;
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            a->cancelarComDialogo();
            // The extra answer closes the error box, which comes after the question and the
            // dialog.
            a->dialogs.answerMessage();
            c.btnCancela->click();
            log = c.RichProgresso->toPlainText();
        });
        QVERIFY2(a->avisos().contains(kErroNFe), qPrintable(a->avisos().join(QLatin1Char('\n'))));
        if (!mensagem.isEmpty())
            QVERIFY2(log.contains(mensagem), qPrintable(log));
        // A dropped connection does not tell whether the manager took the request, and the console
        // must not send it again by itself.
        QCOMPARE(a->pedidos(QStringLiteral("nfe/cancela")).size(), 1);
        QVERIFY(a->chamadasCancelamento(7101).isEmpty());
        QVERIFY(!a->canceladaNoBanco(7101));
        // The invoice began in A, so P was stored apart from the transaction that was rolled back;
        // the rollback must not bring A back. P is what a later resolve goes by.
        QCOMPARE(a->situacao(7101), QStringLiteral("P"));
        // A transaction left open here would hold its locks and take in whatever the connection
        // ran next.
        QVERIFY(!a->db->dataBase().InTransaction());
    }

    void noOrLeavePostsNothing_data()
    {
        // False stops at the question; true answers Yes and leaves from the dialog that follows.
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("No to the question") << false;
        QTest::newRow("Sair in the dialog") << true;
    }

    void noOrLeavePostsNothing()
    {
        QFETCH(bool, pergunta);
        a->autorizada(7101, 301);
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            if (!pergunta) {
                // No plan is queued for the dialog, since a No must keep it from opening.
                a->dialogs.answerMessage(mrNo);
            } else {
                a->dialogs.answerMessage(mrYes);
                a->dialogs.answerModal([](QWidget &w) {
                    auto &d = static_cast<TF_eDocCancelamento &>(w);
                    // With a valid justification typed in, it is the Sair button alone that stops
                    // the cancellation.
                    d.MemoJustificativaCancelamento->setPlainText(kJustificativa);
                    d.B_Sair->click();
                    return int(mrCancel);
                });
            }
            c.btnCancela->click();
            // isVisibleTo asks whether the group would show along with the console, so the result
            // does not depend on the window being on screen.
            QVERIFY(!c.GroupCancelamento->isVisibleTo(&c));
        });
        QVERIFY(a->pedidos(QStringLiteral("nfe/cancela")).isEmpty());
        QVERIFY(a->chamadasCancelamento(7101).isEmpty());
        // The status is still A, not P: backing out comes before the first write to the invoice.
        QCOMPARE(a->situacao(7101), QStringLiteral("A"));
    }

    void selectionChecks_data()
    {
        // preparo is SQL run once the invoices exist, bandeira names a flag to set on the open
        // console, avisos lists the expected boxes in order, and canceladas holds the ids that
        // must still go through.
        QTest::addColumn<QList<qlonglong>>("ids");
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("bandeira");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QStringList>("canceladas");
        // Order 910 is the one selectionChecks gives to 7101, while the other invoices get 911, so
        // the occurrence touches 7101 alone.
        const QString bo = QStringLiteral(
            "insert into kaldo_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, sequencial_pedido)"
            " values (1, 910)");
        const QString avisoBo = QStringLiteral("Nota fiscal [00000301] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
        QTest::newRow("return occurrence, the other goes on")
            << QList<qlonglong>{7101, 7102} << bo << "" << QStringList{avisoBo} << QStringList{"7102"};
        // Dropping the only invoice leaves nothing selected, hence a second box after the first.
        QTest::newRow("return occurrence alone")
            << QList<qlonglong>{7101} << bo << ""
            << QStringList{avisoBo, QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")} << QStringList{};
        // 7101 is in A and yet is not cancelled: one note outside A stops the whole selection,
        // whereas a return occurrence takes out just its own invoice.
        QTest::newRow("notes outside A are named")
            << QList<qlonglong>{7101, 7102, 7103}
            << QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'P' where id_nota_fiscal in (7102, 7103)")
            << ""
            << QStringList{QStringLiteral("Não é permitido o cancelamento da(s) nota(s) 302,303 pois somente é permitido o "
                                          "cancelamento de notas fiscais Autorizadas! ")}
            << QStringList{};
        QTest::newRow("SCAN outside mode 3")
            << QList<qlonglong>{7101}
            << QStringLiteral("update kaldo_nfe.nota_fiscal set forma_emissao = 3 where id_nota_fiscal = 7101") << ""
            << QStringList{QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
                                          "selecionada transmitida em Contigência SCAN ")}
            << QStringList{};
        QTest::newRow("closed slaughter calculation")
            << QList<qlonglong>{7101} << "" << "sigsif"
            << QStringList{QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa "
                                          "de Abate SIGSIF. Caso seja necessário reabra a apuração.!")}
            << QStringList{};
        QTest::newRow("ICMS collection guide")
            << QList<qlonglong>{7101} << "" << "guia"
            << QStringList{QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) "
                                          "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas "
                                          "as Guia Recolhimento ICMS Antes de prosseguir com o cancelamento.")}
            << QStringList{};
    }

    void selectionChecks()
    {
        QFETCH(QList<qlonglong>, ids);
        QFETCH(QString, preparo);
        QFETCH(QString, bandeira);
        QFETCH(QStringList, avisos);
        QFETCH(QStringList, canceladas);
        for (qlonglong id : ids) {
            // Ids and numbers are tied by a fixed gap: 7101 gives 301 and 7102 gives 302. The
            // expected keys below are worked out with the same subtraction.
            a->autorizada(id, id - 6800);
            a->notaDoPedido(id, id == 7101 ? 910 : 911);
        }
        // It must follow the loop, as some of these statements update the rows just stored.
        if (!preparo.isEmpty())
            a->db->exec(preparo);
        a->naOrdemCompra(ids, [&](TF_eDoc &c) {
            c.V_ValidaSigSifApuracaoFechamentoAbate = bandeira == QLatin1String("sigsif");
            c.V_ExistGuiaRecolhimento = bandeira == QLatin1String("guia");
            // These answers are queued before the dialog's because the selection is checked before
            // the question is asked.
            for (int i = 0; i < avisos.size(); ++i)
                a->dialogs.answerMessage();
            if (!canceladas.isEmpty())
                a->cancelarComDialogo();
            c.btnCancela->click();
        });
        // Equality of the whole list also catches a box too many or boxes in another order.
        QCOMPARE(a->avisos(), avisos);
        QStringList enviadas;
        for (const auto &r : a->pedidos(QStringLiteral("nfe/cancela")))
            enviadas << valor(FakeManager::fields(r.body), QStringLiteral("ChaveNota"));
        QStringList esperadas;
        for (const QString &id : canceladas)
            esperadas << chaveNota(id.toLongLong() - 6800);
        QCOMPARE(enviadas, esperadas);
        // Checked both ways for every id: those expected are in C and the rest are not.
        for (qlonglong id : ids)
            QCOMPARE(a->situacao(id) == QLatin1String("C"), canceladas.contains(QString::number(id)));
    }

    void aLiveManifestKeepsTheInvoice_data()
    {
        QTest::addColumn<QString>("situacaoMdfe");
        QTest::addColumn<bool>("cancelada");
        QTest::newRow("authorised manifest") << "A" << false;
        QTest::newRow("cancelled manifest") << "C" << true;
    }

    void aLiveManifestKeepsTheInvoice()
    {
        QFETCH(QString, situacaoMdfe);
        QFETCH(bool, cancelada);
        a->autorizada(7101, 301);
        // Manifest 61 is tied to the invoice through its document row, so its status is the one
        // thing that differs between the two cases.
        a->db->exec(QStringLiteral("insert into kaldo_fis.mdfe (id_mdfe, situacao_mdfe) values (61, '%1');"
                                   "insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, id_nota_fiscal)"
                                   " values (611, 61, 7101)")
                        .arg(situacaoMdfe));
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            a->cancelarComDialogo();
            // The manifest is checked after the question and the dialog, so its box is answered
            // last, unlike those of the selection checks.
            if (!cancelada)
                a->dialogs.answerMessage();
            c.btnCancela->click();
            // The group shows in both cases: once the dialog is accepted it stays, even when the
            // manifest then refuses the cancellation.
            QCOMPARE(c.GroupCancelamento->isVisibleTo(&c), true);
        });
        if (!cancelada)
            QCOMPARE(a->avisos().value(0),
                     QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                                    "com a situação \"Autorizado\"!"));
        QCOMPARE(a->pedidos(QStringLiteral("nfe/cancela")).size(), cancelada ? 1 : 0);
        QCOMPARE(a->situacao(7101), cancelada ? QStringLiteral("C") : QStringLiteral("A"));
    }

    void aBlankJustificationFallsBack_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("the invoice's own") << "Mercadoria avariada no transporte" << "Mercadoria avariada no transporte";
        QTest::newRow("none stored") << "" << "Erro na Digitação da Nota Fiscal";
    }

    // With only blanks typed, the justification comes from the invoice's own column and, when that
    // is null, from a fixed text. The same text must reach both the package call and the manager's
    // request.
    void aBlankJustificationFallsBack()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, esperada);
        a->autorizada(7101, 301,
                      guardada.isEmpty() ? QStringLiteral("justificativa_cancelamento = null")
                                         : QStringLiteral("justificativa_cancelamento = '%1'").arg(guardada));
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            // Fifteen blanks pass the dialog's length check.
            a->cancelarComDialogo(QString(15, QLatin1Char(' ')));
            c.btnCancela->click();
        });
        verificaChamada(7101, esperada);
        const auto enviados = a->pedidos(QStringLiteral("nfe/cancela"));
        QCOMPARE(enviados.size(), 1);
        QCOMPARE(valor(FakeManager::fields(enviados.first().body), QStringLiteral("Justificativa")), esperada);
        QCOMPARE(a->situacao(7101), QStringLiteral("C"));
    }

    void withoutNFeOnlyTheDatabase_data()
    {
        QTest::addColumn<bool>("falha");
        QTest::addColumn<int>("pais");
        QTest::addColumn<QStringList>("caixas");
        // Compared to the letter, including the doubled quotes, which differ from those of the
        // NF-e box above.
        const QString caixa = QStringLiteral(
            "Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em vermelho no campo "
            "\"\"Progresso\"\" !");
        QTest::newRow("committed") << false << 1058 << QStringList{};
        QTest::newRow("failure") << true << 1058 << QStringList{caixa};
        // The country's console shows each log line in a box instead.
        QTest::newRow("failure under 5860")
            << true << 5860
            << QStringList{QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                          "retornado.\rLivro fiscal fechado para o período")};
    }

    // The package call alone decides here: it is committed or, when it raises, rolled back, and no
    // cancellation is posted to the manager in either case.
    void withoutNFeOnlyTheDatabase()
    {
        QFETCH(bool, falha);
        QFETCH(int, pais);
        QFETCH(QStringList, caixas);
        a->db->exec(QStringLiteral("update kaldo_ven.parametros set utiliza_nfe = 0;"
                                   "delete from kaldo.config_kaldo; insert into kaldo.config_kaldo (codigo_pais_empresa)"
                                   " values (%1)")
                        .arg(pais));
        a->autorizada(7101, 301);
        // A row in this table makes the named routine fail for that invoice with the given text,
        // which the 5860 case then expects inside its box.
        if (falha)
            a->db->exec(QStringLiteral("insert into kaldo_nfe_pkg_nota_fiscal.falha (rotina, id_nota_fiscal, mensagem)"
                                       " values ('cancelar_nfe', 7101, 'Livro fiscal fechado para o período')"));
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            a->cancelarComDialogo();
            for (int i = 0; i < caixas.size(); ++i)
                a->dialogs.answerMessage();
            // Such a company's console reaches no manager: its failure panel
            // keeps the toolbar off, so the operation runs as the button's would.
            QVERIFY(c.FSemControle);
            // click() does nothing on a disabled button, so pressing it would leave the queued
            // answers unused and the invoice untouched.
            Guarded([&] { c.cancelarFacade(); });
        });
        QCOMPARE(a->avisos(), caixas);
        QVERIFY(a->manager.peer().requests().isEmpty() || a->pedidos(QStringLiteral("nfe/cancela")).isEmpty());
        QCOMPARE(a->canceladaNoBanco(7101), !falha);
        // The package has marked the invoice as cancelled, yet the status stays A: on this path
        // nothing writes the final C.
        QCOMPARE(a->situacao(7101), QStringLiteral("A"));
    }

    void aServiceNoteOnTheNFSeTab()
    {
        a->autorizada(7101, 301, QStringLiteral("especie = 'NFSE'"));
        QColor cor, linha;
        a->naAbaNFe(7101, [&](TF_eDoc &c) {
            // The tab is shown first and then made active, since the active page decides that the
            // button cancels a service note instead of an NF-e.
            c.SetTabVisible(c.TabSheetNFSe, true);
            c.SetActivePage(c.TabSheetNFSe);
            a->cancelarComDialogo();
            c.btnCancela->click();
            cor = corNoLog(*c.RichProgresso, QStringLiteral("Cancelamento de NFSe feito com sucesso!"));
            linha = corNoLog(*c.RichProgresso, QStringLiteral("NFS-e: 301 : Cancelada"));
        });
        QVERIFY(a->pedidos(QStringLiteral("nfe/cancela")).isEmpty());
        const auto enviados = a->pedidos(QStringLiteral("nfse/cancela"));
        QCOMPARE(enviados.size(), 1);
        const auto campos = FakeManager::fields(enviados.first().body);
        // The whole list is compared, order included. The invoice number goes as NumRPS and the
        // invoice id as IDIntegracao, two values that are easily swapped.
        QCOMPARE(campos, (QList<QPair<QString, QString>>{{"NomeCidade", "JOINVILLE"},
                                                           {"SerieRPS", "1"},
                                                           {"NumRPS", "301"},
                                                           {"IDIntegracao", "7101"},
                                                           {"CNPJ", kCnpjEmpresa},
                                                           {"Grupo", "G1"}}));
        QCOMPARE(cor, QColor(Qt::darkGreen));
        verificaChamada(7101, kJustificativa);
        QVERIFY(a->canceladaNoBanco(7101));
        // The note shows the cancellation, and its line says so.
        QCOMPARE(a->situacao(7101), QStringLiteral("C"));
        QCOMPARE(linha, QColor(Qt::darkGreen));
    }
};

QTEST_MAIN(TestNFeCancelamento)
#include "tst_nfecancelamento.moc"
