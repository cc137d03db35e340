// The windows behind the console's buttons and the demo launcher's other
// windows, on the demo environment of scripts/run, as a clerk opens them:
// each shows the demo's data and previews or prints it. The module's
// services and the demo's plant routines are installed as the launcher
// installs them.
#include "ConsoleDemoTeste.h"
#include "JanelasDemo.h"
#include "RotinasPlantaDemo.h"

#include "boleto/U_EdocImpressaoBoleto.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "host/exports/ServicosModulo.h"
#include "platform/DBCtrls.h"
#include "platform/PdfViewer.h"
#include "platform/PrintingShellService.h"
#include "printing/U_ImprimeDocumento.h"
#include "printing/U_LayoutNotaFiscal.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "support/AmbienteDemo.h"
#include "support/FakePrinters.h"
#include "support/OfficeFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The lines of every page of a plant form's job.
QStringList linhasDoTrabalho(const TDocumentoTexto &documento)
{
    QStringList linhas;
    for (int p = 1; p <= documento.PaginaCount(); ++p)
        for (int l = 1; l <= documento.Formato().Linhas; ++l)
            linhas << documento.Linha(p, l);
    return linhas;
}

} // namespace

class TestJanelasDemo : public QObject, CasoDemo
{
    Q_OBJECT
    // The files the desktop opened (the office copies).
    QStringList abertos;

    // The modal windows answered with Cancel, by name; `cada` looks at each
    // before it goes.
    void fechaJanelas(int quantas, QStringList &nomes, const std::function<void(QWidget &)> &cada = {})
    {
        for (int i = 0; i < quantas; ++i)
            dialogs->answerModal([&nomes, cada](QWidget &w) {
                nomes << w.objectName();
                if (cada)
                    cada(w);
                return int(mrCancel);
            });
    }

private Q_SLOTS:
    // As the demo launcher does when it starts.
    void initTestCase()
    {
        InstalaServicosModulo();
        InstalaRotinasPlantaDemo();
    }
    void init()
    {
        // The office program opens the rest.
        abertos.clear();
        comecaCaso([this](const QString &arquivo) {
            abertos << arquivo;
            return true;
        });
    }
    void cleanup() { terminaCaso(); }

