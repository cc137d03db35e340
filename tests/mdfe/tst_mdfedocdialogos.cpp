// The editor's three carried-document dialogs over a document dataset like
// the editor's: the link box opening and locking the controls, the CT-e and
// NF-e read by id or by key, the lookups, and the municipality and
// consignee derived from the codes typed.
#include "DocumentosCadastros.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFe.h"
#include "mdfe/U_MDFeDetalheDocCt.h"
#include "mdfe/U_MDFeDetalheDocCte.h"
#include "mdfe/U_MDFeDetalheDocNfe.h"
#include "platform/Main_StyleRepository.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using DocumentosCadastros::chave;

namespace {

// The tests compare whole message lists, so these must match the dialogs' texts letter by letter,
// including the trailing space of kInativo.
const QString kCteInvalido = QStringLiteral("CTe inválido ou não cadastrado.");
const QString kNfeInvalida = QStringLiteral("NFe inválida ou não cadastrada.");
const QString kDestinatarioInvalido = QStringLiteral("Destinatário inválido ou não cadastrado.");
const QString kInativo =
    QStringLiteral("Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

// hasFocus and the focus events behind the lookups depend on the window being active, so this
// waits for it. On a timeout the QVERIFY returns from this function alone; the test is marked as
// failed but the caller goes on.
void ativa(QWidget &w)
{
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Types into the edit as a user would and leaves it for `proximo`.
void digita(TDBEdit *edit, const QString &texto, QWidget *proximo)
{
    // The focus moves in first so that moving it to proximo at the end is a real exit, the moment
    // when the dialogs look up what was typed. Selecting the old text makes the new one replace it
    // instead of being added to it.
    edit->setFocus();
    edit->selectAll();
    // keyClicks with an empty string would send no key and leave the old text in place, so
    // clearing needs Delete on the selection.
    if (texto.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, texto);
    proximo->setFocus();
}

// The lookup's first-column values go to `oferecidos`; the row reading
// `valor` is chosen (none: cancelled).
std::function<int(QWidget &)> escolhe(const QString &valor, QStringList *oferecidos = nullptr)
{
    // The function runs later, when the lookup opens, so valor is copied into it. oferecidos is
    // kept as a pointer, and the list it points to must live until then.
    return [valor, oferecidos](QWidget &w) {
        TQuery &q = *dynamic_cast<TPesquisaGlobalBase &>(w).Query;
        int escolhida = -1;
        for (int i = 0; i < q.RecordCount(); ++i) {
            // Record numbers start at 0 here. The scan goes through to the last row even after a
            // match, because oferecidos is to receive the full list; the first match wins.
            q.SetRecNo(i);
            if (oferecidos)
                *oferecidos << q.Fields(0).AsString().trimmed();
            if (escolhida < 0 && q.Fields(0).AsString().trimmed() == valor)
                escolhida = i;
        }
        // Cancelling on no match turns a missing row into a failed comparison in the test instead
        // of a wrong choice.
        if (escolhida < 0)
            return int(mrCancel);
        // The scan left the cursor on the last row, and the lookup takes its answer from the
        // current one, so it must go back before mrOk.
        q.SetRecNo(escolhida);
        return int(mrOk);
    };
}

} // namespace

// Drives the three dialogs with key and mouse input on one shared cached dataset. init builds the
// database, the dataset, one data source and the dialogs bound to it; novo then inserts a row,
// shows a dialog and runs the test's action inside it. The row is cancelled on closing, so actions
// copy field values into locals and the checks follow after novo returns. Answers for lookups and
// messages are queued before the step that opens them, and cleanup fails if one is left over.
class TestMDFeDocDialogos : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TQuery> documentos;
    std::unique_ptr<TDataSource> fonte;
    TF_MDFeDetalheDocCte *cte = nullptr;
    TF_MDFeDetalheDocCt *ct = nullptr;
    TF_MDFeDetalheDocNfe *nfe = nullptr;

    QVariant campo(const char *nome) const { return documentos->FieldByName(QString::fromLatin1(nome)).Value(); }
    void define(const char *nome, const QVariant &valor)
    {
        documentos->FieldByName(QString::fromLatin1(nome)).SetValue(valor);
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
    // A new row of the kind in the dialog, as the editor opens it; `acao`
    // runs while it shows, then the row is cancelled.
    void novo(TF_DetailGrid5 &dialogo, int tipo, const std::function<void()> &acao,
              const QList<QPair<const char *, QVariant>> &antes = {})
    {
        // Captures by value because the handler stays on the dataset after novo returns. antes
        // goes last, so a test can override the three defaults as well as add fields.
        documentos->AfterInsert = [this, tipo, antes](TDataSet &) {
            define("ID_MDFE", 1);
            define("MODELO_TIPO", tipo);
            define("INFORMAR_CTE_NFE", 0);
            for (const auto &[nome, valor] : antes)
                define(nome, valor);
        };
        // Queued ahead of NovoRegistro, which keeps the dialog open until the answer returns. The
        // window is activated before acao, since the focus checks rely on it.
        dialogs->answerModal([acao](QWidget &w) {
            ativa(w);
            acao();
            return int(mrCancel);
        });
        dialogo.NovoRegistro(*documentos);
    }

private Q_SLOTS:
    void init()
    {
        dialogs.reset();
        db.reset();
        db = MdfeDetalheCadastros::banco();
        DocumentosCadastros::criar(*db);
        dialogs = std::make_unique<ScriptedDialogs>();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        // The dialogs reach the list window's lookup helpers.
        F_MDFe = new TF_MDFe;
        documentos = std::make_unique<TQuery>();
        // The joins supply the names, entity code and state that go with a row; as left joins they
        // keep rows whose CT-e, consignee or municipality is missing. In a new row these columns
        // are plain fields that the dialogs fill.
        documentos->SQL.SetText(QStringLiteral(
            "select d.*, c.tomador_razao_social, e.nome razao_social, e.codigo_entidade, cid.uf\n"
            "  from kaldo_fis.mdfe_documento d\n"
            "  left join kaldo_fis.cte c on c.id_cte = d.id_cte\n"
            "  left join kaldo_ven.entidade e on e.id_entidade = d.destinatario_id_entidade\n"
            "  left join kaldo_fin.cidade cid on cid.id_cidade = d.municipio_descarregamento_id\n"
            " where d.id_mdfe = 1\n"
            " order by d.id_mdfe_documento"));
        // Set before Open. Posted rows stay in the dataset's cache, so a test can call Post
        // without writing to mdfe_documento.
        documentos->CachedUpdates = true;
        documentos->Open();
        fonte = std::make_unique<TDataSource>();
        fonte->SetDataSet(documentos.get());
        cte = F_MDFeDetalheDocCte = TForm::Create<TF_MDFeDetalheDocCte>();
        ct = F_MDFeDetalheDocCt = TForm::Create<TF_MDFeDetalheDocCt>();
        nfe = F_MDFeDetalheDocNfe = TForm::Create<TF_MDFeDetalheDocNfe>();
        // The three dialogs share one source, hence one current row, so an exit handler of a
        // dialog that is not showing can act on that row as well.
        cte->SetDataSource(fonte.get());
        ct->SetDataSource(fonte.get());
        nfe->SetDataSource(fonte.get());
    }
    void cleanup()
    {
        // Taken down in the reverse of init: the dialogs are bound to the data source, and the
        // data source to the dataset.
        for (TForm *f : std::initializer_list<TForm *>{cte, ct, nfe})
            f->Free();
        F_MDFeDetalheDocCte = nullptr;
        F_MDFeDetalheDocCt = nullptr;
        F_MDFeDetalheDocNfe = nullptr;
        fonte.reset();
        documentos.reset();
        delete F_MDFe;
        F_MDFe = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        // Read before dialogs is destroyed and compared at the end, because a failing QCOMPARE
        // returns at once and would skip the release of the database.
        const int planosRestantes = dialogs->pendingPlans();
        dialogs.reset();
        db.reset();
        QCOMPARE(planosRestantes, 0);
    }

    // Link box -----------------------------------------------------------------

    // The controls each state of the box opens and locks; a lookup button
    // is enabled exactly when its edit is open; "Tipo Doc." goes back to
    // "NFe Saída" either way.
    void caixaDeVinculo_data()
    {
        QTest::addColumn<bool>("nfeDialogo");
        QTest::addColumn<bool>("marcada");
        QTest::addColumn<QStringList>("abertos");
        QTest::addColumn<QStringList>("trancados");
        QTest::addColumn<bool>("tipoHabilitado");
        // Turns a space-separated list into object names, which caixaDeVinculo hands to findChild;
        // they must equal the names set on the edits.
        const auto l = [](const char *nomes) { return QString::fromLatin1(nomes).split(QLatin1Char(' ')); };
        QTest::newRow("CT-e ticked") << false << true << l("edtCTe") << l("edtChaveAcesso edtMunicipio") << false;
        QTest::newRow("CT-e unticked") << false << false << l("edtChaveAcesso edtMunicipio") << l("edtCTe") << false;
        // With the link on, the loading municipality stays open while the fields that the note
        // itself fills are locked.
        QTest::newRow("NF-e ticked") << true << true << l("edtNFe edtMunicipioCarregamento")
                                     << l("edtChaveAcesso edtMunicipioDescarregamento edtValorTotal edtPesoBruto")
                                     << true;
        QTest::newRow("NF-e unticked")
            << true << false
            << l("edtChaveAcesso edtMunicipioDescarregamento edtMunicipioCarregamento edtValorTotal edtPesoBruto")
            << l("edtNFe") << false;
    }
    void caixaDeVinculo()
    {
        QFETCH(bool, nfeDialogo);
        QFETCH(bool, marcada);
        QFETCH(QStringList, abertos);
        QFETCH(QStringList, trancados);
        QFETCH(bool, tipoHabilitado);
        TF_DetailGrid5 &dialogo = nfeDialogo ? static_cast<TF_DetailGrid5 &>(*nfe) : *cte;
        TDBCheckBox *caixa = nfeDialogo ? nfe->chkInformarNFe : cte->chkInformarCTe;
        // Pairs each edit that has a lookup with its button. Names missing here, such as
        // edtValorTotal, give a null pointer and are skipped below; buttons of the dialog not
        // under test are skipped too.
        const QHash<QString, QToolButton *> botoes{
            {QStringLiteral("edtCTe"), cte->btnCTe},
            {QStringLiteral("edtNFe"), nfe->btnNFe},
            {QStringLiteral("edtMunicipio"), cte->btnMunicipio},
            {QStringLiteral("edtMunicipioDescarregamento"), nfe->btnMunicipioDescarregamento},
            {QStringLiteral("edtMunicipioCarregamento"), nfe->btnMunicipioCarregamento}};
        QVariant gravado;
        QHash<QString, bool> abertoDe, botaoDe;
        QHash<QString, QColor> corDe;
        bool tipo = false;
        int item = -1;
        novo(dialogo, nfeDialogo ? 3 : 1, [&] {
            // Starts from the incoming kind, so that finding 0 at the end proves that clicking the
            // box put it back.
            if (nfeDialogo)
                nfe->SetTipoNF(1);
            // From the other state, so that each click changes the box.
            if (!marcada)
                caixa->click();
            // novo starts the box at 0. The ticked case clicks once, 0 to 1; the unticked one
            // twice, 0 to 1 to 0.
            caixa->click();
            gravado = campo("INFORMAR_CTE_NFE");
            // The states are gathered while the dialog shows and compared after it closes, because
            // a failed check in here would leave only the lambda.
            for (const QString &nome : abertos + trancados) {
                auto *edit = dialogo.findChild<TDBEdit *>(nome);
                QVERIFY2(edit, qPrintable(nome));
                abertoDe[nome] = !edit->isReadOnly();
                corDe[nome] = edit->Color();
                if (QToolButton *b = botoes.value(nome); b && b->window() == &dialogo)
                    botaoDe[nome] = b->isEnabled();
            }
            if (nfeDialogo) {
                tipo = nfe->rdgTipoNF->isEnabled();
                item = nfe->TipoNF();
            }
        });
        QCOMPARE(gravado.toInt(), marcada ? 1 : 0);
        // A name that was not recorded must fail: value() gives false here by default, and the
        // locked loop below passes true for the same reason.
        for (const QString &nome : abertos) {
            QVERIFY2(abertoDe.value(nome), qPrintable(nome));
            QCOMPARE(corDe.value(nome), clWindow);
        }
        for (const QString &nome : trancados) {
            QVERIFY2(!abertoDe.value(nome, true), qPrintable(nome));
            QCOMPARE(corDe.value(nome), clMenu);
        }
        for (auto it = botaoDe.cbegin(); it != botaoDe.cend(); ++it)
            QVERIFY2(it.value() == abertoDe.value(it.key()), qPrintable(it.key()));
        if (nfeDialogo) {
            QCOMPARE(tipo, tipoHabilitado);
            QCOMPARE(item, 0);
        }
    }

    // CT-e dialog --------------------------------------------------------------

    // A CT-e out of status 'A' is refused by its id: the series is cleared
    // and the focus comes back; the same CT-e is taken by its key.
    void cteForaDeAPorIdEAceitoPelaChave()
    {
        QVariant serieAposRecusa;
        bool focoDeVolta = false;
        QVariant id, cod, nom, uf, peso, valor, vinculo, tomador;
        novo(*cte, 1, [&] {
            cte->chkInformarCTe->click();
            // Exactly one answer is queued. A second refusal would find none, and the message list
            // below would no longer match a single text.
            dialogs->answerMessage();
            digita(cte->edtCTe, QStringLiteral("2"), cte->edtDestinatario);
            serieAposRecusa = campo("SERIE");
            focoDeVolta = cte->edtCTe->hasFocus();
            // Leaving the refused id again would refuse it again.
            digita(cte->edtCTe, QString(), cte->edtDestinatario);
            // Unticking opens the key edit again, which is locked while the box is ticked. The
            // fill by key then sets the link itself, which is why vinculo is expected to be 1
            // although the box was just unticked.
            cte->chkInformarCTe->click();
            digita(cte->edtChaveAcesso, chave(2), cte->edtDestinatario);
            id = campo("ID_CTE");
            cod = campo("MUNICIPIO_DESCARREGAMENTO_COD");
            nom = campo("MUNICIPIO_DESCARREGAMENTO_NOM");
            uf = campo("UF");
            peso = campo("PESO_TOTAL_CARGA");
            valor = campo("VALOR_TOTAL_CARGA");
            vinculo = campo("INFORMAR_CTE_NFE");
            tomador = campo("TOMADOR_RAZAO_SOCIAL");
        }, {{"SERIE", QStringLiteral("9")}});
        QCOMPARE(mensagens(), QStringList{kCteInvalido});
        QVERIFY(serieAposRecusa.isNull());
        QVERIFY(focoDeVolta);
        QCOMPARE(id.toInt(), 2);
        QCOMPARE(cod.toInt(), 3550308);
        QCOMPARE(nom.toString(), QStringLiteral("SÃO PAULO"));
        QCOMPARE(uf.toString(), QStringLiteral("SP"));
        QCOMPARE(peso.toDouble(), 0.0);
        QCOMPARE(valor.toDouble(), 800.0);
        QCOMPARE(vinculo.toInt(), 1);
        QCOMPARE(tomador.toString(), QStringLiteral("Tomador Dois"));
    }

    // Chosen by id from the lookup of authorised CT-e, or typed by key; the
    // weight is the sum of the cargo lines, the value the total service value.
    void ctePreencheALinha_data()
    {
        QTest::addColumn<bool>("pelaChave");
        QTest::newRow("id from the lookup") << false;
        QTest::newRow("key") << true;
    }
    void ctePreencheALinha()
    {
        QFETCH(bool, pelaChave);
        QStringList oferecidos;
        QVariant id, chaveLida, serie, numero, peso, valor, municipio, data;
        novo(*cte, 1, [&] {
            // A new row starts with the box off, so the key can be typed at once; the id and its
            // button need the tick first.
            if (pelaChave) {
                digita(cte->edtChaveAcesso, chave(1), cte->edtDestinatario);
            } else {
                cte->chkInformarCTe->click();
                dialogs->answerModal(escolhe(QStringLiteral("1"), &oferecidos));
                cte->btnCTe->click();
            }
            id = campo("ID_CTE");
            chaveLida = campo("CHAVE_ACESSO");
            serie = campo("SERIE");
            numero = campo("NUMERO_DOCUMENTO");
            peso = campo("PESO_TOTAL_CARGA");
            valor = campo("VALOR_TOTAL_CARGA");
            municipio = campo("MUNICIPIO_DESCARREGAMENTO_ID");
            data = campo("DATA_EMISSAO");
        });
        if (!pelaChave)
            QCOMPARE(oferecidos, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                              QStringLiteral("5")}));
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(id.toInt(), 1);
        QCOMPARE(chaveLida.toString(), chave(1));
        QCOMPARE(serie.toString(), QStringLiteral("1"));
        QCOMPARE(numero.toString(), QStringLiteral("11"));
        QCOMPARE(peso.toDouble(), 109.0);
        QCOMPARE(valor.toDouble(), 1500.50);
        QCOMPARE(municipio.toInt(), 3);
        QCOMPARE(data.toDateTime(), QDateTime(QDate(2026, 11, 1), QTime(8, 0)));
    }

