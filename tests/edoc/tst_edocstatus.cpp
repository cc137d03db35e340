// The console's manager panel: settings that fail to load, a manager that
// cannot be reached, the operation mode read at show, the service status
// behind "Atualiza", the certificate expiry and the mode combo.
#include "EdocConsoleFixtura.h"

#include "platform/core/Exceptions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace EdocConsole;

namespace {

// Ends with an open bracket because the panel appends the cause and "]". The prefix has 80
// characters and the shortest missing-setting message 30, so with the bracket that text has 111,
// past the 99 limit for every row of missingSettings.
const QString Falha = QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [");
// The trailing carriage return separates this heading from the cause, which the tests append to
// form the whole expected text.
const QString ErroParametros =
    QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r");
const QString ErroCertificado = QStringLiteral(
    "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r");

// The message boxes shown, without the console's own modal run.
QStringList mensagens(const Fixtura &f)
{
    // Keeps the order in which the boxes were shown, so the tests can address the entry's messages
    // first and the later ones by index.
    QStringList out;
    for (const ScriptedDialogs::Shown &s : f.dialogs.shown()) {
        if (s.kind == ScriptedDialogs::Kind::Message)
            out << s.text;
    }
    return out;
}

int pedidos(Fixtura &f, const QString &caminho)
{
    return int(f.manager.peer().requests(caminho).size());
}

} // namespace

// Most cases go through abrirCom: prepare the database or the fake manager, open the console on
// manifest 1, and check the form while it is up. Boxes are answered from a queue filled beforehand
// and their texts are compared afterwards from the fixture's record. A few cases skip the helper
// and call the form's methods directly, where only the settings load or the parsing of a reply
// matters. Timer handlers are called by hand, so no case waits for a real interval.
class TestEdocStatus : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;

    // The console opened on one released manifest; the entry's dialogs are
    // answered with OK as they come.
    void abrirCom(int dialogosNaEntrada, const std::function<void(TF_eDoc &)> &check,
                  const std::function<void(TF_eDoc &)> &antes = {})
    {
        f->liberado(1);
        f->entregar({1});
        Console c;
        // Runs before the console opens, so a change such as a shorter HTTP timeout already
        // applies to the requests made on entry.
        if (antes)
            antes(*c.form);
        // Queued before opening, because the entry's boxes come up inside abrir. The count has to
        // match the boxes the case expects: 2 when settings are missing, 1 when the manager is
        // unreachable, 0 when all goes well.
        for (int i = 0; i < dialogosNaEntrada; ++i)
            f->dialogs.answerMessage(mrOk);
        abrir(*f, c, check);
    }

private Q_SLOTS:
    // Qt Test calls init before each data row as well, so every row starts with its own Fixtura.
    void init() { f = std::make_unique<Fixtura>(); }
    void cleanup() { f.reset(); }

