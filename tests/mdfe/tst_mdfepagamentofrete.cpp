// The freight payment dialog on a payment dataset like the editor's: bank
// data against the payment institution's CNPJ, the bank and entity
// look-ups, the switch to cash, the child rows' checks, the due-date rule
// and the closing sums that keep the dialog open.
#include "MdfeCadastros.h"
#include "mdfe/U_DetalhesComponentePagFrete.h"
#include "mdfe/U_DetalhesInfoPagPrazo.h"
#include "mdfe/U_PagamentoFreteMDFe_Detalhe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TUpdateSQL.h"
#include "support/ScriptedDialogs.h"

#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// One manifest and at most one payment exist per test, so fixed keys are enough. The seeding
// helpers and the AfterInsert handler share them, which lets child rows and count queries use the
// same number however the payment came into being.
constexpr qlonglong kMdfe = 7201;
constexpr qlonglong kPagamento = 8801;

// The expected texts are compared word for word with what the dialog shows, so a changed accent or
// comma in the dialog's message has to be changed here too.
const QString kComponentes = QStringLiteral(
    "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
const QString kSemParcela = QStringLiteral(
    "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
const QString kParcelas = QStringLiteral(
    "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser "
    "igual ao Valor do Contrato. Por favor, verifique!");
// A question rather than an error: the tests that reach it queue mrYes or mrNo, and the answer
// decides whether the instalments are deleted.
const QString kPerguntaAVista = QStringLiteral(
    "Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada.");

// The editor's payment rows of one manifest, with the payer's trade name
// and the bank's name.
struct Pagamentos
{
    // The query keeps a pointer to the update object and the data source one to the query, so an
    // instance must stay where it was built. The tests declare it before the dialog, which
    // therefore is destroyed first while these are still alive.
    TQuery q;
    TUpdateSQL upd;
    TDataSource ds;
    Pagamentos()
    {
        // Left joins keep a payment that has no payer or no bank yet. The coalesce calls turn null
        // amounts and flags into 0, so the dialog's sums and check boxes start from a number.
        q.SQL.SetText(QStringLiteral(
            "select p.id_mdfe_pagamento_frete, p.id_mdfe, p.id_responsavel_pagamento, p.tipo_pagamento,\n"
            "       p.valor_total_frete, p.cnpj_epef, p.codigo_banco, p.agencia, p.digito_agencia, p.chave_pix,\n"
            "       coalesce(p.valor_contrato, 0) valor_contrato, coalesce(p.valor_adiantamento, 0) valor_adiantamento,\n"
            "       coalesce(p.transporte_alto_desempenho, 0) transporte_alto_desempenho,\n"
            "       coalesce(p.permite_antecipar_adiantamento, 0) permite_antecipar_adiantamento,\n"
            "       coalesce(p.antecipacao_parcela, 0) antecipacao_parcela, e.fantasia, b.nome nome_banco\n"
            "  from kaldo_fis.mdfe_pagamento_frete p\n"
            "  left join kaldo_ven.entidade e on e.id_entidade = p.id_responsavel_pagamento\n"
            "  left join kaldo_fin.banco b on b.codigo_banco = p.codigo_banco\n"
            " where p.id_mdfe = :id_mdfe order by p.id_mdfe_pagamento_frete"));
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsLargeInt(kMdfe);
        // With cached updates a posted row waits in the client until the updates are applied. The
        // select joins three tables, so the writing is left to the statements in the update
        // object, which touch the payment table alone.
        q.CachedUpdates = true;
        q.UpdateObject = &upd;
        // This one list feeds both statements, so a new editable column is added here and in the
        // select. The joined names, fantasia and nome_banco, stay out because they belong to other
        // tables, and the two keys because the insert names them itself and the update never
        // changes them.
        const QString colunas = QStringLiteral(
            "id_responsavel_pagamento, tipo_pagamento, valor_total_frete, cnpj_epef, codigo_banco, agencia,"
            " digito_agencia, chave_pix, valor_contrato, valor_adiantamento, transporte_alto_desempenho,"
            " permite_antecipar_adiantamento, antecipacao_parcela");
        QStringList binds, sets;
        // Splitting at the commas leaves a leading blank on most names, hence the trimming: "
        // agencia" would otherwise give a broken parameter. From digito_agencia come
        // ":digito_agencia" for the insert and "digito_agencia = :digito_agencia" for the update.
        for (const QString &c : colunas.split(QLatin1Char(','))) {
            binds << QLatin1Char(':') + c.trimmed();
            sets << c.trimmed() + QStringLiteral(" = :") + c.trimmed();
        }
        upd.InsertSQL.SetText(QStringLiteral("insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, %1)"
                                             " values (:id_mdfe_pagamento_frete, :id_mdfe, %2)")
                                  .arg(colunas, binds.join(QStringLiteral(", "))));
        // The old_ prefix asks for the key as it was when the row was read, so the update finds
        // the stored row even if the key field was touched in the buffer.
        upd.ModifySQL.SetText(QStringLiteral("update kaldo_fis.mdfe_pagamento_frete set %1"
                                             " where id_mdfe_pagamento_frete = :old_id_mdfe_pagamento_frete")
                                  .arg(sets.join(QStringLiteral(", "))));
        // A new row gets its keys as soon as it is inserted, before any value is typed. Components
        // and instalments added later take the payment's key from it.
        q.AfterInsert = [](TDataSet &d) {
            d.FieldByName(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).SetValue(kPagamento);
            d.FieldByName(QStringLiteral("ID_MDFE")).SetValue(kMdfe);
        };
        ds.SetDataSet(&q);
        q.Open();
    }
    // Writes a field as a bound edit would. A field can't be written in browse state, so the row
    // is first put into edit; a row already being edited or inserted is left in its state and
    // keeps its other unsaved values.
    void set(const char *campo, const QVariant &v)
    {
        if (!q.Editing())
            q.Edit();
        q.FieldByName(QString::fromLatin1(campo)).SetValue(v);
    }
    // Reads the row's current buffer, unsaved changes included. A test that means the stored value
    // asks the database through db->scalar instead.
    QVariant get(const char *campo) const { return q.FieldValues(QString::fromLatin1(campo)); }
};

} // namespace

// Tests of the dialog with a real database and scripted message boxes. Each test seeds rows by
// SQL, opens the dialog on them, queues the answers it expects to need, and then calls the
// dialog's handlers or clicks its buttons. An answer has to be queued before the call that raises
// the box.
class TestMDFePagamentoFrete : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after the database, so that it also goes first if the members are destroyed without
    // cleanup.
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Seeds the stored payment. The marker %4 stands twice, so the freight total and the contract
    // value get the same amount: a call with (1, 1000, 200) stores type 1, both at 1000 and an
    // advance of 200.
    void pagamento(int tipo, double contrato, double adiantamento, const QString &extra = {})
    {
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe,"
                                " tipo_pagamento, valor_total_frete, valor_contrato, valor_adiantamento)"
                                " values (%1, %2, %3, %4, %4, %5)")
                     .arg(kPagamento).arg(kMdfe).arg(tipo).arg(contrato).arg(adiantamento));
        // The extra text is a ready-made SQL assignment list, such as "codigo_banco = 341, agencia
        // = '12'", applied once the row exists. It lets a test store bank data without a parameter
        // for each column.
        if (!extra.isEmpty())
            db->exec(QStringLiteral("update kaldo_fis.mdfe_pagamento_frete set %1 where id_mdfe_pagamento_frete = %2")
                         .arg(extra).arg(kPagamento));
    }
    // Goes straight into the table and so past the checks the dialog makes when a component is
    // posted. That is how a test can store a type the dialog's own list doesn't know.
    void componente(int tipo, double valor)
    {
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete,"
                                " tipo_componente, valor_componente, descricao) values (%1, %2, %3, 'X')")
                     .arg(kPagamento).arg(tipo).arg(valor));
    }
    // The instalment's own amount lives in a column named valor_contrato, the same name the
    // payment table uses for the whole contract. The date is inserted as a timestamp literal, so
    // it needs the form "2026-12-10 00:00:00".
    void parcela(const QString &vencimento, double valor)
    {
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_frete, data_vencimento,"
                                " valor_contrato) values (%1, timestamp '%2', %3)")
                     .arg(kPagamento).arg(vencimento).arg(valor));
    }
    // The message boxes shown, without the modal windows.
    QStringList mensagens() const
    {
        // The script records modal windows as well as message boxes. Tests that open the dialog
        // modally compare this filtered list, while those that only call handlers can use texts()
        // directly.
        QStringList t;
        for (const auto &d : dialogs->shown()) {
            if (d.kind == ScriptedDialogs::Kind::Message)
                t << d.text;
        }
        return t;
    }
    // Counts in the database, not in the dialog's dataset, so that a test can tell a row really
    // deleted from one merely gone from the grid.
    int parcelasGravadas()
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_prazo"
                                         " where id_mdfe_pagamento_frete = %1").arg(kPagamento)).toInt();
    }
    // The dialog on the stored payment, shown as the editor shows it.
    void abre(TF_PagamentoFreteMDFe_Detalhe &dlg, Pagamentos &p)
    {
        // The order matters: the data source is in place before FormCreate, and the row is in edit
        // state before FormShow sets up the controls. No modal loop runs, so the test goes on with
        // the dialog in hand. Tests that need the loop call AlteraRegistro or NovoRegistro and
        // pass the dataset there.
        dlg.SetDataSource(&p.ds);
        dlg.FormCreate();
        dlg.MainTable = &p.q;
        p.q.Edit();
        dlg.FormShow();
    }

