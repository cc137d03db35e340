// An authorised coupon's cancellation, voiding, printing, e-mail and XML
// through the console: the cancellation's transaction on the shared
// connection (kept only on the manager's C), form bodies read back field by
// field, PDFs downloaded from the fake manager and read back from what the
// shell service was handed, and the XML file in the private folder.
#include "CupomConsoleFixtura.h"

#include "edoc/core/CupomNFCe.h"
#include "edoc/core/NFCeEventos.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "support/PdfText.h"

#include <QFile>
#include <QTest>

using namespace CupomConsoleFixtura;
using namespace NFCeFixtura;

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");
// The rule as it reads back from the tape, where it carries a three-space indent. Tests compare
// whole lines, so the indent is part of the expected text.
const QString kLinhaTracos = QStringLiteral("   ") + kTracos;

// Looks a form field up by name and returns the first match. A field that is missing comes back as
// the marker "<ausente>", so a comparison fails visibly instead of confusing "not sent" with "sent
// empty".
QString valorDe(const QList<QPair<QString, QString>> &campos, const QString &nome)
{
    for (const auto &[n, v] : campos)
        if (n == nome)
            return v;
    return QStringLiteral("<ausente>");
}

// Field names in the order they arrived, with repeats kept. Comparing this list therefore catches
// an extra, doubled or reordered field, which looking fields up one by one would miss.
QStringList nomes(const QList<QPair<QString, QString>> &campos)
{
    QStringList r;
    for (const auto &[n, v] : campos)
        r << n;
    return r;
}

} // namespace

// Each test works on a scenario of its own, built in init() and dropped in cleanup(), so rows
// written to the coupon, scripted answers and tape lines do not carry over. Files in the private
// folder are outside the scenario, which is why one test removes a leftover PDF itself.
class TestNFCeEventos : public QObject
{
    Q_OBJECT
    std::unique_ptr<Cenario> c;

    // Reads through c, so it may be used only between init() and cleanup().
    TF_eDoc &f() { return *c->console; }
    QString situacao() { return c->coluna(Cupom, QStringLiteral("situacao")).toString(); }

    // Coupon 1001 authorised, in the manager too; the store-credit form
    // active, so a cancellation sends the receipts to the financial side.
    void autorizado()
    {
        // A new scenario leaves the coupon in state 'D', in which cancelling is refused, so a test
        // that needs the cancellation to get past that check calls this first.
        c->db().exec(QStringLiteral(
            "update kaldo_pdv.cupom set situacao = 'A', numero_protocolo = '142260000012345' where id_cupom = 1001;"
            "update kaldo_pdv.forma_pagamento set ativo = 1 where codigo_forma_pgto_sefaz = '05'"));
        c->noManager(Chave);
    }
    // Adds up the sent flags of the coupon's receipts. The tests expect 3 while the cancellation
    // has not taken effect or was undone, and 0 once it is committed.
    int recebimentosEnviados()
    {
        return c->db().scalar(QStringLiteral("select sum(recebimento_enviado) from kaldo_pdv.cupom_recebimento"
                                             " where id_cupom = 1001")).toInt();
    }
    // Runs a cancellation that must end in EAbort. The abort is swallowed here so that the caller
    // can go on to check what was left behind; another kind of exception passes through and fails
    // the test. QFAIL leaves just this helper, so the caller's checks still run after it.
    void cancelarComFalha(const QString &motivo = QStringLiteral("Cliente desistiu"))
    {
        try {
            f().CancelarNFCe(Cupom, Chave, motivo, &c->fita, QStringLiteral("GERENTE"), teNFCE);
            QFAIL("no abort");
        } catch (const EAbort &) {
        }
    }

private Q_SLOTS:
    void init() { c = std::make_unique<Cenario>(); }
    void cleanup() { c.reset(); }

    // ---- Cancellation --------------------------------------------------

    void cancellationOfACouponNotAuthorisedWritesNothing()
    {
        // The answer is queued before the call because the message box is raised and answered
        // inside it.
        c->dialogos.answerMessage(mrOk);
        f().CancelarNFCe(Cupom, Chave, QStringLiteral("Cliente desistiu"), &c->fita, QStringLiteral("GERENTE"), teNFCE);
        QCOMPARE(c->dialogos.texts(), QStringList{QStringLiteral(
                                          "Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica "
                                          "na situação \"Autorizada\"!")});
        // The refusal is an ordinary return here, without EAbort: the coupon keeps its state, no
        // request goes out, and the tape still ends with its closing rule.
        QCOMPARE(situacao(), QStringLiteral("D"));
        QCOMPARE(c->pedidos(QStringLiteral("nfce/cancela")), 0);
        QCOMPARE(c->textos().last(), kLinhaTracos);
    }

