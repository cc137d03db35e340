// The console frame: the entry from the manifest list, the tabs and buttons
// it shows, the selection and its hand-over, the progress log and the
// user's print preference.
#include "EdocConsoleFixtura.h"

#include "mdfe/core/ConsoleMDFe.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/TQuery.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTextBlock>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>

using namespace EdocConsole;

namespace {

// Reads what the selection handed over under key 1. The sorting makes the comparison independent
// of the order in which the ids were inserted.
QList<qlonglong> chave1()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("select numero from kaldo.clausula_in where chave = 1 order by numero"));
    q.Open();
    QList<qlonglong> ids;
    for (; !q.Eof(); q.Next())
        ids << q.Fields(0).AsLargeInt();
    return ids;
}

// Reads the ticks by row index, so the current record of the grid's query does not move. The list
// follows the order of the rows, the first at index 0.
QList<int> marcas(const TF_eDoc &c)
{
    QList<int> sel;
    const int col = c.Q_MDFe.FieldByName(QStringLiteral("SEL")).Index();
    for (int i = 0; i < c.Q_MDFe.FetchedCount(); ++i)
        sel << c.Q_MDFe.ValueAt(i, col).toInt();
    return sel;
}

// The row is counted from zero, as in marcas() and setRowHidden(): marcar(w, 1, 0) unticks the
// second manifest. The change goes through Edit and Post, as an edit in the grid would.
void marcar(TF_eDoc &c, int linha, int valor)
{
    c.Q_MDFe.SetRecNo(linha);
    c.Q_MDFe.Edit();
    c.Q_MDFe.FieldByName(QStringLiteral("SEL")).SetAsInteger(valor);
    c.Q_MDFe.Post();
}

} // namespace

// The fixture is rebuilt around every test function, so database rows, planned answers and
// recorded requests do not carry over from one to the next.
class TestEdocConsole : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;

