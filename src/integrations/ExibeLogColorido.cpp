#include "integrations/ExibeLogColorido.h"

#include "integrations/core/MonitoramentoViagens.h"
#include "platform/EventGuard.h"
#include "platform/LogProgresso.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

void ExibeLogColorido(QTextEdit *RichEdit, const QString &Texto, int Cor)
{
    if (!RichEdit)
        return;
    QTextCharFormat formato = FormatoLog(Cor == CorLog::Destaque ? QApplication::palette().color(QPalette::Highlight)
                                                                 : CorDoSistema(Cor));
    formato.setFontWeight(Cor != CorLog::Preto ? QFont::Bold : QFont::Normal);
    EscreveNoLog(RichEdit, Texto + QLatin1Char('\n'), formato, false);
    if (RichEdit->isVisible() && RichEdit->isEnabled())
        RichEdit->setFocus();
    RichEdit->viewport()->update();
    TApplication::ProcessMessages();
}
