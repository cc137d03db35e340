// The lookup dialogs over a real PostgreSQL: the wrapped statement, the
// search of each case handling and operator, the sort by title, the row
// identifier rule of each generation and the oldest dialog's statement
// rewriting.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/core/PesquisaSQL.h"
#include "platform/DBGrids.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Runs the three generations of lookup dialog as Qt tests, with a freshly filled table for each
// test function and data row. A test queues a driver lambda with ScriptedDialogs and then calls
// Open, and the driver works the dialog's widgets while it is modal. What the driver sees has to
// be copied into locals or a Visto, because the query is closed again once Open returns. The
// driver's return value is the modal result, and it decides whether Open answers a field of the
// current row or null. The helpers below do the repeated driver steps: search, title click and
// snapshot.
const QString kEntidades = QStringLiteral(
    "select codigo as \"Código\", nome as \"Nome\", cnpj as \"CNPJ\" from pq_entidade");

// What a driver saw of the dialog before it answered.
struct Visto
{
    // The starting values are ones a successful snapshot does not produce for rows, so a driver
    // that never ran shows up as -1 in the comparisons.
    int linhas = -1;
    int linhaAtual = -1;
    bool aberto = false;
    QStringList colunasPesquisa;
    QString colunaEscolhida;
    QString operadorEscolhido;
    QStringList primeiraColuna;
    QStringList colunasVisiveis;
};

// Reads by row index through ValueAt instead of moving the cursor, so the dialog's current row is
// not what a caller has to restore afterwards. The column counts from 0, unlike the result field
// given to Open, which counts from 1.
QStringList valoresColuna(TQuery &query, int coluna)
{
    QStringList valores;
    for (int i = 0; i < query.RecordCount(); ++i)
        valores << VariantText::AsString(query.ValueAt(i, coluna));
    return valores;
}

// Has to be called inside the driver, before B_OK is clicked where the test does so: visibility
// and rows are those of that moment. The lists are cleared first, so a second call replaces the
// snapshot instead of adding to it.
void registra(TPesquisaGlobalBase &d, Visto &visto)
{
    visto.linhas = d.Query->RecordCount();
    visto.linhaAtual = d.Query->RecNo();
    visto.aberto = d.isVisible();
    visto.colunasPesquisa.clear();
    for (int i = 0; i < d.ComboBox1->count(); ++i)
        visto.colunasPesquisa << d.ComboBox1->itemText(i);
    visto.colunaEscolhida = d.ComboBox1->currentText();
    visto.operadorEscolhido = d.ComboBox2->currentText();
    // A closed query gives an empty list here, which keeps valoresColuna from being asked for rows
    // of an inactive query.
    visto.primeiraColuna = d.Query->Active() ? valoresColuna(*d.Query, 0) : QStringList();
    visto.colunasVisiveis.clear();
    for (int i = 0; i < d.DBGrid1->ColumnCount(); ++i) {
        // Only visible columns are noted, so a column the dialog hides is missing here although
        // the query still carries it.
        if (d.DBGrid1->Column(i)->Visible())
            visto.colunasVisiveis << d.DBGrid1->Column(i)->FieldName();
    }
}

// Sets the whole search through the widgets, as a user would, and clicks last. The order matters:
// dialog 5 enables its button only when there is text, and click() does nothing on a disabled
// button. The radio button must not be null; callers that look it up with findChild depend on its
// object name.
void pesquisa(TPesquisaGlobalBase &d, QToolButton *botao, const QString &coluna, const QString &operador,
              QRadioButton *caixa, const QString &texto)
{
    d.ComboBox1->setCurrentText(coluna);
    d.ComboBox2->setCurrentText(operador);
    caixa->setChecked(true);
    d.Word_Search->setText(texto);
    botao->click();
}

// Finds the column by field name and emits the header's signal directly, so no mouse position or
// scrolled section is involved. A name that matches no column emits nothing and gives -1.
int clicaTitulo(TDBGrid *grid, const QString &campo)
{
    for (int i = 0; i < grid->ColumnCount(); ++i) {
        if (grid->Column(i)->FieldName() == campo) {
            // The connected handler sorts and reopens the query, so the loop returns right after
            // it and does not go on walking the columns.
            Q_EMIT grid->horizontalHeader()->sectionClicked(i);
            return i;
        }
    }
    return -1;
}

} // namespace

