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

const QStringList kSqlLista = {
    QStringLiteral("SELECT id, nome, valor, data, grupo, upper(nome) apelido"),
    QStringLiteral("  FROM lista_teste"),
    kMarcadorWhere,
    kMarcadorOrderBy,
    QStringLiteral("ORDER BY id"),
};

class ListaTeste : public TF_EntryGrid5
{
public:
    explicit ListaTeste(const QStringList &sql = kSqlLista)
    {
        MainTable.SQL.SetLines(sql);
        Grade = new TDBGrid(Client());
        Grade->setObjectName(QStringLiteral("DBGrid1"));
        Grade->SetDataSource(DS_MainTable);
        Vista = new TcxGridDBTableView(Client());
        Vista->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        Vista->AddColumn(QStringLiteral("ID"), QStringLiteral("Código"));
        Vista->AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        Vista->DataController.SetDataSource(DS_MainTable);
        Grid = Grade;
    }
    TDBGrid *Grade;
    TcxGridDBTableView *Vista;
};

struct Criterio
{
    QString conector, campo, operador, valor1, valor2;
};

// The dialog's driver: types the criteria into Q_Criterio and clicks OK.
std::function<int(QWidget &)> preencheCriterios(const QList<Criterio> &criterios, int *vistos = nullptr)
{
    return [criterios, vistos](QWidget &w) {
        auto &f = static_cast<TF_FiltroGlobal2 &>(w);
        if (vistos)
            *vistos = f.Q_Criterio.RecordCount();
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
        QTest::mouseClick(f.B_OK1, Qt::LeftButton);
        return f.ModalResult();
    };
}

QList<int> ids(TQuery &q)
{
    QList<int> result;
    for (int row = 0; row < q.RecordCount(); ++row)
        result << q.ValueAt(row, q.FieldByName(QStringLiteral("id")).Index()).toInt();
    return result;
}

} // namespace


