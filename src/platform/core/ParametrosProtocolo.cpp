#include "platform/core/ParametrosProtocolo.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SqlError.h"
#include "platform/core/TDatabase.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace {

PGconn *serverConnection(const TDatabase &database)
{
    const QSqlDatabase connection = database.Connection();
    const QVariant handle = connection.isOpen() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não está conectado").arg(database.DatabaseName()));
    return *static_cast<PGconn *const *>(handle.constData());
}

// The text of a value; a null QByteArray is NULL, and so is an empty text,
// as everywhere in the database layer.
QByteArray parameterText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QByteArray:
        return value.toByteArray().isEmpty() ? QByteArray() : value.toByteArray();
    default: {
        const QByteArray text = value.toString().toUtf8();
        return text.isEmpty() ? QByteArray() : text;
    }
    }
}

} // namespace

int ExecParams(TDatabase &database, const QString &statement, const QVariantList &values)
{
    PGconn *conn = serverConnection(database);
    QList<QByteArray> texts;
    texts.reserve(values.size());
    for (const QVariant &value : values)
        texts.append(parameterText(value));
    std::vector<const char *> pointers;
    for (const QByteArray &text : std::as_const(texts))
        pointers.push_back(text.isNull() ? nullptr : text.constData());
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, statement.toUtf8().constData(), int(pointers.size()), nullptr, pointers.data(), nullptr,
                     nullptr, 0),
        &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return QByteArray(PQcmdTuples(result.get())).toInt();
    // A message that quotes an input ("invalid input syntax … \"x\"") loses it.
    auto scrub = [&texts](QString text) {
        for (const QByteArray &value : std::as_const(texts)) {
            if (!value.isEmpty())
                text.replace(QString::fromUtf8(value), QStringLiteral("********"));
        }
        return text;
    };
    const char *primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    const char *state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    const QString message = scrub(QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed());
    const QString full = scrub(QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn)).trimmed());
    throw EDatabaseError(message, QString::fromLatin1(state ? state : ""), full);
}

namespace {

// What the Qt driver writes for a value, without its quotes. A date-time
// it writes as an instant, which the server reads in the session's zone:
// written in that zone with its offset, the server reads the same wall
// time, date or instant whatever the parameter's type.
QByteArray textoComoDriver(const QVariant &value, PGconn *conn)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const char *zona = PQparameterStatus(conn, "TimeZone");
        const QTimeZone sessao = zona ? QTimeZone(QByteArray(zona)) : QTimeZone();
        const QDateTime naSessao = sessao.isValid() ? dt.toTimeZone(sessao) : dt.toUTC();
        return naSessao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1()
            + QByteArray(naSessao.offsetFromUtc() < 0 ? "-" : "+")
            + QTime(0, 0).addSecs(qAbs(naSessao.offsetFromUtc())).toString(QStringLiteral("HH:mm:ss")).toLatin1();
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs).toLatin1();
    default:
        return value.toString().toUtf8();
    }
}

constexpr unsigned int oidBytea = 17;

} // namespace

int ExecParamsBinarios(TDatabase &database, const QString &statement, const QVariantList &values)
{
    PGconn *conn = serverConnection(database);
    const qsizetype n = values.size();
    QList<QByteArray> dados(n);
    std::vector<const char *> pointers(size_t(n), nullptr);
    std::vector<int> lengths(size_t(n), 0), formats(size_t(n), 0);
    std::vector<unsigned int> types(size_t(n), 0);
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant &value = values[i];
        if (!value.isValid() || value.isNull())
            continue;
        if (value.metaType().id() == QMetaType::QByteArray) {
            dados[i] = value.toByteArray();
            formats[size_t(i)] = 1;
            types[size_t(i)] = oidBytea;
            lengths[size_t(i)] = int(dados[i].size());
            // An empty, not null value is an empty bytea, not NULL.
            pointers[size_t(i)] = dados[i].isEmpty() ? "" : dados[i].constData();
            continue;
        }
        dados[i] = textoComoDriver(value, conn);
        pointers[size_t(i)] = dados[i].constData();
    }
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, statement.toUtf8().constData(), int(n), types.data(), pointers.data(), lengths.data(),
                     formats.data(), 0),
        &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return QByteArray(PQcmdTuples(result.get())).toInt();
    const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    const QString texto = QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn));
    const QString estado = QString::fromLatin1(state ? state : "");
    QString mensagem = ServerMessage(texto);
    if (mensagem.isEmpty())
        mensagem = QStringLiteral("Unable to execute statement");
    throw EDatabaseError(mensagem, estado, texto.trimmed().isEmpty() ? mensagem : texto.trimmed());
}
