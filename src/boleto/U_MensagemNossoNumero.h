#pragma once
// The warning that an account's (or bank's) nosso-número range is at its
// end, shown modally by the slip run.
#include "framework/C_Form5.h"

class QLabel;

class TF_MensagemNossoNumero : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_MensagemNossoNumero(QWidget *owner = nullptr);

    QLabel *lblMensagem;
    QLabel *Label1;
};

extern TF_MensagemNossoNumero *F_MensagemNossoNumero;

// Shows texto in the warning window, modally; the window is released also
// when showing fails.
void ExibirMensagemNossoNumero(const QString &Texto);
