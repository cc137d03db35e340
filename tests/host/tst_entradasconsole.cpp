// The console's entries as the demo launcher opens them (scripts/run
// --console KIND), on the demo database and the demo manager: each entry's
// window of the calling module lists the demo's documents, "Abrir console"
// opens the console on the entry's tab with its toolbar, as a clerk sees it
// on a 1366 × 768 screen; the coupons' point-of-sale screen lists the demo
// coupons with the console's operations, and its send reaches the manager
// (a CF-e SAT's, the SAT's manager).
#include "ConsoleDemoTeste.h"
#include "EntradasConsole.h"
#include "EscolhaDocumentos.h"
#include "PontoDeVendaDemo.h"

#include "edoc/U_eDoc.h"
#include "support/AmbienteDemo.h"
#include "support/LayoutChecks.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

// Drives the demo launcher's windows on the demo environment and checks what they show and what
// reaches the database. The document entries go through TEscolhaDocumentosDemo to a modal TF_eDoc,
// which is inspected from inside the scripted answer; the coupon tests work on TPontoDeVendaDemo
// directly. As checks inside an answer run only if the window opens, those tests also keep a flag
// that it did. Tests end by requiring that no unplanned dialog appeared, where dialogs may come
// up. The screen size here is set in main, before the application exists.
constexpr int kLargura = 1366;
constexpr int kAltura = 768;

// Gives the console tab an entry should open on. Cupom has no tab and yields null, so the tests
// that use this leave it out. The switch has no default, which lets the compiler warn when a new
// entry is not handled.
QWidget *abaDaEntrada(const TF_eDoc &c, EntradaConsole entrada)
{
    switch (entrada) {
    case EntradaConsole::NFe:
        return c.TabSheetNFe;
    case EntradaConsole::NFSe:
        return c.TabSheetNFSe;
    case EntradaConsole::CTe:
        return c.TabSheetCTe;
    case EntradaConsole::Viagem:
        return c.TabSheetViagem;
    case EntradaConsole::Romaneio:
        return c.TabSheetRomaneio;
    case EntradaConsole::OrdemCompra:
        return c.TabSheetOrdemCompra;
    case EntradaConsole::Cupom:
        break;
    }
    return nullptr;
}

} // namespace

// Lets the enum travel through QTest's data table, whose columns are stored by metatype. It has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(EntradaConsole)

class TestEntradasConsole : public QObject
{
    Q_OBJECT
    std::unique_ptr<AmbienteDemo> demo;
    // Made after the environment and dropped before it, in cleanup as well as by the order of
    // declaration.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Points into demo and owns nothing, so it is usable only between init and cleanup.
    DbFixture *db = nullptr;

private Q_SLOTS:
    void init()
    {
        demo = std::make_unique<AmbienteDemo>();
        db = &demo->db;
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        dialogs.reset();
        demo.reset();
    }

    void everyEntryHasAName()
    {
        for (const DescricaoEntrada &d : EntradasConsole()) {
            // Each name must lead back to its own entry, in upper case too; a name that is not an
            // entry gives an empty optional.
            QCOMPARE(EntradaPorNome(d.nome), std::optional(d.entrada));
            QCOMPARE(EntradaPorNome(d.nome.toUpper()), std::optional(d.entrada));
        }
        QVERIFY(!EntradaPorNome(QStringLiteral("mdfe")));
        QCOMPARE(NomesEntradas(), QStringLiteral("nfe, nfse, cte, viagem, romaneio, ordem-compra, cupom"));
    }

