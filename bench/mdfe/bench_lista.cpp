// The manifest list at 1 000, 10 000 and 100 000 manifests of one issuer
// (each with a carried document and a driver): opening with the period off
// and reading the first screen (the list reads on demand, so only its first
// window), the count, a locate of the last manifest, then ticking every row
// and inverting, with the header checks on every post as the list runs them.
// Prints the times, the memory the open took and the list's statements. The
// rest of the list comes in one statement and the checks read the registers
// of the whole list in two more before the loop, so the loop sends none.
#include "mdfe/core/ListaMDFe.h"
#include "mdfe/core/RegrasCabecalhoMDFe.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {

long residenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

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
        "analyze kaldo_fis.mdfe; analyze kaldo_fis.mdfe_documento; analyze kaldo_fis.mdfe_motorista;").arg(total));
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
    const long antes = residenteKb();
    QElapsedTimer t;
    t.start();
    lista.Open();
    // The first screen, as the grid reads it: no count of the whole list.
    for (int i = 0; i < 40 && lista.FetchedCount() > i; ++i)
        lista.ValueAt(i, 0);
    const double abrir = double(t.nsecsElapsed()) / 1e6;
    const long memoria = residenteKb() - antes;
    const int lidasAbrir = lista.FetchedCount();
    const int comandosAbrir = lista.ExecCount();

    // The count, asked once, and a locate of the last manifest: the server
    // gives its place and one window reads up to it.
    t.restart();
    const int contadas = lista.RecordCount();
    const double contar = double(t.nsecsElapsed()) / 1e6;
    const int antesLocalizar = lista.ExecCount();
    t.restart();
    const bool achou = lista.Locate(QStringLiteral("ID_MDFE"), QVariant(qlonglong(contadas)));
    const double localizar = double(t.nsecsElapsed()) / 1e6;
    const int comandosLocalizar = lista.ExecCount() - antesLocalizar;
    lista.Close();
    lista.Open();

    auto marca = [&](const std::function<int(int)> &valor) {
        QElapsedTimer tempo;
        tempo.start();
        lista.FetchAll();
        TFontesListaMDFe fontes(lista);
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
        lista.BeforePost = nullptr;
        return double(tempo.nsecsElapsed()) / 1e6;
    };
    const int antesMarcar = lista.ExecCount();
    const double todos = marca([](int) { return 1; });
    const double inverte = marca([](int atual) { return atual == 1 ? 0 : 1; });
    const int comandosMarcar = lista.ExecCount() - antesMarcar;
    std::printf("%7d manifests: open + first screen %7.1f ms, %6ld kB, %d rows read in %d statement(s);"
                " count %7.1f ms; locate the last %7.1f ms (%s, %d statements)\n"
                "                    select all %8.1f ms (%.2f us/row); invert %8.1f ms; list statements of both: %d\n",
                total, abrir, memoria, lidasAbrir, comandosAbrir, contar, localizar, achou ? "found" : "NOT FOUND",
                comandosLocalizar, todos, todos * 1000 / qMax(1, lista.RecordCount()), inverte, comandosMarcar);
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
