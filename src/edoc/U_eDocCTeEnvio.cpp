// CT-e send, TX2 block, status writers, resolve, service status and mode
// change of the console. The work lives in edoc/core (TEnvioCTe,
// TGeradorCTeTX2); these methods hand it the console's manager client,
// progress log, emission mode and modal version, and keep the checks and
// boxes that talk to the user.
#include "edoc/U_eDoc.h"
#include "edoc/ConsoleCampos.h"
#include "platform/core/ExceptionText.h"
#include "edoc/SelecaoGrade.h"
#include "edoc/core/CTeEnvio.h"
#include "edoc/core/SelecaoEdoc.h"
#include "platform/DialogService.h"
#include "platform/core/Exceptions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <map>
#include <memory>

namespace {

// One send road per open console, released with it.
std::map<const TF_eDoc *, std::unique_ptr<TEnvioCTe>> &envios()
{
    // Created on first use and shared by all consoles. The map owns each TEnvioCTe, and callers
    // get references that hold until the console's entry is erased.
    static std::map<const TF_eDoc *, std::unique_ptr<TEnvioCTe>> map;
    return map;
}

// Packs the colour with red in the lowest byte, then green, then blue. For example red 255, green
// 128, blue 0 gives 255 + 128 * 256 = 33023.
TColor corConsole(const QColor &cor)
{
    return TColor(cor.red() | (cor.green() << 8) | (cor.blue() << 16));
}

using ConsoleCampos::aviso;

const QString kCR = QStringLiteral("\r");

} // namespace

// Finds the console's TEnvioCTe or builds it on the first call, with callbacks that lead its log
// lines and automatic numbering back to the console. It does not refresh the emission mode or
// modal version; operations that depend on them go through envioPreparado.
static TEnvioCTe &envioDe(TF_eDoc *console)
{
    auto &map = envios();
    auto it = map.find(console);
    if (it != map.end())
        return *it->second;
    auto envio = std::make_unique<TEnvioCTe>(
        console->IdHTTP1, [console](const QString &texto, const QColor &cor) { console->exibirLog(texto, corConsole(cor)); });
    envio->numeracaoAutomatica = [console](const QString &tipo) { return console->numeracaoAutomatica(tipo); };
    // The pointer serves only as a map key here. Without the erase, a later console created at the
    // same address would be handed the entry that still refers to the destroyed one.
    QObject::connect(console, &QObject::destroyed, [console] { envios().erase(console); });
    return *map.emplace(console, std::move(envio)).first->second;
}

// What the operations read of the console: the mode of the combo and the
// company's modal version.
static TEnvioCTe &envioPreparado(TF_eDoc *console)
{
    TEnvioCTe &envio = envioDe(console);
    // Read again on each call, because the combo can change between two operations while the
    // TEnvioCTe object lives on.
    envio.formaEmissao = console->formaEmissaoCTe();
    if (!console->Q_Parametros.Active() && console->queryPrincipal())
        console->configurarManager();
    // With the parameters closed, empty or lacking the column, the pointer is null and the version
    // is set to an empty text, so no value from an earlier call is left behind.
    const TField *versao = console->Q_Parametros.Active() && !console->Q_Parametros.IsEmpty()
                               ? console->Q_Parametros.FindField(QStringLiteral("versao_cte_modal"))
                               : nullptr;
    envio.versaoCteModal = versao ? versao->AsString() : QString();
    return envio;
}

void TF_eDoc::criarComponentesCTeEnvio()
{
    // Builds the entry ahead of time; later calls to envioDe find it in the map.
    envioDe(this);
}

// ---------------------------------------------------------------------------
// Send
// ---------------------------------------------------------------------------

void TF_eDoc::enviarCTeFacade(TQuery &selecao)
{
    // The failed checks have already shown their own boxes, so the method just returns.
    if (!validarSelecaoCTe(QStringLiteral("E")))
        return;
    try {
        if (!selecao.IsEmpty())
            consultarStatusServicoCTe();
        // The status query comes first because it may move the mode combo, and enviarLoteCTe reads
        // the mode from there. If that query throws, nothing is sent. The log is cleared after it
        // so that the progress shown belongs to the send.
        limparLog();
        enviarLoteCTe(selecao);
        exibirLog(QString(), clBlack);
        // Runs only when the send has not thrown. averbarSeguroCTe logs its own ordinary errors,
        // so a failed endorsement does not enter the catch below.
        averbarSeguroCTe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        remarcarSelecaoCTe(selecao);
        exibirLog(texto, clRed);
    }
}

