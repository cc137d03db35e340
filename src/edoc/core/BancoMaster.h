#pragma once
// The master database: a second PostgreSQL database with the suite's
// schema, reached through the database component aliased "MASTER", which
// queries name by DatabaseName. Its address and credentials are deployment
// settings (BancoMasterServidor, a postgresql URI without credentials;
// BancoMasterUsuario and BancoMasterSenha, optional).
//
// A run that writes both databases holds one transaction on each and ends
// in two phases: the local transaction writes a marker row
// (kaldo_ven.controle_transferencia_master) under a gid, the master prepares
// under that gid, the local side commits, the master commits the prepared
// transaction, the marker goes. Each new connection to the master first
// settles the prepared gids this local database left: committed when their
// marker exists, rolled back otherwise.
#include <QString>
#include <QStringList>
#include <memory>

class TDatabase;

namespace BancoMaster {

extern const QString Alias;  // "MASTER"

// Settles the prepared transactions of this local database (the gids that
// begin with its prefix) on the master; returns how many were settled.
// The marker is asked for with an insert, so a run that is committing on
// another connection is waited for rather than taken for a crash.
int AcertaTransacoesPendentes(TDatabase &local, TDatabase &master);

// The gids prepared on the master for this local database.
QStringList TransacoesPreparadas(TDatabase &local, TDatabase &master);

} // namespace BancoMaster

// The "MASTER" component for as long as someone holds it: made from the
// settings on first use and shared by every holder; closed when the last
// one lets it go. A component registered under the alias by others is used
// as it is.
class TConexaoMaster
{
public:
    TConexaoMaster() = default;
    ~TConexaoMaster();
    TConexaoMaster(const TConexaoMaster &) = delete;
    TConexaoMaster &operator=(const TConexaoMaster &) = delete;

    // Connected; a new connection settles the pending gids first (a
    // failure there closes it again and raises).
    TDatabase &Banco();
    bool Conectada() const;

private:
    std::shared_ptr<TDatabase> m_banco;
};

// One run over the local connection and, optionally, the master: a
// transaction on each (the local one joined when the caller has one open,
// and then committed with it). Commit() ends both, in two phases when the
// master takes part. Left without Commit(), or after a failed Commit(),
// both are rolled back, the master's prepared transaction too; when the
// local commit's outcome cannot be known (the connection broke), the
// prepared transaction is left for the next connection to settle.
class TTransacaoDuasFases
{
public:
    TTransacaoDuasFases(TDatabase &local, TDatabase *master);
    ~TTransacaoDuasFases();
    TTransacaoDuasFases(const TTransacaoDuasFases &) = delete;
    TTransacaoDuasFases &operator=(const TTransacaoDuasFases &) = delete;

    void Commit();
    void Rollback();
    // The gid of the last two-phase commit (empty before one).
    const QString &Gid() const { return m_gid; }

private:
    TDatabase &m_local;
    TDatabase *m_master;
    QString m_gid;
    bool m_preparada = false;
    bool m_encerrada = false;
};
