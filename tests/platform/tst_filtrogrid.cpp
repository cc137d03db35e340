// The client-side row filter of the datasets and what the grids make of
// it, the buttons of grid cells, and posting the cell being typed.
#include "platform/EventGuard.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"
#include "platform/core/TDataSource.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// Documents 10..60 by ten; the quantities 0, 2, null, 1, 0, 3.
std::unique_ptr<TMemDataSet> documentos()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->FieldDefsAdd(QStringLiteral("numero_documento"), TFieldType::ftInteger);
    ds->FieldDefsAdd(QStringLiteral("qtd_itens_leitor"), TFieldType::ftInteger);
    ds->FieldDefsAdd(QStringLiteral("serie"), TFieldType::ftString, 3);
    ds->Open();
    // A null that still has the type int, so the third row has an integer field without a value.
    const QVariant nulo(QMetaType::fromType<int>());
    const QList<QVariant> qtd = {0, 2, nulo, 1, 0, 3};
    // Odd positions get series "1", so documents 20, 40 and 60 have it and 10, 30 and 50 have "2".
    for (int i = 0; i < qtd.size(); ++i)
        ds->AppendRecord({(i + 1) * 10, qtd[i], i % 2 ? QStringLiteral("1") : QStringLiteral("2")});
    // Puts the cursor on document 10, wherever the appends left it, so every test starts from the
    // same row.
    ds->First();
    return ds;
}

// Lists the documents that a walk from First() to Eof() meets, which shows what the filter lets
// through. The cursor is left at the end.
QList<int> visitados(TDataSet &ds)
{
    QList<int> numeros;
    for (ds.First(); !ds.Eof(); ds.Next())
        numeros << ds.FieldByName(QStringLiteral("numero_documento")).AsInteger();
    return numeros;
}

} // namespace

