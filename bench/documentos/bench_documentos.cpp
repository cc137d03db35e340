// Imports a load list of 30 and of 300 notes and a trip of 100 CT-e into
// an empty manifest and prints the time of each; every row costs the same
// few statements, so 300 notes should take about ten times 30.
#include "mdfe/core/DocumentosMDFe.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Master data for all three imports: load lists 30 and 300, trip 1 with 100 CT-e, and three open
// manifests.
void cadastros(DbFixture &db)
{
    // Notes 1 to 30 go to load list 30 and notes 31 to 330 to load list 300, which makes exactly
    // 300 there. Access keys are 35 plus 42 padded digits, 44 in all; the CT-e add 1000 to their
    // number, so that CT-e 1 ends in 1001 and cannot share a key with a note, whose numbers stop
    // at 330.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values (1, 'São Paulo', 3550308, 'SP');"
        "insert into kaldo_ven.romaneio (sequencial_romaneio) values (30), (300);"
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, situacao, chave_acesso, tipo_documento, codigo_municipio_dest,"
        " municipio_dest, valor_total, peso_bruto)"
        " select g, 'A', '35' || lpad(g::text, 42, '0'), 1, 3550308, 'São Paulo', 100, 10 from generate_series(1, 330) g;"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio)"
        " select g, case when g <= 30 then 30 else 300 end from generate_series(1, 330) g;"
        "insert into kaldo_fis.cte (id_cte, situacao, chave_acesso, id_cidade_fim_prestacao, valor_total_carga)"
        " select g, 'A', '35' || lpad((1000 + g)::text, 42, '0'), 1, 50 from generate_series(1, 100) g;"
        "insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade)"
        " select g, g, '01', 5 from generate_series(1, 100) g;"
        "insert into kaldo_fis.cte_viagem (id_cte_viagem) values (1);"
        "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte)"
        " select g, 1, g from generate_series(1, 100) g;"
        "insert into kaldo_fis.mdfe (id_mdfe, situacao_fechamento) values (1, 'A'), (2, 'A'), (3, 'A');"
        "analyze;"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DbFixture db;
    db.dataBase();
    cadastros(db);
    // Prints the row count the import itself reports next to its time, so an import that took in
    // fewer documents shows up in the output. Times are whole milliseconds.
    auto mede = [](const char *nome, auto &&importar) {
        QElapsedTimer t;
        t.start();
        const DocumentosMDFe::TResultadoImportacao r = importar();
        std::printf("%-28s %4d rows %8lld ms\n", nome, r.documentos, static_cast<long long>(t.elapsed()));
    };
    // Each import has a manifest of its own, 1, 2 and 3, so none is slowed or changed by rows that
    // an earlier one left.
    mede("load list of 30 notes", [] { return DocumentosMDFe::IncluirRomaneio(true, 1, 30, QVariant()); });
    mede("load list of 300 notes", [] { return DocumentosMDFe::IncluirRomaneio(true, 2, 300, QVariant()); });
    mede("trip of 100 CT-e", [] { return DocumentosMDFe::IncluirViagem(true, 3, 1, QVariant()); });
    // The times are for reading only: no count or ratio is checked, and the exit status does not
    // depend on them.
    return 0;
}
