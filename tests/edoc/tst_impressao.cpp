// The console's print, preview and XML export through the manager, as the
// user runs them from the toolbar: manifests on the MDF-e tab, notes and
// CT-e handed over under key 1, and the received document.
#include "EdocConsoleFixtura.h"

#include "edoc/core/ConferenciaEdoc.h"
#include "support/ShellRecorder.h"
#include "edoc/core/ImpressaoManager.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PrivateTempFolder.h"
#include "platform/core/ShellService.h"
#include "support/FakeManagerEventos.h"
#include "support/FakeManagerImpressao.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace EdocConsole;

namespace {

// 25 fixed digits and the id padded to 19 make a key of 44 digits. Manifests use the id itself,
// notes 100 + id, CT-e 201 onwards and received documents 301 onwards, so keys of different
// documents never meet within a test.
QString chave(qlonglong id)
{
    return QStringLiteral("3526111234567800019558001%1").arg(id, 19, 10, QLatin1Char('0'));
}

const QDateTime kMomento(QDate(2026, 12, 15), QTime(14, 30, 5));
// The fixed moment as it appears in a file name, day first: 15, 12, 2026, then 14, 30 and 05. The
// tests put "MDFe", "Danfe" or "Dactes" before it.
const QString kCarimbo = QStringLiteral("15122026143005.pdf");

// Stands in for the conference reports: records each step and what its key held.
class ConferenciaRecorder : public ConferenciaEdoc
{
public:
    QStringList passos;
    // Creating the recorder installs it and keeps the one that was in place, and the destructor
    // puts that one back. Declaring it as a local before the console opens is therefore all a test
    // has to do.
    ConferenciaEdoc *anterior = ConferenciaEdoc::Install(this);
    ~ConferenciaRecorder() override { ConferenciaEdoc::Install(anterior); }
    // Reads the ids held under one key at the moment of the step, joined by commas. Within this
    // class the name hides the function above that builds access keys.
    static QString chave(int k)
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("select numero from kaldo.clausula_in where chave = :k order by numero"));
        q.ParamByName(QStringLiteral("k")).SetValue(k);
        q.Open();
        QStringList ids;
        for (; !q.Eof(); q.Next())
            ids << QString::number(q.Fields(0).AsLargeInt());
        return ids.join(QLatin1Char(','));
    }
    void reiniciaPaginaDacte(TF_eDoc &) override { passos << QStringLiteral("pagina"); }
    void previewDacte(TF_eDoc &, bool manual) override
    {
        // Manual CT-e are handed over under key 25, the others under key 5, so the recorded text
        // tells both which way was taken and which ids went there.
        passos << (manual ? QStringLiteral("dacte25:") + chave(25) : QStringLiteral("dacte5:") + chave(5));
    }
    void previewDanfe(TF_eDoc &) override { passos << QStringLiteral("danfe:") + chave(5); }
    void previewNFSe(TF_eDoc &) override { passos << QStringLiteral("nfse:") + chave(5); }
    void imprimeDanfeCancelada(TF_eDoc &) override { passos << QStringLiteral("cancelada:") + chave(5); }
};

// Collects the log lines that begin in red. A line without text has no fragment and can never be
// listed.
QStringList vermelhas(const TF_eDoc &c)
{
    QStringList out;
    for (QTextBlock b = c.RichProgresso->document()->begin(); b.isValid(); b = b.next()) {
        // The loop leaves after its first fragment: the colour at the start of a line decides for
        // the whole line.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().foreground().color() == QColor(Qt::red) || it.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
                out << b.text();
            break;
        }
    }
    return out;
}

} // namespace

