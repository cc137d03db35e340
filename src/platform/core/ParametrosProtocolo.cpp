/*
 * Sends SQL through libpq on the connection Qt already holds open, so the values travel beside the
 * statement text instead of inside it. Two routes start from the same handle lookup: one turns
 * values into text and strikes them out of the error texts, the other sends byte arrays in binary.
 * The prepared command builds on the second route: it compares connection, server process, text
 * and parameter types with its last run, then picks between a one-off call, a new prepare and a
 * plain execute. A failed result on either route ends as an EDatabaseError.
 */
#include "platform/core/ParametrosProtocolo.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SqlError.h"
#include "platform/core/TDatabase.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QSqlDriver>
#include <QVariant>
#include <atomic>
#include <libpq-fe.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Borrows the libpq handle from the Qt driver, which goes on owning it: callers must not close it.
// A closed connection and a driver of another kind both end in the same error.
PGconn *serverConnection(const TDatabase &database)
{
    const QSqlDatabase connection = database.Connection();
    const QVariant handle = connection.isOpen() ? connection.driver()->handle() : QVariant();
    // The variant is opened below by a raw cast, so the type name has to match first. PGconn is a
    // typedef of struct pg_conn, hence the two spellings.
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
        // 17 significant digits bring back the same double: 0.1 goes as 0.10000000000000001.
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
    // These pointers look into the buffers of texts, which must stay alive and unchanged until the
    // call returns. nullptr is how libpq is told NULL.
    for (const QByteArray &text : std::as_const(texts))
        pointers.push_back(text.isNull() ? nullptr : text.constData());
    // Without types the server infers them from the statement; without lengths and formats the
    // values are read as zero-terminated text.
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, statement.toUtf8().constData(), int(pointers.size()), nullptr, pointers.data(), nullptr,
                     nullptr, 0),
        &PQclear);
    const auto status = PQresultStatus(result.get());
    // PQcmdTuples gives an empty text for a command that counts no rows, which toInt turns into 0.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return QByteArray(PQcmdTuples(result.get())).toInt();
    // A message that quotes an input ("invalid input syntax … \"x\"") loses it.
    auto scrub = [&texts](QString text) {
        for (const QByteArray &value : std::as_const(texts)) {
            // An empty search text matches at every position, so a NULL value would fill the
            // message with asterisks.
            if (!value.isEmpty())
                text.replace(QString::fromUtf8(value), QStringLiteral("********"));
        }
        return text;
    };
    // Both fields are null when the error comes from libpq itself, such as a lost connection; the
    // connection's own message then stands in and the state stays empty.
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
        // The shortest digits that read back the same: 0.1 goes as 0.1.
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        const char *zona = PQparameterStatus(conn, "TimeZone");
        const QTimeZone sessao = zona ? QTimeZone(QByteArray(zona)) : QTimeZone();
        // An unknown session zone falls back to UTC, which still names the same instant because
        // the offset is written too. For 12:00 UTC in a session three hours behind, the text ends
        // in T09:00:00.000-03:00:00.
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

// The values of a statement as protocol parameters: QByteArray values
// (bytea) in binary, the others as the Qt driver writes them.
struct ValoresProtocolo
{
    // The vectors start as zeros, so a skipped value is already complete: null pointer, text
    // format, type left to the server. The pointers look into dados, so the object must outlive
    // the libpq call.
    ValoresProtocolo(const QVariantList &values, PGconn *conn)
        : dados(values.size()), pointers(size_t(values.size()), nullptr), lengths(size_t(values.size()), 0),
          formats(size_t(values.size()), 0), types(size_t(values.size()), 0)
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant &value = values[i];
            if (!value.isValid() || value.isNull())
                continue;
            if (value.metaType().id() == QMetaType::QByteArray) {
                dados[i] = value.toByteArray();
                // Binary values may hold zero bytes, so libpq needs their length; for text values
                // it ignores the length and reads to the terminator.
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
    }
    int count() const { return int(pointers.size()); }

    QList<QByteArray> dados;
    std::vector<const char *> pointers;
    std::vector<int> lengths, formats;
    std::vector<unsigned int> types;
};

