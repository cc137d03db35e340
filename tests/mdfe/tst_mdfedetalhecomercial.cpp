// The manifest editor's commercial pages as a user drives them: contractors
// and CIOT typed in the grids and written at once, the contractor checks and
// the close check, the freight payment buttons and the removal of a payment
// with its components and instalments, and the write guard without the
// update right.
#include "MdfeDetalheCadastros.h"
#include "MdfeEditorLista.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "mdfe/U_MDFeDetalheSeguro.h"
#include "mdfe/U_MDFeDetalheValePedagio.h"
#include "platform/TDataSetModel.h"
#include "platform/core/Exceptions.h"
#include "support/ScriptedDialogs.h"

#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The tests compare whole message texts, so these constants must match the editor's wording to the
// character, down to the blank after the closing exclamation mark.
const QString kSemNome = QStringLiteral(
    "Atenção! É obrigatório o preenchimento do \"Nome\" do Contratante. Por favor Verificar! ");
const QString kSemDocumento = QStringLiteral(
    "Atenção! É obrigatório o preenchimento do Documento do Contratante(CNPJ ou CPF ou ID Estrangeiro) . Por favor "
    "Verificar! ");
const QString kSemNumero = QStringLiteral(
    "Atenção! É obrigatório o preenchimento do \"Nº Contrato\" quando  \"Valor Global Contrato\" for informado. Por "
    "favor Verificar! ");
const QString kSemValor = QStringLiteral(
    "Atenção! É obrigatório o preenchimento do \"Valor Global Contrato\" quando \"Nº Contrato\" for informado. Por "
    "favor Verificar! ");
// The limit applies to the integer part by itself as well as to the decimals: the cases below show
// 1234567890123,45 accepted and 12345678901234 refused, although the latter has just 14 digits.
const QString kValorGrande = QStringLiteral(
    "Atenção! O valor do campo \"Valor Global Contrato\" é maior que o permitido [15 posições, sendo 13 inteiras e 2 "
    "decimais]. Por favor Verificar! ");

// Types a cell of the grid's current row as the user would.
void digita(TDBGrid *grade, const char *campo, const QString &texto)
{
    // The cell is found by field name, ignoring case, so a change in the grid's column order does
    // not disturb the tests. The row is the dataset's RecNo, which counts from 0 like the model's
    // rows; move the dataset first to type into another row.
    TDataSetModel *modelo = grade->Model();
    const int linha = modelo->DataSet()->RecNo();
    for (int c = 0; c < grade->ColumnCount(); ++c) {
        if (grade->Column(c)->FieldName().compare(QString::fromLatin1(campo), Qt::CaseInsensitive) == 0) {
            // What setData returns is dropped on purpose here: a grid that refuses the edit does
            // so without a sign. A test that expects a refusal must therefore look at the dataset
            // afterwards, through Editing() or the field's value.
            modelo->setData(modelo->index(linha, c), texto, Qt::EditRole);
            return;
        }
    }
    // Reached when no column shows the field. QFAIL records the failure and returns from this
    // helper alone; the calling test goes on with its next statement.
    QFAIL(campo);
}

} // namespace

