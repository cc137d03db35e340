/*
 * Picks the dialog for an entry and runs it on the stack, so the call returns once that dialog has
 * closed.
 */
#include "AbreEntrada.h"
#include "EscolhaDocumentos.h"
#include "PontoDeVendaDemo.h"

#include <QSqlDatabase>

void AbreEntradaDemo(EntradaConsole entrada)
{
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("host"));
    if (entrada == EntradaConsole::Cupom) {
        TPontoDeVendaDemo pdv(db);
        pdv.exec();
        return;
    }
    TEscolhaDocumentosDemo escolha(entrada, db);
    escolha.exec();
}
