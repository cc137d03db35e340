#pragma once
// What the voiding tests under faults share: the faults a voiding's answer
// meets on its way back from the manager, as rows of their tables (after
// the manager voided: 500, time-out, dropped, garbled, cut inside the
// protocol; and before it, which the manager never saw), the log rows the
// voidings of a range left, the manager's first answer to a range, and the
// check of the history grid's columns.
#include "platform/DBGrids.h"
#include "support/DbFixture.h"
#include "support/FakeManager.h"
#include "support/FakePeer.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace InutilizacaoFalhas {

struct Falha
{
    const char *nome;
    const char *plano;       // RelayPeer::plan's row, the route "inutiliza"
    bool managerInutilizou;  // the request reached the manager
};

inline constexpr Falha kFalhas[] = {
    {"500 after the manager voided", "inutiliza 500 after", true},
    {"time-out after the manager voided", "inutiliza timeout after", true},
    {"dropped after the manager voided", "inutiliza drop after", true},
    {"garbled after the manager voided", "inutiliza garble after", true},
    {"cut inside the protocol", "inutiliza cut after 6", true},
    {"500 before the manager", "inutiliza 500 before", false},
};

// The log rows of a range's voidings ("Inutilização NFE - 5-9 série 2 -
// …"), oldest first.
inline QStringList registros(DbFixture &db, const QString &kind, const QString &faixa)
{
    const QString lista =
        db.scalar(QStringLiteral("select string_agg(observacao, chr(1) order by ctid) from kaldo.log_kaldo"
                                 " where form = 'F_eDoc' and action = 'insert' and observacao like '%1%%'")
                      .arg(QStringLiteral("Inutilização %1 - %2 - ").arg(kind, faixa)))
            .toString();
    return lista.isEmpty() ? QStringList() : lista.split(QChar(1));
}

// The protocol of the manager's first answer to the range of a request it
// received (kind: its path segment).
inline QString protocoloDoManager(const FakeManager &manager, const QString &kind, const FakePeer::Request &pedido)
{
    return manager.inutilizacao(FakeManager::faixaInutilizada(kind, FakeManager::fields(pedido.body)))
        .section(QLatin1Char('|'), 0, 0);
}

// The cells of these columns that the grid does not show whole in its
// viewport: narrower than their text, or past its right edge. Empty when
// every one shows whole.
inline QStringList cortadas(TDBGrid &g, const QStringList &campos)
{
    QCoreApplication::processEvents();
    QStringList r;
    for (const QString &campo : campos) {
        const int coluna = g.ColumnIndex(g.ColumnByFieldName(campo));
        for (int linha = 0; linha < g.model()->rowCount(); ++linha) {
            const int precisa = g.sizeHintForIndex(g.model()->index(linha, coluna)).width();
            const int direita = g.columnViewportPosition(coluna) + g.columnWidth(coluna);
            if (g.columnWidth(coluna) < precisa || direita > g.viewport()->width())
                r << QStringLiteral("%1, row %2: %3 wide of %4, ends at %5 of %6")
                         .arg(campo)
                         .arg(linha)
                         .arg(g.columnWidth(coluna))
                         .arg(precisa)
                         .arg(direita)
                         .arg(g.viewport()->width());
        }
    }
    return r;
}

} // namespace InutilizacaoFalhas