    // Typing again the key of the CT-e the row holds leaves what was
    // changed by hand since; a key that matches nothing leaves the row too.
    void cteMesmaChaveNadaMuda()
    {
        QVariant valorMesma, municipioMesma, valorOutra, chaveOutra;
        novo(*cte, 1, [&] {
            digita(cte->edtChaveAcesso, chave(1), cte->edtDestinatario);
            // Values set by hand that differ from what the CT-e gives, 1500.50 as the total, so a
            // second fill would show as an overwrite.
            define("VALOR_TOTAL_CARGA", 5.0);
            define("MUNICIPIO_DESCARREGAMENTO_NOM", QStringLiteral("Digitado"));
            digita(cte->edtChaveAcesso, chave(1), cte->edtDestinatario);
            valorMesma = campo("VALOR_TOTAL_CARGA");
            municipioMesma = campo("MUNICIPIO_DESCARREGAMENTO_NOM");
            // An unknown key stays as typed and no answer is queued for a message, unlike a
            // refused id, which brings one up.
            digita(cte->edtChaveAcesso, chave(77), cte->edtDestinatario);
            valorOutra = campo("VALOR_TOTAL_CARGA");
            chaveOutra = campo("CHAVE_ACESSO");
        });
        QCOMPARE(valorMesma.toDouble(), 5.0);
        QCOMPARE(municipioMesma.toString(), QStringLiteral("Digitado"));
        QCOMPARE(valorOutra.toDouble(), 5.0);
        QCOMPARE(chaveOutra.toString(), chave(77));
        QVERIFY(mensagens().isEmpty());
    }

