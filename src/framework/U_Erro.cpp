#include "framework/U_Erro.h"
#include "platform/DialogService.h"

#include <QString>

TF_Erro *F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
}

void TF_Erro::Translate(const std::exception &e)
{
    MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
}
