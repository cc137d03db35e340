// The list window base against a real PostgreSQL: the button states of the
// rights, the criteria filter with its bound values, and the title clicks
// that rewrite the sort section.
#include "framework/C_EntryGrid5.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/core/SecoesSQL.h"
#include "platform/core/TDatabase.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Tests cut this text by position: entries 0 and 1 are the statement, 2 and 3 the markers, 4 the
// sort line. Adding or moving a line breaks those slices. The output name apelido is there because
// PostgreSQL returns it as a field but does not let a WHERE refer to it.
const QStringList kSqlLista = {
    QStringLiteral("SELECT id, nome, valor, data, grupo, upper(nome) apelido"),
    QStringLiteral("  FROM lista_teste"),
    kMarcadorWhere,
    kMarcadorOrderBy,
    QStringLiteral("ORDER BY id"),
};

// A concrete list window with both kinds of grid over the same DS_MainTable, so one fixture can
// exercise the title clicks of the classic grid and those of the table view.
class ListaTeste : public TF_EntryGrid5
{
public:
    explicit ListaTeste(const QStringList &sql = kSqlLista)
    {
        // The statement goes in while the window is still closed, because showing it opens
        // MainTable: the tests read rows right after show() without opening anything themselves.
        MainTable.SQL.SetLines(sql);
        Grade = new TDBGrid(Client());
        Grade->setObjectName(QStringLiteral("DBGrid1"));
        Grade->SetDataSource(DS_MainTable);
        Vista = new TcxGridDBTableView(Client());
        Vista->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        // The order of these two columns matters: tableViewTitleClicksAlternate takes Columns(1)
        // and expects NOME.
        Vista->AddColumn(QStringLiteral("ID"), QStringLiteral("Código"));
        Vista->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        Vista->DataController.SetDataSource(DS_MainTable);
        Grid = Grade;
    }
    TDBGrid *Grade;
    TcxGridDBTableView *Vista;
};

// One row of the dialog's Q_Criterio, held as text just as a user would type it. valor2 carries
// the upper end of an ENTRE range and is left empty by the other operators.
struct Criterio
{
    QString conector, campo, operador, valor1, valor2;
};

// The dialog's driver: types the criteria into Q_Criterio and clicks OK.
std::function<int(QWidget &)> preencheCriterios(const QList<Criterio> &criterios, int *vistos = nullptr)
{
    // The criteria are captured by copy, so the driver can be queued and run after the caller's
    // temporary list is gone. vistos is a bare pointer and must still be alive when the dialog
    // runs. The cast is unchecked, so queue this driver for the filter dialog alone.
    return [criterios, vistos](QWidget &w) {
        auto &f = static_cast<TF_FiltroGlobal2 &>(w);
        // Counted before the rows are replaced, so the number is what the dialog brought along
        // from an earlier filter.
        if (vistos)
            *vistos = f.Q_Criterio.RecordCount();
        // Three uses: with criteria, the old rows are replaced by them; with an empty list and no
        // vistos, the rows are wiped and an empty filter is confirmed; with an empty list and
        // vistos, the rows stay untouched and are merely counted.
        if (!criterios.isEmpty() || !vistos) {
            f.Q_Criterio.EmptyDataSet();
            for (const Criterio &c : criterios) {
                f.Q_Criterio.Append();
                f.Q_Criterio.FieldByName(QStringLiteral("CONECTOR")).SetAsString(c.conector);
                f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString(c.campo);
                f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(c.operador);
                f.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(c.valor1);
                f.Q_Criterio.FieldByName(QStringLiteral("VALOR2")).SetAsString(c.valor2);
                f.Q_Criterio.Post();
            }
        }
        // An accepted filter closes the dialog with its result, while refused criteria leave
        // ModalResult at mrNone. badValueKeepsTheDialogOpen relies on that difference.
        QTest::mouseClick(f.B_OK1, Qt::LeftButton);
        return f.ModalResult();
    };
}

// Collects the ids in the order the rows came back, so a comparison with a list checks the sort as
// well as the selection.
QList<int> ids(TQuery &q)
{
    QList<int> result;
    for (int row = 0; row < q.RecordCount(); ++row)
        result << q.ValueAt(row, q.FieldByName(QStringLiteral("id")).Index()).toInt();
    return result;
}

} // namespace


