// The CT-e documents window: which papers the CT-e under key 16 offer,
// the checks before a click, one model document per CT-e produced while
// key 17 holds it, the console's letters and fuelling orders, and the
// master link of the models' run-time queries.
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "platform/core/DocumentoOffice.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "printing/U_ImprimeDocumento.h"
#include "support/DbFixture.h"
#include "support/OfficeFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/ShellRecorder.h"

#include <QCheckBox>
#include <QFile>
#include <QtTest>
#include <QSqlError>
#include <QToolButton>

using namespace OfficeFixtures;

// Runs the documents window against a fresh database for each test, with scripted answers for its
// dialogs and recorders for the office programs and the opened files. A test inserts its CT-e
// rows, opens the window through abre and clicks the print or view button. The window reports
// letters and fuelling orders through two callbacks, which fill lists on the fixture, while
// contracts are checked through the recorded files and print commands. Answers must be queued
// before a click, because the message appears while the click is still running. The model's query
// reads key 17, so the text of a produced file shows which CT-e the key held at that moment.
class TestImpressaoDocumentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> db;
    // Replaced in init, so a leftover answer from one test cannot serve the next.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Raw pointer released with Free in cleanup; it stays null when a test ends before calling
    // abre.
    TF_eDocImpressaoDocumentos *janela = nullptr;
    // One entry per callback, holding its imprimir argument: false after B_Visualiza, true after
    // B_Imprime.
    QList<bool> cartas, abastecimentos;
    QStringList chave17NasCopias;

    void exec(const QString &sql) { db->exec(sql); }

    // Binds the file bytes as a parameter, since a binary ODT could not be pasted into SQL text.
    // Folder 1 is the one init links to the session user's group. A failing QVERIFY2 returns from
    // this helper only, so the caller runs on with the test already marked as failed.
    void modelo(int id, const QString &tipo, const QByteArray &conteudo, const QString &arquivo)
    {
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("insert into kaldo.modelo_documento (id_modelo_documento, descricao, tipo,"
                                 " nome_arquivo, modelo, id_grupo_documento_pasta) values (?, ?, ?, ?, ?, 1)"));
        q.addBindValue(id);
        q.addBindValue(QStringLiteral("Modelo %1").arg(id));
        q.addBindValue(tipo);
        q.addBindValue(arquivo);
        q.addBindValue(conteudo);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // The document number is the id plus 1000, so CT-e 502 appears as 1502 in messages. Trip 900,
    // the default, is seeded with subcontratacao 1 and trip 901 with 0, so the trip decides
    // whether a contract is offered.
    void cte(int id, const char *situacao, int forma = 1, int viagem = 900)
    {
        exec(QStringLiteral("insert into kaldo_fis.cte (id_cte, codigo_empresa, situacao, forma_emissao, numero_documento,"
                            " tipo_cte, tomador_papel, remetente_id_entidade, subcontratado_id_entidade, id_cte_viagem)"
                            " values (%1, 1, '%2', %3, %1 + 1000, 0, 0, 7001, 7002, %4)")
                 .arg(id)
                 .arg(QLatin1String(situacao))
                 .arg(forma)
                 .arg(viagem));
    }
    // The selection goes in before the window is created, and the callbacks are set before
    // FormShow, so the window finds both in place. FormShow is called directly; the tests need its
    // set-up, not a visible window.
    void abre(const QList<int> &ctes)
    {
        // Without the delete, ids from an earlier call would stay in the selection.
        exec(QStringLiteral("delete from kaldo.clausula_in where chave = 16"));
        for (int id : ctes)
            exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) values (16, %1)").arg(id));
        janela = TForm::Create<TF_eDocImpressaoDocumentos>(nullptr);
        // The global must point at the instance under test; cleanup sets it back to null.
        F_eDocImpressaoDocumentos = janela;
        janela->ImprimeCartaFrete = [this](bool imprimir) { cartas << imprimir; };
        janela->AbastecimentoViagem = [this](bool imprimir) { abastecimentos << imprimir; };
        janela->FormShow();
    }
    // Four pairs of enabled and checked, in the order contract, declaration, freight letter,
    // fuelling. Indexes 4 and 5, for example, belong to the freight letter.
    QList<bool> estado() const
    {
        return {janela->chkContrato->isEnabled(), janela->chkContrato->isChecked(), janela->chkDeclaracao->isEnabled(),
                janela->chkDeclaracao->isChecked(), janela->chkCartaFrete->isEnabled(), janela->chkCartaFrete->isChecked(),
                janela->chkAbastecimento->isEnabled(), janela->chkAbastecimento->isChecked()};
    }