    void missingSettings_data()
    {
        // The column name is spliced into the update statement, so it has to be a column of
        // kaldo_nfe.parametros; the message is the one the load gives when that column is null.
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("host") << "edoc_host" << "Atenção! Host não configurado!";
        QTest::newRow("porta") << "edoc_porta" << "Atenção! Porta não configurada!";
        QTest::newRow("grupo") << "edoc_grupo" << "Atenção! Grupo não configurado!";
        QTest::newRow("usuario") << "edoc_usuario" << "Atenção! Usuario não configurado!";
        QTest::newRow("senha") << "edoc_senha" << "Atenção! Senha não configurada!";
        QTest::newRow("delimitador") << "edoc_delimitador" << "Atenção! Delimitador não configurado!";
    }
    void missingSettings()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, mensagem);
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set %1 = null where codigo_empresa = 1").arg(coluna));
        // Two boxes on entry: the settings error, then the certificate lookup, which fails for the
        // same cause.
        abrirCom(2, [&](TF_eDoc &w) {
            QVERIFY(w.FSemControle);
            QVERIFY(!w.pnlStatusComunicacaoManager->isHidden());
            // Longer than 99 characters: shown as it is, in the small font.
            QCOMPARE(w.MemoMensagemFalhaComunicacao->toPlainText(), Falha + mensagem + "]");
            QVERIFY(w.GroupBoxEdoc->isHidden());
            QVERIFY(w.GroupBoxProgresso->isHidden());
            for (QWidget *b : std::initializer_list<QWidget *>{w.btnEnvia, w.btnResolve, w.btnCancela, w.btnImprime,
                                                               w.btnEncerra, w.btnAtualizaStatus})
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QVERIFY(w.ServerURL.isEmpty());
            // Every request raises the load's message and sends nothing.
            try {
                w.managerGet(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
                QFAIL("no error");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), mensagem);
            }
            // One answer for each of the three handlers called below. They are called directly
            // because the buttons are disabled and a click would do nothing.
            for (int i = 0; i < 3; ++i)
                f->dialogs.answerMessage(mrOk);
            Guarded([&] { w.btnEnviaClick(); });
            Guarded([&] { w.btnResolveClick(); });
            Guarded([&] { w.btnCancelaClick(); });
        });
        const QStringList textos = mensagens(*f);
        // Two boxes from the entry plus three from the handlers. The first two end with the cause
        // of the failed load, while the other three name the refused action and say only that the
        // process is without control.
        QCOMPARE(textos.size(), 5);
        QCOMPARE(textos[0], ErroParametros + mensagem);
        QCOMPARE(textos[1], ErroCertificado + mensagem);
        QCOMPARE(textos[2], QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."));
        QCOMPARE(textos[3], QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."));
        QCOMPARE(textos[4], QStringLiteral(
                                "Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."));
        QCOMPARE(f->dialogs.shown()[0].type, TMsgDlgType::mtError);
        QCOMPARE(f->dialogs.shown()[0].caption, QStringLiteral("Gerenciador e-Doc"));
        // With a setting missing, nothing reaches the manager: not on entry, not from managerGet
        // and not from the three handlers.
        QVERIFY(f->manager.peer().requests().isEmpty());
    }

    void failedLoadForgetsThePreviousCompany()
    {
        f->liberado(1);
        f->entregar({1});
        Console c;
        // The query is opened by hand because configurarManager is called here without going
        // through the console's normal entry.
        c->Q_MDFe.Open();
        c->configurarManager(QVariant());
        // Proves that the first load filled the address; without this, the empty check after the
        // second load would say nothing about clearing.
        QVERIFY(!c->ServerURL.isEmpty());
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = null"));
        f->dialogs.answerMessage(mrOk);
        // The second load fails on the null port and must empty ServerURL and delimitador, so a
        // later request cannot go out with the values of the load before.
        c->configurarManager(QVariant());
        QVERIFY(c->ServerURL.isEmpty());
        QVERIFY(c->delimitador.isEmpty());
        QVERIFY_THROWS_EXCEPTION(Exception, c->managerGet(QStringLiteral("/ManagerAPIWeb/mdfe/status")));
        QVERIFY(f->manager.peer().requests().isEmpty());
    }

    void unreachableManager_data()
    {
        // The column is an int so that -1 can stand for a refused connection, which is not one of
        // the FakePeer failures; the other rows carry the enum value and are cast back.
        QTest::addColumn<int>("falha");
        QTest::newRow("recusado") << -1;
        QTest::newRow("derrubado") << int(FakePeer::Failure::Drop);
        QTest::newRow("tempo esgotado") << int(FakePeer::Failure::Timeout);
        QTest::newRow("erro HTTP") << int(FakePeer::Failure::Status);
    }
    void unreachableManager()
    {
        QFETCH(int, falha);
        if (falha < 0) {
            // Nothing listens on the port any more.
            FakePeer fechado;
            const int porta = fechado.port();
            f->db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(porta));
        } else {
            f->manager.peer().fail(QStringLiteral("/ManagerAPIWeb/mdfe/modo"), FakePeer::Failure(falha), -1);
        }
        QString painel;
        abrirCom(
            1,
            [&](TF_eDoc &w) {
                QVERIFY(w.FSemControle);
                painel = w.MemoMensagemFalhaComunicacao->toPlainText();
                QVERIFY(!w.btnEnvia->isEnabled());
                for (int i = 0; i < 3; ++i)
                    f->dialogs.answerMessage(mrOk);
                Guarded([&] { w.btnEnviaClick(); });
                Guarded([&] { w.btnResolveClick(); });
                Guarded([&] { w.btnCancelaClick(); });
            },
            [](TF_eDoc &w) { w.IdHTTP1.timeoutMs = 400; });
        // The text between the brackets depends on how the connection failed, so only the fixed
        // start and the closing bracket are checked.
        QVERIFY2(painel.contains(Falha), qPrintable(painel));
        QVERIFY(painel.endsWith(QLatin1Char(']')));
        const QStringList textos = mensagens(*f);
        QCOMPARE(textos.size(), 4);
        QVERIFY(textos[0].startsWith(ErroCertificado));
        // Longer than the heading alone means that some cause was appended, whatever its wording.
        QVERIFY(textos[0].size() > ErroCertificado.size());
        for (int i = 1; i < 4; ++i)
            QVERIFY(textos[i].endsWith(QStringLiteral("Processo sem Controle.")));
    }

    void operationModeAtShow_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("indice");
        // FS and FSDA share item 1. A mode without an item of its own, such as SVCAN or an unknown
        // word, falls back to item 0.
        QTest::newRow("normal") << "Normal" << 0;
        QTest::newRow("fs") << "FS" << 1;
        QTest::newRow("fsda") << "FSDA" << 1;
        QTest::newRow("svc, sem item") << "SVCAN" << 0;
        QTest::newRow("desconhecido") << "OUTRO" << 0;
    }
    void operationModeAtShow()
    {
        QFETCH(QString, modo);
        QFETCH(int, indice);
        f->manager.setModoOperacao(modo);
        abrirCom(0, [&](TF_eDoc &w) {
            QCOMPARE(w.comboModo->currentIndex(), indice);
            QCOMPARE(w.GroupBoxMotivoContingencia->isHidden(), indice == 0);
            QVERIFY(!w.FSemControle);
            // The emission code follows the combo: item 1 gives 2 and item 0 gives 1. The cast
            // matches the type of codigo, as QCOMPARE wants both sides alike.
            QCOMPARE(w.formaEmissaoMDFe().codigo, short(indice == 1 ? 2 : 1));
        });
    }

    void serviceStatus()
    {
        abrirCom(0, [&](TF_eDoc &w) {
            // Drops what was logged while opening, so the counts below belong to the button alone.
            f->manager.peer().clearLog();
            // Stands in for a timer tick, which enables the button and stops the timer. A click
            // then sends one request, disables the button and restarts the timer, so the next
            // query has to wait for the next tick.
            w.TimerAtualizaStatusTimer();
            QVERIFY(w.btnAtualizaStatus->isEnabled());
            QVERIFY(!w.TimerAtualizaStatus->isActive());
            w.btnAtualizaStatus->click();
            QCOMPARE(pedidos(*f, QStringLiteral("/ManagerAPIWeb/mdfe/status")), 1);
            QCOMPARE(f->manager.peer().requests().size(), 1);
            QCOMPARE(w.lblAmbiente->text(), QString::fromUtf8("Homologação"));
            QCOMPARE(w.lblSefaz->text(), QStringLiteral("Servico em Operacao"));
            QCOMPARE(w.comboModo->currentIndex(), 0);
            QVERIFY(w.GroupBoxMotivoContingencia->isHidden());
            QVERIFY(w.RichProgresso->toPlainText().isEmpty());
            QVERIFY(!w.btnAtualizaStatus->isEnabled());
            QVERIFY(w.TimerAtualizaStatus->isActive());
            // 180000 ms is three minutes between two status queries.
            QCOMPARE(w.TimerAtualizaStatus->interval(), 180000);
            // The button is disabled now, so this click does nothing and the count stays at 1
            // until the tick below.
            w.btnAtualizaStatus->click();
            QCOMPARE(pedidos(*f, QStringLiteral("/ManagerAPIWeb/mdfe/status")), 1);
            w.TimerAtualizaStatusTimer();
            w.btnAtualizaStatus->click();
            QCOMPARE(pedidos(*f, QStringLiteral("/ManagerAPIWeb/mdfe/status")), 2);
        });
    }

    void expiredCertificateInTheStatus()
    {
        const QString vencido = QStringLiteral("certificado vencido em 10/10/2026 10:00:00 - renove o certificado digital agora");
        f->manager.setStatus(QStringLiteral("[Servico]|AMBIENTE=Produção;|") + vencido);
        abrirCom(0, [&](TF_eDoc &w) {
            w.TimerAtualizaStatusTimer();
            w.btnAtualizaStatus->click();
            QVERIFY(!w.pnlStatusComunicacaoManager->isHidden());
            QCOMPARE(w.MemoMensagemFalhaComunicacao->toPlainText(),
                     QStringLiteral("\n\nAtenção! ") + vencido.left(43));
            // The panel keeps the first 43 characters of the text: up to the end of the time and
            // the blank after it, so the advice from the dash on is cut off.
            QVERIFY(!w.btnAtualizaStatus->isEnabled());
            // Unlike after a good status, the timer is not restarted, so no tick will enable the
            // button again; FSemControle stays false all the same.
            QVERIFY(!w.TimerAtualizaStatus->isActive());
            QVERIFY(!w.FSemControle);
        });
    }

    void failedStatusIsLoggedInRed()
    {
        f->manager.setStatus(QStringLiteral("EXCEPTION|EspdManStatus|Servico parado"));
        abrirCom(0, [&](TF_eDoc &w) {
            w.TimerAtualizaStatusTimer();
            w.btnAtualizaStatus->click();
            // The reply is split at the bars: the leading EXCEPTION marks the failure and the two
            // remaining parts are logged, joined by a blank.
            QCOMPARE(linhasLog(w).last(), QStringLiteral("EspdManStatus Servico parado"));
            QVERIFY(!w.btnAtualizaStatus->isEnabled());
            QVERIFY(!w.TimerAtualizaStatus->isActive());
        });
    }

    void countryMode5860QueriesNothing()
    {
        // The value is read when the console opens, so the row has to exist before abrirCom.
        f->db->exec(QStringLiteral("insert into kaldo.config_kaldo (codigo_pais_empresa) values (5860)"));
        abrirCom(0, [&](TF_eDoc &w) {
            f->manager.peer().clearLog();
            w.TimerAtualizaStatusTimer();
            w.btnAtualizaStatus->click();
            QVERIFY(f->manager.peer().requests().isEmpty());
            // Still enabled, because the click ended before the step that would disable the button
            // and start the waiting time.
            QVERIFY(w.btnAtualizaStatus->isEnabled());
        });
    }

    void statusReply_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("ambiente");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("sefaz");
        // The expected values show the cutting: a closing semicolon is dropped where there is one,
        // and the number before the service text goes too, so "NORMAL=107 Ok;" gives "Ok".
        QTest::newRow("normal") << "[S]|AMBIENTE=Produção;|MODOATUAL=Normal|[Sefaz]|NORMAL=107 Em operação|[Estatística]|x"
                                << "Produção" << 0 << "Em operação";
        // The mode word is compared case-sensitively.
        QTest::newRow("maiusculas") << "AMBIENTE=Homologação|MODOATUAL=NORMAL|NORMAL=107 Ok;|[Estatística]"
                                    << "Homologação" << 1 << "Ok";
        // Any mode word tried here other than exactly "Normal" selects item 1 and shows the reason
        // box, whereas at show an unknown mode selects item 0.
        QTest::newRow("contingencia") << "AMBIENTE=Homologação|MODOATUAL=Contingência|NORMAL=108 Paralisado|[Estatística]"
                                      << "Homologação" << 1 << "Paralisado";
    }
    void statusReply()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, ambiente);
        QFETCH(int, indice);
        QFETCH(QString, sefaz);
        Console c;
        // The combo needs its items before the reply is parsed, since an index cannot be selected
        // in an empty combo box.
        c->carregarModosMDFe();
        c->validarStatusMDFe(resposta);
        QCOMPARE(c->lblAmbiente->text(), ambiente);
        QCOMPARE(c->comboModo->currentIndex(), indice);
        QCOMPARE(c->GroupBoxMotivoContingencia->isHidden(), indice == 0);
        QCOMPARE(c->lblSefaz->text(), sefaz);
    }

    void certificateExpiry_data()
    {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QVariant>("notificacao");
        QTest::addColumn<QString>("texto");
        // An invalid notificacao leaves the setting as the fixture has it, and the limit is then
        // 50. The warning needs fewer days than the limit: 49 warns and 50 does not; with the
        // limit set to 15, 14 warns and 20 does not.
        QTest::newRow("10 de 50") << 10 << QVariant() << "Faltam 10 Dia(s) para vencer o Certificado Digital!";
        QTest::newRow("49 de 50") << 49 << QVariant() << "Faltam 49 Dia(s) para vencer o Certificado Digital!";
        QTest::newRow("50 de 50") << 50 << QVariant() << "";
        QTest::newRow("60 de 50") << 60 << QVariant() << "";
        QTest::newRow("20 de 15") << 20 << QVariant(15) << "";
        QTest::newRow("14 de 15") << 14 << QVariant(15) << "Faltam 14 Dia(s) para vencer o Certificado Digital!";
        QTest::newRow("hoje") << 0 << QVariant() << "O Certificado Digital Vence Hoje!";
        QTest::newRow("vencido") << -3 << QVariant() << "O Certificado Digital expirou!";
    }
    void certificateExpiry()
    {
        QFETCH(int, dias);
        QFETCH(QVariant, notificacao);
        QFETCH(QString, texto);
        if (notificacao.isValid())
            f->db->exec(QStringLiteral("update kaldo_nfe.parametros set qtd_dias_notificacao = %1").arg(notificacao.toInt()));
        // One minute before midnight, so that in the "hoje" row the certificate is still valid
        // when the test runs earlier that day.
        const QString data = QDateTime(QDate::currentDate().addDays(dias), QTime(23, 59, 0))
                                 .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        f->manager.setVencimentoCertificado(data);
        abrirCom(0, [&](TF_eDoc &w) {
            QCOMPARE(w.lblInfoDataCertificado->text(), data);
            QCOMPARE(w.lblInfoCertificado->text(), texto);
            // Red goes with the text: the date is coloured exactly when there is a warning to
            // show.
            QCOMPARE(w.lblInfoDataCertificado->styleSheet().contains(QLatin1String("red")), !texto.isEmpty());
        });
    }

    void certificateNotFound()
    {
        f->manager.setVencimentoCertificado(QString());
        abrirCom(0, [&](TF_eDoc &w) {
            QCOMPARE(w.lblInfoCertificado->text(), QStringLiteral("Data de Validade do Certificado não encontrada!"));
        });
    }

    void fsdaRefusedWhenTheCompanyDoesNotPermitIt()
    {
        f->db->exec(QStringLiteral("update kaldo_ven.parametros set permite_contigencia_fsda = 0"));
        abrirCom(0, [&](TF_eDoc &w) {
            QVERIFY(!w.vPermiteContigenciaFSDA);
            QCOMPARE(w.comboModo->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
            // Setting the index from code does not run the close-up handler, so it is called by
            // hand below, after its answer is queued.
            w.comboModo->setCurrentIndex(1);
            f->dialogs.answerMessage(mrOk);
            Guarded([&] { w.comboModoCloseUp(); });
            // The refusal puts the combo back to item 0, so the forbidden mode does not stay
            // selected.
            QCOMPARE(w.comboModo->currentIndex(), 0);
        });
        QCOMPARE(f->dialogs.texts().last(), QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
    }

    void modeChangeIsAskedFirst()
    {
        abrirCom(0, [&](TF_eDoc &w) {
            QVERIFY(w.vPermiteContigenciaFSDA);
            w.comboModo->setCurrentIndex(1);
            f->dialogs.answerMessage(mrNo);
            Guarded([&] { w.comboModoCloseUp(); });
            // Answering No leaves the combo on the picked item, unlike the FS-DA refusal, which
            // sets it back to 0.
            QCOMPARE(w.comboModo->currentIndex(), 1);
        });
        QCOMPARE(f->dialogs.texts().last(), QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"));
        QCOMPARE(f->dialogs.last()->buttons, TMsgDlgButtons(mbYes | mbNo));
    }

    void epecPendingDocuments()
    {
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set ativa_controle_epec = 1, controle_epec_intervalo = 5"));
        // Only 1 and 2 count. Each of the others differs in one point: 3 has situacao 'A', 4 has
        // forma_emissao 1, 5 has 65 in the key where the rest have 55, and 6 belongs to company 2.
        f->db->exec(QStringLiteral(
            "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, situacao, forma_emissao, chave_acesso) values"
            " (1, 1, 'P', 4, '35261112345678000195550010000000011000000011'),"
            " (2, 1, 'P', 4, '35261112345678000195550010000000021000000021'),"
            " (3, 1, 'A', 4, '35261112345678000195550010000000031000000031'),"
            " (4, 1, 'P', 1, '35261112345678000195550010000000041000000041'),"
            " (5, 1, 'P', 4, '35261112345678000195650010000000051000000051'),"
            " (6, 2, 'P', 4, '35261112345678000195550010000000061000000061')"));
        abrirCom(0, [&](TF_eDoc &w) {
            QVERIFY(w.TimerStandBy->isActive());
            // The setting is in minutes and the timer in milliseconds: 5 gives 300000.
            QCOMPARE(w.TimerStandBy->interval(), 5 * 60000);
            QVERIFY(!w.pnlAlerta->isHidden());
            QVERIFY(w.pnlAlerta->isEnabled());
            QCOMPARE(w.lblTextoDocumentosPendentes->text(),
                     QStringLiteral("Documentos em Contingência não Autorizados: 2 (Transmitir)"));
            f->db->exec(QStringLiteral("update kaldo_nfe.nota_fiscal set situacao = 'A'"));
            // The tick counts again; with no pending document left, the alert panel is hidden.
            w.TimerStandByTimer();
            QVERIFY(w.pnlAlerta->isHidden());
        });
    }

    void epecControlWithoutInterval()
    {
        f->db->exec(QStringLiteral("update kaldo_nfe.parametros set ativa_controle_epec = 1, controle_epec_intervalo = null"));
        f->liberado(1);
        f->entregar({1});
        Console c;
        bool parado = false;
        // The timer is read while the console is up and carried out through parado, because the
        // handler has to return the modal result.
        f->dialogs.answerModal([&](QWidget &w) {
            parado = !static_cast<TF_eDoc &>(w).TimerStandBy->isActive();
            return int(mrOk);
        });
        f->dialogs.answerMessage(mrOk);  // shown while the window opens
        c->gerenciarMDFe();
        QVERIFY(parado);
        QVERIFY(mensagens(*f).contains(QStringLiteral(
            "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. Por favor Verique!")));
    }

    void automaticNumbering()
    {
        f->manager.setNumeroAutomatico(QStringLiteral("1"));
        abrirCom(0, [&](TF_eDoc &w) {
            QCOMPARE(w.numeracaoAutomatica(QStringLiteral("MDFE")), QStringLiteral("1"));
            // The manager is set to answer "1", yet a document type other than MDFE yields an
            // empty string here.
            QCOMPARE(w.numeracaoAutomatica(QStringLiteral("NFSE")), QString());
        });
        // The log is looked up by path alone, while target holds the query string too, which is
        // where GetConfig=1 shows up.
        QCOMPARE(f->manager.peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/modo")).last().target,
                 QByteArray("/ManagerAPIWeb/mdfe/modo?GetConfig=1"));
    }
};

QTEST_MAIN(TestEdocStatus)
#include "tst_edocstatus.moc"