// Drives the real editor form against a fresh database per case. A case hands its steps to abre(),
// which runs them while the editor is open; results go to local variables or are checked on the
// spot, and what was stored is then read through the second connection. The private helpers serve
// several cases, so a change in one of them reaches well beyond a single test.
class TestMDFeDetalheComercial : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Answers to dialogs are planned ahead: a plan must be queued before the click or call that
    // opens its dialog. cleanup() fails the case when a plan is left unused, so a message that was
    // expected but did not appear is noticed too.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Owns the MainTable that the editor is given as its header dataset. abre() replaces it at
    // each opening, and it has to outlive the editor's use of it, hence its release after the form
    // in cleanup().
    std::unique_ptr<MdfeEditorLista::Lista> lista;
    // The same form is reachable through the global F_MDFeDetalhe. The pointer does not own it in
    // the C++ sense: cleanup() has to call Free().
    TF_MDFeDetalhe *editor = nullptr;
    // A second connection to the case's database. Rows that the editor has written but not
    // committed are invisible here, which is how the tests tell a commit from a mere write.
    QSqlDatabase outra;

    // Opens manifest `id`, or a new one when `id` is 0, and runs `acao` while the form is modal.
    // The call returns once the steps are done and the form has been answered with mrCancel, so
    // lambdas may capture the caller's locals by reference. A QVERIFY or QCOMPARE that fails
    // inside `acao` leaves that lambda only; the statements after abre() still run.
    void abre(qlonglong id, const std::function<void(TF_MDFeDetalhe &)> &acao)
    {
        lista = std::make_unique<MdfeEditorLista::Lista>();
        dialogs->answerModal([acao](QWidget &w) {
            // The cast to a reference throws std::bad_cast if a dialog other than the editor comes
            // up first, instead of letting the steps run on the wrong window.
            acao(dynamic_cast<TF_MDFeDetalhe &>(w));
            return int(mrCancel);
        });
        if (id == 0) {
            editor->NovoRegistro(lista->MainTable);
        } else {
            // AlteraRegistro receives the table and no id, so the list must already stand on the
            // wanted manifest.
            lista->posiciona(id);
            editor->AlteraRegistro(lista->MainTable);
        }
    }
    // What another session sees: only committed rows.
    int conta(const QString &sql) { return db->scalar(sql, outra).toInt(); }
    // Collects the message texts in the order they were shown. The filter on the kind leaves out
    // other recorded dialogs, such as the editor's own modal window, so a case without messages
    // gives an empty list.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedDialogs::Shown &s : dialogs->shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                textos << s.text;
        }
        return textos;
    }
    // Two levels must agree: the contractor page is nested in the transport page. Testing the
    // inner tab alone would also be true while the outer control shows something else.
    static bool naPaginaContratante(const TF_MDFeDetalhe &e)
    {
        return e.pgcMDFe->currentWidget() == e.tabTransporte && e.pgcTransporte->currentWidget() == e.tabContratante;
    }
    // A payment of manifest 1 with two components and two instalments.
    void pagamentoComFilhos()
    {
        // The key 900 is fixed because filhosDoPagamento() and the foreign key in the failure case
        // refer to it. The amounts fit together: components 600 + 400 make the freight of 1000,
        // and instalments 400 + 400 make the 800 left after the advance of 200. Manifest 1 must
        // exist before this runs.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento,"
            " tipo_pagamento, valor_total_frete, codigo_banco, agencia, valor_contrato, valor_adiantamento)"
            " values (900, 1, 10, 1, 1000, 1, '1234', 1000, 200);"
            "insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete, tipo_componente,"
            " valor_componente) values (900, 1, 600), (900, 2, 400);"
            "insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, data_vencimento, valor_contrato)"
            " values (900, timestamp '2026-12-20 00:00:00', 400), (900, timestamp '2027-01-20 00:00:00', 400)"));
    }
    // Adds the rows of both child tables as the second connection sees them: 2 + 2 = 4 while the
    // payment is complete, 0 once its children are gone.
    int filhosDoPagamento()
    {
        return conta(QStringLiteral("select (select count(*) from kaldo_fis.mdfe_componentes_pag_frete"
                                    " where id_mdfe_pagamento_frete = 900)"
                                    " + (select count(*) from kaldo_fis.mdfe_pagamento_prazo"
                                    " where id_mdfe_pagamento_frete = 900)"));
    }

