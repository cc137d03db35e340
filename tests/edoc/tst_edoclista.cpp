// The manifest list's e-Doc button opens the console on the ticked
// manifests it may manage.
#include "EdocConsoleFixtura.h"

#include "mdfe/ListaMDFeCadastros.h"
#include "mdfe/U_MDFe.h"
#include "platform/TDataSetModel.h"
#include "platform/cxGridDBTableView.h"

#include <QTabWidget>
#include <QToolButton>

using namespace EdocConsole;

// Each case seeds manifests in the database, shows the list form, ticks rows through the grid's
// model and clicks the e-Doc button. Dialog answers are queued before the click, because the click
// runs the modal console or the message itself. The checks cover the console's content during that
// run, or the message shown in its place, and then that F_eDoc is null.
class TestEdocLista : public QObject
{
    Q_OBJECT
    std::unique_ptr<Fixtura> f;
    TF_MDFe *lista = nullptr;

    void abreLista()
    {
        lista = TForm::Create<TF_MDFe>();
        F_MDFe = lista;
        lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(lista));
    }

    void marca(qlonglong id)
    {
        // Row i of MainTable is taken as row i of the grid's model: the id is looked up in one and
        // ticked in the other.
        TQuery &m = lista->MainTable;
        const int chave = m.FieldByName(QStringLiteral("ID_MDFE")).Index();
        for (int i = 0; i < m.RecordCount(); ++i) {
            if (VariantText::AsLargeInt(m.ValueAt(i, chave)) == id) {
                TDataSetModel *model = lista->grdMDFeDBTableView1->Model();
                QVERIFY(model->setData(model->index(i, 0), Qt::Checked, Qt::CheckStateRole));
                return;
            }
        }
        QFAIL("manifest not listed");
    }

    void manifesto(qlonglong id, bool liberado)
    {
        ListaMDFeCadastros::completo(*f->db, id);
        // Both kinds get the same issue time today; only a released manifest also gets
        // situacao_fechamento 'F'.
        f->db->exec(QStringLiteral("update kaldo_fis.mdfe set data_emissao = current_date + time '09:00'%1"
                                   " where id_mdfe = %2")
                        .arg(liberado ? QStringLiteral(", situacao_fechamento = 'F'") : QString())
                        .arg(id));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<Fixtura>(ListaMDFeCadastros::bancoDaLista());
        f->db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
        InstalaConsoleMDFe();
    }
    void cleanup()
    {
        // The form goes first, while the fixture it was opened on still exists.
        delete lista;
        lista = nullptr;
        f.reset();
    }

    void threeTickedOneNotReleased()
    {
        manifesto(1, true);
        manifesto(2, false);
        manifesto(3, true);
        abreLista();
        // Ticked as 3, 2, 1 but expected as 1, 3: the console does not follow the tick order, and
        // 2 drops out as not released.
        marca(3);
        marca(2);
        marca(1);
        bool aberto = false;
        // The handler must return an int, so QVERIFY, which expands to a bare return, cannot be
        // used here; the result leaves through aberto.
        f->dialogs.answerModal([&](QWidget &w) {
            auto &c = static_cast<TF_eDoc &>(w);
            aberto = &c == F_eDoc && c.parentWidget() == lista && c.TabVisible(c.TabSheetMDFe)
                     && !c.TabVisible(c.TabSheetNFe) && !c.TabVisible(c.TabSheetCTe) && c.Q_MDFe.RecordCount() == 2
                     && c.Q_MDFe.ValueAt(0, c.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).Index()).toInt() == 1
                     && c.Q_MDFe.ValueAt(1, c.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).Index()).toInt() == 3
                     && !c.btnEncerra->isHidden() && !c.btnPreview->isHidden() && !c.btnExporta->isHidden()
                     && c.btnInutiliza->isHidden() && c.btnDocumentos->isHidden();
            return int(mrOk);
        });
        lista->B_eDoc->click();
        QVERIFY(aberto);
        QCOMPARE(F_eDoc, nullptr);
        QVERIFY(f->dialogs.unplanned().isEmpty());
    }

    void noneReleased()
    {
        manifesto(4, false);
        abreLista();
        marca(4);
        f->dialogs.answerMessage(mrOk);
        lista->B_eDoc->click();
        QCOMPARE(f->dialogs.last()->text, QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
        QCOMPARE(F_eDoc, nullptr);
        QVERIFY(f->dialogs.unplanned().isEmpty());
    }
};

QTEST_MAIN(TestEdocLista)
#include "tst_edoclista.moc"
