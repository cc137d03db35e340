// The manifest editor over a header dataset like the list's: the issuer
// and its numbering, the product and postal codes, the release, the route
// states and seals, the vehicles with their drivers, and the driver dialog.
// Each case opens the editor modally and acts on it as a user would.
#include "MdfeDetalheCadastros.h"
#include "MdfeEditorLista.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "mdfe/U_MDFeDetalheLacre.h"
#include "mdfe/U_MDFeDetalheMotorista.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"
#include "support/ScriptedDialogs.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using MdfeEditorLista::Lista;

// A lookup dialog's answer: the row whose first column reads `valor`.
std::function<int(QWidget &)> escolhe(const QString &valor)
{
    // The callback runs later, when the dialog opens, so it holds its own copy of the text. A
    // window that is not a search dialog makes the reference cast throw.
    return [valor](QWidget &w) {
        auto &pesquisa = dynamic_cast<TPesquisaGlobalBase &>(w);
        TQuery &q = *pesquisa.Query;
        for (int i = 0; i < q.RecordCount(); ++i) {
            // Moving the record leaves the query on the matching row, and that is the row the
            // caller takes when the dialog ends with mrOk.
            q.SetRecNo(i);
            if (q.Fields(0).AsString().trimmed() == valor)
                return int(mrOk);
        }
        // Without a match the dialog is cancelled, so the case fails on its later check instead of
        // taking a wrong row.
        return int(mrCancel);
    };
}

} // namespace

// Opens the real manifest editor over a list dataset and works its buttons and exit handlers from
// inside the modal run. A case prepares rows, calls abre with an action, and afterwards compares
// the database and the messages shown. The editor and the test share the list's table, so define
// and campo act on the same current row as the editor. Answers to dialogs are planned before the
// step that shows them, and cleanup fails a case that leaves an answer unused.
class TestMDFeDetalhe : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Lista> lista;
    // Created in init and released with Free in cleanup; the global F_MDFeDetalhe points to the
    // same form.
    TF_MDFeDetalhe *editor = nullptr;
    // Issuer code that the editor obtains through its CodigoEmitenteLista callback. With 0 the
    // issuer stays open to typing; a case that wants a fixed issuer sets it before abre.
    double filtroEmitente = 0;

    // Opens the editor on a new manifest (id 0) or on a stored one and runs
    // the action while it shows.
    // Messages the show itself brings are planned with mensagensAoAbrir.
    void abre(qlonglong id, const std::function<void(TF_MDFeDetalhe &)> &acao, int mensagensAoAbrir = 0)
    {
        // A fresh list per opening, so a second abre in one case reads the rows as they now stand
        // in the database.
        lista = std::make_unique<Lista>();
        // Planned first because the opening calls below do not return until the editor closes. The
        // callback runs the action while the editor is up and then ends it with mrCancel.
        dialogs->answerModal([this, acao](QWidget &) {
            acao(*editor);
            return int(mrCancel);
        });
        // Planned here as well, since such a box comes up inside the opening call.
        for (int i = 0; i < mensagensAoAbrir; ++i)
            dialogs->answerMessage();
        if (id == 0) {
            editor->NovoRegistro(lista->MainTable);
        } else {
            // The editor is handed the whole table and works on its current row, so the list must
            // stand on the manifest first.
            lista->posiciona(id);
            editor->AlteraRegistro(lista->MainTable);
        }
    }
    // Reads the row in the list's dataset, which may hold changes that are not stored yet. Use
    // fechamento or motoristas for what is in the database.
    QVariant campo(const char *nome) { return lista->MainTable.FieldByName(QString::fromLatin1(nome)).Value(); }
    void define(const char *nome, const QVariant &valor)
    {
        // Changes the field without moving any focus, so the editor's exit handler has to be
        // called afterwards.
        lista->MainTable.FieldByName(QString::fromLatin1(nome)).SetValue(valor);
    }
    // Uses a query of its own rather than the editor's driver query, so it reports the stored
    // rows, including those the editor does not list. The order by id keeps the comparison stable.
    QStringList motoristas(qlonglong id)
    {
        TQuery q;
        q.SQL.Add(QStringLiteral("select id_entidade from kaldo_fis.mdfe_motorista where id_mdfe = :id order by id_entidade"));
        q.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
        q.Open();
        QStringList ids;
        for (q.First(); !q.Eof(); q.Next())
            ids << q.Fields(0).AsString();
        return ids;
    }
    // The texts of the message boxes shown (the modal runs left out).
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedDialogs::Shown &s : dialogs->shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                textos << s.text;
        }
        return textos;
    }
    // Stored state of the release: A while the manifest is open to typing, F once released.
    QString fechamento(qlonglong id) { return MdfeCadastros::coluna(*db, id, QStringLiteral("situacao_fechamento")).toString(); }

