// The console's "Envia" and "Resolve" on the MDF-e tab, clicked as a user
// would, against the real schema and the fake manager: the checks that warn
// and write nothing, the automatic-numbering refusal, a send of two
// manifests and the resolve refused outside the normal mode.
#include "MDFeEnvioFixtura.h"

#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

using namespace MDFeEnvioFixtura;

// Each test starts from the fresh database, manager and dialog script made by init(), with
// manifests 101 and 102 in place. It drives the console inside a modal call, so steps and
// message-box answers are queued before the call that would block on them. Results come from three
// places: the progress text and dialog texts for what the clerk sees, the database for what was
// written, and the manager's request log for what was sent.
class TestMDFeEnvioConsole : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<FakeManager> manager;
    std::unique_ptr<ScriptedDialogs> dialogs;

    QString situacao(qlonglong id) { return coluna(*db, id, QStringLiteral("situacao_mdfe")).toString(); }

    // Opens the console on the manifests as the list hands them over and
    // runs the test's steps while it is shown.
    void naConsole(const QList<qlonglong> &ids, const std::function<void(TF_eDoc &)> &passos)
    {
        // List 16 does not belong to one console object, so it is emptied first; ids left by an
        // earlier call would otherwise join this selection.
        LimpaClausulaIn(16);
        for (qlonglong id : ids)
            InsereClausulaIn(16, id);
        ConsoleEdoc c;
        // Queued before gerenciarMDFe(), which blocks while the console is shown. The cast is
        // unchecked, so the console has to be the next modal window. Capturing passos by reference
        // works because the window opens and closes within this function.
        dialogs->answerModal([&](QWidget &w) {
            passos(static_cast<TF_eDoc &>(w));
            return int(mrOk);
        });
        c.form->gerenciarMDFe();
    }