    // The editor's row check calls the fill directly, without the dialog
    // showing.
    void cteBuscaSemODialogo()
    {
        // The dataset is new for this test and novo was not called, so no AfterInsert handler
        // fills the defaults; they are set by hand.
        documentos->Append();
        define("ID_MDFE", 1);
        define("MODELO_TIPO", 1);
        define("CHAVE_ACESSO", chave(5));
        // The id 0 means that none is given, so the search goes by the key.
        cte->buscaInformacoesCTe(0, chave(5));
        QCOMPARE(campo("ID_CTE").toInt(), 5);
        QCOMPARE(campo("MUNICIPIO_DESCARREGAMENTO_NOM").toString(), QStringLiteral("CURITIBA"));
        QCOMPARE(campo("UF").toString(), QStringLiteral("PR"));
        documentos->Cancel();
    }

    // A municipality typed by hand gets its name as stored, its IBGE code
    // and state; an unknown one clears them. F3 opens the lookup.
    void municipioDigitado_data()
    {
        // The number picks the dialog: 1 for CT-e, 2 for the paper document, 3 for NF-e. A minus
        // sign means the lookup opened by F3 instead of typing. An expected empty QVariant stands
        // for a null field.
        QTest::addColumn<int>("dialogo");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<QVariant>("cod");
        QTest::addColumn<QVariant>("uf");
        QTest::newRow("CT-e") << 1 << QStringLiteral("3") << QVariant(QStringLiteral("São Paulo"))
                              << QVariant(3550308) << QVariant(QStringLiteral("SP"));
        QTest::newRow("CT-e unknown") << 1 << QStringLiteral("99") << QVariant() << QVariant() << QVariant();
        QTest::newRow("paper CT") << 2 << QStringLiteral("2") << QVariant(QStringLiteral("Curitiba"))
                                  << QVariant(4106902) << QVariant(QStringLiteral("PR"));
        QTest::newRow("NF-e") << 3 << QStringLiteral("1") << QVariant(QStringLiteral("Campinas"))
                              << QVariant(3509502) << QVariant(QStringLiteral("SP"));
        QTest::newRow("F3 paper CT") << -2 << QStringLiteral("3") << QVariant(QStringLiteral("São Paulo"))
                                     << QVariant(3550308) << QVariant(QStringLiteral("SP"));
    }
    void municipioDigitado()
    {
        QFETCH(int, dialogo);
        QFETCH(QString, id);
        QFETCH(QVariant, nome);
        QFETCH(QVariant, cod);
        QFETCH(QVariant, uf);
        TF_DetailGrid5 *d = std::abs(dialogo) == 1 ? static_cast<TF_DetailGrid5 *>(cte)
                            : std::abs(dialogo) == 2 ? static_cast<TF_DetailGrid5 *>(ct)
                                                     : static_cast<TF_DetailGrid5 *>(nfe);
        // The CT-e is matched without abs, so the minus sign of an F3 row can be used with 2 and 3
        // but not with 1.
        TDBEdit *edit = dialogo == 1 ? cte->edtMunicipio : std::abs(dialogo) == 2 ? ct->edtMunicipio
                                                                                  : nfe->edtMunicipioDescarregamento;
        TDBEdit *proximo = dialogo == 1 ? cte->edtDestinatario : std::abs(dialogo) == 2 ? ct->edtDestinatario
                                                                                        : nfe->edtDestinatario;
        QVariant nomeLido, codLido, ufLido;
        novo(*d, std::abs(dialogo), [&] {
            // F3 goes to the edit that has the focus, so the focus is set first; the lookup's
            // first column holds the id that escolhe searches for.
            if (dialogo < 0) {
                dialogs->answerModal(escolhe(id));
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_F3);
            } else {
                digita(edit, id, proximo);
            }
            nomeLido = campo("MUNICIPIO_DESCARREGAMENTO_NOM");
            codLido = campo("MUNICIPIO_DESCARREGAMENTO_COD");
            ufLido = campo("UF");
        }, {{"MUNICIPIO_DESCARREGAMENTO_COD", 1}, {"UF", QStringLiteral("XX")}});
        // A null field becomes an empty QVariant and others take the expected type, so QCOMPARE
        // compares like with like. Code 1 and state XX, set beforehand, make sure that both a fill
        // and a clearing change the row.
        QCOMPARE(nomeLido.isNull() ? QVariant() : QVariant(nomeLido.toString()), nome);
        QCOMPARE(codLido.isNull() ? QVariant() : QVariant(codLido.toInt()), cod);
        QCOMPARE(ufLido.isNull() ? QVariant() : QVariant(ufLido.toString()), uf);
    }

    // A paper document's series is digits only, refused as typed.
    void aSeriesTakesDigitsOnly()
    {
        QString mostrado;
        novo(*ct, 2, [&] {
            // Letters are refused key by key: a and b leave no trace and the 1 between them stays,
            // so the entry is not rejected as a whole.
            digita(ct->edtSerie, QStringLiteral("a1b"), ct->edtNumero);
            mostrado = ct->edtSerie->text();
        });
        QCOMPARE(mostrado, QStringLiteral("1"));
    }

    // Showing a stored row shows its municipality's name again; the paper
    // CT dialog starts on the municipality.
    void mostrarLeOMunicipio()
    {
        QVariant nome;
        bool focoNoMunicipio = false;
        // Just the id is set beforehand and nothing is typed, so the name can only come from the
        // dialog reading it on show.
        novo(*ct, 2, [&] {
            nome = campo("MUNICIPIO_DESCARREGAMENTO_NOM");
            focoNoMunicipio = ct->edtMunicipio->hasFocus();
        }, {{"MUNICIPIO_DESCARREGAMENTO_ID", 2}});
        QCOMPARE(nome.toString(), QStringLiteral("Curitiba"));
        QVERIFY(focoNoMunicipio);
    }

    // Once the row is stored, an exit (the focus leaving as the dialog
    // closes) leaves it alone.
    void saidaSemEdicaoNadaFaz()
    {
        documentos->Append();
        define("ID_MDFE", 1);
        define("MODELO_TIPO", 2);
        define("MUNICIPIO_DESCARREGAMENTO_ID", 3);
        // The lookup gives municipality 3 as São Paulo, so an exit that read it again would change
        // this spelling and be noticed.
        define("MUNICIPIO_DESCARREGAMENTO_NOM", QStringLiteral("SÃO PAULO"));
        documentos->Post();
        // Called directly, with no dialog open, after Post has ended the edit; a handler that
        // wrote to the row would also have to put it back into edit state.
        ct->edtMunicipioExit();
        cte->edtMunicipioExit();
        nfe->edtMunicipioDescarregamentoExit();
        QVERIFY(!documentos->Editing());
        QCOMPARE(campo("MUNICIPIO_DESCARREGAMENTO_NOM").toString(), QStringLiteral("SÃO PAULO"));
    }

    // The consignee lookup of the CT-e dialogs shows entity codes and stores
    // the chosen entity's id, with its name; an inactive one is refused.
    void destinatarioPorId_data()
    {
        QTest::addColumn<bool>("papel");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("CT-e") << false << QStringLiteral("300") << 30 << QStringLiteral("Transportes Sem CTe")
                              << QStringList();
        QTest::newRow("paper CT") << true << QStringLiteral("500") << 50 << QStringLiteral("Kaldo Sul Frota")
                                  << QStringList();
        // The refusal of an inactive entity does not undo the fill: id 60 and its name stay in the
        // row.
        QTest::newRow("CT-e inactive") << false << QStringLiteral("600") << 60
                                       << QStringLiteral("Transportes Inativos") << QStringList{kInativo};
    }
    void destinatarioPorId()
    {
        QFETCH(bool, papel);
        QFETCH(QString, codigo);
        QFETCH(int, id);
        QFETCH(QString, nome);
        QFETCH(QStringList, textos);
        QVariant idLido, nomeLido;
        TF_DetailGrid5 &d = papel ? static_cast<TF_DetailGrid5 &>(*ct) : *cte;
        QToolButton *botao = papel ? ct->btnDestinatario : cte->btnDestinatario;
        novo(d, papel ? 2 : 1, [&] {
            dialogs->answerModal(escolhe(codigo));
            if (!textos.isEmpty())
                dialogs->answerMessage();
            botao->click();
            idLido = campo("DESTINATARIO_ID_ENTIDADE");
            nomeLido = campo("RAZAO_SOCIAL");
            // Emptied before the dialog closes, because closing moves the focus and the exit could
            // refuse the inactive entity again, with no answer queued.
            define("DESTINATARIO_ID_ENTIDADE", QVariant());
        });
        QCOMPARE(idLido.toInt(), id);
        QCOMPARE(nomeLido.toString(), nome);
        QCOMPARE(mensagens(), textos);
    }

    // NF-e dialog --------------------------------------------------------------

    // "NFe Saída" offers authorised outgoing notes, "NFe Entrada" incoming
    // notes of any status; the one chosen fills the row.
    void nfeOferecidasPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("oferecidas");
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("uf");
        QTest::newRow("outgoing") << 0 << QStringList{QStringLiteral("101"), QStringLiteral("103")}
                                  << QStringLiteral("101") << QStringLiteral("SÃO PAULO") << QStringLiteral("SP");
        QTest::newRow("incoming") << 1 << QStringList{QStringLiteral("102")} << QStringLiteral("102")
                                  << QStringLiteral("CURITIBA") << QStringLiteral("PR");
    }
    void nfeOferecidasPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, oferecidas);
        QFETCH(QString, escolhida);
        QFETCH(QString, municipio);
        QFETCH(QString, uf);
        QStringList lidas;
        QVariant id, nom, ufLida, serie, tomador, chaveLida;
        novo(*nfe, 3, [&] {
            // The order matters: ticking enables the kind buttons and sets them back to outgoing,
            // so a kind chosen before the tick would be lost.
            nfe->chkInformarNFe->click();
            QTest::mouseClick(tipo == 1 ? nfe->rdgTipoNFEntrada : nfe->rdgTipoNFSaida, Qt::LeftButton);
            dialogs->answerModal(escolhe(escolhida, &lidas));
            nfe->btnNFe->click();
            id = campo("ID_NOTA_FISCAL");
            nom = campo("MUNICIPIO_DESCARREGAMENTO_NOM");
            ufLida = campo("UF");
            serie = campo("SERIE");
            tomador = campo("TOMADOR_RAZAO_SOCIAL");
            chaveLida = campo("CHAVE_ACESSO");
        });
        QCOMPARE(lidas, oferecidas);
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(id.toString(), escolhida);
        QCOMPARE(nom.toString(), municipio);
        QCOMPARE(ufLida.toString(), uf);
        QCOMPARE(serie.toString(), QStringLiteral("2"));
        QVERIFY(!tomador.toString().isEmpty());
        QCOMPARE(chaveLida.toString(), chave(escolhida.toInt()));
    }

    // An id typed that the chosen kind does not offer is refused.
    void nfeIdForaDoTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("id");
        QTest::newRow("incoming under outgoing") << 0 << QStringLiteral("102");
        QTest::newRow("cancelled outgoing") << 0 << QStringLiteral("104");
        QTest::newRow("outgoing under incoming") << 1 << QStringLiteral("101");
    }
    void nfeIdForaDoTipo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, id);
        QVariant serie, nota;
        bool focoDeVolta = false;
        novo(*nfe, 3, [&] {
            nfe->chkInformarNFe->click();
            QTest::mouseClick(tipo == 1 ? nfe->rdgTipoNFEntrada : nfe->rdgTipoNFSaida, Qt::LeftButton);
            dialogs->answerMessage();
            // Typing goes past the lookup and its filter, so the exit has to check the kind
            // itself.
            digita(nfe->edtNFe, id, nfe->edtDestinatario);
            serie = campo("SERIE");
            // The refused id stays in the row while the series is cleared, so the user can correct
            // it where the focus returns.
            nota = campo("ID_NOTA_FISCAL");
            focoDeVolta = nfe->edtNFe->hasFocus();
            define("ID_NOTA_FISCAL", QVariant());
        }, {{"SERIE", QStringLiteral("9")}});
        QCOMPARE(mensagens(), QStringList{kNfeInvalida});
        QVERIFY(serie.isNull());
        QCOMPARE(nota.toString(), id);
        QVERIFY(focoDeVolta);
    }

    // Filling from an NF-e clears the loading municipality typed before; the
    // loading municipality takes no state.
    void nfeLimpaOCarregamento()
    {
        QVariant cargaNome, cargaCod, ufAntes, cargaId, cargaNomeDepois, cargaCodDepois, valor, peso;
        novo(*nfe, 3, [&] {
            digita(nfe->edtMunicipioCarregamento, QStringLiteral("2"), nfe->edtDestinatario);
            cargaNome = campo("MUNICIPIO_CARREGAMENTO_NOM");
            cargaCod = campo("MUNICIPIO_CARREGAMENTO_COD");
            // Read before the key is typed, because the fill sets UF from the unloading
            // municipality, and that would hide a state written by the loading one.
            ufAntes = campo("UF");
            // The id, name and code of the loading municipality must all go when note 103 fills
            // the row, since a name left without its id would no longer match.
            digita(nfe->edtChaveAcesso, chave(103), nfe->edtDestinatario);
            cargaId = campo("MUNICIPIO_CARREGAMENTO_ID");
            cargaNomeDepois = campo("MUNICIPIO_CARREGAMENTO_NOM");
            cargaCodDepois = campo("MUNICIPIO_CARREGAMENTO_COD");
            valor = campo("VALOR_TOTAL_CARGA");
            peso = campo("PESO_TOTAL_CARGA");
        });
        QCOMPARE(cargaNome.toString(), QStringLiteral("Curitiba"));
        QCOMPARE(cargaCod.toInt(), 4106902);
        QVERIFY(ufAntes.isNull());
        QVERIFY(cargaId.isNull());
        QVERIFY(cargaNomeDepois.isNull());
        QVERIFY(cargaCodDepois.isNull());
        QCOMPARE(valor.toDouble(), 300.0);
        QCOMPARE(peso.toDouble(), 30.0);
    }

    // The consignee is typed by entity code; the id is derived.
    void nfeDestinatario_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("nome");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("focoDeVolta");
        QTest::newRow("active") << QStringLiteral("300") << QVariant(30)
                                << QVariant(QStringLiteral("Transportes Sem CTe")) << QStringList() << false;
        // Unknown and empty codes both clear the id and the name; they differ in the message and
        // in the focus, which an unknown code gets back.
        QTest::newRow("unknown") << QStringLiteral("999") << QVariant() << QVariant()
                                 << QStringList{kDestinatarioInvalido} << true;
        QTest::newRow("empty") << QString() << QVariant() << QVariant() << QStringList() << false;
        QTest::newRow("inactive") << QStringLiteral("600") << QVariant(60)
                                  << QVariant(QStringLiteral("Transportes Inativos")) << QStringList{kInativo}
                                  << true;
    }
    void nfeDestinatario()
    {
        QFETCH(QString, codigo);
        QFETCH(QVariant, id);
        QFETCH(QVariant, nome);
        QFETCH(QStringList, textos);
        QFETCH(bool, focoDeVolta);
        QVariant idLido, nomeLido;
        bool foco = false;
        novo(*nfe, 3, [&] {
            if (!textos.isEmpty())
                dialogs->answerMessage();
            digita(nfe->edtDestinatario, codigo, nfe->edtPesoBruto);
            idLido = campo("DESTINATARIO_ID_ENTIDADE");
            nomeLido = campo("RAZAO_SOCIAL");
            foco = nfe->edtDestinatario->hasFocus();
            // Leaves an empty code for the exit on closing, which passes without a message, as the
            // empty data row shows; a refused code could ask for a second answer.
            define("CODIGO_ENTIDADE", QVariant());
        }, {{"DESTINATARIO_ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", QStringLiteral("Anterior")},
            {"CODIGO_ENTIDADE", 500}});
        // The row started with entity 50 and the name Anterior, so a null here shows a clearing
        // and not an untouched field.
        QCOMPARE(idLido.isNull() ? QVariant() : QVariant(idLido.toInt()), id);
        QCOMPARE(nomeLido.isNull() ? QVariant() : QVariant(nomeLido.toString()), nome);
        QCOMPARE(mensagens(), textos);
        QCOMPARE(foco, focoDeVolta);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMDFeDocDialogos)
#include "tst_mdfedocdialogos.moc"
