#include "edoc/core/BancoMaster.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcMaster, "kaldo.edoc.master")

const QString BancoMaster::Alias = QStringLiteral("MASTER");

namespace {

std::weak_ptr<TDatabase> &componenteCompartilhado()
{
    static std::weak_ptr<TDatabase> componente;
    return componente;
}

// A gid goes into PREPARE TRANSACTION and COMMIT PREPARED as a literal
// (they take no bind); ours are made of the prefix and a UUID, so anything
// else never reaches the server.
QString literalGid(const QString &gid)
{
    static const QRegularExpression valido(QStringLiteral("^kaldo_transf_[0-9a-f]{32}_[0-9a-f]{32}$"));
    if (!valido.match(gid).hasMatch())
        throw EDatabaseError(QStringLiteral("Identificador de transação inválido: %1").arg(gid));
    return QLatin1Char('\'') + gid + QLatin1Char('\'');
}

bool transacaoJaAcertada(const EDatabaseError &e)
{
    // 42704: no such prepared transaction (settled by another connection);
    // 55000: another connection is finishing it right now.
    return e.SqlState() == QLatin1String("42704") || e.SqlState() == QLatin1String("55000");
}

// COMMIT PREPARED or ROLLBACK PREPARED; false when someone else settled it.
bool encerraPreparada(TDatabase &master, const QString &comando, const QString &gid)
{
    try {
        master.ExecDirect(comando + QLatin1Char(' ') + literalGid(gid));
        return true;
    } catch (const EDatabaseError &e) {
        if (transacaoJaAcertada(e))
            return false;
        throw;
    }
}

QString prefixoLocal(TDatabase &local)
{
    TQuery q(local.DatabaseName());
    q.SQL.SetText(QStringLiteral("select kaldo_ven.prefixo_transferencia_master() prefixo"));
    q.Open();
    const QString prefixo = q.Fields(0).AsString();
    q.Close();
    return prefixo;
}

// Whether the local marker of the gid exists. Asked with an insert of the
// same key: a run still committing on another connection holds its
// uncommitted marker, and the insert waits for that run to end.
bool marcadorExiste(TDatabase &local, const QString &gid)
{
    TQuery sonda(local.DatabaseName());
    sonda.SQL.SetText(QStringLiteral(
        "insert into kaldo_ven.controle_transferencia_master (gid, data_criacao)"
        " values (cast(:gid as text), kaldo.sysdate()) on conflict (gid) do nothing"));
    sonda.ParamByName(QStringLiteral("gid")).SetAsString(gid);
    if (local.InTransaction()) {
        TSavepoint ponto(local);
        sonda.ExecSQL();
        const bool existe = sonda.RowsAffected() == 0;
        ponto.RollbackTo();
        return existe;
    }
    TTransaction transacao(local);
    sonda.ExecSQL();
    return sonda.RowsAffected() == 0;  // the probe's row goes with the rollback
}

void apagaMarcador(TDatabase &local, const QString &gid)
{
    TQuery apaga(local.DatabaseName());
    apaga.SQL.SetText(QStringLiteral("delete from kaldo_ven.controle_transferencia_master where gid = cast(:gid as text)"));
    apaga.ParamByName(QStringLiteral("gid")).SetAsString(gid);
    apaga.ExecSQL();
}

// The local connection still answers: a failed commit then was the
// server's answer, and the transaction is rolled back.
bool conexaoResponde(TDatabase &db)
{
    try {
        db.ExecDirect(QStringLiteral("select 1"));
        return true;
    } catch (const Exception &) {
        return false;
    }
}

bool preparadaNoMaster(TDatabase &master, const QString &gid)
{
    TQuery q(master.DatabaseName());
    q.SQL.SetText(QStringLiteral("select count(*) from pg_prepared_xacts where gid = cast(:gid as text)"));
    q.ParamByName(QStringLiteral("gid")).SetAsString(gid);
    q.Open();
    const bool existe = q.Fields(0).AsInteger() > 0;
    q.Close();
    return existe;
}

} // namespace

QStringList BancoMaster::TransacoesPreparadas(TDatabase &local, TDatabase &master)
{
    TQuery q(master.DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "select gid from pg_prepared_xacts"
        " where database = current_database() and starts_with(gid, cast(:prefixo as text))"
        " order by prepared, gid"));
    q.ParamByName(QStringLiteral("prefixo")).SetAsString(prefixoLocal(local));
    q.Open();
    QStringList gids;
    for (; !q.Eof(); q.Next())
        gids << q.Fields(0).AsString();
    q.Close();
    return gids;
}

int BancoMaster::AcertaTransacoesPendentes(TDatabase &local, TDatabase &master)
{
    int acertadas = 0;
    for (const QString &gid : TransacoesPreparadas(local, master)) {
        if (marcadorExiste(local, gid)) {
            if (encerraPreparada(master, QStringLiteral("COMMIT PREPARED"), gid))
                ++acertadas;
            apagaMarcador(local, gid);
            qCInfo(lcMaster) << "transação preparada confirmada:" << gid;
        } else {
            if (encerraPreparada(master, QStringLiteral("ROLLBACK PREPARED"), gid))
                ++acertadas;
            qCInfo(lcMaster) << "transação preparada desfeita:" << gid;
        }
    }
    return acertadas;
}

// TConexaoMaster -------------------------------------------------------------

