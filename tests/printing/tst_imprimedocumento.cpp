// The document-model window: the parameter panel, the access rule, the
// binding of panel values, report models previewed and printed, office
// models filled copy by copy and printed through the spooler, and the
// headless print the console reaches through DocumentoModelo.
#include "printing/core/DocumentoModelo.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Preview.h"
#include "platform/DBCtrls.h"
#include "platform/ReportViewer.h"
#include "platform/core/DocumentoOffice.h"
#include "platform/core/ReportModel.h"
#include "platform/core/TDataSource.h"
#include "platform/core/TQuery.h"
#include "printing/U_ImprimeDocumento.h"
#include "printing/core/CopiasModeloOffice.h"
#include "support/DbFixture.h"
#include "support/OfficeFixtures.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"
#include "support/ShellRecorder.h"

#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <QSqlError>

using namespace OfficeFixtures;

namespace {

// Smallest report that prints data: one detail band with the NOME field. The pipeline name must
// match a query named CLIENTES, since the window names its pipeline RBpp_ plus the query's name;
// tests that really run the report therefore use that name.
const char *kRelatorio = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="2" name="Modelo" units="mm" dataPipeline="CLIENTES">
  <page paper="A4" width="210" height="297" orientation="portrait" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10"/>
  <band kind="detail" name="Detalhe" height="8">
    <element kind="dbText" name="Nome" left="1" top="1" width="120" height="6" field="NOME" dataPipeline="CLIENTES"/>
  </band>
</report>)";

} // namespace