using Resultado = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The rows affected; a failure raises the EDatabaseError the Qt driver's would give.
int linhasOuErro(const Resultado &result, PGconn *conn)
{
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return QByteArray(PQcmdTuples(result.get())).toInt();
    // The result itself may be null, when libpq could not make one; the reason is then on the
    // connection.
    const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    const QString texto = QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn));
    const QString estado = QString::fromLatin1(state ? state : "");
    QString mensagem = ServerMessage(texto);
    if (mensagem.isEmpty())
        mensagem = QStringLiteral("Unable to execute statement");
    throw EDatabaseError(mensagem, estado, texto.trimmed().isEmpty() ? mensagem : texto.trimmed());
}

// Counted for the whole process, so two commands on one connection get different names; atomic
// because commands may run on several threads.
std::atomic<int> s_comandosBinarios{0};

} // namespace

int ExecParamsBinarios(TDatabase &database, const QString &statement, const QVariantList &values)
{
    PGconn *conn = serverConnection(database);
    const ValoresProtocolo v(values, conn);
    const Resultado result(PQexecParams(conn, statement.toUtf8().constData(), v.count(), v.types.data(),
                                        v.pointers.data(), v.lengths.data(), v.formats.data(), 0),
                           &PQclear);
    return linhasOuErro(result, conn);
}

// Settles first whether the last prepare still fits, then runs unnamed, prepares or just executes.
// Run 1 of a text goes unnamed, run 2 prepares and executes, run 3 only executes.
int TComandoBinario::Exec(TDatabase &database, const QString &statement, const QVariantList &values, bool *preparou)
{
    if (preparou)
        *preparou = false;
    PGconn *conn = serverConnection(database);
    const ValoresProtocolo v(values, conn);
    const QVector<unsigned int> tipos(v.types.begin(), v.types.end());
    // A new connection can land at the address of an old one, so the server process is compared as
    // well.
    const int processo = PQbackendPID(conn);
    // The old statement is freed only if the session is the same and just the text changed. In
    // another session the name is simply dropped.
    if (conn != m_conexao || processo != m_processo || statement != m_texto) {
        // Another connection, or another text: what was prepared is not there.
        if (conn == m_conexao && processo == m_processo)
            Liberar(database);
        m_nome.clear();
        m_conexao = conn;
        m_processo = processo;
        m_texto = statement;
        m_execucoes = 0;
    } else if (!m_nome.isEmpty() && tipos != m_tipos) {
        // Parameter types are fixed at prepare. The run count stays, so this same run prepares
        // again with the new types.
        Liberar(database);
    }
    ++m_execucoes;
    if (m_nome.isEmpty() && m_execucoes < 2)
        return ExecParamsBinarios(database, statement, values);
    if (m_nome.isEmpty()) {
        const QByteArray nome = "kaldo_bin_" + QByteArray::number(++s_comandosBinarios);
        const Resultado preparo(PQprepare(conn, nome.constData(), statement.toUtf8().constData(), v.count(),
                                          v.types.data()),
                                &PQclear);
        // Throws before m_nome is set, so after a failed prepare the command still counts as
        // unprepared.
        linhasOuErro(preparo, conn);
        m_nome = nome;
        m_tipos = tipos;
        if (preparou)
            *preparou = true;
    }
    const Resultado result(PQexecPrepared(conn, m_nome.constData(), v.count(), v.pointers.data(), v.lengths.data(),
                                          v.formats.data(), 0),
                           &PQclear);
    return linhasOuErro(result, conn);
}

void TComandoBinario::Liberar(TDatabase &database)
{
    if (m_nome.isEmpty())
        return;
    // The name is cleared before the steps that may throw, so a statement is not released twice.
    const QByteArray nome = std::exchange(m_nome, {});
    if (!database.Connected())
        return;
    PGconn *conn = serverConnection(database);
    // The name exists just in the server process that prepared it; anywhere else there is nothing
    // to free.
    if (conn == m_conexao && PQbackendPID(conn) == m_processo)
        database.ReleaseNamedStatement(nome);
}

// The null connection makes the next Exec see a change and start over as a first run, so the text
// and types may stay.
void TComandoBinario::Esquecer()
{
    m_nome.clear();
    m_conexao = nullptr;
    m_processo = 0;
    m_execucoes = 0;
}