    void eachEntryOpensTheConsoleOnItsTab_data()
    {
        QTest::addColumn<EntradaConsole>("entrada");
        for (const DescricaoEntrada &d : EntradasConsole()) {
            // Coupons open the point-of-sale screen instead of the console on a tab, and have
            // their own tests below.
            if (d.entrada != EntradaConsole::Cupom)
                QTest::newRow(qPrintable(d.nome)) << d.entrada;
        }
    }
    void eachEntryOpensTheConsoleOnItsTab()
    {
        QFETCH(EntradaConsole, entrada);
        TEscolhaDocumentosDemo escolha(entrada, db->host());
        QVERIFY2(escolha.grdDocumentos->model()->rowCount() > 0, "the demo has documents of the entry");
        // Nothing is selected here by the test: the chooser must come up with documents already
        // chosen and its button ready.
        QVERIFY(!escolha.escolhidos().isEmpty());
        QVERIFY(escolha.btnAbrir->isEnabled());

        bool abriu = false;
        // The answer is registered before abrir(), which shows the window modally, so the checks
        // have to run from inside it.
        dialogs->answerModal([&](QWidget &w) {
            abriu = true;
            // The cast is unchecked and relies on these entries opening a TF_eDoc; an entry that
            // opens another window must not come through here.
            auto &console = static_cast<TF_eDoc &>(w);
            // The checks record their failures; the console is answered either way.
            [&] {
                // A failed QVERIFY does a plain return. That leaves only this inner lambda, so the
                // outer one still returns the int that closes the window.
                QVERIFY(QTest::qWaitForWindowExposed(&console));
                // Runs the events still queued after the window appears, so that tab, buttons and
                // layout are read in their settled state.
                QCoreApplication::processEvents();
                QWidget *aba = abaDaEntrada(console, entrada);
                QCOMPARE(console.ActivePage(), aba);
                QVERIFY(console.TabVisible(aba));
                for (QToolButton *b : {console.btnEnvia, console.btnResolve, console.btnCancela, console.btnImprime})
                    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->objectName()));
                const QStringList problemas = LayoutChecks::Problemas(&console);
                QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
            }();
            return int(mrCancel);
        });
        escolha.abrir();
        // Without this the test would pass when no window opened, since none of the checks above
        // would have run.
        QVERIFY(abriu);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
        // The global console pointer must be null again once the window has closed.
        QVERIFY(!F_eDoc);
    }

    // An authorised demo invoice shows its recipient, its total in the
    // money format and its authorisation's protocol from the first sight.
    void anAuthorisedDemoInvoiceShowsWhole_data()
    {
        QTest::addColumn<qlonglong>("nota");
        QTest::addColumn<QString>("destinatario");
        QTest::addColumn<QString>("valor");
        // The row is labelled with the invoice number, while the id selected in the chooser is
        // 96001. The amount is expected as text, with a point for thousands and a comma for
        // decimals.
        QTest::newRow("4001") << qlonglong(96001) << "Supermercados Paulista Ltda" << "15.320,40";
        QTest::newRow("4002") << qlonglong(96002) << "Casa do Construtor Campinas" << "8.740,00";
    }
    void anAuthorisedDemoInvoiceShowsWhole()
    {
        QFETCH(qlonglong, nota);
        QFETCH(QString, destinatario);
        QFETCH(QString, valor);
        bool visto = false;
        NoConsoleDemo(*dialogs, db->host(), EntradaConsole::NFe, {nota}, [&](TF_eDoc &c) {
            visto = true;
            QCOMPARE(c.lblSituacaoNFe->text(), QStringLiteral("Autorizada"));
            QCOMPARE(c.lblDestinatarioNFe->text(), destinatario);
            QCOMPARE(c.lblValorNFe->text(), valor);
            // The protocol is matched by its form: a 1 and fourteen more digits, a dash, then a
            // date and a time to the second.
            QVERIFY2(QRegularExpression(QStringLiteral("^1\\d{14} - \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                         .match(c.lblProtocolo->text())
                         .hasMatch(),
                     qPrintable(c.lblProtocolo->text()));
        });
        QVERIFY(visto);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    void thePointOfSaleScreenSendsACoupon()
    {
        TPontoDeVendaDemo pdv(db->host());
        QVERIFY(pdv.grdCupons->model()->rowCount() >= 2);
        for (QPushButton *b : {pdv.btnEnvia, pdv.btnConsulta, pdv.btnResolve, pdv.btnCancela, pdv.btnInutiliza,
                               pdv.btnImprime, pdv.btnEmail, pdv.btnXml})
            QVERIFY(b->isEnabled());
        // Unlike the console entries, this screen has F_eDoc set as soon as it is built, before
        // any console window is opened.
        QVERIFY(F_eDoc);
        pdv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pdv));
        const QStringList problemas = LayoutChecks::Problemas(&pdv);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
        // The demo's NFC-e (the first coupon) is authorised by the demo manager.
        pdv.grdCupons->selectRow(0);
        // click() runs its handler before it returns, so the coupon's new status can be read from
        // the database at once.
        pdv.btnEnvia->click();
        QCOMPARE(db->scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = 1")).toString(),
                 QStringLiteral("A"));
        QVERIFY(!pdv.mmFita->toPlainText().isEmpty());
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    void theSatReceiptGoesThroughTheSatManager()
    {
        // The point of sale's SAT points at the demo SAT manager, whose
        // credentials are settings, as scripts/run makes them.
        TPontoDeVendaDemo pdv(db->host());
        // The coupon is looked up by its id, 3, in the first column, so the test does not depend
        // on the row order; -1 means it was not found.
        int linha = -1;
        for (int i = 0; i < pdv.grdCupons->model()->rowCount(); ++i) {
            if (pdv.grdCupons->model()->index(i, 0).data().toInt() == 3)
                linha = i;
        }
        QVERIFY2(linha >= 0, "the demo has a CF-e SAT coupon");
        pdv.grdCupons->selectRow(linha);
        // The selected coupon decides which buttons work: a CF-e SAT can be sent, queried and
        // cancelled, and the operations in the next list must be off. Sending needs this too, as
        // click() does nothing on a disabled button.
        for (QPushButton *b : {pdv.btnEnvia, pdv.btnConsulta, pdv.btnCancela})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton *b : {pdv.btnDescarta, pdv.btnInutiliza, pdv.btnImprime, pdv.btnPreview, pdv.btnEmail, pdv.btnXml})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        pdv.btnEnvia->click();
        QCOMPARE(db->scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = 3")).toString(),
                 QStringLiteral("A"));
        // Authorisation must also have stored an access key on the coupon, not only changed its
        // status.
        QVERIFY(!db->scalar(QStringLiteral("select chave_acesso from kaldo_pdv.cupom where id_cupom = 3")).toString().isEmpty());
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }
};

// Written out instead of using QTEST_MAIN because UsaTela has to run before QApplication is
// constructed, and the macro leaves no place for it.
int main(int argc, char **argv)
{
    LayoutChecks::UsaTela(kLargura, kAltura);
    QApplication app(argc, argv);
    TestEntradasConsole test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entradasconsole.moc"
