// The manifest editor as a clerk meets it: the row shows on the first
// opening as on every later one, leaving asks "Dados alterados. Deseja
// gravar o registro?" only when something was changed and never on a row
// that cannot be changed, "Não" closes at once without the checks of what it
// discards, fields of digits refuse letters, and a new manifest proposes the
// series and the number of the numbering, never one of a stored manifest.
#include "MdfeDetalheCadastros.h"
#include "MdfeEditorLista.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "platform/core/TQuery.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using MdfeEditorLista::Lista;

class TestMDFeEditorJanela : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Lista> lista;
    TF_MDFeDetalhe *editor = nullptr;
    double filtroEmitente = 0;

    // Opens the editor on a stored manifest (or a new one for id 0) and
    // runs the action while it shows; the action leaves it as a user does.
    void abre(qlonglong id, const std::function<void(TF_MDFeDetalhe &)> &acao)
    {
        if (!lista)
            lista = std::make_unique<Lista>();
        dialogs->answerModal([this, acao](QWidget &) {
            acao(*editor);
            return int(mrCancel);
        });
        if (id == 0) {
            editor->NovoRegistro(lista->MainTable);
        } else {
            lista->posiciona(id);
            editor->AlteraRegistro(lista->MainTable);
        }
    }
    // Shows a page of the editor and makes its window the active one, since
    // focus goes to a control of the active window only.
    static bool mostraPagina(TF_MDFeDetalhe &e, QWidget *pagina)
    {
        e.pgcMDFe->setCurrentWidget(pagina);
        e.activateWindow();
        return QTest::qWaitForWindowActive(&e);
    }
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
        db = MdfeDetalheCadastros::banco();
        dialogs = std::make_unique<ScriptedDialogs>();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        filtroEmitente = 0;
        editor = F_MDFeDetalhe = TForm::Create<TF_MDFeDetalhe>();
        editor->CodigoEmitenteLista = [this] { return filtroEmitente; };
    }
    void cleanup()
    {
        editor->Free();
        F_MDFeDetalhe = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        lista.reset();
        const int planosRestantes = dialogs->pendingPlans();
        dialogs.reset();
        db.reset();
        QCOMPARE(planosRestantes, 0);
    }

    // The editor is made once with the list and opened on its rows again
    // and again: the first opening binds it to the list's dataset.
    void theRowShowsOnEveryOpening_data()
    {
        QTest::addColumn<int>("aberturas");
        QTest::newRow("first opening of the session") << 1;
        QTest::newRow("second opening") << 2;
        QTest::newRow("third opening, another manifest first") << 3;
    }
    void theRowShowsOnEveryOpening()
    {
        QFETCH(int, aberturas);
        MdfeCadastros::manifesto(*db, 7, QStringLiteral("situacao_fechamento = 'F'"));
        MdfeCadastros::manifesto(*db, 8);
        for (int i = 1; i <= aberturas; ++i) {
            const qlonglong id = i == aberturas ? 7 : 8;
            QString empresa, cnpj, serie, numero, cep;
            QDate emissao;
            abre(id, [&](TF_MDFeDetalhe &e) {
                empresa = e.dbeEmpresa->text();
                cnpj = e.dbtEmitenteCNPJ->text();
                serie = e.dbeSerie->text();
                numero = e.dbeNumero->text();
                cep = e.edtCEPFinal->text();
                emissao = e.dtpDataEmissao->Date();
                e.B_Sair->click();
            });
            if (i < aberturas)
                continue;
            QCOMPARE(empresa, QStringLiteral("1"));
            QCOMPARE(cnpj, QStringLiteral("12.345.678/0001-95"));
            QCOMPARE(serie, QStringLiteral("1"));
            QCOMPARE(numero, QStringLiteral("7"));
            QCOMPARE(cep, QStringLiteral("80010-000"));
            QCOMPARE(emissao, QDate(2026, 11, 5));
        }
        QVERIFY(mensagens().isEmpty());
    }

    void leavingAsksOnlyWhenSomethingChanged_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("semDireito");
        QTest::addColumn<bool>("digita");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("typing, untouched") << QStringLiteral("situacao_fechamento = 'A'") << false << false << false;
        QTest::newRow("typing, observation typed") << QStringLiteral("situacao_fechamento = 'A'") << false << true << true;
        QTest::newRow("released, untouched") << QStringLiteral("situacao_fechamento = 'F'") << false << false << false;
        QTest::newRow("authorised, untouched")
            << QStringLiteral("situacao_fechamento = 'F', situacao_mdfe = 'A'") << false << false << false;
        QTest::newRow("authorised, observation typed")
            << QStringLiteral("situacao_fechamento = 'F', situacao_mdfe = 'A'") << false << true << false;
        QTest::newRow("no right to change, observation typed")
            << QStringLiteral("situacao_fechamento = 'A'") << true << true << false;
    }
    void leavingAsksOnlyWhenSomethingChanged()
    {
        QFETCH(QString, estado);
        QFETCH(bool, semDireito);
        QFETCH(bool, digita);
        QFETCH(bool, pergunta);
        const qlonglong id = MdfeCadastros::manifesto(*db, 9, estado);
        if (semDireito)
            db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(1)"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            if (digita) {
                QVERIFY(mostraPagina(e, e.tabObservacoes));
                e.mmoObservacoes->setFocus();
                // QTest types ASCII keys only.
                QTest::keyClicks(e.mmoObservacoes, QStringLiteral("carga fragil"));
            }
            // The question comes while the editor shows: planned after it.
            if (pergunta)
                dialogs->answerMessage(mrNo);
            e.B_Sair->click();
        });
        if (pergunta) {
            QCOMPARE(mensagens(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
            QCOMPARE(dialogs->last()->buttons, TMsgDlgButtons(mbYes | mbNo | mbCancel));
        } else {
            QCOMPARE(mensagens(), QStringList());
        }
        // Nothing typed was stored: No, or no question at all, discards it.
        QVERIFY(MdfeCadastros::coluna(*db, id, QStringLiteral("informacao_complementar")).isNull());
    }

    // Leaving with "Não" discards what was typed without the checks of the
    // discarded field (its exit handler): the editor closes on the first
    // "Sair". "Sim" checks the field before it is saved.
    void leavingWithoutSavingSkipsTheDiscardedFieldsChecks_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("cepGravado");
        const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
        QTest::newRow("letters into the emptied CEP Final, No")
            << QStringLiteral("abcXYZ") << int(mrNo) << QStringList{pergunta} << QStringLiteral("80010-000");
        QTest::newRow("an unregistered CEP, No")
            << QStringLiteral("99999999") << int(mrNo) << QStringList{pergunta} << QStringLiteral("80010-000");
        QTest::newRow("an unregistered CEP, Yes")
            << QStringLiteral("99999999") << int(mrYes)
            << QStringList{pergunta, QStringLiteral("Atenção! CEP Não Cadastrado!")} << QStringLiteral("99999-999");
    }
    void leavingWithoutSavingSkipsTheDiscardedFieldsChecks()
    {
        QFETCH(QString, digitado);
        QFETCH(int, resposta);
        QFETCH(QStringList, avisos);
        QFETCH(QString, cepGravado);
        const qlonglong id = MdfeCadastros::manifesto(*db, 9);
        bool fechou = false;
        QString mostrado;
        abre(id, [&](TF_MDFeDetalhe &e) {
            QVERIFY(mostraPagina(e, e.tabDados));
            e.edtCEPFinal->setFocus();
            e.edtCEPFinal->selectAll();
            QTest::keyClick(e.edtCEPFinal, Qt::Key_Delete);
            QTest::keyClicks(e.edtCEPFinal, digitado);
            mostrado = e.edtCEPFinal->displayText();
            dialogs->answerMessage(TModalResult(resposta));
            if (avisos.size() > 1)
                dialogs->answerMessage();
            e.B_Sair->click();
            fechou = !e.isVisible();
        });
        QVERIFY(fechou);
        if (digitado.startsWith(QLatin1Char('a')))
            QCOMPARE(mostrado, QStringLiteral("_____-___"));
        QCOMPARE(mensagens(), avisos);
        QCOMPARE(MdfeCadastros::coluna(*db, id, QStringLiteral("cep_final")).toString(), cepGravado);
    }

    // Escape closes only what is open: an open drop-down first, and the
    // editor, unchanged, then leaves without a question. Picking the value
    // the drop-down shows again is no change.
    void escapeAndRePickingChangeNothing_data()
    {
        QTest::addColumn<int>("tecla");  // pressed in the open list
        QTest::newRow("Escape on the open list") << int(Qt::Key_Escape);
        QTest::newRow("the shown value picked again") << int(Qt::Key_Return);
    }
    void escapeAndRePickingChangeNothing()
    {
        QFETCH(int, tecla);
        const qlonglong id = MdfeCadastros::manifesto(*db, 9, QStringLiteral("uf_descarregamento_final = 'PR'"));
        bool abertaAntes = false, abertaDepois = true, visivelDepois = false, fechou = false;
        QString uf;
        abre(id, [&](TF_MDFeDetalhe &e) {
            QVERIFY(mostraPagina(e, e.tabDados));
            uf = e.lcbUFFinal->currentText();
            e.lcbUFFinal->setFocus();
            e.lcbUFFinal->showPopup();
            QWidget *lista = e.lcbUFFinal->view();
            abertaAntes = lista->isVisible();
            QTest::keyClick(lista, Qt::Key(tecla));
            abertaDepois = lista->isVisible();
            visivelDepois = e.isVisible();
            QTest::keyClick(&e, Qt::Key_Escape);
            fechou = !e.isVisible();
            if (!fechou)
                e.B_Sair->click();
        });
        QVERIFY(abertaAntes);
        QVERIFY(!abertaDepois);
        QVERIFY(visivelDepois);
        QVERIFY(fechou);
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(MdfeCadastros::coluna(*db, id, QStringLiteral("uf_descarregamento_final")).toString(), uf);
    }

    // A memo's text longer than the layout lets the manager carry is
    // refused at saving, naming the field; the editor stays open and the
    // row keeps what it held. A text at the limit is saved.
    void textsBeyondTheLayoutsLimitAreRefused_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("aviso");  // empty: saved
        QTest::newRow("3000 characters of fiscal information")
            << "mmoFisco" << 3000 << "informacao_fisco"
            << "Atenção! O campo \"Informações Adicionais de Interesse do Fisco\" admite no máximo 2000 caracteres e "
               "tem 3000! Reduza o texto para prosseguir.";
        QTest::newRow("2000 characters of fiscal information") << "mmoFisco" << 2000 << "informacao_fisco" << QString();
        QTest::newRow("5001 characters of observations")
            << "mmoObservacoes" << 5001 << "informacao_complementar"
            << "Atenção! O campo \"Observações Gerais\" admite no máximo 5000 caracteres e tem 5001! Reduza o texto "
               "para prosseguir.";
    }
    void textsBeyondTheLayoutsLimitAreRefused()
    {
        QFETCH(QString, memo);
        QFETCH(int, tamanho);
        QFETCH(QString, coluna);
        QFETCH(QString, aviso);
        const qlonglong id = MdfeCadastros::manifesto(*db, 9);
        bool aberto = false;
        bool focado = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            QVERIFY(mostraPagina(e, e.tabObservacoes));
            auto *campo = e.findChild<QPlainTextEdit *>(memo);
            QVERIFY(campo);
            campo->setFocus();
            campo->setPlainText(QString(tamanho, QLatin1Char('x')));
            if (!aviso.isEmpty())
                dialogs->answerMessage();
            e.B_Grava->click();
            aberto = e.isVisible();
            focado = campo->hasFocus();
            if (aberto) {
                dialogs->answerMessage(mrNo);
                e.B_Sair->click();
            }
        });
        if (aviso.isEmpty()) {
            QVERIFY(!aberto);
            QCOMPARE(MdfeCadastros::coluna(*db, id, coluna).toString().size(), tamanho);
            QCOMPARE(mensagens(), QStringList());
        } else {
            QVERIFY(aberto);
            QVERIFY(focado);
            QVERIFY(MdfeCadastros::coluna(*db, id, coluna).isNull());
            QCOMPARE(mensagens(), (QStringList{aviso, QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
        }
    }

    // A line of a limited text takes no more than its limit as it is typed.
    void aLimitedLineTakesItsLimit()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 9);
        int comprimento = 0;
        abre(id, [&](TF_MDFeDetalhe &e) {
            QVERIFY(mostraPagina(e, e.tabDados));
            e.edtDescricaoProduto->setFocus();
            e.edtDescricaoProduto->selectAll();
            QTest::keyClick(e.edtDescricaoProduto, Qt::Key_Delete);
            QTest::keyClicks(e.edtDescricaoProduto, QString(130, QLatin1Char('p')));
            comprimento = int(e.edtDescricaoProduto->text().size());
            dialogs->answerMessage(mrNo);
            e.B_Sair->click();
        });
        QCOMPARE(comprimento, 120);
    }

    // After "Retornar Digitação" the header is read again: its postal
    // codes keep their masks and refuse letters.
    void aReturnedManifestsPostalCodesKeepTheirMask()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 9, QStringLiteral("situacao_fechamento = 'F'"));
        QString mostrado, texto;
        abre(id, [&](TF_MDFeDetalhe &e) {
            QCOMPARE(e.b_Fechar->text(), QStringLiteral("Retornar Digitação"));
            e.b_Fechar->click();
            QCOMPARE(e.b_Fechar->text(), QStringLiteral("Liberar Emissão"));
            QVERIFY(mostraPagina(e, e.tabDados));
            e.edtCEPFinal->setFocus();
            e.edtCEPFinal->selectAll();
            QTest::keyClick(e.edtCEPFinal, Qt::Key_Delete);
            QTest::keyClicks(e.edtCEPFinal, QStringLiteral("abcXYZ"));
            mostrado = e.edtCEPFinal->displayText();
            QTest::keyClicks(e.edtCEPFinal, QStringLiteral("80010000"));
            texto = e.edtCEPFinal->displayText();
            e.B_Sair->click();
        });
        QCOMPARE(mostrado, QStringLiteral("_____-___"));
        QCOMPARE(texto, QStringLiteral("80010-000"));
        QCOMPARE(mensagens(), QStringList());
    }

    // A refused "Liberar Emissão" writes nothing: neither what was typed
    // nor what a field's exit would read again, and the row stays open.
    void aRefusedReleaseWritesNothing_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("no insurance for a service provider")
            << QStringLiteral("tipo_emitente = 1, tipo_transportador = null")
            << QStringLiteral("Atenção! É obrigatório informar a averbação do seguro quando o emitente se trata de um "
                              "prestador de serviços!");
        QTest::newRow("CT-e without contractor")
            << QStringLiteral("tipo_emitente = 2, tipo_transportador = null")
            << QStringLiteral("Atenção! É obrigatório informar o contratante caso os campos relativos a CIOT e CNPJ "
                              "responsável e o vale pedágio não forem informados!");
    }
    void aRefusedReleaseWritesNothing()
    {
        QFETCH(QString, estado);
        QFETCH(QString, aviso);
        const qlonglong id = MdfeCadastros::manifesto(*db, 9, estado);
        if (aviso.contains(QStringLiteral("contratante")))
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo,"
                                    " chave_acesso) values (901, 9, 1, '35261112345678000195570010000011111000011114')"));
        const auto linha = [&] {
            return db->scalar(QStringLiteral("select row_to_json(m)::text from kaldo_fis.mdfe m where id_mdfe = %1").arg(id))
                .toString();
        };
        const QString antes = linha();
        QString legenda;
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e));
            e.pgcMDFe->setCurrentWidget(e.tabObservacoes);
            e.mmoObservacoes->setFocus();
            QTest::keyClicks(e.mmoObservacoes, QStringLiteral("carga fragil"));
            e.pgcMDFe->setCurrentWidget(e.tabDados);
            e.edtEmitente->setFocus();
            dialogs->answerMessage();
            e.b_Fechar->click();
            legenda = e.b_Fechar->text();
            dialogs->answerMessage(mrNo);
            e.B_Sair->click();
        });
        QCOMPARE(legenda, QStringLiteral("Liberar Emissão"));
        QCOMPARE(mensagens().value(0), aviso);
        QCOMPARE(linha(), antes);
    }

    // Fields of digits refuse letters as they are typed: the GTIN (a text
    // column) and the numbers.
    void digitFieldsRefuseLetters_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("GTIN") << QStringLiteral("edtGTIN") << QStringLiteral("abcXYZ123") << QStringLiteral("123");
        QTest::newRow("goods value") << QStringLiteral("dbeValorMercadoria") << QStringLiteral("1x2a,5b0")
                                     << QStringLiteral("12,50");
        QTest::newRow("count of CT-e") << QStringLiteral("dbeTotalCTe") << QStringLiteral("q3w") << QStringLiteral("3");
    }
    void digitFieldsRefuseLetters()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        const qlonglong id = MdfeCadastros::manifesto(*db, 9);
        QString texto;
        abre(id, [&](TF_MDFeDetalhe &e) {
            auto *edit = e.findChild<QLineEdit *>(campo);
            QVERIFY(edit);
            for (QWidget *p = edit->parentWidget(); p && p != &e; p = p->parentWidget()) {
                if (auto *paginas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    paginas->setCurrentWidget(p);
            }
            e.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, digitado);
            texto = edit->text();
            dialogs->answerMessage(mrNo);
            e.B_Sair->click();
        });
        QCOMPARE(texto, mostrado);
    }

    // A new manifest of issuer 100 takes the series "002" (the carrier's
    // CT-e setting "2" in the model's format "000"); the access key holds
    // the series as three digits, so stored manifests of series "2" or
    // "02" are the same series and their numbers are not given again.
    void theProposedSeriesAndNumberFollowTheStoredOnes_data()
    {
        QTest::addColumn<QString>("serieGravada");
        QTest::addColumn<int>("maiorGravado");
        QTest::addColumn<int>("proposto");
        QTest::newRow("stored as the format writes it") << QStringLiteral("002") << 331 << 332;
        QTest::newRow("stored without leading zeros") << QStringLiteral("2") << 331 << 332;
        QTest::newRow("stored with one zero") << QStringLiteral("02") << 14 << 15;
        QTest::newRow("another series") << QStringLiteral("20") << 331 << 1;
        QTest::newRow("nothing stored") << QString() << 0 << 1;
    }
    void theProposedSeriesAndNumberFollowTheStoredOnes()
    {
        QFETCH(QString, serieGravada);
        QFETCH(int, maiorGravado);
        QFETCH(int, proposto);
        if (!serieGravada.isEmpty()) {
            MdfeCadastros::manifesto(*db, 1, QStringLiteral("serie = '%1', numero_mdfe = %2").arg(serieGravada).arg(maiorGravado));
            MdfeCadastros::manifesto(*db, 2, QStringLiteral("serie = '%1', numero_mdfe = %2").arg(serieGravada).arg(maiorGravado - 1));
        }
        filtroEmitente = MdfeCadastros::CodigoEmitente;
        QString serie;
        QVariant numero;
        abre(0, [&](TF_MDFeDetalhe &) {
            serie = lista->MainTable.FieldByName(QStringLiteral("SERIE")).AsString();
            numero = lista->MainTable.FieldByName(QStringLiteral("NUMERO_MDFE")).Value();
        });
        QCOMPARE(serie, QStringLiteral("002"));
        QCOMPARE(VariantText::AsInteger(numero), proposto);
    }
};

QTEST_MAIN(TestMDFeEditorJanela)
#include "tst_mdfeeditorjanela.moc"
