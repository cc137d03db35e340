/*
 * Offers two boxes, both ticked at first, and two ways to confirm them, printing or previewing.
 * Both buttons end in confirmar, which records the choice in vVisualiza and then sets mrOk;
 * leaving sets mrCancel. FormShow resets the result and vVisualiza at each showing but not the
 * boxes, so a form shown again keeps its last ticks.
 */
#include "edoc/U_eDoc_Impressao_Comprovantes.h"

#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QVBoxLayout>
#include <QToolButton>

TF_eDoc_Impressao_Comprovantes *F_eDoc_Impressao_Comprovantes = nullptr;

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QWidget *owner) : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    auto *caixas = new QVBoxLayout(Client());
    QWidget *corpo = Client();
    cbxComprovanteEntrega = new QCheckBox(corpo);
    cbxComprovanteEntrega->setObjectName(QStringLiteral("cbxComprovanteEntrega"));
    cbxComprovanteEntrega->setChecked(true);
    cbxRelacaoCanhotos = new QCheckBox(corpo);
    cbxRelacaoCanhotos->setObjectName(QStringLiteral("cbxRelacaoCanhotos"));
    cbxRelacaoCanhotos->setChecked(true);
    caixas->addWidget(cbxComprovanteEntrega);
    caixas->addWidget(cbxRelacaoCanhotos);
    caixas->addStretch();
    resize(414, 151);
    // Must come after both boxes exist, because retranslate writes their texts.
    retranslate();
}

void TF_eDoc_Impressao_Comprovantes::retranslate()
{
    setWindowTitle(tr("Impressão Comprovantes"));
    B_Imprime->setText(tr("Im&prime"));
    cbxComprovanteEntrega->setText(tr("Comprovante de Entrega"));
    cbxRelacaoCanhotos->setText(tr("Relação de Canhotos"));
}

void TF_eDoc_Impressao_Comprovantes::changeEvent(QEvent *event)
{
    // Texts set in code do not follow a new translator by themselves, so they are written again on
    // this event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    TF_Print_Form5::changeEvent(event);
}

void TF_eDoc_Impressao_Comprovantes::FormShow()
{
    TF_Print_Form5::FormShow();
    // Closing by the frame gives cancel.
    ::SetModalResult(*this, mrCancel);
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::confirmar(bool visualiza)
{
    if (!cbxComprovanteEntrega->isChecked() && !cbxRelacaoCanhotos->isChecked()) {
        MessageDlg(tr("Não foi selecionado uma opção para impressão!"), TMsgDlgType::mtWarning, mbOK);
        // Abort skips the two assignments below, so vVisualiza and the modal result keep their
        // values.
        Abort();
    }
    vVisualiza = visualiza;
    SetModalResult(mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick() { confirmar(false); }

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick()
{
    TF_Print_Form5::B_VisualizaClick();
    confirmar(true);
}

void TF_eDoc_Impressao_Comprovantes::B_SairClick() { SetModalResult(mrCancel); }
