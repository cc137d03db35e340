#pragma once
// CT-e on the console's CT-e tab: an authorised CT-e the fake manager
// knows, and the tab opened on CT-e handed over under key 15 and run
// modally through the dialog service.
#include "CTeFixtura.h"
#include "EdocConsoleFixtura.h"

#include "framework/core/U_RotinasBD.h"
#include "support/ConsoleEdoc.h"
#include "support/FakeManager.h"
#include "support/ScriptedDialogs.h"

#include <functional>

namespace CTeConsole {

using namespace CTeFixtura;

using Console = ConsoleEdoc;

// An authorised CT-e the manager knows.
inline void autorizado(DbFixture &db, FakeManager &manager, qlonglong id, const QString &extra = {})
{
    cte(db, id, QStringLiteral("3.00"), QStringLiteral("situacao = 'A', numero_protocolo = '13526000000%1'").arg(id));
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_fis.cte set %1 where id_cte = %2").arg(extra).arg(id));
    FakeManager::Documento d;
    d.chave = chave(id);
    d.situacao = QStringLiteral("AUTORIZADA");
    d.cstat = QStringLiteral("100");
    d.numero = QString::number(id);
    d.serie = QStringLiteral("1");
    d.xml = QStringLiteral("<cteProc chave=\"%1\"/>").arg(chave(id));
    manager.store(d);
}

// Opens the CT-e tab on the CT-e, ticks them all and runs the steps (the
// manager's log starts empty there).
inline void naAbaCTe(ScriptedDialogs &dialogs, FakeManager &manager, const QList<qlonglong> &ids,
                     const std::function<void(TF_eDoc &)> &passos)
{
    LimpaClausulaIn(15);
    for (qlonglong id : ids)
        InsereClausulaIn(15, id);
    Console c;
    dialogs.answerModal([&](QWidget &w) {
        auto &console = static_cast<TF_eDoc &>(w);
        console.marcarTodosCTe(1);
        manager.peer().clearLog();
        passos(console);
        return int(mrOk);
    });
    c.form->gerenciarCTe();
}

using EdocConsole::dialogoCancelamento;

} // namespace CTeConsole
