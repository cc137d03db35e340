// Renders the trade bills of 200 and then 1 000 titles (one query, one page
// each, the company logo on every page) to PDF and reports the time per
// title and how far the process's peak memory grew. Passes when a title of
// the 1 000 costs at most 1.5 times one of the 200 and the peak grew by at
// most 64 KiB per extra title (the pages are streamed to the file; what
// grows is the query's rows).
#include "BoletoRunFixtura.h"

#include "boleto/core/U_BoletoDuplicata.h"
#include "platform/core/ReportRender.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace BoletoRunFixtura;

namespace {

long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Medida
{
    double msTitulo = 0;
    long picoKb = 0;
    int paginas = 0;
};

Medida mede(int titulos, const QString &pasta)
{
    DbFixture db;
    db.dataBase();
    carregaCadastros(db);
    QSqlQuery q(db.host());
    q.prepare(QStringLiteral("update kaldo_fis.empresa set logotipo = ?, uf = 'SC', fone = '(47) 3433-0000'"));
    q.addBindValue(logotipoPng(300, 120));
    q.exec();
    db.exec(QStringLiteral(
        "update kaldo_mat.nota_saida set codigo_cliente = 500, valor_total = 99999.99;"
        "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local,"
        " codigo_cliente, numero_titulo, data_emissao, data_vencimento, valor, codigo_banco, id_especie_cobranca)"
        " select 100 + g, 1, 1, 500, lpad(g::text, 6, '0'), date '2026-12-01', date '2027-01-05' + g % 60,"
        " 100 + g * 1.37, 237, 1 from generate_series(1, %1) g;"
        "insert into kaldo_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
        " select 100 + g, 91 from generate_series(1, %1) g;").arg(titulos));
    chave(8, {91});

    Medida m;
    TDuplicata duplicata;
    QElapsedTimer t;
    t.start();
    duplicata.Q_Duplicata.Open();
    RenderReportToPdf(duplicata.ppRpDuplicata, pasta + QStringLiteral("/duplicatas%1.pdf").arg(titulos));
    m.paginas = duplicata.ppRpDuplicata.PageCount;
    m.msTitulo = double(t.elapsed()) / titulos;
    m.picoKb = maxRssKb();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    const Medida pequena = mede(200, pasta.path());
    const Medida grande = mede(1000, pasta.path());
    const double razao = grande.msTitulo / pequena.msTitulo;
    const double kbPorTitulo = double(grande.picoKb - pequena.picoKb) / 800;
    std::printf("  200 titles: %6.2f ms per title, %d pages, peak %ld KiB\n", pequena.msTitulo, pequena.paginas,
                pequena.picoKb);
    std::printf(" 1000 titles: %6.2f ms per title, %d pages, peak %ld KiB\n", grande.msTitulo, grande.paginas,
                grande.picoKb);
    std::printf("per title 1000/200: %.2fx (limit 1.5); peak growth %.1f KiB per extra title (limit 64)\n", razao,
                kbPorTitulo);
    // The fixture's own title of the note adds one page.
    const bool ok = pequena.paginas == 201 && grande.paginas == 1001 && razao <= 1.5 && kbPorTitulo <= 64;
    return ok ? 0 : 1;
}