private Q_SLOTS:
    // Set once for the process, ahead of the first init(), so each test's console finds it in the
    // environment.
    void initTestCase() { qputenv("KALDO_CODIGOCSRT", "CSRT-DE-TESTE"); }

    void init()
    {
        db = bancoEnvio();
        manager = std::make_unique<FakeManager>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The port is known once the manager exists, so this update has to follow its
        // construction. The upsert gives company 1 the flag whether or not the schema already
        // holds a row for it.
        db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1', edoc_motivos_contingencia = 'Sem sinal';"
                                "insert into kaldo_ven.parametros (codigo_empresa, permite_contigencia_fsda) values (1, 1)"
                                " on conflict (codigo_empresa) do update set permite_contigencia_fsda = 1")
                     .arg(manager->port()));
        manifestoCompleto(*db, 101);
        manifestoCompleto(*db, 102);
    }

    void cleanup()
    {
        // Torn down in the reverse of the order used in init().
        dialogs.reset();
        manager.reset();
        db.reset();
    }

    // The sql column changes the database before the console opens and passo acts inside it; an
    // empty one is skipped.
    void checksWarnAndWriteNothing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("empty selection") << QString() << "desmarcar" << "Atenção! Selecione um MDFe para prosseguir! ";
        // Just 102 leaves typing, so the warning names 102 alone, yet 101 must stay unsent as
        // well: one bad manifest stops the whole press.
        QTest::newRow("manifest outside typing")
            << "update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 102" << QString()
            << "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso tenha MDFe em Processamento."
               "\r\rMDFe(s): 102 (Em Processamento)";
        // init() offers one reason, but this step switches the mode without picking it.
        QTest::newRow("contingency without reason") << QString() << "contingencia"
                                                    << "Atenção! Informe o motivo da Contingência para prosseguir! ";
        // The value 900 ties them together: manifest 102 points to load list 900, and note 1, in
        // status D, is on that same list.
        QTest::newRow("load-list note unsettled")
            << "update kaldo_fis.mdfe set sequencial_romaneio = 900 where id_mdfe = 102;"
               "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, numero_documento, situacao, forma_emissao) values (1, 1, 'D', 1);"
               "insert into kaldo_mat.nota_saida values (1, 900)"
            << QString()
            << "Atenção! Não foi possível transmitir MDFe: Documento 102\rPossui nota(s) em que a situação não está Autorizada,"
               " Cancelada ou Contingência.";
    }

    void checksWarnAndWriteNothing()
    {
        QFETCH(QString, sql);
        QFETCH(QString, passo);
        QFETCH(QString, aviso);
        if (!sql.isEmpty())
            db->exec(sql);
        // Read after the row's sql, so the expected value is P for the second row and D for the
        // others.
        const QString antes = situacao(102);
        naConsole({101, 102}, [&](TF_eDoc &c) {
            if (passo == QLatin1String("desmarcar"))
                c.b_DesmarcarTodos->click();
            if (passo == QLatin1String("contingencia"))
                c.comboModo->setCurrentIndex(1);
            // Queued ahead of the click, because the click does not return until the warning is
            // closed.
            dialogs->answerMessage();
            c.btnEnvia->click();
        });
        // This is a list lookup, so the whole text must match, including trailing spaces and \r
        // breaks.
        QVERIFY2(dialogs->texts().contains(aviso), qPrintable(dialogs->texts().join(QLatin1Char('|'))));
        QCOMPARE(situacao(101), QStringLiteral("D"));
        QCOMPARE(situacao(102), antes);
        // Still null, so the check stopped before the send stored its file, not merely before the
        // request.
        QVERIFY(coluna(*db, 101, QStringLiteral("arquivo_tx2")).isNull());
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia")).isEmpty());
    }

    void automaticNumberingIsRefusedInRed()
    {
        manager->setNumeroAutomatico(QStringLiteral("1"));
        QString log;
        // The refusal goes to the progress text, not to a message box, so no answer is queued. The
        // text is copied inside the steps because the console is destroyed when naConsole()
        // returns.
        naConsole({101}, [&](TF_eDoc &c) {
            c.btnEnvia->click();
            log = c.RichProgresso->toPlainText();
        });
        QVERIFY2(log.contains(QStringLiteral("Atenção! Operação não permitida!")), qPrintable(log));
        QCOMPARE(situacao(101), QStringLiteral("D"));
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia")).isEmpty());
    }

    void sendOfTwoManifests()
    {
        // Stored under 102's own key before the send, so the manager reports the rejection for it
        // while 101 is authorised.
        FakeManager::Documento rejeitado;
        rejeitado.chave = coluna(*db, 102, QStringLiteral("chave_acesso")).toString();
        rejeitado.cstat = QStringLiteral("230");
        rejeitado.motivo = QStringLiteral("Rejeição: IE do emitente não cadastrada");
        rejeitado.situacao = QStringLiteral("REJEITADA");
        rejeitado.numero = QStringLiteral("102");
        manager->store(rejeitado);
        QString log;
        naConsole({101, 102}, [&](TF_eDoc &c) {
            c.btnEnvia->click();
            log = c.RichProgresso->toPlainText();
        });
        // Both manifests travel in a single request.
        QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/envia")).size(), 1);
        QCOMPARE(situacao(101), QStringLiteral("A"));
        // A rejected manifest stays in P; it does not fall back to D.
        QCOMPARE(situacao(102), QStringLiteral("P"));
        QVERIFY2(log.contains(QStringLiteral("MDFe: 101 : Resultado: 100  Autorizado o uso do MDF-e")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("MDFe: 102 : Resultado: 230  Rejeição: IE do emitente não cadastrada")));
        // The pattern carries no manifest number, so the count of 2 covers the authorised and the
        // rejected one together.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.log_kaldo where observacao like 'Consulta MDFE - %'")).toInt(), 2);
    }

    // On the trip console the manifest tab re-reads its own list after a
    // send: the row shows the status the send wrote, and only the clerk's
    // ticks stand.
    void theTripTabsManifestRowShowsTheSend()
    {
        // Builds the chain from trip to manifests: trip 501 has item 601, which carries CT-e
        // 10100, and document rows 10101 and 10201 both point to 601. That brings 101 and 102 onto
        // the trip's manifest tab.
        db->exec(QStringLiteral(
            "update kaldo_fis.cte set fechado = 1, situacao = 'A', emitente_id_entidade = 10, codigo_empresa = 1,"
            " numero_documento = 9101, serie = '1', especie = 'CTe', data_criacao = timestamp '2026-11-04 08:00:00'"
            " where id_cte = 10100;"
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente) values (501, 10);"
            "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values (601, 501, 10100);"
            "update kaldo_fis.mdfe_documento set id_cte_viagem_pedido = 601 where id_mdfe_documento in (10101, 10201);"));
        // The trip console takes its ids from list 14, not from the list 16 used by naConsole().
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 501);
        QStringList antes, depois;
        QList<qlonglong> marcadas;
        int viagens = 0;
        // Turns the list into lines such as "101:Em Digitação". It leaves the cursor at the end,
        // so later loops begin with First().
        const auto linhas = [](TQuery &lista) {
            QStringList l;
            for (lista.First(); !lista.Eof(); lista.Next())
                l << lista.FieldByName(QStringLiteral("ID_MDFE")).AsString() + QLatin1Char(':')
                         + lista.FieldByName(QStringLiteral("DESCRICAO_SITUACAO")).AsString();
            return l;
        };
        ConsoleEdoc c;
        dialogs->answerModal([&](QWidget &w) {
            auto &console = static_cast<TF_eDoc &>(w);
            viagens = console.Q_Viagem.RecordCount();
            console.SetActivePage(console.TabSheetMDFe);
            TQuery &lista = console.Q_MDFe;
            antes = linhas(lista);
            // The clerk sends 101 only.
            for (lista.First(); !lista.Eof(); lista.Next()) {
                // The tick is written on both rows, 1 for 101 and 0 for 102, so the result does
                // not depend on how the list was ticked at opening.
                lista.Edit();
                lista.FieldByName(QStringLiteral("SEL")).SetValue(lista.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt() == 101 ? 1 : 0);
                lista.Post();
            }
            console.findChild<QAbstractButton *>(QStringLiteral("btnEnvia"))->click();
            // Read through the same query without reopening it here, so a new status can come only
            // from the console's own refresh.
            depois = linhas(lista);
            for (lista.First(); !lista.Eof(); lista.Next()) {
                if (lista.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
                    marcadas << lista.FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
            }
            return int(mrOk);
        });
        c.form->gerenciarViagem();
        QVERIFY(viagens > 0);
        QCOMPARE(antes, (QStringList{QStringLiteral("101:Em Digitação"), QStringLiteral("102:Em Digitação")}));
        QCOMPARE(situacao(101), QStringLiteral("A"));
        QCOMPARE(depois, (QStringList{QStringLiteral("101:Autorizado"), QStringLiteral("102:Em Digitação")}));
        QCOMPARE(marcadas, QList<qlonglong>{101});
    }

    void resolveOnlyInTheNormalMode()
    {
        // P is a status that Resolve accepts in the normal mode, so the mode is the one thing left
        // to refuse.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 101"));
        naConsole({101}, [&](TF_eDoc &c) {
            c.comboModo->setCurrentIndex(1);
            dialogs->answerMessage();
            c.btnResolve->click();
        });
        QVERIFY(dialogs->texts().contains(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!")));
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/consulta")).isEmpty());
        QVERIFY(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/resolve")).isEmpty());
        QCOMPARE(situacao(101), QStringLiteral("P"));
    }

    void resolveSettlesAManifestInProcessing()
    {
        // The manager already holds the manifest as registered while the database still says P;
        // the resolve has to bring the two together and end in A.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P' where id_mdfe = 101"));
        FakeManager::Documento registrado;
        registrado.chave = coluna(*db, 101, QStringLiteral("chave_acesso")).toString();
        registrado.protocolo = QStringLiteral("935260000000777");
        registrado.situacao = QStringLiteral("REGISTRADA");
        registrado.numero = QStringLiteral("101");
        registrado.dtAutorizacao = QStringLiteral("05/11/2026 11:00:00");
        manager->store(registrado);
        naConsole({101}, [&](TF_eDoc &c) { c.btnResolve->click(); });
        QCOMPARE(manager->peer().requests(QStringLiteral("/ManagerAPIWeb/mdfe/resolve")).size(), 1);
        QCOMPARE(situacao(101), QStringLiteral("A"));
        // This pattern includes the number, so exactly one entry must belong to manifest 101.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.log_kaldo where observacao like 'Resolve MDFE - 101 - %'")).toInt(), 1);
    }
};

// The moc include has to follow because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestMDFeEnvioConsole)
#include "tst_mdfeenvioconsole.moc"
