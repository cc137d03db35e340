// The console's entries as the demo launcher opens them (scripts/run
// --console KIND), on the demo database and the demo manager: each entry's
// window of the calling module lists the demo's documents, "Abrir console"
// opens the console on the entry's tab with its toolbar, as a clerk sees it
// on a 1366 × 768 screen; the coupons' point-of-sale screen lists the demo
// coupons with the console's operations, and its send reaches the manager
// (a CF-e SAT's, the SAT's manager).
#include "EntradasConsole.h"
#include "EscolhaDocumentos.h"
#include "PontoDeVendaDemo.h"

#include "edoc/U_eDoc.h"
#include "host/U_Library.h"
#include "support/DbFixture.h"
#include "support/DemoDatabase.h"
#include "support/DemoManager.h"
#include "support/LayoutChecks.h"
#include "support/ScopedSetting.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

constexpr int kLargura = 1366;
constexpr int kAltura = 768;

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

Q_DECLARE_METATYPE(EntradaConsole)

class TestEntradasConsole : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<DemoManager> manager;
    std::unique_ptr<ScriptedDialogs> dialogs;

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        CarregaDemo(*db);
        manager = std::make_unique<DemoManager>();
        // As scripts/run points the demo's settings at its demo manager.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_host = '127.0.0.1', edoc_porta = '%1'"
                                " where edoc_grupo is not null;"
                                "update kaldo_pdv.parametros set edoc_host = '127.0.0.1', edoc_porta = '%1'"
                                " where edoc_grupo is not null")
                     .arg(manager->port()));
        db->exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values"
                                " ('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        dialogs = std::make_unique<ScriptedDialogs>();
        QSqlDatabase host = db->host();
        DBSync(nullptr, &host, nullptr);
    }
    void cleanup()
    {
        LibExit();
        dialogs.reset();
        manager.reset();
        db.reset();
    }

    void everyEntryHasAName()
    {
        for (const DescricaoEntrada &d : EntradasConsole()) {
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
            if (d.entrada != EntradaConsole::Cupom)
                QTest::newRow(qPrintable(d.nome)) << d.entrada;
        }
    }
    void eachEntryOpensTheConsoleOnItsTab()
    {
        QFETCH(EntradaConsole, entrada);
        TEscolhaDocumentosDemo escolha(entrada, db->host());
        QVERIFY2(escolha.grdDocumentos->model()->rowCount() > 0, "the demo has documents of the entry");
        QVERIFY(!escolha.escolhidos().isEmpty());
        QVERIFY(escolha.btnAbrirConsole->isEnabled());

        bool abriu = false;
        dialogs->answerModal([&](QWidget &w) {
            abriu = true;
            auto &console = static_cast<TF_eDoc &>(w);
            // The checks record their failures; the console is answered either way.
            [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&console));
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
        escolha.abrirConsole();
        QVERIFY(abriu);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
        QVERIFY(!F_eDoc);
    }

    void thePointOfSaleScreenSendsACoupon()
    {
        TPontoDeVendaDemo pdv(db->host());
        QVERIFY(pdv.grdCupons->model()->rowCount() >= 2);
        for (QPushButton *b : {pdv.btnEnvia, pdv.btnConsulta, pdv.btnResolve, pdv.btnCancela, pdv.btnInutiliza,
                               pdv.btnImprime, pdv.btnEmail, pdv.btnXml})
            QVERIFY(b->isEnabled());
        QVERIFY(F_eDoc);
        pdv.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pdv));
        const QStringList problemas = LayoutChecks::Problemas(&pdv);
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
        // The demo's NFC-e (the first coupon) is authorised by the demo manager.
        pdv.grdCupons->selectRow(0);
        pdv.btnEnvia->click();
        QCOMPARE(db->scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = 1")).toString(),
                 QStringLiteral("A"));
        QVERIFY(!pdv.mmFita->toPlainText().isEmpty());
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    void theSatReceiptGoesThroughTheSatManager()
    {
        // As scripts/run points the point of sale's SAT at the demo SAT
        // manager and writes its credentials to the settings.
        const ScopedSetting cnpj(QStringLiteral("SatManagerCnpj"), "12345678000195");
        const ScopedSetting grupo(QStringLiteral("SatManagerGrupo"), "SAT");
        const ScopedSetting usuario(QStringLiteral("SatManagerUsuario"), "caixa");
        const ScopedSetting senha(QStringLiteral("SatManagerSenha"), "sat-demo");
        db->exec(QStringLiteral("update kaldo_pdv.pdv set sat_ip = '127.0.0.1', sat_porta = '%1' where sat_ip is not null")
                     .arg(manager->portaSat()));
        TPontoDeVendaDemo pdv(db->host());
        int linha = -1;
        for (int i = 0; i < pdv.grdCupons->model()->rowCount(); ++i) {
            if (pdv.grdCupons->model()->index(i, 0).data().toInt() == 3)
                linha = i;
        }
        QVERIFY2(linha >= 0, "the demo has a CF-e SAT coupon");
        pdv.grdCupons->selectRow(linha);
        for (QPushButton *b : {pdv.btnEnvia, pdv.btnConsulta, pdv.btnCancela})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton *b : {pdv.btnDescarta, pdv.btnInutiliza, pdv.btnImprime, pdv.btnPreview, pdv.btnEmail, pdv.btnXml})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        pdv.btnEnvia->click();
        QCOMPARE(db->scalar(QStringLiteral("select situacao from kaldo_pdv.cupom where id_cupom = 3")).toString(),
                 QStringLiteral("A"));
        QVERIFY(!db->scalar(QStringLiteral("select chave_acesso from kaldo_pdv.cupom where id_cupom = 3")).toString().isEmpty());
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    LayoutChecks::UsaTela(kLargura, kAltura);
    QApplication app(argc, argv);
    TestEntradasConsole test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entradasconsole.moc"
