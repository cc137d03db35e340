// The editor's pages "Documentos" and "Totais": rows typed through the
// document dialogs and checked before they are stored, the proposed
// municipality, the totals, the import of trips and load lists through the
// import button, the removal of such a group, and the write guard.
#include "DocumentosCadastros.h"
#include "framework/C_PesquisaGlobal5.h"
#include "mdfe/U_MDFeDetalhe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"
#include "platform/core/TUpdateSQL.h"
#include "support/ScriptedDialogs.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QLabel>

using DocumentosCadastros::chave;

namespace {

// Builds the header query for the list. The four vehicles are handled by loops that put the number
// into each marker: for 2 the first gives veiculo2_nome and veiculo2_renavam, read from the alias
// v2. That alias comes from the second loop, so both must run over the same numbers.
QString sqlLista()
{
    QString sql = QStringLiteral(
        "select m.*, case when m.forma_emissao = 1 then 'Normal' else 'Contingência' end desc_forma_emissao,\n"
        "       e.codigo_entidade emitente_codigo_entidade, pr.codigo_produto");
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral(",\n       substr(kaldo_fro.descricao_equipamento(m.veiculo%1_codigo), 1, 30) veiculo%1_nome,"
                              " v%1.renavam veiculo%1_renavam")
                   .arg(n);
    sql += QStringLiteral(
        "\n  from kaldo_fis.v_mdfe m\n"
        "  left join kaldo_ven.entidade e on e.id_entidade = m.emitente_id_entidade\n"
        "  left join kaldo_ven.produto pr on pr.sequencial_produto = m.sq_produto_predominante\n");
    // Left joins, because a manifest may have no vehicle at all, as those from semVeiculos(); an
    // inner join would drop it from the list and posiciona() would not find it.
    for (int n = 1; n <= 4; ++n)
        sql += QStringLiteral("  left join kaldo_fro.equipamento v%1 on v%1.codigo_equipamento = m.veiculo%1_codigo\n").arg(n);
    return sql + QStringLiteral(" order by m.id_mdfe");
}

// What the list's update statement stores of the header, as far as these
// pages change it.
const QStringList kColunas = {
    QStringLiteral("veiculo1_codigo"), QStringLiteral("veiculo2_codigo"), QStringLiteral("veiculo3_codigo"),
    QStringLiteral("veiculo4_codigo"), QStringLiteral("total_quantidade_cte"), QStringLiteral("total_quantidade_ct"),
    QStringLiteral("total_quantidade_nfe"), QStringLiteral("total_quantidade_nf"),
    QStringLiteral("total_valor_mercadoria_transp"), QStringLiteral("total_peso_bruto_carga"),
    QStringLiteral("rntrc"), QStringLiteral("informacao_complementar")};

// Stands in for the list window: it holds the header row that the editor changes and the statement
// by which that row is saved. Header changes reach the database through this update, so a column
// missing from kColunas is not stored by it.
struct Lista
{
    TQuery MainTable;
    TUpdateSQL upd;

    Lista()
    {
        MainTable.SQL.SetText(sqlLista());
        // With cached updates a posted header change stays in memory until it is applied. The
        // tests use the difference: campo() reads the value in memory, coluna() the stored one.
        MainTable.CachedUpdates = true;
        MainTable.UpdateObject = &upd;
        QStringList atribuicoes;
        // Builds pairs such as "rntrc = :rntrc"; the parameters bear the field names so that they
        // can be filled from the row.
        for (const QString &c : kColunas)
            atribuicoes << c + QStringLiteral(" = :") + c;
        // The row is located by OLD_ID_MDFE, the key as it was read, not by the current field
        // value.
        upd.ModifySQL.SetText(QStringLiteral("update kaldo_fis.mdfe set ") + atribuicoes.join(QStringLiteral(", "))
                              + QStringLiteral(" where id_mdfe = :OLD_ID_MDFE"));
        MainTable.Open();
    }

    // Searches by value without moving the cursor and sets the position once the id is found. If
    // it is not listed, QFAIL marks the case as failed but returns from here only, and the caller
    // goes on with the current row.
    void posiciona(qlonglong id)
    {
        const int coluna = MainTable.FieldByName(QStringLiteral("ID_MDFE")).Index();
        for (int i = 0; i < MainTable.RecordCount(); ++i) {
            if (MainTable.ValueAt(i, coluna).toLongLong() == id) {
                MainTable.SetRecNo(i);
                return;
            }
        }
        QFAIL("manifest not listed");
    }
};

// The first-column values a lookup offers; the row reading `valor` is chosen
// (none: cancelled).
std::function<int(QWidget &)> escolhe(const QString &valor, QStringList *oferecidos = nullptr)
{
    // The returned function runs later, when the lookup opens. It therefore keeps its own copy of
    // `valor`, while `oferecidos` is a pointer that must still be valid then.
    return [valor, oferecidos](QWidget &w) {
        TQuery &q = *dynamic_cast<TPesquisaGlobalBase &>(w).Query;
        int escolhida = -1;
        // Runs to the end even after a match, so that `oferecidos` receives the complete offer in
        // its order. Among equal values the first one is kept.
        for (int i = 0; i < q.RecordCount(); ++i) {
            q.SetRecNo(i);
            if (oferecidos)
                *oferecidos << q.Fields(0).AsString().trimmed();
            if (escolhida < 0 && q.Fields(0).AsString().trimmed() == valor)
                escolhida = i;
        }
        // A text that no row carries means cancel; importaViagem() passes an empty one to look at
        // the offer without taking anything.
        if (escolhida < 0)
            return int(mrCancel);
        // The loop has left the cursor on the last row; the lookup's result is taken from the
        // current one, so it must be set back.
        q.SetRecNo(escolhida);
        return int(mrOk);
    };
}

const QString kConfirmaRomaneio = QStringLiteral(
    "Esse Documento foi adicionado através de um romaneio, ao excluir esse registro serão excluídos os demais "
    "documentos que estão no mesmo romaneio. Deseja continuar?");
const QString kConfirmaViagem = QStringLiteral(
    "Esse Documento foi adicionado através de uma Viagem, ao excluir esse registro serão excluídos os demais "
    "documentos que estão na mesma Viagem. Deseja continuar?");
// Shown after the removal of a trip as well as of a load list, despite its wording;
// removeViagemSemMotoristas() expects it for a trip.
const QString kExcluidos = QStringLiteral("Documentos do Romaneio Excluídos com Sucesso.");
// The same text serves two ways in: a row saved in the dialog and a CT-e met again during a trip
// import.
const QString kDuplicado = QStringLiteral("Atenção! Este documento ja está vinculado ao MDFe. Por favor, verifique.");

using Valores = QList<QPair<QString, QVariant>>;

// A row of each tab that passes every check.
Valores valido(int aba)
{
    // The tests append their own values to this list and digita() sets them in order, so a later
    // entry for the same field wins: the municipality 3 given here becomes 7 when
    // {"MUNICIPIO_DESCARREGAMENTO_ID", 7} follows.
    const Valores comum{{QStringLiteral("MUNICIPIO_DESCARREGAMENTO_ID"), 3}, {QStringLiteral("VALOR_TOTAL_CARGA"), 10.0}};
    switch (aba) {
    // The key must stay the last entry for tabs 0 and 2, because linhaValidaGravada() fetches it
    // with last().
    case 0: return comum + Valores{{QStringLiteral("CHAVE_ACESSO"), chave(50)}};
    case 2: return comum + Valores{{QStringLiteral("CHAVE_ACESSO"), chave(60)}};
    default:
        // Tab 1, the paper document, has no access key and needs series, date and number in its
        // place.
        return comum + Valores{{QStringLiteral("SERIE"), QStringLiteral("1")},
                               {QStringLiteral("DATA_EMISSAO"), QDateTime(QDate(2026, 11, 5), QTime(10, 0))},
                               {QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("123")}};
    }
}

} // namespace

