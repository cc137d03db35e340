/*
 * Puts an invoice back in status D with one update that finds the row by id alone, so the status
 * it held before is not checked; a failure is reported under the lead text.
 */
#include "edoc/core/NFeSituacao.h"
#include "edoc/core/ConsultasTX2.h"

#include <QCoreApplication>

TSituacaoNFe::TSituacaoNFe()
{
    m_digitacao.SQL.Add(QStringLiteral(
        "/*PRG# 9035*/ update kaldo_nfe.nota_fiscal set situacao = 'D' where id_nota_fiscal = cast(:id_nota as bigint)"));
}

int TSituacaoNFe::PrepareCount() const
{
    return m_digitacao.PrepareCount();
}

void TSituacaoNFe::setarSituacaoNFeDigitacao(qlonglong idNota)
{
    m_digitacao.ParamByName(QStringLiteral("id_nota")).SetAsLargeInt(idNota);
    ConsultasTX2::executarComLead(m_digitacao, QCoreApplication::translate("TF_eDoc", "Problemas ao setar a NFe em digitação\r"));
}
