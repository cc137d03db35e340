// The manifest list at 1 000, 10 000 and 100 000 manifests of one issuer
// (each with a carried document and a driver): opening with the period off
// and reading the first screen (the list reads on demand, so only its first
// window), the count, a locate at row 1 000 and of the last manifest (the
// server gives the place, and a window far down is read by its keys, so the
// rows between stay unread), then ticking every row
// and inverting, with the header checks on every post as the list runs them.
// Prints the times, the memory the open took and the list's statements. The
// rest of the list comes in one statement (the tick, the key and the checks'
// columns only, as the list reads it) and the checks read the registers of
// the whole list in two more before the loop, so the loop sends none.
// bench/mdfe/mdfe_bench_selecao clicks the window's buttons themselves.
#include "mdfe/core/ListaMDFe.h"
#include "mdfe/core/RegrasCabecalhoMDFe.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"
#include "support/MemoriaProcesso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

void preenche(DbFixture &db, int total)
{
    db.exec(QStringLiteral("truncate kaldo_fis.mdfe cascade"));
    db.exec(QStringLiteral(
        "insert into kaldo_fis.mdfe (id_mdfe, codigo_empresa, origem, situacao_mdfe, situacao_fechamento,"
        " emitente_id_entidade, modelo_codigo_documento, serie, numero_mdfe, data_emissao, forma_emissao,"
        " veiculo1_codigo, cep_inicial, cep_final, id_classificacao_fiscal, tipo_carga, sq_produto_predominante,"
        " produto_predominante)"
        " select g, 1, 'M', case g % 5 when 0 then 'A' when 1 then 'C' else 'D' end, 'A', 10, '58', '1', g,"
        "        current_date - (g % 400) + time '10:00', 1, 501, '13010-000', '80010-000', 1, 5, 50, 'Arroz'"
        "   from generate_series(1, %1) g;"
        "insert into kaldo_fis.mdfe_documento (id_mdfe, modelo_tipo, numero_documento)"
        " select g, 2, (g + 1000)::text from generate_series(1, %1) g;"
        "insert into kaldo_fis.mdfe_motorista (id_mdfe, id_entidade, nome) select g, 10, 'Motorista'"
        "   from generate_series(1, %1) g;"
        // Every table, the registers too: a database in use has their
        // statistics, and the plan of a window depends on them.
        "analyze;").arg(total));
}

void cadastros(DbFixture &db)
{
    db.exec(QStringLiteral(
        "insert into kaldo_fis.empresa (codigo_empresa, razao_social, cgc, uf) values (1, 'Kaldo', '12.345.678/0001-95', 'SP');"
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade) values"
        " (10, 100, 'Kaldo Transportes', '12.345.678/0001-95', 'J');"
        "insert into kaldo_ven.transportadora (id_entidade, mdfe_gerar) values (10, 1);"
        "insert into kaldo_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo) values"
        " (501, 'Cavalo', 'ABC1D23', 'A');"
        "insert into kaldo_fis.classificacao_fiscal (id_classificacao_fiscal, descricao) values (1, 'Arroz');"
        "insert into kaldo_mat.material (codigo_material, tipo_material, codigo_barra, padrao_codigo_barra)"
        " values (900, 'M', '7891000100103', '13');"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal,"
        " codigo_material) values (50, 1001, 'Arroz', 1, 900);"));
}

