/*
 * Sets up the shared lookup dialog for a stricter generation and forwards to it. Its three
 * switches are on: the row identifier is hidden, a single hit is accepted at once, and a search
 * needs some text. Open wraps the caller's statement together with its start order and leaves the
 * run to abre.
 */
#include "framework/C_PesquisaGlobal5.h"

#include <QToolButton>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

QStringList TF_PesquisaGlobal5::OperadoresPesquisa()
{
    // DefaultOperator is a position in this list, so 3 means "Contendo" here and "Finalizado" in
    // TF_PesquisaGlobal2.
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TPesquisaGlobalBase(QStringLiteral("F_PesquisaGlobal5"),
                          Geracao{OperadoresPesquisa(), QStringLiteral("B_Localiza"), staticMetaObject.className(),
                                  QT_TR_NOOP("&Localizar"), QT_TR_NOOP("Localiza um registro"),
                                  QT_TR_NOOP("&Localizar"), QT_TR_NOOP("Localizar"),
                                  /*ocultaRowId*/ true, /*fechaComUmaLinha*/ true, /*pesquisaExigeTexto*/ true},
                          parent),
      B_Localiza(botaoPesquisa())
{
    // No test for an empty text is needed on this path, because the base disables the button while
    // the field is empty.
    connect(B_Localiza, &QToolButton::clicked, this, Guard([this] { B_LocalizaClick(); }));
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField, const QVariantMap &Binds)
{
    return abre(PesquisaSQL::Envolve(SQL, OrderField), ResultField, DefaultField, DefaultOperator, Style, Binds);
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    Pesquisa();
}
