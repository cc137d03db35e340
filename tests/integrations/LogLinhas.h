/*
 * Reads stored rows back through the host connection, so that tests compare what reached the
 * tables rather than what the code under test reports. Log rows come as a list in id order, a
 * resource's state as a pair of strings, and stamps are checked against a time window instead of
 * an exact value.
 */
#pragma once
// The integration log and the registry's resource rows as the tests read
// them back.
#include "support/DbFixture.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QDateTime>

struct LinhaLog
{
    qlonglong id = 0;
    qlonglong recurso = 0;
    QString timestamp;  // "dd/mm/yyyy hh24:mi:ss"
    QString identificador;
    QString chave;
    QString situacao;
    QString envio;
    QString retorno;
    QString mensagem;
    // A null column reads as 0 through toInt(), so -1 remains only in a LinhaLog that was never
    // filled from a row.
    int resolve = -1;
    qlonglong idResolve = 0;  // 0 when null
};

inline QList<LinhaLog> linhasLog(DbFixture &db)
{
    QList<LinhaLog> linhas;
    QSqlQuery q(db.host());
    q.exec(QStringLiteral("select id_integracao_log, id_integracao_recurso,"
                          " to_char(timestamp_log, 'DD/MM/YYYY HH24:MI:SS'), identificador, chave, situacao,"
                          " json_envio, json_retorno, mensagem_retorno, resolve_integracao,"
                          " coalesce(id_resolve_integracao, 0)"
                          " from kaldo_mat.integracao_log order by id_integracao_log"));
    // The value indexes below follow the order of the select list, so a column added in the middle
    // shifts those after it. An empty log gives an empty list.
    while (q.next()) {
        LinhaLog l;
        l.id = q.value(0).toLongLong();
        l.recurso = q.value(1).toLongLong();
        l.timestamp = q.value(2).toString();
        l.identificador = q.value(3).toString();
        l.chave = q.value(4).toString();
        l.situacao = q.value(5).toString();
        l.envio = q.value(6).toString();
        l.retorno = q.value(7).toString();
        l.mensagem = q.value(8).toString();
        l.resolve = q.value(9).toInt();
        l.idResolve = q.value(10).toLongLong();
        linhas.append(l);
    }
    return linhas;
}

struct RecursoLido
{
    QString ponteiro;
    QString ultimaMensagem;
};

inline RecursoLido recursoLido(DbFixture &db, int idRecurso)
{
    QSqlQuery q(db.host());
    q.exec(QStringLiteral("select ponteiro_integracao, ultima_mensagem from kaldo_mat.integracao_recurso"
                          " where id_integracao_recurso = %1").arg(idRecurso));
    // When the id matches no row, both values are invalid and become empty strings, the same
    // result as two null columns.
    q.next();
    return {q.value(0).toString(), q.value(1).toString()};
}

// A stamp as the registry writes it, "dd/MM/yyyy HH:mm:ss", within the
// seconds the test ran.
inline bool carimboRecente(const QString &carimbo, const QDateTime &desde)
{
    const QDateTime lido = QDateTime::fromString(carimbo, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Stamps hold whole seconds. One written at 10:00:05.400 reads as 10:00:05.000, before a desde
    // of 10:00:05.300, and the second of slack accepts it. Text in another format gives an invalid
    // date and so false.
    return lido.isValid() && lido >= desde.addSecs(-1) && lido <= QDateTime::currentDateTime().addSecs(1);
}