// Most checks use zero-based places in the unfiltered set: document 10 is at place 0 and document
// 60 at place 5. A filter hides rows but does not renumber them.
class TestFiltroGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterExpressions_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QList<int>>("esperados");
        QTest::newRow(">= number, null left out") << "qtd_itens_leitor >= 1" << QList<int>{20, 40, 60};
        QTest::newRow("= number") << "qtd_itens_leitor = 0" << QList<int>{10, 50};
        // Document 30 is missing here too: a null matches no comparison with a number, not even
        // "different from".
        QTest::newRow("<> number") << "qtd_itens_leitor<>0" << QList<int>{20, 40, 60};
        // The values 0, 1 and 0 pass; the null is not treated as a small number.
        QTest::newRow("< and case of the name") << "QTD_ITENS_LEITOR < 2" << QList<int>{10, 40, 50};
        QTest::newRow("text in quotes") << "serie = '1'" << QList<int>{20, 40, 60};
        QTest::newRow("none") << "numero_documento > 60" << QList<int>{};
    }

    void filterExpressions()
    {
        QFETCH(QString, filtro);
        QFETCH(QList<int>, esperados);
        auto ds = documentos();
        // Setting the expression alone changes nothing; the rows disappear once SetFiltered()
        // turns it on.
        ds->SetFilter(filtro);
        QCOMPARE(visitados(*ds), (QList<int>{10, 20, 30, 40, 50, 60}));  // not yet switched on
        ds->SetFiltered(true);
        QCOMPARE(visitados(*ds), esperados);
        // While the filter is on, the count and IsEmpty() cover just the accepted rows; the six
        // return when it is switched off.
        QCOMPARE(ds->RecordCount(), esperados.size());
        QCOMPARE(ds->IsEmpty(), esperados.isEmpty());
        ds->SetFiltered(false);
        QCOMPARE(ds->RecordCount(), 6);
    }

    void movesSeeOnlyAcceptedRowsAndPlacesStay()
    {
        auto ds = documentos();
        ds->SetFilter(QStringLiteral("qtd_itens_leitor >= 1"));
        ds->SetFiltered(true);
        QCOMPARE(ds->RecNo(), 1);  // the first row seen, at its own place
        ds->Last();
        QCOMPARE(ds->RecNo(), 5);
        // From document 60 at place 5 this skips 50, which has quantity 0, and stops on 40 at
        // place 3.
        ds->Prior();
        QCOMPARE(ds->RecNo(), 3);
        ds->Prior();
        // The Prior() before this one reached place 1. Nothing accepted lies further up, so this
        // one sets Bof() and the cursor stays.
        ds->Prior();
        QVERIFY(ds->Bof());
        QCOMPARE(ds->RecNo(), 1);
        // Document 30 exists but is filtered out, so it is not found, and a failed search leaves
        // the cursor where it was.
        QVERIFY(!ds->Locate(QStringLiteral("numero_documento"), 30));
        QCOMPARE(ds->RecNo(), 1);
        QVERIFY(ds->Locate(QStringLiteral("numero_documento"), 40));
        QCOMPARE(ds->RecNo(), 3);
        // Positional access ignores the filter.
        QCOMPARE(ds->ValueAt(0, 0).toInt(), 10);
        // Changing the filter while on moves to the first row it lets through.
        ds->SetFilter(QStringLiteral("qtd_itens_leitor = 0"));
        QCOMPARE(ds->RecNo(), 0);
        ds->Next();
        // The next row with quantity 0 after place 0 is document 50, at place 4.
        QCOMPARE(ds->RecNo(), 4);
        ds->Next();
        QVERIFY(ds->Eof());
    }

    void editsAndDeletesStayAmongTheAcceptedRows()
    {
        auto ds = documentos();
        ds->CachedUpdates = true;
        ds->SetFilter(QStringLiteral("qtd_itens_leitor >= 1"));
        ds->SetFiltered(true);
        ds->Locate(QStringLiteral("numero_documento"), 40);
        ds->Delete();
        QCOMPARE(ds->FieldByName(QStringLiteral("numero_documento")).AsInteger(), 60);  // 50 is filtered out
        ds->Delete();
        QCOMPARE(ds->FieldByName(QStringLiteral("numero_documento")).AsInteger(), 20);  // nothing after: back
        ds->Edit();
        // The filter does not look at this field, so the edited row is still accepted after the
        // post.
        ds->FieldByName(QStringLiteral("serie")).SetAsString(QStringLiteral("9"));
        ds->Post();
        // Of the accepted 20, 40 and 60, the two deletes leave the first.
        QCOMPARE(visitados(*ds), QList<int>{20});
    }

    void refusedExpressions_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::newRow("no operator") << "qtd_itens_leitor";
        QTest::newRow("no field") << ">= 1";
        // Text has to be in quotes; without them the word is refused, not guessed to be text.
        QTest::newRow("bare word") << "serie = abc";
        // One condition per filter: anything after the first is an error and is not silently
        // dropped.
        QTest::newRow("two conditions") << "serie = '1' or 1 = 1";
        QTest::newRow("expression as field") << "serie||x = '1'";
    }

    void refusedExpressions()
    {
        QFETCH(QString, filtro);
        auto ds = documentos();
        // The error comes when the expression is set, not later when the filter is switched on or
        // a row is tested.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds->SetFilter(filtro));
        ds->SetFiltered(true);
        QCOMPARE(ds->RecordCount(), 6);  // the last good filter (none) stands
    }

    void theGridHidesWhatTheFilterRejects()
    {
        auto ds = documentos();
        TDataSource source;
        source.SetDataSet(ds.get());
        TcxGridDBTableView view;
        view.AddColumn(QStringLiteral("numero_documento"), QStringLiteral("Documento"));
        view.DataController.SetDataSource(&source);
        // The model keeps all the rows and the view hides some, so model rows and data set places
        // stay the same numbers.
        const auto ocultas = [&] {
            QList<int> linhas;
            for (int row = 0; row < view.model()->rowCount(); ++row) {
                if (view.isRowHidden(row))
                    linhas << row;
            }
            return linhas;
        };
        QCOMPARE(ocultas(), QList<int>{});
        ds->SetFilter(QStringLiteral("qtd_itens_leitor >= 1"));
        ds->SetFiltered(true);
        // Documents 10, 30 and 50 are hidden, and the current row moves with the data set to
        // document 20 at row 1.
        QCOMPARE(ocultas(), (QList<int>{0, 2, 4}));
        QCOMPARE(view.currentIndex().row(), 1);
        // A row the grid's owner hid stays hidden while no filter is on.
        ds->SetFiltered(false);
        QCOMPARE(ocultas(), QList<int>{});
        view.setRowHidden(3, true);
        ds->Close();
        ds->Open();
        ds->AppendRecord({70, 5, QStringLiteral("1")});
        // Accepts either outcome of reopening: row 3 is still hidden, or the model holds just the
        // appended row.
        QVERIFY(view.isRowHidden(3) || view.model()->rowCount() == 1);
        // The expression was kept while switched off; the appended quantity of 5 passes it, so no
        // row is hidden.
        ds->SetFiltered(true);
        QCOMPARE(ocultas(), QList<int>{});
    }

    void cellButtonsRunForTheirRow()
    {
        auto ds = documentos();
        TDataSource source;
        source.SetDataSet(ds.get());
        TcxGridDBTableView view;
        view.AddColumn(QStringLiteral("numero_documento"), QStringLiteral("Documento"), 90);
        TGridColumn *qtd = view.AddColumn(QStringLiteral("qtd_itens_leitor"), QStringLiteral("Qtd"), 90);
        // This button shares the cell with the value, while the next one fills its cell and
        // carries a caption.
        qtd->SetButton(TGridColumn::TButtonKind::Beside);
        TGridColumn *acao = view.AddColumn(QStringLiteral("serie"), QStringLiteral(" "), 60);
        acao->SetButton(TGridColumn::TButtonKind::WholeCell, QStringLiteral("Ir"));
        view.DataController.SetDataSource(&source);
        QList<QPair<QString, int>> cliques;
        // Recording RecNo() shows that the click made its row current before the handler ran.
        qtd->OnButtonClick = [&] { cliques.append({QStringLiteral("qtd"), ds->RecNo()}); };
        acao->OnButtonClick = [&] {
            cliques.append({QStringLiteral("acao"), ds->RecNo()});
            // Thrown after the click is recorded: the grid has to pass it to the application
            // handler and not let it into the event loop.
            throw Exception(QStringLiteral("falha do botão"));
        };
        view.resize(400, 300);
        view.show();
        // Button positions and clicks depend on the layout, which is settled once the window is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QString erro;
        TApplication::Instance().SetOnException([&](const std::exception &e) { erro = MessageOf(e); });
        const QRect botao = view.ButtonRect(3, qtd);
        QVERIFY(!botao.isEmpty());
        QVERIFY(view.visualRect(view.model()->index(3, 1)).contains(botao));
        QVERIFY(botao.width() < 90);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, botao.center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ButtonRect(4, acao).center());
        // Beside the button the cell is the value's: no click.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(1, 1)).topLeft() + QPoint(3, 3));
        // A disabled button must swallow the click, so row 5 adds nothing to the list.
        qtd->SetButtonEnabled(false);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.ButtonRect(5, qtd).center());
        // Removed before the local variable that the handler writes to goes away.
        TApplication::Instance().SetOnException(nullptr);
        // Two of the four clicks count: the one beside the value in row 3 and the whole-cell one
        // in row 4.
        QCOMPARE(cliques, (QList<QPair<QString, int>>{{QStringLiteral("qtd"), 3}, {QStringLiteral("acao"), 4}}));
        QCOMPARE(erro, QStringLiteral("falha do botão"));
        // A column without a button has an empty rectangle, so callers can test for that.
        QVERIFY(view.ButtonRect(0, view.Column(0)).isEmpty());
    }

    void postEditorWritesTheTypedCell()
    {
        auto ds = documentos();
        ds->CachedUpdates = true;
        TDataSource source;
        source.SetDataSet(ds.get());
        TcxGridDBTableView view;
        view.AddColumn(QStringLiteral("qtd_itens_leitor"), QStringLiteral("Qtd"), 90);
        view.DataController.SetDataSource(&source);
        view.OptionsData.SetEditing(true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.PostEditor();  // nothing typed: nothing happens
        // Row 2 is the document without a quantity. The field is column 0 of the view but field 1
        // of the data set, hence ValueAt(2, 1) below.
        const QModelIndex cell = view.model()->index(2, 0);
        view.setCurrentIndex(cell);
        view.edit(cell);
        // The open cell editor has the focus, which is how the test gets hold of it.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("7"));
        // Becomes null when the editor is deleted, so the test can see that it is gone without
        // touching a dead pointer.
        const QPointer<QLineEdit> aberto(editor);
        view.PostEditor();
        QCOMPARE(ds->ValueAt(2, 1).toInt(), 7);
        // Deletion through deleteLater() waits for the event loop, which does not run here, so the
        // pending deletions are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!aberto);
    }
};

QTEST_MAIN(TestFiltroGrid)
#include "tst_filtrogrid.moc"
