#pragma once
// The driver dialog of the manifest editor: the employee code of a driver
// row of the editor's driver dataset, with its CPF and name filled from the
// register; saved by the base in its own transaction.
#include "framework/C_DetailGrid5.h"
#include "platform/DBCtrls.h"

class QLabel;

class TF_MDFeDetalheMotorista : public TF_DetailGrid5
{
    Q_OBJECT

public:
    explicit TF_MDFeDetalheMotorista(QWidget *owner = nullptr);

    TDBEdit *dbeMotorista;
    QToolButton *btnPesquisaMotorista;
    TDBEdit *dbeCPF;
    TDBEdit *dbeNome;
    // The editor's ds_Motorista.
    void SetDataSource(TDataSource *source);

    void FormCreate() override;
    virtual void btnPesquisaMotoristaClick();
    virtual void dbeMotoristaExit();
    virtual void dbeMotoristaKeyDown(int key);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    TDataSet *dataSet() const;
    QLabel *m_rotuloMotorista;
    QLabel *m_rotuloCPF;
    QLabel *m_rotuloNome;
};

extern TF_MDFeDetalheMotorista *F_MDFeDetalheMotorista;
