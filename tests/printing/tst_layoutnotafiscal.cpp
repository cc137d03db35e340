// The invoice print-layout list and editor: a new row's key, the editor's
// check before the designer, the designer on an empty template with the
// three pipelines, its save question on close (stored, committed and read
// from another connection; kept; designer kept open), and the list's
// printer-form routines on the application printer.
#include "printing/U_LayoutNotaFiscal.h"

#include "platform/DBCtrls.h"
#include "platform/FormulariosImpressora.h"
#include "platform/ReportDesigner.h"
#include "platform/ReportPrint.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TField.h"
#include "support/DbFixture.h"
#include "support/FakePrinters.h"
#include "support/FakeSpooler.h"
#include "support/ScriptedDialogs.h"

#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Shared set-up for the tests: a fixture database, scripted dialog answers and the list form with
// its table already open. Members are destroyed only after the destructor body has run, so the
// form is freed while the dialogs and the database still exist.
struct Ambiente
{
    DbFixture db;
    ScriptedDialogs dialogs;
    TF_LayoutNotaFiscal *lista = nullptr;

    Ambiente()
    {
        // The result is discarded; the call matters for its effect, and it comes before the form
        // is created and its table opened.
        db.dataBase();
        lista = TForm::Create<TF_LayoutNotaFiscal>();
        lista->MainTable.Open();
    }
    ~Ambiente() { lista->Free(); }

    // Texts of the message boxes only, in the order shown. Modal forms such as the editor and the
    // designer are also recorded by the script, so they are filtered out here.
    QStringList mensagens() const
    {
        QStringList t;
        for (const auto &s : dialogs.shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                t << s.text;
        }
        return t;
    }
};

} // namespace

