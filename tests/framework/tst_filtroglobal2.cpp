// The filter dialog's criteria rows and the filter section they become,
// without a database: the defaults of a new row, what the operator clears
// and makes read-only, and the lines and typed values of each operator.
#include "framework/C_FiltroGlobal2.h"
#include "framework/core/FiltroCriterios.h"
#include "framework/core/SecoesSQL.h"

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QToolButton>

namespace {

// The fields of a list: text, integer, money and date-time.
class Lista : public TMemDataSet
{
public:
    // The field types decide how a criterion's text becomes a parameter value: the integer field
    // gives qlonglong, money gives double and date-time gives QDateTime. The names are lower case,
    // and the generated lines repeat them that way even when a criterion writes them in capitals.
    Lista()
    {
        FieldDefsAdd(QStringLiteral("nome"), TFieldType::ftString, 40);
        FieldDefsAdd(QStringLiteral("id"), TFieldType::ftLargeint);
        FieldDefsAdd(QStringLiteral("valor"), TFieldType::ftFloat);
        FieldDefsAdd(QStringLiteral("data"), TFieldType::ftDateTime);
        Open();
    }
};

// Chooses an operator as a user would. Setting the index from code does not make Qt emit
// activated, so the signal is emitted by hand to run the form's operator rules.
void escolheOperador(TF_FiltroGlobal2 &f, const QString &operador)
{
    const int at = f.DBComboBox2->findText(operador);
    // A failed check returns from this helper only; the calling test goes on.
    QVERIFY(at >= 0);
    f.DBComboBox2->setCurrentIndex(at);
    Q_EMIT f.DBComboBox2->activated(at);
}

} // namespace

