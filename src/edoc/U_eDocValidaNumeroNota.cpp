/*
 * Asks for a note number and lets the OK path continue only when it equals v_numero_nota. The
 * constructor builds the one field, and SpeedButton2Click checks it, first for empty text and then
 * for the value, before handing over to the inherited click. v_numero_nota starts at 0, so it must
 * be set before the user confirms.
 */
#include "edoc/U_eDocValidaNumeroNota.h"

#include "platform/DBCtrls.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_eDocValidaNumeroNota *F_eDocValidaNumeroNota = nullptr;

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget *owner) : TFilter5(owner)
{
    setObjectName(QStringLiteral("F_eDocValidaNumeroNota"));
    SetCaption(tr("Formulário de Confirmação"));
    auto *layout = new QVBoxLayout(Client());
    GroupBox1 = new QGroupBox(tr("Informe o Número da Nota"), Client());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *linha = new QHBoxLayout(GroupBox1);
    Label1 = new QLabel(tr("Número"), GroupBox1);
    Edit1 = new TEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    linha->addWidget(Label1);
    linha->addWidget(Edit1, 1);
    layout->addWidget(GroupBox1);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click()
{
    const QString digitado = Edit1->text();
    if (digitado.isEmpty()) {
        MessageDlg(tr("É necessário informar o número da Nota!"), TMsgDlgType::mtError, mbOK);
        Edit1->setFocus();
        // Abort leaves the handler here, so the inherited click below is not reached.
        Abort();
    }
    // The comparison is numeric, not textual: typing 0012 matches an expected 12.
    if (StrToFloat(digitado) != v_numero_nota) {
        MessageDlg(tr("O Número de Documento informado (") + digitado
                       + tr(") não corresponde com a Sequencia correta de Numeração das Notas (")
                       + FloatToStr(v_numero_nota) + tr("). Por favor, verifique!"),
                   TMsgDlgType::mtError, mbOK);
        Abort();
    }
    TFilter5::SpeedButton2Click();
}
