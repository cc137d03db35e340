// Every text a clerk reads goes through the translation files: on the demo
// environment in English, the manifest list, each page of the editor, the
// console on manifests and on each of its entries, what a send writes in
// the progress log, the boxes it asks and the manual key dialog of the
// service notes show no Portuguese text of the module's own; and no text
// the module asked a translation of went without one. The data they show
// (the demo's names, the manager's own answers) stays as it is.
#include "ConsoleDemoTeste.h"

#include "edoc/U_eDocSetaChaveNFSe.h"
#include "host/U_Library.h"
#include "host/exports/ServicosModulo.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "support/LayoutChecks.h"
#include "support/PaginasEditor.h"
#include "support/TextosIdioma.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

Q_DECLARE_METATYPE(EntradaConsole)

namespace {

constexpr int kIngles = 3;

// The console's labels that show the document's or the manager's data.
const QStringList kRotulosDeDados = {
    QStringLiteral("lblSituacaoNFe"),  QStringLiteral("lblModoNFe"),
    QStringLiteral("lblDestinatarioNFe"), QStringLiteral("lblValorNFe"),   QStringLiteral("DBText4"),
    QStringLiteral("lblProtocolo"),    QStringLiteral("lblProtocoloCancelamento"), QStringLiteral("lblAmbiente"),
    QStringLiteral("lblScan"),         QStringLiteral("lblSefaz"),         QStringLiteral("lblInfoDataCertificado"),
    QStringLiteral("ComboBoxImpressoras"), QStringLiteral("ComboBoxMotivoContingencia"),
};

// The demo manager's own words in its answers, which the log shows as sent.
const QStringList kRespostasDoManager = {
    QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("Autorizado o uso do CT-e"),
    QStringLiteral("Autorizado o uso do MDF-e"), QStringLiteral("Autorizado o uso da NFS-e"),
    QStringLiteral("Autorizada"),
};

} // namespace

class TestTextosIdioma : public QObject, CasoDemo
{
    Q_OBJECT
    TextosIdioma::TradutorVigia vigia;
    std::unique_ptr<TextosIdioma::Catalogo> catalogo;
    QStringList dados;

    // The names the demo's documents carry.
    QStringList dadosDoDemo()
    {
        QStringList nomes = kRespostasDoManager;
        QSqlQuery q(demo->db.host());
        if (!q.exec(QStringLiteral(
                "select nome from kaldo_ven.entidade union select razao_social from kaldo_fis.empresa"
                " union select descricao from kaldo_fin.cidade union select nome from kaldo_mat.estado"
                " union select razao_social from kaldo_fin.cliente union select nome_dest from kaldo_nfe.nota_fiscal"
                " union select emitente_razao_social from kaldo_fis.cte union select tomador_razao_social"
                " from kaldo_fis.cte union select emitente_razao_social from kaldo_fis.mdfe")))
            qFatal("demo names not readable");
        while (q.next())
            nomes << q.value(0).toString();
        nomes.removeAll(QString());
        return nomes;
    }

    QStringList portugueses(const QList<TextosIdioma::Texto> &textos)
    {
        return TextosIdioma::Portugueses(textos, *catalogo, dados);
    }

    QList<TextosIdioma::Texto> daJanela(QWidget &janela)
    {
        return TextosIdioma::DaJanela(&janela, kRotulosDeDados);
    }

    // The boxes asked so far, each as a text.
    QList<TextosIdioma::Texto> dasCaixas()
    {
        QList<TextosIdioma::Texto> textos;
        for (const auto &caixa : dialogs->shown())
            textos << TextosIdioma::DoLog(QStringLiteral("caixa \"%1\"").arg(caixa.caption), caixa.text);
        return textos;
    }

