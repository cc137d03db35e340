/*
 * Takes a PostgreSQL session advisory lock on a document in the constructor and gives it back in
 * the destructor if it was obtained. Both statements use the same connection, because the server
 * lets only the session that holds such a lock release it. The Comandos object is kept by
 * reference and must outlive the lock.
 */
#include "edoc/core/TravaResolucao.h"

#include "edoc/core/RotaDocumento.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTrava, "kaldo.edoc.trava")

// The lock's two keys: the table's hash and the id folded into an int.
const QString kChaves =
    QStringLiteral("hashtext(cast(:tabela as text)), cast(mod(cast(:id as bigint), 2147483648) as int)");

void vincular(TQuery &q, const QString &tabela, qlonglong id)
{
    q.ParamByName(QStringLiteral("tabela")).SetAsString(tabela);
    // The statements fold the id modulo 2147483648 to fit an int key: 2147483653 becomes 5 and so
    // shares its lock with id 5 of the same table.
    q.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
}

} // namespace

const QString TTravaResolucao::SqlTentativa = QStringLiteral("select pg_try_advisory_lock(%1) obtida").arg(kChaves);

TTravaResolucao::Comandos::Comandos(const QString &conexao) : tentativa(conexao), liberacao(conexao)
{
    tentativa.SQL.SetText(SqlTentativa);
    liberacao.SQL.SetText(QStringLiteral("select pg_advisory_unlock(%1)").arg(kChaves));
}

TTravaResolucao::TTravaResolucao(Comandos &comandos, const TTipoDocumento &tipo, qlonglong id)
    : m_comandos(comandos), m_tabela(tipo.tabela), m_id(id)
{
    TQuery &tentativa = m_comandos.tentativa;
    tentativa.Close();
    vincular(tentativa, m_tabela, m_id);
    tentativa.Open();
    m_obtida = tentativa.FieldByName(QStringLiteral("obtida")).Value().toBool();
    tentativa.Close();
}

TTravaResolucao::~TTravaResolucao()
{
    if (!m_obtida)
        return;
    TQuery &liberacao = m_comandos.liberacao;
    // An exception must not leave the destructor, so a failed release is only logged.
    try {
        liberacao.Close();
        vincular(liberacao, m_tabela, m_id);
        liberacao.Open();
        liberacao.Close();
    } catch (const std::exception &e) {
        // A session that is gone holds no lock any more.
        qCWarning(lcTrava) << "lock not freed:" << e.what();
    }
}
