// The slip window behind the console's seam: made through the installed
// factory, the origin and text it picks from the console's state, its error
// boxes and the range warning window, all through the dialog service.
#include "BoletoRunFixtura.h"
#include "JanelaBoletoFixtura.h"

#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_MensagemNossoNumero.h"
#include "boleto/core/U_BoletoSelecao.h"
#include "edoc/U_eDoc.h"
#include "platform/core/Exceptions.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace BoletoRunFixtura;

using JanelaBoletoFixtura::Console;

// Reaches the slip window as the console does, through the abstract TJanelaBoleto made by the
// installed factory, and casts down to the concrete form where its internals have to be read. The
// factory is global state, so init installs it again before each test. Results are read from the
// stored slip row, the query text, the shell recorder and the scripted dialogs.
class TestBoletoJanela : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Catches what the run would open or print, so the tests can compare file paths without
    // starting a viewer.
    ShellGravador shell;

private Q_SLOTS:
    void init()
    {
        db = bancoDoRun(QStringLiteral("I"));
        shell.instalar();
        limpaPasta();
        InstalaJanelaBoleto();
    }
    void cleanup()
    {
        shell.desinstalar();
        limpaPasta();
        db.reset();
    }

    void testFabricaDaConsole()
    {
        // The factory gives an owning pointer to the interface, so the window is destroyed when
        // the test returns.
        std::unique_ptr<TJanelaBoleto> janela = JanelaBoletoEdoc::Criar();
        auto *form = dynamic_cast<TF_eDocImpressaoBoleto *>(janela.get());
        QVERIFY(form);
        QCOMPARE(form->Caption(), QStringLiteral("Detalhe Nota Faturada"));
        QVERIFY(!form->isVisible());
        janela->Empresa = 1;
        // Set through the interface and read back from the generation object, which shows that the
        // setter passes the value on.
        janela->SetEnviaBoletoApenasSeNaoExistir(1);
        QCOMPARE(form->Geracao().EnviaBoletoApenasSeNaoExistir, 1);

        // Install returns the factory it replaces, which lets the test empty the slot, see Criar
        // throw, and put the old one back.
        const JanelaBoletoEdoc::Fabrica instalada = JanelaBoletoEdoc::Install({});
        QVERIFY_THROWS_EXCEPTION(Exception, JanelaBoletoEdoc::Criar());
        JanelaBoletoEdoc::Install(instalada);
    }

    // In these rows origin "M" needs a shown console with the NFS-e tab alone and the view
    // operation; sending from the same tab gives "A". The single-slip text follows from either tab
    // on a shown console. A console that is made but hidden counts as none, even with both tabs
    // visible.
    void testOrigemETextoPelaConsole_data()
    {
        QTest::addColumn<int>("console");  // 0 none, 1 hidden, 2 shown
        QTest::addColumn<bool>("abaNFe");
        QTest::addColumn<bool>("abaNFSe");
        QTest::addColumn<int>("operacao");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("avulsa");
        QTest::newRow("sem console") << 0 << false << false << int(opVisualizar) << "A" << false;
        QTest::newRow("console oculta") << 1 << true << true << int(opVisualizar) << "A" << false;
        QTest::newRow("aba NF-e") << 2 << true << false << int(opVisualizar) << "A" << true;
        QTest::newRow("aba NFS-e") << 2 << false << true << int(opVisualizar) << "M" << true;
        QTest::newRow("aba NFS-e, envio") << 2 << false << true << int(opEnviar) << "A" << true;
        QTest::newRow("outras abas") << 2 << false << false << int(opVisualizar) << "A" << false;
    }
    void testOrigemETextoPelaConsole()
    {
        QFETCH(int, console);
        QFETCH(bool, abaNFe);
        QFETCH(bool, abaNFSe);
        QFETCH(int, operacao);
        QFETCH(QString, origem);
        QFETCH(bool, avulsa);
        std::unique_ptr<Console> c;
        // The console exists before the window is asked to run, because origin and text are picked
        // from its state during that call.
        if (console > 0) {
            c = std::make_unique<Console>();
            c->form->SetTabVisible(c->form->TabSheetNFe, abaNFe);
            c->form->SetTabVisible(c->form->TabSheetNFSe, abaNFSe);
            if (console == 2)
                c->form->show();
        }
        // Both key lists lead to title 1: kind 9 through its note, as the runs of origin "A" use
        // it, and kind 10 by the title itself, as those of origin "M" do. The run finds a title
        // whichever origin is picked.
        chave(9, {91});
        chave(10, {1});
        std::unique_ptr<TJanelaBoleto> janela = JanelaBoletoEdoc::Criar();
        QVERIFY(janela->GerenciarGeracaoBoleto(TOperacaoBoleto(operacao), false, false));
        auto &g = dynamic_cast<TF_eDocImpressaoBoleto &>(*janela).Geracao();
        // One title is selected, so one slip is stored and the scalar reads its origin without a
        // filter.
        QCOMPARE(db->scalar(QStringLiteral("select origem from kaldo_fin.titulo_receber_boleto")).toString(), origem);
        // The expected text is rebuilt from the same base query with the origin, so a wrong tab
        // choice and a wrong origin both fail here.
        QCOMPARE(g.Q_Impressao_Boleto_Laser.SQL.Text().trimmed(),
                 SqlSelecaoBoleto(avulsa ? g.sql_boleto_avulso : g.sql_boleto_laser, origem).trimmed());
        // Mode "I": the merged slips are printed.
        QCOMPARE(shell.impressos, QStringList{PrivateTempFolder::FilePath(QStringLiteral("Merge.pdf"))});
    }

    // No keys are set, so the selection is empty. The user sees one error box, and the EAbort that
    // follows carries no second message.
    void testCaixaDeErroEAbortoSilencioso()
    {
        ScriptedDialogs dialogos;
        dialogos.answerMessage(mrOk);
        std::unique_ptr<TJanelaBoleto> janela = JanelaBoletoEdoc::Criar();
        QVERIFY_THROWS_EXCEPTION(EAbort, janela->GerenciarGeracaoBoleto(opVisualizar, true, false));
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().type, TMsgDlgType::mtError);
        QCOMPARE(dialogos.shown().first().text, QStringLiteral("Não há boletos a serem impressos!"));
    }

    void testJanelaDeFaixa()
    {
        ScriptedDialogs dialogos;
        QString texto, botao, nome;
        QSize tamanho;
        // The callback runs while the warning window is open. Its texts are copied into locals
        // because the window is gone by the time the checks run.
        dialogos.answerModal([&](QWidget &w) {
            auto &f = dynamic_cast<TF_MensagemNossoNumero &>(w);
            nome = f.objectName();
            texto = f.lblMensagem->text();
            botao = f.B_Sair->text();
            tamanho = f.size();
            return int(mrOk);
        });
        // Numbering starts at 101, so with the limit at 105 about four numbers remain, well within
        // the 10 set in quantidade_resta_msg, and the warning is due.
        db->exec(QStringLiteral("update kaldo_fin.conta_corrente set nosso_numero_fim = 105, flag_mensagem = 1,"
                                " quantidade_resta_msg = 10"));
        chave(10, {1});
        std::unique_ptr<TJanelaBoleto> janela = JanelaBoletoEdoc::Criar();
        auto &form = dynamic_cast<TF_eDocImpressaoBoleto &>(*janela);
        QVERIFY(form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate::currentDate(), QString(), false,
                                 false, false));
        QCOMPARE(nome, QStringLiteral("F_MensagemNossoNumero"));
        QVERIFY2(texto.contains(QStringLiteral(" Limite -> 105")), qPrintable(texto));
        QCOMPARE(botao, QStringLiteral("&Ok"));
        QCOMPARE(tamanho, QSize(469, 225));
        // The global pointer is cleared once the window closes, so nothing is left pointing at a
        // destroyed form.
        QVERIFY(F_MensagemNossoNumero == nullptr);
    }
};

// Needs a QApplication, since the forms and the warning window are widgets.
QTEST_MAIN(TestBoletoJanela)
#include "tst_boletoJanela.moc"