private Q_SLOTS:
    void init()
    {
        // A new database for each test, so rows, triggers and deletions of one can't reach the
        // next. The manifest must exist before a payment is stored under it.
        db = MdfeCadastros::banco();
        MdfeCadastros::manifesto(*db, kMdfe);
        // The two banks are what the look-up can find by code; 999 is used elsewhere as a code
        // that has no bank.
        db->exec(QStringLiteral("insert into kaldo_fin.banco (codigo_banco, nome) values (341, 'Itaú'), (1, 'Banco do Brasil')"));
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // The dialogs go before the database, the reverse of the order in init.
        dialogs.reset();
        db.reset();
    }

    // Typing one side clears the other and disables its edit.
    void bancoContraCnpj_data()
    {
        // The flag tells which side is typed during the test; the opposite side is the one already
        // stored when the dialog opens.
        QTest::addColumn<bool>("digitaBanco");
        QTest::newRow("banco sobre CNPJ") << true;
        QTest::newRow("CNPJ sobre banco") << false;
    }
    void bancoContraCnpj()
    {
        QFETCH(bool, digitaBanco);
        // The stored side is the one that must vanish. With a bank it includes branch and digit,
        // so the test can see that the whole group is cleared and not just the code.
        pagamento(0, 100, 0, digitaBanco ? QStringLiteral("cnpj_epef = '12345678000195'")
                                         : QStringLiteral("codigo_banco = 1, agencia = '1234', digito_agencia = '5'"));
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        // The stored side disables the other one.
        QCOMPARE(dlg.DBEBanco->isEnabled(), !digitaBanco);
        QCOMPARE(dlg.DBECNPJ->isEnabled(), digitaBanco);
        if (digitaBanco) {
            // The stored CNPJ has disabled this edit, so the test enables it by hand to play a
            // user typing there. The exit handler is then called directly, as no focus change
            // takes place.
            dlg.DBEBanco->setEnabled(true);
            p.set("CODIGO_BANCO", 341);
            dlg.DBEBancoExit();
            QVERIFY(p.get("CNPJ_EPEF").isNull());
            QCOMPARE(p.get("NOME_BANCO").toString(), QStringLiteral("Itaú"));
            QVERIFY(!dlg.DBECNPJ->isEnabled());
        } else {
            QCOMPARE(p.get("NOME_BANCO").toString(), QStringLiteral("Banco do Brasil"));
            dlg.DBECNPJ->setEnabled(true);
            p.set("CNPJ_EPEF", QStringLiteral("12345678000195"));
            dlg.DBECNPJExit();
            // The bank's name comes from a join and isn't stored with the payment, yet it has to
            // be cleared as well, or the dialog would show a name without a code. Passing the
            // column as the message makes a failure say which one was left.
            for (const char *campo : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
                QVERIFY2(p.get(campo).isNull(), campo);
            QVERIFY(!dlg.DBEBanco->isEnabled());
            QVERIFY(!dlg.DBEAgencia->isEnabled());
            QVERIFY(!dlg.DBEDigito->isEnabled());
            QVERIFY(!dlg.B_Banco->isEnabled());
        }
        // Replacing one side by the other is done without a question in both directions.
        QVERIFY(dialogs->texts().isEmpty());
    }

    // An unknown bank code ends the exit handler with EAbort after the error box. By then code and
    // name are already cleared, so the payment keeps no unusable code, and with no bank left the
    // CNPJ edit is enabled.
    void bancoDesconhecido()
    {
        pagamento(0, 100, 0);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        p.set("CODIGO_BANCO", 999);
        dialogs->answerMessage(mrOk);
        QVERIFY_THROWS_EXCEPTION(EAbort, dlg.DBEBancoExit());
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Banco não encontrado. Por favor, verifique!")});
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QVERIFY(p.get("CODIGO_BANCO").isNull());
        QVERIFY(p.get("NOME_BANCO").isNull());
        QVERIFY(dlg.DBECNPJ->isEnabled());
    }

    // The payer look-up first fills the trade name and then meets an id that doesn't exist. Both
    // fields must end up null: the name found for the first id would otherwise stay beside an
    // empty payer. Unlike the bank look-up this one returns normally after its error box.
    void entidadeResponsavel()
    {
        pagamento(0, 100, 0);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        p.set("ID_RESPONSAVEL_PAGAMENTO", MdfeCadastros::Emitente);
        dlg.DBEResponsavelExit();
        QCOMPARE(p.get("FANTASIA").toString(), QStringLiteral("Kaldo"));
        p.set("ID_RESPONSAVEL_PAGAMENTO", 999);
        dialogs->answerMessage(mrOk);
        dlg.DBEResponsavelExit();  // no abort: the dialog goes on
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Entidade não encontrada. Por favor, verifique!")});
        QVERIFY(p.get("ID_RESPONSAVEL_PAGAMENTO").isNull());
        QVERIFY(p.get("FANTASIA").isNull());
    }

    // Cash with instalments asks first; the write guard comes before the
    // question, so without the right nothing is asked or deleted.
    void trocaParaAVista_data()
    {
        // The last two columns are the type and the number of instalments expected at the end. In
        // the row without the right to write, the answer 0 is a filler, since no question may come
        // up.
        QTest::addColumn<bool>("podeGravar");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<int>("tipoFinal");
        QTest::addColumn<int>("parcelasFinais");
        QTest::newRow("Não mantém o prazo") << true << int(mrNo) << 1 << 2;
        QTest::newRow("Sim apaga as parcelas") << true << int(mrYes) << 0 << 0;
        QTest::newRow("sem direito de gravar") << false << 0 << 1 << 2;
    }
    void trocaParaAVista()
    {
        QFETCH(bool, podeGravar);
        QFETCH(int, resposta);
        QFETCH(int, tipoFinal);
        QFETCH(int, parcelasFinais);
        // The seeded sums agree, 200 in advance plus two instalments of 400 against a contract of
        // 1000, as in a payment that could have been closed.
        pagamento(1, 1000, 200);
        parcela(QStringLiteral("2026-12-10 00:00:00"), 400);
        parcela(QStringLiteral("2027-01-10 00:00:00"), 400);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        bool guardaChamada = false;
        // Stands in for the editor's check of the right to write. Abort raises EAbort, which stops
        // the handler at the point where it calls the guard; the flag proves that the guard was
        // asked at all.
        dlg.GuardaGravacao = [&] {
            guardaChamada = true;
            if (!podeGravar)
                Abort();
        };
        abre(dlg, p);
        // At term the advance can be typed and the instalment page is shown. The check box for
        // anticipating the advance is enabled here with an advance of 200; the opening tests show
        // it disabled at term when the advance is 0.
        QVERIFY(!dlg.DBEVALORADIANTAMENTO->isReadOnly());
        QVERIFY(dlg.PGC_Informacoes->isTabVisible(1));
        QVERIFY(dlg.DBCkB_AntecipaAdiantamento->isEnabled());
        // Ticked through the dataset so that the switch to cash has something to undo; the end of
        // the test checks both the box and the field.
        p.set("PERMITE_ANTECIPAR_ADIANTAMENTO", 1);
        QVERIFY(dlg.DBCkB_AntecipaAdiantamento->isChecked());

        // The new type is already in the row when the handler runs, as it is after a choice in the
        // list. A No or a refused guard must therefore put 1 back, not merely leave the field
        // alone.
        p.set("TIPO_PAGAMENTO", 0);
        if (podeGravar) {
            dialogs->answerMessage(TModalResult(resposta));
            dlg.DBLK_TipoPagamentoCloseUp();
            QCOMPARE(dialogs->texts(), QStringList{kPerguntaAVista});
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtConfirmation);
        } else {
            QVERIFY_THROWS_EXCEPTION(EAbort, dlg.DBLK_TipoPagamentoCloseUp());
            QVERIFY(dialogs->texts().isEmpty());
        }
        QVERIFY(guardaChamada);
        QCOMPARE(p.get("TIPO_PAGAMENTO").toInt(), tipoFinal);
        // Checked on both sides: the stored rows show that the deletion reached the database, the
        // dataset's count that the grid agrees with it.
        QCOMPARE(parcelasGravadas(), parcelasFinais);
        QCOMPARE(dlg.Q_InformacoesPagPrazo.RecordCount(), parcelasFinais);
        QCOMPARE(dlg.PGC_Informacoes->isTabVisible(1), tipoFinal == 1);
        // The payment row itself is still the editor's to store.
        QCOMPARE(db->scalar(QStringLiteral("select tipo_pagamento from kaldo_fis.mdfe_pagamento_frete"
                                           " where id_mdfe_pagamento_frete = %1").arg(kPagamento)).toInt(), 1);
        QVERIFY(p.q.Editing());
        // Cash has no advance, so the switch also sets the 200 to 0, locks the edit, and clears
        // and disables the option to anticipate it. After a No the 200 must still be there.
        if (tipoFinal == 0) {
            QCOMPARE(p.get("VALOR_ADIANTAMENTO").toDouble(), 0.0);
            QVERIFY(dlg.DBEVALORADIANTAMENTO->isReadOnly());
            QVERIFY(!dlg.DBCkB_AntecipaAdiantamento->isEnabled());
            QVERIFY(!dlg.DBCkB_AntecipaAdiantamento->isChecked());
            QCOMPARE(p.get("PERMITE_ANTECIPAR_ADIANTAMENTO").toInt(), 0);
        } else {
            QCOMPARE(p.get("VALOR_ADIANTAMENTO").toDouble(), 200.0);
        }
    }

    // A deletion the database refuses leaves the type at term and the list
    // as stored; one deleted before it stays deleted.
    void trocaParaAVistaFalhaAoApagar()
    {
        pagamento(1, 1000, 0);
        parcela(QStringLiteral("2026-12-10 00:00:00"), 400);
        parcela(QStringLiteral("2027-01-10 00:00:00"), 600);
        // The trigger refuses just the instalment of 600. Returning old lets the other deletion go
        // ahead; a null there would skip the row without an error, and the test would no longer
        // see a partial failure.
        db->exec(QStringLiteral(
            "create function pg_temp.recusa() returns trigger language plpgsql as"
            " $$ begin if old.valor_contrato = 600 then raise exception 'parcela presa'; end if; return old; end $$;"
            "create trigger recusa before delete on kaldo_fis.mdfe_pagamento_prazo"
            " for each row execute function pg_temp.recusa()"));
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        p.set("TIPO_PAGAMENTO", 0);
        dialogs->answerMessage(mrYes);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, dlg.DBLK_TipoPagamentoCloseUp());
        QCOMPARE(p.get("TIPO_PAGAMENTO").toInt(), 1);
        QVERIFY(dlg.PGC_Informacoes->isTabVisible(1));
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_prazo"
                                           " where valor_contrato = 600")).toInt(), 1);
        // The order of deletion isn't fixed here: one or two instalments are left, depending on
        // whether the 400 was reached before the 600. The list is therefore compared with the
        // stored count and not with a number.
        QCOMPARE(dlg.Q_InformacoesPagPrazo.RecordCount(), parcelasGravadas());
        // The refused deletion must not stay queued in the dataset, or the next time updates are
        // applied it would be sent again.
        QVERIFY(!dlg.Q_InformacoesPagPrazo.UpdatesPending());
    }

    // With no instalment to lose there is nothing to ask, but the rest of the switch still takes
    // place: the advance of 200 becomes 0 and its edit is locked.
    void aVistaSemParcelasZeraAdiantamento()
    {
        pagamento(1, 1000, 200);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        p.set("TIPO_PAGAMENTO", 0);
        dlg.DBLK_TipoPagamentoCloseUp();
        QVERIFY(dialogs->texts().isEmpty());
        QCOMPARE(p.get("VALOR_ADIANTAMENTO").toDouble(), 0.0);
        QVERIFY(dlg.DBEVALORADIANTAMENTO->isReadOnly());
        QVERIFY(!dlg.PGC_Informacoes->isTabVisible(1));
    }

    // A null QVariant is a field left empty, and an empty text marks the row that must be
    // accepted. The last two rows differ in the description alone, which shows that type 99
    // requires one.
    void componenteRecusado_data()
    {
        QTest::addColumn<QVariant>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QVariant>("descricao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sem tipo") << QVariant() << QVariant(10) << QVariant()
                                  << QStringLiteral("É necessário informar o Tipo do Componente. Por favor, verifique!");
        QTest::newRow("sem valor") << QVariant(4) << QVariant() << QVariant()
                                   << QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!");
        QTest::newRow("99 sem descrição") << QVariant(99) << QVariant(10) << QVariant()
                                          << QStringLiteral("É necessário informar a Descrição. Por favor, verifique!");
        QTest::newRow("99 com descrição") << QVariant(99) << QVariant(10) << QVariant(QStringLiteral("Carga")) << QString();
    }
    void componenteRecusado()
    {
        QFETCH(QVariant, tipo);
        QFETCH(QVariant, valor);
        QFETCH(QVariant, descricao);
        QFETCH(QString, texto);
        pagamento(0, 100, 0);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        TQuery &c = dlg.Q_ComponentesPagFrete;
        c.Append();
        // Append already fills the link to the payment, the flag's default of 0 and a key of the
        // row's own. These are checked before Post, because the user's fields are the only ones
        // still missing then.
        QCOMPARE(c.FieldValues(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).toLongLong(), kPagamento);
        QCOMPARE(c.FieldValues(QStringLiteral("TRANSP_ALTO_DESEMPENHO")).toInt(), 0);
        QVERIFY(c.FieldValues(QStringLiteral("ID_MDFE_COMPONENTES_PAG")).toLongLong() > 0);
        c.FieldByName(QStringLiteral("TIPO_COMPONENTE")).SetValue(tipo);
        c.FieldByName(QStringLiteral("VALOR_COMPONENTE")).SetValue(valor);
        c.FieldByName(QStringLiteral("DESCRICAO")).SetValue(descricao);
        if (texto.isEmpty()) {
            c.Post();
            QVERIFY(dialogs->texts().isEmpty());
            return;
        }
        dialogs->answerMessage(mrOk);
        QVERIFY_THROWS_EXCEPTION(EAbort, c.Post());
        QCOMPARE(dialogs->texts(), QStringList{texto});
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        // The refused row stays in insert state, so what was typed isn't lost and can be corrected
        // and posted again.
        QCOMPARE(c.State(), TDataSetState::dsInsert);
    }

    // Against instalments already stored: the same day passes, an earlier
    // one does not; an unchanged date is not checked again.
    void vencimentoParcela_data()
    {
        // False appends a third instalment to the two stored ones of 10 November and 10 December
        // 2026; true edits the November one.
        QTest::addColumn<bool>("altera");
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("texto");
        const QString anterior = QStringLiteral(
            "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
        QTest::newRow("mesmo dia") << false << QDate(2026, 12, 10) << QVariant(100) << QString();
        QTest::newRow("dia seguinte") << false << QDate(2026, 12, 11) << QVariant(100) << QString();
        // 9 December is later than the first stored instalment and is still refused, so the
        // comparison is with the latest date and not with just one earlier row.
        QTest::newRow("dia anterior") << false << QDate(2026, 12, 9) << QVariant(100) << anterior;
        QTest::newRow("sem data") << false << QDate() << QVariant(100)
                                  << QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!");
        QTest::newRow("sem valor") << false << QDate(2026, 12, 11) << QVariant()
                                   << QStringLiteral("É necessário informar o Valor Parcela. Por favor, verifique!");
        QTest::newRow("valor zero") << false << QDate(2026, 12, 11) << QVariant(0)
                                    << QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
        QTest::newRow("primeira sem mudar a data") << true << QDate(2026, 11, 10) << QVariant(150) << QString();
        // Moving the November instalment past the December one is accepted: 20 December is later
        // than the other row's date.
        QTest::newRow("primeira para depois da outra") << true << QDate(2026, 12, 20) << QVariant(150) << QString();
    }
    void vencimentoParcela()
    {
        QFETCH(bool, altera);
        QFETCH(QDate, vencimento);
        QFETCH(QVariant, valor);
        QFETCH(QString, texto);
        // The instalments never add up to 1000 in this test, and yet valid rows can be posted. The
        // sums are a matter for closing the dialog, not for storing a single instalment.
        pagamento(1, 1000, 0);
        parcela(QStringLiteral("2026-11-10 00:00:00"), 300);
        parcela(QStringLiteral("2026-12-10 00:00:00"), 300);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        TQuery &z = dlg.Q_InformacoesPagPrazo;
        if (altera) {
            // The row is looked up by its date, so the test doesn't depend on how the list is
            // sorted. The November instalment seeded above is what ends the loop.
            z.First();
            while (z.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().date() != QDate(2026, 11, 10))
                z.Next();
            z.Edit();
        } else {
            z.Append();
            QCOMPARE(z.FieldValues(QStringLiteral("ID_MDFE_PAGAMENTO_FRETE")).toLongLong(), kPagamento);
        }
        // The field takes a date with time, so the day becomes midnight, like the seeded rows. An
        // invalid QDate stands for an empty edit and is written as null.
        z.FieldByName(QStringLiteral("DATA_VENCIMENTO"))
            .SetValue(vencimento.isValid() ? QVariant(vencimento.startOfDay()) : QVariant());
        z.FieldByName(QStringLiteral("VALOR_CONTRATO")).SetValue(valor);
        if (texto.isEmpty()) {
            z.Post();
            QVERIFY(dialogs->texts().isEmpty());
            return;
        }
        dialogs->answerMessage(mrOk);
        QVERIFY_THROWS_EXCEPTION(EAbort, z.Post());
        QCOMPARE(dialogs->texts(), QStringList{texto});
    }

    // Every way out runs the close check; a refusal leaves the dialog open
    // and the payment row in edit state.
    void somasDeFechamento_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("contrato");
        QTest::addColumn<double>("adiantamento");
        QTest::addColumn<QList<double>>("componentes");
        QTest::addColumn<QList<double>>("parcelas");
        QTest::addColumn<QString>("texto");
        using L = QList<double>;
        // The component sum may miss the contract by one cent either way: 600 + 399.99 = 999.99
        // against 1000 passes, 999.98 doesn't. The rows above the contract mirror this with
        // 1000.01 and 1000.02.
        QTest::newRow("componentes 0,01 abaixo") << 0 << 1000.0 << 0.0 << L{600, 399.99} << L{} << QString();
        QTest::newRow("componentes 0,02 abaixo") << 0 << 1000.0 << 0.0 << L{600, 399.98} << L{} << kComponentes;
        QTest::newRow("componentes 0,01 acima") << 0 << 1000.0 << 0.0 << L{600, 400.01} << L{} << QString();
        QTest::newRow("componentes 0,02 acima") << 0 << 1000.0 << 0.0 << L{600, 400.02} << L{} << kComponentes;
        QTest::newRow("sem componentes") << 0 << 1000.0 << 0.0 << L{} << L{} << kComponentes;
        QTest::newRow("à vista sem parcelas") << 0 << 1000.0 << 0.0 << L{1000} << L{} << QString();
        // At term the advance counts with the instalments: 500 + 300 + 200 = 1000. Without an
        // instalment the dialog asks for one instead of reporting a wrong sum.
        QTest::newRow("prazo com adiantamento") << 1 << 1000.0 << 200.0 << L{1000} << L{500, 300} << QString();
        QTest::newRow("prazo sem parcela") << 1 << 1000.0 << 200.0 << L{1000} << L{} << kSemParcela;
        // Two rules are broken here, components of 999 and no instalment. The expected text shows
        // that the component sum is checked first and that one message is shown per attempt.
        QTest::newRow("componentes antes da parcela") << 1 << 1000.0 << 200.0 << L{999} << L{} << kComponentes;
        QTest::newRow("prazo 0,01 abaixo") << 1 << 1000.0 << 200.0 << L{1000} << L{500, 299.99} << QString();
        QTest::newRow("prazo 0,02 abaixo") << 1 << 1000.0 << 200.0 << L{1000} << L{500, 299.98} << kParcelas;
        QTest::newRow("prazo 0,02 acima") << 1 << 1000.0 << 200.0 << L{1000} << L{500, 300.02} << kParcelas;
        // The same instalments as in the accepted row but with no advance: 500 + 300 = 800, which
        // is 200 short of the contract.
        QTest::newRow("prazo sem adiantamento") << 1 << 1000.0 << 0.0 << L{1000} << L{500, 300} << kParcelas;
        // Type 7 is not in the code list: not listed, but counted.
        QTest::newRow("tipo fora da lista conta") << 0 << 1000.0 << 0.0 << L{-7, 600, 400} << L{} << kComponentes;
    }
    void somasDeFechamento()
    {
        QFETCH(int, tipo);
        QFETCH(double, contrato);
        QFETCH(double, adiantamento);
        QFETCH(QList<double>, componentes);
        QFETCH(QList<double>, parcelas);
        QFETCH(QString, texto);
        pagamento(tipo, contrato, adiantamento);
        int listados = 0;
        for (double v : componentes) {
            // The sign picks the type: a negative value is stored as type 7 with its amount made
            // positive, the others as type 4. So {-7, 600, 400} sums to 1007 and fails against
            // 1000, while the grid is expected to list two rows.
            if (v < 0) {
                componente(7, -v);
            } else {
                componente(4, v);
                ++listados;
            }
        }
        // Consecutive days padded to two digits, 2026-12-01, then 2026-12-02, which gives valid
        // literals in rising order.
        int dia = 1;
        for (double v : parcelas)
            parcela(QStringLiteral("2026-12-%1 00:00:00").arg(dia++, 2, 10, QLatin1Char('0')), v);
        Pagamentos p;
        // AlteraRegistro edits the dataset's current row, so it is placed on the seeded payment
        // first.
        p.q.First();
        TF_PagamentoFreteMDFe_Detalhe dlg;
        dlg.SetDataSource(&p.ds);
        dlg.FormCreate();
        int componentesNaGrade = -1;
        // Twice with a refusal: the close button and the exit button.
        const int tentativas = texto.isEmpty() ? 1 : 2;
        QList<bool> abertaDepois, editandoDepois;
        // The callback runs while the dialog is open. It only collects what it sees, since
        // QCOMPARE returns from the function it stands in and would leave just the callback; the
        // comparisons follow after AlteraRegistro. The initial -1 would show that the callback
        // never ran.
        dialogs->answerModal([&](QWidget &w) -> int {
            componentesNaGrade = dlg.Q_ComponentesPagFrete.RecordCount();
            for (int i = 0; i < tentativas; ++i) {
                // One answer for each attempt, as each refusal shows its own box. The first
                // attempt closes the window, the second clicks the exit button, and both must meet
                // the same check.
                if (!texto.isEmpty())
                    dialogs->answerMessage(mrOk);
                if (i == 0)
                    w.close();
                else
                    dlg.B_Sair->click();
                abertaDepois << w.isVisible();
                editandoDepois << p.q.Editing();
            }
            return mrCancel;
        });
        dlg.AlteraRegistro(p.q);
        QCOMPARE(componentesNaGrade, listados);
        if (texto.isEmpty()) {
            QCOMPARE(mensagens(), QStringList());
            QCOMPARE(abertaDepois, QList<bool>{false});
        } else {
            QCOMPARE(mensagens(), (QStringList{texto, texto}));
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
            QCOMPARE(abertaDepois, (QList<bool>{true, true}));
            QCOMPARE(editandoDepois, (QList<bool>{true, true}));
        }
    }

    // A component added to a payment never stored: the payment is stored
    // first, the component dialog saves its row and is freed, and the grid
    // shows the stored row.
    void adicionaComponenteGravaPagamentoAntes_data()
    {
        QTest::addColumn<bool>("podeGravar");
        QTest::newRow("com direito") << true;
        QTest::newRow("sem direito") << false;
    }
    void adicionaComponenteGravaPagamentoAntes()
    {
        QFETCH(bool, podeGravar);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        dlg.GuardaGravacao = [&] {
            if (!podeGravar)
                Abort();
        };
        dlg.SetDataSource(&p.ds);
        dlg.FormCreate();
        QVariant idComponente;
        bool recusado = false, pagamentoAntes = false, filhoGlobal = false, editando = false, liberado = false;
        int linhas = -1;
        bool botoes = false;
        dialogs->answerModal([&](QWidget &) -> int {
            p.set("TIPO_PAGAMENTO", 0);
            p.set("VALOR_CONTRATO", 250);
            // The EAbort is caught inside the callback so that it doesn't travel out through the
            // dialog's modal run. The flag carries the refusal to the checks below.
            if (!podeGravar) {
                try {
                    dlg.B_AddCompPagClick();
                } catch (const EAbort &) {
                    recusado = true;
                }
            } else {
                // Queued while the payment dialog's own callback is still running, because the
                // click below opens a second modal window inside the first.
                dialogs->answerModal([&](QWidget &filho) -> int {
                    // The cast to a reference throws if some other window was opened, so a wrong
                    // dialog can't be mistaken for the component one. While it is open the global
                    // pointer must refer to this same object; after the click it must be null
                    // again.
                    auto &c = dynamic_cast<TF_DetalhesComponentePagFrete &>(filho);
                    filhoGlobal = F_DetalhesComponentePagFrete == &c;
                    // Asked while the component dialog is open, before its row is saved. This is
                    // what proves the order: the payment is in the database before the component
                    // is.
                    pagamentoAntes = db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_frete"
                                                               " where id_mdfe_pagamento_frete = %1").arg(kPagamento)).toInt() == 1;
                    TQuery &q = dlg.Q_ComponentesPagFrete;
                    idComponente = q.FieldValues(QStringLiteral("ID_MDFE_COMPONENTES_PAG"));
                    q.FieldByName(QStringLiteral("TIPO_COMPONENTE")).SetValue(4);
                    q.FieldByName(QStringLiteral("VALOR_COMPONENTE")).SetValue(250);
                    c.B_Grava->click();
                    return mrOk;
                });
                dlg.B_AddCompPagClick();
                // Storing the payment would normally end its edit, so the dialog has to put the
                // row back into edit state for the user to go on.
                editando = p.q.Editing();
                liberado = F_DetalhesComponentePagFrete == nullptr;
                linhas = dlg.Q_ComponentesPagFrete.RecordCount();
                botoes = dlg.B_ModPagFrete->isEnabled() && dlg.B_ExcluiPagFrete->isEnabled();
            }
            // Drops the unsaved edits so that the dialog can close. It doesn't undo what is
            // stored: with the right to write the payment remains and is counted below, without it
            // the inserted row simply disappears.
            p.q.Cancel();
            return mrCancel;
        });
        dlg.NovoRegistro(p.q);
        // The sum shows the amount as well as the row's existence, and coalesce gives 0 instead of
        // null when nothing was stored.
        const QString soma = QStringLiteral("select coalesce(sum(valor_componente), 0) from kaldo_fis.mdfe_componentes_pag_frete"
                                            " where id_mdfe_pagamento_frete = %1").arg(kPagamento);
        QCOMPARE(db->scalar(soma).toDouble(), podeGravar ? 250.0 : 0.0);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_pagamento_frete")).toInt(),
                 podeGravar ? 1 : 0);
        QCOMPARE(recusado, !podeGravar);
        if (podeGravar) {
            QVERIFY(idComponente.toLongLong() > 0);
            QVERIFY(filhoGlobal);
            QVERIFY(pagamentoAntes);
            QVERIFY(editando);
            QVERIFY(liberado);
            QCOMPARE(linhas, 1);
            QVERIFY(botoes);
        }
    }

    // Deleting a child asks the base's question; Yes removes the stored row
    // at once, No keeps it, and the buttons follow the rows left. Without
    // the right to write nothing is asked.
    void excluiFilho_data()
    {
        QTest::addColumn<bool>("parcela");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("podeGravar");
        QTest::newRow("componente, Sim") << false << int(mrYes) << true;
        QTest::newRow("componente, Não") << false << int(mrNo) << true;
        QTest::newRow("parcela, Sim") << true << int(mrYes) << true;
        QTest::newRow("parcela, Não") << true << int(mrNo) << true;
        QTest::newRow("componente sem direito") << false << 0 << false;
        QTest::newRow("parcela sem direito") << true << 0 << false;
    }
    void excluiFilho()
    {
        QFETCH(bool, parcela);
        QFETCH(int, resposta);
        QFETCH(bool, podeGravar);
        pagamento(1, 500, 0);
        // The test's flag hides the helper of the same name, so the helper needs this-> in front.
        if (parcela)
            this->parcela(QStringLiteral("2026-12-10 00:00:00"), 500);
        else
            componente(4, 500);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        dlg.GuardaGravacao = [&] {
            if (!podeGravar)
                Abort();
        };
        abre(dlg, p);
        if (podeGravar)
            dialogs->answerMessage(TModalResult(resposta));
        QToolButton *exclui = parcela ? dlg.B_ExcluiPagPrazo : dlg.B_ExcluiPagFrete;
        QVERIFY(exclui->isEnabled());
        exclui->click();
        QCOMPARE(mensagens(), podeGravar ? QStringList{QStringLiteral("Deseja excluir registro?")} : QStringList());
        // A row remains unless the answer was Yes. The filler 0 of the rows without the right
        // isn't mrYes, so they expect 1 as well.
        const int resta = resposta == mrYes ? 0 : 1;
        const QString tabela = parcela ? QStringLiteral("mdfe_pagamento_prazo") : QStringLiteral("mdfe_componentes_pag_frete");
        // The whole table can be counted, because the new database holds just the one child seeded
        // above.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1").arg(tabela)).toInt(), resta);
        QCOMPARE((parcela ? dlg.Q_InformacoesPagPrazo : dlg.Q_ComponentesPagFrete).RecordCount(), resta);
        // The delete button must go dark when the last row is gone, otherwise it could be clicked
        // on an empty list.
        QCOMPARE(exclui->isEnabled(), resta == 1);
        QVERIFY(!F_DetalhesInfoPagPrazo && !F_DetalhesComponentePagFrete);
    }

    // The show order on a stored payment: buttons follow the rows, the
    // instalment page follows the type, each side of the bank data
    // follows the other.
    void abreComoGravado_data()
    {
        // The last two columns are the expected enabled states of the bank side and the CNPJ side.
        // With neither stored both are open, and the first one filled in decides.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("comComponente");
        QTest::addColumn<bool>("banco");
        QTest::addColumn<bool>("cnpj");
        QTest::newRow("à vista com banco") << 0 << QStringLiteral("codigo_banco = 341, agencia = '12'") << true << true << false;
        QTest::newRow("prazo com CNPJ") << 1 << QStringLiteral("cnpj_epef = '12345678000195'") << false << false << true;
        QTest::newRow("nada informado") << 1 << QString() << false << true << true;
    }
    void abreComoGravado()
    {
        QFETCH(int, tipo);
        QFETCH(QString, extra);
        QFETCH(bool, comComponente);
        QFETCH(bool, banco);
        QFETCH(bool, cnpj);
        pagamento(tipo, 1500, 0, extra);
        if (comComponente)
            componente(4, 1500);
        Pagamentos p;
        TF_PagamentoFreteMDFe_Detalhe dlg;
        abre(dlg, p);
        QCOMPARE(dlg.PGC_Informacoes->currentIndex(), 0);
        QCOMPARE(dlg.PGC_Informacoes->isTabVisible(1), tipo == 1);
        QCOMPARE(dlg.DBEVALORADIANTAMENTO->isReadOnly(), tipo != 1);
        QCOMPARE(dlg.B_ModPagFrete->isEnabled(), comComponente);
        // The grid's amount is formatted with a dot for thousands and a comma for decimals, so
        // 1500 must read 1.500,00.
        if (comComponente)
            QCOMPARE(dlg.Q_ComponentesPagFrete.FieldByName(QStringLiteral("VALOR_COMPONENTE")).DisplayText(),
                     QStringLiteral("1.500,00"));
        QCOMPARE(dlg.B_ExcluiPagFrete->isEnabled(), comComponente);
        // No row of this test stores an instalment, so the button stays disabled even at term,
        // when its page is visible.
        QVERIFY(!dlg.B_ModPagPrazo->isEnabled());
        QCOMPARE(dlg.DBEBanco->isEnabled(), banco);
        QCOMPARE(dlg.B_Banco->isEnabled(), banco);
        QCOMPARE(dlg.DBECNPJ->isEnabled(), cnpj);
        // Disabled in all three rows: one is cash, and the two at term have an advance of 0.
        QVERIFY(!dlg.DBCkB_AntecipaAdiantamento->isEnabled());
        QCOMPARE(dlg.DBLK_TipoPagamento->currentData().toInt(), tipo);
        QVERIFY(dialogs->texts().isEmpty());
    }
};

// Supplies main with an application object and runs the private slots, each with its _data rows.
// The moc file has to be included below because the Q_OBJECT class is declared in this source and
// not in a header.
QTEST_MAIN(TestMDFePagamentoFrete)
#include "tst_mdfepagamentofrete.moc"