// Drives the real window against database rows. A test inserts a model with its queries and
// parameters, picks it through escolhe, scripts the answers for the dialogs to come and then
// clicks a button or calls a method. Answers must be queued before the action, because the dialogs
// open inside it. In the office tests a ShellRecorder collects the files that would be opened and
// an ExecutorGravador the commands that would be run, so the checks read those lists instead of
// starting other programs.
class TestImprimeDocumento : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Plain pointer: created in init and released by Free in cleanup.
    TF_ImprimeDocumento *janela = nullptr;

    void exec(const QString &sql) { db->exec(sql); }

    // A model of the user's group (folder 1) or of another group (folder 2).
    void modelo(int id, const QString &tipo, const QByteArray &conteudo, const QString &arquivo = {}, int pasta = 1)
    {
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("insert into kaldo.modelo_documento (id_modelo_documento, descricao, tipo,"
                                 " nome_arquivo, modelo, id_grupo_documento_pasta) values (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(id);
        // Several tests recognise the chosen model by this text in lblDocumento.
        q.addBindValue(QStringLiteral("Modelo %1").arg(id));
        q.addBindValue(tipo);
        // The placeholders are filled by position: the file name goes before the content, the
        // reverse of this helper's parameters.
        q.addBindValue(arquivo);
        q.addBindValue(conteudo);
        q.addBindValue(pasta);
        // A failure here records the error and leaves only this helper; the calling test carries
        // on with the row missing.
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // Adds a query to a model. With master left at 0 it is a top-level query, the kind whose rows
    // each produce a copy of an office model; pesquisa 1 marks a query used by a search button
    // instead of by the document.
    void query(int id, int modelo, const QString &nome, const QString &sql, int master = 0, int pesquisa = 0)
    {
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("insert into kaldo.modelo_documento_query (id_modelo_documento_query,"
                                 " id_modelo_documento, nome, comando_sql, id_query_master, pesquisa) values (?,?,?,?,?,?)"));
        q.addBindValue(id);
        q.addBindValue(modelo);
        q.addBindValue(nome);
        q.addBindValue(sql);
        // 0 means "no master" and must reach the database as NULL. The null is typed as Int so
        // that the driver binds it as a number.
        q.addBindValue(master ? QVariant(master) : QVariant(QMetaType(QMetaType::Int)));
        q.addBindValue(pesquisa);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // Adds a parameter of the panel. ordem is its position and, for value lists, also the key of
    // its rows in clausula_in; tamanho is the width of the control in pixels; interno 1 keeps it
    // off the panel; queryPesquisa names the query behind its search button.
    void parametro(int modelo, const QString &nome, const QString &tipo, int ordem, int tamanho = 120,
                   int pesquisaDescricao = 0, int interno = 0, const QString &padrao = {}, int queryPesquisa = 0)
    {
        QSqlQuery q(db->host());
        q.prepare(QStringLiteral("insert into kaldo.modelo_documento_parametro (id_modelo_documento, nome, label, tipo,"
                                 " valor_default, tamanho, ordem, pesquisa_descricao, parametro_interno,"
                                 " id_modelo_documento_query) values (?,?,?,?,?,?,?,?,?,?)"));
        q.addBindValue(modelo);
        q.addBindValue(nome);
        q.addBindValue(QString(QStringLiteral("Rótulo ") + nome));
        q.addBindValue(tipo);
        // Tests for null and not for empty: the default argument stores NULL, while an explicit
        // empty string would be stored as an empty default value.
        q.addBindValue(padrao.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(padrao));
        q.addBindValue(tamanho);
        q.addBindValue(ordem);
        q.addBindValue(pesquisaDescricao);
        q.addBindValue(interno);
        q.addBindValue(queryPesquisa ? QVariant(queryPesquisa) : QVariant(QMetaType(QMetaType::Int)));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // Setting the text alone does not pick a model. The exit handler does the lookup and builds
    // the panel, and it is called directly because no focus change happens in the test.
    void escolhe(int modelo)
    {
        janela->edtDocumento->setText(QString::number(modelo));
        janela->edtDocumentoExit(janela->edtDocumento);
    }
    // Used where the choice is expected to be refused: the result is then false and the test goes
    // on to read the message shown.
    bool escolheGuardado(int modelo)
    {
        return Guarded([&] { escolhe(modelo); });
    }
    // Texts of the message boxes only. Printing tests use it because the print dialog is also
    // recorded in shown() and would otherwise mix with the messages.
    QStringList mensagens() const
    {
        QStringList r;
        for (const ScriptedDialogs::Shown &s : dialogs->shown())
            if (s.kind == ScriptedDialogs::Kind::Message)
                r << s.text;
        return r;
    }
    // Counts the values stored for one list parameter; the key is that parameter's ordem.
    int clausula(int chave)
    {
        return db->scalar(QStringLiteral("select count(*) from kaldo.clausula_in where chave = %1").arg(chave)).toInt();
    }

private Q_SLOTS:
    // Everything is built anew for each test and each data row. The window comes last, when the
    // database, the scripted dialogs and the search form it uses are in place.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        dialogs = std::make_unique<ScriptedDialogs>();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        // Folder 1 belongs to group 10, which is granted to the connected user; folder 2 belongs
        // to group 20, granted to a name pattern that should not match. The first customer's name
        // carries &, < and >, which have to survive being written into XML documents.
        exec(QStringLiteral(
            "insert into kaldo.grupo_documento_pasta (id_grupo_documento_pasta, id_grupo_documento) values (1, 10), (2, 20);"
            "insert into kaldo.grupo_documento_usuario (id_grupo_documento, usuario) values"
            " (10, lower(session_user)), (20, 'OUTRO%');"
            "create table public.cliente_modelo (codigo int, nome text, cidade text);"
            "insert into public.cliente_modelo values (1, 'Ana & Filhos <Ltda>', 'Curitiba'), (2, 'Bruno', 'Londrina');"));
        janela = TForm::Create<TF_ImprimeDocumento>(nullptr);
        F_ImprimeDocumento = janela;
    }
    // Undoes init in reverse: the window goes first and the database last, so nothing that may
    // still use the connection outlives it.
    void cleanup()
    {
        janela->Free();
        F_ImprimeDocumento = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        dialogs.reset();
        db.reset();
    }

    // Checks the generated panel to the pixel, covering one parameter of each type, a hidden one
    // and one with a type that has no control.
    void painelDosParametros()
    {
        modelo(1, QStringLiteral("R"), kRelatorio);
        parametro(1, QStringLiteral("CLIENTE"), QStringLiteral("Caracter"), 1, 120, 1);
        parametro(1, QStringLiteral("EMISSAO"), QStringLiteral("Data"), 2, 90);
        parametro(1, QStringLiteral("CIDADES"), QStringLiteral("Lista de Valores"), 3, 150, 1);
        parametro(1, QStringLiteral("VALOR"), QStringLiteral("Numérico"), 4, 60, 0, 0, QStringLiteral("10"));
        // Internal: it gets no label, no control and no row, so six parameters give five visible
        // rows.
        parametro(1, QStringLiteral("SEGREDO"), QStringLiteral("Caracter"), 5, 60, 0, 1);
        // A type the panel has no control for still takes a row and shows its label.
        parametro(1, QStringLiteral("OUTRO"), QStringLiteral("Cor"), 6, 60);
        escolhe(1);
        QGroupBox *g = janela->gbParametros;
        QCOMPARE(janela->lblDocumento->text(), QStringLiteral("Modelo 1"));
        // Five visible rows (25 each) and the list's extra 28.
        QCOMPARE(g->height(), 25 + 5 * 25 + 28);
        // 145 without parameters, plus the same 153 that the panel grew by: 298.
        QCOMPARE(janela->height(), 145 + 5 * 25 + 28);
        struct Esperado
        {
            const char *nome;
            QRect geometria;
        };
        // Rows start at 25 and step by 25, with the label 3 lower than its control. A button sits
        // 2 to the right of the control: 104 + 120 + 2 = 226. The list control is 50 high, so
        // VALOR begins at 75 + 50 = 125; that is 25 more than a normal row, while the panel's
        // height grows by 28.
        const QList<Esperado> esperados{
            {"lblCLIENTE", QRect(2, 28, 100, 13)},    {"CLIENTE", QRect(104, 25, 120, 21)},
            {"psqCLIENTE", QRect(226, 25, 23, 22)},   {"EMISSAO", QRect(104, 50, 90, 21)},
            {"lblEMISSAO", QRect(2, 53, 100, 13)},    {"CIDADES", QRect(104, 75, 150, 50)},
            {"psqCIDADES", QRect(256, 75, 23, 22)},   {"lblVALOR", QRect(2, 128, 100, 13)},
            {"VALOR", QRect(104, 125, 60, 21)},       {"lblOUTRO", QRect(2, 153, 100, 13)},
        };
        for (const Esperado &e : esperados) {
            auto *w = g->findChild<QWidget *>(QLatin1String(e.nome));
            QVERIFY2(w, e.nome);
            QCOMPARE(w->geometry(), e.geometria);
        }
        // The description label follows the 23 wide button, again 2 apart: 226 + 23 + 2 = 251. A
        // list parameter gets the button but no such label, since it can hold several values.
        auto *descricao = g->findChild<QLabel *>(QStringLiteral("lblPsqCLIENTE"));
        QVERIFY(descricao);
        QCOMPARE(descricao->pos(), QPoint(251, 28));
        QVERIFY(!g->findChild<QWidget *>(QStringLiteral("lblPsqCIDADES")));
        QVERIFY(!g->findChild<QWidget *>(QStringLiteral("SEGREDO")));
        QVERIFY(!g->findChild<QWidget *>(QStringLiteral("lblSEGREDO")));
        QVERIFY(!g->findChild<QWidget *>(QStringLiteral("OUTRO")));
        QCOMPARE(g->findChild<QWidget *>(QStringLiteral("CIDADES"))->toolTip(),
                 QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
        QCOMPARE(g->findChild<QLineEdit *>(QStringLiteral("VALOR"))->text(), QStringLiteral("10"));
        // Tag carries the parameter's ordem, which for a list is also its key in clausula_in.
        QCOMPARE(g->findChild<QWidget *>(QStringLiteral("CIDADES"))->property("Tag").toInt(), 3);

        // The same number again keeps the panel; LimpaParametros empties it.
        QWidget *antes = g->findChild<QWidget *>(QStringLiteral("CLIENTE"));
        escolhe(1);
        // Same pointer, so the controls were not built again and typed values are kept.
        QCOMPARE(g->findChild<QWidget *>(QStringLiteral("CLIENTE")), antes);
        janela->LimpaParametros();
        // Direct children are enough here, because deleting a control takes its inner widgets
        // along.
        QCOMPARE(g->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
        QCOMPARE(g->height(), 25);
        QCOMPARE(janela->height(), 145);
    }

    // The panel may grow past the screen but the window may not. Sixty rows ask for a window of
    // 145 + 60 * 25 = 1645, so the limit takes effect on a primary screen lower than 1715.
    void janelaParaNaAlturaDaTela()
    {
        modelo(1, QStringLiteral("R"), kRelatorio);
        const int linhas = 60;
        for (int i = 0; i < linhas; ++i)
            parametro(1, QStringLiteral("P%1").arg(i), QStringLiteral("Caracter"), i);
        escolhe(1);
        const int limite = QGuiApplication::primaryScreen()->geometry().height() - 70;
        QCOMPARE(janela->gbParametros->height(), 25 + linhas * 25);
        QVERIFY(janela->height() <= limite);
        // The lower bound: the window must use the space up to less than one row below the limit,
        // and not stop early.
        QVERIFY(janela->height() > limite - 25);
    }

    // Three different outcomes: a model of another group stops the action, a number without a
    // model shows a message and lets the run go on, and an empty number shows its own message.
    void regraDeAcesso()
    {
        // Folder 2, which the connected user's groups do not include.
        modelo(1, QStringLiteral("R"), kRelatorio, {}, 2);
        query(1, 1, QStringLiteral("CLIENTES"), QStringLiteral("select * from public.cliente_modelo"));
        dialogs->answerMessage();
        QVERIFY(!escolheGuardado(1));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Atenção! Documento não localizado. Por favor verifique.")});
        // The button that comes next reads the model under the same rule.
        dialogs->clear();
        dialogs->answerMessage();
        // The refused number is still in the edit, so the button must repeat the access check and
        // not rely on the one made when leaving the field.
        QVERIFY(!Guarded([&] { janela->Executa(false, janela->B_Visualiza); }));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Atenção! Documento não localizado. Por favor verifique.")});
        // The refusal comes before the data sources are built, so no component is left behind.
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBqry_CLIENTES")));

        // A number with no model at all: the box, and the run goes on.
        dialogs->clear();
        janela->edtDocumento->setText(QStringLiteral("99"));
        ShellRecorder shell;
        ExecutorGravador executor;
        // With no office software the run, which goes on after the first box, reaches a second
        // one; hence the two queued answers.
        executor.libreOfficeInstalado = false;
        dialogs->answerMessage().answerMessage();
        QVERIFY(Guarded([&] { janela->Executa(false, janela->B_Visualiza); }));
        QCOMPARE(dialogs->texts(),
                 (QStringList{QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"),
                              QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\rVerifique "
                                             "a instalação do Microsoft Office ou OpenOffice")}));
        QCOMPARE(dialogs->shown().first().caption, QStringLiteral(".:: Advertência ::."));

        // An empty number.
        dialogs->clear();
        janela->edtDocumento->clear();
        dialogs->answerMessage();
        janela->Executa(true, janela->B_Imprime);
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Informe um modelo antes !!!")});
    }

    // The search may offer only models of the user's groups, and a grant may be a name or a
    // pattern. Model 2 belongs to somebody else and must not appear whatever the user is called.
    void pesquisaSoDosGruposDoUsuario()
    {
        modelo(1, QStringLiteral("R"), kRelatorio, {}, 1);
        modelo(2, QStringLiteral("R"), kRelatorio, {}, 2);
        // Group 30 is granted by a lower-case pattern, while the expectation further down compares
        // in upper case: grants are matched without regard to case.
        exec(QStringLiteral("insert into kaldo.grupo_documento_pasta (id_grupo_documento_pasta, id_grupo_documento)"
                            " values (3, 30); insert into kaldo.grupo_documento_usuario values (30, 'kaldo%');"
                            " insert into kaldo.modelo_documento (id_modelo_documento, descricao, tipo,"
                            " id_grupo_documento_pasta) values (3, 'Pelo padrão', 'R', 3)"));
        QStringList codigos;
        // Runs while the search form is open, the moment at which its query holds the rows to
        // inspect.
        dialogs->answerModal([&](QWidget &) {
            TQuery &q = *F_PesquisaGlobal5->Query;
            for (q.First(); !q.Eof(); q.Next())
                codigos << q.Fields(0).AsString();
            return int(mrOk);
        });
        janela->btnDocumento->click();
        // Sorted because the order of the rows is not part of this check.
        codigos.sort();
        // Whether model 3 belongs in the list depends on the account the tests connect with, so
        // the server is asked instead of assuming a name.
        const bool padraoAdmite = db->scalar(QStringLiteral("select upper(session_user) like 'KALDO%'")).toBool();
        QCOMPARE(codigos, padraoAdmite ? (QStringList{QStringLiteral("1"), QStringLiteral("3")}) : QStringList{QStringLiteral("1")});
        // The chosen row's number went through the exit check.
        QVERIFY(janela->lblDocumento->text().startsWith(QStringLiteral("Modelo 1")) || janela->lblDocumento->text() == QStringLiteral("Pelo padrão"));
    }

    // Only the last part of a stored path is kept, and both slash and backslash count as
    // separators whatever the platform. What follows the extension, as in "termo.docx-12", is left
    // alone. An empty expected value stands for a refusal by exception.
    void nomeDoArquivoDoModelo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << QStringLiteral("contrato.odt") << QStringLiteral("contrato.odt");
        QTest::newRow("caminho") << QStringLiteral("../../etc/contrato.odt") << QStringLiteral("contrato.odt");
        QTest::newRow("windows") << QStringLiteral("C:\\Modelos\\termo.docx-12") << QStringLiteral("termo.docx-12");
        QTest::newRow("vazio") << QString() << QString();
        // "." and ".." name directories, not files. The next row shows that the check runs on the
        // last part, after the path is removed: "x/.." is refused too.
        QTest::newRow("ponto") << QStringLiteral(".") << QString();
        QTest::newRow("pontos") << QStringLiteral("x/..") << QString();
    }
    void nomeDoArquivoDoModelo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QString obtido;
        bool aceito = true;
        try {
            obtido = NomeArquivoModelo(nome);
        } catch (const std::exception &) {
            aceito = false;
        }
        // Acceptance is compared separately from the name: on a refusal obtido stays empty, and
        // the name alone would not tell an exception from an empty result.
        QCOMPARE(aceito, !esperado.isEmpty());
        QCOMPARE(obtido, esperado);
    }

    // Follows panel values into the queries step by step: CriaFonteDados builds the queries and
    // types their parameters, AtribuiParametros fills them in and stores the lists, and
    // RemoveFonteDados takes the components away. The headless call then runs the same path from a
    // TParams.
    void ligacaoDosParametros()
    {
        modelo(1, QStringLiteral("D"), Odt({QStringLiteral("<<NOME>>")}, {}, {}), QStringLiteral("m.odt"));
        parametro(1, QStringLiteral("LISTA"), QStringLiteral("Lista de Valores"), 7);
        // OUTRA and IGUAL share ordem 8 and so the same key in clausula_in, which sets up the
        // replacement checked further down.
        parametro(1, QStringLiteral("OUTRA"), QStringLiteral("Lista de Valores"), 8);
        parametro(1, QStringLiteral("IGUAL"), QStringLiteral("Lista de Valores"), 8);
        parametro(1, QStringLiteral("DESDE"), QStringLiteral("Data"), 1);
        parametro(1, QStringLiteral("TEXTO"), QStringLiteral("Caracter"), 2);
        parametro(1, QStringLiteral("NUMERO"), QStringLiteral("Numérico"), 3);
        // Same type name in capitals. It is not recognised, and the query parameter stays
        // ftUnknown.
        parametro(1, QStringLiteral("MAIUSCULO"), QStringLiteral("CARACTER"), 4);
        // The SQL names its parameters in lower case and the panel in upper case, so binding has
        // to ignore case.
        query(1, 1, QStringLiteral("DADOS"),
              QStringLiteral("select * from public.cliente_modelo where :desde is not null and :texto is not null"
                             " and :numero is not null and :maiusculo is not null"));
        escolhe(1);
        // Four lines, one of them blank. The blank one counts as a value too, which gives the 4
        // rows expected for key 7.
        janela->gbParametros->findChild<QPlainTextEdit *>(QStringLiteral("LISTA"))
            ->setPlainText(QStringLiteral("A\nB\n\nD"));
        janela->gbParametros->findChild<QPlainTextEdit *>(QStringLiteral("OUTRA"))->setPlainText(QStringLiteral("x\ny"));
        janela->gbParametros->findChild<QPlainTextEdit *>(QStringLiteral("IGUAL"))->setPlainText(QStringLiteral("z"));
        auto *data = dynamic_cast<TNullableDateEdit *>(janela->gbParametros->findChild<QWidget *>(QStringLiteral("DESDE")));
        QVERIFY(data);
        data->SetDate(QDate(2026, 3, 9));
        janela->gbParametros->findChild<QLineEdit *>(QStringLiteral("TEXTO"))->setText(QStringLiteral("abc"));
        janela->gbParametros->findChild<QLineEdit *>(QStringLiteral("NUMERO"))->setText(QStringLiteral("12"));
        // Must come before AtribuiParametros, which needs the queries to exist. The query becomes
        // a child of the window, named RBqry_ plus the query's own name.
        janela->CriaFonteDados(QStringLiteral("D"), 1);
        auto *c = janela->findChild<TComponenteQuery *>(QStringLiteral("RBqry_DADOS"));
        QVERIFY(c);
        TQuery &q = c->Query();
        // The data type follows the parameter's type text: Data gives a date and time, Caracter a
        // string, Numérico a float.
        QCOMPARE(q.ParamByName(QStringLiteral("desde")).DataType(), TFieldType::ftDateTime);
        QCOMPARE(q.ParamByName(QStringLiteral("texto")).DataType(), TFieldType::ftString);
        QCOMPARE(q.ParamByName(QStringLiteral("numero")).DataType(), TFieldType::ftFloat);
        QCOMPARE(q.ParamByName(QStringLiteral("maiusculo")).DataType(), TFieldType::ftUnknown);
        janela->AtribuiParametros(1);
        QCOMPARE(clausula(7), 4);
        // List values go into the text column only; the number and date columns stay null in all
        // four rows.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo.clausula_in where chave = 7 and numero is null"
                                           " and data is null")).toInt(), 4);
        // The second list of key 8 replaced the rows of the first; adding to them would have left
        // x and y beside z.
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(caracter, ',') from kaldo.clausula_in where chave = 8"))
                     .toString(),
                 QStringLiteral("z"));
        QCOMPARE(q.ParamByName(QStringLiteral("desde")).Value().toDateTime().date(), QDate(2026, 3, 9));
        QCOMPARE(q.ParamByName(QStringLiteral("texto")).Value().toString(), QStringLiteral("abc"));
        QCOMPARE(q.ParamByName(QStringLiteral("numero")).AsFloat(), 12.0);
        // Binding only prepares the query. Opening it is left to a later step.
        QVERIFY(!q.Active());
        QVERIFY(janela->findChild<TDataSource *>(QStringLiteral("RBds_DADOS")));
        // The RBpp_ pipeline exists for report models only; an office model needs just the query
        // and its data source.
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBpp_DADOS")));
        janela->RemoveFonteDados(1);
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBqry_DADOS")));
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBds_DADOS")));

        // Headless: an entry without a control is ignored.
        ShellRecorder shell;
        ExecutorGravador executor;
        TParams params;
        // NAO_EXISTE matches no parameter of the model and must neither stop the call nor show a
        // message of its own.
        params.Rebuild({QStringLiteral("TEXTO"), QStringLiteral("NAO_EXISTE"), QStringLiteral("LISTA")});
        params.ParamByName(QStringLiteral("TEXTO")).SetAsString(QStringLiteral("xyz"));
        params.ParamByName(QStringLiteral("NAO_EXISTE")).SetAsString(QStringLiteral("?"));
        params.ParamByName(QStringLiteral("LISTA")).SetAsString(QStringLiteral("1\n2"));
        dialogs->answerMessage();
        janela->VisualizaDocumentoSemTela(1, params, janela->B_Visualiza);
        // The headless value travels through the panel's control, so it is bound in the same way
        // as a typed one.
        QCOMPARE(janela->gbParametros->findChild<QLineEdit *>(QStringLiteral("TEXTO"))->text(), QStringLiteral("xyz"));
        // The four earlier rows are gone before the two new ones are stored; otherwise the count
        // would be 6.
        QCOMPARE(clausula(7), 2);
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Processo Concluído!")});
    }

    // The search query behind a list's button takes values from other controls of the panel. COD
    // is the start of CODIGO, so replacing :COD as plain text would damage the longer name; the
    // apostrophe would break a quoted literal, and the ::text casts bring colons that are not
    // parameters.
    void pesquisaDeListaLigaCadaNome()
    {
        modelo(1, QStringLiteral("R"), kRelatorio);
        query(50, 1, QStringLiteral("PESQ"),
              QStringLiteral("select :COD::text as a, :CODIGO::text as b, 'x' as c"), 0, 1);
        parametro(1, QStringLiteral("COD"), QStringLiteral("Caracter"), 1);
        parametro(1, QStringLiteral("CODIGO"), QStringLiteral("Caracter"), 2);
        // The last argument ties the list to query 50, which was stored as a search query.
        parametro(1, QStringLiteral("ITENS"), QStringLiteral("Lista de Valores"), 3, 120, 1, 0, {}, 50);
        escolhe(1);
        janela->gbParametros->findChild<QLineEdit *>(QStringLiteral("COD"))->setText(QStringLiteral("d'Ávila"));
        janela->gbParametros->findChild<QLineEdit *>(QStringLiteral("CODIGO"))->setText(QStringLiteral("42"));
        QString a, b;
        // Reads the row while the search form is open; both values arriving intact shows that each
        // name was bound on its own.
        dialogs->answerModal([&](QWidget &) {
            TQuery &q = *F_PesquisaGlobal5->Query;
            a = q.Fields(0).AsString();
            b = q.Fields(1).AsString();
            return int(mrOk);
        });
        janela->gbParametros->findChild<QToolButton *>(QStringLiteral("psqITENS"))->click();
        QCOMPARE(a, QStringLiteral("d'Ávila"));
        QCOMPARE(b, QStringLiteral("42"));
        // On mrOk the first column of the chosen row is added to the list.
        QCOMPARE(janela->gbParametros->findChild<QPlainTextEdit *>(QStringLiteral("ITENS"))->toPlainText(),
                 QStringLiteral("d'Ávila"));
    }

    // Runs a report model twice, as a preview with the default value and as a print with a typed
    // one, and checks that the data components live only as long as the run.
    void modeloDeRelatorio()
    {
        modelo(1, QStringLiteral("R"), kRelatorio);
        query(1, 1, QStringLiteral("CLIENTES"),
              QStringLiteral("select nome from public.cliente_modelo where codigo >= :minimo order by codigo"));
        // The default "1" lets both customers through codigo >= 1 without anything being typed.
        parametro(1, QStringLiteral("MINIMO"), QStringLiteral("Numérico"), 1, 60, 0, 0, QStringLiteral("1"));
        escolhe(1);
        QStringList nomesDuranteAExecucao;
        QStringList textos;
        QTemporaryDir pasta;
        // The report's components can be seen only from inside the open preview, as they are
        // removed once it closes. The cast relies on the modal form being the preview, the only
        // one this click opens.
        dialogs->answerModal([&](QWidget &w) {
            for (const char *n : {"RBqry_CLIENTES", "RBds_CLIENTES", "RBpp_CLIENTES"})
                if (janela->findChild<QObject *>(QLatin1String(n)))
                    nomesDuranteAExecucao << QLatin1String(n);
            textos = PreviewPageTexts(*static_cast<TF_Preview &>(w).ppViewer1, pasta.path());
            return int(mrOk);
        });
        janela->B_Visualiza->click();
        QCOMPARE(nomesDuranteAExecucao,
                 (QStringList{QStringLiteral("RBqry_CLIENTES"), QStringLiteral("RBds_CLIENTES"),
                              QStringLiteral("RBpp_CLIENTES")}));
        QVERIFY(textos.join(QLatin1Char('\n')).contains(QStringLiteral("Ana & Filhos <Ltda>")));
        QVERIFY(textos.join(QLatin1Char('\n')).contains(QStringLiteral("Bruno")));
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBqry_CLIENTES")));
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBpp_CLIENTES")));

        // Print, with the panel's value: only the second customer.
        janela->gbParametros->findChild<QLineEdit *>(QStringLiteral("MINIMO"))->setText(QStringLiteral("2"));
        const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        // Sends the print job to a PDF file, from which the printed text can be read back.
        dialogs->onPrinter = [&](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        dialogs->answerPrint(true);
        janela->B_Imprime->click();
        const QString impresso = PdfPageTexts(pdf).join(QLatin1Char('\n'));
        QVERIFY2(impresso.contains(QStringLiteral("Bruno")), qPrintable(impresso));
        QVERIFY(!impresso.contains(QStringLiteral("Ana")));
        QVERIFY(!janela->findChild<QObject *>(QStringLiteral("RBqry_CLIENTES")));
    }

    void modeloOffice_data()
    {
        QTest::addColumn<bool>("odt");
        QTest::newRow("docx") << false;
        QTest::newRow("odt") << true;
    }
    // Fills a model in each format and compares the copies: one per row of the top-level query, in
    // row order.
    void modeloOffice()
    {
        QFETCH(bool, odt);
        // The marker is split over three pieces, which join into "Cliente: <<NOME>> fim <<nome>>";
        // filling has to find markers across such breaks. The lower-case marker must stay
        // untouched, so markers respect case.
        const QStringList corpo{QStringLiteral("Cliente: <"), QStringLiteral("<NO"), QStringLiteral("ME>> fim <<nome>>")};
        const QStringList celula{QStringLiteral("<<CIDADE>>")};
        // The header lies in another part of the package, word/header1.xml or styles.xml, so
        // filling the body alone would not be enough.
        const QStringList cabecalho{QStringLiteral("Código <<COD"), QStringLiteral("IGO>>")};
        const QByteArray conteudo = odt ? Odt(corpo, celula, cabecalho) : Docx(corpo, celula, cabecalho);
        // A stored name with a path and a meaningless extension: the copies must still land in the
        // temporary folder, and the format must be taken from the content.
        modelo(1, QStringLiteral("D"), conteudo, QStringLiteral("../contrato.bin"));
        query(1, 1, QStringLiteral("CLIENTES"), QStringLiteral("select * from public.cliente_modelo order by codigo"));
        escolhe(1);
        ShellRecorder shell;
        ExecutorGravador executor;
        dialogs->answerMessage();
        janela->B_Visualiza->click();
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Processo Concluído!")});
        QCOMPARE(dialogs->last()->caption, QStringLiteral(".:: Aviso ::."));
        QCOMPARE(shell.abertos.size(), 2);
        const QString corpoParte = odt ? QStringLiteral("content.xml") : QStringLiteral("word/document.xml");
        const QString cabecalhoParte = odt ? QStringLiteral("styles.xml") : QStringLiteral("word/header1.xml");
        const QStringList nomes{QStringLiteral("Ana & Filhos <Ltda>"), QStringLiteral("Bruno")};
        const QStringList cidades{QStringLiteral("Curitiba"), QStringLiteral("Londrina")};
        for (int i = 0; i < 2; ++i) {
            const QString copia = shell.abertos[i];
            QVERIFY2(copia.startsWith(janela->DiretorioTemp), qPrintable(copia));
            QVERIFY(!copia.contains(QLatin1String("..")));
            const QString texto = TextoXml(Entrada(copia, corpoParte));
            // Compared after XML decoding: the &, < and > of the first name have to be escaped
            // when written, or the part would no longer be valid XML.
            QVERIFY2(texto.contains(QStringLiteral("Cliente: ") + nomes[i] + QStringLiteral(" fim <<nome>>")),
                     qPrintable(texto));
            QVERIFY(texto.contains(cidades[i]));
            QVERIFY2(TextoXml(Entrada(copia, cabecalhoParte)).contains(QStringLiteral("Código %1").arg(i + 1)),
                     qPrintable(TextoXml(Entrada(copia, cabecalhoParte))));
            // The copy is judged by its bytes, because the .bin extension says nothing about the
            // format.
            QCOMPARE(Office::TipoDoConteudo([&] {
                         QFile f(copia);
                         f.open(QIODevice::ReadOnly);
                         return f.readAll();
                     }()),
                     odt ? Office::TipoDocumento::ODT : Office::TipoDocumento::DOCX);
        }
        // Package entries that hold no markers have to be carried over into the copy as well.
        QVERIFY(!Entrada(shell.abertos[0], odt ? QStringLiteral("mimetype") : QStringLiteral("word/media/imagem.png"))
                     .isEmpty());
        // ODT and DOCX are filled directly, so viewing them runs no external command.
        QVERIFY(executor.execucoes.isEmpty());

        // No top-level query: one copy, unfilled.
        exec(QStringLiteral("update kaldo.modelo_documento_query set id_query_master = 77"));
        shell.abertos.clear();
        dialogs->answerMessage();
        janela->B_Visualiza->click();
        QCOMPARE(shell.abertos.size(), 1);
        QVERIFY(TextoXml(Entrada(shell.abertos[0], corpoParte)).contains(QStringLiteral("Cliente: <<NOME>>")));
    }

    // Takes the print path of an office model through three runs: cancelled, confirmed, and
    // confirmed with no rows.
    void impressaoOffice()
    {
        modelo(1, QStringLiteral("D"), Docx({QStringLiteral("<<NOME>>")}, {}, {}), QStringLiteral("carta.docx"));
        query(1, 1, QStringLiteral("CLIENTES"), QStringLiteral("select nome from public.cliente_modelo order by codigo"));
        escolhe(1);
        ShellRecorder shell;
        ExecutorGravador executor;
        int esperas = 0;
        // Replaces the real pause so that the test does not wait, and counts the calls. The
        // previous function is kept and put back at the end, as this lambda refers to local
        // variables.
        const auto esperaAnterior = Office::InstalaEspera([&](int ms) {
            QCOMPARE(ms, 500);
            ++esperas;
        });
        int consultas = 0;
        QStringList filas;
        // Always reports three jobs waiting, so the wait for the queue can end only by its time
        // limit.
        const auto filaAnterior = Office::InstalaFila([&](const QString &impressora) {
            ++consultas;
            filas << impressora;
            return 3;
        });

        // Cancelled: nothing goes out, no box.
        dialogs->answerPrint(false);
        janela->B_Imprime->click();
        QVERIFY(executor.impressoes().isEmpty());
        QCOMPARE(mensagens(), QStringList{});
        QCOMPARE(dialogs->shown().size(), 1);
        QCOMPARE(dialogs->shown().first().kind, ScriptedDialogs::Kind::Print);
        QVERIFY(shell.abertos.isEmpty());

        // Confirmed: each copy converted, then sent with printer and copies.
        // Qt keeps only the name of a printer the system knows.
        QString impressora;
        dialogs->onPrinter = [&](QPrinter &p) {
            p.setPrinterName(QStringLiteral("Fila Cheia"));
            p.setCopyCount(2);
            // Reads the name back instead of assuming it was accepted; the expected command
            // contains -d only when a name remained.
            impressora = p.printerName();
        };
        dialogs->answerPrint(true).answerMessage();
        // Limits the wait to 2 seconds per copy. It is removed right after the click so that later
        // tests do not inherit it.
        qputenv("KALDO_TEMPOFILAIMPRESSAO", "2");
        janela->B_Imprime->click();
        qunsetenv("KALDO_TEMPOFILAIMPRESSAO");
        const auto impressoes = executor.impressoes();
        QCOMPARE(impressoes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QStringList &a = impressoes[i].argumentos;
            QStringList esperado;
            if (!impressora.isEmpty())
                esperado << QStringLiteral("-d") << impressora;
            // "--" ends the options of the print command, so a file name that begins with a dash
            // cannot be read as one.
            esperado << QStringLiteral("-n") << QStringLiteral("2") << QStringLiteral("--");
            QCOMPARE(a.mid(0, esperado.size()), esperado);
            // What is sent is the converted PDF, and the copies are numbered from 0: carta_0.pdf
            // and carta_1.pdf.
            QVERIFY(a.last().endsWith(QStringLiteral("carta_%1.pdf").arg(i)));
        }
        // The queue never drains: each copy waits its 2 s (4 pauses) and the next goes on.
        QCOMPARE(esperas, 8);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Processo Concluído!")});
        QVERIFY(shell.abertos.isEmpty());
        QVERIFY(janela->DocOpenOffice.isEmpty());

        // An empty top-level query still asks for the printer and ends with the box.
        exec(QStringLiteral("delete from public.cliente_modelo"));
        executor.execucoes.clear();
        dialogs->clear();
        dialogs->onPrinter = nullptr;
        dialogs->answerPrint(true).answerMessage();
        janela->B_Imprime->click();
        QVERIFY(executor.impressoes().isEmpty());
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Processo Concluído!")});
        Office::InstalaEspera(esperaAnterior);
        Office::InstalaFila(filaAnterior);
        QVERIFY(consultas > 0);
        // Every queue question named the same printer, and the check that follows ties it to the
        // one chosen in the dialog.
        QVERIFY(filas.size() > 0 && filas.count(filas.first()) == filas.size());
        QCOMPARE(filas.first(), impressora);
    }

    // No escolhe here: the headless call has to pick the model itself, and an empty TParams must
    // be accepted.
    void impressaoSemTelaDeModeloOffice()
    {
        modelo(1, QStringLiteral("D"), Odt({QStringLiteral("<<NOME>>")}, {}, {}), QStringLiteral("termo.odt"));
        query(1, 1, QStringLiteral("CLIENTES"), QStringLiteral("select nome from public.cliente_modelo order by codigo"));
        ShellRecorder shell;
        ExecutorGravador executor;
        const auto espera = Office::InstalaEspera([](int) {});
        // An empty queue from the start, so no copy has to wait for the one before.
        const auto fila = Office::InstalaFila([](const QString &) { return 0; });
        dialogs->answerPrint(true).answerMessage();
        // The console names the preview button: the copies also open.
        janela->ImprimeDocumentoSemTela(1, TParams(), janela->B_Visualiza);
        Office::InstalaEspera(espera);
        Office::InstalaFila(fila);
        QCOMPARE(executor.impressoes().size(), 2);
        // Both copies are opened in addition to being printed, because of the button passed; with
        // the print button, the test above expects none opened.
        QCOMPARE(shell.abertos.size(), 2);
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Processo Concluído!")});
    }

    // A damaged model says so, with or without the office software, for a
    // preview and a print alike; nothing is converted, opened or printed.
    void modeloDanificadoDizQueEstaDanificado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("libreOffice");
        QTest::addColumn<bool>("imprime");
        const QByteArray lixo("isto n\xc3\xa3o \xc3\xa9 um documento");
        const QByteArray odt = Odt({QStringLiteral("<<NOME>>")}, {}, {});
        QTest::newRow("text, no LibreOffice") << lixo << false << false;
        QTest::newRow("text, with LibreOffice") << lixo << true << false;
        QTest::newRow("text, printed") << lixo << true << true;
        // A ZIP package keeps its directory at the end, so the first half still begins like an ODT
        // but cannot be read as one.
        QTest::newRow("a cut ODT") << odt.left(odt.size() / 2) << true << false;
        QTest::newRow("a cut ODT, no LibreOffice") << odt.left(odt.size() / 2) << false << true;
    }
    // The same message is expected with and without the office software, so the content has to be
    // examined before the software is looked for.
    void modeloDanificadoDizQueEstaDanificado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, libreOffice);
        QFETCH(bool, imprime);
        modelo(1, QStringLiteral("D"), conteudo, QStringLiteral("danificado.odt"));
        query(1, 1, QStringLiteral("CLIENTES"), QStringLiteral("select nome from public.cliente_modelo where codigo = 2"));
        escolhe(1);
        ShellRecorder shell;
        ExecutorGravador executor;
        executor.libreOfficeInstalado = libreOffice;
        // One answer for one box: neither the missing software nor the end of the run may add a
        // second.
        dialogs->answerMessage();
        (imprime ? janela->B_Imprime : janela->B_Visualiza)->click();
        QCOMPARE(mensagens(), QStringList{QStringLiteral("O modelo do documento está danificado ou não é um documento do"
                                                         " Office (ODT, DOCX, DOC ou RTF)!\rVerifique o arquivo"
                                                         " cadastrado no modelo.")});
        QVERIFY(executor.execucoes.isEmpty());
        QVERIFY(shell.abertos.isEmpty());
    }

    // Formats that cannot be filled directly are first converted to ODT, and the result is then
    // filled like any other model.
    void modeloDocConvertido()
    {
        modelo(1, QStringLiteral("D"), QByteArray("{\\rtf1 <<NOME>>}"), QStringLiteral("antigo.rtf"));
        query(1, 1, QStringLiteral("CLIENTES"), QStringLiteral("select nome from public.cliente_modelo where codigo = 2"));
        escolhe(1);
        ShellRecorder shell;
        ExecutorGravador executor;
        dialogs->answerMessage();
        janela->B_Visualiza->click();
        // A single conversion for the model, done before filling; the preview itself runs no
        // further command.
        QCOMPARE(executor.execucoes.size(), 1);
        QVERIFY(executor.execucoes[0].argumentos.contains(QStringLiteral("--headless")));
        QCOMPARE(executor.execucoes[0].argumentos.mid(3, 2), (QStringList{QStringLiteral("--convert-to"), QStringLiteral("odt")}));
        QCOMPARE(shell.abertos.size(), 1);
        // "convertido" does not occur in the stored model, so finding it beside the customer's
        // name shows that the converted file was the one filled.
        QVERIFY(TextoXml(Entrada(shell.abertos[0], QStringLiteral("content.xml"))).contains(QStringLiteral("convertido Bruno")));
    }

    // Goes through DocumentoModelo instead of the window's own methods, with the printer again
    // diverted to a PDF file.
    void impressaoSemTelaPelaInterface()
    {
        modelo(1, QStringLiteral("R"), kRelatorio);
        query(1, 1, QStringLiteral("CLIENTES"),
              QStringLiteral("select nome from public.cliente_modelo where :SEQUENCIAL_ROMANEIO like '%' || codigo || '%'"));
        parametro(1, QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Caracter"), 1);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("termo.pdf"));
        dialogs->onPrinter = [&](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        dialogs->answerPrint(true);
        TParams params;
        params.Rebuild({QStringLiteral("SEQUENCIAL_ROMANEIO")});
        // One parameter with two lines. The query looks for each codigo inside this whole text, so
        // 2 matches and 1 does not; the value has to arrive with its line break and not be split.
        params.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsString(QStringLiteral("2\n3"));
        // The global is saved and put back so that whatever the call leaves in it does not outlast
        // the call.
        TF_ImprimeDocumento *anterior = F_ImprimeDocumento;
        DocumentoModelo::Instance().ImprimeDocumentoSemTela(1, params);
        F_ImprimeDocumento = anterior;
        const QString impresso = PdfPageTexts(pdf).join(QLatin1Char('\n'));
        QVERIFY2(impresso.contains(QStringLiteral("Bruno")), qPrintable(impresso));
        QVERIFY(!impresso.contains(QStringLiteral("Ana")));
    }
};

// Needs a full QApplication, unlike tests without windows, because forms, panels and dialogs are
// created.
QTEST_MAIN(TestImprimeDocumento)
#include "tst_imprimedocumento.moc"
