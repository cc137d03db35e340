// The insurance dialog on datasets like the editor's: the first
// endorsement of a never-saved insurance row stores the row first, an
// empty number is refused, and each stored number extends the manifest's
// complementary information.
#include "MdfeCadastros.h"
#include "mdfe/U_DetalhesComponentePagFrete.h"
#include "mdfe/U_MDFeDetalheSeguro.h"
#include "platform/core/Exceptions.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTest>

// Drives two detail dialogs by calling their handlers while they are not shown, on datasets built
// in the test. In the insurance case, control passes from the dialog's button to its endorsement
// query, whose posting writes to the database and to the header dataset. The component case
// follows how the chosen type controls the description field. Message boxes are answered by
// ScriptedDialogs, so an answer has to be planned before the call that shows the box.
class TestMDFeComercialSeguro : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    std::unique_ptr<ScriptedDialogs> dialogs;
    static constexpr qlonglong kMdfe = 7101;

private Q_SLOTS:
    void init()
    {
        db = MdfeCadastros::banco();
        // The starting text CARGA shows that endorsements are added behind existing information.
        MdfeCadastros::manifesto(*db, kMdfe, QStringLiteral("informacao_complementar = 'CARGA'"));
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // The dialog script goes before the database, the reverse of their creation.
        dialogs.reset();
        db.reset();
    }

    // Takes one insurance row from unsaved to stored with two endorsements, checking both tables
    // and the header text on the way.
    void averbacoes()
    {
        TQuery cabecalho;
        cabecalho.SQL.SetText(QStringLiteral("select * from kaldo_fis.mdfe where id_mdfe = %1").arg(kMdfe));
        cabecalho.Open();
        TQuery seguro;
        TUpdateSQL upd;
        seguro.SQL.SetText(QStringLiteral("select * from kaldo_fis.mdfe_seguro where id_mdfe = %1 order by id_mdfe_seguro").arg(kMdfe));
        // Cached updates keep the appended row in memory, and the update object supplies the SQL
        // that stores it. This is what lets the dialog decide when the row is written.
        seguro.CachedUpdates = true;
        seguro.UpdateObject = &upd;
        upd.InsertSQL.SetText(QStringLiteral("insert into kaldo_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel_seguro, numero_apolice)"
                                             " values (:id_mdfe_seguro, :id_mdfe, :responsavel_seguro, :numero_apolice)"));
        upd.ModifySQL.SetText(QStringLiteral("update kaldo_fis.mdfe_seguro set numero_apolice = :numero_apolice where id_mdfe_seguro = :old_id_mdfe_seguro"));
        seguro.Open();
        TDataSource ds;
        ds.SetDataSet(&seguro);
        TF_MDFeDetalheSeguro dlg;
        dlg.SetDataSource(&ds);
        dlg.SetCabecalho(&cabecalho);
        dlg.MainTable = &seguro;
        seguro.Append();
        seguro.FieldByName(QStringLiteral("ID_MDFE_SEGURO")).SetValue(77);
        seguro.FieldByName(QStringLiteral("ID_MDFE")).SetValue(kMdfe);
        seguro.FieldByName(QStringLiteral("RESPONSAVEL_SEGURO")).SetValue(4);
        seguro.FieldByName(QStringLiteral("NUMERO_APOLICE")).SetValue(QStringLiteral("AP-9"));
        // The endorsements are opened for id 77 before that insurance row exists in the table, as
        // on a row the clerk has just begun.
        dlg.Q_Averbacao.ParamByName(QStringLiteral("id_mdfe_seguro")).SetAsLargeInt(77);
        dlg.Q_Averbacao.Open();

        // Adding an endorsement stores the insurance row first, so that the endorsement has a
        // parent. The row then returns to edit state for further typing.
        dlg.SpeedButton4Click();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_seguro where id_mdfe_seguro = 77")).toInt(), 1);
        QCOMPARE(seguro.State(), TDataSetState::dsEdit);

        dialogs->answerMessage(mrOk);
        // The number is still empty. The refusal aborts the posting, and the new record stays open
        // to receive 111 just below.
        QVERIFY_THROWS_EXCEPTION(EAbort, dlg.Q_Averbacao.Post());
        QCOMPARE(dialogs->texts().last(), QStringLiteral("Atenção! É obrigatório informar a averbação!"));

        dlg.Q_Averbacao.FieldByName(QStringLiteral("NUMERO_AVERBACAO")).SetValue(QStringLiteral("111"));
        dlg.Q_Averbacao.Post();
        dlg.Q_Averbacao.Append();
        dlg.Q_Averbacao.FieldByName(QStringLiteral("NUMERO_AVERBACAO")).SetValue(QStringLiteral("00000000000000000000"));
        dlg.Q_Averbacao.Post();
        // Changes the first endorsement from 111 to 222. The table then holds 222 and the zeros.
        dlg.Q_Averbacao.First();
        dlg.Q_Averbacao.Edit();
        dlg.Q_Averbacao.FieldByName(QStringLiteral("NUMERO_AVERBACAO")).SetValue(QStringLiteral("222"));
        dlg.Q_Averbacao.Post();
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(numero_averbacao, ',' order by id_mdfe_seguro_averbacao)"
                                           " from kaldo_fis.mdfe_seguro_averbacao where id_mdfe_seguro = 77")).toString(),
                 QStringLiteral("222,00000000000000000000"));
        // The header text keeps growing: 111 stays after its endorsement was changed to 222, and
        // the number of zeros adds nothing.
        QCOMPARE(cabecalho.FieldByName(QStringLiteral("INFORMACAO_COMPLEMENTAR")).AsString(),
                 QStringLiteral("CARGA NUMERO DE AVERBACAO: 111 NUMERO DE AVERBACAO: 222"));

        // Deletes the current endorsement and leaves the other one.
        dlg.SpeedButton3Click();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from kaldo_fis.mdfe_seguro_averbacao where id_mdfe_seguro = 77")).toInt(), 1);
    }
    // The description belongs to type 99: the field opens for it and is emptied for another type.
    void componenteTipo99()
    {
        TQuery comps;
        // Payment 0 supplies the columns the dialog needs without storing a payment first.
        comps.SQL.SetText(QStringLiteral("select * from kaldo_fis.mdfe_componentes_pag_frete where id_mdfe_pagamento_frete = 0"));
        comps.CachedUpdates = true;
        comps.Open();
        TDataSource ds;
        ds.SetDataSet(&comps);
        TF_DetalhesComponentePagFrete dlg;
        dlg.SetDataSource(&ds);
        dlg.Q_TipoComponente.Open();
        // The list is filled from the type query, so the query has to be open before this and
        // findData has to come after.
        dlg.DBLK_Tipo->ReloadList();
        QVERIFY(!dlg.DBEDescricao->isEnabled());
        comps.Append();
        // Set before type 99 is chosen, to show that the choice keeps a description already
        // present.
        comps.FieldByName(QStringLiteral("DESCRICAO")).SetValue(QStringLiteral("OUTROS"));
        const int i99 = dlg.DBLK_Tipo->findData(99);
        QVERIFY(i99 >= 0);
        dlg.DBLK_Tipo->setCurrentIndex(i99);
        // Setting the index in code does not open and close the list, so its handler is called
        // directly.
        dlg.DBLK_TipoCloseUp();
        QVERIFY(dlg.DBEDescricao->isEnabled());
        QCOMPARE(comps.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("OUTROS"));
        // Picks a neighbour that is certainly not 99: index 1 if 99 comes first, otherwise index
        // 0.
        dlg.DBLK_Tipo->setCurrentIndex(i99 == 0 ? 1 : 0);
        dlg.DBLK_TipoCloseUp();
        QVERIFY(!dlg.DBEDescricao->isEnabled());
        QVERIFY(comps.FieldByName(QStringLiteral("DESCRICAO")).IsNull());
    }
};

QTEST_MAIN(TestMDFeComercialSeguro)
#include "tst_mdfecomercialseguro.moc"
