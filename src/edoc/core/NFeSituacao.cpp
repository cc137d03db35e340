#include "edoc/core/NFeSituacao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"

#include <QCoreApplication>

namespace {

QString mensagem(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

TSituacaoNFe::TSituacaoNFe()
{
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = cast(:id_nota as bigint)"));
}

int TSituacaoNFe::PrepareCount() const
{
    return m_digitacao.PrepareCount();
}

void TSituacaoNFe::executar(TQuery &q, const QString &lead)
{
    try {
        TTransaction transaction(q.Database());
        q.ExecSQL();
        transaction.Commit();
    } catch (const std::exception &e) {
        throw Exception(lead + mensagem(e));
    }
}

void TSituacaoNFe::setarSituacaoNFeDigitacao(qlonglong idNota)
{
    m_digitacao.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    executar(m_digitacao, QCoreApplication::translate("TF_eDoc", "Problemas ao setar a NFe em digitação\r"));
}
