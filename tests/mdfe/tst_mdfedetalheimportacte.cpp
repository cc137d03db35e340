// The manifest editor's copy of its CT-e's commercial data: the header takes
// the RNTRC and the endorsement texts, the lists show the rows stored at
// once, a refused contractor shows its message, and nothing is written
// without the update right.
#include "MdfeDetalheCadastros.h"
#include "MdfeEditorLista.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "platform/EventGuard.h"
#include "support/ScriptedDialogs.h"

#include <QTest>

// Opens the editor form on one stored manifest inside a scripted modal answer and imports the
// linked CT-e from there. init builds the database, the editor and the source rows; each test
// calls abre, whose action reads the unsaved header through campo, while conta reads what is
// committed. Messages are checked with mensagens once the dialog has closed. cleanup then fails
// the test if a queued answer was not used.
class TestMDFeDetalheImportaCTe : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<MdfeEditorLista::Lista> lista;
    TF_MDFeDetalhe *editor = nullptr;
    QSqlDatabase outra;

    // The answer has to be queued before AlteraRegistro, since acao runs while that call keeps the
    // editor open. It closes with mrCancel, so header changes made by acao are not saved. A window
    // of another type makes the reference cast throw std::bad_cast.
    void abre(qlonglong id, const std::function<void(TF_MDFeDetalhe &)> &acao)
    {
        lista = std::make_unique<MdfeEditorLista::Lista>();
        dialogs->answerModal([acao](QWidget &w) {
            acao(dynamic_cast<TF_MDFeDetalhe &>(w));
            return int(mrCancel);
        });
        lista->posiciona(id);
        editor->AlteraRegistro(lista->MainTable);
    }
    // What another session sees: only committed rows.
    int conta(const QString &tabela)
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1").arg(tabela), outra).toInt();
    }
    // Reads the dataset the editor is working on, so a value shows before it is saved. lista
    // exists only once abre has run.
    QVariant campo(const char *nome) { return lista->MainTable.FieldByName(QString::fromLatin1(nome)).Value(); }
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedDialogs::Shown &s : dialogs->shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                textos << s.text;
        }
        return textos;
    }