    static void assenta(QWidget &janela)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCoreApplication::processEvents();
    }

    // The manual key dialog of each of `chaves` service notes, read and
    // answered with a key.
    void informaChaves(int chaves, QList<TextosIdioma::Texto> &vistos)
    {
        if (chaves <= 0)
            return;
        dialogs->answerModal([this, chaves, &vistos](QWidget &w) {
            auto &d = static_cast<TF_eDocSetaChaveNFSe &>(w);
            vistos << daJanela(d);
            d.edChave->setText(QStringLiteral("ABCD-XYZW"));
            dialogs->answerMessage();
            informaChaves(chaves - 1, vistos);
            d.B_OKClick();
            return d.ModalResult();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        InstalaServicosModulo();
        InstalaConsoleMDFe();
        catalogo = std::make_unique<TextosIdioma::Catalogo>();
    }
    void init()
    {
        // Asked last: before the module's translators.
        QCoreApplication::installTranslator(&vigia);
        comecaCaso({}, kIngles);
        // What was asked before the language was named is not the clerk's.
        vigia.Limpa();
        dados = dadosDoDemo();
    }
    void cleanup()
    {
        // Before LibExit takes the module's translators away and the windows
        // left speak Portuguese again.
        QCoreApplication::removeTranslator(&vigia);
        terminaCaso();
        const QStringList faltas = vigia.Faltas(*catalogo);
        QVERIFY2(faltas.isEmpty(), qPrintable(QStringLiteral("sem tradução:\n") + faltas.join(QLatin1Char('\n'))));
    }

    // The list, every page of the editor, the console on manifests and what
    // its send writes.
    void theManifestWindowsAndTheirSendSpeakEnglish()
    {
        QList<TextosIdioma::Texto> vistos;
        bool mostrou = false;
        int marcados = 0;
        QStringList encerramento;
        dialogs->answerModal([&](QWidget &w) {
            mostrou = true;
            auto &lista = static_cast<TF_MDFe &>(w);
            assenta(lista);
            vistos << daJanela(lista);
            lista.grdMDFeDBTableView1->setCurrentIndex(lista.grdMDFeDBTableView1->model()->index(0, 1));
            dialogs->answerModal([&](QWidget &e) {
                auto &editor = static_cast<TF_MDFeDetalhe &>(e);
                assenta(editor);
                CadaPaginaDoEditor(editor, [&](const QString &) { vistos << daJanela(editor); });
                editor.B_Sair->click();
                return int(mrCancel);
            });
            lista.B_Altera->click();

            // Two closed manifests in typing, which the console sends.
            QSet<QString> fechados;
            QSqlQuery q(demo->db.host());
            if (!q.exec(QStringLiteral("select numero_mdfe from kaldo_fis.mdfe where situacao_mdfe = 'D'"
                                       " and situacao_fechamento = 'F' and numero_mdfe is not null")))
                qFatal("closed manifests not readable");
            while (q.next())
                fechados << q.value(0).toString();
            QTableView *grade = lista.grdMDFeDBTableView1;
            const int documento = WindowDriver::Column(grade, QCoreApplication::translate("TF_MDFe", "Documento"));
            while (grade->model()->canFetchMore({}))
                grade->model()->fetchMore({});
            for (int linha = 0; linha < grade->model()->rowCount() && documento >= 0 && marcados < 2; ++linha) {
                if (fechados.contains(grade->model()->index(linha, documento).data().toString())
                    && grade->model()->setData(grade->model()->index(linha, 0), Qt::Checked, Qt::CheckStateRole))
                    ++marcados;
            }
            dialogs->answerModal([&](QWidget &c) {
                auto &console = static_cast<TF_eDoc &>(c);
                assenta(console);
                vistos << daJanela(console);
                // The closure's button and question say what they close,
                // beside the window's own exit.
                dialogs->answerMessage(mrNo);
                console.btnEncerra->click();
                encerramento = {console.btnEncerra->text(), dialogs->last() ? dialogs->last()->text : QString()};
                console.btnEnvia->click();
                vistos << TextosIdioma::DoLog(QStringLiteral("progresso"), console.RichProgresso->toPlainText())
                       << daJanela(console);
                console.B_Sair->click();
                return int(mrCancel);
            });
            lista.B_eDoc->click();
            return int(mrCancel);
        });
        Ex_F_MDFe(nullptr, true);
        QVERIFY(mostrou);
        QCOMPARE(marcados, 2);
        QCOMPARE(encerramento.value(0), QStringLiteral("Close MDF-e"));
        QVERIFY2(encerramento.value(1).startsWith(QLatin1String("Do you really want to close this/these MDF-e(s) with SEFAZ")),
                 qPrintable(encerramento.value(1)));
        vistos << dasCaixas();
        const QStringList achados = portugueses(vistos);
        QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QLatin1Char('\n'))));
        QVERIFY(vistos.size() > 100);
    }

    // Each entry's console, and what its send writes and asks.
    void eachEntrySpeaksEnglish_data()
    {
        QTest::addColumn<EntradaConsole>("entrada");
        QTest::addColumn<QList<qlonglong>>("documentos");
        QTest::addColumn<int>("chaves");
        QTest::newRow("nfe") << EntradaConsole::NFe << QList<qlonglong>{97001} << 0;
        QTest::newRow("nfse") << EntradaConsole::NFSe << QList<qlonglong>{98511, 98512} << 2;
        QTest::newRow("cte") << EntradaConsole::CTe << QList<qlonglong>{95901, 95902, 95903, 95904} << 0;
        QTest::newRow("viagem") << EntradaConsole::Viagem << QList<qlonglong>{95951, 97001} << 0;
        QTest::newRow("romaneio") << EntradaConsole::Romaneio << QList<qlonglong>{97101} << 0;
        QTest::newRow("ordem-compra") << EntradaConsole::OrdemCompra << QList<qlonglong>{98500} << 0;
    }
    void eachEntrySpeaksEnglish()
    {
        QFETCH(EntradaConsole, entrada);
        QFETCH(QList<qlonglong>, documentos);
        QFETCH(int, chaves);
        QList<TextosIdioma::Texto> vistos;
        noConsole(entrada, documentos, [&](TF_eDoc &console) {
            QCoreApplication::processEvents();
            vistos << daJanela(console);
            informaChaves(chaves, vistos);
            console.btnEnvia->click();
            vistos << TextosIdioma::DoLog(QStringLiteral("progresso"), console.RichProgresso->toPlainText())
                   << daJanela(console);
        });
        vistos << dasCaixas();
        const QStringList achados = portugueses(vistos);
        QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QLatin1Char('\n'))));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }
};

int main(int argc, char **argv)
{
    LayoutChecks::UsaTela(1366, 768);
    QApplication app(argc, argv);
    TestTextosIdioma test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textosidioma.moc"
