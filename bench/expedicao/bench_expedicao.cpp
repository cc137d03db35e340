// Expedition files of 2,000 rows by 15 fields in every kind, and the
// load-list tab opened on 1,000 notes. Prints the time per file and the
// statements each run sent: the layout's formats are read once per run, the
// database formats of a row take at most one statement, and the tab's list
// is one statement.
#include "edoc/U_eDoc.h"
#include "edoc/core/ArquivoExpedicao.h"
#include "platform/core/StatementCount.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// One table feeds both ends of the file generator: each row gives a column, its label and its
// format, and main turns it into a CampoExpedicao and into a select column aliased to that label.
// After seeding, main writes the six kinds in turn, each from a freshly opened query, and takes
// the statement count as the difference between two readings of a running counter. The console
// part comes last, because its list depends on a selection row inserted just before the form is
// created.
const char *const kCampos[][3] = {
    {"NUMERO_NOTA", "Número Nota", "000000"},     {"DATA_EMISSAO", "Data Emissão", "yyyymmdd"},
    {"HORA_EMISSAO", "Hora Emissão", "HH24MI"},   {"NUMERO_CAIXA", "Número Caixa", "9999"},
    {"PESO_LIQUIDO", "Peso Líquido", "0000,000"}, {"PESO_BRUTO", "Peso Bruto", "0000,000"},
    {"DESCRICAO_PRODUTO", "Descrição Produto", "XXXXXXXXXXXXXXXXXXXX"},
    {"TEXTO_FIXO_1", "Texto Fixo 1", "KALDO"},    {"ZEROS", "Zeros", "0000"},
    {"PESO_TEXTO", "Peso", "XXXXXX"},             {"DATA_PRODUCAO", "Data Produção", "dd.mm.yy"},
    {"CODIGO_PRODUTO", "Código Produto", "000000"}, {"NUMERO_PEDIDO", "Número Pedido", "00000000"},
    {"SERIE_NOTA", "Série", "XXX"},               {"CHAVE_ACESSO", "Chave de Acesso", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
};

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is being constructed, so the variable has to
    // be set first; offscreen lets the forms run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    DbFixture db;
    db.dataBase();
    // The ids chain by offset: note 40001 belongs to order 9001, whose item 90011 owns all 2,000
    // boxes, so the other 999 notes have none and only serve the tab. Box weights differ by a
    // gram, from 10.001 for box 1 to 12.000 for box 2000. The closing analyze gives the planner
    // statistics for the rows just loaded.
    db.exec(QStringLiteral(
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico Kaldo S.A.');"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao) values (602, 1002, 'Carne bovina');"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa) values (8401, 1);"
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, especie, serie, numero_documento, situacao,"
        " data_emissao, data_saida, forma_emissao, chave_acesso)"
        " select 40000 + g, 1, 'NFE', '1', 4000 + g, 'D', timestamp '2026-11-05 10:30:45',"
        " timestamp '2026-11-05 11:00:00', 1, lpad(g::text, 44, '0') from generate_series(1, 1000) g;"
        "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa)"
        " select 9000 + g, 77000 + g, 8401, 1 from generate_series(1, 1000) g;"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido, sequencial_nota_saida)"
        " select 40000 + g, 8401, 9000 + g, 40000 + g from generate_series(1, 1000) g;"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)"
        " values (90011, 9001, 602);"
        "insert into kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso,"
        " peso_embalagem, data_producao)"
        " select g, 90011, g, 10 + g / 1000.0, 0.4, timestamp '2026-11-01 00:00:00' from generate_series(1, 2000) g;"
        "analyze"));

    QList<CampoExpedicao> campos;
    QStringList selecao;
    for (const auto &c : kCampos) {
        // The field list and the select list grow in the same pass, so they keep the same order
        // and each label has its column.
        campos << CampoExpedicao{QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2])};
        // NUMERO_NOTA becomes TMP.numero_nota AS "Número Nota"; without the quotes PostgreSQL
        // would reject the space in the alias and fold its capitals.
        selecao << QStringLiteral("TMP.%1 AS \"%2\"").arg(QString::fromUtf8(c[0]).toLower(), QString::fromUtf8(c[1]));
    }
    std::printf("%6s %7s %8s %12s %12s %10s\n", "kind", "rows", "fields", "ms per file", "statements", "bytes");
    for (const char *tipo : {"F", "P", "T", "I", "E", "J"}) {
        // A new query per kind, so no file starts from the position where the previous one left
        // the rows.
        TQuery dados;
        dados.SQL.SetText(QStringLiteral("select ") + selecao.join(QStringLiteral(", "))
                          + QStringLiteral(" from (select * from kaldo_ven.v_dados_layout_arquivo_exp_rec"
                                           " where id_nota_fiscal = 40001) TMP"));
        dados.Open();
        TArquivoExpedicao arquivo(campos);
        // Read after Open, which keeps the sending of the select itself out of both the count and
        // the time.
        const qint64 antes = StatementCount::Executed();
        QElapsedTimer t;
        t.start();
        const QByteArray bytes = arquivo.gerar(QLatin1String(tipo), dados);
        const qint64 ms = t.elapsed();
        std::printf("%6s %7d %8d %12lld %12lld %10lld\n", tipo, dados.RecordCount(), int(campos.size()),
                    static_cast<long long>(ms), static_cast<long long>(StatementCount::Executed() - antes),
                    static_cast<long long>(bytes.size()));
    }

    // The load-list tab of 1,000 notes: one statement for the list.
    db.exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) values (14, 8401)"));
    TF_eDoc *console = TForm::Create<TF_eDoc>();
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer t;
    t.start();
    // Closing first makes Open run the query within the measured stretch, even if creating the
    // form had already opened it.
    console->Q_Romaneio.Close();
    console->Q_Romaneio.Open();
    // Fetches until no rows are left, so the time covers the whole list and not just its first
    // block.
    while (console->Q_Romaneio.CanFetchMore())
        console->Q_Romaneio.FetchMore(1000);
    std::printf("load-list tab: %d notes in %lld ms, %lld statements\n", console->Q_Romaneio.RecordCount(),
                static_cast<long long>(t.elapsed()), static_cast<long long>(StatementCount::Executed() - antes));
    console->Free();
    return 0;
}