// Runs its checks one after another instead of stopping at the first failure, so the user sees
// every problem in one go. "E" means send and expects status 'D'; any other operation is treated
// as resolve and expects 'P'. The invoice and contingency checks apply to send only.
bool TF_eDoc::validarSelecaoCTe(const QString &operacao)
{
    bool valido = true;
    const bool envio = operacao == QLatin1String("E");
    if (!Q_CTeSelecionado.Active() || Q_CTeSelecionado.IsEmpty()) {
        aviso(tr("Atenção! Selecione um CTe para prosseguir! "));
        valido = false;
    }
    const QStringList fora = ctesForaDaSituacaoOuAbertos(envio ? QStringLiteral("D") : QStringLiteral("P"));
    if (!fora.isEmpty()) {
        aviso(TextoComDocumentos(envio ? tr("Atenção! Somente é permitido enviar CTe fechado e em Digitação!") + kCR
                                             + tr("Utilize o botão resolver caso tenha CTe em Processamento.")
                                       : tr("Atenção! Somente é permitido resolver CTe em Processamento!") + kCR
                                             + tr("Utilize o botão enviar caso tenha CTe em Digitação."),
                                 tr("CTe(s)"), fora));
        valido = false;
    }
    // The load-list tab keeps its billing check open while a load list has
    // trips with CT-e; each of their invoices must be authorised first.
    if (envio && Q_VerificaFat_NFe_CTe.Active() && !Q_VerificaFat_NFe_CTe.IsEmpty()) {
        const QStringList pendentes = ctesComNFeNaoAutorizada();
        if (!pendentes.isEmpty()) {
            aviso(tr("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!") + kCR + tr("Verifique: ") + kCR
                  + pendentes.join(QLatin1Char(',')));
            valido = false;
        }
    }
    // Mode code 5 needs a written reason; one made only of blanks counts as missing.
    if (envio && formaEmissaoCTe().codigo == 5 && justificativaContingencia().trimmed().isEmpty()) {
        aviso(tr("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valido = false;
    }
    return valido;
}

TRetornoManager TF_eDoc::enviarLoteCTe(TQuery &selecao)
{
    // The "4.00" send goes in the order of the active tab's grid.
    const bool viagem = ActivePage() == TabSheetViagem;
    TQuery &lista = viagem ? Q_Viagem : Q_Cte;
    QList<qlonglong> ordem;
    if (lista.Active()) {
        const int colId = lista.FieldByName(QStringLiteral("ID_CTE")).Index();
        // The grid's row numbers are used as positions in this query, so all remaining rows are
        // fetched first; otherwise a grid line could point past the rows loaded so far.
        while (lista.CanFetchMore())
            lista.FetchMore(1000);
        for (int linha : SelecaoGrade::LinhasDaGrade(viagem ? *cxGridDBTViagem : *cxGridDBTCTeAvulso))
            ordem << IndiceIdLinha::chave(lista.ValueAt(linha, colId));
    }
    // The order covers the lines of the grid, while selecao still says which CT-e are handed over.
    // If the tab's query is closed, the order is passed empty.
    return envioPreparado(this).enviarLoteCTe(selecao, ordem);
}

void TF_eDoc::setarFormaEmissaoCTe(TCTe &te)
{
    envioPreparado(this).setarFormaEmissaoCTe(te);
}

void TF_eDoc::setarSituacaoCTeProcessamentoCancelamento(double id_cte)
{
    envioDe(this).setarSituacaoCTeProcessamentoCancelamento(qlonglong(id_cte));
}

void TF_eDoc::registrarTrocaCTe(const QString &operacao, const QString &numero, const QString &texto)
{
    envioDe(this).rota().registrarTroca(operacao, numero, texto);
}

TRetornoManager TF_eDoc::consultarCTe(const QString &chaveAcesso, double idCte)
{
    return envioDe(this).consultarCTe(chaveAcesso, qlonglong(idCte));
}

void TF_eDoc::aplicarRetornoCTe(const TRetornoManager &retorno, bool descartar)
{
    envioDe(this).aplicarRetornoCTe(retorno, descartar);
}

void TF_eDoc::gravarXMLCTe(const TRetornoManager &retorno)
{
    envioDe(this).gravarXMLCTe(retorno);
}

void TF_eDoc::setarSituacaoCTeAutorizada(const TRetornoManager &retorno)
{
    envioDe(this).setarSituacaoCTeAutorizada(retorno);
}

void TF_eDoc::setarSituacaoCTeDenegado(double id_cte)
{
    envioDe(this).setarSituacaoCTeDenegado(qlonglong(id_cte));
}

void TF_eDoc::setarSituacaoCTeDigitacao(double id_cte)
{
    envioDe(this).setarSituacaoCTeDigitacao(qlonglong(id_cte));
}

void TF_eDoc::setarSituacaoCTeCancelado(double id_cte, const QString &chave_acesso, const QString &tipo,
                                        const QString &numero)
{
    // The fourth argument is fixed to "P" here, so callers of this method cannot choose it. The id
    // arrives as a double and is cut to a whole number.
    envioDe(this).setarSituacaoCTeCancelado(qlonglong(id_cte), chave_acesso, tipo, QStringLiteral("P"), numero);
}

QString TF_eDoc::consultarXMLCancelamentoCTe(const QString &chaveAcesso)
{
    return envioDe(this).consultarXMLCancelamentoCTe(chaveAcesso);
}

void TF_eDoc::descartarCTe(const QString &chaveAcesso)
{
    envioDe(this).descartarCTe(chaveAcesso);
}

void TF_eDoc::exibirRetornoCTe(const TRetornoManager &retorno)
{
    envioDe(this).exibirRetornoCTe(retorno);
}

// The query passed in is not used: the ticks are restored on the list that listaDeCTe returns. An
// ordinary failure is only logged, so it cannot hide the outcome of the operation that called
// this; EAbort still passes through.
void TF_eDoc::remarcarSelecaoCTe(TQuery &)
{
    // The tab the CT-e were handed over from is read again with the
    // clerk's ticks.
    try {
        SelecaoGrade::Remarcar(listaDeCTe(), QStringLiteral("ID_CTE"));
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        exibirLog(MessageOf(e), clBlack);
    }
}

void TF_eDoc::gerarCTe(TCTe &te)
{
    envioDe(this).gerador().gerarCTe(te);
}

double TF_eDoc::gerarNumeroLoteCTe(QStringList &lote)
{
    // The prepared object is needed here, not envioDe alone, because the modal version is read
    // from it on the next line and must match the current parameters.
    TEnvioCTe &envio = envioPreparado(this);
    return double(envio.gerador().gerarNumeroLoteCTe(lote, envio.versaoCteModal));
}

bool TF_eDoc::validaTagsCTe(const QString &rotulo, double id_cte)
{
    return envioDe(this).gerador().validaTagsCTe(rotulo, qlonglong(id_cte));
}

void TF_eDoc::gravarArquivoTX2CTe(TCTe &te)
{
    envioDe(this).gerador().gravarArquivoTX2CTe(te);
}

// ---------------------------------------------------------------------------
// Resolve
// ---------------------------------------------------------------------------

void TF_eDoc::resolverCTeFacade(TQuery &selecao)
{
    limparLog();
    // Resolve is allowed only with mode code 1. The check stands before the selection checks, so
    // in another mode the user sees this one message and nothing is queried.
    if (formaEmissaoCTe().codigo != 1) {
        aviso(tr("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    if (!validarSelecaoCTe(QStringLiteral("R")))
        return;
    try {
        if (!selecao.IsEmpty())
            consultarStatusServicoCTe();
        // The CT-e are resolved one by one. An exception ends the loop, so the ones after it stay
        // unresolved in this run and the endorsement step is skipped.
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            resolverCTe(selecao.FieldByName(QStringLiteral("ID_CTE")).AsInteger(),
                        selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString());
            exibirLog(QString(), clBlack);
        }
        // Comes after the whole loop because averbarSeguroCTe may close and reopen this same
        // query, which would disturb an iteration still in progress.
        averbarSeguroCTe(selecao);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        const QString texto = MessageOf(e);
        remarcarSelecaoCTe(selecao);
        exibirLog(texto, clRed);
    }
}

TRetornoManager TF_eDoc::resolverCTe(int id_cte, const QString &chaveAcesso)
{
    return envioPreparado(this).resolverCTe(id_cte, chaveAcesso);
}

bool TF_eDoc::verificaParalisacaoSefaz(const QString &retorno)
{
    return envioDe(this).verificaParalisacaoSefaz(retorno);
}

// ---------------------------------------------------------------------------
// Service status and mode
// ---------------------------------------------------------------------------

void TF_eDoc::consultarStatusServicoCTe()
{
    // While the button is disabled the call returns at once without an error, so a send or resolve
    // goes on with the mode already in the combo.
    if (!btnAtualizaStatus->isEnabled())
        return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(tr("Consultando Status do Serviço..."), clBlack);
        const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/cte/status"));
        // This case ends quietly: no exception is raised, the labels and combo keep their values,
        // and the timer is not started.
        if (certificadoVencido(retorno))
            return;
        // The answer is checked for an error before validarStatusCTe reads it, so an error text is
        // not taken for a status.
        validaException(retorno);
        validarStatusCTe(retorno);
        limparLog();
        TimerAtualizaStatus->start();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // Rethrown with the text from MessageOf, so that callers stop before their main step: a
        // failed status query keeps both the send and the resolve from starting.
        throw Exception(MessageOf(e));
    }
}

void TF_eDoc::validarStatusCTe(const QString &retorno)
{
    const TStatusServicoCTe status = lerStatusServicoCTe(retorno);
    lblAmbiente->setText(status.ambiente);
    const int posicao = posicaoModoCTe(status.modo);
    // A mode that has no position in the combo leaves the current choice and the remembered index
    // untouched; the labels are updated either way.
    if (posicao >= 0 && posicao < comboModo->count()) {
        // Setting the index from code would otherwise emit the combo's change signals, as if the
        // user had picked a mode.
        const QSignalBlocker semEvento(comboModo);
        comboModo->setCurrentIndex(posicao);
        m_indiceModoLembrado = posicao;
    }
    // Read from the combo after the update, so the reason box follows the mode now shown; index 1
    // is the one that asks for a reason.
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    lblScan->setText(status.scan);
    lblSefaz->setText(status.sefaz);
}

void TF_eDoc::alterarModoCTe(const QString &modo)
{
    // The earlier index is taken once and reset to -1, so a later call cannot fall back to a
    // position left over from this one.
    const int anterior = indiceModoAnteriorCTe;
    indiceModoAnteriorCTe = -1;
    try {
        limparLog();
        exibirLog(tr("Solicitando alteração de modo ..."), clBlack);
        // The request carries the mode without hyphens, so "FS-DA" goes out as "FSDA", while the
        // messages below keep the original spelling.
        const QString palavra = QString(modo).remove(QLatin1Char('-')).trimmed();
        const QString retorno = managerGet(QStringLiteral("/ManagerAPIWeb/cte/modo?Modo=") + ManagerClient::valor(palavra));
        exibirLog(tr("recuperando retorno ..."), clBlack);
        validaException(retorno);
        // Both checks come before any success message; if either throws, control goes to the
        // catch, which puts the old mode back.
        validarModo(retorno);
        // The status is asked again except at index 1. If that query throws, the change is handled
        // as failed and the combo goes back too.
        if (comboModo->currentIndex() != 1)
            consultarStatusServicoCTe();
        if (UpperAscii(modo) != QLatin1String("FS-DA")) {
            GroupBoxMotivoContingencia->hide();
            MessageDlg(tr("Modo de Emissão alterado com sucesso para ") + modo, TMsgDlgType::mtInformation, mbOK);
        } else {
            GroupBoxMotivoContingencia->show();
            MessageDlg(tr("Modo de Emissão alterado com sucesso para Contingência ") + modo + kCR
                           + tr("Informe o Motivo da Contingência."),
                       TMsgDlgType::mtInformation, mbOK);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        // The error ends in this box and is not passed on, so the caller gets no sign of the
        // failure.
        MessageDlg(tr("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!") + kCR
                       + MessageOf(e),
                   TMsgDlgType::mtError, mbOK);
        // The next send must not go out in a mode the manager refused: the
        // combo goes back to the mode shown before the choice.
        if (anterior >= 0 && anterior < comboModo->count()) {
            // Signals are blocked so that going back does not itself count as a new mode choice.
            // The remembered index and the reason box are set along with it: going back to 1 shows
            // the box, and going back to 0 hides it.
            const QSignalBlocker semEvento(comboModo);
            comboModo->setCurrentIndex(anterior);
            m_indiceModoLembrado = anterior;
            GroupBoxMotivoContingencia->setVisible(anterior == 1);
        }
    }
}