// Two groups of tests: the first drives the form and its in-memory Q_Criterio rows, the second
// calls MontaFiltro directly and compares the SQL lines and parameter values it produces.
class TestFiltroGlobal2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogTexts()
    {
        // Forms made by Create are plain pointers here, and each test ends by calling Free.
        auto *f = TForm::Create<TF_FiltroGlobal2>();
        QCOMPARE(f->Caption(), QStringLiteral("Filtro"));
        QCOMPARE(f->B_OK1->text(), QStringLiteral("&OK"));
        QCOMPARE(f->B_Cancela1->text(), QStringLiteral("&Cancela"));
        QCOMPARE(f->Label1->text(), QStringLiteral("Critério de Seleção"));
        QCOMPARE(f->Label2->text(), QStringLiteral("Campo"));
        QCOMPARE(f->Label3->text(), QStringLiteral("Operador"));
        QCOMPARE(f->Label4->text(), QStringLiteral("Valor"));
        QCOMPARE(f->DBComboBox2->count(), 12);
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("CAMPO")).Size(), 30);
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("VALOR2")).Size(), 40);
        f->Free();
    }

    void newRowDefaultsAndOperatorRules()
    {
        auto *f = TForm::Create<TF_FiltroGlobal2>();
        // Set before Append, because the new row takes its CAMPO from it.
        f->CampoDefault = QStringLiteral("nome");
        f->show();
        f->Q_Criterio.Append();
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("CONECTOR")).AsString(), QStringLiteral("E"));
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("OPERADOR")).AsString(), QStringLiteral("IGUAL"));
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("CAMPO")).AsString(), QStringLiteral("nome"));
        // IGUAL, the default operator, needs one value, so only the first edit is writable.
        QVERIFY(!f->DBEdit1->ReadOnly());
        QVERIFY(f->DBEdit2->ReadOnly());

        // Both values are filled so that the operators can be walked from two values to one to
        // none, each step showing what is cleared.
        f->Q_Criterio.FieldByName(QStringLiteral("VALOR1")).SetAsString(QStringLiteral("a"));
        f->Q_Criterio.FieldByName(QStringLiteral("VALOR2")).SetAsString(QStringLiteral("b"));
        escolheOperador(*f, QStringLiteral("ENTRE"));
        // ENTRE uses both values, so nothing is lost and the second edit opens.
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("VALOR2")).AsString(), QStringLiteral("b"));
        QVERIFY(!f->DBEdit2->ReadOnly());
        // MAIOR takes one value: the second is cleared and locked, the first stays.
        escolheOperador(*f, QStringLiteral("MAIOR"));
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("VALOR1")).AsString(), QStringLiteral("a"));
        QVERIFY(f->Q_Criterio.FieldByName(QStringLiteral("VALOR2")).IsNull());
        QVERIFY(f->DBEdit2->ReadOnly());
        // NULO takes no value, so the first is cleared and locked as well.
        escolheOperador(*f, QStringLiteral("NULO"));
        QVERIFY(f->Q_Criterio.FieldByName(QStringLiteral("VALOR1")).IsNull());
        QVERIFY(f->DBEdit1->ReadOnly());
        f->Q_Criterio.Post();

        // A field chosen before the defaults run is kept.
        f->Q_Criterio.OnNewRecord = [](TDataSet &d) { d.FieldByName(QStringLiteral("CAMPO")).SetAsString(QStringLiteral("id")); };
        f->Q_Criterio.Append();
        // The handler's "id" wins over the "nome" still held in CampoDefault.
        QCOMPARE(f->Q_Criterio.FieldByName(QStringLiteral("CAMPO")).AsString(), QStringLiteral("id"));
        f->Q_Criterio.Post();
        QCOMPARE(f->Q_Criterio.RecordCount(), 2);
        f->Free();
    }

    // Copying replaces what the target held: one old row and two copied ones must leave two, not
    // three.
    void criteriaCopyByPosition()
    {
        TCriterioDataSet origem;
        origem.Open();
        // Values go in by position: connector, field, operator, first value, second value.
        origem.AppendRecord({QStringLiteral("OU"), QStringLiteral("id"), QStringLiteral("IGUAL"), QStringLiteral("1"), QVariant()});
        origem.AppendRecord({QStringLiteral("E"), QStringLiteral("nome"), QStringLiteral("NULO"), QVariant(), QVariant()});
        TCriterioDataSet destino;
        destino.Open();
        destino.AppendRecord({QStringLiteral("E"), QStringLiteral("velho")});
        destino.CopiaDe(origem);
        const QList<TCriterioFiltro> lidos = LeCriterios(destino);
        QCOMPARE(lidos.size(), 2);
        QCOMPARE(lidos[0].Conector, QStringLiteral("OU"));
        QCOMPARE(lidos[0].Valor1, QStringLiteral("1"));
        QCOMPARE(lidos[1].Operador, QStringLiteral("NULO"));
    }

    // Each row gives one criterion, the single line it must become and the values bound to it, in
    // parameter order. Values are bound as parameters and do not appear in the line.
    void linesAndValuesOfEachOperator_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor1");
        QTest::addColumn<QString>("valor2");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QVariantList>("valores");

        const QDateTime meiaNoite(QDate(2024, 3, 1), QTime(0, 0));
        // Blanks around the typed value are trimmed.
        QTest::newRow("equal text") << "nome" << "IGUAL" << " Ana " << "" << "  \"nome\" = :filtro_1"
                                    << QVariantList{QStringLiteral("Ana")};
        QTest::newRow("starts with") << "nome" << "INICIADO" << "An" << "" << "  \"nome\" LIKE :filtro_1"
                                     << QVariantList{QStringLiteral("An%")};
        QTest::newRow("ends with") << "nome" << "FINALIZADO" << "na" << "" << "  \"nome\" LIKE :filtro_1"
                                   << QVariantList{QStringLiteral("%na")};
        // LIKE works on text, so a numeric field is cast and the value stays a string, with % on
        // both sides.
        QTest::newRow("contains on a number") << "id" << "CONTENDO" << "12" << ""
                                              << "  cast(\"id\" as text) LIKE :filtro_1"
                                              << QVariantList{QStringLiteral("%12%")};
        // The list is split at the commas and each member trimmed, giving one parameter per
        // member, converted to the field's type.
        QTest::newRow("in") << "id" << "DENTRO" << "1, 2,3" << "" << "  \"id\" IN (:filtro_1, :filtro_2, :filtro_3)"
                            << QVariantList{qlonglong(1), qlonglong(2), qlonglong(3)};
        // Dates are typed as day/month/year and become midnight of that day, so the upper bound is
        // 2 March at 00:00.
        QTest::newRow("between dates") << "data" << "ENTRE" << "01/03/2024" << "02/03/2024"
                                       << "  \"data\" BETWEEN :filtro_1 AND :filtro_2"
                                       << QVariantList{meiaNoite, meiaNoite.addDays(1)};
        // The typed "x" is ignored: NULO binds no parameter.
        QTest::newRow("null") << "valor" << "NULO" << "x" << "" << "  \"valor\" IS NULL" << QVariantList{};
        // The point groups thousands and the comma marks decimals, so "1.234,5" becomes 1234.5.
        QTest::newRow("money with decimal comma") << "valor" << "MENOR IGUAL" << "1.234,5" << ""
                                                  << "  \"valor\" <= :filtro_1" << QVariantList{1234.5};
        // The field is found regardless of case, and the line uses the list's own spelling,
        // "valor".
        QTest::newRow("different") << "VALOR" << "DIFERENTE" << "0" << "" << "  \"valor\" <> :filtro_1"
                                   << QVariantList{0.0};
        QTest::newRow("greater or equal") << "id" << "MAIOR IGUAL" << "7" << "" << "  \"id\" >= :filtro_1"
                                          << QVariantList{qlonglong(7)};
    }
    void linesAndValuesOfEachOperator()
    {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor1);
        QFETCH(QString, valor2);
        QFETCH(QString, linha);
        QFETCH(QVariantList, valores);
        Lista lista;
        // The connector is OU, yet the expected line starts with two blanks: the first criterion's
        // connector is not written. With no quoting function given, names get double quotes.
        const TFiltroSQL filtro = MontaFiltro({{QStringLiteral("OU"), campo, operador, valor1, valor2}}, lista, {}, {});
        QCOMPARE(filtro.Criterios, QStringList{linha});
        // The section opens with the marker line and a WHERE line, ahead of the criteria.
        QCOMPARE(filtro.Secao().mid(0, 2), (QStringList{kMarcadorWhere, QStringLiteral("WHERE ")}));
        QVariantList vistos;
        for (const TParam &p : filtro.Valores)
            vistos << p.Value();
        QCOMPARE(vistos, valores);
    }

    // From the second criterion on, OU becomes OR and E becomes AND, in the order given and
    // without parentheses.
    void connectorsAfterTheFirst()
    {
        Lista lista;
        const TFiltroSQL filtro = MontaFiltro({{QStringLiteral("OU"), QStringLiteral("id"), QStringLiteral("NULO"), {}, {}},
                                               {QStringLiteral("OU"), QStringLiteral("nome"), QStringLiteral("NULO"), {}, {}},
                                               {QStringLiteral("E"), QStringLiteral("data"), QStringLiteral("NULO"), {}, {}}},
                                              lista, {}, {});
        QCOMPARE(filtro.Criterios, (QStringList{QStringLiteral("  \"id\" IS NULL"), QStringLiteral("OR  \"nome\" IS NULL"),
                                                QStringLiteral("AND  \"data\" IS NULL")}));
        // No criteria must give no section at all, not a WHERE with nothing after it.
        QVERIFY(MontaFiltro({}, lista, {}, {}).Secao().isEmpty());
    }

    // The list already has a parameter FILTRO_1, and names are compared without regard to case, so
    // the two members of "1,2" are numbered from 2.
    void generatedNamesAvoidTheListsOwn()
    {
        Lista lista;
        const TFiltroSQL filtro = MontaFiltro({{QStringLiteral("E"), QStringLiteral("id"), QStringLiteral("DENTRO"),
                                                QStringLiteral("1,2"), {}}},
                                              lista, {QStringLiteral("FILTRO_1"), QStringLiteral("empresa")}, {});
        QCOMPARE(filtro.Criterios, QStringList{QStringLiteral("  \"id\" IN (:filtro_2, :filtro_3)")});
    }

    // The name " NOME " is trimmed and matched to the field "nome" first; the quoting function
    // receives that result.
    void fieldNamesTakeTheQuotingGiven()
    {
        Lista lista;
        const TFiltroSQL filtro =
            MontaFiltro({{QStringLiteral("E"), QStringLiteral(" NOME "), QStringLiteral("NULO"), {}, {}}}, lista, {},
                        [](const QString &n) { return QStringLiteral("[%1]").arg(n); });
        QCOMPARE(filtro.Criterios, QStringList{QStringLiteral("  [nome] IS NULL")});
    }

    // The bool column says which exception is due: true for an invalid date, false for any other
    // criterion error.
    void refusals_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor1");
        QTest::addColumn<QString>("valor2");
        QTest::addColumn<bool>("data");
        QTest::newRow("unknown field") << "senha" << "IGUAL" << "1" << "" << false;
        // A name is accepted only if it matches a field of the list, so text with a quote in it
        // never reaches the SQL.
        QTest::newRow("quote in the name") << "nome\"--" << "IGUAL" << "1" << "" << false;
        // LIKE is valid SQL but not one of the dialog's operators.
        QTest::newRow("unknown operator") << "nome" << "LIKE" << "1" << "" << false;
        // The whole text must be a number; leading digits are not enough.
        QTest::newRow("not a number") << "id" << "IGUAL" << "1a" << "" << false;
        // Blank members are dropped, which leaves none, and an IN without members is refused.
        QTest::newRow("in without members") << "id" << "DENTRO" << " , " << "" << false;
        QTest::newRow("ISO date") << "data" << "IGUAL" << "2024-03-01" << "" << true;
        // The first date is valid, so the refusal comes from the second: both ends of a range are
        // checked.
        QTest::newRow("no such day") << "data" << "ENTRE" << "01/03/2024" << "30/02/2024" << true;
    }
    void refusals()
    {
        QFETCH(QString, campo);
        QFETCH(QString, operador);
        QFETCH(QString, valor1);
        QFETCH(QString, valor2);
        QFETCH(bool, data);
        Lista lista;
        // A single criterion with connector E, so the connector is never the cause of the refusal.
        const QList<TCriterioFiltro> criterios{{QStringLiteral("E"), campo, operador, valor1, valor2}};
        if (data) {
            QVERIFY_THROWS_EXCEPTION(EDataInvalidaFiltro, MontaFiltro(criterios, lista, {}, {}));
            QCOMPARE(EDataInvalidaFiltro().Message(), QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"));
        } else {
            QVERIFY_THROWS_EXCEPTION(ECriterioFiltro, MontaFiltro(criterios, lista, {}, {}));
            QCOMPARE(ECriterioFiltro().Message(), QStringLiteral("Erro no Critério de Seleção!"));
        }
    }
};

QTEST_MAIN(TestFiltroGlobal2)
#include "tst_filtroglobal2.moc"
