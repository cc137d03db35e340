// Registers 100 and 500 titles with the fake bank-slip service (the waits
// at zero) and reports the time, the POSTs and the statements per title;
// then asks one print batch for 1000 registered titles. Passes when every
// title costs one POST and the same statements at both sizes, the time per
// title of 500 is within 1.5 times that of 100, and the batch of 1000 comes
// back whole. In production the service's own pace (5 s per title for a
// stored slip) is what a user waits for; nothing here shortens it.
#include "PlugBoletoFixtura.h"

#include "boleto/core/U_PlugBoletoImpressao.h"
#include "boleto/core/U_PlugBoletoRegistro.h"
#include "platform/core/StatementCount.h"
#include "support/ShellRecorder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>

using namespace PlugBoletoFixtura;

namespace {

struct Medida
{
    double msTitulo = 0, comandosTitulo = 0, postsTitulo = 0;
};

TSaidaPlugBoleto saida()
{
    TSaidaPlugBoleto s;
    s.Log = [](const QString &, const QColor &) {};
    s.Mensagem = s.Aviso = s.Erro = [](const QString &) {};
    return s;
}

void titulos(DbFixture &db, int quantos, bool registrados)
{
    db.exec(QStringLiteral(
                "insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                " numero_titulo, data_emissao, data_vencimento, valor, codigo_banco, id_especie_cobranca,"
                " numero_titulo_banco, id_integracao_plugboleto)"
                " select 100 + g, 1, 500, lpad(g::text, 6, '0'), date '2026-12-01', date '2027-01-05' + g % 60,"
                " 100 + g, 237, 1, lpad(g::text, 11, '0'), case when %2 then 'b8f3c1d2-' || lpad(g::text, 26, '0') end"
                " from generate_series(1, %1) g")
                .arg(quantos)
                .arg(registrados ? QStringLiteral("true") : QStringLiteral("false")));
    db.exec(QStringLiteral("delete from kaldo_fin.titulo_receber where sequencial_titulo_receber < 100"));
}

Medida registra(int quantos)
{
    DbFixture db;
    db.dataBase();
    cadastros(db);
    titulos(db, quantos, false);
    Servico servico;
    Consultas c;
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer t;
    t.start();
    IncluirBoletosPlugBoleto(c.titulos, c.modelo, saida());
    Medida m;
    m.msTitulo = double(t.elapsed()) / quantos;
    m.comandosTitulo = double(StatementCount::Executed() - antes) / quantos;
    m.postsTitulo = double(servico.fake.registros().size()) / quantos;
    return m;
}

bool loteDeMil()
{
    DbFixture db;
    db.dataBase();
    cadastros(db);
    titulos(db, 1000, true);
    Servico servico;
    QSqlQuery q(db.host());
    q.exec(QStringLiteral("select id_integracao_plugboleto from kaldo_fin.titulo_receber"));
    while (q.next())
        servico.fake.conhece(q.value(0).toString());
    ShellRecorder shell;
    Consultas c;
    QElapsedTimer t;
    t.start();
    ImprimirBoletosPlugBoleto(c.titulos, QStringLiteral("Open"), QString(), saida());
    const auto consultas = servico.fake.consultas();
    const qsizetype endereco = consultas.isEmpty() ? 0 : consultas.first().target.size();
    std::printf("print batch of 1000 titles: %lld ms, query address %lld bytes, batch of %lld titles\n",
                qlonglong(t.elapsed()), qlonglong(endereco), qlonglong(servico.fake.lote(QStringLiteral("P1")).size()));
    return consultas.size() == 1 && servico.fake.lote(QStringLiteral("P1")).size() == 1000 && shell.abertos.size() == 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const Medida pequena = registra(100);
    const Medida grande = registra(500);
    for (const auto &[n, m] : {std::pair<int, const Medida &>{100, pequena}, {500, grande}})
        std::printf("%4d titles: %7.2f ms per title, %.2f POSTs per title, %.2f statements per title\n", n, m.msTitulo,
                    m.postsTitulo, m.comandosTitulo);
    const double razao = grande.msTitulo / pequena.msTitulo;
    const bool mesmosComandos = std::abs(grande.comandosTitulo - pequena.comandosTitulo) < 0.05;
    std::printf("per title 500/100: %.2fx (limit 1.5); same statements per title: %s\n", razao,
                mesmosComandos ? "yes" : "no");
    bool ok = razao <= 1.5 && mesmosComandos && pequena.postsTitulo == 1 && grande.postsTitulo == 1;
    ok = loteDeMil() && ok;
    return ok ? 0 : 1;
}
