/*
 * Turns the command line and a connection URI into a database session ready for the module.
 * ParseHostOptions settles the URI, which ParseConnectionUri splits into a HostConnection; that
 * feeds both OpenHostConnection and the rows SessionParameters lists. WriteSessionParameters and
 * SetCompany then need the opened connection. Nothing is kept here between calls, and the checks
 * report failure by throwing through fail.
 */
#include "HostSession.h"

#include <QCommandLineParser>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <stdexcept>

namespace {

// The text travels as UTF-8 inside the exception, which is how runHost decodes it, so accented
// messages survive.
[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

void execBound(QSqlQuery &query, const QString &what)
{
    if (!query.exec())
        fail(what + QStringLiteral(": ") + query.lastError().text());
}

// Empty text, "12a" and anything outside the range of int are refused; zero and negative numbers
// pass.
int wholeNumber(const QString &text, const QString &option)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        fail(QStringLiteral("--%1 espera um número: %2").arg(option, text));
    return value;
}

} // namespace

HostOptions ParseHostOptions(const QStringList &arguments, const QString &defaultUri)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programa principal de teste do módulo MDF-e"));
    const QCommandLineOption language(QStringLiteral("idioma"), QStringLiteral("1 português, 2 espanhol, 3 inglês"),
                                      QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("empresa"), QStringLiteral("código da empresa"),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption nonModal(QStringLiteral("nao-modal"), QStringLiteral("abre a lista de manifestos sem modal"));
    parser.addOptions({language, company, nonModal});
    // parse() returns false on an unknown option or a missing value, where process() would end the
    // program itself; this way the caller gets an exception.
    if (!parser.parse(arguments))
        fail(parser.errorText());
    // The parser accepts loose words, so without this check "empresa 5", typed without dashes,
    // would be ignored and company 1 used.
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("argumento inesperado: ") + parser.positionalArguments().first());

    HostOptions options;
    options.databaseUri = defaultUri;
    options.language = wholeNumber(parser.value(language), language.names().first());
    // Going through int and back normalises the text: "007" becomes "7".
    options.company = QString::number(wholeNumber(parser.value(company), company.names().first()));
    options.modal = !parser.isSet(nonModal);
    return options;
}

HostConnection ParseConnectionUri(const QString &uri)
{
    const QUrl url(uri);
    // The message leaves out the URI's user info, so a password written there is not displayed.
    if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        fail(QStringLiteral("KALDO_DB deve ser um endereço postgresql://: ") + url.toString(QUrl::RemoveUserInfo));
    const QUrlQuery query(url);
    HostConnection connection;
    connection.host = query.hasQueryItem(QStringLiteral("host"))
                          ? query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded) : url.host();
    connection.port = query.hasQueryItem(QStringLiteral("port"))
                          ? query.queryItemValue(QStringLiteral("port")).toInt() : url.port(5432);
    // Drops the leading slash: "/kaldo" becomes "kaldo".
    connection.database = url.path().mid(1);
    connection.userName = url.userName(QUrl::FullyDecoded);
    connection.password = url.password(QUrl::FullyDecoded);

    QUrl server;
    server.setScheme(QStringLiteral("postgresql"));
    server.setPath(QLatin1Char('/') + connection.database);
    QUrlQuery serverQuery;
    if (!connection.host.isEmpty())
        serverQuery.addQueryItem(QStringLiteral("host"), connection.host);
    serverQuery.addQueryItem(QStringLiteral("port"), QString::number(connection.port));
    server.setQuery(serverQuery);
    connection.serverName = server.toString();
    return connection;
}

QSqlDatabase OpenHostConnection(const HostConnection &connection, const QString &connectionName)
{
    // The name stays registered even when opening fails; runHost removes it once runModule's
    // handles are gone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(connection.host);
    db.setPort(connection.port);
    db.setDatabaseName(connection.database);
    db.setUserName(connection.userName);
    db.setPassword(connection.password);
    if (!db.open())
        fail(QStringLiteral("banco de dados: ") + db.lastError().text());
    // Sessions run in the client's time zone, so the server's clock reads
    // like the local one.
    QSqlQuery tz(db);
    // SET takes no bound values, but set_config does; false makes the zone last for the session
    // instead of the current transaction.
    tz.prepare(QStringLiteral("select set_config('TimeZone', :zona, false)"));
    tz.bindValue(QStringLiteral(":zona"), QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    execBound(tz, QStringLiteral("fuso horário"));
    return db;
}

// List position becomes n_value, so LANGUAGE is 4 with a password and 3 without.
QList<QPair<QString, QString>> SessionParameters(const HostConnection &connection, const HostOptions &options)
{
    QList<QPair<QString, QString>> parameters;
    parameters.append({QStringLiteral("SERVER NAME"), connection.serverName});
    parameters.append({QStringLiteral("USER NAME"), connection.userName});
    if (!connection.password.isEmpty())
        parameters.append({QStringLiteral("PASSWORD"), connection.password});
    parameters.append({QStringLiteral("LANGUAGE"), QString::number(options.language)});
    parameters.append({QStringLiteral("DEFAULT COMPANY"), options.company});
    return parameters;
}

void WriteSessionParameters(QSqlDatabase db, const QList<QPair<QString, QString>> &parameters)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values (:nome, :valor, :ordem)"));
    int order = 0;
    for (const auto &[name, value] : parameters) {
        insert.bindValue(QStringLiteral(":nome"), QString(QStringLiteral("*BDE*") + name));
        insert.bindValue(QStringLiteral(":valor"), value);
        // Incremented before use, so numbering starts at 1.
        insert.bindValue(QStringLiteral(":ordem"), ++order);
        // The error names the parameter only: its value may be the password.
        execBound(insert, QStringLiteral("parâmetro ") + name);
    }
}

void SetCompany(QSqlDatabase db, const QString &company)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(:empresa)"));
    // Text that is not a number would become 0; ParseHostOptions has already ensured a whole
    // number.
    query.bindValue(QStringLiteral(":empresa"), company.toDouble());
    execBound(query, QStringLiteral("empresa"));
}
