// "Certificados" of the console: the selection check, then the certificate
// and guide window of each selected invoice in turn, over that invoice's
// outgoing note, released when it closes.
#include "BoletosNotasFixtura.h"

#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <QSignalBlocker>
#include <QTest>

using namespace BoletosNotas;

namespace {

struct Certificados : Fixtura
{
    QStringList janelas;  // outgoing note of each window shown, in order
    // Queues one modal answer per expected window, so it must run before the click. Each answer
    // records the window and then returns mrCancel to end it. An entry reads "701/9101": the
    // outgoing note's sequence, then its number.
    void gravarJanelas(int quantas)
    {
        for (int i = 0; i < quantas; ++i)
            dialogs.answerModal([this](QWidget &w) {
                auto &j = static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao &>(w);
                // The suffix " fora" is added when the global pointer is not the window being
                // shown, so a plain "701/9101" also proves that the global pointed at that window.
                janelas << QStringLiteral("%1/%2%3")
                               .arg(j.NotaOrigem->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsString(),
                                    j.NotaOrigem->FieldByName(QStringLiteral("NOTA_SAIDA")).AsString(),
                                    F_Rel_Nota_Avulsa_Certificado_Inspecao == &j ? QString() : QStringLiteral(" fora"));
                return int(mrCancel);
            });
    }
    // Turns the EAbort of a refused click into the text "abort", and a click that returns normally
    // into an empty string, so tests can compare either outcome with QCOMPARE.
    QString clicar(TF_eDoc &c)
    {
        try {
            c.BtnCertificadosClick();
        } catch (const EAbort &) {
            return QStringLiteral("abort");
        }
        return {};
    }
};

} // namespace

class TestCertificados : public QObject
{
    Q_OBJECT

private slots:
    void selecaoAutorizada_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("formaEmissao");
        QTest::addColumn<QString>("mensagem");  // empty: the window opens
        QTest::newRow("autorizada") << "A" << 1 << "";
        QTest::newRow("contingencia digitada") << "D" << 2 << "";
        QTest::newRow("digitada normal")
            << "D" << 1
            << "Não é permitido a impressão dos Documentos da(s) nota(s) 9101 pois somente é permitido a impressão de "
               "Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ";
    }
    void selecaoAutorizada()
    {
        QFETCH(QString, situacao);
        QFETCH(int, formaEmissao);
        QFETCH(QString, mensagem);
        Certificados f;
        f.nota(101, situacao);
        // There is no where clause, so the update reaches every invoice row; the emission form is
        // what separates the two "D" rows of the table.
        f.db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set forma_emissao = %1").arg(formaEmissao));
        TF_eDoc &c = f.abrir();
        f.notaCorrente(101);
        // The answer has to be queued before the click, and its kind depends on the row: a window
        // when printing is allowed, a message box when it is refused.
        if (mensagem.isEmpty())
            f.gravarJanelas(1);
        else
            f.dialogs.answerMessage();
        QCOMPARE(f.clicar(c), mensagem.isEmpty() ? QString() : QStringLiteral("abort"));
        QCOMPARE(f.janelas, mensagem.isEmpty() ? QStringList{QStringLiteral("701/9101")} : QStringList{});
        if (!mensagem.isEmpty())
            QCOMPARE(f.dialogs.last()->text, mensagem);
        // Holds for both outcomes: the global is null after a window has closed and also when none
        // was opened.
        QVERIFY(F_Rel_Nota_Avulsa_Certificado_Inspecao == nullptr);
    }

    void semNotaSelecionada()
    {
        Certificados f;
        TF_eDoc &c = f.abrir();
        // This test creates no invoice, so 404 matches nothing and the click has no current
        // invoice to work on.
        f.notaCorrente(404);
        f.dialogs.answerMessage();
        QCOMPARE(f.clicar(c), QStringLiteral("abort"));
        QCOMPARE(f.dialogs.last()->text, QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        QVERIFY(f.janelas.isEmpty());
    }

    // The load-list tab's ticked invoices: one window each, in the
    // selection's order.
    void umaJanelaPorNota()
    {
        Certificados f;
        f.nota(101);
        f.nota(102);
        f.nota(103);
        TF_eDoc &c = f.abrir(&TF_eDoc::TabSheetRomaneio);
        {
            // Silences the page control's signals while the query behind the tab is swapped, so
            // its change handlers cannot run halfway; the block ends with this scope.
            QSignalBlocker semTroca(c.PageControl1);
            c.Q_Romaneio.Close();
            c.Q_Romaneio.CachedUpdates = true;
            // Ticks every invoice except 102 (sel = 0) and sorts by invoice, so two windows are
            // expected: 701/9101, then 703/9103.
            c.Q_Romaneio.SQL.SetText(QStringLiteral(
                "select 1 codigo_empresa, case when id_nota_fiscal = 102 then 0 else 1 end sel, id_nota_fiscal,"
                " 900 sequencial_romaneio, 'Não' reentrega from kaldo_nfe.nota_fiscal order by id_nota_fiscal"));
            c.Q_Romaneio.Open();
        }
        f.gravarJanelas(2);
        QCOMPARE(f.clicar(c), QString());
        QCOMPARE(f.janelas, (QStringList{"701/9101", "703/9103"}));
        QVERIFY(F_Rel_Nota_Avulsa_Certificado_Inspecao == nullptr);
    }
};

QTEST_MAIN(TestCertificados)
#include "tst_certificados.moc"
