// The registration way of the slips of one sent invoice with 10 and with 50
// titles on the NF-e tab, the services replaced by recorders and the wait
// by nothing: the title query is one statement for all titles, each key
// hand-over one batched insert, so the statements of the run are the same
// at both sizes. Reports time and statements; passes when the counts are
// equal and every title reached the registration.
#include "BoletosNotasFixtura.h"

#include "platform/core/StatementCount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace BoletosNotas;

namespace {

struct Medida
{
    qint64 ms = 0, comandos = 0;
    int titulos = 0;
};

Medida registra(int quantos)
{
    Fixtura f;
    f.nota(101, QStringLiteral("A"), 10, 900, quantos);
    f.db->exec(QStringLiteral("update kaldo_fin.titulo_receber set numero_titulo_banco = sequencial_titulo_receber::text;"
                              "update kaldo_fin.conta_corrente set tipo_remessa = 'PM'"));
    TF_eDoc &c = f.abrir();
    f.notaCorrente(101);
    f.plug.contarSomente = true;
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer t;
    t.start();
    c.gerenciarInclusaoPlugBoleto();
    Medida m;
    m.ms = t.elapsed();
    m.comandos = StatementCount::Executed() - antes;
    m.titulos = f.plug.linhas;
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Medida pequena = registra(10);
    const Medida grande = registra(50);
    for (const auto &[n, m] : {std::pair<int, const Medida &>{10, pequena}, {50, grande}})
        std::printf("%3d titles: %lld ms, %lld statements, %d titles registered\n", n, qlonglong(m.ms),
                    qlonglong(m.comandos), m.titulos);
    const bool ok = pequena.comandos == grande.comandos && pequena.titulos == 10 && grande.titulos == 50;
    std::printf("same statements at both sizes: %s\n", pequena.comandos == grande.comandos ? "yes" : "no");
    return ok ? 0 : 1;
}