    // "Documentos" of an authorised invoice with open titles previews their
    // slips merged in one file.
    void theInvoicesDocumentsPreviewItsSlips()
    {
        QStringList janelas;
        int paginas = 0;
        noConsole(EntradaConsole::NFe, {96001}, [&](TF_eDoc &console) {
            QVERIFY(!console.btnDocumentos->isHidden());
            fechaJanelas(1, janelas, [&paginas](QWidget &w) {
                if (auto *v = qobject_cast<TPdfViewer *>(&w))
                    paginas = v->PageCount();
            });
            console.btnDocumentos->click();
        });
        QCOMPARE(janelas, QStringList{QStringLiteral("F_PdfViewer")});
        // One slip per open title of note 4001.
        QCOMPARE(paginas, 2);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // "Certificados" prints the note's products on the plant's form through
    // the demo's plant routine of the chosen document.
    void theCertificatesPrintTheNotesProducts_data()
    {
        QTest::addColumn<bool>("certificado");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("guia de trânsito") << false << "GUIA DE TRANSITO";
        QTest::newRow("certificado sanitário") << true << "CERTIFICADO SANITARIO";
    }
    void theCertificatesPrintTheNotesProducts()
    {
        QFETCH(bool, certificado);
        QFETCH(QString, titulo);
        QStringList linhas;
        QStringList previas;
        noConsole(EntradaConsole::NFe, {96001}, [&](TF_eDoc &console) {
            QVERIFY(!console.BtnCertificados->isHidden());
            dialogs->answerModal([&](QWidget &w) {
                auto &j = static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao &>(w);
                (certificado ? j.rbCertificadoSanitario : j.rbGuiaTransito)->setChecked(true);
                fechaJanelas(1, previas);
                j.B_Visualiza->click();
                if (const TDocumentoTexto *d = j.RDprint1.Documento())
                    linhas = linhasDoTrabalho(*d);
                return int(mrCancel);
            });
            console.BtnCertificados->click();
        });
        QCOMPARE(previas, QStringList{QStringLiteral("F_Preview")});
        const QString texto = linhas.join(QLatin1Char('\n'));
        QVERIFY2(texto.contains(titulo), qPrintable(texto));
        for (const QString &produto : {QStringLiteral("PICANHA BOVINA RESFRIADA EMBALADA A VACUO"),
                                       QStringLiteral("CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO"),
                                       QStringLiteral("ALCATRA BOVINA RESFRIADA EMBALADA A VACUO")})
            QVERIFY2(texto.contains(produto), qPrintable(texto));
        // The closing block: the note, the total weight and the consignee.
        QVERIFY2(texto.contains(QStringLiteral("4001")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("2.000,000")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("DISTRIBUIDORA HORIZONTE LTDA")), qPrintable(texto));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // "Documentos" of a subcontracted CT-e offers its contract, its
    // shipper's declaration, its freight letter and its trip's fuelling
    // orders, and previews them.
    void theSubcontractedCTesDocumentsOfferEachKind()
    {
        OfficeFixtures::ExecutorGravador libreOffice;
        QList<bool> habilitadas;
        QStringList janelas;
        QStringList mensagens;
        noConsole(EntradaConsole::CTe, {41001}, [&](TF_eDoc &console) {
            QCOMPARE(WindowDriver::TickRows(console.cxGridDBTCTeAvulso, QStringLiteral("Documento"), QStringLiteral("41001"), 1),
                     1);
            dialogs->answerModal([&](QWidget &w) {
                auto &d = static_cast<TF_eDocImpressaoDocumentos &>(w);
                for (QCheckBox *c : {d.chkContrato, d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento})
                    habilitadas << (c->isEnabled() && c->isChecked());
                fechaJanelas(3, janelas);
                dialogs->answerMessage();
                d.B_Visualiza->click();
                return int(mrCancel);
            });
            console.btnDocumentos->click();
        });
        QCOMPARE(habilitadas, QList<bool>({true, true, true, true}));
        QCOMPARE(janelas, QStringList({QStringLiteral("F_Preview"), QStringLiteral("F_Preview"),
                                       QStringLiteral("F_Preview")}));
        for (const ScriptedDialogs::Shown &s : dialogs->shown())
            if (s.kind == ScriptedDialogs::Kind::Message)
                mensagens << s.text;
        QCOMPARE(mensagens, QStringList{QStringLiteral("Processo Concluído!")});
        // The contract filled for the CT-e, opened for the office program.
        QCOMPARE(abertos.size(), 1);
        const QString contrato = OfficeFixtures::TextoXml(OfficeFixtures::Entrada(abertos.first(), QStringLiteral("content.xml")));
        QVERIFY2(contrato.contains(QStringLiteral("CT-e nº 41001")), qPrintable(contrato));
        QVERIFY2(contrato.contains(QStringLiteral("Rogério Autônomo")), qPrintable(contrato));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // "Monitoramento" sends the trip of the invoice's load list to the SOAP
    // trip service and records it handed over.
    void theMonitoringSendsTheLoadListsTrip()
    {
        QString log;
        noConsole(EntradaConsole::NFe, {96001}, [&](TF_eDoc &console) {
            QVERIFY(!console.BtnMonitoramento->isHidden());
            dialogs->answerMessage(mrYes);
            console.BtnMonitoramento->click();
            log = console.RichProgresso->toPlainText();
        });
        QVERIFY2(log.contains(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 97001")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Envio do XML Concluído!")), qPrintable(log));
        QCOMPARE(demo->db.scalar(QStringLiteral("select status_monitoramento from kaldo_ven.romaneio"
                                                " where sequencial_romaneio = 97001"))
                     .toString(),
                 QStringLiteral("A"));
        QCOMPARE(dialogs->shown().last().text, QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    void everyWindowOfTheLauncherHasAName()
    {
        for (const DescricaoJanela &d : JanelasDemo()) {
            QCOMPARE(JanelaPorNome(d.nome), std::optional(d.janela));
            QCOMPARE(JanelaPorNome(d.nome.toUpper()), std::optional(d.janela));
        }
        QVERIFY(!JanelaPorNome(QStringLiteral("console")));
        QCOMPARE(NomesJanelas(), QStringLiteral("boletos, layouts, modelos"));
    }

    // The slip window, shown, prints the slips of the chosen notes' titles
    // straight to the printer, one per title.
    void theSlipWindowPrintsTheChosenNotesSlips()
    {
        FakePrinters impressora;
        TEscolhaDocumentosDemo escolha(EscolhaBoletos(), demo->db.host());
        QVERIFY(escolha.grdDocumentos->model()->rowCount() >= 3);
        bool visivel = false;
        NaJanelaDemo<TF_eDocImpressaoBoleto>(*dialogs, escolha, {96001}, [&](TF_eDocImpressaoBoleto &janela) {
            visivel = janela.B_ImpressaoLaser->isVisibleTo(&janela);
            janela.B_ImpressaoLaser->click();
        });
        QVERIFY(visivel);
        // One slip per open title of note 4001, on the default printer.
        QCOMPARE(impressora.jobs().size(), 2);
        for (const FakePrinters::Job &j : impressora.jobs()) {
            QCOMPARE(j.printer, QStringLiteral("Fila Padrão"));
            QVERIFY(QFileInfo(j.file).size() > 0);
        }
        QCOMPARE(demo->db.scalar(QStringLiteral("select count(*) from kaldo.clausula_in where chave = 9")).toInt(), 0);
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // The layout list shows the demo's layout of pre-printed invoices.
    void theLayoutListShowsTheDemosLayouts()
    {
        QStringList layouts;
        dialogs->answerModal([&](QWidget &w) {
            auto &lista = static_cast<TF_LayoutNotaFiscal &>(w);
            for (lista.MainTable.First(); !lista.MainTable.Eof(); lista.MainTable.Next())
                layouts << lista.MainTable.FieldByName(QStringLiteral("DESCRICAO")).AsString();
            return int(mrCancel);
        });
        AbreJanelaDemo(JanelaDemo::Layouts);
        QVERIFY2(layouts.contains(QStringLiteral("FACTURA CONTADO")), qPrintable(layouts.join(QLatin1Char(','))));
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }

    // The document models hold one of each kind, each previewed: the
    // report models in the viewer, the office models filled for the
    // office program.
    void theDocumentModelsPreviewOneOfEachKind_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("janela");      // the preview's window; none for office models
        QTest::addColumn<QString>("preenchido");  // a value the office copy carries
        QTest::newRow("relatório") << "106001" << "CT-e emitidos no período" << "F_Preview" << "";
        QTest::newRow("DOCX") << "106004" << "Declaração de recebimento de mercadorias" << "" << "41001";
    }
    void theDocumentModelsPreviewOneOfEachKind()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, descricao);
        QFETCH(QString, janela);
        QFETCH(QString, preenchido);
        OfficeFixtures::ExecutorGravador libreOffice;
        QString lido;
        QStringList janelas;
        QStringList copias;
        dialogs->answerModal([&](QWidget &w) {
            auto &d = static_cast<TF_ImprimeDocumento &>(w);
            d.edtDocumento->setText(modelo);
            d.edtDocumentoExit(nullptr);
            lido = d.lblDocumento->text();
            if (!janela.isEmpty())
                fechaJanelas(1, janelas);
            else
                dialogs->answerMessage();
            d.B_Visualiza->click();
            copias = d.DocOpenOffice;
            return int(mrCancel);
        });
        AbreJanelaDemo(JanelaDemo::Modelos);
        QCOMPARE(lido, descricao);
        QCOMPARE(janelas, janela.isEmpty() ? QStringList() : QStringList{janela});
        if (!preenchido.isEmpty()) {
            QCOMPARE(copias.size(), 1);
            QCOMPARE(abertos, copias);
            QVERIFY(OfficeFixtures::TextoXml(OfficeFixtures::Entrada(copias.first(), QStringLiteral("word/document.xml")))
                        .contains(preenchido));
        }
        QVERIFY2(dialogs->unplanned().isEmpty(), qPrintable(dialogs->unplanned().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestJanelasDemo)
#include "tst_janelasdemo.moc"