class TestImpressao : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    // Built on the manager inside the fixture, so it has to go before the fixture does. It is
    // declared after it, and cleanup() resets it first.
    std::unique_ptr<FakeManagerImpressao> impressao;

    // Released manifests of the carrier in the given statuses, ids 1…n,
    // numbers equal to the ids; FORMA_EMISSAO 2 for a "P*" status.
    void manifestos(const QStringList &situacoes)
    {
        QList<qlonglong> ids;
        for (int i = 0; i < situacoes.size(); ++i) {
            const qlonglong id = i + 1;
            const QString s = situacoes[i].left(1);
            // A second character in the status switches the form of emission to 2. It matters
            // because "P*" is printed in imprimeManifestosImprimiveis(), while a plain "P" is
            // refused in imprimeFimDeLote().
            const int forma = situacoes[i].size() > 1 ? 2 : 1;
            f->liberado(id, QStringLiteral("situacao_mdfe = '%1', forma_emissao = %2, chave_acesso = '%3'").arg(s).arg(forma).arg(chave(id)));
            ids << id;
        }
        f->entregar(ids);
    }

    // Opens the console on the fixture and runs the given steps while it is open. A failed check
    // inside the steps leaves only the steps, not the calling test.
    void executar(const std::function<void(TF_eDoc &)> &acao)
    {
        Console c;
        bool visto = false;
        abrir(*f, c, [&](TF_eDoc &w) {
            visto = true;
            // Opening the console may already talk to the manager. Clearing the log here makes the
            // counts in the tests cover only what the action itself sent.
            f->manager.peer().clearLog();
            acao(w);
        });
        // Fails the test when the steps were never reached, which would otherwise look like
        // success.
        QVERIFY(visto);
    }

    // Only print requests of one document type, "mdfe", "nfe" or "cte", are returned, in the order
    // they were received. Mode and status calls do not disturb the counts.
    QList<FakePeer::Request> pedidos(const QString &tipo) const
    {
        return f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/imprime"));
    }

    // Notes under key 1 on the NF-e tab (or the NFS-e tab).
    void notas(TF_eDoc &w, const QList<qlonglong> &ids, bool nfse = false)
    {
        QWidget *aba = nfse ? w.TabSheetNFSe : w.TabSheetNFe;
        w.SetTabVisible(aba, true);
        w.SetActivePage(aba);
        // Key 1 is emptied before it is filled, so ids from an earlier selection do not stay in
        // it.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        // The query reads key 1 when it opens. Without closing and opening it the console would go
        // on with the earlier selection.
        w.Q_NFeSelecionada.Close();
        w.Q_NFeSelecionada.Open();
    }

    void nota(qlonglong id, const QString &situacao, int forma = 1)
    {
        // The number equals the id, so messages can be checked by id, and the access key is that
        // of 100 + id: note 1 has chave(101). Creation times grow by one minute per id, which
        // gives the notes a fixed order in time.
        f->db->exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, serie, numero_documento,"
                                   " situacao, forma_emissao, chave_acesso, data_criacao) values (%1, 1, '1', %1, '%2', %3, '%4',"
                                   " timestamp '2026-12-01 08:00:00' + interval '%1 minutes')")
                        .arg(id)
                        .arg(situacao)
                        .arg(forma)
                        .arg(chave(100 + id)));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<Fixtura>();
        impressao = std::make_unique<FakeManagerImpressao>(f->manager);
        // File names carry the time of printing, so the clock is fixed to let the tests name the
        // merged file exactly.
        DefineRelogioImpressao([] { return kMomento; });
    }
    void cleanup()
    {
        DefineRelogioImpressao({});
        impressao.reset();
        f.reset();
    }

    // Ids follow the list, so the refused status D is manifest 4 and the requests must come for 1,
    // 2, 3 and 5, in that order. One warning at the end covers both the refused document and the
    // printed ones.
    void imprimeManifestosImprimiveis()
    {
        manifestos({"A", "E", "C", "D", "P*"});
        executar([&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            w.imprimeFacade();
            const auto rs = pedidos("mdfe");
            QCOMPARE(rs.size(), 4);
            const QList<qlonglong> esperados = {1, 2, 3, 5};
            for (int i = 0; i < 4; ++i)
                QCOMPARE(QString::fromLatin1(rs[i].target),
                         "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + chave(esperados[i])
                             + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");
            QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
            QCOMPARE(f->dialogs.last()->text,
                     QStringLiteral("Os Documentos 4 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                    "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
            QVERIFY(w.btnImprime->isEnabled());
        });
    }

    // Three ways a batch can end without a mix of results: all printed, none printable and nothing
    // marked. Only the first is reported as information, the other two as warnings.
    void imprimeFimDeLote_data()
    {
        QTest::addColumn<QStringList>("situacoes");
        QTest::addColumn<bool>("desmarcar");
        QTest::addColumn<int>("pedidos");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("todos") << QStringList{"A", "C"} << false << 2 << int(TMsgDlgType::mtInformation)
                               << "Documentos impressos na impressora padrão!";
        QTest::newRow("nenhum") << QStringList{"D", "P"} << false << 0 << int(TMsgDlgType::mtWarning)
                                << "Os Documentos 1, 2 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";
        QTest::newRow("nada marcado") << QStringList{"A"} << true << 0 << int(TMsgDlgType::mtWarning)
                                      << "Nenhum Documento Selecionado para ser Impresso!";
    }

    void imprimeFimDeLote()
    {
        QFETCH(QStringList, situacoes);
        QFETCH(bool, desmarcar);
        manifestos(situacoes);
        executar([&](TF_eDoc &w) {
            if (desmarcar)
                w.b_DesmarcarTodosClick();
            f->dialogs.answerMessage(mrOk);
            // With nothing marked the action ends in a silent abort after its warning. With marked
            // but unprintable manifests it warns and returns normally, so each branch checks that
            // it belongs to the right row.
            try {
                w.imprimeFacade();
                QVERIFY(!desmarcar);
            } catch (const EAbort &) {
                QVERIFY(desmarcar);
            }
            QTEST(int(pedidos("mdfe").size()), "pedidos");
            QTEST(int(f->dialogs.last()->type), "tipo");
            QTEST(f->dialogs.last()->text, "texto");
            // The button must work again after the abort too, not only after a normal end.
            QVERIFY(w.btnImprime->isEnabled());
        });
    }

    void impressoraEscolhida_data()
    {
        QTest::addColumn<bool>("usa");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("preferencia desligada") << false << 1 << "";
        QTest::newRow("primeira entrada") << true << 0 << "";
        // The name is sent form-encoded in UTF-8: "ç" becomes %C3%A7, "ã" %C3%A3, "º" %C2%BA and a
        // blank becomes "+".
        QTest::newRow("codificada") << true << 1 << "Expedi%C3%A7%C3%A3o+2%C2%BA+andar";
    }

    // The printer goes into the request only when the preference is on and the entry is not the
    // first in the list. In both other rows the parameter is sent empty.
    void impressoraEscolhida()
    {
        QFETCH(bool, usa);
        QFETCH(int, indice);
        QFETCH(QString, esperado);
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set impressoras_edoc = 'Padrão;Expedição 2º andar'"));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            w.CheckUtilizaImpressaoEdoc->setChecked(true);
            // Called by hand because setChecked() does not emit a click, and it is the click that
            // the console reacts to.
            w.CheckUtilizaImpressaoEdocClick();
            w.ComboBoxImpressoras->setCurrentIndex(indice);
            QCOMPARE(w.ComboBoxImpressoras->currentText(), indice == 0 ? QStringLiteral("Padrão") : QStringLiteral("Expedição 2º andar"));
            // The preference gets its final state only after a printer was chosen. The row with
            // the preference off thus shows that a choice left in the list is ignored.
            w.CheckUtilizaImpressaoEdoc->setChecked(usa);
            f->dialogs.answerMessage(mrOk);
            w.imprimeFacade();
            const auto rs = pedidos("mdfe");
            QCOMPARE(rs.size(), 1);
            // Including the next parameter in the text pins the end of the value. Otherwise an
            // empty expected name would match any printer.
            QVERIFY2(rs[0].target.contains(("&Impressora=" + esperado + "&ModoImpressao").toUtf8()), rs[0].target.constData());
        });
    }

    // An exception for the second of three manifests ends the batch: two requests are sent, the
    // third manifest is not tried, and the error leaves the action so that the caller can show it.
    void excecaoNaImpressaoChegaAJanelaDeErro()
    {
        manifestos({"A", "A", "A"});
        impressao->setRespostaImprime(chave(2), QStringLiteral("EXCEPTION|EspdManImpressaoException|Impressora sem papel"));
        executar([&](TF_eDoc &w) {
            try {
                w.imprimeFacade();
                QFAIL("no exception");
            } catch (const EAbort &) {
                QFAIL("silent abort");
            } catch (const Exception &e) {
                // Class and text of the reply are joined by a blank, and the leading word
                // EXCEPTION and the bars are dropped.
                QCOMPARE(e.Message(), QStringLiteral("EspdManImpressaoException Impressora sem papel"));
            }
            QCOMPARE(pedidos("mdfe").size(), 2);
            QVERIFY(w.btnImprime->isEnabled());
            QVERIFY(w.btnPreview->isEnabled());
        });
    }

    // A manager whose machine has no printer refuses the job: the user sees
    // its reason, never "Documentos impressos na impressora padrão!".
    void semImpressoraNaoDizQueImprimiu()
    {
        manifestos({"A", "A"});
        impressao->setSemImpressora(true);
        executar([&](TF_eDoc &w) {
            QString erro;
            try {
                w.imprimeFacade();
            } catch (const EAbort &) {
                QFAIL("silent abort");
            } catch (const Exception &e) {
                erro = e.Message();
            }
            QCOMPARE(erro, QStringLiteral("EspdManImpressoraException Nenhuma impressora disponível para imprimir o documento."));
            for (const ScriptedDialogs::Shown &s : f->dialogs.shown())
                QVERIFY2(!s.text.contains(QStringLiteral("impressos na impressora")), qPrintable(s.text));
            // The refusal of the first manifest ends the batch, so the second is not sent.
            QCOMPARE(pedidos("mdfe").size(), 1);
            QVERIFY(w.btnImprime->isEnabled());
        });
    }

    // Manifests 1 and 3 can be printed and 2 cannot. Each is fetched into a file named after its
    // key, the files are merged in the order of the selection, and only the merged one is opened.
    void previewUneEAbreNaOrdemDaSelecao()
    {
        ShellRecorder shell;
        manifestos({"C", "D", "A"});
        executar([&](TF_eDoc &w) {
            f->dialogs.answerMessage(mrOk);
            w.previewFacade();
            const auto rs = pedidos("mdfe");
            QCOMPARE(rs.size(), 2);
            QCOMPARE(QString::fromLatin1(rs[0].target), "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + chave(1) + "&Url=1");
            QCOMPARE(QString::fromLatin1(rs[1].target), "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + chave(3) + "&Url=1");
            QVERIFY(QFile::exists(PrivateTempFolder::FilePath(chave(1) + ".pdf")));
            QVERIFY(QFile::exists(PrivateTempFolder::FilePath(chave(3) + ".pdf")));
            QCOMPARE(shell.abertos, QStringList{PrivateTempFolder::FilePath("MDFe" + kCarimbo)});
            // One page per manifest, each carrying its key, so both the number and the order of
            // the merged pages can be read from the text.
            const QStringList paginas = PdfPageTexts(shell.abertos.first());
            QCOMPARE(paginas.size(), 2);
            QVERIFY(paginas[0].contains(chave(1)));
            QVERIFY(paginas[1].contains(chave(3)));
            QCOMPARE(f->dialogs.last()->text,
                     QStringLiteral("Os Documentos 2 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                    "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
            // The PDF is fetched from the address in the manager's reply, and the cookie, which
            // holds the login, must not go along with that request.
            for (const FakePeer::Request &r : impressao->pdfRequests())
                QVERIFY(r.header("Cookie").isEmpty());
            QVERIFY(w.btnPreview->isEnabled());
        });
    }

    // Replies that lead to no usable PDF: a missing page, a page of another kind and two addresses
    // that are not http. The first two words are markers that the test turns into addresses of the
    // fake server, while the others are sent as they stand.
    void previewDeixaDeForaOQueNaoEPdf_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::newRow("404") << "404";
        QTest::newRow("html") << "html";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x.pdf";
        QTest::newRow("file") << "file:///etc/hostname";
    }

    void previewDeixaDeForaOQueNaoEPdf()
    {
        QFETCH(QString, resposta);
        ShellRecorder shell;
        manifestos({"A", "A"});
        // A stale file of the left-out manifest must not be merged.
        {
            // The inner block closes the file, so its bytes are on disk before the preview looks
            // in the folder.
            QFile antigo(PrivateTempFolder::FilePath(chave(2) + ".pdf"));
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write(FakeManagerImpressao::pdfDocumento(QStringLiteral("ANTIGO")));
        }
        impressao->setRespostaImprime(chave(2), resposta == "404"    ? impressao->pdfUrlInexistente(chave(2))
                                                : resposta == "html" ? impressao->htmlUrl()
                                                                     : resposta);
        executar([&](TF_eDoc &w) {
            w.previewFacade();
            // A document that cannot be fetched costs only itself: one red line names its key, and
            // the merged file is still opened with the single page of manifest 1.
            const QStringList linhas = vermelhas(w);
            QCOMPARE(linhas.size(), 1);
            QVERIFY(linhas[0].contains(chave(2)));
            QCOMPARE(shell.abertos.size(), 1);
            const QStringList paginas = PdfPageTexts(shell.abertos.first());
            QCOMPARE(paginas.size(), 1);
            QVERIFY(paginas[0].contains(chave(1)));
        });
    }

    // An EXCEPTION reply is treated more strictly than a bad file. The PDF of manifest 1 had
    // already been fetched, hence one request, but nothing is merged or opened. Unlike in
    // printing, the error ends as a red line and does not leave the action.
    void previewExcecaoNadaUneNemAbre()
    {
        ShellRecorder shell;
        manifestos({"A", "A"});
        impressao->setRespostaImprime(chave(2), QStringLiteral("EXCEPTION|EspdManMDFeException|Chave inválida"));
        executar([&](TF_eDoc &w) {
            w.previewFacade();
            QCOMPARE(vermelhas(w), QStringList{QStringLiteral("EspdManMDFeException Chave inválida")});
            QVERIFY(shell.abertos.isEmpty());
            QCOMPARE(impressao->pdfRequests().size(), 1);
            QVERIFY(w.btnPreview->isEnabled());
        });
    }

    // Notes differ from manifests: the refusal of note 1 is written in red and note 2 is still
    // sent, so two requests are expected.
    void notaImpressaoExcecaoSegueComAProxima()
    {
        nota(1, "A");
        nota(2, "A");
        impressao->setRespostaImprime(chave(101), QStringLiteral("EXCEPTION|EspdManNFeException|Nota não encontrada"));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            notas(w, {1, 2});
            w.imprimeFacade();
            const auto rs = pedidos("nfe");
            QCOMPARE(rs.size(), 2);
            QCOMPARE(QString::fromLatin1(rs[1].target), "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave(102)
                                                            + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");
            QCOMPARE(vermelhas(w), QStringList{QStringLiteral("EspdManNFeException Nota não encontrada")});
            // After a failed note the message that all was printed would be untrue, so it must not
            // appear.
            QVERIFY(!f->dialogs.texts().contains(QStringLiteral("Documentos impressos na impressora padrão!")));
            QVERIFY(w.btnImprime->isEnabled());
        });
    }

    // The setting is 1 when the two units of the item differ, as with CX and KG, or when the
    // parameter "davodir" exists even though the units are equal. Otherwise it is 0.
    void unidadeTributada_data()
    {
        QTest::addColumn<QString>("unidades");  // unidade_medida, unidade_tributavel of the item
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("valor");
        QTest::newRow("iguais") << "KG,KG" << "" << "0";
        QTest::newRow("diferentes") << "CX,KG" << "" << "1";
        QTest::newRow("davodir") << "KG,KG" << "davodir" << "1";
    }

    void unidadeTributada()
    {
        QFETCH(QString, unidades);
        QFETCH(QString, base);
        nota(1, "A");
        const QStringList u = unidades.split(',');
        // The row's text is cut at the comma, so "CX,KG" gives the commercial unit CX and the
        // taxable unit KG.
        f->db->exec(QStringLiteral("insert into kaldo_nfe.item_nota (id_item_nota, id_nota_fiscal, unidade_medida, unidade_tributavel)"
                                   " values (1, 1, '%1', '%2')").arg(u[0], u[1]));
        if (!base.isEmpty())
            f->db->exec(QStringLiteral("insert into kaldo.parameters (name) values ('%1')").arg(base));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            notas(w, {1});
            f->dialogs.answerMessage(mrOk);
            w.imprimeFacade();
            const auto rs = f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/nfe/modo"));
            // The unit setting is sent to the manager's mode address, once for the print run.
            QCOMPARE(rs.size(), 1);
            QFETCH(QString, valor);
            QCOMPARE(QString::fromLatin1(rs[0].target), "/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=" + valor);
        });
    }

    // With printing by PDF switched on, the manager does not print. The notes are fetched with
    // ModoImpressao=PDF, merged into one "Danfe" file, and that file is sent to the printer
    // through the shell.
    void notaModoPdfUneEImprime()
    {
        ShellRecorder shell;
        ConferenciaRecorder conferencia;
        nota(1, "A");
        nota(2, "D");
        nota(3, "C");
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set imprime_documento_pdf = 1, nfe_tarja_cancelada = 1"));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            notas(w, {1, 2, 3});
            f->dialogs.answerMessage(mrOk);
            w.imprimeFacade();
            QCOMPARE(shell.impressos, QStringList{PrivateTempFolder::FilePath("Danfe" + kCarimbo)});
            // Only note 1 reaches the manager, so the merged file has one page. Note 2 has status
            // D, and note 3 takes the way of the stamped print.
            QCOMPARE(PdfPageTexts(shell.impressos.first()).size(), 1);
            const auto rs = pedidos("nfe");
            QCOMPARE(rs.size(), 1);
            QCOMPARE(QString::fromLatin1(rs[0].target), "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave(101) + "&url=1&ModoImpressao=PDF");
            // The last note is cancelled with the stamp: only the cancelled
            // notes go to the stamped print, not the draft.
            QCOMPARE(conferencia.passos, QStringList{QStringLiteral("cancelada:3")});
        });
    }

    // One selection is split in two: the authorised note 1 comes from the manager as a PDF, and
    // note 2 with status D goes to the conference report under key 5. No warning is expected, in
    // contrast to printing.
    void notaPreviewPendentesNaChave5()
    {
        ShellRecorder shell;
        ConferenciaRecorder conferencia;
        nota(1, "A");
        nota(2, "D");
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            notas(w, {1, 2});
            w.previewFacade();
            const QStringList log = linhasLog(w);
            QCOMPARE(log, (QStringList{QStringLiteral("Buscando documentos eletrônicos..."),
                                       QStringLiteral("Realizando download da NF-e 1 ..."),
                                       QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")}));
            QCOMPARE(shell.abertos, QStringList{PrivateTempFolder::FilePath("Danfe" + kCarimbo)});
            QCOMPARE(conferencia.passos, QStringList{QStringLiteral("danfe:2")});
        });
    }

    // All three CT-e have status D and differ in the rest. The first, with form of emission 5, is
    // still fetched from the manager. The second goes to the report under key 5, and the third,
    // whose category is manual, under key 25.
    void ctePreview()
    {
        ShellRecorder shell;
        ConferenciaRecorder conferencia;
        f->db->exec(QStringLiteral("insert into kaldo_fis.categoria_cte (id_categoria_cte, documento_manual) values (1, 0), (2, 1);"
                                   "insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, numero_documento, situacao, forma_emissao,"
                                   " chave_acesso, id_categoria_cte) values"
                                   " (1, 1, '1', 11, 'D', 5, '%1', 1), (2, 1, '1', 12, 'D', 1, '%2', 1), (3, 1, '1', 13, 'D', 1, '%3', 2)")
                        .arg(chave(201), chave(202), chave(203)));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            w.SetTabVisible(w.TabSheetCTe, true);
            w.SetActivePage(w.TabSheetCTe);
            LimpaClausulaIn(1);
            for (int id : {1, 2, 3})
                InsereClausulaIn(1, id);
            w.Q_CTeSelecionado.Close();
            w.Q_CTeSelecionado.Open();
            w.previewFacade();
            const auto rs = pedidos("cte");
            QCOMPARE(rs.size(), 1);
            QCOMPARE(QString::fromLatin1(rs[0].target), "/ManagerAPIWeb/cte/imprime?ChaveNota=" + chave(201) + "&url=1");
            QCOMPARE(shell.abertos, QStringList{PrivateTempFolder::FilePath("Dactes" + kCarimbo)});
            // The order matters as well: the page is reset twice before the first report, then
            // come the CT-e under key 5 and last the manual ones under key 25.
            QCOMPARE(conferencia.passos, (QStringList{"pagina", "pagina", "dacte5:2", "dacte25:3"}));
        });
    }

    // The requests for notes and CT-e are not alike: printing a CT-e uses Url=2 and "impressora"
    // in small letters, printing a note uses Url=0. The species "cte" in small letters shows that
    // its case does not matter.
    void notaDestinada_data()
    {
        QTest::addColumn<QString>("especie");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("pedido");
        QTest::newRow("nfe visualizar") << "NFE" << "Visualizar" << "/ManagerAPIWeb/nfe/imprime?ChaveNota=%1&url=1&ModoImpressao=PDF";
        QTest::newRow("cte visualizar") << "cte" << "Visualizar" << "/ManagerAPIWeb/cte/imprime?ChaveNota=%1&url=1";
        QTest::newRow("nfe imprimir") << "NFE" << "Imprimir"
                                      << "/ManagerAPIWeb/nfe/imprime?ChaveNota=%1&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0";
        QTest::newRow("cte imprimir") << "CTE" << "Imprimir"
                                      << "/ManagerAPIWeb/cte/imprime?ChaveNota=%1&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1";
    }

    void notaDestinada()
    {
        QFETCH(QString, especie);
        QFETCH(QString, tipo);
        QFETCH(QString, pedido);
        ShellRecorder shell;
        f->db->exec(QStringLiteral("insert into kaldo_mat.nota_entrada (id_nota_entrada, importada, especie, nota_entrada, chave_acesso_nfe)"
                                   " values (1, 1, '%1', 77, '%2')").arg(especie, chave(301)));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            // With this identifier the console works on the single document of the received notes
            // query and not on the selection of a tab.
            w.vIdentificador = QStringLiteral("Ex_F_Nota_Entrada_Novo");
            w.Q_NotasDestinadas.SQL.SetText(QStringLiteral("select importada, especie, nota_entrada, chave_acesso_nfe"
                                                           " from kaldo_mat.nota_entrada where id_nota_entrada = 1"));
            w.Q_NotasDestinadas.Open();
            const bool cte = especie.toUpper() == "CTE";
            if (tipo == "Imprimir") {
                f->dialogs.answerMessage(mrOk);
                w.imprimeFacade();
                QCOMPARE(f->dialogs.last()->text, QStringLiteral("Documento impresso na impressora padrão!"));
            } else {
                w.previewFacade();
                QCOMPARE(shell.abertos, QStringList{PrivateTempFolder::FilePath((cte ? "Dactes" : "Danfe") + kCarimbo)});
            }
            QCOMPARE(w.vTipo, tipo);
            const auto rs = pedidos(cte ? "cte" : "nfe");
            QCOMPARE(rs.size(), 1);
            QCOMPARE(QString::fromLatin1(rs[0].target), pedido.arg(chave(301)));
            // Only the first two log lines are compared, since what follows them differs between
            // printing and preview.
            QCOMPARE(linhasLog(w).mid(0, 2), (QStringList{QStringLiteral("Buscando documento eletrônico..."),
                                                          (cte ? QStringLiteral("Realizando download da CT-e 77 ...")
                                                               : QStringLiteral("Realizando download da NF-e 77 ..."))}));
            // An EXCEPTION: the reply red, and no silent abort's text.
            impressao->setRespostaImprime(chave(301), QStringLiteral("EXCEPTION|EspdManException|Falhou"));
            // The same action again, now refused by the manager. The log shows the reply as
            // received, with its bars, whereas the other paths drop the word EXCEPTION and join
            // the rest with blanks.
            tipo == "Imprimir" ? w.imprimeFacade() : w.previewFacade();
            QCOMPARE(vermelhas(w), QStringList{QStringLiteral("EXCEPTION|EspdManException|Falhou")});
        });
    }

    void notaDestinadaExporta()
    {
        // Note 1 has its XML stored and note 2 has none. The stored name contains "../" to see
        // what becomes of it as a file name.
        f->db->exec(QStringLiteral("insert into kaldo_mat.nota_entrada (id_nota_entrada, importada, especie, nota_entrada, chave_acesso_nfe)"
                                   " values (1, 1, 'NFE', 77, '%1'), (2, 1, 'NFE', 78, '%2');"
                                   "insert into kaldo_fis.mde_xmlnfe (chave, arquivo_zip_nome, arquivo_xml) values ('%1', '../nfe77', '<nfeProc/>')")
                        .arg(chave(301), chave(302)));
        QTemporaryDir pasta;
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            w.vIdentificador = QStringLiteral("Ex_F_Nota_Entrada_Novo");
            w.Q_NotasDestinadas.SQL.SetText(QStringLiteral("select importada, especie, nota_entrada, chave_acesso_nfe"
                                                           " from kaldo_mat.nota_entrada where id_nota_entrada = :id"));
            w.Q_NotasDestinadas.ParamByName(QStringLiteral("id")).SetValue(1);
            w.Q_NotasDestinadas.Open();
            // Only the folder of this answer is used. The file gets the stored name with the slash
            // turned into a dash, so "../nfe77" becomes "..-nfe77.xml" and stays inside the chosen
            // folder.
            f->dialogs.answerSaveFile(pasta.path() + QStringLiteral("/outro-nome.xml"));
            w.exportarXmlFacade();
            QFile arquivo(pasta.path() + QStringLiteral("/..-nfe77.xml"));
            QVERIFY(arquivo.open(QIODevice::ReadOnly));
            QCOMPARE(arquivo.readAll(), QByteArray("<nfeProc/>"));
            QCOMPARE(linhasLog(w), QStringList{QStringLiteral("Documento eletrônico salvo na pasta selecionada...")});

            // The parameter takes effect when the query opens, so it is closed before the id
            // changes and then opened again for note 2.
            w.Q_NotasDestinadas.Close();
            w.Q_NotasDestinadas.ParamByName(QStringLiteral("id")).SetValue(2);
            w.Q_NotasDestinadas.Open();
            w.exportarXmlFacade();
            QCOMPARE(vermelhas(w), QStringList{QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz...")});
        });
    }

    // The warning names only the documents that stand in the way: CT-e 1 has number 11 and note 1
    // has number 1. The second document of each selection could be exported and is not mentioned.
    void exportaXmlVerificaSelecao_data()
    {
        QTest::addColumn<bool>("cte");
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("cte nao autorizado")
            << true << false
            << "A(s) CTe(s) 11 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes Autorizadas ou Canceladas! ";
        QTest::newRow("cte vazia") << true << true << "Atenção! Selecione uma CTe para prosseguir! ";
        QTest::newRow("nota nao autorizada")
            << false << false
            << "A(s) nota(s) 1 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais Autorizadas ou Canceladas! ";
        QTest::newRow("nota vazia") << false << true << "Atenção! Selecione uma nota para prosseguir! ";
    }

    // A refused selection: its warning, no question, and the two red lines.
    void exportaXmlVerificaSelecao()
    {
        QFETCH(bool, cte);
        QFETCH(bool, vazia);
        QFETCH(QString, aviso);
        nota(1, "D");
        nota(2, "A");
        f->db->exec(QStringLiteral("insert into kaldo_fis.cte (id_cte, codigo_empresa, serie, numero_documento, situacao, forma_emissao,"
                                   " chave_acesso) values (1, 1, '1', 11, 'P', 1, '%1'), (2, 1, '1', 12, 'C', 1, '%2')")
                        .arg(chave(201), chave(202)));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            QWidget *aba = cte ? w.TabSheetCTe : w.TabSheetNFe;
            w.SetTabVisible(aba, true);
            w.SetActivePage(aba);
            LimpaClausulaIn(1);
            if (!vazia) {
                // Id 1 cannot be exported and id 2 can. One bad document is enough to refuse the
                // whole selection, and in the empty case key 1 simply stays cleared.
                InsereClausulaIn(1, 1);
                InsereClausulaIn(1, 2);
            }
            TQuery &q = cte ? w.Q_CTeSelecionado : w.Q_NFeSelecionada;
            q.Close();
            q.Open();
            f->dialogs.answerMessage(mrOk);
            w.exportarXmlFacade();
            QCOMPARE(f->dialogs.last()->text, aviso);
            QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
            QVERIFY(!f->dialogs.texts().contains(QStringLiteral("Deseja realmente Exportar o XML?")));
            // The box says why; no silent abort's text on the log.
            QCOMPARE(vermelhas(w), QStringList{});
            // A refusal must leave the export button usable, so that the user can correct the
            // selection and try again.
            QVERIFY(w.btnExporta->isEnabled());
        });
    }

    // With the stamp switched on a cancelled note never goes to the manager. Note 2 is handed over
    // under key 5 for the stamped print, while note 1 with status D is refused, and the single
    // message covers both.
    void notaImpressoraCanceladaComTarja()
    {
        ConferenciaRecorder conferencia;
        nota(1, "D");
        nota(2, "C");
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set nfe_tarja_cancelada = 1"));
        manifestos({"A"});
        executar([&](TF_eDoc &w) {
            notas(w, {1, 2});
            f->dialogs.answerMessage(mrOk);
            w.imprimeFacade();
            QVERIFY(pedidos("nfe").isEmpty());
            QCOMPARE(f->dialogs.last()->text,
                     QStringLiteral("Os Documentos 1 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                    "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
            QCOMPARE(conferencia.passos, QStringList{QStringLiteral("cancelada:2")});
        });
    }

    void exportaXmlManifestos_data()
    {
        QTest::addColumn<QStringList>("situacoes");
        QTest::addColumn<int>("resposta");  // 0 No, 1 folder cancelled, 2 folder chosen
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("nao") << QStringList{"A", "C"} << 0 << QStringList{};
        QTest::newRow("pasta cancelada") << QStringList{"A", "C"} << 1 << QStringList{};
        QTest::newRow("autorizado e cancelado") << QStringList{"A", "C"} << 2 << QStringList{chave(1) + ".xml", chave(2) + ".xml"};
        // Two further codes: -1 is a selection refused before the question, here because of status
        // E, and 3 is a chosen folder where the manager lacks the XML of the second manifest.
        QTest::newRow("encerrado recusado") << QStringList{"A", "E"} << -1 << QStringList{};
        QTest::newRow("falha no segundo") << QStringList{"A", "C", "A"} << 3 << QStringList{chave(1) + ".xml"};
    }

    void exportaXmlManifestos()
    {
        QFETCH(QStringList, situacoes);
        QFETCH(int, resposta);
        QFETCH(QStringList, arquivos);
        FakeManagerEventos eventos(f->manager);
        QTemporaryDir pasta;
        manifestos(situacoes);
        // The manager has the XML of each manifest but the second of the failing case.
        for (qlonglong id = 1; id <= situacoes.size(); ++id) {
            if (resposta == 3 && id == 2)
                continue;
            FakeManager::Documento d;
            d.chave = chave(id);
            d.xml = QStringLiteral("<mdfeProc id=\"%1\"/>").arg(id);
            f->manager.store(d);
        }
        executar([&](TF_eDoc &w) {
            // A line written beforehand shows whether the log was touched. After a no or a
            // cancelled folder it must be the only one, neither cleared nor followed by another.
            w.exibirLog(QStringLiteral("antes"), clBlack);
            if (resposta < 0) {
                f->dialogs.answerMessage(mrOk);
            } else {
                // The answers are queued in the order of the boxes: the question, then the folder
                // unless the user said no, and for the failing case the OK to its message. An
                // empty folder name stands for a cancelled choice.
                f->dialogs.answerMessage(resposta == 0 ? mrNo : mrYes);
                if (resposta > 0)
                    f->dialogs.answerFolder(resposta == 1 ? QString() : pasta.path());
                if (resposta == 3)
                    f->dialogs.answerMessage(mrOk);
            }
            w.exportarXmlFacade();
            QCOMPARE(f->dialogs.texts().contains(QStringLiteral("Deseja realmente Exportar o XML?")), resposta >= 0);
            const QStringList log = linhasLog(w);
            if (resposta == 0 || resposta == 1) {
                QCOMPARE(log, QStringList{QStringLiteral("antes")});
            } else if (resposta == 2) {
                // Success ends with an empty line and the folder's path, so only the end of the
                // log is compared.
                QCOMPARE(log.mid(log.size() - 2),
                         (QStringList{QString(), QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.path()}));
            } else {
                QVERIFY(!log.join('\n').contains(QStringLiteral("Xml gerado com Sucesso")));
                const QStringList v = vermelhas(w);
                // The action may end through a silent abort inside. Its text means nothing to the
                // user and must not reach the log.
                QVERIFY(!v.contains(EAbort().Message()));
                if (resposta < 0) {
                    // The box says why, the log nothing.
                    QVERIFY(f->dialogs.last()->text.contains(QStringLiteral("não podem ser exportados")));
                    QCOMPARE(v, QStringList{});
                } else {
                    // The failure writes at least two red lines, the first holding just a blank
                    // that sets the error apart from what stood before.
                    QVERIFY(v.size() >= 2);
                    QCOMPARE(v.first(), QStringLiteral(" "));
                }
            }
            // In the failing case the file of manifest 1, written before the error, stays in the
            // folder, and manifest 3 is not exported although the manager has its XML. The names
            // sort by id, which is the order expected here.
            QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), arquivos);
            QVERIFY(w.btnExporta->isEnabled());
        });
    }
};

QTEST_MAIN(TestImpressao)
#include "tst_impressao.moc"