private Q_SLOTS:
    // Order matters: the database is made first because the second connection is taken from it,
    // the scripted dialogs stand ready before a form exists, and the two global form pointers are
    // set before a case opens the editor.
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
    }
    // Teardown runs against the order of use. The form goes before the list whose table it was
    // given, and the second connection's handle is cleared before the database object it came from
    // is destroyed.
    void cleanup()
    {
        editor->Free();
        F_MDFeDetalhe = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        lista.reset();
        // The count of unused plans has to be taken while the dialogs object still exists.
        const int planosRestantes = dialogs->pendingPlans();
        dialogs.reset();
        outra = QSqlDatabase();
        db.reset();
        // Compared last because a failing QCOMPARE returns at once; placed earlier it would skip
        // the releases above and leave the form and the connections to the next case.
        QCOMPARE(planosRestantes, 0);
    }

    // Contractors ------------------------------------------------------------------

    void checagensDoContratante_data()
    {
        // A row holds the six values typed in the grid and the outcome. An empty `mensagem` stands
        // for a row that must be stored; a text stands for a refusal with exactly that message.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("estrangeiro");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // Tells whether the refusal brings the contractor page to the front. The test does not
        // select that page itself, so true can only come from the check. The number and value
        // checks do it, the name and document checks do not.
        QTest::addColumn<bool>("mostraPagina");
        const QString nome = QStringLiteral("CLIENTE CONTRATANTE");
        const QString cnpj = QStringLiteral("11.222.333/0001-81");
        const QString n = QStringLiteral("CT-77");
        // The refused rows break one rule at a time: here the name is missing while document,
        // number and value are in order, so the message can come from no other check.
        QTest::newRow("1 no name") << QString() << cnpj << QString() << QString() << n << QStringLiteral("10,00")
                                   << kSemNome << false;
        // None of the three documents is given. One is enough, as the other rows show with a CNPJ
        // alone, a CPF alone and a foreign id alone.
        QTest::newRow("2 no document") << nome << QString() << QString() << QString() << n << QStringLiteral("10,00")
                                       << kSemDocumento << false;
        // Contract number and value are optional as a pair: with both empty the row is stored.
        QTest::newRow("3 no contract") << nome << cnpj << QString() << QString() << QString() << QString() << QString()
                                       << false;
        // A number of three blanks counts as empty. Were it taken as a number, the missing value
        // would be refused as in case 5; instead the row passes.
        QTest::newRow("3 contract number of blanks")
            << nome << QString() << QStringLiteral("123.456.789-09") << QString() << QStringLiteral("   ") << QString()
            << QString() << false;
        // The pair rule from its first side: 10,00 without a number is refused with the message
        // about the number, and the page is shown.
        QTest::newRow("4 value without number") << nome << cnpj << QString() << QString() << QString()
                                                << QStringLiteral("10,00") << kSemNumero << true;
        // The other side of the pair rule. It also covers the foreign id as the sole document.
        QTest::newRow("5 number without value") << nome << QString() << QString() << QStringLiteral("EX-991") << n
                                                << QString() << kSemValor << true;
        // The largest shape that fits: 13 integer digits and 2 decimals fill the 15 positions.
        QTest::newRow("6 thirteen integer digits and two decimals")
            << nome << cnpj << QString() << QString() << n << QStringLiteral("1234567890123,45") << QString() << false;
        QTest::newRow("6 fourteen integer digits and two decimals")
            << nome << cnpj << QString() << QString() << n << QStringLiteral("12345678901234,56") << kValorGrande << true;
        // Fourteen digits are fewer than 15 positions, yet the row is refused: decimals that are
        // not used do not make room for a longer integer part.
        QTest::newRow("6 fourteen integer digits without decimals")
            << nome << cnpj << QString() << QString() << n << QStringLiteral("12345678901234") << kValorGrande << true;
        // The minus sign takes up no position. With the same 13 and 2 digits as the accepted
        // positive value, the negative one passes too.
        QTest::newRow("6 negative, thirteen integer digits and two decimals")
            << nome << cnpj << QString() << QString() << n << QStringLiteral("-1234567890123,45") << QString() << false;
    }
    void checagensDoContratante()
    {
        QFETCH(QString, nome);
        QFETCH(QString, cnpj);
        QFETCH(QString, cpf);
        QFETCH(QString, estrangeiro);
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(bool, mostraPagina);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        bool postado = false;
        bool pagina = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.btnIncluiContratante->click();
            // Empty values are typed as well, so the checks meet a cell that was written with an
            // empty text and not merely one left alone.
            for (const auto &[campo, texto] : {std::pair{"NOME_CONTRATANTE", nome}, std::pair{"CNPJ_CONTRATANTE", cnpj},
                                               std::pair{"CPF_CONTRATANTE", cpf}, std::pair{"ID_ESTRANGEIRO", estrangeiro},
                                               std::pair{"NUMERO_CONTRATO", numero},
                                               std::pair{"VALOR_GLOBAL_CONTRATO", valor}})
                digita(e.grdContratante, campo, texto);
            // Planned only for a row that should be refused. For a valid row a message would
            // arrive without a plan and fail the case.
            if (!mensagem.isEmpty())
                dialogs->answerMessage();
            // Guarded gives false when the call was broken off and true when it ran through, which
            // turns a refused Post into a value to compare.
            postado = Guarded([&] { e.Q_Contratante.Post(); });
            // The page must be read here, before the row is cancelled and the form closes.
            pagina = naPaginaContratante(e);
            // A refused row stays in the grid for the user to correct.
            if (!mensagem.isEmpty())
                QVERIFY(e.Q_Contratante.Editing());
            // Drops the refused row so that it does not remain pending in the open form. For an
            // accepted row this changes nothing in the database: the count below still expects 1.
            e.Q_Contratante.Cancel();
        });
        // One value decides three expectations: with an empty `mensagem` the Post succeeds, no
        // text is shown and one row is stored; otherwise the Post fails, that one text is shown
        // and the table stays empty.
        QCOMPARE(postado, mensagem.isEmpty());
        QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(pagina, mostraPagina);
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_contratante where id_mdfe = 1")),
                 mensagem.isEmpty() ? 1 : 0);
    }

    // Follows the longest accepted value, with its sign, from the typed cell into the database,
    // where a conversion on the way could lose digits.
    void valorDoContratoGravado()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.btnIncluiContratante->click();
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("CLIENTE"));
            digita(e.grdContratante, "ID_ESTRANGEIRO", QStringLiteral("EX-1"));
            digita(e.grdContratante, "NUMERO_CONTRATO", QStringLiteral("C1"));
            digita(e.grdContratante, "VALOR_GLOBAL_CONTRATO", QStringLiteral("-1234567890123,45"));
            QVERIFY(Guarded([&] { e.Q_Contratante.Post(); }));
        });
        // The value is read as text so that its digits are compared as stored, without a
        // floating-point conversion in the test. The comma typed by the user has become a decimal
        // point.
        QCOMPARE(db->scalar(QStringLiteral("select valor_global_contrato::text from kaldo_fis.mdfe_contratante"), outra)
                     .toString(),
                 QStringLiteral("-1234567890123.45"));
    }

    void fecharComContratoIncompleto_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // The message names the half that is missing, not the one typed: a number alone asks for
        // the value, and a value alone asks for the number.
        QTest::newRow("only a number") << QStringLiteral("CT-1") << QString() << kSemValor;
        QTest::newRow("only a value") << QString() << QStringLiteral("500,00") << kSemNumero;
    }
    void fecharComContratoIncompleto()
    {
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        bool visivel = false, pagina = false, cabecalhoEditando = false;
        // No Post is made here. The row is still being typed when the form is told to close, so
        // the refusal has to come from the close itself.
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.btnIncluiContratante->click();
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("CLIENTE"));
            digita(e.grdContratante, "CNPJ_CONTRATANTE", QStringLiteral("11.222.333/0001-81"));
            digita(e.grdContratante, "NUMERO_CONTRATO", numero);
            digita(e.grdContratante, "VALOR_GLOBAL_CONTRATO", valor);
            // The header is taken out of editing first. Otherwise `cabecalhoEditando` could be
            // true from before, and would not show that the refused close put the header back into
            // editing.
            if (e.MainTable->Editing())
                e.MainTable->Cancel();
            dialogs->answerMessage();
            e.close();
            // The three states are read before the row is cancelled, because they describe the
            // form as the refused close left it: still visible, on the contractor page, header in
            // editing.
            visivel = e.isVisible();
            pagina = naPaginaContratante(e);
            cabecalhoEditando = e.MainTable->Editing();
            e.Q_Contratante.Cancel();
        });
        QVERIFY(visivel);
        QVERIFY(pagina);
        QVERIFY(cabecalhoEditando);
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
    }

    // One long session, because its steps build on each other: the contractor stored first is
    // altered and removed later, and so is the CIOT row. The counts are taken through the second
    // connection between the steps, while the editor is still open.
    void linhasGravadasAoPostar()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        const QString contratantes = QStringLiteral("select count(*) from kaldo_fis.mdfe_contratante where id_mdfe = 1");
        const QString ciots = QStringLiteral("select count(*) from kaldo_fis.mdfe_ciot where id_mdfe = 1");
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.btnIncluiContratante->click();
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("CLIENTE"));
            digita(e.grdContratante, "CPF_CONTRATANTE", QStringLiteral("123.456.789-09"));
            // Typing alone stores nothing; the row appears to other sessions with the Post below.
            QCOMPARE(conta(contratantes), 0);
            // The header's pending change is not committed with the row.
            if (!e.MainTable->Editing())
                e.MainTable->Edit();
            // The value 99999999 serves as a marker: finding it in the table would mean that the
            // contractor's commit carried the header's unsaved change along.
            e.MainTable->FieldByName(QStringLiteral("RNTRC")).SetValue(QStringLiteral("99999999"));
            QVERIFY(Guarded([&] { e.Q_Contratante.Post(); }));
            QCOMPARE(conta(contratantes), 1);
            QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe where rntrc = '99999999'")), 0);

            e.btnIncluiCiot->click();
            digita(e.grdCiot, "CNPJ_RESPONSAVEL_CIOT", QStringLiteral("11.222.333/0001-81"));
            // This number exceeds the 32-bit range (2147483647), so it has to be typed, stored and
            // read back as a 64-bit value, hence AsLargeInt further down.
            digita(e.grdCiot, "REGISTRO_CIOT", QStringLiteral("123456789012"));
            QVERIFY(Guarded([&] { e.Q_MDfeCiot.Post(); }));
            QCOMPARE(conta(ciots), 1);
            // A stored CIOT row is not altered in the grid.
            digita(e.grdCiot, "REGISTRO_CIOT", QStringLiteral("999"));
            // Both checks are needed: the dataset must not have gone into editing, and the field
            // must still hold the old number.
            QVERIFY(!e.Q_MDfeCiot.Editing());
            QCOMPARE(e.Q_MDfeCiot.FieldByName(QStringLiteral("REGISTRO_CIOT")).AsLargeInt(), 123456789012LL);

            // A page change posts a stored contractor being altered, and
            // leaves a new one being typed.
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            // The contractor page has to be in front before the cell is changed, since leaving
            // that page is what triggers the Post.
            e.pgcTransporte->setCurrentWidget(e.tabContratante);
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("CLIENTE ALTERADO"));
            e.pgcTransporte->setCurrentWidget(e.tabSeguro);
            QVERIFY(!e.Q_Contratante.Editing());
            e.pgcTransporte->setCurrentWidget(e.tabContratante);
            e.btnIncluiContratante->click();
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("NOVO"));
            e.pgcTransporte->setCurrentWidget(e.tabSeguro);
            // The new row is neither stored nor thrown away: its state is still dsInsert and the
            // count stays at 1, the contractor stored earlier.
            QCOMPARE(e.Q_Contratante.State(), TDataSetState::dsInsert);
            QCOMPARE(conta(contratantes), 1);
            // Without this the unfinished row would be the current one, and the removal below
            // would not act on the stored contractor.
            e.Q_Contratante.Cancel();

            // Removals are committed at once as well. No answer is planned for them and no message
            // is expected at the end, so they ask for no confirmation.
            e.btnExcluiCiot->click();
            QCOMPARE(conta(ciots), 0);
            e.btnExcluiContratante->click();
            QCOMPARE(conta(contratantes), 0);
        });
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_contratante where nome_contratante = 'CLIENTE'")),
                 0);
    }

    // Alters a row that was in the table before the editor opened. Nothing calls Post: moving to
    // the vehicle page does it. The row has neither contract number nor value, which the pair rule
    // accepts.
    void alteracaoDoContratanteGravada()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_contratante (id_mdfe, nome_contratante, cnpj_contratante)"
                                " values (1, 'ANTIGO', '11.222.333/0001-81')"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            e.pgcTransporte->setCurrentWidget(e.tabContratante);
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("NOVO NOME"));
            e.pgcTransporte->setCurrentWidget(e.tabVeiculo);
        });
        QCOMPARE(db->scalar(QStringLiteral("select nome_contratante from kaldo_fis.mdfe_contratante"), outra).toString(),
                 QStringLiteral("NOVO NOME"));
    }

    void contratanteAoIncluirManifestoGravaCabecalho()
    {
        qlonglong novo = 0;
        abre(0, [&](TF_MDFeDetalhe &e) {
            // A new manifest has its id before it is saved. It is noted here because the queries
            // after the session need it.
            novo = e.MainTable->FieldByName(QStringLiteral("ID_MDFE")).AsLargeInt();
            e.btnIncluiContratante->click();
            // Adding a contractor first stores the new header, which the contractor row needs for
            // its id_mdfe. The state shows it: dsEdit means an existing record in alteration,
            // where an unsaved one would be in dsInsert.
            QCOMPARE(e.MainTable->State(), TDataSetState::dsEdit);
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("CLIENTE"));
            digita(e.grdContratante, "CNPJ_CONTRATANTE", QStringLiteral("11.222.333/0001-81"));
            QVERIFY(Guarded([&] { e.Q_Contratante.Post(); }));
        });
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = %1").arg(novo)), 1);
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_contratante where id_mdfe = %1").arg(novo)), 1);
    }

    void excluirEmListaVaziaNadaFaz()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        bool contratante = false, ciot = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            // The handlers are called directly because click() on a disabled button does nothing,
            // and the case would then pass without running them. Guarded must give true: an empty
            // list is no error.
            contratante = Guarded([&] { e.btnExcluiContratanteClick(); });
            ciot = Guarded([&] { e.btnExcluiCiotClick(); });
        });
        QVERIFY(contratante);
        QVERIFY(ciot);
        QVERIFY(mensagens().isEmpty());
    }

    void responsavelDoSeguro()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // Three codes in one go: 4 and 5 have a description, 3 stands for a code without one and
        // must give an empty text instead of failing.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_seguro (id_mdfe, responsavel_seguro, numero_apolice) values"
                                " (1, 4, 'A1'), (1, 5, 'A2'), (1, 3, 'A3')"));
        QStringList descricoes;
        abre(id, [&](TF_MDFeDetalhe &e) {
            TQuery &s = e.Q_mdfe_seguro;
            for (s.First(); !s.Eof(); s.Next())
                descricoes << s.FieldByName(QStringLiteral("DESCRICAO_RESPONSAVEL")).AsString();
        });
        QCOMPARE(descricoes, (QStringList{QStringLiteral("Emitente do MDF-e"), QStringLiteral("Tomador de Serviço"),
                                          QString()}));
    }

    void seguroEValePeloDialogo()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        QString descricao;
        abre(id, [&](TF_MDFeDetalhe &e) {
            // A plan queued inside the running editor: it answers the insurance dialog that the
            // click below opens on top. The values are set in the editor's own query, which shows
            // that dialog and editor work on the same row.
            dialogs->answerModal([&](QWidget &w) {
                auto &d = dynamic_cast<TF_MDFeDetalheSeguro &>(w);
                TQuery &s = e.Q_mdfe_seguro;
                s.FieldByName(QStringLiteral("RESPONSAVEL_SEGURO")).SetValue(5);
                s.FieldByName(QStringLiteral("NOME_SEGURADORA")).SetValue(QStringLiteral("SEGURADORA X"));
                s.FieldByName(QStringLiteral("NUMERO_APOLICE")).SetValue(QStringLiteral("AP-1"));
                d.B_Grava->click();
                return int(mrOk);
            });
            e.btnIncluiSeguro->click();
            // Read after the dialog has closed, to see that a row just added carries its
            // description without the editor being opened again.
            descricao = e.Q_mdfe_seguro.FieldByName(QStringLiteral("DESCRICAO_RESPONSAVEL")).AsString();
            // The second plan is queued only once the insurance dialog is done, so the two nested
            // dialogs cannot be confused. A wrong one would fail in the cast.
            dialogs->answerModal([&](QWidget &w) {
                auto &d = dynamic_cast<TF_MDFeDetalheValePedagio &>(w);
                TQuery &v = e.Q_ValePedagio;
                v.FieldByName(QStringLiteral("VALE_PEDAGIO_NUM_COMPROVANTE")).SetValue(QStringLiteral("CP-9"));
                v.FieldByName(QStringLiteral("VALOR")).SetValue(10.5);
                d.B_Grava->click();
                return int(mrOk);
            });
            e.btnInserirValePedagio->click();
        });
        QCOMPARE(descricao, QStringLiteral("Tomador de Serviço"));
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_seguro where id_mdfe = 1 and responsavel_seguro = 5"
                                      " and numero_apolice = 'AP-1'")),
                 1);
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_vale_pedagio where id_mdfe = 1"
                                      " and vale_pedagio_num_comprovante = 'CP-9' and valor = 10.50")),
                 1);
    }

    // Freight payments -------------------------------------------------------------------

    void botoesDePagamento_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("semDireito");
        QTest::addColumn<bool>("comPagamento");
        // The order is add, change, remove; the test builds its own lists in the same order.
        QTest::addColumn<QList<bool>>("habilitados");
        QTest::newRow("open with a payment") << "A" << "M" << false << true << QList<bool>{true, true, true};
        // Without a payment there is nothing to change or remove, so only adding stays open.
        QTest::newRow("open without payments") << "A" << "M" << false << false << QList<bool>{true, false, false};
        // A released manifest ('F') closes all three buttons even though a payment exists.
        QTest::newRow("released") << "F" << "M" << false << true << QList<bool>{false, false, false};
        // The same result as for origin 'M': where the manifest came from does not restrict the
        // payments.
        QTest::newRow("open, from a load list") << "A" << "A" << false << true << QList<bool>{true, true, true};
        QTest::newRow("open, without the update right") << "A" << "M" << true << true << QList<bool>{false, false, false};
    }
    void botoesDePagamento()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, origem);
        QFETCH(bool, semDireito);
        QFETCH(bool, comPagamento);
        QFETCH(QList<bool>, habilitados);
        const qlonglong id = MdfeCadastros::manifesto(
            *db, 1, QStringLiteral("situacao_fechamento = '%1', origem = '%2'").arg(situacao, origem));
        if (comPagamento)
            pagamentoComFilhos();
        // The right is withdrawn after the rows are in place and before the editor opens, so the
        // form meets the denial from its first showing.
        if (semDireito)
            db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(1)"));
        // The names run against the order of use: `depois` takes the first showing of the page,
        // and `antes` the one after leaving it and coming back. Both must equal the same expected
        // list.
        QList<bool> antes, depois;
        bool semEfeito = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            e.pgcTransporte->setCurrentWidget(e.tabPagamentoFrete);
            depois = {e.B_AddPagFrete->isEnabled(), e.B_ModPagFrete->isEnabled(), e.B_ExcluiPagFrete->isEnabled()};
            // The handlers of disabled buttons open nothing.
            if (!e.B_AddPagFrete->isEnabled())
                semEfeito = Guarded([&] {
                    e.B_AddPagFreteClick();
                    e.B_ModPagFreteClick();
                    e.B_ExcluiPagFreteClick();
                });
            // Every reopening applies the rule again.
            e.pgcMDFe->setCurrentWidget(e.tabDados);
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            antes = {e.B_AddPagFrete->isEnabled(), e.B_ModPagFrete->isEnabled(), e.B_ExcluiPagFrete->isEnabled()};
        });
        QCOMPARE(depois, habilitados);
        QCOMPARE(antes, habilitados);
        // `semEfeito` turns true only if the handlers ran and none was broken off. Where the add
        // button is enabled they are not called, and it stays false.
        QCOMPARE(semEfeito, !habilitados.at(0));
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_frete")), comPagamento ? 1 : 0);
    }

    void padroesEChecagensDoPagamento()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        QVariantList padroes;
        QList<bool> postados;
        abre(id, [&](TF_MDFeDetalhe &e) {
            TQuery &p = e.Q_PagamentoFrete;
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            // Works on the query itself, without the payment dialog, so the defaults and checks
            // met here belong to the dataset.
            p.Append();
            // The key is assigned on Append, before any Post.
            QVERIFY(p.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).AsLargeInt() > 0);
            for (const char *nome : {"ID_MDFE", "ID_RESPONSAVEL_PAGAMENTO", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO",
                                     "TRANSPORTE_ALTO_DESEMPENHO", "PERMITE_ANTECIPAR_ADIANTAMENTO",
                                     "ANTECIPACAO_PARCELA"})
                padroes << VariantText::AsLargeInt(p.FieldValues(QString::fromLatin1(nome)));
            // Several required fields are still empty, yet one plan is enough: the first failed
            // check stops the Post, and that is the payment type.
            dialogs->answerMessage();
            postados << Guarded([&] { p.Post(); });
            // Payment type 0 is a real choice and not a missing one: after it is set, the next
            // Post gets as far as the contract value.
            p.FieldByName(QStringLiteral("TIPO_PAGAMENTO")).SetValue(0);
            p.FieldByName(QStringLiteral("VALOR_TOTAL_FRETE")).SetValue(100);
            p.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(1);
            p.FieldByName(QStringLiteral("AGENCIA")).SetValue(QStringLiteral("1234"));
            // The default contract value of 0 does not pass.
            dialogs->answerMessage();
            postados << Guarded([&] { p.Post(); });
            p.FieldByName(QStringLiteral("VALOR_CONTRATO")).SetValue(100);
            postados << Guarded([&] { p.Post(); });
            // The accepted row is discarded; the case is about defaults and checks, not about
            // storing.
            p.CancelUpdates();
        });
        QCOMPARE(padroes, (QVariantList{1LL, 10LL, 0LL, 0LL, 0LL, 0LL, 0LL}));
        QCOMPARE(postados, (QList<bool>{false, false, true}));
        QCOMPARE(mensagens(),
                 (QStringList{QStringLiteral("É necessário informar o Tipo do Pagamento. Por favor, verifique!"),
                              QStringLiteral("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!")}));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
    }

    void excluirPagamento_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("pagamentos");
        QTest::addColumn<int>("filhos");
        // Answering yes takes the payment and its 2 + 2 children; answering no must leave 1 and 4.
        QTest::newRow("yes") << int(mrYes) << 0 << 0;
        QTest::newRow("no") << int(mrNo) << 1 << 4;
    }
    void excluirPagamento()
    {
        QFETCH(int, resposta);
        QFETCH(int, pagamentos);
        QFETCH(int, filhos);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        pagamentoComFilhos();
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            dialogs->answerMessage(TModalResult(resposta));
            e.B_ExcluiPagFrete->click();
            // The grid has to follow the database without a new opening, and the change button has
            // to follow the grid: with no payment left it is disabled.
            QCOMPARE(e.Q_PagamentoFrete.RecordCount(), pagamentos);
            QCOMPARE(e.B_ModPagFrete->isEnabled(), pagamentos > 0);
        });
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_frete")), pagamentos);
        QCOMPARE(filhosDoPagamento(), filhos);
    }

    void falhaAoExcluirPagamentoMantemFilhos()
    {
        // A row elsewhere that still refers to the payment makes its delete
        // fail after the children went: they come back with the rollback.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        pagamentoComFilhos();
        // The foreign key is declared without a delete action, so the database refuses to delete
        // payment 900 as long as this row points to it.
        db->exec(QStringLiteral("create table public.referencia_pagamento (id_mdfe_pagamento_frete bigint"
                                " references kaldo_fis.mdfe_pagamento_frete);"
                                "insert into public.referencia_pagamento values (900)"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            // Two plans in sequence: the yes to the confirmation, then the message that reports
            // the failed delete. A missing report would leave the second plan unused and fail in
            // cleanup().
            dialogs->answerMessage(mrYes);
            dialogs->answerMessage();
            e.B_ExcluiPagFrete->click();
        });
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_frete")), 1);
        QCOMPARE(filhosDoPagamento(), 4);
    }

    // Write guard --------------------------------------------------------------------------

    void semDireitoDeAlteracaoNadaGrava()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // The stored contractor has a number without a value, which the close check refuses when
        // the user may write. That makes the successful close at the end meaningful: it shows that
        // the check gives way when the row cannot be corrected.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe_contratante (id_mdfe, nome_contratante, cnpj_contratante, numero_contrato) values"
            " (1, 'ANTIGO', '11.222.333/0001-81', 'SEM VALOR');"
            "insert into kaldo_fis.mdfe_ciot (id_mdfe, cnpj_responsavel_ciot, registro_ciot) values"
            " (1, '11.222.333/0001-81', 123);"
            "select kaldo_pkg_kaldo.set_no_update(1)"));
        bool fechou = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            QVERIFY(!e.podeGravar());
            // The lambdas are wrapped in std::function because each has a type of its own, while
            // the list needs one common type. The handlers are called directly, and all four must
            // be broken off.
            for (const auto &acao : {std::function<void()>([&] { e.btnIncluiContratanteClick(); }),
                                     std::function<void()>([&] { e.btnExcluiContratanteClick(); }),
                                     std::function<void()>([&] { e.btnIncluiCiotClick(); }),
                                     std::function<void()>([&] { e.btnExcluiCiotClick(); })})
                QVERIFY(!Guarded(acao));
            digita(e.grdContratante, "NOME_CONTRATANTE", QStringLiteral("TROCADO"));
            QVERIFY(!e.Q_Contratante.Editing());
            // The grids are checked in memory as well: no row may have been added or removed on
            // the screen alone.
            QCOMPARE(e.Q_Contratante.RecordCount(), 1);
            QCOMPARE(e.Q_MDfeCiot.RecordCount(), 1);
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            QVERIFY(!e.B_AddPagFrete->isEnabled());
            // No dialog opens (an unplanned one fails the case).
            Guarded([&] { e.btnIncluiSeguroClick(); });
            Guarded([&] { e.btnInserirValePedagioClick(); });
            Guarded([&] { e.B_AddPagFreteClick(); });
            // Nothing could be corrected: the contract check lets it close.
            e.close();
            // Taken inside the session, since the form is closed after it in any case and would
            // tell nothing then.
            fechou = !e.isVisible();
        });
        QVERIFY(fechou);
        QVERIFY(mensagens().isEmpty());
        // Joining the names checks content and number of rows in one comparison: a second
        // contractor would give a text with a comma, a renamed one another name.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(nome_contratante, ',') from kaldo_fis.mdfe_contratante"),
                            outra)
                     .toString(),
                 QStringLiteral("ANTIGO"));
        QCOMPARE(conta(QStringLiteral("select count(*) from kaldo_fis.mdfe_ciot")), 1);
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(0)"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code that moc generates for it must be
// included here, after the class.
QTEST_MAIN(TestMDFeDetalheComercial)
#include "tst_mdfedetalhecomercial.moc"
