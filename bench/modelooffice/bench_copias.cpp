// Office copies of a document model: the model (20 pages of text, 30
// markers split over runs) is read and parsed once; each record is one
// serialisation of its parts and one zip write. Prints the parse time and
// the time per copy for 50, 100 and 200 records of 30 fields.
#include "platform/core/DocumentoOffice.h"
#include "support/OfficeFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QStringList corpo()
{
    QStringList runs;
    // About 40 lines of text per page with markers spread through them.
    for (int linha = 0; linha < 20 * 40; ++linha) {
        runs << QStringLiteral("Cláusula %1: texto do contrato que segue sem marcadores por uma linha inteira. ").arg(linha);
        if (linha % 27 == 0) {
            const int campo = (linha / 27) % 30;
            runs << QStringLiteral("<<CAM") << QStringLiteral("PO%1>>").arg(campo, 2, 10, QLatin1Char('0'));
        }
    }
    return runs;
}

void mede(const char *tipo, const QByteArray &conteudo, const QString &pasta)
{
    QElapsedTimer t;
    t.start();
    Office::ModeloOffice modelo(conteudo);
    const double analise = double(t.nsecsElapsed()) / 1e6;
    std::printf("%s: %lld bytes, %lld markers, parsed in %.1f ms\n", tipo, qlonglong(conteudo.size()),
                qlonglong(modelo.Marcadores().size()), analise);
    for (int registros : {50, 100, 200}) {
        t.restart();
        for (int r = 0; r < registros; ++r) {
            QHash<QString, QString> valores;
            for (int c = 0; c < 30; ++c)
                valores.insert(QStringLiteral("CAMPO%1").arg(c, 2, 10, QLatin1Char('0')),
                               QStringLiteral("valor %1 do registro %2 & <cia>").arg(c).arg(r));
            modelo.GravaCopia(pasta + QStringLiteral("/copia_%1.%2").arg(r).arg(QLatin1String(tipo)), valores);
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        std::printf("  %3d records: %8.1f ms, %.2f ms per copy\n", registros, ms, ms / registros);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const QStringList runs = corpo();
    mede("docx", OfficeFixtures::Docx(runs, {QStringLiteral("<<CAMPO01>>")}, {QStringLiteral("<<CAMPO02>>")}), pasta.path());
    mede("odt", OfficeFixtures::Odt(runs, {QStringLiteral("<<CAMPO01>>")}, {QStringLiteral("<<CAMPO02>>")}), pasta.path());
    return 0;
}
