// Invoices on pre-printed forms from the console of a company without
// electronic invoices: the selection's refusals, the number confirmation,
// each invoice printed from its category's layout on a PDF-backed printer
// and marked printed, a category without layout, a status that cannot be
// written, the panel's cancellations and the panel's enabled buttons.
#include "NFeCancelamentoFixtura.h"

#include "edoc/U_eDocValidaNumeroNota.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/DBCtrls.h"
#include "platform/core/ExceptionText.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"

#include <QPushButton>
#include <QTest>
#include <QGroupBox>

using namespace NFeCancelamentoFixtura;

namespace {

// A layout printing the invoice's number, its category and the first item.
const QString kLayout = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="2" name="x" units="mm" dataPipeline="RBpp_NotaFiscal">
  <page paper="Custom" width="180" height="180" orientation="portrait"
        marginLeft="5" marginTop="5" marginRight="5" marginBottom="5"/>
  <band kind="detail" name="ppDetailBand1" height="40">
    <element kind="label" name="Rotulo" left="0" top="0" width="30" height="6"><text>FACTURA</text></element>
    <element kind="dbText" name="Numero" left="40" top="0" width="40" height="6" field="numero_documento"/>
    <element kind="dbText" name="Categoria" left="0" top="10" width="80" height="6" field="desc_categoria"/>
    <element kind="dbText" name="Condicao" left="90" top="10" width="40" height="6" field="condicao_venda"/>
    <element kind="subReport" name="Itens" left="0" top="20" width="160" height="6" pipeline="RBpp_ItemNota">
      <band kind="detail" name="ItensDetalhe" height="6">
        <element kind="dbText" name="Descricao" left="0" top="0" width="120" height="6" field="descricao"/>
      </band>
    </element>
  </band>
</report>)");

// Common ground for the tests below: it turns electronic invoices off, gives category 7 a layout
// and adds category 8 without one. Each test builds it before the console, so the console starts
// on these settings.
struct Formularios
{
    Ambiente a;
    // Declared after the environment, so it is built later and destroyed earlier. The printer's
    // name is the one the recorded jobs must carry.
    FakePrinters printers{{QStringLiteral("Matricial")}};

    Formularios()
    {
        // Dollar quoting takes the XML as it is, quotes included. Category 7 gets a desc_categoria
        // different from category 8's, so the printed text and the error message show which
        // category was read.
        a.db->exec(QStringLiteral(
            "update kaldo_ven.parametros set utiliza_nfe = 0;"
            "insert into kaldo_fis.layout_nota_fiscal (id_layout_nota_fiscal, descricao, layout) values (3, 'FACTURA', $x$%1$x$);"
            "update kaldo_ven.categoria_pedido set id_layout_nota_fiscal = 3, desc_categoria = 'VENTA NACIONAL'"
            " where sequencial_categoria_pedido = 7;"
            "insert into kaldo_ven.categoria_pedido (sequencial_categoria_pedido, descricao, desc_categoria)"
            " values (8, 'Doação', 'DONACION')")
                       .arg(kLayout));
    }

    // An invoice in data entry of the category.
    void nota(qlonglong id, qlonglong numero, int categoria = 7, const QString &situacao = QStringLiteral("D"))
    {
        // Starts from a copied invoice and overrides the listed columns, so a test states just
        // what matters to it. Status D is data entry; the tests expect A once an invoice is
        // printed.
        copiaNota(*a.db, id, numero,
                  QStringLiteral("situacao = '%1', categoria = %2, tipo_documento = 1").arg(situacao).arg(categoria));
    }

    // The invoices under key 1 as the console's selection.
    static void selecionar(TF_eDoc &c, const QList<qlonglong> &ids)
    {
        // Emptied first, so an earlier selection cannot mix with this one; an empty list leaves
        // nothing selected.
        LimpaClausulaIn(1);
        for (qlonglong id : ids)
            InsereClausulaIn(1, id);
        // An open query keeps the rows it has already fetched, so it is reopened to see the new
        // ids.
        c.Q_NFeSelecionada.Close();
        c.Q_NFeSelecionada.Open();
    }