private Q_SLOTS:
    // Qt Test uses one object for all the slots, so the lists have to be emptied by hand here or
    // entries would carry over.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        dialogs = std::make_unique<ScriptedDialogs>();
        cartas.clear();
        abastecimentos.clear();
        // Folder 1 belongs to group 10, and group 10 is granted to the session user. Company 1
        // names model 10 as its contract; the conflict clause covers a database that already holds
        // parameters for that company.
        exec(QStringLiteral(
            "insert into kaldo.grupo_documento_pasta (id_grupo_documento_pasta, id_grupo_documento) values (1, 10);"
            "insert into kaldo.grupo_documento_usuario (id_grupo_documento, usuario) values (10, upper(session_user));"
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) values"
            " (7001, 7001, 'Remetente Ltda', '11444777000161'), (7002, 7002, 'Autônomo', '52998224725');"
            "insert into kaldo_fis.cte_viagem (id_cte_viagem, subcontratacao) values (900, 1), (901, 0);"
            "insert into kaldo_ven.parametros (codigo_empresa, id_modelo_documento_contrato) values (1, 10)"
            " on conflict (codigo_empresa) do update set id_modelo_documento_contrato = 10;"));
        // The ID_CTE field is split over two pieces of text on purpose, so the merge has to
        // recognise a field that does not sit in one run.
        modelo(10, QStringLiteral("D"), Odt({QStringLiteral("Contrato do CT-e <<ID"), QStringLiteral("_CTE>> nº <<NUMERO>>")}, {}, {}),
               QStringLiteral("contrato.odt"));
        // The column names feed the fields of the model: id_cte fills ID_CTE, and the alias numero
        // fills NUMERO. Filtering by key 17 and not key 16 is what gives a document one CT-e even
        // when several are selected.
        exec(QStringLiteral(
            "insert into kaldo.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql)"
            " values (10, 10, 'CTE', 'select id_cte, numero_documento numero from kaldo_fis.cte"
            " where id_cte in (select numero from kaldo.clausula_in where chave = 17)')"));
    }
    // Qt Test calls this after a failed test too, hence the null check. The window goes first,
    // while the dialogs and the database it works with still exist.
    void cleanup()
    {
        if (janela)
            janela->Free();
        janela = nullptr;
        F_eDocImpressaoDocumentos = nullptr;
        dialogs.reset();
        db.reset();
    }

    // Trip 901 has no subcontracting and there is no fuelling row, so the freight letter row is
    // the sole reason for an enabled box.
    void soCartaFrete()
    {
        cte(501, "A", 1, 901);
        exec(QStringLiteral("insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte) values (1, 501)"));
        ExecutorGravador executor;
        abre({501});
        QCOMPARE(estado(), (QList<bool>{false, false, false, false, true, true, false, false}));
        dialogs->answerMessage();
        janela->B_Imprime->click();
        QCOMPARE(cartas, QList<bool>{true});
        QVERIFY(abastecimentos.isEmpty());
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Processo Concluído!")});
        QCOMPARE(dialogs->last()->caption, QStringLiteral(".:: Aviso ::."));

        // Nothing ticked.
        janela->chkCartaFrete->setChecked(false);
        // Drops the first click's text, so the comparison below sees the second click alone.
        dialogs->clear();
        dialogs->answerMessage();
        janela->B_Visualiza->click();
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("É Necessário Informar um Tipo de Documento!")});
        // Still the one entry from the first click: the refusal comes before the callback.
        QCOMPARE(cartas.size(), 1);
    }

    // The second CT-e has status G in both rows; the emission form alone decides. Form 1 blocks
    // the click, form 5 lets it through.
    void situacaoAutorizada_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<bool>("bloqueia");
        QTest::newRow("normal") << 1 << true;
        QTest::newRow("contingencia") << 5 << false;
    }
    void situacaoAutorizada()
    {
        QFETCH(int, forma);
        QFETCH(bool, bloqueia);
        cte(501, "A", 1, 901);
        cte(502, "G", forma, 901);
        // Both CT-e get a letter, so the status check is the one thing that can hold the callback
        // back.
        exec(QStringLiteral("insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte) values (1, 501), (2, 502)"));
        ExecutorGravador executor;
        abre({501, 502});
        dialogs->answerMessage();
        janela->B_Visualiza->click();
        if (bloqueia) {
            QCOMPARE(dialogs->texts(),
                     QStringList{QStringLiteral("O CT-e 1502 Não esta com situação Autorizada! Por favor Verifique.")});
            QVERIFY(cartas.isEmpty());
        } else {
            QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Processo Concluído!")});
            // Two CT-e with letters give a single callback per click, here with false because the
            // button is the viewing one.
            QCOMPARE(cartas, QList<bool>{false});
        }
    }

    // Trip 900 brings the contract, and the letter and fuelling rows bring the other two papers,
    // so one click exercises all three routes.
    void contratosDeDoisCTe()
    {
        cte(501, "A");
        cte(502, "A");
        exec(QStringLiteral("insert into kaldo_fis.cte_carta_frete (sequencial_carta_frete, id_cte) values (1, 501);"
                            "insert into kaldo_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, id_cte_viagem)"
                            " values (1, 900)"));
        ShellRecorder shell;
        ExecutorGravador executor;
        abre({501, 502});
        QCOMPARE(estado(), (QList<bool>{true, true, false, false, true, true, true, true}));
        QCOMPARE(janela->Software, QStringLiteral("OPENOFFICE"));
        dialogs->answerMessage();
        janela->B_Visualiza->click();
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Processo Concluído!")});
        // The CT-e id is appended after the extension, which keeps the two files made from the
        // same model apart.
        QCOMPARE(shell.abertos, (QStringList{janela->DiretorioTemp + QStringLiteral("contrato.odt-501"),
                                             janela->DiretorioTemp + QStringLiteral("contrato.odt-502")}));
        for (int id : {501, 502}) {
            const QString texto =
                TextoXml(Entrada(janela->DiretorioTemp + QStringLiteral("contrato.odt-%1").arg(id), QStringLiteral("content.xml")));
            // For 501 the text must read "Contrato do CT-e 501 nº 1501" and for 502 "Contrato do
            // CT-e 502 nº 1502". Had key 17 kept both ids or the first one, the second file would
            // fail.
            QVERIFY2(texto.contains(QStringLiteral("Contrato do CT-e %1 nº %2").arg(id).arg(id + 1000)), qPrintable(texto));
        }
        QCOMPARE(cartas, QList<bool>{false});
        QCOMPARE(abastecimentos, QList<bool>{false});

        // Print: each document goes to the default printer, one copy, no dialog.
        const auto espera = Office::InstalaEspera([](int) {});
        const auto fila = Office::InstalaFila([](const QString &) { return 0; });
        dialogs->clear();
        dialogs->answerMessage();
        janela->B_Imprime->click();
        Office::InstalaEspera(espera);
        Office::InstalaFila(fila);
        const auto impressoes = executor.impressoes();
        QCOMPARE(impressoes.size(), 2);
        // Checks the leading options alone; "--" ends them, so the arguments after it cannot be
        // read as options.
        QCOMPARE(impressoes[0].argumentos.mid(0, 3), (QStringList{QStringLiteral("-n"), QStringLiteral("1"), QStringLiteral("--")}));
        // The lists still hold the false from the viewing click, and printing adds true.
        QCOMPARE(cartas, (QList<bool>{false, true}));
        QCOMPARE(abastecimentos, (QList<bool>{false, true}));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Processo Concluído!")});
    }

    // The missing software is reported once per contract and does not end the run: the closing
    // message still appears.
    void semSuiteInstalada()
    {
        cte(501, "A");
        cte(502, "A");
        ShellRecorder shell;
        ExecutorGravador executor;
        // Set before abre, since the window has already settled its Software value by the check
        // that follows.
        executor.libreOfficeInstalado = false;
        abre({501, 502});
        QCOMPARE(janela->Software, QStringLiteral("NENHUM"));
        const QString semSoftware = QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\r"
                                                   "Verifique a instalação do Microsoft Office ou OpenOffice");
        // Two contracts and the closing message make three answers.
        dialogs->answerMessage().answerMessage().answerMessage();
        janela->B_Visualiza->click();
        QCOMPARE(dialogs->texts(), (QStringList{semSoftware, semSoftware, QStringLiteral("Processo Concluído!")}));
        QVERIFY(shell.abertos.isEmpty());
    }

    // A contract model whose file is damaged says so for each CT-e,
    // whether or not the office software is installed; nothing is
    // converted or opened.
    void modeloDanificadoDizQueEstaDanificado_data()
    {
        QTest::addColumn<bool>("libreOffice");
        QTest::newRow("with LibreOffice") << true;
        QTest::newRow("without LibreOffice") << false;
    }
    // The row without LibreOffice expects the damage text and not the missing software text, so
    // the state of the model takes precedence.
    void modeloDanificadoDizQueEstaDanificado()
    {
        QFETCH(bool, libreOffice);
        // Plain UTF-8 text replaces the ODT bytes; the name still ends in .odt, so the content has
        // to give the damage away.
        exec(QStringLiteral("update kaldo.modelo_documento set modelo = convert_to('isto não é um contrato', 'UTF8')"
                            " where id_modelo_documento = 10"));
        cte(501, "A");
        cte(502, "A");
        ShellRecorder shell;
        ExecutorGravador executor;
        executor.libreOfficeInstalado = libreOffice;
        abre({501, 502});
        const QString danificado = QStringLiteral("O modelo do documento está danificado ou não é um documento do Office"
                                                  " (ODT, DOCX, DOC ou RTF)!\rVerifique o arquivo cadastrado no modelo.");
        dialogs->answerMessage().answerMessage().answerMessage();
        janela->B_Visualiza->click();
        QCOMPARE(dialogs->texts(), (QStringList{danificado, danificado, QStringLiteral("Processo Concluído!")}));
        QVERIFY(executor.execucoes.isEmpty());
        QVERIFY(shell.abertos.isEmpty());
    }

    // CT-e 501 is named as replaced by 503, and 503 itself is of type 1, so both drop out and 502
    // alone keeps a declaration. The model is tied to entity 7001, which cte stores as the sender.
    void declaracaoDoTomadorSemSubstituido()
    {
        cte(501, "A", 1, 901);
        cte(502, "A", 1, 901);
        cte(503, "A", 1, 901);
        exec(QStringLiteral("update kaldo_fis.cte set id_cte_substituido = 501 where id_cte = 503;"
                            "update kaldo_fis.cte set tipo_cte = 1 where id_cte = 503;"
                            "insert into kaldo_ven.documentos_transportadora (codigo_empresa, id_entidade, id_modelo_documento)"
                            " values (1, 7001, 10)"));
        ExecutorGravador executor;
        abre({501, 502, 503});
        QCOMPARE(estado(), (QList<bool>{false, false, true, true, false, false, false, false}));
        // Reads the window's list of documents directly, without a click, and flattens each row to
        // type, CT-e and file name for one comparison.
        TQuery &r = *janela->ppQ_Reports;
        QStringList linhas;
        for (r.First(); !r.Eof(); r.Next())
            linhas << r.FieldByName(QStringLiteral("TIPO")).AsString() + QLatin1Char(':')
                          + r.FieldByName(QStringLiteral("ID_CTE")).AsString() + QLatin1Char(':')
                          + r.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
        QCOMPARE(linhas, QStringList{QStringLiteral("DE:502:contrato.odt-502")});
    }

    // The detail has no key filter of its own; its :id_cte parameter must follow the current row
    // of the master.
    void detalheLigadoAoMestre()
    {
        cte(501, "A");
        cte(502, "A");
        // The master's SQL is replaced with fixed ids, as nothing in this test fills key 17 and
        // the original text would return no rows. The order by makes 501 the first row.
        exec(QStringLiteral(
            "insert into kaldo.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql,"
            " id_query_master) values (11, 10, 'DETALHE', 'select :id_cte * 10 dez', 10);"
            "update kaldo.modelo_documento_query set comando_sql = 'select id_cte from kaldo_fis.cte"
            " where id_cte in (501, 502) order by id_cte' where id_modelo_documento_query = 10"));
        abre({501});
        janela->CriaFonteDados(QStringLiteral("R"), 10);
        auto *mestre = janela->findChild<TComponenteQuery *>(QStringLiteral("RBspd_CTE"));
        auto *detalhe = janela->findChild<TComponenteQuery *>(QStringLiteral("RBspd_DETALHE"));
        QVERIFY(mestre && detalhe);
        QVERIFY(janela->findChild<QObject *>(QStringLiteral("RBpp_DETALHE")));
        QCOMPARE(detalhe->Query().MasterSource(), janela->findChild<TDataSource *>(QStringLiteral("RBds_CTE")));
        // The master opens first so that its current row can supply :id_cte; 501 * 10 gives 5010.
        mestre->Query().Open();
        detalhe->Query().Open();
        QCOMPARE(detalhe->Query().Fields(0).AsInteger(), 5010);
        // Moving the master is enough: the detail is not reopened here, yet it must now show 502 *
        // 10, or 5020.
        mestre->Query().Next();
        QCOMPARE(detalhe->Query().Fields(0).AsInteger(), 5020);
        // Removing model 10 must take the detail's components along with the master's.
        janela->RemoveFonteDados(10);
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBspd_CTE")));
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBds_DETALHE")));
    }
};

QTEST_MAIN(TestImpressaoDocumentos)
#include "tst_impressaodocumentos.moc"