TConexaoMaster::~TConexaoMaster()
{
    m_banco.reset();
}

bool TConexaoMaster::Conectada() const
{
    return m_banco && m_banco->Connected();
}

TDatabase &TConexaoMaster::Banco()
{
    if (!m_banco) {
        m_banco = componenteCompartilhado().lock();
        if (!m_banco) {
            if (TDatabase *registrado = TDatabase::FindDatabase(BancoMaster::Alias)) {
                m_banco = std::shared_ptr<TDatabase>(registrado, [](TDatabase *) {});
            } else {
                m_banco = std::make_shared<TDatabase>(BancoMaster::Alias);
                componenteCompartilhado() = m_banco;
            }
        }
    }
    TDatabase &banco = *m_banco;
    if (!banco.Connected()) {
        if (componenteCompartilhado().lock() == m_banco) {
            banco.Params.clear();
            banco.SetParamValue(QStringLiteral("SERVER NAME"), Settings::Required(QStringLiteral("BancoMasterServidor")));
            banco.SetParamValue(QStringLiteral("USER NAME"),
                                Settings::Value(QStringLiteral("BancoMasterUsuario")).value_or(QString()));
            banco.SetParamValue(QStringLiteral("PASSWORD"),
                                Settings::Value(QStringLiteral("BancoMasterSenha")).value_or(QString()));
        }
        banco.AfterConnect = [](TDatabase &master) {
            BancoMaster::AcertaTransacoesPendentes(TDatabase::Resolve(QStringLiteral("Data_Base")), master);
        };
        banco.Open();
    }
    return banco;
}

// TTransacaoDuasFases ----------------------------------------------------------

TTransacaoDuasFases::TTransacaoDuasFases(TDatabase &local, TDatabase *master) : m_local(local), m_master(master)
{
    if (!m_local.InTransaction())
        m_local.StartTransaction();
    if (m_master && !m_master->InTransaction()) {
        try {
            m_master->StartTransaction();
        } catch (...) {
            m_local.Rollback();
            throw;
        }
    }
}

TTransacaoDuasFases::~TTransacaoDuasFases()
{
    if (!m_encerrada) {
        try {
            Rollback();
        } catch (...) {
        }
    }
}

void TTransacaoDuasFases::Rollback()
{
    m_encerrada = true;
    try {
        m_local.Rollback();
    } catch (...) {
        if (m_master && !m_preparada)
            m_master->Rollback();
        throw;
    }
    if (!m_master)
        return;
    if (m_preparada) {
        m_preparada = false;
        encerraPreparada(*m_master, QStringLiteral("ROLLBACK PREPARED"), m_gid);
    } else {
        m_master->Rollback();
    }
}

void TTransacaoDuasFases::Commit()
{
    if (m_encerrada)
        return;
    if (!m_master) {
        m_encerrada = true;
        m_local.Commit();
        return;
    }
    {
        TQuery marcador(m_local.DatabaseName());
        marcador.SQL.SetText(QStringLiteral(
            "insert into kaldo_ven.controle_transferencia_master (gid, data_criacao)"
            " values (kaldo_ven.prefixo_transferencia_master() || replace(cast(gen_random_uuid() as text), '-', ''),"
            " kaldo.sysdate())"
            " returning gid"));
        marcador.Open();
        m_gid = marcador.Fields(0).AsString();
        marcador.Close();
    }
    // A failed PREPARE leaves nothing prepared; the destructor or the
    // caller's Rollback() undoes both sides.
    if (m_master->InFailedTransaction())
        throw EDatabaseError(QStringLiteral("A transação foi desfeita por um erro anterior"), QStringLiteral("25P02"));
    m_master->ExecDirect(QStringLiteral("PREPARE TRANSACTION ") + literalGid(m_gid));
    m_preparada = true;
    // An aborted transaction answers PREPARE with a rollback and no error:
    // only a gid the master really holds may lead to the local commit.
    if (!preparadaNoMaster(*m_master, m_gid)) {
        m_preparada = false;
        throw EDatabaseError(QStringLiteral("A transação do banco MASTER não foi preparada"));
    }
    try {
        m_encerrada = true;
        m_local.Commit();
    } catch (...) {
        if (conexaoResponde(m_local)) {
            m_preparada = false;
            try {
                encerraPreparada(*m_master, QStringLiteral("ROLLBACK PREPARED"), m_gid);
            } catch (const Exception &e) {
                qCWarning(lcMaster) << "transação preparada fica para o próximo acerto:" << m_gid << e.Message();
            }
        } else {
            qCWarning(lcMaster) << "commit local incerto; transação preparada fica para o próximo acerto:" << m_gid;
        }
        throw;
    }
    m_preparada = false;
    // The run is decided once the local side committed: a failure from here
    // on leaves the prepared transaction and its marker for the next
    // connection to the master, which commits it.
    try {
        encerraPreparada(*m_master, QStringLiteral("COMMIT PREPARED"), m_gid);
    } catch (const Exception &e) {
        qCWarning(lcMaster) << "COMMIT PREPARED falhou; fica para o próximo acerto:" << m_gid << e.Message();
        return;
    }
    try {
        apagaMarcador(m_local, m_gid);
    } catch (const Exception &e) {
        qCWarning(lcMaster) << "marcador não apagado:" << m_gid << e.Message();
    }
}