void run(DbFixture &db, int total)
{
    preenche(db, total);
    TFiltrosListaMDFe filtros;
    filtros.codigoEmpresa = 1;
    filtros.codigoEntidade = 100;
    filtros.periodo = false;

    TQuery lista;
    PreparaListaMDFe(lista);
    lista.CachedUpdates = true;
    BindFiltrosListaMDFe(lista, filtros);
    // The best of three opens (the machine is shared), after one that warms
    // the server's caches for the new rows.
    lista.Open();
    lista.Close();
    double abrir = 1e12;
    long memoria = 0;
    int lidasAbrir = 0;
    int comandosAbrir = 0;
    for (int vez = 0; vez < 3; ++vez) {
        lista.Close();
        const int antesAbrir = lista.ExecCount();
        const long antes = MemoriaProcesso::ResidenteKb();
        QElapsedTimer t;
        t.start();
        lista.Open();
        // The first screen, as the grid reads it: no count of the whole list.
        for (int i = 0; i < 40 && lista.FetchedCount() > i; ++i)
            lista.ValueAt(i, 0);
        abrir = qMin(abrir, double(t.nsecsElapsed()) / 1e6);
        memoria = qMax(memoria, MemoriaProcesso::ResidenteKb() - antes);
        lidasAbrir = lista.FetchedCount();
        comandosAbrir = lista.ExecCount() - antesAbrir;
    }

    // The count, asked once; a locate of the manifest at row 1 000 (as far
    // as a user scrolls) and of the last one (where a new manifest sits): the
    // server gives the place and one window reads the rows around it.
    QElapsedTimer t;
    t.restart();
    const int contadas = lista.RecordCount();
    const double contar = double(t.nsecsElapsed()) / 1e6;
    auto localiza = [&](qlonglong id, int &comandos, int &lidas) {
        lista.Close();
        lista.Open();
        const int antes = lista.ExecCount();
        QElapsedTimer tempo;
        tempo.start();
        const bool achou = lista.Locate(QStringLiteral("ID_MDFE"), QVariant(id));
        const double ms = double(tempo.nsecsElapsed()) / 1e6;
        comandos = lista.ExecCount() - antes;
        lidas = 0;
        for (int i = 0; i < lista.FetchedCount(); ++i)
            lidas += lista.RowFetched(i) ? 1 : 0;
        return achou ? ms : -1.0;
    };
    int comandosMil = 0, lidasMil = 0, comandosUltimo = 0, lidasUltimo = 0;
    const double localizarMil = localiza(qMin(1000, contadas), comandosMil, lidasMil);
    const double localizarUltimo = localiza(contadas, comandosUltimo, lidasUltimo);
    lista.Close();
    lista.Open();

    auto marca = [&](const std::function<int(int)> &valor) {
        QElapsedTimer tempo;
        tempo.start();
        QStringList colunas = ColunasVerificacaoCabecalhoMDFe();
        colunas << QStringLiteral("SELECAO") << QStringLiteral("ID_MDFE");
        lista.FetchAllOf(colunas);
        TFontesListaMDFe fontes(lista);
        lista.DisableControls();
        lista.BeforePost = [&fontes](TDataSet &ds) { VerificaCabecalhoMDFe(ds, fontes); };
        TField &selecao = lista.FieldByName(QStringLiteral("SELECAO"));
        const int linhas = lista.RecordCount();
        for (int i = 0; i < linhas; ++i) {
            lista.SetRecNo(i);
            lista.Edit();
            selecao.SetValue(valor(selecao.AsInteger()));
            lista.Post();
        }
        lista.CommitUpdates();
        lista.EnableControls();
        lista.BeforePost = nullptr;
        return double(tempo.nsecsElapsed()) / 1e6;
    };
    const int antesMarcar = lista.ExecCount();
    const double todos = marca([](int) { return 1; });
    const double inverte = marca([](int atual) { return atual == 1 ? 0 : 1; });
    const int comandosMarcar = lista.ExecCount() - antesMarcar;
    std::printf("%7d manifests: open + first screen %7.1f ms, %6ld kB, %d rows held, %d statement(s); count %7.1f ms\n"
                "                   locate row 1000 %8.1f ms (%d statements, %d rows read); the last %8.1f ms"
                " (%d statements, %d rows read)\n"
                "                   select all %8.1f ms (%.2f us/row); invert %8.1f ms; list statements of both: %d\n",
                total, abrir, memoria, lidasAbrir, comandosAbrir, contar, localizarMil, comandosMil, lidasMil,
                localizarUltimo, comandosUltimo, lidasUltimo, todos, todos * 1000 / qMax(1, lista.RecordCount()), inverte,
                comandosMarcar);
    std::fflush(stdout);
    lista.Close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::fprintf(stderr, "KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test does)\n");
        return 1;
    }
    DbFixture db;
    db.dataBase();
    cadastros(db);
    for (int total : {1000, 10000, 100000})
        run(db, total);
    return 0;
}