class TestEntryGrid5 : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;

    std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> abreLista(const QStringList &sql = kSqlLista)
    {
        std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> lista(TForm::Create<ListaTeste>(sql),
                                                                   [](ListaTeste *l) { l->Free(); });
        lista->show();
        return lista;
    }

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
        db->exec(QStringLiteral(
            "insert into lista_teste values"
            " (1, 'ALFA', 10.50, '2024-03-01 08:00', 1), (2, 'BETA', 20, '2024-03-02 00:00', 1),"
            " (3, 'GAMA', 30, '2024-03-03 12:00', 2), (10, 'DELTA ALFA', null, null, 2),"
            " (12, 'EPSILON', 5, '2024-02-28 00:00', 1)"));
    }
    void cleanup() { db.reset(); }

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
        QTest::newRow("hidden new follows the insert right") << true << "" << "N" << "N" << "NAEP";
        QTest::newRow("hidden new without insert right") << false << "I" << "N" << "" << "";
        QTest::newRow("hidden change and print left alone, rows") << true << "" << "AP" << "AP" << "NE";
        QTest::newRow("hidden change and print left alone, empty") << false << "" << "AP" << "" << "NAP";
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
        QString visto;
        for (const auto &[letra, botao] : botoes) {
            if (botao->isEnabled())
                visto += letra;
        }
        QCOMPARE(visto, ligados);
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

    void rightsQueryFailingKeepsTheWindowClosed()
    {
        db->exec(QStringLiteral("alter function kaldo_pkg_kaldo.get_no_insert() rename to get_no_insert_x"));
        QString erro;
        TApplication::Instance().SetOnException([&](const std::exception &e) { erro = QString::fromUtf8(e.what()); });
        auto lista = abreLista();
        QCoreApplication::processEvents();
        TApplication::Instance().SetOnException(nullptr);
        QVERIFY(erro.contains(QLatin1String("get_no_insert")));
        QVERIFY(!lista->isVisible());
        QVERIFY(!lista->MainTable.Active());
    }

    void filterBindsEveryValueByItsField_data()
    {
        QTest::addColumn<QList<Criterio>>("criterios");
        QTest::addColumn<QList<int>>("esperados");
        QTest::addColumn<int>("parametros");

        QTest::newRow("equal text") << QList<Criterio>{{"E", "nome", "IGUAL", "BETA", ""}} << QList<int>{2} << 1;
        QTest::newRow("field name in capitals") << QList<Criterio>{{"E", "NOME", "IGUAL", " BETA ", ""}}
                                                << QList<int>{2} << 1;
        QTest::newRow("starts with") << QList<Criterio>{{"E", "nome", "INICIADO", "GA", ""}} << QList<int>{3} << 1;
        QTest::newRow("ends with") << QList<Criterio>{{"E", "nome", "FINALIZADO", "ALFA", ""}} << QList<int>{1, 10}
                                   << 1;
        QTest::newRow("contains") << QList<Criterio>{{"E", "nome", "CONTENDO", "LF", ""}} << QList<int>{1, 10} << 1;
        QTest::newRow("in, one number per member") << QList<Criterio>{{"E", "id", "DENTRO", "1, 3,12", ""}}
                                                   << QList<int>{1, 3, 12} << 3;
        QTest::newRow("null binds nothing") << QList<Criterio>{{"E", "valor", "NULO", "", ""}} << QList<int>{10} << 0;
        QTest::newRow("starts with on a number compares its text")
            << QList<Criterio>{{"E", "id", "INICIADO", "1", ""}} << QList<int>{1, 10, 12} << 1;
        QTest::newRow("greater, decimal comma") << QList<Criterio>{{"E", "valor", "MAIOR", "10,5", ""}}
                                                << QList<int>{2, 3} << 1;
        QTest::newRow("between two dates at midnight")
            << QList<Criterio>{{"E", "data", "ENTRE", "01/03/2024", "02/03/2024"}} << QList<int>{1, 2} << 2;
        QTest::newRow("date equal is midnight") << QList<Criterio>{{"E", "data", "IGUAL", "02/03/2024", ""}}
                                                << QList<int>{2} << 1;
        QTest::newRow("E, OU, E") << QList<Criterio>{{"OU", "grupo", "IGUAL", "2", ""},
                                                     {"OU", "id", "IGUAL", "1", ""},
                                                     {"E", "valor", "MENOR IGUAL", "10,5", ""}}
                                  << QList<int>{1, 3, 10} << 3;
        QTest::newRow("different") << QList<Criterio>{{"E", "grupo", "DIFERENTE", "1", ""}} << QList<int>{3, 10} << 1;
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
        dialogs.answerModal(preencheCriterios(criterios));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(ids(lista->MainTable), esperados);
        const QStringList sql = lista->MainTable.SQL.Lines();
        QCOMPARE(sql.mid(0, 2), kSqlLista.mid(0, 2));
        QCOMPARE(sql.mid(2, 2), (QStringList{kMarcadorWhere, QStringLiteral("WHERE ")}));
        QCOMPARE(sql.mid(sql.size() - 2), (QStringList{kMarcadorOrderBy, QStringLiteral("ORDER BY id")}));
        QCOMPARE(lista->MainTable.Params.Count(), parametros);
        const QString texto = lista->MainTable.SQL.Text();
        QVERIFY2(!texto.contains(QLatin1Char('\'')), qPrintable(texto));
        for (const Criterio &c : criterios) {
            const QString valor = c.valor1.trimmed();
            if (valor.contains(QRegularExpression(QStringLiteral("[A-Z/,]"))))
                QVERIFY2(!texto.contains(valor), qPrintable(texto));
        }
        QCOMPARE(lista->Q_Criterio_Filtro2.RecordCount(), int(criterios.size()));
    }

    void filterTypedThroughTheDialogsControls()
    {
        auto lista = abreLista();
        ScriptedDialogs dialogs;
        QString campoPadrao;
        QStringList campos;
        dialogs.answerModal([&](QWidget &w) {
            auto &f = static_cast<TF_FiltroGlobal2 &>(w);
            QTest::mouseClick(f.DBNavigator1->findChild<QToolButton *>(QStringLiteral("nbInsert")), Qt::LeftButton);
            campoPadrao = f.Q_Criterio.FieldByName(QStringLiteral("CAMPO")).AsString();
            for (int i = 0; i < f.DBComboBox1->count(); ++i)
                campos << f.DBComboBox1->itemText(i);
            const int nome = f.DBComboBox1->findData(QStringLiteral("nome"));
            f.DBComboBox1->setCurrentIndex(nome);
            Q_EMIT f.DBComboBox1->activated(nome);
            const int contendo = f.DBComboBox2->findText(QStringLiteral("CONTENDO"));
            f.DBComboBox2->setCurrentIndex(contendo);
            Q_EMIT f.DBComboBox2->activated(contendo);
            f.DBEdit1->setFocus();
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

    void ownParameterKeepsItsValueAndNamesDoNotClash()
    {
        const QStringList sql = {QStringLiteral("SELECT * FROM (SELECT id, nome, grupo FROM lista_teste"),
                                 QStringLiteral("  WHERE grupo = :filtro_1) t"), kMarcadorWhere, kMarcadorOrderBy,
                                 QStringLiteral("ORDER BY id")};
        std::unique_ptr<ListaTeste, void (*)(ListaTeste *)> lista(TForm::Create<ListaTeste>(sql),
                                                                   [](ListaTeste *l) { l->Free(); });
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

    void refusedCriteriaLeaveTheListAsItWas_data()
    {
        QTest::addColumn<Criterio>("criterio");
        QTest::addColumn<QString>("mensagem");
        const QString data = QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");
        const QString criterio = QStringLiteral("Erro no Critério de Seleção!");
        QTest::newRow("ISO date") << Criterio{"E", "data", "IGUAL", "2024-03-01", ""} << data;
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
        const bool servidorRecusa = mensagem.isEmpty();
        if (servidorRecusa)
            mensagem = QStringLiteral("Erro no Critério de Seleção!");
        auto lista = abreLista();
        const QStringList antes = lista->MainTable.SQL.Lines();
        const QList<int> linhas = ids(lista->MainTable);
        auto *dialogo = TForm::Create<TF_FiltroGlobal2>(lista.get());
        ScriptedDialogs dialogs;
        dialogs.answerModal(preencheCriterios({criterio}));
        dialogs.answerMessage(mrOk);
        dialogo->Filtro(lista->MainTable);
        QCOMPARE(dialogs.pendingPlans(), 0);
        QCOMPARE(dialogs.last()->text, mensagem);
        QCOMPARE(dialogs.last()->type, TMsgDlgType::mtError);
        QVERIFY(!dialogo->OK);
        if (!servidorRecusa)
            QCOMPARE(dialogo->QryTeste.PrepareCount(), 0);  // nothing ran
        dialogo->Free();
        QCOMPARE(lista->MainTable.SQL.Lines(), antes);
        QVERIFY(lista->MainTable.Active());
        QCOMPARE(ids(lista->MainTable), linhas);
    }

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
        QVERIFY(!lista->F_FiltroGlobal2);
    }

    void criteriaSurviveReopeningUntilTheListCloses()
    {
        auto lista = abreLista();
        QList<Criterio> dez;
        for (int i = 0; i < 10; ++i)
            dez << Criterio{i % 2 ? "OU" : "E", "id", "DIFERENTE", QString::number(100 + i), ""};
        ScriptedDialogs dialogs;
        int vistos = -1;
        dialogs.answerModal(preencheCriterios(dez));
        dialogs.answerModal(preencheCriterios({}, &vistos));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(vistos, 10);
        QCOMPARE(lista->Q_Criterio_Filtro2.RecordCount(), 10);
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
        dialogs.answerModal(preencheCriterios({}));
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(lista->MainTable.RecordCount(), 1);
        QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
        QCOMPARE(lista->MainTable.SQL.Lines(),
                 (QStringList{kSqlLista[0], kSqlLista[1], kMarcadorOrderBy, QStringLiteral("ORDER BY id")}));
        QCOMPARE(lista->MainTable.RecordCount(), 5);
        lista->CliqueTitulo(*lista->Grade->ColumnByFieldName(QStringLiteral("nome")));
        QCOMPARE(lista->MainTable.SQL.Lines(), (QStringList{kSqlLista[0], kSqlLista[1], kMarcadorWhere,
                                                            kMarcadorOrderBy, QStringLiteral("ORDER BY \"nome\"")}));
    }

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
        lista->Vista->Controller.SetFocusedColumn(nome);
        const QStringList esperadas = {QStringLiteral("ORDER BY \"nome\" ASC"), QStringLiteral("ORDER BY \"nome\" DESC"),
                                       QStringLiteral("ORDER BY \"nome\" ASC")};
        for (const QString &linha : esperadas) {
            lista->CliqueTituloCxGrid(*lista->Vista, nome);
            QCOMPARE(lista->MainTable.SQL.Lines().last(), linha);
            QCOMPARE(lista->MainTable.SQL.Lines().mid(2, 2), (QStringList{kMarcadorWhere, kMarcadorOrderBy}));
            QCOMPARE(ids(lista->MainTable).first(), linha.endsWith(QLatin1String("DESC")) ? 3 : 1);
        }
    }

    void titleClickAddsTheMissingWhereMarker()
    {
        auto lista = abreLista({kSqlLista[0], kSqlLista[1], kMarcadorOrderBy, QStringLiteral("ORDER BY id")});
        lista->CliqueTitulo(*lista->Grade->ColumnByFieldName(QStringLiteral("valor")));
        QCOMPARE(lista->MainTable.SQL.Lines(), (QStringList{kSqlLista[0], kSqlLista[1], kMarcadorWhere,
                                                            kMarcadorOrderBy, QStringLiteral("ORDER BY \"valor\"")}));
        QVERIFY(lista->MainTable.Active());
    }
};

QTEST_MAIN(TestEntryGrid5)
#include "tst_entrygrid5.moc"
