#pragma once
// "Formulário de Confirmação": before invoices are printed on pre-numbered
// paper, the operator types the number printed on the first sheet in the
// printer; the dialog closes with OK only when it is the number of the first
// invoice to print, so paper and numbering stay in step.
#include "framework/C_Filter5.h"

class QGroupBox;
class QLabel;
class TEdit;

class TF_eDocValidaNumeroNota : public TFilter5
{
    Q_OBJECT

public:
    explicit TF_eDocValidaNumeroNota(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    QLabel *Label1;
    TEdit *Edit1;
    // The number expected, set by the caller before the dialog shows.
    double v_numero_nota = 0;

    void SpeedButton2Click() override;
};

extern TF_eDocValidaNumeroNota *F_eDocValidaNumeroNota;
