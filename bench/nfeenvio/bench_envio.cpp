// The NF-e batch send of 10 and 200 full invoices to the fake manager on
// loopback, and the EPEC dialog's "Inverter Seleção" over 1,000 and 5,000
// listed invoices. Prints per invoice the time and the statements executed,
// and per tick the time: statements per invoice must stay constant, and the
// time per tick at 5,000 within 1.5x of that at 1,000 (the rows are found
// by a map, not by a search per row). The bench checks its fixture first
// (every copy with all its items, every one selected) and that every invoice
// was authorised; exit status 1 when a count is short or the statements per
// invoice differ by half a statement or more between the sizes.
#include "NFeFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/NFeEnvio.h"
#include "edoc/core/ParametrosEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/core/StatementCount.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace NFeFixtura;

namespace {

struct Medida
{
    double msPorNota;
    double comandosPorNota;
    int preparados;
};

Medida enviar(int quantidade)
{
    auto db = banco();
    notaCompleta(*db);
    FakeManager manager;
    FakeManagerEnvio envioManager(manager, FakeManagerEnvio::NFe());
    db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager.port()));
    LimpaClausulaIn(1);
    for (int i = 1; i <= quantidade; ++i) {
        copiaNota(*db, 10000 + i, 1000 + i);
        InsereClausulaIn(1, 10000 + i);
    }
    ManagerClient client;
    TQuery parametros;
    parametros.SQL.SetText(SqlParametrosEdoc());
    parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
    parametros.Open();
    client.configurar(ManagerSettingsDe(parametros), QVariant());
    const auto semLog = [](const QString &, const QColor &) {};
    TSituacaoNFe situacao;
    TGeradorNFeTX2 gerador(client, semLog, situacao);
    TEnvioNFe envio(client, semLog, gerador, situacao);
    envio.formaEmissao = {1, QStringLiteral("Normal"), QString()};
    envio.parametrosTX2.ambiente = QStringLiteral("Homologação");
    TQuery selecao;
    selecao.SQL.Add(QStringLiteral("select id_nota_fiscal, numero_documento, chave_acesso, forma_emissao"
                                   " from kaldo_nfe.nota_fiscal"
                                   " where id_nota_fiscal in (select numero from kaldo.clausula_in where chave = 1)"
                                   " order by id_nota_fiscal"));
    selecao.Open();
    const int itensPorNota =
        db->scalar(QStringLiteral("select count(*) from kaldo_nfe.item_nota where id_nota_fiscal = %1").arg(Nota)).toInt();
    const int notas =
        db->scalar(QStringLiteral("select count(*) from kaldo_nfe.nota_fiscal where id_nota_fiscal > 10000")).toInt();
    const int itens = db->scalar(QStringLiteral("select count(*) from kaldo_nfe.item_nota i join kaldo_nfe.nota_fiscal n"
                                                " using (id_nota_fiscal) where n.id_nota_fiscal > 10000"))
                          .toInt();
    if (notas != quantidade || itens != quantidade * itensPorNota || selecao.RecordCount() != quantidade) {
        std::printf("  fixture of %d NF-e holds %d NF-e, %d items (%d expected), %d selected\n", quantidade, notas, itens,
                    quantidade * itensPorNota, selecao.RecordCount());
        std::exit(1);
    }

    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    envio.enviarLoteNFe(selecao);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qint64 comandos = StatementCount::Executed() - antes;
    const int autorizadas =
        db->scalar(QStringLiteral("select count(*) from kaldo_nfe.nota_fiscal where situacao = 'A' and id_nota_fiscal > 10000"))
            .toInt();
    if (autorizadas != quantidade) {
        std::printf("  only %d of %d authorised!\n", autorizadas, quantidade);
        std::exit(1);
    }
    return {ms / quantidade, double(comandos) / quantidade, envio.PrepareCount() + gerador.PrepareCount()};
}

// The EPEC dialog over quantidade pending invoices, every tick turned over once.
double inverter(int quantidade)
{
    auto db = banco();
    db->exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, numero_documento,"
                            " codigo_empresa) select g, 'P', 4, g, 1 from generate_series(1, %1) g")
                 .arg(quantidade));
    TF_eDoc *console = TForm::Create<TF_eDoc>();
    auto *dialogo = TForm::Create<TF_eDocContingenciaEPEC>(console);
    dialogo->Q_Nota.Open();
    QElapsedTimer timer;
    timer.start();
    dialogo->marcarSelecao(2);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    dialogo->Free();
    console->Free();
    return ms / quantidade;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    qputenv("KALDO_CODIGOCSRT", "CSRT-DO-BENCH");
    double base = 0, comandos = 0;
    bool mesmosComandos = true;
    for (int n : {10, 200}) {
        const Medida m = enviar(n);
        if (base == 0) {
            base = m.msPorNota;
            comandos = m.comandosPorNota;
        }
        // What the batch runs once shares out over its documents; a document's own stay the same.
        mesmosComandos = mesmosComandos && std::abs(m.comandosPorNota - comandos) < 0.5;
        std::printf("%4d NF-e       %8.2f ms/NF-e (x%.2f)  %6.2f statements/NF-e  %3d statements prepared\n", n,
                    m.msPorNota, m.msPorNota / base, m.comandosPorNota, m.preparados);
    }
    std::printf("statements per NF-e within half a statement at 10 and 200: %s\n", mesmosComandos ? "yes" : "no");
    double porTick = 0;
    for (int n : {1000, 5000}) {
        const double ms = inverter(n);
        if (porTick == 0)
            porTick = ms;
        std::printf("%5d EPEC rows  %8.4f ms/tick (x%.2f)\n", n, ms, ms / porTick);
    }
    return mesmosComandos ? 0 : 1;
}
