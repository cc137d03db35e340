#pragma once
// Load lists for the console's load-list tab, on top of the full invoice of
// NFeFixtura: copies of that invoice billed on load lists through exit
// notes and their orders.
#include "NFeFixtura.h"

namespace RomaneioFixtura {

using namespace NFeFixtura;

inline void romaneio(DbFixture &db, qlonglong sequencial, const QString &colunas = QString(),
                     const QString &valores = QString())
{
    db.exec(QStringLiteral("insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo%1)"
                           " values (%2, 1, 'KLD-%2'%3)")
                .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                .arg(sequencial)
                .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
}

// An order (number 100000 + sequencial) on the load list when missing.
inline void pedidoRomaneio(DbFixture &db, qlonglong sequencial, qlonglong romaneio, const QString &extra = QString())
{
    db.exec(QStringLiteral("insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio,"
                           " codigo_empresa, codigo_cliente)"
                           " select %1, 100000 + %1, %2, 1, 20"
                           " where not exists (select 1 from kaldo_ven.pedido where sequencial_pedido = %1)")
                .arg(sequencial)
                .arg(romaneio));
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_ven.pedido set %1 where sequencial_pedido = %2").arg(extra).arg(sequencial));
}

// A copy of the full invoice billed on the load list through an exit note
// (sequencial_nota_saida = id) of the order; extraNota sets columns of the
// invoice, extraSaida of the exit note.
inline void notaRomaneio(DbFixture &db, qlonglong id, qlonglong numero, qlonglong romaneio, qlonglong pedido,
                         const QString &extraNota = QString(), const QString &extraSaida = QString())
{
    copiaNota(db, id, numero, extraNota);
    pedidoRomaneio(db, pedido, romaneio);
    db.exec(QStringLiteral("insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido,"
                           " sequencial_nota_saida, nota_saida, peso_bruto, valor_total, codigo_empresa)"
                           " values (%1, %2, %3, %1, %4, 1012.25, 1210, 1)")
                .arg(id)
                .arg(romaneio)
                .arg(pedido)
                .arg(numero));
    if (!extraSaida.isEmpty())
        db.exec(QStringLiteral("update kaldo_mat.nota_saida set %1 where id_nota_fiscal = %2").arg(extraSaida).arg(id));
}

inline void chave14(DbFixture &db, std::initializer_list<qlonglong> romaneios)
{
    for (qlonglong r : romaneios)
        db.exec(QStringLiteral("insert into kaldo.clausula_in (chave, numero) values (14, %1)").arg(r));
}

} // namespace RomaneioFixtura
