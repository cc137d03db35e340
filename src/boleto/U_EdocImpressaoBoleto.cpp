/*
 * Runs the generation of bank slips from inside a window and answers what the run asks of its
 * surroundings. FormCreate builds the TGeracaoBoleto with the callbacks of saida(), through which
 * errors, warnings, log lines and notifications reach dialogs or the console F_eDoc.
 * GerenciarGeracaoBoleto turns the requested operation into the run's letter codes and goes
 * through GerarBoleto. FormCreate must come before showing, printing or generating, since the run
 * does not exist until then; the resend setting may be given earlier.
 */
#include "boleto/U_EdocImpressaoBoleto.h"

#include "boleto/U_MensagemNossoNumero.h"
#include "boleto/core/U_BoletoImpressaoDireta.h"
#include "edoc/U_eDoc.h"
#include "framework/U_Notify.h"
#include "platform/DialogService.h"

#include <QToolButton>

namespace {

// Shared by the run and the CobreBemX path, so both report errors in the same box.
void caixaDeErro(const QString &texto)
{
    MessageDlg(texto, TMsgDlgType::mtError, mbOK);
}

} // namespace

// The two references point into Duplicata, which the class declares before them and which is
// therefore built first. Moving that declaration below them would bind them to an object not yet
// constructed.
TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(QWidget *owner)
    : TFilter(owner), Q_Duplicata(Duplicata.Q_Duplicata), ppRpDuplicata(Duplicata.ppRpDuplicata),
      m_cobreBemX(TSaidaCobreBemX{caixaDeErro})
{
    setObjectName(QStringLiteral("F_eDocImpressaoBoleto"));
    SetCaption(tr("Detalhe Nota Faturada"));
    B_ImpressaoLaser = ToolBar.AddButton(QStringLiteral("B_ImpressaoLaser"), tr("&Impressão"), QString());
    ToolBar.SetButtonVisible(B_ImpressaoLaser, false);
    B_Sair = ToolBar.AddButton(QStringLiteral("B_Sair"), tr("&Sair"), QString());
    connect(B_ImpressaoLaser, &QToolButton::clicked, this, Guard([this] { B_ImpressaoLaserClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guard([this] { b_SairClick(); }));
}

TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() = default;

void TF_eDocImpressaoBoleto::FormCreate()
{
    // The callbacks hold this window's pointer; the window owns the run, so the run does not
    // outlive them.
    m_geracao = std::make_unique<TGeracaoBoleto>(saida());
    // Carries over a value set before the run existed.
    m_geracao->EnviaBoletoApenasSeNaoExistir = m_enviaBoletoApenasSeNaoExistir;
}

void TF_eDocImpressaoBoleto::FormShow()
{
    m_geracao->ObservacaoDiasProtesto = 0;
}

void TF_eDocImpressaoBoleto::B_ImpressaoLaserClick()
{
    // Without a console the flag is false, and the tab is not looked at.
    ImprimirBoletosLaser(*m_geracao, F_eDoc && F_eDoc->TabVisible(F_eDoc->TabSheetNFe));
}

void TF_eDocImpressaoBoleto::b_SairClick()
{
    Close();
}

void TF_eDocImpressaoBoleto::ImprimirBoletoCobreBemX(TGeracaoBoleto &geracao)
{
    m_cobreBemX.ImprimirBoletoCobreBemX(geracao);
}

// Builds the callbacks the run is given. Those that need the console look at F_eDoc when they are
// called, not when they are made, so a console opened or closed later is noticed.
TSaidaGeracaoBoleto TF_eDocImpressaoBoleto::saida()
{
    TSaidaGeracaoBoleto s;
    s.Erro = caixaDeErro;
    s.Aviso = [](const QString &texto) { MessageDlg(texto, TMsgDlgType::mtWarning, mbOK); };
    s.ExibirMensagemNossoNumero = [](const QString &texto) { ExibirMensagemNossoNumero(texto); };
    s.ConsoleNotaAvulsa = [] { return ConsoleComAbaNFeOuNFSe(); };
    s.ImprimirBoletoCobreBemX = [this](TGeracaoBoleto &geracao) { ImprimirBoletoCobreBemX(geracao); };
    s.Notificacao.ConsoleExiste = [] { return F_eDoc != nullptr; };
    // Without a console the line is dropped.
    s.Notificacao.LogVermelho = [](const QString &texto) {
        if (F_eDoc)
            F_eDoc->exibirLog(texto, clRed);
    };
    s.Notificacao.Aviso = [](const QString &texto) { MessageDlg(texto, TMsgDlgType::mtWarning, mbOK); };
    s.Notificacao.Notificar = [](const TListaNotificacoes &lista) {
        TF_Notify notify;
        return notify.notificar(lista);
    };
    return s;
}

// Keeps the value in the window and also passes it to a run that already exists; before FormCreate
// the stored copy is enough.
void TF_eDocImpressaoBoleto::SetEnviaBoletoApenasSeNaoExistir(int valor)
{
    m_enviaBoletoApenasSeNaoExistir = valor;
    if (m_geracao)
        m_geracao->EnviaBoletoApenasSeNaoExistir = valor;
}

int TF_eDocImpressaoBoleto::EnviaBoletoApenasSeNaoExistir() const
{
    return m_enviaBoletoApenasSeNaoExistir;
}

bool TF_eDocImpressaoBoleto::ConsoleExibida()
{
    return F_eDoc && F_eDoc->isVisible();
}

// ConsoleExibida() comes first because it also rules out a null F_eDoc before the tabs are read.
bool TF_eDocImpressaoBoleto::ConsoleComAbaNFeOuNFSe()
{
    return ConsoleExibida() && (F_eDoc->TabVisible(F_eDoc->TabSheetNFe) || F_eDoc->TabVisible(F_eDoc->TabSheetNFSe));
}

bool TF_eDocImpressaoBoleto::ConsoleComAbaNFSe()
{
    return ConsoleExibida() && F_eDoc->TabVisible(F_eDoc->TabSheetNFSe);
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString &Origem, const QString &Operacao, int OpcaoValor,
                                         const QDate &DataBase, const QString &Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel)
{
    return m_geracao->GerarBoleto(Origem, Operacao, OpcaoValor, DataBase, Justificativa, regerar, Enviar,
                                  SomenteLinhaDigitavel);
}

// Chooses origin and operation. opVisualizar gives operation I, with origin M when the visible
// console shows its NFSe tab and A when it does not; other operations give A and N.
bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel)
{
    QString origem = QStringLiteral("A");
    QString operacao = QStringLiteral("N");
    if (Operacao == opVisualizar) {
        operacao = QStringLiteral("I");
        if (ConsoleComAbaNFSe())
            origem = QStringLiteral("M");
    }
    // The rest is fixed for calls from the console: value option 0, today as base date, no
    // justification and no regeneration.
    return GerarBoleto(origem, operacao, 0, QDate::currentDate(), QString(), false, Enviar, SomenteLinhaDigitavel);
}

void InstalaJanelaBoleto()
{
    JanelaBoletoEdoc::Install([] {
        auto *janela = TForm::Create<TF_eDocImpressaoBoleto>();
        // The caller releases the window; the run's state goes with it.
        return std::unique_ptr<TJanelaBoleto>(janela);
    });
}

namespace {
// The initialiser runs the installation when the module loads; the comma expression only supplies
// a value for the constant.
const bool janelaInstalada = (InstalaJanelaBoleto(), true);
}