private Q_SLOTS:
    void init() { f = std::make_unique<Fixtura>(); }
    // Qt Test also runs this after a failed test, so the fixture is released on that path too.
    void cleanup() { f.reset(); }

    void entryFromTheListShowsTheReleasedManifests()
    {
        f->liberado(3);
        f->liberado(1);
        MdfeCadastros::manifesto(*f->db, 2);  // not released
        // Handed over as 3, 1, 2. The grid must show 1 and then 3: sorted by number, with the
        // unreleased 2 left out.
        f->entregar({3, 1, 2});
        InstalaConsoleMDFe();
        QWidget lista;
        // The checks run inside the answer to the modal window. Without this flag the test would
        // pass if the window did not open.
        bool visto = false;
        // A failed QCOMPARE returns from this lambda only, so the window is still answered and
        // closed and the rest of the test runs.
        const auto checar = [&](TF_eDoc &c) {
            visto = true;
            QCOMPARE(F_eDoc, &c);
            QCOMPARE(c.parentWidget(), &lista);
            QCOMPARE(c.Caption(), QStringLiteral("Gerenciador e-Doc"));
            for (QWidget *aba : {c.TabSheetNFe, c.TabSheetCTe, c.TabSheetNFSe, c.TabSheetRomaneio,
                                 c.TabSheetOrdemCompra, c.TabSheetViagem, c.TabSheetDFe})
                QVERIFY2(!c.TabVisible(aba), qPrintable(aba->objectName()));
            QVERIFY(c.TabVisible(c.TabSheetMDFe));
            QVERIFY(c.abaMDFeAtiva());
            QVERIFY(!c.Panel4->isHidden());
            QCOMPARE(c.Q_MDFe.RecordCount(), 2);
            QCOMPARE(c.Q_MDFe.ValueAt(0, c.Q_MDFe.FieldByName(QStringLiteral("NUMERO_MDFE")).Index()).toInt(), 1);
            QCOMPARE(c.Q_MDFe.ValueAt(1, c.Q_MDFe.FieldByName(QStringLiteral("NUMERO_MDFE")).Index()).toInt(), 3);
            QCOMPARE(marcas(c), (QList<int>{1, 1}));
            // The element type is spelled out because the buttons are of different widget classes,
            // from which no common list type is deduced. isHidden() reports the button's own
            // state, independent of whether its parents are on screen.
            for (QWidget *b : std::initializer_list<QWidget *>{c.btnEncerra, c.btnPreview, c.btnExporta})
                QVERIFY2(!b->isHidden(), qPrintable(b->objectName()));
            for (QWidget *b : std::initializer_list<QWidget *>{c.btnInserirCondutor, c.btnComprovante, c.btnInutiliza,
                                                               c.btnDocumentos, c.btnTermoCompromisso,
                                                               c.BtnCertificados})
                QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
            QCOMPARE(c.LblDanfeDacte->text(), QStringLiteral("DAMDFE"));
            QCOMPARE(TF_eDoc::Left(c.LblDanfeDacte), 350);
            QCOMPARE(TF_eDoc::Left(c.btnPreview), 351);
            QCOMPARE(TF_eDoc::Left(c.btnImprime), 429);
            QCOMPARE(c.comboModo->count(), 2);
            QCOMPARE(c.comboModo->itemText(1), QString::fromUtf8("Contingência"));
            QCOMPARE(c.ComboBoxMotivoContingencia->count(), 2);
            QVERIFY(c.pnlStatusComunicacaoManager->isHidden());
            QVERIFY(c.btnEnvia->isEnabled());
        };
        f->dialogs.answerModal([&](QWidget &w) {
            checar(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        std::unique_ptr<TConsoleMDFe> console = CriaConsoleMDFe(&lista);
        QVERIFY(console);
        console->gerenciarMDFe();
        QVERIFY(visto);
        // The console has to be destroyed before the global is checked, since its end is what must
        // reset F_eDoc.
        console.reset();
        QCOMPARE(F_eDoc, nullptr);
        QVERIFY(f->dialogs.unplanned().isEmpty());
    }

    // The one manifest handed over is not released, so the user gets a warning instead of an empty
    // console, and the manager is not contacted.
    void entryWithoutReleasedManifestsShowsNoWindow()
    {
        MdfeCadastros::manifesto(*f->db, 5);
        f->entregar({5});
        Console c;
        f->dialogs.answerMessage(mrOk);
        c->gerenciarMDFe();
        QCOMPARE(f->dialogs.texts(), QStringList{QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado")});
        QCOMPARE(f->dialogs.last()->type, TMsgDlgType::mtWarning);
        QVERIFY(f->manager.peer().requests().isEmpty());
    }

    void everyRequestCarriesTheCredentialCookie()
    {
        f->liberado(1);
        f->entregar({1});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            // The timer tick and the status button add requests to those made on opening, so that
            // the header check covers more than one way of sending.
            w.TimerAtualizaStatusTimer();
            w.btnAtualizaStatus->click();
        });
        const QList<FakePeer::Request> pedidos = f->manager.peer().requests();
        QVERIFY(pedidos.size() >= 3);
        // The headers are counted by hand, ignoring case, because looking up a single value would
        // not reveal a cookie sent twice.
        for (const FakePeer::Request &r : pedidos) {
            int cookies = 0;
            for (const auto &[nome, valor] : r.headers)
                cookies += nome.compare("Cookie", Qt::CaseInsensitive) == 0;
            QCOMPARE(cookies, 1);
            QCOMPARE(r.header("Cookie"), f->cookie());
        }
        const QList<FakePeer::Request> certificado = f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/modo"));
        QVERIFY(!certificado.isEmpty());
        QCOMPARE(certificado.first().queryValue(QStringLiteral("CNPJ")), CnpjEmpresa);
        // The group travels as one value, however it is written.
        QCOMPARE(certificado.first().queryValue(QStringLiteral("Grupo")).replace(QLatin1Char('+'), QLatin1Char(' ')), Grupo);
        // The exact count catches a group broken up into additional parameters.
        QCOMPARE(certificado.first().query.size(), 3);
    }

    void secretsStayOutOfLogsAndMessages()
    {
        // The HTTP trace is a debug category; it is switched on so that there is output to search
        // for secrets.
        QLoggingCategory::setFilterRules(QStringLiteral("kaldo.edoc.http.debug=true"));
        // The message handler is a plain function pointer and cannot capture, so the list is
        // static. It is cleared because a static keeps its content between runs.
        static QStringList trace;
        trace.clear();
        const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            trace << m;
        });
        f->liberado(1);
        f->entregar({1});
        // One status request is made to fail, so that the error texts are searched as well as the
        // normal trace.
        f->manager.peer().fail(QStringLiteral("/ManagerAPIWeb/mdfe/status"), FakePeer::Failure::Status, 1, 500);
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            w.TimerAtualizaStatusTimer();
            w.btnAtualizaStatus->click();
        });
        // Restored before the first check, because a failing check leaves the function and would
        // keep the handler installed for the tests that follow.
        qInstallMessageHandler(anterior);
        QLoggingCategory::setFilterRules(QString());
        // With an empty trace the searches below would pass without proving anything.
        QVERIFY(!trace.isEmpty());
        QString tudo = trace.join(QLatin1Char('\n')) + c->RichProgresso->toPlainText()
                       + f->dialogs.texts().join(QLatin1Char('\n'));
        // to_regclass gives null for a table that does not exist, so the log table is read only
        // where the database has one.
        if (!f->db->scalar(QStringLiteral("select to_regclass('kaldo.log_kaldo')::text")).isNull())
            tudo += f->db->scalar(QStringLiteral("select string_agg(observacao, ' ') from kaldo.log_kaldo")).toString();
        QVERIFY2(!tudo.contains(Senha), qPrintable(tudo));
        QVERIFY(!tudo.contains(QStringLiteral("&x;=Zq")));
        // Shows that the cookie header did reach the trace and was masked there, rather than not
        // being logged.
        QVERIFY(trace.join(QLatin1Char('\n')).contains(QStringLiteral("Cookie: ********")));
    }

    void selectionButtons()
    {
        for (qlonglong id : {1, 2, 3, 4})
            f->liberado(id);
        f->entregar({1, 2, 3, 4});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            // All four start ticked. Unticking index 1 gives 1,0,1,1; the first inversion gives
            // 0,1,0,0 and the second returns to 1,0,1,1.
            marcar(w, 1, 0);
            w.b_InverterSelecao->click();
            QCOMPARE(marcas(w), (QList<int>{0, 1, 0, 0}));
            w.b_InverterSelecao->click();
            QCOMPARE(marcas(w), (QList<int>{1, 0, 1, 1}));
            w.b_DesmarcarTodos->click();
            QCOMPARE(marcas(w), (QList<int>{0, 0, 0, 0}));
            w.b_SelecionarTodos->click();
            QCOMPARE(marcas(w), (QList<int>{1, 1, 1, 1}));
            // A filtered grid unticks only the rows it shows; the reopened
            // query ticks the others again.
            w.cxGridDBTVMDFe->setRowHidden(2, true);
            w.b_DesmarcarTodos->click();
            QCOMPARE(marcas(w), (QList<int>{0, 0, 1, 0}));
            w.cxGridDBTVMDFe->setRowHidden(2, false);
            marcar(w, 3, 1);
            // The addresses are compared: the method must return the console's own query, not
            // another one. Indexes 2 and 3 are ticked at this point, which are manifests 3 and 4.
            QCOMPARE(&w.selecionarMDFe(), &w.Q_MDFeSelecionado);
            QCOMPARE(chave1(), (QList<qlonglong>{3, 4}));
            QCOMPARE(w.Q_MDFeSelecionado.RecordCount(), 2);
            QVERIFY(w.Q_MDFeSelecionado.FindField(QStringLiteral("DATA_HORA_EVENTO")));
            // An empty selection must also empty key 1; otherwise 3 and 4 from the previous call
            // would still be processed.
            w.b_DesmarcarTodos->click();
            w.selecionarMDFe();
            QCOMPARE(chave1(), QList<qlonglong>{});
            QVERIFY(w.Q_MDFeSelecionado.IsEmpty());
        });
    }

    // Both manifests have number 1 and differ in series and id. Ticks matched by number would mix
    // up the two rows, so the selection has to work by id.
    void manifestsOfOneNumberAreTickedEachOnItsOwnRow()
    {
        f->liberado(1);
        f->liberado(2, QStringLiteral("serie = '2', numero_mdfe = 1"));
        f->entregar({1, 2});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            QCOMPARE(marcas(w), (QList<int>{1, 1}));
            w.b_DesmarcarTodos->click();
            QCOMPARE(marcas(w), (QList<int>{0, 0}));
            w.selecionarMDFe();
            QCOMPARE(chave1(), QList<qlonglong>{});
            w.b_InverterSelecao->click();
            w.selecionarMDFe();
            QCOMPARE(chave1(), (QList<qlonglong>{1, 2}));
        });
    }

    void progressLog()
    {
        f->liberado(1);
        f->entregar({1});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            w.RichProgresso->clear();
            // An empty text still takes a line of its own, so these four calls must give four
            // lines, the first one empty.
            w.exibirLog(QString(), clBlack);
            w.exibirLog(QStringLiteral("passo"), clBlack);
            w.exibirLog(QString(), clRed);
            w.exibirLog(QStringLiteral("falhou"), clRed);
            QCOMPARE(linhasLog(w), (QStringList{QString(), QStringLiteral("passo"), QString(), QStringLiteral("falhou")}));
            // The format is read from the first fragment of the line: the red line must be bold,
            // while the black one at block 1 keeps normal weight.
            const QTextBlock ultimo = w.RichProgresso->document()->lastBlock();
            const QTextCharFormat fmt = ultimo.begin().fragment().charFormat();
            QCOMPARE(fmt.foreground().color(), QColor(255, 0, 0));
            QCOMPARE(fmt.fontWeight(), int(QFont::Bold));
            const QTextCharFormat passo = w.RichProgresso->document()->findBlockByNumber(1).begin().fragment().charFormat();
            QCOMPARE(passo.fontWeight(), int(QFont::Normal));
            // After clearing, the first text must land on the first line, without a blank one
            // before it.
            w.RichProgresso->clear();
            w.exibirLog(QStringLiteral("de novo"), clGreen);
            QCOMPARE(linhasLog(w), QStringList{QStringLiteral("de novo")});
        });
    }

    // A long run is followed as it goes: after each line the log shows its
    // last line, even when the clerk had scrolled up.
    void progressLogFollowsItsLastLine()
    {
        f->liberado(1);
        f->entregar({1});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            QScrollBar *barra = w.RichProgresso->verticalScrollBar();
            // Sixty lines are meant to overflow the log. The check on the maximum confirms it,
            // since without a scroll range the next comparison would be zero against zero.
            for (int i = 1; i <= 60; ++i)
                w.exibirLog(QStringLiteral("MDFe %1 adicionado ao lote.").arg(i), i % 2 ? clBlack : clGreen);
            QVERIFY(barra->maximum() > 0);
            QCOMPARE(barra->value(), barra->maximum());
            // Scrolls to the top by hand, so the next line has to bring the view back down.
            barra->setValue(0);
            w.exibirLog(QStringLiteral("Processando retorno..."), clRed);
            QCOMPARE(barra->value(), barra->maximum());
        });
    }

    void progressLogInCountryMode5860()
    {
        // The country is set before the console is created, as part of the configuration it opens
        // with.
        f->db->exec(QStringLiteral("insert into kaldo.config_kaldo (codigo_pais_empresa) values (5860)"));
        f->liberado(1);
        f->entregar({1});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            // No answer is queued for this call: an empty text must not open a box in this mode.
            // The answer for the real message is planned just before it.
            w.exibirLog(QString(), clBlack);
            f->dialogs.answerMessage(mrOk);
            w.exibirLog(QStringLiteral("Falha X"), clRed);
        });
        QCOMPARE(f->dialogs.texts().last(),
                 QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\rFalha X"));
    }

    void printPreferenceIsStoredAtClose()
    {
        // Gives the user an employee row, under whose id the preference is stored;
        // userWithoutEmployeeRowKeepsNoPreference covers the case without one.
        f->employee();
        f->liberado(1);
        f->entregar({1});
        {
            // Each console lives in its own block, so the second one has to read the preference
            // from the database and cannot inherit widget state.
            Console c;
            abrir(*f, c, [&](TF_eDoc &w) {
                QVERIFY(!w.CheckUtilizaImpressaoEdoc->isChecked());
                QVERIFY(w.ComboBoxImpressoras->isHidden());
                w.CheckUtilizaImpressaoEdoc->click();
                QCOMPARE(w.ComboBoxImpressoras->count(), 2);
                QCOMPARE(w.ComboBoxImpressoras->itemText(0), QString::fromUtf8("Expedição"));
                QCOMPARE(w.ComboBoxImpressoras->itemText(1), QStringLiteral("Fiscal"));
                QCOMPARE(w.ComboBoxImpressoras->currentIndex(), 0);
                w.ComboBoxImpressoras->setCurrentIndex(1);
                // Setting the index in code does not close a drop-down list, so the handler for
                // that event is called directly.
                w.ComboBoxImpressorasCloseUp();
                w.close();
            });
        }
        QCOMPARE(f->db->scalar(QStringLiteral("select count(*) from kaldo.usuario_preferencias")).toInt(), 1);
        // The three columns are joined into one text: printer "Fiscal", flag 1 and entity 20 give
        // "Fiscal120".
        QCOMPARE(f->db->scalar(QStringLiteral("select impressora || utiliza_impressao_edoc || id_entidade"
                                              " from kaldo.usuario_preferencias"))
                     .toString(),
                 QStringLiteral("Fiscal120"));
        {
            Console c;
            abrir(*f, c, [&](TF_eDoc &w) {
                QVERIFY(w.CheckUtilizaImpressaoEdoc->isChecked());
                QVERIFY(!w.ComboBoxImpressoras->isHidden());
                QCOMPARE(w.ComboBoxImpressoras->currentText(), QStringLiteral("Fiscal"));
                w.CheckUtilizaImpressaoEdoc->click();
                QVERIFY(w.ComboBoxImpressoras->isHidden());
                w.close();
            });
        }
        // Still one row: the second close must update the preference, not add another.
        QCOMPARE(f->db->scalar(QStringLiteral("select count(*) from kaldo.usuario_preferencias")).toInt(), 1);
        // Joining a null with || gives null in SQL, so the cleared printer is replaced by a
        // visible marker first. Unticking the option stores both a null printer and flag 0.
        QCOMPARE(f->db->scalar(QStringLiteral("select coalesce(impressora, '<null>') || utiliza_impressao_edoc"
                                              " from kaldo.usuario_preferencias"))
                     .toString(),
                 QStringLiteral("<null>0"));
    }

    void userWithoutEmployeeRowKeepsNoPreference()
    {
        f->liberado(1);
        f->entregar({1});
        Console c;
        abrir(*f, c, [&](TF_eDoc &w) {
            // Entity 0 means there is no employee to attach the preference to, so closing the
            // window must not write a row.
            QCOMPARE(EntidadeUsuario, 0);
            QVERIFY(!w.CheckUtilizaImpressaoEdoc->isChecked());
            w.close();
        });
        QCOMPARE(f->db->scalar(QStringLiteral("select count(*) from kaldo.usuario_preferencias")).toInt(), 0);
    }

    void temporaryFolder()
    {
        Console c;
        const QString pasta = c->GetNomeDiretorioTemp();
        // The closing slash lets callers append a file name directly. The folder must not be
        // readable by the group or by others.
        QVERIFY(pasta.endsWith(QLatin1Char('/')));
        QCOMPARE(QFileInfo(pasta).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    }
};

// Supplies the main function with a widget application, which the console's windows need.
QTEST_MAIN(TestEdocConsole)
#include "tst_edocconsole.moc"
