/*
 * Builds a fixed warning window with a red message and a note on how to switch the warning off,
 * and shows it modally with the caller's text.
 */
#include "boleto/U_MensagemNossoNumero.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TF_MensagemNossoNumero *F_MensagemNossoNumero = nullptr;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    SetCaption(tr("Limite da Faixa de Nosso Número atingido ..."));
    // The exit button inherited from the base form serves as the confirmation.
    B_Sair->setText(tr("&Ok"));

    lblMensagem = new QLabel(Client());
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    // The size is fixed, so a long message wraps within 455 pixels instead of widening the window.
    lblMensagem->setFixedSize(455, 123);
    lblMensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    Label1 = new QLabel(Client());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setText(tr("Observação: Caso não deseje visualizar esta mensagem até que se atualize ")
                    + tr("a Faixa de números válidos, acesse o cadastro de Contas Correntes ")
                    + tr("e desmarque a opção de \"Exibir aviso de término da faixa\"."));

    auto *layout = new QVBoxLayout(Client());
    layout->setContentsMargins(7, 7, 7, 7);  // the 455-pixel message fills the 469-pixel client area
    layout->addWidget(lblMensagem);
    layout->addWidget(Label1);
    resize(469, 225);
}

void ExibirMensagemNossoNumero(const QString &Texto)
{
    // The temporary window lives for this call; the text must be set before ShowModal, which
    // returns only when the window is closed.
    TJanelaTemporaria<TF_MensagemNossoNumero> janela(&F_MensagemNossoNumero);
    janela->lblMensagem->setText(Texto);
    janela->ShowModal();
}
