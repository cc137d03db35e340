#include "host/U_Library.h"

#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"

#include <memory>

namespace {

std::unique_ptr<TDatabase> &database1()
{
    static std::unique_ptr<TDatabase> db;
    return db;
}

void startCode()
{
    if (!database1())
        database1() = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
}

} // namespace

extern "C" void DBSync(void *, QSqlDatabase *databaseHandle, void *)
{
    startCode();
    TDatabase &db = *database1();
    db.Close();
    db.AdoptHandle(databaseHandle ? *databaseHandle : QSqlDatabase());
}

extern "C" void Ex_F_MDFe(void *, bool)
{
    startCode();
}

extern "C" void LibExit()
{
    database1().reset();
}