// Lets the list type travel through addColumn and QFETCH. The macro has to stand outside the
// unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Valores)

class TestMDFeDetalheDocumentos : public QObject
{
    Q_OBJECT
    std::unique_ptr<DbFixture> db;
    // Plans must be queued before the step that opens their dialog; leftovers fail the case in
    // cleanup().
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Holds the header row the open editor works on, which campo() reads directly. It is replaced
    // at each opening, so values from an earlier session are gone.
    std::unique_ptr<Lista> lista;
    TF_MDFeDetalhe *editor = nullptr;

    // Opens an existing manifest and runs `acao` while the editor is modal; the call returns after
    // the editor has been answered with mrCancel. A check that fails inside `acao` ends only that
    // lambda, so the comparisons after abre() still run.
    void abre(qlonglong id, const std::function<void(TF_MDFeDetalhe &)> &acao)
    {
        lista = std::make_unique<Lista>();
        dialogs->answerModal([this, acao](QWidget &) {
            acao(*editor);
            return int(mrCancel);
        });
        lista->posiciona(id);
        editor->AlteraRegistro(lista->MainTable);
    }
    // filtrarDocumentos() is called explicitly because a tab bar sends no change signal when the
    // index is already the current one; tab 0 might otherwise be left without its filter.
    static void mostraAba(TF_MDFeDetalhe &e, int aba)
    {
        e.pgcMDFe->setCurrentWidget(e.tabDocumentos);
        e.tbcDocumentos->setCurrentIndex(aba);
        e.filtrarDocumentos(aba);
    }
    // Types the values into the row the dialog shows and saves it.
    void digita(TF_MDFeDetalhe &e, const Valores &valores, bool *editando = nullptr)
    {
        // Only queues the plan. The typing happens when the caller clicks the insert or change
        // button, so the call must come before that click. The values are copied for the same
        // reason.
        dialogs->answerModal([&e, valores, editando](QWidget &w) {
            auto &d = dynamic_cast<TF_DetailGrid5 &>(w);
            for (const auto &[nome, valor] : valores)
                e.Q_Documentos.FieldByName(nome).SetValue(valor);
            d.B_Grava->click();
            // `editando` is both a result and a switch: a case that expects a refusal passes it
            // and learns whether the row is still open. It must be read right after the save
            // click, while the dialog still shows the row.
            if (editando)
                *editando = e.Q_Documentos.Editing();
            // A row still in editing was refused, so the dialog is left by cancel; otherwise it
            // ends with OK.
            return int(editando && *editando ? mrCancel : mrOk);
        });
    }
    // The header value as the open editor holds it, saved or not. It depends on `lista`, so it
    // needs a preceding abre().
    QVariant campo(const char *nome) { return lista->MainTable.FieldByName(QString::fromLatin1(nome)).Value(); }
    // The stored header value. Comparing it with campo() separates what was merely calculated from
    // what was saved.
    QVariant coluna(qlonglong id, const char *nome) { return MdfeCadastros::coluna(*db, id, QString::fromLatin1(nome)); }
    // Lists one column of the manifest's documents in the order they were added, for example "4,1"
    // for CT-e 4 followed by CT-e 1. string_agg skips nulls, so a document typed without a link
    // does not appear in the default column. With no rows the result is an empty text.
    QString linhas(qlonglong id, const QString &colunaLista = QStringLiteral("coalesce(id_cte, id_nota_fiscal)"))
    {
        return db->scalar(QStringLiteral("select string_agg(%1::text, ',' order by id_mdfe_documento)"
                                         " from kaldo_fis.mdfe_documento where id_mdfe = %2").arg(colunaLista).arg(id))
            .toString();
    }
    // The drivers in the order they were added, as "102,101"; a driver added twice would show up
    // twice.
    QString motoristas(qlonglong id)
    {
        return db->scalar(QStringLiteral("select string_agg(id_entidade::text, ',' order by id_mdfe_motorista)"
                                         " from kaldo_fis.mdfe_motorista where id_mdfe = %1").arg(id)).toString();
    }
    // Gives the messages in the order shown and leaves out the modal windows, which the same
    // record contains.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ScriptedDialogs::Shown &s : dialogs->shown()) {
            if (s.kind == ScriptedDialogs::Kind::Message)
                textos << s.text;
        }
        return textos;
    }
    // Writes a row past the editor and its checks, which allows states the dialog would refuse.
    // The kind is 1 for CT-e, 2 for paper CT and 3 for NF-e. `valores` is inserted as SQL text, so
    // the caller supplies the quotes.
    void documento(qlonglong id, int tipo, const QString &colunas, const QString &valores)
    {
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, %1) values (%2, %3, %4)")
                     .arg(colunas).arg(id).arg(tipo).arg(valores));
    }
    // A manifest without vehicles.
    qlonglong semVeiculos(qlonglong id, const QString &extra = {})
    {
        // The manifest from the shared data comes with vehicles, which would keep an import from
        // showing what it fills in. They are cleared here, and `extra` adds further assignments
        // behind a comma.
        QString ajuste = QStringLiteral("veiculo1_codigo = null, veiculo2_codigo = null, veiculo3_codigo = null");
        if (!extra.isEmpty())
            ajuste += QStringLiteral(", ") + extra;
        return MdfeCadastros::manifesto(*db, id, ajuste);
    }

