// The CT-e batch send of 10 and 200 CT-e with every detail block to the
// fake manager on loopback, and 500 single ticks in the console's CT-e tab.
// Prints per CT-e the time, the statements executed and the statements
// prepared on the server; statements per CT-e and per tick must stay
// constant, and the time per CT-e at 200 within 1.5x of that at 10. The
// bench checks its fixture first (every CT-e with all its detail rows, every
// one selected) and that every CT-e was authorised; exit status 1 when a
// count is short or the statements per CT-e differ by half a statement or
// more between the sizes.
#include "CTeFixtura.h"

#include "edoc/U_eDoc.h"
#include "edoc/core/CTeEnvio.h"
#include "edoc/core/ManagerClient.h"
#include "edoc/core/ParametrosEdoc.h"
#include "framework/core/U_RotinasBD.h"
#include "platform/cxGridDBTableView.h"
#include "platform/core/StatementCount.h"
#include "support/FakeManager.h"
#include "support/FakeManagerEnvio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace CTeFixtura;

namespace {

struct Medida
{
    double msPorCTe;
    double comandosPorCTe;
    int preparados;
};

Medida enviar(int quantidade)
{
    auto db = bancoCTe();
    FakeManager manager;
    FakeManagerEnvio envioManager(manager, FakeManagerEnvio::CTe());
    db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager.port()));
    LimpaClausulaIn(1);
    for (int i = 1; i <= quantidade; ++i) {
        cteCompleto(*db, 1000 + i, QStringLiteral("3.00"));
        InsereClausulaIn(1, 1000 + i);
    }
    ManagerClient client;
    TQuery parametros;
    parametros.SQL.SetText(SqlParametrosEdoc());
    parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(1);
    parametros.Open();
    client.configurar(ManagerSettingsDe(parametros));
    TEnvioCTe envio(client, [](const QString &, const QColor &) {});
    envio.formaEmissao = formaEmissaoCTe(0);
    envio.versaoCteModal = QStringLiteral("3.00");
    TQuery selecao;
    selecao.SQL.Add(QStringLiteral("select id_cte, numero_documento, chave_acesso from kaldo_fis.cte"
                                   " where id_cte in (select numero from kaldo.clausula_in where chave = 1) order by id_cte"));
    selecao.Open();
    const int ctes = db->scalar(QStringLiteral("select count(*) from kaldo_fis.cte where id_cte between 1001 and %1")
                                    .arg(1000 + quantidade))
                         .toInt();
    bool completo = ctes == quantidade && selecao.RecordCount() == quantidade;
    for (const char *tabela : {"cte_documento", "cte_servico_componente", "cte_carga", "cte_seguro", "cte_docanterior",
                               "cte_vale_pedagio", "cte_veiculo", "cte_motorista"}) {
        const int doPrimeiro =
            db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1 where id_cte = 1001").arg(QLatin1String(tabela))).toInt();
        const int todos = db->scalar(QStringLiteral("select count(*) from kaldo_fis.%1 where id_cte between 1001 and %2")
                                         .arg(QLatin1String(tabela))
                                         .arg(1000 + quantidade))
                              .toInt();
        if (doPrimeiro == 0 || todos != doPrimeiro * quantidade) {
            std::printf("  fixture of %d CT-e: %s holds %d rows (%d expected)\n", quantidade, tabela, todos,
                        doPrimeiro * quantidade);
            completo = false;
        }
    }
    if (!completo) {
        std::printf("  fixture of %d CT-e holds %d CT-e, %d selected\n", quantidade, ctes, selecao.RecordCount());
        std::exit(1);
    }

    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    envio.enviarLoteCTe(selecao);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qint64 comandos = StatementCount::Executed() - antes;
    const int autorizados = db->scalar(QStringLiteral("select count(*) from kaldo_fis.cte where situacao = 'A'")).toInt();
    if (autorizados != quantidade) {
        std::printf("  only %d of %d authorised!\n", autorizados, quantidade);
        std::exit(1);
    }
    return {ms / quantidade, double(comandos) / quantidade, envio.PrepareCount()};
}

// 500 CT-e listed in the CT-e tab, each ticked once by itself.
void marcar()
{
    auto db = bancoCTe();
    FakeManager manager;
    db->exec(QStringLiteral("update kaldo_nfe.parametros set edoc_porta = '%1'").arg(manager.port()));
    LimpaClausulaIn(15);
    for (int i = 1; i <= 500; ++i) {
        cte(*db, 5000 + i, QStringLiteral("3.00"), QStringLiteral("situacao = 'A'"));
        InsereClausulaIn(15, 5000 + i);
    }
    TF_eDoc *console = TForm::Create<TF_eDoc>();
    console->Q_Cte.Open();
    TcxGridDBTableView *grade = console->cxGridDBTCTeAvulso;
    const int colSel = grade->ColumnByFieldName(QStringLiteral("SEL"))->Index();
    const qint64 antes = StatementCount::Executed();
    QElapsedTimer timer;
    timer.start();
    for (int linha = 0; linha < 500; ++linha)
        grade->model()->setData(grade->model()->index(linha, colSel), Qt::Checked, Qt::CheckStateRole);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const qint64 comandos = StatementCount::Executed() - antes;
    const int selecionados = db->scalar(QStringLiteral("select count(*) from kaldo.clausula_in where chave = 1")).toInt();
    std::printf(" 500 ticks      %8.2f ms/tick  %6.2f statements/tick  %d CT-e under key 1\n", ms / 500,
                double(comandos) / 500, selecionados);
    console->Free();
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
            base = m.msPorCTe;
            comandos = m.comandosPorCTe;
        }
        // What the batch runs once shares out over its documents; a document's own stay the same.
        mesmosComandos = mesmosComandos && std::abs(m.comandosPorCTe - comandos) < 0.5;
        std::printf("%4d CT-e       %8.2f ms/CT-e (x%.2f)  %6.2f statements/CT-e  %3d statements prepared\n", n, m.msPorCTe,
                    m.msPorCTe / base, m.comandosPorCTe, m.preparados);
    }
    std::printf("statements per CT-e within half a statement at 10 and 200: %s\n", mesmosComandos ? "yes" : "no");
    marcar();
    return mesmosComandos ? 0 : 1;
}
