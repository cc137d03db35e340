// States, editing and events of a client-side dataset (no server needed).
#include "platform/core/Exceptions.h"
#include "platform/core/TDataSet.h"

#include <QTest>

namespace {

// The criteria record of the list filter: an in-memory set with fixed widths.
void shapeCriteria(TMemDataSet &ds)
{
    // The order of these definitions is the column order: FieldNames() must give it back
    // unchanged, and AppendRecord() fills values by position.
    ds.FieldDefsAdd(QStringLiteral("CONECTOR"), TFieldType::ftString, 2);
    ds.FieldDefsAdd(QStringLiteral("CAMPO"), TFieldType::ftString, 30);
    ds.FieldDefsAdd(QStringLiteral("OPERADOR"), TFieldType::ftString, 15);
    ds.FieldDefsAdd(QStringLiteral("VALOR1"), TFieldType::ftString, 40);
    ds.FieldDefsAdd(QStringLiteral("VALOR2"), TFieldType::ftString, 40);
    // Opened after the shape is declared; the set is then active, in dsBrowse and without rows.
    ds.Open();
}

// Collects one field from each row by walking the set, so it moves the cursor and leaves it at the
// end. Call it in dsBrowse: moving while a row is being edited posts that row.
QStringList column(TDataSet &ds, const QString &name)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(name).AsString();
    return values;
}

} // namespace

