// The manifest preview at volume against the fake manager on loopback: one
// PDF request and one download per manifest, each streamed to its file in
// the private folder, then one merge. Prints the time per manifest for 50
// and 200 manifests (the two should stay within 1.5x of each other), the
// requests the fake received and the peak resident memory.
#include "edoc/core/DownloadPdf.h"
#include "edoc/core/ImpressaoManager.h"
#include "edoc/core/ManagerClient.h"
#include "framework/core/U_RotinasArquivo.h"
#include "support/FakeManager.h"
#include "support/FakeManagerImpressao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <sys/resource.h>

namespace {

double rodada(int quantidade)
{
    FakeManager fake;
    FakeManagerImpressao impressao(fake);
    ManagerSettings s;
    s.edoc_host = QStringLiteral("127.0.0.1");
    s.edoc_porta = fake.port();
    s.edoc_grupo = QStringLiteral("G1");
    s.edoc_usuario = QStringLiteral("bench");
    s.edoc_senha = QStringLiteral("bench");
    s.edoc_delimitador = QStringLiteral("|");
    s.cnpj = QStringLiteral("11222333000181");
    ManagerClient client;
    client.configurar(s);

    QList<DocumentoImpressao> docs;
    for (int i = 0; i < quantidade; ++i) {
        DocumentoImpressao d;
        d.situacao = QStringLiteral("A");
        d.formaEmissao = 1;
        d.numero = QString::number(i + 1);
        d.chave = QStringLiteral("3526111122233300018158001%1").arg(i + 1, 19, 10, QLatin1Char('0'));
        docs << d;
    }

    TDownloadPdf download;
    QElapsedTimer t;
    t.start();
    const ResultadoLote lote = PreviewMDFeLote(client, download, docs);
    const qint64 baixar = t.elapsed();
    const QString unido = UnePDFs(lote.arquivos, QStringLiteral("MDFe-bench-%1.pdf").arg(quantidade));
    const qint64 total = t.elapsed();
    std::printf("%4d manifestos: %6lld ms (downloads %lld ms, merge %lld ms), %.2f ms/manifesto; "
                "imprime %lld, pdf %lld, arquivos %lld\n",
                quantidade, total, baixar, total - baixar, double(total) / quantidade,
                qlonglong(impressao.imprimeRequests().size()), qlonglong(impressao.pdfRequests().size()),
                qlonglong(lote.arquivos.size()));
    QFile::remove(unido);
    return double(total) / quantidade;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    rodada(10);  // warm-up: fonts, connection
    const double p50 = rodada(50);
    const double p200 = rodada(200);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("200/50 por manifesto: %.2fx; memória máxima %ld KiB\n", p200 / p50, uso.ru_maxrss);
    return 0;
}
