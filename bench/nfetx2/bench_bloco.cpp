// The TX2 block of one full invoice (tests/edoc/NFeFixtura.h) whose items
// are copies of its two items (a fuel with an import declaration, two
// additions and a fuel origin; a meat item with three indirect-export
// containers), 10, 100 and 300 of them. Prints per item the time and the
// statements executed, and the statements prepared: the statements per
// item must stay constant, the prepared ones fixed, and the time per item
// within 1.5x of the smallest invoice.
// The bench has no precompiled header: the fixture needs QStringList first.
#include <QStringList>

#include "NFeFixtura.h"

#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/NFeTX2.h"
#include "platform/core/StatementCount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace NFeFixtura;

namespace {

struct Medida
{
    double msPorItem;
    double comandosPorItem;
    int preparados;
    int linhas;
};

Medida gerar(int itens)
{
    auto db = banco();
    notaCompleta(*db);
    // Copies of the two items, alternating, with the fuel's additions.
    const QString colunas = db->scalar(QStringLiteral(
        "select string_agg(case when column_name = 'id_item_nota' then 'i.id_item_nota * 1000 + g'"
        " else 'i.' || column_name end, ', ' order by ordinal_position) from information_schema.columns"
        " where table_schema = 'kaldo_nfe' and table_name = 'item_nota'")).toString();
    db->exec(QStringLiteral("insert into kaldo_nfe.item_nota select %1 from generate_series(1, %2) g"
                            " join kaldo_nfe.item_nota i on i.id_item_nota = case when g % 2 = 1 then %3 else %4 end;"
                            "insert into kaldo_nfe.item_nota_adicao (id_item_nota_adicao, id_item_nota, numero_adicao,"
                            " sequencial_adicao, codigo_fabricante, valor_desconto, numero_drawback)"
                            " select a.id_item_nota_adicao * 100000 + g, a.id_item_nota * 1000 + g, a.numero_adicao,"
                            " a.sequencial_adicao, a.codigo_fabricante, a.valor_desconto, a.numero_drawback"
                            " from generate_series(1, %2) g join kaldo_nfe.item_nota_adicao a on a.id_item_nota = %3"
                            " where g % 2 = 1")
                 .arg(colunas)
                 .arg(itens - 2)
                 .arg(ItemCombustivel)
                 .arg(ItemCarne));
    ManagerClient client;
    TSituacaoNFe situacao;
    TGeradorNFeTX2 gerador(client, [](const QString &, const QColor &) {}, situacao);
    TParametrosTX2NFe parametros;
    parametros.ambiente = QStringLiteral("Homologação");

    TNFe nfe;
    nfe.id_nota = Nota;
    gerador.gerarNFe(nfe, parametros);  // prepares every statement
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    gerador.gerarNFe(nfe, parametros);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qint64 comandos = StatementCount::Executed() - antes;
    return {ms / itens, double(comandos) / itens, gerador.PrepareCount(), nfe.NFe.Count()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    qputenv("KALDO_CODIGOCSRT", "CSRT-DO-BENCH");
    double base = 0;
    for (int n : {10, 100, 300}) {
        const Medida m = gerar(n);
        if (base == 0)
            base = m.msPorItem;
        std::printf("%4d items  %7.3f ms/item (x%.2f)  %6.2f statements/item  %3d statements prepared  %6d lines\n", n,
                    m.msPorItem, m.msPorItem / base, m.comandosPorItem, m.preparados, m.linhas);
    }
    return 0;
}
