// One 5 MB attachment of the notification queue inserted as the queue does
// (the file's bytes bound to a named parameter of a kept statement), 21
// times after a warm-up, each in its own transaction: the median, the
// fastest and the slowest insert, and the bytes read back once.
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KALDO_TEST_PGHOST")) {
        std::printf("KALDO_TEST_PGHOST is not set: start the test cluster first (see scripts/test)\n");
        return 0;
    }
    DbFixture db;
    TDatabase &base = db.dataBase();
    db.exec(QStringLiteral("insert into kaldo.notificacao (id_notificacao, data_criacao, usuario_criacao, tipo)"
                           " values (1, now(), 'bench', 'E')"));
    // Bytes of every value, the quote, the backslash and NUL among them.
    QByteArray anexo(5 * 1024 * 1024, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char &c : anexo) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }

    TQuery insert;
    insert.SQL.Add(QStringLiteral("insert into kaldo.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)"
                                  " values (:id, 1, :anexo, :nome_arquivo)"));
    std::vector<double> ms;
    for (int i = 0; i <= 21; ++i) {
        QElapsedTimer timer;
        timer.start();
        TTransaction tx(base);
        insert.ParamByName(QStringLiteral("id")).SetAsInteger(i + 1);
        insert.ParamByName(QStringLiteral("anexo")).SetAsBlob(anexo);
        insert.ParamByName(QStringLiteral("nome_arquivo")).SetAsString(QStringLiteral("anexo.pdf"));
        insert.ExecSQL();
        tx.Commit();
        if (i > 0)
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const bool iguais = db.scalar(QStringLiteral("select anexo from kaldo.notificacao_anexo where id_notificacao_anexo = 7"))
                            .toByteArray() == anexo;
    std::printf("5 MB attachment insert: median %.1f ms, fastest %.1f ms, slowest %.1f ms (%zu inserts); bytes read back %s\n",
                ms[ms.size() / 2], ms.front(), ms.back(), ms.size(), iguais ? "equal" : "DIFFERENT");
    return iguais ? 0 : 1;
}