    void closedCashRegisterForbidsTheCancellation()
    {
        autorizado();
        // This closing falls after the coupon was made, so it blocks the cancellation. The
        // accepted case below inserts the same row dated one day earlier, 2026-12-15 22:00, and
        // goes through; the coupon's time lies between the two.
        c->db().exec(QStringLiteral("insert into kaldo_pdv.fechamento (id_fechamento, sequencial_pdv, data_fechamento)"
                                    " values (1, 1, timestamp '2026-12-16 22:00:00')"));
        c->dialogos.answerMessage(mrOk);
        cancelarComFalha();
        QCOMPARE(c->dialogos.texts(),
                 QStringList{QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.")});
        QCOMPARE(c->dialogos.shown().first().type, TMsgDlgType::mtError);
        QCOMPARE(situacao(), QStringLiteral("A"));
        QCOMPARE(c->pedidos(QStringLiteral("nfce/cancela")), 0);
        // The dialog puts a general sentence before the reason, while the tape carries the reason
        // alone, indented by six spaces and in red.
        QCOMPARE(c->linha(QStringLiteral("      Fechamento de caixa já realizado.")).cor, Vermelho);
    }

    // The justification's rule every kind's cancellation follows, checked
    // before the coupon is touched or anything is posted.
    void justificationOutsideItsLimitsIsRefusedBeforeAnything_data() { justificativasDoCancelamento(); }
    void justificationOutsideItsLimitsIsRefusedBeforeAnything()
    {
        QFETCH(QString, justificativa);
        QFETCH(QString, recusa);
        autorizado();
        c->dialogos.answerMessage(mrOk);
        // An empty recusa marks a justification within the limits. Such a row has to go through
        // with its text stored unchanged and exactly one request posted, which shows that the
        // check does not refuse too much.
        if (recusa.isEmpty()) {
            f().CancelarNFCe(Cupom, Chave, justificativa, &c->fita, QStringLiteral("GERENTE"), teNFCE);
            QCOMPARE(situacao(), QStringLiteral("C"));
            QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), justificativa);
            QCOMPARE(c->pedidos(QStringLiteral("nfce/cancela")), 1);
            return;
        }
        cancelarComFalha(justificativa);
        QCOMPARE(c->dialogos.texts(), QStringList{recusa});
        QCOMPARE(c->dialogos.shown().first().type, TMsgDlgType::mtError);
        QCOMPARE(situacao(), QStringLiteral("A"));
        // Null, not merely empty: the refused text must leave no trace in the column.
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
        QCOMPARE(c->pedidos(QStringLiteral("nfce/cancela")), 0);
        // The status query counts as well as the cancellation, so the refusal has to come before
        // the console talks to the manager.
        QCOMPARE(c->pedidos(QStringLiteral("nfce/consulta")), 0);
        QCOMPARE(recebimentosEnviados(), 3);
    }