private Q_SLOTS:
    void init()
    {
        dialogs.reset();
        db.reset();
        db = MdfeDetalheCadastros::banco();
        // The trips, load lists and documents of these pages are added to the shared data before
        // the editor exists.
        DocumentosCadastros::criar(*db);
        dialogs = std::make_unique<ScriptedDialogs>();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        editor = F_MDFeDetalhe = TForm::Create<TF_MDFeDetalhe>();
        editor->CodigoEmitenteLista = [] { return 0.0; };
    }
    // The form is released before the list whose table it uses. The number of unused plans is read
    // before the dialogs go, and compared at the very end because a failing comparison returns and
    // would skip the releases.
    void cleanup()
    {
        editor->Free();
        F_MDFeDetalhe = nullptr;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        lista.reset();
        const int planosRestantes = dialogs->pendingPlans();
        dialogs.reset();
        db.reset();
        QCOMPARE(planosRestantes, 0);
    }

    // Row checks ---------------------------------------------------------------

    // One case per check of each tab, in their order; every refusal keeps
    // the dialog's row in editing and stores nothing.
    void verificacoesDaLinha_data()
    {
        // `valores` holds only the deviation from the tab's valid row. As the rest is in order,
        // the message must come from the check under test.
        QTest::addColumn<int>("aba");
        QTest::addColumn<Valores>("valores");
        QTest::addColumn<QString>("mensagem");
        const QVariant nulo;
        const QString municipio =
            QStringLiteral("ATENÇÃO! É necessário informar o Município Descarregamento, por favor verifique.");
        const QString semChave = QStringLiteral("ATENÇÃO! É necessário informar a Chave de Acesso, por favor verifique.");
        const QString chave44 =
            QStringLiteral("ATENÇÃO! É necessário informar uma Chave de Acesso com 44 caracteres, por favor verifique.");
        const QString valorZero =
            QStringLiteral("ATENÇÃO! É necessário informar o Valor Total da Mercadoria, por favor verifique.");
        const QString inativo = QStringLiteral(
            "Atenção! Esse Destinatário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        // Makes a list with a single field; two of them can be joined with +, as the case of CT-e
        // 3 does.
        const auto m = [](const char *nome, const QVariant &v) { return Valores{{QString::fromLatin1(nome), v}}; };

        // The municipality counts as missing when it is 0 as well as when it is null; the other
        // two tabs try the null.
        QTest::newRow("CTe 1 municipality") << 0 << m("MUNICIPIO_DESCARREGAMENTO_ID", 0) << municipio;
        QTest::newRow("CTe 2 key empty") << 0 << m("CHAVE_ACESSO", nulo) << semChave;
        // One character short of 44; the NF-e tab tries 45, so both sides of the exact length are
        // covered.
        QTest::newRow("CTe 2 key of 43") << 0 << m("CHAVE_ACESSO", chave(50).left(43)) << chave44;
        // INFORMAR_CTE_NFE set to 1 asks for a linked document: the CT-e on this tab, the NF-e on
        // tab 2. The typed key alone does not satisfy it.
        QTest::newRow("CTe 2 linked without CT-e")
            << 0 << m("INFORMAR_CTE_NFE", 1) << QStringLiteral("ATENÇÃO! É necessário informar o CT-e, por favor verifique.");
        // Key 1 is already on the manifest: the test inserts it before the editor opens.
        QTest::newRow("CTe 4 same CT-e") << 0 << m("CHAVE_ACESSO", chave(1)) << kDuplicado;
        // An indirect duplicate. CT-e 3 is new to the manifest, but it lists the NF-e with key
        // 103, which the test has put there as a document of its own. The message names the NF-e,
        // not the CT-e.
        QTest::newRow("CTe 4 lists an NF-e of the manifest")
            << 0 << (m("ID_CTE", 3) + m("CHAVE_ACESSO", chave(3)))
            << (QStringLiteral("Atenção! Este CTe contem a NFe Chave ") + chave(103)
                + QStringLiteral(" e esta por sua vez, ja está vinculada ao MDFe. Por favor, verifique."));
        QTest::newRow("CTe 7 consignee inactive") << 0 << m("DESTINATARIO_ID_ENTIDADE", 103) << inativo;

        QTest::newRow("CT Papel 1 municipality") << 1 << m("MUNICIPIO_DESCARREGAMENTO_ID", nulo) << municipio;
        QTest::newRow("CT Papel 3 series") << 1 << m("SERIE", nulo)
                                           << QStringLiteral("ATENÇÃO! É necessário informar a Série, por favor verifique.");
        QTest::newRow("CT Papel 3 date")
            << 1 << m("DATA_EMISSAO", nulo)
            << QStringLiteral("ATENÇÃO! É necessário informar a Data de Emissão, por favor verifique.");
        QTest::newRow("CT Papel 3 value") << 1 << m("VALOR_TOTAL_CARGA", 0) << valorZero;
        // The number is a text field, and "0" is treated like a missing one.
        QTest::newRow("CT Papel 3 number")
            << 1 << m("NUMERO_DOCUMENTO", QString(QStringLiteral("0")))
            << QStringLiteral("ATENÇÃO! É necessário informar o Número do Documento, por favor verifique.");
        QTest::newRow("CT Papel 7 consignee inactive") << 1 << m("DESTINATARIO_ID_ENTIDADE", 103) << inativo;

        QTest::newRow("NFe 1 municipality") << 2 << m("MUNICIPIO_DESCARREGAMENTO_ID", nulo) << municipio;
        QTest::newRow("NFe 2 key empty") << 2 << m("CHAVE_ACESSO", nulo) << semChave;
        QTest::newRow("NFe 2 key of 45") << 2 << m("CHAVE_ACESSO", QString(chave(60) + QLatin1Char('1'))) << chave44;
        QTest::newRow("NFe 2 linked without NF-e")
            << 2 << m("INFORMAR_CTE_NFE", 1) << QStringLiteral("ATENÇÃO! É necessário informar a NF-e, por favor verifique.");
        QTest::newRow("NFe 2 value") << 2 << m("VALOR_TOTAL_CARGA", 0) << valorZero;
        QTest::newRow("NFe 4 same NF-e") << 2 << m("CHAVE_ACESSO", chave(103)) << kDuplicado;
        // The indirect duplicate from the other side: the NF-e is new, but a CT-e on the manifest
        // lists it. The test adds the needed rows for this case alone and recognises it by its
        // name.
        QTest::newRow("NFe 4 listed by a CT-e of the manifest")
            << 2 << m("CHAVE_ACESSO", chave(203))
            << (QStringLiteral("Atenção! Esta NFe está vinculada ao CTe Chave ") + chave(3)
                + QStringLiteral(" e este por sua vez, ja está vinculado ao MDFe. Por favor, verifique."));
        QTest::newRow("NFe 7 consignee inactive") << 2 << m("DESTINATARIO_ID_ENTIDADE", 103) << inativo;
    }
    void verificacoesDaLinha()
    {
        QFETCH(int, aba);
        QFETCH(Valores, valores);
        QFETCH(QString, mensagem);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // A CT-e typed by hand: the copy of CT-e data that follows the CT-e
        // dialog finds no linked CT-e to read.
        documento(id, 1, QStringLiteral("chave_acesso"), QStringLiteral("'%1'").arg(chave(1)));
        // This row serves two cases at once: the direct duplicate on the NF-e tab and the CT-e
        // that lists key 103.
        documento(id, 3, QStringLiteral("id_nota_fiscal, chave_acesso"), QStringLiteral("103, '%1'").arg(chave(103)));
        // Tied to the case name, so renaming that row removes its data. The rows cannot be added
        // for all cases: with CT-e 3 on the manifest, the case that types CT-e 3 would be refused
        // as a plain duplicate.
        if (QByteArray(QTest::currentDataTag()).contains("listed by a CT-e")) {
            db->exec(QStringLiteral("insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso)"
                                    " values (2, 3, '%1')").arg(chave(203)));
            documento(id, 1, QStringLiteral("id_cte, chave_acesso"), QStringLiteral("3, '%1'").arg(chave(3)));
        }
        // Whole rows are turned into text, so a change in any column, a new row or a lost one
        // makes the later comparison fail.
        const QString antes = db->scalar(QStringLiteral("select string_agg(t::text, ';' order by id_mdfe_documento)"
                                                        " from kaldo_fis.mdfe_documento t")).toString();
        bool editando = false;
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, aba);
            // The deviation comes second and overwrites the valid value of the same field.
            digita(e, valido(aba) + valores, &editando);
            // The message appears while the document dialog is still open, as a result of its save
            // click; its plan must therefore be ready before the insert button is pressed.
            dialogs->answerMessage();
            e.btnInserirDocumento->click();
        });
        QCOMPARE(mensagens(), QStringList{mensagem});
        // The refused row must still be open in the dialog, so that the user can correct it
        // instead of typing it again.
        QVERIFY(editando);
        QCOMPARE(db->scalar(QStringLiteral("select string_agg(t::text, ';' order by id_mdfe_documento)"
                                           " from kaldo_fis.mdfe_documento t")).toString(),
                 antes);
    }

    // A valid row of each tab is stored with its tab's kind; the blanks
    // around a 44-character key are accepted and not stored.
    void linhaValidaGravada_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<int>("tipo");
        // The stored kind is the tab's index plus 1: 0 becomes 1, 1 becomes 2 and 2 becomes 3.
        QTest::newRow("CTe") << 0 << 1;
        QTest::newRow("CT Papel") << 1 << 2;
        QTest::newRow("NFe") << 2 << 3;
    }
    void linhaValidaGravada()
    {
        QFETCH(int, aba);
        QFETCH(int, tipo);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        Valores valores = valido(aba);
        // Sets the key a second time, now with two blanks before and one after it: 47 characters,
        // of which 44 count. It relies on the key being the last entry of valido().
        if (aba != 1)
            valores << qMakePair(QStringLiteral("CHAVE_ACESSO"),
                                 QVariant(QStringLiteral("  ") + valores.last().second.toString() + QStringLiteral(" ")));
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, aba);
            digita(e, valores);
            e.btnInserirDocumento->click();
            QCOMPARE(e.Q_Documentos.RecordCount(), 1);
            // The sum under the grid follows the new row at once: one document of 10.0 reads
            // 10,00.
            QCOMPARE(e.lblSomaValorDocumentos->text(), QStringLiteral("10,00"));
        });
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(linhas(id, QStringLiteral("modelo_tipo")), QString::number(tipo));
        // Compared with the key as valido() gives it, so a stored blank would show.
        if (aba != 1)
            QCOMPARE(linhas(id, QStringLiteral("chave_acesso")), valido(aba).last().second.toString());
    }

    // Altering a stored row into a duplicate is not checked.
    void alterarParaDuplicadoAceito()
    {
        // The manifest holds two NF-e rows with the keys 101 and 61; the second one is changed to
        // 101. Inserting such a row is refused in the checks above, so the duplicate check belongs
        // to new rows.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        documento(id, 3, QStringLiteral("id_nota_fiscal, chave_acesso, municipio_descarregamento_id, valor_total_carga"),
                  QStringLiteral("101, '%1', 3, 10").arg(chave(101)));
        documento(id, 3, QStringLiteral("chave_acesso, municipio_descarregamento_id, valor_total_carga"),
                  QStringLiteral("'%1', 3, 10").arg(chave(61)));
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 2);
            // The change button works on the current row, so the cursor must stand on the row with
            // key 61.
            e.Q_Documentos.Last();
            digita(e, {{QStringLiteral("CHAVE_ACESSO"), chave(101)}});
            e.btnAlterarDocumento->click();
        });
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(linhas(id, QStringLiteral("chave_acesso")), chave(101) + QLatin1Char(',') + chave(101));
    }

    // Each tab shows its own columns and its import button, none on "CT Papel".
    void colunasPorAba_data()
    {
        // The expected columns are one text joined by commas, so their order in the grid counts as
        // much as their presence. An empty import text stands for a hidden button.
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("importacao");
        QTest::newRow("CTe") << 0
                             << "ID_CTE,ID_CTE_VIAGEM,UF,MUNICIPIO_DESCARREGAMENTO_NOM,CHAVE_ACESSO,NUMERO_DOCUMENTO,"
                                "VALOR_TOTAL_CARGA,PESO_TOTAL_CARGA"
                             << "Incluir Viagem";
        QTest::newRow("CT Papel") << 1
                                  << "UF,MUNICIPIO_DESCARREGAMENTO_NOM,SERIE,NUMERO_DOCUMENTO,DATA_EMISSAO,"
                                     "VALOR_TOTAL_CARGA,PESO_TOTAL_CARGA"
                                  << QString();
        QTest::newRow("NFe") << 2
                             << "ID_NOTA_FISCAL,SEQUENCIAL_ROMANEIO,UF,MUNICIPIO_DESCARREGAMENTO_NOM,CHAVE_ACESSO,"
                                "NUMERO_DOCUMENTO,VALOR_TOTAL_CARGA,PESO_TOTAL_CARGA"
                             << "Incluir Romaneio";
    }
    void colunasPorAba()
    {
        QFETCH(int, aba);
        QFETCH(QString, colunas);
        QFETCH(QString, importacao);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // Two paper rows, used for the sums on tab 1. On the other tabs they must not matter,
        // since the grid is filtered by kind.
        documento(id, 2, QStringLiteral("serie, valor_total_carga, peso_total_carga"), QStringLiteral("'1', 1234.5, 2.25"));
        documento(id, 2, QStringLiteral("serie, valor_total_carga, peso_total_carga"), QStringLiteral("'1', 1000, 1"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, aba);
            QStringList vistas;
            // The grid keeps one set of columns for the three tabs and shows or hides them, so the
            // visible ones have to be filtered out here.
            for (int i = 0; i < e.grdDocumentos->ColumnCount(); ++i) {
                if (e.grdDocumentos->Column(i)->Visible())
                    vistas << e.grdDocumentos->Column(i)->FieldName();
            }
            QCOMPARE(vistas.join(QLatin1Char(',')), colunas);
            // isHidden() asks about this button's own state. isVisible() would also be false when
            // a page around it is not in front.
            QCOMPARE(e.btnIncluirRomaneioViagem->isHidden(), importacao.isEmpty());
            if (!importacao.isEmpty())
                QCOMPARE(e.btnIncluirRomaneioViagem->toolTip(), importacao);
            if (aba == 1) {
                // 1234.5 + 1000 gives 2234.5, shown with a thousands point and two decimals; the
                // weight 2.25 + 1 gives 3.25, shown with three.
                QCOMPARE(e.lblSomaValorDocumentos->text(), QStringLiteral("2.234,50"));
                QCOMPARE(e.lblSomaPesoDocumentos->text(), QStringLiteral("3,250"));
            }
        });
    }

    // Municipality and totals -------------------------------------------------------

    void municipioDaUltimaLinhaProposto()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        QVariant proposto, propostoAoReabrir;
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 1);
            // Municipality 7 replaces the 3 of the valid row, so a proposal of 7 can only come
            // from the row just entered.
            digita(e, valido(1) + Valores{{QStringLiteral("MUNICIPIO_DESCARREGAMENTO_ID"), 7}});
            e.btnInserirDocumento->click();
            // The second dialog types nothing: it reads what a new row starts with and cancels.
            dialogs->answerModal([&](QWidget &) {
                proposto = e.Q_Documentos.FieldValues(QStringLiteral("MUNICIPIO_DESCARREGAMENTO_ID"));
                return int(mrCancel);
            });
            e.btnInserirDocumento->click();
        });
        // The same form opens the same manifest again. The row with municipality 7 is stored by
        // now, yet nothing is proposed: the memory lasts for one session and is not rebuilt from
        // the rows.
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 1);
            dialogs->answerModal([&](QWidget &) {
                propostoAoReabrir = e.Q_Documentos.FieldValues(QStringLiteral("MUNICIPIO_DESCARREGAMENTO_ID"));
                return int(mrCancel);
            });
            e.btnInserirDocumento->click();
        });
        QCOMPARE(VariantText::AsInteger(proposto), 7);
        QVERIFY(VariantText::IsNull(propostoAoReabrir));
    }

    // Showing "Totais" copies the counts and fills value and weight only
    // while they are 0.
    void totaisAoMostrar()
    {
        // One document of each kind with different amounts: the values add up to 100 + 50.25 + 1 =
        // 151.25 and the weights to 1.5 + 2 = 3.5. The paper row has no weight, which must not
        // spoil the sum.
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        documento(id, 1, QStringLiteral("chave_acesso, valor_total_carga, peso_total_carga"),
                  QStringLiteral("'%1', 100, 1.5").arg(chave(1)));
        documento(id, 3, QStringLiteral("chave_acesso, valor_total_carga, peso_total_carga"),
                  QStringLiteral("'%1', 50.25, 2").arg(chave(101)));
        documento(id, 2, QStringLiteral("serie, valor_total_carga"), QStringLiteral("'1', 1"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            e.pgcMDFe->setCurrentWidget(e.tabTotais);
            QCOMPARE(VariantText::AsInteger(campo("TOTAL_QUANTIDADE_CTE")), 1);
            QCOMPARE(VariantText::AsInteger(campo("TOTAL_QUANTIDADE_CT")), 1);
            QCOMPARE(VariantText::AsInteger(campo("TOTAL_QUANTIDADE_NFE")), 1);
            QCOMPARE(VariantText::AsInteger(campo("TOTAL_QUANTIDADE_NF")), 0);
            QCOMPARE(VariantText::AsFloat(campo("TOTAL_VALOR_MERCADORIA_TRANSP")), 151.25);
            QCOMPARE(VariantText::AsFloat(campo("TOTAL_PESO_BRUTO_CARGA")), 3.5);
            // Stands for a total corrected by hand. It is not 0, so returning to the page must
            // leave it alone.
            lista->MainTable.FieldByName(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")).SetValue(999.0);
            // The page has to be left and entered again, because selecting the current page once
            // more triggers nothing.
            e.pgcMDFe->setCurrentWidget(e.tabDados);
            e.pgcMDFe->setCurrentWidget(e.tabTotais);
            QCOMPARE(VariantText::AsFloat(campo("TOTAL_VALOR_MERCADORIA_TRANSP")), 999.0);
            QCOMPARE(VariantText::AsFloat(campo("TOTAL_PESO_BRUTO_CARGA")), 3.5);
            // An import overwrites them and saves the header.
            QVERIFY(Guarded([&] { e.atualizarTotais(); }));
            QCOMPARE(VariantText::AsFloat(campo("TOTAL_VALOR_MERCADORIA_TRANSP")), 151.25);
        });
        // Read after the session, which ended with cancel: the totals are in the table because
        // atualizarTotais() saved the header itself.
        QCOMPARE(VariantText::AsFloat(coluna(id, "total_valor_mercadoria_transp")), 151.25);
        QCOMPARE(VariantText::AsInteger(coluna(id, "total_quantidade_nfe")), 1);
    }

    // Trip import ------------------------------------------------------------------

    void importaViagem()
    {
        // Starts without vehicles, so those found at the end can only come from the trip.
        const qlonglong id = semVeiculos(1);
        // A trip whose order another manifest carries is not offered.
        MdfeCadastros::manifesto(*db, 2);
        // Trip 803 has a single order, 8301, and manifest 2 already carries it, so the trip must
        // be absent from the lookup. The update links CT-e 1 and 4 to trip 800, the number that
        // the imported rows are expected to show.
        db->exec(QStringLiteral("insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao)"
                                " values (803, 10, timestamp '2026-11-08 06:00:00');"
                                "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte)"
                                " values (8301, 803, 2);"
                                "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, id_cte_viagem_pedido)"
                                " values (2, 1, 8301);"
                                "update kaldo_fis.cte set id_cte_viagem = 800 where id_cte in (1, 4)"));
        QStringList oferecidos, oferecidosDepois;
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 0);
            QVERIFY(!e.btnIncluirRomaneioViagem->isHidden());
            QCOMPARE(e.btnIncluirRomaneioViagem->toolTip(), QStringLiteral("Incluir Viagem"));
            dialogs->answerModal(escolhe(QStringLiteral("800"), &oferecidos));
            // The success message needs its plan before the import click, next to the one for the
            // lookup.
            dialogs->answerMessage();
            e.btnIncluirRomaneioViagem->click();
            QCOMPARE(e.Q_Documentos.RecordCount(), 2);
            QCOMPARE(e.Q_Documentos.FieldValues(QStringLiteral("ID_CTE_VIAGEM")).toInt(), 800);
            // Opens the lookup a second time in the same session and cancels. Trip 800 has just
            // been used and must have disappeared from the offer, which leaves 801.
            dialogs->answerModal(escolhe(QString(), &oferecidosDepois));
            e.btnIncluirRomaneioViagem->click();
        });
        QCOMPARE(oferecidos, (QStringList{QStringLiteral("801"), QStringLiteral("800")}));
        QCOMPARE(oferecidosDepois, QStringList{QStringLiteral("801")});
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Viagem Incluída com Sucesso.")});
        // The orders of the trip are stored in sequence, each linked to its document row; this
        // link is what later marks the rows as one group for removal.
        QCOMPARE(linhas(id, QStringLiteral("id_cte_viagem_pedido")), QStringLiteral("8001,8002"));
        QCOMPARE(motoristas(id), QStringLiteral("102,101"));
        // The trip fills the traction vehicle and both trailers, which were empty at the start.
        for (const auto &[nome, esperado] : {std::pair{"veiculo1_codigo", 504}, {"veiculo2_codigo", 502},
                                             {"veiculo3_codigo", 503}})
            QCOMPARE(VariantText::AsInteger(coluna(id, nome)), esperado);
        // The import also recalculates and saves the totals; coluna() reads them from the table,
        // not from the open form.
        QCOMPARE(VariantText::AsInteger(coluna(id, "total_quantidade_cte")), 2);
        QCOMPARE(VariantText::AsFloat(coluna(id, "total_valor_mercadoria_transp")), 9000.0);
        QCOMPARE(VariantText::AsFloat(coluna(id, "total_peso_bruto_carga")), 2100.0);
    }

    // A CT-e typed by hand before stops the trip there: the rows before it
    // stay, the totals follow them, no success.
    void viagemComCteDigitado()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        // CT-e 4 belongs to trip 800 but was entered without a trip, with a value of 5 so that its
        // share of the total can be recognised.
        documento(id, 1, QStringLiteral("id_cte, chave_acesso, valor_total_carga"), QStringLiteral("4, '%1', 5").arg(chave(4)));
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 0);
            dialogs->answerModal(escolhe(QStringLiteral("800")));
            dialogs->answerMessage();
            e.btnIncluirRomaneioViagem->click();
        });
        // The duplicate message takes the place of the success text; only one answer is planned,
        // so showing both would fail.
        QCOMPARE(mensagens(), QStringList{kDuplicado});
        // CT-e 4 was there first, and CT-e 1 came in before the import met CT-e 4 again and
        // stopped. The totals cover both rows: 9000 from CT-e 1 plus the typed 5 gives 9005.
        QCOMPARE(linhas(id), QStringLiteral("4,1"));
        QCOMPARE(VariantText::AsInteger(coluna(id, "total_quantidade_cte")), 2);
        QCOMPARE(VariantText::AsFloat(coluna(id, "total_valor_mercadoria_transp")), 9005.0);
    }

    // The import sets the traction vehicle without the editor's memory of
    // it, so showing "Transporte" runs the traction exit: the vehicle's own
    // driver replaces the trip's, its linked trailers the trip's trailer.
    void transporteAposImportacao()
    {
        const qlonglong id = semVeiculos(1);
        // Trip 803 differs on purpose from what belongs to vehicle 501: its trailer is 503 in the
        // second position and its driver is 102, while the vehicle's own are trailers 502 and 503
        // and driver 101. The two sources can thus be told apart.
        db->exec(QStringLiteral("insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao,"
                                " codigo_veiculo, codigo_veiculo2) values (803, 10, timestamp '2026-11-08 06:00:00', 501, 503);"
                                "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte)"
                                " values (8301, 803, 3);"
                                "insert into kaldo_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem,"
                                " codigo_motorista) values (84, 803, 12)"));
        QString motoristasImportados;
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 0);
            dialogs->answerModal(escolhe(QStringLiteral("803")));
            dialogs->answerMessage();
            e.btnIncluirRomaneioViagem->click();
            // The drivers are noted between the import and the page change, because showing the
            // transport page replaces them.
            motoristasImportados = motoristas(id);
            QCOMPARE(VariantText::AsInteger(campo("VEICULO2_CODIGO")), 503);
            e.pgcMDFe->setCurrentWidget(e.tabTransporte);
            QCOMPARE(VariantText::AsInteger(campo("VEICULO1_CODIGO")), 501);
            // Trailer 503 moves from the second to the third position, since the vehicle's own
            // pair is 502 and 503.
            QCOMPARE(VariantText::AsInteger(campo("VEICULO2_CODIGO")), 502);
            QCOMPARE(VariantText::AsInteger(campo("VEICULO3_CODIGO")), 503);
        });
        QCOMPARE(motoristasImportados, QStringLiteral("102"));
        QCOMPARE(motoristas(id), QStringLiteral("101"));
    }

    // Load list -----------------------------------------------------------------------

    void importaRomaneio_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("motoristaAntes");
        QTest::addColumn<int>("tracao");
        QTest::addColumn<QString>("motoristasDepois");
        // `tracao` is the traction vehicle expected afterwards. Load list 900 brings vehicle 504
        // and driver 101.
        QTest::newRow("no traction: the load list's vehicle and driver") << QString() << QString() << 504
                                                                         << QStringLiteral("101");
        // An existing traction vehicle blocks only the vehicle: 505 stays, and the load list's
        // driver is still added.
        QTest::newRow("traction set: kept") << QStringLiteral("veiculo1_codigo = 505") << QString() << 505
                                            << QStringLiteral("101");
        // An existing driver blocks both: the traction stays empty, read as 0. It is the same
        // driver the load list has, so adding him again would give "101,101".
        QTest::newRow("driver on the manifest: neither driver nor vehicle")
            << QString() << QStringLiteral("101") << 0 << QStringLiteral("101");
    }
    void importaRomaneio()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, motoristaAntes);
        QFETCH(int, tracao);
        QFETCH(QString, motoristasDepois);
        // The traction vehicle is assigned once in either branch: set to null by default, or to
        // the value of the case. Appending `ajuste` to a fixed null would name the column twice.
        const qlonglong id = MdfeCadastros::manifesto(
            *db, 1, QStringLiteral("veiculo2_codigo = null, veiculo3_codigo = null, ")
                        + (ajuste.isEmpty() ? QStringLiteral("veiculo1_codigo = null") : ajuste));
        if (!motoristaAntes.isEmpty())
            db->exec(QStringLiteral("insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf)"
                                    " values (1, %1, 'ANTONIO', '11111111111')").arg(motoristaAntes));
        QStringList oferecidos;
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 2);
            QCOMPARE(e.btnIncluirRomaneioViagem->toolTip(), QStringLiteral("Incluir Romaneio"));
            dialogs->answerModal(escolhe(QStringLiteral("900"), &oferecidos));
            dialogs->answerMessage();
            e.btnIncluirRomaneioViagem->click();
            QCOMPARE(e.Q_Documentos.RecordCount(), 2);
        });
        // Both load lists are offered, 901 ahead of 900; the choice goes by the number and not by
        // the position.
        QCOMPARE(oferecidos, (QStringList{QStringLiteral("901"), QStringLiteral("900")}));
        QCOMPARE(mensagens(), QStringList{QStringLiteral("Romaneio Incluído com Sucesso.")});
        // Load list 900 consists of the NF-e 101 and 103. They arrive whichever way vehicle and
        // driver are decided, and the saved count below is 2 in all three cases.
        QCOMPARE(linhas(id), QStringLiteral("101,103"));
        QCOMPARE(VariantText::AsInteger(coluna(id, "veiculo1_codigo")), tracao);
        QCOMPARE(motoristas(id), motoristasDepois);
        QCOMPARE(VariantText::AsInteger(coluna(id, "total_quantidade_nfe")), 2);
    }

    // Removal --------------------------------------------------------------------------

    void removeViagemSemMotoristas()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 0);
            dialogs->answerModal(escolhe(QStringLiteral("801")));
            dialogs->answerMessage();
            e.btnIncluirRomaneioViagem->click();
            // Checked between import and removal, so that the 0 at the end is known to come from
            // the removal and not from a total that was not saved.
            QCOMPARE(VariantText::AsInteger(coluna(id, "total_quantidade_cte")), 1);
            // Two answers for the removal: yes to the question about the whole trip, then the
            // success message.
            dialogs->answerMessage(mrYes);
            dialogs->answerMessage();
            e.btnExcluirDocumento->click();
            QVERIFY(e.Q_Documentos.IsEmpty());
        });
        QCOMPARE(mensagens(),
                 (QStringList{QStringLiteral("Viagem Incluída com Sucesso."), kConfirmaViagem, kExcluidos}));
        QCOMPARE(linhas(id), QString());
        // Removing the group recalculates and saves the totals too, without the totals page being
        // shown.
        QCOMPARE(VariantText::AsInteger(coluna(id, "total_quantidade_cte")), 0);
    }

    // Rows another session removed already: nothing deleted, no success.
    void remocaoSemNadaExcluidoNaoAnuncia()
    {
        const qlonglong id = MdfeCadastros::manifesto(*db, 1);
        documento(id, 3, QStringLiteral("id_nota_fiscal, chave_acesso, sequencial_romaneio"),
                  QStringLiteral("101, '%1', 901").arg(chave(101)));
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 2);
            // Makes sure that the editor has loaded the row before it is deleted behind its back;
            // otherwise there would be nothing to click on.
            QCOMPARE(e.Q_Documentos.RecordCount(), 1);
            db->exec(QStringLiteral("delete from kaldo_fis.mdfe_documento"));
            // Only the confirmation is planned. A success message after a removal that found no
            // rows would have no answer and fail the case.
            dialogs->answerMessage(mrYes);
            e.btnExcluirDocumento->click();
        });
        QCOMPARE(mensagens(), QStringList{kConfirmaRomaneio});
    }

    // Emptying the tab of a manual manifest clears its traction vehicle and
    // trailers; another origin keeps them.
    void remocaoLimpaTracaoDeManifestoManual_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<int>("tracao");
        // 0 stands for a cleared vehicle; 501 is the one the manifest starts with.
        QTest::newRow("manual") << QStringLiteral("M") << 0;
        QTest::newRow("another origin") << QStringLiteral("I") << 501;
    }
    void remocaoLimpaTracaoDeManifestoManual()
    {
        QFETCH(QString, origem);
        QFETCH(int, tracao);
        const qlonglong id = MdfeCadastros::manifesto(*db, 1, QStringLiteral("origem = '%1'").arg(origem));
        // One document of load list 900, so removing it empties the tab.
        documento(id, 3, QStringLiteral("id_nota_fiscal, chave_acesso, sequencial_romaneio"),
                  QStringLiteral("101, '%1', 900").arg(chave(101)));
        // Two seals and two drivers are stored, and one of each must survive. Driver 101 belongs
        // to load list 900 and goes with it; 102 has no part in it and stays.
        db->exec(QStringLiteral("insert into kaldo_fis.mdfe_lacre (id_mdfe, lacre) values (1, 'L900'), (1, 'L1');"
                                "insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome, cpf)"
                                " values (1, 101, 'ANTONIO', '11111111111'), (1, 102, 'BRUNO', '22222222222')"));
        QVariant reboque;
        abre(id, [&](TF_MDFeDetalhe &e) {
            mostraAba(e, 2);
            dialogs->answerMessage(mrYes);
            dialogs->answerMessage();
            e.btnExcluirDocumento->click();
            QCOMPARE(VariantText::AsInteger(campo("VEICULO1_CODIGO")), tracao);
            reboque = campo("VEICULO2_CODIGO");
            // These two counts hold for both origins: the load list's seal and driver leave with
            // it even where the vehicles are kept.
            QCOMPARE(e.Q_Lacre.RecordCount(), 1);
            QCOMPARE(e.Q_Motorista.RecordCount(), 1);
        });
        QCOMPARE(mensagens(), (QStringList{kConfirmaRomaneio, kExcluidos}));
        // Ties the trailer to the traction vehicle: it is null exactly in the case where the
        // traction was cleared.
        QCOMPARE(VariantText::IsNull(reboque), tracao == 0);
        QCOMPARE(motoristas(id), QStringLiteral("102"));
    }

    // Write guard ------------------------------------------------------------------------

    // Without the update right, or on a released manifest, the import, the
    // group removal and the totals' save write nothing and open nothing.
    void semDireitoNadaGrava_data()
    {
        // Two different reasons for the same refusal: the user's missing right, or a manifest
        // whose situation is 'F'.
        QTest::addColumn<bool>("semDireito");
        QTest::newRow("update right denied") << true;
        QTest::newRow("released manifest") << false;
    }
    void semDireitoNadaGrava()
    {
        QFETCH(bool, semDireito);
        const qlonglong id = semVeiculos(1, semDireito ? QString() : QStringLiteral("situacao_fechamento = 'F'"));
        // A row that belongs to a trip order, so that the removal of a group would have something
        // to delete. No vehicles are set, so a value written by an import would be noticed.
        documento(id, 1, QStringLiteral("id_cte, chave_acesso, id_cte_viagem_pedido"),
                  QStringLiteral("5, '%1', 8101").arg(chave(5)));
        if (semDireito)
            db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(1)"));
        abre(id, [&](TF_MDFeDetalhe &e) {
            // Both reasons must come together in podeGravar(), which the calls below depend on.
            QVERIFY(!e.podeGravar());
            mostraAba(e, 0);
            // Called directly, whatever the buttons' state.
            QVERIFY(!Guarded([&] { e.btnIncluirRomaneioViagemClick(); }) || !e.btnIncluirRomaneioViagem->isEnabled());
            // The working methods are called without their buttons, and Guarded must give false:
            // the refusal has to sit in the methods themselves, as a disabled button protects only
            // against clicks.
            QVERIFY(!Guarded([&] { e.incluirRomaneioViagem(800); }));
            // A handler has two accepted ways to refuse: it is broken off, or it returns quietly
            // and the row is still there. The direct removal below has to be broken off.
            QVERIFY(!Guarded([&] { e.btnExcluirDocClick(); }) || e.Q_Documentos.RecordCount() == 1);
            QVERIFY(!Guarded([&] { e.excluirDocumentosViagem(8101); }));
            QVERIFY(!Guarded([&] { e.atualizarTotais(); }));
            QVERIFY(!Guarded([&] { e.btnInserirDocClick(); }) || !e.btnInserirDocumento->isEnabled());
        });
        if (semDireito)
            db->exec(QStringLiteral("select kaldo_pkg_kaldo.set_no_update(0)"));
        QVERIFY(mensagens().isEmpty());
        QCOMPARE(linhas(id), QStringLiteral("5"));
        QCOMPARE(motoristas(id), QString());
        // A total that was not written may be null or 0 in the table, depending on how the
        // manifest was created; both count as untouched.
        QVERIFY(VariantText::IsNull(coluna(id, "total_quantidade_cte")) || coluna(id, "total_quantidade_cte").toInt() == 0);
        QVERIFY(VariantText::IsNull(coluna(id, "veiculo1_codigo")));
    }
};

// The generated moc code must be included after the class, because the class with Q_OBJECT is
// defined in this .cpp and not in a header.
QTEST_MAIN(TestMDFeDetalheDocumentos)
#include "tst_mdfedetalhedocumentos.moc"