class TestLayoutNotaFiscal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so forms registered by one
    // test do not shift the counts and indexes another one expects.
    void init() { FormulariosImpressora::Limpa(); }

    void aNewRowTakesTheSequenceAndNeedsADescription()
    {
        Ambiente a;
        // Uses up the first sequence value, so the new row must get 2. A key made by counting the
        // rows of the empty table would give 1 and fail.
        a.db.exec(QStringLiteral("select nextval('kaldo_fis.sq_layout_nota_fiscal')"));
        QVERIFY(F_LayoutNotaFiscalDetalhe);
        int chave = 0;
        // Starts at -1 so that a handler that never ran cannot pass for the expected 0.
        int planosAposAbrir = -1;
        // Only queued here: the handler runs inside B_NovoClick, while the editor is open, and
        // passes its findings out through the captured locals.
        a.dialogs.answerModal([&](QWidget &w) {
            auto &editor = static_cast<TF_LayoutNotaFiscalDetalhe &>(w);
            chave = a.lista->MainTable.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).AsInteger();
            // Queued before the click, because the message box opens and must be answered during
            // it. The plan count read afterwards shows whether that answer was used.
            a.dialogs.answerMessage();
            editor.B_AbrirArquivo->click();
            planosAposAbrir = a.dialogs.pendingPlans();
            a.lista->MainTable.FieldByName(QStringLiteral("DESCRICAO")).SetValue(QStringLiteral("FACTURA"));
            editor.B_Grava->click();
            return int(mrOk);
        });
        a.lista->B_NovoClick();
        QCOMPARE(chave, 2);
        // No designer came up: the error was the only dialog.
        QCOMPARE(planosAposAbrir, 0);
        QCOMPARE(a.mensagens(), QStringList{QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!")});
        // Entry 0 is the editor itself and entry 1 the error box.
        QCOMPARE(a.dialogs.shown().value(1).type, TMsgDlgType::mtError);
        QCOMPARE(a.db.scalar(QStringLiteral("select descricao from kaldo_fis.layout_nota_fiscal where id_layout_nota_fiscal = 2"))
                     .toString(),
                 QStringLiteral("FACTURA"));
    }

    void theDesignerAsksToSaveOnClose_data()
    {
        QTest::addColumn<QList<int>>("respostas");  // the answers to the save question, in order
        QTest::addColumn<bool>("gravado");
        QTest::newRow("Yes") << QList<int>{mrYes} << true;
        QTest::newRow("No") << QList<int>{mrNo} << false;
        QTest::newRow("Cancel, then No") << QList<int>{mrCancel, mrNo} << false;
    }

    void theDesignerAsksToSaveOnClose()
    {
        QFETCH(QList<int>, respostas);
        QFETCH(bool, gravado);
        Ambiente a;
        a.db.exec(QStringLiteral("insert into kaldo_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao) values (5, 'FACTURA')"));
        // The table was opened before row 5 was inserted through the fixture, so it is reopened to
        // load that row.
        a.lista->MainTable.Close();
        a.lista->MainTable.Open();
        QStringList pipelines;
        QStringList campos;
        QList<bool> fechou;
        QString titulo;
        int bandas = -1;
        bool modificado = false;
        // The two plans nest: the click inside the editor's handler opens the designer, which
        // takes the second plan before the first has returned. The editor ends with mrCancel in
        // every data row, so a stored layout cannot be owed to an mrOk from it.
        a.dialogs.answerModal([&](QWidget &w) {
            static_cast<TF_LayoutNotaFiscalDetalhe &>(w).B_AbrirArquivo->click();
            return int(mrCancel);
        });
        a.dialogs.answerModal([&](QWidget &w) {
            auto &d = static_cast<TReportDesigner &>(w);
            titulo = d.windowTitle();
            bandas = d.Report()->BandCount();
            pipelines = d.Report()->PipelineNames();
            for (int i = 0; i < d.ListaCampos->count(); ++i)
                campos << d.ListaCampos->item(i)->text();
            const auto achados = d.ListaCampos->findItems(QStringLiteral("RBpp_NotaFiscal.numero_documento"), Qt::MatchFixedString);
            // Leaves before first() is called on an empty list; modificado then stays false and
            // the check after the dialogs fails.
            if (achados.isEmpty())
                return int(mrCancel);
            d.ListaCampos->setCurrentItem(achados.first());
            d.BtnInserirCampo->click();
            modificado = d.Modified();
            // Each close() raises the save question once, so its answer is queued just before.
            // Cancel keeps the designer open and close() returns false, which is why that row
            // needs a second answer: mrCancel, mrNo gives false, true.
            for (int r : respostas) {
                a.dialogs.answerMessage(TModalResult(r));
                fechou << d.close();
            }
            return int(mrOk);
        });
        a.lista->B_AlteraClick();
        QCOMPARE(titulo, QStringLiteral("Gerador de Relatórios"));
        QCOMPARE(bandas, 0);
        QVERIFY(modificado);
        QCOMPARE(pipelines.size(), 3);
        for (const QString &p : {QStringLiteral("RBpp_NotaFiscal"), QStringLiteral("RBpp_ItemNota"),
                                 QStringLiteral("RBpp_Imprime_Comprovante_Retencao")}) {
            QVERIFY2(pipelines.contains(p, Qt::CaseInsensitive), qPrintable(pipelines.join(',')));
            // The trailing dot ties the match to field entries of the form pipeline.field, so each
            // pipeline must offer at least one field.
            QVERIFY2(!campos.filter(p + QLatin1Char('.'), Qt::CaseInsensitive).isEmpty(), qPrintable(p));
        }
        // One question per answer: a single text for Yes or No, two for Cancel, then No.
        QCOMPARE(a.mensagens(), QStringList(respostas.size(), QStringLiteral("Deseja salvar as alterações?")));
        QList<bool> esperado;
        for (int r : respostas)
            esperado << (r != mrCancel);
        QCOMPARE(fechou, esperado);
        // Read by the fixture's own connection: committed.
        const QVariant layout =
            a.db.scalar(QStringLiteral("select layout from kaldo_fis.layout_nota_fiscal where id_layout_nota_fiscal = 5"));
        // Row 5 was inserted without a layout, so the column stays null unless the designer saved.
        QCOMPARE(!layout.isNull(), gravado);
        if (gravado) {
            TReport lido;
            lido.LoadFromXml(layout.toString());
            // The stored report carries the row's description as its name, and the inserted field
            // keeps only the part after the pipeline's dot.
            QCOMPARE(lido.Name, QStringLiteral("FACTURA"));
            QVERIFY(lido.FindElement(QStringLiteral("ppDBText1")));
            QCOMPARE(lido.FindElement(QStringLiteral("ppDBText1"))->DataField, QStringLiteral("numero_documento"));
        }
    }

    void theCustomFormOfTheApplicationPrinter()
    {
        Ambiente a;
        FakePrinters printers({QStringLiteral("Matricial")});
        // The size goes in as centimetres and comes out as millimetres: 21 by 30 becomes 210 by
        // 300.
        a.lista->SetCustomForm(QStringLiteral("Custom"), 21, 30);
        QCOMPARE(ReportPrinter().pageLayout().pageSize().size(QPageSize::Millimeter), QSizeF(210, 300));
        const int indice = FormulariosImpressora::IndicePapel(QStringLiteral("Matricial"));
        // Repeating the same name and size must reuse the registered form: still one entry, with
        // its index unchanged at 1.
        a.lista->SetCustomForm(QStringLiteral("Custom"), 21, 30);
        QCOMPARE(FormulariosImpressora::Formularios(QStringLiteral("Matricial")).size(), 1);
        QCOMPARE(FormulariosImpressora::IndicePapel(QStringLiteral("Matricial")), indice);
        QCOMPARE(indice, 1);
        FakeSpooler spooler;
        // Only the name is passed, so the 210x300 in the expected media option has to come from
        // the form registered above.
        a.lista->SetFormToPrinter(QStringLiteral("Custom"));
        QCOMPARE(spooler.calls(QStringLiteral("lpoptions")).last().arguments,
                 (QStringList{"-p", "Matricial", "-o", "media=Custom.210x300mm"}));
    }

    void anUnknownPrinterCannotBeOpened()
    {
        Ambiente a;
        FakePrinters printers(QStringList{});
        try {
            a.lista->SetFormToPrinter(QStringLiteral("Custom"));
            // Reached only when the call returns normally; with an empty printer list it has to
            // throw instead.
            QFAIL("no failure");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("OpenPrinter() failed."));
        }
    }
};

QTEST_MAIN(TestLayoutNotaFiscal)
#include "tst_layoutnotafiscal.moc"
