/*
 * Sets up the shared lookup dialog for one generation and forwards to it. The constructor passes
 * the base an operator list, texts and three switches, all off, so one hit leaves the dialog open
 * and an empty text can be searched. Open wraps the caller's statement and hands it to abre, which
 * runs the dialog.
 */
#include "framework/C_PesquisaGlobal2.h"
#include "platform/DBGrids.h"

#include <QToolButton>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

QStringList TF_PesquisaGlobal2::OperadoresPesquisa()
{
    // DefaultOperator counts from 1 in this order: 1 preselects "Contendo", 4 "=". Reordering
    // changes what callers get.
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TPesquisaGlobalBase(QStringLiteral("F_PesquisaGlobal2"),
                          Geracao{OperadoresPesquisa(), QStringLiteral("B_Pesquisa"), staticMetaObject.className(),
                                  QT_TR_NOOP("&Pesquisar"), "", QT_TR_NOOP("&Pesquisar"), QT_TR_NOOP("&Localizar"),
                                  /*ocultaRowId*/ false, /*fechaComUmaLinha*/ false, /*pesquisaExigeTexto*/ false},
                          parent),
      B_Pesquisa(botaoPesquisa())
{
    KeyPreview = true;
    connect(B_Pesquisa, &QToolButton::clicked, this, Guard([this] { B_PesquisaClick(); }));
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QVariantMap &Binds)
{
    return abre(PesquisaSQL::Envolve(SQL), ResultField, DefaultField, DefaultOperator, Style, Binds);
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    Pesquisa();
}

void TF_PesquisaGlobal2::FormKeyPress(QChar &key)
{
    // Enter chooses the row only while the grid has the focus; in the text field it starts a
    // search.
    if (key == QLatin1Char('\r') && ActiveControl() == DBGrid1) {
        key = QChar();
        B_OKClick();
    }
}
