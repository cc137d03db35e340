// The coupon log with the point of sale as origin: statements per call (one
// update) and time per kilobyte of memo, for memos of 10, 100 and 1000
// lines. Then the TX2 text of a coupon (tests/edoc/NFCeFixtura.h) whose
// items are copies of its two items, 5 and 50 of them: the statements per
// coupon must stay the same and the prepared ones fixed.
// The bench has no precompiled header: the fixture needs QStringList first.
#include <QStringList>

#include "NFCeFixtura.h"

#include "edoc/core/CupomNFCe.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFCeTX2.h"
#include "platform/core/StatementCount.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace NFCeFixtura;

namespace {

void log(int linhas)
{
    Banco banco(1);
    TCupomNFCe cupom;
    cupom.fOrigemEnvioNota = oePDV;
    QString html = QStringLiteral("<p>");
    for (int i = 0; i < linhas; ++i)
        html += QStringLiteral("   Linha %1 do envio do cupom ao gerenciador<br>").arg(i);
    html += QStringLiteral("</p>");
    cupom.gravarLog(QStringLiteral("Preparando"), html, Cupom);
    const int chamadas = 20;
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < chamadas; ++i)
        cupom.gravarLog(QStringLiteral("Enviando"), html, Cupom);
    const double ms = double(timer.nsecsElapsed()) / 1e6 / chamadas;
    std::printf("log %5d lines  %7.1f KB  %6.2f statements/call  %7.3f ms/call  %7.4f ms/KB\n", linhas,
                html.size() / 1024.0, double(StatementCount::Executed() - antes) / chamadas, ms,
                ms / (html.size() / 1024.0));
}

void cupomTX2(int itens)
{
    Banco banco(1);
    banco.db->exec(QStringLiteral(
                       "insert into kaldo_pdv.cupom_item (id_cupom_item, id_cupom, sequencia, codigo_produto, descricao,"
                       " gtin, ncm, cfop, descricao_cfop, unidade, quantidade, valor_unitario, valor_total, icms_cst,"
                       " icms_base, icms_aliquota, icms_valor, pis_cst, cofins_cst)"
                       " select 20000 + g, 1001, 10 + g, i.codigo_produto, i.descricao, i.gtin, i.ncm, i.cfop,"
                       " i.descricao_cfop, i.unidade, i.quantidade, i.valor_unitario, i.valor_total, i.icms_cst,"
                       " i.icms_base, i.icms_aliquota, i.icms_valor, i.pis_cst, i.cofins_cst"
                       " from generate_series(1, %1) g join kaldo_pdv.cupom_item i"
                       " on i.id_cupom_item = case when g % 2 = 1 then 10011 else 10012 end")
                       .arg(itens - 2));
    ManagerClient client;
    TCupomNFCe cupom;
    cupom.configurarSessao(client, 1, tcDBE, 1);
    TGeradorNFCeTX2 gerador(client, [](const QString &, const QColor &) {}, cupom.Q_Parametros_NFCe_DBE);
    gerador.ambiente = QStringLiteral("Homologação");
    TNFCe rec;
    rec.id_NFCe = Cupom;
    gerador.gerarTX2NFCe(rec);  // prepares every statement
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    gerador.gerarTX2NFCe(rec);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("coupon %3d items  %4lld statements  %3d prepared  %8.2f ms  %5d lines\n", itens,
                StatementCount::Executed() - antes, gerador.PrepareCount(), ms, rec.NFCe.Count());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    for (int n : {10, 100, 1000})
        log(n);
    for (int n : {5, 50})
        cupomTX2(n);
    return 0;
}