private Q_SLOTS:
    void init()
    {
        dialogs.reset();
        db.reset();
        db = MdfeDetalheCadastros::banco();
        outra = db->newConnection();
        dialogs = std::make_unique<ScriptedDialogs>();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        editor = F_MDFeDetalhe = TForm::Create<TF_MDFeDetalhe>();
        editor->CodigoEmitenteLista = [] { return 0.0; };
        // Both starting values differ from what the import brings: 00000001 against the CT-e's
        // 00999999 shows a replacement, and OBS shows that the endorsement text is appended.
        MdfeCadastros::manifesto(*db, 1, QStringLiteral("rntrc = '00000001', informacao_complementar = 'OBS'"));
        // One CT-e with one source row of each kind, so each target table should gain exactly one
        // row. Entity 201 has a document and serves as the contractor; entity 204 has none and is
        // there for the refusal test.
        db->exec(QStringLiteral(
            "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cpf_cnpj, tipo_entidade) values"
            " (201, 201, 'REMETENTE SA', 1, '11.111.111/0001-11', 'J'), (204, 204, 'SEM TIPO', 1, null, 'X');"
            "insert into kaldo_fis.cte (id_cte, situacao, mrodo_rntrc, registro_ciot, cnpj_responsavel_ciot,"
            " tomador_papel, remetente_id_entidade, remetente_cnpj, remetente_razao_social) values"
            " (1, 'A', '00999999', 77, '99888777000166', 0, 201, '11111111000111', 'REMETENTE SA');"
            "insert into kaldo_fis.cte_vale_pedagio (id_cte, cnpj_fornecedor, numero_comprovante, valor_vale_pedagio)"
            " values (1, '56789012000143', 'VP1', 10);"
            "insert into kaldo_fis.cte_seguro (id_cte, responsavel_seguro, nome_seguradora, numero_apolice,"
            " numero_averbacao) values (1, 4, 'SEGURA', 'AP1', 'AV1');"
            "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, id_cte, informar_cte_nfe) values (1, 1, 1, 1)"));
    }
    void cleanup()
    {
        editor->Free();
        F_MDFeDetalhe = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        lista.reset();
        // Counted while dialogs still exists but compared last: a failing QCOMPARE returns at once
        // and would skip the rest of the teardown.
        const int planosRestantes = dialogs->pendingPlans();
        dialogs.reset();
        // Lets go of the second connection's handle before the fixture goes, as Qt expects no
        // copies in use when a connection is removed.
        outra = QSqlDatabase();
        db.reset();
        QCOMPARE(planosRestantes, 0);
    }

    void copiaNoCabecalhoENasListas()
    {
        abre(1, [&](TF_MDFeDetalhe &e) {
            QVERIFY(Guarded([&] { e.importarDadosCTe(); }));
            QCOMPARE(campo("RNTRC").toString(), QStringLiteral("00999999"));
            QCOMPARE(campo("INFORMACAO_COMPLEMENTAR").toString(), QStringLiteral("OBS NUMERO DE AVERBACAO: AV1"));
            for (TQuery *q : {&e.Q_MDfeCiot, &e.Q_ValePedagio, &e.Q_mdfe_seguro, &e.Q_Contratante})
                QCOMPARE(q->RecordCount(), 1);
            // The insurance row was seeded with responsavel_seguro 4 and no CNPJ, so the one found
            // here was filled from the manifest's issuer. The check for empty below keeps two
            // blanks from passing as equal.
            QCOMPARE(e.Q_mdfe_seguro.FieldValues(QStringLiteral("CNPJ_RESPONSAVEL")).toString(),
                     campo("EMITENTE_CNPJ").toString());
            QVERIFY(!campo("EMITENTE_CNPJ").toString().isEmpty());
            // The rows are committed; the header's changes wait for its save.
            for (const char *tabela : {"mdfe_ciot", "mdfe_vale_pedagio", "mdfe_seguro", "mdfe_seguro_averbacao",
                                       "mdfe_contratante"})
                QCOMPARE(conta(QString::fromLatin1(tabela)), 1);
            QCOMPARE(db->scalar(QStringLiteral("select rntrc from kaldo_fis.mdfe where id_mdfe = 1"), outra).toString(),
                     QStringLiteral("00000001"));
        });
        QVERIFY(mensagens().isEmpty());
    }

    void contratanteRecusadoMostraAMensagem()
    {
        // With role 4 the contractor comes from the tomador columns, here entity 204, whose
        // cpf_cnpj is null. A single CT-e is stored, so no where clause is needed.
        db->exec(QStringLiteral("update kaldo_fis.cte set tomador_papel = 4, tomador_id_entidade = 204,"
                                " tomador_razao_social = 'SEM TIPO'"));
        abre(1, [&](TF_MDFeDetalhe &e) {
            dialogs->answerMessage();
            QVERIFY(!Guarded([&] { e.importarDadosCTe(); }));
            // The import is not undone as a whole: the CIOT row and the RNTRC were already in
            // place when the contractor was refused, and conta below finds the CIOT committed.
            QCOMPARE(e.Q_MDfeCiot.RecordCount(), 1);
            QCOMPARE(e.Q_Contratante.RecordCount(), 0);
            QCOMPARE(campo("RNTRC").toString(), QStringLiteral("00999999"));
        });
        QCOMPARE(mensagens(), QStringList{QStringLiteral(
                                  "Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou"
                                  " ID Estrangeiro) . Por favor Verificar! ")});
        QCOMPARE(conta(QStringLiteral("mdfe_ciot")), 1);
        QCOMPARE(conta(QStringLiteral("mdfe_contratante")), 0);
    }

    // Without the update right the copy aborts quietly before anything.
    void semDireitoDeAlteracaoNadaCopia()
    {
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(1)"));
        abre(1, [&](TF_MDFeDetalhe &e) {
            QVERIFY(!e.podeGravar());
            // Guarded gives false here as it does for the refused contractor; the empty message
            // list below is what tells a quiet abort from a refusal.
            QVERIFY(!Guarded([&] { e.importarDadosCTe(); }));
            QCOMPARE(campo("RNTRC").toString(), QStringLiteral("00000001"));
            QCOMPARE(campo("INFORMACAO_COMPLEMENTAR").toString(), QStringLiteral("OBS"));
        });
        QVERIFY(mensagens().isEmpty());
        for (const char *tabela : {"mdfe_ciot", "mdfe_vale_pedagio", "mdfe_seguro", "mdfe_seguro_averbacao",
                                   "mdfe_contratante"})
            QCOMPARE(conta(QString::fromLatin1(tabela)), 0);
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(0)"));
    }
};

QTEST_MAIN(TestMDFeDetalheImportaCTe)
#include "tst_mdfedetalheimportacte.moc"
