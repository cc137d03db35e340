/*
 * Puts user messages around two database checks. One hands its result back and warns only on
 * request; the other lets the caller go on or stops it with Abort.
 */
#include "framework/U_RotinasBDAvisos.h"

#include "framework/core/U_RotinasBD.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <QCoreApplication>

// The result does not depend on avisar, which only adds the message. The species is padded to five
// digits there, so 7 is shown as 00007.
bool BoletoHomologado(const QString &conta, bool avisar, double sequencialContaCorrente, double idEspecieCobranca)
{
    const bool homologado = ContaHomologadaBoleto(sequencialContaCorrente, idEspecieCobranca);
    if (!homologado && avisar) {
        Application_MessageBox(QCoreApplication::translate("U_RotinasBD",
                                                           "ATENÇÃO: Não está homologada a impressão de boleto para a "
                                                           "conta %1, espécie de cobrança %2  e não será possível a "
                                                           "emissão do boleto, por favor, contacte o administrador do "
                                                           "sistema!")
                                   .arg(conta, FormatFloat(QStringLiteral("00000"), idEspecieCobranca)),
                               QCoreApplication::translate("U_RotinasBD", ".:: Advertência ::."), MB_OK | MB_ICONWARNING);
    }
    return homologado;
}

// Any result other than zero lets the caller continue. On zero the code after the call does not
// run, so call this before changing anything.
void VerificaPermissaoFaturarCTe()
{
    if (PermissaoFaturarCTe() != 0)
        return;
    MessageDlg(QCoreApplication::translate("U_RotinasBD",
                                           "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de "
                                           "Funcionário aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
               TMsgDlgType::mtWarning, mbOK);
    Abort();
}