// Each test builds its own in-memory set, so no state passes between them. A slot ending in _data
// fills the table for the slot of the same name, which runs once per table row.
class TestDataSetStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientSideSetHasTheDeclaredShape()
    {
        TMemDataSet criteria;
        shapeCriteria(criteria);
        QVERIFY(criteria.IsEmpty());
        QCOMPARE(criteria.State(), TDataSetState::dsBrowse);
        // The lookup ignores case, while FieldNames() below keeps the spelling of the declaration.
        QCOMPARE(criteria.FieldByName(QStringLiteral("campo")).Size(), 30);
        QCOMPARE(criteria.FieldByName(QStringLiteral("Operador")).DataType(), TFieldType::ftString);
        QCOMPARE(criteria.FieldNames(), QStringList({"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"}));
    }

    // Each editing step, the state it leaves and the events it raises.
    void editingStepsRaiseTheirEvents_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QStringList>("rows");
        // The scroll comes first because the cursor moves to the new blank row before OnNewRecord
        // fills it. The text "novo" comes from that handler, not from the append step.
        QTest::newRow("append and post") << "append,post" << "scroll,newrecord,afterinsert,beforepost,afterpost" << QStringList{"a", "b", "novo"};
        // Insert() puts the row before the current one. The test starts on "a", so "novo" ends up
        // first.
        QTest::newRow("insert and post") << "insert,post" << "scroll,newrecord,afterinsert,beforepost,afterpost" << QStringList{"novo", "a", "b"};
        // Cancelling drops the new row and the cursor returns to an old one, which accounts for
        // the second scroll, raised before aftercancel.
        QTest::newRow("insert and cancel") << "insert,cancel" << "scroll,newrecord,afterinsert,scroll,aftercancel" << QStringList{"a", "b"};
        // Editing stays on the same row, so no scroll is raised, unlike with append and insert.
        QTest::newRow("edit and post") << "edit,post" << "afteredit,beforepost,afterpost" << QStringList{"novo", "b"};
        QTest::newRow("edit and cancel") << "edit,cancel" << "afteredit,aftercancel" << QStringList{"a", "b"};
        // Next() on a row being edited posts it before moving: both post events come ahead of the
        // scroll, and the change to "novo" is kept.
        QTest::newRow("edit and move posts") << "edit,next" << "afteredit,beforepost,afterpost,scroll" << QStringList{"novo", "b"};
        QTest::newRow("delete") << "delete" << "beforedelete,scroll,afterdelete" << QStringList{"b"};
    }
    void editingStepsRaiseTheirEvents()
    {
        QFETCH(QString, step);
        QFETCH(QString, events);
        QFETCH(QStringList, rows);
        TMemDataSet ds;
        ds.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 10);
        ds.AppendRecord({QStringLiteral("a")});
        ds.AppendRecord({QStringLiteral("b")});
        // Moves to "a" before the handlers are attached, so the scrolls of the setup are not
        // counted and every step list starts from the same row.
        ds.First();
        QStringList seen;
        ds.AfterScroll = [&](TDataSet &) { seen << QStringLiteral("scroll"); };
        // The set is already inserting when this runs, so the handler may write to the field
        // without calling Edit().
        ds.OnNewRecord = [&](TDataSet &d) {
            seen << QStringLiteral("newrecord");
            d.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("novo"));
        };
        ds.AfterInsert = [&](TDataSet &) { seen << QStringLiteral("afterinsert"); };
        ds.AfterEdit = [&](TDataSet &) { seen << QStringLiteral("afteredit"); };
        ds.BeforePost = [&](TDataSet &) { seen << QStringLiteral("beforepost"); };
        ds.AfterPost = [&](TDataSet &) { seen << QStringLiteral("afterpost"); };
        ds.AfterCancel = [&](TDataSet &) { seen << QStringLiteral("aftercancel"); };
        ds.BeforeDelete = [&](TDataSet &) { seen << QStringLiteral("beforedelete"); };
        ds.AfterDelete = [&](TDataSet &) { seen << QStringLiteral("afterdelete"); };
        for (const QString &s : step.split(QLatin1Char(','))) {
            if (s == QLatin1String("append")) ds.Append();
            else if (s == QLatin1String("insert")) ds.Insert();
            else if (s == QLatin1String("edit")) {
                ds.Edit();
                ds.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("novo"));
            }
            else if (s == QLatin1String("post")) ds.Post();
            else if (s == QLatin1String("cancel")) ds.Cancel();
            else if (s == QLatin1String("next")) ds.Next();
            else if (s == QLatin1String("delete")) ds.Delete();
        }
        // Comparing one joined string checks the order of the events as well as their number.
        QCOMPARE(seen.join(QLatin1Char(',')), events);
        QCOMPARE(ds.State(), TDataSetState::dsBrowse);
        // column() walks the set; without this the handler would go on adding to the list during
        // the walk.
        ds.AfterScroll = nullptr;
        QCOMPARE(column(ds, QStringLiteral("nome")), rows);
    }

    void fieldsWriteOnlyWhileEditing()
    {
        TMemDataSet ds;
        ds.FieldDefsAdd(QStringLiteral("VALOR"), TFieldType::ftFloat);
        ds.AppendRecord({1.5});
        // In dsBrowse a write is refused with EDatabaseError; Edit() has to come first.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.FieldByName(QStringLiteral("valor")).SetAsFloat(2));
        ds.Edit();
        // The text is read with a point for thousands and a comma for decimals, so "1.234,5"
        // becomes the number 1234.5 and is held as a double, not as text.
        ds.FieldByName(QStringLiteral("valor")).SetAsString(QStringLiteral("1.234,5"));
        QCOMPARE(ds.FieldByName(QStringLiteral("valor")).Value().metaType().id(), int(QMetaType::Double));
        QCOMPARE(ds.FieldByName(QStringLiteral("valor")).AsFloat(), 1234.5);
        // Until the row is posted, OldValue() still gives the 1.5 it had before Edit().
        QCOMPARE(ds.FieldByName(QStringLiteral("valor")).OldValue().toDouble(), 1.5);
    }

    void editOnAnEmptySetAppendsAndDeleteOfANewRowCancelsIt()
    {
        TMemDataSet ds;
        ds.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 10);
        ds.Open();
        // With no row to edit, Edit() starts a new one. The pending row already counts in
        // RecordCount(), though it was never posted.
        ds.Edit();
        QCOMPARE(ds.State(), TDataSetState::dsInsert);
        QCOMPARE(ds.RecordCount(), 1);
        QVERIFY(ds.FieldByName(QStringLiteral("nome")).OldValue().isNull());
        // Deleting a row that was never posted only discards it. The set is then empty, and a
        // second Delete() has nothing to act on and throws.
        ds.Delete();
        QVERIFY(ds.IsEmpty());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Delete());
    }

    void postAsksTheControlsForTheirPendingText()
    {
        // Stands in for a control that holds typed text. It is declared before the set, so it is
        // destroyed after it: should a failed check leave the test early, the set never holds a
        // dead observer.
        struct PendingEdit : TDataObserver
        {
            TDataSet *ds = nullptr;
            void DataEvent(TDataEvent event, int, int) override
            {
                if (event == TDataEvent::UpdateRecord)
                    ds->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("digitado"));
            }
            void DataSetDestroyed() override { ds = nullptr; }
        } control;
        TMemDataSet ds;
        ds.FieldDefsAdd(QStringLiteral("NOME"), TFieldType::ftString, 10);
        ds.AppendRecord({QStringLiteral("a")});
        control.ds = &ds;
        ds.AddObserver(&control);
        ds.Edit();
        // Post() sends UpdateRecord while the row can still be written, so the observer's
        // "digitado" replaces "a" before the row is stored.
        ds.Post();
        QCOMPARE(ds.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("digitado"));
        ds.RemoveObserver(&control);
    }

    void reopenedEmptyForgetsTheRows()
    {
        TMemDataSet criteria;
        shapeCriteria(criteria);
        // Three values for five fields: VALOR1 and VALOR2 are simply left out.
        for (int i = 0; i < 10; ++i)
            criteria.AppendRecord({QStringLiteral("E"), QStringLiteral("CAMPO%1").arg(i), QStringLiteral("IGUAL")});
        QCOMPARE(criteria.RecordCount(), 10);
        // Removes the rows but keeps the set open, so it can be filled again without another
        // Open().
        criteria.EmptyDataSet();
        QVERIFY(criteria.Active());
        QCOMPARE(criteria.RecordCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataSetStates)
#include "tst_dataset_states.moc"
