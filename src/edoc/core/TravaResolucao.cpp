#include "edoc/core/TravaResolucao.h"

#include "edoc/core/RotaDocumento.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTrava, "kaldo.edoc.trava")

// The lock's two keys: the table's hash and the id folded into an int.
const QString kChaves =
    QStringLiteral("hashtext(cast(:tabela as text)), cast(mod(cast(:id as bigint), 2147483648) as int)");

void vincular(TQuery &q, const TTipoDocumento &tipo, qlonglong id)
{
    q.ParamByName(QStringLiteral("tabela")).SetAsString(tipo.tabela);
    q.ParamByName(QStringLiteral("id")).SetAsLargeInt(id);
}

} // namespace

const QString TTravaResolucao::SqlTentativa = QStringLiteral("select pg_try_advisory_lock(%1) obtida").arg(kChaves);

TTravaResolucao::TTravaResolucao(const TTipoDocumento &tipo, qlonglong id) : m_liberacao(tipo.conexao)
{
    TQuery tentativa(tipo.conexao);
    tentativa.SQL.SetText(SqlTentativa);
    vincular(tentativa, tipo, id);
    tentativa.Open();
    m_obtida = tentativa.FieldByName(QStringLiteral("obtida")).Value().toBool();
    tentativa.Close();
    m_liberacao.SQL.SetText(QStringLiteral("select pg_advisory_unlock(%1)").arg(kChaves));
    vincular(m_liberacao, tipo, id);
}

TTravaResolucao::~TTravaResolucao()
{
    if (!m_obtida)
        return;
    try {
        m_liberacao.Open();
        m_liberacao.Close();
    } catch (const std::exception &e) {
        // A session that is gone holds no lock any more.
        qCWarning(lcTrava) << "lock not freed:" << e.what();
    }
}
