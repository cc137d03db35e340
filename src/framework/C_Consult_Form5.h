#pragma once
// The consultation window: find, details, print and chart buttons, and the
// sort by a click on a column title.
#include "framework/C_Form5.h"

class TGridColumn;
using TColumn = TGridColumn;

class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_Consult_Form5(QWidget *owner = nullptr);

    QToolButton *B_Localiza;
    QToolButton *b_detalhe;
    QToolButton *b_imprime;
    QToolButton *b_grafico;

    virtual void B_LocalizaClick();
    // Sorts the column's query by the column's field, ascending.
    void CliqueTitulo(TColumn &Column);
};