private Q_SLOTS:
    // Rebuilds everything for each data row. The editor comes last because it needs the database
    // and the scripted dialogs.
    void init()
    {
        // A case that failed in its cleanup left these behind.
        dialogs.reset();
        // Released before the new one is built; a plain assignment would build the new database
        // while the old one still existed.
        db.reset();
        db = MdfeDetalheCadastros::banco();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The search form is a global that the lookups use, so it has to exist before a case
        // presses a search button.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        filtroEmitente = 0;
        editor = F_MDFeDetalhe = TForm::Create<TF_MDFeDetalhe>();
        // The callback reads the member when it is called, so a case can still change the code
        // after init.
        editor->CodigoEmitenteLista = [this] { return filtroEmitente; };
    }
    // Takes the forms down while the list, the dialogs and the database still exist, and judges
    // the unused answers last.
    void cleanup()
    {
        editor->Free();
        F_MDFeDetalhe = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        lista.reset();
        // Counted before the dialogs are reset. An answer left over means that an expected box did
        // not appear.
        const int planosRestantes = dialogs->pendingPlans();
        dialogs.reset();
        db.reset();
        // Comes after the teardown because a failing QCOMPARE returns at once and would leave the
        // objects behind.
        QCOMPARE(planosRestantes, 0);
    }

    // Issuer ---------------------------------------------------------------

    void emitenteDeUmNovoManifesto_data()
    {
        // Each row gives an issuer code and what a new manifest takes from it. Entity, series and
        // numbering are filled together or stay empty together.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QVariant>("entidade");
        QTest::addColumn<QVariant>("serie");
        QTest::addColumn<bool>("numerado");
        QTest::addColumn<QVariant>("tipoTransportador");
        // Code 100 is entity 10 and gets series 002 from its CT-e settings, with a manifest
        // number.
        QTest::newRow("model 58 with CT-e settings and a format")
            << 100 << QString() << QVariant(10) << QVariant(QStringLiteral("002")) << true << QVariant(QStringLiteral("ETC"));
        QTest::newRow("without CT-e settings: the carrier's series")
            << MdfeDetalheCadastros::CodigoSemCte << QString() << QVariant(30) << QVariant(QStringLiteral("9")) << true
            << QVariant(QStringLiteral("TAC"));
        // An unknown code gives no message, and the new manifest simply stays without issuer data.
        QTest::newRow("unknown code") << 999 << QString() << QVariant() << QVariant() << false
                                      << QVariant(QStringLiteral("NS"));
        QTest::newRow("issuer of another company")
            << MdfeDetalheCadastros::CodigoOutraEmpresa
            << QStringLiteral("Operação não permitida! Empresa relacionada ao Emitente diferente da empresa selecionada!")
            << QVariant() << QVariant() << false << QVariant(QStringLiteral("NS"));
    }
    // The issuer is taken from the list's filter while the editor opens, so the action only looks
    // at the result.
    void emitenteDeUmNovoManifesto()
    {
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QVariant, entidade);
        QFETCH(QVariant, serie);
        QFETCH(bool, numerado);
        QFETCH(QVariant, tipoTransportador);
        // Has to be set before abre, because the editor asks for the code during opening.
        filtroEmitente = codigo;
        abre(0, [&](TF_MDFeDetalhe &e) {
            // An issuer that comes from the filter is fixed: the field is read-only and the search
            // button is off, even when the code was not accepted.
            QVERIFY(e.edtEmitente->ReadOnly());
            QVERIFY(!e.btnPesquisaEntidade->isEnabled());
            QCOMPARE(VariantText::AsLargeInt(campo("EMITENTE_ID_ENTIDADE")), VariantText::AsLargeInt(entidade));
            QCOMPARE(VariantText::AsString(campo("SERIE")), VariantText::AsString(serie));
            QCOMPARE(!VariantText::IsNull(campo("NUMERO_MDFE")), numerado);
            QCOMPARE(VariantText::AsString(campo("TIPO_TRANSPORTADOR")), tipoTransportador.toString());
            // Without an accepted issuer the type falls to 1, and nothing of category, document
            // model or CNPJ may be left on the row.
            if (!numerado) {
                QCOMPARE(VariantText::AsInteger(campo("TIPO_EMITENTE")), 1);
                QVERIFY(VariantText::IsNull(campo("SEQUENCIAL_CATEGORIA_PEDIDO")));
                QVERIFY(VariantText::IsNull(campo("MODELO_CODIGO_DOCUMENTO")));
                QVERIFY(VariantText::IsNull(campo("EMITENTE_CNPJ")));
            }
            // The refused code itself is removed when the issuer belongs to another company.
            if (!mensagem.isEmpty())
                QVERIFY(VariantText::IsNull(campo("EMITENTE_CODIGO_ENTIDADE")));
        }, mensagem.isEmpty() ? 0 : 1);
        if (!mensagem.isEmpty())
            QCOMPARE(mensagens(), QStringList{mensagem});
        else
            QVERIFY(mensagens().isEmpty());
    }
    // init leaves the filter at 0, so on a stored manifest the issuer can be typed.
    void emitenteSemFiltroEditavel()
    {
        abre(MdfeCadastros::manifesto(*db, 1), [](TF_MDFeDetalhe &e) {
            QVERIFY(!e.edtEmitente->ReadOnly());
        });
    }

    // On a numbered manifest leaving the issuer as loaded reads nothing
    // again (the row stays as stored, no change of the clerk's); another
    // carrier's code reads its data but keeps the numbering.
    void reentrarEmitenteDeManifestoNumerado_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("razaoSocial");
        QTest::addColumn<QString>("tipoTransportador");
        QTest::newRow("the code as loaded") << MdfeCadastros::CodigoEmitente << "outro nome" << "NS";
        QTest::newRow("another carrier's code") << MdfeDetalheCadastros::CodigoSemCte << "Transportes Sem CTe" << "TAC";
    }
    // Leaves the issuer field once per row, with the loaded code or with another one, and compares
    // what was read again and what was kept.
    void reentrarEmitenteDeManifestoNumerado()
    {
        QFETCH(int, codigo);
        QFETCH(QString, razaoSocial);
        QFETCH(QString, tipoTransportador);
        // The stored category sequence is part of the numbering that must survive, so it is given
        // a value to recognise.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("sequencial_categoria_pedido = 581"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // A marker: reading the issuer again would replace this name. It survives for the
            // loaded code and is overwritten for the other one.
            define("EMITENTE_RAZAO_SOCIAL", QStringLiteral("outro nome"));
            define("EMITENTE_CODIGO_ENTIDADE", codigo);
            QVERIFY(Guarded([&] { e.edtEmitenteExit(); }));
            QCOMPARE(campo("EMITENTE_RAZAO_SOCIAL").toString(), razaoSocial);
            QCOMPARE(campo("TIPO_TRANSPORTADOR").toString(), tipoTransportador);
            // Sequence, model, series and number are the same in both rows, so a change of carrier
            // alone does not renumber the manifest.
            QCOMPARE(VariantText::AsLargeInt(campo("SEQUENCIAL_CATEGORIA_PEDIDO")), 581);
            QCOMPARE(campo("MODELO_CODIGO_DOCUMENTO").toString(), QStringLiteral("58"));
            QCOMPARE(campo("SERIE").toString(), QStringLiteral("1"));
            QCOMPARE(VariantText::AsLargeInt(campo("NUMERO_MDFE")), id);
        });
    }

    // Product and postal codes ------------------------------------------------

    void produtoCadastradoPreencheETrava()
    {
        // Goes through a registered product and then an unknown one in the same editor, so that
        // the second step has data and locks to undo.
        abre(MdfeCadastros::manifesto(*db, 1), [&](TF_MDFeDetalhe &e) {
            define("CODIGO_PRODUTO", 1001);
            QVERIFY(Guarded([&] { e.edtProdutoPredominanteExit(); }));
            QCOMPARE(campo("PRODUTO_PREDOMINANTE").toString(), QStringLiteral("CARNE BOVINA DESOSSADA"));
            QCOMPARE(campo("DESCRICAO_CLASSIFICACAO_FISCAL").toString(),
                     QStringLiteral("CARNES DE BOVINO, FRESCAS OU REFRIGERADAS"));
            QCOMPARE(campo("CODIGO_CLASSIFICACAO").toString(), QStringLiteral("0201"));
            QCOMPARE(campo("CODIGO_NCM").toString(), QStringLiteral("02013000"));
            QCOMPARE(VariantText::AsLargeInt(campo("ID_CLASSIFICACAO_FISCAL")), 1);
            // What came from the product register may not be typed over, so its fields are
            // read-only and the two search buttons are off.
            for (TDBEdit *travado : {e.edtDescricaoProduto, e.edtClassificacaoFiscal, e.edtGTIN})
                QVERIFY2(travado->ReadOnly(), qPrintable(travado->objectName()));
            QVERIFY(!e.btnProdutoPredominante->isEnabled());
            QVERIFY(!e.btnClassificacaoFiscal->isEnabled());

            // The unknown code shows one message; its answer is planned before the handler runs.
            dialogs->answerMessage();
            define("CODIGO_PRODUTO", 9999);
            QVERIFY(Guarded([&] { e.edtProdutoPredominanteExit(); }));
            // The data of the previous product is cleared, otherwise product 9999 would carry the
            // name and NCM of product 1001.
            QVERIFY(VariantText::IsNull(campo("PRODUTO_PREDOMINANTE")));
            QVERIFY(VariantText::IsNull(campo("CODIGO_NCM")));
            // With no registered product the clerk describes the cargo by hand, so the locks are
            // released.
            for (TDBEdit *livre : {e.edtDescricaoProduto, e.edtClassificacaoFiscal, e.edtGTIN})
                QVERIFY2(!livre->ReadOnly(), qPrintable(livre->objectName()));
            QVERIFY(e.btnProdutoPredominante->isEnabled());
            QVERIFY(e.btnClassificacaoFiscal->isEnabled());
        });
        QCOMPARE(mensagens(), QStringList{QStringLiteral("ATENÇÃO! Produto não localizado, por favor verifique!")});
    }

    void cepNaoCadastrado_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("registered") << QStringLiteral("80010-000") << false;
        QTest::newRow("not registered") << QStringLiteral("99999-999") << true;
    }
    // An unregistered postal code brings a warning but does not block: the handlers run to their
    // end and the typed code stays.
    void cepNaoCadastrado()
    {
        QFETCH(QString, cep);
        QFETCH(bool, aviso);
        abre(MdfeCadastros::manifesto(*db, 1), [&](TF_MDFeDetalhe &e) {
            // Two answers, one for each of the two exit handlers called below.
            if (aviso)
                dialogs->answerMessage().answerMessage();
            define("CEP_FINAL", cep);
            define("CEP_INICIAL", cep);
            QVERIFY(Guarded([&] { e.edtCEPFinalExit(); }));
            QVERIFY(Guarded([&] { e.edtCEPInicialExit(); }));
            QCOMPARE(campo("CEP_FINAL").toString(), cep);
            QCOMPARE(campo("CEP_INICIAL").toString(), cep);
        });
        QCOMPARE(mensagens().size(), aviso ? 2 : 0);
        if (aviso)
            QCOMPARE(mensagens().first(), QStringLiteral("Atenção! CEP Não Cadastrado!"));
    }

    // Release -------------------------------------------------------------------

    void liberarForaDeDigitacao_data()
    {
        // States P, A, G and E share one refusal and C has its own. The state is written straight
        // into the row, so no transmission is needed.
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("mensagem");
        const QString transmitido = QStringLiteral("Atenção! Operação não permitida, o MDFe já foi transmitido!");
        QTest::newRow("P") << QStringLiteral("P") << transmitido;
        QTest::newRow("A") << QStringLiteral("A") << transmitido;
        QTest::newRow("G") << QStringLiteral("G") << transmitido;
        QTest::newRow("E") << QStringLiteral("E") << transmitido;
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("Atenção! Operação não permitida, o MDFe está cancelado!");
    }
    // The release button is refused before anything is stored: its caption and the closing state
    // stay as they were.
    void liberarForaDeDigitacao()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, mensagem);
        // Issuer type 2 needs no insurance endorsement, which leaves the manifest's state as the
        // reason for the refusal.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("situacao_mdfe = '%1', tipo_emitente = 2").arg(situacao));
        abre(id, [&](TF_MDFeDetalhe &e) {
            dialogs->answerMessage();
            e.b_Fechar->click();
            QCOMPARE(e.b_Fechar->text(), QStringLiteral("Liberar Emissão"));
        });
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(fechamento(id), QStringLiteral("A"));
    }

    // One button does both ways: the first press releases and the second returns to typing.
    // Caption, stored state and enabled controls have to change together.
    void liberarERetornar()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("tipo_emitente = 2"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.b_Fechar->click();
            QCOMPARE(fechamento(id), QStringLiteral("F"));
            QCOMPARE(e.b_Fechar->text(), QStringLiteral("Retornar Digitação"));
            QVERIFY(!e.edtVeiculo[0]->isEnabled());
            QVERIFY(!e.edtProdutoPredominante->isEnabled());
            QVERIFY(!e.btnIncluiPercurso->isEnabled());
            QVERIFY(!e.mmoObservacoes->isEnabled());
            // The grids stay enabled so that drivers and route can still be looked at, while the
            // inputs and the add button are off.
            QVERIFY(e.grdMotorista->isEnabled());
            QVERIFY(e.grdPercurso->isEnabled());
            e.b_Fechar->click();
            QCOMPARE(fechamento(id), QStringLiteral("A"));
            QCOMPARE(e.b_Fechar->text(), QStringLiteral("Liberar Emissão"));
            QVERIFY(e.edtProdutoPredominante->isEnabled());
        });
        QVERIFY(mensagens().isEmpty());
    }

    void liberacaoDeOutroUsuarioNaoEDesfeita()
    {
        // Both editors showed the manifest open; the other user released it
        // first. This user's press must not return it to typing.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("tipo_emitente = 2"));
        // A separate connection plays the other user, so the change arrives from outside the
        // editor's own session.
        QSqlDatabase outro = db->newConnection();
        abre(id, [&](TF_MDFeDetalhe &e) {
            QSqlQuery q(outro);
            // The database function receives the state its caller saw, A, and answers with the new
            // one, F.
            QVERIFY(q.exec(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(1, 'A')")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("F"));
            dialogs->answerMessage();
            e.b_Fechar->click();
            // A press that just toggled the stored state would have turned F back into A here.
            QCOMPARE(fechamento(id), QStringLiteral("F"));
            // The editor read the row again and shows the release.
            QCOMPARE(e.b_Fechar->text(), QStringLiteral("Retornar Digitação"));
        });
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção! O MDFe foi liberado ou retornado à digitação por outro "
                                                         "usuário! Os dados foram recarregados, por favor verifique!")});
        QCOMPARE(fechamento(id), QStringLiteral("F"));
    }

    // Two clerks each open the manifest in an editor of their own, over a
    // list of their own, and both press the release button: the second is
    // refused and its editor reads the row again, so neither undoes the
    // other's release (or return to typing).
    void segundoEditorQuePressionaOBotaoERecusado_data()
    {
        // Each row starts in one state and names the state and caption that both editors should
        // end with.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("release") << "A" << "F" << "Retornar Digitação";
        QTest::newRow("return to typing") << "F" << "A" << "Liberar Emissão";
    }
    // Runs two editors at once, the second opened from within the first one's modal run. The first
    // press succeeds and the second finds a state different from the one its editor showed.
    void segundoEditorQuePressionaOBotaoERecusado()
    {
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, legenda);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("tipo_emitente = 2"));
        // The return case needs a released manifest, so it is released through the database
        // function before either editor loads it.
        if (antes == QLatin1String("F"))
            db->exec(QStringLiteral("select kaldo_fis_pkg_mdfe.fechar_reabrir_mdfe(%1, 'A')").arg(id));
        // The second editor has its own list, so it keeps its own copy of the row and does not see
        // the first one's change through a shared dataset.
        Lista listaDoSegundo;
        TF_MDFeDetalhe *segundo = TForm::Create<TF_MDFeDetalhe>();
        segundo->CodigoEmitenteLista = [this] { return filtroEmitente; };
        // Collected inside the callbacks and compared after both editors closed. QCOMPARE returns
        // without a value, which the inner callback cannot do because it returns an int.
        QString legendasAntes, legendaDoPrimeiro, legendaDoSegundo, vistoPeloSegundo, depoisDoPrimeiro;
        abre(id, [&](TF_MDFeDetalhe &primeiro) {
            // Plans the modal run of the second editor, which starts at its AlteraRegistro below,
            // when both editors hold the manifest as first loaded.
            dialogs->answerModal([&](QWidget &) {
                legendasAntes = primeiro.b_Fechar->text() + QLatin1Char('/') + segundo->b_Fechar->text();
                primeiro.b_Fechar->click();
                depoisDoPrimeiro = fechamento(id);
                // Planned after the first press, since only the second press is expected to show a
                // message.
                dialogs->answerMessage();
                segundo->b_Fechar->click();
                legendaDoPrimeiro = primeiro.b_Fechar->text();
                legendaDoSegundo = segundo->b_Fechar->text();
                vistoPeloSegundo = listaDoSegundo.MainTable.FieldByName(QStringLiteral("SITUACAO_FECHAMENTO")).AsString();
                return int(mrCancel);
            });
            listaDoSegundo.posiciona(id);
            segundo->AlteraRegistro(listaDoSegundo.MainTable);
        });
        // Freed before the comparisons, so a failing one cannot leave the form behind.
        segundo->Free();
        const QString legendaAntes = antes == QLatin1String("A") ? QStringLiteral("Liberar Emissão")
                                                                 : QStringLiteral("Retornar Digitação");
        // Shows that both editors really started from the same state; without that the second
        // press would prove nothing.
        QCOMPARE(legendasAntes, legendaAntes + QLatin1Char('/') + legendaAntes);
        QCOMPARE(depoisDoPrimeiro, depois);
        QCOMPARE(fechamento(id), depois);
        QCOMPARE(legendaDoPrimeiro, legenda);
        QCOMPARE(legendaDoSegundo, legenda);
        // Read from the second editor's own list: its row has to carry the new state, not just its
        // caption.
        QCOMPARE(vistoPeloSegundo, depois);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção! O MDFe foi liberado ou retornado à digitação por outro "
                                                         "usuário! Os dados foram recarregados, por favor verifique!")});
    }

    // Type 1 needs a stored endorsement to be released; type 2 is released without one.
    void averbacaoExigida_data()
    {
        QTest::addColumn<int>("tipoEmitente");
        QTest::addColumn<bool>("averbacao");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("service provider without endorsement") << 1 << false << QStringLiteral("A");
        QTest::newRow("service provider with endorsement") << 1 << true << QStringLiteral("F");
        QTest::newRow("own cargo needs none") << 2 << false << QStringLiteral("F");
    }
    // The expected closing state also tells whether a refusal message is due, so the table needs
    // no column for it.
    void averbacaoExigida()
    {
        QFETCH(int, tipoEmitente);
        QFETCH(bool, averbacao);
        QFETCH(QString, esperado);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("tipo_emitente = %1").arg(tipoEmitente));
        // An endorsement hangs on an insurance row, so both are stored, linked by insurance id 1.
        if (averbacao)
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe) values (1, 1);"
                                    "insert into kaldo_fis.mdfe_seguro_averbacao (id_mdfe_seguro, numero_averbacao)"
                                    " values (1, '123')"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // Planned for the refused case alone; on a successful release the unused answer would
            // fail cleanup.
            if (esperado == QLatin1String("A"))
                dialogs->answerMessage();
            e.b_Fechar->click();
        });
        QCOMPARE(fechamento(id), esperado);
        if (esperado == QLatin1String("A"))
            QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção! É obrigatório informar a averbação do seguro "
                                                                  "quando o emitente se trata de um prestador de serviços!")});
    }

    void contratanteExigidoEmQualquerAba_data()
    {
        QTest::addColumn<int>("aba");
        QTest::newRow("CTe") << 0;
        QTest::newRow("CT Papel") << 1;
        QTest::newRow("NFe") << 2;
    }
    // The contractor rule looks at the whole manifest, so the document tab that happens to be open
    // must not change the result.
    void contratanteExigidoEmQualquerAba()
    {
        QFETCH(int, aba);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("tipo_emitente = 2"));
        // The manifest gets documents of two models and a toll voucher with its supplier's CNPJ,
        // but no contractor. The voucher alone does not lift the demand for one.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo) values (1, 1), (1, 3);"
                                "insert into kaldo_fis.mdfe_vale_pedagio (id_mdfe, vale_pedagio_fornecedor_cnpj)"
                                " values (1, '11.222.333/0001-81')"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // Chosen before the press, so the button is used with each of the three tabs in front.
            e.tbcDocumentos->setCurrentIndex(aba);
            dialogs->answerMessage();
            e.b_Fechar->click();
        });
        QCOMPARE(fechamento(id), QStringLiteral("A"));
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Atenção! É obrigatório informar o contratante caso os campos "
                                                              "relativos a CIOT e CNPJ responsável e o vale pedágio não "
                                                              "forem informados!")});
    }

    void falhaDoBancoAoLiberarOuRetornar_data()
    {
        QTest::addColumn<QString>("situacaoFechamento");
        QTest::newRow("release") << QStringLiteral("A");
        QTest::newRow("return") << QStringLiteral("F");
    }
    // Makes the database refuse the change of state and checks that the clerk sees its error and
    // that the state stays as it was.
    void falhaDoBancoAoLiberarOuRetornar()
    {
        QFETCH(QString, situacaoFechamento);
        const qlonglong id = MdfeCadastros::manifesto(
            *db, 1, QStringLiteral("tipo_emitente = 2, situacao_fechamento = '%1'").arg(situacaoFechamento));
        // The trigger fires when situacao_fechamento really changes. Other updates of the manifest
        // pass, so the error can come from nothing but the release or the return.
        db->exec(QStringLiteral(
            "create function kaldo_fis.falha_teste() returns trigger language plpgsql as $$\n"
            "begin raise exception 'estado bloqueado pelo teste'; end $$;\n"
            "create trigger falha_teste before update of situacao_fechamento on kaldo_fis.mdfe\n"
            "  for each row when (old.situacao_fechamento is distinct from new.situacao_fechamento)\n"
            "  execute function kaldo_fis.falha_teste()"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            dialogs->answerMessage();
            e.b_Fechar->click();
        });
        QCOMPARE(fechamento(id), situacaoFechamento);
        QCOMPARE(mensagens().size(), 1);
        // The fixed heading is followed by a carriage return and then the database's own text,
        // which is looked for separately because more text may surround it.
        QVERIFY2(mensagens().first().startsWith(QStringLiteral("Problemas ao Fechar MDFe!\r")),
                 qPrintable(mensagens().first()));
        QVERIFY(mensagens().first().contains(QStringLiteral("estado bloqueado pelo teste")));
    }

    // With origin A, the product, vehicle, driver, seal and issue date controls are closed, while
    // route, notes, first state and first postal code stay open.
    void origemAHabilitaSoOPermitido()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("origem = 'A'"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            for (QWidget *fechado : std::initializer_list<QWidget *>{e.edtProdutoPredominante, e.edtVeiculo[0],
                                                                     e.btnInserirMot, e.btnIncluiLacre, e.dtpDataEmissao})
                QVERIFY2(!fechado->isEnabled(), qPrintable(fechado->objectName()));
            for (QWidget *aberto : std::initializer_list<QWidget *>{e.btnIncluiPercurso, e.mmoObservacoes, e.mmoFisco,
                                                                    e.lcbUFInicial, e.edtCEPInicial})
                QVERIFY2(aberto->isEnabled(), qPrintable(aberto->objectName()));
        });
    }

    // Route states and seals ---------------------------------------------------

    void percursoSalvaCabecalhoEGuardaOrdem()
    {
        // Adds three route states to a new manifest. The first must store the header, since the
        // route rows refer to it.
        abre(0, [&](TF_MDFeDetalhe &e) {
            // The id is already on the new row while the table does not hold the manifest yet,
            // which the count of 0 confirms.
            const qlonglong id = VariantText::AsLargeInt(campo("ID_MDFE"));
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = %1").arg(id)).toInt(), 0);
            // PR comes twice on purpose: a state may be crossed again, so repeats are kept and the
            // order matters.
            for (const char *uf : {"PR", "SP", "PR"}) {
                dialogs->answerModal(escolhe(QString::fromLatin1(uf)));
                e.btnIncluiPercurso->click();
            }
            // Still one header after three additions; the later ones find it stored.
            QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe where id_mdfe = %1").arg(id)).toInt(), 1);
            // Ordered by the key of the route rows, which follows their insertion. Each entry
            // joins the state and its code, as in PR41.
            QCOMPARE(db->scalar(QStringLiteral("select string_agg(uf || uf_codigo, ',' order by id_mdfe_uf_percurso)"
                                               " from kaldo_fis.mdfe_uf_percurso where id_mdfe = %1").arg(id)).toString(),
                     QStringLiteral("PR41,SP35,PR41"));
            QCOMPARE(e.Q_Percurso.RecordCount(), 3);
        });
    }

    // Covers the delete button on an empty route and on two rows, with the question answered both
    // ways.
    void excluirPercurso()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        abre(id, [&](TF_MDFeDetalhe &e) {
            // With no route row the question still appears, and answering yes must do no harm.
            dialogs->answerMessage(mrYes);
            e.btnExcluiPercurso->click();
            QCOMPARE(mensagens().last(), QStringLiteral("Deseja excluir registro?"));
        });
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_uf_percurso (id_mdfe, uf, uf_codigo) values (1, 'SP', 35), (1, 'PR', 41)"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // Moves to PR, so that the row removed is the current one and not simply the first.
            e.Q_Percurso.Last();
            // The first press is answered no and the second yes. One row is left at the end, so
            // the refusal kept its row.
            dialogs->answerMessage(mrNo);
            e.btnExcluiPercurso->click();
            dialogs->answerMessage(mrYes);
            e.btnExcluiPercurso->click();
        });
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(uf, ',') from kaldo_fis.mdfe_uf_percurso")).toString(),
                 QStringLiteral("SP"));
    }

    // The seal dialog edits the editor's own seal query. The value is set there, and the dialog's
    // save button stores it.
    void lacreGravadoPeloDialogo()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        abre(id, [&](TF_MDFeDetalhe &e) {
            dialogs->answerModal([&](QWidget &w) {
                auto &lacre = dynamic_cast<TF_MDFeDetalheLacre &>(w);
                e.Q_Lacre.FieldByName(QStringLiteral("LACRE")).SetValue(QStringLiteral("LCR-0001"));
                lacre.B_Grava->click();
                return int(mrOk);
            });
            e.btnIncluiLacre->click();
            QCOMPARE(e.Q_Lacre.RecordCount(), 1);
        });
        QCOMPARE(db->scalar(QStringLiteral("select lacre from kaldo_fis.mdfe_lacre where id_mdfe = 1")).toString(),
                 QStringLiteral("LCR-0001"));
    }

    // Vehicles and drivers ---------------------------------------------------------

    void veiculos_data()
    {
        // The manifest already carries 501, 502 and 503 in positions 1 to 3, so the codes tried
        // here clash with them or are not usable.
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        const QString informado = QStringLiteral("Veículo já foi Informado.");
        QTest::newRow("tractor as trailer") << 4 << MdfeDetalheCadastros::CavaloSemMotorista
                                            << QStringLiteral("Já foi informado um Veículo com o Tipo Rodado Cavalo Mecânico.");
        QTest::newRow("one trailer in two positions") << 3 << 502 << informado;
        QTest::newRow("the traction vehicle as trailer") << 4 << 501 << informado;
        QTest::newRow("a trailer as traction vehicle") << 1 << 503 << informado;
        QTest::newRow("unknown trailer code") << 4 << 9999 << QStringLiteral("Veículo inválido ou não cadastrado.");
        // A vehicle out of service gets the same message as a code that does not exist.
        QTest::newRow("trailer out of service") << 4 << MdfeDetalheCadastros::Desativado
                                                << QStringLiteral("Veículo inválido ou não cadastrado.");
    }
    // Puts one code into one position, leaves the field and expects exactly one message. The
    // refused vehicle must not bring a driver with it either.
    void veiculos()
    {
        QFETCH(int, posicao);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        abre(MdfeCadastros::manifesto(*db, 1), [&](TF_MDFeDetalhe &e) {
            dialogs->answerMessage();
            // The field name is built from the position, such as VEICULO4_CODIGO. The temporary
            // byte array lives until the call has finished, so its pointer is valid throughout.
            define(QStringLiteral("VEICULO%1_CODIGO").arg(posicao).toLatin1().constData(), codigo);
            // The traction vehicle has a handler of its own, and the trailers share one that takes
            // the position. Guarded's result is not checked because a refusal may end the handler
            // early.
            Guarded([&] { posicao == 1 ? e.edtVeiculoExit() : e.edtVeiculoReboqueExit(posicao); });
            // A refused code stays for the user to correct; an unknown one too.
            QCOMPARE(VariantText::AsInteger(campo(QStringLiteral("VEICULO%1_CODIGO").arg(posicao).toLatin1().constData())),
                     codigo);
        });
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(motoristas(1), QStringList());
    }

    // A truck draws no trailers, so the codes in positions 2 to 4 are cleared and their controls
    // switched off.
    void tracaoSemCavaloLimpaReboques()
    {
        abre(MdfeCadastros::manifesto(*db, 1), [&](TF_MDFeDetalhe &e) {
            define("VEICULO1_CODIGO", MdfeDetalheCadastros::Truck);
            QVERIFY(Guarded([&] { e.edtVeiculoExit(); }));
            for (const char *reboque : {"VEICULO2_CODIGO", "VEICULO3_CODIGO", "VEICULO4_CODIGO"})
                QVERIFY2(VariantText::IsNull(campo(reboque)), reboque);
            // The control arrays count from 0, so index 1 is vehicle 2 and index 3 is vehicle 4.
            QVERIFY(!e.edtVeiculo[1]->isEnabled());
            QVERIFY(!e.btnVeiculo[3]->isEnabled());
        });
    }

    // Entering tractor 501 fills the trailers linked to it, 502 and 503, into positions 2 and 3,
    // and leaves position 4 empty.
    void cavaloComDoisReboquesVinculados()
    {
        // Starts from another tractor without trailers, so the ones found later can only come from
        // the link.
        const qlonglong id = MdfeCadastros::manifesto(
            *db, 1, QStringLiteral("veiculo1_codigo = 504, veiculo2_codigo = null, veiculo3_codigo = null"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            define("VEICULO1_CODIGO", 501);
            QVERIFY(Guarded([&] { e.edtVeiculoExit(); }));
            QCOMPARE(VariantText::AsInteger(campo("VEICULO2_CODIGO")), 502);
            QCOMPARE(VariantText::AsInteger(campo("VEICULO3_CODIGO")), 503);
            QVERIFY(VariantText::IsNull(campo("VEICULO4_CODIGO")));
            QCOMPARE(campo("VEICULO3_NOME").toString(), QStringLiteral("Carreta Baú"));
            // isHidden looks at the label's own flag, so the result does not depend on which tab
            // is in front. The plate labels follow the filled positions: the third shows and the
            // fourth does not.
            QVERIFY(!e.lblPlaca[2]->isHidden());
            QVERIFY(e.lblPlaca[3]->isHidden());
        });
        QVERIFY(mensagens().isEmpty());
    }

    // The missing RNTRC is reported when 504 is newly entered, not when its field is left
    // unchanged.
    void avisoRNTRCSoParaVeiculoTrocado()
    {
        const QString aviso = QStringLiteral("O Número RNTRC do Veículo 504 não foi preenchido no cadastro de Bens.");
        abre(MdfeCadastros::manifesto(*db, 1), [&](TF_MDFeDetalhe &e) {
            dialogs->answerMessage();
            define("VEICULO1_CODIGO", MdfeDetalheCadastros::CavaloSemMotorista);
            QVERIFY(Guarded([&] { e.edtVeiculoExit(); }));
            QVERIFY(e.lblRNTRCVeiculo->text().isEmpty());
        });
        QCOMPARE(mensagens(), QStringList{aviso});
        // Forgets the first message, so the final check sees only what the second opening shows.
        dialogs->clear();
        // Here 504 is already the stored vehicle, and leaving the field is no change.
        abre(MdfeCadastros::manifesto(*db, 2, QStringLiteral("veiculo1_codigo = 504")), [&](TF_MDFeDetalhe &e) {
            QVERIFY(Guarded([&] { e.edtVeiculoExit(); }));
        });
        QVERIFY(mensagens().isEmpty());
    }

    // A new vehicle with a registered driver replaces the manifest's drivers by that driver.
    void motoristaDoVeiculoSubstituiOsDoManifesto()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("veiculo1_codigo = 504"));
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf) values"
                                " (1, 102, 'BRUNO', '22222222222'), (1, 104, 'DANIEL', '44444444444')"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // Two drivers are stored but the editor's query lists one of them. The replacement
            // therefore cannot rely on the listed rows.
            QCOMPARE(e.Q_Motorista.RecordCount(), 1);
            define("VEICULO1_CODIGO", 501);
            QVERIFY(Guarded([&] { e.edtVeiculoExit(); }));
            QCOMPARE(e.Q_Motorista.RecordCount(), 1);
            QCOMPARE(e.Q_Motorista.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ANTONIO MOTORISTA"));
        });
        // Both former drivers are gone, including the one that was not listed, and 101 is the only
        // one stored.
        QCOMPARE(motoristas(id), QStringList{QStringLiteral("101")});
    }

    // Three changes that must leave the stored drivers alone: a vehicle without a driver, the same
    // vehicle again, and a vehicle whose driver is refused.
    void motoristasMantidos_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("depois");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("vehicle without a driver")
            << 501 << MdfeDetalheCadastros::CavaloSemMotorista
            << QStringList{QStringLiteral("O Número RNTRC do Veículo 504 não foi preenchido no cadastro de Bens.")};
        // Vehicle 501 has driver 101, yet entering it again is no change, so the drivers on the
        // manifest are not replaced.
        QTest::newRow("the same vehicle again") << 501 << 501 << QStringList();
        QTest::newRow("its driver is refused")
            << 501 << MdfeDetalheCadastros::CavaloMotoristaInativo
            << QStringList{QStringLiteral("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de "
                                          "Entidades! ")};
    }
    // Counterpart of the replacement case: the same two drivers are stored, and both have to be
    // there afterwards.
    void motoristasMantidos()
    {
        QFETCH(int, antes);
        QFETCH(int, depois);
        QFETCH(QStringList, esperadas);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("veiculo1_codigo = %1").arg(antes));
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf) values"
                                " (1, 102, 'BRUNO', '22222222222'), (1, 104, 'DANIEL', '44444444444')"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // One answer per expected message; the row without messages plans none, so an
            // unexpected box would not have an answer.
            for (int i = 0; i < esperadas.size(); ++i)
                dialogs->answerMessage();
            define("VEICULO1_CODIGO", depois);
            Guarded([&] { e.edtVeiculoExit(); });
        });
        QCOMPARE(mensagens(), esperadas);
        QCOMPARE(motoristas(id), (QStringList{QStringLiteral("102"), QStringLiteral("104")}));
    }

    // Without the right to change, the editor still looks up a vehicle but writes no child rows.
    void somenteLeituraNaoGravaMotoristas()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("veiculo1_codigo = 504"));
        // The last statement withdraws the right to update, and it has to run before the editor
        // opens and asks for it.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf) values"
                                " (1, 102, 'BRUNO', '22222222222');"
                                "select kaldo_pkg_kaldo.set_no_update(1)"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            QVERIFY(!e.podeGravar());
            // Vehicle 501 would normally replace the drivers by 101. Its name is filled in on the
            // row, while the stored driver stays 102.
            define("VEICULO1_CODIGO", 501);
            QVERIFY(Guarded([&] { e.edtVeiculoExit(); }));
            QCOMPARE(campo("VEICULO1_NOME").toString(), QStringLiteral("Cavalo Mecânico Volvo FH"));
            // The direct call of a handler whose button is off writes nothing either.
            QVERIFY(!Guarded([&] { e.btnIncluiPercursoClick(); }));
        });
        QCOMPARE(motoristas(id), QStringList{QStringLiteral("102")});
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_uf_percurso")).toInt(), 0);
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(0)"));
        // A new manifest keeps its child operations even without the right.
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(1)"));
        // podeGravar is true for id 0 under the same setting that made it false for the stored
        // manifest.
        abre(0, [&](TF_MDFeDetalhe &e) { QVERIFY(e.podeGravar()); });
    }

    // Driver dialog -------------------------------------------------------------------

    void dialogoMotorista()
    {
        // Tries an invalid code, an inactive driver, an empty code and a good one in a single run
        // of the driver dialog, then checks what each left behind.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // Results are kept here and compared once the dialogs are closed, because QCOMPARE cannot
        // be used in a callback that returns an int.
        QVariantList invalido, inativo;
        bool editandoAposRecusa = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            dialogs->answerModal([&](QWidget &w) -> int {
                auto &d = dynamic_cast<TF_MDFeDetalheMotorista &>(w);
                TQuery &m = e.Q_Motorista;
                auto valorDe = [&m](const char *nome) { return m.FieldByName(QString::fromLatin1(nome)).Value(); };

                dialogs->answerMessage();
                // Code 15 is refused. The name typed by hand is cleared with it, so no name
                // remains without a valid driver.
                m.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(15);
                m.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("QUALQUER"));
                Guarded([&] { d.dbeMotoristaExit(); });
                invalido = {valorDe("CPF"), valorDe("NOME")};

                dialogs->answerMessage();
                // Code 13 is an inactive driver: the message appears, but the CPF and name are
                // still filled in.
                m.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(13);
                Guarded([&] { d.dbeMotoristaExit(); });
                inativo = {valorDe("CPF"), valorDe("NOME")};

                dialogs->answerMessage();
                // Saving without a code is refused and the record stays in edit state, so the
                // clerk can go on correcting it.
                m.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).Clear();
                d.B_Grava->click();
                editandoAposRecusa = m.Editing();

                // Code 12 is accepted and stored as entity 102, the one row expected at the end.
                m.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetValue(12);
                Guarded([&] { d.dbeMotoristaExit(); });
                d.B_Grava->click();
                return mrOk;
            });
            e.btnInserirMot->click();
        });
        QVERIFY(VariantText::IsNull(invalido.value(0)));
        QVERIFY(VariantText::IsNull(invalido.value(1)));
        // The query shows the CPF with its punctuation, while the stored value checked at the end
        // has digits alone.
        QCOMPARE(inativo.value(0).toString(), QStringLiteral("333.333.333-33"));
        QCOMPARE(inativo.value(1).toString(), QStringLiteral("CARLOS INATIVO"));
        QVERIFY(editandoAposRecusa);
        // The three messages come in the order of the three refused steps, and the successful save
        // adds none.
        QCOMPARE(mensagens(),
                 (QStringList{QStringLiteral("ATENÇÃO: Código do Motorista inválido!"),
                              QStringLiteral("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o "
                                             "Cadastro de Entidades! "),
                              QStringLiteral("Motorista não Informado!")}));
        QCOMPARE(motoristas(id), QStringList{QStringLiteral("102")});
        QCOMPARE(db->scalar(QStringLiteral("select cpf from kaldo_fis.mdfe_motorista")).toString(),
                 QStringLiteral("22222222222"));
    }
};

// Creates a QApplication, which the widgets of the editor and its dialogs need.
QTEST_MAIN(TestMDFeDetalhe)
#include "tst_mdfedetalhe.moc"