    void acceptedCancellationCommitsWithItsProtocol()
    {
        autorizado();
        // A closing of the register before the coupon was made does not count.
        c->db().exec(QStringLiteral("insert into kaldo_pdv.fechamento (id_fechamento, sequencial_pdv, data_fechamento)"
                                    " values (1, 1, timestamp '2026-12-15 22:00:00')"));
        f().CancelarNFCe(Cupom, Chave, QStringLiteral("Cliente desistiu"), &c->fita, QStringLiteral("GERENTE"), teNFCE);
        QCOMPARE(situacao(), QStringLiteral("C"));
        // Compared with the protocol the fake manager holds for this document rather than with a
        // literal, so the stored value has to come from the manager's answer.
        QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_protocolo")).toString(),
                 c->manager->document(Chave).protocoloCancelamento);
        QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).toString(), QStringLiteral("Cliente desistiu"));
        QCOMPARE(c->coluna(Cupom, QStringLiteral("cancelamento_user")).toString(), QStringLiteral("GERENTE"));
        QVERIFY(!c->coluna(Cupom, QStringLiteral("cancelamento_data")).isNull());
        QCOMPARE(c->coluna(Cupom, QStringLiteral("situacao_ws_offline")).toString(), QStringLiteral("P"));
        // The flags go from 3 to 0: a committed cancellation clears them, so the receipts are due
        // to be sent again.
        QCOMPARE(recebimentosEnviados(), 0);
        const Linha l = c->linha(QStringLiteral("      Evento Registrado e Vinculado a NFCe!"));
        QCOMPARE(l.cor, Verde);
        QVERIFY(l.negrito);
        // The success line is green and bold, but the tape has to return to black afterwards, or
        // the next operation's lines would take on its colour.
        QCOMPARE(c->linhas().last().cor, Preto);
        // Seen from the host's session: committed.
        QCOMPARE(c->db().scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = 1001")).toString(),
                 QStringLiteral("C"));
    }

    void droppedConnectionUndoesTheCancellation()
    {
        autorizado();
        // Just the cancellation's path is made to fail, so the request is attempted and the
        // connection breaks while the console waits for the answer.
        c->manager->peer().fail(QStringLiteral("/ManagerAPIWeb/nfce/cancela"), FakePeer::Failure::Drop);
        c->dialogos.answerMessage(mrOk);
        cancelarComFalha();
        QVERIFY(c->dialogos.texts().first().startsWith(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ")));
        // The fixed sentence with its trailing space is 49 characters long, so a size above 50
        // proves that a reason follows it without tying the test to the network library's wording.
        QVERIFY(c->dialogos.texts().first().size() > 50);
        // State, reason and receipt flags are checked together because they belong to one
        // transaction: a partial undo would leave, for example, an authorised coupon whose
        // receipts are marked for sending again.
        QCOMPARE(situacao(), QStringLiteral("A"));
        QVERIFY(c->coluna(Cupom, QStringLiteral("cancelamento_motivo")).isNull());
        QCOMPARE(recebimentosEnviados(), 3);
    }

    void rejectedCancellationIsUndoneInRed()
    {
        autorizado();
        // The scripted answer has three parts split by '|'; the last is the text that reaches the
        // tape. A rejection is a proper answer, so the call returns normally without EAbort, yet
        // the database changes are undone just as for a broken connection.
        c->eventos.script(QStringLiteral("nfce/cancela"), [](const FakeManagerEventos::Campos &) {
            return QStringLiteral("0|573|Rejeição: Duplicidade de evento");
        });
        f().CancelarNFCe(Cupom, Chave, QStringLiteral("Cliente desistiu"), &c->fita, QStringLiteral("GERENTE"), teNFCE);
        QCOMPARE(situacao(), QStringLiteral("A"));
        QCOMPARE(recebimentosEnviados(), 3);
        QCOMPARE(c->linha(QStringLiteral("      Rejeição: Duplicidade de evento")).cor, Vermelho);
        QCOMPARE(c->textos().last(), kLinhaTracos);
    }

    void reasonWithSeparatorsArrivesAsOneField()
    {
        autorizado();
        // The text holds the characters that separate form fields. Sent raw, the '&' would end the
        // justification at "Troca " and the rest would arrive as a fifth field carrying a foreign
        // CNPJ.
        const QString motivo = QStringLiteral("Troca & devolução: CNPJ=11111111111111 ção");
        f().CancelarNFCe(Cupom, Chave, motivo, &c->fita, QStringLiteral("GERENTE"), teNFCE);
        const auto campos = FakeManager::fields(c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/cancela")).first().body);
        QCOMPARE(nomes(campos), (QStringList{"ChaveNota", "Justificativa", "CNPJ", "Grupo"}));
        QCOMPARE(valorDe(campos, QStringLiteral("Justificativa")), motivo);
        // The CNPJ has to be the configured one, not the digits typed inside the justification.
        QCOMPARE(valorDe(campos, QStringLiteral("CNPJ")), QStringLiteral("12345678000195"));
        QCOMPARE(valorDe(campos, QStringLiteral("Grupo")), QStringLiteral("G1"));
        QCOMPARE(situacao(), QStringLiteral("C"));
    }

    // ---- Voiding -------------------------------------------------------

    void voidingSendsTheFieldsInOrderEncoded()
    {
        // The call below passes an empty year and expects the console to fill in two digits. They
        // are read from the database clock, the one the expected value must agree with, so a
        // different clock on the test machine does not matter.
        const QString ano = c->db().scalar(QStringLiteral("select to_char(kaldo.sysdate(), 'YY')")).toString();
        const TRetornoManager r = f().InutilizarNFCe(QString(), QStringLiteral("10"), QStringLiteral("12"),
                                                     QStringLiteral("Falha & salto de numeração"), true, teNFCE);
        const QByteArray corpo = c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/inutiliza")).first().body;
        // Checked on the raw bytes because the order of the fields is part of what is tested. The
        // justification comes last and is compared after decoding, so the test does not depend on
        // how its accents are escaped.
        QVERIFY2(corpo.startsWith(QByteArray("Ano=" + ano.toLatin1() + "&NFIni=10&NFFin=12&CNPJ=12345678000195&Justificativa=")), corpo);
        QCOMPARE(valorDe(FakeManager::fields(corpo), QStringLiteral("Justificativa")), QStringLiteral("Falha & salto de numeração"));
        QCOMPARE(r.codigoRetorno, QStringLiteral("102"));
        QCOMPARE(r.descricaoRetorno, QStringLiteral("Inutilização de número homologado"));
        QVERIFY(r.retorno_completo.contains(QStringLiteral("|102|")));
        QVERIFY(!r.protocolo.isEmpty());
    }

    // Rows pair a scripted answer with the exception text expected from it; an empty falha means
    // the call must return.
    void voidingAnswerIsCheckedWhenAsked_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("mostrar");
        QTest::addColumn<QString>("falha");
        QTest::newRow("homologada") << "1352|102|Inutilização de número homologado" << true << "";
        QTest::newRow("rejeição") << "0|241|Rejeição: Um número da faixa já foi utilizado" << true
                                  << "Rejeição: Um número da faixa já foi utilizado";
        // The code alone does not decide: this answer carries 102, the code of an accepted
        // voiding, but its text is a rejection written without accents, and it still has to fail.
        QTest::newRow("rejeicao com 102") << "0|102|REJEICAO: faixa" << true << "REJEICAO: faixa";
        // In an EXCEPTION answer the second part is the remote class name; just the third part
        // becomes the message.
        QTest::newRow("exceção") << "EXCEPTION|EspdManException|Falha no serviço" << true << "Falha no serviço";
        // With mostrar false a rejection raises nothing and is handed back for the caller to
        // examine.
        QTest::newRow("sem mostrar") << "0|241|Rejeição: Faixa usada" << false << "";
    }
    void voidingAnswerIsCheckedWhenAsked()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, mostrar);
        QFETCH(QString, falha);
        c->envio.script(QStringLiteral("inutiliza"), [resposta](const QString &, const QString &) { return resposta; });
        try {
            const TRetornoManager r = f().InutilizarNFCe(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5"),
                                                         QStringLiteral("Salto"), mostrar, teNFCE);
            // Reached only when nothing was thrown, so a row that names a failure must not get
            // this far.
            QVERIFY2(falha.isEmpty(), "no failure");
            QCOMPARE(r.retorno_completo, resposta);
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), falha);
        }
    }

    void voidingRangesNoClerkMeansStopBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("falha");
        const QString inteiroInicial = QStringLiteral("O campo faixa inicial deve ser um número inteiro de 1 a 999.999.999!");
        const QString inteiroFinal = QStringLiteral("O campo faixa final deve ser um número inteiro de 1 a 999.999.999!");
        QTest::newRow("negative") << "-5" << "9" << inteiroInicial;
        // When both ends are out of range, the message names the first one. The fraction row
        // starts with a valid 5 so that the check of the last number is reached.
        QTest::newRow("zero") << "0" << "0" << inteiroInicial;
        QTest::newRow("fraction") << "5" << "5.5" << inteiroFinal;
        // The limit is 999.999.999, so 1000000000 is the smallest number that is too large.
        QTest::newRow("past nine digits") << "1000000000" << "1000000001" << inteiroInicial;
        // Both numbers are valid on their own; only their order is wrong, which has a message of
        // its own.
        QTest::newRow("last below first") << "9" << "5"
                                          << "O campo faixa inicial não pode ser maior que o campo faixa final!";
    }
    void voidingRangesNoClerkMeansStopBeforeAnyRequest()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, falha);
        try {
            f().InutilizarNFCe(QStringLiteral("1"), inicial, final, QStringLiteral("Salto"), true, teNFCE);
            QFAIL("voided");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), falha);
        }
        // Checking the message is not enough: a range refused after posting would already have
        // been voided at the manager.
        QVERIFY(c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/inutiliza")).isEmpty());
    }

    // ---- Printing ------------------------------------------------------

    void printFollowsTheFormAndKind_data()
    {
        // forma is the register's printing form and tipo is 'R' for a reprint or 'I' for the first
        // print. In pedido, %1 stands for the coupon's key, and an empty pedido means that no
        // request may go out. imprimeLocal tells whether a file must reach the shell's printer.
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<bool>("imprimeLocal");
        QTest::newRow("E reimpressão") << "E" << "R"
                                       << "/ManagerAPIWeb/nfce/imprime?ChaveNota=%1&Url=0&ModoImpressao=impressora"
                                          "&Impressora=Bobina+Caixa+1&quantidade=1&TextoLivre=SEGUNDA%20VIA"
                                       << false;
        QTest::newRow("E primeira") << "E" << "I" << "" << false;
        QTest::newRow("P reimpressão") << "P" << "R" << "/ManagerAPIWeb/printmanager" << false;
        QTest::newRow("P primeira") << "P" << "I" << "" << false;
        QTest::newRow("L primeira") << "L" << "I" << "/ManagerAPIWeb/nfce/imprime?chavenota=%1&url=1" << true;
        QTest::newRow("L reimpressão") << "L" << "R"
                                       << "/ManagerAPIWeb/nfce/imprime?chavenota=%1&url=1&url=1&TextoLivre=SEGUNDA%20VIA"
                                       << true;
        // A form other than E, P or L asks for nothing and prints nothing, even on a reprint.
        QTest::newRow("outra") << "M" << "R" << "" << false;
    }
    void printFollowsTheFormAndKind()
    {
        QFETCH(QString, forma);
        QFETCH(QString, tipo);
        QFETCH(QString, pedido);
        QFETCH(bool, imprimeLocal);
        c->db().exec(QStringLiteral("update kaldo_pdv.pdv set forma_impressao = '%1' where sequencial_pdv = 1").arg(forma));
        // The parameters are loaded again so that the console works with the form just written to
        // the table. The request log is cleared afterwards, so that it holds what the printing
        // itself sends.
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        c->manager->peer().clearLog();
        f().ImprimirNFe_NFCeManagerEdoc(Cupom, Chave, teNFCE, tipo);
        QStringList pedidos;
        for (const FakePeer::Request &r : c->manager->peer().requests())
            if (r.path.startsWith(QLatin1String("/ManagerAPIWeb/")))
                pedidos << QString::fromUtf8(r.target);
        // The whole list is compared, so a second request to the manager fails the test as surely
        // as a wrong address.
        QCOMPARE(pedidos, pedido.isEmpty() ? QStringList{} : QStringList{pedido.arg(Chave)});
        if (forma == QLatin1String("P") && tipo == QLatin1String("R")) {
            const auto campos = FakeManager::fields(c->manager->peer().requests().first().body);
            // This form sends its data in the body, which the address comparison above does not
            // cover; names, values and order are all fixed here.
            QCOMPARE(campos, (QList<QPair<QString, QString>>{{"chave", Chave},
                                                              {"Visao", "TspdNFCe"},
                                                              {"sincronizadopm", "0"},
                                                              {"cnpj", "12345678000195"},
                                                              {"grupo", "G1"}}));
        }
        QCOMPARE(c->shell.impressos.size(), imprimeLocal ? 1 : 0);
        if (imprimeLocal) {
            const QString arquivo = c->shell.impressos.first();
            QCOMPARE(QFileInfo(arquivo).fileName(), Chave + QStringLiteral(".pdf"));
            QVERIFY(arquivo.startsWith(PrivateTempFolder::Path()));
            // The file name proves little, so the text is read back from the PDF to show that the
            // file handed to the shell really is this coupon's.
            QVERIFY(PdfPageTexts(arquivo).join(QLatin1Char(' ')).contains(QStringLiteral("DOCUMENTO ") + Chave));
            // The PDF address is a peer's: fetched without the manager's cookie.
            QVERIFY(c->impressao.pdfRequests().first().header("Cookie").isEmpty());
        }
    }

    void localPrintOfABadAddressPrintsNothingAndFails_data()
    {
        // "html" and "404" are marks that the test turns into addresses of the fake manager;
        // another value is used as the address itself.
        QTest::addColumn<QString>("resposta");
        QTest::newRow("página html") << "html";
        QTest::newRow("arquivo local") << "file:///etc/passwd";
        QTest::newRow("não encontrado") << "404";
    }
    void localPrintOfABadAddressPrintsNothingAndFails()
    {
        QFETCH(QString, resposta);
        // Tests that print or preview this key may have left a file of the same name in the
        // private folder. Without this removal the last check could find that old file.
        QFile::remove(PrivateTempFolder::FilePath(Chave + QStringLiteral(".pdf")));
        c->db().exec(QStringLiteral("update kaldo_pdv.pdv set forma_impressao = 'L' where sequencial_pdv = 1"));
        f().setarParametrosEDocNFCe(1, tcDBE, 1, oePDV);
        c->impressao.setRespostaImprime(Chave, resposta == QLatin1String("html")  ? c->impressao.htmlUrl()
                                               : resposta == QLatin1String("404") ? c->impressao.pdfUrlInexistente(Chave)
                                                                                  : resposta);
        try {
            f().ImprimirNFCe(Chave, &c->fita);
            QFAIL("no failure");
        } catch (const Exception &e) {
            // The failure has to name the key, so the clerk can tell which coupon was not printed.
            QVERIFY(e.Message().contains(Chave));
        }
        QVERIFY(c->shell.impressos.isEmpty());
        QVERIFY(!QFile::exists(PrivateTempFolder::FilePath(Chave + QStringLiteral(".pdf"))));
        // The reprint's lines go to the coupon log only.
        QVERIFY(c->fita.toPlainText().isEmpty());
    }

    void previewOpensThePdf()
    {
        f().PreviewNFCe(Chave, &c->fita);
        QCOMPARE(c->shell.abertos.size(), 1);
        QVERIFY(PdfPageTexts(c->shell.abertos.first()).join(QLatin1Char(' ')).contains(Chave));
        // The preview asks through the nfe path, unlike printing, which uses nfce, and the file is
        // opened instead of being sent to the printer.
        QCOMPARE(c->impressao.imprimeRequests().first().path, QStringLiteral("/ManagerAPIWeb/nfe/imprime"));
        QCOMPARE(c->textos(), (QStringList{kLinhaTracos, "     Gerando PDF...", kLinhaTracos}));
    }

    // ---- E-mail --------------------------------------------------------

    void emailGoesAsOneEncodedLine()
    {
        f().EnviarEmailNFCe(Cupom, QStringLiteral("maria@cliente.test;caixa@kaldo.test"), Chave, &c->fita, teNFCE);
        const QByteArray corpo = c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/email")).first().body;
        // Even the '=' signs and line breaks are escaped, so the body looks like one unbroken
        // value. Decoding it gives one name=value pair per line, each ended by CR LF, and the
        // semicolon between the addresses stays inside the first value.
        QVERIFY(!corpo.contains('\r') && !corpo.contains('\n') && !corpo.contains('='));
        QCOMPARE(FakePeer::percentDecode(corpo, true),
                 QStringLiteral("EmailDestinatario=maria@cliente.test;caixa@kaldo.test\r\nChaveNota=") + Chave
                     + QStringLiteral("\r\n"));
        QCOMPARE(c->textos(), (QStringList{kLinhaTracos, "   Enviando e-mail...", "      Email enviado com sucesso",
                                           "      E-mail enviado para: maria@cliente.test;caixa@kaldo.test",
                                           kLinhaTracos}));
    }

    void emailWithoutAddressesSendsNothing()
    {
        f().EnviarEmailNFCe(Cupom, QString(), Chave, &c->fita, teNFCE);
        QCOMPARE(c->pedidos(QStringLiteral("nfce/email")), 0);
        QVERIFY(c->fita.toPlainText().isEmpty());
    }

    void refusedEmailIsLoggedBeforeItFails()
    {
        // The manager refuses, so the call throws, but the line naming the recipients must already
        // be on the tape; the log then shows where the failed message was going.
        c->eventos.script(QStringLiteral("nfce/email"), [](const FakeManagerEventos::Campos &) {
            return QStringLiteral("EXCEPTION|EspdManEmailException|Servidor de e-mail indisponível");
        });
        QVERIFY_THROWS_EXCEPTION(Exception, f().EnviarEmailNFCe(Cupom, QStringLiteral("a@b.test"), Chave, &c->fita, teNFCE));
        QVERIFY(c->textos().contains(QStringLiteral("      E-mail enviado para: a@b.test")));
    }

    // ---- XML -----------------------------------------------------------

    void xmlIsSavedAndOpenedOnYes_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("sim") << int(mrYes);
        QTest::newRow("não") << int(mrNo);
    }
    void xmlIsSavedAndOpenedOnYes()
    {
        QFETCH(int, resposta);
        c->noManager(Chave);
        c->dialogos.answerMessage(TModalResult(resposta));
        f().RecuperarXMLNFCe(Chave, &c->fita, Cupom, teNFCE);
        QCOMPARE(c->dialogos.texts(),
                 QStringList{QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº 1001?")});
        const QString arquivo = PrivateTempFolder::FilePath(Chave + QStringLiteral(".xml"));
        QFile xml(arquivo);
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(xml.readAll()), c->manager->document(Chave).xml);
        // The file is written whatever the answer is; the answer decides only whether the shell
        // opens it. That is why the content is checked in both rows.
        QCOMPARE(c->shell.abertos, resposta == mrYes ? QStringList{arquivo} : QStringList{});
        QVERIFY(c->textos().contains(QStringLiteral("      Arquivo xml gerado em: ") + arquivo));
        const FakePeer::Request r = c->manager->peer().requests(QStringLiteral("/ManagerAPIWeb/nfce/consulta")).first();
        // The query asks for this key in the authorised state, with '+' standing for the spaces of
        // the filter.
        QVERIFY(r.target.contains(QByteArray("Filtro=chave=" + Chave.toLatin1() + "+and+situacao=AUTORIZADA&Limite=100&Inicio=0")));
    }

    void blankKeyLogsItsLine()
    {
        // Two spaces rather than an empty string, so a test for emptiness alone would let this key
        // through. The message goes to the coupon's log column, while the tape stays empty and the
        // manager is not asked.
        f().RecuperarXMLNFCe(QStringLiteral("  "), &c->fita, Cupom, teNFCE);
        QVERIFY(c->fita.toPlainText().isEmpty());
        QCOMPARE(c->coluna(Cupom, QStringLiteral("log_operacao_envio")).toString(),
                 QStringLiteral("Não existe chave gerada para recuperar o xml."));
        QCOMPARE(c->pedidos(QStringLiteral("nfce/consulta")), 0);
    }

    void cdataWrapperIsRemoved_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("xml");
        QTest::newRow("envolvido") << "<![CDATA[<nfeProc><NFe/></nfeProc>]]>" << "<nfeProc><NFe/></nfeProc>";
        // The C++ literal stands for two backslashes followed by the word; that mark is dropped
        // together with the wrapper.
        QTest::newRow("com delimitador de linha") << "<![CDATA[<nfeProc/>\\\\linedelimiter]]>" << "<nfeProc/>";
        QTest::newRow("minúsculas") << "<![cdata[<nfeProc/>]]>" << "<nfeProc/>";
        QTest::newRow("sem envoltório") << "<nfeProc><NFe/></nfeProc>" << "<nfeProc><NFe/></nfeProc>";
        // The QR code's own section stays, with and without the wrapper.
        QTest::newRow("qr code") << "<nfeProc><qrCode><![CDATA[http://sefaz?p=1&q=2]]></qrCode></nfeProc>"
                                 << "<nfeProc><qrCode><![CDATA[http://sefaz?p=1&q=2]]></qrCode></nfeProc>";
        // Here two sections end in "]]>". Only the outermost opening and the last closing mark may
        // go; cutting at the first "]]>" would damage the QR code's section and lose the end of
        // the document.
        QTest::newRow("envolvido com qr code")
            << "<![CDATA[<nfeProc><qrCode><![CDATA[http://s?p=1]]></qrCode></nfeProc>]]>"
            << "<nfeProc><qrCode><![CDATA[http://s?p=1]]></qrCode></nfeProc>";
        QTest::newRow("vazio") << "" << "";
    }
    void cdataWrapperIsRemoved()
    {
        QFETCH(QString, texto);
        QFETCH(QString, xml);
        QCOMPARE(limparCDATA(texto), xml);
    }
};

QTEST_MAIN(TestNFCeEventos)
#include "tst_nfceeventos.moc"