    // The number dialog answered with the text; OK pressed once.
    void confirmar(const QString &numero)
    {
        // The plan runs later, when the dialog opens, so the number is captured by value: the
        // parameter is gone by then. The cast relies on the next modal window being the number
        // dialog, which makes the order of queued plans matter.
        a.dialogs.answerModal([numero](QWidget &w) {
            auto &d = static_cast<TF_eDocValidaNumeroNota &>(w);
            d.Edit1->setText(numero);
            d.SpeedButton2->click();
            return d.ModalResult();
        });
    }

    QStringList mensagens() const { return a.mensagens(); }
};

} // namespace

// The tests call the console's own methods or click its buttons, then compare three traces:
// messages shown, jobs on the fake printer and statuses in the database. Dialog plans are queued
// in the order the windows will appear.
class TestImpressaoFormulario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers both sides of the limit: 50 invoices pass and 51 do not. The columns give the number
    // of invoices, whether one is already printed, the expected messages and the expected result.
    void theSelectionIsChecked_data()
    {
        QTest::addColumn<int>("notas");
        QTest::addColumn<bool>("umaImpressa");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<bool>("valida");
        QTest::newRow("none") << 0 << false << QStringList{QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")}
                              << false;
        QTest::newRow("50") << 50 << false << QStringList{} << true;
        QTest::newRow("51") << 51 << false
                            << QStringList{QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas")}
                            << false;
        QTest::newRow("one printed") << 3 << true
                                     << QStringList{QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"
                                                                   "\r\rNota(s): 601 (Autorizada)")}
                                     << false;
    }

    void theSelectionIsChecked()
    {
        QFETCH(int, notas);
        QFETCH(bool, umaImpressa);
        QFETCH(QStringList, avisos);
        QFETCH(bool, valida);
        Formularios f;
        QList<qlonglong> ids;
        for (int i = 0; i < notas; ++i) {
            // Ids start at 8000 and numbers at 600. With three invoices the second gets status A,
            // which is why the message names 601 and leaves out the two that are still in data
            // entry.
            f.nota(8000 + i, 600 + i, 7, umaImpressa && i == 1 ? QStringLiteral("A") : QStringLiteral("D"));
            ids << 8000 + i;
        }
        Console c;
        Formularios::selecionar(*c.form, ids);
        // One answer per expected message; an accepted selection queues none.
        for (int i = 0; i < avisos.size(); ++i)
            f.a.dialogs.answerMessage();
        QCOMPARE(c->validarImpressaoFormulario(c->Q_NFeSelecionada), valida);
        QCOMPARE(f.mensagens(), avisos);
        // A refused selection prints nothing and asks no number.
        if (!valida) {
            // Printing runs the validation again by itself, so the same refusal appears a second
            // time and needs its own answer.
            for (int i = 0; i < avisos.size(); ++i)
                f.a.dialogs.answerMessage();
            c->imprimirNotasFormulario(c->Q_NFeSelecionada);
            // No plan left over means the second refusal really was shown.
            QCOMPARE(f.a.dialogs.pendingPlans(), 0);
            QVERIFY(f.printers.jobs().isEmpty());
        }
    }

    void eachInvoicePrintsFromItsLayoutAndIsMarkedPrinted()
    {
        Formularios f;
        f.nota(8001, 457);
        f.nota(8002, 458);
        Console c;
        Formularios::selecionar(*c.form, {8001, 8002});
        // A single confirmation serves both invoices: the number is asked once per run, for the
        // first one.
        f.confirmar(QStringLiteral("457"));
        c->imprimirNotasFormulario(c->Q_NFeSelecionada);
        QCOMPARE(f.mensagens(), QStringList{});
        const auto &jobs = f.printers.jobs();
        QCOMPARE(jobs.size(), 2);
        // The jobs come in the order of the numbers, so job 0 must contain 457 and job 1 must
        // contain 458.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(jobs.at(i).printer, QStringLiteral("Matricial"));
            QCOMPARE(jobs.at(i).document, QStringLiteral("FACTURA"));
            const QString texto = PdfPageTexts(jobs.at(i).file).join(QLatin1Char('\n'));
            QVERIFY2(texto.contains(QStringLiteral("FACTURA")), qPrintable(texto));
            QVERIFY2(texto.contains(QString::number(457 + i)), qPrintable(texto));
            // This is the category's desc_categoria, set by the fixture, and not its descricao.
            QVERIFY2(texto.contains(QStringLiteral("VENTA NACIONAL")), qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("CONTADO")), qPrintable(texto));  // payment at sight
            QVERIFY2(texto.contains(QStringLiteral("Carne bovina congelada")), qPrintable(texto));
        }
        // Both invoices started as D, so A here can only come from the run.
        QCOMPARE(f.a.situacao(8001), QStringLiteral("A"));
        QCOMPARE(f.a.situacao(8002), QStringLiteral("A"));
        // The report and its pipelines of the last invoice only.
        QCOMPARE(c->findChildren<TDataSource *>(QStringLiteral("DS_NotaFiscal"), Qt::FindDirectChildrenOnly).size(), 1);
        QVERIFY(c->CurrentReport);
        // Two is the number of pipelines the layout names, one for the invoice and one for its
        // items. Four would mean that those of the first invoice were still attached.
        QCOMPARE(c->CurrentReport->PipelineNames().size(), 2);
    }

    // The comparison is by value and not by text: "457,0", with a decimal comma, and "0457" both
    // equal 457. An empty entry has its own message, apart from the one for a wrong number.
    void theTypedNumberMustMatchTheFirstInvoice_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("erros");
        QTest::addColumn<bool>("impresso");
        QTest::newRow("same number with decimals") << QStringLiteral("457,0") << QStringList{} << true;
        QTest::newRow("leading zeros") << QStringLiteral("0457") << QStringList{} << true;
        QTest::newRow("next number")
            << QStringLiteral("458")
            << QStringList{QStringLiteral("O Número de Documento informado (458) não corresponde com a Sequencia correta "
                                          "de Numeração das Notas (457). Por favor, verifique!")}
            << false;
        QTest::newRow("empty") << QString() << QStringList{QStringLiteral("É necessário informar o número da Nota!")}
                               << false;
    }

    void theTypedNumberMustMatchTheFirstInvoice()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, erros);
        QFETCH(bool, impresso);
        Formularios f;
        f.nota(8001, 457);
        Console c;
        Formularios::selecionar(*c.form, {8001});
        bool focoNoEdit = false;
        bool abertoAposOK = false;
        QString titulo;
        double esperado = 0;
        // Capturing by reference works here because the dialog opens and closes inside
        // imprimirNotasFormulario, while these locals are alive.
        f.a.dialogs.answerModal([&](QWidget &w) {
            auto &d = static_cast<TF_eDocValidaNumeroNota &>(w);
            titulo = d.windowTitle();
            esperado = d.v_numero_nota;
            d.Edit1->setText(digitado);
            // The error message opens from within the OK click, so its answer has to be queued
            // inside the dialog's plan, just before that click.
            for (int i = 0; i < erros.size(); ++i)
                f.a.dialogs.answerMessage();
            d.SpeedButton2->click();
            // A refused number must leave the dialog open for another try, which shows as a result
            // other than mrOk.
            abertoAposOK = d.ModalResult() != mrOk;
            // In a test run the window may not be the active one, and hasFocus is then false. The
            // dialog's own focusWidget still remembers which child was given the focus, so any of
            // the three answers counts.
            focoNoEdit = d.Edit1->hasFocus() || QApplication::focusWidget() == d.Edit1 || d.focusWidget() == d.Edit1;
            // After a refusal the dialog is left through the cancel button; otherwise the plan
            // would have no closing result to hand back.
            if (abertoAposOK)
                d.SpeedButton1->click();
            return d.ModalResult();
        });
        c->imprimirNotasFormulario(c->Q_NFeSelecionada);
        QCOMPARE(titulo, QStringLiteral("Formulário de Confirmação"));
        QCOMPARE(esperado, 457.0);
        QCOMPARE(f.mensagens(), erros);
        QCOMPARE(abertoAposOK, !impresso);
        // The focus is checked for the empty entry alone.
        if (digitado.isEmpty())
            QVERIFY(focoNoEdit);
        QCOMPARE(f.printers.jobs().size(), impresso ? 1 : 0);
        QCOMPARE(f.a.situacao(8001), impresso ? QStringLiteral("A") : QStringLiteral("D"));
        // The global pointer must be cleared once the dialog is gone, whether it ended in OK or in
        // cancel.
        QVERIFY(!F_eDocValidaNumeroNota);
    }

    // The typed 999 does not match 457, yet no message is expected: leaving through SpeedButton1
    // skips the check of the number.
    void cancelPrintsNothing()
    {
        Formularios f;
        f.nota(8001, 457);
        Console c;
        Formularios::selecionar(*c.form, {8001});
        f.a.dialogs.answerModal([](QWidget &w) {
            auto &d = static_cast<TF_eDocValidaNumeroNota &>(w);
            d.Edit1->setText(QStringLiteral("999"));
            d.SpeedButton1->click();
            return d.ModalResult();
        });
        c->imprimirNotasFormulario(c->Q_NFeSelecionada);
        QCOMPARE(f.mensagens(), QStringList{});
        QVERIFY(f.printers.jobs().isEmpty());
        QCOMPARE(f.a.situacao(8001), QStringLiteral("D"));
    }

    // Text that is not a number raises a conversion error that goes to the application's exception
    // handler and not to a message dialog, so no answer is queued for it.
    void lettersReachTheErrorWindow()
    {
        Formularios f;
        f.nota(8001, 457);
        QStringList erros;
        TApplication::Instance().SetOnException([&](const std::exception &e) { erros << MessageOf(e); });
        Console c;
        Formularios::selecionar(*c.form, {8001});
        f.a.dialogs.answerModal([&](QWidget &w) {
            auto &d = static_cast<TF_eDocValidaNumeroNota &>(w);
            d.Edit1->setText(QStringLiteral("45a"));
            d.SpeedButton2->click();
            // Keeps the result right after OK. If the dialog had accepted "45a", the plan would
            // pass mrOk on, the invoice would print and the checks below would fail.
            const int depois = d.ModalResult();
            d.SpeedButton1->click();
            return depois == mrOk ? int(mrOk) : d.ModalResult();
        });
        c->imprimirNotasFormulario(c->Q_NFeSelecionada);
        // The handler holds a reference to the local list, so it is removed before the checks, any
        // of which may leave the function early.
        TApplication::Instance().SetOnException({});
        QCOMPARE(erros, QStringList{QStringLiteral("'45a' is not a valid floating point value")});
        QVERIFY(f.printers.jobs().isEmpty());
        QCOMPARE(f.a.situacao(8001), QStringLiteral("D"));
    }

    // The run goes invoice by invoice with no rollback. The first is printed and marked before the
    // second, of category 8, ends it; the third has a layout but is not reached.
    void aCategoryWithoutLayoutEndsTheRun()
    {
        Formularios f;
        f.nota(8001, 457);
        f.nota(8002, 458, 8);
        f.nota(8003, 459);
        Console c;
        Formularios::selecionar(*c.form, {8001, 8002, 8003});
        f.confirmar(QStringLiteral("457"));
        // Queued after the number confirmation because the missing layout shows up later, at the
        // second invoice.
        f.a.dialogs.answerMessage();
        c->imprimirNotasFormulario(c->Q_NFeSelecionada);
        QCOMPARE(f.mensagens(),
                 QStringList{QStringLiteral("Layout não cadastrado na Categoria DONACION! Por favor, verifique!")});
        QCOMPARE(f.a.dialogs.shown().last().type, TMsgDlgType::mtError);
        QCOMPARE(f.printers.jobs().size(), 1);
        QCOMPARE(f.a.situacao(8001), QStringLiteral("A"));
        QCOMPARE(f.a.situacao(8002), QStringLiteral("D"));
        QCOMPARE(f.a.situacao(8003), QStringLiteral("D"));
    }

    // The form is used: a status that cannot be written is shown with the
    // invoice's number and the run stops.
    void aStatusThatCannotBeWrittenStopsTheRun()
    {
        Formularios f;
        f.nota(8001, 457);
        f.nota(8002, 458);
        f.nota(8003, 459);
        // The trigger's condition limits the failure to invoice 8002, so 8001 can still be marked,
        // and the raised text can be recognised in the message.
        f.a.db->exec(QStringLiteral(
            "create function kaldo_nfe.bloqueia_impressa() returns trigger language plpgsql as $$"
            " begin raise exception 'Nota bloqueada pelo fiscal'; end $$;"
            "create trigger bloqueia_impressa before update on kaldo_nfe.nota_fiscal for each row"
            " when (new.id_nota_fiscal = 8002) execute function kaldo_nfe.bloqueia_impressa();"));
        Console c;
        Formularios::selecionar(*c.form, {8001, 8002, 8003});
        f.confirmar(QStringLiteral("457"));
        f.a.dialogs.answerMessage();
        c->imprimirNotasFormulario(c->Q_NFeSelecionada);
        const QStringList mensagens = f.mensagens();
        QCOMPARE(mensagens.size(), 1);
        // Only the start is compared as a whole, since the database adds its own wording after it.
        QVERIFY2(mensagens.first().startsWith(
                     QStringLiteral("Nota 458: Problemas ao setar a situação da Nota para Impressa! \r")),
                 qPrintable(mensagens.first()));
        QVERIFY2(mensagens.first().contains(QStringLiteral("Nota bloqueada pelo fiscal")), qPrintable(mensagens.first()));
        // The second job proves that printing comes before the status is written: 458 is already
        // on paper though it stays D. Invoice 459 gets neither a job nor a new status.
        QCOMPARE(f.printers.jobs().size(), 2);
        QCOMPARE(f.a.situacao(8001), QStringLiteral("A"));
        QCOMPARE(f.a.situacao(8002), QStringLiteral("D"));
        QCOMPARE(f.a.situacao(8003), QStringLiteral("D"));
    }

    // Nothing is put under key 1 here; the button works on the invoice shown in the tab.
    void theImprimeButtonPrintsTheTabsInvoice()
    {
        Formularios f;
        f.nota(8001, 457);
        f.a.naAbaNFe(8001, [&](TF_eDoc &c) {
            QVERIFY(c.Pnl_Impressao->isVisibleTo(&c));
            // The click blocks in the number dialog, so its answer must be waiting beforehand.
            f.confirmar(QStringLiteral("457"));
            c.btnImprimeNota->click();
        });
        QCOMPARE(f.printers.jobs().size(), 1);
        QCOMPARE(f.a.situacao(8001), QStringLiteral("A"));
    }

    // Both buttons lead to the same cancellation dialog and differ in the value they hand over: 0
    // for the full one, 1 for the form.
    void thePanelsCancellations_data()
    {
        QTest::addColumn<int>("imprime");
        QTest::newRow("Integral") << 0;
        QTest::newRow("Formulário") << 1;
    }

    void thePanelsCancellations()
    {
        QFETCH(int, imprime);
        Formularios f;
        f.a.autorizada(7101, 301);
        // Neither button uses -1, so a value that was not set shows up as a mismatch.
        ReimprimeCancelamento = -1;
        int imprimeNoDialogo = -1;
        bool painelDesligado = false;
        f.a.naAbaNFe(7101, [&](TF_eDoc &c) {
            // The confirming question comes before the justification dialog, and the two plans are
            // queued in that order.
            f.a.dialogs.answerMessage(mrYes);
            f.a.dialogs.answerModal([&](QWidget &w) {
                auto &d = static_cast<TF_eDocCancelamento &>(w);
                imprimeNoDialogo = d.imprime;
                // Read while the dialog is open: the button has to be disabled during the
                // cancellation and enabled again after it, as checked below.
                painelDesligado = !c.BtnCancelaIntegral->isEnabled();
                d.MemoJustificativaCancelamento->setPlainText(kJustificativa);
                d.SpeedButton3->click();
                return int(mrOk);
            });
            Guarded([&] { imprime ? c.BtnCancelaFormularioClick() : c.BtnCancelaIntegralClick(); });
            QVERIFY(c.BtnCancelaIntegral->isEnabled());
            QVERIFY(c.GroupCancelamento->isVisibleTo(&c));
            QVERIFY(!c.PnlProtocolo->isVisibleTo(&c));
        });
        // Looks at the first message alone and leaves room for later ones; on an empty list
        // value(0) gives an empty string, so the comparison fails without a crash.
        QCOMPARE(f.mensagens().value(0), QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?\r\rNota(s): 301"));
        QCOMPARE(imprimeNoDialogo, imprime);
        QVERIFY(painelDesligado);
        QCOMPARE(ReimprimeCancelamento, imprime);
        QVERIFY(f.a.canceladaNoBanco(7101));
    }

    // The invoice is still in data entry. A single answer is queued because the refusal replaces
    // the question and the justification dialog.
    void theCancellationRefusesAnInvoiceNotAuthorised()
    {
        Formularios f;
        f.nota(8001, 457);
        f.a.naAbaNFe(8001, [&](TF_eDoc &c) {
            f.a.dialogs.answerMessage();
            c.BtnCancelaIntegral->click();
            QVERIFY(c.BtnCancelaIntegral->isEnabled());
        });
        QCOMPARE(f.mensagens(),
                 QStringList{QStringLiteral("Não é permitido o cancelamento da(s) nota(s) 457 pois somente é permitido o "
                                            "cancelamento de notas fiscais Autorizadas! ")});
        QVERIFY(!f.a.canceladaNoBanco(8001));
    }

    void theComprovanteButtonIsTheConsoles()
    {
        // Overrides the virtual handler to count calls, so the test sees that the panel's button
        // reaches the console's method without running what that method does.
        struct Gravador : TF_eDoc
        {
            int comprovantes = 0;
            void btnComprovanteClick() override { ++comprovantes; }
        };
        Formularios f;
        // Created directly because the form must be of the recording type; it is therefore freed
        // by hand at the end.
        auto *c = TForm::Create<Gravador>();
        c->btnComprovanteImpressao->click();
        QCOMPARE(c->comprovantes, 1);
        c->Free();
    }

    // Eight rows, one for each combination of the three flags, with the expected states calculated
    // from them.
    void thePanelsButtons_data()
    {
        QTest::addColumn<bool>("habilitar");
        QTest::addColumn<bool>("casoException");
        QTest::addColumn<bool>("romaneio");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<bool>("formulario");
        QTest::addColumn<bool>("outros");  // "Comprovante" and "Documentos"
        // The full cancellation follows habilitar; the form button also needs the delivery list
        // tab; the other two need habilitar or the exception. With habilitar=0, exception=1 and
        // romaneio=1 the results are false, false and true.
        for (bool h : {false, true})
            for (bool e : {false, true})
                for (bool r : {false, true})
                    QTest::addRow("habilitar=%d exception=%d romaneio=%d", h, e, r) << h << e << r << h << (h && r)
                                                                                   << (h || e);
    }

    void thePanelsButtons()
    {
        QFETCH(bool, habilitar);
        QFETCH(bool, casoException);
        QFETCH(bool, romaneio);
        QFETCH(bool, integral);
        QFETCH(bool, formulario);
        QFETCH(bool, outros);
        Formularios f;
        Console c;
        {
            // The tabs' own set-up (the manager's settings) is not under test.
            const QSignalBlocker semTroca(c->PageControl1);
            // Both tabs are made visible first, so that either can be the active page whichever
            // row is running.
            c->SetTabVisible(c->TabSheetRomaneio, true);
            c->SetTabVisible(c->TabSheetNFe, true);
            c->SetActivePage(romaneio ? c->TabSheetRomaneio : c->TabSheetNFe);
        }
        // Calling with inverted flags first moves the full cancellation button to the opposite
        // state, so the second call has to change it. A button that merely kept its initial state
        // could not pass.
        c->habilitaControlesImpressao(!habilitar, !casoException);
        c->habilitaControlesImpressao(habilitar, casoException);
        QCOMPARE(c->BtnCancelaIntegral->isEnabled(), integral);
        QCOMPARE(c->btnFormulario->isEnabled(), formulario);
        QCOMPARE(c->btnComprovanteImpressao->isEnabled(), outros);
        QCOMPARE(c->btnDocumentosImpressao->isEnabled(), outros);
    }
};

QTEST_MAIN(TestImpressaoFormulario)
#include "tst_impressaoformulario.moc"
