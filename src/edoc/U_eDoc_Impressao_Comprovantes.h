#pragma once
// "Impressão Comprovantes": which receipts of the selected invoices are
// produced (delivery receipts, the stub list) and whether they are printed
// or previewed. The console's receipt buttons open it modally and read its
// modal result, the two boxes and vVisualiza.
#include "framework/C_Print_Form5.h"

class QCheckBox;

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5
{
    Q_OBJECT

public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget *owner = nullptr);

    QCheckBox *cbxComprovanteEntrega;
    QCheckBox *cbxRelacaoCanhotos;
    bool vVisualiza = false;  // true when the user chose the preview

    void FormShow() override;
    void B_ImprimeClick() override;
    void B_VisualizaClick() override;
    void B_SairClick() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // Closes with OK when a box is ticked, else warns and stays open.
    void confirmar(bool visualiza);
};

extern TF_eDoc_Impressao_Comprovantes *F_eDoc_Impressao_Comprovantes;
