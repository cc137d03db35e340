#pragma once
// Statements whose values travel as protocol parameters ($1, $2 …), for
// secrets (the role password, access tokens). The Qt driver writes bound
// values into the text of the EXECUTE it sends, which the server logs when
// the statement fails; protocol parameters it neither logs nor echoes.
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>

class TDatabase;

// Values go as text (numbers with a point, date-times ISO, an empty text or
// Null as NULL); the statement casts them. A failure raises EDatabaseError
// whose texts carry none of the values. Returns the rows affected.
int ExecParams(TDatabase &database, const QString &statement, const QVariantList &values);

// The statement with its values as protocol parameters, QByteArray values
// (bytea) in binary, so a file goes as its bytes instead of an escaped text
// twice its size; the others as text the server reads by the column's type
// (a null value, or an empty text, as NULL). A failure raises the same
// EDatabaseError the Qt driver's would give. Returns the rows affected.
int ExecParamsBinarios(TDatabase &database, const QString &statement, const QVariantList &values);

// A statement of ExecParamsBinarios run again and again (a slip stored per
// title): the first run goes unnamed, as ExecParamsBinarios; from the second
// on the statement is prepared once under a name of its own and only
// executed, so the server no longer parses and plans it for every run. It is
// prepared again on another connection (another server process) and when
// the values change which positions carry bytes. The owner frees it
// (Liberar) while the connection still exists.
class TComandoBinario
{
public:
    TComandoBinario() = default;
    TComandoBinario(const TComandoBinario &) = delete;
    TComandoBinario &operator=(const TComandoBinario &) = delete;

    // As ExecParamsBinarios; preparou tells that this run prepared the
    // statement on the server.
    int Exec(TDatabase &database, const QString &statement, const QVariantList &values, bool *preparou = nullptr);
    // Frees the server's statement when it is on this connection; while the
    // transaction is failed the database frees it once the transaction ends.
    void Liberar(TDatabase &database);
    // Forgets the server's statement without freeing it (its connection is gone).
    void Esquecer();
    bool Preparado() const { return !m_nome.isEmpty(); }

private:
    QString m_texto;
    QVector<unsigned int> m_tipos;  // the types the statement was prepared with
    QByteArray m_nome;              // empty while not prepared
    const void *m_conexao = nullptr;
    int m_processo = 0;             // the server process that holds it
    int m_execucoes = 0;            // runs of this text on this connection
};
