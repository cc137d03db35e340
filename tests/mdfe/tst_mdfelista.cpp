// The manifest list window driven as a user would: the status boxes and
// their colours, the company box and the default issuer, which filters
// re-read at once, ticks and their refusals, the selection buttons, the
// hand-over to the console through its recorder, and saves through the
// editor that write the edited manifest alone.
#include "ListaMDFeCadastros.h"
#include "mdfe/U_MDFe.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "mdfe/core/ConsoleMDFe.h"
#include "mdfe/core/ListaMDFe.h"
#include "platform/DBCtrls.h"
#include "platform/NumEdit.h"
#include "platform/TDataSetModel.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <array>

using namespace ListaMDFeCadastros;

namespace {

using Ids = QList<qlonglong>;

} // namespace

// Qt Test calls init and cleanup around each slot, and again for each row of a _data table, so no
// test sees another's rows or window. A test first writes its manifests, then calls abre, because
// the list is read while the window opens, and then works the window's own controls. Results are
// checked on two sides: the list in memory through listados and marcados, and the stored row
// through db.
class TestMDFeLista : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Answers are queued before the click that opens a box or modal window, since that click does
    // not return until the window is closed. pendingPlans() at 0 afterwards proves the window did
    // open, and texts() gathers the messages shown during the test.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Stays null until abre runs, so cleanup can tell a test that stopped before opening the
    // window.
    TF_MDFe *janela = nullptr;

    // The grid holds a place for every row after its first screen, so its
    // scroll bar spans the list (tests/platform/tst_gridrolagem); a test of
    // the rows read and of the statements run opens without the places.
    void abre(bool lugaresDaGrade = true)
    {
        // The global F_MDFe and the grid's place setting are both set before show(), because the
        // list is read as the window opens; setting HoldAllPlaces later would leave that first
        // read done under the other mode.
        janela = TForm::Create<TF_MDFe>();
        F_MDFe = janela;
        janela->grdMDFeDBTableView1->Model()->HoldAllPlaces = lugaresDaGrade;
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
    }

    // Gives the ids in list order, so a comparison checks the sorting as well as the contents.
    // RecordCount is the full length of the list even when one window has been read, so on a long
    // list this walk brings in the remaining rows.
    Ids listados() const
    {
        Ids ids;
        TQuery &m = janela->MainTable;
        for (int i = 0; i < m.RecordCount(); ++i)
            ids << VariantText::AsLargeInt(m.ValueAt(i, m.FieldByName(QStringLiteral("ID_MDFE")).Index()));
        return ids;
    }

    // The ids come in list order, whatever order they were ticked in. A tick is the value 1 in
    // SELECAO, a column of the list in memory that does not count as a pending change.
    Ids marcados() const
    {
        Ids ids;
        TQuery &m = janela->MainTable;
        const int selecao = m.FieldByName(QStringLiteral("SELECAO")).Index();
        const int chave = m.FieldByName(QStringLiteral("ID_MDFE")).Index();
        for (int i = 0; i < m.RecordCount(); ++i) {
            if (VariantText::AsInteger(m.ValueAt(i, selecao)) == 1)
                ids << VariantText::AsLargeInt(m.ValueAt(i, chave));
        }
        return ids;
    }

    // The zero-based row of a manifest, or -1 when it is not listed. The same number serves the
    // dataset's SetRecNo and the grid model's index, as both count rows alike.
    int linhaDe(qlonglong id) const
    {
        return int(listados().indexOf(id));
    }

    // A tick in the grid's check column, as a click would make it.
    void marcaNaGrade(qlonglong id)
    {
        // Column 0 is the check column. An unlisted id gives row -1 and so an invalid index, which
        // the check below catches. The result of setData is not looked at, because a refused tick
        // is one of the cases tested.
        TDataSetModel *model = janela->grdMDFeDBTableView1->Model();
        const QModelIndex celula = model->index(linhaDe(id), 0);
        QVERIFY(celula.isValid());
        model->setData(celula, Qt::Checked, Qt::CheckStateRole);
    }

    // Reads the ids the list leaves under key 16 when it has no console to hand them to. They are
    // sorted in the query, so a test can compare them with a fixed list.
    Ids chave16()
    {
        Ids ids;
        QSqlQuery q(db->host());
        q.exec(QStringLiteral("select numero from kaldo.clausula_in where chave = 16 order by numero"));
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }

    // Moves the manifests' issue date to today at 09:00. The window opens with its period filter
    // on, from 20 days ago to today, and a manifest dated outside it would be missing from the
    // list for a reason the test is not about.
    void hoje(const Ids &ids)
    {
        for (qlonglong id : ids)
            db->exec(QStringLiteral("update kaldo_fis.mdfe set data_emissao = current_date + time '09:00'"
                                    " where id_mdfe = %1").arg(id));
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture for each test, with company 1 set in the session before a window can read
        // it; the default company and issuer that the tests expect follow from that.
        db = bancoDaLista();
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // Runs after a failed test too. The window goes first because it works on the database and
        // may still raise dialogs, so both must outlive it. F_MDFe is cleared so that the next
        // test does not find a pointer to a freed window.
        if (janela) {
            janela->Free();
            janela = nullptr;
        }
        F_MDFe = nullptr;
        dialogs.reset();
        db.reset();
    }

    void caixasDeSituacaoECores()
    {
        // One manifest for each status box, with ids in the same order as the boxes and colours
        // below: D, A, G, C, E. That order is what lets a row be matched to its colour by
        // position.
        completo(*db, 1, QStringLiteral("situacao_mdfe = 'D'"));
        completo(*db, 2, QStringLiteral("situacao_mdfe = 'A'"));
        completo(*db, 3, QStringLiteral("situacao_mdfe = 'G'"));
        completo(*db, 4, QStringLiteral("situacao_mdfe = 'C'"));
        completo(*db, 5, QStringLiteral("situacao_mdfe = 'E'"));
        hoje({1, 2, 3, 4, 5});
        abre();
        // The legend's colour is read from the box's palette, so the box and the rows it stands
        // for are held to the same colour; the list of expected row colours further down repeats
        // this order.
        const struct { QCheckBox *caixa; const char *legenda; QColor cor; } caixas[] = {
            {janela->ckbAbertos, "Abertos", QColor(0, 0, 0)},
            {janela->ckbEmitidos, "Emitidos", QColor(0, 0, 255)},
            {janela->ckbDenegados, "Denegados", QColor(255, 128, 0)},
            {janela->ckbCancelados, "Cancelados", QColor(255, 0, 0)},
            {janela->ckbEncerrados, "Encerrados", QColor(0, 128, 0)}};
        for (const auto &c : caixas) {
            QCOMPARE(c.caixa->text(), QString::fromUtf8(c.legenda));
            QCOMPARE(c.caixa->palette().color(QPalette::WindowText), c.cor);
            QVERIFY(c.caixa->isChecked());
        }
        // The default period counts both ends: from 20 days back to today is 21 days.
        QCOMPARE(janela->edtDataInicial->Date(), QDate::currentDate().addDays(-20));
        QCOMPARE(janela->edtDataFinal->Date(), QDate::currentDate());
        QVERIFY(janela->ckbPeriodo->isChecked());
        QVERIFY(janela->edtDataInicial->isEnabled());

        QCOMPARE(listados(), (Ids{1, 2, 3, 4, 5}));
        TDataSetModel *model = janela->grdMDFeDBTableView1->Model();
        const QColor esperadas[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 128, 0), QColor(255, 0, 0),
                                    QColor(0, 128, 0)};
        // Row 0 is manifest 1 and row 4 is manifest 5. The colour is asked for in each column,
        // since the whole row has to be painted and not just the status cell.
        for (int linha = 0; linha < 5; ++linha) {
            for (int coluna = 0; coluna < model->columnCount(); ++coluna)
                QCOMPARE(model->data(model->index(linha, coluna), Qt::ForegroundRole).value<QColor>(), esperadas[linha]);
        }

        // Switching the period off closes the two date boxes in different ways: the start date is
        // disabled, while the end date is checked as read-only. A change to one does not cover the
        // other.
        janela->ckbPeriodo->click();
        QVERIFY(!janela->edtDataInicial->isEnabled());
        QVERIFY(janela->edtDataFinal->ReadOnly());
    }

    void empresaEEmitentePadrao()
    {
        abre();
        // The user's permitted companies are two, and the one set in the session comes up
        // selected, shown with its code and name. Its issuer is filled in without the user
        // touching the issuer box.
        QCOMPARE(janela->dblEmpresa->currentText(), QStringLiteral("( 01) Kaldo Transportes"));
        QCOMPARE(janela->dblEmpresa->count(), 2);
        QCOMPARE(janela->edtEmitente->Value(), double(CodigoEmitente));
        QCOMPARE(janela->lblEmitenteNome->text(), QStringLiteral("Kaldo Transportes Ltda"));

        // setCurrentIndex alone does not emit activated(), which Qt sends for a choice made by the
        // user, so the test emits it to run the window's handler.
        janela->dblEmpresa->setCurrentIndex(1);
        Q_EMIT janela->dblEmpresa->activated(1);
        // The second company's issuer comes out as code 0, yet the label carries a name: code 0
        // with a name beside it is an issuer that was found, not an empty box.
        QCOMPARE(janela->edtEmitente->Value(), 0.0);
        QCOMPARE(janela->lblEmitenteNome->text(), QStringLiteral("Transportes Zero"));
    }

    void semEmpresaPermitida()
    {
        // The manifest is complete and dated today, so without the missing permission it would be
        // listed. The permission rows are removed before the window opens, because the company box
        // is already filled by the time abre returns.
        completo(*db, 1);
        hoje({1});
        db->exec(QStringLiteral("delete from kaldo.usuario_empresa where username = upper(session_user)"));
        abre();
        QCOMPARE(janela->dblEmpresa->count(), 0);
        QCOMPARE(janela->dblEmpresa->currentIndex(), -1);
        // Tried with no issuer and with the issuer's real code: an empty company box must give an
        // empty list in both cases, and not drop the company condition and show everything.
        for (double emitente : {0.0, double(CodigoEmitente)}) {
            janela->edtEmitente->SetValue(emitente);
            janela->B_Localiza->click();
            QCOMPARE(listados(), Ids{});
        }
    }

    void caixasRelemFiltrosEsperam()
    {
        completo(*db, 1, QStringLiteral("situacao_mdfe = 'D'"));
        completo(*db, 2, QStringLiteral("situacao_mdfe = 'A'"));
        hoje({1, 2});
        abre();
        QCOMPARE(listados(), (Ids{1, 2}));
        // Clearing a status box re-reads at once: the authorised manifest 2 leaves the list, and
        // comes back when the box is ticked again.
        janela->ckbEmitidos->click();
        QCOMPARE(listados(), Ids{1});
        janela->ckbEmitidos->click();
        QCOMPARE(listados(), (Ids{1, 2}));

        // The number and the period wait for B_Localiza. With 2 typed and the period switched off
        // the list still shows 1 and 2; the button then applies both, and manifest 2 alone
        // remains.
        janela->edtMDFe->SetValue(2);
        janela->ckbPeriodo->click();
        QCOMPARE(listados(), (Ids{1, 2}));
        janela->B_Localiza->click();
        QCOMPARE(listados(), Ids{2});
    }

    void marcaRecusadaComMensagem()
    {
        // Both manifests lack the classification, but the second is closed ('F'). The check
        // applies to the open one alone, so the same lack refuses the first tick and lets the
        // second through.
        completo(*db, 1, QStringLiteral("id_classificacao_fiscal = null"));
        completo(*db, 2, QStringLiteral("id_classificacao_fiscal = null, situacao_fechamento = 'F'"));
        hoje({1, 2});
        abre();
        dialogs->answerMessage();
        marcaNaGrade(1);
        QCOMPARE(dialogs->texts(),
                 QStringList{QStringLiteral("Atenção! É Necessário Informar a Classificação Fiscal. Por favor Verifique! ")});
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        // The refusal must also take the row out of edit mode; a row left in edit would carry the
        // failed tick along to the next move or save.
        QVERIFY(!janela->MainTable.Editing());
        // No answer is queued for this tick, and the count of texts stays at 1, so it passed
        // without a message.
        marcaNaGrade(2);
        QCOMPARE(marcados(), Ids{2});
        QCOMPARE(dialogs->texts().size(), 1);
        // A tick is nothing to save.
        QVERIFY(!janela->MainTable.UpdatesPending());
    }

    void selecionarTodosParaNaPrimeiraRecusa()
    {
        // The rows are ticked from the top and the run stops at the first refusal: 1 keeps its
        // tick, 2 is refused for its cargo type, and 3 is complete but not reached.
        completo(*db, 1);
        completo(*db, 2, QStringLiteral("tipo_carga = null"));
        completo(*db, 3);
        hoje({1, 2, 3});
        abre();
        dialogs->answerMessage();
        janela->b_SelecionarTodos->click();
        QCOMPARE(dialogs->texts(),
                 QStringList{QStringLiteral("Atenção! É Necessário Informar o Tipo Carga. Por favor Verifique! ")});
        QCOMPARE(marcados(), Ids{1});
        QVERIFY(!janela->MainTable.UpdatesPending());

        // The correction is made straight in the table, behind the list's back. The second run
        // succeeds because select-all re-reads the list before it ticks; with the rows already
        // held, manifest 2 would be refused again.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set tipo_carga = 5 where id_mdfe = 2"));
        janela->b_SelecionarTodos->click();
        QCOMPARE(marcados(), (Ids{1, 2, 3}));
        // Inverting a fully ticked list clears it, and inverting once more ticks the three again.
        // Ticks made this way leave the same result as select-all.
        janela->b_InverterSelecao->click();
        QCOMPARE(marcados(), Ids{});
        janela->b_InverterSelecao->click();
        QCOMPARE(marcados(), (Ids{1, 2, 3}));
        janela->b_DesmarcarTodos->click();
        QCOMPARE(marcados(), Ids{});
        // The product check filled what it reads in memory only.
        QVERIFY(coluna(*db, 1, QStringLiteral("gtin")).toString().isEmpty());
    }

    void eDocEntregaOsMarcados()
    {
        completo(*db, 1);
        completo(*db, 2);
        completo(*db, 3);
        hoje({1, 2, 3});
        abre();
        // Declared before the click, as it stands in for the console and notes what it is given:
        // one list of ids for each hand-over, and how often a console was created and released.
        TGravadorConsoleMDFe gravador;
        marcaNaGrade(1);
        marcaNaGrade(3);
        janela->B_eDoc->click();
        // The two manifests go over in a single call, without the unticked 2. The inner
        // parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(gravador.chamadas, QList<Ids>{(Ids{1, 3})});
        QCOMPARE(gravador.criados, 1);
        // One created, one released: the list frees the console it asked for. The owner passed is
        // the window itself.
        QCOMPARE(gravador.liberados, 1);
        QCOMPARE(gravador.ultimoDono, static_cast<QObject *>(janela));
        // The list is re-read after the hand-over, and since ticks are not stored they are gone
        // while the three rows remain.
        QCOMPARE(marcados(), Ids{});
        QCOMPARE(listados(), (Ids{1, 2, 3}));

        // A failing console is released and the list re-read all the same.
        gravador.falha = QStringLiteral("Console fora do ar");
        marcaNaGrade(2);
        bool tratado = false;
        // The console's exception surfaces through the application's handler and not at the click.
        // The handler holds a reference to a local variable, so it is taken off right after the
        // click.
        TApplication::Instance().SetOnException([&](const std::exception &) { tratado = true; });
        janela->B_eDoc->click();
        TApplication::Instance().SetOnException({});
        QVERIFY(tratado);
        // The count goes from 1 to 2 although the console failed, so the release does not depend
        // on a normal return. The lost tick shows that the re-read happened as well.
        QCOMPARE(gravador.liberados, 2);
        QCOMPARE(marcados(), Ids{});
    }

    void eDocSemConsoleGuardaChave16()
    {
        completo(*db, 1);
        completo(*db, 2);
        hoje({1, 2});
        abre();
        // The module installs the console when it loads; this list runs
        // without one.
        const TFabricaConsoleMDFe instalada = DefineFabricaConsoleMDFe({});
        // A failed check returns from the test at once, so the guard puts the console factory back
        // on that path too; otherwise the tests that follow would run without one.
        const auto reinstala = qScopeGuard([&] { DefineFabricaConsoleMDFe(instalada); });
        QVERIFY(!ConsoleMDFeDisponivel());
        marcaNaGrade(2);
        // Without a console the click is not an error: the user gets an information box, the
        // ticked ids are stored under key 16, and the ticks are cleared as after a normal
        // hand-over.
        dialogs->answerMessage();
        janela->B_eDoc->click();
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtInformation);
        QCOMPARE(chave16(), Ids{2});
        QCOMPARE(marcados(), Ids{});
    }

    void eDocRecusas()
    {
        completo(*db, 1);
        hoje({1});
        abre();
        TGravadorConsoleMDFe gravador;
        // A row left over from an earlier selection. The click with nothing ticked is refused, but
        // it must still empty key 16, so that the old 99 cannot be taken for the present
        // selection.
        db->exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) values (16, 99)"));
        dialogs->answerMessage();
        janela->B_eDoc->click();
        QCOMPARE(dialogs->texts().last(), QStringLiteral("Por favor selecione um MDFe para continuar!"));
        QCOMPARE(chave16(), Ids{});
        QCOMPARE(gravador.criados, 0);

        // Changing the issuer box does not re-read the list, so manifest 1 is still there to be
        // ticked. The refusal is therefore about the missing issuer and not about an empty
        // selection.
        janela->edtEmitente->SetValue(0);
        marcaNaGrade(1);
        dialogs->answerMessage();
        janela->B_eDoc->click();
        QCOMPARE(dialogs->texts().last(),
                 QStringLiteral("É obrigatório escolher o emitente antes de gerenciar a transmissão do MDFe!"));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtWarning);
        QCOMPARE(gravador.criados, 0);
    }

    void novoSemEmitente()
    {
        completo(*db, 1);
        hoje({1});
        abre();
        janela->edtEmitente->SetValue(0);
        // Two answers, one for each button: both including and changing stop at the missing
        // issuer, before an editor opens. No modal answer is queued for one.
        dialogs->answerMessage().answerMessage();
        janela->B_Novo->click();
        janela->B_Altera->click();
        QCOMPARE(dialogs->texts(), (QStringList{QStringLiteral("Atenção! Informe o Emitente!"),
                                                QStringLiteral("Atenção! Informe o Emitente!")}));
    }

    void novoGravaPadroesEAlteracaoMantemCriacao()
    {
        abre();
        // This runs while the editor is open. The editor works on the list's own MainTable, so
        // setting the fields there equals typing them, and B_Grava then saves through the editor's
        // checks. The fields set are those the test supplies; the values checked later, such as
        // origin and status, must come from the defaults.
        dialogs->answerModal([this](QWidget &) {
            TQuery &m = janela->MainTable;
            auto campo = [&m](const char *nome) -> TField & { return m.FieldByName(QString::fromLatin1(nome)); };
            campo("EMITENTE_ID_ENTIDADE").SetValue(Emitente);
            campo("SERIE").SetValue(QStringLiteral("1"));
            campo("NUMERO_MDFE").SetValue(77);
            campo("ID_CLASSIFICACAO_FISCAL").SetValue(1);
            campo("TIPO_CARGA").SetValue(5);
            campo("CEP_INICIAL").SetValue(QStringLiteral("13010-000"));
            campo("CEP_FINAL").SetValue(QStringLiteral("80010-000"));
            campo("PRODUTO_PREDOMINANTE").SetValue(QStringLiteral("Carga diversa"));
            F_MDFeDetalhe->B_Grava->click();
            return int(mrOk);
        });
        janela->B_Novo->click();
        QCOMPARE(dialogs->pendingPlans(), 0);
        // The new id is not known beforehand, so the row is found by its number, 77, which no
        // other manifest in this test has.
        const QVariant id = db->scalar(QStringLiteral("select id_mdfe from kaldo_fis.mdfe where numero_mdfe = 77"));
        QVERIFY(id.isValid());
        // Reads the stored row afresh at each call, so the same helper serves the checks after the
        // second save.
        auto valor = [&](const char *c) { return coluna(*db, id.toLongLong(), QString::fromLatin1(c)); };
        QCOMPARE(valor("origem").toString(), QStringLiteral("M"));
        QCOMPARE(valor("situacao_fechamento").toString(), QStringLiteral("A"));
        QCOMPARE(valor("situacao_mdfe").toString(), QStringLiteral("D"));
        QCOMPARE(valor("forma_emissao").toInt(), 1);
        QCOMPARE(valor("processo_emissao_versao").toString(), QStringLiteral("3.00"));
        QCOMPARE(valor("tipo_ambiente").toInt(), 2);
        QCOMPARE(valor("tipo_transportador").toString(), QStringLiteral("NS"));
        // The creating user is kept in capitals, hence upper() on the expected side.
        QCOMPARE(valor("usuario_criacao").toString(), db->scalar(QStringLiteral("select upper(session_user)")).toString());
        QVERIFY(valor("data_criacao").isValid());

        // The list re-read shows the issuer's name under "Emitente".
        QVERIFY(listados().contains(id.toLongLong()));
        const int linha = linhaDe(id.toLongLong());
        TDataSetModel *model = janela->grdMDFeDBTableView1->Model();
        QCOMPARE(model->data(model->index(linha, janela->DBTVEmitente->Index()), Qt::DisplayRole).toString(),
                 QStringLiteral("Kaldo Transportes Ltda"));

        // An old date and another user's name are planted, because a date stamped again moments
        // after the first would be hard to tell from the original.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set data_criacao = timestamp '2020-01-02 03:04:05',"
                                " usuario_criacao = 'OUTRO' where id_mdfe = %1").arg(id.toLongLong()));
        // The re-read brings the planted values into the list. It can also leave another row
        // current, so the cursor is put back on the manifest before the editor opens.
        janela->B_Localiza->click();
        janela->MainTable.SetRecNo(linhaDe(id.toLongLong()));
        dialogs->answerModal([this](QWidget &) {
            janela->MainTable.FieldByName(QStringLiteral("INFORMACAO_COMPLEMENTAR")).SetValue(QStringLiteral("Alterado"));
            F_MDFeDetalhe->B_Grava->click();
            return int(mrOk);
        });
        janela->B_Altera->click();
        QCOMPARE(valor("informacao_complementar").toString(), QStringLiteral("Alterado"));
        // Changing a manifest writes the edited text and leaves the creation date and user as they
        // were; the defaults belong to inclusion.
        QCOMPARE(valor("data_criacao").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(valor("usuario_criacao").toString(), QStringLiteral("OUTRO"));
    }

    void gravacaoRecusada_data()
    {
        // preparo is SQL run before the window opens, campo and valor the one field altered in the
        // editor. An empty campo alters none, a null valor empties the field, and an empty
        // mensagem marks the row where the save must succeed.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("3 inactive issuer") << QStringLiteral("update kaldo_ven.entidade set ativa = 0 where id_entidade = 10")
                                           << QString() << QVariant()
                                           << QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. "
                                                             "Verificar o Cadastro de Entidades! ");
        // Code 9999 stands for a product that is not registered: the code is filled in, and the
        // refusal comes from the lookup.
        QTest::newRow("4 product not found") << QString() << QStringLiteral("CODIGO_PRODUTO") << QVariant(9999)
                                             << QStringLiteral("ATENÇÃO! Produto Predominante não localizado, por favor "
                                                               "verifique!");
        QTest::newRow("6 classification") << QString() << QStringLiteral("ID_CLASSIFICACAO_FISCAL") << QVariant()
                                          << QStringLiteral("Atenção! É Necessário Informar a Classificação Fiscal. Por "
                                                            "favor Verifique! ");
        QTest::newRow("7 cargo type") << QString() << QStringLiteral("TIPO_CARGA") << QVariant()
                                      << QStringLiteral("Atenção! É Necessário Informar o Tipo Carga. Por favor Verifique! ");
        // A lone dash counts as no postal code. The next row empties the final code altogether, so
        // the two rows cover both ways of being blank.
        QTest::newRow("8 initial postal code") << QString() << QStringLiteral("CEP_INICIAL") << QVariant(QStringLiteral("-"))
                                               << QStringLiteral("Atenção! É Necessário Informar o CEP Inicial. Por favor "
                                                                 "Verifique! ");
        QTest::newRow("9 final postal code") << QString() << QStringLiteral("CEP_FINAL") << QVariant()
                                             << QStringLiteral("Atenção! É Necessário Informar o CEP Final. Por favor "
                                                               "Verifique! ");
        // A closed manifest ('F') skips the checks: it is saved without a cargo type and without a
        // final postal code, each of which refuses the save in a row above.
        QTest::newRow("released header unchecked")
            << QStringLiteral("update kaldo_fis.mdfe set situacao_fechamento = 'F', tipo_carga = null")
            << QStringLiteral("CEP_FINAL") << QVariant() << QString();
    }

    void gravacaoRecusada()
    {
        QFETCH(QString, preparo);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        completo(*db, 1);
        hoje({1});
        if (!preparo.isEmpty())
            db->exec(preparo);
        abre();
        // The lambda may hold the test's locals by reference, since the editor opens and closes
        // within the B_Altera click below.
        dialogs->answerModal([&](QWidget &) {
            TQuery &m = janela->MainTable;
            // A mark written in all the rows of the table. Whether it reaches the database is what
            // tells a save from a refusal, apart from the message shown.
            m.FieldByName(QStringLiteral("INFORMACAO_COMPLEMENTAR")).SetValue(QStringLiteral("Não gravar"));
            if (!campo.isEmpty())
                m.FieldByName(campo).SetValue(valor);
            F_MDFeDetalhe->B_Grava->click();
            // Leaves the editor by cancelling, which discards what a refused save left in the
            // fields. In the row that succeeds, B_Grava has already written by then.
            return int(mrCancel);
        });
        // Queued after the editor's answer because the message comes up from inside its save. The
        // row that must succeed queues none.
        if (!mensagem.isEmpty())
            dialogs->answerMessage();
        janela->B_Altera->click();
        QCOMPARE(dialogs->pendingPlans(), 0);
        const QString gravado = coluna(*db, 1, QStringLiteral("informacao_complementar")).toString();
        if (mensagem.isEmpty()) {
            QCOMPARE(gravado, QStringLiteral("Não gravar"));
        } else {
            // Looks for the expected text among the messages shown, and on failure prints them
            // all, so a wrong refusal can be read off the output.
            QVERIFY2(dialogs->texts().contains(mensagem), qPrintable(dialogs->texts().join(QLatin1Char('|'))));
            QVERIFY(gravado != QStringLiteral("Não gravar"));
        }
    }

    void novoSemAmbienteNaoAbreEditor()
    {
        // Without the parameters a new manifest has no transmission environment. The refusal must
        // come before the row is opened: no editor answer is queued, the table is not in edit, and
        // the number of manifests is unchanged.
        db->exec(QStringLiteral("delete from kaldo_nfe.parametros"));
        abre();
        const qlonglong antes = db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe")).toLongLong();
        dialogs->answerMessage();
        janela->B_Novo->click();
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtWarning);
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Atenção! Não foi possível obter a Identificação Ambiente "
                                                              "de Transmissão do MDFe! Verifique nos parâmetros.")});
        QVERIFY(!janela->MainTable.Editing());
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe")).toLongLong(), antes);
    }

    void marcasNaoSobrescrevemOutraConexao_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<Ids>("marcas");
        // The expected ticks differ by route: the grid ticks 1 and 2 by hand, while select-all and
        // inverting an unticked list both reach the three.
        QTest::newRow("ticks in the grid") << QStringLiteral("grade") << Ids{1, 2};
        QTest::newRow("select all") << QStringLiteral("todos") << Ids{1, 2, 3};
        QTest::newRow("invert") << QStringLiteral("inverte") << Ids{1, 2, 3};
    }

    void marcasNaoSobrescrevemOutraConexao()
    {
        QFETCH(QString, como);
        QFETCH(Ids, marcas);
        completo(*db, 1);
        completo(*db, 2);
        completo(*db, 3);
        hoje({1, 2, 3});
        abre();
        if (como == QLatin1String("grade")) {
            marcaNaGrade(1);
            marcaNaGrade(2);
        } else if (como == QLatin1String("todos")) {
            janela->b_SelecionarTodos->click();
        } else {
            janela->b_InverterSelecao->click();
        }
        QCOMPARE(marcados(), marcas);
        // Had the ticks counted as changes, the later save of manifest 3 would send rows 1 and 2
        // along and write back what the list read before the other connection changed them.
        QVERIFY(!janela->MainTable.UpdatesPending());

        // Another user's work after the list was read: manifest 1 changes status and form of
        // issue, and manifest 2 is closed, which also gives it an access key. The list still holds
        // the old values of both.
        QSqlDatabase outra = db->newConnection();
        QSqlQuery q(outra);
        QVERIFY(q.exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'A', forma_emissao = 2 where id_mdfe = 1")));
        QVERIFY(q.exec(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(2)")));
        // The manifest being saved changed status meanwhile too: the save
        // writes what the user edited, not the status the list read.
        QVERIFY(q.exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P', forma_emissao = 2 where id_mdfe = 3")));

        // Only manifest 3 is edited, in one field. The select-all and invert routes have ticked it
        // too, so a ticked row that is really edited is covered as well.
        janela->MainTable.SetRecNo(linhaDe(3));
        dialogs->answerModal([this](QWidget &) {
            janela->MainTable.FieldByName(QStringLiteral("INFORMACAO_FISCO")).SetValue(QStringLiteral("Terceiro"));
            F_MDFeDetalhe->B_Grava->click();
            return int(mrOk);
        });
        janela->B_Altera->click();
        // The edited text is stored while the status stays P and the form of issue 2, as the other
        // connection left them. A save that wrote back every column read would undo both.
        QCOMPARE(coluna(*db, 3, QStringLiteral("informacao_fisco")).toString(), QStringLiteral("Terceiro"));
        QCOMPARE(coluna(*db, 3, QStringLiteral("situacao_mdfe")).toString(), QStringLiteral("P"));
        QCOMPARE(coluna(*db, 3, QStringLiteral("forma_emissao")).toInt(), 2);
        // Manifests 1 and 2 keep the other connection's values: the save did not touch rows that
        // were merely ticked.
        QCOMPARE(coluna(*db, 1, QStringLiteral("situacao_mdfe")).toString(), QStringLiteral("A"));
        QCOMPARE(coluna(*db, 1, QStringLiteral("forma_emissao")).toInt(), 2);
        QCOMPARE(coluna(*db, 2, QStringLiteral("situacao_fechamento")).toString(), QStringLiteral("F"));
        QVERIFY(!coluna(*db, 2, QStringLiteral("chave_acesso")).toString().isEmpty());
    }

    // A long list is read a window at a time; ticking all of it or
    // inverting costs the list the same statements whatever its length.
    void listaLongaLidaSobDemanda_data()
    {
        // The two lengths lie either side of a limit: with 450 rows the last one is reached by
        // reading on to the end, with 900 a separate window is read there and a gap is left in
        // between.
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("janelaPropria");  // whether the last row is far enough for a window of its own
        QTest::newRow("450") << 450 << false;
        QTest::newRow("900") << 900 << true;
    }

    void listaLongaLidaSobDemanda()
    {
        QFETCH(int, total);
        QFETCH(bool, janelaPropria);
        // The number runs against the id: with 450 rows, id 450 has number 1 and id 1 has number
        // 450. As the list is ordered by number, the zero-based row of a manifest is total - id,
        // which the checks below rely on.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
            " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao,"
            " veiculo1_codigo, cep_inicial, cep_final, id_classificacao_fiscal, tipo_carga, sq_produto_predominante,"
            " produto_predominante)"
            " select g, 1, 'M', 'D', 'A', 10, '58', '1', %1 + 1 - g, current_date + time '09:00', 1, 501,"
            " '13010-000', '80010-000', 1, 5, 50, 'Arroz em casca' from generate_series(1, %1) g").arg(total));
        // Opened without the grid's places, so that the count of statements and of rows read is
        // the list's own.
        abre(false);
        TQuery &m = janela->MainTable;
        // Opening reads one window of JanelaListaMDFe rows and knows there is more to come.
        QVERIFY(m.FetchOnDemand());
        QCOMPARE(m.FetchedCount(), JanelaListaMDFe);
        QVERIFY(m.CanFetchMore());
        // Ordered by number: the highest id comes first.
        QCOMPARE(VariantText::AsLargeInt(m.FieldByName(QStringLiteral("ID_MDFE")).Value()), qlonglong(total));

        // Statements are counted as differences, because opening the window has already run some.
        // Both lengths must give the same figure, which is how a statement per row would show up.
        const int antes = m.ExecCount();
        janela->b_SelecionarTodos->click();
        QCOMPARE(m.ExecCount() - antes, 2);  // the re-read's first window and the rest
        QCOMPARE(m.FetchedCount(), total);
        QCOMPARE(marcados().size(), total);
        const int depois = m.ExecCount();
        // Select-all has brought the ticks of the whole list into memory, so inverting them asks
        // the server for nothing.
        janela->b_InverterSelecao->click();
        QCOMPARE(m.ExecCount(), depois);
        QCOMPARE(marcados().size(), 0);
        QVERIFY(!m.UpdatesPending());

        // A locate by key after a re-read: the server gives the place and one
        // window reads the row.
        janela->B_Localiza->click();
        // Counted after the re-read, which would otherwise be charged to the locate. The re-read
        // also drops the rows held, so the row sought has to be fetched again.
        int relida = m.ExecCount();
        QVERIFY(m.Locate(QStringLiteral("ID_MDFE"), QVariant(qlonglong(total - 299))));
        QCOMPARE(m.ExecCount() - relida, 2);
        // Id total - 299 has number 300 and so lies at zero-based row 299, for either length.
        QCOMPARE(m.RecNo(), 299);
        QVERIFY(m.FetchedCount() < total);

        // The last manifest, where a newly saved one sits.
        janela->B_Localiza->click();
        relida = m.ExecCount();
        // Id 1 has the highest number and so the last place, total - 1, the farthest a locate has
        // to go.
        QVERIFY(m.Locate(QStringLiteral("ID_MDFE"), QVariant(qlonglong(1))));
        QCOMPARE(m.ExecCount() - relida, janelaPropria ? 3 : 2);  // its own: the keys, then the rows
        QCOMPARE(m.RecNo(), total - 1);
        // FetchedCount takes in places whose rows were passed over, so the rows really read are
        // counted one by one. With 450 rows the count reaches the total; with 900 it falls short
        // by the gap.
        int lidas = 0;
        for (int i = 0; i < m.FetchedCount(); ++i)
            lidas += m.RowFetched(i) ? 1 : 0;
        QCOMPARE(lidas < total, janelaPropria);

        // The grid holds every place and shows the located row; the hand-over
        // finds the ticks without reading the rows passed over.
        TDataSetModel *model = janela->grdMDFeDBTableView1->Model();
        QCOMPARE(model->rowCount(), total);
        // The column is looked up by its field's name, as its position in the grid is not fixed
        // here. FieldOf is tested first because a column may have no field behind it.
        int colunaNumero = -1;
        for (int c = 0; c < model->columnCount() && colunaNumero < 0; ++c) {
            if (model->FieldOf(c) && model->FieldOf(c)->FieldName().compare(QLatin1String("NUMERO_MDFE"), Qt::CaseInsensitive) == 0)
                colunaNumero = c;
        }
        QVERIFY(colunaNumero >= 0);
        QCOMPARE(model->index(total - 1, colunaNumero).data().toString(), QStringLiteral("%1").arg(total));
        // A row from the middle: of 900, row 450 shows number 451. Asking the model for a cell has
        // to fetch a row that was passed over, and put it in its right place.
        QCOMPARE(model->index(total / 2, colunaNumero).data().toString(), QStringLiteral("%1").arg(total / 2 + 1));
        // The last row is id 1 and the first is id total, so the ticks sit at the two ends of the
        // list, with unread rows possibly between them.
        QVERIFY(model->setData(model->index(total - 1, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        TGravadorConsoleMDFe gravador;
        // Taken after the cells were shown and ticked, so that the one statement allowed is the
        // re-read; looking for the ticks has to work on what is already in memory.
        const int antesEntrega = m.ExecCount();
        janela->B_eDoc->click();
        QCOMPARE(gravador.chamadas, QList<Ids>{(Ids{1, qlonglong(total)})});
        QCOMPARE(m.ExecCount() - antesEntrega, 1);  // the re-read's first window
    }

    // Select-all on a long list reads the rows off screen with their tick,
    // key and checked columns only; the hand-over delivers every one of them.
    void selecionarTodosNumaListaLongaEntregaTodos()
    {
        // Here the number equals the id, so list order is 1 to 450 and the hand-over can be
        // compared with a plain ascending list.
        constexpr int total = 450;
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
            " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao,"
            " veiculo1_codigo, cep_inicial, cep_final, id_classificacao_fiscal, tipo_carga, sq_produto_predominante,"
            " produto_predominante)"
            " select g, 1, 'M', 'D', 'A', 10, '58', '1', g, current_date + time '09:00', 1, 501,"
            " '13010-000', '80010-000', 1, 5, 50, 'Arroz em casca' from generate_series(1, %1) g").arg(total));
        abre(false);
        TQuery &m = janela->MainTable;
        janela->b_SelecionarTodos->click();
        QCOMPARE(marcados().size(), total);
        // The last row is ticked without having been fetched whole: its SELECAO value is held on
        // its own. Code that looked for ticks in fully read rows alone would miss this one.
        QVERIFY(!m.RowFetched(total - 1));
        QVERIFY(m.ValueHeld(total - 1, m.FieldByName(QStringLiteral("SELECAO")).Index()));
        Ids todos;
        for (qlonglong id = 1; id <= total; ++id)
            todos << id;
        TGravadorConsoleMDFe gravador;
        janela->B_eDoc->click();
        // One hand-over carrying the 450 ids, not one for each window read.
        QCOMPARE(gravador.chamadas, QList<Ids>{todos});
    }

    // 5 000 manifests read on demand, sorted by a title click on a column
    // with ties (a number, a text, a column mostly null), each way round:
    // walking the rows one by one reaches every manifest exactly once.
    void ordemPorTituloComEmpatesAlcancaCadaLinhaUmaVez_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::newRow("number") << 0;
        QTest::newRow("text") << 1;
        QTest::newRow("mostly null") << 2;
    }
    void ordemPorTituloComEmpatesAlcancaCadaLinhaUmaVez()
    {
        QFETCH(int, coluna);
        constexpr int total = 5000;
        // The data is built for ties: g % 50 + 1 puts 100 manifests on each number, the four
        // statuses take 1250 each, and the value is null except where g divides by 9, where g % 3
        // gives 0. SQL promises no order among equal values, so windows read by separate
        // statements could repeat or skip rows unless the sort also settles ties.
        db->exec(QStringLiteral(
            "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
            " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao,"
            " veiculo1_codigo, cep_inicial, cep_final, id_classificacao_fiscal, tipo_carga, sq_produto_predominante,"
            " produto_predominante, total_valor_mercadoria_transp)"
            " select g, 1, 'M', (array['D', 'A', 'C', 'E'])[g % 4 + 1], 'A', 10, '58', '1', g % 50 + 1,"
            " current_date + time '09:00', 1, 501, '13010-000', '80010-000', 1, 5, 50, 'Arroz em casca',"
            " case when g % 9 = 0 then g % 3 end from generate_series(1, %1) g").arg(total));
        abre();
        TQuery &m = janela->MainTable;
        QVERIFY(m.FetchOnDemand());
        // The data row's number picks the title to click: document, status or total value.
        TcxGridDBColumn *titulo = std::array{janela->DBTVDocumento, janela->DBTVSituacao, janela->DBTVValorTotal}[coluna];
        const int chave = m.FieldByName(QStringLiteral("ID_MDFE")).Index();
        // The first click sorts by the column and the second turns the order round; the walk is
        // made after each.
        for (int clique = 0; clique < 2; ++clique) {
            janela->grdMDFeDBTableView1->Controller.SetFocusedColumn(titulo);
            janela->CliqueTituloCxGrid(*janela->grdMDFeDBTableView1, titulo);
            // Sorting must not fall back to reading the whole list: one window is fetched, though
            // the length is known to be 5000.
            QVERIFY(m.FetchOnDemand());
            QCOMPARE(m.FetchedCount(), JanelaListaMDFe);
            QCOMPARE(m.RecordCount(), total);
            // 5000 reads giving 5000 different ids leave no room for a repeat, and so none for a
            // skipped manifest either.
            QSet<qlonglong> vistos;
            for (int i = 0; i < total; ++i)
                vistos.insert(VariantText::AsLargeInt(m.ValueAt(i, chave)));
            QCOMPARE(vistos.size(), total);
            QCOMPARE(m.FetchedCount(), total);
        }
    }

    // The list's global filter works on the columns it offers, its own and
    // those it computes, joined to the list's own conditions.
    void filtroGlobalPorSituacao_data()
    {
        // The five rows cover a stored column, two descriptions computed by the list, a column of
        // the joined issuer, and the null test. For example, "Aberto" is how the list shows
        // manifests 1 and 4, whose stored status was left as completo made it.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<Ids>("esperados");
        QTest::newRow("stored status") << "situacao_mdfe" << "IGUAL" << "A" << Ids{2};
        QTest::newRow("status as shown") << "situacao_descricao" << "IGUAL" << "Aberto" << Ids{1, 4};
        QTest::newRow("release as shown") << "desc_situacao" << "CONTENDO" << "Fech" << Ids{4};
        QTest::newRow("issuer's code of the join") << "emitente_codigo_entidade" << "IGUAL" << "100" << Ids{1, 2, 3, 4};
        QTest::newRow("status not null") << "situacao_mdfe" << "NULO" << "" << Ids{};
    }
    void filtroGlobalPorSituacao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(Ids, esperados);
        completo(*db, 1);
        completo(*db, 2, QStringLiteral("situacao_mdfe = 'A'"));
        completo(*db, 3, QStringLiteral("situacao_mdfe = 'C'"));
        completo(*db, 4, QStringLiteral("situacao_fechamento = 'F'"));
        hoje({1, 2, 3, 4});
        // Another issuer's manifest, which the list's own conditions leave out.
        completo(*db, 5, QStringLiteral("situacao_mdfe = 'A', emitente_id_entidade = 11"));
        hoje({5});
        abre();
        // Manifest 5 belongs to another issuer and is left out before any filter is set. It too
        // has status A, so the first data row would list 2 and 5 if the filter replaced the list's
        // conditions instead of being joined to them.
        QCOMPARE(listados(), (Ids{1, 2, 3, 4}));
        dialogs->answerModal([&](QWidget &w) {
            auto &f = static_cast<TF_FiltroGlobal2 &>(w);
            // Fills in one criterion the way the filter window's grid would. It is posted before
            // the confirm button is clicked, so that the window finds a finished row and not one
            // still being edited.
            f.Q_Criterio.Append();
            f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString(campo);
            f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(operador);
            f.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(valor);
            f.Q_Criterio.Post();
            QTest::mouseClick(f.B_OK1, Qt::LeftButton);
            return f.ModalResult();
        });
        janela->B_FiltroClick();
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(listados(), esperados);
        // The filtered list is still read a window at a time; a filter on a computed column does
        // not force a full read.
        QVERIFY(janela->MainTable.FetchOnDemand());
    }

    // "Exclui" deletes only a manifest in typing never transmitted, after a
    // question naming it; any other is refused, named with its status, and
    // stays.
    void excluiSomenteEmDigitacaoNuncaTransmitido_data()
    {
        QTest::addColumn<QString>("extra");     // the manifest's state
        QTest::addColumn<int>("resposta");      // to the question; 0: none asked
        QTest::addColumn<QString>("mensagem");  // the box shown
        QTest::addColumn<bool>("apagado");
        const QString recusa =
            QStringLiteral("Atenção! Somente é permitido excluir MDFe em Digitação que nunca foi transmitida!\r\rMDFe(s): ");
        const QString pergunta = QStringLiteral("Deseja excluir registro?\r\rMDFe(s): 2");
        // The question is answered both ways, and only Yes deletes. The manifest was never sent,
        // which shows in its having no transmitting user.
        QTest::newRow("typing, Yes") << QString() << int(mrYes) << pergunta << true;
        QTest::newRow("typing, No") << QString() << int(mrNo) << pergunta << false;
        QTest::newRow("authorised") << "situacao_mdfe = 'A', usuario_transmissao = 'ANA', numero_protocolo = '935260000000226'"
                                    << 0 << recusa + "2 (Autorizado, já transmitida)" << false;
        QTest::newRow("cancelled") << "situacao_mdfe = 'C'" << 0 << recusa + "2 (Cancelado)" << false;
        // In typing by its status, but with a transmitting user recorded, so it has been sent
        // before and is refused. The cancelled manifest above has no such user, and its text lacks
        // the "já transmitida" part.
        QTest::newRow("typing again after a send")
            << "usuario_transmissao = 'ANA'" << 0 << recusa + "2 (Em Digitação, já transmitida)" << false;
    }

    void excluiSomenteEmDigitacaoNuncaTransmitido()
    {
        QFETCH(QString, extra);
        QFETCH(int, resposta);
        QFETCH(QString, mensagem);
        QFETCH(bool, apagado);
        completo(*db, 1);
        completo(*db, 2, extra);
        hoje({1, 2});
        abre();
        janela->MainTable.SetRecNo(linhaDe(2));
        // A refusal is a plain warning closed with OK, while a question gets the answer of the
        // data row. Exactly one box is expected either way.
        dialogs->answerMessage(resposta ? TModalResult(resposta) : mrOk);
        janela->findChild<QAbstractButton *>(QStringLiteral("B_Exclui"))->click();
        QCOMPARE(dialogs->texts(), QStringList{mensagem});
        QCOMPARE(dialogs->last()->type, resposta ? TMsgDlgType::mtConfirmation : TMsgDlgType::mtWarning);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = 2")).toInt(), apagado ? 0 : 1);
        // Manifest 1 is there to show that the deletion is confined to the current row.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = 1")).toInt(), 1);
        QCOMPARE(listados().contains(2), !apagado);
    }

    // The delete itself deletes only such a manifest: a row another user
    // sent after the list read it is not deleted.
    void aExclusaoNaoApagaUmManifestoTransmitido()
    {
        completo(*db, 2);
        hoje({2});
        abre();
        janela->MainTable.SetRecNo(linhaDe(2));
        // Changed after the list was read, so the row in memory still looks like one that may be
        // deleted. Yes is passed in directly, so the refusal must come from the row as it now
        // stands in the database, and it arrives as an exception.
        db->exec(QStringLiteral("update kaldo_fis.mdfe set situacao_mdfe = 'P', usuario_transmissao = 'ANA' where id_mdfe = 2"));
        bool falhou = false;
        try {
            F_MDFeDetalhe->ExcluiRegistro(janela->MainTable, false, mrYes);
        } catch (const std::exception &) {
            falhou = true;
        }
        QVERIFY(falhou);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = 2")).toInt(), 1);
    }

    void f3NaEdicaoAbreAPesquisa()
    {
        // F3 opens the shared search window through this global, so the test creates it first. At
        // the end it is deleted and the pointer cleared, so that no later test finds a window that
        // is gone.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        abre();
        QString aberta;
        dialogs->answerModal([&](QWidget &w) {
            aberta = w.objectName();
            return int(mrOk);
        });
        QTest::keyClick(janela->edtVeiculo, Qt::Key_F3);
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(aberta, F_PesquisaGlobal5->objectName());
        // The dialog answered its first row, an active vehicle, whose
        // description the exit puts in the label.
        const double escolhido = janela->edtVeiculo->Value();
        // Which vehicle comes first is left to the search's own order, so the test accepts the
        // three candidates and then checks that the label matches the one chosen.
        QVERIFY(escolhido == 501 || escolhido == 502 || escolhido == 503);
        QCOMPARE(janela->txtVeiculo->text(),
                 db->scalar(QStringLiteral("select descricao from kaldo_fro.equipamento where codigo_equipamento = %1")
                                .arg(escolhido)).toString());
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    }

    void empresaDoEmitenteNaInclusao()
    {
        abre();
        TQuery &m = janela->MainTable;
        // With no inclusion under way the check passes without a message. After Insert it compares
        // the issuer's CNPJ with the selected company.
        QVERIFY(janela->validaEmpresaEmitente());
        m.Insert();
        m.FieldByName(QStringLiteral("EMITENTE_CNPJ")).SetValue(QStringLiteral("98.765.432/0001-98"));
        dialogs->answerMessage();
        QVERIFY(!janela->validaEmpresaEmitente());
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Operação não permitida! Empresa relacionada ao Emitente "
                                                              "diferente da empresa selecionada!")});
        m.FieldByName(QStringLiteral("EMITENTE_CNPJ")).SetValue(QStringLiteral("12.345.678/0001-95"));
        QVERIFY(janela->validaEmpresaEmitente());
        // This CNPJ differs from the one just accepted and passes too, with no answer queued for a
        // message; the check refuses an issuer tied to a different company and does not demand one
        // fixed CNPJ.
        m.FieldByName(QStringLiteral("EMITENTE_CNPJ")).SetValue(QStringLiteral("00.000.000/0001-91"));
        QVERIFY(janela->validaEmpresaEmitente());
        // Drops the row being included, so that the window is closed with nothing half entered.
        m.Cancel();
    }

    void descricaoDoCodigo()
    {
        abre();
        // A one-row table in memory, put into edit so that its field can be written, lets the
        // lookup be tested away from the screen. It starts with a text, so a result can be told
        // from a field left untouched.
        TMemDataSet rotulo;
        rotulo.FieldDefsAdd(QStringLiteral("DESCRICAO"), TFieldType::ftString, 60);
        rotulo.AppendRecord({QStringLiteral("antes")});
        rotulo.Edit();
        TField *campo = &rotulo.FieldByName(QStringLiteral("DESCRICAO"));
        janela->DBEditOnExit(QStringLiteral("kaldo_fro.equipamento"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_equipamento"), QString(), 502, campo, QString());
        QCOMPARE(campo->AsString(), QStringLiteral("Carreta Graneleira"));
        // The other form of the lookup: the table is left empty and a whole query is given, whose
        // parameter :codigo bears the name passed as the key column and takes the value 100.
        janela->DBEditOnExit(QString(), QStringLiteral("nome"), QStringLiteral("codigo"), QString(), 100, campo,
                             QStringLiteral("select nome from kaldo_ven.entidade where codigo_entidade = :codigo"));
        QCOMPARE(campo->AsString(), QStringLiteral("Kaldo Transportes Ltda"));
        // An unknown code empties the description; keeping the old one would show a vehicle's text
        // beside a code that is not its own.
        janela->DBEditOnExit(QStringLiteral("kaldo_fro.equipamento"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_equipamento"), QString(), 999, campo, QString());
        QVERIFY(campo->IsNull());
        // The last lookup left the field null, so a text is put back first; without it the null
        // expected from an empty code would prove nothing.
        campo->SetValue(QStringLiteral("antes"));
        janela->DBEditOnExit(QStringLiteral("kaldo_fro.equipamento"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_equipamento"), QString(), QString(), campo, QString());
        QVERIFY(campo->IsNull());
        rotulo.Cancel();
    }

    void apertaF3()
    {
        abre();
        int cliques = 0;
        QToolButton botao;
        // A disabled button ignores a plain click(), so the single click counted below shows that
        // ApertaF3 gets through to a disabled button as well.
        botao.setEnabled(false);
        connect(&botao, &QToolButton::clicked, [&] { ++cliques; });
        // Another key does nothing; the key given as 114 makes the one click.
        janela->ApertaF3(Qt::Key_F2, &botao);
        QCOMPARE(cliques, 0);
        janela->ApertaF3(114, &botao);
        QCOMPARE(cliques, 1);
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included below it
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMDFeLista)
#include "tst_mdfelista.moc"
