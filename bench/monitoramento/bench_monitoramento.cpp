// The trip-monitoring window at volume: 1 000 and 5 000 progress lines into
// memoRetorno (the time per line must not grow with the lines), and the
// statements one loading confirmation executes for 2 and 500 points of
// interest (they must not grow with the body). Exits non-zero when either
// rule breaks.
#include "MonitoramentoFixtura.h"

#include "integrations/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/StatementCount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace MonitoramentoFixtura;

namespace {

// Each call times a new window, so the 5 000 lines do not start on top of the 1 000. Creating and
// freeing the window stay outside the timer.
double linhas(int quantas)
{
    auto *janela = TForm::Create<TF_IntegracaoMonitoramentoViagens>();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < quantas; ++i)
        janela->exibirLog(QStringLiteral("Linha de progresso %1").arg(i), i % 3 ? CorLog::Preto : CorLog::Vermelho);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    janela->Free();
    return ms;
}

// Counts only the confirmation: the form's opening, the parameter check and the authentication run
// first, in that order, before the counter is read.
qint64 instrucoesDaConfirmacao(int pois)
{
    DbFixture db;
    RegistroFixtura::bancoHost(db);
    FakeRoteirizador fake;
    registra(db, fake.url());
    // The orders added are pois - 2, so the total relies on the fixture already holding two
    // points. For 2 the series is empty and nothing is inserted; for 500 it adds orders 1001 to
    // 1498.
    db.exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa,"
                           " rota_monitoramento_id, rota_monitoramento_poi)"
                           " select 1000 + g, 500, 1, 'R-77', 'POI-X' || g from generate_series(1, %1) g").arg(pois - 2));
    TMonitoramentoViagens m;
    m.vCodigoEmpresa = 1;
    m.vSequencialRomaneio = 500;
    m.actionButton = QStringLiteral("Envia");
    m.FormShow();
    m.ValidaParametrizacao(kApiRotas, QStringLiteral("P"));
    m.Autenticacao(kApiRotas, QStringLiteral("Authenticate"));
    const qint64 antes = StatementCount::Executed();
    m.ConfirmarCarregamento(kApiRotas, QStringLiteral("confirmarCarregamento"));
    return StatementCount::Executed() - antes;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (scripts/test sets it up)\n");
        return 1;
    }
    const double mil = linhas(1000);
    const double cincoMil = linhas(5000);
    // For example, 40 ms for 1 000 lines and 300 ms for 5 000 are 0.04 and 0.06 ms per line, a
    // ratio of 1.5.
    const double razao = (cincoMil / 5000) / (mil / 1000);
    std::printf("exibirLog: 1 000 lines %.1f ms, 5 000 lines %.1f ms (per-line ratio %.2f)\n", mil, cincoMil, razao);
    const qint64 poucos = instrucoesDaConfirmacao(2);
    const qint64 muitos = instrucoesDaConfirmacao(500);
    std::printf("loading confirmation: %lld statements for 2 points, %lld for 500\n", poucos, muitos);
    // A cost per line that grew in step with the lines would bring the ratio near 5, while a
    // constant one stays near 1; 3.0 leaves room for timing noise. Statement counts have no such
    // noise, so they must be equal.
    const bool ok = razao < 3.0 && poucos == muitos;
    std::printf("%s\n", ok ? "OK" : "FAILED");
    return ok ? 0 : 1;
}
