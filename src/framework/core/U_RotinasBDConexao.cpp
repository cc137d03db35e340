/*
 * Draws a sequence number on a named connection, using a query built and destroyed within the
 * call, so no statement outlives that connection. A malformed name is refused before the database
 * is touched.
 */
#include "framework/core/U_RotinasBDConexao.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TQuery.h"

#include <QRegularExpression>

double ProximoSequencial(const QString &nome, const QString &aliasBanco)
{
    const QString name = nome.trimmed();
    const QString failure = QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!");
    // The name is bound as a regclass, never spliced.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!plain.match(name).hasMatch())
        throw Exception(failure);
    try {
        TQuery q(aliasBanco);
        q.SQL.SetText(QStringLiteral("SELECT nextval(cast(:nome as regclass)) SEQUENCIAL FROM DUAL"));
        q.ParamByName(QStringLiteral("nome")).SetAsString(name);
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const EAbort &) {
        // Aborts pass through unchanged; the handler below turns other standard exceptions into
        // the missing-sequence message.
        throw;
    } catch (const std::exception &) {
        throw Exception(failure);
    }
}