// Qt Test calls init() and cleanup() around each test function and around each of its data rows,
// so a test may rename functions, delete rows or add them without upsetting the next one.
class TestEntryGrid5 : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    // The window comes back already shown, hence with its rights read and its rows loaded. The
    // deleter calls Free() instead of delete. Tests that must prepare something between creation
    // and show build the window themselves.
    std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> abreLista(const QStringList &sql = kSqlLista)
    {
        std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> lista(TForm::Create<ListaTeste>(sql),
                                                                   [](ListaTeste *l) { l->Free(); });
        lista->show();
        return lista;
    }

    // The arguments are denials: 1 takes the right away, 0 grants it. Call it before the window is
    // created, so that the window finds these values when it asks for its rights.
    void direitos(int noInsert, int noUpdate, int noDelete)
    {
        db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_insert(%1), kaldo_pkg_kaldo.set_no_update(%2),"
                                " kaldo_pkg_kaldo.set_no_delete(%3)")
                     .arg(noInsert)
                     .arg(noUpdate)
                     .arg(noDelete));
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<DbFixture>();
        db->dataBase();
        db->exec(QStringLiteral("create table lista_teste (id bigint primary key, nome varchar(40),"
                                " valor numeric(15,2), data timestamp(0), grupo integer)"));
        // The rows are picked for the edge cases: ids 1, 10 and 12 share a first digit, 10.50
        // tests a strict comparison, 08:00 and 00:00 separate a date from its midnight, and row 10
        // has a null valor and a null data.
        db->exec(QStringLiteral(
            "insert into lista_teste values"
            " (1, 'ALFA', 10.50, '2024-03-01 08:00', 1), (2, 'BETA', 20, '2024-03-02 00:00', 1),"
            " (3, 'GAMA', 30, '2024-03-03 12:00', 2), (10, 'DELTA ALFA', null, null, 2),"
            " (12, 'EPSILON', 5, '2024-02-28 00:00', 1)"));
    }
    // The windows are locals of the test functions, so they are already freed when the fixture
    // goes away here, even after a failed check that returned early.
    void cleanup() { db.reset(); }

    // Each QString column is a set of letters, one per right or button. The rows pair a hidden
    // button with an empty and a filled list, because hidden buttons follow different rules
    // depending on which one it is and whether there are rows.
    void buttonsFollowRightsAndRows_data()
    {
        QTest::addColumn<bool>("comLinhas");
        QTest::addColumn<QString>("negados");   // I, U, D
        QTest::addColumn<QString>("ocultos");   // N(ovo), A(ltera), E(xclui), P(rint)
        QTest::addColumn<QString>("desligadosAntes");
        QTest::addColumn<QString>("ligados");  // expected enabled: N A E P

        QTest::newRow("rows, every right") << true << "" << "" << "" << "NAEP";
        QTest::newRow("empty, every right") << false << "" << "" << "" << "N";
        QTest::newRow("rows, no insert") << true << "I" << "" << "" << "AEP";
        QTest::newRow("rows, no delete") << true << "D" << "" << "" << "NAP";
        QTest::newRow("rows, no update changes nothing here") << true << "U" << "" << "" << "NAEP";
        // A hidden New button starts disabled and still ends up enabled, since its state depends
        // on the insert right and not on its visibility.
        QTest::newRow("hidden new follows the insert right") << true << "" << "N" << "N" << "NAEP";
        QTest::newRow("hidden new without insert right") << false << "I" << "N" << "" << "";
        QTest::newRow("hidden change and print left alone, rows") << true << "" << "AP" << "AP" << "NE";
        // With no rows, visible change and print buttons would be switched off, as in the "empty,
        // every right" row. Hidden ones keep the enabled state they started with, so A and P
        // remain next to N.
        QTest::newRow("hidden change and print left alone, empty") << false << "" << "AP" << "" << "NAP";
        // The hidden delete button starts enabled and is switched off when there are rows, but the
        // next row shows it keeping its state when the list is empty.
        QTest::newRow("hidden delete disabled with rows") << true << "" << "E" << "" << "NAP";
        QTest::newRow("hidden delete left alone when empty") << false << "" << "E" << "" << "NE";
    }
    void buttonsFollowRightsAndRows()
    {
        QFETCH(bool, comLinhas);
        QFETCH(QString, negados);
        QFETCH(QString, ocultos);
        QFETCH(QString, desligadosAntes);
        QFETCH(QString, ligados);
        if (!comLinhas)
            db->exec(QStringLiteral("delete from lista_teste"));
        direitos(negados.contains('I'), negados.contains('U'), negados.contains('D'));

        // abreLista() is no use here: visibility and the starting enabled states have to be set
        // after creation and before show(), which works out the final states.
        std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> lista(TForm::Create<ListaTeste>(),
                                                                   [](ListaTeste *l) { l->Free(); });
        const QList<QPair<QChar, QToolButton *>> botoes = {
            {'N', lista->B_Novo}, {'A', lista->B_Altera}, {'E', lista->B_Exclui}, {'P', lista->B_Print}};
        for (const auto &[letra, botao] : botoes) {
            lista->SetButtonVisible(botao, !ocultos.contains(letra));
            botao->setEnabled(!desligadosAntes.contains(letra));
        }
        lista->show();
        QCOMPARE(lista->NO_Insert, negados.contains('I'));
        QCOMPARE(lista->NO_Update, negados.contains('U'));
        QCOMPARE(lista->NO_Delete, negados.contains('D'));
        // The letters are added in the order of botoes, so the expected strings must be spelled in
        // the order N, A, E, P or the comparison fails.
        QString visto;
        for (const auto &[letra, botao] : botoes) {
            if (botao->isEnabled())
                visto += letra;
        }
        QCOMPARE(visto, ligados);
        // The menu entries have to mirror their buttons; otherwise a denied action could still be
        // started from the menu.
        QCOMPARE(lista->Novo1->isEnabled(), lista->B_Novo->isEnabled());
        QCOMPARE(lista->Altera1->isEnabled(), lista->B_Altera->isEnabled());
        QCOMPARE(lista->Exclui1->isEnabled(), lista->B_Exclui->isEnabled());
        QCOMPARE(lista->Imprime1->isEnabled(), lista->B_Print->isEnabled());
        QVERIFY(!lista->ButtonVisible(lista->B_Pesquisa_Principal));
    }

    void captionsHintsAndShortcuts()
    {
        auto lista = abreLista();
        QCOMPARE(lista->B_Novo->text(), QStringLiteral("&Novo"));
        QCOMPARE(lista->B_Novo->toolTip(), QStringLiteral("Cria um novo registro"));
        QCOMPARE(lista->B_Print->toolTip(), QStringLiteral("Imprime relatório de conferência"));
        QCOMPARE(lista->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
        QCOMPARE(lista->Altera1->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
        QCOMPARE(lista->Exclui1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(lista->Filtro1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(TF_EntryGrid5::IDS_0(), QStringLiteral("Listagem "));
    }

    // Renaming the function makes the rights query fail on the server. Without known rights the
    // window must neither appear nor open its table, and the error has to reach the application's
    // handler.
    void rightsQueryFailingKeepsTheWindowClosed()
    {
        db->exec(QStringLiteral("alter function kaldo_pkg_kaldo.get_no_insert() rename to get_no_insert_x"));
        QString erro;
        TApplication::Instance().SetOnException([&](const std::exception &e) { erro = QString::fromUtf8(e.what()); });
        auto lista = abreLista();
        // Events are processed while the handler is still installed, so an error or a hide that
        // was queued arrives before the checks.
        QCoreApplication::processEvents();
        // The handler holds a reference to the local erro. It is removed before the first QVERIFY,
        // which may return from the function and leave that reference dangling.
        TApplication::Instance().SetOnException(nullptr);
        QVERIFY(erro.contains(QLatin1String("get_no_insert")));
        QVERIFY(!lista->isVisible());
        QVERIFY(!lista->MainTable.Active());
    }

    // parametros is the number of bound values the criteria should produce. It shows that a value
    // travelled as a parameter and was not written into the statement.
    void filterBindsEveryValueByItsField_data()
    {
        QTest::addColumn<QList<Criterio>>("criterios");
        QTest::addColumn<QList<int>>("esperados");
        QTest::addColumn<int>("parametros");

        QTest::newRow("equal text") << QList<Criterio>{{"E", "nome", "IGUAL", "BETA", ""}} << QList<int>{2} << 1;
        // The capitals must resolve to the field nome and the blanks around BETA must go, since
        // PostgreSQL would not find ' BETA ' equal to 'BETA' in a varchar.
        QTest::newRow("field name in capitals") << QList<Criterio>{{"E", "NOME", "IGUAL", " BETA ", ""}}
                                                << QList<int>{2} << 1;
        QTest::newRow("starts with") << QList<Criterio>{{"E", "nome", "INICIADO", "GA", ""}} << QList<int>{3} << 1;
        QTest::newRow("ends with") << QList<Criterio>{{"E", "nome", "FINALIZADO", "ALFA", ""}} << QList<int>{1, 10}
                                   << 1;
        QTest::newRow("contains") << QList<Criterio>{{"E", "nome", "CONTENDO", "LF", ""}} << QList<int>{1, 10} << 1;
        // The member list is split at the commas and its blanks dropped: "1, 3,12" gives 1, 3 and
        // 12, each with a parameter of its own.
        QTest::newRow("in, one number per member") << QList<Criterio>{{"E", "id", "DENTRO", "1, 3,12", ""}}
                                                   << QList<int>{1, 3, 12} << 3;
        QTest::newRow("null binds nothing") << QList<Criterio>{{"E", "valor", "NULO", "", ""}} << QList<int>{10} << 0;
        QTest::newRow("starts with on a number compares its text")
            << QList<Criterio>{{"E", "id", "INICIADO", "1", ""}} << QList<int>{1, 10, 12} << 1;
        // "10,5" is read as 10.5. Row 1 holds exactly 10.50 and fails the strict test, row 12 with
        // 5 is below it, and the null of row 10 never compares as true, which leaves 2 and 3.
        QTest::newRow("greater, decimal comma") << QList<Criterio>{{"E", "valor", "MAIOR", "10,5", ""}}
                                                << QList<int>{2, 3} << 1;
        // Both ends mean 00:00 of their day. Row 1 at 08:00 on 1 March lies inside and row 2 sits
        // exactly on the upper end; a row later on 2 March would fall outside.
        QTest::newRow("between two dates at midnight")
            << QList<Criterio>{{"E", "data", "ENTRE", "01/03/2024", "02/03/2024"}} << QList<int>{1, 2} << 2;
        QTest::newRow("date equal is midnight") << QList<Criterio>{{"E", "data", "IGUAL", "02/03/2024", ""}}
                                                << QList<int>{2} << 1;
        // The first connector has no effect. AND binds tighter than OR, so this reads grupo = 2 OR
        // (id = 1 AND valor <= 10.5): rows 3 and 10 come from the group, row 1 from the rest.
        // Grouping the OR first would leave row 1 alone.
        QTest::newRow("E, OU, E") << QList<Criterio>{{"OU", "grupo", "IGUAL", "2", ""},
                                                     {"OU", "id", "IGUAL", "1", ""},
                                                     {"E", "valor", "MENOR IGUAL", "10,5", ""}}
                                  << QList<int>{1, 3, 10} << 3;
        QTest::newRow("different") << QList<Criterio>{{"E", "grupo", "DIFERENTE", "1", ""}} << QList<int>{3, 10} << 1;
        // Bound as a whole, the text equals no nome and the list is empty. Written into the
        // statement, its quotes would close the literal and the OR would let every row through.
        QTest::newRow("a quote in a value stays a value")
            << QList<Criterio>{{"E", "nome", "IGUAL", "X' OR 'a'='a", ""}} << QList<int>{} << 1;
    }
    void filterBindsEveryValueByItsField()
    {
        QFETCH(QList<Criterio>, criterios);
        QFETCH(QList<int>, esperados);
        QFETCH(int, parametros);
        auto lista = abreLista();
        ScriptedDialogs dialogs;
        // The answer is queued before the click because the dialog is modal: the click does not
        // return until the dialog has been answered.
        dialogs.answerModal(preencheCriterios(criterios));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        // Nothing left in the queue proves that the dialog really appeared and used the plan.
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(ids(lista->MainTable), esperados);
        const QStringList sql = lista->MainTable.SQL.Lines();
        QCOMPARE(sql.mid(0, 2), kSqlLista.mid(0, 2));
        // The criteria are written between the two markers, starting with a line that holds just
        // "WHERE ", so the first criterion always stands at index 4 for this statement.
        QCOMPARE(sql.mid(2, 2), (QStringList{kMarcadorWhere, QStringLiteral("WHERE ")}));
        QCOMPARE(sql.mid(sql.size() - 2), (QStringList{kMarcadorOrderBy, QStringLiteral("ORDER BY id")}));
        QCOMPARE(lista->MainTable.Params.Count(), parametros);
        const QString texto = lista->MainTable.SQL.Text();
        // Text values and LIKE masks are bound too, so not a single quote may appear in the
        // statement.
        QVERIFY2(!texto.contains(QLatin1Char('\'')), qPrintable(texto));
        for (const Criterio &c : criterios) {
            const QString valor = c.valor1.trimmed();
            // Values such as "1" or "2" are skipped, since they would be found in a parameter name
            // like filtro_1. An empty value is skipped as well, because every string contains the
            // empty one.
            if (valor.contains(QRegularExpression(QStringLiteral("[A-Z/,]"))))
                QVERIFY2(!texto.contains(valor), qPrintable(texto));
        }
        // An accepted filter leaves its criteria in the list window, from where the next opening
        // of the dialog takes them.
        QCOMPARE(lista->Q_Criterio_Filtro2.RecordCount(), int(criterios.size()));
    }

    // The other filter tests write straight into Q_Criterio; this one goes through the navigator,
    // the combo boxes and the edit, so it covers the link between the controls and the data set.
    void filterTypedThroughTheDialogsControls()
    {
        auto lista = abreLista();
        ScriptedDialogs dialogs;
        QString campoPadrao;
        QStringList campos;
        dialogs.answerModal([&](QWidget &w) {
            auto &f = static_cast<TF_FiltroGlobal2 &>(w);
            QTest::mouseClick(f.DBNavigator1->findChild<QToolButton *>(QStringLiteral("nbInsert")), Qt::LeftButton);
            // Read before anything is chosen: a new row should already point at the first field of
            // the list.
            campoPadrao = f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).AsString();
            for (int i = 0; i < f.DBComboBox1->count(); ++i)
                campos << f.DBComboBox1->itemText(i);
            const int nome = f.DBComboBox1->findData(QStringLiteral("nome"));
            f.DBComboBox1->setCurrentIndex(nome);
            // Qt emits activated() for a choice made by the user but not for setCurrentIndex(), so
            // the signal is sent by hand to make the dialog store the choice. The operator box
            // below needs the same.
            Q_EMIT f.DBComboBox1->activated(nome);
            const int contendo = f.DBComboBox2->findText(QStringLiteral("CONTENDO"));
            f.DBComboBox2->setCurrentIndex(contendo);
            Q_EMIT f.DBComboBox2->activated(contendo);
            f.DBEdit1->setFocus();
            // There is no Post() after the typing: the row is still being edited when OK is
            // clicked, and its value must reach the filter all the same.
            QTest::keyClicks(f.DBEdit1, QStringLiteral("LF"));
            QTest::mouseClick(f.B_OK1, Qt::LeftButton);
            return f.ModalResult();
        });
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(campoPadrao, QStringLiteral("id"));
        QCOMPARE(campos, (QStringList{"id", "nome", "valor", "data", "grupo", "apelido"}));
        QCOMPARE(ids(lista->MainTable), (QList<int>{1, 10}));
        QCOMPARE(lista->MainTable.SQL.Lines().value(4), QStringLiteral("  \"nome\" LIKE :filtro_1"));
    }

    // The first line loses its connector even though it was given as OU. NOME comes out as "nome"
    // because PostgreSQL takes a quoted name literally, and IS NULL uses up no parameter number,
    // so the members of IN get 2 and 3.
    void connectorsAndQuotingOfTheLines()
    {
        auto lista = abreLista();
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({{"OU", "NOME", "IGUAL", "A", ""},
                                               {"OU", "id", "NULO", "", ""},
                                               {"E", "grupo", "DENTRO", "1,2", ""}}));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        const QStringList sql = lista->MainTable.SQL.Lines();
        QCOMPARE(sql.mid(4, 3), (QStringList{QStringLiteral("  \"nome\" = :filtro_1"),
                                             QStringLiteral("OR  \"id\" IS NULL"),
                                             QStringLiteral("AND  \"grupo\" IN (:filtro_2, :filtro_3)")}));
    }

    // The statement already has a parameter called filtro_1, the very name the filter would use
    // first. The new value must take filtro_2, and the old one must keep its 1 when the statement
    // is rewritten.
    void ownParameterKeepsItsValueAndNamesDoNotClash()
    {
        // The statement's own WHERE is inside the subselect, so at the outer level the filter
        // begins a WHERE of its own.
        const QStringList sql = {QStringLiteral("SELECT * FROM (SELECT id, nome, grupo FROM lista_teste"),
                                 QStringLiteral("  WHERE grupo = :filtro_1) t"), kMarcadorWhere, kMarcadorOrderBy,
                                 QStringLiteral("ORDER BY id")};
        std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> lista(TForm::Create<ListaTeste>(sql),
                                                                   [](ListaTeste *l) { l->Free(); });
        // Must be set before show(), which opens the table: group 1 then gives rows 1, 2 and 12,
        // and the filter id > 1 reduces them to 2 and 12.
        lista->MainTable.ParamByName(QStringLiteral("filtro_1")).SetAsInteger(1);
        lista->show();
        QCOMPARE(ids(lista->MainTable), (QList<int>{1, 2, 12}));
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({{"E", "id", "MAIOR", "1", ""}}));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(ids(lista->MainTable), (QList<int>{2, 12}));
        QCOMPARE(lista->MainTable.ParamByName(QStringLiteral("filtro_1")).AsInteger(), 1);
        QVERIFY(lista->MainTable.SQL.Text().contains(QLatin1String("\"id\" > :filtro_2")));
    }

    // An empty mensagem does not mean that no message is expected: it marks the case that gets
    // past the dialog's own checks and is refused by the server.
    void refusedCriteriaLeaveTheListAsItWas_data()
    {
        QTest::addColumn<Criterio>("criterio");
        QTest::addColumn<QString>("mensagem");
        const QString data = QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");
        const QString criterio = QStringLiteral("Erro no Critério de Seleção!");
        QTest::newRow("ISO date") << Criterio{"E", "data", "IGUAL", "2024-03-01", ""} << data;
        // The first date is valid and the second names a day that does not exist, so both ends of
        // the range have to be checked.
        QTest::newRow("second date of a range") << Criterio{"E", "data", "ENTRE", "01/03/2024", "31/02/2024"} << data;
        QTest::newRow("not a field of the list") << Criterio{"E", "senha", "IGUAL", "1", ""} << criterio;
        QTest::newRow("a name that breaks out of its quotes")
            << Criterio{"E", "id\" = 1 OR \"id", "IGUAL", "1", ""} << criterio;
        QTest::newRow("not a number") << Criterio{"E", "valor", "MAIOR", "dez", ""} << criterio;
        QTest::newRow("unknown operator") << Criterio{"E", "id", "PARECIDO", "1", ""} << criterio;
        // An alias of the list is a field of it but not a column the WHERE sees.
        QTest::newRow("the server refuses the test") << Criterio{"E", "apelido", "IGUAL", "ALFA", ""} << QString();
    }
    void refusedCriteriaLeaveTheListAsItWas()
    {
        QFETCH(Criterio, criterio);
        QFETCH(QString, mensagem);
        // Remembered before mensagem is filled in, because the user sees the same text whether the
        // dialog or the server refused the criterion.
        const bool servidorRecusa = mensagem.isEmpty();
        if (servidorRecusa)
            mensagem = QStringLiteral("Erro no Critério de Seleção!");
        auto lista = abreLista();
        const QStringList antes = lista->MainTable.SQL.Lines();
        const QList<int> linhas = ids(lista->MainTable);
        // The dialog is created directly instead of through B_Filtro, so that its OK flag and its
        // trial query can still be inspected after the refusal.
        auto *dialogo = TForm::Create<TF_FiltroGlobal2>(lista.get());
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({criterio}));
        dialogs.answerMessage(mrOk);
        dialogo->Filtro(lista->MainTable);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(dialogs.last()->text, mensagem);
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtError);
        QVERIFY(!dialogo->OK);
        // Criteria the dialog can judge by itself must be refused before the trial query is
        // prepared. The server case is left out because it cannot fail without being sent.
        if (!servidorRecusa)
            QCOMPARE(dialogo->QryTeste.PrepareCount(), 0);  // nothing ran
        dialogo->Free();
        QCOMPARE(lista->MainTable.SQL.Lines(), antes);
        QVERIFY(lista->MainTable.Active());
        QCOMPARE(ids(lista->MainTable), linhas);
    }

    // A statement with a WHERE of its own before the markers: the criteria
    // join it with AND, bracketed, and an OR of its own is bracketed too, so
    // the filter only ever narrows the list.
    void criteriaJoinTheStatementsOwnWhere_data()
    {
        QTest::addColumn<QString>("propria");
        QTest::addColumn<QList<Criterio>>("criterios");
        QTest::addColumn<QList<int>>("esperados");
        QTest::newRow("own AND, one criterion") << QStringLiteral(" WHERE grupo = 1")
                                                << QList<Criterio>{{"E", "nome", "CONTENDO", "A", ""}} << QList<int>{1, 2};
        // The statement's own condition selects 3, 10 and 12, and of these just EPSILON starts
        // with E. Without brackets the AND would bind to id = 12 alone and rows 3 and 10 would
        // slip back in.
        QTest::newRow("own OR, one criterion") << QStringLiteral(" WHERE grupo = 2 OR id = 12")
                                               << QList<Criterio>{{"E", "nome", "INICIADO", "E", ""}} << QList<int>{12};
        // Rows 3 and 10 both belong to group 2, so nothing is left. If the criteria were not
        // bracketed, the OR would bring row 10 in past the statement's own condition.
        QTest::newRow("own AND, criteria with OU") << QStringLiteral(" WHERE grupo = 1")
                                                   << QList<Criterio>{{"E", "id", "IGUAL", "3", ""}, {"OU", "id", "IGUAL", "10", ""}}
                                                   << QList<int>{};
        // The word WHERE inside a comment must not count as a condition, so here the filter has to
        // open with "WHERE " and not with "AND (".
        QTest::newRow("own WHERE in a comment only") << QStringLiteral(" /* WHERE grupo = 1 */")
                                                     << QList<Criterio>{{"E", "grupo", "IGUAL", "2", ""}} << QList<int>{3, 10};
    }
    void criteriaJoinTheStatementsOwnWhere()
    {
        QFETCH(QString, propria);
        QFETCH(QList<Criterio>, criterios);
        QFETCH(QList<int>, esperados);
        auto lista = abreLista({kSqlLista[0], kSqlLista[1] + propria, kMarcadorWhere, kMarcadorOrderBy,
                                QStringLiteral("ORDER BY id")});
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios(criterios));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(ids(lista->MainTable), esperados);
        const QStringList sql = lista->MainTable.SQL.Lines();
        const int marcador = int(sql.indexOf(kMarcadorWhere));
        const bool propriaWhere = !propria.contains(QLatin1String("/*"));
        QCOMPARE(sql.value(marcador + 1), propriaWhere ? QStringLiteral("AND (") : QStringLiteral("WHERE "));
        // The closing bracket is the last line before the sort marker, so it takes in all the
        // criteria however many there are.
        if (propriaWhere)
            QCOMPARE(sql.value(int(sql.indexOf(kMarcadorOrderBy)) - 1), QStringLiteral(")"));
        // Filtering again keeps the statement's own part as it became.
        const QStringList antes = sql.mid(0, marcador);
        // The second run starts from a statement that was already rewritten. The brackets around
        // its own condition must not pile up with each filter.
        dialogs.answerModal(preencheCriterios(criterios));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(lista->MainTable.SQL.Lines().mid(0, marcador), antes);
        QCOMPARE(ids(lista->MainTable), esperados);
    }

    // Values that used to reach the server raw: a backslash is a plain
    // character of a LIKE pattern, "%" and "_" keep their meaning, and a
    // value of 100 000 characters is just a value.
    void likeTakesTheBackslashAsItIs_data()
    {
        QTest::addColumn<Criterio>("criterio");
        QTest::addColumn<QList<int>>("esperados");
        // The mask becomes %TEMP\%. With PostgreSQL's default escape, \% would mean a literal
        // percent sign and row 20, whose nome is C:\TEMP\, would not be found.
        QTest::newRow("ends with a backslash") << Criterio{"E", "nome", "CONTENDO", "TEMP\\", ""} << QList<int>{20};
        QTest::newRow("backslash before a wildcard") << Criterio{"E", "nome", "INICIADO", "C:\\%", ""} << QList<int>{20};
        QTest::newRow("percent typed") << Criterio{"E", "nome", "INICIADO", "D%A", ""} << QList<int>{10};
        // IGUAL compares with =, where the underscore is an ordinary character, so BETA does not
        // match. The next row uses the same text in a LIKE, where it stands for one character.
        QTest::newRow("underscore typed") << Criterio{"E", "nome", "IGUAL", "B_TA", ""} << QList<int>{};
        QTest::newRow("underscore in LIKE") << Criterio{"E", "nome", "INICIADO", "B_TA", ""} << QList<int>{2};
        QTest::newRow("100 000 characters") << Criterio{"E", "nome", "CONTENDO", QString(100000, u'x'), ""} << QList<int>{};
    }
    void likeTakesTheBackslashAsItIs()
    {
        QFETCH(Criterio, criterio);
        QFETCH(QList<int>, esperados);
        db->exec(QStringLiteral("insert into lista_teste (id, nome) values (20, 'C:\\TEMP\\')"));
        auto lista = abreLista();
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({criterio}));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(ids(lista->MainTable), esperados);
        // Five rows from init() plus the one added above: filtering must not have changed the
        // table.
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from lista_teste")).toInt(), 6);
    }

    // A refused value shows its message and leaves the dialog open with
    // the criteria typed; the corrected one then filters.
    void badValueKeepsTheDialogOpen_data()
    {
        QTest::addColumn<Criterio>("criterio");
        QTest::addColumn<QString>("mensagem");
        const QString criterio = QStringLiteral("Erro no Critério de Seleção!");
        // The null character is joined in as a QChar of its own. The message names the field,
        // unlike the general one used for a bad number.
        QTest::newRow("NUL in a text") << Criterio{"E", "nome", "IGUAL", QStringLiteral("AL") + QChar(0) + "FA", ""}
                                       << QStringLiteral("Valor inválido para o campo nome: o caractere nulo não é aceito.");
        QTest::newRow("NUL in a pattern") << Criterio{"E", "nome", "CONTENDO", QString(QChar(0)), ""}
                                          << QStringLiteral("Valor inválido para o campo nome: o caractere nulo não é aceito.");
        QTest::newRow("letters for a number") << Criterio{"E", "id", "IGUAL", "abc", ""} << criterio;
        // Digits throughout, yet far beyond both the range of a double and that of numeric(15,2),
        // so testing for digits alone would not catch it.
        QTest::newRow("four hundred nines") << Criterio{"E", "valor", "MAIOR", QString(400, u'9'), ""} << criterio;
        QTest::newRow("a date that is no date") << Criterio{"E", "data", "MENOR", "31/02/2024", ""}
                                                << QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");
        QTest::newRow("an alias the WHERE does not see") << Criterio{"E", "apelido", "IGUAL", "ALFA", ""} << criterio;
    }
    void badValueKeepsTheDialogOpen()
    {
        QFETCH(Criterio, criterio);
        QFETCH(QString, mensagem);
        auto lista = abreLista();
        const QStringList antes = lista->MainTable.SQL.Lines();
        ScriptedDialogs dialogs;
        bool abertoAposRecusa = false;
        QStringList linhasAposRecusa;
        dialogs.answerModal([&](QWidget &w) {
            auto &f = static_cast<TF_FiltroGlobal2 &>(w);
            // Runs the ordinary driver inside this one: it types the bad criterion and clicks OK,
            // and the message queued below is answered during that click. The dialog is still on
            // screen when the call returns.
            preencheCriterios({criterio})(w);
            abertoAposRecusa = f.ModalResult() == mrNone && !f.OK;
            linhasAposRecusa = lista->MainTable.SQL.Lines();
            // The user mends the value and confirms again.
            f.Q_Criterio.Edit();
            // Field, operator and value are all replaced, so the same correction works for every
            // data row. VALOR2 can stay as it is because IGUAL takes a single value.
            f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).SetAsString(QStringLiteral("id"));
            f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).SetAsString(QStringLiteral("IGUAL"));
            f.Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(QStringLiteral("3"));
            f.Q_Criterio.Post();
            QTest::mouseClick(f.B_OK1, Qt::LeftButton);
            return f.ModalResult();
        });
        dialogs.answerMessage(mrOk);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(dialogs.pendingPlans(), 0);
        // Entry 0 is the filter dialog itself and entry 1 the message it raised.
        QCOMPARE(dialogs.texts().value(1), mensagem);
        QVERIFY(abertoAposRecusa);
        QCOMPARE(linhasAposRecusa, antes);
        QCOMPARE(ids(lista->MainTable), QList<int>{3});
        QCOMPARE(lista->Q_Criterio_Filtro2.RecordCount(), 1);
    }

    // The trial runs the criteria over the rows and the list's own open is
    // guarded too: when that open fails, the list is put back as it was and
    // the dialog stays open, with no server text in a box.
    void failingOpenPutsTheListBack()
    {
        // Fails on its third call: the list's open, the trial, then the real open.
        db->exec(QStringLiteral("create sequence sq_chamada"));
        // PostgreSQL does not take back nextval() when a statement fails, so the count moves on
        // past the error: the third call raises, and the fourth, which puts the list back,
        // succeeds.
        db->exec(QStringLiteral("create function falha_na_terceira() returns int language plpgsql volatile as $$"
                                " begin if nextval('sq_chamada') = 3 then raise exception 'terceira chamada'; end if;"
                                " return 1; end $$"));
        // The function sits in a subselect that does not depend on the row, so it runs once per
        // execution and not once per row. That keeps the count of calls predictable.
        auto lista = abreLista({kSqlLista[0], kSqlLista[1] + QStringLiteral(" WHERE (select falha_na_terceira()) = 1"),
                                kMarcadorWhere, kMarcadorOrderBy, QStringLiteral("ORDER BY id")});
        QCOMPARE(ids(lista->MainTable), (QList<int>{1, 2, 3, 10, 12}));
        const QStringList antes = lista->MainTable.SQL.Lines();
        TDatabase &base = db->dataBase();
        // The transaction belongs to the caller and is open when the failure comes. The filter has
        // to recover inside it, neither ending it nor leaving it aborted.
        base.StartTransaction();
        ScriptedDialogs dialogs;
        bool aberto = false;
        dialogs.answerModal([&](QWidget &w) {
            auto &f = static_cast<TF_FiltroGlobal2 &>(w);
            preencheCriterios({{"E", "grupo", "IGUAL", "1", ""}})(w);
            aberto = f.ModalResult() == mrNone;
            // The refused dialog is still open, so it has to be cancelled for the modal run to
            // end.
            QTest::mouseClick(f.B_Cancela1, Qt::LeftButton);
            return f.ModalResult();
        });
        dialogs.answerMessage(mrOk);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(dialogs.texts().value(1), QStringLiteral("Erro no Critério de Seleção!"));
        QVERIFY(aberto);
        QCOMPARE(lista->MainTable.SQL.Lines(), antes);
        QVERIFY(lista->MainTable.Active());
        QCOMPARE(ids(lista->MainTable), (QList<int>{1, 2, 3, 10, 12}));
        QVERIFY(base.InTransaction());
        // In PostgreSQL an error aborts the whole transaction unless it is rolled back to a
        // savepoint, and any further statement would then be refused.
        QVERIFY(!base.InFailedTransaction());
        base.Rollback();
    }

    // Here the trial itself fails, on a name the WHERE cannot see. Row 99 is still uncommitted at
    // that moment; in an aborted transaction the commit would act as a rollback and the final
    // count would be 0.
    void failedTestInsideATransactionKeepsItUsable()
    {
        auto lista = abreLista();
        TDatabase &base = db->dataBase();
        base.StartTransaction();
        db->exec(QStringLiteral("insert into lista_teste (id, nome) values (99, 'NOVO')"));
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({{"E", "apelido", "IGUAL", "ALFA", ""}}));
        dialogs.answerMessage(mrOk);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Erro no Critério de Seleção!"));
        QVERIFY(base.InTransaction());
        QVERIFY(!base.InFailedTransaction());
        base.Commit();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from lista_teste where id = 99")).toInt(), 1);
    }

    // The added criterion is posted before the cancel, so the test shows that even a completed row
    // is dropped and does not reach the list's stored criteria.
    void cancelLeavesEverythingUnchanged()
    {
        auto lista = abreLista();
        const QStringList antes = lista->MainTable.SQL.Lines();
        ScriptedDialogs dialogs;
        dialogs.answerModal([](QWidget &w) {
            auto &f = static_cast<TF_FiltroGlobal2 &>(w);
            f.Q_Criterio.Append();
            f.Q_Criterio.Post();
            QTest::mouseClick(f.B_Cancela1, Qt::LeftButton);
            return f.ModalResult();
        });
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(lista->MainTable.SQL.Lines(), antes);
        QCOMPARE(lista->Q_Criterio_Filtro2.RecordCount(), 0);
        // The window must let go of its pointer once the dialog is closed.
        QVERIFY(!lista->F_FiltroGlobal2);
    }

    void criteriaSurviveReopeningUntilTheListCloses()
    {
        auto lista = abreLista();
        QList<Criterio> dez;
        // Ten criteria with alternating connectors, on ids 100 to 109.
        for (int i = 0; i < 10; ++i)
            dez << Criterio{i % 2 ? "OU" : "E", "id", "DIFERENTE", QString::number(100 + i), ""};
        ScriptedDialogs dialogs;
        int vistos = -1;
        dialogs.answerModal(preencheCriterios(dez));
        // Passing vistos with no criteria makes the driver count the rows it finds and confirm
        // them unchanged, so the second click filters with the same ten again.
        dialogs.answerModal(preencheCriterios({}, &vistos));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(vistos, 10);
        QCOMPARE(lista->Q_Criterio_Filtro2.RecordCount(), 10);
        // The same window object is closed and shown again. Closing is what forgets the criteria,
        // so vistos must drop from 10 to 0.
        lista->close();
        lista->show();
        dialogs.answerModal(preencheCriterios({}, &vistos));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(vistos, 0);
    }

    void emptyFilterDropsTheWhereSectionAndTheTitleClickRestoresIt()
    {
        auto lista = abreLista();
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({{"E", "id", "IGUAL", "1", ""}}));
        // Without vistos the empty list wipes the row left by the first filter, which makes this a
        // confirmed filter with no criteria.
        dialogs.answerModal(preencheCriterios({}));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(lista->MainTable.RecordCount(), 1);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        // The WHERE marker goes together with its section, leaving four lines. The title click
        // below must therefore put the marker back ahead of the sort section.
        QCOMPARE(lista->MainTable.SQL.Lines(),
                 (QStringList{kSqlLista[0], kSqlLista[1], kMarcadorOrderBy, QStringLiteral("ORDER BY id")}));
        QCOMPARE(lista->MainTable.RecordCount(), 5);
        lista->CliqueTitulo(*lista->Grade->ColumnByFieldName(QStringLiteral("nome")));
        QCOMPARE(lista->MainTable.SQL.Lines(), (QStringList{kSqlLista[0], kSqlLista[1], kMarcadorWhere,
                                                            kMarcadorOrderBy, QStringLiteral("ORDER BY \"nome\"")}));
    }

    // The same title is clicked twice, and the second click must write the same line with no
    // direction. The order is ALFA, BETA, DELTA ALFA, EPSILON, GAMA, hence ids 1, 2, 10, 12, 3.
    void classicTitleClicksAlwaysSortAscending()
    {
        auto lista = abreLista();
        TColumn *nome = lista->Grade->ColumnByFieldName(QStringLiteral("nome"));
        QVERIFY(nome);
        for (int i = 0; i < 2; ++i) {
            lista->CliqueTitulo(*nome);
            QCOMPARE(lista->MainTable.SQL.Lines().mid(2),
                     (QStringList{kMarcadorWhere, kMarcadorOrderBy, QStringLiteral("ORDER BY \"nome\"")}));
            QCOMPARE(ids(lista->MainTable), (QList<int>{1, 2, 10, 12, 3}));
        }
    }

    void tableViewTitleClicksAlternate()
    {
        auto lista = abreLista();
        TcxGridDBColumn *nome = lista->Vista->Columns(1);
        // The handler is called directly and no mouse click reaches the grid, so the focused
        // column is set by hand first.
        lista->Vista->Controller.SetFocusedColumn(nome);
        const QStringList esperadas = {QStringLiteral("ORDER BY \"nome\" ASC"), QStringLiteral("ORDER BY \"nome\" DESC"),
                                       QStringLiteral("ORDER BY \"nome\" ASC")};
        for (const QString &linha : esperadas) {
            lista->CliqueTituloCxGrid(*lista->Vista, nome);
            QCOMPARE(lista->MainTable.SQL.Lines().last(), linha);
            QCOMPARE(lista->MainTable.SQL.Lines().mid(2, 2), (QStringList{kMarcadorWhere, kMarcadorOrderBy}));
            // Descending puts GAMA, row 3, on top, and ascending puts ALFA, row 1, there. This
            // proves that the table was reopened and not just its text rewritten.
            QCOMPARE(ids(lista->MainTable).first(), linha.endsWith(QLatin1String("DESC")) ? 3 : 1);
        }
    }

    // The statement comes without the WHERE marker from the start, not because a filter removed
    // it. Sorting must insert it before the sort marker, so that a later filter has its place.
    void titleClickAddsTheMissingWhereMarker()
    {
        auto lista = abreLista({kSqlLista[0], kSqlLista[1], kMarcadorOrderBy, QStringLiteral("ORDER BY id")});
        lista->CliqueTitulo(*lista->Grade->ColumnByFieldName(QStringLiteral("valor")));
        QCOMPARE(lista->MainTable.SQL.Lines(), (QStringList{kSqlLista[0], kSqlLista[1], kMarcadorWhere,
                                                            kMarcadorOrderBy, QStringLiteral("ORDER BY \"valor\"")}));
        QVERIFY(lista->MainTable.Active());
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEntryGrid5)
#include "tst_entrygrid5.moc"