class TestPesquisa : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Declared after db, so that it is also destroyed before it; cleanup() resets the two in the
    // same order.
    std::unique_ptr<ScriptedDialogs> dialogs;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so rows inserted
    // or sequences created by one test are not there for the next.
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        db->exec(QStringLiteral("create table pq_entidade (codigo numeric(9), nome text, cnpj text)"));
        // The expected counts rest on these six rows. Codes 10, 110 and 210 contain "10"; three
        // names start with "abc" in differing case (5, 10, 110); 7 has an apostrophe and an
        // accented capital; 210 is the only name ending in "Frete". Changing a row means going
        // through the expectations again.
        db->exec(QStringLiteral(
            "insert into pq_entidade values (10, 'Abcde Transportes', '11'), (110, 'ABC Cargas', '22'),"
            " (210, 'Zeta Frete', '33'), (5, 'abcissa Logística', '44'), (7, 'D''Ávila Ltda', '55'),"
            " (300, 'Mato Grosso Carnes', '66')"));
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        dialogs.reset();
        db.reset();
    }

    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row. The nine operators are the ones offered by the dialogs' second combo box.
    void predicadoDeCadaOperador_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("predicado");
        QTest::newRow("Contendo") << "Contendo" << "LIKE '%' || :V || '%'";
        QTest::newRow("Iniciado") << "Iniciado" << "LIKE :V || '%'";
        QTest::newRow("Finalizado") << "Finalizado" << "LIKE '%' || :V";
        QTest::newRow("=") << "=" << "= :V";
        QTest::newRow("<") << "<" << "< :V";
        QTest::newRow("<=") << "<=" << "<= :V";
        QTest::newRow(">") << ">" << "> :V";
        QTest::newRow(">=") << ">=" << ">= :V";
        QTest::newRow("<>") << "<>" << "<> :V";
    }
    void predicadoDeCadaOperador()
    {
        // QFETCH finds the column by the variable's name and type, so both must agree with the
        // addColumn calls.
        QFETCH(QString, operador);
        QFETCH(QString, predicado);
        TF_PesquisaGlobal5 d;
        QCOMPARE(d.Predicado(operador, QStringLiteral(":V")), predicado);
        // An operator outside the list must raise an Exception instead of giving some default
        // predicate.
        QVERIFY_THROWS_EXCEPTION(Exception, PesquisaSQL::Predicado(QStringLiteral("entre"), QStringLiteral(":V")));
    }

    // The first item differs by generation: dialog 5 starts with Iniciado, dialog 2 with Contendo.
    // The operator number passed to Open is a position in this list, so reordering the items would
    // change what existing callers preselect.
    void operadoresDeCadaGeracao()
    {
        TF_PesquisaGlobal5 d5;
        TF_PesquisaGlobal2 d2;
        QCOMPARE(d5.ComboBox2->itemText(0), QStringLiteral("Iniciado"));
        QCOMPARE(d5.ComboBox2->itemText(2), QStringLiteral("Contendo"));
        QCOMPARE(d2.ComboBox2->itemText(0), QStringLiteral("Contendo"));
        QCOMPARE(d2.ComboBox2->count(), 9);
        QCOMPARE(d5.ComboBox2->itemText(8), QStringLiteral("<>"));
        QCOMPARE(d5.B_Localiza->text(), QStringLiteral("&Localizar"));
        QCOMPARE(d5.B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
        QCOMPARE(d2.B_Pesquisa->text(), QStringLiteral("&Pesquisar"));
        QCOMPARE(d5.Caption(), QStringLiteral("Pesquisa "));
        QVERIFY(d5.RadioMaiuscula->isChecked());
        // Asks isHidden and not isVisible, because the dialog has not been shown: isVisible would
        // be false for any of its widgets, while isHidden is true only for one that was hidden on
        // purpose.
        QVERIFY(d5.B_Tabela->isHidden());
    }

    void envolveEFiltro()
    {
        // The order column arrives with blanks and must come out trimmed and quoted: "  a "
        // becomes ORDER BY "a". The quotes keep names with capitals or accents usable.
        QStringList sql = PesquisaSQL::Envolve(QStringLiteral("select 1 a"), QStringLiteral("  a "));
        QCOMPARE(sql, QStringList({"SELECT * FROM (", "select 1 a", ") PESQUISA_GLOBAL", "/* Clausula WHERE */",
                                   "/* Clausula ORDER BY */", "ORDER BY \"a\""}));
        PesquisaSQL::DefineFiltro(sql, QStringLiteral("WHERE x = 1"));
        // The second filter takes the place of the first. The two comment lines serve as markers:
        // whatever stands between them is the filter, so searches do not pile up conditions.
        PesquisaSQL::DefineFiltro(sql, QStringLiteral("WHERE y = 2"));
        QCOMPARE(sql.mid(3), QStringList({"/* Clausula WHERE */", "WHERE y = 2", "/* Clausula ORDER BY */",
                                          "ORDER BY \"a\""}));
        // An empty filter removes the old line and leaves no blank one, so the markers are next to
        // each other again.
        PesquisaSQL::DefineFiltro(sql, {});
        QCOMPARE(sql.mid(3, 2), QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
        // Without an order column the ORDER BY line is missing but its marker stays: three
        // wrapping lines and two markers make five.
        QCOMPARE(PesquisaSQL::Envolve(QStringLiteral("select 1 a")).size(), 5);
    }

    // Each search of dialog 5: the rows found, and whether the dialog
    // stayed open on the first of them or closed with the only one.
    void pesquisaDoDialogo5_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<QVariant>("resultado");

        // The number is searched as text: "10" is found in 10, 110 and 210. Sorted by Código the
        // first is 10, which is the row the driver then accepts.
        QTest::newRow("Maiúsculas Contendo over a number, several hits")
            << "Código" << "Contendo" << "RadioMaiuscula" << "10" << 3 << true << QVariant(10);
        QTest::newRow("one hit closes with that row")
            << "Código" << "=" << "RadioMaiuscula" << "210" << 1 << false << QVariant(210);
        QTest::newRow("no hit leaves an empty grid")
            << "Nome" << "Contendo" << "RadioMaiuscula" << "inexistente" << 0 << true << QVariant();
        // The typed capitals do not matter here: codes 5, 10 and 110 match, and 5 comes first in
        // the order by Código.
        QTest::newRow("Minúsculas Iniciado ABC in any case")
            << "Nome" << "Iniciado" << "RadioMinuscula" << "ABC" << 3 << true << QVariant(5);
        // With the case kept, only "ABC Cargas" starts with "ABC"; the single hit closes the
        // dialog with 110.
        QTest::newRow("Idêntico keeps the typed case")
            << "Nome" << "Iniciado" << "RadioIdentico" << "ABC" << 1 << false << QVariant(110);
        // The lower-case accented letter has to match the capital in "D'Ávila Ltda", and the
        // apostrophe must not end a string in the statement.
        QTest::newRow("an apostrophe is bound")
            << "Nome" << "Contendo" << "RadioMaiuscula" << "d'á" << 1 << false << QVariant(7);
        // The typed text ends in a blank, which must be trimmed: a pattern ending in "FRETE "
        // would not match "Zeta Frete".
        QTest::newRow("Finalizado")
            << "Nome" << "Finalizado" << "RadioMaiuscula" << "frete " << 1 << false << QVariant(210);
        QTest::newRow("Idêntico Contendo over a number")
            << "Código" << "Contendo" << "RadioIdentico" << "10" << 3 << true << QVariant(10);
        QTest::newRow("comparison over a number")
            << "Código" << ">" << "RadioIdentico" << "200" << 2 << true << QVariant(210);
    }
    void pesquisaDoDialogo5()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, operador);
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        QFETCH(bool, aberto);
        QFETCH(QVariant, resultado);

        TF_PesquisaGlobal5 d;
        Visto visto;
        // The plan is queued before Open because Open blocks until the dialog is finished. The
        // lambda holds references to locals of this slot, which stay alive through the call.
        dialogs->answerModal([&](QWidget &) {
            pesquisa(d, d.B_Localiza, coluna, operador, d.findChild<QRadioButton *>(caixa), texto);
            registra(d, visto);
            // A single hit has already closed dialog 5 at this point, and an empty grid has no row
            // to accept. B_OK is therefore clicked only for several hits, and ModalResult() then
            // reports whichever way the dialog ended.
            if (d.isVisible() && linhas > 0)
                d.B_OK->click();
            return d.ModalResult();
        });
        // The numbers are positions from 1: the field to answer, the preselected search column and
        // the preselected operator. The last argument is the initial sort, which is what makes
        // "the first row" predictable.
        const QVariant valor = d.Open(kEntidades, 1, 2, 1, pgWordSearch, QStringLiteral("Código"));
        QCOMPARE(visto.linhas, linhas);
        QCOMPARE(visto.aberto, aberto);
        // RecNo counts from 0, so this is the first row.
        if (linhas > 0)
            QCOMPARE(visto.linhaAtual, 0);
        QCOMPARE(valor.isNull(), resultado.isNull());
        if (!resultado.isNull())
            QCOMPARE(VariantText::AsInteger(valor), resultado.toInt());
        QVERIFY(!d.Query->Active());
    }

    // What a search does with the typed text before the server sees it: a
    // value that is not of the column's kind is refused with its message
    // (the dialog stays open with its rows), a number or date of the column's
    // kind is bound as one, and a LIKE pattern takes the backslash as typed.
    void valorDaPesquisa_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // empty: searched
        QTest::addColumn<int>("linhas");
        const QString numero = QStringLiteral("Valor inválido para o campo Código: informe um número.");
        // A refused search leaves the rows of the opening in place: the six from init() and the
        // one this test inserts make seven.
        QTest::newRow("letters for a number") << "Código" << "=" << "RadioIdentico" << "abc" << numero << 7;
        QTest::newRow("400 nines") << "Código" << ">" << "RadioIdentico" << QString(400, u'9') << numero << 7;
        // The text is joined from pieces because a NUL inside a plain C string literal would end
        // the conversion to QString at that point.
        QTest::newRow("NUL") << "Nome" << "Contendo" << "RadioMaiuscula" << QStringLiteral("a") + QChar(0) + "b"
                             << QStringLiteral("Valor inválido para o campo Nome: o caractere nulo não é aceito.") << 7;
        QTest::newRow("not a date") << "Data" << "=" << "RadioIdentico" << "2024-03-11"
                                    << QStringLiteral("Valor inválido para o campo Data: informe uma data no formato DD/MM/AAAA.")
                                    << 7;
        // Data is 1 March 2024 plus the code, so dates before 11 March belong to codes below 10,
        // which are 5 and 7. Read month first, the text would be 3 November and five rows would
        // match.
        QTest::newRow("a date") << "Data" << "<" << "RadioIdentico" << "11/03/2024" << QString() << 2;
        // The comma is taken as the decimal separator: 210, 300 and 400 are not below 209.5.
        QTest::newRow("decimal comma") << "Código" << ">=" << "RadioIdentico" << "209,5" << QString() << 3;
        // The same letters that Idêntico refuses for a number are accepted here, because with
        // Maiúsculas the column is compared as text; they just match nothing.
        QTest::newRow("letters compared as text") << "Código" << "=" << "RadioMaiuscula" << "abc" << QString() << 0;
        QTest::newRow("ends with a backslash") << "Nome" << "Contendo" << "RadioMaiuscula" << "TEMP\\" << QString() << 1;
        // Unlike the backslash, the underscore stays a wildcard for one character, so "AB_"
        // matches the three names starting with "abc" in any case.
        QTest::newRow("underscore keeps its meaning") << "Nome" << "Iniciado" << "RadioMaiuscula" << "AB_" << QString() << 3;
    }
    void valorDaPesquisa()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, operador);
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(int, linhas);
        db->exec(QStringLiteral("insert into pq_entidade values (400, 'C:\\TEMP\\', '77')"));
        TF_PesquisaGlobal2 d;
        Visto visto;
        dialogs->answerModal([&](QWidget &) {
            pesquisa(d, d.B_Pesquisa, coluna, operador, d.findChild<QRadioButton *>(caixa), texto);
            registra(d, visto);
            return int(mrCancel);
        });
        // A message box is planned only where one is expected. Together with the check that no
        // plan is pending, this shows that the refusal did appear.
        if (!mensagem.isEmpty())
            dialogs->answerMessage(mrOk);
        // The cast to int is needed because PostgreSQL adds whole days to a date only from an
        // integer, not from a numeric.
        d.Open(QStringLiteral("select codigo as \"Código\", nome as \"Nome\", date '2024-03-01' + codigo::int as \"Data\""
                              "  from pq_entidade"),
               1, 1, 1, pgWordSearch);
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(visto.aberto, true);
        QCOMPARE(visto.linhas, linhas);
        if (!mensagem.isEmpty()) {
            QCOMPARE(dialogs->last()->text, mensagem);
            QCOMPARE(dialogs->last()->type, TMsgDlgType::mtWarning);
        }
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from pq_entidade")).toInt(), 7);
    }

    // A search the server refuses all the same shows a message of ours and
    // puts the rows of the search before back.
    void pesquisaRecusadaPeloServidorVoltaAsLinhas()
    {
        // Fails on its third call: the open, the first search, the second one.
        db->exec(QStringLiteral("create sequence sq_chamada"));
        // A sequence does not go back when its statement fails, so calls 1 and 2 pass, 3 raises,
        // and a fourth would pass again. That leaves room for reading the earlier rows anew after
        // the failure.
        db->exec(QStringLiteral("create function falha_na_terceira() returns int language plpgsql volatile as $$"
                                " begin if nextval('sq_chamada') = 3 then raise exception 'terceira chamada'; end if;"
                                " return 1; end $$"));
        TF_PesquisaGlobal2 d;
        QStringList primeira, depois;
        dialogs->answerModal([&](QWidget &) {
            pesquisa(d, d.B_Pesquisa, QStringLiteral("Nome"), QStringLiteral("Iniciado"), d.RadioMaiuscula, QStringLiteral("ab"));
            primeira = valoresColuna(*d.Query, 0);
            pesquisa(d, d.B_Pesquisa, QStringLiteral("Nome"), QStringLiteral("Iniciado"), d.RadioMaiuscula, QStringLiteral("z"));
            depois = valoresColuna(*d.Query, 0);
            return int(mrCancel);
        });
        dialogs->answerMessage(mrOk);
        // The call sits in a subquery that does not depend on the row, so it is evaluated once per
        // statement. Called directly in the condition, the volatile function could run for each
        // row and reach 3 during the opening.
        d.Open(QStringLiteral("select codigo as \"Código\", nome as \"Nome\" from pq_entidade"
                              " where (select falha_na_terceira()) = 1"),
               1, 2, 1, pgWordSearch);
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(dialogs->last()->text, QStringLiteral("Não foi possível pesquisar com esse valor. Por favor, verifique!"));
        QCOMPARE(primeira.size(), 3);
        QCOMPARE(depois, primeira);
    }

    // Dialog 2 differs from dialog 5 in two ways: its search button is enabled with an empty text,
    // and a single hit leaves it open, so the driver has to click B_OK itself.
    void dialogo2ComUmaLinhaFicaAberto()
    {
        TF_PesquisaGlobal2 d;
        Visto visto;
        bool habilitado = false;
        d.Word_Search->clear();
        dialogs->answerModal([&](QWidget &) {
            habilitado = d.B_Pesquisa->isEnabled();
            pesquisa(d, d.B_Pesquisa, QStringLiteral("Código"), QStringLiteral("="), d.RadioMaiuscula,
                     QStringLiteral("210"));
            registra(d, visto);
            d.B_OK->click();
            return d.ModalResult();
        });
        const QVariant valor = d.Open(kEntidades, 2, 2, 1, pgWordSearch);
        QVERIFY(habilitado);
        QCOMPARE(visto.linhas, 1);
        QVERIFY(visto.aberto);
        QCOMPARE(valor.toString(), QStringLiteral("Zeta Frete"));
    }

    void dialogo2EnterNaGradeEscolhe()
    {
        TF_PesquisaGlobal2 d;
        bool fechou = false;
        dialogs->answerModal([&](QWidget &) {
            // Qt gives keyboard focus only inside the active window, so the dialog is activated
            // before the grid asks for it.
            QApplication::setActiveWindow(&d);
            d.DBGrid1->setFocus();
            d.Query->SetRecNo(1);
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
            fechou = !d.isVisible();
            return d.ModalResult();
        });
        // The order by codigo puts 5 and 7 first, so record 1, counted from 0, is code 7.
        QCOMPARE(d.Open(kEntidades + QStringLiteral(" order by codigo"), 2, 2, 1, pgSingle).toString(),
                 QStringLiteral("D'Ávila Ltda"));
        QVERIFY(fechou);
    }

    // An empty text with Contendo gives a pattern of wildcards only, which any non-null name
    // matches, so all six rows remain.
    void dialogo2ContendoVazioMostraTudo()
    {
        TF_PesquisaGlobal2 d;
        Visto visto;
        dialogs->answerModal([&](QWidget &) {
            pesquisa(d, d.B_Pesquisa, QStringLiteral("Nome"), QStringLiteral("Contendo"), d.RadioMaiuscula, {});
            registra(d, visto);
            return int(mrCancel);
        });
        QVERIFY(d.Open(kEntidades, 1, 2, 1, pgWordSearch).isNull());
        QCOMPARE(visto.linhas, 6);
    }

    void localizaSoComTexto()
    {
        TF_PesquisaGlobal5 d;
        // The flags start at the opposite of what is expected, so the checks fail if the driver
        // does not run.
        bool vazio = true, comTexto = false;
        int linhas = -1;
        dialogs->answerModal([&](QWidget &) {
            d.Word_Search->clear();
            vazio = d.B_Localiza->isEnabled();
            // Enter in the text box reaches the search without the button, so the empty text has
            // to be handled on this path too: the six rows must stay.
            Q_EMIT d.Word_Search->returnPressed();
            linhas = d.Query->RecordCount();
            d.Word_Search->setText(QStringLiteral("x"));
            comTexto = d.B_Localiza->isEnabled();
            return int(mrCancel);
        });
        QVERIFY(d.Open(kEntidades, 1, 1, 3, pgWordSearch, {}).isNull());
        QVERIFY(!vazio);
        QVERIFY(comTexto);
        QCOMPARE(linhas, 6);
    }

    // Checks that sorting and filtering are independent: a title click changes the order and keeps
    // the current search, here the three names containing "ab".
    void ordemInicialETituloMantemPesquisa()
    {
        TF_PesquisaGlobal5 d;
        QStringList inicio, porNome, porNomeComPesquisa;
        dialogs->answerModal([&](QWidget &) {
            inicio = valoresColuna(*d.Query, 0);
            clicaTitulo(d.DBGrid1, QStringLiteral("Nome"));
            porNome = valoresColuna(*d.Query, 1);
            pesquisa(d, d.B_Localiza, QStringLiteral("Nome"), QStringLiteral("Contendo"), d.RadioMaiuscula,
                     QStringLiteral("ab"));
            // Goes through another column first, so the following click on Nome has to restore
            // that order and does not find it already in place.
            clicaTitulo(d.DBGrid1, QStringLiteral("CNPJ"));
            clicaTitulo(d.DBGrid1, QStringLiteral("Nome"));
            porNomeComPesquisa = valoresColuna(*d.Query, 1);
            return int(mrCancel);
        });
        QVERIFY(d.Open(kEntidades, 1, 2, 3, pgWordSearch, QStringLiteral(" Código ")).isNull());
        // The order is numeric; sorted as text, "10" would come before "5".
        QCOMPARE(inicio, QStringList({"5", "7", "10", "110", "210", "300"}));
        QCOMPARE(porNome.first(), QStringLiteral("ABC Cargas"));
        // The test database sorts by code point (C collation).
        QCOMPARE(porNome.last(), QStringLiteral("abcissa Logística"));
        QCOMPARE(porNomeComPesquisa, QStringList({"ABC Cargas", "Abcde Transportes", "abcissa Logística"}));
    }

    // A second click on the same title does not reverse the order in dialog 5, whereas the oldest
    // dialog does reverse it. Opening sorted by Nome makes the first click a real change.
    void tituloOrdenaSempreAscendente()
    {
        TF_PesquisaGlobal5 d;
        QStringList primeira, segunda;
        dialogs->answerModal([&](QWidget &) {
            clicaTitulo(d.DBGrid1, QStringLiteral("Código"));
            primeira = valoresColuna(*d.Query, 0);
            clicaTitulo(d.DBGrid1, QStringLiteral("Código"));
            segunda = valoresColuna(*d.Query, 0);
            return int(mrCancel);
        });
        d.Open(kEntidades, 1, 2, 3, pgSingle, QStringLiteral("Nome"));
        QCOMPARE(primeira, QStringList({"5", "7", "10", "110", "210", "300"}));
        QCOMPARE(segunda, primeira);
    }

    // The row identifier: hidden and left out of dialog 5's search list
    // (after the preselection), shown and offered in dialog 2.
    void rowIdDeCadaGeracao_data()
    {
        QTest::addColumn<int>("geracao");
        QTest::addColumn<QStringList>("colunasPesquisa");
        QTest::addColumn<QStringList>("colunasVisiveis");
        QTest::addColumn<QString>("escolhida");
        QTest::newRow("dialog 5") << 5 << QStringList({"codigo", "nome"}) << QStringList({"codigo", "nome"})
                                  << "nome";
        QTest::newRow("dialog 2") << 2 << QStringList({"rowid", "codigo", "nome"})
                                  << QStringList({"rowid", "codigo", "nome"}) << "nome";
    }
    void rowIdDeCadaGeracao()
    {
        QFETCH(int, geracao);
        QFETCH(QStringList, colunasPesquisa);
        QFETCH(QStringList, colunasVisiveis);
        QFETCH(QString, escolhida);
        // The unquoted alias is folded to lower case by PostgreSQL, which is why the expected
        // lists say "rowid".
        const QString sql = QStringLiteral("select ctid::text as RowId, codigo, nome from pq_entidade where codigo = :codigo");
        Visto visto;
        QVariant valor;
        // Builds the same driver for either dialog type. It keeps a reference to the dialog, so
        // the dialog must live until Open has returned, as it does in both branches.
        auto driver = [&](TPesquisaGlobalBase &d) {
            return [&](QWidget &) {
                registra(d, visto);
                d.B_OK->click();
                return d.ModalResult();
            };
        };
        // The two generations take the parameter name differently: dialog 5 without the colon,
        // dialog 2 with it. Column 3 is counted with the row identifier included; in dialog 5's
        // shortened list of two, position 3 would not exist.
        if (geracao == 5) {
            TF_PesquisaGlobal5 d;
            dialogs->answerModal(driver(d));
            valor = d.Open(sql, 1, 3, 1, pgWordSearch, {}, {{QStringLiteral("codigo"), 110}});
        } else {
            TF_PesquisaGlobal2 d;
            dialogs->answerModal(driver(d));
            valor = d.Open(sql, 1, 3, 1, pgWordSearch, {{QStringLiteral(":codigo"), 110}});
        }
        QCOMPARE(visto.colunasPesquisa, colunasPesquisa);
        QCOMPARE(visto.colunasVisiveis, colunasVisiveis);
        QCOMPARE(visto.colunaEscolhida, escolhida);
        QCOMPARE(visto.linhas, 1);
        // ResultField 1 answers the first column even when it is not offered.
        QVERIFY(valor.toString().startsWith(QLatin1Char('(')));
    }

    void listaSemPainelEOperadorPreselecionado()
    {
        TF_PesquisaGlobal5 d;
        bool painel = true, botao = true;
        QString operador;
        dialogs->answerModal([&](QWidget &) {
            // Visibility is read inside the driver, since isVisible is false for a child whenever
            // its dialog is not shown.
            painel = d.Panel1->isVisible();
            botao = d.B_Localiza->isVisible();
            return int(mrCancel);
        });
        QVERIFY(d.Open(kEntidades, 1, 1, 1, pgSingle, {}).isNull());
        QVERIFY(!painel);
        QVERIFY(!botao);
        QVERIFY(!d.Localizar1->isEnabled());

        // The same dialog object is opened a second time, so the search panel hidden by pgSingle
        // must come back with pgWordSearch. Operator 5, counted from 1, is "<" in dialog 5's list.
        dialogs->answerModal([&](QWidget &) {
            operador = d.ComboBox2->currentText();
            painel = d.Panel1->isVisible();
            return int(mrCancel);
        });
        d.Open(kEntidades, 1, 1, 5, pgWordSearch, {});
        QCOMPARE(operador, QStringLiteral("<"));
        QVERIFY(painel);
    }

    void duploCliqueEscolheALinhaAtual()
    {
        TF_PesquisaGlobal5 d;
        dialogs->answerModal([&](QWidget &) {
            // In the order by Código the codes start 5, 7, 10, so record 2 is "Abcde Transportes".
            d.Query->SetRecNo(2);
            d.DBGrid1->OnDblClick();
            return d.ModalResult();
        });
        QCOMPARE(d.Open(kEntidades, 2, 1, 1, pgSingle, QStringLiteral("Código")).toString(),
                 QStringLiteral("Abcde Transportes"));
    }

    // The oldest dialog: its modes, its results and its sort.
    void dialogoAntigoModos_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("Conteúdo") << "RadioConteudo" << "%ABC%";
        QTest::newRow("Iniciado por") << "RadioIniciado" << "ABC%";
        QTest::newRow("Finalizado por") << "RadioFinalizado" << "%ABC";
    }
    // The dialog trims and upper-cases the text and adds the wildcards on the side the mode leaves
    // open: "  abc " becomes ABC% for Iniciado. The statement must upper-case its own column to
    // match.
    void dialogoAntigoModos()
    {
        QFETCH(QString, modo);
        QFETCH(QString, valor);
        TF_PesquisaGlobal d;
        d.findChild<QRadioButton *>(modo)->setChecked(true);
        d.Word_Search->setText(QStringLiteral("  abc "));
        QCOMPARE(d.ValorWordSearch(), valor);
    }

    // This generation takes its statement, result field and search flag from members, so they are
    // set before Open. The statement has to contain :WordSearch itself; before any search, its
    // value lets all six rows through.
    void dialogoAntigoPesquisaEResultados()
    {
        TF_PesquisaGlobal d;
        d.Query->SQL.SetText(QStringLiteral(
            "select codigo, nome, cnpj from pq_entidade where upper(nome) like :WordSearch order by codigo"));
        d.ResultField = 2;
        d.WordSearch = true;
        int antes = -1, depois = -1;
        dialogs->answerModal([&](QWidget &) {
            antes = d.Query->RecordCount();
            d.RadioIniciado->setChecked(true);
            d.Word_Search->setText(QStringLiteral("abc"));
            d.B_Pesquisa->click();
            depois = d.Query->RecordCount();
            // The search leaves codes 5, 10 and 110 in that order, so record 1 is code 10.
            d.Query->SetRecNo(1);
            d.B_OK->click();
            return d.ModalResult();
        });
        QCOMPARE(d.Open().toString(), QStringLiteral("Abcde Transportes"));
        QCOMPARE(antes, 6);
        QCOMPARE(depois, 3);
        // GetResults counts from 1 and still answers after the query is closed. Positions outside
        // the three columns, here 0 and 4, give null.
        QCOMPARE(VariantText::AsInteger(d.GetResults(1)), 10);
        QCOMPARE(d.GetResults(3).toString(), QStringLiteral("11"));
        QVERIFY(d.GetResults(4).isNull());
        QVERIFY(d.GetResults(0).isNull());
        QVERIFY(!d.Query->Active());
    }

    void dialogoAntigoOrdenaPor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        // An existing sort by another column is cut off and replaced, while the condition before
        // it is kept.
        QTest::newRow("filter kept, ascending")
            << "select a from t WHERE a like :WordSearch order by b"
            << "select a from t WHERE a like :WordSearch  order by \"a\" ASC /* ORDER ASC */";
        // The direction is remembered in the statement itself: the trailing ORDER ASC comment is
        // what makes the next click descend.
        QTest::newRow("second click descends")
            << "select a from t where x = 1 order by \"a\" ASC /* ORDER ASC */"
            << "select a from t where x = 1  order by \"a\" DESC /* ORDER DESC */";
        QTest::newRow("no filter") << "select a from t" << "select a from t order by \"a\" ASC /* ORDER ASC */";
    }
    void dialogoAntigoOrdenaPor()
    {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        // Both sides are simplified, so differences in blanks between the joined parts do not
        // count.
        QCOMPARE(TF_PesquisaGlobal::OrdenaPor(sql, QStringLiteral("a")).simplified(), esperado.simplified());
    }

    void dialogoAntigoTituloOrdenaEInverte()
    {
        TF_PesquisaGlobal d;
        d.Query->SQL.SetText(QStringLiteral("select codigo, nome from pq_entidade where upper(nome) like :WordSearch"));
        d.WordSearch = true;
        QStringList asc, desc;
        dialogs->answerModal([&](QWidget &) {
            // Each of the six names contains an "a" in some case, so the search keeps all rows and
            // only the order is left to compare.
            d.Word_Search->setText(QStringLiteral("a"));
            d.B_Pesquisa->click();
            clicaTitulo(d.DBGrid1, QStringLiteral("codigo"));
            asc = valoresColuna(*d.Query, 0);
            clicaTitulo(d.DBGrid1, QStringLiteral("codigo"));
            desc = valoresColuna(*d.Query, 0);
            return int(mrCancel);
        });
        QVERIFY(d.Open().isNull());
        QCOMPARE(asc, QStringList({"5", "7", "10", "110", "210", "300"}));
        QCOMPARE(desc, QStringList({"300", "210", "110", "10", "7", "5"}));
    }

    // A sort that the server refuses must not leave the dialog with the broken statement: it
    // reports the error, puts the former text back and shows its rows again.
    void dialogoAntigoFiltroComErroRestauraOComando()
    {
        TF_PesquisaGlobal d;
        // The sort cut at the inner "order by" leaves a broken statement.
        const QString sql = QStringLiteral(
            "select codigo, nome from pq_entidade where upper(nome) like :WordSearch and codigo in "
            "(select codigo from pq_entidade order by codigo limit 3)");
        d.Query->SQL.SetText(sql);
        d.WordSearch = true;
        QString depois;
        int linhas = -1;
        dialogs->answerModal([&](QWidget &) {
            clicaTitulo(d.DBGrid1, QStringLiteral("nome"));
            // Trimmed because the text of a string list may end in a line break that the statement
            // set above does not have.
            depois = d.Query->SQL.Text().trimmed();
            linhas = d.Query->Active() ? d.Query->RecordCount() : -1;
            return int(mrCancel);
        });
        dialogs->answerMessage(mrOk);
        d.Open();
        QCOMPARE(dialogs->texts().last(), QStringLiteral("Erro no filtro!"));
        QCOMPARE(dialogs->last()->type, TMsgDlgType::mtError);
        QCOMPARE(dialogs->pendingPlans(), 0);
        QCOMPARE(depois, sql);
        // The inner query picks the three lowest codes, 5, 7 and 10, so three rows show that the
        // original statement is open again.
        QCOMPARE(linhas, 3);
    }
};

// With widgets in use, this creates the QApplication that the dialogs need before the tests run.
// The moc file is included after it because the class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_MAIN(TestPesquisa)
#include "tst_pesquisa.moc"
