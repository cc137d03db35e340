// Runs the slip run over 200 and 1 000 open titles (one slip each: nosso
// número, build, render, storage, end merge) and reports the time per
// title, the statements per title, the statements the run prepared and the
// time the slip engine's render alone takes for the same titles, so
// database and render time show apart. Then merges 250 and 500 one-page
// slips. Passes when a title costs the same statements at both sizes, the
// run prepares as many statements for 1 000 titles as for 200 (none per
// title), the time per title of 1 000 is within 1.5 times that of 200, and
// 500 pages merge in at most 2.5 times what 250 take.
#include "BoletoRunFixtura.h"

#include "boleto/core/U_BoletoGeracao.h"
#include "framework/core/U_RotinasArquivo.h"
#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

using namespace BoletoRunFixtura;

namespace {

struct Medida
{
    double msTitulo = 0, msRenderTitulo = 0;
    double comandosTitulo = 0;
    qint64 preparados = 0;
    QStringList boletos;
};

TSaidaGeracaoBoleto saida()
{
    TSaidaGeracaoBoleto s;
    s.Erro = [](const QString &) {};
    s.ExibirMensagemNossoNumero = [](const QString &) {};
    s.ConsoleNotaAvulsa = [] { return false; };
    s.Notificacao.ConsoleExiste = [] { return false; };
    s.Notificacao.LogVermelho = [](const QString &) {};
    s.Notificacao.Aviso = [](const QString &) {};
    s.Notificacao.Notificar = [](const TListaNotificacoes &) { return true; };
    return s;
}

Medida mede(int titulos)
{
    DbFixture db;
    db.dataBase();
    carregaCadastros(db);
    modoUsuario(db, QStringLiteral("I"));
    db.exec(QStringLiteral(
        "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, empresa_local,"
        " codigo_cliente, numero_titulo, data_emissao, data_vencimento, valor, codigo_banco, id_especie_cobranca,"
        " situacao_aprovacao)"
        " select 100 + g, 1, 1, 500, lpad(g::text, 6, '0'), date '2026-12-01', date '2027-01-05' + g % 60,"
        " 100 + g, 237, 1, 'A' from generate_series(1, %1) g").arg(titulos));
    QList<double> seqs;
    for (int i = 1; i <= titulos; ++i)
        seqs << 100 + i;
    chave(10, seqs);
    limpaPasta();

    Medida m;
    TGeracaoBoleto g(saida());
    const qint64 antes = StatementCount::Executed();
    const qint64 preparadosAntes = StatementCount::Prepared();
    QElapsedTimer t;
    t.start();
    g.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(), false, false, false);
    m.msTitulo = double(t.elapsed()) / titulos;
    m.comandosTitulo = double(StatementCount::Executed() - antes) / titulos;
    m.preparados = StatementCount::Prepared() - preparadosAntes;

    // The engine's render alone, on the last title's slip.
    QElapsedTimer r;
    r.start();
    for (int i = 0; i < titulos; ++i) {
        QStringList mensagem;
        m.boletos << g.cobBoleto().GerarPDF(QStringLiteral("X"), QStringLiteral("M"), mensagem,
                                             QStringLiteral("render%1.pdf").arg(i));
    }
    m.msRenderTitulo = double(r.elapsed()) / titulos;
    return m;
}

double junta(const QStringList &boletos, int paginas)
{
    QElapsedTimer t;
    t.start();
    UnePDFs(boletos.mid(0, paginas), QStringLiteral("MergeBench.pdf"));
    return double(t.elapsed());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const Medida pequena = mede(200);
    const Medida grande = mede(1000);
    bool ok = true;
    for (const auto &[n, m] : {std::pair<int, const Medida &>{200, pequena}, {1000, grande}})
        std::printf("%5d titles: %8.2f ms per title (render alone %8.2f ms, database and the rest %8.2f ms),"
                    " %.2f statements per title, %lld prepared\n",
                    n, m.msTitulo, m.msRenderTitulo, m.msTitulo - m.msRenderTitulo, m.comandosTitulo,
                    static_cast<long long>(m.preparados));
    const double razao = grande.msTitulo / pequena.msTitulo;
    const bool mesmosComandos = std::abs(grande.comandosTitulo - pequena.comandosTitulo) < 0.05;
    const bool nadaPorTitulo = grande.preparados == pequena.preparados;
    std::printf("per title 1000/200: %.2fx (limit 1.5); same statements per title: %s; nothing prepared per title: %s\n",
                razao, mesmosComandos ? "yes" : "no", nadaPorTitulo ? "yes" : "no");
    ok = ok && razao <= 1.5 && mesmosComandos && nadaPorTitulo;

    const double ms250 = junta(grande.boletos, 250);
    const double ms500 = junta(grande.boletos, 500);
    std::printf("merge: 250 pages %.0f ms, 500 pages %.0f ms, 500/250: %.2fx (limit 2.5)\n", ms250, ms500,
                ms500 / ms250);
    ok = ok && ms500 <= 2.5 * ms250;
    limpaPasta();
    return ok ? 0 : 1;
}
