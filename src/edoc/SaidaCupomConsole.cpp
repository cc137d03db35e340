/*
 * Carries a coupon operation's lines, colours and questions to the console's memo, log and
 * dialogs. The current colour is stored as a property on the memo itself, so code that holds only
 * the memo can read it through CorFita. The memo may be null, but a given one must outlive this
 * object, whose destructor still writes to it.
 */
#include "edoc/SaidaCupomConsole.h"
#include "edoc/U_eDoc.h"
#include "platform/DialogService.h"
#include "platform/EventGuard.h"

#include <QTextEdit>
#include <QVariant>

namespace {

const char *const kPropriedadeCor = "kaldoCorFita";

} // namespace

void DefinirCorFita(QTextEdit *fita, TCorFita cor)
{
    if (fita)
        fita->setProperty(kPropriedadeCor, int(cor));
}

TCorFita CorFita(const QTextEdit *fita)
{
    if (!fita)
        return TCorFita::Preto;
    const QVariant cor = fita->property(kPropriedadeCor);
    // A memo never given a colour returns an invalid value, which is read as black.
    return cor.isValid() ? TCorFita(cor.toInt()) : TCorFita::Preto;
}

TSaidaCupomConsole::TSaidaCupomConsole(TF_eDoc &console, QTextEdit *mmFita) : m_console(console), m_fita(mmFita) {}

TSaidaCupomConsole::~TSaidaCupomConsole()
{
    DefinirCorFita(m_fita, TCorFita::Preto);
}

void TSaidaCupomConsole::registrar(const QString &ocorrencia, double idCupom, bool naFita)
{
    // With naFita false the line is passed on without a memo, even when there is one.
    m_console.RegistrarLogNFCe(ocorrencia, naFita ? m_fita : nullptr, idCupom);
}

void TSaidaCupomConsole::cor(TCorFita cor)
{
    DefinirCorFita(m_fita, cor);
}

void TSaidaCupomConsole::aviso(const QString &texto)
{
    MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
}

void TSaidaCupomConsole::erro(const QString &texto)
{
    MessageDlg(texto, TMsgDlgType::mtError, mbOK);
}

bool TSaidaCupomConsole::pergunta(const QString &texto)
{
    return MessageDlg(texto, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

void TSaidaCupomConsole::processarMensagens()
{
    TApplication::ProcessMessages();
}

void TSaidaCupomConsole::limparLogConsole()
{
    m_console.RichProgresso->clear();
}
