#pragma once
// The seal dialog of the manifest editor: one seal row of the editor's
// seal dataset, saved by the base in its own transaction.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"

class QLabel;

class TF_MDFeDetalheLacre : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheLacre(QWidget *owner = nullptr);

    TDBEdit *DBEdit1;
    void FormCreate() override;
    // The editor's ds_Lacre.
    void SetDataSource(TDataSource *source);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QLabel *m_rotulo;
};

extern TF_MDFeDetalheLacre *F_MDFeDetalheLacre;
