// The receipts print dialog on its own: both options cleared, "Imprime" and
// "Visualiza" warn and keep it open; "Visualiza" closes with OK for the
// preview; closing by the frame gives cancel.
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "platform/DialogService.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QToolButton>
#include <QTest>

// Drives the receipts dialog through real modal runs and checks its result, its preview flag and
// the warnings it raises. Each test hands its clicks as a callback to one helper, which queues
// them, shows the dialog and returns the modal result with the flag. The scripted dialogs object
// is shared by the tests, so it is emptied after each one.
class TestImpressaoComprovantesDialogo : public QObject
{
    Q_OBJECT

    // Shows the dialog modally; passos act on it and return its result.
    int mostrar(const std::function<int(TF_eDoc_Impressao_Comprovantes &)> &passos, bool *visualiza = nullptr)
    {
        auto *d = TForm::Create<TF_eDoc_Impressao_Comprovantes>();
        // Must be queued before ShowModal, which does not return until the dialog is finished.
        dialogs.answerModal([&](QWidget &w) { return passos(static_cast<TF_eDoc_Impressao_Comprovantes &>(w)); });
        const int resultado = d->ShowModal();
        // Read before Free, while the dialog can still be accessed.
        if (visualiza)
            *visualiza = d->vVisualiza;
        d->Free();
        return resultado;
    }

    ScriptedDialogs dialogs;

private Q_SLOTS:
    void cleanup() { dialogs.clear(); }

    void withoutAnOptionBothButtonsWarnAndStay()
    {
        bool abertoDepois = false;
        // Starts true so the final check passes only if the helper copied false from the dialog.
        bool visualiza = true;
        const int resultado = mostrar(
            [&](TF_eDoc_Impressao_Comprovantes &d) {
                // One answer for each of the two clicks below.
                dialogs.answerMessage().answerMessage();
                d.cbxComprovanteEntrega->setChecked(false);
                d.cbxRelacaoCanhotos->setChecked(false);
                d.B_Imprime->click();
                d.B_Visualiza->click();
                // Taken before close(), so an OK set by either button would make this false.
                abertoDepois = ModalResultOf(d) == mrCancel;
                // Closed by its frame.
                d.close();
                return ModalResultOf(d);
            },
            &visualiza);
        QVERIFY(abertoDepois);
        QCOMPARE(resultado, int(mrCancel));
        QVERIFY(!visualiza);
        // Two copies, one per button; a missing or extra warning fails the comparison.
        const QStringList esperado(2, QStringLiteral("Não foi selecionado uma opção para impressão!"));
        QStringList textos;
        for (const auto &s : dialogs.shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                textos << s.text;
        }
        QCOMPARE(textos, esperado);
    }

    void previewClosesWithOk_data()
    {
        QTest::addColumn<bool>("visualizar");
        QTest::newRow("Visualiza") << true;
        QTest::newRow("Imprime") << false;
    }

    void previewClosesWithOk()
    {
        QFETCH(bool, visualizar);
        // Starts as the opposite of the expected value, so an unwritten flag fails in both rows.
        bool visualiza = !visualizar;
        const int resultado = mostrar(
            [&](TF_eDoc_Impressao_Comprovantes &d) {
                // The other option keeps the state the dialog gave it.
                d.cbxComprovanteEntrega->setChecked(false);
                (visualizar ? d.B_Visualiza : d.B_Imprime)->click();
                return ModalResultOf(d);
            },
            &visualiza);
        QCOMPARE(resultado, int(mrOk));
        QCOMPARE(visualiza, visualizar);
    }
};

QTEST_MAIN(TestImpressaoComprovantesDialogo)
#include "tst_impressaocomprovantesdialogo.moc"
