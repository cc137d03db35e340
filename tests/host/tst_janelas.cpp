// The windows as a clerk sees them on a 1366 × 768 screen, opened as
// scripts/run opens them (demo data, DBSync, the modal manifest list): the
// list, the editor's pages, the console and the PDF viewer of its preview.
// Each is inside the screen, shows every toolbar action on its toolbar and
// cuts no label, button or grid title. The demo's manifests show their
// series as the editor and "Novo" do, and their CT-e with key and trip.
#include "edoc/U_eDoc.h"
#include "host/U_Library.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "platform/PrintingShellService.h"
#include "support/DbFixture.h"
#include "support/DemoDatabase.h"
#include "support/FakeManager.h"
#include "support/FakeManagerImpressao.h"
#include "support/LayoutChecks.h"
#include "support/PaginasEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <QToolButton>

namespace {

constexpr int kLargura = 1366;
constexpr int kAltura = 768;

QString relatorio(const QStringList &problemas)
{
    return problemas.join(QLatin1Char('\n'));
}

} // namespace

// A test passes its checks as a lambda to abreLista, which runs them while the modal list is open.
// Windows opened from there nest the same way: the answer is queued with answerModal first, then
// the button is clicked, and the click comes back once the window has been answered. Results leave
// the lambdas through captured locals, which are compared after the click.
class TestJanelas : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    // Built on *manager, so it is created after the manager and released before it.
    std::unique_ptr<FakeManagerImpressao> impressao;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Installed by address in init, so cleanup puts the earlier service back while this object
    // still exists.
    PrintingShellService shell;
    ShellService *shellAnterior = nullptr;

    // The window settles its layout before it is looked at.
    static void assenta(QWidget &janela)
    {
        // A failing QVERIFY returns from this helper only. The test is marked as failed, but the
        // caller goes on with its next line.
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCoreApplication::processEvents();
    }

    // `onde` heads the failure text, so a report tells which window or editor page has the listed
    // problems.
    static void confere(QWidget &janela, const QString &onde)
    {
        const QStringList problemas = LayoutChecks::Problemas(&janela);
        QVERIFY2(problemas.isEmpty(), qPrintable(onde + QStringLiteral(":\n") + relatorio(problemas)));
    }

    // The modal list of scripts/run, handed to `usuario` while it shows.
    void abreLista(const std::function<void(TF_MDFe &)> &usuario)
    {
        // The checks in `usuario` run only if the list opens. Without this flag a list that never
        // showed would let the test pass with nothing checked.
        bool mostrou = false;
        dialogs->answerModal([&](QWidget &w) {
            mostrou = true;
            // The cast is unchecked: it relies on the manifest list being the first modal window
            // to show after Ex_F_MDFe is called.
            auto &lista = static_cast<TF_MDFe &>(w);
            assenta(lista);
            usuario(lista);
            return int(mrCancel);
        });
        QSqlDatabase host = db->host();
        DBSync(nullptr, &host, nullptr);
        Ex_F_MDFe(nullptr, true);
        QVERIFY(mostrou);
        // A message or window that no test planned for ends up here with its text. This is also
        // how an unexpected question on leaving the editor or the console is noticed.
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    static QTableView *grade(TF_MDFe &lista) { return lista.grdMDFeDBTableView1; }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        CarregaDemo(*db);
        manager = std::make_unique<FakeManager>();
        impressao = std::make_unique<FakeManagerImpressao>(*manager);
        // The manager must already exist, since its port goes into the parameters. Rows without an
        // edoc_grupo keep their values.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = '%1'"
                                " where edoc_grupo is not null")
                     .arg(manager->port()));
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values"
                                " ('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        dialogs = std::make_unique<ScriptedDialogs>();
        // This machine's desktop has no program for PDF files.
        shell.DesktopOpen = [](const QString &) { return false; };
        // Install hands back the service it replaces, which cleanup needs. DesktopOpen is set
        // beforehand, so the service never runs here without it.
        shellAnterior = ShellService::Install(&shell);
        InstalaConsoleMDFe();
    }
    void cleanup()
    {
        // LibExit comes first, while the database, the dialogs and the installed shell service it
        // may still use are alive. Qt Test calls cleanup after a failed test too, so the next init
        // starts from the same state.
        LibExit();
        ShellService::Install(shellAnterior);
        dialogs.reset();
        impressao.reset();
        manager.reset();
        db.reset();
    }

    void theScreenIsTheClerks()
    {
        // The layout checks of the other tests mean something only at this size; this one fails
        // when the setting made in main did not take effect.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, kLargura, kAltura));
    }

    void theListShowsItsToolbarFiltersAndGrid()
    {
        abreLista([](TF_MDFe &lista) {
            confere(lista, QStringLiteral("lista"));
            // Every column of the grid on screen, and a useful number of rows.
            QTableView *g = grade(lista);
            const int ultima = g->model()->columnCount() - 1;
            // The last column's left edge plus its width is where the columns end. One that starts
            // at 1180 and is 90 wide ends at 1270, which fits a viewport of 1270 but not one of
            // 1269.
            QVERIFY2(g->columnViewportPosition(ultima) + g->columnWidth(ultima) <= g->viewport()->width(),
                     qPrintable(QStringLiteral("colunas até %1, grade de %2, janela de %3")
                                    .arg(g->columnViewportPosition(ultima) + g->columnWidth(ultima))
                                    .arg(g->viewport()->width())
                                    .arg(lista.width())));
            // Ten rows of the default height: with rows of 24 pixels the viewport needs at least
            // 240.
            QVERIFY(g->viewport()->height() >= 10 * g->verticalHeader()->defaultSectionSize());
            // No blank band: the filters follow the toolbar at once.
            const QWidget *filtros = lista.pnlPesquisa;
            // QRect::bottom() is top plus height minus one, so a bar from 0 with height 40 gives
            // 39, and filters starting right under it at 40 measure a gap of 1.
            const int abaixoDaBarra = lista.ToolBar.Panel_ToolBar->geometry().bottom();
            QVERIFY2(filtros->mapTo(&lista, QPoint()).y() - abaixoDaBarra <= 12,
                     qPrintable(QString::number(filtros->mapTo(&lista, QPoint()).y() - abaixoDaBarra)));
            for (QToolButton *b : {lista.b_SelecionarTodos, lista.b_DesmarcarTodos, lista.b_InverterSelecao})
                QCOMPARE(b->text(), b->toolTip());
        });
    }

    void everyPageOfTheEditor()
    {
        abreLista([this](TF_MDFe &lista) {
            // If no row matches, QVERIFY leaves only this lambda; abreLista still answers the list
            // and closes it.
            QVERIFY(WindowDriver::SelectRow(grade(lista), QStringLiteral("Situação"), QStringLiteral("Aberto")));
            bool editou = false;
            dialogs->answerModal([&](QWidget &w) {
                editou = true;
                auto &editor = static_cast<TF_MDFeDetalhe &>(w);
                assenta(editor);
                CadaPaginaDoEditor(editor, [&](const QString &pagina) {
                    confere(editor, QStringLiteral("editor, página ") + pagina);
                });
                // Nothing was changed: leaving asks nothing.
                editor.B_Sair->click();
                return int(mrCancel);
            });
            lista.B_Altera->click();
            QVERIFY(editou);
        });
    }

    // The demo's manifests, the editor and "Novo" write the series alike
    // (three digits, as the numbering proposes it).
    void theSeriesShowsInOneForm()
    {
        abreLista([this](TF_MDFe &lista) {
            QTableView *g = grade(lista);
            QVERIFY(WindowDriver::SelectRow(g, QStringLiteral("Situação"), QStringLiteral("Aberto")));
            // SelectRow has made the matching row current, so the series is read from the same
            // manifest that B_Altera opens below.
            const QString naLista =
                g->model()->index(g->currentIndex().row(), WindowDriver::Column(g, QStringLiteral("Série"))).data().toString();
            QString noEditor, noNovo;
            // Read while the editor shows; the modal answer ends it.
            const auto serieDoEditor = [this](QString &serie) {
                // This inner lambda runs after serieDoEditor has returned. The reference stays
                // valid because it names noEditor or noNovo, which live until both clicks are
                // done.
                dialogs->answerModal([&serie](QWidget &w) {
                    serie = static_cast<TF_MDFeDetalhe &>(w).dbeSerie->text();
                    return int(mrCancel);
                });
            };
            serieDoEditor(noEditor);
            lista.B_Altera->click();
            serieDoEditor(noNovo);
            lista.B_Novo->click();
            // The fixed text pins the three digits; comparing the three places only with each
            // other would also accept "1" everywhere.
            QCOMPARE(naLista, QStringLiteral("001"));
            QCOMPARE(noEditor, naLista);
            QCOMPARE(noNovo, naLista);
        });
    }

    // The CT-e of a demo manifest show their CT-e and trip beside the key,
    // and the sums under the grid say what they are.
    void theDocumentsPageShowsEachCTeWithItsTrip()
    {
        abreLista([this](TF_MDFe &lista) {
            QVERIFY(WindowDriver::SelectRow(grade(lista), QStringLiteral("Situação"), QStringLiteral("Aberto")));
            QStringList vazias;
            int linhas = 0;
            QString legendas;
            dialogs->answerModal([&](QWidget &w) {
                auto &editor = static_cast<TF_MDFeDetalhe &>(w);
                assenta(editor);
                // The page and its first tab are brought to the front before reading, because
                // isVisible() below is false for a label on a page that is not current.
                editor.pgcMDFe->setCurrentWidget(editor.tabDocumentos);
                editor.tbcDocumentos->setCurrentIndex(0);
                QCoreApplication::processEvents();
                const QAbstractItemModel *m = editor.grdDocumentos->model();
                linhas = m->rowCount();
                for (const QString &titulo : {QStringLiteral("Chave"), QStringLiteral("Viagem"), QStringLiteral("Chave de Acesso")}) {
                    const int coluna = WindowDriver::Column(editor.grdDocumentos, titulo);
                    for (int linha = 0; linha < linhas; ++linha) {
                        // A missing column counts as empty in every row, and the test on `coluna`
                        // keeps it from being used as an index. With two rows and no "Viagem"
                        // column the list gets "Viagem, linha 1" and "Viagem, linha 2".
                        if (coluna < 0 || m->index(linha, coluna).data().toString().trimmed().isEmpty())
                            vazias << QStringLiteral("%1, linha %2").arg(titulo).arg(linha + 1);
                    }
                }
                for (const char *nome : {"lblSomaValorDocumentosTitulo", "lblSomaPesoDocumentosTitulo"}) {
                    // A label that is missing or hidden adds nothing, so the joined text compared
                    // below comes out shorter and the test fails.
                    if (auto *legenda = editor.findChild<QLabel *>(QString::fromLatin1(nome)); legenda && legenda->isVisible())
                        legendas += legenda->text();
                }
                editor.B_Sair->click();
                return int(mrCancel);
            });
            lista.B_Altera->click();
            // With no rows the loop above finds nothing empty, so an empty grid has to fail here.
            QVERIFY(linhas > 0);
            QVERIFY2(vazias.isEmpty(), qPrintable(vazias.join(QLatin1Char('\n'))));
            QCOMPARE(legendas, QStringLiteral("Valor Total:Peso Total:"));
        });
    }

    void theConsoleAndThePreviewOfAManifest()
    {
        abreLista([this](TF_MDFe &lista) {
            QVERIFY(WindowDriver::TickRows(grade(lista), QStringLiteral("Situação"), QStringLiteral("Emitido"), 2) > 0);
            bool gerenciou = false;
            QString visualizou;
            dialogs->answerModal([&](QWidget &w) {
                gerenciou = true;
                auto &console = static_cast<TF_eDoc &>(w);
                assenta(console);
                confere(console, QStringLiteral("console"));
                // Queued inside the console's answer, before btnPreview is clicked, so it goes to
                // the window the preview opens.
                dialogs->answerModal([&](QWidget &v) {
                    visualizou = v.objectName();
                    assenta(v);
                    confere(v, QStringLiteral("visualização"));
                    return int(mrCancel);
                });
                // The click returns after the viewer has been answered, so B_Sair is pressed with
                // the console in front again.
                console.btnPreview->click();
                console.B_Sair->click();
                return int(mrCancel);
            });
            lista.B_eDoc->click();
            QVERIFY(gerenciou);
            // The name stays empty if no preview opened, so this covers both that one appeared and
            // that it was the PDF viewer.
            QCOMPARE(visualizou, QStringLiteral("F_PdfViewer"));
        });
    }
};

int main(int argc, char **argv)
{
    // Must come before QApplication, because Qt sets up its screens while the application object
    // is constructed.
    LayoutChecks::UsaTela(kLargura, kAltura);
    QApplication app(argc, argv);
    TestJanelas test;
    // qExec returns the number of failed tests, so the exit status is 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_janelas.moc"
