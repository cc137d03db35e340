// The notification queue for 500 recipients (or the count given as the
// first argument) sharing one 5 MB attachment:
// the file is read once per run, memory stays flat (the resident size is
// printed before and after) and each statement is prepared once (the
// session's prepared statements are printed; they must not grow with the
// recipients).
#include "framework/core/Notificacoes.h"
#include "platform/core/TDatabase.h"
#include "support/DbFixture.h"
#include "support/MemoriaProcesso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (see scripts/test)\n");
        return 0;
    }
    DbFixture db;
    db.dataBase();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("anexo.pdf"));
    {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(5 * 1024 * 1024, 'x'));
    }
    auto anexo = std::make_shared<TAnexo>();
    anexo->nomeArquivo = QStringLiteral("anexo.pdf");
    anexo->caminhoArquivo = caminho;

    const int destinatarios = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 500;
    for (int rodada = 1; rodada <= 2; ++rodada) {
        TListaNotificacoes lista;
        for (int i = 1; i <= destinatarios; ++i) {
            auto n = std::make_shared<TNotificacoes>();
            n->chave = i;
            n->remetente = QStringLiteral("remetente@kaldo.test");
            n->destinatario = QStringLiteral("cliente%1@kaldo.test").arg(i);
            n->assunto = QStringLiteral("Boleto <N>");
            n->mensagem = QStringLiteral("Segue <LISTA_ANEXO>");
            n->idProcesso = 1;
            n->codigoEmpresa = 1;
            n->Entidade->idEntidade = i;
            n->Entidade->adicionarTag(QStringLiteral("<N>"), i);
            n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
            n->ListaAnexos.AddObject(QStringLiteral("anexo.pdf"), anexo);
            lista.AddObject(QString::number(i), n);
        }
        const long antes = MemoriaProcesso::ResidenteKb();
        QElapsedTimer timer;
        timer.start();
        int falhas = 0;
        const bool ok = TFilaNotificacoes([&falhas](const QString &) { ++falhas; }).notificar(lista);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf("run %d: %d notifications + 5 MB attachment each  %8.1f ms  %6.2f ms/notification  ok=%d"
                    "  failures=%d  RSS %ld -> %ld kB  prepared %d\n",
                    rodada, destinatarios, ms, ms / destinatarios, ok, falhas, antes, MemoriaProcesso::ResidenteKb(),
                    db.scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt());
    }
    return 0;
}
