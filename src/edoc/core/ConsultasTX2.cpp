#include "edoc/core/ConsultasTX2.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/TDatabase.h"

namespace ConsultasTX2 {

void executarComLead(TQuery &q, const QString &lead)
{
    try {
        TTransaction transaction(q.Database());
        q.ExecSQL();
        transaction.Commit();
    } catch (const Exception &e) {
        throw Exception(lead + e.Message());
    } catch (const std::exception &e) {
        throw Exception(lead + QString::fromUtf8(e.what()));
    }
}

void emModoReplicacao(TQuery &habilitar, TQuery &desabilitar, const std::function<void()> &escrever)
{
    TDatabase &db = habilitar.Database();
    try {
        TTransaction transaction(db);
        habilitar.ExecSQL();
        escrever();
        desabilitar.ExecSQL();
        transaction.Commit();
    } catch (const std::exception &e) {
        // The rollback undoes the switch with the writes; inside a
        // transaction of the caller the switch is put off here.
        try {
            if (!db.InFailedTransaction())
                desabilitar.ExecSQL();
        } catch (...) {
        }
        throw Exception(MessageOf(e));
    }
}

} // namespace ConsultasTX2
