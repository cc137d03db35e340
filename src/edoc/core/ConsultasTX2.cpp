#include "edoc/core/ConsultasTX2.h"
#include "platform/core/Exceptions.h"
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

} // namespace ConsultasTX2
